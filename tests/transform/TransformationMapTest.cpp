// The map of every kind and sub-kind of transformation from its support,
// the reference points, the fixed point and the step root of an animation.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "app/TracedException.h"
#include "document/WindContent.h"
#include "model/TransfosList.h"
#include "shapes/Bande.h"
#include "transform/TransformFixtures.h"

namespace {

// Checks the geometry of transformations against coordinates worked out by hand. The tests build a
// support shape, make a transformation on it with On, and look at its matrix M, its fixed point,
// its reference points fp and sp, or the matrix that RacN gives for one step out of n. Most of the
// tests run a table of cases whose shapes are made by lambdas, so that each support is created
// only when its case runs. Others move or swap a support afterwards, to see what is recomputed and
// what stays.
constexpr double Pi = std::numbers::pi;

class TransformationMap : public TransformWorld {};

TEST_F(TransformationMap, EveryKindMapsItsSupportAsDefined) {
  struct Case {
    std::string name;
    std::function<Shape*()> support;
    std::int64_t type, index, ori;
    // The two lists are matched by position: from[i] has to land on to[i], so both need the same
    // length.
    std::vector<BasicPoint> from, to;
  };
  // Sides are numbered from their first vertex, and the last one closes the chain: side 2 of the
  // triangle runs from (0, 3) to (0, 0), so (1, 1) moves by (0, -3) to (1, -2). Kinds 7, 8 and 10
  // on four vertices take vertex 0 to vertex 3 and vertex 1 to vertex 2. Kinds 9 and 11 keep the
  // line of vertices 0 and 1 and take vertex 3 to vertex 2. An image off the line counts by its
  // projection: (3, 5) seen from (0, 0) along (1, 0) gives ratio 3. An orientation of 0, a polygon
  // without arcs and an unknown kind give the identity.
  const std::vector<Case> cases{
      {"translation along a segment", [&] { return Seg({0, 0}, {2, 1}); }, 1, 0, 1, {{0, 0}, {1, 1}}, {{2, 1}, {3, 2}}},
      {"translation reversed", [&] { return Seg({0, 0}, {2, 1}); }, 1, 0, -1, {{0, 0}}, {{-2, -1}}},
      {"translation without orientation", [&] { return Seg({0, 0}, {2, 1}); }, 1, 0, 0, {{3, 4}}, {{3, 4}}},
      {"translation along the last side of a triangle", [&] { return Tri({{0, 0}, {4, 0}, {0, 3}}); }, 1, 2, 1,
       {{1, 1}}, {{1, -2}}},
      {"rotation by an arc", [&] { return MakeArc({0, 0}, {2, 0}, {0, 2}); }, 2, 0, 1, {{2, 0}, {1, 1}},
       {{0, 2}, {-1, 1}}},
      {"rotation by the closing arc side of a chain",
       [&] { return Chain({{0, 1}, {0, 0}, {1, 0}}, {{2, {0, 0}}}); }, 2, 2, 1, {{1, 0}, {0, 1}}, {{0, 1}, {-1, 0}}},
      {"rotation on a polygon without arcs", [&] { return Quad({{0, 0}, {1, 0}, {1, 1}, {0, 1}}); }, 2, 0, 1,
       {{5, 7}}, {{5, 7}}},
      {"half-turn", [&] { return Pt(1, 1); }, 3, 0, 1, {{2, 1}}, {{0, 1}}},
      {"quarter-turn left", [&] { return Pt(1, 1); }, 4, 0, 1, {{2, 1}, {1, 1}}, {{1, 2}, {1, 1}}},
      {"quarter-turn right", [&] { return Pt(1, 1); }, 5, 0, 1, {{2, 1}}, {{1, 0}}},
      {"reflection in a line", [&] { return Seg({0, 0}, {1, 1}, 0); }, 6, 0, 1, {{1, 0}, {2, 2}}, {{0, 1}, {2, 2}}},
      {"reflection in side 1 of a square", [&] { return Quad({{0, 0}, {1, 0}, {1, 1}, {0, 1}}); }, 6, 1, 1,
       {{0, 0}, {1, 5}}, {{2, 0}, {1, 5}}},
      {"reflection in the second side of a band", [&] { return Support(1, 7, {{0, 0}, {4, 0}, {0, 2}}); }, 6, 1, 1,
       {{0, 0}, {3, 2}}, {{0, 4}, {3, 2}}},
      {"homothety of two pairs", [&] { return Quad({{0, 0}, {1, 0}, {3, 1}, {1, 1}}); }, 7, 0, 1,
       {{0, 0}, {1, 0}}, {{1, 1}, {3, 1}}},
      {"homothety on a quadrilateral", [&] { return Quad({{0, 0}, {1, 0}, {3, 1}, {1, 1}}); }, 72, -1, 1,
       {{0, 0}, {1, 0}}, {{1, 1}, {3, 1}}},
      {"homothety of a centre", [&] { return Homsupp({{0, 0}, {1, 0}, {3, 0}}); }, 71, 0, 1, {{1, 0}, {0, 1}},
       {{3, 0}, {0, 3}}},
      {"homothety of a negative ratio", [&] { return Homsupp({{0, 0}, {1, 0}, {-2, 0}}); }, 71, 0, 1, {{1, 1}},
       {{-2, -2}}},
      {"homothety of a centre, image off the line", [&] { return Homsupp({{0, 0}, {1, 0}, {3, 5}}); }, 71, 0, 1,
       {{1, 0}}, {{3, 0}}},
      {"similarity of two pairs", [&] { return Quad({{0, 0}, {1, 0}, {1, 2}, {1, 1}}); }, 8, 0, 1,
       {{0, 0}, {1, 0}}, {{1, 1}, {1, 2}}},
      {"similarity of a centre", [&] { return Tri({{0, 0}, {1, 0}, {0, 2}}); }, 81, 0, 1, {{1, 0}, {0, 1}},
       {{0, 2}, {-2, 0}}},
      {"similarity taking A to B and B to C", [&] { return Tri({{0, 0}, {1, 0}, {1, 1}}); }, 82, 0, 1,
       {{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}},
      {"stretch", [&] { return Quad({{0, 0}, {1, 0}, {0, 2}, {0, 1}}); }, 9, 0, 1, {{0, 1}, {1, 1}, {5, 0}},
       {{0, 2}, {1, 2}, {5, 0}}},
      {"displacement", [&] { return Quad({{0, 0}, {1, 0}, {5, 6}, {5, 5}}); }, 10, 0, 1, {{0, 0}, {1, 0}},
       {{5, 5}, {5, 6}}},
      {"shear", [&] { return Support(3, 1, {{0, 0}, {2, 0}, {1.5, 1}, {0.5, 1}}); }, 11, 0, 1, {{0, 1}, {3, 0}},
       {{1, 1}, {3, 0}}},
      {"a kind without a map", [&] { return Seg({0, 0}, {2, 1}); }, 12, 0, 1, {{3, 4}}, {{3, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transformation* t = On(c.support(), c.type, c.index, c.ori);
    ExpectTakes(t->M, c.from, c.to);
  }
}

// The constant lies about 1e-13 above pi/2, so its cosine is about -1e-13, where that of Pi / 2 is
// about 6e-17. EXPECT_DOUBLE_EQ compares to within a few units in the last place, which still
// tells these two apart; an absolute tolerance such as 1e-9 would not.
TEST_F(TransformationMap, TheQuarterTurnAngleIsTheProgramsConstantNotPiOverTwo) {
  Transformation* left = On(Pt(0, 0), 4);
  Transformation* right = On(Pt(0, 0), 5);
  EXPECT_DOUBLE_EQ(left->M.v1.x, std::cos(1.5707963267949967));
  EXPECT_DOUBLE_EQ(left->M.v1.y, std::sin(1.5707963267949967));
  EXPECT_DOUBLE_EQ(right->M.v1.y, -std::sin(1.5707963267949967));
  EXPECT_NE(left->M.v1.x, std::cos(Pi / 2));
}

TEST_F(TransformationMap, AHomothetyWhoseImageOfTheFirstPointIsThatPointIsOfOneCentre) {
  Shape* q = Quad({{0, 0}, {1, 0}, {3, 5}, {0, 0}});
  // Vertex 3 at vertex 0's place but a point of its own: the similarity of
  // the two pairs, turning (1, 0) onto (3, 5).
  ExpectTakes(On(q, 7)->M, {{1, 0}}, {{3, 5}});
  Shape* one = Quad({{0, 0}, {1, 0}, {3, 5}, {0, 0}});
  // From here vertices 0 and 3 are one Point object and not just two at the same place. That
  // identity, not the coordinates, selects the homothety of one centre: (3, 5) projected on the
  // line through (0, 0) and (1, 0) gives ratio 3, so (0, 1) goes to (0, 3).
  one->SubstitutePoint(one->Points[3], one->Points[0]);
  ASSERT_EQ(one->Points[3], one->Points[0]);
  ExpectTakes(On(one, 7)->M, {{1, 0}, {0, 1}}, {{3, 0}, {0, 3}});
}

TEST_F(TransformationMap, ASupportThatCannotCarryItsKindThrowsWithItsTraceAndJoinsNothing) {
  Droite* s = Seg({0, 0}, {1, 0});
  for (std::int64_t type : {3, 4, 5}) {
    // The exception is caught by hand because the text of its message is checked too, which
    // EXPECT_THROW alone does not allow.
    try {
      Transformation::Make(s, type, 0, 1);
      ADD_FAILURE() << "kind " << type << " on a segment";
    } catch (const TracedException& e) {
      EXPECT_NE(e.Message().find("Transformation_computematrix"), std::string::npos) << e.Message();
      // The match is on exact text, including the two spaces after the colon, so a change in the
      // trace format breaks this test.
      EXPECT_NE(e.Message().find("$type :  " + std::to_string(type)), std::string::npos) << e.Message();
    }
  }
  // The document's list must not keep an entry for a transformation whose map failed, so joining
  // it has to come after the map is computed.
  EXPECT_EQ(doc->TheTransfos.count(), 0);
  // Too few vertices for the kind.
  EXPECT_THROW(Transformation::Make(Tri({{0, 0}, {1, 0}, {0, 1}}), 9, 0, 1), TracedException);
  EXPECT_EQ(doc->TheTransfos.count(), 0);
}

TEST_F(TransformationMap, AMapThatCannotBeMadeKeepsThePreviousOneAndAFailureLeavesMAsItWas) {
  Droite* s = Seg({0, 0}, {1, 1}, 0);
  Transformation* t = On(s, 6);
  // Both points now coincide and the line has no direction. That is not an error: Update returns
  // normally and the reflection in y = x stays in M, so (1, 0) still goes to (0, 1).
  s->Points[1]->MoveTo(BasicPoint(0, 0));
  t->Update();
  ExpectTakes(t->M, {{1, 0}}, {{0, 1}});
  // A failure in the middle of a recomputation leaves M alone.
  Transformation* turn = On(Pt(2, 0), 3);
  const Matrix before = turn->M;
  // A half-turn needs a point. Putting a segment in its place makes the support one of the wrong
  // class, which throws, unlike the degenerate line above.
  turn->supp = s;
  EXPECT_THROW(turn->computematrix(), TracedException);
  EXPECT_TRUE(turn->M.Equal(before));
}

TEST_F(TransformationMap, FixedPoints) {
  struct Case {
    std::string name;
    std::function<Transformation*()> make;
    // Empty means that there is no single fixed point: a translation has none, a reflection keeps
    // a whole line, and kind 0 keeps the entire plane.
    std::optional<BasicPoint> fixed;
  };
  // These cases bracket the test for a singular map minus identity. For the homothety of ratio
  // 1.0000001 its determinant is (1e-7) squared, about 1e-14, and for the rotation by 1e-6 it is
  // about 1e-12; both must still count as having a centre. For the slanted reflection it is 0 but
  // for rounding, and must not. A looser or tighter threshold would fail one side or the other.
  const std::vector<Case> cases{
      {"translation", [&] { return On(Seg({0, 0}, {2, 1}), 1); }, std::nullopt},
      // Rounding leaves this one's map minus the identity a hair off singular.
      {"reflection in a slanted line", [&] { return On(Seg({0, 0}, {2, 1}), 6); }, std::nullopt},
      // Close to the identity, yet with a centre.
      {"homothety of ratio 1.0000001", [&] { return On(Homsupp({{1, 1}, {2, 1}, {2.0000001, 1}}), 71); },
       BasicPoint(1, 1)},
      {"rotation by 1e-6", [&] { return On(Tri({{1, 1}, {2, 1}, {1 + std::cos(1e-6), 1 + std::sin(1e-6)}}), 81); },
       BasicPoint(1, 1)},
      {"half-turn", [&] { return On(Pt(3, -1), 3); }, BasicPoint(3, -1)},
      {"similarity of a centre", [&] { return On(Tri({{2, 2}, {3, 2}, {2, 4}}), 81); }, BasicPoint(2, 2)},
      {"kind 0", [&] { return On(Seg({0, 0}, {2, 1}), 0); }, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<BasicPoint> f = c.make()->ComputeFixPt();
    EXPECT_EQ(f.has_value(), c.fixed.has_value());
    // A mismatch in presence is already reported above; the guard avoids reading an empty
    // optional.
    if (f && c.fixed) testgeo::ExpectPoint(*f, c.fixed->x, c.fixed->y);
  }
}

TEST_F(TransformationMap, ReferencePointsByTheSupportsClass) {
  Droite* line = Seg({1, 2}, {3, 4}, 0);
  Transformation* t = On(line, 0);
  ASSERT_TRUE(t->fp && t->sp);
  testgeo::ExpectPoint(*t->fp, 1, 2);
  testgeo::ExpectPoint(*t->sp, 3, 4);

  Secteur* sector = Angular({0, 0}, {1, 0}, {0, 1});
  // On a sector, indices 0 and 1 both stand for the first side and 2 for the second; fp is the
  // vertex each time.
  for (auto [index, x, y] : {std::tuple{0, 1.0, 0.0}, std::tuple{1, 1.0, 0.0}, std::tuple{2, 0.0, 1.0}}) {
    Transformation* s = On(sector, 6, index);
    testgeo::ExpectPoint(*s->fp, 0, 0);
    testgeo::ExpectPoint(*s->sp, x, y);
  }

  auto* band = dynamic_cast<Bande*>(Support(1, 7, {{0, 0}, {4, 0}, {1, 2}}));
  // Point3 is called on the Bande type below, so a failed cast has to stop the test before it is
  // used.
  ASSERT_NE(band, nullptr);
  Transformation* b = On(band, 6, 1);
  testgeo::ExpectPoint(*b->fp, 4, 0);
  testgeo::ExpectPoint(*b->sp, band->Point3().x, band->Point3().y);
  testgeo::ExpectPoint(*On(band, 6, 0)->sp, 4, 0);

  Shape* square = Quad({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  // Side 3 closes the square, so its second reference point wraps round to vertex 0.
  Transformation* side = On(square, 1, 3);
  testgeo::ExpectPoint(*side->fp, 0, 1);
  testgeo::ExpectPoint(*side->sp, 0, 0);
  // A homothety on a quadrilateral takes no side.
  Transformation* h = On(square, 7);
  EXPECT_FALSE(h->fp || h->sp);
}

// --- Step roots

// m applied n times.
Matrix Power(const Matrix& m, int n) {
  // Starts from the identity, so n = 0 would give the identity.
  Matrix r(1.0);
  for (int i = 0; i < n; ++i) r = m * r;
  return r;
}

// Raising the root to the power n checks it without knowing its form. Any n-th root would pass, so
// the choice of root is checked separately in StepRootsOfTheExamples.
TEST_F(TransformationMap, StepRootsAppliedNTimesGiveTheMap) {
  struct Case {
    std::string name;
    std::function<Transformation*()> make;
    int n;
  };
  // The similarity that only translates has the identity as its linear part and so no centre to
  // turn or scale about. The stretch taking (1, 1) to (2, 3) has ratio 3 along a slanted
  // direction. With n = 1 the root has to be the map itself.
  const std::vector<Case> cases{
      {"translation", [&] { return On(Seg({0, 0}, {6, 3}), 1); }, 60},
      {"rotation", [&] { return On(MakeArc({1, 1}, {3, 1}, {1, 3}), 2); }, 60},
      {"quarter-turn", [&] { return On(Pt(1, 2), 4); }, 60},
      {"homothety of a centre", [&] { return On(Homsupp({{0, 0}, {1, 0}, {4, 0}}), 71); }, 60},
      {"similarity", [&] { return On(Quad({{0, 0}, {1, 0}, {1, 2}, {1, 1}}), 8); }, 60},
      {"displacement", [&] { return On(Quad({{0, 0}, {1, 0}, {5, 6}, {5, 5}}), 10); }, 60},
      {"similarity that only translates", [&] { return On(Quad({{0, 0}, {1, 0}, {4, 1}, {3, 1}}), 8); }, 60},
      {"stretch of ratio 4", [&] { return On(Quad({{0, 0}, {4, 0}, {1, 4}, {1, 1}}), 9); }, 2},
      {"stretch", [&] { return On(Quad({{0, 0}, {4, 0}, {2, 3}, {1, 1}}), 9); }, 60},
      {"stretch in one step", [&] { return On(Quad({{0, 0}, {4, 0}, {2, 3}, {1, 1}}), 9); }, 1},
      {"shear", [&] { return On(Support(3, 1, {{0, 0}, {4, 0}, {3, 1}, {1, 1}}), 11); }, 60},
      {"shear in one step", [&] { return On(Support(3, 1, {{0, 0}, {4, 0}, {3, 1}, {1, 1}}), 11); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transformation* t = c.make();
    const std::optional<Matrix> r = t->RacN(c.n);
    // Stops the whole test, not just this case, because the optional is read on the next line.
    ASSERT_TRUE(r.has_value());
    const Matrix p = Power(*r, c.n);
    // Three points that are not in line determine an affine map, and the fourth is an extra check.
    // The tolerance of 1e-7 leaves room for the rounding of up to 60 products.
    ExpectTakes(p, {{0, 0}, {1, 0}, {0, 1}, {2.5, -1.5}},
                {t->M * BasicPoint(0, 0), t->M * BasicPoint(1, 0), t->M * BasicPoint(0, 1), t->M * BasicPoint(2.5, -1.5)},
                1e-7);
  }
}

// Pins down which root is meant. A quarter turn has many 60th roots and a ratio of 4 has the
// square roots 2 and -2; the step has to be the small turn and the positive ratio, so that an
// animation moves steadily towards the image.
TEST_F(TransformationMap, StepRootsOfTheExamples) {
  ExpectTakes(*On(Seg({0, 0}, {6, 3}), 1)->RacN(60), {{0, 0}}, {{0.1, 0.05}});
  // A rotation by pi/2 about (1, 1): a turn of pi/120 a step about it.
  const Matrix r = *On(MakeArc({1, 1}, {3, 1}, {1, 3}), 2)->RacN(60);
  ExpectTakes(r, {{1, 1}, {2, 1}}, {{1, 1}, {1 + std::cos(Pi / 120), 1 + std::sin(Pi / 120)}});
  // A stretch of axis y = 0 taking C (1, 1) to D (1, 4): ratio 4, half
  // steps of ratio 2 along the same direction.
  const Matrix half = *On(Quad({{0, 0}, {4, 0}, {1, 4}, {1, 1}}), 9)->RacN(2);
  ExpectTakes(half, {{1, 1}, {3, 0}, {0, 3}}, {{1, 2}, {3, 0}, {0, 6}});
  // A shear: one sixtieth of D - C a step, the axis kept.
  const Matrix shear = *On(Support(3, 1, {{0, 0}, {4, 0}, {3, 1}, {1, 1}}), 11)->RacN(60);
  ExpectTakes(shear, {{1, 1}, {2, 0}}, {{1 + 2.0 / 60, 1}, {2, 0}});
  // A similarity that only translates: the translation by a sixtieth.
  ExpectTakes(*On(Quad({{0, 0}, {1, 0}, {4, 1}, {3, 1}}), 8)->RacN(60), {{0, 0}}, {{0.05, 1.0 / 60}});
}

TEST_F(TransformationMap, KindsAndStretchesWithoutAStepRoot) {
  // A reflection has determinant -1, while an even power of a real matrix cannot have a negative
  // determinant, so no real 60th root exists.
  EXPECT_FALSE(On(Seg({0, 0}, {1, 0}, 0), 6)->RacN(60));
  EXPECT_FALSE(On(Seg({0, 0}, {1, 0}), 0)->RacN(60));
  // C and D on opposite sides of the axis: a ratio below 0.
  EXPECT_FALSE(On(Quad({{0, 0}, {4, 0}, {1, -2}, {1, 1}}), 9)->RacN(60));
  // CD parallel to the axis.
  EXPECT_FALSE(On(Quad({{0, 0}, {4, 0}, {3, 1}, {1, 1}}), 9)->RacN(60));
  // Zero steps give no root, even for a translation, which has one for every positive n.
  EXPECT_FALSE(On(Seg({0, 0}, {6, 3}), 1)->RacN(0));
}

TEST_F(TransformationMap, EachStepRootIsComputedAfreshFromTheSupport) {
  Shape* q = Quad({{0, 0}, {4, 0}, {1, 4}, {1, 1}});
  Transformation* t = On(q, 9);
  const Matrix before = *t->RacN(2);
  // Moves D from (1, 4) to (1, 9) with no call to Update here. The ratio goes from 4 to 9, so the
  // half step goes from 2 to 3: RacN has to read the support's points and not rely on an earlier
  // result.
  q->Points[2]->MoveTo(BasicPoint(1, 9));
  const Matrix after = *t->RacN(2);
  ExpectTakes(before, {{1, 1}}, {{1, 2}});
  ExpectTakes(after, {{1, 1}}, {{1, 3}});
}

}  // namespace
