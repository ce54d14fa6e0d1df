#pragma once
// Constrained polygons in a sub-figure whose snapshot is taken, for their
// deformation rules: the shape on new points, the figure update's use of a
// map (every vertex not marked moved follows it), and the properties each
// class keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "model/DeformationFixtures.h"
#include "support/GeometryExpect.h"

class ConstrainedWorld : public DeformationWorld {
protected:
  template <class T>
  T* Build(std::vector<BasicPoint> at) {
    std::vector<Point*> v;
    for (const BasicPoint& b : at) v.push_back(Pt(b.x, b.y));
    T* s = doc->TheObjects.make<T>(v);
    doc->TheObjects.addShape(s);
    return s;
  }
  // What the figure update does with a rule's map: the vertices not marked
  // moved follow it.
  static void Apply(Shape* s, const std::optional<Matrix>& M) {
    ASSERT_TRUE(M);
    ASSERT_FALSE(M->Null());
    for (Point* p : s->Points)
      if (!p->Modified) p->MoveTo(*M * p->Bpt);
  }
  static BasicPoint V(Shape* s, int i) { return s->Points[static_cast<std::size_t>(i)]->Bpt; }
  static double D(const BasicPoint& a, const BasicPoint& b) { return a.Distance(b); }
  static void ExpectIsosceles(Shape* t) { EXPECT_NEAR(D(V(t, 2), V(t, 0)), D(V(t, 2), V(t, 1)), 1e-9); }
  static void ExpectRightAt(Shape* t, int k, int a, int b) {
    EXPECT_NEAR((V(t, a) - V(t, k)) * (V(t, b) - V(t, k)), 0, 1e-9);
  }
  static void ExpectRhombus(Shape* q) {
    const double s = D(V(q, 0), V(q, 1));
    for (int i = 1; i < 4; ++i) EXPECT_NEAR(D(V(q, i), V(q, (i + 1) % 4)), s, 1e-9) << "side " << i;
  }
  static void ExpectRectangle(Shape* q) {
    for (int i = 0; i < 4; ++i) ExpectRightAt(q, i, (i + 1) % 4, (i + 3) % 4);
  }
  static void ExpectParallelBases(Shape* q) {
    EXPECT_NEAR((V(q, 1) - V(q, 0)).Vect(V(q, 2) - V(q, 3)), 0, 1e-7);
  }
  static void ExpectAt(Shape* s, const std::vector<BasicPoint>& at, double tol = 1e-4) {
    for (std::size_t i = 0; i < at.size(); ++i) {
      SCOPED_TRACE("vertex " + std::to_string(i));
      testgeo::ExpectPoint(s->Points[i]->Bpt, at[i].x, at[i].y, tol);
    }
  }
};
