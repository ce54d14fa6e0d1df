// Where a shape stands in the figure tree: its sub-figure, and whether two
// shapes are tied so that they must lie in one figure.
#include <vector>

#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"

namespace {

// q is a vertex of s2 or lies on it, or was built from s2 when s2 is no
// point.  A point s2 answers GetIndex 0 for every point, so for it only q
// itself or a point lying on it counts.
bool TiedTo(Point* q, Shape* s2) {
  if (!q || !s2) return false;
  if (s2->IsKindOf(ShapeKind::Point)) return q == s2 || (q->PointSur && q->PointSur->GetPosition(s2) != -1);
  if (s2->GetIndex(q) != -1) return true;
  return q->ConstructedBy && q->ConstructedBy->Shape == s2;
}

}  // namespace

Figure* Shape::GetSousFigure(Figure* f) {
  if (!f) return nullptr;
  for (std::int64_t i = 0; i <= f->Subs.count() - 1; ++i) {
    Figure* sf = f->Subs.item(i);
    if (!sf) continue;
    if (sf->Shapes.GetPosition(this) != -1 || sf->Somm.GetPosition(this) != -1 ||
        sf->PtsSur.GetPosition(this) != -1 || sf->PtsConsted.GetPosition(this) != -1)
      return sf;
  }
  return nullptr;
}

bool Shape::samefigure(Shape* s2) {
  if (!s2) return false;
  if (auto* p = dynamic_cast<Point*>(this)) return TiedTo(p, s2);
  for (Point* q : Childs)
    if (TiedTo(q, s2)) return true;
  // A point s2 stands for its own points: it is tied when it is a point of
  // this shape or was built from it.
  std::vector<Point*> others = s2->Childs;
  if (auto* p2 = dynamic_cast<Point*>(s2)) others.assign(1, p2);
  for (Point* q : others) {
    if (!q) continue;
    if (GetIndex(q) != -1) return true;
    if (q->ConstructedBy && q->ConstructedBy->Shape == this) return true;
  }
  return false;
}

bool Shape::mustbeinfigure(Figure* F) {
  if (!F) return false;
  for (std::int64_t i = 0; i <= F->Shapes.count() - 1; ++i)
    if (Shape* t = F->Shapes.item(i); t && samefigure(t)) return true;
  return false;
}
