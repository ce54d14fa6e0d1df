// The game framework: the game's picture and floating text, the hit tests,
// random primes, the verdict dialog, and the picture on the canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "activities/GameFixtures.h"
#include "activities/Jeu.h"
#include "activities/Naturel.h"

using ProdCro::Jeu;

namespace {

// Counts Refresh calls so that a test can tell whether an action asked for a redraw. The canvas is
// global and is given the address of a local host, so each test that installs one calls
// SetHost(nullptr) before it ends; otherwise the canvas would keep a pointer to a destroyed
// object.
struct CountingHost : CustomCanvas1::Host {
  int refreshes = 0;
  void Refresh() override { ++refreshes; }
  void LayoutChanged() override {}
};

class Framework : public GameWorld {};

TEST_F(Framework, HitTestsIncludeTheEdges) {
  Jeu j;
  struct Case {
    std::int64_t x, y;
    bool in;
  };
  // A square of side 5 from 10 covers 10 to 15 with both ends included, so 15 is in, 16 is one too
  // far right and y = 9 is one too high.
  for (const Case& c : {Case{10, 10, true}, Case{15, 15, true}, Case{16, 15, false}, Case{12, 9, false}})
    EXPECT_EQ(j.PointInSquare(c.x, c.y, 10, 10, 5), c.in) << c.x << "," << c.y;
  EXPECT_TRUE(j.PointInRect(20, 30, 20, 30, 40, 50));
  EXPECT_TRUE(j.PointInRect(40, 50, 20, 30, 40, 50));
  EXPECT_FALSE(j.PointInRect(41, 50, 20, 30, 40, 50));
  // With left at 10 and right at -10, no x can be both at least 10 and at most -10. The bounds are
  // not swapped, so even the bound 10 itself is refused.
  for (std::int64_t x : {-5, 0, 5, 10}) EXPECT_FALSE(j.PointInRect(x, 0, 10, -10, 0, 10)) << "right below left";
}

TEST_F(Framework, ThePictureTakesTheCanvasSizeAndItsBackground) {
  Jeu j;
  j.CreateGril();
  ASSERT_NE(j.G1, nullptr);
  EXPECT_EQ(j.G1->Width(), 800);
  EXPECT_EQ(j.G1->Height(), 600);
  // Pixel (799, 599) is the last one of an 800 by 600 picture, which shows that the background
  // reaches the far corner.
  EXPECT_EQ(j.G1->Pixel(799, 599), Color(0xF7F7E5u));
  EXPECT_EQ(j.G1->Graphics().ForeColor(), Color(0x000000u));
  ASSERT_NE(j.G1->st, nullptr);
  EXPECT_EQ(j.G1->st->Text(), "");
  EXPECT_EQ(j.G1->st->TextSize(), 30);
  EXPECT_EQ(j.G1->st->TextFont(), "Helvetica");
  // Jouer puts it onto the canvas's picture.
  j.Jouer();
  EXPECT_EQ(Globals::can->BackgroundPicture->Pixel(400, 300), Color(0xF7F7E5u));
  // A new canvas size is taken at the next picture, not before.
  Globals::can->Width = 300;
  EXPECT_EQ(j.G1->Width(), 800);
  j.Jouer();
  EXPECT_EQ(j.G1->Width(), 300);
}

TEST_F(Framework, LayoutTakesTheCanvasSize) {
  Jeu j;
  j.layout();
  EXPECT_EQ(j.largeur, 800);
  EXPECT_EQ(j.hauteur, 600);
  EXPECT_DOUBLE_EQ(j.coeff, 1.1);
}

TEST_F(Framework, TheFloatingTextFollowsADragOnlyWhenSomethingIsCarried) {
  CountingHost host;
  Globals::can->SetHost(&host);
  Jeu j;
  j.CreateGril();
  // The integer -1 is the mark for an empty hand: the drag then neither moves the text nor asks
  // for a refresh.
  j.travel = std::int64_t{-1};
  j.MouseDrag(120, 80);
  EXPECT_EQ(j.G1->st->X(), 0);
  EXPECT_EQ(host.refreshes, 0);
  j.travel = std::int64_t{7};
  j.MouseDrag(120, 80);
  EXPECT_EQ(j.G1->st->X(), 120);
  EXPECT_EQ(j.G1->st->Y(), 80);
  EXPECT_EQ(host.refreshes, 1);
  // A letter, or nothing yet, moves it too.
  j.travel = std::string("C");
  j.MouseDrag(5, 6);
  j.travel = Jeu::Travel();
  // The total reaches 3 because the number 7, the letter and the default Travel each refresh once.
  // Only the integer -1 holds the text still.
  j.MouseDrag(9, 10);
  EXPECT_EQ(j.G1->st->X(), 9);
  EXPECT_EQ(host.refreshes, 3);
  Globals::can->SetHost(nullptr);
}

TEST_F(Framework, AfterAResizeTheFloatingTextShowsWhatIsCarried) {
  auto& j = Show(std::make_unique<Jeu>());
  j.CreateGril();
  j.travel = std::int64_t{12};
  // The text is still empty after CreateGril; paint is what rewrites it from travel, turning the
  // integer 12 into "12" and passing a letter through as it is.
  j.paint(j.G1->Graphics());
  EXPECT_EQ(j.G1->st->Text(), "12");
  j.travel = std::string("B");
  j.paint(j.G1->Graphics());
  EXPECT_EQ(j.G1->st->Text(), "B");
  // Both kinds of nothing show as an empty text here, although MouseDrag tells them apart: a
  // default Travel still moves the text, and -1 does not.
  for (Jeu::Travel none : {Jeu::Travel(std::int64_t{-1}), Jeu::Travel()}) {
    j.travel = none;
    j.paint(j.G1->Graphics());
    EXPECT_EQ(j.G1->st->Text(), "");
  }
}

TEST_F(Framework, TheCanvasDrawsTheFloatingTextOverThePicture) {
  auto& j = Show(std::make_unique<Jeu>());
  j.CreateGril();
  Raster screen(800, 600);
  Globals::can->Event_Paint(screen);
  EXPECT_EQ(std::count_if(screen.Records().begin(), screen.Records().end(),
                          [](const std::string& r) { return r.rfind("Text ", 0) == 0; }),
            0)
      << "an empty text is not drawn";
  j.G1->st->Text("8");
  j.G1->st->X(100);
  j.G1->st->Y(200);
  // Dropping the records of the first paint leaves only those of the second, so the count and the
  // indices below belong to one paint.
  screen.ClearRecords();
  Globals::can->Event_Paint(screen);
  // The order of the records is the order of drawing: the picture is at index 0 and the text at
  // index 2, so the text lands on top. The size is asserted because the next lines index into the
  // list.
  ASSERT_EQ(screen.Records().size(), 3u) << testing::PrintToString(screen.Records());
  EXPECT_EQ(screen.Records()[0], "DrawPicture 800x600 0 0 800 600");
  // Only the start of the record is compared, which leaves the position and font that follow it
  // unchecked.
  EXPECT_EQ(screen.Records()[2].rfind("Text \"8\" ", 0), 0u) << screen.Records()[2];
}

TEST_F(Framework, RandomPrimesAreDistinctAndWithinRange) {
  Jeu j;
  const std::set<std::int64_t> upTo29{2, 3, 5, 7, 11, 13, 17, 19, 23, 29};
  std::set<std::int64_t> seen;
  // If the draw is even, one round of three out of ten primes misses a given prime with chance
  // 7/10, so 200 rounds make it practically certain that each one turns up.
  for (int round = 0; round < 200; ++round) {
    const auto drawn = j.EngendrerNPremiers(29, 3);
    ASSERT_EQ(drawn.size(), 3u);
    // A set drops duplicates, so it keeps three entries only when the three primes differ.
    EXPECT_EQ(std::set<std::int64_t>(drawn.begin(), drawn.end()).size(), 3u);
    for (std::int64_t p : drawn) EXPECT_TRUE(upTo29.count(p)) << p;
    seen.insert(drawn.begin(), drawn.end());
  }
  EXPECT_EQ(seen, upTo29) << "every prime comes up";
  // Fewer primes than asked: all of them, at once.
  auto all = j.EngendrerNPremiers(10, 7);
  // The primes may come in any order, so they are sorted before being compared with the ascending
  // list.
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<std::int64_t>{2, 3, 5, 7}));
  EXPECT_TRUE(j.EngendrerNPremiers(1, 2).empty());
  // No prime is at most 1, so the single draw answers with the value 0 where the list version
  // answers with an empty list.
  EXPECT_EQ(j.EngendrerPremier(1).Val, 0);
  EXPECT_TRUE(j.EngendrerPremier(2).Val == 2);
}

