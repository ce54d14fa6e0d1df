// The cross-products puzzle: its hidden grid, the picture at known pixels,
// the numbers dragged between the reserve and the cells, the exponent grid
// of the 3 x 4 size, and the verdicts.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "activities/GameFixtures.h"
#include "activities/JeuPrCro.h"
#include "app/Globals.h"

using ProdCro::JeuPrCro;

namespace {

class CrossProducts : public GameWorld {
protected:
  JeuPrCro& Started(std::int64_t size) {
    auto& j = Show(std::make_unique<JeuPrCro>(size));
    j.Jouer();
    return j;
  }
  // The pixel inside reserve square k, and inside cell (i, c).
  static std::pair<std::int64_t, std::int64_t> Reserve(const JeuPrCro& j, std::int64_t k) {
    return {j.ng + 36 * k + 5, 335};
  }
  static std::pair<std::int64_t, std::int64_t> Cell(const JeuPrCro& j, std::int64_t i, std::int64_t c) {
    return {j.deb + 60 * c + 5, 60 + 60 * i + 5};
  }
  static void Drag(JeuPrCro& j, std::pair<std::int64_t, std::int64_t> from, std::pair<std::int64_t, std::int64_t> to) {
    EXPECT_TRUE(j.MouseDown(from.first, from.second));
    j.MouseDrag(to.first, to.second);
    j.MouseUp(to.first, to.second);
  }
  // A number from the reserve into cell (i, c).
  static void Place(JeuPrCro& j, std::int64_t number, std::int64_t i, std::int64_t c) {
    Drag(j, Reserve(j, number - j.nd), Cell(j, i, c));
  }
  // A grid filled in at once, the reserve emptied to match.
  static void Fill(JeuPrCro& j, const JeuPrCro::Table& grid) {
    for (std::int64_t i = 0; i < j.nlig; ++i)
      for (std::int64_t c = 0; c < j.ncol; ++c) {
        j.data[i][c] = grid[i][c];
        if (grid[i][c] != -1) j.nombres[grid[i][c] - j.nd] = -1;
      }
  }
  static std::vector<std::string> Starting(const JeuPrCro& j, const std::string& start) {
    std::vector<std::string> out;
    for (const std::string& r : Records(j))
      if (r.rfind(start, 0) == 0) out.push_back(r);
    return out;
  }
  static std::string Text(std::int64_t v, std::int64_t x, std::int64_t y) {
    return "DrawString \"" + std::to_string(v) + "\" " + std::to_string(x) + " " + std::to_string(y) +
           " #000000 Helvetica 30";
  }
};

TEST_F(CrossProducts, TheHiddenGridHoldsEveryNumberOnce) {
  struct Size {
    std::int64_t size, cols, low, high;
  };
  for (const Size& s : {Size{3, 3, 1, 9}, Size{4, 4, 2, 13}}) {
    for (int seed = 1; seed <= 20; ++seed) {
      App->r->Seed(seed);
      JeuPrCro j(s.size);
      EXPECT_EQ(Globals::Tai, s.size);
      ASSERT_EQ(j.nlig, 3);
      ASSERT_EQ(j.ncol, s.cols);
      std::multiset<std::int64_t> numbers;
      for (int i = 0; i < 3; ++i) {
        std::int64_t row = 1;
        for (int c = 0; c < s.cols; ++c) {
          numbers.insert(j.resu[i][c]);
          row *= j.resu[i][c];
        }
        EXPECT_EQ(j.lig[i], row);
      }
      for (int c = 0; c < s.cols; ++c) EXPECT_EQ(j.col[c], j.resu[0][c] * j.resu[1][c] * j.resu[2][c]);
      std::multiset<std::int64_t> all;
      for (std::int64_t v = s.low; v <= s.high; ++v) all.insert(v);
      EXPECT_EQ(numbers, all);
      for (int k = 0; k < 3 * s.cols; ++k) EXPECT_EQ(j.nombres[k], s.low + k);
      EXPECT_EQ(j.data[2][s.cols - 1], -1);
    }
  }
}

TEST_F(CrossProducts, TheThreeByThreePicture) {
  JeuPrCro& j = Started(3);
  EXPECT_EQ(j.deb, 300);
  EXPECT_EQ(j.ng, 240);
  const auto shapes = Starting(j, "DrawObject FigureShape");
  auto has = [&](int x, int y) {
    return std::count(shapes.begin(), shapes.end(),
                      "DrawObject FigureShape " + std::to_string(x) + " " + std::to_string(y));
  };
  for (int x : {290, 350, 410})
    for (int y : {50, 110, 170}) EXPECT_EQ(has(x, y), 1) << "frame " << x << "," << y;
  for (int x : {300, 360, 420})
    for (int y : {60, 120, 180}) EXPECT_EQ(has(x, y), 1) << "cell " << x << "," << y;
  for (int k = 0; k < 9; ++k) EXPECT_EQ(has(240 + 36 * k, 330), 1) << "reserve " << k;
  EXPECT_EQ(shapes.size(), 27u) << "no exponent grid, no divisor square";
  const auto texts = Starting(j, "DrawString");
  std::vector<std::string> expected;
  for (int i = 0; i < 3; ++i) expected.push_back(Text(j.lig[i], 485, 100 + 60 * i));
  for (int c = 0; c < 3; ++c) expected.push_back(Text(j.col[c], 300 + 60 * c, c % 2 ? 280 : 260));
  for (int k = 0; k < 9; ++k) expected.push_back(Text(k + 1, 250 + 36 * k, 359));
  EXPECT_EQ(texts, expected);
  // An odd width is truncated.
  Canvas(801, 600);
  j.Jouer();
  EXPECT_EQ(j.deb, 300);
}

TEST_F(CrossProducts, TheThreeByFourPicture) {
  JeuPrCro& j = Started(4);
  EXPECT_EQ(j.deb, 275);
  EXPECT_EQ(j.ng, 165);
  const auto shapes = Starting(j, "DrawObject FigureShape");
  auto has = [&](int x, int y) {
    return std::count(shapes.begin(), shapes.end(),
                      "DrawObject FigureShape " + std::to_string(x) + " " + std::to_string(y));
  };
  for (int x : {265, 325, 385, 445}) {
    EXPECT_EQ(has(x, 50), 1);
    EXPECT_EQ(has(x, 400), 1) << "the exponent grid's frame";
    EXPECT_EQ(has(x + 10, 410), 1) << "its cells";
  }
  EXPECT_EQ(has(195, 410), 1) << "the divisor square";
  EXPECT_EQ(has(165 + 36 * 11, 330), 1) << "the last reserve square";
  const auto texts = Starting(j, "DrawString");
  for (int c = 0; c < 4; ++c)
    EXPECT_NE(std::find(texts.begin(), texts.end(), Text(j.col[c], 275 + 60 * c, c % 2 ? 280 : 260)), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), Text(j.lig[0], 520, 100)), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), Text(2, 175, 359)), texts.end()) << "one digit: 10 right";
  // Two digits are wider than the square less its margins (36 pixels at 18
  // a character): smaller, centred.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "DrawString \"10\" 456 359 #000000 Helvetica 25"), texts.end())
      << "two: fitted";
  EXPECT_EQ(texts.size(), 3u + 4u + 12u) << "no exponents without a divisor";
}

