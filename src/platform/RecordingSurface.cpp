#include "platform/RecordingSurface.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "platform/Object2D.h"
#include "platform/Picture.h"
#include "platform/Platform.h"

namespace {

using Box = RecordingSurface::Box;

// A drawing's vector of calls moves them when it grows, rather than copying
// their paths, only while moving one cannot throw.
static_assert(std::is_nothrow_move_constructible_v<RecordingSurface::Call>);

// Smoothing reaches a pixel past the exact outline; the pad is generous,
// since a box too small would leave stale pixels behind.
constexpr double kPad = 2;

// Everything: for calls whose extent cannot be told.
Box Everywhere() {
  const double big = std::numeric_limits<double>::max() / 4;
  return {-big, -big, big, big};
}

Box Around(double x0, double y0, double x1, double y1, double pad) {
  if (!std::isfinite(x0 + y0 + x1 + y1 + pad)) return Everywhere();
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  return {x0 - pad, y0 - pad, x1 + pad, y1 + pad};
}

Box OfPoints(const std::vector<double>& xy, double pad) {
  if (xy.size() < 2) return {};
  double x0 = xy[0], y0 = xy[1], x1 = xy[0], y1 = xy[1];
  for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
    x0 = std::min(x0, xy[i]);
    x1 = std::max(x1, xy[i]);
    y0 = std::min(y0, xy[i + 1]);
    y1 = std::max(y1, xy[i + 1]);
  }
  return Around(x0, y0, x1, y1, pad);
}

// The box of a rectangle in the coordinates of m.
Box Mapped(const Affine2D& m, double x0, double y0, double x1, double y1, double pad) {
  double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (auto [u, v] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}}) {
    minX = std::min(minX, m.MapX(u, v));
    maxX = std::max(maxX, m.MapX(u, v));
    minY = std::min(minY, m.MapY(u, v));
    maxY = std::max(maxY, m.MapY(u, v));
  }
  return Around(minX, minY, maxX, maxY, pad);
}

// The pixels a path can change: a cubic piece lies inside the hull of its
// control points.
Box OfPath(const VectorPath& path) {
  if (path.subpaths.empty()) return {};
  const VectorPath::Point& first = path.subpaths.front().start;
  double x0 = first.x, y0 = first.y, x1 = first.x, y1 = first.y;
  auto take = [&](const VectorPath::Point& p) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  };
  for (const auto& sp : path.subpaths) {
    take(sp.start);
    for (const auto& s : sp.segments) {
      if (s.cubic) {
        take(s.c1);
        take(s.c2);
      }
      take(s.to);
    }
  }
  const bool stroke = path.strokeOpacity > 0 && path.strokeWidth > 0;
  return Around(x0, y0, x1, y1, (stroke ? path.strokeWidth / 2 : 0) + kPad);
}

// The path a call holds, made one if it held none.
VectorPath& PathOf(RecordingSurface::Call& c) {
  if (auto* p = std::get_if<VectorPath>(&c.object)) return *p;
  return c.object.emplace<VectorPath>();
}

}  // namespace

void RecordingSurface::Box::Add(const Box& b) {
  if (b.Empty()) return;
  if (Empty()) {
    *this = b;
    return;
  }
  x0 = std::min(x0, b.x0);
  y0 = std::min(y0, b.y0);
  x1 = std::max(x1, b.x1);
  y1 = std::max(y1, b.y1);
}

RecordingSurface::Pen RecordingSurface::Pen::Of(const Graphics& g) {
  Pen pen;
  pen.Take(g);
  return pen;
}

void RecordingSurface::Pen::Take(const Graphics& g) {
  fore = g.ForeColor();
  width = g.PenWidth();
  font = g.TextFont();
  size = g.TextSize();
  bold = g.Bold();
  italic = g.Italic();
}

void RecordingSurface::Pen::ApplyTo(Graphics& g) const {
  g.ForeColor(fore);
  g.PenWidth(width);
  if (g.TextFont() != font) g.TextFont(font);
  g.TextSize(size);
  g.Bold(bold);
  g.Italic(italic);
}

RecordingSurface::RecordingSurface(Graphics& measure, bool through) : measure_(measure), through_(through) {
  Pen::Of(measure).ApplyTo(*this);
  Begin();
}

