// libFuzzer target for the save file reader: any bytes must decode without a
// crash into a record whose counts match its arrays, and re-encoding that
// record must be stable (encode, decode, encode gives the same image).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "framework/save/save_file_format.h"

namespace {

constexpr size_t kRoundTripLimit = 64 * 1024;

template <class T>
void CheckKind(uint16_t count, const std::vector<uint16_t>& ids, const std::vector<T>& values) {
  if (ids.size() != count || values.size() != count) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace framework::save;
  DataSource d = DecodeSaveFile(std::as_bytes(std::span(data, size)));
  CheckKind(d.CountInts, d.IntIds, d.Ints);
  CheckKind(d.CountUInts, d.UIntIds, d.UInts);
  CheckKind(d.CountLong, d.LongIds, d.Longs);
  CheckKind(d.CountULong, d.ULongIds, d.ULongs);
  CheckKind(d.CountFloat, d.FloatIds, d.Floats);
  CheckKind(d.CountDouble, d.DoubleIds, d.Doubles);
  CheckKind(d.CountString, d.StringIds, d.Strings);

  std::vector<std::byte> image = EncodeSaveFile(d);
  if (image.size() != PaddedSize(image.size())) std::abort();
  // Short inputs with large counts decode to big records of defaults; their
  // round trip adds time but no coverage, so only smaller ones take it.
  if (image.size() <= kRoundTripLimit && EncodeSaveFile(DecodeSaveFile(image)) != image) std::abort();
  return 0;
}
