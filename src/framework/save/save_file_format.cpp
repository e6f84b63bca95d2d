// Encoding and decoding of the save file image.
#include "framework/save/save_file_format.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "framework/save/byte_readers.h"
#include "framework/save/savable_api_utils.h"

namespace framework::save {
namespace {

// Turns a record into one padded byte image and back. Encoding takes two passes: SectionSize
// checks and measures each kind, then Writer fills a buffer of that size without bounds checks, so
// both must agree on every byte. Decoding moves one shared position through the bytes, so
// ReadSection must be called in the order in which the encoder wrote the sections.
constexpr size_t kMinFileSize = 256;
constexpr uint64_t kMaxStringLength = 0x7FFFFFFF;

// Counts one byte for each 7 bits of length, and one for length 0: 127 takes 1 byte, 128 takes 2
// and 16384 takes 3. Must match the loop in Writer::Put for strings.
size_t PrefixSize(uint64_t length) {
  size_t n = 1;
  while (length >= 0x80) {
    length >>= 7;
    ++n;
  }
  return n;
}

template <class T>
size_t ValueSize(const T&) {
  return sizeof(T);
}
size_t ValueSize(const std::string& s) { return PrefixSize(s.size()) + s.size(); }

template <class T>
size_t SectionSize(const char* kind, uint16_t count, const std::vector<uint16_t>& ids, const std::vector<T>& values) {
  // The decoder knows a section's length only from its count, so a mismatch would shift everything
  // after it.
  if (ids.size() != count || values.size() != count) {
    throw std::invalid_argument(std::string("save record: the ") + kind + " count " + std::to_string(count) +
                                " does not match its arrays (" + std::to_string(ids.size()) + " ids, " +
                                std::to_string(values.size()) + " values)");
  }
  // Count plus ids; the values follow. Three ints make 2 + 6 + 12 = 20 bytes.
  size_t size = 2 + size_t(count) * 2;
  for (const T& v : values) {
    if constexpr (std::is_same_v<T, std::string>) {
      if (v.size() > kMaxStringLength) throw std::invalid_argument("save record: a string is too long to encode");
    }
    size += ValueSize(v);
  }
  return size;
}

class Writer {
 public:
  explicit Writer(std::vector<std::byte>& out) : _out(out) {}

  template <class T>
  void Put(T value) {
    static_assert(std::is_arithmetic_v<T>);
    using Bits = std::conditional_t<sizeof(T) == 2, uint16_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>;
    // An unsigned integer of the value's own width, so that the bit pattern of a float can be
    // byte-swapped like a whole number.
    Bits bits;
    std::memcpy(&bits, &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) bits = ByteSwap(bits);
    std::memcpy(_out.data() + _at, &bits, sizeof(T));
    _at += sizeof(T);
  }

  // Writes the length 7 bits at a time, lowest first, with the high bit set while more follow: 300
  // becomes 0xAC 0x02. Being no template, it wins over the one above, whose assertion would reject
  // a string.
  void Put(const std::string& s) {
    uint64_t length = s.size();
    while (length >= 0x80) {
      _out[_at++] = std::byte(uint8_t(length | 0x80));
      length >>= 7;
    }
    _out[_at++] = std::byte(uint8_t(length));
    std::memcpy(_out.data() + _at, s.data(), s.size());
    _at += s.size();
  }

  template <class T>
  void Section(uint16_t count, const std::vector<uint16_t>& ids, const std::vector<T>& values) {
    // Put takes its width from the argument's type, so the count and the ids must stay uint16_t to
    // fill 2 bytes each.
    Put(count);
    for (const T& v : values) Put(v);
    for (uint16_t id : ids) Put(id);
  }

 private:
  std::vector<std::byte>& _out;
  size_t _at = 0;
};

// Both arrays come out with exactly count elements even when the bytes end early, so the record
// passes SectionSize's length check if it is encoded again.
template <class T, class Reader>
void ReadSection(UShortReader& ushorts, Reader& values, uint16_t& count, std::vector<T>& array,
                 std::vector<uint16_t>& ids) {
  count = ushorts.Read();
  array = SavableAPIUtils::Create<T>(count, values);
  ids = SavableAPIUtils::Create<uint16_t>(count, ushorts);
}

}  // namespace

// An exact power of two is kept: 256 stays 256, while 257 gives 512. An empty record is 14 bytes
// of counts and gives 256.
size_t PaddedSize(size_t encodedSize) { return std::max(kMinFileSize, std::bit_ceil(encodedSize)); }

std::vector<std::byte> EncodeSaveFile(const DataSource& d) {
  size_t size =
      SectionSize("int", d.CountInts, d.IntIds, d.Ints) + SectionSize("uint", d.CountUInts, d.UIntIds, d.UInts) +
      SectionSize("long", d.CountLong, d.LongIds, d.Longs) + SectionSize("ulong", d.CountULong, d.ULongIds, d.ULongs) +
      SectionSize("float", d.CountFloat, d.FloatIds, d.Floats) +
      SectionSize("double", d.CountDouble, d.DoubleIds, d.Doubles) +
      SectionSize("string", d.CountString, d.StringIds, d.Strings);
  // The vector starts zero-filled, which supplies the padding after the last section.
  std::vector<std::byte> out(PaddedSize(size));
  Writer w(out);
  w.Section(d.CountInts, d.IntIds, d.Ints);
  w.Section(d.CountUInts, d.UIntIds, d.UInts);
  w.Section(d.CountLong, d.LongIds, d.Longs);
  w.Section(d.CountULong, d.ULongIds, d.ULongs);
  w.Section(d.CountFloat, d.FloatIds, d.Floats);
  w.Section(d.CountDouble, d.DoubleIds, d.Doubles);
  w.Section(d.CountString, d.StringIds, d.Strings);
  return out;
}

DataSource DecodeSaveFile(std::span<const std::byte> bytes) {
  BinaryReader reader(bytes);
  UShortReader ushorts(reader);
  IntReader ints(reader);
  UIntReader uints(reader);
  LongReader longs(reader);
  ULongReader ulongs(reader);
  FloatReader floats(reader);
  DoubleReader doubles(reader);
  StringReader strings(reader);

  DataSource d;
  ReadSection(ushorts, ints, d.CountInts, d.Ints, d.IntIds);
  ReadSection(ushorts, uints, d.CountUInts, d.UInts, d.UIntIds);
  ReadSection(ushorts, longs, d.CountLong, d.Longs, d.LongIds);
  ReadSection(ushorts, ulongs, d.CountULong, d.ULongs, d.ULongIds);
  ReadSection(ushorts, floats, d.CountFloat, d.Floats, d.FloatIds);
  ReadSection(ushorts, doubles, d.CountDouble, d.Doubles, d.DoubleIds);
  ReadSection(ushorts, strings, d.CountString, d.Strings, d.StringIds);
  return d;
}

}  // namespace framework::save
