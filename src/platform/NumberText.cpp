#include "platform/NumberText.h"

#include <charconv>
#include <cmath>

std::string Str(double x) {
  if (std::isfinite(x) && x == std::trunc(x) && std::fabs(x) < 1e15) {
    return Str(static_cast<std::int64_t>(x));
  }
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, res.ptr);
}

std::string Str(std::int64_t n) { return std::to_string(n); }

std::string Str(int n) { return std::to_string(n); }

double Val(std::string_view text) {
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
    return 0;
  }
  double value = 0;
  const char* first = text.data() + i;
  const char* last = text.data() + text.size();
  auto res = std::from_chars(first, last, value, std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range) {
    // Underflow reads as 0; overflow is no usable number either.
    return 0;
  }
  if (res.ec != std::errc() || !std::isfinite(value)) return 0;
  return negative ? -value : value;
}
