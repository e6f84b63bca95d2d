// Value readers of the save file. All readers of one file share a single
// BinaryReader, so they advance one common position. A reader that finds too
// few bytes returns its default and leaves the position alone, which lets a
// short file decode as far as its bytes reach.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>

#include "framework/save/data_source.h"

namespace framework::save {

/// A position over borrowed bytes.
class BinaryReader {
 public:
  explicit BinaryReader(std::span<const std::byte> data) : _data(data) {}

  size_t Position() const { return _position; }
  size_t Remaining() const { return _data.size() - _position; }
  const std::byte* Current() const { return _data.data() + _position; }
  void Advance(size_t n) { _position += n; }

 private:
  std::span<const std::byte> _data;
  size_t _position = 0;
};

template <class Bits>
constexpr Bits ByteSwap(Bits v) {
  Bits out = 0;
  for (size_t i = 0; i < sizeof(Bits); ++i) out = Bits((out << 8) | ((v >> (8 * i)) & 0xFF));
  return out;
}

/// Little-endian fixed-width value: integers in two's complement, floats in
/// IEEE 754.
template <class T>
class FixedWidthReader final : public IByteReader<T> {
  static_assert(std::is_arithmetic_v<T>);

 public:
  explicit FixedWidthReader(BinaryReader& reader) : _reader(reader) {}

  bool IsAbleToRead() const override { return _reader.Remaining() >= sizeof(T); }

  T Read() override {
    if (!IsAbleToRead()) return T{};
    using Bits = std::conditional_t<sizeof(T) == 2, uint16_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>;
    Bits bits;
    std::memcpy(&bits, _reader.Current(), sizeof(T));
    if constexpr (std::endian::native == std::endian::big) bits = ByteSwap(bits);
    _reader.Advance(sizeof(T));
    T value;
    std::memcpy(&value, &bits, sizeof(T));
    return value;
  }

 private:
  BinaryReader& _reader;
};

using UShortReader = FixedWidthReader<uint16_t>;
using IntReader = FixedWidthReader<int32_t>;
using UIntReader = FixedWidthReader<uint32_t>;
using LongReader = FixedWidthReader<int64_t>;
using ULongReader = FixedWidthReader<uint64_t>;
using FloatReader = FixedWidthReader<float>;
using DoubleReader = FixedWidthReader<double>;

/// A string: its UTF-8 byte length as 7-bit groups (lowest first, high bit
/// set while more follow), then the bytes. Able to read while one byte
/// remains. A string whose length prefix is malformed or whose bytes run past
/// the end of the data cannot be trusted in part: it reads as the empty
/// string and consumes the rest of the data, so nothing after it is decoded
/// from its bytes.
class StringReader final : public IByteReader<std::string> {
 public:
  explicit StringReader(BinaryReader& reader) : _reader(reader) {}

  bool IsAbleToRead() const override { return _reader.Remaining() >= 1; }
  std::string Read() override;

 private:
  BinaryReader& _reader;
};

}  // namespace framework::save
