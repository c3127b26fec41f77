/*
 * Reads built art and sound files into plain structs that tests can measure, and spells out the
 * sprite names the art has to supply. PNGs are decoded through cairo into packed pixels, and the
 * image statistics are then gathered from those in a single pass. Load failures are reported in
 * the result, as a loaded flag or an error text, so a caller checks that before using the rest.
 * The sprite list is composed from the walking, pen and frame helpers, so a change to one of them
 * changes the full list too.
 */
#include "AssetFiles.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

namespace assets {

std::filesystem::path AssetsDir() { return QT_ASSETS_DIR; }
std::filesystem::path ContentDir() { return QT_CONTENT_DIR; }

nlohmann::json ReadJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  // With exceptions off, a missing or malformed file gives a discarded value instead of a throw.
  // Calling contains() on it returns false, which is how a caller can notice.
  return nlohmann::json::parse(in, nullptr, false);
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

namespace {

// Hue between orange and yellow, clearly coloured and not in shadow (premultiplied ARGB in, as cairo keeps it).
bool IsGold(uint32_t px) {
  // The colours are divided by alpha to undo the premultiplying, so alpha must not be 0; LoadPng
  // asks only about pixels of alpha 250 or more.
  const double a = (px >> 24) / 255.0;
  const double r = ((px >> 16) & 255) / 255.0 / a, g = ((px >> 8) & 255) / 255.0 / a, b = (px & 255) / 255.0 / a;
  const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
  // Drops dark and greyish pixels and those where red is not the largest channel. What passes has
  // hi above lo, so the division below is never by zero.
  if (hi < 0.35 || hi - lo < 0.22 * hi || hi != r || b > g) return false;
  // The hue formula for colours led by red: r 1.0, g 0.8, b 0.2 gives 60 * 0.6 / 0.8 = 45 degrees,
  // which counts as gold.
  const double hue = 60 * (g - b) / (hi - lo);
  return hue >= 28 && hue <= 60;
}

}  // namespace

Pixels LoadPixels(const std::filesystem::path& path) {
  Pixels p;
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    p.loaded = true;
    p.width = cairo_image_surface_get_width(s);
    p.height = cairo_image_surface_get_height(s);
    p.argb.resize(static_cast<size_t>(p.width) * p.height);
    // Rows are copied one at a time because cairo's stride may be wider than width * 4 bytes,
    // while argb has no padding.
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < p.height; ++y)
      std::memcpy(p.argb.data() + static_cast<size_t>(y) * p.width, data + y * stride,
                  static_cast<size_t>(p.width) * 4);
  }
  // Runs after a failed load too: cairo then returns an error surface rather than null, and
  // destroying that is allowed.
  cairo_surface_destroy(s);
  return p;
}

Image LoadPng(const std::filesystem::path& path) {
  Image img;
  const Pixels p = LoadPixels(path);
  if (!p.loaded) return img;
  img.loaded = true;
  img.width = p.width;
  img.height = p.height;
  // The box starts inside out, so the first solid pixel sets all four sides. A picture without one
  // keeps top = height, left = width and -1 for the other two.
  img.top = img.height, img.left = img.width, img.bottom = -1, img.right = -1;
  uint64_t h = 1469598103934665603ull;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const uint32_t px = p.At(x, y);
      // Mixed in before the alpha tests, so invisible pixels also change the hash, and so does the
      // order of the pixels.
      h = (h ^ px) * 1099511628211ull;
      if ((px >> 24) <= 8) continue;
      img.visiblePixels++;
      // Alpha 9 to 249 counts as visible only; the box, the gold count and solidBottom take pixels
      // from 250 up.
      if ((px >> 24) < 250) continue;
      img.opaquePixels++;
      // Rows are walked from the top down, so the last value written is the lowest solid row.
      img.solidBottom = y;
      img.goldPixels += IsGold(px);
      img.top = std::min(img.top, y), img.bottom = std::max(img.bottom, y);
      img.left = std::min(img.left, x), img.right = std::max(img.right, x);
    }
  img.hash = h;
  return img;
}

