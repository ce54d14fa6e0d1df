// How a shape joins the figure tree (when it is finished, or from the
// identifiers a document stored), how it leaves it, the figure-level links
// of shapes built by transformations, parallels and perpendiculars, where a
// shape stands in the figure tree, and its drag test.
#include "model/Shape.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/FigsList.h"
#include "model/Figure.h"
#include "model/LabList.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/PrecedencePairs.h"
#include "model/TransfosList.h"
#include "render/Etiq.h"
#include "transform/Transformation.h"

namespace {

Transformation* TransformationAt(const ConstructionInfo& c, std::size_t i) {
  if (c.Data.size() <= i) return nullptr;
  Transformation* const* t = std::get_if<Transformation*>(&c.Data[i]);
  return t ? *t : nullptr;
}

void AdaptEverySub(Figure* F) {
  // The count is read anew at each step: the lists stay as they are here,
  // but nothing is assumed of AdapterAutos.
  for (std::int64_t i = 0; i <= F->Subs.count() - 1; ++i)
    if (Figure* sf = F->Subs.item(i)) F->AdapterAutos(sf);
}

}  // namespace

FigsList Shape::Listerfigsneighbour() {
  FigsList L;
  for (Point* c : Childs) {
    if (!c) continue;
    if (c->Fig) {
      L.AddObject(c->Fig);
    } else {
      for (Shape* t : c->parents)
        if (t && t != this) L.AddObject(t->Fig);
    }
    if (c->centerordivpoint() && c->ConstructedBy && c->ConstructedBy->Shape)
      L.AddObject(c->ConstructedBy->Shape->Fig);
  }
  for (Shape* u : ConstructedShapes)
    if (u && u->centerordivpoint()) L.AddObject(u->Fig);
  return L;
}

void Shape::AddToFigure() {
  if (Fig) return;
  WindContent* doc = Globals::CurrentContent;
  // Without a document no list would hold the new figure.
  if (!doc) return;
  FigsList L = Listerfigsneighbour();
  const std::shared_ptr<Figure> N = Figure::Constructor(this);
  L.AddObject(N.get());
  if (L.count() > 1) doc->TheFigs.RemoveFigures(L);
  const std::shared_ptr<Figure> F = L.Concat(true);
  if (!F) return;
  Fig = F.get();
  AdaptEverySub(Fig);
  KeepPrecedencePairs(*Fig);
  Fig->ListerPrecedences();
  Fig->idfig = -1;
  doc->TheFigs.AddObject(Fig);
}

void Shape::AddToCurrentcontent() {
  if (WindContent* doc = Globals::CurrentContent) doc->Addshape(this);
}

void Shape::AddToFigure(Figure* F, std::int64_t n) {
  if (Fig && F && Fig == F) return;
  WindContent* doc = Globals::CurrentContent;
  if (!doc) return;
  // F leaves the document's list below: held until the merge owns its parts.
  const std::shared_ptr<Figure> keep = F ? F->Shared() : nullptr;
  const std::shared_ptr<Figure> N = Figure::Constructor(this);
  std::shared_ptr<Figure> result = N;
  if (keep) {
    FigsList L;
    L.AddObject(F);
    L.AddObject(N.get());
    result = L.Concat();
    doc->TheFigs.RemoveFigure(F);
  }
  if (!result) return;
  Fig = result.get();
  Fig->idfig = n;
  AdaptEverySub(Fig);
  doc->TheFigs.AddObject(Fig);
  for (const ObjectsList* l : {static_cast<const ObjectsList*>(&Fig->Shapes), static_cast<const ObjectsList*>(&Fig->Somm),
                               static_cast<const ObjectsList*>(&Fig->PtsSur()),
                               static_cast<const ObjectsList*>(&Fig->PtsConsted())})
    for (std::int64_t k = 0; k <= l->count() - 1; ++k)
      if (Shape* s = l->item(k)) s->Fig = Fig;
}

void Shape::AddToFigureCutInfos() {
  if (!ConstructedBy || ConstructedBy->Oper != ConstructionCode::Cut) return;
  Shape* src = ConstructedBy->Shape;
  WindContent* doc = Globals::CurrentContent;
  if (!src || !doc) return;
  const std::size_t given = ncpts < 0 ? 0 : static_cast<std::size_t>(ncpts);
  for (std::size_t i = 0; i < given && i < Points.size(); ++i) {
    Point* v = Points[i];
    // A vertex without a record, or made from no point, names nothing to join.
    auto* e = v && v->ConstructedBy ? dynamic_cast<Point*>(v->ConstructedBy->Shape) : nullptr;
    if (!e) continue;
    // Read again each time: an earlier vertex may have replaced it.  A cut
    // shape not filed yet (a piece read before it) has nothing to join.
    Figure* G = src->Fig;
    const std::shared_ptr<Figure> keepG = G ? G->Shared() : nullptr;
    if (!keepG) continue;
    if (G->Somm.GetPosition(e) != -1 || G->PtsSur().GetPosition(e) != -1 || G->PtsConsted().GetPosition(e) != -1)
      continue;
    Figure* H = e->Fig;
    const std::shared_ptr<Figure> keepH = H ? H->Shared() : nullptr;
    doc->TheFigs.RemoveFigure(G);
    doc->TheFigs.RemoveFigure(H);
    FigsList L;
    L.AddObject(G);
    L.AddObject(H);
    const std::shared_ptr<Figure> joined = L.Concat();
    if (!joined) continue;
    src->Fig = joined.get();
    src->Fig->ListerPrecedences();
    doc->TheFigs.AddObject(src->Fig);
  }
}

