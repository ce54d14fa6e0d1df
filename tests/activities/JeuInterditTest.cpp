// The divisor game against the computer: the targets each size takes, the
// positions it builds, and whole games played with the mouse on the
// lattice's pixels.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

#include "activities/GameFixtures.h"
#include "activities/JeuInterdit.h"
#include "app/AppWindow.h"
#include "app/Globals.h"

using ProdCro::JeuInterdit;

namespace {

// The distinct primes of v with their exponents, largest exponent first
// (ties by the smaller prime).
std::vector<std::pair<std::int64_t, std::int64_t>> Factors(std::int64_t v) {
  std::vector<std::pair<std::int64_t, std::int64_t>> f;
  for (std::int64_t p = 2; p * p <= v; ++p)
    if (v % p == 0) {
      std::int64_t e = 0;
      while (v % p == 0) {
        v /= p;
        ++e;
      }
      f.push_back({p, e});
    }
  if (v > 1) f.push_back({v, 1});
  std::stable_sort(f.begin(), f.end(), [](auto a, auto b) { return a.second > b.second; });
  return f;
}

// Which targets each size takes; at size 3 a product of three primes only
// as the first one drawn.
bool Accepted(std::int64_t size, std::int64_t v, int& threePrimes) {
  const auto f = Factors(v);
  auto e = [&](std::size_t i) { return i < f.size() ? f[i].second : 0; };
  switch (size) {
    case 2: return f.size() == 2 && e(0) >= 2 && e(0) <= 5 && e(1) == 1;
    case 3:
      if (f.size() == 2 && e(0) < 6) return e(0) > 1 && e(1) > 1;
      if (f.size() != 3) return false;
      return ++threePrimes == 1 && e(0) == 1 && e(1) == 1 && e(2) == 1;
    case 4: return f.size() == 3 && e(0) + e(1) + e(2) > 3;
    default: return false;
  }
}

// A seed whose first target drawn is v.
int SeedDrawingFirst(std::int64_t v) {
  for (int seed = 1;; ++seed) {
    Random r;
    r.Seed(seed);
    if (r.InRange(4, 1500) == v) return seed;
  }
}

class DivisorGame : public GameWorld {
protected:
  // A game on the target v (which its size must accept), started.
  JeuInterdit& On(std::int64_t size, std::int64_t v) {
    App->r->Seed(SeedDrawingFirst(v));
    auto& j = Show(std::make_unique<JeuInterdit>(size));
    EXPECT_EQ(j.Cible, v);
    j.Jouer();
    return j;
  }
  // The pixel of a divisor of 12 on the 800 x 600 canvas: 2^i 3^j at
  // (266 + 150 j, 450 - 150 i).
  static std::pair<std::int64_t, std::int64_t> NodeOf12(std::int64_t d) {
    std::int64_t i = 0, j = 0;
    while (d % 2 == 0) {
      d /= 2;
      ++i;
    }
    if (d == 3) j = 1;
    return {266 + 150 * j, 450 - 150 * i};
  }
  // The pupil presses and releases on a divisor of 12; whether the press
  // hit a node.
  static bool Take(JeuInterdit& j, std::int64_t d) {
    const auto [x, y] = NodeOf12(d);
    const bool hit = j.MouseDown(x, y);
    if (hit) j.MouseUp(x, y);
    return hit;
  }
  // The last message drawn into the game's picture.
  static std::string Message(const JeuInterdit& j) {
    std::string last;
    for (const std::string& r : Records(j))
      if (r.rfind("Text \"", 0) == 0) last = r.substr(6, r.find('"', 6) - 6);
    return last;
  }
  // The fill of the last box drawn on a divisor of 12.
  static std::string Fill(const JeuInterdit& j, std::int64_t d) {
    const auto [x, y] = NodeOf12(d);
    const std::string at = "DrawObject RoundRectShape " + std::to_string(x) + " " + std::to_string(y);
    const auto& r = Records(j);
    std::string fill;
    for (std::size_t i = 0; i + 1 < r.size(); ++i)
      if (r[i] == at && r[i + 1].rfind("Path fill ", 0) == 0) fill = r[i + 1].substr(10, 7);
    return fill;
  }
  static std::vector<std::int64_t> Chosen(const JeuInterdit& j) { return j.Current()->Div; }
};

TEST_F(DivisorGame, EachSizeTakesItsTargets) {
  for (std::int64_t size : {2, 3, 4}) {
    std::set<std::int64_t> targets;
    for (int seed = 1; seed <= 60; ++seed) {
      // The target expected: the first draw the size accepts.
      Random r;
      r.Seed(seed);
      int threePrimes = 0;
      std::int64_t expected = 0;
      do expected = r.InRange(4, 1500);
      while (!Accepted(size, expected, threePrimes));
      App->r->Seed(seed);
      JeuInterdit j(size);
      EXPECT_EQ(j.Cible, expected) << "size " << size << " seed " << seed;
      EXPECT_EQ(Globals::Tai, size);
      EXPECT_EQ(j.Inter->Val, j.Cible);
      targets.insert(j.Cible);
    }
    EXPECT_GT(targets.size(), 30u) << "size " << size;
  }
  for (std::int64_t bad : {0, 1, 5}) EXPECT_THROW(JeuInterdit{bad}, std::invalid_argument);
}

TEST_F(DivisorGame, KnownTargetsByFirstDraw) {
  struct Case {
    std::int64_t size, v;
    bool taken;
  };
  for (const Case& c : {Case{2, 12, true}, Case{2, 96, true}, Case{2, 36, false}, Case{2, 30, false},
                        Case{2, 192, false}, Case{3, 36, true}, Case{3, 30, true}, Case{3, 60, false},
                        Case{4, 60, true}, Case{4, 30, false}, Case{4, 1296, false}}) {
    App->r->Seed(SeedDrawingFirst(c.v));
    JeuInterdit j(c.size);
    EXPECT_EQ(j.Cible == c.v, c.taken) << "size " << c.size << ": " << c.v;
  }
}

TEST_F(DivisorGame, AThreePrimeProductIsTakenOnlyFirst) {
  // Seeds whose draws meet a product of three primes before a product of
  // three distinct primes: that one is refused.
  int checked = 0;
  for (int seed = 1; checked < 5 && seed < 20000; ++seed) {
    Random r;
    r.Seed(seed);
    int threePrimes = 0;
    bool refused = false;
    std::int64_t expected = 0;
    for (;;) {
      expected = r.InRange(4, 1500);
      const auto f = Factors(expected);
      if (f.size() == 3 && f[0].second == 1 && threePrimes >= 1) refused = true;
      if (Accepted(3, expected, threePrimes)) break;
    }
    if (!refused) continue;
    App->r->Seed(seed);
    JeuInterdit j(3);
    EXPECT_EQ(j.Cible, expected) << seed;
    EXPECT_EQ(Factors(j.Cible).size(), 2u) << "seed " << seed << ": the later product was refused";
    ++checked;
  }
  EXPECT_EQ(checked, 5);
}

TEST_F(DivisorGame, PositionsAreBuiltOnceEach) {
  struct Case {
    std::int64_t size, v;
    std::size_t positions;
  };
  for (const Case& c : {Case{2, 12, 10}, Case{2, 96, 28}, Case{3, 1296, 252}, Case{4, 1440, 2520}}) {
    App->r->Seed(SeedDrawingFirst(c.v));
    JeuInterdit j(c.size);
    ASSERT_EQ(j.Cible, c.v);
    EXPECT_EQ(j.Etats.size(), c.positions) << c.v;
    std::set<std::vector<std::int64_t>> distinct;
    for (const auto& p : j.Etats) distinct.insert(static_cast<ProdCro::EtatJeuInterdit&>(*p).Div);
    EXPECT_EQ(distinct.size(), c.positions) << c.v;
    // Every move leads to a position of the list itself.
    std::set<const ProdCro::EtatJeu*> known;
    for (const auto& p : j.Etats) known.insert(p.get());
    for (const auto& p : j.Etats)
      for (const auto& next : p->Accessibles) ASSERT_TRUE(known.count(next.get())) << c.v;
  }
}

TEST_F(DivisorGame, TheTwelveGameStarts) {
  JeuInterdit& j = On(2, 12);
  EXPECT_EQ(j.T->ndiv + 1, 6);
  ProdCro::EtatJeuInterdit& start = *j.Current();
  EXPECT_EQ(j.Actuel, j.Etats.front().get());
  std::vector<std::int64_t> moves;
  for (const auto& next : start.Accessibles) moves.push_back(static_cast<ProdCro::EtatJeuInterdit&>(*next).Div.back());
  EXPECT_EQ(moves, (std::vector<std::int64_t>{1, 3, 2, 6, 4, 12}));
  EXPECT_EQ(j.Jo, 0);
  EXPECT_EQ(Message(j), "A vous de jouer");
  for (std::int64_t d : {1, 2, 3, 4, 6}) EXPECT_EQ(Fill(j, d), "#FFFFFF") << d;
  EXPECT_EQ(Globals::can->BackgroundPicture->Pixel(400, 20), Color(0xFFFFFFu)) << "the message box";
  // Two orders of the same moves meet in one position.
  auto* via2 = start.Update(2)->Update(3);
  auto* via3 = start.Update(3)->Update(2);
  EXPECT_EQ(via2, via3);
  EXPECT_EQ(via2->Div, (std::vector<std::int64_t>{2, 3}));
}

TEST_F(DivisorGame, TheComputerAnswersFourWithSix) {
  JeuInterdit& j = On(2, 12);
  ASSERT_TRUE(Take(j, 4));
  EXPECT_EQ(Chosen(j), (std::vector<std::int64_t>{4, 6}));
  EXPECT_EQ(Message(j), "Ordi a gagné !!");
  EXPECT_EQ(Fill(j, 4), "#FF0000");
  EXPECT_EQ(Fill(j, 6), "#FFFF00");
  EXPECT_EQ(Fill(j, 3), "#FFFFFF") << "forbidden, not chosen";
  EXPECT_TRUE(j.finished);
  EXPECT_EQ(Globals::can->BackgroundPicture->Pixel(266 - 15, 150), Color(0xFF0000u)) << "shown on the canvas";
  // Over: presses change nothing.
  ClearRecords(j);
  for (std::int64_t d : {1, 2, 12}) Take(j, d);
  j.Valider();
  EXPECT_EQ(Chosen(j), (std::vector<std::int64_t>{4, 6}));
  EXPECT_TRUE(Records(j).empty());
}

TEST_F(DivisorGame, TheComputerAnswersSixWithFour) {
  JeuInterdit& j = On(2, 12);
  ASSERT_TRUE(Take(j, 6));
  EXPECT_EQ(Chosen(j), (std::vector<std::int64_t>{4, 6}));
  EXPECT_EQ(Message(j), "Ordi a gagné !!");
  EXPECT_EQ(Fill(j, 6), "#FF0000");
  EXPECT_EQ(Fill(j, 4), "#FFFF00");
}

TEST_F(DivisorGame, ThePupilCanWin) {
  JeuInterdit& j = On(2, 12);
  ASSERT_TRUE(Take(j, 1));
  EXPECT_EQ(Chosen(j), (std::vector<std::int64_t>{2})) << "the computer took 2";
  EXPECT_EQ(Message(j), "A vous de jouer");
  // 2 is taken: its press is ignored, with no message.
  ClearRecords(j);
  EXPECT_TRUE(Take(j, 2));
  EXPECT_TRUE(Records(j).empty());
  EXPECT_EQ(Chosen(j), (std::vector<std::int64_t>{2}));
  ASSERT_TRUE(Take(j, 3));
  EXPECT_EQ(Chosen(j), (std::vector<std::int64_t>{6}));
  ASSERT_TRUE(Take(j, 4));
  EXPECT_EQ(Chosen(j), (std::vector<std::int64_t>{4, 6}));
  EXPECT_EQ(Message(j), "Vous avez gagné");
  EXPECT_TRUE(j.finished);
  EXPECT_EQ(Fill(j, 1), "#FF0000");
  EXPECT_EQ(Fill(j, 2), "#FFFF00");
  EXPECT_EQ(Fill(j, 3), "#FF0000");
  EXPECT_EQ(Fill(j, 6), "#FFFF00");
  EXPECT_EQ(Fill(j, 4), "#FF0000");
}

TEST_F(DivisorGame, TheTargetAndMissesAreIgnored) {
  JeuInterdit& j = On(2, 12);
  ClearRecords(j);
  EXPECT_TRUE(Take(j, 12)) << "a node was hit";
  EXPECT_FALSE(j.MouseDown(100, 550)) << "beside every node";
  EXPECT_EQ(j.Prop, -1);
  EXPECT_TRUE(Records(j).empty());
  EXPECT_EQ(j.Actuel, j.Etats.front().get());
  EXPECT_EQ(j.Jo, 0);
}

TEST_F(DivisorGame, ValidatingPlaysOnlyADivisorPressedThisTurn) {
  JeuInterdit& j = On(2, 12);
  // Before any press: nothing.
  ClearRecords(j);
  j.Valider();
  EXPECT_EQ(j.Actuel, j.Etats.front().get());
  EXPECT_TRUE(Records(j).empty());
  // A press on 1, then the button: the move is made as by a release.
  const auto [x, y] = NodeOf12(1);
  ASSERT_TRUE(j.MouseDown(x, y));
  j.Valider();
  EXPECT_EQ(Chosen(j), (std::vector<std::int64_t>{2}));
  EXPECT_EQ(Fill(j, 1), "#FF0000");
  // The computer's 2 is still in hand: the button does nothing again, nor
  // after a press on a forbidden divisor or on the target.
  ClearRecords(j);
  j.Valider();
  for (std::int64_t d : {2, 12}) {
    const auto [dx, dy] = NodeOf12(d);
    ASSERT_TRUE(j.MouseDown(dx, dy));
    j.Valider();
  }
  EXPECT_EQ(Chosen(j), (std::vector<std::int64_t>{2}));
  EXPECT_TRUE(Records(j).empty());
}

TEST_F(DivisorGame, ARestartKeepsTheTargetAndTheNumbers) {
  JeuInterdit& j = On(2, 12);
  Take(j, 4);
  ASSERT_TRUE(j.finished);
  std::map<const ProdCro::EtatJeu*, std::int64_t> numbers;
  for (const auto& p : j.Etats) numbers[p.get()] = p->Grun;
  j.Jouer();
  EXPECT_EQ(j.Cible, 12);
  EXPECT_FALSE(j.finished);
  EXPECT_EQ(j.Actuel, j.Etats.front().get());
  EXPECT_EQ(j.Jo, 0);
  EXPECT_EQ(Message(j), "A vous de jouer");
  for (std::int64_t d : {1, 2, 3, 4, 6}) EXPECT_EQ(Fill(j, d), "#FFFFFF") << d;
  for (const auto& p : j.Etats) EXPECT_EQ(p->Grun, numbers[p.get()]);
  // The same game again.
  Take(j, 4);
  EXPECT_EQ(Message(j), "Ordi a gagné !!");
}

TEST_F(DivisorGame, TakingBackANodeWhitensIt) {
  JeuInterdit& j = On(2, 12);
  Take(j, 1);
  j.T->Pos = {0, 0, 0};
  j.annulercoup();
  EXPECT_EQ(Fill(j, 1), "#FFFFFF");
}

TEST_F(DivisorGame, TheWindowsAnswerFieldIsHidden) {
  AppWindow& w = AppWindow::Get();
  Canvas(800, 600);
  w.EditF().Visible = true;
  On(2, 12);
  EXPECT_FALSE(w.EditF().Visible);
}

}  // namespace
