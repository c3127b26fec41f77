#pragma once
#include "Draw.h"

#include <initializer_list>

// Pieces of the icons that other art is drawn from.
// A shape shaded from `light` over `reach`, outlined in ink.
void Part(cairo_t* cr, const Shape& s, Color fill, Pt light, double reach, Color ink, double lw);
// A round-capped stroke through the points.
void Line(cairo_t* cr, std::initializer_list<Pt> pts, double width, Color colour);
void Egg(cairo_t* cr, Pt c, double s, Color shell, Color spot, Color ink, double lw);
// The round glossy badge of the buttons, filling a w × h canvas.
void Badge(cairo_t* cr, int w, int h, Color colour, Color ink);
// Pictograms, centred on c and about s in radius.
void Tv(cairo_t* cr, Pt c, double s, Color ink);
void Coin(cairo_t* cr, Pt c, double s, Color gold);
void Dna(cairo_t* cr, Pt c, double s, Color unused);
