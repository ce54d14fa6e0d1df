// Positions of the divisor game: which divisors may be chosen, the
// positions one move leads to, and the number a move chose.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "activities/EtatJeuInterdit.h"
#include "activities/Naturel.h"

using ProdCro::EtatJeuInterdit;
using ProdCro::Naturel;
using V = std::vector<std::int64_t>;

namespace {

std::shared_ptr<Naturel> Target(std::int64_t n) {
  auto t = std::make_shared<Naturel>(n);
  t->Decomposer();
  t->Ordonner();
  return t;
}

// Div is written directly, so a test can also set up a list that play would not give, such as {2,
// 4}, where 4 absorbs 2.
std::shared_ptr<EtatJeuInterdit> At(const std::shared_ptr<Naturel>& target, V div) {
  auto p = std::make_shared<EtatJeuInterdit>(target);
  p->Div = std::move(div);
  return p;
}

// Leaves p.Accessibles filled and copies the lists in the order found, so comparisons check the
// order of the moves too.
std::vector<V> Moves(EtatJeuInterdit& p) {
  p.ListerAccessibles();
  std::vector<V> out;
  for (const auto& next : p.Accessibles) out.push_back(static_cast<EtatJeuInterdit&>(*next).Div);
  return out;
}

TEST(DivisorStates, MovesComeInTheOrderOfTheExponentsFirstPrimeOutermost) {
  struct Case {
    std::int64_t target;
    std::vector<V> moves;
  };
  // For 12 the exponent of 2 varies slowest: 1, 3, then 2, 6, then 4, 12. For 18 it is that of 3,
  // the prime with the larger exponent: 1, 2, then 3, 6, then 9, 18.
  const Case cases[] = {
      {12, {{1}, {3}, {2}, {6}, {4}, {12}}},
      {18, {{1}, {2}, {3}, {6}, {9}, {18}}},
      {60, {{1}, {5}, {3}, {15}, {2}, {10}, {6}, {30}, {4}, {20}, {12}, {60}}},
  };
  for (const Case& c : cases) {
    auto start = At(Target(c.target), {});
    EXPECT_EQ(start->Grun, -2);
    EXPECT_EQ(Moves(*start), c.moves) << c.target;
  }
}

TEST(DivisorStates, AChoiceForbidsItsDivisorsAndAbsorbsThem) {
  auto twelve = Target(12);
  auto two = At(twelve, {2});
  EXPECT_FALSE(two->Valable(1));
  EXPECT_FALSE(two->Valable(2));
  EXPECT_TRUE(two->Valable(3));
  EXPECT_TRUE(two->Valable(4)) << "a multiple stays allowed";
  // The order is that of the empty position without 1 and 2; 3 joins the 2, while 6, 4 and 12 are
  // multiples of 2 and replace it.
  EXPECT_EQ(Moves(*two), (std::vector<V>{{2, 3}, {6}, {4}, {12}}));
  // The target chosen: no move is left.
  auto end = At(twelve, {12});
  for (std::int64_t d : {1, 2, 3, 4, 6, 12}) EXPECT_FALSE(end->Valable(d)) << d;
  EXPECT_TRUE(Moves(*end).empty());
  for (const auto& p : {At(twelve, {}), two, end}) EXPECT_FALSE(p->Valable(-1));
  EXPECT_TRUE(At(twelve, {})->Valable(1));
}

TEST(DivisorStates, AfterAChoiceTheListStaysSortedAndReduced) {
  auto p = At(Target(60), {3, 4, 5});
  // Only divisors of the new number are dropped, so 4 stays. The call does not refuse 2, though
  // Valable would.
  EXPECT_EQ(p->CreerEtataccessible(2)->Div, (V{2, 3, 4, 5})) << "2 divides 4, but 4 came first";
  // 15 absorbs 3 and 5 but not 4. The result is a new position: p keeps its list for the next
  // calls.
  EXPECT_EQ(p->CreerEtataccessible(15)->Div, (V{4, 15}));
  EXPECT_EQ(p->CreerEtataccessible(60)->Div, (V{60}));
  const auto next = p->CreerEtataccessible(15);
  EXPECT_EQ(next->Grun, -2);
  EXPECT_TRUE(next->Accessibles.empty());
  EXPECT_EQ(next->Inter, p->Inter) << "the same target object";
}

TEST(DivisorStates, EqualityComplementAndUpdate) {
  auto twelve = Target(12);
  EXPECT_TRUE(At(twelve, {2, 3})->Equal(*At(twelve, {2, 3})));
  EXPECT_FALSE(At(twelve, {2, 3})->Equal(*At(twelve, {2})));
  EXPECT_FALSE(At(twelve, {2, 4})->Equal(*At(twelve, {2, 3})));
  // The result is the number in the receiver's list that the argument's lacks, and 0 when the
  // lists agree.
  EXPECT_EQ(At(twelve, {2, 3})->Complement(*At(twelve, {2})), 3);
  EXPECT_EQ(At(twelve, {6})->Complement(*At(twelve, {2})), 6);
  EXPECT_EQ(At(twelve, {2})->Complement(*At(twelve, {2})), 0);
  auto two = At(twelve, {2});
  two->ListerAccessibles();
  ASSERT_NE(two->Update(6), nullptr);
  EXPECT_EQ(two->Update(6)->Div, (V{6}));
  EXPECT_EQ(two->Update(3)->Div, (V{2, 3}));
  // 1 divides the chosen 2, so no listed move leads there and the result is null.
  EXPECT_EQ(two->Update(1), nullptr);
}

TEST(DivisorStates, OnlyTargetsOfTwoOrThreePrimesHaveMoves) {
  // 32 has the single prime 2, 210 has four (2, 3, 5, 7) and 1 has none.
  for (std::int64_t n : {32, 210, 1}) EXPECT_TRUE(Moves(*At(Target(n), {})).empty()) << n;
}

}  // namespace
