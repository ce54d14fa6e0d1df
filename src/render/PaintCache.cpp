#include "render/PaintCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "geometry/ClipRange.h"
#include "model/ObjectsList.h"
#include "model/Shape.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "platform/RecordingSurface.h"

namespace {

using Box = RecordingSurface::Box;
using Call = RecordingSurface::Call;

// Smoothing reaches a pixel past an outline; a pixel more, since too small
// a reach would leave stale pixels behind.
constexpr double kReach = 2;

// Up to this many calls (a shipped figure draws tens), the dirty pixels are
// taken in a few larger rectangles.
constexpr std::size_t kFewCalls = 256;

// The one straight stroked piece of a side, when the call draws only that:
// such a call reaches only as far as its pen, however large its box.
const VectorPath::Subpath* Side(const Call& c) {
  if (c.kind != Call::Kind::Path) return nullptr;
  const auto& p = std::get<VectorPath>(c.object);
  if (p.fillOpacity > 0 || p.subpaths.size() != 1) return nullptr;
  const VectorPath::Subpath& sp = p.subpaths.front();
  return sp.segments.size() == 1 && !sp.segments.front().cubic ? &sp : nullptr;
}

// Whether the call may change a pixel of area.
bool Meets(const Call& c, const Box& area) {
  if (!c.box.Meets(area)) return false;
  const VectorPath::Subpath* side = Side(c);
  if (!side) return true;
  const double reach = std::get<VectorPath>(c.object).strokeWidth / 2 + kReach;
  const VectorPath::Point& a = side->start;
  const VectorPath::Point& b = side->segments.front().to;
  return ClipRange::Of(BasicPoint(a.x, a.y), BasicPoint(b.x, b.y), area.x0 - reach, area.y0 - reach, area.x1 + reach,
                       area.y1 + reach)
      .has_value();
}

// Whether the box lies wholly above or below the rows top <= y < bottom:
// its call changes none of their pixels.
bool OffRows(const Box& b, int top, int bottom) { return !b.Empty() && (b.y1 <= top || b.y0 >= bottom); }

// Draws the calls again on a band of rows.
void ReplayOn(const std::vector<Call>& calls, Graphics& band, int top, int bottom) {
  for (const Call& c : calls)
    if (!OffRows(c.box, top, bottom)) RecordingSurface::Replay(c, band);
}

// The work of `calls` calls, spread evenly over the rows of their box, as
// Graphics::DrawShared asks it.
void AddWork(std::vector<double>& rows, const Box& box, std::size_t calls) {
  const double y0 = std::max(box.y0, 0.0);
  const double y1 = std::min(box.y1, static_cast<double>(rows.size() - 1));
  if (!(y1 > y0) || calls == 0) return;
  const auto r0 = static_cast<std::size_t>(y0), r1 = static_cast<std::size_t>(std::ceil(y1));
  const double share = static_cast<double>(calls) / static_cast<double>(r1 - r0);
  rows[r0] += share;
  rows[r1] -= share;
}

// The pixels to paint again, in square tiles: a side across the canvas
// dirties the tiles along it, not its box.
class Tiles {
public:
  static constexpr int kSide = 16;

  void Reset(int width, int height) {
    width_ = width;
    height_ = height;
    columns_ = (width + kSide - 1) / kSide;
    rows_ = (height + kSide - 1) / kSide;
    dirty_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0);
    count_ = 0;
  }

  // What the call draws, as it lay.
  void Add(const Call& c) {
    if (c.box.Empty()) return;
    if (c.kind == Call::Kind::Path) {
      const auto& p = std::get<VectorPath>(c.object);
      if (AddStraight(p)) return;
    }
    AddBox(c.box.x0, c.box.y0, c.box.x1, c.box.y1);
  }

  void Fill() {
    std::fill(dirty_.begin(), dirty_.end(), 1);
    count_ = dirty_.size();
  }

