// Building shapes in a list: making a shape from its codes, construction
// steps over the list, and reading the figure identifiers of its shapes.
#include "model/ObjectsList.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "model/ConstructionInfo.h"
#include "model/FigsList.h"
#include "model/FigureFiling.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/ShapeFactory.h"
#include "platform/NumberText.h"
#include "platform/XmlElement.h"

// --- Making a shape from its family and form.

Shape* ObjectsList::CreateShape(std::int64_t fam, std::int64_t forme) {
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
    const double v = std::trunc(Val(element.AttributeView(XmlName(key))));
    return std::isfinite(v) && std::fabs(v) < 9.0e15 ? static_cast<std::int64_t>(v) : std::int64_t{0};
  };
  auto cls = ShapeFactory::ReaderClass(code("NrFam"), code("NrForm"));
  // Standard shapes are chosen by their type.
  if (!cls) cls = ShapeFactory::StdReaderClass(element.GetAttribute("Type"));
  if (!cls) return nullptr;
  const ShapeFactory::Reader* reader = ShapeFactory::FindReader(*cls);
  return reader ? (*reader)(*this, element) : nullptr;
}

void ObjectsList::addconstruction(Shape* s) {
  if (!s) return;
  s->EndConstruction();
  s->setfigconstructioninfos();
}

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
    if (S) S->PtsConsted().addShape(p);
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

// The reader's pass that rebuilds a document's figures from the identifiers
// stored with its shapes.

namespace {

// A whole number of the attribute; none when it is absent or no whole
// number a file could sensibly hold.
std::optional<std::int64_t> WholeAttribute(const XmlNode& e, std::string_view name) {
  const std::string_view text = e.AttributeView(name);
  if (text.empty()) return std::nullopt;
  const double v = Val(text);
  if (!std::isfinite(v) || v != std::trunc(v) || std::fabs(v) > 9.0e15) return std::nullopt;
  return static_cast<std::int64_t>(v);
}

// The stored figure identifier: 0 when absent or not a positive whole number,
// so that such a shape gets a figure of its own.
std::int64_t StoredFigId(const XmlNode& e) {
  const std::optional<std::int64_t> n = WholeAttribute(e, "FigId");
  return n && *n > 0 ? *n : 0;
}

bool Skipped(const XmlNode& e, const std::string& famName) {
  if (e.Type() != XmlNodeType::Element) return true;
  const std::optional<std::int64_t> fam = WholeAttribute(e, famName);
  return fam && *fam < 0;
}

}  // namespace

void ObjectsList::XMLLireIdFigs(const XmlElement& objects) {
  WindContent* doc = Globals::CurrentContent;
  if (!doc || objects.IsNull()) return;
  FigsList& figs = doc->TheFigs;
  const std::string famName = XmlName("NrFam");
  // A shape without a stored identifier takes the list's next one at its
  // turn; a later shape that stores that number joins its figure.
  FigureFiling filing(*doc);
  // The numbers earlier shapes stored: the counter passes over them, or two
  // figures would share one and an undo would restore the wrong one.
  std::unordered_set<std::int64_t> stored;
  for (std::int64_t i = 0; i <= objects.ChildCount() - 1; ++i) {
    const XmlNode c = objects.Child(i);
    if (Skipped(c, famName)) continue;
    const std::optional<std::int64_t> id = WholeAttribute(c, "Id");
    Shape* s = id ? GetShape(*id) : nullptr;
    // An element that names no shape read files nothing.
    if (!s) continue;
    const std::int64_t n = StoredFigId(c);
    if (n != 0) {
      filing.File(s, n);
      stored.insert(n);
      continue;
    }
    filing.Finish();
    while (stored.count(figs.previdfig() + 1)) ++figs.previdfig();
    const std::shared_ptr<Figure> own = Figure::Constructor(s);
    addconstruction(s);
    s->AddToFigureCutInfos();
    figs.AddObject(s->Fig);
  }
  filing.Finish();

  std::int64_t largest = 0;
  for (std::int64_t k = 0; k <= figs.count() - 1; ++k)
    if (Figure* f = figs.item(k)) {
      f->ListerPrecedences();
      largest = std::max(largest, f->idfig);
    }
  figs.SetIdFig(largest);
}
