/*
 * Parses and formats floating-point numbers with fast_float and fmt, and reports the outcome in
 * the standard library's result types. Both FloatFromChars overloads share the Parse template,
 * which adds its own range check; ToChars picks the fmt notation and checks the room afterwards.
 */
#include "platform/base/number_chars.h"

#include <cmath>

#define FMT_HEADER_ONLY
#include <fast_float/fast_float.h>
#include <fmt/format.h>

namespace platform {

namespace detail {
namespace {

// fast_float reads an overflowing text as infinity and an underflowing one as
// zero without saying so; the standard calls both out of range.
template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value) {
  T parsed{};
  const fast_float::from_chars_result r = fast_float::from_chars(first, last, parsed);
  if (r.ec != std::errc()) return {r.ptr, r.ec};
  // Only the digits before the exponent count: "1e-999" parses to zero but has a 1, so it is out
  // of range, while "0e5" has no such digit and is a true zero.
  bool mantissaNonZero = false, spelledOut = false;
  for (const char* p = first; p != r.ptr; ++p) {
    if (*p == 'e' || *p == 'E') break;
    if (*p >= '1' && *p <= '9') mantissaNonZero = true;
    if ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z')) spelledOut = true;  // inf, nan
  }
  if (!spelledOut && (std::isinf(parsed) || (parsed == 0 && mantissaNonZero)))
    return {r.ptr, std::errc::result_out_of_range};
  value = parsed;
  return {r.ptr, std::errc()};
}

}  // namespace

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  return Parse(first, last, value);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
  return Parse(first, last, value);
}

}  // namespace detail

std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format, int precision) {
  const auto room = static_cast<size_t>(last - first);
  fmt::format_to_n_result<char*> r;
  switch (format) {
    case std::chars_format::scientific:
      r = fmt::format_to_n(first, room, "{:.{}e}", value, precision);
      break;
    case std::chars_format::fixed:
      r = fmt::format_to_n(first, room, "{:.{}f}", value, precision);
      break;
    default:
      r = fmt::format_to_n(first, room, "{:.{}g}", value, precision);
      break;
  }
  // r.size is the length of the whole text, even when it was cut: 3.14159 as fixed with precision
  // 2 needs 4 characters, so a room of 3 fails although 3 were written.
  if (r.size > room) return {last, std::errc::value_too_large};
  return {r.out, std::errc()};
}

}  // namespace platform
