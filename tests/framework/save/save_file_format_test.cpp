// The save file image: exact bytes of written files, padding, and the
// tolerant decoding of short, cut and foreign files.
#include "framework/save/save_file_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace framework::save {
namespace {

// Pins the save image down to single bytes. Each kind is one section made of a 2-byte count, the
// values and then the 2-byte ids, in the order int, uint, long, ulong, float, double, string, with
// zero padding behind. Expected images are spelled out by hand and compared with what
// EncodeSaveFile produces, or passed to DecodeSaveFile. The later tests feed it short and
// malformed data, where whatever cannot be read must come back as zero or an empty string instead
// of an error.
std::vector<std::byte> Bytes(std::initializer_list<int> values) {
  std::vector<std::byte> out;
  for (int v : values) out.push_back(std::byte(v));
  return out;
}

// The first part is taken by value, so appending to it leaves a shared constant such as
// kSixEmptySections unchanged.
std::vector<std::byte> Concat(std::vector<std::byte> a, const std::vector<std::byte>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Sections 1 to 6 with zero counts, for files that only exercise strings.
const std::vector<std::byte> kSixEmptySections(12, std::byte{0});

// The in-memory form of kExampleSections; the two describe the same record and must be changed
// together.
DataSource ExampleRecord() {
  DataSource d;
  d.CountInts = 1;
  d.IntIds = {3};
  d.Ints = {5};
  d.CountString = 1;
  d.StringIds = {1};
  d.Strings = {"hi"};
  return d;
}

// Int 5 under id 3, five empty sections, the string "hi" under id 1.
const std::vector<std::byte> kExampleSections = Bytes({
    0x01, 0x00, 0x05, 0x00, 0x00, 0x00, 0x03, 0x00,        //
    0,    0,    0,    0,    0,    0,    0,    0,    0, 0,  //
    0x01, 0x00, 0x02, 0x68, 0x69, 0x01, 0x00,
});

TEST(SaveFileFormat, TheExampleIsItsSectionsFollowedByZeroPaddingTo256Bytes) {
  std::vector<std::byte> image = EncodeSaveFile(ExampleRecord());
  // The int section takes 8 bytes, the five empty counts 10 and the string section 7, which leaves
  // 231 of the 256 bytes for padding.
  ASSERT_EQ(kExampleSections.size(), 25u);
  ASSERT_EQ(image.size(), 256u);
  EXPECT_EQ(std::vector(image.begin(), image.begin() + 25), kExampleSections);
  EXPECT_EQ(std::vector(image.begin() + 25, image.end()), std::vector<std::byte>(231, std::byte{0}));
  EXPECT_EQ(DecodeSaveFile(image), ExampleRecord());
}

TEST(SaveFileFormat, AnEmptyStoreIs256ZeroBytesAndReadsBackEmpty) {
  std::vector<std::byte> image = EncodeSaveFile(DataSource{});
  // Seven zero counts take 14 bytes and the padding is zero too, so the image has no other byte
  // value.
  EXPECT_EQ(image, std::vector<std::byte>(256, std::byte{0}));
  EXPECT_EQ(DecodeSaveFile(image), DataSource{});
}

TEST(SaveFileFormat, ValuesAreLittleEndianTwosComplementAndIEEE) {
  DataSource d;
  d.CountInts = 1, d.IntIds = {0x0102}, d.Ints = {-2};
  d.CountFloat = 1, d.FloatIds = {0}, d.Floats = {1.5f};
  d.CountDouble = 1, d.DoubleIds = {0}, d.Doubles = {1.5};
  std::vector<std::byte> image = EncodeSaveFile(d);
  // -2 is 0xFFFFFFFE, stored lowest byte first, and the id 0x0102 follows its value as 02 01.
  EXPECT_EQ(std::vector(image.begin(), image.begin() + 8), Bytes({0x01, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0x02, 0x01}));
  // int section (8), then uint, long, ulong empty (6): the float section at 14.
  EXPECT_EQ(std::vector(image.begin() + 14, image.begin() + 22), Bytes({0x01, 0x00, 0x00, 0x00, 0xC0, 0x3F, 0, 0}));
  // The float section takes 2 + 4 + 2 bytes and ends at 22; the double section takes 2 + 8 + 2 and
  // ends at 34.
  EXPECT_EQ(std::vector(image.begin() + 22, image.begin() + 34),
            Bytes({0x01, 0x00, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 0, 0}));
}

TEST(SaveFileFormat, StringLengthsAreSevenBitGroupsLowestFirst) {
  DataSource d;
  d.CountString = 1, d.StringIds = {9}, d.Strings = {std::string(200, 'x')};
  std::vector<std::byte> image = EncodeSaveFile(d);
  // 200 is 1 * 128 + 72: the low group 72 gets the continuation bit 0x80 and becomes 0xC8, then
  // 0x01 follows. The string section starts at 12, after six empty counts.
  EXPECT_EQ(std::vector(image.begin() + 12, image.begin() + 16), Bytes({0x01, 0x00, 0xC8, 0x01}));
  EXPECT_EQ(DecodeSaveFile(image), d);
}

TEST(SaveFileFormat, PaddingDoublesFrom256ToTheSmallestSizeThatHoldsTheSections) {
  struct Case {
    size_t encoded, file;
  };
  // The cases sit on both sides of each step: 256 still fits in 256 bytes, while 257 already needs
  // 512.
  for (Case c : {Case{0, 256}, Case{14, 256}, Case{256, 256}, Case{257, 512}, Case{512, 512}, Case{513, 1024},
                 Case{5000, 8192}}) {
    EXPECT_EQ(PaddedSize(c.encoded), c.file) << c.encoded;
  }
  DataSource d;
  d.CountString = 1, d.StringIds = {1}, d.Strings = {std::string(300, 'a')};  // 12 + 2 + 302 + 2 bytes
  std::vector<std::byte> image = EncodeSaveFile(d);
  ASSERT_EQ(image.size(), 512u);
  // The sections end at 318, where the 302 in the sum is a 2-byte length prefix plus 300
  // characters.
  EXPECT_EQ(std::vector(image.begin() + 318, image.end()), std::vector<std::byte>(512 - 318, std::byte{0}));
}

TEST(SaveFileFormat, EveryKindRoundTripsWithItsExtremeValues) {
  DataSource d;
  d.CountInts = 2, d.IntIds = {0, 65535}, d.Ints = {std::numeric_limits<int32_t>::min(), -1};
  d.CountUInts = 1, d.UIntIds = {7}, d.UInts = {std::numeric_limits<uint32_t>::max()};
  d.CountLong = 1, d.LongIds = {7}, d.Longs = {std::numeric_limits<int64_t>::min()};
  d.CountULong = 1, d.ULongIds = {7}, d.ULongs = {std::numeric_limits<uint64_t>::max()};
  d.CountFloat = 2, d.FloatIds = {1, 2}, d.Floats = {-0.0f, std::numeric_limits<float>::infinity()};
  d.CountDouble = 1, d.DoubleIds = {3}, d.Doubles = {std::numeric_limits<double>::denorm_min()};
  // The empty string is just a zero length byte, and 70,000 characters need a length prefix of
  // three groups, since two reach only 16,383.
  d.CountString = 3, d.StringIds = {4, 5, 6}, d.Strings = {"", "Grüße, 世界 🎉", std::string(70000, 'z')};
  EXPECT_EQ(DecodeSaveFile(EncodeSaveFile(d)), d);
}

TEST(SaveFileFormat, ACountThatDisagreesWithItsArraysIsNotEncoded) {
  DataSource d;
  // Writing a count of 2 with one entry would make a reader take the bytes that follow as values,
  // so the encoder throws instead.
  d.CountInts = 2, d.IntIds = {1}, d.Ints = {1};
  EXPECT_THROW(EncodeSaveFile(d), std::invalid_argument);
}

TEST(SaveFileFormat, MissingOrEmptyDataIsAnEmptyRecord) {
  EXPECT_EQ(DecodeSaveFile({}), DataSource{});
  // A single byte is too short for a 2-byte count, which then reads as zero.
  EXPECT_EQ(DecodeSaveFile(Bytes({0x00})), DataSource{});
}

TEST(SaveFileFormat, AFileWithoutPaddingIsReadToItsLastId) {
  std::vector<std::byte> exact(kExampleSections);
  EXPECT_EQ(DecodeSaveFile(exact), ExampleRecord());
}

TEST(SaveFileFormat, AFileCutAfterTheSecondOfFiveIntsKeepsItsCountWithDefaultsAfterTheCut) {
  // The count and the values 10 and 11 use up all ten bytes, so three values and all five ids are
  // missing.
  std::vector<std::byte> cut = Bytes({0x05, 0x00, 0x0A, 0, 0, 0, 0x0B, 0, 0, 0});
  DataSource d = DecodeSaveFile(cut);
  EXPECT_EQ(d.CountInts, 5);
  EXPECT_EQ(d.Ints, (std::vector<int32_t>{10, 11, 0, 0, 0}));
  EXPECT_EQ(d.IntIds, (std::vector<uint16_t>(5, 0)));
  // With the int fields cleared, the copy must equal an empty record, which shows that no other
  // kind picked up anything from the cut data.
  DataSource rest = d;
  rest.CountInts = 0, rest.Ints.clear(), rest.IntIds.clear();
  EXPECT_EQ(rest, DataSource{});
}

TEST(SaveFileFormat, ANarrowValueIsStillReadAfterAWideOneDidNotFit) {
  // int and uint empty, one long whose 8 bytes are missing: of the three
  // bytes left, its 2-byte id is still read.
  DataSource d = DecodeSaveFile(Bytes({0, 0, 0, 0, 0x01, 0x00, 0xAA, 0xBB, 0xCC}));
  EXPECT_EQ(d.CountLong, 1);
  EXPECT_EQ(d.Longs, (std::vector<int64_t>{0}));
  EXPECT_EQ(d.LongIds, (std::vector<uint16_t>{0xBBAA}));
  EXPECT_EQ(d.CountULong, 0);  // one byte left: too short for a count
}

// A cut or malformed string reads as empty and consumes the rest of the data,
// so no later id or value is decoded from its bytes.
TEST(SaveFileFormat, ACutStringReadsEmptyAndConsumesTheRest) {
  struct Case {
    const char* what;
    std::vector<std::byte> strings;  // from the string section's count on
    std::vector<std::string> values;
  };
  // In the first case a length of 5 meets only four remaining bytes; the trailing 07 00 must not
  // be taken for an id. In the fourth, the five groups add up to 4,294,967,295, more than 31 bits
  // can hold.
  const Case cases[] = {
      {"bytes run past the end", Bytes({0x02, 0x00, 0x05, 'a', 'b', 0x07, 0x00}), {"", ""}},
      {"length prefix cut", Bytes({0x01, 0x00, 0x80}), {""}},
      {"length prefix of six groups", Bytes({0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 'a', 'b'}), {""}},
      {"length above 31 bits", Bytes({0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 'a'}), {""}},
      {"second string cut", Bytes({0x02, 0x00, 0x02, 'h', 'i', 0x09, 'x'}), {"hi", ""}},
  };
  for (const Case& c : cases) {
    DataSource d = DecodeSaveFile(Concat(kSixEmptySections, c.strings));
    EXPECT_EQ(d.Strings, c.values) << c.what;
    // Ids are stored after all the strings, so one cut string loses every id of the section, even
    // that of "hi", which was read whole.
    EXPECT_EQ(d.StringIds, std::vector<uint16_t>(c.values.size(), 0)) << c.what;
  }
}

}  // namespace
}  // namespace framework::save
