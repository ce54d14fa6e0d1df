// The lattice of divisors: its axes from the target, the layout and hit
// test at known pixels, the drawing, and the filling of nodes in the two
// games that use it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "activities/GameFixtures.h"
#include "activities/JeuInterdit.h"
#include "activities/ProdCro.h"
#include "activities/Treillis.h"

using namespace ProdCro;

namespace {

struct CountingHost : CustomCanvas1::Host {
  int refreshes = 0;
  void Refresh() override { ++refreshes; }
  void LayoutChanged() override {}
};

// A target decomposed and ordered, as the games hand it over.
std::shared_ptr<Naturel> Target(std::int64_t v) {
  auto n = std::make_shared<Naturel>(v);
  n->Decomposer();
  n->Ordonner();
  return n;
}

std::vector<std::string> Starting(const std::vector<std::string>& records, const std::string& start) {
  std::vector<std::string> out;
  for (const std::string& s : records)
    if (s.rfind(start, 0) == 0) out.push_back(s);
  return out;
}

// The fill of the box drawn centred at (x, y): the path recorded right
// after it.  Empty when no box was drawn there.
std::string BoxFillAt(const std::vector<std::string>& records, const std::string& x, const std::string& y) {
  const std::string at = "DrawObject RoundRectShape " + x + " " + y;
  std::string fill;
  for (std::size_t i = 0; i + 1 < records.size(); ++i)
    if (records[i] == at && records[i + 1].rfind("Path fill ", 0) == 0) fill = records[i + 1].substr(10, 7);
  return fill;
}

class Lattice : public GameWorld {
protected:
  // A running game other than the divisor game, whose picture the lattice
  // draws into: the lattice-completion game's case.
  Raster& PlainGame() {
    auto& j = Show(std::make_unique<Jeu>());
    j.CreateGril();
    Globals::can->SetHost(&host);
    return dynamic_cast<Raster&>(j.G1->Graphics());
  }
  Raster& CanvasPicture() { return dynamic_cast<Raster&>(Globals::can->BackgroundPicture->Graphics()); }
  CountingHost host;
};

TEST_F(Lattice, AxesComeFromTheTargetsPrimes) {
  struct Case {
    std::int64_t target, ndim, ndiv, expmax;
    std::vector<std::int64_t> tdim;
  };
  for (const Case& c : {Case{144, 2, 14, 4, {4, 2, 0, 0}}, Case{30, 3, 7, 1, {1, 1, 1, 0}},
                        Case{32, 1, 5, 5, {5, 0, 0, 0}}, Case{360, 3, 23, 3, {3, 2, 1, 0}},
                        Case{210, 0, 0, 1, {}}}) {
    Treillis t(Target(c.target));
    EXPECT_EQ(t.ndim, c.ndim) << c.target;
    EXPECT_EQ(t.tdim, c.tdim) << c.target;
    EXPECT_EQ(t.ndiv, c.ndiv) << c.target;
    EXPECT_EQ(t.expmax, c.expmax) << c.target;
    EXPECT_EQ(t.Busy.Bound(0), c.expmax) << c.target;
    EXPECT_EQ(t.col.Bound(2), c.expmax) << c.target;
    EXPECT_EQ(t.col(c.expmax, c.expmax, c.expmax), Color(0xFFFFFFu));
    EXPECT_EQ(t.nbusy, 1);
    EXPECT_THROW(t.Busy(c.expmax + 1, 0, 0), std::out_of_range);
  }
}

TEST_F(Lattice, TwoAxesPutTheLargerExponentFirstOnTheSharedTarget) {
  // 54 = 2 * 3^3: ordered by exponent it is already 3^3 * 2; taken as it
  // is decomposed (2 first) the lattice swaps the primes in the caller's
  // own number.
  auto n = std::make_shared<Naturel>(54);
  n->Decomposer();
  ASSERT_EQ(n->fact, (std::vector<std::int64_t>{2, 3}));
  Treillis t(n);
  EXPECT_EQ(t.tdim, (std::vector<std::int64_t>{3, 1, 0, 0}));
  EXPECT_EQ(n->fact, (std::vector<std::int64_t>{3, 2}));
  EXPECT_EQ(n->expo, (std::vector<std::int64_t>{3, 1}));
  auto tie = std::make_shared<Naturel>(36);
  tie->Decomposer();
  Treillis t2(tie);
  EXPECT_EQ(tie->fact, (std::vector<std::int64_t>{2, 3})) << "a tie keeps the order";
}

TEST_F(Lattice, DivisorsAndMarksOfNodes) {
  Treillis t(Target(30));
  t.Pos = {1, 0, 1};
  EXPECT_EQ(t.CalculerDiviseur(), 10);
  Treillis t2(Target(144));
  t2.Pos = {2, 1, 0};
  EXPECT_EQ(t2.CalculerDiviseur(), 12);
  Treillis one(Target(32));
  for (std::int64_t p = 0; p <= 5; ++p) {
    one.Pos[0] = p;
    EXPECT_EQ(one.CalculerDiviseur(), std::int64_t{1} << p);
    EXPECT_FALSE(one.Occupe());
  }
  // Only the divisor 1 is placed at first.
  for (std::int64_t i = 0; i <= 1; ++i)
    for (std::int64_t j = 0; j <= 1; ++j)
      for (std::int64_t k = 0; k <= 1; ++k) {
        t.Pos = {i, j, k};
        EXPECT_EQ(t.Occupe(), i + j + k == 0) << i << j << k;
      }
  t.Pos = {1, 1, 0};
  t.Occupertout();
  EXPECT_TRUE(t.rempli);
  EXPECT_EQ(t.nbusy, 1);
  for (auto p : {std::array<std::int64_t, 3>{1, 1, 1}, {0, 1, 0}, {1, 0, 1}}) {
    t.Pos = p;
    EXPECT_TRUE(t.Occupe());
  }
  // Clearing the marks keeps the filled flag and the current node.
  t.Init();
  EXPECT_TRUE(t.rempli);
  EXPECT_EQ(t.Pos, (std::array<std::int64_t, 3>{1, 0, 1}));
  EXPECT_FALSE(t.Occupe());
}

TEST_F(Lattice, TwoAxesLayoutAndHitTest) {
  Treillis t(Target(144));
  t.layout();
  EXPECT_EQ(t.w, 100);
  EXPECT_EQ(t.h, 100);
  EXPECT_DOUBLE_EQ(ProdCro::x0, 200);
  EXPECT_DOUBLE_EQ(ProdCro::y0, 500);
  Show(std::make_unique<Jeu>());
  // Node (2, 1) is centred at (300, 300); its square's edges count.
  struct Hit {
    std::int64_t x, y, result, p0, p1;
  };
  for (const Hit& h : {Hit{320, 320, 3, 2, 1}, Hit{280, 280, 3, 2, 1}, Hit{200, 500, 0, 0, 0},
                       Hit{410, 90, 6, 4, 2}, Hit{215, 385, 1, 1, 0}}) {
    t.Pos = {9, 9, 9};
    EXPECT_EQ(t.IdentifierNoeud(h.x, h.y), h.result) << h.x << "," << h.y;
    EXPECT_EQ(t.Pos, (std::array<std::int64_t, 3>{h.p0, h.p1, 9})) << "the absent axis is not written";
  }
  t.Pos = {2, 1, 0};
  for (auto [x, y] : {std::pair{321, 300}, std::pair{250, 250}, std::pair{0, 0}, std::pair{300, 321}}) {
    EXPECT_EQ(t.IdentifierNoeud(x, y), -1) << x << "," << y;
    EXPECT_EQ(t.Pos, (std::array<std::int64_t, 3>{2, 1, 0}));
  }
}

TEST_F(Lattice, ThreeAxesLayoutAndHitTest) {
  Treillis t(Target(30));
  t.layout();
  EXPECT_EQ(t.h, 165);
  EXPECT_EQ(t.w, 165);
  EXPECT_EQ(t.dex, 129);
  EXPECT_EQ(t.dey, 102);
  EXPECT_DOUBLE_EQ(ProdCro::x0, 253.0);
  EXPECT_DOUBLE_EQ(ProdCro::y0, 517.5);
  // Node (1, 1, 1) is centred at (547, 250.5): square from (527, 230).
  EXPECT_EQ(t.IdentifierNoeud(527, 230), 3);
  EXPECT_EQ(t.Pos, (std::array<std::int64_t, 3>{1, 1, 1}));
  EXPECT_EQ(t.IdentifierNoeud(526, 240), -1);
  // Node (0, 0, 1) at (382, 415.5).
  EXPECT_EQ(t.IdentifierNoeud(382, 415), 1);
  EXPECT_EQ(t.Pos, (std::array<std::int64_t, 3>{0, 0, 1}));
}

TEST_F(Lattice, OverlappingSquaresGoToTheNodeScannedFirst) {
  // On a 100 x 100 canvas the steps are 26 across and (20, 16) obliquely:
  // (40, 60) lies in the squares of (1, 0, 0), (1, 1, 0) and (0, 0, 1).
  Canvas(100, 100);
  Treillis t(Target(30));
  t.layout();
  ASSERT_EQ(t.w, 26);
  ASSERT_EQ(t.dex, 20);
  EXPECT_EQ(t.IdentifierNoeud(40, 60), 1);
  EXPECT_EQ(t.Pos, (std::array<std::int64_t, 3>{1, 0, 0}));
}

TEST_F(Lattice, WithoutAxesNothingIsHitOrComputed) {
  Treillis t(Target(210));
  t.layout();
  for (auto [x, y] : {std::pair{0, 0}, std::pair{200, 500}, std::pair{400, 300}}) EXPECT_EQ(t.IdentifierNoeud(x, y), -1);
  EXPECT_EQ(t.CalculerDiviseur(), 0);
  EXPECT_FALSE(t.Occupe());
}

TEST_F(Lattice, OneAxisIsDrawnWhereItIsHit) {
  Treillis t(Target(32));
  t.layout();
  EXPECT_EQ(t.w, 114);
  Raster g(800, 600);
  t.Paint(g);
  const std::string y = std::to_string(t.h);
  EXPECT_EQ(Starting(g.Records(), "DrawLine"), (std::vector<std::string>{"DrawLine 114 " + y + " 684 " + y + " #FFFFFF"}));
  EXPECT_TRUE(Starting(g.Records(), "DrawObject OvalShape").empty());
  EXPECT_EQ(BoxFillAt(g.Records(), "114", y), "#FFFFFF") << "the label 1 on the first node";
  // Each node is hit where the line carries it.
  for (std::int64_t p = 0; p <= 5; ++p) {
    EXPECT_EQ(t.IdentifierNoeud((p + 1) * 114, t.h), p);
    EXPECT_EQ(t.Pos[0], p);
  }
  g.ClearRecords();
  t.Placerx(g);
  EXPECT_EQ(BoxFillAt(g.Records(), "684", y), "#FFFFFF");
}

TEST_F(Lattice, TheGridOfTwoAxes) {
  Treillis t(Target(144));
  t.layout();
  Raster g(800, 600);
  t.Paint(g);
  t.Placerx(g);
  std::vector<std::string> lines;
  for (int y : {500, 400, 300, 200, 100})
    lines.push_back("DrawLine 200 " + std::to_string(y) + " 400 " + std::to_string(y) + " #0000FF");
  for (int x : {200, 300, 400})
    lines.push_back("DrawLine " + std::to_string(x) + " 500 " + std::to_string(x) + " 100 #FF0000");
  EXPECT_EQ(Starting(g.Records(), "DrawLine"), lines);
  std::vector<std::string> disks;
  for (int i = 0; i <= 2; ++i)
    for (int j = 0; j <= 4; ++j)
      disks.push_back("DrawObject OvalShape " + std::to_string(200 + 100 * i) + " " + std::to_string(500 - 100 * j));
  EXPECT_EQ(Starting(g.Records(), "DrawObject OvalShape"), disks);
  EXPECT_EQ(Starting(g.Records(), "DrawString"),
            (std::vector<std::string>{"DrawString \"1\" 191 510 #000000 Helvetica 30",
                                      "DrawString \"x\" 391 110 #000000 Helvetica 30"}));
  EXPECT_EQ(BoxFillAt(g.Records(), "200", "500"), "#FFFFFF");
  EXPECT_EQ(BoxFillAt(g.Records(), "400", "100"), "#FFFFFF");
  // The lines lie under the disks, the disks under the labels.
  const auto& r = g.Records();
  const auto firstDisk = std::find_if(r.begin(), r.end(), [](const std::string& s) { return s.rfind("DrawObject Oval", 0) == 0; });
  const auto lastLine = std::find_if(r.rbegin(), r.rend(), [](const std::string& s) { return s.rfind("DrawLine", 0) == 0; });
  EXPECT_LT(lastLine.base() - r.begin(), firstDisk - r.begin() + 1);
  // Once filled, no "x".
  g.ClearRecords();
  t.rempli = true;
  t.Placerx(g);
  EXPECT_TRUE(g.Records().empty());
}

TEST_F(Lattice, TheSolidOfThreeAxes) {
  Treillis t(Target(30));
  t.layout();
  Raster g(800, 600);
  t.Paint(g);
  t.Placerx(g);
  const auto lines = Starting(g.Records(), "DrawLine");
  for (const char* line : {"DrawLine 253 517 418 517 #0000FF", "DrawLine 382 415 547 415 #0000FF",
                           "DrawLine 253 517 253 352 #FF0000", "DrawLine 382 415 382 250 #FF0000",
                           "DrawLine 253 517 382 415 #FF0000", "DrawLine 418 517 547 415 #FF0000",
                           "DrawLine 253 352 382 250 #FF0000", "DrawLine 418 352 547 250 #FF0000"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  EXPECT_EQ(lines.size(), 12u) << "two planes of four lines, four across";
  EXPECT_EQ(Starting(g.Records(), "DrawObject OvalShape").size(), 8u);
  EXPECT_EQ(Starting(g.Records(), "DrawObject OvalShape").back(), "DrawObject OvalShape 547 250.5");
  EXPECT_EQ(BoxFillAt(g.Records(), "253", "517"), "#FFFFFF") << "1";
  EXPECT_EQ(BoxFillAt(g.Records(), "547", "250"), "#FFFFFF") << "x";
}

TEST_F(Lattice, FillingANodeInTheCompletionGame) {
  Raster& g = PlainGame();
  Treillis t(Target(144));
  t.layout();
  t.Pos = {2, 1, 0};
  CanvasPicture().ClearRecords();
  t.RemplirDisque(g);
  EXPECT_EQ(Starting(g.Records(), "DrawString"), (std::vector<std::string>{"DrawString \"12\" 282 310 #000000 Helvetica 30"}));
  EXPECT_EQ(BoxFillAt(g.Records(), "300", "300"), "#FFFFFF");
  EXPECT_EQ(t.R->Width(), 48);
  EXPECT_EQ(t.Busy(2, 1, 0), 1);
  EXPECT_EQ(t.nbusy, 2);
  EXPECT_EQ(Starting(CanvasPicture().Records(), "DrawPicture 800x600 0 0").size(), 1u) << "the canvas shows it";
  EXPECT_EQ(host.refreshes, 1);
  // An occupied node is left alone: the same one, or 1.
  for (auto p : {std::array<std::int64_t, 3>{2, 1, 0}, {0, 0, 0}}) {
    g.ClearRecords();
    CanvasPicture().ClearRecords();
    t.Pos = p;
    t.RemplirDisque(g);
    EXPECT_TRUE(g.Records().empty());
    EXPECT_TRUE(CanvasPicture().Records().empty());
  }
  EXPECT_EQ(t.nbusy, 2);
  EXPECT_EQ(host.refreshes, 1);
}

TEST_F(Lattice, TheTargetIsLabelledOnlyOnceFilled) {
  Raster& g = PlainGame();
  Treillis t(Target(144));
  t.layout();
  t.Pos = {4, 2, 0};
  CanvasPicture().ClearRecords();
  t.RemplirDisque(g);
  EXPECT_TRUE(Starting(g.Records(), "DrawString").empty());
  EXPECT_EQ(t.Busy(4, 2, 0), 0);
  EXPECT_EQ(t.nbusy, 2);
  EXPECT_EQ(Starting(CanvasPicture().Records(), "DrawPicture").size(), 1u);
  t.rempli = true;
  t.RemplirDisque(g);
  EXPECT_EQ(Starting(g.Records(), "DrawString"), (std::vector<std::string>{"DrawString \"144\" 373 110 #000000 Helvetica 30"}));
  EXPECT_EQ(t.R->Width(), 66);
  EXPECT_EQ(t.Busy(4, 2, 0), 1);
}

// A box holds its number with 6 pixels on each side, is at least 40 wide,
// and never reaches the next node: the node's step (100 here) less 10; a
// longer number is written smaller to fit it.
TEST_F(Lattice, ALabelsBoxIsAtLeastFortyWideAndHoldsItsNumberClearOfTheNextNode) {
  Raster g(800, 600);
  Treillis t(Target(1000000));  // 2^6 * 5^6
  t.layout();
  ASSERT_EQ(t.w, 75);
  struct Case {
    std::string text;
    double width;
    const char* size;
  };
  // The recording surface gives each character 18 pixels at size 30; the
  // room is 65.
  for (const Case& c : {Case{"7", 40, "30"}, Case{"12", 48, "30"}, Case{"144", 64, "29.444"},
                        Case{"1 000 000", 64, "9.815"}}) {
    g.ClearRecords();
    t.PlacerInfo(g, c.text, Color(0xFFFFFFu), 100, 100);
    EXPECT_EQ(t.R->Width(), c.width) << c.text;
    const auto drawn = Starting(g.Records(), "DrawString");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NE(drawn[0].find(std::string("Helvetica ") + c.size), std::string::npos) << drawn[0];
  }
  // The blank box is sized on the current divisor's digits, ungrouped.
  t.Pos = {6, 6, 0};
  g.ClearRecords();
  t.PlacerInfo(g, "", Color(0xFFFFFFu), 100, 100);
  EXPECT_EQ(t.R->Width(), 65);
  EXPECT_TRUE(Starting(g.Records(), "DrawString").empty());
  // Filled in, that node reads with its digits grouped.
  Show(std::make_unique<Jeu>());
  t.rempli = true;
  t.RemplirDisque(g);
  EXPECT_EQ(Starting(g.Records(), "DrawString").size(), 1u);
  EXPECT_EQ(Starting(g.Records(), "DrawString").front().rfind("DrawString \"1 000 000\" ", 0), 0u);
}

TEST_F(Lattice, FillingTheWholeLattice) {
  Raster& g = PlainGame();
  Treillis t(Target(144));
  t.layout();
  t.Pos = {2, 1, 0};
  t.RemplirDisque(g);
  g.ClearRecords();
  CanvasPicture().ClearRecords();
  t.rempli = true;  // as the completion game does before filling
  t.Remplir(g);
  // The nodes not shown yet, the target included.
  std::set<std::string> texts;
  for (const std::string& s : Starting(g.Records(), "DrawString")) texts.insert(s.substr(12, s.find('"', 12) - 12));
  EXPECT_EQ(texts, (std::set<std::string>{"2", "3", "4", "6", "8", "9", "16", "18", "24", "36", "48", "72", "144"}));
  EXPECT_EQ(t.Pos, (std::array<std::int64_t, 3>{4, 2, 0}));
  EXPECT_TRUE(t.rempli);
  EXPECT_EQ(t.Busy(4, 2, 0), 1);
  // The canvas ends with the whole picture.
  EXPECT_FALSE(Starting(CanvasPicture().Records(), "DrawPicture 800x600 0 0").empty());
  EXPECT_EQ(Globals::can->BackgroundPicture->Pixel(385, 90), Color(0xFFFFFFu)) << "the target's box";
}

class LatticeInDivisorGame : public Lattice {
protected:
  Raster& DivisorGame() {
    auto& j = Show(std::make_unique<JeuInterdit>(2));
    j.layout();
    j.Jouer();
    return dynamic_cast<Raster&>(j.G1->Graphics());
  }
};

TEST_F(LatticeInDivisorGame, NodesAreLabelledAgainInTheirColour) {
  Raster& g = DivisorGame();
  Treillis t(Target(144));
  t.layout();
  g.ClearRecords();
  t.Remplir(g);
  EXPECT_EQ(Starting(g.Records(), "DrawString").size(), 14u) << "every node but the target";
  g.ClearRecords();
  t.Remplir(g);
  EXPECT_EQ(Starting(g.Records(), "DrawString").size(), 15u) << "then the target too";
  // An occupied node is labelled again, in its colour, and counted.
  t.Pos = {2, 1, 0};
  t.col(2, 1, 0) = Color(0xFF0000u);
  const std::int64_t before = t.nbusy;
  g.ClearRecords();
  t.RemplirDisque(g);
  EXPECT_EQ(BoxFillAt(g.Records(), "300", "300"), "#FF0000");
  EXPECT_EQ(t.nbusy, before + 1);
  t.col(2, 1, 0) = Color(0xFFFFFFu);
  g.ClearRecords();
  t.RemplirDisque(g);
  EXPECT_EQ(BoxFillAt(g.Records(), "300", "300"), "#FFFFFF");
}

TEST_F(Lattice, HiddenDivisorsAreShownOneAtATimeUntilNoneIsLeft) {
  Raster& g = PlainGame();
  Treillis t(Target(144));
  t.layout();
  // A press on the target first: it counts without showing anything.
  t.Pos = {4, 2, 0};
  t.RemplirDisque(g);
  std::set<std::tuple<std::int64_t, std::int64_t>> shown;
  for (int i = 0; i < 13; ++i) {
    t.EngendrerDiviseur(g);
    const auto node = std::make_tuple(t.Pos[0], t.Pos[1]);
    EXPECT_NE(node, std::make_tuple(std::int64_t{0}, std::int64_t{0}));
    EXPECT_NE(node, std::make_tuple(std::int64_t{4}, std::int64_t{2}));
    EXPECT_TRUE(shown.insert(node).second) << "a node already shown";
    EXPECT_EQ(t.Busy(t.Pos[0], t.Pos[1], 0), 1);
  }
  // Every node is shown but the target: nothing more, not even a repaint.
  g.ClearRecords();
  CanvasPicture().ClearRecords();
  const int refreshes = host.refreshes;
  const std::int64_t count = t.nbusy;
  t.EngendrerDiviseur(g);
  EXPECT_TRUE(g.Records().empty());
  EXPECT_TRUE(CanvasPicture().Records().empty());
  EXPECT_EQ(host.refreshes, refreshes);
  EXPECT_EQ(t.nbusy, count);
}

TEST_F(Lattice, BlankingANodeClearsItsMarkButNotTheTarget) {
  Raster& g = PlainGame();
  Treillis t(Target(144));
  t.layout();
  t.Pos = {2, 1, 0};
  t.RemplirDisque(g);
  g.ClearRecords();
  t.EffacerDisque(g);
  EXPECT_EQ(BoxFillAt(g.Records(), "300", "300"), "#FFFFFF");
  EXPECT_TRUE(Starting(g.Records(), "DrawString").empty());
  EXPECT_EQ(t.Busy(2, 1, 0), 0);
  EXPECT_EQ(t.nbusy, 2);
  // Shown again by a press.
  t.RemplirDisque(g);
  EXPECT_EQ(Starting(g.Records(), "DrawString").size(), 1u);
  g.ClearRecords();
  t.Pos = {4, 2, 0};
  t.EffacerDisque(g);
  EXPECT_TRUE(g.Records().empty());
}

}  // namespace
