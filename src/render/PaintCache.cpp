#include "render/PaintCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/TransfosList.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "platform/RecordingSurface.h"

namespace {

using Box = RecordingSurface::Box;

struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  bool Meets(const PixelRect& r) const { return x0 <= r.x1 && r.x0 <= x1 && y0 <= r.y1 && r.y0 <= y1; }
  void Add(const PixelRect& r) {
    x0 = std::min(x0, r.x0);
    y0 = std::min(y0, r.y0);
    x1 = std::max(x1, r.x1);
    y1 = std::max(y1, r.y1);
  }
};

// The whole pixels holding a box, one more all round, on the surface.
PixelRect Pixels(const Box& b, int width, int height) {
  if (b.Empty()) return {};
  auto clamp = [](double v, int hi) { return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(hi))); };
  return {clamp(std::floor(b.x0) - 1, width), clamp(std::floor(b.y0) - 1, height), clamp(std::ceil(b.x1) + 1, width),
          clamp(std::ceil(b.y1) + 1, height)};
}

// Rectangles that meet become one; past a few, all become one.
std::vector<PixelRect> Merged(std::vector<PixelRect> rects) {
  rects.erase(std::remove_if(rects.begin(), rects.end(), [](const PixelRect& r) { return r.Empty(); }), rects.end());
  if (rects.size() > 32) {
    for (std::size_t i = 1; i < rects.size(); ++i) rects[0].Add(rects[i]);
    rects.resize(1);
  }
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < rects.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j)
        if (rects[i].Meets(rects[j])) {
          rects[i].Add(rects[j]);
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
          break;
        }
  }
  if (rects.size() > 8) {
    for (std::size_t i = 1; i < rects.size(); ++i) rects[0].Add(rects[i]);
    rects.resize(1);
  }
  return rects;
}

bool HasTransformations(const Shape* s) { return s->tsfi() && s->tsfi()->count() > 0; }

}  // namespace

struct PaintCache::Kept {
  void Record(Picture& target, ObjectsList& list, const std::vector<Shape*>& moving, const View& view);
  bool Repaint(Picture& target, ObjectsList& list, const std::vector<Shape*>& moving, const View& view);
  void Invalidate();

  struct Entry {
    Shape* shape = nullptr;
    RecordingSurface::Drawing drawing;
  };
  bool Fits(const Picture& target, const ObjectsList& list, const View& view) const;
  // Notes which entries draw which shapes and points.  What stays still
  // keeps its points during a drag: a shape that gains one is moving.
  void Index();
  // Flags the entries whose drawing moving changes; false when a moving
  // shape is drawn outside the order.
  bool Mark(const std::vector<Shape*>& moving);

  bool valid_ = false;
  const Picture* target_ = nullptr;
  const WindContent* doc_ = nullptr;
  const ObjectsList* list_ = nullptr;
  std::int64_t count_ = 0;
  std::vector<std::int64_t> plans_;
  View view_;
  // The background and grid, and the frame without the operation's marks.
  std::unique_ptr<Picture> base_, frame_;
  RecordingSurface::Pen basePen_;
  // The drawing order (a null shape where an identifier names none).
  std::vector<Entry> entries_;
  // The entries drawing each shape or point, and those drawn at every step.
  std::unordered_map<const Shape*, std::vector<std::size_t>> painters_;
  std::vector<std::size_t> always_;
  std::vector<char> moving_;
};

PaintCache::PaintCache() : kept_(std::make_unique<Kept>()) {}
PaintCache::~PaintCache() = default;

void PaintCache::Record(Picture& target, ObjectsList& list, const std::vector<Shape*>& moving, const View& view) {
  kept_->Record(target, list, moving, view);
}

bool PaintCache::Repaint(Picture& target, ObjectsList& list, const std::vector<Shape*>& moving, const View& view) {
  return kept_->Repaint(target, list, moving, view);
}

void PaintCache::Invalidate() { kept_->Invalidate(); }

bool PaintCache::Valid() const { return kept_->valid_; }

void PaintCache::Kept::Invalidate() {
  valid_ = false;
  entries_.clear();
  painters_.clear();
  always_.clear();
}

bool PaintCache::Kept::Fits(const Picture& target, const ObjectsList& list, const View& view) const {
  const WindContent* doc = Globals::CurrentContent;
  return valid_ && doc && &target == target_ && doc == doc_ && &list == list_ && frame_ &&
         frame_->Width() == target.Width() && frame_->Height() == target.Height() && list.count() == count_ &&
         view == view_ && doc->plans == plans_;
}