namespace {

// Each byte passes through uint8_t so that one above 127 is not sign-extended. The bytes 44 AC 00
// 00 (hex) read as 44100.
uint32_t Le32(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 | static_cast<uint8_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

uint16_t Le16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

Wav Failed(const char* why) {
  Wav w;
  w.error = why;
  return w;
}

}  // namespace

// Reads the fields at the fixed offsets of a 44-byte header, so the size test must come before
// them. On failure the result carries just the error text.
Wav LoadWav(const std::filesystem::path& path) {
  Wav w;
  std::string b = ReadBytes(path);
  if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
    return Failed("not a RIFF WAVE file");
  if (b.compare(12, 4, "fmt ") != 0 || Le16(b, 20) != 1) return Failed("not plain PCM");
  w.channels = Le16(b, 22), w.rate = static_cast<int>(Le32(b, 24)), w.bits = Le16(b, 34);
  // The data chunk must follow a 16-byte fmt chunk directly; a file with another chunk in between
  // is refused.
  if (b.compare(36, 4, "data") != 0) return Failed("no data chunk after fmt");
  uint32_t bytes = Le32(b, 40);
  if (44 + bytes > b.size()) return Failed("data chunk runs past the end");
  // Counts 16-bit values over all channels together, and an odd last byte is dropped.
  w.samples.resize(bytes / 2);
  std::memcpy(w.samples.data(), b.data() + 44, w.samples.size() * 2);
  return w;
}

// Levels 0 and 17 have no walk or breath frames.
bool Walks(int level) { return level != 0 && level != 17; }

// Level 3 with a palette of 2 gives dino_3, dino_3_shiny, dino_3_color_0 and dino_3_color_1.
std::vector<std::string> WalkingPenSprites(int level, size_t paletteSize) {
  const std::string id = "dino_" + std::to_string(level);
  std::vector<std::string> names{id, id + "_shiny"};
  for (size_t k = 0; k < paletteSize; ++k) names.push_back(id + "_color_" + std::to_string(k));
  return names;
}

std::vector<std::string> FramesOf(const std::string& penSprite) {
  std::vector<std::string> names;
  for (int k = 0; k < 4; ++k) names.push_back(penSprite + "_walk_" + std::to_string(k));
  names.push_back(penSprite + "_breath");
  return names;
}

std::vector<std::string> ContractSprites(size_t paletteSize) {
  std::vector<std::string> names;
  // Levels run from 0 to 36 inclusive. With a palette of 2, level 3 adds 4 still pictures, 2
  // coloured ones and 5 frames for each of its 4 pen sprites, 26 names in all.
  for (int n = 0; n <= 36; ++n) {
    std::string id = std::to_string(n);
    for (const char* stem : {"dino_", "face_"}) {
      names.push_back(stem + id);
      names.push_back(stem + id + "_shiny");
    }
    // Level 0 gets no coloured looks; level 17 gets them although it has no frames.
    for (size_t k = 0; n > 0 && k < paletteSize; ++k) names.push_back("dino_" + id + "_color_" + std::to_string(k));
    if (Walks(n))
      for (const std::string& pen : WalkingPenSprites(n, paletteSize))
        for (std::string& frame : FramesOf(pen)) names.push_back(std::move(frame));
  }
  for (int i = 0; i < 8; ++i) names.push_back("fx_merge_" + std::to_string(i));
  for (const char* env : {"zoo", "country", "planet", "space", "divine"}) {
    names.push_back(std::string("bg_") + env);
    names.push_back(std::string("env_") + env);
  }
  for (const char* n : {"egg_shiny",
                        "face_egg_shiny",
                        "egg_special",
                        "face_egg_special",
                        "star",
                        "heart",
                        "nest",
                        "tree_0",
                        "tree_1",
                        "icon_coin",
                        "icon_cosmodon",
                        "icon_dinochron",
                        "icon_dna",
                        "ui_panel",
                        "ui_card",
                        "ui_button",
                        "ui_button_green",
                        "ui_button_red",
                        "ui_button_blue",
                        "ui_button_gold",
                        "ui_bar",
                        "ui_bottom_bar",
                        "ui_tab",
                        "ui_tab_active",
                        "ui_clock_bg",
                        "ui_clock_fill",
                        "ui_ready",
                        "ui_check",
                        "ui_lock",
                        "ui_arrow_left",
                        "ui_arrow_right",
                        "ui_close",
                        "ui_gear",
                        "ui_tracker",
                        "ui_backdrop",
                        "ui_disc",
                        "ui_slot",
                        "ui_full",
                        "ui_ad",
                        "ui_shower",
                        "ui_goods",
                        "ui_auto_on",
                        "ui_auto_off",
                        "ui_paint",
                        "ui_trophy",
                        "ui_book",
                        "ui_shop_egg",
                        "ui_shop_upg",
                        "ui_shiny_market"})
    names.push_back(n);
  return names;
}

}  // namespace assets
