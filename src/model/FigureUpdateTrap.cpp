// The trapezoid rule of a sub-figure (kind 5): the trapezoid itself moves
// its remaining vertices so that it stays a trapezoid of its kind, or
// checks that it still is one; then the sub-figure is brought up to date.
#include "app/Debug.h"
#include "app/TracedException.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "model/Shape.h"

bool Figure::autotrapupdate() {
  RuleEntry entry(*this);
  if (!entry.ok) return false;
  try {
    switch (NbPtsModif()) {
      case 0:
        return true;
      case 1:
        return autotrapupdate1();
      case 2:
        return autotrapupdate2();
      case 3:
        return autotrapupdate3();
      case 4:
        return autotrapupdate4();
      default:
        return false;
    }
  } catch (...) {
    Debug trace;
    trace.setMethod("Figure", "autotrapupdate");
    trace.setVariable("NbPtsModif ", NbPtsModif());
    RethrowWithTrace(trace.getString());
  }
}

bool Figure::autotrapupdate1() {
  Shape* s = nullptr;
  Point* p = nullptr;
  try {
    Choixpointsfixes();
    p = ListPtsModifs.empty() ? nullptr : Somm.item(ListPtsModifs[0]);
    s = Shapes.item(0);
    if (!s || !p) return false;
    if (s->IsKindOf(ShapeKind::TrapIso) && NbUnModif > 2) return s->check();
    return s->trapupdate1(p);
  } catch (...) {
    Debug trace;
    trace.setMethod("Figure", "autotrapupdate1");
    trace.setVariable("s", s);
    trace.setVariable("p", p);
    trace.setVariable("p1", nullptr);
    trace.setVariable("p2", nullptr);
    RethrowWithTrace(trace.getString());
  }
}

bool Figure::autotrapupdate2() {
  // Fixed vertices chosen already in this drag stay as they are.
  if (fx1 == -1) Choixpointsfixes();
  Shape* s = Shapes.item(0);
  if (!s || ListPtsModifs.size() < 2) return false;
  Point* p1 = Somm.item(ListPtsModifs[0]);
  Point* p2 = Somm.item(ListPtsModifs[1]);
  if (!p1 || !p2) return false;
  return s->trapupdate2(p1, p2);
}

bool Figure::autotrapupdate3() {
  Shape* s = Shapes.item(0);
  if (!s || ListPtsModifs.size() < 3) return false;
  Point* p1 = Somm.item(ListPtsModifs[0]);
  Point* p2 = Somm.item(ListPtsModifs[1]);
  Point* p3 = Somm.item(ListPtsModifs[2]);
  if (!p1 || !p2 || !p3) return false;
  return s->trapupdate3(p1, p2, p3);
}

bool Figure::autotrapupdate4() {
  Shape* s = Shapes.item(0);
  if (!s) return false;
  const std::int64_t k = NbSommSur();
  const bool plain = s->IsKindOf(ShapeKind::Trap) && !s->IsKindOf(ShapeKind::TrapIso) &&
                     !s->IsKindOf(ShapeKind::TrapRect);
  const std::int64_t a = k > 0 ? ListSommSur[0] : -1;
  // The attached vertex is read as a corner of the trapezoid: only its four
  // corners are.
  if (plain && a >= 0 && a <= 3 && s->Points.size() >= 4) {
    const auto at = [s](std::int64_t t) {
      Point* q = s->Points[static_cast<std::size_t>(t)];
      return q ? q->Bpt : BasicPoint();
    };
    const BasicPoint d = a <= 1 ? at(2) - at(3) : at(0) - at(1);
    const std::int64_t b = a <= 1 ? 1 - a : 5 - a;
    if (Point* v = s->Points[static_cast<std::size_t>(a)]) v->MoveTo(v->Bpt.Projection(at(b), at(b) + d));
    return true;
  }
  if (s->duplicateorcut()) return true;
  return s->check();
}

void Figure::EndTrapUpdateshapes() {
  for (std::int64_t i = 0; i < Somm.count(); ++i) {
    Point* v = Somm.item(i);
    if (!v) continue;
    if (v->PointSur && v->PointSur->count() == 1) v->PutOn(v->PointSur->item(0));
    v->Modified = true;
    v->UpdateShape();
  }
  EndQQupdateshapes();
}
