// Finishing constructed shapes and points, lifting modification marks.
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"

void ObjectsList::addconstruction(Shape* s) {
  if (!s) return;
  s->EndConstruction();
  s->setfigconstructioninfos();
}

void ObjectsList::EndConstruction() {
  WindContent* doc = Globals::CurrentContent;
  if (doc) {
    for (std::int64_t i = 0; i <= count() - 1; ++i)
      if (Shape* p = item(i)) doc->Addshape(p);
    if (doc->ForHisto()) addtofigure();
  }
  unselectAll();
}

void ObjectsList::addtofigure() {
  Shape* first = item(0);
  if (!first || !first->ConstructedBy || !first->ConstructedBy->Shape) return;
  Shape* src = first->ConstructedBy->Shape;
  Figure* F = src->Fig;
  if (!F) return;
  Figure* S = src->GetSousFigure(F);
  // Held here while it is out of the document's figure list.
  const std::shared_ptr<Figure> keep = F->weak_from_this().lock();
  WindContent* doc = Globals::CurrentContent;
  if (doc) doc->TheFigs.RemoveFigure(F);
  for (std::int64_t i = 0; i <= count() - 1; ++i) {
    Shape* p = item(i);
    if (!p) continue;
    F->PtsConsted.addShape(p);
    if (S) S->PtsConsted.addShape(p);
    p->Fig = F;
  }
  F->ListerPrecedences();
  F->idfig = -1;
  if (doc) doc->TheFigs.AddObject(F);
}

void ObjectsList::EnableModifyAll() {
  for (std::int64_t i = 0; i <= count() - 1; ++i) {
    Shape* s = item(i);
    if (!s) continue;
    s->enablemodify();
    for (Shape* c : s->ConstructedShapes)
      if (c) c->enablemodify();
    s->Modified = false;
  }
}