TEST_F(CrossProducts, NumbersMoveBetweenTheReserveAndTheCells) {
  JeuPrCro& j = Started(3);
  // A press on the reserve takes the number; the drag carries it.
  const auto [rx, ry] = Reserve(j, 0);
  EXPECT_TRUE(j.MouseDown(rx, ry));
  EXPECT_EQ(j.TravelNumber(), 1);
  EXPECT_EQ(j.nombres[0], -1);
  EXPECT_EQ(j.G1->st->Text(), "1");
  j.MouseDrag(400, 250);
  EXPECT_EQ(j.G1->st->X(), 400);
  // Released 20 pixels right of and below the white square, still in.
  j.MouseUp(j.deb + 59, 60 + 59);
  EXPECT_EQ(j.data[0][0], 1);
  EXPECT_EQ(j.TravelNumber(), -1);
  const auto texts = Starting(j, "DrawString");
  EXPECT_NE(std::find(texts.begin(), texts.end(), Text(1, 310, 90)), texts.end());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), Text(1, 250, 359)), texts.end()) << "its reserve square is empty";
  EXPECT_EQ(Globals::can->BackgroundPicture->Pixel(305, 65), Color(0xFFFFFFu));

  // Presses on an empty cell or on the empty reserve square pick nothing.
  for (auto at : {Cell(j, 1, 1), Reserve(j, 0)}) {
    EXPECT_TRUE(j.MouseDown(at.first, at.second));
    EXPECT_EQ(j.TravelNumber(), -1);
  }
  j.MouseUp(0, 0);

  // Taken from its cell onto an occupied one: back to the reserve, and
  // the first cell stays empty.
  Place(j, 5, 0, 1);
  Drag(j, Cell(j, 0, 0), Cell(j, 0, 1));
  EXPECT_EQ(j.data[0][0], -1);
  EXPECT_EQ(j.data[0][1], 5);
  EXPECT_EQ(j.nombres[0], 1);
  // Released where it came from: back in its cell.
  Drag(j, Cell(j, 0, 1), Cell(j, 0, 1));
  EXPECT_EQ(j.data[0][1], 5);
  EXPECT_EQ(j.nombres[4], -1);
  // Anywhere else, and on the divisor square's place at this size.
  Drag(j, Reserve(j, 2), {5, 5});
  EXPECT_EQ(j.nombres[2], 3);
  Drag(j, Reserve(j, 2), {j.deb - 70, 420});
  EXPECT_EQ(j.nombres[2], 3);
  EXPECT_EQ(j.pdiv, -1);
}

