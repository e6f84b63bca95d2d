// The string reader of the save file (the fixed-width readers are inline).
#include "framework/save/byte_readers.h"

#include <optional>

namespace framework::save {
namespace {

// A length prefix holds a non-negative 32-bit value, so at most five groups
// and nothing above bit 31.
constexpr int kMaxPrefixBytes = 5;
constexpr uint32_t kMaxLength = 0x7FFFFFFF;

/// The decoded prefix and its size in bytes, or nullopt when it is cut or malformed.
std::optional<std::pair<uint32_t, size_t>> ReadLengthPrefix(const std::byte* p, size_t available) {
  uint64_t value = 0;
  for (int i = 0; i < kMaxPrefixBytes; ++i) {
    if (size_t(i) >= available) return std::nullopt;
    uint8_t b = std::to_integer<uint8_t>(p[i]);
    value |= uint64_t(b & 0x7F) << (7 * i);
    if ((b & 0x80) == 0) {
      if (value > kMaxLength) return std::nullopt;
      return std::pair{uint32_t(value), size_t(i) + 1};
    }
  }
  return std::nullopt;
}

}  // namespace

std::string StringReader::Read() {
  if (!IsAbleToRead()) return {};
  auto prefix = ReadLengthPrefix(_reader.Current(), _reader.Remaining());
  if (!prefix || prefix->first > _reader.Remaining() - prefix->second) {
    _reader.Advance(_reader.Remaining());
    return {};
  }
  auto [length, prefixSize] = *prefix;
  _reader.Advance(prefixSize);
  std::string value(reinterpret_cast<const char*>(_reader.Current()), length);
  _reader.Advance(length);
  return value;
}

}  // namespace framework::save
