#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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

TEST(NumberText, StrPrintsIntegersWithoutAPoint) {
  EXPECT_EQ(Str(3.0), "3");
  EXPECT_EQ(Str(-12.0), "-12");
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
    EXPECT_EQ(Val(Str(v)), v) << Str(v);
  }
}
