// The quadrilateral base, the parallelogram, the rectangle and the rhombus
// answer the figure update with maps that keep their kind.
#include <cmath>

#include "shapes/ConstrainedFixtures.h"
#include "shapes/Losange.h"
#include "shapes/Rect.h"

namespace {

// Calls the deformation rules directly, without the figure update that normally chooses among
// them. A test builds a shape, puts it in a sub-figure with Of, places vertices with Move, then
// calls the rule that fits the number of held or moved vertices. The rule may correct the dragged
// vertex itself and returns a map, which Apply gives to the vertices not marked moved. Supports
// are attached before Of, and Of comes before any Move. Checks look at the corrected vertex, at
// the map, or at the finished shape.
TEST(Quadri, TheFourthPointIsTheLargestFreeIndex) {
  // The result is the highest of 0 to 3 absent from the arguments. Duplicates and -1 leave several
  // free: {0, 0, 1} leaves 2 and 3 and gives 3, {-1, 2, 3} leaves 0 and 1 and gives 1.
  const struct {
    std::int64_t a, b, c, r;
  } cases[] = {{0, 1, 2, 3}, {1, 2, 3, 0}, {3, 0, 1, 2}, {2, 0, 3, 1}, {2, 1, 0, 3}, {0, 0, 1, 3},
               {2, 3, 3, 1}, {3, 3, 3, 2}, {-1, 0, 1, 3}, {-1, 2, 3, 1}};
  for (const auto& c : cases) EXPECT_EQ(Quadri::quatriemepoint(c.a, c.b, c.c), c.r) << c.a << c.b << c.c;
}

struct ThreeMoved {
  int p1, p2, p3;
  BasicPoint to;      // P3's dragged place
  BasicPoint placed;  // P3 corrected
};

class RectThreeMoved : public ConstrainedWorld, public ::testing::WithParamInterface<ThreeMoved> {};

TEST_P(RectThreeMoved, TheFirstTwoHoldAndTheThirdIsCorrected) {
  const ThreeMoved& c = GetParam();
  Rect* r = Build<Rect>({{0, 0}, {4, 0}, {4, 2}, {0, 2}});
  Of(r);
  Point* P1 = r->Points[static_cast<std::size_t>(c.p1)];
  Point* P2 = r->Points[static_cast<std::size_t>(c.p2)];
  Point* P3 = r->Points[static_cast<std::size_t>(c.p3)];
  // Moving a vertex to its own place changes no coordinate but counts it among the moved ones, so
  // Apply does not carry it.
  Move(P1, P1->Bpt);
  Move(P2, P2->Bpt);
  Move(P3, c.to, true);
  // The rule has to place P3 itself, because Apply skips moved vertices; only the fourth vertex
  // follows the map.
  Apply(r, r->Modifier3(P1, P2, P3));
  testgeo::ExpectPoint(P3->Bpt, c.placed.x, c.placed.y, 1e-4);
  ExpectRectangle(r);
}

// In the first case the right angle at vertex 1 keeps x = 4, so (5, 3) becomes (4, 3). In the
// second the circle has centre (2, 1) and radius sqrt(5); the drag offset (3, -1) has length
// sqrt(10) and is scaled by 1 / sqrt(2).
INSTANTIATE_TEST_SUITE_P(Cases, RectThreeMoved,
                         ::testing::Values(ThreeMoved{0, 1, 2, {5, 3}, {4, 3}},
                                           // Opposite first two: on the circle on their diagonal.
                                           ThreeMoved{0, 2, 1, {5, 0}, {2 + 3 / std::sqrt(2.0), 1 - 1 / std::sqrt(2.0)}},
                                           // 3 and 0 are adjacent.
                                           ThreeMoved{3, 0, 1, {5, 1}, {5, 0}},
                                           // P3 adjacent to P2, not P1.
                                           ThreeMoved{1, 0, 3, {1, 3}, {0, 3}}));

TEST_F(ConstrainedWorld, ARectangleWithOneKeptVertex) {
  const struct {
    int moved;
    BasicPoint to;
    std::vector<BasicPoint> expected;
  } cases[] = {
      {1, {2, 0}, {{0, 0}, {2, 0}, {2, 1}, {0, 1}}},    // the other side keeps its length
      {1, {0, 1}, {{0, 0}, {0, 1}, {-1, 1}, {-1, 0}}},  // a quarter turn about the kept vertex
      {2, {2, 2}, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},    // opposite: a similarity
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moved);
    Rect* r = Build<Rect>({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    Of(r);
    Point* M = r->Points[static_cast<std::size_t>(c.moved)];
    Move(M, c.to, true);
    // The kept vertex 0 is not marked moved, so it goes through the map as well, and the map must
    // leave it at (0, 0).
    Apply(r, r->Modifier1fixe(r->Points[0], M));
    ExpectAt(r, c.expected, 1e-9);
  }
}

TEST_F(ConstrainedWorld, ARectangleNeighbourOnACircleTakesNoSupportRule) {
  Rect* r = Build<Rect>({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  // Centre (0, 2), radius 1. The expected 2 by 1 rectangle is the one a free vertex 3 would give.
  On(r->Points[3], CircleThrough({0, 2}, {0, 1}));
  Of(r);
  Move(r->Points[1], {2, 0}, true);
  Apply(r, r->Modifier1fixe(r->Points[0], r->Points[1]));
  ExpectAt(r, {{0, 0}, {2, 0}, {2, 1}, {0, 1}}, 1e-9);
}

TEST_F(ConstrainedWorld, ARectangleNeighbourOnALineStaysOnItAndTheAnglesStayRight) {
  // With vertex 0 at the origin and 1 at (4, 1), the perpendicular at 0 runs along (-1, 4) and
  // meets y = 2 at (-0.5, 2); the one at (4, 1) meets it at (3.75, 2). In the last case the circle
  // on (0, 0)-(3, 3) cuts y = 0 at x = 0, which is the kept vertex, and at x = 3.
  const struct {
    int held, moved;      // the vertex on the line, the dragged one (vertex 0 kept)
    BasicPoint a, b;      // the line
    BasicPoint to;
    BasicPoint placed;    // where the held vertex goes
  } cases[] = {
      {3, 1, {0, 2}, {4, 2}, {4, 1}, {-0.5, 2}},  // F's neighbour, adjacent F and M
      {2, 1, {0, 2}, {4, 2}, {4, 1}, {3.75, 2}},  // M's neighbour
      {1, 2, {0, 0}, {4, 0}, {3, 3}, {3, 0}},     // opposite F and M: on the circle on F-M
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.held);
    Rect* r = Build<Rect>({{0, 0}, {4, 0}, {4, 2}, {0, 2}});
    Shape* line = LineThrough(c.a, c.b);
    On(r->Points[static_cast<std::size_t>(c.held)], line);
    Of(r);
    Move(r->Points[static_cast<std::size_t>(c.moved)], c.to, true);
    Apply(r, r->Modifier1fixe(r->Points[0], r->Points[static_cast<std::size_t>(c.moved)]));
    ExpectRectangle(r);
    testgeo::ExpectPoint(V(r, c.held), c.placed.x, c.placed.y, 1e-9);
  }
}

TEST_F(ConstrainedWorld, ARectangleWithTwoVerticesHeld) {
  // The opposite vertex free: P goes to the circle on its neighbours' diagonal.
  Rect* r = Build<Rect>({{0, 0}, {6, 0}, {6, 8}, {0, 8}});
  Of(r);
  Move(r->Points[0], {3, -2}, true);
  // The neighbours (6, 0) and (0, 8) give centre (3, 4) and radius 5, so (3, -2) is pulled up to
  // (3, -1). The map must then leave both neighbours in place.
  const std::optional<Matrix> M = r->Modifier2fixes(r->Points[0]);
  testgeo::ExpectPoint(V(r, 0), 3, -1);
  deffix::ExpectSends(M, {6, 0}, {6, 0});
  deffix::ExpectSends(M, {0, 8}, {0, 8});
  Apply(r, M);
  ExpectRectangle(r);

  // The opposite vertex placed already: P is the foot from its free neighbour.
  Rect* q = Build<Rect>({{0, 0}, {6, 0}, {6, 8}, {0, 8}});
  Of(q);
  Move(q->Points[2], {6, 8});
  Move(q->Points[3], {0, 8});
  Move(q->Points[0], {2, 3}, true);
  // Only the placement of P matters here, so the map is dropped. P lands level with vertex 1, at
  // (0, 0), not at (0, 3) level with the drag.
  q->Modifier2fixes(q->Points[0]);
  testgeo::ExpectPoint(V(q, 0), 0, 0);
}

TEST_F(ConstrainedWorld, RectangleOrderingTurnsTheTriples) {
  Rect* r = Build<Rect>({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  Point* p = r->Points[3];
  Point* q = r->Points[0];
  Point* x = r->Points[2];
  BasicPoint s(3, 3), t(0, 0), u(2, 2);
  // The arguments are rearranged in place. The points come out as 2, 3, 0, consecutive round the
  // rectangle with the middle one adjacent to both others.
  r->Ordonner(p, q, x, s, t, u);
  EXPECT_EQ(p, r->Points[2]);
  EXPECT_EQ(q, r->Points[3]);
  EXPECT_EQ(x, r->Points[0]);
  EXPECT_EQ(s, BasicPoint(0, 0));
  EXPECT_EQ(t, BasicPoint(2, 2));
  EXPECT_EQ(u, BasicPoint(3, 3));
}

class RhombusWorld : public ConstrainedWorld {
protected:
  // Side 5.
  Losange* Make(int fixed1, int fixed2) {
    Losange* l = Build<Losange>({{0, 0}, {5, 0}, {8, 4}, {3, 4}});
    Figure* f = Of(l);
    // The rules for a rhombus read the held vertices from the figure as indices, so these are set
    // after Of has supplied it; -1 stands for no second one.
    f->fx1() = fixed1;
    f->fx2() = fixed2;
    return l;
  }
};

TEST_F(RhombusWorld, TwoFixedVerticesKeepItARhombus) {
  // The held pairs are sides except {1, 3}, a diagonal made of both neighbours of the dragged
  // vertex; equal sides then put vertex 0 on the perpendicular bisector of 1-3.
  const struct {
    int f1, f2, moved;
    BasicPoint to;
  } cases[] = {{0, 1, 2, {9, 2}}, {1, 3, 0, {1, 1}}, {1, 2, 0, {-1, 1}}, {2, 3, 0, {1, -1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moved);
    Losange* l = Make(c.f1, c.f2);
    Point* P = l->Points[static_cast<std::size_t>(c.moved)];
    Move(P, c.to, true);
    Apply(l, l->Modifier2fixes(P));
    ExpectRhombus(l);
  }
}

TEST_F(RhombusWorld, TheFreeVertexNextToTheMovedOneGoesBackBeforeTheMap) {
  Losange* l = Make(0, 1);
  Move(l->Points[3], {2, 5});
  Move(l->Points[2], {9, 2}, true);
  // The drag is (4, 2) from vertex 1, of length sqrt(20), and is stretched to the side length 5.
  // Vertex 3 returns to its built place (3, 4), not to (2, 5).
  l->Modifier2fixes(l->Points[2]);
  // On the circle of centre vertex 1 through vertex 0, towards the drag.
  testgeo::ExpectPoint(V(l, 2), 5 + 10 / std::sqrt(5.0), 5 / std::sqrt(5.0), 1e-9);
  testgeo::ExpectPoint(V(l, 3), 3, 4);
}

TEST_F(RhombusWorld, OneKeptVertexUsesTheParallelogramRule) {
  // Vertex 2 is opposite the dragged vertex 0, vertex 3 is next to it.
  for (int kept : {2, 3}) {
    SCOPED_TRACE(kept);
    Losange* l = Make(kept, -1);
    Move(l->Points[0], {1, -1}, true);
    Apply(l, l->Modifier1fixe(l->Points[static_cast<std::size_t>(kept)], l->Points[0]));
    ExpectRhombus(l);
  }
}

TEST_F(RhombusWorld, ThreeMovedVerticesNoneHeldUseTheDraggedOne) {
  Losange* l = Make(0, 1);
  Move(l->Points[0], {0, 1});
  Move(l->Points[1], {5, 1});
  // Vertices 0 and 1 were shifted together and stay 5 apart, but (9, 3) is only sqrt(20) from
  // vertex 1, so the places as given are no rhombus.
  Move(l->Points[2], {9, 3}, true);
  Apply(l, l->Modifier3(l->Points[0], l->Points[1], l->Points[2]));
  ExpectRhombus(l);
}

TEST_F(ConstrainedWorld, ParallelogramsAndTheirKinds) {
  Parallelogram* p = Build<Parallelogram>({{0, 0}, {4, 0}, {5, 2}, {1, 2}});
  Rect* r = Build<Rect>({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  Losange* l = Build<Losange>({{0, 0}, {5, 0}, {8, 4}, {3, 4}});
  EXPECT_EQ(p->GetType(), "Parallelogram");
  EXPECT_EQ(r->GetType(), "Rect");
  EXPECT_EQ(l->GetType(), "Losange");
  EXPECT_EQ(p->Auto, DeformationKind::Affine);
  EXPECT_EQ(r->Auto, DeformationKind::Special);
  EXPECT_EQ(l->Auto, DeformationKind::Special);
  Of(p);
  // No map is offered: an affine map already sends a parallelogram to a parallelogram, so this
  // class has nothing to correct.
  EXPECT_FALSE(p->Modifier3(p->Points[0], p->Points[1], p->Points[2]));
  Shape* c = l->Paste(doc->TheObjects, BasicPoint(1, 1));
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->IsKindOf(ShapeKind::Losange));
  ExpectAt(c, {{1, 1}, {6, 1}, {9, 5}, {4, 5}}, 1e-9);
}

}  // namespace
