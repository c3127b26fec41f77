#pragma once
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace assets {

std::filesystem::path AssetsDir();
std::filesystem::path ContentDir();
nlohmann::json ReadJson(const std::filesystem::path& path);
std::string ReadBytes(const std::filesystem::path& path);

// A decoded PNG as cairo keeps it: premultiplied ARGB, one word a pixel, rows packed.
struct Pixels {
  bool loaded = false;
  int width = 0, height = 0;
  std::vector<uint32_t> argb;
  uint32_t At(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
};
Pixels LoadPixels(const std::filesystem::path& path);

struct Image {
  bool loaded = false;
  int width = 0, height = 0;
  long visiblePixels = 0;                        // alpha above a faint threshold
  int top = 0, bottom = 0, left = 0, right = 0;  // bounding box of visible pixels
  uint64_t hash = 0;                             // of the pixel data, to tell images apart
  long opaquePixels = 0;                         // the solid body, without glows and shadows
  int solidBottom = -1;                          // lowest row of opaque pixels: where the feet are
  long goldPixels = 0;                           // opaque pixels of a golden hue, saturated and not dark
};
Image LoadPng(const std::filesystem::path& path);

struct Wav {
  std::string error;  // empty when the header is a plain 16-bit PCM WAV
  int channels = 0, rate = 0, bits = 0;
  std::vector<int16_t> samples;
};
Wav LoadWav(const std::filesystem::path& path);

// The pen sprites of a walking level: its own, its shiny and one per palette colour.
std::vector<std::string> WalkingPenSprites(int level, size_t paletteSize);
// A walking creature's frames besides its rest pose: the walk cycle, then the breath.
std::vector<std::string> FramesOf(const std::string& penSprite);
bool Walks(int level);

// Every sprite name the engine asks for, for a palette of the given size.
std::vector<std::string> ContractSprites(size_t paletteSize);

}  // namespace assets