void RecordingSurface::Begin(const Drawing* expected) {
  // (The calls, and their buffers, are kept for the next drawing.)
  made_count_ = 0;
  current_.box = {};
  expected_ = expected;
  repeatedCalls_ = 0;
  pending_ = false;
  keeping_ = false;
}

bool RecordingSurface::Repeats() {
  Settle();
  return Checking() && repeatedCalls_ == expected_->calls.size();
}

RecordingSurface::Drawing RecordingSurface::End() {
  Drawing d;
  End(d);
  return d;
}

void RecordingSurface::End(Drawing& d) {
  Settle();
  // What was repeated, up to a call that was not made.
  if (Checking()) KeepRepeated();
  current_.calls.resize(made_count_);
  // (Moved out whole: the next drawing takes a spare's storage or its own.)
  d.calls = std::move(current_.calls);
  current_.calls.clear();
  d.box = current_.box;
  Begin();
}

RecordingSurface::Call& RecordingSurface::Next() {
  std::vector<Call>& calls = current_.calls;
  if (calls.empty() && spare_) {
    calls = std::move(spare_->calls);
    spare_ = nullptr;
  }
  if (made_count_ == calls.size()) calls.emplace_back();
  return calls[made_count_++];
}

void RecordingSurface::KeepRepeated() {
  keeping_ = true;
  // Assigned, so that each call's buffers are reused.
  for (std::size_t i = 0; i < repeatedCalls_; ++i) {
    const Call& c = expected_->calls[i];
    Next() = c;
    current_.box.Add(c.box);
  }
}

namespace {
// The same call, as far as what it draws: the fields, and the part of the
// pen, that its kind uses.
bool SameCall(const RecordingSurface::Call& a, const RecordingSurface::Call& b) {
  using Kind = RecordingSurface::Call::Kind;
  if (a.kind != b.kind) return false;
  const RecordingSurface::Pen &p = a.pen, &q = b.pen;
  switch (a.kind) {
    case Kind::Path: return std::get<VectorPath>(a.object) == std::get<VectorPath>(b.object);
    case Kind::Text: {
      using TextCopy = RecordingSurface::TextCopy;
      const StringShape &s = *std::get<TextCopy>(a.object), &t = *std::get<TextCopy>(b.object);
      return a.m == b.m && s.Text() == t.Text() && s.TextFont() == t.TextFont() && s.TextSize() == t.TextSize() &&
             s.Bold() == t.Bold() && s.Italic() == t.Italic() && s.HorizontalAlignment() == t.HorizontalAlignment() &&
             s.TextUnit() == t.TextUnit() && s.X() == t.X() && s.Y() == t.Y() && s.Scale() == t.Scale() &&
             s.Rotation() == t.Rotation() && s.BorderColor() == t.BorderColor() && s.FillColor() == t.FillColor() &&
             s.BorderWidth() == t.BorderWidth() && s.Border() == t.Border() && s.Fill() == t.Fill();
    }
    // A picture is copied as it is when drawn: never taken for the same.
    case Kind::Picture:
    case Kind::PictureObject: return false;
    case Kind::String:
      return p.fore == q.fore && p.font == q.font && p.size == q.size && p.bold == q.bold && p.italic == q.italic &&
             a.text == b.text && a.numbers == b.numbers;
    case Kind::FillRect:
    case Kind::FillOval:
    case Kind::FillPolygon: return p.fore == q.fore && a.numbers == b.numbers;
    case Kind::Line:
    case Kind::DrawRect:
    case Kind::DrawOval:
    case Kind::DrawPolygon: return p.fore == q.fore && p.width == q.width && a.numbers == b.numbers;
  }
  return false;
}
}  // namespace

RecordingSurface::Call& RecordingSurface::Add(Call::Kind kind, Box box) {
  Settle();
  const bool checking = Checking();
  Call& c = checking ? made_ : Next();
  c.kind = kind;
  // (A path, text or picture object carries its own look.)
  if (kind != Call::Kind::Path && kind != Call::Kind::Text && kind != Call::Kind::PictureObject) c.pen.Take(*this);
  c.box = box;
  c.of = 0;
  c.part = c.parts = 0;
  c.picture.reset();
  if (checking)
    pending_ = true;
  else
    current_.box.Add(box);
  return c;
}

