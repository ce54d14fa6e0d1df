#include "transform/Transformation.h"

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
