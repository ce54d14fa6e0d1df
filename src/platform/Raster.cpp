/*
 * Draws into an array of 24-bit pixels without smoothing edges, and can record its drawing calls
 * as lines of text. Shapes become polygons: FillPolys and StrokePolys mark the covered pixels in a
 * shared mask, then BlendMask paints the marked ones and wipes the mask for the next call.
 * Pictures bypass the mask and are sampled one target pixel at a time. Text leaves only a record,
 * and its width is an estimate from the number of characters.
 */
#include "platform/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/NumberText.h"
#include "platform/Object2D.h"
#include "platform/Picture.h"
#include "platform/StringShape.h"

namespace {
std::string Hex(Color c) {
  // Eight bytes hold '#', six digits and the closing null; masking the value to 24 bits keeps it
  // to six digits.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(c.value & 0xFFFFFFu));
  return buf;
}

std::string Num(double v) {
  // Records read better without float noise.
  return Str(std::round(v * 1000.0) / 1000.0);
}

std::string PtR(const VectorPath::Point& p) { return Num(p.x) + "," + Num(p.y); }

std::string PolygonRecord(const char* name, const std::vector<double>& xy) {
  std::string rec = name;
  // Testing i + 1 drops an odd coordinate left at the end.
  for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
    rec += ' ';
    rec += PtR({xy[i], xy[i + 1]});
  }
  return rec;
}

std::size_t CodePoints(const std::string& text) {
  std::size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a two-byte "é" counts
  // once.
  for (unsigned char ch : text) n += (ch & 0xC0u) != 0x80u;
  return n;
}
}  // namespace

// pixels_ is sized from the clamped width_ and height_, so the class must declare those two before
// it.
Raster::Raster(int width, int height, Color background)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
              background.value & 0xFFFFFFu) {}

Color Raster::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color();
  return Color(pixels_[static_cast<std::size_t>(y) * width_ + x]);
}

// ---- rasterising ----

void Raster::Mask::Span(int y, int xa, int xb) {
  // xb is exclusive, while the box's x1 and y1 are inclusive. Nothing is clipped here: callers
  // must pass a row and columns inside the surface.
  if (xa >= xb) return;
  const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
  std::fill(bits.begin() + static_cast<std::ptrdiff_t>(row + xa), bits.begin() + static_cast<std::ptrdiff_t>(row + xb), 1);
  // x1 < x0 is the empty box that FreshMask sets. The first span replaces it outright, since
  // merging with its zeros would stretch the box to the top left corner.
  if (x1 < x0) {
    x0 = xa;
    x1 = xb - 1;
    y0 = y1 = y;
    return;
  }
  x0 = std::min(x0, xa);
  x1 = std::max(x1, xb - 1);
  y0 = std::min(y0, y);
  y1 = std::max(y1, y);
}

// Reuses one mask so that a small shape does not cost a wipe of the whole surface. Only the box is
// reset here, which relies on every bit being zero already.
Raster::Mask& Raster::FreshMask() {
  // Cleared by the blend of the call before.
  if (mask_.bits.size() != pixels_.size()) mask_.bits.assign(pixels_.size(), 0);
  mask_.stride = width_;
  mask_.x0 = mask_.y0 = 0;
  mask_.x1 = mask_.y1 = -1;
  return mask_;
}

// Fills by scan lines through the pixel centres with the even-odd rule. All the polygons are taken
// together, so one inside another cuts a hole. A single point that is not finite leaves the mask
// unmarked.
void Raster::MarkFill(const std::vector<Polygon>& polys, Mask& mask) const {
  double minY = INFINITY, maxY = -INFINITY;
  for (const auto& p : polys)
    for (const auto& q : p) {
      if (!std::isfinite(q.x) || !std::isfinite(q.y)) return;
      minY = std::min(minY, q.y);
      maxY = std::max(maxY, q.y);
    }
  // Also leaves when there are no points, as minY is then still above maxY.
  if (!(minY <= maxY)) return;
  const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(maxY)));
  std::vector<double> xs;
  for (int y = y0; y <= y1; ++y) {
    const double yc = y + 0.5;
    xs.clear();
    for (const auto& p : polys) {
      const std::size_t n = p.size();
      if (n < 3) continue;
      for (std::size_t i = 0; i < n; ++i) {
        const auto& a = p[i];
        const auto& b = p[(i + 1) % n];
        // The half-open test counts a corner lying on yc once where the outline passes through it,
        // and skips level edges, so b.y - a.y is never zero in the division.
        if ((a.y <= yc && yc < b.y) || (b.y <= yc && yc < a.y)) {
          xs.push_back(a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y));
        }
      }
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
      // A pixel belongs to the span when its centre is at or past the left crossing and before the
      // right one: crossings 2.3 and 5.5 give xa = 2 and xb = 5, so pixels 2 to 4. Shapes sharing
      // an edge thus neither overlap nor leave a gap.
      const int xa = std::max(0, static_cast<int>(std::ceil(xs[i] - 0.5)));
      const int xb = std::min(width_, static_cast<int>(std::ceil(xs[i + 1] - 0.5)));
      mask.Span(y, xa, xb);
    }
  }
}

