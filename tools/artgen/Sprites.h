#pragma once
#include "Content.h"
#include "Creature.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

// One PNG to produce: its name, canvas, where the engine pins it, and how to draw it.
struct SpriteJob {
  std::string name;
  int width = 0, height = 0;
  std::function<SpriteFit(cairo_t*)> draw;
  std::array<int, 4> border{0, 0, 0, 0};  // nine-slice insets: left, top, right, bottom
  bool NineSliced() const { return border != std::array<int, 4>{0, 0, 0, 0}; }
};

SpriteJob Centred(std::string name, int w, int h, std::function<void(cairo_t*, int, int)> draw);
// A centred job that nine-slices with `border` on every side.
SpriteJob Sliced(std::string name, int w, int h, int border, std::function<void(cairo_t*, int, int)> draw);
// A rounded box with a soft drop shadow, a border ring and a glossy top: the base of every skin piece.
// Extending it past the canvas bottom (open = true) leaves only the top corners rounded.
void SkinBox(cairo_t* cr, double w, double h, double r, Color fill, Color border, Color ink, bool open = false);

std::vector<SpriteJob> CreatureJobs(const Content& content);
std::vector<SpriteJob> EffectJobs(const Content& content);
std::vector<SpriteJob> SceneryJobs(const Content& content);
std::vector<SpriteJob> BackgroundJobs(const Content& content);
// An environment drawn into any box, shared by the backgrounds and the environment buttons.
void DrawEnvironment(cairo_t* cr, const Content& content, const std::string& env, double w, double h);
std::vector<SpriteJob> IconJobs(const Content& content);
std::vector<SpriteJob> UiSkinJobs(const Content& content);
std::vector<SpriteJob> RewardJobs(const Content& content);
std::vector<SpriteJob> ExtrasJobs(const Content& content);
std::vector<SpriteJob> RevealJobs(const Content& content);
std::vector<SpriteJob> MergerJobs(const Content& content);
// The VezeVaz and the statistics page: the entry card, the census badge and the statistics row.
std::vector<SpriteJob> IndexJobs(const Content& content);
// The tutorial: the speech bubble, the roar bubble, the pointing arrow and the shape of the cut-out's hole.
std::vector<SpriteJob> TutorialJobs(const Content& content);
// The pen's ambient pictures: the drifting cloud shadows.
std::vector<SpriteJob> AmbientJobs(const Content& content);

// Renders every job on a pool of threads and writes <out>/<name>.png plus <out>/manifest.json.
void RenderAll(const std::vector<SpriteJob>& jobs, const std::string& outDir);
// Runs work(0) ... work(count - 1) on a pool of threads; the first failure stops the rest and is rethrown.
void ParallelFor(size_t count, const std::function<void(size_t)>& work);

cairo_surface_t* NewCanvas(int w, int h);
void WritePng(cairo_surface_t* surface, const std::string& path);
// The same PNG settings for pixels already in straight RGBA, rows packed.
void WriteRgbaPng(const unsigned char* rgba, int w, int h, const std::string& path);
