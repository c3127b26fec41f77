#pragma once
#include "Creature.h"

// Helpers shared by the feature files.
Pt Outward(const Anatomy& a, double angle);
Pt Unit(Pt v);
Pt Perpendicular(Pt v);
Shape HornShape(Pt base, double angle, double len, double width, double curve);
// A leaf, flame or feather: pointed at both ends, widest a third of the way along.
Shape LeafShape(Pt base, double angle, double len, double width);
void PaintPart(Ctx& c, const Shape& s, Color colour, Pt light, double reach, double lineScale = 0.8);
// The top of the head, or of the body for headless creatures.
Pt CrownPoint(const Anatomy& a);
double CrownRadius(const Anatomy& a);
