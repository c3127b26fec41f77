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
};

SpriteJob Centred(std::string name, int w, int h, std::function<void(cairo_t*, int, int)> draw);

std::vector<SpriteJob> CreatureJobs(const Content& content);
std::vector<SpriteJob> EffectJobs(const Content& content);
std::vector<SpriteJob> SceneryJobs(const Content& content);
std::vector<SpriteJob> BackgroundJobs(const Content& content);
// An environment drawn into any box, shared by the backgrounds and the environment buttons.
void DrawEnvironment(cairo_t* cr, const Content& content, const std::string& env, double w, double h);
std::vector<SpriteJob> IconJobs(const Content& content);
std::vector<SpriteJob> UiSkinJobs(const Content& content);
std::vector<SpriteJob> RewardJobs(const Content& content);
std::vector<SpriteJob> RevealJobs(const Content& content);
std::vector<SpriteJob> MergerJobs(const Content& content);

// Renders every job on a pool of threads and writes <out>/<name>.png plus <out>/manifest.json.
void RenderAll(const std::vector<SpriteJob>& jobs, const std::string& outDir);

cairo_surface_t* NewCanvas(int w, int h);
void WritePng(cairo_surface_t* surface, const std::string& path);
