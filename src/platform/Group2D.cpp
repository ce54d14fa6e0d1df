#include "platform/Group2D.h"

#include <algorithm>
#include <cstddef>

Object2D* Group2D::Item(int i) const { return ItemShared(i).get(); }

std::shared_ptr<Object2D> Group2D::ItemShared(int i) const {
  if (i < 0 || i >= Count()) return nullptr;
  return items_[static_cast<std::size_t>(i)];
}

void Group2D::Append(std::shared_ptr<Object2D> o) {
  if (o && o.get() != this) items_.push_back(std::move(o));
}

void Group2D::Remove(int i) {
  if (i < 0 || i >= Count()) return;
  items_.erase(items_.begin() + i);
}

void Group2D::Remove(const Object2D* o) {
  auto it = std::find_if(items_.begin(), items_.end(),
                         [o](const std::shared_ptr<Object2D>& p) { return p.get() == o; });
  if (it != items_.end()) items_.erase(it);
}

void Group2D::Render(Graphics& g, const Affine2D& place) const {
  // Groups nested in a cycle would recurse without end.
  static int depth = 0;
  constexpr int kMaxDepth = 64;
  if (depth >= kMaxDepth) return;
  ++depth;
  const Affine2D m = Placement(place);
  // A copy: drawing an item may not change this list, but be safe if it does.
  const auto items = items_;
  for (const auto& item : items) item->Render(g, m);
  --depth;
}
