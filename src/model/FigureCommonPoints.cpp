// Points shared by two figures, and the precedence between two sub-figures.
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "model/Shape.h"

namespace {

std::int64_t SupportCount(Point* p) { return p->PointSur ? p->PointSur->count() : 0; }

// p lies on exactly two shapes, both found first in owner within owner's
// parent.
bool CarriedByTwoShapesOf(Point* p, Figure* owner) {
  if (SupportCount(p) != 2) return false;
  Shape* a = p->PointSur->item(0);
  Shape* b = p->PointSur->item(1);
  if (!a || !b || !owner->Supfig) return false;
  if (a->GetSousFigure(owner->Supfig) != owner) return false;
  return b->GetSousFigure(owner->Supfig) == owner;
}

// Vertices of a that lie on two shapes of b and are no vertex or
// constructed point of b.
std::int64_t CountIntersections(Figure* a, Figure* b) {
  std::int64_t n = 0;
  for (std::int64_t j = 0; j <= a->Somm.count() - 1; ++j) {
    Point* v = a->Somm.item(j);
    for (std::int64_t k = 0; k <= b->PtsSur.count() - 1; ++k) {
      Point* p = b->PtsSur.item(k);
      if (!p || p != v) continue;
      if (b->Somm.GetPosition(p) != -1) continue;
      if (b->PtsConsted.GetPosition(p) != -1) continue;
      if (CarriedByTwoShapesOf(p, b)) ++n;
    }
  }
  return n;
}

}  // namespace

std::int64_t Figure::NbTrueSommCommuns(Figure* b) {
  std::int64_t n = 0;
  for (std::int64_t i = 0; i <= Somm.count() - 1; ++i) {
    Point* p = Somm.item(i);
    if (!p || p->forme >= 2) continue;
    for (std::int64_t j = 0; j <= b->Somm.count() - 1; ++j)
      if (b->Somm.item(j) == p) ++n;
  }
  return n;
}

std::int64_t Figure::NbSommCommuns(Figure* b) {
  std::int64_t n = NbTrueSommCommuns(b);
  for (std::int64_t i = 0; i <= Somm.count() - 1; ++i) {
    Point* p = Somm.item(i);
    if (!p) continue;
    for (std::int64_t j = 0; j <= b->PtsConsted.count() - 1; ++j)
      if (b->PtsConsted.item(j) == p && b->Somm.GetPosition(p) == -1) ++n;
  }
  for (std::int64_t j = 0; j <= PtsConsted.count() - 1; ++j) {
    Point* p = PtsConsted.item(j);
    if (!p) continue;
    for (std::int64_t k = 0; k <= b->Somm.count() - 1; ++k)
      if (b->Somm.item(k) == p && Somm.GetPosition(p) == -1) ++n;
  }
  return n;
}

std::int64_t Figure::NbPtsCommuns(Figure* b) {
  std::int64_t n = NbSommCommuns(b);
  if (!Supfig || !b->Supfig) return n;
  n += CountIntersections(this, b);
  n += CountIntersections(b, this);
  return n;
}

std::int64_t Figure::NbSubFig(Point* p) {
  std::int64_t n = 0;
  for (std::int64_t i = 0; i <= Subs.count() - 1; ++i) {
    Figure* s = Subs.item(i);
    if (!s) continue;
    if (s->Somm.GetPosition(p) != -1 || s->PtsConsted.GetPosition(p) != -1 ||
        s->PtsSur.GetPosition(p) != -1)
      ++n;
  }
  return n;
}

bool Figure::precede(Figure* g) {
  // 1. A constructed point of this one is a vertex of g.
  for (std::int64_t i = 0; i <= PtsConsted.count() - 1; ++i)
    if (Point* p = PtsConsted.item(i); p && g->Somm.GetPosition(p) != -1) return true;
  // 2. A vertex of g is built from a constructed point of this one.
  for (std::int64_t i = 0; i <= PtsConsted.count() - 1; ++i) {
    Point* p = PtsConsted.item(i);
    if (!p) continue;
    for (std::int64_t j = 0; j <= g->Somm.count() - 1; ++j) {
      Point* q = g->Somm.item(j);
      if (q && q->ConstructedBy && q->ConstructedBy->Shape == p) return true;
    }
  }
  // 3. The shapes' own precedence.
  for (std::int64_t i = 0; i <= Shapes.count() - 1; ++i) {
    Shape* s = Shapes.item(i);
    if (!s) continue;
    for (std::int64_t j = 0; j <= g->Shapes.count() - 1; ++j)
      if (Shape* t = g->Shapes.item(j); t && s->precede(t)) return true;
  }
  // 4. The kinds and the true common vertices.
  const std::int64_t a = Auto;
  const std::int64_t b = g->Auto;
  if ((a == 2 || a == 3 || a == 5) && b == 4) return NbTrueSommCommuns(g) >= 3;
  if (a == 1 && b != 3) return NbTrueSommCommuns(g) >= 2;
  if (a == 3 && b == 1) return NbTrueSommCommuns(g) >= 2 && !HasPointOnConstructedShape(g);
  if (a == 1 && b == 3) return NbTrueSommCommuns(g) >= 2 && !g->HasPointOnConstructedShape(this);
  return false;
}

bool Figure::HasPointOnConstructedShape(Figure* g) {
  bool result = true;
  for (std::int64_t i = 0; i <= Somm.count() - 1; ++i) {
    Point* p = Somm.item(i);
    if (!p || p->forme != 1 || SupportCount(p) < 1) continue;
    Shape* support = p->PointSur->item(0);
    if (support && support->ConstructedBy && g->Shapes.GetPosition(support->ConstructedBy->Shape) == -1)
      result = false;
  }
  return result;
}
