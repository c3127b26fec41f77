/*
 * Loads the art description from JSON into a Content value and stops with an exception on the
 * first thing that does not fit. The palette and the creatures become typed structs, with optional
 * keys falling back to the struct defaults or to derived colours, while scenes and ui stay raw
 * JSON. Parse errors gain the file path and creature errors the creature's name, so the message
 * points at the entry concerned.
 */
#include "Content.h"

#include <fstream>
#include <stdexcept>

using nlohmann::json;

namespace {

json ReadJson(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path);
  try {
    return json::parse(in);
  } catch (const json::exception& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
}

template <typename T>
void Optional(const json& j, const char* key, T& field) {
  // A missing key leaves the caller's default in place; a key of the wrong type throws.
  if (j.contains(key)) field = j.at(key).get<T>();
}

// Shape numbers, grouped as in the file: "body": {"w": ...}, "head": {"r": ...}, ...
struct ShapeField {
  const char* group;
  const char* key;
  double CreatureDesign::*field;
};

// Each entry pairs a JSON group and key with a double member, so a new shape number needs the
// member and a row here.
constexpr ShapeField kShapeFields[] = {
    {"body", "w", &CreatureDesign::bodyW},       {"body", "h", &CreatureDesign::bodyH},
    {"body", "hump", &CreatureDesign::hump},     {"head", "r", &CreatureDesign::headR},
    {"head", "x", &CreatureDesign::headX},       {"head", "y", &CreatureDesign::headY},
    {"head", "snout", &CreatureDesign::snout},   {"head", "snoutH", &CreatureDesign::snoutH},
    {"legs", "len", &CreatureDesign::legLen},    {"legs", "thick", &CreatureDesign::legThick},
    {"tail", "len", &CreatureDesign::tailLen},   {"tail", "thick", &CreatureDesign::tailThick},
    {"tail", "lift", &CreatureDesign::tailLift}, {"tail", "curl", &CreatureDesign::tailCurl},
    {"eyes", "size", &CreatureDesign::eyeSize}};

void ReadShape(const json& j, CreatureDesign& s) {
  for (const ShapeField& f : kShapeFields)
    if (j.contains(f.group)) Optional(j.at(f.group), f.key, s.*f.field);
  // The count is an int, so it cannot go through the table of double members.
  if (j.contains("eyes")) Optional(j.at("eyes"), "count", s.eyeCount);
}

CreatureColors ReadColors(const json& c) {
  // Body is the one required colour; belly and marking derive from it when absent, e.g. a body
  // channel of 0.4 gives 0.4 + 0.6 * 0.55 = 0.73 for the belly.
  Color body = ColorField(c, "body");
  auto or_ = [&](const char* key, Color fallback) { return c.contains(key) ? ColorField(c, key) : fallback; };
  return {body,
          or_("belly", body.Lighter(0.55)),
          or_("marking", body.Darker(0.25)),
          or_("accent", Color::Hex("#F6C843")),
          or_("iris", Color::Hex("#3B2A4A")),
          or_("horn", Color::Hex("#FFF3D6"))};
}

CreatureDesign ReadCreature(const json& j) {
  CreatureDesign s;
  // Read before the try, because the handler needs the name for its message.
  s.name = j.at("name").get<std::string>();
  try {
    s.number = j.at("number").get<int>();
    s.env = j.at("env").get<std::string>();
    s.plan = j.at("plan").get<std::string>();
    s.size = j.at("size").get<double>();
    s.colors = ReadColors(j.at("colors"));
    ReadShape(j, s);
    Optional(j, "mouth", s.mouth);
    Optional(j, "cheeks", s.cheeks);
    Optional(j, "features", s.features);
  } catch (const std::exception& e) {
    throw std::runtime_error("creature '" + s.name + "': " + e.what());
  }
  return s;
}

std::vector<PaletteColor> ReadPalette(const json& j) {
  std::vector<PaletteColor> out;
  for (const json& c : j.at("colors")) out.push_back({c.at("name").get<std::string>(), ColorField(c, "hex")});
  if (out.size() < 10 || out.size() > 12) throw std::runtime_error("palette.json: want 10 to 12 colours");
  return out;
}

}  // namespace

Color ColorField(const json& object, const char* key) { return Color::Hex(object.at(key).get<std::string>()); }

Content LoadContent(const std::string& dir) {
  Content c;
  c.palette = ReadPalette(ReadJson(dir + "/palette.json"));
  json creatures = ReadJson(dir + "/art/creatures.json");
  for (const json& j : creatures.at("creatures")) c.creatures.push_back(ReadCreature(j));
  // Position must equal number, since other code looks creatures up by index: the third entry has
  // to carry number 2.
  for (size_t i = 0; i < c.creatures.size(); ++i)
    if (c.creatures[i].number != static_cast<int>(i))
      throw std::runtime_error("creatures.json: entry " + std::to_string(i) + " has the wrong number");
  if (c.creatures.size() != 37) throw std::runtime_error("creatures.json: want 37 creatures");
  // The eggs use the same format but stay outside the list, so their numbers are not checked
  // against a position.
  c.specialEgg = ReadCreature(creatures.at("specialEgg"));
  c.shinyEgg = ReadCreature(creatures.at("shinyEgg"));
  c.scenes = ReadJson(dir + "/art/scenes.json");
  c.ui = ReadJson(dir + "/art/ui.json");
  return c;
}
