#pragma once
// A cached picture of the still part of a figure during a drag: the
// drawing-order prefix below the first shape that moves, painted once over
// whatever the target held (background, grid) and put back on each repaint,
// so that a drag step draws only the shapes from the first moving one on.
// Painting is in drawing order either way, so a repaint gives the same
// pixels as a full paint.
//
// The caller decides when the still part changes: Invalidate() at the
// press of a drag (and whenever a shape below the moving ones changes);
// a new set of moving shapes lower in the order rebuilds the cache itself.
#include <cstdint>
#include <memory>
#include <vector>

class ObjectsList;
class Picture;
class Shape;

class PaintCache {
public:
  PaintCache();
  ~PaintCache();
  PaintCache(const PaintCache&) = delete;
  PaintCache& operator=(const PaintCache&) = delete;

  // Paints the current document's objects (of list) into target, in
  // drawing order, the prefix below the first of moving from the cache.
  void Paint(Picture& target, ObjectsList& list, const std::vector<Shape*>& moving);
  void Invalidate();
  // The drawing-order position of the first shape that moving changes:
  // a shape's own plan, or for a point outside the order, the lowest plan
  // of the shapes holding it; the count of planes when none.
  static std::int64_t FirstMoving(const std::vector<Shape*>& moving);

private:
  std::unique_ptr<Picture> still_;
  std::int64_t upTo_ = -1;
  // The shapes of the drawing order as of the last rebuild (null where an
  // identifier names none).
  std::vector<Shape*> order_;
};
