// Drawing order and the reordering of elements.
#include <algorithm>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Shape.h"

// Turns a plane number into a shape through the identifier stored there; out of range, or with no
// current document, it gives null.
Shape* ObjectsList::GetPlan(std::int64_t i) const {
  const WindContent* doc = Globals::CurrentContent;
  if (!doc || i < 0 || i >= static_cast<std::int64_t>(doc->plans.size())) return nullptr;
  return GetShape(doc->plans[static_cast<std::size_t>(i)]);
}

void ObjectsList::Paint(Graphics& g) {
  const WindContent* doc = Globals::CurrentContent;
  if (!doc) return;
  // Taken once before the loop, so each plane costs a lookup, not a walk of the list; identifiers
  // absent from it are skipped.
  const auto index = IdIndex();
  const std::int64_t planes = static_cast<std::int64_t>(doc->plans.size());
  for (std::int64_t i = 0; i <= count() - 1 && i < planes; ++i) {
    auto it = index.find(doc->plans[static_cast<std::size_t>(i)]);
    if (it != index.end()) it->second->PaintAll(g);
  }
}

void ObjectsList::InsertShape(Shape* s, std::int64_t k) {
  if (!s || GetPosition(s) != -1) return;
  // A position past either end is clamped: with 3 elements, k = 7 appends.
  k = std::clamp<std::int64_t>(k, 0, count());
  Objects.insert(Objects.begin() + k, s);
}

void ObjectsList::SwapObjects(Shape* a, Shape* b) {
  const std::int64_t c = GetPosition(a), d = GetPosition(b);
  if (c == -1 || d == -1) return;
  std::swap(Objects[c], Objects[d]);
}

void ObjectsList::inverserordre() {
  const std::int64_t n = count();
  WindContent* doc = Globals::CurrentContent;
  if (n <= 1 || !doc) return;
  // With n = 5 the pairs (0, 4) and (1, 3) are swapped and the middle one stays.
  for (std::int64_t i = 0; i <= n / 2 - 1; ++i) doc->TheObjects.SwapObjects(item(i), item(n - 1 - i));
}
