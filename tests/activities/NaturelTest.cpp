// Natural numbers: decomposition, primes, exponents, ordering by exponent,
// greatest common divisor, digit grouping and the operators.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "activities/Naturel.h"

using ProdCro::Naturel;
using V = std::vector<std::int64_t>;

namespace {

// Every negative input shares the one stored value -1, so -5 cannot be recovered from Val
// afterwards.
TEST(Naturel, ANegativeValueIsHeldAsMinusOne) {
  EXPECT_EQ(Naturel(-5).Val, -1);
  EXPECT_EQ(Naturel(0).Val, 0);
  EXPECT_EQ(Naturel(7).nfact, 0) << "no decomposition until one is asked";
}

TEST(Naturel, DecompositionGivesAscendingPrimesWithTheirExponents) {
  struct Case {
    std::int64_t value;
    V fact, expo;
  };
  // fact and expo run in parallel: 360 = 2^3 * 3^2 * 5 gives {2, 3, 5} with {3, 2, 1}. Values
  // below 2 leave both lists empty, and a prime such as 97 is its own single factor.
  const Case cases[] = {
      {0, {}, {}},           {1, {}, {}},         {-1, {}, {}},          {2, {2}, {1}},
      {1024, {2}, {10}},     {18, {2, 3}, {1, 2}}, {360, {2, 3, 5}, {3, 2, 1}},
      {1440, {2, 3, 5}, {5, 2, 1}}, {97, {97}, {1}}, {2 * 3 * 5 * 7 * 11 * 13, {2, 3, 5, 7, 11, 13}, {1, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    Naturel n(c.value);
    n.fact = {99};  // an earlier decomposition is replaced
    n.Decomposer();
    EXPECT_EQ(n.fact, c.fact) << c.value;
    EXPECT_EQ(n.expo, c.expo) << c.value;
    EXPECT_EQ(n.nfact, static_cast<std::int64_t>(c.fact.size())) << c.value;
  }
}

TEST(Naturel, PrimalityRecomputesTheDecomposition) {
  for (std::int64_t p : {2, 3, 97, 7919}) EXPECT_TRUE(Naturel(p).Premier()) << p;
  // 4 has a single prime factor, but with exponent 2, so counting distinct factors alone would not
  // be enough. 0, 1 and -1 have no factors.
  for (std::int64_t n : {0, 1, 4, 1000000, -1}) EXPECT_FALSE(Naturel(n).Premier()) << n;
  Naturel n(18);
  n.Decomposer();
  // 18 = 2 * 3^2, so ordering by exponent puts 3 before 2. Premier then decomposes again and
  // discards that order, which callers who still need it must allow for.
  n.Ordonner();
  EXPECT_FALSE(n.Premier());
  EXPECT_EQ(n.fact, (V{2, 3})) << "the ascending decomposition comes back";
}

TEST(Naturel, NextPrimeExtendsTheCacheOnlyWhenItMust) {
  Naturel n(0);
  EXPECT_EQ(n.nextpremier(2), 3);
  // The answer just found is appended to premiers, so the next call can start from it.
  EXPECT_EQ(n.premiers, (V{2, 3}));
  EXPECT_EQ(n.nextpremier(3), 5);
  EXPECT_EQ(n.nextpremier(2), 3);
  EXPECT_EQ(n.premiers, (V{2, 3, 5})) << "a cached answer searches nothing";
  // A value that is not in the cache gives the prime after the largest.
  EXPECT_EQ(n.nextpremier(1), 7);
  // The cache belongs to the object: n had reached 5 and answered 7, while a fresh number knows
  // only 2 and answers 3 to the same question.
  EXPECT_EQ(Naturel(0).nextpremier(1), 3);
  // A long run finds the primes with none missed.
  Naturel m(0);
  std::int64_t p = 2;
  // p starts on 2, the first prime, so 99 steps lead to the hundredth.
  for (int i = 0; i < 99; ++i) p = m.nextpremier(p);
  EXPECT_EQ(p, 541) << "the hundredth prime";
}

TEST(Naturel, ExponentCountsSuccessiveDivisions) {
  struct Case {
    std::int64_t value, d, expected;
  };
  // 72 / 4 = 18, which 4 no longer divides, so the count is 1; 48 goes to 12 and then 3, so it is
  // 2. The value 0 and the divisors 0 and 1 give 0, since repeated division would fail or never
  // end. With a negative divisor the count stops at the first negative quotient: 72 / -3 = -24
  // counts once, although -3 divides -24 too.
  const Case cases[] = {{72, 2, 3}, {72, 3, 2}, {72, 5, 0}, {72, 4, 1}, {1, 2, 0}, {0, 2, 0},
                        {48, 4, 2}, {72, 0, 0}, {72, -1, 1}, {72, -3, 1}, {72, -5, 0}, {72, 1, 0}};
  for (const Case& c : cases) EXPECT_EQ(Naturel(c.value).Exposant(c.d), c.expected) << c.value << " by " << c.d;
}

TEST(Naturel, OrderingByExponentKeepsTiesInPlace) {
  struct Case {
    std::int64_t value;
    V fact, expo;
  };
  // Exponents come out in descending order and each prime moves with its own: 2250 = 2 * 3^2 * 5^3
  // becomes {5, 3, 2} with {3, 2, 1}. In 30 all exponents are 1, so the ascending primes stay as
  // they were.
  const Case cases[] = {{18, {3, 2}, {2, 1}}, {45, {3, 5}, {2, 1}}, {12, {2, 3}, {2, 1}},
                        {30, {2, 3, 5}, {1, 1, 1}}, {2 * 9 * 125, {5, 3, 2}, {3, 2, 1}}, {7, {7}, {1}}};
  for (const Case& c : cases) {
    Naturel n(c.value);
    // Ordonner rearranges the lists that Decomposer fills, so the decomposition has to come first.
    n.Decomposer();
    n.Ordonner();
    EXPECT_EQ(n.fact, c.fact) << c.value;
    EXPECT_EQ(n.expo, c.expo) << c.value;
  }
  // Only the first nfact entries move: a game may lengthen expo.
  Naturel n(0);
  n.fact = {2, 3, 5};
  n.expo = {1, 2, 9};
  // With nfact at 2 only the first two pairs are sorted. The 5 has the largest exponent, 9, and
  // would lead if the whole list were taken.
  n.nfact = 2;
  n.Ordonner();
  EXPECT_EQ(n.fact, (V{3, 2, 5}));
  EXPECT_EQ(n.expo, (V{2, 1, 9}));
}

TEST(Naturel, GreatestCommonDivisor) {
  struct Case {
    std::int64_t a, b, expected;
  };
  // The order of the operands does not matter, and 0 leaves the other number unchanged. For the
  // last row, 1440 = 2^5 * 3^2 * 5 and 1296 = 2^4 * 3^4 share 2^4 * 3^2 = 144.
  const Case cases[] = {{12, 18, 6}, {18, 12, 6}, {7, 0, 7}, {0, 7, 7}, {0, 0, 0}, {17, 5, 1}, {1440, 1296, 144}};
  for (const Case& c : cases) EXPECT_EQ(Naturel(c.a).PGCD(Naturel(c.b)), c.expected) << c.a << ", " << c.b;
}

TEST(Naturel, DigitsAreGroupedByThreeFromTheRight) {
  // Groups after the first keep their zeros: 1005 must read "1 005", not "1 5". A full leading
  // group, as in 100000, gets no space before it.
  const std::pair<std::int64_t, const char*> cases[] = {
      {999, "999"},           {1000, "1 000"}, {1005, "1 005"}, {100000, "100 000"}, {1000000, "1 000 000"},
      {1234567, "1 234 567"}, {0, "0"},        {-1, "-1"},      {12, "12"}};
  for (auto [v, text] : cases) EXPECT_EQ(Naturel(v).Espacer(), text) << v;
}

TEST(Naturel, OperatorsMakeNewNumbersAndNeverANegativeOne) {
  const Naturel a(7), b(5);
  EXPECT_EQ((a + b).Val, 12);
  EXPECT_EQ((a - b).Val, 2);
  // 5 - 7 is -2, which is stored as -1 like any negative value.
  EXPECT_EQ((b - a).Val, -1);
  EXPECT_EQ((a * b).Val, 35);
  EXPECT_EQ((a / b).Val, 1);
  EXPECT_EQ((a % b).Val, 2);
  // Division and remainder by zero yield 0 here; on plain integers both are undefined in C++.
  EXPECT_EQ((a / Naturel(0)).Val, 0);
  EXPECT_EQ((a % Naturel(0)).Val, 0);
  EXPECT_EQ(a.Val, 7) << "operands unchanged";
  // A product past the 64-bit range wraps; a negative outcome is -1.
  const Naturel big(std::numeric_limits<std::int64_t>::max());
  // Twice the maximum wraps to -2, and the maximum plus one wraps to the lowest value; both are
  // negative and so become -1.
  EXPECT_EQ((big * Naturel(2)).Val, -1);
  EXPECT_EQ((big + Naturel(1)).Val, -1);
  Naturel d(12);
  d.Decomposer();
  EXPECT_EQ((d * Naturel(1)).nfact, 0) << "a result has no decomposition";
}

TEST(Naturel, PowersBySquaring) {
  struct Case {
    std::int64_t base, n, expected;
  };
  // Squaring 29 gives 841, and squaring that gives 707281, so the fourth power takes two steps;
  // this is also why an exponent of a million is cheap. A base of -1 keeps its sign for odd
  // exponents. Negative exponents give the whole part of the inverse: 1/25 becomes 0, while 1
  // stays 1.
  const Case cases[] = {{2, 10, 1024}, {3, 5, 243}, {29, 4, 707281}, {7, 0, 1}, {1, 1000000, 1},
                        {0, 3, 0},     {-1, 2, 1},  {-1, 3, -1},     {5, -2, 0}, {1, -2, 1}};
  for (const Case& c : cases) EXPECT_EQ(Naturel(c.base).Operator_Power(c.n).Val, c.expected) << c.base << "^" << c.n;
  // The first power is the number itself, decomposition and all.
  Naturel n(12);
  n.Decomposer();
  EXPECT_EQ(n.Operator_Power(1).fact, (V{2, 3}));
  EXPECT_EQ(n.Operator_Power(2).nfact, 0);
}

TEST(Naturel, Divisibility) {
  EXPECT_TRUE(Naturel(12).divisibleby(4));
  EXPECT_FALSE(Naturel(12).divisibleby(5));
  // Zero divides only zero, and the case has to be settled apart because a remainder by zero
  // cannot be computed.
  EXPECT_TRUE(Naturel(0).divisibleby(0));
  EXPECT_FALSE(Naturel(12).divisibleby(0));
}

}  // namespace