// Thin lines are marked pixel by pixel. Wider ones are broken into a rectangle for each segment
// and an octagon for each joint, which MarkFill then fills.
void Raster::MarkStroke(const std::vector<Polygon>& lines, bool closed, double width, Mask& mask) const {
  auto mark = [&](int x, int y) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) mask.Span(y, x, x + 1);
  };
  std::vector<Polygon> pieces;
  const double hw = width / 2;
  for (const auto& line : lines) {
    const std::size_t n = line.size();
    if (n == 0) continue;
    // A closed line of n points has n segments, the last leading back to the start. With two
    // points that would only retrace the first, so it is left out.
    const std::size_t segs = closed && n > 2 ? n : n - 1;
    // A lone point marks one pixel, whatever the pen width.
    if (n == 1 || segs == 0) {
      mark(static_cast<int>(std::floor(line[0].x)), static_cast<int>(std::floor(line[0].y)));
      continue;
    }
    for (std::size_t i = 0; i < segs; ++i) {
      const auto& a = line[i];
      const auto& b = line[(i + 1) % n];
      if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) continue;
      if (width <= 1.5) {
        // One pixel wide: step along the longer axis.
        const double dx = b.x - a.x, dy = b.y - a.y;
        // The + 1 keeps steps above zero for a segment of no length, as t divides by it. From (0,
        // 0) to (3, 1) there are 4 steps of 0.75 along x, less than a pixel, so no column is
        // missed.
        const int steps = std::min(1 << 16, static_cast<int>(std::ceil(std::max(std::fabs(dx), std::fabs(dy)))) + 1);
        for (int k = 0; k <= steps; ++k) {
          const double t = static_cast<double>(k) / steps;
          mark(static_cast<int>(std::floor(a.x + t * dx)), static_cast<int>(std::floor(a.y + t * dy)));
        }
        continue;
      }
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      if (len > 0) {
        // (nx, ny) is the segment's normal, half the pen long. From (0, 0) to (4, 0) with width 2
        // it is (0, 1), and the rectangle runs from y = -1 to y = 1.
        const double nx = -(b.y - a.y) / len * hw, ny = (b.x - a.x) / len * hw;
        pieces.push_back({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
      }
      // A small octagon at each joint keeps corners whole.
      Polygon joint;
      for (int k = 0; k < 8; ++k) {
        const double t = k * M_PI / 4;
        joint.push_back({b.x + hw * std::cos(t), b.y + hw * std::sin(t)});
      }
      pieces.push_back(joint);
      // Each segment adds the joint at its end, so only the first needs one at its start as well;
      // the same octagon is moved from b to a.
      if (i == 0) {
        for (auto& q : joint) q = {q.x - b.x + a.x, q.y - b.y + a.y};
        pieces.push_back(joint);
      }
    }
  }
  // Each piece separately, so that overlaps do not cancel out.
  for (const auto& piece : pieces) MarkFill({piece}, mask);
}

