#include "platform/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/ShortCopy.h"

void NumberChars::Whole(std::int64_t n) {
  const auto res = std::to_chars(chars_, chars_ + sizeof chars_, n);
  size_ = static_cast<unsigned char>(res.ptr - chars_);
}

namespace {

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Values in files are mostly short decimals (0.5, 1.25, 12.75).  For those,
// the shortest text is found exactly without the general algorithm: when
// a = m / 10^k for an integer m below 2^50 (both exact doubles, one
// correctly rounded division), the text of m with k decimals reads back as
// a, and below 2^50 no other m at that k does, so the least such k gives
// the fewest digits.  The fixed form is kept only where it is not longer
// than the exponent form, the choice the general algorithm makes.  Writes
// the text (without sign) and returns its length, or 0 to leave the value
// to the general algorithm.
int WriteShortDecimal(double a, char* out) {
  constexpr double kLimit = 1125899906842624.0;  // 2^50
  if (!(a < kLimit) || a < 1e-4) return 0;
  for (int k = 1; k <= 22; ++k) {
    const double s = a * kPowersOfTen[k];
    if (s >= kLimit) return 0;
    // Rounds to the nearest integer (s is below 2^50), without a call.
    const double m = (s + 0x1p52) - 0x1p52;
    // A fitting m lies within a few units of s's last place: most k are
    // ruled out before the division.
    if (std::fabs(s - m) > s * 0x1p-51) continue;
    if (m / kPowersOfTen[k] != a) continue;
    char digits[20];
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<std::uint64_t>(m)).ptr;
    const int n = static_cast<int>(end - digits);
    const int whole = n > k ? n - k : 0;  // digits before the point
    // m has no trailing zero (else a smaller k had fitted): all n digits
    // are significant.  The length of both forms:
    const int exponent = whole > 0 ? whole - 1 : -(k - n + 1);
    const int exponentDigits = std::abs(exponent) >= 100 ? 3 : 2;
    const int scientific = n + (n > 1 ? 1 : 0) + 2 + exponentDigits;
    const int fixed = (whole > 0 ? whole : 1) + 1 + k;
    if (fixed > scientific) return 0;
    char* p = out;
    // A few characters each: a call to memcpy costs more.
    if (whole > 0) {
      ShortCopy(p, digits, static_cast<std::size_t>(whole));
      p += whole;
    } else {
      *p++ = '0';
    }
    *p++ = '.';
    for (int z = n; z < k; ++z) *p++ = '0';
    ShortCopy(p, digits + whole, static_cast<std::size_t>(n - whole));
    p += n - whole;
    return static_cast<int>(p - out);
  }
  return 0;
}

}  // namespace

NumberChars::NumberChars(double x) {
  if (std::isfinite(x) && x == std::trunc(x) && std::fabs(x) < 1e15) {
    Whole(static_cast<std::int64_t>(x));
    return;
  }
  if (std::isfinite(x)) {
    const bool negative = std::signbit(x);
    if (negative) chars_[0] = '-';
    if (const int n = WriteShortDecimal(std::fabs(x), chars_ + (negative ? 1 : 0))) {
      size_ = static_cast<unsigned char>(n + (negative ? 1 : 0));
      return;
    }
  }
  const auto res = std::to_chars(chars_, chars_ + sizeof chars_, x);
  size_ = static_cast<unsigned char>(res.ptr - chars_);
}

std::string Str(double x) { return std::string(NumberChars(x).View()); }

std::string Str(std::int64_t n) { return std::string(NumberChars(n).View()); }

std::string Str(int n) { return Str(static_cast<std::int64_t>(n)); }

