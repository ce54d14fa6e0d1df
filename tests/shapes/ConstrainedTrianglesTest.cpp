// The isosceles, right and right isosceles triangles answer the figure
// update with maps that keep their kind.
#include <cmath>

#include "app/Dictionnaires.h"
#include "shapes/Circle.h"
#include "shapes/ConstrainedFixtures.h"
#include "shapes/TriangIso.h"
#include "shapes/TriangRect.h"
#include "shapes/TriangRectIso.h"

namespace {

// Checks the triangle rules one call at a time, with places worked out by hand. Each test builds a
// triangle, puts it in a sub-figure with Of, moves one or more vertices, and calls the rule for
// that situation: one vertex fixed, two fixed, or two or three moved. Vertex 2 is the apex of an
// isosceles triangle, while vertex 1 carries the right angle of a right one. Rules can reposition
// the dragged vertex before returning their map, so tests read positions after the call and use
// Apply when the remaining vertices must follow.
struct OneFixed {
  int fixed, moved;
  BasicPoint to;
  std::vector<BasicPoint> expected;
};

class IsoscelesRules : public ConstrainedWorld, public ::testing::WithParamInterface<OneFixed> {};

// Base (0, 0)-(4, 0), apex (2, 3).
TEST_P(IsoscelesRules, OneFixedVertexKeepsTheApexEquidistant) {
  const OneFixed& c = GetParam();
  TriangIso* t = Build<TriangIso>({{0, 0}, {4, 0}, {2, 3}});
  Of(t);
  Move(t->Points[static_cast<std::size_t>(c.moved)], c.to, true);
  Apply(t, t->Modifier1fixe(t->Points[static_cast<std::size_t>(c.fixed)], t->Points[static_cast<std::size_t>(c.moved)]));
  ExpectAt(t, c.expected);
  ExpectIsosceles(t);
}

// In the first case the new base (0, 2)-(4, 0) has midpoint (2, 1) and bisector direction (1, 2);
// the old apex (2, 3) projects onto it at 4 / 5 of that direction, (2.8, 2.6). In the last two the
// free base vertex is twice the apex x less the fixed x: 2 * 3 - 0 = 6 and 2 * 1 - 4 = -2.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsoscelesRules,
    ::testing::Values(
        // The apex follows onto the bisector of the new base.
        OneFixed{1, 0, {0, 2}, {{0, 2}, {4, 0}, {2.8, 2.6}}},
        // The apex holds: the other base vertex mirrors the moved one.
        OneFixed{2, 0, {1, 1}, {{1, 1}, {3, 1}, {2, 3}}},
        OneFixed{2, 1, {5, -1}, {{-1, -1}, {5, -1}, {2, 3}}},
        // The apex moved: the other base vertex slides on the old base line.
        OneFixed{0, 2, {3, 5}, {{0, 0}, {6, 0}, {3, 5}}},
        OneFixed{1, 2, {1, 4}, {{-2, 0}, {4, 0}, {1, 4}}}));

TEST_F(ConstrainedWorld, AnIsoscelesApexOnACircleFollowsTheBisectorToTheCircle) {
  TriangIso* t = Build<TriangIso>({{0, 0}, {4, 0}, {2, 4}});
  // Centre (0, 3), radius 5: at x = 3, 9 + (y - 3)^2 = 25 gives the two heights.
  Shape* c = CircleThrough({0, 3}, {5, 3});
  On(t->Points[2], c);
  Of(t);
  Move(t->Points[0], {2, 0}, true);
  // New base (2, 0)-(4, 0): bisector x = 3, meeting the circle at y = 7
  // and y = -1; (3, 7) is nearer the apex.
  Apply(t, t->Modifier1fixe(t->Points[1], t->Points[0]));
  testgeo::ExpectPoint(t->Points[2]->Bpt, 3, 7, 1e-7);
  ExpectIsosceles(t);
}

struct TwoFixed {
  int moved;
  BasicPoint to;
  BasicPoint expected;
};

class IsoscelesTwoFixed : public ConstrainedWorld, public ::testing::WithParamInterface<TwoFixed> {};

TEST_P(IsoscelesTwoFixed, TheMovedVertexReturnsToItsLocus) {
  const TwoFixed& c = GetParam();
  TriangIso* t = Build<TriangIso>({{0, 0}, {4, 0}, {2, 3}});
  Of(t);
  Point* P = t->Points[static_cast<std::size_t>(c.moved)];
  Move(P, c.to, true);
  // The call also moves P, so the position check comes after it. No Apply is needed, as the map
  // has to leave the other two where they are.
  const std::optional<Matrix> M = t->Modifier2fixes(P);
  testgeo::ExpectPoint(P->Bpt, c.expected.x, c.expected.y, 1e-4);
  // The two others are the fixed points of the map.
  for (Point* q : t->Points)
    if (q != P) deffix::ExpectSends(M, q->Bpt, q->Bpt);
  ExpectIsosceles(t);
}

