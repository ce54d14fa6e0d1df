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

Shape* Lookup(const std::unordered_map<std::int64_t, Shape*>& index, std::int64_t id) {
  auto it = index.find(id);
  return it == index.end() ? nullptr : it->second;
}

}  // namespace

std::unique_ptr<ObjectsList> ObjectsList::FindPoint(const BasicPoint& p) {
  auto found = std::make_unique<ObjectsList>();
  const auto* plans = Plans();
  if (!plans) return found;
  const auto index = IdIndex();
  for (std::int64_t n = static_cast<std::int64_t>(plans->size()) - 1; n >= 0; --n) {
    Shape* s = Lookup(index, (*plans)[n]);
    if (!s) continue;
    if (s->IsKindOf(ShapeKind::Point) && Usable(*s) && !s->Hidden && s->pInShape(p)) {
      found->addShape(s);
      continue;
    }
    for (Point* c : s->Childs)
      if (c && Usable(*c) && !c->Hidden && c->pInShape(p)) found->addShape(c);
  }
  return found;
}

std::unique_ptr<ObjectsList> ObjectsList::findObject(const BasicPoint& p) {
  auto found = std::make_unique<ObjectsList>();
  const auto* plans = Plans();
  if (!plans) return found;
  const auto index = IdIndex();
  for (std::int64_t n = static_cast<std::int64_t>(plans->size()) - 1; n >= 1; --n) {
    Shape* s = Lookup(index, (*plans)[n]);
    if (!s || s->deleted) continue;
    Shape* answer = s->SelectShape(p);
    if (!answer || !Usable(*answer)) continue;
    // A bare two-point shape is picked through its points.
    if (answer->IsKindOf(ShapeKind::Bipoint) && !answer->IsKindOf(ShapeKind::Droite)) {
      answer = FindPoint(p)->item(0);
      if (!answer) continue;
    }
    found->addShape(answer);
  }
  return found;
}

std::unique_ptr<ObjectsList> ObjectsList::findbipoint(const BasicPoint& p) {
  auto found = std::make_unique<ObjectsList>();
  const auto* plans = Plans();
  if (!plans) return found;
  const auto index = IdIndex();
  for (std::int64_t n = static_cast<std::int64_t>(plans->size()) - 1; n >= 0; --n) {
    Shape* s = Lookup(index, (*plans)[n]);
    if (!s) continue;
    bool hit = false;
    if (s->IsKindOf(ShapeKind::Droite))
      hit = s->pInShape(p);
    else if (s->IsKindOf(ShapeKind::Polygon))
      hit = s->PointOnSide(p) != -1;
    if (hit && Usable(*s)) found->addShape(s);
  }
  return found;
}

std::unique_ptr<ObjectsList> ObjectsList::FindSegment(const BasicPoint& p) {
  auto found = std::make_unique<ObjectsList>();
  const auto* plans = Plans();
  if (!plans) return found;
  const auto index = IdIndex();
  for (std::int64_t n = static_cast<std::int64_t>(plans->size()) - 1; n >= 0; --n) {
    Shape* s = Lookup(index, (*plans)[n]);
    if (!s || !Usable(*s)) continue;
    if (s->IsKindOf(ShapeKind::Droite) && ShapeClasses::Droite(*s) == 2 && s->pInShape(p))
      found->addShape(s);
    else if (s->IsKindOf(ShapeKind::Polygon) && s->PointOnSide(p) >= 0)
      found->addShape(s);
  }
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
