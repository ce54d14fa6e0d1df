/*
 * Checks the conversions between numbers and text against fixed tables and against the standard
 * library's from_chars and to_chars. Val reads a leading number and gives 0 where there is none,
 * Number gives no value in that case, and Str writes a number back. FullParse and Shortest are the
 * references that the larger tests compare with, on listed, generated and shipped numbers. Most
 * comparisons with FullParse are made on the bits, so that even the sign of a zero counts.
 */
#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "support/SavedText.h"
#include "support/SourceDir.h"

// Reading stops at the first character that cannot continue the number: "1,5" gives 1, and "7e+x"
// gives 7 because an exponent without digits is dropped. Overflow and underflow both give 0, never
// infinity, while 4.9e-324, the smallest positive double, is still read.
TEST(NumberText, ValReadsTheLeadingNumber) {
  struct Case { const char* text; double expected; };
  const Case cases[] = {
      {"12b", 12},       {"", 0},          {"1,5", 1},       {"-0.5", -0.5},
      {"3.7", 3.7},      {"  42", 42},     {"+8", 8},        {".25", 0.25},
      {"-.5x", -0.5},    {"abc", 0},       {"-", 0},         {".", 0},
      {"1e3", 1000},     {"2.5E-2", 0.025}, {"1e", 1},       {"7e+x", 7},
      {"inf", 0},        {"nan", 0},       {"1e400", 0},     {"1e-400", 0},
      {"0x10", 0},       {"1.5.6", 1.5},   {"1e308", 1e308}, {"4.9e-324", 4.9e-324},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Val(c.text), c.expected) << '"' << c.text << '"';
  }
}

// The same leading number, told apart from a text that has none or whose
// number is out of range.
TEST(NumberText, NumberIsNoneWhereValReadsZeroForWantOfANumber) {
  struct Case { const char* text; std::optional<double> expected; };
  const Case cases[] = {
      {"12b", 12},           {"0", 0},           {"-0.5", -0.5},       {"  42", 42},
      {"4.9e-324", 4.9e-324}, {"1e308", 1e308},  {"", std::nullopt},   {"abc", std::nullopt},
      {"-", std::nullopt},   {"nan", std::nullopt}, {"inf", std::nullopt}, {"1e999", std::nullopt},
      {"-1e999", std::nullopt}, {"1e-999", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Number(c.text), c.expected) << '"' << c.text << '"';
    // Ties the two functions together: Val is Number with 0 in place of no value. Only Number
    // tells "0" from "abc".
    EXPECT_EQ(Val(c.text), c.expected.value_or(0)) << '"' << c.text << '"';
  }
}

TEST(NumberText, StrPrintsIntegersWithoutAPoint) {
  EXPECT_EQ(Str(3.0), "3");
  EXPECT_EQ(Str(-12.0), "-12");
  // The sign of a zero is lost in writing, although Val keeps it when it reads "-0".
  EXPECT_EQ(Str(-0.0), "0");
  EXPECT_EQ(Str(0.5), "0.5");
  EXPECT_EQ(Str(-0.5), "-0.5");
  EXPECT_EQ(Str(0.1), "0.1");
  EXPECT_EQ(Str(std::int64_t{1234567890123}), "1234567890123");
  EXPECT_EQ(Str(7), "7");
}

TEST(NumberText, StrRoundTripsThroughVal) {
  const double values[] = {0.1,   1.0 / 3.0, -2.718281828459045, 1e300, -1e-300,
                           1e20,  123456.789, 5e-324,            1e15,  6.02214076e23,
                           std::numeric_limits<double>::max()};
  for (double v : values) {
    // The match is exact, so Str must write enough digits: a third cut to fifteen threes would
    // read back as a different double.
    EXPECT_EQ(Val(Str(v)), v) << Str(v);
  }
}