void RecordingSurface::Settle() {
  if (!pending_) return;
  pending_ = false;
  if (repeatedCalls_ < expected_->calls.size() && SameCall(made_, expected_->calls[repeatedCalls_])) {
    ++repeatedCalls_;
    return;
  }
  // The first call that differs: the drawing is kept from here on, with
  // the calls it repeated before.
  KeepRepeated();
  Next() = made_;
  current_.box.Add(made_.box);
}

Graphics& RecordingSurface::Through() {
  Pen::Of(*this).ApplyTo(measure_);
  return measure_;
}

Box RecordingSurface::TextBox(const std::string& text, double x, double y, const Pen& pen) {
  const Pen kept = Pen::Of(measure_);
  pen.ApplyTo(measure_);
  const double w = measure_.StringWidth(text), h = measure_.StringHeight(text);
  kept.ApplyTo(measure_);
  // Slanted and swashed glyphs stand out of their advance; accents and
  // descenders out of the line.
  return Around(x - h, y - 1.5 * h, x + w + h, y + h, kPad);
}

// ---- primitives ----

void RecordingSurface::DrawLine(double x1, double y1, double x2, double y2) {
  if (through_ && !resolving_) Through().DrawLine(x1, y1, x2, y2);
  Add(Call::Kind::Line, Around(x1, y1, x2, y2, PenWidth() + kPad)).numbers = {x1, y1, x2, y2};
}

void RecordingSurface::FillRect(double x, double y, double w, double h) {
  if (through_ && !resolving_) Through().FillRect(x, y, w, h);
  Add(Call::Kind::FillRect, Around(x, y, x + w, y + h, kPad)).numbers = {x, y, w, h};
}

void RecordingSurface::DrawRect(double x, double y, double w, double h) {
  if (through_ && !resolving_) Through().DrawRect(x, y, w, h);
  Add(Call::Kind::DrawRect, Around(x, y, x + w, y + h, kPad)).numbers = {x, y, w, h};
}

void RecordingSurface::FillOval(double x, double y, double w, double h) {
  if (through_ && !resolving_) Through().FillOval(x, y, w, h);
  Add(Call::Kind::FillOval, Around(x, y, x + w, y + h, kPad)).numbers = {x, y, w, h};
}

void RecordingSurface::DrawOval(double x, double y, double w, double h) {
  if (through_ && !resolving_) Through().DrawOval(x, y, w, h);
  Add(Call::Kind::DrawOval, Around(x, y, x + w, y + h, PenWidth() + kPad)).numbers = {x, y, w, h};
}

void RecordingSurface::FillPolygon(const std::vector<double>& xy) {
  if (through_ && !resolving_) Through().FillPolygon(xy);
  Add(Call::Kind::FillPolygon, OfPoints(xy, kPad)).numbers = xy;
}

void RecordingSurface::DrawPolygon(const std::vector<double>& xy) {
  if (through_ && !resolving_) Through().DrawPolygon(xy);
  // Mitred corners reach as far as the pen's width past a vertex.
  Add(Call::Kind::DrawPolygon, OfPoints(xy, 2 * PenWidth() + kPad)).numbers = xy;
}

void RecordingSurface::DrawString(const std::string& text, double x, double y) {
  if (through_ && !resolving_) Through().DrawString(text, x, y);
  const Pen pen = Pen::Of(*this);
  Call& c = Add(Call::Kind::String, text.empty() ? Box() : TextBox(text, x, y, pen));
  c.text = text;
  c.numbers = {x, y};
}

double RecordingSurface::StringWidth(const std::string& text) {
  const Pen kept = Pen::Of(measure_);
  Pen::Of(*this).ApplyTo(measure_);
  const double w = measure_.StringWidth(text);
  kept.ApplyTo(measure_);
  return w;
}

double RecordingSurface::StringHeight(const std::string& text) {
  const Pen kept = Pen::Of(measure_);
  Pen::Of(*this).ApplyTo(measure_);
  const double h = measure_.StringHeight(text);
  kept.ApplyTo(measure_);
  return h;
}

void RecordingSurface::DrawPicture(const Picture& pic, double x, double y, double w, double h, double sx,
                                   double sy, double sw, double sh) {
  if (through_ && !resolving_) Through().DrawPicture(pic, x, y, w, h, sx, sy, sw, sh);
  std::shared_ptr<Picture> copy = Platform::Current().NewPicture(pic.Width(), pic.Height());
  if (copy) copy->Graphics().DrawPicture(pic, 0, 0);
  Call& c = Add(Call::Kind::Picture, Around(x, y, x + w, y + h, kPad));
  c.numbers = {x, y, w, h, sx, sy, sw, sh};
  c.picture = std::move(copy);
}

