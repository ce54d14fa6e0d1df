#pragma once
// The frame of a drag, kept between its steps so that a step repaints only
// where something moved.
//
// Record paints the shapes over the background and grid the target holds,
// as a plain painting would, and keeps a copy of that base, what each shape
// of the drawing order drew (its calls and their pixel boxes) and the
// finished frame.  Repaint then draws the moving shapes again into a
// record, takes as dirty the boxes they had and have, puts the base back
// there and draws there, clipped and in drawing order, every kept call
// that meets it, and copies the frame to the target: the same pixels as a
// full painting, for a few shapes' work.
//
// Whatever the cache cannot bound makes Repaint decline, and the caller
// paints in full: another target, size, view or grid, a change in the
// drawing order, a moving shape that is not in it.  The caller calls
// Invalidate at each press, and whenever something still changes.
#include <array>
#include <memory>
#include <vector>

class ObjectsList;
class Picture;
class Shape;

class PaintCache {
public:
  // What the base depends on besides the target: the grid drawn and the
  // document-to-pixel map.
  struct View {
    const void* grid = nullptr;
    std::array<double, 6> map{};
    bool operator==(const View&) const = default;
  };

  PaintCache();
  ~PaintCache();
  PaintCache(const PaintCache&) = delete;
  PaintCache& operator=(const PaintCache&) = delete;

  // Paints the current document's objects (of list) in drawing order over
  // what target holds (its background and grid, the view's), and keeps the
  // frame for the steps of a drag that moves moving.  When a moving shape
  // cannot be bounded, it paints only and keeps nothing.
  void Record(Picture& target, ObjectsList& list, const std::vector<Shape*>& moving, const View& view);
  // Puts the whole frame (background, grid, objects) in target after
  // moving moved, from the kept frame: false, with target untouched, when
  // nothing fits and the caller must paint the frame and Record it.
  bool Repaint(Picture& target, ObjectsList& list, const std::vector<Shape*>& moving, const View& view);
  void Invalidate();
  bool Valid() const;

private:
  // What is kept, out of this header: the canvas's includers need none of it.
  struct Kept;
  std::unique_ptr<Kept> kept_;
};
