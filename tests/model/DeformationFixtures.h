#pragma once
// Shapes deformed by their own rules in a drag step: arcs and disc sectors
// in a special sub-figure whose snapshot is taken, and lines and circles for
// their vertices to lie on.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "geometry/Matrix.h"
#include "model/DeformationKinds.h"
#include "model/FigureFixtures.h"
#include "shapes/Arc.h"
#include "shapes/Circle.h"
#include "shapes/DSect.h"
#include "shapes/Droite.h"
#include "support/GeometryExpect.h"

namespace deffix {

inline void ExpectSends(const std::optional<Matrix>& M, BasicPoint from, BasicPoint to, double tol = 1e-7) {
  ASSERT_TRUE(M);
  ASSERT_FALSE(M->Null());
  testgeo::ExpectPoint(*M * from, to.x, to.y, tol);
}

inline void ExpectIdentity(const std::optional<Matrix>& M) {
  ASSERT_TRUE(M);
  testgeo::ExpectMap(*M, BasicPoint(1, 0), BasicPoint(0, 1), BasicPoint(0, 0));
}

}  // namespace deffix

class DeformationWorld : public FigureWorld {
protected:
  void SetUp() override {
    FigureWorld::SetUp();
    top = Figure::Constructor();
  }

  Arc* MakeArc(Point* c, Point* a, Point* b) { return doc->TheObjects.make<Arc>(c, a, b); }
  DSect* MakeSector(Point* c, Point* a, Point* b) { return doc->TheObjects.make<DSect>(c, a, b); }

  // A whole line (kind 0) or a segment (kind 2) through two new points.
  Shape* LineThrough(BasicPoint a, BasicPoint b, std::int64_t kind = 0) {
    return doc->TheObjects.make<Droite>(Pt(a.x, a.y), Pt(b.x, b.y), kind);
  }
  Shape* CircleThrough(BasicPoint centre, BasicPoint on) {
    return doc->TheObjects.make<Circle>(std::vector<Point*>{Pt(centre.x, centre.y), Pt(on.x, on.y)});
  }
  // p lies on s, on side 0, and stays where the test put it: the rules read
  // its record.
  static void On(Point* p, Shape* s) {
    const BasicPoint at = p->Bpt;
    p->PutOn(s);
    p->EditRare().Numside.assign(p->Numside().size(), 0);
    p->MoveTo(at);
  }

  // A sub-figure of the given kind holding s and its vertices, then the
  // extra vertices; the snapshot is taken as at the start of a step.
  Figure* Of(Shape* s, std::int64_t kind = DeformationKind::Special, std::vector<Point*> extra = {}) {
    Figure* f = Sub(*top, {s}, {}, kind);
    std::vector<Point*> all = s->Points;
    all.insert(all.end(), extra.begin(), extra.end());
    for (Point* p : all) {
      f->Somm.AddObject(p);
      top->Somm.AddObject(p);
      p->Fig = top.get();
    }
    Snapshot();
    top->CancelfixedPoints();
    return f;
  }
  // The positions as they are now become the old ones of the step.
  void Snapshot() {
    top->canceloldbpts();
    top->Save();
  }
  // p moves to `to` in the step, and is the dragged point when said.
  void Move(Point* p, BasicPoint to, bool dragged = false) {
    p->MoveTo(to);
    p->Modified = true;
    if (dragged) top->pointmobile() = p;
  }

  std::shared_ptr<Figure> top;
};