// ---- retained objects ----

// Equal bits draw alike (and cost less to compare than equal values).
inline bool RecordingSurface::SameKey(const Object2D::Drawn& drawn) const { return drawn.SameKey(key_, keySize_); }

inline bool RecordingSurface::RepeatsObject(const Object2D& obj) {
  const std::vector<Call>& calls = expected_->calls;
  const std::size_t k = repeatedCalls_;
  const Object2D::Drawn& drawn = obj.drawn_;
  if (k >= calls.size()) return false;
  const std::uint64_t drawing = drawn.Drawing();
  if (drawing == 0) return false;
  const Call& first = calls[k];
  if (first.of != drawing || first.part != 0 || first.parts > calls.size() - k || !SameKey(drawn)) return false;
  for (std::size_t i = 1; i < first.parts; ++i)
    if (calls[k + i].of != first.of || calls[k + i].part != i) return false;
  repeatedCalls_ += first.parts;
  return true;
}

void RecordingSurface::DrawObject(const Object2D& obj, double x, double y) {
  if (resolving_) {
    if (!AddOutline(obj, x, y)) Graphics::DrawObject(obj, x, y);
    return;
  }
  // The surface drawn through gets the object itself, as a plain painting
  // gives it; only its resolved calls are kept here.
  if (through_) Through().DrawObject(obj, x, y);
  const std::size_t n = obj.RenderKey(key_);
  // (A class whose key outgrows the room would have written past it.)
  assert(n <= Object2D::kKeySize);
  const bool keyed = n > 0;
  key_[n] = x;
  key_[n + 1] = y;
  keySize_ = n + 2;
  Settle();
  // An object drawn again as it was, over the calls its drawing made, is
  // not drawn again: the same key makes the same calls.
  if (keyed && Checking() && RepeatsObject(obj)) return;
  const std::size_t at = Checking() ? repeatedCalls_ : made_count_;
  if (!AddOutline(obj, x, y)) {
    resolving_ = true;
    try {
      Graphics::DrawObject(obj, x, y);
    } catch (...) {
      resolving_ = false;
      throw;
    }
    resolving_ = false;
    Settle();
  }
  if (!keyed || Checking() || made_count_ <= at) return;
  // An object drawn as it was last (a vertex drawn with each shape it is
  // one of) made the same calls: they take the same number.
  Object2D::Drawn& drawn = obj.drawn_;
  if (!SameKey(drawn)) {
    static std::atomic<std::uint64_t> drawings{0};
    drawn.Keep(++drawings, key_, keySize_);
  }
  current_.calls[at].parts = static_cast<std::uint32_t>(made_count_ - at);
  const std::uint64_t number = drawn.Drawing();
  for (std::size_t i = at; i < made_count_; ++i) {
    current_.calls[i].of = number;
    current_.calls[i].part = static_cast<std::uint32_t>(i - at);
  }
}

bool RecordingSurface::Same(const Call& a, const Call& b) { return SameCall(a, b); }

void RecordingSurface::DrawVectorPath(const VectorPath& path) {
  if (through_ && !resolving_) Through().DrawVectorPath(path);
  // A path drawn again as it was is only compared, not copied; the first
  // that differs is made in place, as the drawing's kept calls.
  if (Checking()) {
    Settle();
    if (Checking()) {
      if (repeatedCalls_ < expected_->calls.size()) {
        const Call& was = expected_->calls[repeatedCalls_];
        if (was.kind == Call::Kind::Path && std::get<VectorPath>(was.object) == path) {
          ++repeatedCalls_;
          return;
        }
      }
      KeepRepeated();
    }
  }
  Add(Call::Kind::Path, OfPath(path)).object = path;
}