// Paints each marked pixel once, however many pieces covered it, so a translucent stroke is no
// denser at its joints. Only the mask's box is visited, so that box must enclose every mark.
void Raster::BlendMask(Mask& mask, Color c, double opacity) {
  opacity = std::min(opacity, 1.0);
  const double r = c.Red(), g = c.Green(), b = c.Blue();
  for (int y = mask.y0; y <= mask.y1; ++y)
    for (int x = mask.x0; x <= mask.x1; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
      if (!mask.bits[i]) continue;
      // Cleared before the clip test: a mark left on a clipped pixel would be painted by a later
      // call.
      mask.bits[i] = 0;
      if (Clip() && !InClip(x, y)) continue;
      if (opacity >= 1) {
        pixels_[i] = c.value & 0xFFFFFFu;
        continue;
      }
      const Color d(pixels_[i]);
      auto mix = [opacity](double s, int t) {
        // A weighted mean, rounded: 200 over 100 at opacity 0.25 gives 50 + 75 = 125.
        return static_cast<int>(std::lround(s * opacity + t * (1 - opacity)));
      };
      pixels_[i] = Color::RGB(mix(r, d.Red()), mix(g, d.Green()), mix(b, d.Blue())).value;
    }
}

void Raster::FillPolys(const std::vector<Polygon>& polys, Color c, double opacity) {
  // The negated comparison also turns away NaN. Leaving is only possible before marking starts,
  // since BlendMask has to wipe the marks.
  if (pixels_.empty() || !(opacity > 0)) return;
  Mask& mask = FreshMask();
  MarkFill(polys, mask);
  BlendMask(mask, c, opacity);
}

void Raster::StrokePolys(const std::vector<Polygon>& lines, bool closed, Color c, double opacity,
                         double width) {
  if (pixels_.empty() || !(opacity > 0) || !(width > 0)) return;
  Mask& mask = FreshMask();
  MarkStroke(lines, closed, width, mask);
  BlendMask(mask, c, opacity);
}

// The 64 corners lie on the ellipse and start at its rightmost point: a box 10 wide and 10 high at
// the origin begins at (10, 5).
std::vector<Raster::Polygon> Raster::OvalPolygon(double x, double y, double w, double h) {
  Polygon p;
  const int n = 64;
  for (int i = 0; i < n; ++i) {
    const double t = 2 * M_PI * i / n;
    p.push_back({x + w / 2 + w / 2 * std::cos(t), y + h / 2 + h / 2 * std::sin(t)});
  }
  return {p};
}

Raster::Polygon Raster::Points(const std::vector<double>& xy) {
  Polygon p;
  for (std::size_t i = 0; i + 1 < xy.size(); i += 2) p.push_back({xy[i], xy[i + 1]});
  return p;
}

// ---- primitives ----

void Raster::DrawLine(double x1, double y1, double x2, double y2) {
  if (recording_)
    records_.push_back("DrawLine " + Num(x1) + " " + Num(y1) + " " + Num(x2) + " " + Num(y2) + " " +
                       Hex(ForeColor()));
  StrokePolys({{{x1, y1}, {x2, y2}}}, false, ForeColor(), 1, PenWidth());
}

void Raster::FillRect(double x, double y, double w, double h) {
  if (recording_)
    records_.push_back("FillRect " + Num(x) + " " + Num(y) + " " + Num(w) + " " + Num(h) + " " +
                       Hex(ForeColor()));
  FillPolys({{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}}, ForeColor(), 1);
}

void Raster::DrawRect(double x, double y, double w, double h) {
  if (recording_)
    records_.push_back("DrawRect " + Num(x) + " " + Num(y) + " " + Num(w) + " " + Num(h) + " " +
                       Hex(ForeColor()));
  // The frame lies on the rectangle's outer pixels.
  const double p = PenWidth();
  // Both outlines go into one fill, where the even-odd rule leaves the inner one empty. With x =
  // 0, w = 10 and a pen of 1, a middle row crosses at 0, 1, 9 and 10, so pixels 0 and 9 are
  // painted.
  FillPolys({{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}},
             {{x + p, y + p}, {x + w - p, y + p}, {x + w - p, y + h - p}, {x + p, y + h - p}}},
            ForeColor(), 1);
}

void Raster::FillOval(double x, double y, double w, double h) {
  if (recording_)
    records_.push_back("FillOval " + Num(x) + " " + Num(y) + " " + Num(w) + " " + Num(h) + " " +
                       Hex(ForeColor()));
  FillPolys(OvalPolygon(x, y, w, h), ForeColor(), 1);
}

void Raster::DrawOval(double x, double y, double w, double h) {
  if (recording_)
    records_.push_back("DrawOval " + Num(x) + " " + Num(y) + " " + Num(w) + " " + Num(h) + " " +
                       Hex(ForeColor()));
  // The stroke spreads half a pen to either side, so the outline is drawn in by that much to keep
  // its outer edge within the box.
  const double p = PenWidth() / 2;
  StrokePolys(OvalPolygon(x + p, y + p, w - 2 * p, h - 2 * p), true, ForeColor(), 1, PenWidth());
}

