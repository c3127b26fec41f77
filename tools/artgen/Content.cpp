#include "Content.h"

#include <fstream>
#include <stdexcept>

using nlohmann::json;

namespace {

json readJson(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path);
  try {
    return json::parse(in);
  } catch (const json::exception& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
}

template <typename T>
void optional(const json& j, const char* key, T& field) {
  if (j.contains(key)) field = j.at(key).get<T>();
}

// Shape numbers, grouped as in the file: "body": {"w": ...}, "head": {"r": ...}, ...
struct ShapeField {
  const char* group;
  const char* key;
  double CreatureSpec::*field;
};

constexpr ShapeField kShapeFields[] = {
    {"body", "w", &CreatureSpec::bodyW},       {"body", "h", &CreatureSpec::bodyH},
    {"body", "hump", &CreatureSpec::hump},     {"head", "r", &CreatureSpec::headR},
    {"head", "x", &CreatureSpec::headX},       {"head", "y", &CreatureSpec::headY},
    {"head", "snout", &CreatureSpec::snout},   {"head", "snoutH", &CreatureSpec::snoutH},
    {"legs", "len", &CreatureSpec::legLen},    {"legs", "thick", &CreatureSpec::legThick},
    {"tail", "len", &CreatureSpec::tailLen},   {"tail", "thick", &CreatureSpec::tailThick},
    {"tail", "lift", &CreatureSpec::tailLift}, {"tail", "curl", &CreatureSpec::tailCurl},
    {"eyes", "size", &CreatureSpec::eyeSize}};

void readShape(const json& j, CreatureSpec& s) {
  for (const ShapeField& f : kShapeFields)
    if (j.contains(f.group)) optional(j.at(f.group), f.key, s.*f.field);
  if (j.contains("eyes")) optional(j.at("eyes"), "count", s.eyeCount);
}

CreatureColors readColors(const json& c) {
  Color body = colorField(c, "body");
  auto or_ = [&](const char* key, Color fallback) { return c.contains(key) ? colorField(c, key) : fallback; };
  return {body,
          or_("belly", body.lighter(0.55)),
          or_("marking", body.darker(0.25)),
          or_("accent", Color::hex("#F6C843")),
          or_("iris", Color::hex("#3B2A4A")),
          or_("horn", Color::hex("#FFF3D6"))};
}

CreatureSpec readCreature(const json& j) {
  CreatureSpec s;
  s.name = j.at("name").get<std::string>();
  try {
    s.number = j.at("number").get<int>();
    s.env = j.at("env").get<std::string>();
    s.plan = j.at("plan").get<std::string>();
    s.size = j.at("size").get<double>();
    s.colors = readColors(j.at("colors"));
    readShape(j, s);
    optional(j, "mouth", s.mouth);
    optional(j, "cheeks", s.cheeks);
    optional(j, "features", s.features);
  } catch (const std::exception& e) {
    throw std::runtime_error("creature '" + s.name + "': " + e.what());
  }
  return s;
}

std::vector<PaletteColor> readPalette(const json& j) {
  std::vector<PaletteColor> out;
  for (const json& c : j.at("colors")) out.push_back({c.at("name").get<std::string>(), colorField(c, "hex")});
  if (out.size() < 10 || out.size() > 12) throw std::runtime_error("palette.json: want 10 to 12 colours");
  return out;
}

}  // namespace

Color colorField(const json& object, const char* key) { return Color::hex(object.at(key).get<std::string>()); }

Content loadContent(const std::string& dir) {
  Content c;
  c.palette = readPalette(readJson(dir + "/palette.json"));
  json creatures = readJson(dir + "/art/creatures.json");
  for (const json& j : creatures.at("creatures")) c.creatures.push_back(readCreature(j));
  for (size_t i = 0; i < c.creatures.size(); ++i)
    if (c.creatures[i].number != static_cast<int>(i))
      throw std::runtime_error("creatures.json: entry " + std::to_string(i) + " has the wrong number");
  if (c.creatures.size() != 37) throw std::runtime_error("creatures.json: want 37 creatures");
  c.specialEgg = readCreature(creatures.at("specialEgg"));
  c.shinyEgg = readCreature(creatures.at("shinyEgg"));
  c.scenes = readJson(dir + "/art/scenes.json");
  c.ui = readJson(dir + "/art/ui.json");
  return c;
}
