// Construction links between figures: a figure built from another by a
// transformation records the pair, and the source lists it.
#include <algorithm>
#include <stdexcept>
#include <variant>

#include "app/Debug.h"
#include "app/Globals.h"
#include "app/TracedException.h"
#include "document/WindContent.h"
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/Shape.h"
#include "model/TransfosList.h"
#include "transform/Transformation.h"

namespace {

// The transformation that made an image (code 6): the first item of its
// construction data; none when the item is not one.
Transformation* ImageTransformation(Shape* s) {
  if (!s || !s->ConstructedBy || s->ConstructedBy->Oper != 6 || s->ConstructedBy->Data.empty())
    return nullptr;
  Transformation* const* t = std::get_if<Transformation*>(&s->ConstructedBy->Data.front());
  return t ? *t : nullptr;
}

}  // namespace

void Figure::SetConstructedBy(Figure* f, Transformation* tsf) {
  // Without a source figure there is nothing to record.
  if (!f) return;
  try {
    for (const FigConstructioninfo& info : Constructioninfos)
      if (info.sourcefig.get() == f && info.tsf == tsf) return;
    std::shared_ptr<Figure> source = f->Shared();
    if (!source) throw std::logic_error("a source figure that no list can hold");
    Constructioninfos.emplace_back(std::move(source), tsf);
    f->constructedfigs.AddObject(this);
  } catch (...) {
    Debug trace;
    trace.setMethod("Figure", "SetConstructedBy");
    trace.setVariable("f", f);
    trace.setVariable("tsf", tsf);
    RethrowWithTrace(trace.getString());
  }
}

void Figure::removeconstructedby(Figure* f, Transformation* tsf) {
  for (std::int64_t i = static_cast<std::int64_t>(Constructioninfos.size()) - 1; i >= 0; --i) {
    const FigConstructioninfo& info = Constructioninfos[static_cast<std::size_t>(i)];
    if (info.sourcefig.get() == f && info.tsf == tsf)
      Constructioninfos.erase(Constructioninfos.begin() + i);
  }
}

void Figure::setfigconstructioninfos() {
  for (std::int64_t i = 0; i <= Shapes.count() - 1; ++i) {
    Shape* s = Shapes.item(i);
    if (Transformation* t = ImageTransformation(s)) t->setconstructioninfos2(s->ConstructedBy->Shape, s);
  }
}

std::unique_ptr<TransfosList> Figure::gettransfosto() {
  auto list = std::make_unique<TransfosList>();
  WindContent* doc = Globals::CurrentContent;
  for (std::int64_t i = 0; i <= Shapes.count() - 1; ++i) {
    Transformation* t = ImageTransformation(Shapes.item(i));
    if (!t || list->GetPosition(t) != -1) continue;
    // The document's own reference when it holds the transformation; else a
    // reference that owns nothing.
    std::shared_ptr<Transformation> ref;
    if (doc) ref = doc->TheTransfos.ref(doc->TheTransfos.GetPosition(t));
    if (!ref) ref = std::shared_ptr<Transformation>(std::shared_ptr<void>(), t);
    list->AddObject(ref);
  }
  return list;
}

void Transformation::updateconstructioninfos(Shape* s) {
  if (!s) return;
  if (std::find(Constructedshapes.begin(), Constructedshapes.end(), s) == Constructedshapes.end())
    Constructedshapes.push_back(s);
  constructedfigs.AddObject(s->Fig);
}

void Transformation::setconstructioninfos2(Shape* s1, Shape* s2) {
  try {
    if (!s1 || !s2 || !s1->Fig || !s2->Fig) return;
    s2->Fig->SetConstructedBy(s1->Fig, this);
    updateconstructioninfos(s2);
  } catch (...) {
    Debug trace;
    trace.setMethod("Transformation", "setconstructioninfos2");
    trace.setVariable("s1", s1);
    trace.setVariable("s2", s2);
    RethrowWithTrace(trace.getString());
  }
}
