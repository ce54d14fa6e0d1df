#include "qt/QtOvalSprites.h"

#include "qt/QtBlend.h"

#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <bit>

namespace {
QColor ToQColor(Color c, double opacity) {
  QColor q(c.Red(), c.Green(), c.Blue());
  q.setAlphaF(static_cast<float>(std::clamp(opacity, 0.0, 1.0)));
  return q;
}

// The integer pixel and the sub-pixel phase (0 .. kPhases - 1) of v, which
// Fits keeps within a million.  Floor and rounding are done by hand, as the
// library does them, without its calls: every marker of a paint is snapped.
void Snap(double v, int& whole, int& phase) {
  whole = static_cast<int>(v);
  if (whole > v) --whole;
  // Half up, as lround rounds a fraction in [0, kPhases): taking off its
  // whole part leaves the exact remainder.
  const double scaled = (v - whole) * QtOvalSprites::kPhases;
  phase = static_cast<int>(scaled);
  if (scaled - phase >= 0.5) ++phase;
  if (phase == QtOvalSprites::kPhases) {
    phase = 0;
    ++whole;
  }
}
}  // namespace

QtOvalSprites::Look QtOvalSprites::LookOf(const VectorPath& path) {
  return {*path.ellipse, path.strokeColor, path.strokeOpacity, path.strokeWidth, path.fillColor, path.fillOpacity};
}

bool QtOvalSprites::Fits(const Look& look) {
  const auto& e = look.ellipse;
  const double reach = std::max(e.rx, e.ry) + (look.strokeOpacity > 0 ? look.strokeWidth / 2 : 0);
  // Far outside the surface the pixel arithmetic would overflow; the curves
  // are clipped there anyway.
  return std::isfinite(reach) && reach <= kMaxRadius && look.strokeWidth >= 0 && std::fabs(e.cx) < 1e6 &&
         std::fabs(e.cy) < 1e6;
}

bool QtOvalSprites::Fits(const VectorPath& path) { return path.ellipse && Fits(LookOf(path)); }

QPainterPath QtOvalSprites::ToPainterPath(const VectorPath& vp, double dx, double dy) {
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  for (const auto& sp : vp.subpaths) {
    path.moveTo(sp.start.x + dx, sp.start.y + dy);
    for (const auto& s : sp.segments) {
      if (s.cubic) path.cubicTo(s.c1.x + dx, s.c1.y + dy, s.c2.x + dx, s.c2.y + dy, s.to.x + dx, s.to.y + dy);
      else path.lineTo(s.to.x + dx, s.to.y + dy);
    }
    if (sp.closed) path.closeSubpath();
  }
  return path;
}

void QtOvalSprites::FillAndStroke(QPainter& p, const QPainterPath& outline, const VectorPath& vp) {
  if (vp.fillOpacity > 0) p.fillPath(outline, ToQColor(vp.fillColor, vp.fillOpacity));
  if (vp.strokeOpacity > 0 && vp.strokeWidth > 0)
    p.strokePath(outline, QPen(ToQColor(vp.strokeColor, vp.strokeOpacity), vp.strokeWidth, Qt::SolidLine,
                               Qt::RoundCap, Qt::RoundJoin));
}

std::size_t QtOvalSprites::KeyHash::operator()(const Key& k) const {
  // A multiply-and-rotate mix of the bits: markers are looked up by the
  // thousand a paint.
  std::uint64_t h = (std::uint64_t{k.stroke} << 32) | k.fill;
  auto mix = [&h](std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 29;
  };
  for (double v : {k.strokeOpacity, k.fillOpacity, k.strokeWidth, k.rx, k.ry}) mix(std::bit_cast<std::uint64_t>(v));
  mix(static_cast<std::uint64_t>(k.phaseX * kPhases + k.phaseY));
  return static_cast<std::size_t>(h);
}

QtOvalSprites::Key QtOvalSprites::KeyOf(const Look& look) {
  const auto& e = look.ellipse;
  const bool stroked = look.strokeOpacity > 0 && look.strokeWidth > 0;
  Key key;
  key.stroke = stroked ? look.strokeColor.value : 0;
  key.strokeOpacity = stroked ? look.strokeOpacity : 0;
  key.strokeWidth = stroked ? look.strokeWidth : 0;
  key.fill = look.fillOpacity > 0 ? look.fillColor.value : 0;
  key.fillOpacity = look.fillOpacity > 0 ? look.fillOpacity : 0;
  key.rx = e.rx;
  key.ry = e.ry;
  return key;
}

void QtOvalSprites::UseLook(const Key& key) {
  if (key == look_.key) return;
  look_.key = key;
  // Room for the stroke's outer half and a pixel of antialiasing all round.
  look_.pad = static_cast<int>(std::ceil(std::max(key.rx, key.ry) + key.strokeWidth / 2)) + 1;
  look_.sprites.fill(nullptr);
}