  // Whether most of the surface is dirty: all of it is painted again.
  bool All() const { return 2 * count_ > dirty_.size(); }

  // The dirty pixels as rectangles that do not overlap (rows of tiles,
  // those of the same columns one above the other made one), or the whole
  // surface.  Few shapes cost little more to draw in a larger rectangle
  // than in a smaller one, and each rectangle draws again every shape it
  // meets: for them, rectangles that touch are made one.
  std::vector<Box> Rects(bool few) const {
    std::vector<Box> rects = TileRects();
    if (!few) return rects;
    for (bool merged = true; merged;) {
      merged = false;
      for (std::size_t i = 0; i < rects.size() && !merged; ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j)
          if (rects[i].x0 <= rects[j].x1 && rects[j].x0 <= rects[i].x1 && rects[i].y0 <= rects[j].y1 &&
              rects[j].y0 <= rects[i].y1) {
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

private:
  std::vector<Box> TileRects() const {
    std::vector<Box> rects;
    if (count_ == 0) return rects;
    if (All()) {
      rects.push_back({0, 0, static_cast<double>(width_), static_cast<double>(height_)});
      return rects;
    }
    struct Run {
      int first, last;
      std::size_t rect;
    };
    std::vector<Run> above, here;
    for (int r = 0; r < rows_; ++r) {
      here.clear();
      for (int c = 0; c < columns_;) {
        if (!dirty_[Index(c, r)]) {
          ++c;
          continue;
        }
        const int first = c;
        while (c < columns_ && dirty_[Index(c, r)]) ++c;
        const double y1 = std::min((r + 1) * kSide, height_);
        const auto same = std::find_if(above.begin(), above.end(),
                                       [&](const Run& a) { return a.first == first && a.last == c - 1; });
        if (same != above.end()) {
          rects[same->rect].y1 = y1;
          here.push_back({first, c - 1, same->rect});
        } else {
          rects.push_back({static_cast<double>(first * kSide), static_cast<double>(r * kSide),
                           static_cast<double>(std::min(c * kSide, width_)), y1});
          here.push_back({first, c - 1, rects.size() - 1});
        }
      }
      std::swap(above, here);
    }
    return rects;
  }

  std::size_t Index(int c, int r) const {
    return static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(c);
  }

  void Mark(int c0, int c1, int r) {
    c0 = std::max(c0, 0);
    c1 = std::min(c1, columns_ - 1);
    for (int c = c0; c <= c1; ++c) {
      char& d = dirty_[Index(c, r)];
      count_ += d ? 0 : 1;
      d = 1;
    }
  }

  // The tile of a pixel coordinate, clamped to a range the grid's ints hold.
  static int Tile(double v) { return static_cast<int>(std::floor(std::clamp(v, -1e6, 1e6) / kSide)); }

  void AddBox(double x0, double y0, double x1, double y1) {
    if (!std::isfinite(x0 + y0 + x1 + y1)) {
      x0 = y0 = -1;
      x1 = width_ + 1.0;
      y1 = height_ + 1.0;
    }
    const int r0 = std::max(Tile(y0 - 1), 0), r1 = std::min(Tile(y1 + 1), rows_ - 1);
    for (int r = r0; r <= r1; ++r) Mark(Tile(x0 - 1), Tile(x1 + 1), r);
  }

  // A path of straight edges only: in each row of tiles, the span from
  // the leftmost to the rightmost of its edges there (what it fills lies
  // between).  False for a path with curves.
  bool AddStraight(const VectorPath& p) {
    for (const auto& sp : p.subpaths)
      for (const auto& s : sp.segments)
        if (s.cubic) return false;
    const bool stroked = p.strokeOpacity > 0 && p.strokeWidth > 0;
    const double pad = (stroked ? p.strokeWidth / 2 : 0) + kReach + 1;
    if (!std::isfinite(pad)) return false;
    spans_.assign(static_cast<std::size_t>(rows_), {1e300, -1e300});
    auto edge = [&](VectorPath::Point a, VectorPath::Point b) {
      if (!std::isfinite(a.x + a.y + b.x + b.y)) return false;
      const int r0 = std::max(Tile(std::min(a.y, b.y) - pad), 0);
      const int r1 = std::min(Tile(std::max(a.y, b.y) + pad), rows_ - 1);
      for (int r = r0; r <= r1; ++r) {
        // The part of the edge within the row's band and the pad about it.
        BasicPoint u(a.x, a.y), v(b.x, b.y);
        if (!ClipRange::ClipToBox(u, v, -1e300, r * kSide - pad, 1e300, (r + 1) * kSide + pad)) continue;
        auto& [lo, hi] = spans_[static_cast<std::size_t>(r)];
        lo = std::min({lo, u.x - pad, v.x - pad});
        hi = std::max({hi, u.x + pad, v.x + pad});
      }
      return true;
    };
    for (const auto& sp : p.subpaths) {
      VectorPath::Point from = sp.start;
      for (const auto& s : sp.segments) {
        if (!edge(from, s.to)) return false;
        from = s.to;
      }
      if (!edge(from, sp.start)) return false;  // the closing edge of what is filled
    }
    for (int r = 0; r < rows_; ++r) {
      const auto [lo, hi] = spans_[static_cast<std::size_t>(r)];
      if (lo <= hi) Mark(Tile(lo), Tile(hi), r);
    }
    return true;
  }

  int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
  std::vector<char> dirty_;
  std::size_t count_ = 0;
  std::vector<std::pair<double, double>> spans_;
};

}  // namespace

struct PaintCache::Kept {
  void Record(Picture& target, ObjectsList& list, const Base& base);
  bool Repaint(Picture& target, ObjectsList& list, const Base& base);
  void Invalidate();

  struct Entry {
    Shape* shape = nullptr;
    RecordingSurface::Drawing drawing;
  };
  // Mends the dirty rectangles of frame_: the kept base there, and over
  // it every kept call that reaches them, in drawing order.
  void Mend(std::vector<Box> rects);
  // Whether the target, the document, the list and the drawing order are
  // those kept.
  bool Fits(const Picture& target, const ObjectsList& list) const;
  // Takes the changed entries as moving and makes the still layer of the
  // others: false, nothing made, where the moving ones draw most of the
  // calls and the layer would spare less than it costs.
  bool Layer(Picture& target);
  // The still layer on g, the moving entries over it in drawing order.
  void DrawLayered(Graphics& g) const;
  // Draws again on g, shared by rows (Graphics::DrawShared), the kept base,
  // or the picture under where one is given, and over it the calls of each
  // entry drawn(i) takes, in drawing order.
  template <class Drawn>
  void ReplayShared(Graphics& g, const Picture* under, Drawn drawn) const;

  bool valid_ = false;
  const Picture* target_ = nullptr;
  const WindContent* doc_ = nullptr;
  const ObjectsList* list_ = nullptr;
  // The background and grid, and the frame without the operation's marks.
  std::unique_ptr<Picture> base_, frame_;
  RecordingSurface::Drawing baseDrawing_;
  // The drawing order (a null shape where an identifier names none).
  std::vector<Entry> entries_;
  Tiles dirty_;
  // While a gesture goes on; and whether one of its steps painted all, so
  // that the next ones paint all without a record until it ends.
  bool held_ = false, lapsed_ = false;
  // While held, once a step painted all: the entries that changed since
  // the gesture began (moving_), and the base with every other entry drawn
  // in order (still_), which each step copies and draws the moving over.
  bool stillHeld_ = false, layered_ = false;
  std::vector<char> moving_;
  std::unique_ptr<Picture> still_;
  // A repaint's changed entries, with what they drew before.
  std::vector<std::pair<std::size_t, RecordingSurface::Drawing>> changed_;
  // The last repaint's changed entries, with what they drew before: the
  // next one records each into its storage, as a gesture changes the same
  // entries step after step.
  std::vector<std::pair<std::size_t, RecordingSurface::Drawing>> spares_;
  // A mend's calls, for each dirty rectangle those that reach it.
  std::vector<std::vector<const Call*>> mended_;
};

PaintCache::PaintCache() : kept_(std::make_unique<Kept>()) {}
PaintCache::~PaintCache() = default;

void PaintCache::Record(Picture& target, ObjectsList& list, const Base& base) { kept_->Record(target, list, base); }

bool PaintCache::Repaint(Picture& target, ObjectsList& list, const Base& base) {
  return kept_->Repaint(target, list, base);
}

void PaintCache::Invalidate() { kept_->Invalidate(); }

bool PaintCache::Valid() const { return kept_->valid_; }

void PaintCache::Hold(bool held, bool still) {
  kept_->held_ = held;
  kept_->stillHeld_ = held && still;
  kept_->lapsed_ = false;
  // The layered frames draw the moving over later still shapes: the
  // painting after the gesture is a full one, in the document's order.
  if (kept_->layered_ && !kept_->stillHeld_) kept_->Invalidate();
}

void PaintCache::Kept::Invalidate() {
  valid_ = false;
  lapsed_ = false;
  layered_ = false;
  entries_.clear();
  baseDrawing_ = {};
  spares_.clear();
}

void PaintCache::Kept::Mend(std::vector<Box> rects) {
  // One walk over the entries finds, for every rectangle, the calls that
  // reach it, in drawing order (the rectangles do not overlap, so each is
  // its own kept base and calls); the rectangles from the top, so that an
  // entry meets none past the first below its box.
  std::sort(rects.begin(), rects.end(), [](const Box& a, const Box& b) { return a.y0 < b.y0; });
  Box all;
  for (const Box& r : rects) all.Empty() ? void(all = r) : all.Add(r);
  if (mended_.size() < rects.size()) mended_.resize(rects.size());
  for (std::size_t k = 0; k < rects.size(); ++k) mended_[k].clear();
  for (const Entry& e : entries_) {
    const Box& b = e.drawing.box;
    if (!b.Meets(all)) continue;
    for (std::size_t k = 0; k < rects.size() && rects[k].y0 < b.y1; ++k) {
      const Box& r = rects[k];
      if (!(b.y0 < r.y1 && b.x0 < r.x1 && r.x0 < b.x1)) continue;
      for (const Call& c : e.drawing.calls)
        if (Meets(c, r)) mended_[k].push_back(&c);
    }
  }
  // One thread: shared between the paint threads by rows, the mends of
  // ten thousand objects came out no faster.
  Graphics& g = frame_->Graphics();
  for (std::size_t k = 0; k < rects.size(); ++k) {
    const Box& r = rects[k];
    const auto x = static_cast<int>(r.x0), y = static_cast<int>(r.y0);
    const auto rw = static_cast<int>(r.x1) - x, rh = static_cast<int>(r.y1) - y;
    g.SetClip(x, y, rw, rh);
    g.DrawPicture(*base_, x, y, rw, rh, x, y, rw, rh);
    for (const Call* c : mended_[k]) RecordingSurface::Replay(*c, g);
  }
  g.ResetClip();
}

bool PaintCache::Kept::Fits(const Picture& target, const ObjectsList& list) const {
  const WindContent* doc = Globals::CurrentContent;
  if (!valid_ || !doc || doc != doc_ || &target != target_ || &list != list_ || !frame_ ||
      frame_->Width() != target.Width() || frame_->Height() != target.Height())
    return false;
  const std::vector<Shape*> order = list.PlanShapes();
  return std::equal(order.begin(), order.end(), entries_.begin(), entries_.end(),
                    [](const Shape* s, const Entry& e) { return s == e.shape; });
}

bool PaintCache::Kept::Layer(Picture& target) {
  if (!layered_) moving_.assign(entries_.size(), 0);
  for (const auto& c : changed_) moving_[c.first] = 1;
  std::size_t calls = baseDrawing_.calls.size(), moved = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    calls += entries_[i].drawing.calls.size();
    moved += moving_[i] ? entries_[i].drawing.calls.size() : 0;
  }
  layered_ = false;
  // Each step still records every shape (a sixth of a full painting) and
  // copies the whole layer: past two thirds of the calls moving the layer
  // spares nothing, and on a page of tens of calls the copy costs more.
  if (calls <= kFewCalls || 3 * moved > 2 * calls) return false;
  const int w = target.Width(), h = target.Height();
  if (!still_ || still_->Width() != w || still_->Height() != h) still_ = Platform::Current().NewPicture(w, h);
  if (!still_) return false;
  ReplayShared(still_->Graphics(), nullptr, [&](std::size_t i) { return !moving_[i]; });
  layered_ = true;
  return true;
}

void PaintCache::Kept::DrawLayered(Graphics& g) const {
  ReplayShared(g, still_.get(), [&](std::size_t i) { return moving_[i] != 0; });
}

template <class Drawn>
void PaintCache::Kept::ReplayShared(Graphics& g, const Picture* under, Drawn drawn) const {
  std::size_t calls = under ? 0 : baseDrawing_.calls.size();
  for (std::size_t i = 0; i < entries_.size(); ++i) calls += drawn(i) ? entries_[i].drawing.calls.size() : 0;
  const auto work = [&](std::vector<double>& rows) {
    if (!under)
      for (const Call& c : baseDrawing_.calls) AddWork(rows, c.box, 1);
    // A shape's calls taken in its box: most shapes make one or two, and
    // reading each call, apart in memory, held up the bands' start.
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (drawn(i)) AddWork(rows, entries_[i].drawing.box, entries_[i].drawing.calls.size());
  };
  g.DrawShared(calls, work, [&](Graphics& band, int top, int bottom) {
    if (under)
      band.DrawPicture(*under, 0, 0);
    else
      ReplayOn(baseDrawing_.calls, band, top, bottom);
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (drawn(i) && !OffRows(entries_[i].drawing.box, top, bottom))
        ReplayOn(entries_[i].drawing.calls, band, top, bottom);
  });
}

void PaintCache::Kept::Record(Picture& target, ObjectsList& list, const Base& base) {
  Invalidate();
  Graphics& g = target.Graphics();
  const int w = target.Width(), h = target.Height();
  if (!base_ || base_->Width() != w || base_->Height() != h) {
    base_ = Platform::Current().NewPicture(w, h);
    frame_ = Platform::Current().NewPicture(w, h);
  }
  const WindContent* doc = Globals::CurrentContent;
  if (!doc || !base_ || !frame_) {
    base(g);
    list.Paint(g);
    return;
  }
  {
    RecordingSurface tee(g, true);
    base(tee);
    baseDrawing_ = tee.End();
    base_->Graphics().DrawPicture(target, 0, 0);
    // The same shapes, in the same order, as the object list's painting.
    for (Shape* s : list.PlanShapes()) {
      if (s) s->PaintAll(tee);
      entries_.push_back({s, tee.End()});
    }
    RecordingSurface::Pen::Of(tee).ApplyTo(g);
  }
  frame_->Graphics().DrawPicture(target, 0, 0);
  target_ = &target;
  doc_ = doc;
  list_ = &list;
  valid_ = true;
}

bool PaintCache::Kept::Repaint(Picture& target, ObjectsList& list, const Base& base) {
  Graphics& g = target.Graphics();
  if (lapsed_) {
    base(g);
    list.Paint(g);
    return true;
  }
  if (!Fits(target, list)) return false;
  RecordingSurface rec(g, false);
  rec.Begin(&baseDrawing_);
  base(rec);
  if (!rec.Repeats()) {
    Invalidate();
    return false;
  }
  // Whether a still shape changed, in which case the layer is made again
  // (or, where it would no longer pay, all is painted).
  const auto outside = [&] {
    return std::any_of(changed_.begin(), changed_.end(), [&](const auto& c) { return !moving_[c.first]; });
  };
  // Each shape draws with the pen the one before it left, as in a full
  // painting; what it draws now is checked against what it drew.
  spares_.swap(changed_);
  changed_.clear();
  auto spare = spares_.begin();
  std::size_t calls = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    rec.Begin(&e.drawing);
    while (spare != spares_.end() && spare->first < i) ++spare;
    rec.Spare(spare != spares_.end() && spare->first == i ? &spare->second : nullptr);
    try {
      if (e.shape) e.shape->PaintAll(rec);
    } catch (...) {
      Invalidate();
      throw;
    }
    if (!rec.Repeats()) {
      // (Ended into a drawing of its own first: the end may still read
      // the one it was checked against.)
      RecordingSurface::Drawing& was = changed_.emplace_back(i, RecordingSurface::Drawing()).second;
      rec.End(was);
      swap(was, e.drawing);
    }
    calls += e.drawing.calls.size();
  }
  // While layered, a step draws the still layer and the moving shapes, the
  // layer made again where a still shape changed; a layer that no longer
  // pays leaves a stale frame, and all is painted.
  const bool layered = layered_;
  if (layered && (!outside() || Layer(target))) {
    DrawLayered(g);
    RecordingSurface::Pen::Of(rec).ApplyTo(g);
    return true;
  }
  // A shape that drew as many calls changed only where they differ: a
  // point highlighted on a segment's end leaves the segment's line be.
  const auto differing = [&](const std::vector<Call>& was, const std::vector<Call>& now, auto each) {
    if (now.size() != was.size()) {
      for (const Call& c : was) each(c);
      for (const Call& c : now) each(c);
      return;
    }
    for (std::size_t k = 0; k < now.size(); ++k)
      if (!RecordingSurface::Same(was[k], now[k])) {
        each(was[k]);
        each(now[k]);
      }
  };
  // Where a third of the calls changed, all is painted again: finding the
  // pixels they touch would cost more than it spares.
  dirty_.Reset(frame_->Width(), frame_->Height());
  std::size_t changedCalls = 0;
  for (auto at = changed_.begin(); at != changed_.end() && !layered && 3 * changedCalls <= 2 * calls; ++at)
    differing(at->second.calls, entries_[at->first].drawing.calls, [&](const Call&) { ++changedCalls; });
  // (Each changed call counted as it was and as it is.)
  if (layered || 3 * changedCalls > 2 * calls) dirty_.Fill();
  for (const auto& [i, was] : changed_) {
    if (dirty_.All()) break;
    differing(was.calls, entries_[i].drawing.calls, [&](const Call& c) { dirty_.Add(c); });
  }
  if (dirty_.All() && stillHeld_ && !layered && Layer(target)) {
    DrawLayered(g);
    RecordingSurface::Pen::Of(rec).ApplyTo(g);
    return true;
  }
  if (dirty_.All()) {
    // All is drawn again: straight onto the target, and kept only while a
    // mend may follow (a gesture's next steps will likely paint all too).
    ReplayShared(g, nullptr, [](std::size_t) { return true; });
    RecordingSurface::Pen::Of(rec).ApplyTo(g);
    if (held_) {
      Invalidate();
      lapsed_ = true;
    } else {
      frame_->Graphics().DrawPicture(target, 0, 0);
    }
    return true;
  }
  Mend(dirty_.Rects(calls <= kFewCalls));
  g.DrawPicture(*frame_, 0, 0);
  RecordingSurface::Pen::Of(rec).ApplyTo(g);
  return true;
}
