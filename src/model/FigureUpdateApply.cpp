// Carrying a sub-figure along its map (vertices, points on shapes,
// constructed points, shapes) and checking where the free vertices landed;
// the general update, vertex by vertex; the rebuilding of a sub-figure left
// behind; and the default map of the first moved vertices.
#include <algorithm>

#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/Intersec.h"
#include "model/Point.h"
#include "model/Shape.h"

namespace {

std::int64_t OperOf(const Shape* s) { return s && s->ConstructedBy ? s->ConstructedBy->Oper : -1; }

std::int64_t Supports(const Point* p) { return p->PointSur ? p->PointSur->count() : 0; }

// A point's own update passes its position on; it does not count as a move
// of the point, so the mark stays as the update rules set it.
void UpdateKeepingMark(Point* p) {
  const bool was = p->Modified;
  p->UpdateShape();
  p->Modified = was;
}

}  // namespace

// --- Applying a map.

void Figure::updatesomm(const Matrix& M) {
  for (std::int64_t i = 0; i < Somm.count(); ++i) {
    Point* v = Somm.item(i);
    if (!v) continue;
    v->first = false;
    v->Transform(M);
    UpdateKeepingMark(v);
    // A vertex on a shape is moved but left unmarked: its support may still
    // place it.
    if (v->forme == 0) v->Modified = true;
  }
}

void Figure::UpdatePtsSur(const Matrix& M) {
  for (std::int64_t i = 0; i < PtsSur.count(); ++i) {
    Point* p = PtsSur.item(i);
    if (!p || p->forme != 1 || Supports(p) < 1) continue;
    Shape* s = p->PointSur->item(0);
    // On a circle the point keeps its place parameter rather than the map.
    if (s && s->IsKindOf(ShapeKind::Circle))
      p->PutOn(s, p->location.empty() ? 0.0 : p->location[0]);
    else
      p->Transform(M);
    p->Modified = true;
    UpdateKeepingMark(p);
  }
}

void Figure::updateptsconsted(const Matrix& M) {
  if (Shape* s = Shapes.item(0); s && s->IsKindOf(ShapeKind::Arc) && !s->Invalid) s->computearcangle();
  for (std::int64_t i = 0; i < PtsConsted.count(); ++i) {
    Point* c = PtsConsted.item(i);
    if (!c) continue;
    const std::int64_t op = OperOf(c);
    if (op == 0 || op == 4)
      c->repositioncstedpoint();
    else if (Somm.GetPosition(c) == -1)
      // A constructed vertex was moved with the vertices already.
      c->Transform(M);
    c->Modified = true;
    UpdateKeepingMark(c);
  }
}

void Figure::Updateshapes(const Matrix& M) {
  for (std::int64_t i = 0; i < Shapes.count(); ++i) {
    Shape* s = Shapes.item(i);
    if (!s) continue;
    if (s->IsKindOf(ShapeKind::Circle)) s->UpdatePtsConsted();
    s->UpdateShape(M);
    s->Modified = true;
  }
}

void Figure::Updateshapes() {
  for (std::int64_t i = 0; i < Shapes.count(); ++i) {
    Shape* s = Shapes.item(i);
    if (!s || s->Invalid) continue;
    s->UpdateShape();
    s->Modified = true;
  }
}

bool Figure::checksimaff(const Matrix& M) {
  Shape* first = Shapes.item(0);
  if (!first || first->IsKindOf(ShapeKind::Arc)) return true;
  bool result = true;
  for (std::int64_t i = 0; i < Somm.count(); ++i) {
    Point* p = Somm.item(i);
    // A vertex the snapshot lacks has no position to be checked against.
    if (!p || i >= static_cast<std::int64_t>(Oldbpts.size())) continue;
    if (p->Invalid) continue;
    const std::int64_t n = Supports(p);
    if (n >= 2) continue;
    if (p->ConstructedBy && !(n == 1 && (p->duplicateorcut() || OperOf(p) == 10))) continue;
    if (!p->parents.empty() && p->parents[0] && p->parents[0]->isaparaperp() && p->forme == 0) continue;
    const double d = p->Bpt.Distance(M * Oldbpts[static_cast<std::size_t>(i)]);
    result = (d < 0.01) && result;
  }
  return result;
}