TEST_F(CrossProducts, TheWholePictureCanFollowTheMouse) {
  JeuPrCro& j = Started(3);
  auto& canvas = dynamic_cast<Raster&>(Globals::can->BackgroundPicture->Graphics());
  canvas.ClearRecords();
  j.MouseDragReal(100, 100);
  EXPECT_TRUE(canvas.Records().empty()) << "nothing carried";
  const auto [rx, ry] = Reserve(j, 3);
  j.MouseDown(rx, ry);
  j.MouseDragReal(123.5, 200);
  ASSERT_GE(canvas.Records().size(), 2u);
  EXPECT_EQ(canvas.Records().front(), "DrawPicture 800x600 0 0 800 600");
  EXPECT_EQ(canvas.Records()[1], "DrawObject StringShape 123.5 200");
  EXPECT_EQ(j.G1->st->Text(), "4");
}

TEST_F(CrossProducts, TheExponentGridShowsADivisorsPowers) {
  JeuPrCro& j = Started(4);
  // 8, 12 and 7 in the first row, then 2 onto the divisor square.
  Place(j, 8, 0, 0);
  Place(j, 12, 0, 1);
  Place(j, 7, 0, 2);
  Drag(j, Reserve(j, 0), {j.deb - 80 + 50, 410 + 50});
  EXPECT_EQ(j.pdiv, 2);
  EXPECT_EQ(j.nombres[0], 2) << "back in the reserve";
  EXPECT_EQ(j.cases[0][0], 3);
  EXPECT_EQ(j.cases[0][1], 2);
  EXPECT_EQ(j.cases[0][2], 0);
  EXPECT_EQ(j.cases[0][3], -1);
  EXPECT_EQ(j.cases[1][0], -1);
  auto power = [](std::int64_t n) {
    std::int64_t e = 0;
    for (; n % 2 == 0; n /= 2) ++e;
    return e;
  };
  for (int i = 0; i < 3; ++i) EXPECT_EQ(j.ligp[i], power(j.lig[i]));
  for (int c = 0; c < 4; ++c) EXPECT_EQ(j.colp[c], power(j.col[c]));
  auto shown = [&](std::int64_t v, std::int64_t x, std::int64_t y) {
    const auto texts = Starting(j, "DrawString");
    return std::find(texts.begin(), texts.end(), Text(v, x, y)) != texts.end();
  };
  EXPECT_TRUE(shown(3, 285, 440));
  EXPECT_TRUE(shown(2, 345, 440));
  EXPECT_TRUE(shown(0, 405, 440));
  EXPECT_TRUE(shown(2, 205, 440)) << "the divisor in its square";
  EXPECT_TRUE(shown(j.ligp[1], 520, 500));
  EXPECT_TRUE(shown(j.colp[3], 460, 620));
  // The 12 taken out and dropped outside: its cell empties in both grids.
  Drag(j, Cell(j, 0, 1), {790, 590});
  EXPECT_EQ(j.cases[0][1], -1);
  // A click on the divisor square with nothing carried clears the view.
  j.MouseDown(j.deb - 70, 420);
  j.MouseUp(j.deb - 70, 420);
  EXPECT_EQ(j.pdiv, -1);
  EXPECT_EQ(j.cases[0][0], -1);
  EXPECT_EQ(Starting(j, "DrawString").size(), 3u + 4u + 10u + 2u) << "products, the reserve and two placed";
  // A restart empties the grid and keeps the divisor.
  Drag(j, Reserve(j, 1), {j.deb - 70, 420});
  ASSERT_EQ(j.pdiv, 3);
  j.Jouer();
  EXPECT_EQ(j.pdiv, 3);
  EXPECT_EQ(j.data[0][0], -1);
  EXPECT_EQ(j.nombres[6], 8);
  EXPECT_TRUE(shown(j.ligp[0], 520, 440));
}

