// Positions with Grundy numbers, and the computer's choice by them.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "activities/EtatJeu.h"
#include "activities/JeuGrundy.h"
#include "support/TestWorld.h"

using ProdCro::EtatJeu;
using ProdCro::JeuGrundy;

namespace {

// A position whose number is not yet known, counting its evaluations.
struct Node : EtatJeu {
  Node() { Grun = -2; }
  int asked = 0;
  std::int64_t GetGrundy() override {
    ++asked;
    return EtatJeu::GetGrundy();
  }
};

std::shared_ptr<Node> Pos(std::initializer_list<std::shared_ptr<Node>> next = {}) {
  auto n = std::make_shared<Node>();
  for (const auto& p : next) n->Accessibles.push_back(p);
  return n;
}

// A position of the given number, made of positions without moves and of
// smaller numbers.
std::shared_ptr<Node> Numbered(std::int64_t g) {
  auto n = Pos();
  if (g < 0) return n;
  n->Accessibles.push_back(Pos());  // a final position does not count
  for (std::int64_t v = 0; v < g; ++v) n->Accessibles.push_back(Numbered(v));
  return n;
}

TEST(Grundy, NumbersAreTheLeastValueNoMoveReaches) {
  struct Case {
    std::initializer_list<std::int64_t> reachable;
    std::int64_t expected;
  };
  const Case cases[] = {{{0, 1, 3}, 2}, {{1, 2}, 0}, {{-1, 0}, 1}, {{-1, -1}, 0}, {{0, 0, 0}, 1}, {{2, 0, 1, 4}, 3}};
  for (const Case& c : cases) {
    auto p = Pos();
    for (std::int64_t g : c.reachable) p->Accessibles.push_back(Numbered(g));
    EXPECT_EQ(p->GetGrundy(), c.expected);
    EXPECT_EQ(p->Grun, c.expected);
  }
}

TEST(Grundy, APositionWithoutMovesAnswersMinusOneAndNothing) {
  auto end = Pos();
  EXPECT_EQ(end->GetGrundy(), -1);
  EXPECT_EQ(end->Grun, -1);
  EXPECT_EQ(end->GetGrundyMax(), nullptr);
  EXPECT_EQ(end->GetGrundyNul(), nullptr);
  // Only final positions ahead: number 0, and neither question answers.
  auto p = Pos({Pos(), Pos()});
  EXPECT_EQ(p->GetGrundy(), 0);
  EXPECT_EQ(p->GetGrundyMax(), nullptr);
  EXPECT_EQ(p->GetGrundyNul(), nullptr);
}

TEST(Grundy, ANumberIsComputedOnceAndSharedPositionsOnce) {
  auto shared = Numbered(1);
  auto p = Pos({shared, Pos({shared})});
  EXPECT_EQ(p->GetGrundy(), 2) << "numbers 1 and 0 reachable";
  const int asked = shared->asked;
  EXPECT_EQ(p->GetGrundy(), 2);
  EXPECT_EQ(shared->asked, asked) << "the kept value, without a visit";
  // A plain position starts at 0 and answers it without looking.
  EtatJeu plain;
  plain.Accessibles.push_back(Pos());
  EXPECT_EQ(plain.GetGrundy(), 0);
}

TEST(Grundy, TheLargestAndTheZeroGoToTheFirstListed) {
  auto a = Numbered(2), b = Numbered(1), c = Numbered(2);
  auto p = Pos({Pos(), b, a, c});
  EXPECT_EQ(p->GetGrundyMax(), a.get());
  // A position numbered 0 without moves of its own (a plain one keeps 0)
  // is passed over; the first zero with moves is the answer.
  auto z1 = Numbered(0), z2 = Numbered(0);
  auto q = Pos({Pos(), b});
  q->Accessibles.push_back(std::make_shared<EtatJeu>());
  q->Accessibles.push_back(z1);
  q->Accessibles.push_back(z2);
  EXPECT_EQ(q->GetGrundyNul(), z1.get());
}

TEST(Grundy, NumbersBeyondFiftyStillCount) {
  // Sixty reachable positions numbered 0 to 59 give 60.
  auto p = Pos();
  for (std::int64_t g = 0; g < 60; ++g) {
    auto n = Pos();
    n->Grun = g;  // known numbers: no need to build each one
    p->Accessibles.push_back(n);
  }
  EXPECT_EQ(p->GetGrundy(), 60);
}

class ComputerChoice : public TestWorld {};

TEST_F(ComputerChoice, FromALostPositionTheLargestElseAZeroWithAMove) {
  JeuGrundy game;
  auto big1 = Numbered(2), big2 = Numbered(2), zero = Numbered(0);
  auto lost = Pos({Numbered(1), big1, big2, Pos()});
  ASSERT_EQ(lost->GetGrundy(), 0);
  game.Actuel = lost.get();
  game.OrdiJoue();
  EXPECT_EQ(game.Suivant, big1.get());
  EXPECT_EQ(game.Actuel, lost.get()) << "the subclass moves";

  auto won = Pos({Pos(), Numbered(1), zero});
  game.Actuel = won.get();
  game.OrdiJoue();
  EXPECT_EQ(game.Suivant, zero.get());

  auto end = Pos();
  game.Actuel = end.get();
  game.Suivant = nullptr;
  game.OrdiJoue();
  EXPECT_EQ(game.Suivant, nullptr);
}

// Records the turn's hand-over.
struct Turns : JeuGrundy {
  int shown = 0, validated = 0, chosen = 0;
  void montrerboutons() override { ++shown; }
  void Valider() override { ++validated; }
  void OrdiJoue() override { ++chosen; }
};

TEST_F(ComputerChoice, TheTurnGoesToTheComputerOrToThePupilsButtons) {
  Turns t;
  t.Jo = 0;
  t.Coupsuivant();
  EXPECT_EQ(t.shown, 1);
  EXPECT_EQ(t.chosen + t.validated, 0);
  t.Jo = 1;
  t.Coupsuivant();
  EXPECT_EQ(t.chosen, 1);
  EXPECT_EQ(t.validated, 1);
  EXPECT_EQ(t.Jo, 1) << "the turn is not changed here";
}

TEST_F(ComputerChoice, ResetGivesThePlayersTheirColoursOnly) {
  JeuGrundy game;
  EXPECT_EQ(game.Col[0], Color(0x000000u));
  EXPECT_EQ(game.Col[1], Color(0x000000u));
  auto p = Pos();
  game.Actuel = p.get();
  game.Jo = 1;
  game.Reset();
  EXPECT_EQ(game.Col[0], Color(0xFF0000u));
  EXPECT_EQ(game.Col[1], Color(0xFFFF00u));
  EXPECT_EQ(game.Jo, 1);
  EXPECT_EQ(game.Actuel, p.get());
}

TEST_F(ComputerChoice, TheAnswerFieldIsPlacedForAGame) {
  AppWindow& w = AppWindow::Get();
  w.Width = 1281;
  w.Height = 800;
  JeuGrundy game;
  game.placerboutons();
  EXPECT_EQ(w.EditF().Top, 740);
  EXPECT_EQ(w.EditF().Left, 700);
  EXPECT_EQ(w.EditF().Width, 200);
  EXPECT_EQ(w.EditF().Height, 30);
}

}  // namespace