TEST_F(Framework, TheSameSeedDrawsTheSamePrimes) {
  Jeu j;
  // The draws come from the generator shared through App, and each draw advances it. It therefore
  // has to be seeded again right before the second call, or that call would go on from where the
  // first stopped.
  App->r->Seed(42);
  const auto first = j.EngendrerNPremiers(29, 3);
  App->r->Seed(42);
  EXPECT_EQ(j.EngendrerNPremiers(29, 3), first);
}

TEST_F(Framework, TheVerdictDependsOnTheFlagsInOrder) {
  struct Case {
    bool sol3, sol2, sol1;
    const char* message;
    const char* explanation;
  };
  // The flags are read as sol3, then sol2, then sol1. A set sol3 wins even when the other two are
  // set (second row); a clear sol2 means a wrong answer even with sol1 set (third row); only when
  // sol2 is set does sol1 choose between the expected solution and a different one.
  const Case cases[] = {
      {true, false, false, "Votre solution n'est pas valide", "Deux des nombres proposés sont égaux"},
      {true, true, true, "Votre solution n'est pas valide", "Deux des nombres proposés sont égaux"},
      {false, false, true, "Désolé, la solution n'est pas correcte", ""},
      {false, true, true, "Félicitations, tout est correct", ""},
      {false, true, false, "Félicitations, votre solution est correcte et différente de la mienne!", ""},
  };
  CountingHost host;
  Globals::can->SetHost(&host);
  Jeu j;
  j.CreateGril();
  for (const Case& c : cases) {
    j.sol3 = c.sol3;
    j.sol2 = c.sol2;
    j.sol1 = c.sol1;
    // The answer is queued before bravo opens its dialog. PendingAnswers falling back to 0 then
    // shows that the dialog took it.
    Headless().ScriptAnswer(0);
    j.bravo();
    EXPECT_EQ(Verdicts().back(), c.message);
    EXPECT_EQ(Headless().Explanations().back(), c.explanation);
    EXPECT_EQ(Headless().PendingAnswers(), 0u) << "one dialog, answered";
    EXPECT_EQ(j.sol1, c.sol1) << "flags unchanged";
  }
  // Each of the five rows refreshes the canvas once.
  EXPECT_EQ(host.refreshes, 5);
  // Closed without its button, the dialog goes the same way.
  j.bravo();
  // Five verdicts came from the table and this call adds the sixth, with no answer queued for it.
  EXPECT_EQ(Verdicts().size(), 6u);
  Globals::can->SetHost(nullptr);
}

}  // namespace
