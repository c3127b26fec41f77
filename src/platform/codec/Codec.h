#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace qt::codec {

// `bytes` deflated in the zlib format.
std::string Deflate(const std::string& bytes);
// Whole zlib data inflated; nothing when it is not whole zlib data or would grow beyond `limit` bytes.
std::optional<std::string> Inflate(const std::string& data, size_t limit);
// Standard base64 with padding.
std::string Base64(const std::string& bytes);
// The bytes of standard base64 text; nothing for any other text.
std::optional<std::string> FromBase64(const std::string& text);
// The CRC-32 of `bytes` (the checksum of zlib and PNG).
uint32_t Crc32(const std::string& bytes);

}  // namespace qt::codec
