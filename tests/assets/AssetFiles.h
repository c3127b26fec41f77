#pragma once
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace assets {

std::filesystem::path assetsDir();
std::filesystem::path contentDir();
nlohmann::json readJson(const std::filesystem::path& path);
std::string readBytes(const std::filesystem::path& path);

struct Image {
  bool loaded = false;
  int width = 0, height = 0;
  long visiblePixels = 0;                        // alpha above a faint threshold
  int top = 0, bottom = 0, left = 0, right = 0;  // bounding box of visible pixels
  uint64_t hash = 0;                             // of the pixel data, to tell images apart
};
Image loadPng(const std::filesystem::path& path);

struct Wav {
  std::string error;  // empty when the header is a plain 16-bit PCM WAV
  int channels = 0, rate = 0, bits = 0;
  std::vector<int16_t> samples;
};
Wav loadWav(const std::filesystem::path& path);

// Every sprite name the engine asks for, for a palette of the given size.
std::vector<std::string> contractSprites(size_t paletteSize);

}  // namespace assets
