/*
 * Renders sprite jobs to PNG files and describes them in one manifest. RenderAll hands the jobs to
 * a pool of threads; each job gets its own canvas, draws on it, is checked for transparency and
 * written out, and its fit goes into a slot kept for that job. Only after all threads have joined
 * is the manifest built. Draw functions therefore run at the same time as others and must not
 * change shared data.
 */
#include "Sprites.h"

#include <png.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

// Keeps three decimals, so 254 / 260 is written as 0.977.
double Rounded(double v) { return std::round(v * 1000) / 1000; }

nlohmann::json Entry(const SpriteJob& job, const SpriteFit& fit) {
  nlohmann::json e{{"width", job.width},
                   {"height", job.height},
                   {"pivot", {{"x", Rounded(fit.pivotX)}, {"y", Rounded(fit.pivotY)}}}};
  // The opaque and border keys are written only when they apply, so a reader must take a missing
  // key as "no".
  if (fit.opaque) e["opaque"] = true;
  if (job.NineSliced())
    e["border"] = {
        {"left", job.border[0]}, {"top", job.border[1]}, {"right", job.border[2]}, {"bottom", job.border[3]}};
  return e;
}

SpriteFit RenderOne(const SpriteJob& job, const std::string& outDir) {
  cairo_surface_t* surface = NewCanvas(job.width, job.height);
  cairo_t* cr = cairo_create(surface);
  SpriteFit fit = job.draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // The scan replaces whatever the draw function put in this field. It stops at the first pixel
  // whose alpha, byte 3 on a little-endian machine, is below 255.
  fit.opaque = true;
  for (int y = 0; y < job.height && fit.opaque; ++y)
    for (int x = 0; x < job.width && fit.opaque; ++x) fit.opaque = data[y * stride + x * 4 + 3] == 255;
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

// cairo keeps colours multiplied by alpha; PNG stores them straight. Rounded as cairo's own writer does, so the
// pictures are the same whichever writes them.
std::vector<png_byte> StraightRgba(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // The buffer starts zeroed, so the fully transparent pixels skipped below stay 0, 0, 0, 0.
  // Skipping them also avoids dividing by a zero alpha.
  std::vector<png_byte> rgba(static_cast<size_t>(w) * h * 4);
  png_byte* out = rgba.data();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x, out += 4) {
      uint32_t px;
      std::memcpy(&px, data + y * stride + x * 4, 4);
      const uint32_t a = px >> 24;
      if (a == 0) continue;
      // Adding a / 2 rounds to the nearest value: a stored red of 64 at alpha 128 gives (16320 +
      // 64) / 128 = 128.
      for (int c = 0; c < 3; ++c) out[c] = static_cast<png_byte>((((px >> (16 - 8 * c)) & 255) * 255 + a / 2) / a);
      out[3] = static_cast<png_byte>(a);
    }
  return rgba;
}

// Written with libpng rather than cairo's writer: zlib at its default level took most of the generator's time, and
// a lighter level with one fixed row filter is about twice as fast for files a tenth larger.
void WritePng(cairo_surface_t* surface, const std::string& path) {
  // The temporary pixel buffer lives until the whole call ends, so the pointer stays valid while
  // writing.
  WriteRgbaPng(StraightRgba(surface).data(), cairo_image_surface_get_width(surface),
               cairo_image_surface_get_height(surface), path);
}

void WriteRgbaPng(const unsigned char* rgba, int w, int h, const std::string& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) throw std::runtime_error("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // On an error libpng jumps back to this line, and setjmp then returns non-zero. Keep objects
  // with destructors out of the code below, since the jump would skip them.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("cannot write " + path);
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 3);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_write_info(png, info);
  // Widening y first keeps the row offset from overflowing an int.
  for (int y = 0; y < h; ++y) png_write_row(png, rgba + static_cast<size_t>(y) * w * 4);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
}

void ParallelFor(size_t count, const std::function<void(size_t)>& work) {
  std::atomic<size_t> next{0};
  std::exception_ptr failure;
  std::atomic<bool> failed{false};
  auto worker = [&] {
    // The failure flag is tested before an index is claimed, and next++ gives each index to one
    // thread. Work already running when another item fails is still finished.
    for (size_t i; !failed && (i = next++) < count;) {
      try {
        work(i);
      } catch (...) {
        // Only the first thread to set the flag stores its exception. It is read after the joins,
        // so it needs no lock.
        if (!failed.exchange(true)) failure = std::current_exception();
      }
    }
  };
  // hardware_concurrency may return 0 when the count is unknown; the clamp then still gives one
  // thread.
  unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
  if (failure) std::rethrow_exception(failure);
}

void RenderAll(const std::vector<SpriteJob>& jobs, const std::string& outDir) {
  // Sized beforehand so that each thread writes only its own element and the vector never moves.
  std::vector<SpriteFit> fits(jobs.size());
  ParallelFor(jobs.size(), [&](size_t i) { fits[i] = RenderOne(jobs[i], outDir); });

  nlohmann::json sprites = nlohmann::json::object();
  // Job names must be unique: a repeated name would replace the earlier entry here and share its
  // PNG path.
  for (size_t i = 0; i < jobs.size(); ++i) sprites[jobs[i].name] = Entry(jobs[i], fits[i]);
  nlohmann::json manifest{{"pivotOrigin", "top-left, y down"}, {"sprites", sprites}};
  std::ofstream out(outDir + "/manifest.json");
  out << manifest.dump(2) << "\n";
  if (!out) throw std::runtime_error("cannot write " + outDir + "/manifest.json");
}
