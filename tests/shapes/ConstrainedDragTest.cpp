// Drags of several steps through the whole figure update: each constrained
// shape, alone in its figure, keeps its kind whichever vertex is dragged.
#include <functional>

#include "model/FigsList.h"
#include "shapes/ConstrainedFixtures.h"
#include "shapes/Losange.h"
#include "shapes/Rect.h"
#include "shapes/TrapIso.h"
#include "shapes/TrapRect.h"
#include "shapes/TriangIso.h"
#include "shapes/TriangRect.h"
#include "shapes/TriangRectIso.h"

namespace {

// Builds a shape, files it in a figure and replays point drags against that figure, checking the
// geometry after each step. Build or Filed supplies the shape, Run walks a list of vertex and
// target pairs, DragStep performs one of them, and a lambda from the test states the property that
// must survive. Steps accumulate: each starts from the positions the previous one left, so the
// order of a list matters. Tests that put a vertex on a line use Build and attach the line before
// AddToFigure, since Filed files the shape at once.
class ConstrainedDrag : public ConstrainedWorld {
protected:
  template <class T>
  T* Filed(std::vector<BasicPoint> at) {
    T* s = Build<T>(std::move(at));
    s->AddToFigure();
    return s;
  }
  // One step of a point drag on the dragged point's figure, as the drag
  // operation runs it.
  bool DragStep(Point* p, const BasicPoint& to) {
    FigsList figs;
    figs.AddObject(p->Fig);
    figs.Ordonner();
    figs.enablemodifyall();
    figs.canceloldbpts();
    // The save precedes Update because a refused drag is undone from it.
    figs.save();
    const bool ok = figs.Update(p, to);
    if (!ok) figs.restore();
    figs.canceloldbpts();
    return ok;
  }
  // Each step drags one vertex; every step stands and the kind holds after it.
  void Run(Shape* s, const std::vector<std::pair<int, BasicPoint>>& steps, const std::function<void()>& holds) {
    // DragStep takes the figure from the dragged vertex, so an unfiled shape stops here. The
    // ASSERT leaves Run only, not the calling test.
    ASSERT_TRUE(s->Fig);
    for (std::size_t k = 0; k < steps.size(); ++k) {
      SCOPED_TRACE("step " + std::to_string(k + 1));
      EXPECT_TRUE(DragStep(s->Points[static_cast<std::size_t>(steps[k].first)], steps[k].second));
      holds();
      // The shape's own coordinate table must agree with its points; holds looks at the points
      // alone.
      for (std::size_t i = 0; i < s->Points.size(); ++i)
        testgeo::ExpectPoint(s->coord->Tab[i], s->Points[i]->Bpt.x, s->Points[i]->Bpt.y);
    }
  }
};

TEST_F(ConstrainedDrag, AnIsoscelesTriangleWhoseApexIsDraggedStaysIsosceles) {
  TriangIso* t = Filed<TriangIso>({{0, 0}, {4, 0}, {2, 3}});
  EXPECT_EQ(t->Fig->Subs.item(0)->Auto, DeformationKind::Special);
  const std::vector<std::pair<int, BasicPoint>> steps{{2, {3, 5}}, {2, {-1, 4}}, {2, {6, -3}}};
  // These drags bypass Run because they also require the apex to land exactly on its target.
  for (const auto& [v, to] : steps) {
    SCOPED_TRACE(to.x);
    EXPECT_TRUE(DragStep(t->Points[2], to));
    // The apex goes where it is dragged; the base follows.
    testgeo::ExpectPoint(V(t, 2), to.x, to.y, 1e-9);
    ExpectIsosceles(t);
  }
  // Continues from the triangle left by the third apex drag, not from the built one.
  Run(t, {{0, {1, -1}}, {1, {5, 2}}}, [&] { ExpectIsosceles(t); });
}

TEST_F(ConstrainedDrag, ARightTriangleKeepsItsRightAngle) {
  TriangRect* t = Filed<TriangRect>({{0, 0}, {4, 0}, {4, 3}});
  // With 0 and 2 unmoved, vertex 1 at (3, 3) would give (-3, -3) * (1, 0) = -3, so the first step
  // already needs a correction.
  Run(t, {{1, {3, 3}}, {0, {-1, 1}}, {2, {6, 4}}}, [&] { ExpectRightAt(t, 1, 0, 2); });
}

TEST_F(ConstrainedDrag, ARightIsoscelesTriangleTurnsAndScales) {
  TriangRectIso* t = Filed<TriangRectIso>({{0, 0}, {4, 0}, {2, 2}});
  Run(t, {{0, {1, 3}}, {2, {5, 5}}}, [&] {
    ExpectRightAt(t, 2, 0, 1);
    // Equal legs are asked separately, since a right angle alone allows unequal ones.
    EXPECT_NEAR(D(V(t, 2), V(t, 0)), D(V(t, 2), V(t, 1)), 1e-9);
  });
}

TEST_F(ConstrainedDrag, ARectangleStaysARectangle) {
  Rect* r = Filed<Rect>({{0, 0}, {4, 0}, {4, 2}, {0, 2}});
  Run(r, {{2, {5, 3}}, {0, {-1, 1}}, {1, {6, -2}}, {3, {0, 5}}}, [&] { ExpectRectangle(r); });
}

TEST_F(ConstrainedDrag, ARectangleWithAVertexOnALineStaysARectangleOnIt) {
  Rect* r = Build<Rect>({{0, 0}, {4, 0}, {4, 2}, {0, 2}});
  On(r->Points[3], LineThrough({-10, 2}, {10, 2}));
  r->AddToFigure();
  Run(r, {{1, {4, 1}}, {1, {5, 2}}, {2, {4, 4}}}, [&] {
    ExpectRectangle(r);
    // Only y is fixed: the vertex may slide along the line.
    EXPECT_NEAR(V(r, 3).y, 2, 1e-9);
  });
}

TEST_F(ConstrainedDrag, ARhombusStaysARhombus) {
  Losange* l = Filed<Losange>({{0, 0}, {5, 0}, {8, 4}, {3, 4}});
  Run(l, {{2, {9, 2}}, {0, {-1, 1}}, {3, {2, 6}}}, [&] { ExpectRhombus(l); });
}

TEST_F(ConstrainedDrag, ARhombusPassingThroughFlatLandsWhereverTheStepsAreCut) {
  // Vertex 0 dragged close to the diagonal of its neighbours 1 and 3, then
  // across it at a small angle: the rhombus turns nearly flat on the way.
  // Near flat its rule must still hold the diagonal's direction, or the
  // small steps turn it and the landing depends on how the way was cut.
  const BasicPoint from{4.1, 1.75}, to{3.5, 3.3};
  std::vector<BasicPoint> landed;
  for (const int parts : {1, 64}) {
    SCOPED_TRACE(parts);
    Losange* l = Filed<Losange>({{0, 0}, {5, 0}, {8, 4}, {3, 4}});
    EXPECT_TRUE(DragStep(l->Points[0], from));
    for (int k = 1; k <= parts; ++k) {
      EXPECT_TRUE(DragStep(l->Points[0], from + (to - from) * (static_cast<double>(k) / parts)));
      ExpectRhombus(l);
    }
    for (Point* v : l->Points) landed.push_back(v->Bpt);
  }
  for (std::size_t i = 0; i < 4; ++i) testgeo::ExpectPoint(landed[i + 4], landed[i].x, landed[i].y, 1e-9);
}

TEST_F(ConstrainedDrag, ATrapezoidKeepsItsParallelSides) {
  Trap* t = Filed<Trap>({{0, 0}, {8, 0}, {6, 4}, {2, 4}});
  EXPECT_EQ(t->Fig->Subs.item(0)->Auto, DeformationKind::Trapezoid);
  // Moving vertex 0 alone to (1, 1) would leave sides (7, -1) and (4, 0), whose cross product is
  // 4, so another vertex has to follow or the drag be corrected.
  Run(t, {{0, {1, 1}}, {2, {7, 6}}, {3, {0, 5}}, {1, {9, -1}}}, [&] { ExpectParallelBases(t); });
}

TEST_F(ConstrainedDrag, ATrapezoidVertexOnASegmentSlidesOnIt) {
  Trap* t = Build<Trap>({{0, 0}, {8, 0}, {6, 4}, {2, 4}});
  On(t->Points[1], LineThrough({8, -5}, {8, 5}, 2));
  t->AddToFigure();
  Run(t, {{0, {1, 1}}, {0, {0, 2}}, {2, {7, 6}}}, [&] {
    ExpectParallelBases(t);
    EXPECT_NEAR(V(t, 1).x, 8, 1e-9);
  });
}

TEST_F(ConstrainedDrag, AnIsoscelesTrapezoidKeepsItsAxis) {
  TrapIso* t = Filed<TrapIso>({{0, 0}, {8, 0}, {6, 4}, {2, 4}});
  Run(t, {{0, {1, 1}}, {2, {7, 6}}, {3, {0, 5}}}, [&] {
    ExpectParallelBases(t);
    EXPECT_NEAR(D(V(t, 3), V(t, 0)), D(V(t, 2), V(t, 1)), 1e-9);
  });
}

TEST_F(ConstrainedDrag, ARightTrapezoidKeepsItsRightAngles) {
  TrapRect* t = Filed<TrapRect>({{0, 0}, {8, 0}, {5, 4}, {0, 4}});
  Run(t, {{1, {9, 1}}, {2, {4, 6}}, {0, {-1, 0}}}, [&] {
    ExpectParallelBases(t);
    // One right angle is enough: with parallel bases the angle at vertex 3 is then right too.
    ExpectRightAt(t, 0, 1, 3);
  });
}

TEST_F(ConstrainedDrag, ShapesSharingAVertexEachKeepTheirKind) {
  // An isosceles triangle on the top side of a rectangle: the rectangle's
  // vertices 3 and 2 are the triangle's base.
  Rect* r = Build<Rect>({{0, 0}, {4, 0}, {4, 2}, {0, 2}});
  // Made directly because Build would create new points; here both shapes hold the same two Point
  // objects.
  TriangIso* t = doc->TheObjects.make<TriangIso>(std::vector<Point*>{r->Points[3], r->Points[2], Pt(2, 5)});
  doc->TheObjects.addShape(t);
  r->AddToFigure();
  t->AddToFigure();
  // DragStep updates a single figure, so both shapes must have ended up in the same one.
  ASSERT_EQ(r->Fig, t->Fig);
  const auto holds = [&] {
    ExpectRectangle(r);
    ExpectIsosceles(t);
  };
  Run(t, {{2, {3, 6}}, {2, {1, 7}}}, holds);
  Run(r, {{0, {-1, -1}}, {1, {5, 0}}}, holds);
}

}  // namespace
