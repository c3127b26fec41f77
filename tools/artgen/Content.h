/*
 * Holds the data the drawing code reads: palette, creature designs and raw scene and ui JSON,
 * filled by LoadContent. Member initialisers double as the defaults for optional keys that a
 * creature entry leaves out.
 */
#pragma once
#include "Color.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct PaletteColor {
  std::string name;
  Color color;
};

struct CreatureColors {
  Color body, belly, marking, accent, iris, horn;
};

// One creature as content/art/creatures.json describes it; lengths are in body radii.
struct CreatureDesign {
  int number = 0;
  std::string name, env, plan;
  double size = 0.5;
  CreatureColors colors;
  double bodyW = 1, bodyH = 1, hump = 0.1;
  double headR = 0.7, headX = 1.0, headY = -0.8, snout = 0.55, snoutH = 0.55;
  double legLen = 0.3, legThick = 0.35;
  double tailLen = 0.9, tailThick = 0.5, tailLift = 0.2, tailCurl = 0.2;
  int eyeCount = 2;
  double eyeSize = 1;
  std::string mouth = "smile";
  bool cheeks = true;
  // An array even when the file names no features, so a loop over it simply runs zero times.
  nlohmann::json features = nlohmann::json::array();
};

struct Content {
  std::vector<PaletteColor> palette;
  std::vector<CreatureDesign> creatures;  // index = dino number
  CreatureDesign specialEgg, shinyEgg;
  nlohmann::json scenes, ui;
};

Content LoadContent(const std::string& dir);
Color ColorField(const nlohmann::json& object, const char* key);
