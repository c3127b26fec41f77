/*
 * Turns float samples into a RIFF file: a 44-byte header, then one little-endian 16-bit value per
 * sample.
 */
#include "Wav.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace {

void Put32(std::ofstream& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void Put16(std::ofstream& out, uint16_t v) {
  out.put(static_cast<char>(v & 0xFF));
  out.put(static_cast<char>(v >> 8));
}

}  // namespace

void WriteWav(const std::string& path, const Buffer& samples) {
  std::ofstream out(path, std::ios::binary);
  if (!out) throw std::runtime_error("cannot write " + path);
  uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // Counts what follows this field, so the first eight bytes are left out: 100 samples give 236.
  Put32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, 1);
  Put32(out, kRate);
  Put32(out, kRate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, bytes);
  for (float s : samples) {
    // Clamping flattens loud samples instead of letting the 16-bit cast wrap them: 1.5 gives
    // 32767.
    long v = std::lround(std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767);
    Put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  // Stream errors stick, so one check covers the earlier writes.
  if (!out) throw std::runtime_error("cannot write " + path);
}
