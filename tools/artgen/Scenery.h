#pragma once
#include "Draw.h"

#include "../common/Rng.h"

#include <nlohmann/json.hpp>
#include <string>

// Landscape pieces shared by the backgrounds, the environment buttons and the Zoo props.
void SkyGradient(cairo_t* cr, double w, double h, Color top, Color bottom);
void Cloud(cairo_t* cr, Pt c, double size, Color colour);
// A rolling band of land from y downwards, its top edge waving by amp.
void HillBand(cairo_t* cr, double w, double bottom, double y, double amp, double phase, Color top, Color low);
void GrassTuft(cairo_t* cr, Pt base, double size, Color colour);
void Flower(cairo_t* cr, Pt c, double size, Color petal);
void Fence(cairo_t* cr, double w, double y, double h, Color wood);
void RoundTree(cairo_t* cr, Pt base, double size, Color leaves, Color trunk, double lw);
void PineTree(cairo_t* cr, Pt base, double size, Color leaves, Color trunk, double lw);
void StarField(cairo_t* cr, Rng& rng, double w, double y0, double y1, int count, double maxR, double brightness);
void RingedPlanet(cairo_t* cr, Pt c, double r, Color body, Color ring, double lw);
void Crater(cairo_t* cr, Pt c, double rx, Color ground);
void Sunburst(cairo_t* cr, Pt c, double r, Color colour, int rays, double spread);

Color SceneColor(const nlohmann::json& scene, const char* key, int index = -1);
