// Test helper: installs, for the life of the guard, a global locale that
// writes numbers with a decimal comma, a point between groups of three, and
// (optionally) '~' as minus sign, without relying on installed system locales.
#pragma once

#include <locale>
#include <string>

namespace utils_test {

struct CommaNumbers : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

// ctype<char> caches widened characters through the range overload, so both
// overloads map the minus.
struct TildeMinus : std::ctype<char> {
  char do_widen(char c) const override { return c == '-' ? '~' : c; }
  const char* do_widen(const char* first, const char* last, char* to) const override {
    for (; first != last; ++first, ++to) *to = do_widen(*first);
    return last;
  }
};

class ScopedNumberLocale {
 public:
  explicit ScopedNumberLocale(bool tildeMinus = false) : previous_(std::locale::global(Make(tildeMinus))) {}
  ~ScopedNumberLocale() { std::locale::global(previous_); }
  ScopedNumberLocale(const ScopedNumberLocale&) = delete;
  ScopedNumberLocale& operator=(const ScopedNumberLocale&) = delete;

 private:
  static std::locale Make(bool tildeMinus) {
    std::locale comma(std::locale::classic(), new CommaNumbers);
    return tildeMinus ? std::locale(comma, new TildeMinus) : comma;
  }
  std::locale previous_;
};

}  // namespace utils_test
