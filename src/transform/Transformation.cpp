#include "transform/Transformation.h"

#include <exception>

#include "geometry/nBpoint.h"
#include "model/Figure.h"
#include "model/Shape.h"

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
