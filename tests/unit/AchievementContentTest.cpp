// Authored achievement records and advert settings: the authored files are sound, and each fault stops the start
// with one message naming the file, the row and the field.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "AchievementWorld.h"
#include "GameProcess.h"
#include "app/Content.h"

namespace qt::test {
namespace {

using json = nlohmann::json;

// Handed to the parser only as the name to quote in its messages. The records of the cases are
// built in memory, so no file of this name is read for them.
const char* kFile = "achievements.json";

// Builds a record with all its fields filled in, so that each case breaks one rule and no other.
// The tier numeral stays "I" even where a case has two tiers of one feat; those cases turn on the
// goal and the order of the rows.
json Row(const char* name, const char* feat, int goal) {
  return {{"name", name},         {"tierNumber", "I"}, {"achFeat", feat}, {"neededToComplete", goal},
          {"achDesc", "a thing"}, {"dnaEarned", 5}};
}

// Runs both steps inside the try and turns a ContentError into its text. An empty result means
// that nothing was thrown, so callers must check for it before they search the text. An exception
// of another type passes through and fails the test.
std::string Fault(const std::function<json()>& make, const std::function<void(const json&)>& parse) {
  try {
    parse(make());
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}

TEST(AchievementContent, TheAuthoredRecordsHaveEveryFeatAndFourHiddenRows) {
  const Content c = LoadContent(ContentDir());
  // Indexed by the feat's enum value, so the values must run from 0 to kAchievementFeats - 1
  // without a gap.
  bool seen[kAchievementFeats] = {};
  int hidden = 0;
  for (const Achievement& a : c.achievements) {
    seen[static_cast<int>(a.achFeat)] = true;
    hidden += a.name == "???";
  }
  for (int f = 0; f < kAchievementFeats; ++f)
    EXPECT_TRUE(seen[f]) << AchievementFeatName(static_cast<AchievementFeat>(f));
  EXPECT_EQ(hidden, 4);
}

TEST(AchievementContent, EachFaultNamesTheFileTheRowAndTheField) {
  const struct {
    const char* name;
    std::function<json()> make;
    std::vector<std::string> message;
  } cases[] = {
      {"a missing field",
       [] {
         json r = Row("Merger", "AllTimeMerge", 10);
         r.erase("dnaEarned");
         return json{{"achievements", {r}}};
       },
       {"row 0", "field \"dnaEarned\": missing"}},
      {"an unknown feat",
       [] {
         return json{{"achievements", {Row("Merger", "AllTimeMerges", 10)}}};
       },
       {"row 0", "field \"achFeat\""}},
      {"a tier below the one before it",
       [] {
         // The second goal equals the first. This is the edge of the rule: goals within a feat
         // must rise, and staying level at 10 is already a fault.
         return json{{"achievements", {Row("Merger", "AllTimeMerge", 10), Row("Merger", "AllTimeMerge", 10)}}};
       },
       {"row 1", "field \"neededToComplete\"", "above the tier before it (10)"}},
      {"tiers of one feat apart",
       [] {
         // The goals of the two merge rows do rise, from 10 to 100, so only the tap row between
         // them is wrong. Tiers must be neighbours because a claim looks for the next tier in the
         // very next row.
         return json{
             {"achievements",
              {Row("Merger", "AllTimeMerge", 10), Row("Tapper", "DinoClick", 5), Row("Merger", "AllTimeMerge", 100)}}};
       },
       {"row 2", "field \"achFeat\"", "tiers of AllTimeMerge (row 0)"}},
      {"two rows with one save key",
       [] {
         // A save key is the row's name followed by its index. Row 0 gives "A1" + "0" and row 10
         // gives "A" + "10", so both would be stored under "A10" although their names differ.
         json rows = json::array({Row("A1", "DinoClick", 1)});
         // Fills indexes 1 to 9. The goals rise with i, so the rule on tiers stays satisfied and
         // the clash of keys is the only fault.
         for (int i = 1; i < 10; ++i) rows.push_back(Row("B", "AllTimeMerge", i));
         rows.push_back(Row("A", "Quillop", 1));
         return json{{"achievements", rows}};
       },
       {"row 10", "field \"name\"", "row 0"}},
      {"a goal of nothing",
       [] {
         return json{{"achievements", {Row("Merger", "AllTimeMerge", 0)}}};
       },
       {"row 0", "field \"neededToComplete\""}},
  };
  for (const auto& c : cases) {
    const std::string message = Fault(c.make, [](const json& j) { ParseAchievements(j, kFile); });
    ASSERT_FALSE(message.empty()) << c.name;
    EXPECT_NE(message.find(kFile), std::string::npos) << message;
    for (const std::string& piece : c.message) EXPECT_NE(message.find(piece), std::string::npos) << message;
  }
}

TEST(AchievementContent, AdvertSettingsFaultsNameTheirField) {
  json good;
  std::ifstream(ContentDir() + "/ads.json") >> good;
  const struct {
    const char* name;
    std::function<void(json&)> spoil;
    std::vector<std::string> message;
  } cases[] = {
      {"an unknown outcome",
       [](json& j) { j["localService"]["outcome"] = "maybe"; },
       {"field \"localService\"", "field \"outcome\""}},
      {"a unit the service does not serve",
       [](json& j) { j["localService"]["units"].erase("Rewarded_Android"); },
       {"field \"units\"", "Rewarded_Android"}},
      {"an advert of no length",
       [](json& j) { j["localService"]["units"]["Interstitial_iOS"] = 0; },
       {"field \"units\"", "Interstitial_iOS"}},
      {"a card colour that is not one",
       [](json& j) { j["localService"]["cards"][1]["color"] = "blue"; },
       {"card 1", "field \"color\""}},
      {"no game identifiers", [](json& j) { j.erase("gameIds"); }, {"field \"gameIds\": missing"}},
      {"a negative delay", [](json& j) { j["localService"]["loadDelay"] = -1; }, {"field \"loadDelay\""}},
  };
  for (const auto& c : cases) {
    const std::string message = Fault(
        [&] {
          // Each case spoils its own copy; otherwise the damage of one case would still be there
          // in the next and could be reported in its place.
          json j = good;
          c.spoil(j);
          return j;
        },
        [](const json& j) { ParseAds(j, "ads.json"); });
    ASSERT_FALSE(message.empty()) << c.name;
    for (const std::string& piece : c.message) EXPECT_NE(message.find(piece), std::string::npos) << message;
  }
}

TEST(AchievementContent, TheProgramStopsWithStatusTwoOnABadRecord) {
  // Several fields are missing here, yet the expected message names "tierNumber", so this check
  // also depends on the order in which the fields are read.
  const std::string dir = ContentWithAchievements(R"([{"name": "Merger", "achFeat": "AllTimeMerge"}])");
  std::string text;
  EXPECT_EQ(RunGame({"--content", dir, "--prefs", TempDir() + "/p.db"}, text), 2);
  EXPECT_NE(text.find("achievements.json: row 0: field \"tierNumber\": missing"), std::string::npos) << text;
}

}  // namespace
}  // namespace qt::test
