// Deleting one shape that is not a point: every link other objects hold to
// it is cut, it leaves its figure and the document.  What depends on it is
// not deleted here: the caller gathers the dependants and deletes each.
#include <algorithm>
#include <memory>
#include <variant>
#include <vector>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/Intersec.h"
#include "model/MacConstructionInfo.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/TransfosList.h"
#include "shapes/Polygon.h"
#include "transform/Transformation.h"

namespace {

// Transformations that left the document stay alive as long as it does: the
// construction records of their images and of other parallels, and the
// figure links, still name them, and a later deletion of those follows the
// name.
void Retire(WindContent& doc, const std::shared_ptr<Transformation>& t) {
  auto& kept = doc.KeptTransfos;
  if (t && std::find(kept.begin(), kept.end(), t) == kept.end()) kept.push_back(t);
}

// The shared reference the document or the support holds for t.
std::shared_ptr<Transformation> RefOf(Transformation* t, WindContent& doc) {
  if (!t) return nullptr;
  std::shared_ptr<Transformation> r = doc.TheTransfos.ref(doc.TheTransfos.GetPosition(t));
  if (!r && t->supp && t->supp->tsfi()) r = t->supp->tsfi()->ref(t->supp->tsfi()->GetPosition(t));
  return r;
}

void Forget(Shape* source, Shape* s) {
  if (source) source->RemoveConstructedShape(s);
}

// The polygon of which the line's first and second points are adjacent
// vertices (the line prolongs that side), with the index k of the first
// point; the first point's parents are searched in order.
Polygon* ProlongedPolygon(Shape& line, std::int64_t& k) {
  if (line.Points.size() < 2 || !line.Points[0] || !line.Points[1]) return nullptr;
  Point* a = line.Points[0];
  Point* b = line.Points[1];
  for (Shape* s : a->parents) {
    auto* g = dynamic_cast<Polygon*>(s);
    if (!g || g == &line) continue;
    const std::int64_t n = std::min<std::int64_t>(g->npts, static_cast<std::int64_t>(g->Points.size()));
    const std::int64_t i = g->GetIndexPoint(a);
    if (n < 2 || i < 0 || i >= n) continue;
    if (g->Points[static_cast<std::size_t>((i + 1) % n)] == b || g->Points[static_cast<std::size_t>((i + n - 1) % n)] == b) {
      k = i;
      return g;
    }
  }
  return nullptr;
}

}  // namespace