namespace {

// What the full parser makes of a number's text, sign apart: the value the
// short path must give bit for bit.
double FullParse(std::string_view text) {
  bool negative = false;
  // from_chars takes no leading plus, so the sign is removed here and put back at the end, which
  // also turns "-0" into a negative zero. Leading spaces are not skipped, so texts given to this
  // function must not begin with one.
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  double v = 0;
  // The end position in r is ignored, so "12px" counts as 12.
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
  // from_chars accepts "inf" and "nan", which the finite check turns into 0. A failure gives a
  // positive zero even after a minus, so "-" must read as plain 0.
  if (r.ec != std::errc() || !std::isfinite(v)) return 0;
  return negative ? -v : v;
}

}  // namespace

TEST(NumberText, ValGivesTheFullParsersBitsForEveryForm) {
  // Many cases sit on either side of a limit: 1e22 is the last power of ten a double holds exactly
  // and 1e23 is not, and 9007199254740992 is 2 to the 53rd, after which the next whole number has
  // no double of its own.
  const char* cases[] = {
      "0", "-0", "-0.0", "0.0", "00012", "000123.4500", "1e22", "1e23", "-1e22", "1e-22", "1e-23",
      "0.1", "0.2", "0.3", "0.30000000000000004", "3.14159265358979", "2.718281828459045",
      "123456789012345678", "12345678901234567890", "9007199254740992", "9007199254740993",
      "9007199254740993e-3", "1.7976931348623157e308", "2.2250738585072014e-308", "4.9e-324",
      "2.5e-324", "1e-400", "1e309", "5.", "1.e5", ".5", "-.5", "1e+5", "1E5", "1e-5", "1e", "1.5e",
      "1.5e-", "1.5e+x", "0.000001", "0.0000000000000000000001", "0e999", "0.5e-21", "25e-23",
      "1234.5678e-3", "999999999999999999e-2", "1.25,7", "12px", "42 ", "7", "-7", "000000000000001",
      "999999999999999", "-999999999999999", "1234567890123456", "-1234567890123456", "+5", "5-", "-",
      "1.", "-1.", "0.", "-.", ".", "1..2", "-1.5.", "123456789012.345", "-123456789012.345", "1234567890123.456",
      "-1234567890123.456", "0.000000000000001", "-0.00000000000001", "0.0000000000000001", "99999999999999.9",
      ".999999999999999", "-.999999999999999", "1.5-", "1.5 ", "3.0715", "-0.07175", "12.4375", "0.30000000000000004",
  };
  for (const char* c : cases) {
    const double got = Val(c);
    const double want = FullParse(c);
    // Comparing as doubles would let -0.0 pass for 0.0; the bits tell them apart.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(want))
        << '"' << c << "\" read " << got << ", not " << want;
  }
  // Checked directly as well, so that the sign of zero does not rest on FullParse alone.
  EXPECT_TRUE(std::signbit(Val("-0")));
  EXPECT_TRUE(std::signbit(Val("-0.000")));
}

TEST(NumberText, ValOfWrittenDecimalsMatchesTheFullParser) {
  // Decimals as files hold them: every few digits, both signs, with and
  // without an exponent.
  char text[64];
  for (int i = 0; i < 20000; ++i) {
    // Gives magnitudes up to about 100, negative for odd i: i = 1 gives -7919 / 997, about -7.943,
    // written with one digit as "-7.9".
    const double x = (i % 2 ? -1 : 1) * (i * 7919 % 100003) / 997.0;
    for (int digits : {1, 3, 6, 9, 12, 15, 17}) {
      std::snprintf(text, sizeof text, "%.*f", digits, x);
      ASSERT_EQ(std::bit_cast<std::uint64_t>(Val(text)), std::bit_cast<std::uint64_t>(FullParse(text))) << text;
      // The same value scaled down and written with an exponent: for i = 1 and one digit,
      // "-7.9e-10".
      std::snprintf(text, sizeof text, "%.*e", digits, x * 1e-10);
      ASSERT_EQ(std::bit_cast<std::uint64_t>(Val(text)), std::bit_cast<std::uint64_t>(FullParse(text))) << text;
    }
  }
}