bool RecordingSurface::AddOutline(const Object2D& obj, double x, double y) {
  Settle();
  const Affine2D place = Affine2D::Translate(x, y);
  Call* c = nullptr;
  if (Checking()) {
    // Made aside and compared, as DrawVectorPath compares it; kept by a
    // swap of its storage where it differs.
    VectorPath& made = PathOf(made_);
    if (!obj.Outline(made, place)) return false;
    if (repeatedCalls_ < expected_->calls.size()) {
      const Call& was = expected_->calls[repeatedCalls_];
      if (was.kind == Call::Kind::Path && std::get<VectorPath>(was.object) == made) {
        ++repeatedCalls_;
        return true;
      }
    }
    KeepRepeated();
    c = &Next();
    std::swap(PathOf(*c), made);
  } else {
    c = &Next();
    if (!obj.Outline(PathOf(*c), place)) {
      --made_count_;
      return false;
    }
  }
  c->kind = Call::Kind::Path;
  // An ellipse's curves lie in the box of its axes (as do their control
  // points, which OfPath would take one by one).
  const VectorPath& p = std::get<VectorPath>(c->object);
  if (p.ellipse) {
    const VectorPath::Ellipse& e = *p.ellipse;
    const bool stroke = p.strokeOpacity > 0 && p.strokeWidth > 0;
    c->box = Around(e.cx - e.rx, e.cy - e.ry, e.cx + e.rx, e.cy + e.ry, (stroke ? p.strokeWidth / 2 : 0) + kPad);
  } else {
    c->box = OfPath(p);
  }
  c->of = 0;
  c->part = c->parts = 0;
  c->picture.reset();
  current_.box.Add(c->box);
  return true;
}

void RecordingSurface::DrawTextObject(const StringShape& text, const Affine2D& m) {
  if (through_ && !resolving_) Through().DrawTextObject(text, m);
  Box box;
  if (!text.Text().empty()) {
    Pen pen = Pen::Of(*this);
    pen.font = text.TextFont();
    pen.size = text.TextSize();
    pen.bold = text.Bold();
    pen.italic = text.Italic();
    // The text's box in its own coordinates, whatever its alignment, then
    // mapped.
    const Box local = TextBox(text.Text(), 0, 0, pen);
    const double w = local.x1 - local.x0;
    box = Mapped(m, -w, local.y0, w, local.y1, kPad);
  }
  Call& c = Add(Call::Kind::Text, box);
  if (auto* copy = std::get_if<TextCopy>(&c.object))
    *copy = text;
  else
    c.object.emplace<TextCopy>(text);
  c.m = m;
}

void RecordingSurface::DrawPictureObject(const Picture& pic, const Affine2D& m) {
  if (through_ && !resolving_) Through().DrawPictureObject(pic, m);
  std::shared_ptr<Picture> copy = Platform::Current().NewPicture(pic.Width(), pic.Height());
  if (copy) copy->Graphics().DrawPicture(pic, 0, 0);
  Call& c = Add(Call::Kind::PictureObject, Mapped(m, 0, 0, pic.Width(), pic.Height(), kPad));
  c.m = m;
  c.picture = std::move(copy);
}

// ---- replay ----

void RecordingSurface::Replay(const Call& c, Graphics& g) {
  const std::vector<double>& n = c.numbers;
  switch (c.kind) {
    case Call::Kind::Line: c.pen.ApplyTo(g); g.DrawLine(n[0], n[1], n[2], n[3]); break;
    case Call::Kind::FillRect: c.pen.ApplyTo(g); g.FillRect(n[0], n[1], n[2], n[3]); break;
    case Call::Kind::DrawRect: c.pen.ApplyTo(g); g.DrawRect(n[0], n[1], n[2], n[3]); break;
    case Call::Kind::FillOval: c.pen.ApplyTo(g); g.FillOval(n[0], n[1], n[2], n[3]); break;
    case Call::Kind::DrawOval: c.pen.ApplyTo(g); g.DrawOval(n[0], n[1], n[2], n[3]); break;
    case Call::Kind::FillPolygon: c.pen.ApplyTo(g); g.FillPolygon(n); break;
    case Call::Kind::DrawPolygon: c.pen.ApplyTo(g); g.DrawPolygon(n); break;
    case Call::Kind::String: c.pen.ApplyTo(g); g.DrawString(c.text, n[0], n[1]); break;
    case Call::Kind::Picture:
      c.pen.ApplyTo(g);
      if (c.picture) g.DrawPicture(*c.picture, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7]);
      break;
    case Call::Kind::Path: g.DrawVectorPath(std::get<VectorPath>(c.object)); break;
    case Call::Kind::Text: g.DrawTextObject(*std::get<TextCopy>(c.object), c.m); break;
    case Call::Kind::PictureObject:
      if (c.picture) g.DrawPictureObject(*c.picture, c.m);
      break;
  }
}
