// Short money texts ("$1,5K", "$1.5B") and duration texts ("01:02",
// "2.08333333333333 minutes").
//
// Money texts follow fixed en-US rules whatever the machine's language, so a
// balance reads the same everywhere. Duration texts take the decimal separator
// and minus sign of the C++ global locale (std::locale()), which is the
// device's language once the program has installed it with
// std::locale::global(std::locale("")).
#pragma once

#include <cstdint>
#include <string>

namespace framework::utils {

class StringUtils {
 public:
  StringUtils() = delete;

  /// Money text of a single-precision amount: "$" and the floored amount up to
  /// 999, then K and M (cut, not rounded: $1,5K), then B, T, Q, P, A, L, Z, Y,
  /// E, W with one rounded decimal ($1.5B). The amount is first reduced to 7
  /// significant digits. Never fails.
  static std::string ToKMB(float num);
  /// Money text of a whole amount: "$999", "$-5", "$1,5K", "$1,2M", "$2.1B".
  static std::string ToKMB(int32_t num);

  // Durations of `num` seconds, rounded to whole milliseconds. Hours are the
  // hours of the day part (0 to 23): whole days are dropped. Each function
  // throws std::invalid_argument for NaN and std::overflow_error for spans of
  // a magnitude of about 9.2e11 s or more (the range of 64-bit 100 ns ticks).

  /// "HH:MM", e.g. "01:02".
  static std::string ToDateFromSecondsOneLine(float num);
  /// Hours, "H:", minutes, "m": "01H:02m".
  static std::string ToDateHourMinutes_Format1(float num);
  /// "1 minute" for a span strictly between 0 and 1 minute, otherwise the
  /// total minutes with up to 15 significant digits: "1.5 minutes".
  static std::string ToDateMinutes_Format1(float num);
  /// "HH:MM:SS", e.g. "01:02:05".
  static std::string ToDateFromSecondsOneLineWithSeconds(float num);
  /// "01 Hours \n 02 Minutes" (a line feed between the two parts).
  static std::string ToDateFromSecondsTwoLines(float num);
};

}  // namespace framework::utils