// The apex keeps only its height, (3, 4) to (2, 4). For vertex 0 the radius is sqrt(13) and the
// offset (-1, -2) from the apex has length sqrt(5), hence the factor sqrt(13 / 5).
INSTANTIATE_TEST_SUITE_P(Cases, IsoscelesTwoFixed,
                         ::testing::Values(TwoFixed{2, {3, 4}, {2, 4}},
                                           // On the circle of centre the apex through vertex 1, towards (1, 1).
                                           TwoFixed{0, {1, 1}, {2 - std::sqrt(13.0 / 5), 3 - 2 * std::sqrt(13.0 / 5)}},
                                           TwoFixed{1, {3, 1}, {2 + std::sqrt(13.0 / 5), 3 - 2 * std::sqrt(13.0 / 5)}}));

TEST_F(ConstrainedWorld, TwoMovedIsoscelesVerticesPutTheApexBackOnTheBisector) {
  TriangIso* t = Build<TriangIso>({{0, 0}, {4, 0}, {2, 3}});
  Of(t);
  Move(t->Points[0], {0, 2});
  Move(t->Points[2], {5, 5}, true);
  // This rule takes vertex indices, not points. The apex stays marked moved and Apply skips it, so
  // the rule itself must have put it on the bisector.
  Apply(t, t->Modifier2(0, 2));
  EXPECT_TRUE(t->Points[2]->Modified);
  testgeo::ExpectPoint(t->Points[0]->Bpt, 0, 2);
  ExpectIsosceles(t);
}

TEST_F(ConstrainedWorld, ThreeMovedIsoscelesVertices) {
  TriangIso* t = Build<TriangIso>({{0, 0}, {4, 0}, {2, 3}});
  Of(t);
  Move(t->Points[0], {1, 0});
  Move(t->Points[1], {5, 1});
  Move(t->Points[2], {2, 6}, true);
  // None lies on a shape: the identity, every vertex where it was put.
  deffix::ExpectIdentity(t->Modifier3());
  ExpectAt(t, {{1, 0}, {5, 1}, {2, 6}});
}

TEST_F(ConstrainedWorld, ThreeMovedIsoscelesVerticesOneOnACircleGoesBack) {
  TriangIso* t = Build<TriangIso>({{0, 0}, {4, 0}, {2, 3}});
  On(t->Points[1], CircleThrough({4, -1}, {4, 0}));
  Of(t);
  Move(t->Points[0], {0, 1});
  Move(t->Points[1], {4, -2});
  Move(t->Points[2], {2, 6}, true);
  // Vertex 1 returns to its built place (4, 0). Against (0, 1) and (2, 6) that gives sqrt(40) and
  // sqrt(29), so another vertex has to shift too for the sides to match.
  Apply(t, t->Modifier3());
  testgeo::ExpectPoint(t->Points[1]->Bpt, 4, 0);
  ExpectIsosceles(t);
}

class RightTriangle : public ConstrainedWorld {
protected:
  // Right angle at vertex 1.
  TriangRect* Make() {
    TriangRect* t = Build<TriangRect>({{0, 0}, {4, 0}, {4, 3}});
    Of(t);
    return t;
  }
};

TEST_F(RightTriangle, TheRightAngleVertexGoesOntoTheCircleOnTheOldHypotenuse) {
  TriangRect* t = Make();
  Move(t->Points[1], {3, 3}, true);
  Apply(t, t->Modifier1fixe(t->Points[0], t->Points[1]));
  // The hypotenuse (0, 0)-(4, 3) has length 5, so its circle has this centre and radius 2.5. Any
  // point of it other than the ends sees the hypotenuse at a right angle.
  const BasicPoint c(2, 1.5);
  EXPECT_NEAR(D(V(t, 1), c), 2.5, 1e-9);
  EXPECT_NEAR((V(t, 1) - c).Vect(BasicPoint(1, 1.5)), 0, 1e-9);
  // Vertex 1 is compared with itself here; the line tests that the ends of the hypotenuse did not
  // move.
  ExpectAt(t, {{0, 0}, V(t, 1), {4, 3}}, 1e-9);
  ExpectRightAt(t, 1, 0, 2);
}

TEST_F(RightTriangle, AnAcuteVertexCarriesTheOthersByASimilarity) {
  TriangRect* t = Make();
  Move(t->Points[0], {1, -1}, true);
  const std::optional<Matrix> M = t->Modifier1fixe(t->Points[2], t->Points[0]);
  Apply(t, M);
  testgeo::ExpectPoint(V(t, 2), 4, 3);
  ExpectRightAt(t, 1, 0, 2);
  // The built legs are 3 and 4. Keeping their ratio as well as the right angle is what tells a
  // similarity from a freer correction.
  EXPECT_NEAR(D(V(t, 1), V(t, 2)) / D(V(t, 1), V(t, 0)), 3.0 / 4.0, 1e-9);
}

