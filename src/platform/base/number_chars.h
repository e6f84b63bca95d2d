// Locale-independent number <-> text conversions with std::from_chars and
// std::to_chars semantics that hold under every C++ library we build with:
// the browser build's libc++ has no floating-point overloads, so floating
// point goes through fast_float (parsing) and fmt (formatting), which round
// exactly as the standard functions do.
#pragma once

#include <charconv>
#include <system_error>
#include <type_traits>

namespace platform {

namespace detail {
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);
}  // namespace detail

/// std::from_chars for integers (in `base`) and for float and double (plain
/// decimal or scientific notation, "inf" and "nan"): no leading '+' or
/// blanks; a value out of the type's range is result_out_of_range and leaves
/// `value` as it was.
template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value, int base = 10) {
  if constexpr (std::is_floating_point_v<T>) {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, double>);
    (void)base;
    return detail::FloatFromChars(first, last, value);
  } else {
    return std::from_chars(first, last, value, base);
  }
}

/// std::to_chars(first, last, value, format, precision) for `format`
/// scientific, fixed or general: the shortest correctly rounded text with
/// `precision` digits, as printf's %.*e, %.*f and %.*g write it.
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format, int precision);

}  // namespace platform
