// Hit tests: the current document's planes from the front to the back, each
// plane's shape put to its own class's test.
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/ShapeClasses.h"

namespace {

const std::vector<std::int64_t>* Plans() {
  return Globals::CurrentContent ? &Globals::CurrentContent->plans : nullptr;
}

bool Usable(const Shape& s) { return !s.Invalid && !s.deleted; }

// Calls visit with the shape of every plane, from the front down to plane
// last, skipping identifiers that name no shape.
template <class Visit>
void FromFront(const ObjectsList& list, std::int64_t last, Visit visit) {
  const auto* plans = Plans();
  if (!plans) return;
  const auto index = list.IdIndex();
  for (std::int64_t n = static_cast<std::int64_t>(plans->size()) - 1; n >= last; --n) {
    auto it = index.find((*plans)[static_cast<std::size_t>(n)]);
    if (it != index.end()) visit(it->second);
  }
}

}  // namespace

std::unique_ptr<ObjectsList> ObjectsList::FindPoint(const BasicPoint& p) {
  auto found = std::make_unique<ObjectsList>();
  FromFront(*this, 0, [&](Shape* s) {
    if (s->IsKindOf(ShapeKind::Point) && Usable(*s) && !s->Hidden && s->pInShape(p)) {
      found->addShape(s);
      return;
    }
    for (Point* c : s->Childs)
      if (c && Usable(*c) && !c->Hidden && c->pInShape(p)) found->addShape(c);
  });
  return found;
}

std::unique_ptr<ObjectsList> ObjectsList::findObject(const BasicPoint& p) {
  auto found = std::make_unique<ObjectsList>();
  // Plane 0, the axes, is never picked.
  FromFront(*this, 1, [&](Shape* s) {
    if (s->deleted) return;
    Shape* answer = s->SelectShape(p);
    if (!answer || !Usable(*answer)) return;
    // A bare two-point shape is picked through its points.
    if (answer->IsKindOf(ShapeKind::Bipoint) && !answer->IsKindOf(ShapeKind::Droite)) {
      answer = FindPoint(p)->item(0);
      if (!answer) return;
    }
    found->addShape(answer);
  });
  return found;
}

std::unique_ptr<ObjectsList> ObjectsList::findbipoint(const BasicPoint& p) {
  auto found = std::make_unique<ObjectsList>();
  FromFront(*this, 0, [&](Shape* s) {
    bool hit = false;
    if (s->IsKindOf(ShapeKind::Droite))
      hit = s->pInShape(p);
    else if (s->IsKindOf(ShapeKind::Polygon))
      hit = s->PointOnSide(p) != -1;
    if (hit && Usable(*s)) found->addShape(s);
  });
  return found;
}

std::unique_ptr<ObjectsList> ObjectsList::FindSegment(const BasicPoint& p) {
  auto found = std::make_unique<ObjectsList>();
  FromFront(*this, 0, [&](Shape* s) {
    if (!Usable(*s)) return;
    if (s->IsKindOf(ShapeKind::Droite) && ShapeClasses::Droite(*s) == 2 && s->pInShape(p))
      found->addShape(s);
    else if (s->IsKindOf(ShapeKind::Polygon) && s->PointOnSide(p) >= 0)
      found->addShape(s);
  });
  return found;
}

Shape* ObjectsList::ReverseFindObject(const BasicPoint& p) {
  for (std::int64_t i = 0; i < count(); ++i) {
    Shape* s = item(i);
    if (!s || !Usable(*s)) continue;
    if (Shape* answer = s->SelectShape(p)) return answer;
  }
  return nullptr;
}
