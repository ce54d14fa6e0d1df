// The drawing of cubes and rods: layouts of the three views, colours and
// widths by state, side lookup, size and painting.
#include <gtest/gtest.h>

#include <vector>

#include "platform/FigureShape.h"
#include "render/CubeSkull.h"
#include "render/RenderFixtures.h"
#include "support/FakeShapes.h"

namespace {

// The sides share one numbering across the tests: 0 to 5 run round the outline, 6 to 8 meet at the
// near inner corner, and 9 to 11 exist only in the view with hidden edges.
class CubeSkullTest : public RenderWorld {
protected:
  // A stand-in cube of the given form on one vertex, with twelve side
  // colours, owning a drawing of the given view and length.
  Shape& Cube(std::int64_t forme) {
    auto* c = list().make<fakes::Kinded>(std::vector<Point*>{Pt(1, 2)}, std::vector<ShapeKind>{ShapeKind::Cube});
    c->forme = forme;
    c->Borderwidth = 2;
    c->Bordercolor = Couleur(1, 2, 3);
    c->Fillcolor = Couleur(200, 100, 0);
    // The red channel holds the side's number, so a colour found on a side tells which entry it
    // came from.
    for (int i = 0; i < 12; ++i) c->colcotes.push_back(Couleur(i, 0, 0));
    return *c;
  }
  // Takes the start of each outline side; as the sides follow one another, these are the six
  // corners in order.
  static std::vector<BasicPoint> Outline(const CubeSkull& k) {
    std::vector<BasicPoint> v;
    for (int i = 0; i < 6; ++i) v.emplace_back(k.GetCote(i)->X(), k.GetCote(i)->Y());
    return v;
  }
};

TEST_F(CubeSkullTest, ObliqueViewOfACubeAndOfARod) {
  CubeSkull k({0, 0}, 0, 1);
  // One figure for the outline and three curves for the inner sides. The hidden-edges view adds
  // three more curves and counts 7.
  ASSERT_EQ(k.Count(), 4);
  // In units of one edge, with y downwards, so the cube rises to negative y. The depth is drawn as
  // the shift (0.5, -0.2): the front corner (1, 0) has its back one at (1.5, -0.2).
  const std::vector<BasicPoint> want{{0, 0}, {1, 0}, {1.5, -0.2}, {1.5, -1.2}, {0.5, -1.2}, {0, -1}};
  const auto got = Outline(k);
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-6) << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-6) << i;
    ExpectCurve(k.GetCote(i), want[i], want[(i + 1) % 6]);
  }
  ExpectCurve(k.GetCote(6), {1, -1}, {1, 0});
  ExpectCurve(k.GetCote(7), {1, -1}, {1.5, -1.2});
  ExpectCurve(k.GetCote(8), {1, -1}, {0, -1});

  // The length stretches x only: 1 becomes 4 and 1.5 becomes 4.5, while the back left corner stays
  // at 0.5.
  CubeSkull rod({0, 0}, 0, 4);
  const auto r = Outline(rod);
  EXPECT_NEAR(r[1].x, 4, 1e-6);
  EXPECT_NEAR(r[2].x, 4.5, 1e-6);
  EXPECT_NEAR(r[3].x, 4.5, 1e-6);
  EXPECT_NEAR(rod.GetCote(6)->X(), 4, 1e-6);
  EXPECT_NEAR(r[4].x, 0.5, 1e-6);
}

TEST_F(CubeSkullTest, DiagonalViewIsARegularHexagon) {
  // Both lengths must give the same drawing: this view takes no account of the length.
  for (std::int64_t length : {1, 5}) {
    CubeSkull k({0, 0}, 1, length);
    ASSERT_EQ(k.Count(), 4);
    const auto v = Outline(k);
    // The drawing's curves keep their coordinates in single precision.
    const double single = 1e-6;
    EXPECT_NEAR(v[1].x, 0.8660254037844386, single);
    EXPECT_NEAR(v[1].y, -0.5, single);
    // The hexagon has its centre at (0, -1) and radius 1, so the first corner is (0, 0) and the
    // opposite one (0, -2).
    for (const BasicPoint& p : v) EXPECT_NEAR(p.Distance(BasicPoint(0, -1)), 1, single);
    EXPECT_NEAR(v[3].y, -2, single);
    ExpectCurve(k.GetCote(6), {0, -1}, v[0]);
    ExpectCurve(k.GetCote(7), {0, -1}, v[2]);
    ExpectCurve(k.GetCote(8), {0, -1}, v[4]);
  }
}

