// The links by which a shape is an image made by a transformation.
#include <algorithm>

#include "model/Shape.h"
#include "transform/Transformation.h"

void Transformation::removeconstructioninfos(Shape* s) {
  auto it = std::find(Constructedshapes.begin(), Constructedshapes.end(), s);
  if (it != Constructedshapes.end()) Constructedshapes.erase(it);
  // An image figure that no image shape holds any more goes too.
  CleanConstructedFigs();
}
