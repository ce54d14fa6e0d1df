#pragma once
// A group of retained objects.  Drawn whole, every item is drawn in order in
// its own settings, placed by its own position, scale and rotation and then
// by the group's.  The group's colours and opacities are kept for whoever
// draws its items one by one; they do not recolour the items.
//
// Items are shared (see FigureShape).  A group that holds itself, directly
// or deeper, is drawn only to a bounded depth.
#include <memory>
#include <vector>

#include "platform/Object2D.h"

class Group2D : public Object2D {
public:
  Group2D() = default;

  int Count() const { return static_cast<int>(items_.size()); }
  // nullptr when i is out of range.
  Object2D* Item(int i) const;
  std::shared_ptr<Object2D> ItemShared(int i) const;

  // Appends o (ignored when null or the group itself).
  void Append(std::shared_ptr<Object2D> o);
  // Removes item i (nothing when out of range), or the item o.
  void Remove(int i);
  void Remove(const Object2D* o);

  void Render(Graphics& g, const Affine2D& place) const override;
  const char* KindName() const override { return "Group2D"; }

private:
  std::vector<std::shared_ptr<Object2D>> items_;
};