TEST_F(CubeSkullTest, HiddenEdgesViewIsHalfTransparentInEveryState) {
  Shape& c = Cube(2);
  CubeSkull k({0, 0}, 2, 1);
  k.skullof = &c;
  ASSERT_EQ(k.Count(), 7);
  // Sides 9 to 11 leave the far corner, which is the first vertex moved by the depth shift.
  ExpectCurve(k.GetCote(9), {0.5, -0.2}, {0, 0});
  ExpectCurve(k.GetCote(10), {0.5, -0.2}, {1.5, -0.2});
  ExpectCurve(k.GetCote(11), {0.5, -0.2}, {0.5, -1.2});
  // The states are plain, hidden and selected. Elsewhere a hidden cube has a fill of 0, so this
  // view is an exception to that rule.
  for (int state = 0; state < 3; ++state) {
    c.Hidden = state == 1;
    c.selected = state == 2;
    k.fixecouleurs(c);
    EXPECT_EQ(k.Fill(), 50) << state;
  }
}

TEST_F(CubeSkullTest, ColoursAndWidthsByState) {
  Shape& c = Cube(0);
  CubeSkull k({0, 0}, 0, 1);
  k.skullof = &c;
  k.fixecouleurs(c);  // its own: per side, then the outline's colour
  EXPECT_EQ(k.GetCote(3)->BorderColor(), Couleur(3, 0, 0).col);
  EXPECT_EQ(k.GetCote(8)->BorderColor(), Couleur(8, 0, 0).col);
  EXPECT_EQ(k.BorderColor(), c.Bordercolor->col);
  EXPECT_EQ(k.FillColor(), c.Fillcolor->col);
  EXPECT_EQ(k.BorderWidth(), 2);
  EXPECT_EQ(k.GetCote(7)->BorderWidth(), 2);

  c.IsInConstruction = true;
  k.fixecouleurs(c);
  EXPECT_EQ(k.BorderColor(), Config().Weightlesscolor.col);
  // A cube under construction is drawn one wider than its own width: 2 + 1 = 3.
  EXPECT_EQ(k.GetCote(0)->BorderWidth(), 3);
  c.IsInConstruction = false;
  c.selected = true;  // not widened
  k.fixecouleurs(c);
  EXPECT_EQ(k.BorderColor(), c.Bordercolor->col);
  EXPECT_EQ(k.BorderWidth(), 2);
  // The flags pile up from here without being cleared, which shows the precedence: highlighted
  // wins over selected, and hidden wins over both.
  c.Highlighted = true;
  k.fixecouleurs(c);
  EXPECT_EQ(k.BorderColor(), Config().HighlightColor.col);
  c.Hidden = true;
  k.fixecouleurs(c);
  EXPECT_EQ(k.BorderColor(), Config().Hidecolor.col);
  EXPECT_EQ(k.Fill(), 0);
}

TEST_F(CubeSkullTest, SizePlaceAndPainting) {
  Shape& c = Cube(0);
  CubeSkull k({0, 0}, 0, 1);
  k.skullof = &c;
  k.updatesize(20);
  // The factor multiplies the current scale, 20 * 2 = 40. The next updatesize sets the scale
  // afresh, so the factor is not remembered.
  k.update(0, 2);
  EXPECT_EQ(k.Scale(), 40);
  k.updatesize(10);
  EXPECT_EQ(k.Scale(), 10);
  k.update(c);
  EXPECT_EQ(k.ref, Px({1, 2}));
  k.update(BasicPoint(0, 0), 0.5);
  EXPECT_EQ(k.Rotation(), 0.5);
  // Moving a vertex this way leaves the drawing's place alone.
  k.updatesommet(0, {9, 9}, 1);
  EXPECT_EQ(k.ref, Px({0, 0}));

  // The pixel checks need an upright drawing. At scale 40 from (400, 300) the front face covers x
  // from 400 to 440 and y from 260 to 300, with (420, 280) at its centre.
  k.Rotation(0);
  k.updatesize(40);
  k.fixecouleurs(c);
  k.Paint(g);
  EXPECT_EQ(CountRecords(g, "DrawObject FigureShape 400 300"), 1u);
  EXPECT_EQ(CountRecords(g, "DrawObject CurveShape 400 300"), 3u);
  // The front face lies above and right of the first vertex, filled.
  EXPECT_EQ(g.Pixel(420, 280), c.Fillcolor->col);
  EXPECT_EQ(g.Pixel(380, 280), Color(0xFFFFFFu));
}

}  // namespace
