// Building shapes in a list: making a shape from its codes, construction
// steps over the list, and reading the figure identifiers of its shapes.
#include "model/ObjectsList.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "model/ConstructionInfo.h"
#include "model/FigsList.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/ShapeFactory.h"
#include "platform/NumberText.h"
#include "platform/XmlElement.h"

// --- Making a shape from its family and form.

Shape* ObjectsList::CreateShape(std::int64_t fam, std::int64_t forme) {
  // A null result means the codes have no row, the row's class has no maker, or the maker gave
  // nothing; the codes are stamped only on a shape that was made.
  const auto row = ShapeFactory::Row(fam, forme);
  if (!row) return nullptr;
  const ShapeFactory::Maker* maker = ShapeFactory::Find(row->ClassName);
  if (!maker) return nullptr;
  Shape* s = (*maker)(*this, *row);
  if (!s) return nullptr;
  s->fam = fam;
  s->forme = forme;
  return s;
}

Shape* ObjectsList::CreateShape(const XmlElement& element) {
  auto code = [&element](const char* key) {
    // The fraction is dropped, so 3.7 reads as 3. Non-finite or huge values become 0, because
    // casting them to an integer could be undefined.
    const double v = std::trunc(Val(element.AttributeView(XmlName(key))));
    return std::isfinite(v) && std::fabs(v) < 9.0e15 ? static_cast<std::int64_t>(v) : std::int64_t{0};
  };
  return ShapeFactory::Read(*this, element, ShapeFactory::ReaderClass(code("NrFam"), code("NrForm")));
}

void ObjectsList::addconstruction(Shape* s) {
  if (!s) return;
  s->EndConstruction();
  s->setfigconstructioninfos();
}

// Each shape is handed to the document before addtofigure files the list; the selection is cleared
// last, with or without a document.
void ObjectsList::EndConstruction() {
  WindContent* doc = Globals::CurrentContent;
  for (std::int64_t i = 0; i <= count() - 1; ++i) {
    Shape* s = item(i);
    if (!s) continue;
    if (auto* p = dynamic_cast<Point*>(s)) p->Mobility();
    if (doc) doc->Addshape(s);
  }
  if (doc && doc->ForHisto()) addtofigure();
  unselectAll();
}

// The first shape alone decides the figure: its source's figure receives the whole list, and
// nothing happens when that source or figure is absent.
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
    F->PtsConsted().addShape(p);
    // The sub-figure is optional, whereas the main figure takes every shape and becomes its Fig.
    if (S) S->PtsConsted().addShape(p);
    p->Fig = F;
  }
  // Runs once all the shapes are in, so the listing covers the new ones too.
  F->ListerPrecedences();
  F->idfig = -1;
  if (doc) doc->TheFigs.AddObject(F);
}

// Goes one level down: shapes built directly from a listed shape are enabled too, but Modified is
// cleared only on the listed ones.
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
