// Money and duration texts.
#include "framework/utils/string_utils.h"

#include <cmath>
#include <stdexcept>

#include "framework/utils/number_text.h"
#include "platform/base/number_chars.h"

namespace framework::utils {

namespace {

// A non-negative amount written as digits x 10^exponent.
struct Decimal {
  uint64_t digits = 0;
  int exponent = 0;
};

constexpr uint64_t Pow10(int n) {
  uint64_t power = 1;
  while (n-- > 0) power *= 10;
  return power;
}

// digits x 10^shift rounded to a whole number, halves away from zero. A
// positive shift must keep the result within 64 bits.
uint64_t RoundWhole(uint64_t digits, int shift) {
  if (shift >= 0) return digits * Pow10(shift);
  if (-shift > 19) return 0;  // digits < 2^64 < 10^20 / 2
  uint64_t divisor = Pow10(-shift);
  uint64_t whole = digits / divisor, rest = digits % divisor;
  return rest >= divisor - rest ? whole + 1 : whole;
}

// A finite, positive single-precision amount reduced to 7 significant digits,
// the precision a float carries; rounding it first is what makes
// 1,049,999,936 read as 1,050,000,000 (and show as $1.1B).
Decimal SevenDigits(float magnitude) {
  char buffer[32];  // "d.dddddde+XX"
  auto end = platform::ToChars(buffer, buffer + sizeof buffer, double(magnitude), std::chars_format::scientific, 6).ptr;
  Decimal amount;
  for (const char* p = buffer; *p != 'e'; ++p)
    if (*p != '.') amount.digits = amount.digits * 10 + uint64_t(*p - '0');
  const char* exponent = buffer + 9;  // past "d.dddddde"
  bool negativeExponent = *exponent == '-';
  int value = 0;
  platform::FromChars(exponent + 1, end, value);
  amount.exponent = (negativeExponent ? -value : value) - 6;
  return amount;
}

// The scaled forms ("$0,,,.0B"): the amount in units of 10^unitExponent with
// one decimal, a point as separator, and the minus sign before everything.
std::string Scaled(Decimal amount, int unitExponent, char letter, bool negative) {
  uint64_t tenths = RoundWhole(amount.digits, amount.exponent - unitExponent + 1);
  std::string text = negative ? "-$" : "$";
  text += std::to_string(tenths / 10);
  text += '.';
  text += char('0' + tenths % 10);
  text += letter;
  return text;
}

// The K and M forms of a whole amount: the leading group of digits, a comma
// and the first digit of the next group, cut rather than rounded (1,599 shows
// as $1,5K). The form follows the whole amount, so a float amount that
// rounded below its row's unit (999.3, 999,999.4) takes the form below and
// one that reached a billion takes the B form. A negative amount is written
// like a positive one behind a minus sign, as the B form does.
std::string Grouped(uint64_t whole, bool negative) {
  if (whole >= 1'000'000'000) return Scaled({whole, 0}, 9, 'B', negative);
  if (whole < 1000) return (negative ? "$-" : "$") + std::to_string(whole);
  bool millions = whole >= 1'000'000;
  std::string digits = std::to_string(whole);
  size_t lead = digits.size() - (millions ? 6 : 3);
  std::string text = negative ? "-$" : "$";
  text.append(digits, 0, lead);
  text += ',';
  text += digits[lead];
  text += millions ? 'M' : 'K';
  return text;
}

struct ScaledRow {
  float threshold;  // compared in single precision, exclusive
  int unitExponent;
  char letter;
};

// Above a billion each letter starts at a tenth of its unit ($0.2T).
constexpr ScaledRow kScaledRows[] = {
    {1e35f, 36, 'W'}, {1e32f, 33, 'E'}, {1e29f, 30, 'Y'}, {1e26f, 27, 'Z'}, {1e23f, 24, 'L'},
    {1e20f, 21, 'A'}, {1e17f, 18, 'P'}, {1e14f, 15, 'Q'}, {1e11f, 12, 'T'}, {1e9f, 9, 'B'},
};

constexpr int64_t kTicksPerMillisecond = 10'000;
constexpr int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr double kMaxMilliseconds = double(INT64_MAX / kTicksPerMillisecond);

// A span of `num` seconds in 100 ns ticks, rounded to whole milliseconds with
// halves away from zero.
int64_t SpanTicks(float num) {
  double seconds = num;
  if (std::isnan(seconds)) throw std::invalid_argument("a duration of NaN seconds has no span");
  double milliseconds = seconds * 1000 + (seconds >= 0 ? 0.5 : -0.5);
  if (milliseconds > kMaxMilliseconds || milliseconds < -kMaxMilliseconds)
    throw std::overflow_error("a duration of " + FormatGeneral(seconds, 7, {}) + " seconds is too long for a span");
  return int64_t(milliseconds) * kTicksPerMillisecond;
}

// The hour of the day, minute and second of a span, each truncated; all are
// zero or negative for a negative span.
struct Clock {
  int64_t hours, minutes, seconds;

  explicit Clock(float num) {
    int64_t ticks = SpanTicks(num);
    hours = ticks / kTicksPerHour % 24;
    minutes = ticks / kTicksPerMinute % 60;
    seconds = ticks / kTicksPerSecond % 60;
  }
};

// At least two digits, the minus sign before a negative value: 05, -05.
std::string TwoDigits(int64_t value, char minus) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (digits.size() < 2) digits.insert(0, 1, '0');
  return value < 0 ? minus + digits : digits;
}

}  // namespace

std::string StringUtils::ToKMB(float num) {
  if (std::isnan(num)) return "$NaN";
  bool negative = num < 0;
  if (std::isinf(num)) return negative ? "-$Infinity" : "$Infinity";
  float magnitude = std::fabs(num);
  for (const ScaledRow& row : kScaledRows)
    if (magnitude > row.threshold) return Scaled(SevenDigits(magnitude), row.unitExponent, row.letter, negative);
  if (magnitude > 999.0f) {
    Decimal amount = SevenDigits(magnitude);
    return Grouped(RoundWhole(amount.digits, amount.exponent), negative);
  }
  return "$" + std::to_string(int64_t(std::floor(num)));
}

std::string StringUtils::ToKMB(int32_t num) {
  if (num >= -999 && num <= 999) return "$" + std::to_string(num);
  uint64_t magnitude = num < 0 ? uint64_t(-int64_t(num)) : uint64_t(num);
  return Grouped(magnitude, num < 0);
}

std::string StringUtils::ToDateFromSecondsOneLine(float num) {
  Clock clock(num);
  char minus = NumberSymbols::Current().minus;
  return TwoDigits(clock.hours, minus) + ":" + TwoDigits(clock.minutes, minus);
}

std::string StringUtils::ToDateHourMinutes_Format1(float num) {
  Clock clock(num);
  char minus = NumberSymbols::Current().minus;
  return TwoDigits(clock.hours, minus) + "H:" + TwoDigits(clock.minutes, minus) + "m";
}

std::string StringUtils::ToDateMinutes_Format1(float num) {
  double totalMinutes = double(SpanTicks(num)) / double(kTicksPerMinute);
  if (totalMinutes > 0 && totalMinutes < 1) return "1 minute";
  return FormatGeneral(totalMinutes, 15, NumberSymbols::Current()) + " minutes";
}

std::string StringUtils::ToDateFromSecondsOneLineWithSeconds(float num) {
  Clock clock(num);
  char minus = NumberSymbols::Current().minus;
  return TwoDigits(clock.hours, minus) + ":" + TwoDigits(clock.minutes, minus) + ":" + TwoDigits(clock.seconds, minus);
}

std::string StringUtils::ToDateFromSecondsTwoLines(float num) {
  Clock clock(num);
  char minus = NumberSymbols::Current().minus;
  return TwoDigits(clock.hours, minus) + " Hours \n " + TwoDigits(clock.minutes, minus) + " Minutes";
}

}  // namespace framework::utils
