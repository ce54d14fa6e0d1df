// The lattice-completion game: the hidden numbers it draws by size, the
// lattice it shows, presses on nodes, and the answer's verdict.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "activities/GameFixtures.h"
#include "activities/JeuCompTre.h"
#include "activities/ProdCro.h"
#include "app/AppWindow.h"
#include "app/Globals.h"

using ProdCro::JeuCompTre;
using ProdCro::Naturel;

namespace {

class CompletionGame : public GameWorld {
protected:
  // The window, for its answer field, with the fixture's canvas kept.
  AppWindow& Window() {
    AppWindow& w = AppWindow::Get();
    Canvas(800, 600);
    return w;
  }
  // The game made and started as the loader does.
  JeuCompTre& Started(std::int64_t size) {
    auto& j = Show(std::make_unique<JeuCompTre>(size));
    j.Jouer();
    return j;
  }
  static std::vector<std::string> Strings(const ProdCro::Jeu& j) {
    std::vector<std::string> out;
    for (const std::string& r : Records(j))
      if (r.rfind("DrawString \"", 0) == 0) out.push_back(r.substr(12, r.find('"', 12) - 12));
    return out;
  }
};

TEST_F(CompletionGame, HiddenNumbersFollowTheSizesRules) {
  const std::set<std::int64_t> primes{2, 3, 5, 7, 11, 13, 17, 19, 23, 29};
  const std::set<std::multiset<std::int64_t>> sizeThree{{1, 1, 1}, {1, 1, 2}, {1, 2, 2},
                                                        {2, 2, 2}, {1, 1, 3}, {1, 2, 3}};
  struct Size {
    std::int64_t size, maxExponent, low, high;
  };
  for (const Size& s : {Size{2, 4, 6, 197926222321}, Size{3, 3, 30, 245133839}}) {
    std::set<std::multiset<std::int64_t>> seen;
    for (int seed = 1; seed <= 300; ++seed) {
      App->r->Seed(seed);
      JeuCompTre j(s.size);
      const Naturel& x = *j.cible;
      ASSERT_EQ(x.nfact, s.size);
      std::int64_t product = 1;
      std::multiset<std::int64_t> exps;
      for (std::int64_t i = 0; i < s.size; ++i) {
        const std::int64_t p = x.fact[static_cast<std::size_t>(i)], e = x.expo[static_cast<std::size_t>(i)];
        EXPECT_TRUE(primes.count(p)) << p;
        EXPECT_GE(e, 1);
        EXPECT_LE(e, s.maxExponent);
        if (i > 0) {
          EXPECT_LE(e, x.expo[static_cast<std::size_t>(i - 1)]) << "ordered by exponent";
        }
        for (std::int64_t k = 0; k < e; ++k) product *= p;
        exps.insert(e);
      }
      EXPECT_EQ(std::set<std::int64_t>(x.fact.begin(), x.fact.end()).size(), static_cast<std::size_t>(s.size));
      EXPECT_EQ(x.Val, product);
      EXPECT_GE(x.Val, s.low);
      EXPECT_LE(x.Val, s.high);
      if (s.size == 3) {
        EXPECT_TRUE(sizeThree.count(exps)) << "seed " << seed;
      }
      seen.insert(exps);
      // The lattice is the number's own.
      EXPECT_EQ(j.T->Cible.get(), j.cible.get());
      EXPECT_EQ(j.T->ndim, s.size);
    }
    if (s.size == 3) {
      EXPECT_EQ(seen, sizeThree) << "every set of exponents turns up";
    } else {
      EXPECT_GT(seen.size(), 8u);
    }
  }
}

TEST_F(CompletionGame, AThreeAfterATwoIsKept) {
  // A seed whose first two exponents come out 2 then 3: the 3 stays, and
  // the third factor can then only take 1.
  int seed = 1;
  for (;; ++seed) {
    Random r;
    r.Seed(seed);
    if (r.InRange(1, 3) == 2 && r.InRange(1, 3) == 3) break;
  }
  App->r->Seed(seed);
  JeuCompTre j(3);
  EXPECT_EQ(j.cible->expo, (std::vector<std::int64_t>{3, 2, 1}));
}

TEST_F(CompletionGame, SizesAndSettings) {
  JeuCompTre two(2);
  EXPECT_EQ(Globals::Tai, 2);
  EXPECT_EQ(Globals::Niv, 1);
  EXPECT_EQ(two.cot, 60);
  EXPECT_EQ(two.nexp, 4);
  EXPECT_EQ(two.pmax, 29);
  JeuCompTre three(3);
  EXPECT_EQ(three.nfac, 3);
  EXPECT_EQ(three.nexp, 3);
  for (std::int64_t bad : {0, 1, 4, -2}) EXPECT_THROW(JeuCompTre{bad}, std::invalid_argument) << bad;
}

TEST_F(CompletionGame, TheLatticeStartsWithOneAndX) {
  JeuCompTre& j = Started(2);
  EXPECT_EQ(Strings(j), (std::vector<std::string>{"1", "x"}));
  EXPECT_EQ(j.T->nbusy, 1);
  // Its node disks are on the canvas.
  const auto& t = *j.T;
  EXPECT_EQ(Globals::can->BackgroundPicture->Pixel(static_cast<int>(ProdCro::x0 + t.w + 15),
                                                   static_cast<int>(ProdCro::y0)),
            Color(0xFFFFFFu));
}

TEST_F(CompletionGame, PressesUncoverDivisorsButNotX) {
  JeuCompTre& j = Started(2);
  ProdCro::Treillis& t = *j.T;
  ClearRecords(j);
  // The node one step up: the first prime.
  EXPECT_TRUE(j.MouseDown(static_cast<std::int64_t>(ProdCro::x0), static_cast<std::int64_t>(ProdCro::y0) - t.w));
  EXPECT_EQ(Strings(j), (std::vector<std::string>{std::to_string(j.cible->fact[0])}));
  EXPECT_EQ(t.nbusy, 2);
  // Again, or beside every node: nothing new, and still taken.
  ClearRecords(j);
  EXPECT_TRUE(j.MouseDown(static_cast<std::int64_t>(ProdCro::x0), static_cast<std::int64_t>(ProdCro::y0) - t.w));
  EXPECT_TRUE(j.MouseDown(2, 2));
  EXPECT_TRUE(Strings(j).empty());
  // The top node keeps its x.
  EXPECT_TRUE(j.MouseDown(static_cast<std::int64_t>(ProdCro::x0) + t.tdim[1] * t.w,
                          static_cast<std::int64_t>(ProdCro::y0) - t.tdim[0] * t.w));
  EXPECT_TRUE(Strings(j).empty());
  // The action uncovers one more node.
  j.ExecuterActionBut(0);
  EXPECT_EQ(Strings(j).size(), 1u);
}

TEST_F(CompletionGame, TheAnswerFieldIsJudged) {
  AppWindow& w = Window();
  JeuCompTre& j = Started(2);
  w.EditF().Caption = "x = ?";
  j.Valider();
  EXPECT_EQ(Verdicts().back(), "Désolé, la solution n'est pas correcte");
  EXPECT_FALSE(j.sol1);
  EXPECT_FALSE(j.T->rempli);
  w.EditF().Caption = std::to_string(j.cible->Val + 1);
  j.Valider();
  EXPECT_EQ(Verdicts().back(), "Désolé, la solution n'est pas correcte");

  ClearRecords(j);
  w.EditF().Caption = std::to_string(j.cible->Val);
  j.Valider();
  EXPECT_EQ(Verdicts().back(), "Félicitations, tout est correct");
  EXPECT_TRUE(j.sol1);
  EXPECT_TRUE(j.sol2);
  EXPECT_TRUE(j.T->rempli);
  // Every divisor but 1 is written, x itself with its digits grouped.
  const std::int64_t divisors = (j.cible->expo[0] + 1) * (j.cible->expo[1] + 1);
  const auto strings = Strings(j);
  EXPECT_EQ(static_cast<std::int64_t>(strings.size()), divisors - 1);
  EXPECT_NE(std::find(strings.begin(), strings.end(), Naturel(j.cible->Val).Espacer()), strings.end());
  EXPECT_EQ(std::count(Verdicts().begin(), Verdicts().end(),
                       "Félicitations, votre solution est correcte et différente de la mienne!"),
            0);
  // Started again: the same number, a blank lattice.
  const std::int64_t x = j.cible->Val;
  j.T->rempli = false;
  j.Jouer();
  EXPECT_EQ(j.cible->Val, x);
  EXPECT_EQ(Strings(j), (std::vector<std::string>{"1", "x"}));
  EXPECT_FALSE(j.sol1);
}

}  // namespace
