#include "app/Content.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qt {

using json = nlohmann::json;

namespace {

[[noreturn]] void Fail(const std::string& file, const std::string& where, const std::string& what) {
  throw ContentError(file + ": " + where + (where.empty() ? "" : ": ") + what);
}

json ReadJson(const std::string& path, const std::string& shown) {
  std::ifstream in(path);
  if (!in) Fail(shown, "", "file is missing or unreadable");
  try {
    return json::parse(in);
  } catch (const json::parse_error& e) {
    Fail(shown, "", std::string("bad syntax: ") + e.what());
  }
}

nlohmann::ordered_json ReadOrderedJson(const std::string& path, const std::string& shown) {
  std::ifstream in(path);
  if (!in) Fail(shown, "", "file is missing or unreadable");
  try {
    return nlohmann::ordered_json::parse(in);
  } catch (const nlohmann::ordered_json::parse_error& e) {
    Fail(shown, "", std::string("bad syntax: ") + e.what());
  }
}

// Typed field access that names the file, the entry and the field when it fails.
class Fields {
 public:
  Fields(const json& obj, std::string file, std::string where)
      : obj_(obj), file_(std::move(file)), where_(std::move(where)) {
    if (!obj_.is_object()) Fail(file_, where_, "expected an object");
  }
  const json& Get(const char* name) const {
    auto it = obj_.find(name);
    if (it == obj_.end()) Fail(file_, where_, std::string("field \"") + name + "\": missing");
    return *it;
  }
  [[noreturn]] void Wrong(const char* name, const char* expected) const {
    Fail(file_, where_, std::string("field \"") + name + "\": expected " + expected);
  }
  int Int(const char* name) const {
    const json& v = Get(name);
    if (!v.is_number_integer() || v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX)
      Wrong(name, "an integer");
    return v.get<int>();
  }
  float Float(const char* name) const {
    const json& v = Get(name);
    if (!v.is_number()) Wrong(name, "a number");
    return v.get<float>();
  }
  bool Bool(const char* name) const {
    const json& v = Get(name);
    if (!v.is_boolean()) Wrong(name, "true or false");
    return v.get<bool>();
  }
  std::string Str(const char* name) const {
    const json& v = Get(name);
    if (!v.is_string()) Wrong(name, "a string");
    return v.get<std::string>();
  }
  // A list of prices: numbers of 0 or more, at least `min` of them.
  std::vector<float> Prices(const char* name, size_t min) const {
    const json& v = Get(name);
    if (!v.is_array() || v.size() < min) Wrong(name, ("a list of at least " + std::to_string(min) + " prices").c_str());
    std::vector<float> out;
    for (const json& e : v) {
      if (!e.is_number() || !std::isfinite(e.get<double>()) || e.get<double>() < 0) Wrong(name, "prices of 0 or more");
      out.push_back(e.get<float>());
    }
    return out;
  }
  Environment Env(const char* name) const {
    const Environment e = EnvironmentFromName(Str(name));
    if (e == Environment::None) Wrong(name, "one of ZOO, COUNTRY, PLANET, SPACE, DIVINE");
    return e;
  }
  DinoTemplate Template(const char* name) const {
    const json& v = Get(name);
    if (!v.is_object()) Wrong(name, "an object with name, sprite, noFlip and size");
    Fields t(v, file_, where_ + ": field \"" + name + "\"");
    return {t.Str("name"), t.Str("sprite"), t.Bool("noFlip"), t.Float("size")};
  }

 private:
  const json& obj_;
  std::string file_, where_;
};

std::vector<Sound> ParseSounds(const json& j, const std::string& file) {
  if (!j.is_array()) Fail(file, "", "expected a list of sounds");
  std::vector<Sound> out;
  for (size_t i = 0; i < j.size(); ++i) {
    Fields f(j[i], file, "entry " + std::to_string(i));
    out.push_back({f.Str("name"), f.Str("clip"), f.Float("volume"), f.Float("pitch"), f.Bool("loop"), -1});
  }
  return out;
}

// Screens of each feature live in their own file under layout/; they are appended in file-name order.
void MergeLayouts(nlohmann::ordered_json& into, const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.path().extension() == ".json") files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  for (const std::string& f : files) {
    nlohmann::ordered_json part = ReadOrderedJson(f, f);
    if (!part.is_object()) Fail(f, "", "expected an object");
    for (const char* list : {"world", "ui"}) {
      const nlohmann::ordered_json nodes = part.value(list, nlohmann::ordered_json::array());
      for (const auto& n : nodes) into[list].push_back(n);
    }
    const nlohmann::ordered_json bindings = part.value("bindings", nlohmann::ordered_json::object());
    for (const auto& [k, v] : bindings.items()) {
      if (into["bindings"].contains(k)) Fail(f, "binding \"" + k + "\"", "bound twice");
      into["bindings"][k] = v;
    }
  }
}

}  // namespace