bool QtOvalSprites::Place(QSize image, const Look& look, Key& key, QPoint& at) const {
  const auto& e = look.ellipse;
  const int pad = look_.pad;
  int ix = 0, iy = 0;
  Snap(e.cx, ix, key.phaseX);
  Snap(e.cy, iy, key.phaseY);
  at = QPoint(ix - pad, iy - pad);
  // A sprite wholly off the image leaves every pixel as it is: large
  // figures hold thousands of points beyond the canvas.
  const int width = image.width(), height = image.height(), size = 2 * pad + 1;
  return width > 0 && height > 0 && at.x() < width && at.y() < height && at.x() + size > 0 && at.y() + size > 0;
}

const QtOvalSprites::Sprite*& QtOvalSprites::Made(const Key& key) {
  const Sprite*& sprite = look_.sprites[static_cast<std::size_t>(key.phaseX * kPhases + key.phaseY)];
  if (!sprite) {
    const auto it = sprites_.find(key);
    if (it != sprites_.end()) sprite = &it->second;  // (elements of the table stay where they are)
  }
  return sprite;
}

bool QtOvalSprites::DrawMade(QImage& image, QSize size, const Look& look, const QRect* clip) {
  Key key = KeyOf(look);
  UseLook(key);
  QPoint at;
  if (!Place(size, look, key, at)) return true;
  const Sprite* sprite = Made(key);
  if (!sprite) return false;
  Blit(image, size, at, *sprite, clip);
  return true;
}

void QtOvalSprites::Draw(QImage& image, const VectorPath& vp, const QRect* clip) {
  const auto& e = *vp.ellipse;
  const Look look = LookOf(vp);
  const QSize size = image.size();
  Key key = KeyOf(look);
  UseLook(key);
  QPoint at;
  if (!Place(size, look, key, at)) return;
  const Sprite*& made = Made(key);
  if (!made) {
    if (sprites_.size() >= capacity_) {
      sprites_.clear();
      look_.sprites.fill(nullptr);
    }
    const int pad = look_.pad;
    QImage sprite(2 * pad + 1, 2 * pad + 1, QImage::Format_ARGB32_Premultiplied);
    sprite.fill(Qt::transparent);
    {
      QPainter q(&sprite);
      q.setRenderHint(QPainter::Antialiasing, true);
      // The oval moved onto its snapped centre, pad + phase in the sprite.
      const double sx = pad + static_cast<double>(key.phaseX) / kPhases - e.cx;
      const double sy = pad + static_cast<double>(key.phaseY) / kPhases - e.cy;
      FillAndStroke(q, ToPainterPath(vp, sx, sy), vp);
    }
    Sprite fresh{std::move(sprite), {}, {}, nullptr, 0};
    fresh.size = fresh.image.size();
    fresh.bits = fresh.image.constBits();
    fresh.stride = static_cast<int>(fresh.image.bytesPerLine());
    for (int y = 0; y < fresh.image.height(); ++y) {
      const auto* px = reinterpret_cast<const QRgb*>(fresh.image.constScanLine(y));
      int first = fresh.image.width(), last = -1;
      for (int x = 0; x < fresh.image.width(); ++x)
        if (px[x] != 0) {
          first = std::min(first, x);
          last = x;
        }
      fresh.rows.emplace_back(first, last);
    }
    made = &sprites_.emplace(key, std::move(fresh)).first->second;
  }
  Blit(image, size, at, *made, clip);
}

void QtOvalSprites::Blit(QImage& image, QSize size, QPoint at, const Sprite& sprite, const QRect* clip) {
  // Blended by hand, with the rounding Qt's copy has, on the rows and
  // columns that show.
  QRect shown = QRect(at, sprite.size) & QRect(QPoint(0, 0), size);
  if (clip) shown &= *clip;
  if (shown.isEmpty()) return;
  uchar* const bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  for (int y = shown.top(); y <= shown.bottom(); ++y) {
    const auto [first, last] = sprite.rows[static_cast<std::size_t>(y - at.y())];
    const int from = std::max(at.x() + first, shown.left()), to = std::min(at.x() + last, shown.right());
    if (from > to) continue;
    const auto* src = reinterpret_cast<const QRgb*>(sprite.bits + static_cast<std::ptrdiff_t>(y - at.y()) * sprite.stride);
    auto* dst = reinterpret_cast<QRgb*>(bits + static_cast<std::ptrdiff_t>(y) * stride);
    // Whole groups of four where what shows allows: the transparent pixels
    // past the row's last leave the picture as it is.
    const int n = to - from + 1;
    qtblend::BlendPixels(dst + from, src + (from - at.x()), n + std::min((4 - n % 4) % 4, shown.right() - to));
  }
}
