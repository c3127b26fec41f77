#include "Sprites.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace {

double Rounded(double v) { return std::round(v * 1000) / 1000; }

nlohmann::json Entry(const SpriteJob& job, const SpriteFit& fit) {
  nlohmann::json e{{"width", job.width},
                   {"height", job.height},
                   {"pivot", {{"x", Rounded(fit.pivotX)}, {"y", Rounded(fit.pivotY)}}}};
  if (job.border != std::array<int, 4>{0, 0, 0, 0})
    e["border"] = {
        {"left", job.border[0]}, {"top", job.border[1]}, {"right", job.border[2]}, {"bottom", job.border[3]}};
  return e;
}

SpriteFit RenderOne(const SpriteJob& job, const std::string& outDir) {
  cairo_surface_t* surface = NewCanvas(job.width, job.height);
  cairo_t* cr = cairo_create(surface);
  SpriteFit fit = job.draw(cr);
  cairo_destroy(cr);
  WritePng(surface, outDir + "/" + job.name + ".png");
  cairo_surface_destroy(surface);
  return fit;
}

}  // namespace

SpriteJob Centred(std::string name, int w, int h, std::function<void(cairo_t*, int, int)> draw) {
  return {std::move(name), w, h, [w, h, draw](cairo_t* cr) {
            draw(cr, w, h);
            return SpriteFit{0.5, 0.5};
          }};
}

cairo_surface_t* NewCanvas(int w, int h) { return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h); }

void WritePng(cairo_surface_t* surface, const std::string& path) {
  if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + path);
}

void RenderAll(const std::vector<SpriteJob>& jobs, const std::string& outDir) {
  std::vector<SpriteFit> fits(jobs.size());
  std::atomic<size_t> next{0};
  std::exception_ptr failure;
  std::atomic<bool> failed{false};
  auto worker = [&] {
    for (size_t i; !failed && (i = next++) < jobs.size();) {
      try {
        fits[i] = RenderOne(jobs[i], outDir);
      } catch (...) {
        if (!failed.exchange(true)) failure = std::current_exception();
      }
    }
  };
  unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < count; ++t) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
  if (failure) std::rethrow_exception(failure);

  nlohmann::json sprites = nlohmann::json::object();
  for (size_t i = 0; i < jobs.size(); ++i) sprites[jobs[i].name] = Entry(jobs[i], fits[i]);
  nlohmann::json manifest{{"pivotOrigin", "top-left, y down"}, {"sprites", sprites}};
  std::ofstream out(outDir + "/manifest.json");
  out << manifest.dump(2) << "\n";
  if (!out) throw std::runtime_error("cannot write " + outDir + "/manifest.json");
}
