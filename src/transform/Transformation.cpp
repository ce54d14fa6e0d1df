// The transformation: its map, its images, the links by which a shape is an
// image made by it, and the construction records of the figures it builds.
#include "transform/Transformation.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <variant>

#include "app/Debug.h"
#include "app/Globals.h"
#include "app/TracedException.h"
#include "document/WindContent.h"
#include "geometry/nBpoint.h"
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/Shape.h"
#include "model/TransfosList.h"

Transformation::~Transformation() = default;

void Transformation::CleanConstructedFigs() {
  for (std::int64_t i = constructedfigs.count() - 1; i >= 0; --i) {
    Figure* f = constructedfigs.item(i);
    bool holds = false;
    for (Shape* s : Constructedshapes)
      if (s && s->Fig == f) holds = true;
    if (!holds) constructedfigs.Objects.erase(constructedfigs.Objects.begin() + i);
  }
}

bool Transformation::Equal(const Transformation& t) const {
  if (type != t.type || supp != t.supp || index != t.index) return false;
  return type == 0 || ori == t.ori;
}

void Transformation::Paint(Graphics&) {}

void Transformation::Update() {
  if (type == 0) return;
  setfpsp();
  OldM = M;
  computematrix();
}

void Transformation::restore() {
  setfpsp();
  computematrix();
  OldM = M;
  ModifyImages();
}

void Transformation::setfpsp() {}

void Transformation::computematrix() {}

void Transformation::ModifyImages() {
  if (type == 0 || M.Null()) return;
  for (Shape* image : Constructedshapes) {
    if (!image || !image->ConstructedBy || !image->ConstructedBy->Shape) continue;
    Shape* source = image->ConstructedBy->Shape;
    // A source and an image of different sizes cannot be matched point by
    // point: that image stays where it is.
    try {
      M.Appliquer(*source, *image);
    } catch (const std::exception&) {
      continue;
    }
    const bool curved = source->IsKindOf(ShapeKind::Circle) || source->IsKindOf(ShapeKind::Lacet);
    if (curved && source->coord && image->coord) {
      image->coord->extre = source->coord->extre;
      image->coord->ctrl = source->coord->ctrl;
      image->coord->centres = source->coord->centres;
      image->coord->MoveExtreCtrl(M);
    }
  }
}

// The links by which a shape is an image made by a transformation.

void Transformation::removeconstructioninfos(Shape* s) {
  auto it = std::find(Constructedshapes.begin(), Constructedshapes.end(), s);
  if (it != Constructedshapes.end()) Constructedshapes.erase(it);
  // An image figure that no image shape holds any more goes too.
  CleanConstructedFigs();
}

// The construction records of the figures a transformation builds.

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
