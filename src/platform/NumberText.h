#pragma once
// Locale-free number text, used by XML, EPS and labels alike.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Shortest text that reads back as the same double; integral values print
// without a decimal point ("3", not "3.0"), and -0 prints as "0".
std::string Str(double x);
std::string Str(std::int64_t n);
std::string Str(int n);

// The text Str gives, held in place, for writers that copy it at once.
class NumberChars {
 public:
  explicit NumberChars(double x);
  explicit NumberChars(std::int64_t n) {
    // Most numbers written are flags, codes and small counts.
    if (n >= 0 && n < 10) {
      chars_[0] = static_cast<char>('0' + n);
      size_ = 1;
    } else {
      Whole(n);
    }
  }
  std::string_view View() const { return {chars_, size_}; }

 private:
  void Whole(std::int64_t n);
  // The longest shortest double ("-2.2250738585072014e-308") takes 24.
  char chars_[32];
  unsigned char size_ = 0;
};

// The number at the start of a text (after leading blanks), 0 when there is
// none: "12b" is 12, "1,5" is 1, "" and "abc" are 0.  Never infinite or NaN:
// a value too large for a double reads as 0.
double Val(std::string_view text);
// The same number, or none when the text does not begin with one or its
// value is out of a double's range ("abc", "nan", "1e999", "1e-999").
std::optional<double> Number(std::string_view text);