void Figure::updatematrixduplicatedshapes(const Matrix& M) {
  for (std::int64_t i = 0; i < Shapes.count(); ++i)
    if (Shape* s = Shapes.item(i)) s->UpdateMatrixDuplicatedshapes(M);
  for (PointsList* l : {&Somm, &PtsConsted, &PtsSur})
    for (std::int64_t i = 0; i < l->count(); ++i)
      if (Point* p = l->item(i)) p->UpdateMatrixDuplicatedshapes(M);
}

// --- The general update.

void Figure::QQupdateshapes() {
  for (std::int64_t i = 0; i < Somm.count(); ++i) {
    Point* v = Somm.item(i);
    if (!v) continue;
    BasicPoint oldpos = v->Bpt;
    BasicPoint newpos;
    getoldnewpos(v, oldpos, newpos);
    const bool saved = i < static_cast<std::int64_t>(Oldbpts.size());
    if (saved && oldpos.Distance(newpos) > 0.01 && Supports(v) == 1) v->PutOn(v->PointSur->item(0));
    Shape* support = nullptr;
    if (v->isonasupphom(support) == 2 && support) v->resetonsupphom(support);
    v->UpdateShape();
    v->Modified = true;
  }
  EndQQupdateshapes();
}

void Figure::EndQQupdateshapes() {
  for (std::int64_t i = 0; i < PtsSur.count(); ++i) {
    Point* p = PtsSur.item(i);
    if (!p) continue;
    if (p->forme == 1 && Supports(p) >= 1) {
      p->PutOn(p->PointSur->item(0), p->location.empty() ? 0.0 : p->location[0]);
      p->Modified = true;
      UpdateKeepingMark(p);
    } else if (p->forme == 2) {
      // Without its pair's record the point stays where it is.
      if (std::shared_ptr<Intersec> rec = p->GetInter()) rec->update(p);
    }
  }
  for (std::int64_t i = 0; i < PtsConsted.count(); ++i) {
    Point* c = PtsConsted.item(i);
    if (!c) continue;
    c->repositioncstedpoint();
    c->Modified = true;
    UpdateKeepingMark(c);
  }
  Updateshapes();
}

void Figure::reconstruct() {
  for (std::int64_t i = 0; i < Shapes.count(); ++i) {
    Shape* s = Shapes.item(i);
    if (!s) continue;
    if (s->computediam() <= 0.01) {
      // A collapsed shape: its later points join point 0, and the pass ends.
      if (!s->Points.empty() && s->Points[0]) {
        const BasicPoint at = s->Points[0]->Bpt;
        for (std::size_t k = 2; k < s->Points.size(); ++k)
          if (Point* q = s->Points[k]) q->MoveTo(at);
      }
      return;
    }
    s->ConstructShape();
    for (Point* q : s->Points)
      if (q) q->Modified = true;
  }
}

std::optional<Matrix> Figure::DefaultMatrix() {
  const auto pair = [this](std::size_t k, BasicPoint& o, BasicPoint& n) {
    Point* p = k < ListPtsModifs.size() ? Somm.item(ListPtsModifs[k]) : nullptr;
    if (!p) return false;
    o = p->Bpt;
    getoldnewpos(p, o, n);
    return true;
  };
  BasicPoint o0, n0, o1, n1, o2, n2;
  if (!pair(0, o0, n0) || !pair(1, o1, n1)) return std::nullopt;
  if (Auto == 0 || Auto == 1) return SimilarityMatrix(o0, o1, n0, n1);
  if (Auto == 2 || Auto == 3) {
    if (!pair(2, o2, n2)) return std::nullopt;
    return AffinityMatrix(o0, o1, o2, n0, n1, n2);
  }
  return std::nullopt;
}
