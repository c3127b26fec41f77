#pragma once
#include "Draw.h"

#include "../common/Rng.h"

#include <nlohmann/json.hpp>
#include <string>

// Landscape pieces shared by the backgrounds, the environment buttons and the Zoo props.
void skyGradient(cairo_t* cr, double w, double h, Color top, Color bottom);
void cloud(cairo_t* cr, Pt c, double size, Color colour);
// A rolling band of land from y downwards, its top edge waving by amp.
void hillBand(cairo_t* cr, double w, double bottom, double y, double amp, double phase, Color top, Color low);
void grassTuft(cairo_t* cr, Pt base, double size, Color colour);
void flower(cairo_t* cr, Pt c, double size, Color petal);
void fence(cairo_t* cr, double w, double y, double h, Color wood);
void roundTree(cairo_t* cr, Pt base, double size, Color leaves, Color trunk, double lw);
void pineTree(cairo_t* cr, Pt base, double size, Color leaves, Color trunk, double lw);
void starField(cairo_t* cr, Rng& rng, double w, double y0, double y1, int count, double maxR, double brightness);
void ringedPlanet(cairo_t* cr, Pt c, double r, Color body, Color ring, double lw);
void crater(cairo_t* cr, Pt c, double rx, Color ground);
void sunburst(cairo_t* cr, Pt c, double r, Color colour, int rays, double spread);

Color sceneColor(const nlohmann::json& scene, const char* key, int index = -1);
