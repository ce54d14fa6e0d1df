// The flowchart puzzle: its layout from the canvas, the letters dragged
// between the row and the answer squares, the verdicts, and where the
// five flowcharts are drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <sstream>

#include "activities/GameFixtures.h"
#include "activities/JeuOrga.h"

using ProdCro::JeuOrga;

namespace {

using Point = std::pair<std::int64_t, std::int64_t>;

class Flowcharts : public GameWorld {
protected:
  JeuOrga& Started() {
    auto& j = Show(std::make_unique<JeuOrga>());
    j.Jouer();
    return j;
  }
  // Inside square i of the letter row, and inside answer square j.
  static Point Row(const JeuOrga& j, int i) {
    return {static_cast<std::int64_t>(j.startgrille.x) + 50 * i + 25, static_cast<std::int64_t>(j.startgrille.y) + 25};
  }
  static Point Answer(const JeuOrga& j, int k) {
    return {static_cast<std::int64_t>(j.cg[k].x) + 25, static_cast<std::int64_t>(j.cg[k].y) + 25};
  }
  static void Drag(JeuOrga& j, Point from, Point to) {
    EXPECT_TRUE(j.MouseDown(from.first, from.second));
    j.MouseDrag(to.first, to.second);
    j.MouseUp(to.first, to.second);
  }
  static std::array<std::string, 5> Row(const JeuOrga& j) { return j.lettres; }
  // The outline drawn right after the object recorded as `at`: its
  // bounding box (left, top, right, bottom), and whether it was found.
  static bool Box(const std::vector<std::string>& records, const std::string& at, std::array<double, 4>& box) {
    for (std::size_t i = 0; i + 1 < records.size(); ++i) {
      if (records[i] != at || records[i + 1].rfind("Path", 0) != 0) continue;
      box = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), -1e9, -1e9};
      std::istringstream in(records[i + 1]);
      std::string word;
      while (in >> word) {
        const auto comma = word.find(',');
        if (comma == std::string::npos) continue;
        const double x = std::stod(word.substr(0, comma)), y = std::stod(word.substr(comma + 1));
        box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
      }
      return true;
    }
    return false;
  }
};

TEST_F(Flowcharts, TheLayoutComesFromTheCanvas) {
  Canvas(1000, 800);
  JeuOrga j;
  EXPECT_EQ(j.ww, 125);
  EXPECT_EQ(j.hh, 71);
  EXPECT_EQ(j.startgrille, BasicPoint(380, 732));
  const std::array<BasicPoint, 5> corners{BasicPoint(598, 0), BasicPoint(225, 0), BasicPoint(445, 148),
                                          BasicPoint(685, 364.5), BasicPoint(300, 434)};
  EXPECT_EQ(j.cg, corners);
  EXPECT_EQ(j.data, (std::array<std::string, 5>{"A", "B", "C", "D", "E"}));
  EXPECT_EQ(j.s4.Text(), "a ≠ 12");
  EXPECT_EQ(j.s9.Text(), " non");
  EXPECT_EQ(j.s14.Text(), "k = k+1");
  EXPECT_EQ(j.s1.TextSize(), 20);
  // A later canvas size does not move it.
  Canvas(600, 400);
  j.Jouer();
  EXPECT_EQ(j.startgrille, BasicPoint(380, 732));
}

TEST_F(Flowcharts, AnswerSquaresAreHitFromTheirTruncatedCorner) {
  // A canvas the layout fits, whose squares start half a pixel down.
  Canvas(800, 750);
  JeuOrga& j = Started();
  ASSERT_EQ(j.hh, 67);
  ASSERT_EQ(j.cg[3], BasicPoint(560, 342.5));
  Drag(j, Row(j, 3), Answer(j, 3));
  ASSERT_EQ(j.enig[3], "D");
  EXPECT_TRUE(j.MouseDown(570, 393));
  EXPECT_EQ(j.enig[3], "D") << "below the zone";
  j.MouseUp(570, 393);
  EXPECT_TRUE(j.MouseDown(570, 342));
  EXPECT_EQ(j.enig[3], "");
  EXPECT_EQ(j.travel, JeuOrga::Travel(std::string("D")));
  EXPECT_TRUE(j.drapret);
  j.MouseUp(560, 392);
  EXPECT_EQ(j.enig[3], "D") << "the zone's lower edge";
  EXPECT_FALSE(j.drapret);
}