TEST(NumberText, ValOfEveryNumberInTheShippedDocumentsMatchesTheFullParser) {
  // Every attribute value of the figure documents the program ships that
  // is written as a plain number.
  std::size_t numbers = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(testworld::SourceDir() / "resources")) {
    if (entry.path().extension() != ".fkw") continue;
    const std::string text = savedtext::FileText(entry.path());
    // An attribute value starts after an equals sign and a quote and runs to the next quote: in
    // Width="12.5", from points at the 1. A value that is never closed ends the search in that
    // file.
    for (std::size_t at = text.find("=\""); at != std::string::npos; at = text.find("=\"", at + 1)) {
      const std::size_t from = at + 2, to = text.find('"', from);
      if (to == std::string::npos) break;
      const std::string_view value(text.data() + from, to - from);
      // Only signs, points and digits pass, so values with an exponent are left out. A lone "-"
      // still passes, and both parsers must then agree on 0.
      if (value.empty() || value.find_first_not_of("-.0123456789") != std::string_view::npos) continue;
      ++numbers;
      ASSERT_EQ(std::bit_cast<std::uint64_t>(Val(value)), std::bit_cast<std::uint64_t>(FullParse(value)))
          << entry.path() << ": " << value;
      if (const std::optional<double> n = Number(value)) {
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*n), std::bit_cast<std::uint64_t>(FullParse(value))) << value;
      }
    }
  }
  // Guards against a run that compares next to nothing, which would otherwise pass.
  EXPECT_GT(numbers, 1000u);
}

namespace {

std::string Shortest(double x) {
  char text[64];
  // Without a precision, to_chars writes the fewest characters that read back as the same double.
  // It adds no terminating null, so the string ends at r.ptr.
  const auto r = std::to_chars(text, text + sizeof text, x);
  return std::string(text, r.ptr);
}

}  // namespace

TEST(NumberText, StrOfFractionsIsTheShortestText) {
  // Values that are not whole print exactly as the general shortest
  // algorithm prints them, in fixed or exponent form alike.
  const double cases[] = {
      0.5, -0.5, 1.5, 0.25, 0.1, 0.2, 0.3, 0.1 + 0.2, 1.0 / 3.0, 2.0 / 3.0, 123456.789, -2.718281828459045,
      0.001, 0.0015, 0.00012, 0.0001, 0.00011, 0.000123, 1e-5, 1.5e-7, 0.01, 0.099, 0.0999999999999,
      1125899906842623.5, 562949953421311.5, 281474976710655.75, 1e15 + 0.5, 4503599627370495.5,
      9.999999999999999e14, 3.0000000000000004, 0.30000000000000004, 1.1, 2.675, 1e-300, 5e-324,
      1.7976931348623157e308, 123.456e10 + 0.5, 7.00000000001, 99.99, 0.045, 1e21 + 0.0,
  };
  for (double x : cases) {
    // Whole values, such as 1e21 and the largest double in the list, are skipped: only fractions
    // are held to this form.
    if (x == std::trunc(x)) continue;
    EXPECT_EQ(Str(x), Shortest(x)) << Shortest(x);
  }
  // Short decimals as files and drags make them, and arbitrary doubles.
  std::uint64_t seed = 88172645463325252ull;
  // A xorshift generator with a fixed start, so a failing value comes back on every run. The seed
  // must not be 0, which would stay 0 for ever.
  auto next = [&] {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    return seed;
  };
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t r = next();
    const int k = static_cast<int>(r % 9);
    const double scale = std::pow(10.0, k);
    double x;
    switch (i % 4) {
      // The top 24 bits, shifted to run from -8388608 to 8388607, become a short decimal: 123456
      // with k = 3 gives 123.456.
      case 0: x = static_cast<double>(static_cast<std::int64_t>(r >> 40) - (1 << 23)) / scale; break;
      case 1: x = static_cast<double>(r >> 12) / scale / 1e6; break;
      // Any bit pattern at all, including infinities and NaN, which the check after the switch
      // drops.
      case 2: x = std::bit_cast<double>(r); break;
      // 53 bits times 2 to the -53rd give a value from 0 up to but not including 1, then scaled by
      // a power of ten from -6 to 6.
      default: x = static_cast<double>(r >> 11) * 0x1p-53 * std::pow(10.0, static_cast<int>(r % 13) - 6); break;
    }
    if (!std::isfinite(x) || x == std::trunc(x)) continue;
    ASSERT_EQ(Str(x), Shortest(x)) << Shortest(x);
  }
}
