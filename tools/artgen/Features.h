#pragma once
#include "Creature.h"

// Helpers shared by the feature files.
Pt outward(const Anatomy& a, double angle);
Pt unit(Pt v);
Pt perpendicular(Pt v);
Shape hornShape(Pt base, double angle, double len, double width, double curve);
// A leaf, flame or feather: pointed at both ends, widest a third of the way along.
Shape leafShape(Pt base, double angle, double len, double width);
void paintPart(Ctx& c, const Shape& s, Color colour, Pt light, double reach, double lineScale = 0.8);
// The top of the head, or of the body for headless creatures.
Pt crownPoint(const Anatomy& a);
double crownRadius(const Anatomy& a);