void PaintCache::Kept::Index() {
  painters_.clear();
  always_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Shape* s = entries_[i].shape;
    if (!s) continue;
    // A shape draws its own points; what its transformations draw may
    // follow anything, so they are drawn afresh each time.
    bool always = HasTransformations(s);
    painters_[s].push_back(i);
    for (const Point* c : s->Childs)
      if (c) {
        painters_[c].push_back(i);
        always = always || HasTransformations(c);
      }
    if (always) always_.push_back(i);
  }
}

bool PaintCache::Kept::Mark(const std::vector<Shape*>& moving) {
  moving_.assign(entries_.size(), 0);
  for (std::size_t i : always_) moving_[i] = 1;
  for (const Shape* s : moving) {
    if (!s) continue;
    if (auto it = painters_.find(s); it != painters_.end()) {
      for (std::size_t i : it->second) moving_[i] = 1;
    } else if (!dynamic_cast<const Point*>(s)) {
      // A point no shape of the order holds is not drawn; another shape
      // outside the order is drawn by no one we know.
      return false;
    }
  }
  return true;
}

void PaintCache::Kept::Record(Picture& target, ObjectsList& list, const std::vector<Shape*>& moving, const View& view) {
  valid_ = false;
  const WindContent* doc = Globals::CurrentContent;
  if (!doc) return;
  Graphics& g = target.Graphics();
  // The same shapes, in the same order, as the object list's painting.
  entries_.clear();
  for (Shape* s : list.PlanShapes()) entries_.push_back({s, {}});
  Index();
  if (!Mark(moving)) {
    entries_.clear();
    list.Paint(g);
    return;
  }
  const int w = target.Width(), h = target.Height();
  if (!base_ || base_->Width() != w || base_->Height() != h) {
    base_ = Platform::Current().NewPicture(w, h);
    frame_ = Platform::Current().NewPicture(w, h);
  }
  if (!base_ || !frame_) {
    entries_.clear();
    list.Paint(g);
    return;
  }
  base_->Graphics().DrawPicture(target, 0, 0);
  basePen_ = RecordingSurface::Pen::Of(g);
  {
    RecordingSurface tee(g, true);
    for (Entry& e : entries_) {
      if (e.shape) e.shape->PaintAll(tee);
      e.drawing = tee.End();
    }
    RecordingSurface::Pen::Of(tee).ApplyTo(g);
  }
  frame_->Graphics().DrawPicture(target, 0, 0);
  target_ = &target;
  doc_ = doc;
  list_ = &list;
  count_ = list.count();
  plans_ = doc->plans;
  view_ = view;
  valid_ = true;
}

bool PaintCache::Kept::Repaint(Picture& target, ObjectsList& list, const std::vector<Shape*>& moving, const View& view) {
  if (!Fits(target, list, view)) return false;
  if (!Mark(moving)) {
    Invalidate();
    return false;
  }
  Graphics& fg = frame_->Graphics();
  const int w = frame_->Width(), h = frame_->Height();
  std::vector<PixelRect> dirty;
  RecordingSurface rec(fg, false);
  // Each shape draws with the pen the one before it left: a shape drawn
  // after a moving one that leaves another pen is drawn afresh too.
  RecordingSurface::Pen running = basePen_;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (!moving_[i] && e.drawing.before == running) {
      running = e.drawing.after;
      continue;
    }
    running.ApplyTo(rec);
    rec.Begin();
    try {
      if (e.shape) e.shape->PaintAll(rec);
    } catch (...) {
      Invalidate();
      throw;
    }
    dirty.push_back(Pixels(e.drawing.box, w, h));
    e.drawing = rec.End();
    dirty.push_back(Pixels(e.drawing.box, w, h));
    running = e.drawing.after;
  }
  for (const PixelRect& r : Merged(std::move(dirty))) {
    const int rw = r.x1 - r.x0, rh = r.y1 - r.y0;
    fg.SetClip(r.x0, r.y0, rw, rh);
    fg.DrawPicture(*base_, r.x0, r.y0, rw, rh, r.x0, r.y0, rw, rh);
    const Box area{static_cast<double>(r.x0), static_cast<double>(r.y0), static_cast<double>(r.x1),
                   static_cast<double>(r.y1)};
    for (const Entry& e : entries_) RecordingSurface::Replay(e.drawing, fg, &area);
    fg.ResetClip();
  }
  Graphics& g = target.Graphics();
  g.DrawPicture(*frame_, 0, 0);
  running.ApplyTo(g);
  return true;
}
