// The figures a drag must carry along with a figure: those tied to it by
// constructions, gathered breadth first.
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/TransfosList.h"
#include "transform/Transformation.h"

void Figure::addconstructedfigs(FigsList& list, Shape* s) {
  if (!s) return;
  const bool isPoint = s->IsKindOf(ShapeKind::Point);
  if (const ConstructionInfo* cb = s->ConstructedBy.get()) {
    if (cb->Shape && (cb->Oper == 3 || cb->Oper == 5 || (cb->Oper == 9 && isPoint)))
      list.AddObject(cb->Shape->Fig);
    if (cb->Oper == 9 && !isPoint) {
      // A merged shape names its two pieces at 0 and 2 of its data.
      if (Shape* a = cb->ShapeAt(0)) list.AddObject(a->Fig);
      if (Shape* b = cb->ShapeAt(2)) list.AddObject(b->Fig);
    }
  }
  if (s->tsfi)
    for (std::int64_t i = 0; i <= s->tsfi->count() - 1; ++i)
      if (Transformation* t = s->tsfi->item(i)) list.appendlist(t->constructedfigs);
  for (Shape* c : s->ConstructedShapes)
    if (c) list.AddObject(c->Fig);
  for (Shape* c : s->MacConstructedShapes)
    if (c) list.AddObject(c->Fig);
}

std::unique_ptr<FigsList> Figure::associerfigs() {
  auto result = std::make_unique<FigsList>();
  for (std::int64_t i = 0; i <= Shapes.count() - 1; ++i) addconstructedfigs(*result, Shapes.item(i));
  for (std::int64_t i = 0; i <= Somm.count() - 1; ++i) addconstructedfigs(*result, Somm.item(i));
  for (std::int64_t i = 0; i <= PtsSur.count() - 1; ++i) {
    Point* p = PtsSur.item(i);
    if (!p) continue;
    addconstructedfigs(*result, p);
    if (p->ConstructedBy && p->ConstructedBy->Oper == 10 && p->ConstructedBy->Shape)
      result->AddObject(p->ConstructedBy->Shape->Fig);
    for (Shape* c : p->ConstructedShapes)
      if (c && c->ConstructedBy && c->ConstructedBy->Oper == 10) result->AddObject(c->Fig);
  }
  for (std::int64_t i = 0; i <= PtsConsted.count() - 1; ++i) {
    Point* p = PtsConsted.item(i);
    if (!p) continue;
    for (Shape* parent : p->parents)
      if (parent) result->AddObject(parent->Fig);
    for (Shape* c : p->ConstructedShapes)
      if (c) result->AddObject(c->Fig);
  }
  return result;
}

void Figure::listerassociatedfigures() {
  AssocFigs = std::make_unique<FigsList>();
  AssocFigs->appendlist(*associerfigs());
  std::int64_t done = -1;
  std::int64_t last = AssocFigs->count() - 1;
  // Each pass gathers the figures of the ones found by the previous pass; a
  // figure is listed once, so the passes end.
  while (done < last) {
    for (std::int64_t j = done + 1; j <= last; ++j)
      if (Figure* f = AssocFigs->item(j)) AssocFigs->appendlist(*f->associerfigs());
    done = last;
    last = AssocFigs->count() - 1;
  }
}
