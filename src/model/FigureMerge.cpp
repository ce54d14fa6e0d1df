// Merging the sub-figures of one parent: included ones, and ones of one kind
// sharing enough vertices.  The receiver is the parent.
#include "model/Figure.h"
#include "model/Point.h"
#include "model/Shape.h"

namespace {

// Appends from's members to into's, each once, in from's order.
void Absorb(Figure& into, Figure& from, bool surBeforeConsted) {
  into.Shapes.Concat(from.Shapes);
  into.Somm.Concat(from.Somm);
  if (surBeforeConsted) {
    into.PtsSur.Concat(from.PtsSur);
    into.PtsConsted.Concat(from.PtsConsted);
  } else {
    into.PtsConsted.Concat(from.PtsConsted);
    into.PtsSur.Concat(from.PtsSur);
  }
}

// p lies on two shapes, both held by b.
bool CarriedByShapesOf(Point* p, Figure& b) {
  if (p->forme != 2 || !p->PointSur || p->PointSur->count() < 2) return false;
  if (b.Shapes.GetPosition(p->PointSur->item(0)) == -1) return false;
  return b.Shapes.GetPosition(p->PointSur->item(1)) != -1;
}

}  // namespace

void Figure::concat1(Figure* a, Figure* b, std::int64_t n) {
  if (!a || !b || a == b) return;
  if (a->NbSommCommuns(b) < n) return;
  Absorb(*a, *b, false);
  // b may be owned by Subs alone: it goes last.
  Subs.RemoveFigure(b);
}

bool Figure::fusionsubfigs(Figure* a, Figure* b) {
  if (!a || !b || a == b) return false;
  if (a->Auto == 1 && b->Auto == 3) {
    concat1(a, b, 3);
    return false;
  }
  if (a->Auto != 1 &&
      (a->Supfig != b->Supfig || a->Auto != b->Auto || a->Auto == 3 || b->Auto == 3))
    return false;
  bool included = true;
  for (std::int64_t i = 0; i <= a->Somm.count() - 1; ++i) {
    Point* p = a->Somm.item(i);
    if (!p) continue;
    if (b->Somm.GetPosition(p) == -1 && !CarriedByShapesOf(p, *b)) included = false;
  }
  if (!included) {
    if (a->NbSommCommuns(b) == a->Somm.count())
      included = true;
    else if (b->NbSommCommuns(a) == b->Somm.count())
      included = true;
  }
  if (!included) return false;
  Absorb(*b, *a, true);
  return true;
}

void Figure::fusionnerinclusions() {
  std::int64_t i = 0;
  while (i <= Subs.count() - 2) {
    // Held for the pass: a merge may drop p from Subs.
    std::shared_ptr<Figure> p = Subs.ref(i);
    if (!p) break;
    std::int64_t j = Subs.count() - 1;
    bool pGone = false;
    while (j >= i + 1) {
      std::shared_ptr<Figure> s = Subs.ref(j);
      if (s) {
        if (fusionsubfigs(s.get(), p.get()))
          Subs.RemoveFigure(s.get());
        else if (fusionsubfigs(p.get(), s.get()))
          Subs.RemoveFigure(p.get());
      }
      if (Subs.GetPosition(p.get()) == -1) {
        pGone = true;
        break;
      }
      --j;
    }
    if (!pGone) ++i;
  }
}

void Figure::fusionnerautosimaff() {
  for (std::int64_t i = 0; i <= Subs.count() - 2; ++i) {
    Figure* p = Subs.item(i);
    if (!p) continue;
    for (std::int64_t j = Subs.count() - 1; j >= i + 1; --j) {
      Figure* s = Subs.item(j);
      if (!s || s->Auto != p->Auto) continue;
      if (p->Auto == 1)
        concat1(p, s, 2);
      else if (p->Auto == 2)
        concat1(p, s, 3);
    }
  }
}