TEST_F(CrossProducts, Verdicts) {
  JeuPrCro& j = Started(3);
  // Two arrangements with the same products.
  j.resu = {{1, 2, 3, 0, 0}, {4, 5, 7, 0, 0}, {8, 9, 6, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}};
  j.calculernombres();
  const JeuPrCro::Table other{{1, 3, 2}, {4, 5, 7}, {8, 6, 9}};
  // One cell short.
  Fill(j, {{1, 2, 3}, {4, 5, 7}, {8, 9, -1}});
  j.Valider();
  EXPECT_EQ(Verdicts().back(), "Désolé, la solution n'est pas correcte");
  EXPECT_TRUE(j.drapvalid);
  Place(j, 6, 2, 2);  // the last one dragged in
  j.Valider();
  EXPECT_EQ(Verdicts().back(), "Félicitations, tout est correct");
  EXPECT_TRUE(j.sol1);
  EXPECT_EQ(j.data[2][2], 6) << "the grid stays";
  j.Jouer();
  EXPECT_FALSE(j.sol1);
  EXPECT_FALSE(j.drapvalid);
  Fill(j, other);
  j.Valider();
  EXPECT_EQ(Verdicts().back(), "Félicitations, votre solution est correcte et différente de la mienne!");
  EXPECT_FALSE(j.sol1);
  EXPECT_TRUE(j.sol2);
  // A full grid with wrong products.
  j.Jouer();
  Fill(j, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  j.Valider();
  EXPECT_EQ(Verdicts().back(), "Désolé, la solution n'est pas correcte");
  EXPECT_EQ(std::count(Verdicts().begin(), Verdicts().end(), "Votre solution n'est pas valide"), 0);
}

}  // namespace