void Shape::RemoveFromFigure() {
  if (!Fig) return;
  auto* p = dynamic_cast<Point*>(this);
  auto leave = [this, p](Figure* f) {
    f->Shapes.RemoveObject(this);
    if (!p) return;
    f->Somm.RemoveObject(p);
    f->PtsSur().RemoveObject(p);
    f->PtsConsted().RemoveObject(p);
  };
  if (Figure* sf = GetSousFigure(Fig)) leave(sf);
  leave(Fig);
  Fig = nullptr;
}

void Shape::setfigconstructioninfos() {
  if (ConstructedBy) {
    ConstructionInfo& c = *ConstructedBy;
    Shape* src = c.Shape;
    switch (c.Oper) {
    case ConstructionCode::Image:
      if (Transformation* t = TransformationAt(c, 0)) t->setconstructioninfos2(src, this);
      break;
    case ConstructionCode::Parallel:
    case ConstructionCode::Perpendicular: {
      if (c.Data.size() == 1 && src) {
        const std::optional<std::int64_t> side = c.IntAt(0);
        WindContent* doc = Globals::CurrentContent;
        // The link needs a side index and an owner: the document's list and
        // the support's own transformations hold it.
        if (side && (doc || src->objects)) {
          auto t = Transformation::Make(src, 0, *side, 0);
          if (src->objects) src->EditRare().tsfi.edit().AddObject(t);
          c.Data.emplace_back(t.get());
        }
      }
      Transformation* t = TransformationAt(c, 1);
      // The link is made only when both figures exist.
      if (t && Fig && src && src->Fig) {
        Fig->SetConstructedBy(src->Fig, t);
        t->constructedfigs.AddObject(Fig);
      }
      break;
    }
    default:
      break;
    }
  }
  for (Point* q : Childs) {
    if (!q || !q->ConstructedBy || q->ConstructedBy->Oper != ConstructionCode::Image) continue;
    Transformation* t = TransformationAt(*q->ConstructedBy, 0);
    if (!t) continue;
    t->updateconstructioninfos(q);
    Shape* source = q->ConstructedBy->Shape;
    if (q->Fig && source && source->Fig) q->Fig->SetConstructedBy(source->Fig, t);
  }
}

// --- Membership: the sub-figure of a shape and shapes of one figure.

namespace {

// q is a vertex of s2 or lies on it, or was built from s2 when s2 is no
// point.  A point s2 answers GetIndex 0 for every point, so for it only q
// itself or a point lying on it counts.
bool TiedTo(Point* q, Shape* s2) {
  if (!q || !s2) return false;
  if (s2->IsKindOf(ShapeKind::Point)) return q == s2 || (q->PointSur() && q->PointSur()->GetPosition(s2) != -1);
  if (s2->GetIndex(q) != -1) return true;
  return q->ConstructedBy && q->ConstructedBy->Shape == s2;
}

}  // namespace

Figure* Shape::GetSousFigure(Figure* f) { return f ? f->SubHolding(this) : nullptr; }

Figure* Shape::SousFigureOf(Shape* s, SubFigures& seen) {
  for (const auto& [k, f] : seen)
    if (k == s) return f;
  Figure* f = s->Fig ? s->GetSousFigure(s->Fig) : nullptr;
  seen.emplace_back(s, f);
  return f;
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

// --- The drag test.

bool Shape::PossibleDrag(Operation*) {
  if (!tsfi()) return true;
  for (std::int64_t i = 0; i < tsfi()->count(); ++i) {
    Transformation* t = tsfi()->item(i);
    if (!t || t->type == 1) continue;
    for (std::int64_t j = 0; j < t->constructedfigs.count(); ++j) {
      Figure* g = t->constructedfigs.item(j);
      if (!g || g == Fig) continue;
      for (const FigConstructioninfo& c : g->Constructioninfos())
        if (c.tsf == t && c.Source() == g) return false;
    }
  }
  return true;
}

// --- The maps of the transformations from the shape, kept for a restore.

void Shape::updateoldM() {
  if (!tsfi()) return;
  for (std::int64_t i = 0; i < tsfi()->count(); ++i)
    if (Transformation* t = tsfi()->item(i)) t->OldM = t->M;
}
