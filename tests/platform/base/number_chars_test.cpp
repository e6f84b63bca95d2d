// The portable conversions against the standard library's own, on a library
// that has both: every text they write and every value they read must match.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/base/number_chars.h"

namespace platform {
namespace {

// Sends the same input through the platform's conversions and through std::to_chars or
// std::from_chars, and expects equal results. Written gives the text of one double from the side
// chosen by `standard`, and ExpectReadsAsStandard compares error, stopping point and value for one
// text. The standard library acts as the reference, so apart from the two short tests of a small
// buffer and of base 16 no expected results are spelled out.
std::string Written(double value, std::chars_format format, int precision, bool standard) {
  // The longest text comes from fixed format at 1e30 with 17 decimals: a sign, 31 digits, a point
  // and 17 more make 50 characters, so 400 is ample.
  char buffer[400];
  auto r = standard ? std::to_chars(buffer, buffer + sizeof buffer, value, format, precision)
                    : ToChars(buffer, buffer + sizeof buffer, value, format, precision);
  EXPECT_EQ(r.ec, std::errc());
  return std::string(buffer, r.ptr);
}

TEST(NumberChars, WritesWhatToCharsWrites) {
  // The fixed seed gives the same values on every run, so a failure can be repeated.
  std::mt19937_64 random(7);
  std::vector<double> values = {0.0,
                                -0.0,
                                1.0,
                                0.5,
                                9.5,
                                0.15,
                                1e21,
                                1e-7,
                                123456789.0,
                                999999.5,
                                1049999936.0,
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity()};
  for (int i = 0; i < 2000; ++i) {
    // Random bit patterns reach the whole range of exponents, which a uniform draw would hardly
    // do. The second value is rounded to float first, so it is a double with at most 24
    // significant bits.
    uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isnan(value)) values.push_back(value);
    values.push_back(double(float(std::uniform_real_distribution<double>(-1e7, 1e7)(random))));
  }
  for (double value : values)
    for (auto format : {std::chars_format::scientific, std::chars_format::general, std::chars_format::fixed})
      for (int precision : {0, 1, 3, 6, 9, 17}) {
        // Skips fixed format for huge values, whose text can have over 300 digits before the
        // point. Infinity is skipped here as well, but is still written in the other two formats.
        if (format == std::chars_format::fixed && std::abs(value) > 1e30) continue;
        ASSERT_EQ(Written(value, format, precision, false), Written(value, format, precision, true))
            << "value " << value << " precision " << precision;
      }
}

TEST(NumberChars, TooSmallABufferIsReported) {
  char buffer[4];
  // The full text would be 1.234560e+05, which is 12 characters for a buffer of 4.
  auto r = ToChars(buffer, buffer + sizeof buffer, 123456.0, std::chars_format::scientific, 6);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
}

template <class T>
void ExpectReadsAsStandard(const std::string& text) {
  // Both start at 42 because std::from_chars leaves the value alone on failure. For "abc" the two
  // must therefore still be 42.
  T mine = T(42), standard = T(42);
  const char* end = text.data() + text.size();
  auto a = FromChars(text.data(), end, mine);
  auto b = std::from_chars(text.data(), end, standard);
  EXPECT_EQ(a.ec, b.ec) << text;
  // Compares how much was read: "1.5px" must stop after 3 characters.
  EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << text;
  // NaN is not equal to itself, so EXPECT_EQ would fail even when both sides read it.
  if (std::isnan(standard))
    EXPECT_TRUE(std::isnan(mine)) << text;
  else
    EXPECT_EQ(mine, standard) << text;
}

TEST(NumberChars, ReadsWhatFromCharsReads) {
  for (const char* text : {"0",
                           "-0",
                           "1",
                           "0.1",
                           "3.4028235e38",
                           "3.5e38",
                           "1e39",
                           "-1e400",
                           "1e-50",
                           "1e-46",
                           "1.4e-45",
                           "0e999",
                           "0.000e-999",
                           "inf",
                           "-inf",
                           "nan",
                           "infinity",
                           "1.5px",
                           "",
                           "-",
                           "+1",
                           " 1",
                           "abc",
                           ".5",
                           "5.",
                           "1e",
                           "1e+",
                           "0x10",
                           "123456789012345678901234567890"}) {
    ExpectReadsAsStandard<float>(text);
    ExpectReadsAsStandard<double>(text);
  }
}

TEST(NumberChars, IntegersKeepTheirBase) {
  unsigned value = 0;
  // In base 16 this is 65408. Were the base dropped, the first letter would already end the
  // reading with an error.
  std::string hex = "ff80";
  auto r = FromChars(hex.data(), hex.data() + hex.size(), value, 16);
  EXPECT_EQ(r.ec, std::errc());
  EXPECT_EQ(value, 0xff80u);
}

}  // namespace
}  // namespace platform