Catalogue ParseCatalogue(const json& j, const std::string& file) {
  Fields top(j, file, "");
  Catalogue c;
  c.shinyDinoMultiplier = top.Int("shinyDinoMultiplier");
  c.dinoMaxNumber = top.Int("dinoMaxNumber");
  if (c.dinoMaxNumber < 1) top.Wrong("dinoMaxNumber", "a positive integer");
  c.shinyEggFaceSprite = top.Str("shinyEggFaceSprite");
  c.shinyDinoPrefab = top.Template("shinyDinoPrefab");
  c.specialDinoPrefab = top.Template("specialDinoPrefab");
  const json& rows = top.Get("dinoMaster");
  if (!rows.is_array()) top.Wrong("dinoMaster", "a list of rows");
  if (rows.size() != kCatalogueRows)
    Fail(file, "field \"dinoMaster\"",
         "expected " + std::to_string(kCatalogueRows) + " rows, found " + std::to_string(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    Fields f(rows[i], file, "row " + std::to_string(i));
    Dinosaur d;
    d.name = f.Str("name");
    d.prefab = f.Template("prefab");
    d.env = f.Env("env");
    d.dinoFace = f.Str("dinoFace");
    d.dinoShinyFace = f.Str("dinoShinyFace");
    d.money = f.Bool("money");
    d.moneyPerSec = f.Int("moneyPerSec");
    d.minutesUntilRecoup = f.Float("minutesUntilRecoup");
    d.eggCost = f.Int("eggCost");
    d.cosmodons = f.Bool("cosmodons");
    d.cosmodonsCost = f.Int("cosmodonsCost");
    d.cosmodonsPerMin = f.Float("cosmodonsPerMin");
    d.hoursUntilRecoup = f.Float("hoursUntilRecoup");
    d.dinochron = f.Bool("dinochron");
    d.dinochronCost = f.Float("dinochronCost");
    d.dinochronPerMin = f.Float("dinochronPerMin");
    d.rewardWhenClicked = f.Float("rewardWhenClicked");
    c.dinoMaster.push_back(std::move(d));
  }
  return c;
}

std::vector<Upgrades> ParseUpgrades(const json& j, const std::string& file) {
  Fields top(j, file, "");
  const json& list = top.Get("upgrades");
  if (!list.is_array()) top.Wrong("upgrades", "a list of upgrade records");
  std::vector<Upgrades> out;
  bool seen[kUpgradeTypes] = {};
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = "entry " + std::to_string(i);
    Fields f(list[i], file, where);
    Upgrades u;
    u.name = f.Str("name");
    const auto type = UpgradeTypeFromName(f.Str("upgradeType"));
    if (!type)
      f.Wrong("upgradeType",
              "one of AutoMerger, FasterEggs, BetterEggs, FasterSpecialEggs, "
              "BetterSpecialEggs, DNAMaker, InstantTimeBonus, OfflineEarnings");
    bool& kind = seen[static_cast<int>(*type)];
    if (kind) f.Wrong("upgradeType", "a kind no other entry has");
    kind = true;
    u.upgradeType = *type;
    u.instantBonusTime = f.Int("instantBonusTime");
    if (u.instantBonusTime < 0) f.Wrong("instantBonusTime", "minutes of 0 or more");
    u.description = f.Str("description");
    u.dinoCoinsCost = f.Prices("dinoCoinsCost", 1);
    u.DNACosts = f.Prices("DNACosts", u.dinoCoinsCost.size());
    u.upgradeSprite = f.Str("upgradeSprite");
    out.push_back(std::move(u));
  }
  for (int k = 0; k < kUpgradeTypes; ++k)
    if (!seen[k])
      Fail(file, "field \"upgrades\"", std::string("no entry of kind ") + UpgradeTypeName(static_cast<UpgradeType>(k)));
  return out;
}

Content LoadContent(const std::string& dir) {
  Content c;
  c.dir = dir;
  auto path = [&](const char* name) { return dir + "/" + name; };
  c.catalogue = ParseCatalogue(ReadJson(path("dinos.json"), path("dinos.json")), path("dinos.json"));
  c.sounds = ParseSounds(ReadJson(path("sounds.json"), path("sounds.json")), path("sounds.json"));
  c.upgrades = ParseUpgrades(ReadJson(path("upgrades.json"), path("upgrades.json")), path("upgrades.json"));
  c.tuning = ReadOrderedJson(path("tuning.json"), path("tuning.json"));
  if (!c.tuning.is_object()) Fail(path("tuning.json"), "", "expected an object of \"Class.field\": value");
  c.layout = ReadOrderedJson(path("layout.json"), path("layout.json"));
  if (!c.layout.is_object()) Fail(path("layout.json"), "", "expected an object");
  MergeLayouts(c.layout, dir + "/layout");
  return c;
}

}  // namespace qt
