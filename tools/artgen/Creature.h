#pragma once
#include "Anatomy.h"
#include "Content.h"

#include <cairo.h>
#include <functional>
#include <map>
#include <string>

// The colours one rendering uses: a creature's own, or a paint variant with the body recoloured.
struct Look {
  CreatureColors colors;
  bool shiny = false;

  Color outline(Color fill) const { return fill.darker(0.7); }
  // A feature names its colour: a role ("body", "accent", ...), a shade of one ("body-dark"), or "#RRGGBB".
  Color resolve(const std::string& name) const;
};

Look ownLook(const CreatureSpec& design);
Look paintLook(const CreatureSpec& design, Color body);
Look shinyLook(const CreatureSpec& design);

// Drawing order, back to front.
enum class Layer { Aura, Back, FarLimbs, BehindBody, Body, OnBody, BehindHead, Head, Face, OnHead, Front };

struct Ctx {
  cairo_t* cr;
  const Anatomy& a;
  const Look& look;
  const CreatureSpec& design;
  uint64_t seed;
  double lw() const { return a.lw; }
  Color color(const nlohmann::json& f, const char* key, const char* fallback) const;
};

struct FeatureDef {
  std::vector<Layer> layers;
  std::function<void(Ctx&, const nlohmann::json&, Layer)> draw;
};
using FeatureTable = std::map<std::string, FeatureDef>;

void addShapeFeatures(FeatureTable& table);
void addDecorFeatures(FeatureTable& table);

// Built-in parts, in CreatureBody.cpp and CreatureFace.cpp.
void drawFarLimbs(Ctx& c);
void drawMainBody(Ctx& c);
void drawBodyShading(Ctx& c);
void drawArm(Ctx& c);
void drawHead(Ctx& c);
void drawFace(Ctx& c);

enum class Framing { Pen, Portrait };

struct SpriteFit {
  double pivotX = 0.5, pivotY = 1.0;
};

// Draws a creature into a w x h canvas: in the pen sized by its level with feet on the ground line,
// or as a portrait filling the square.
SpriteFit drawCreature(cairo_t* cr, const CreatureSpec& design, const Look& look, int w, int h, Framing framing);
