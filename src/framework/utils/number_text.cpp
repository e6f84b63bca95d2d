// General-form number texts with the global locale's symbols.
#include "framework/utils/number_text.h"

#include <cmath>
#include <locale>

#include "platform/base/number_chars.h"

namespace framework::utils {

NumberSymbols NumberSymbols::Current() {
  std::locale locale;
  return {std::use_facet<std::numpunct<char>>(locale).decimal_point(),
          std::use_facet<std::ctype<char>>(locale).widen('-')};
}

std::string FormatGeneral(double value, int significantDigits, const NumberSymbols& symbols) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : std::string(1, symbols.minus) + "Infinity";
  // ToChars is locale-independent, so the symbols are swapped in afterwards.
  char buffer[64];
  auto result = platform::ToChars(buffer, buffer + sizeof buffer, value, std::chars_format::general, significantDigits);
  std::string text(buffer, result.ptr);
  for (char& c : text) {
    if (c == '.')
      c = symbols.decimalPoint;
    else if (c == '-')
      c = symbols.minus;
    else if (c == 'e')
      c = 'E';
  }
  return text;
}

}  // namespace framework::utils