TEST_F(RightTriangle, TheRightAngleDraggedOntoTheHypotenuseMidpointGivesTheIdentity) {
  TriangRect* t = Make();
  // Only 0.005 from the centre (2, 1.5), too close to give a usable direction to the circle. The
  // vertex stays as dragged and the right angle is not restored.
  Move(t->Points[1], {2.005, 1.5}, true);
  deffix::ExpectIdentity(t->Modifier1fixe(t->Points[0], t->Points[1]));
  testgeo::ExpectPoint(V(t, 1), 2.005, 1.5);
}

TEST_F(RightTriangle, AnUnmodifiableRightAngleVertexIsNotMovedButTheMapUsesItsPlace) {
  TriangRect* t = Make();
  t->Points[1]->unmodifiable = true;
  Move(t->Points[1], {3, 3}, true);
  const std::optional<Matrix> M = t->Modifier1fixe(t->Points[0], t->Points[1]);
  testgeo::ExpectPoint(V(t, 1), 3, 3);
  const BasicPoint onCircle = BasicPoint(2, 1.5) + BasicPoint(1, 1.5).normer() * 2.5;
  // The map is built from the place on the circle even though the vertex stays at (3, 3). It acts
  // on coordinates from before the drag, so it is tested on (4, 0).
  deffix::ExpectSends(M, {4, 0}, onCircle);
}

TEST_F(RightTriangle, WithTwoFixedVerticesTheMovedOneSlidesOnItsLocus) {
  const struct {
    int moved;
    BasicPoint to, expected;
  } cases[] = {
      {2, {5, 2}, {4, 2}},   // on the perpendicular to 0-1 at vertex 1
      {0, {1, 1}, {1, 0}},   // on the perpendicular to 1-2 at vertex 1
      {1, {2, -1}, {2, -1}}, // on the circle on the hypotenuse already
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moved);
    // A new triangle for each case, since both the drag and the rule change the points.
    TriangRect* t = Make();
    Point* P = t->Points[static_cast<std::size_t>(c.moved)];
    Move(P, c.to, true);
    Apply(t, t->Modifier2fixes(P));
    testgeo::ExpectPoint(P->Bpt, c.expected.x, c.expected.y);
    ExpectRightAt(t, 1, 0, 2);
  }
}

TEST_F(ConstrainedWorld, TrianglesNameTheirTypeAndKind) {
  TriangIso* a = Build<TriangIso>({{0, 0}, {4, 0}, {2, 3}});
  TriangRect* b = Build<TriangRect>({{0, 0}, {4, 0}, {4, 3}});
  TriangRectIso* c = Build<TriangRectIso>({{0, 0}, {4, 0}, {2, 2}});
  EXPECT_EQ(a->GetType(), "TriangIso");
  EXPECT_EQ(b->GetType(), "TriangRect");
  EXPECT_EQ(c->GetType(), "TriangRectIso");
  EXPECT_EQ(a->Auto, DeformationKind::Special);
  EXPECT_EQ(b->Auto, DeformationKind::Special);
  // All right isosceles triangles are similar, so a similarity is enough to keep the kind and no
  // special rule is needed.
  EXPECT_EQ(c->Auto, DeformationKind::Similarity);
  EXPECT_FALSE(c->check());
  // Geometrically it is both, but its kind answers only to Triangle among these three, so code
  // looking for isosceles or right triangles must name this kind as well.
  EXPECT_FALSE(c->IsKindOf(ShapeKind::TriangIso));
  EXPECT_FALSE(c->IsKindOf(ShapeKind::TriangRect));
  EXPECT_TRUE(c->IsKindOf(ShapeKind::Triangle));
  EXPECT_EQ(a->Liberte, 5);
  EXPECT_EQ(c->Liberte, 4);
  EXPECT_EQ(c->ncpts, 2);
}

TEST_F(ConstrainedWorld, APastedIsoscelesTriangleIsOneMovedByTheVector) {
  TriangIso* a = Build<TriangIso>({{0, 0}, {4, 0}, {2, 3}});
  Shape* b = a->Paste(doc->TheObjects, BasicPoint(10, 1));
  ASSERT_TRUE(b);
  EXPECT_TRUE(b->IsKindOf(ShapeKind::TriangIso));
  ExpectAt(b, {{10, 1}, {14, 1}, {12, 4}}, 1e-9);
  // The copy keeps the degrees of freedom of an isosceles triangle, 6 coordinates less one
  // condition.
  EXPECT_EQ(b->Liberte, 5);
}

}  // namespace
