// The cube-products puzzle: the numbers of each level, the hidden
// arrangement and its face products, the cube and the nets at known
// pixels, numbers dragged onto the vertices, and the verdicts.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include <algorithm>
#include <array>
#include <numeric>
#include <set>

#include "activities/GameFixtures.h"
#include "activities/JeuPrCub.h"
#include "app/AppWindow.h"
#include "app/Globals.h"

using ProdCro::JeuPrCub;

namespace {

using Net = std::array<std::pair<std::int64_t, std::int64_t>, 6>;

const Net kCross{{{55, 132}, {143, 132}, {231, 132}, {319, 132}, {143, 220}, {143, 44}}};
const Net kNet2{{{143, 132}, {231, 132}, {319, 44}, {55, 132}, {407, 44}, {231, 44}}};
const Net kStairs{{{55, 200}, {143, 200}, {231, 112}, {231, 24}, {319, 24}, {143, 112}}};

class CubeProducts : public GameWorld {
protected:
  void SetUp() override {
    GameWorld::SetUp();
    Canvas(1000, 800);
    Globals::Niv = 0;
    Globals::Tai = 3;
  }
  JeuPrCub& Started() {
    auto& j = Show(std::make_unique<JeuPrCub>(3));
    j.Jouer();
    return j;
  }
  static Net NetOf(const JeuPrCub& j) {
    Net n;
    for (std::size_t s = 0; s < 6; ++s) n[s] = {j.posx[s], j.posy[s]};
    return n;
  }
  static std::pair<std::int64_t, std::int64_t> Vertex(const JeuPrCub& j, int i, int jj, int k) {
    return {j.absci[i][jj][k], j.Ordo[i][jj][k]};
  }
  static std::pair<std::int64_t, std::int64_t> Square(const JeuPrCub& j, int s) {
    return {j.depbarx + 40 * s + 20, j.depbary + 20};
  }
  static void Drag(JeuPrCub& j, std::pair<std::int64_t, std::int64_t> from, std::pair<std::int64_t, std::int64_t> to) {
    EXPECT_TRUE(j.MouseDown(from.first, from.second));
    j.MouseDrag(to.first, to.second);
    j.MouseUp(to.first, to.second);
  }
  static std::vector<std::string> Texts(const JeuPrCub& j) {
    std::vector<std::string> out;
    for (const std::string& r : Records(j))
      if (r.rfind("DrawString", 0) == 0) out.push_back(r);
    return out;
  }
  static bool Shows(const JeuPrCub& j, std::int64_t v, const std::string& x, const std::string& y) {
    const auto t = Texts(j);
    return std::find(t.begin(), t.end(), "DrawString \"" + std::to_string(v) + "\" " + x + " " + y +
                                             " #000000 Helvetica 30") != t.end();
  }
  // v written on baseline y at x as the layout places it when it fits its
  // box (from left, room wide, less 3 on each side); smaller and centred
  // in the box when it does not.  The recording surface gives each
  // character 18 pixels at size 30.
  static bool ShowsInBox(const JeuPrCub& j, std::int64_t v, double x, double y, double left, double room) {
    const std::string text = std::to_string(v);
    const double wide = 18.0 * static_cast<double>(text.size());
    if (wide <= room - 6) return Shows(j, v, Num(x), Num(y));
    const double size = 30 * (room - 6) / wide;
    const std::string prefix = "DrawString \"" + text + "\" " + Num(left + 3) + " " + Num(y) + " #000000 Helvetica ";
    for (const std::string& r : Texts(j))
      if (r.rfind(prefix, 0) == 0 && std::fabs(std::stod(r.substr(prefix.size())) - size) < 1e-3) return true;
    return false;
  }
  static std::string Num(double v) {
    std::ostringstream o;
    o << v;
    return o.str();
  }
  static void Fill(JeuPrCub& j, const JeuPrCub::Cube& cube) {
    j.data = cube;
    for (auto& n : j.nombres) n = -1;
  }
};

TEST_F(CubeProducts, LevelsGiveTheirNumbers) {
  struct Case {
    std::int64_t level;
    std::vector<std::int64_t> factors;
  };
  for (const Case& c : {Case{1, {1, 2, 3, 4, 5, 6, 7, 8}}, Case{0, {2, 3, 5, 7, 11, 13, 17, 19}},
                        Case{2, {2, 3, 5, 7, 11, 13, 17, 19}}}) {
    Globals::Niv = c.level;
    JeuPrCub j(3);
    EXPECT_EQ(j.facteurs, c.factors) << c.level;
    EXPECT_EQ(j.nombres, c.factors);
  }
}

TEST_F(CubeProducts, TheHiddenArrangementAndItsFaces) {
  Globals::Niv = 1;
  for (int seed = 1; seed <= 20; ++seed) {
    App->r->Seed(seed);
    JeuPrCub j(3);
    std::multiset<std::int64_t> placed;
    for (auto& plane : j.resu)
      for (auto& row : plane)
        for (std::int64_t v : row) placed.insert(v);
    EXPECT_EQ(placed, std::multiset<std::int64_t>(j.facteurs.begin(), j.facteurs.end()));
    EXPECT_EQ(j.lat[0] * j.lat[1], 40320);
    EXPECT_EQ(j.front[0] * j.front[1], 40320);
    EXPECT_EQ(j.horiz[0] * j.horiz[1], 40320);
    EXPECT_EQ(j.lat[1], j.resu[1][0][0] * j.resu[1][0][1] * j.resu[1][1][0] * j.resu[1][1][1]);
    EXPECT_EQ(j.front[0], j.resu[0][0][0] * j.resu[0][0][1] * j.resu[1][0][0] * j.resu[1][0][1]);
    EXPECT_EQ(j.horiz[1], j.resu[0][0][1] * j.resu[0][1][1] * j.resu[1][0][1] * j.resu[1][1][1]);
    for (auto& plane : j.data)
      for (auto& row : plane)
        for (std::int64_t v : row) EXPECT_EQ(v, -1);
  }
  // The size asked for is not the puzzle's: the shown products read the
  // current size.
  Globals::Tai = 6;
  JeuPrCub j(3);
  EXPECT_EQ(Globals::Tai, 6);
}

TEST_F(CubeProducts, TheCubeOnAThousandByEightHundredCanvas) {
  App->FileName = "Vorlas17_1";
  JeuPrCub& j = Started();
  EXPECT_DOUBLE_EQ(j.cotecube, 220);
  EXPECT_EQ(j.depax, 250);
  EXPECT_EQ(j.depay, 650);
  EXPECT_EQ(j.depbx, 360);
  EXPECT_EQ(j.depby, 540);
  EXPECT_EQ(Vertex(j, 0, 0, 0), std::make_pair(std::int64_t{250}, std::int64_t{650}));
  EXPECT_EQ(Vertex(j, 1, 0, 1), std::make_pair(std::int64_t{470}, std::int64_t{430}));
  EXPECT_EQ(Vertex(j, 0, 1, 0), std::make_pair(std::int64_t{360}, std::int64_t{540}));
  EXPECT_EQ(Vertex(j, 1, 1, 1), std::make_pair(std::int64_t{580}, std::int64_t{320}));
  EXPECT_EQ(j.depbarx, 250);
  EXPECT_EQ(j.depbary, 720);
  EXPECT_EQ(NetOf(j), kCross) << "the cross on this page";
  EXPECT_TRUE(Recorded(j, "DrawObject FigureShape 470 356.667")) << "two thirds along the top diagonal";
  EXPECT_TRUE(Recorded(j, "DrawLine 250 430 580 320 #000000"));
  EXPECT_TRUE(Recorded(j, "DrawObject FigureShape 223 44")) << "the net's arrow head";
  EXPECT_EQ(CountStarting(j, "DrawObject OvalShape"), 8);
  for (int s = 0; s < 8; ++s)
    EXPECT_TRUE(Recorded(j, "DrawObject FigureShape " + std::to_string(250 + 40 * s) + " 720")) << "reserve " << s;
  // Numbers below 10 at 0.3 of their square, above at 0.18.
  EXPECT_TRUE(Shows(j, 2, "262", "752"));
  EXPECT_TRUE(ShowsInBox(j, 11, 417.2, 752, 410, 40)) << "square 4";
  // Three products at size 3, in squares 2, 1 and 5, 88 wide; square 5's
  // baseline is 99.
  EXPECT_TRUE(ShowsInBox(j, j.horiz[1], 143 + j.dx(j.horiz[1]), 99, 143, 88));
  EXPECT_TRUE(ShowsInBox(j, j.lat[1], 231 + j.dx(j.lat[1]), 187, 231, 88));
  EXPECT_TRUE(ShowsInBox(j, j.front[0], 143 + j.dx(j.front[0]), 187, 143, 88));
  EXPECT_EQ(Texts(j).size(), 8u + 3u);
  // At size 6 all six; the picture is the same each time it is made.
  Globals::Tai = 6;
  j.CreateGril();
  const auto once = Records(j);
  j.CreateGril();
  EXPECT_EQ(Records(j), once);
  EXPECT_EQ(Texts(j).size(), 8u + 6u);
  EXPECT_TRUE(ShowsInBox(j, j.horiz[0], 143 + j.dx(j.horiz[0]), 275, 143, 88));
}

TEST_F(CubeProducts, OtherPagesDrawAnyOfTheThreeNets) {
  App->FileName = "Vorlas17_2";
  std::set<int> seen;
  for (int seed = 1; seed <= 30 && seen.size() < 3; ++seed) {
    App->r->Seed(seed);
    JeuPrCub j(3);
    const Net n = NetOf(j);
    if (n == kCross) seen.insert(1);
    else if (n == kNet2) seen.insert(2);
    else if (n == kStairs) seen.insert(3);
    else ADD_FAILURE() << "seed " << seed << ": an unknown net";
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(CubeProducts, ProductOffsets) {
  JeuPrCub j(3);
  for (auto [n, d] : {std::pair{-5, 15}, {0, 15}, {999, 15}, {1000, 10}, {10000, 10}, {10001, 3}}) EXPECT_EQ(j.dx(n), d) << n;
}

TEST_F(CubeProducts, NumbersGoOntoVerticesAndBack) {
  JeuPrCub& j = Started();
  // On the shared edge of the first two squares the left one is taken.
  EXPECT_TRUE(j.MouseDown(290, 730));
  EXPECT_EQ(j.TravelNumber(), 2);
  EXPECT_EQ(j.G1->st->Text(), "2");
  j.MouseDrag(300, 300);
  EXPECT_EQ(j.G1->st->X(), 300);
  // Released 25 pixels off the vertex, still on it.
  j.MouseUp(250 + 25, 650 - 25);
  EXPECT_EQ(j.data[0][0][0], 2);
  EXPECT_EQ(j.nombres[0], -1);
  EXPECT_TRUE(Shows(j, 2, "240", "660"));
  EXPECT_FALSE(Shows(j, 2, "262", "752")) << "its square is empty";
  // Its square gives nothing now.
  EXPECT_TRUE(j.MouseDown(270, 730));
  EXPECT_EQ(j.TravelNumber(), -1);
  j.MouseUp(270, 730);
  // Onto an occupied vertex: back to the reserve, nothing exchanged.
  Drag(j, Square(j, 5), Vertex(j, 0, 0, 0));
  EXPECT_EQ(j.data[0][0][0], 2);
  EXPECT_EQ(j.nombres[5], 13);
  // From a vertex to another, to itself, and to nowhere.
  Drag(j, Vertex(j, 0, 0, 0), Vertex(j, 1, 1, 1));
  EXPECT_EQ(j.data[0][0][0], -1);
  EXPECT_EQ(j.data[1][1][1], 2);
  Drag(j, Vertex(j, 1, 1, 1), Vertex(j, 1, 1, 1));
  EXPECT_EQ(j.data[1][1][1], 2);
  Drag(j, Square(j, 4), Vertex(j, 1, 0, 1));
  EXPECT_TRUE(Shows(j, 11, "450", "440")) << "two digits start 20 left";
  Drag(j, Vertex(j, 1, 1, 1), {990, 10});
  EXPECT_EQ(j.data[1][1][1], -1);
  EXPECT_EQ(j.nombres[0], 2);
  // A press on nothing changes nothing, and the release redraws.
  const auto before = j.data;
  const auto* picture = j.G1.get();
  Drag(j, {5, 5}, {250, 650});
  EXPECT_EQ(j.data, before);
  EXPECT_NE(j.G1.get(), picture);
}

TEST_F(CubeProducts, Verdicts) {
  Globals::Niv = 1;
  // A puzzle of the numbers 1 to 8 with another placement of the same six
  // products.
  std::unique_ptr<JeuPrCub> game;
  JeuPrCub::Cube other{};
  for (int seed = 1; !game && seed < 200; ++seed) {
    App->r->Seed(seed);
    auto j = std::make_unique<JeuPrCub>(3);
    std::array<std::int64_t, 8> p{1, 2, 3, 4, 5, 6, 7, 8};
    do {
      JeuPrCub::Cube c{};
      for (int n = 0; n < 8; ++n) c[n & 1][(n >> 1) & 1][n >> 2] = p[static_cast<std::size_t>(n)];
      if (c == j->resu) continue;
      auto face = [&](int axis, int side) {
        std::int64_t v = 1;
        for (int n = 0; n < 8; ++n)
          if (((n >> axis) & 1) == side) v *= c[n & 1][(n >> 1) & 1][n >> 2];
        return v;
      };
      if (face(0, 0) == j->lat[0] && face(0, 1) == j->lat[1] && face(1, 0) == j->front[0] &&
          face(1, 1) == j->front[1] && face(2, 0) == j->horiz[0] && face(2, 1) == j->horiz[1]) {
        other = c;
        game = std::move(j);
        break;
      }
    } while (std::next_permutation(p.begin(), p.end()));
  }
  ASSERT_NE(game, nullptr);
  JeuPrCub& j = Show(std::move(game));
  j.Jouer();
  j.Valider();
  EXPECT_EQ(Verdicts().back(), "Désolé, la solution n'est pas correcte") << "nothing placed";
  EXPECT_EQ(j.l[0], 1);
  // One vertex short of the hidden arrangement: a negative product.
  JeuPrCub::Cube almost = j.resu;
  almost[1][1][1] = -1;
  Fill(j, almost);
  j.Valider();
  EXPECT_EQ(Verdicts().back(), "Désolé, la solution n'est pas correcte");
  EXPECT_LT(j.l[1], 0);
  // The last number dragged in.
  const std::int64_t last = j.resu[1][1][1];
  const auto s = std::find(j.facteurs.begin(), j.facteurs.end(), last) - j.facteurs.begin();
  j.nombres[static_cast<std::size_t>(s)] = last;
  Drag(j, Square(j, static_cast<int>(s)), Vertex(j, 1, 1, 1));
  j.Valider();
  EXPECT_EQ(Verdicts().back(), "Félicitations, tout est correct");
  Fill(j, other);
  j.Valider();
  EXPECT_EQ(Verdicts().back(), "Félicitations, votre solution est correcte et différente de la mienne!");
  EXPECT_FALSE(j.sol1);
  EXPECT_TRUE(j.sol2);
  // Started over: empty, and the same arrangement accepted again.
  j.Jouer();
  EXPECT_FALSE(j.sol2);
  EXPECT_EQ(j.nombres, j.facteurs);
  Fill(j, j.resu);
  j.Valider();
  EXPECT_EQ(Verdicts().back(), "Félicitations, tout est correct");
}

TEST_F(CubeProducts, StartingHidesTheWindowsLists) {
  AppWindow& w = AppWindow::Get();
  Canvas(1000, 800);
  w.Listbox1().Visible = true;
  w.Listbox2().Visible = true;
  Started();
  EXPECT_FALSE(w.Listbox1().Visible);
  EXPECT_FALSE(w.Listbox2().Visible);
}

}  // namespace
