#pragma once
// A current document on the chains' canvas (800 x 800 pixels, 40 pixels a
// unit, y up, origin at the centre) with builders of the supports that
// transformations are defined on, read from elements as documents bring
// them, and of points and segments.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "geometry/Matrix.h"
#include "model/Point.h"
#include "model/TransfosList.h"
#include "shapes/ChainFixtures.h"
#include "shapes/Droite.h"
#include "support/GeometryExpect.h"
#include "transform/Transformation.h"

class TransformWorld : public ChainWorld {
protected:
  Point* Pt(double x, double y) { return list().make<Point>(BasicPoint(x, y)); }
  Droite* Seg(BasicPoint a, BasicPoint b, std::int64_t kind = 2) {
    auto* d = list().make<Droite>(Pt(a.x, a.y), Pt(b.x, b.y), kind);
    doc->Addshape(d);
    return d;
  }
  // A shape of the given tool codes through the vertices, read as a
  // document brings it.
  Shape* Support(std::int64_t fam, std::int64_t form, const std::vector<BasicPoint>& v, std::int64_t ori = 1,
                 const std::string& rest = "") {
    return Read<Shape>(fam, form, v, ori, rest);
  }
  Shape* Quad(const std::vector<BasicPoint>& v) { return Support(6, 1, v); }
  Shape* Tri(const std::vector<BasicPoint>& v) { return Support(6, 0, v); }
  Shape* Homsupp(const std::vector<BasicPoint>& v) { return Support(1, -2, v); }
  Shape* MakeArc(BasicPoint c, BasicPoint a, BasicPoint b, std::int64_t ori = 1) { return Support(5, 1, {c, a, b}, ori); }

  // s in a figure: its own when it has none.
  Shape* InFigure(Shape* s) {
    if (!s->Fig) {
      if (!s->IsKindOf(ShapeKind::Point)) doc->Addshape(s);
      s->AddToFigure();
    }
    return s;
  }
  // The image of s by t, as applying a transformation makes it: a copy of s
  // in a figure, recorded as its image, put in place by the map.
  Shape* ImageOf(Transformation* t, Shape* s) {
    InFigure(s);
    Shape* c = nullptr;
    if (auto* p = dynamic_cast<Point*>(s)) {
      c = list().make<Point>(p->Bpt);
    } else {
      c = s->Paste(list(), BasicPoint(0, 0));
      if (!c) throw std::logic_error("no copy of this shape");
      c->EndConstruction();
    }
    InFigure(c);
    t->setconstructioninfos(s, c);
    t->Appliquer(s, c);
    return c;
  }
  // A transformation made as the definition makes it, and registered with
  // its support.
  Transformation* On(Shape* supp, std::int64_t type, std::int64_t index = 0, std::int64_t ori = 1) {
    std::shared_ptr<Transformation> t = Transformation::Make(supp, type, index, ori);
    supp->EditRare().tsfi.edit().AddObject(t);
    return t.get();
  }
};

// The map takes each of from onto the matching to.
inline void ExpectTakes(const Matrix& m, const std::vector<BasicPoint>& from, const std::vector<BasicPoint>& to,
                        double tol = 1e-9) {
  ASSERT_FALSE(m.Null());
  ASSERT_EQ(from.size(), to.size());
  for (std::size_t i = 0; i < from.size(); ++i) {
    const BasicPoint q = m * from[i];
    EXPECT_NEAR(q.x, to[i].x, tol) << "point " << i << " (" << from[i].x << ", " << from[i].y << ")";
    EXPECT_NEAR(q.y, to[i].y, tol) << "point " << i << " (" << from[i].x << ", " << from[i].y << ")";
  }
}
