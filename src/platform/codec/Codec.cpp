/*
 * Wraps zlib's compression and checksum, and converts bytes to and from base64 with its own loops.
 * The decoders report bad input as nullopt, while Deflate signals a zlib failure with an empty
 * string. No state is kept between calls.
 */
#include "platform/codec/Codec.h"

#include <zlib.h>

#include <algorithm>
#include <array>

namespace qt::codec {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

const Bytef* In(const std::string& s) { return reinterpret_cast<const Bytef*>(s.data()); }

}  // namespace

std::string Deflate(const std::string& bytes) {
  // compressBound gives the worst-case size; compress2 then overwrites `size` with the real
  // length, to which the buffer is cut.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, In(bytes), static_cast<uLong>(bytes.size()),
                Z_BEST_COMPRESSION) != Z_OK)
    return {};
  out.resize(size);
  return out;
}

std::optional<std::string> Inflate(const std::string& data, size_t limit) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return std::nullopt;
  z.next_in = const_cast<Bytef*>(In(data));
  z.avail_in = static_cast<uInt>(data.size());
  std::string out;
  std::array<char, 16384> chunk;
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(chunk.data());
    z.avail_out = static_cast<uInt>(chunk.size());
    rc = inflate(&z, Z_NO_FLUSH);
    out.append(chunk.data(), chunk.size() - z.avail_out);
    // The limit is checked after each chunk, so output overshoots it by at most 16384 bytes before
    // the loop stops. Truncated input ends in Z_BUF_ERROR, as no further progress is possible.
    if (out.size() > limit || (rc == Z_BUF_ERROR && z.avail_in == 0)) break;
  }
  // Bytes left after the end of the stream also make the data invalid.
  const bool whole = rc == Z_STREAM_END && z.avail_in == 0 && out.size() <= limit;
  inflateEnd(&z);
  if (!whole) return std::nullopt;
  return out;
}

std::string Base64(const std::string& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t v = 0;
    for (size_t k = 0; k < 3; ++k) v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    // n bytes need n + 1 digits and the rest is padding: "Ma" packs to 0x4D6100 and gives "TWE=".
    for (size_t k = 0; k < 4; ++k) out += k <= n ? kAlphabet[(v >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

std::optional<std::string> FromBase64(const std::string& text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::array<int, 256> value;
  value.fill(-1);
  for (int i = 0; i < 64; ++i) value[static_cast<unsigned char>(kAlphabet[i])] = i;
  std::string out;
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // Padding counts only in the last group; an '=' elsewhere has the value -1 and is rejected.
    // Empty text skips the loop and decodes to an empty string.
    const int pad = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k) {
      const int d = k >= 4 - static_cast<size_t>(pad) ? 0 : value[static_cast<unsigned char>(text[i + k])];
      if (d < 0) return std::nullopt;
      v = v << 6 | static_cast<uint32_t>(d);
    }
    for (int k = 0; k < 3 - pad; ++k) out += static_cast<char>((v >> (16 - 8 * k)) & 0xff);
  }
  return out;
}

uint32_t Crc32(const std::string& bytes) {
  return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), In(bytes), static_cast<uInt>(bytes.size())));
}

}  // namespace qt::codec
