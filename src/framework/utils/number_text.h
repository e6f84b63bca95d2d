// Number texts in the general form ("%g" style) written with the symbols of
// the C++ global locale, shared by the duration texts and the serializable
// vectors. Grouping is never applied: these texts are short readouts, and the
// locale's thousands separator would make "1234.5" ambiguous in some languages.
#pragma once

#include <string>

namespace framework::utils {

/// The decimal separator and minus sign that the global locale's number
/// output uses (numpunct decimal point, ctype's widened '-').
struct NumberSymbols {
  char decimalPoint = '.';
  char minus = '-';

  static NumberSymbols Current();
};

/// `value` with up to `significantDigits` digits and no trailing zeros,
/// switching to exponent form ("1E+10", "1E-07") for very large or very small
/// magnitudes. Not-a-number and infinities are "NaN", "Infinity", "-Infinity".
std::string FormatGeneral(double value, int significantDigits, const NumberSymbols& symbols);

}  // namespace framework::utils