namespace {

bool Digit(const char* p, const char* end) { return p < end && *p >= '0' && *p <= '9'; }

// Most numbers in files have few digits: when the digits fit 53 bits and
// the power of ten is at most 22, both are exact doubles and one
// multiplication or division rounds the value exactly as the full parser
// would.  False for any other text, which the full parser then reads.
bool ShortDecimal(const char* p, const char* end, double& value) {
  std::uint64_t digits = 0;
  int count = 0;  // significant digits in digits
  int power = 0;
  while (p < end && *p == '0') ++p;
  for (; Digit(p, end); ++p) {
    if (++count > 19) return false;
    digits = digits * 10 + static_cast<unsigned>(*p - '0');
  }
  if (p < end && *p == '.') {
    ++p;
    if (count == 0) {
      for (; p < end && *p == '0'; ++p) --power;
    }
    for (; Digit(p, end); ++p) {
      if (++count > 19) return false;
      digits = digits * 10 + static_cast<unsigned>(*p - '0');
      --power;
    }
  }
  // An "e" without digits after it is no exponent: the number ends there.
  if (p < end && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    bool negative = false;
    if (q < end && (*q == '+' || *q == '-')) negative = *q++ == '-';
    if (Digit(q, end)) {
      int exponent = 0;
      for (; Digit(q, end); ++q) {
        if (exponent > 1000) return false;
        exponent = exponent * 10 + (*q - '0');
      }
      power += negative ? -exponent : exponent;
    }
  }
  if (digits > (std::uint64_t{1} << 53) || power < -22 || power > 22) return false;
  const double d = static_cast<double>(digits);
  value = power < 0 ? d / kPowersOfTen[-power] : d * kPowersOfTen[power];
  return true;
}

}  // namespace

namespace {

// A number of at most fifteen characters, digits with at most one point,
// with or without a minus and nothing else, as most numbers in files are,
// into value; false for any other text.  The digits and the power of ten
// are exact doubles, and the one division rounds as ShortDecimal's (and
// the full parser's) does.  One pass over the characters: readers ask
// for more than a million numbers in a large document.
inline bool PlainDecimal(std::string_view text, double& value) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p != end && *p == '-';
  p += negative;
  const std::ptrdiff_t length = end - p;
  if (length < 1 || length > 15) return false;
  std::uint64_t whole = 0;
  const char* point = nullptr;
  for (; p != end; ++p) {
    const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(*p)) - '0';
    if (digit < 10) {
      whole = whole * 10 + digit;
      continue;
    }
    if (*p != '.' || point) return false;
    point = p;
  }
  // A point alone is no number.
  if (point && length == 1) return false;
  double v = static_cast<double>(whole);
  if (point && point + 1 != end) v /= kPowersOfTen[end - point - 1];
  value = negative ? -v : v;
  return true;
}

// The number at the start of text into value, for texts PlainDecimal
// leaves; false when there is none or it is too large for a double.
bool LeadingNumber(std::string_view text, double& value) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  auto isDigit = [&](std::size_t k) {
    return k < text.size() && text[k] >= '0' && text[k] <= '9';
  };
  // from_chars would also take "inf" and "nan": insist on a digit first.
  if (!(isDigit(i) || (i < text.size() && text[i] == '.' && isDigit(i + 1)))) {
    return false;
  }
  value = 0;
  const char* first = text.data() + i;
  const char* last = text.data() + text.size();
  if (ShortDecimal(first, last, value)) {
    if (negative) value = -value;
    return true;
  }
  auto res = std::from_chars(first, last, value, std::chars_format::general);
  // Out of range either way (overflow, or below the least denormal): no
  // usable number.
  if (res.ec != std::errc() || !std::isfinite(value)) return false;
  if (negative) value = -value;
  return true;
}

}  // namespace

double Val(std::string_view text) {
  double value = 0;
  if (PlainDecimal(text, value)) return value;
  return LeadingNumber(text, value) ? value : 0;
}

std::optional<double> Number(std::string_view text) {
  double value = 0;
  if (PlainDecimal(text, value)) return value;
  if (!LeadingNumber(text, value)) return std::nullopt;
  return value;
}