void Raster::FillPolygon(const std::vector<double>& xy) {
  if (recording_) records_.push_back(PolygonRecord("FillPolygon", xy) + " " + Hex(ForeColor()));
  FillPolys({Points(xy)}, ForeColor(), 1);
}

void Raster::DrawPolygon(const std::vector<double>& xy) {
  if (recording_) records_.push_back(PolygonRecord("DrawPolygon", xy) + " " + Hex(ForeColor()));
  StrokePolys({Points(xy)}, true, ForeColor(), 1, PenWidth());
}

double Raster::TextWidth(const std::string& text, double size) {
  // Every character counts as 0.6 of the text size, so five characters at size 10 measure 30. No
  // font is consulted, which makes the result the same on every machine.
  return 0.6 * size * static_cast<double>(CodePoints(text));
}

void Raster::DrawString(const std::string& text, double x, double y) {
  // Only the record is made; the pixels stay as they are.
  if (recording_)
    records_.push_back("DrawString \"" + text + "\" " + Num(x) + " " + Num(y) + " " + Hex(ForeColor()) +
                       " " + TextFont() + " " + Num(TextSize()) + (Bold() ? " bold" : "") +
                       (Italic() ? " italic" : ""));
}

double Raster::StringWidth(const std::string& text) { return TextWidth(text, TextSize()); }

double Raster::StringHeight(const std::string&) { return 1.2 * TextSize(); }

void Raster::DrawPicture(const Picture& pic, double x, double y, double w, double h, double sx,
                         double sy, double sw, double sh) {
  if (recording_)
    records_.push_back("DrawPicture " + Str(pic.Width()) + "x" + Str(pic.Height()) + " " + Num(x) + " " +
                       Num(y) + " " + Num(w) + " " + Num(h));
  // Comes after the recording, so a call that paints nothing is still listed.
  if (!(w > 0) || !(h > 0) || !(sw > 0) || !(sh > 0) || pixels_.empty()) return;
  // Read first: the picture may be this very surface.
  const int x0 = std::max(0, static_cast<int>(std::ceil(x - 0.5)));
  // The same centre rule as in MarkFill: y = 1.2 and h = 3 give rows 1 to 3.
  const int y0 = std::max(0, static_cast<int>(std::ceil(y - 0.5)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(x + w - 0.5)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(y + h - 0.5)));
  struct Px { int x, y; std::uint32_t v; };
  std::vector<Px> out;
  for (int j = y0; j < y1; ++j)
    for (int i = x0; i < x1; ++i) {
      // Takes the source pixel under the target pixel's centre, without blending neighbours. Two
      // source columns drawn 4 wide from x = 0 give u = 0.25, 0.75, 1.25 and 1.75, so columns 0,
      // 0, 1 and 1.
      const double u = sx + (i + 0.5 - x) * sw / w, v = sy + (j + 0.5 - y) * sh / h;
      const int ui = static_cast<int>(std::floor(u)), vi = static_cast<int>(std::floor(v));
      // Where the source rectangle reaches beyond the picture, the target keeps its pixels.
      if (ui < 0 || vi < 0 || ui >= pic.Width() || vi >= pic.Height()) continue;
      out.push_back({i, j, pic.Pixel(ui, vi).value & 0xFFFFFFu});
    }
  for (const Px& p : out)
    if (InClip(p.x, p.y)) pixels_[static_cast<std::size_t>(p.y) * width_ + p.x] = p.v;
}

// ---- retained objects ----

void Raster::DrawObject(const Object2D& obj, double x, double y) {
  // Recorded before the base class draws, so that whatever the drawing itself records follows this
  // line.
  if (recording_)
    records_.push_back(std::string("DrawObject ") + obj.KindName() + " " + Num(x) + " " + Num(y));
  Graphics::DrawObject(obj, x, y);
}