TEST_F(Flowcharts, Verdicts) {
  JeuOrga& j = Started();
  EXPECT_EQ(Row(j), (std::array<std::string, 5>{"A", "B", "C", "D", "E"}));
  EXPECT_EQ(j.enig, (std::array<std::string, 5>{}));
  j.Valider();
  EXPECT_EQ(Verdicts().back(), "Désolé, la solution n'est pas correcte");
  // Four right, one empty.
  for (int k = 0; k < 4; ++k) Drag(j, Row(j, k), Answer(j, k));
  j.Valider();
  EXPECT_EQ(Verdicts().back(), "Désolé, la solution n'est pas correcte");
  Drag(j, Row(j, 4), Answer(j, 4));
  EXPECT_EQ(Row(j), (std::array<std::string, 5>{" ", " ", " ", " ", " "}));
  j.Valider();
  EXPECT_EQ(Verdicts().back(), "Félicitations, tout est correct");
  EXPECT_TRUE(j.sol1);
  EXPECT_TRUE(j.sol2);
  // B and C swapped through the row.
  Drag(j, Answer(j, 1), {5, 595});
  Drag(j, Answer(j, 2), Answer(j, 1));
  Drag(j, Row(j, 1), Answer(j, 2));
  EXPECT_EQ(j.enig, (std::array<std::string, 5>{"A", "C", "B", "D", "E"}));
  j.Valider();
  EXPECT_EQ(Verdicts().back(), "Désolé, la solution n'est pas correcte");
  EXPECT_FALSE(j.sol2);
}

TEST_F(Flowcharts, LettersMoveBetweenTheRowAndTheSquares) {
  JeuOrga& j = Started();
  // A press on a letter takes it; the label follows the mouse.
  const auto [x, y] = Row(j, 0);
  EXPECT_TRUE(j.MouseDown(x, y));
  EXPECT_EQ(j.lettres[0], " ");
  EXPECT_EQ(j.G1->st->Text(), "A");
  j.MouseDrag(200, 100);
  EXPECT_EQ(j.G1->st->X(), 200);
  j.MouseUp(Answer(j, 2).first, Answer(j, 2).second);
  EXPECT_EQ(j.enig[2], "A");
  EXPECT_TRUE(j.travel == JeuOrga::Travel(std::string()));
  // Onto a filled square: back to its own square of the row.
  Drag(j, Row(j, 1), Answer(j, 2));
  EXPECT_EQ(j.enig[2], "A");
  EXPECT_EQ(j.lettres[1], "B");
  // From square 2 to the empty square 4; the row does not change.
  Drag(j, Answer(j, 2), Answer(j, 4));
  EXPECT_EQ(j.enig[2], "");
  EXPECT_EQ(j.enig[4], "A");
  EXPECT_EQ(Row(j), (std::array<std::string, 5>{" ", "B", "C", "D", "E"}));
  // From a square to nowhere: "D" to the fourth square of the row.
  Drag(j, Row(j, 3), Answer(j, 0));
  Drag(j, Answer(j, 0), {790, 5});
  EXPECT_EQ(j.enig[0], "");
  EXPECT_EQ(j.lettres[3], "D");
  // A press on the empty row square takes nothing; the release leaves the
  // answer square empty.
  Drag(j, Row(j, 0), Answer(j, 1));
  EXPECT_EQ(j.enig[1], "");
  // A click on a letter puts it straight back.
  Drag(j, Row(j, 2), Row(j, 2));
  EXPECT_EQ(j.lettres[2], "C");
}

TEST_F(Flowcharts, ThePressOnASharedBorderTriesTheLeftSquareFirst) {
  JeuOrga& j = Started();
  const auto border = static_cast<std::int64_t>(j.startgrille.x) + 50;
  const auto y = static_cast<std::int64_t>(j.startgrille.y) + 10;
  j.MouseDown(border, y);
  EXPECT_EQ(j.travel, JeuOrga::Travel(std::string("A")));
  j.MouseUp(Answer(j, 0).first, Answer(j, 0).second);
  j.MouseDown(border, y);
  EXPECT_EQ(j.travel, JeuOrga::Travel(std::string("B"))) << "the left one's letter is away";
}

TEST_F(Flowcharts, TheRowAndTheSquaresAreDrawn) {
  Canvas(800, 750);
  JeuOrga& j = Started();
  Drag(j, Row(j, 2), Answer(j, 3));
  const double rx = j.startgrille.x, ry = j.startgrille.y;
  for (int i = 0; i < 5; ++i) {
    std::ostringstream at;
    at << "DrawString \"" << (i == 2 ? " " : j.data[i]) << "\" " << rx + 15 + 50 * i << " " << ry + 35
       << " #000000 Helvetica 30";
    EXPECT_TRUE(Recorded(j, at.str())) << at.str();
  }
  // 560, 342.5: the letter 15 right of the left edge, 35 below the top.
  EXPECT_TRUE(Recorded(j, "DrawString \"C\" 575 377.5 #000000 Helvetica 30"));
  EXPECT_EQ(CountStarting(j, "DrawString \"C\""), 1) << "no letter in the empty squares";
  std::array<double, 4> box{};
  ASSERT_TRUE(Box(Records(j), "DrawObject FigureShape 560 342.5", box));
  EXPECT_EQ(box, (std::array<double, 4>{560, 342.5, 610, 392.5}));
}

