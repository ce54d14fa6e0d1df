#pragma once
// A figure of n mixed constrained shapes (isosceles, right and right
// isosceles triangles, parallelograms, rectangles, rhombuses, trapezoids,
// isosceles and right trapezoids in turn) on bases of 10 units along the x
// axis, each one's base end shared with the next one's base start, so that
// one figure holds them all.  Filed the way the document reader files a
// stored figure: every shape finished first, then all joined in figure 1.
#include <cstdint>
#include <functional>
#include <vector>

#include "document/WindContent.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "shapes/Losange.h"
#include "shapes/Rect.h"
#include "shapes/TrapIso.h"
#include "shapes/TrapRect.h"
#include "shapes/TriangIso.h"
#include "shapes/TriangRect.h"
#include "shapes/TriangRectIso.h"

namespace chain {

// A new finished vertex at (x, y).
using VertexMaker = std::function<Point*(double x, double y)>;

// Shape k of the chain on the base from a to b, its other vertices above
// the base as its class wants them.
inline Shape* Link(ObjectsList& l, const VertexMaker& vertex, int k, Point* a, Point* b) {
  const double x = a->Bpt.x;
  auto up = [&](double dx, double y) { return vertex(x + dx, y); };
  switch (k % 9) {
    case 0: return l.make<TriangIso>(std::vector<Point*>{a, b, up(5, 6)});
    case 1: return l.make<TriangRect>(std::vector<Point*>{a, b, up(10, 6)});
    case 2: return l.make<TriangRectIso>(std::vector<Point*>{a, b, up(5, 5)});
    case 3: return l.make<Parallelogram>(std::vector<Point*>{a, b, up(12, 6), up(2, 6)});
    case 4: return l.make<Rect>(std::vector<Point*>{a, b, up(10, 6), up(0, 6)});
    case 5: return l.make<Losange>(std::vector<Point*>{a, b, up(16, 8), up(6, 8)});
    case 6: return l.make<Trap>(std::vector<Point*>{a, b, up(8, 6), up(3, 6)});
    case 7: return l.make<TrapIso>(std::vector<Point*>{a, b, up(8, 6), up(2, 6)});
    default: return l.make<TrapRect>(std::vector<Point*>{a, b, up(6, 6), up(0, 6)});
  }
}

struct Chain {
  std::vector<Point*> base;  // the shared base vertices, left to right
  std::vector<Shape*> shapes;
};

// The chain from x0, in doc, the current document.
inline Chain Build(WindContent& doc, const VertexMaker& vertex, int n, double x0 = 0) {
  Chain c;
  const bool replaying = doc.isaundoredo;
  doc.isaundoredo = true;
  c.base.push_back(vertex(x0, 0));
  for (int k = 0; k < n; ++k) {
    c.base.push_back(vertex(x0 + 10.0 * (k + 1), 0));
    Shape* s = Link(doc.TheObjects, vertex, k, c.base[static_cast<std::size_t>(k)], c.base[static_cast<std::size_t>(k + 1)]);
    s->EndConstruction();
    c.shapes.push_back(s);
  }
  doc.isaundoredo = false;
  for (Point* p : c.base) p->AddToFigure(doc.TheFigs.GetFigure(1), 1);
  for (Shape* s : c.shapes) s->AddToFigure(doc.TheFigs.GetFigure(1), 1);
  for (std::int64_t k = 0; k < doc.TheFigs.count(); ++k) doc.TheFigs.item(k)->ListerPrecedences();
  doc.isaundoredo = replaying;
  return c;
}

}  // namespace chain