void Raster::DrawVectorPath(const VectorPath& path) {
  const bool fill = path.fillOpacity > 0;
  const bool stroke = path.strokeOpacity > 0 && path.strokeWidth > 0;
  bool closed = false;
  for (const auto& sp : path.subpaths) closed = closed || sp.closed;
  if (recording_) {
    std::string rec = "Path";
    // Opacities are recorded as percentages: 0.5 reads 50.
    if (fill) rec += " fill " + Hex(path.fillColor) + " " + Num(path.fillOpacity * 100);
    if (stroke)
      rec += " stroke " + Hex(path.strokeColor) + " " + Num(path.strokeOpacity * 100) + " " +
             Num(path.strokeWidth);
    for (const auto& sp : path.subpaths) {
      rec += " M " + PtR(sp.start);
      for (const auto& s : sp.segments) {
        if (s.cubic) rec += " C " + PtR(s.c1) + " " + PtR(s.c2) + " " + PtR(s.to);
        else rec += " L " + PtR(s.to);
      }
      if (sp.closed) rec += " Z";
    }
    records_.push_back(rec);
  }
  // The curves are flattened once for both uses. The stroke comes second, so it covers the inner
  // half of its width over the fill.
  const auto polys = path.Flatten();
  if (fill) FillPolys(polys, path.fillColor, path.fillOpacity);
  if (stroke) StrokePolys(polys, closed, path.strokeColor, path.strokeOpacity, path.strokeWidth);
}

void Raster::DrawTextObject(const StringShape& text, const Affine2D& m) {
  // The alignment offset is in the text's own coordinates and goes through m with the rest, so it
  // turns and scales with the text.
  const double start = AlignedStart(text.HorizontalAlignment(), TextWidth(text.Text(), text.TextSize()));
  const VectorPath::Point at{m.MapX(start, 0), m.MapY(start, 0)};
  if (recording_)
    records_.push_back("Text \"" + text.Text() + "\" " + PtR(at) + " " + Hex(text.FillColor()) + " " +
                       Num(text.Fill()) + " " + text.TextFont() + " " +
                       Num(text.TextSize() * m.LengthFactor()) + (text.Bold() ? " bold" : "") +
                       (text.Italic() ? " italic" : ""));
}

void Raster::DrawPictureObject(const Picture& pic, const Affine2D& m) {
  if (recording_)
    records_.push_back("Picture " + Str(pic.Width()) + "x" + Str(pic.Height()) + " at " +
                       PtR({m.tx, m.ty}));
  // A determinant near zero means the picture is squashed to a line or a point; the inverse
  // mapping below would divide by it.
  const double det = m.a * m.d - m.b * m.c;
  if (!(std::fabs(det) > 1e-12) || pixels_.empty()) return;
  const double w = pic.Width(), h = pic.Height();
  double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  // Under a turn or a mirroring any corner may be the outermost, so all four go into the bounding
  // box.
  for (auto [u, v] : {std::pair{0.0, 0.0}, {w, 0.0}, {0.0, h}, {w, h}}) {
    minX = std::min(minX, m.MapX(u, v));
    maxX = std::max(maxX, m.MapX(u, v));
    minY = std::min(minY, m.MapY(u, v));
    maxY = std::max(maxY, m.MapY(u, v));
  }
  // One sum tests all four bounds, as an infinite or NaN term leaves it infinite or NaN.
  if (!std::isfinite(minX + maxX + minY + maxY)) return;
  const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(maxX)));
  const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(maxY)));
  struct Px { int x, y; std::uint32_t v; };
  std::vector<Px> out;
  for (int j = y0; j <= y1; ++j)
    for (int i = x0; i <= x1; ++i) {
      const double px = i + 0.5 - m.tx, py = j + 0.5 - m.ty;
      // Applies the inverse of m to the target pixel's centre, so an enlarged picture has no
      // holes. With scale 2 and tx = 10, pixel 13 has px = 3.5, det = 4 and u = 2 * 3.5 / 4 =
      // 1.75, hence source column 1.
      const double u = (m.d * px - m.c * py) / det, v = (-m.b * px + m.a * py) / det;
      // Drops the parts of the bounding box outside a turned picture. As u and v are not negative
      // past this point, the casts below round down.
      if (u < 0 || v < 0 || u >= w || v >= h) continue;
      out.push_back({i, j, pic.Pixel(static_cast<int>(u), static_cast<int>(v)).value & 0xFFFFFFu});
    }
  // Written only after all the reading is done, because pic may draw on this same surface.
  for (const Px& p : out)
    if (InClip(p.x, p.y)) pixels_[static_cast<std::size_t>(p.y) * width_ + p.x] = p.v;
}
