// Filing a point into figures, re-filing it in one role after the shapes
// around it changed, and taking it out of one role's lists.
#include <algorithm>
#include <variant>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "transform/Transformation.h"

namespace {

// While an undo or a redo is replayed, or without a document, the
// document's figure list is left alone.
WindContent* FilingDocument() {
  WindContent* doc = Globals::CurrentContent;
  return doc && doc->ForHisto() ? doc : nullptr;
}

// A joined figure that the document's figure list will not hold is kept
// by the document, so that the shapes naming it never outlive it.
void KeepUnfiled(const std::shared_ptr<Figure>& f, WindContent* filing) {
  WindContent* doc = Globals::CurrentContent;
  if (!f || filing || !doc) return;
  doc->KeepFigure(f);
}

Figure* SubFigureOf(Shape* s) { return s && s->Fig ? s->GetSousFigure(s->Fig) : nullptr; }

// When l holds one figure, a new figure takes it over in l.
void TakeOverSingle(FigsList& l) {
  if (l.count() != 1) return;
  const std::shared_ptr<Figure> g = l.ref(0);
  std::shared_ptr<Figure> n = Figure::Constructor(g.get());
  l.RemoveFigure(g.get());
  l.AddObject(n.get());
}

Transformation* ImageTransformation(Point* p) {
  if (!p->ConstructedBy || p->ConstructedBy->Oper != ConstructionCode::Image ||
      p->ConstructedBy->Data.empty())
    return nullptr;
  Transformation* const* t = std::get_if<Transformation*>(&p->ConstructedBy->Data.front());
  return t ? *t : nullptr;
}

}  // namespace

FigsList Point::Listerfigsparents() {
  FigsList r;
  for (Shape* s : parents)
    if (s) r.AddObject(s->Fig);
  if (centerordivpoint() && ConstructedBy && ConstructedBy->Shape) r.AddObject(ConstructedBy->Shape->Fig);
  return r;
}

void Point::AddToFigure() {
  WindContent* doc = Globals::CurrentContent;
  // Without a document no list would hold the point's figure.
  if (Fig || !doc) return;
  FigsList r = Listerfigsparents();
  // Done whether or not an undo or a redo is replayed.
  doc->TheFigs.RemoveFigures(r);
  const std::shared_ptr<Figure> own = Figure::Constructor(this);
  std::shared_ptr<Figure> result;
  if (r.count() == 0) {
    result = own;
  } else {
    std::shared_ptr<Figure> j = r.Concat();
    if (PointSur() && PointSur()->count() > 0) {
      j->PtsSur().addShape(this);
      for (std::int64_t i = 0; i <= PointSur()->count() - 1; ++i) {
        Shape* s = PointSur()->item(i);
        // A support held by no sub-figure files the point at the top only.
        if (Figure* sub = s ? s->GetSousFigure(j.get()) : nullptr) sub->PtsSur().addShape(this);
      }
      result = j;
    } else if (centerordivpoint()) {
      j->PtsConsted().addShape(this);
      Shape* source = ConstructedBy ? ConstructedBy->Shape : nullptr;
      if (Figure* sub = source ? source->GetSousFigure(j.get()) : nullptr) sub->PtsConsted().addShape(this);
      result = j;
    } else {
      FigsList both;
      both.AddObject(j.get());
      both.AddObject(own.get());
      result = both.Concat();
    }
  }
  if (!result) return;
  Fig = result.get();
  if (Transformation* t = ImageTransformation(this)) {
    Shape* source = ConstructedBy->Shape;
    // The link names the source's figure: a source in no figure gives none.
    if (source && source->Fig) Fig->SetConstructedBy(source->Fig, t);
    t->updateconstructioninfos(this);
  }
  Fig->ListerPrecedences();
  Fig->idfig = -1;
  doc->TheFigs.AddObject(Fig);
}

void Point::placersommsurfigure() {
  WindContent* doc = FilingDocument();
  FigsList l;
  for (Shape* p : parents) {
    if (!p) continue;
    if (Figure* sub = SubFigureOf(p)) sub->Somm.AddObject(this);
    l.AddObject(p->Fig);
  }
  // Without a figure around it the point keeps its own.
  if (l.count() == 0) return;
  if (doc) doc->TheFigs.RemoveFigures(l);
  TakeOverSingle(l);
  const std::shared_ptr<Figure> joined = l.Concat();
  if (!joined) return;
  Fig = joined.get();
  // Listed at the top as well as in its shapes' sub-figures, so that the
  // next join of this figure files the point in the joined one.
  Fig->Somm.AddObject(this);
  KeepUnfiled(joined, doc);
  Fig->ListerPrecedences();
  if (doc) doc->TheFigs.AddObject(Fig);
}

void Point::placerptsursurfigure() {
  WindContent* doc = FilingDocument();
  FigsList l;
  if (parents.size() == 1) l.AddObject(Fig);
  for (Shape* p : parents)
    if (p) l.AddObject(p->Fig);
  if (doc) doc->TheFigs.RemoveFigures(l);
  TakeOverSingle(l);
  if (PointSur())
    for (std::int64_t i = 0; i <= PointSur()->count() - 1; ++i) {
      Shape* s = PointSur()->item(i);
      if (!s || !s->Fig) continue;
      s->Fig->PtsSur().addShape(this);
      if (Figure* sub = SubFigureOf(s)) sub->PtsSur().addShape(this);
      l.AddObject(s->Fig);
    }
  if (l.count() == 0) return;
  const std::shared_ptr<Figure> joined = l.Concat();
  if (!joined) return;
  Fig = joined.get();
  KeepUnfiled(joined, doc);
  Fig->ListerPrecedences();
  if (doc) doc->TheFigs.AddObject(Fig);
}

void Point::PlacerPtConstedsurfigure(Shape* k) {
  WindContent* doc = FilingDocument();
  FigsList l;
  if (k && k->Fig) {
    k->Fig->PtsConsted().addShape(this);
    if (Figure* sub = SubFigureOf(k)) sub->PtsConsted().addShape(this);
  }
  for (Shape* p : parents)
    if (p) l.AddObject(p->Fig);
  if (k) l.AddObject(k->Fig);
  if (l.count() == 0) return;
  if (doc) doc->TheFigs.RemoveFigures(l);
  const std::shared_ptr<Figure> joined = l.Concat();
  if (!joined) return;
  Fig = joined.get();
  KeepUnfiled(joined, doc);
  Fig->ListerPrecedences();
  Fig->idfig = -1;
  if (doc) doc->TheFigs.AddObject(Fig);
}

void Point::removesommfromfigure() {
  if (!Fig) return;
  Fig->Somm.RemoveObject(this);
  for (std::int64_t i = 0; i <= Fig->Subs.count() - 1; ++i)
    if (Figure* sub = Fig->Subs.item(i)) sub->Somm.RemoveObject(this);
}

void Point::removepointsurfromfigure(Shape* s) {
  if (!s || !s->Fig) return;
  s->Fig->PtsSur().RemoveObject(this);
  if (Figure* sub = SubFigureOf(s)) sub->PtsSur().RemoveObject(this);
}

void Point::RemovePtConstedFromFigure(Shape* s) {
  if (!s || !s->Fig) return;
  s->Fig->PtsConsted().RemoveObject(this);
  if (Figure* sub = SubFigureOf(s)) sub->PtsConsted().RemoveObject(this);
}
