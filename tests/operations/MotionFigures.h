#pragma once
// The figures the moving tools are tried on, built into a document the way
// the drawing tools leave them, ready to be written and opened again:
//   - the triangle A(0, 0) B(4, 0) C(0, 3);
//   - the free circle about O(-6, 0) through R(-4, 0), with Pc(-6, 2) on it;
//   - the segment D(-8, -6) E(-4, -6), with Qs(-6, -6) on it;
//   - the arc about K(6, -6) from Sa(8, -6) to U(6, -4), with Va on it at
//     pi/8 from Sa;
//   - the free point F(8, 6).
// Also used by the tests in the real window.
#include <cmath>
#include <cstdint>
#include <vector>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "shapes/Arc.h"
#include "shapes/Droite.h"
#include "shapes/FreeCircle.h"
#include "shapes/Repere.h"
#include "shapes/Triangle.h"

struct MotionFigures {
  // Identifiers of the shapes, the same once the document is read again.
  std::int64_t A = -1, B = -1, C = -1, triangle = -1;
  std::int64_t O = -1, R = -1, circle = -1, Pc = -1;
  std::int64_t D = -1, E = -1, segment = -1, Qs = -1;
  std::int64_t K = -1, Sa = -1, U = -1, arc = -1, Va = -1;
  std::int64_t F = -1;

  // Into doc, the current document, after its axes.
  void Build(WindContent& doc) {
    ObjectsList& l = doc.TheObjects;
    l.SetId(-1);
    doc.Addshape(l.make<Repere>());
    auto pt = [&](double x, double y) { return l.make<Point>(BasicPoint(x, y)); };
    auto finish = [&](Shape* s) {
      s->EndConstruction();
      s->AddToFigure();
      doc.Optimize();
      return s->id;
    };
    auto on = [&](Shape* support, double x, double y) {
      Point* p = pt(x, y);
      p->PutOn(support);
      p->EndConstruction();
      doc.Optimize();
      return p->id;
    };
    Point* a = pt(0, 0);
    Point* b = pt(4, 0);
    Point* c = pt(0, 3);
    Shape* t = l.make<Triangle>(std::vector<Point*>{a, b, c});
    t->fam = 2;  // the triangle of the polygon tools
    triangle = finish(t);
    A = a->id, B = b->id, C = c->id;
    Point* o = pt(-6, 0);
    Point* r = pt(-4, 0);
    Shape* k = l.make<FreeCircle>(o, r);
    circle = finish(k);
    O = o->id, R = r->id;
    Pc = on(k, -6, 2);
    Point* d = pt(-8, -6);
    Point* e = pt(-4, -6);
    Shape* sg = l.make<Droite>(d, e, std::int64_t{2});
    segment = finish(sg);
    D = d->id, E = e->id;
    Qs = on(sg, -6, -6);
    Point* kc = pt(6, -6);
    Point* s = pt(8, -6);
    Point* u = pt(6, -4);
    Shape* ar = l.make<Arc>(kc, s, u);
    arc = finish(ar);
    K = kc->id, Sa = s->id, U = u->id;
    Va = on(ar, 6 + 2 * std::cos(M_PI / 8), -6 + 2 * std::sin(M_PI / 8));
    Point* f = pt(8, 6);
    f->EndConstruction();
    F = f->id;
  }
};
