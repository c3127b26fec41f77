#pragma once
#include "Anatomy.h"
#include "Content.h"
#include "Pose.h"

#include <cairo.h>
#include <functional>
#include <map>
#include <string>

// The colours one rendering uses: a creature's own, or a paint variant with the body recoloured.
struct Look {
  CreatureColors colors;
  bool shiny = false;

  Color Outline(Color fill) const { return fill.Darker(0.7); }
  // A feature names its colour: a role ("body", "accent", ...), a shade of one ("body-dark"), or "#RRGGBB".
  Color Resolve(const std::string& name) const;
};

Look OwnLook(const CreatureDesign& design);
Look PaintLook(const CreatureDesign& design, Color body);
Look ShinyLook(const CreatureDesign& design);

// Drawing order, back to front.
enum class Layer { Aura, Back, FarLimbs, BehindBody, Body, OnBody, BehindHead, Head, Face, OnHead, Front };

struct Ctx {
  cairo_t* cr;
  const Anatomy& a;
  const Look& look;
  const CreatureDesign& design;
  uint64_t seed;
  double LineWidth() const { return a.lw; }
  Color ColorOf(const nlohmann::json& f, const char* key, const char* fallback) const;
};

struct FeatureDef {
  std::vector<Layer> layers;
  std::function<void(Ctx&, const nlohmann::json&, Layer)> draw;
};
using FeatureTable = std::map<std::string, FeatureDef>;

void AddShapeFeatures(FeatureTable& table);
void AddDecorFeatures(FeatureTable& table);

// Built-in parts, in CreatureBody.cpp and CreatureFace.cpp.
void DrawFarLimbs(Ctx& c);
void DrawMainBody(Ctx& c);
void DrawBodyShading(Ctx& c);
void DrawArm(Ctx& c);
void DrawHead(Ctx& c);
void DrawFace(Ctx& c);
void DrawEyes(Ctx& c);

enum class Framing { Pen, Portrait };

struct SpriteFit {
  double pivotX = 0.5, pivotY = 1.0;
  bool opaque = false;  // every pixel fully covered: what the picture covers need not be drawn under it
};

struct Extents {
  double x0, y0, w, h;
};

// Where a creature stands in a w x h canvas: in the pen sized by its level with feet on the ground line, or as a
// portrait filling the square. Worked out from the rest pose, so every look and pose of a design keeps the same
// size and spot.
struct Placement {
  double scale = 1, lineWidth = 0.05, originX = 0, groundY = 0;
  Extents ink{};  // of the rest pose, in design units
};
Placement Place(const CreatureDesign& design, int w, int h, Framing framing);

SpriteFit DrawCreature(cairo_t* cr, const CreatureDesign& design, const Look& look, const Placement& place, int w,
                       int h, Framing framing, const Pose& pose = {});
