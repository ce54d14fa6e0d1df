// The character metrics labels are sized from, the extent of a label's
// text and its box on the canvas.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/Globals.h"
#include "render/Etiq.h"
#include "render/RenderFixtures.h"

namespace {

class EtiqMetricsTest : public RenderWorld {
protected:
  // A label of s with the text, placed.
  Etiq Label(Shape* s, const std::string& text) {
    Etiq e;
    e.SetText(text);
    e.chape = s;
    e.SetPosition();
    return e;
  }
};

TEST(LabelMetrics, WidthsAreThoseOfTheBoldItalicFace) {
  const std::vector<std::pair<std::int64_t, double>> widths = {
      {32, 0.25}, {48, 0.5}, {55, 0.5}, {57, 0.5}, {65, 0.667}, {68, 0.722}, {77, 0.889}, {97, 0.5},
      {105, 0.278}, {233, 0.444}, {176, 0.4}, {151, 1},
      // The quotes and the hyphen of the standard encoding, and the soft
      // hyphen as the hyphen.
      {39, 0.333}, {96, 0.333}, {45, 0.333}, {173, 0.333}};
  for (auto [c, w] : widths) {
    double cw = 0, ch = 0, cd = 0;
    Globals::TMBI(c, cw, ch, cd);
    EXPECT_DOUBLE_EQ(cw, w) << c;
  }
}

TEST(LabelMetrics, HeightsAndDepthsAndCodesWithoutAnEntry) {
  struct Case {
    std::int64_t c;
    double w, h, d;
  };
  // Starting from -1: what an entry does not give stays.
  const Case cases[] = {
      {103, 0.5, 0.455, 0.202},   {81, 0.722, 0.696, 0.208}, {32, 0.25, -1, -1},    {95, 0.5, -1, 0.122},
      {176, 0.4, 0.688, -0.3985}, {147, 0.5, 0.688, -0.369}, {197, 0.667, 0.9125, -1}, {159, 0.611, 0.8795, -1},
      {31, -1, -1, -1},           {127, -1, -1, -1},         {128, -1, -1, -1},     {141, -1, -1, -1},
      {146, -1, -1, -1},          {157, -1, -1, -1},         {160, -1, -1, -1},     {256, -1, -1, -1},
      {8364, -1, -1, -1},         {-5, -1, -1, -1},
  };
  for (const Case& c : cases) {
    double w = -1, h = -1, d = -1;
    Globals::TMBI(c.c, w, h, d);
    EXPECT_DOUBLE_EQ(w, c.w) << c.c;
    EXPECT_DOUBLE_EQ(h, c.h) << c.c;
    EXPECT_DOUBLE_EQ(d, c.d) << c.c;
  }
}

TEST_F(EtiqMetricsTest, TheTextsExtentSumsWidthsAndTakesTheGreatestHeightAndDepth) {
  const std::vector<std::tuple<std::string, double, double, double>> texts = {
      {"AB", 1.334, 0.669, 0},
      {"3,14", 1.75, 0.669, 0.184},
      {"\xC3\xA0", 0.5, 0.455, 0.011},  // à measured as a
      {"\xC3\xA7", 0.444, 0.455, 0.011},  // ç measured as c
      {"\xC3\xA9", 0.444, 0.688, 0.0185},  // é keeps its own
      {"\xE2\x80\x9C\xE2\x80\x9D", 0, 0, 0},  // the curly quotes are beyond 255
      {"\xC2\x93\xC2\x94", 1, 0.688, 0},  // codes 147 and 148 lie above the baseline
      {"*", 0.5, 0.696, 0},
      {"", 0, 0, 0},
  };
  for (const auto& [text, w, h, d] : texts) {
    Etiq e;
    e.SetText(text);
    e.pssize();
    EXPECT_NEAR(e.psw, w, 1e-12) << text;
    EXPECT_NEAR(e.psh, h, 1e-12) << text;
    EXPECT_NEAR(e.psp, d, 1e-12) << text;
  }
}

TEST_F(EtiqMetricsTest, TheBoxIsCentredOnTheDrawnPlaceAtTheSizeOfTheShapesKind) {
  Point* p = Pt(10, 20);  // drawn at (410, 280)
  Etiq ab = Label(p, "AB");
  ab.SetFont("Times");
  ab.SetSize(18);
  const BiBPoint a = ab.ComputeBoundingBox();
  EXPECT_NEAR(a.First().x, 410 - 13.34, 1e-9);
  EXPECT_NEAR(a.First().y, 280, 1e-9);
  EXPECT_NEAR(a.Second().x, 410 + 13.34, 1e-9);
  EXPECT_NEAR(a.Second().y, 280 - 13.38, 1e-9);
  // The box's size and font stay out of the label: a document is saved with
  // what it was read with.
  EXPECT_EQ(ab.TextFont(), "Times");
  EXPECT_EQ(ab.TextSize(), 18);
  EXPECT_NEAR(ab.psw, 26.68, 1e-9);
  EXPECT_EQ(ab.truepos, BasicPoint(410, 280));

  Droite* s = Seg({0, 0}, {40, 0});  // drawn at (420, 300)
  Etiq g = Label(s, "g");
  g.SetFont("Helvetica");
  g.SetSize(14);
  g.correction = BasicPoint(0, -10);
  const BiBPoint b = g.ComputeBoundingBox();
  EXPECT_NEAR(b.Second().x - b.First().x, 15, 1e-9);
  EXPECT_NEAR(b.First().y, 310 + 6.06, 1e-9);
  EXPECT_EQ(g.TextFont(), "Helvetica");
  EXPECT_EQ(g.TextSize(), 14);

  // A measure's box is that of "*", not of the measure drawn in its place.
  Etiq star = Label(s, "*");
  const BiBPoint c = star.ComputeBoundingBox();
  EXPECT_NEAR(c.Second().x - c.First().x, 15, 1e-9);
  EXPECT_NEAR(c.First().y - c.Second().y, 0.696 * 30, 1e-9);
}

}  // namespace
