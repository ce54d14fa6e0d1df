#pragma once
// The canvas's last frame, kept between its paintings so that a painting
// draws again only where something changed.
//
// Record paints the background and grid (base) and the shapes over them,
// as a plain painting would, and keeps a copy of that base, what the base
// and each shape of the drawing order drew (their calls and pixel boxes)
// and the finished frame.  Repaint lets the base and every shape draw
// again into a record checked against the kept one, takes as dirty the
// pixels of the calls that changed, as they were and as they are, puts
// the base back there and draws there, clipped and in drawing order, every
// kept call that reaches it, and copies the frame to the target: the same
// pixels as a full painting, for the work of finding what changed (but
// for a held gesture's still layer, see Hold).
//
// Whatever the cache cannot compare makes Repaint decline, and the caller
// paints in full and records: another target, size, document or list, a
// change in the drawing order, a base drawn otherwise.
#include <functional>
#include <memory>

class Graphics;
class ObjectsList;
class Picture;

class PaintCache {
public:
  // Draws what the objects are painted over: the background and the grid.
  using Base = std::function<void(Graphics&)>;

  PaintCache();
  ~PaintCache();
  PaintCache(const PaintCache&) = delete;
  PaintCache& operator=(const PaintCache&) = delete;

  // Paints the base and the current document's objects (of list) in
  // drawing order on target, and keeps the frame.
  void Record(Picture& target, ObjectsList& list, const Base& base);
  // Puts the whole frame (base and objects) in target as they are now,
  // from the kept one: false, with target untouched, when nothing fits and
  // the caller must Record.
  bool Repaint(Picture& target, ObjectsList& list, const Base& base);
  // While held (the mouse pressed), a repaint that draws all draws the
  // following ones in full too, keeping nothing, until the hold ends; the
  // next painting then records.  With still (a gesture that moves whole
  // figures), such a repaint instead keeps the base and the shapes that did
  // not change as a still layer, and each step copies it and draws the
  // changed shapes over it in drawing order: over still shapes later in the
  // order too, until the hold ends and a full painting follows.
  void Hold(bool held, bool still = false);
  void Invalidate();
  bool Valid() const;

private:
  // What is kept, out of this header: the canvas's includers need none of it.
  struct Kept;
  std::unique_ptr<Kept> kept_;
};