void Shape::Delete() {
  WindContent* doc = Globals::CurrentContent;
  if (!doc) return;

  // The construction record.
  if (ConstructedBy) {
    const ConstructionInfo& c = *ConstructedBy;
    switch (c.Oper) {
    case ConstructionCode::Parallel:
    case ConstructionCode::Perpendicular:
      Forget(c.Shape, this);
      if (Transformation* t = c.TransformationAt(1)) {
        const std::shared_ptr<Transformation> keep = RefOf(t, *doc);
        Retire(*doc, keep);
        auto& images = t->Constructedshapes;
        images.erase(std::remove(images.begin(), images.end(), this), images.end());
        if (t->supp && t->supp->tsfi()) t->supp->EditRare().tsfi.edit().RemoveObject(t);
        doc->TheTransfos.RemoveObject(t);
      }
      break;
    case ConstructionCode::Duplicate:
    case ConstructionCode::Prolongation:
      Forget(c.Shape, this);
      break;
    case ConstructionCode::Cut: {
      Forget(c.Shape, this);
      const std::int64_t given = std::min<std::int64_t>(ncpts, static_cast<std::int64_t>(Points.size()));
      for (std::int64_t i = given - 1; i >= 0; --i) {
        Point* v = Points[static_cast<std::size_t>(i)];
        if (v && v->ConstructedBy) Forget(v->ConstructedBy->Shape, v);
      }
      break;
    }
    case ConstructionCode::Image:
      if (Transformation* t = c.TransformationAt(0)) t->removeconstructioninfos(this);
      // The source lets its image go, as for every other construction.
      Forget(c.Shape, this);
      break;
    case ConstructionCode::Merge:
      Forget(c.ShapeAt(0), this);
      Forget(c.ShapeAt(2), this);
      break;
    default:
      break;
    }
    ConstructedBy.reset();
  }

  // The macro application record.
  if (MacConstructedby) {
    for (std::int64_t n : MacConstructedby->RealInit) {
      Shape* s = doc->TheObjects.GetShape(n);
      if (!s) continue;
      auto& l = s->EditRare().MacConstructedShapes;
      auto it = std::find(l.begin(), l.end(), this);
      if (it != l.end()) l.erase(it);
    }
  }

  // The transformations it and its points carry leave the document.
  if (tsfi() && tsfi()->count() > 0) {
    for (std::int64_t i = tsfi()->count() - 1; i >= 0; --i) {
      Retire(*doc, tsfi()->ref(i));
      doc->TheTransfos.RemoveObject(tsfi()->item(i));
    }
    if (HasRare()) EditRare().tsfi.reset();
  }
  for (Point* p : Childs) {
    if (!p || !p->tsfi() || p->tsfi()->count() == 0) continue;
    // A point another shape holds stays, with what it defines, and so does
    // a vertex made before this shape (it stays as a point of its own).
    if (p->id < id ||
        std::any_of(p->parents.begin(), p->parents.end(), [this](const Shape* h) { return h && h != this; }))
      continue;
    for (std::int64_t i = 0; i <= p->tsfi()->count() - 1; ++i) {
      Retire(*doc, p->tsfi()->ref(i));
      doc->TheTransfos.RemoveObject(p->tsfi()->item(i));
    }
    if (p->HasRare()) p->EditRare().tsfi.reset();
  }

  // Its condition point.
  if (conditionedby && conditionedby->conditioned()) conditionedby->EditRare().conditioned.edit().RemoveObject(this);

  // The points lying on it, from the last.  Detaching one also takes it
  // out of Childs, so each index is checked against the list as it is now.
  const std::int64_t nv = std::max<std::int64_t>(npts, 0);
  for (std::int64_t i = static_cast<std::int64_t>(Childs.size()) - 1; i >= nv; --i) {
    if (i >= static_cast<std::int64_t>(Childs.size())) continue;
    Point* p = Childs[static_cast<std::size_t>(i)];
    if (!p) continue;
    p->RemovePointSur(this);
    // A point left free gets a figure of its own, as a vertex does below.
    if (p->parents.empty() && !p->Fig) p->AddToFigure();
  }

  // The vertices, from the last.
  const std::int64_t last = std::min<std::int64_t>(npts, static_cast<std::int64_t>(Points.size())) - 1;
  for (std::int64_t i = last; i >= 0; --i) {
    Point* p = Points[static_cast<std::size_t>(i)];
    if (!p) continue;
    if (p->id > id) {
      if (p->forme == 2)
        if (std::shared_ptr<Intersec> rec = p->GetInter()) rec->Removepoint(p);
      if (p->PointSur())
        for (std::int64_t k = p->PointSur()->count() - 1; k >= 0; --k) {
          if (k >= p->PointSur()->count()) continue;
          p->RemovePointSur(p->PointSur()->item(k));
        }
    }
    RemovePoint(p);
    if (p->id < id && p->isolated() && (!p->PointSur() || p->PointSur()->count() == 0)) {
      doc->Addshape(p);
      // Still filed in this shape's figure, which no longer concerns it: it
      // leaves it first, or it would never get a figure of its own.
      p->RemoveFromFigure();
      p->AddToFigure();
    }
  }

  // Its figure.
  RemoveFromFigure();

  // A line that prolonged a polygon's side.
  if (IsKindOf(ShapeKind::Droite)) {
    std::int64_t k = -1;
    if (Polygon* g = ProlongedPolygon(*this, k))
      if (k >= 0 && k < static_cast<std::int64_t>(g->prol.size())) g->prol[static_cast<std::size_t>(k)] = false;
  }

  // The document's lists.
  doc->removeobject(this);
}