// Below the least board its charts and row of letters need (640 by 738),
// the game lays out that board, which the canvas shows scaled down.
TEST_F(Flowcharts, OnASmallCanvasTheLayoutIsTheLeastBoardsShownSmaller) {
  Canvas(512, 570);
  JeuOrga& j = Started();
  EXPECT_EQ(j.ww, 80);
  EXPECT_EQ(j.hh, 66);
  EXPECT_EQ(j.G1->Width(), 640);
  EXPECT_EQ(j.G1->Height(), 738);
  const auto v = j.View();
  EXPECT_NEAR(v.scale, 570.0 / 738, 1e-12);
  EXPECT_NEAR(v.left, (512 - 640 * v.scale) / 2, 1e-9);
  EXPECT_LT(j.startgrille.y + 50, 738) << "the letters whole on the board";
}

TEST_F(Flowcharts, TheFiveFlowchartsOnAThousandByEightHundredCanvas) {
  Canvas(1000, 800);
  JeuOrga& j = Started();
  // The trunks: A, B, C, D, E.
  for (const char* trunk : {"M 880,44 L 880,328", "M 125,44 L 125,399", "M 470,213 L 470,639",
                            "M 865,400 L 865,755", "M 105,471 L 105,755"})
    EXPECT_EQ(std::count_if(Records(j).begin(), Records(j).end(),
                            [&](const std::string& r) { return r.find(trunk) != std::string::npos; }),
              1)
        << trunk;
  // A's red frame.
  std::array<double, 4> frame{};
  ASSERT_TRUE(Box(Records(j), "DrawObject RoundRectShape 820 175.667", frame));
  EXPECT_NEAR(frame[2] - frame[0], 330, 2.5);
  EXPECT_NEAR(frame[3] - frame[1], 349, 2.5);
  // The first boxes of E and D, one step above for D.
  EXPECT_TRUE(Recorded(j, "DrawObject RoundRectShape 105 471"));
  EXPECT_TRUE(Recorded(j, "DrawObject RoundRectShape 865 400"));
  // An odd height keeps its half.
  Canvas(1000, 801);
  auto& odd = Show(std::make_unique<JeuOrga>());
  odd.Jouer();
  EXPECT_TRUE(Recorded(odd, "DrawObject RoundRectShape 105 471.5"));
}

TEST_F(Flowcharts, EachFlowchartEndsWithItsArrow) {
  Canvas(1000, 800);
  JeuOrga j;
  ProdCro::Rect1 box(90, 30);
  ProdCro::Losange lozenge(100, 50);
  auto objects = [](const Raster& g) {
    std::vector<std::string> out;
    for (const std::string& r : g.Records())
      if (r.rfind("DrawObject", 0) == 0) out.push_back(r);
    return out;
  };
  Raster a(1000, 800);
  j.DrawEnigA(box, lozenge, 30, 35, a);
  EXPECT_EQ(objects(a).back(), "DrawObject FigureShape 855 136.5") << "the tip, last";
  // The lozenge before the return path, the path before the box on it.
  const auto oa = objects(a);
  const auto lozengeAt = std::find(oa.begin(), oa.end(), "DrawObject FigureShape 830 172") - oa.begin();
  const auto pathAt = std::find(oa.begin(), oa.end(), "DrawObject CurveShape 0 0") - oa.begin();
  const auto onPath = std::find(oa.begin(), oa.end(), "DrawObject RoundRectShape 745 172") - oa.begin();
  EXPECT_LT(lozengeAt, pathAt);
  EXPECT_LT(pathAt, onPath);
  EXPECT_LT(onPath, static_cast<long>(oa.size()));
  // C: the labels follow its tip; and it ignores the references.
  Raster c1(1000, 800), c2(1000, 800);
  j.DrawEnigC(box, lozenge, 471, 481, c1);
  j.DrawEnigC(box, lozenge, 10, -40, c2);
  EXPECT_EQ(c1.Records(), c2.Records());
  const auto oc = objects(c1);
  ASSERT_GE(oc.size(), 3u);
  EXPECT_EQ(oc[oc.size() - 3], "DrawObject FigureShape 525 390.5");
  EXPECT_EQ(oc[oc.size() - 2], "DrawObject StringShape 550 522");
  EXPECT_EQ(oc.back(), "DrawObject StringShape 465 537.5");
}

}  // namespace
