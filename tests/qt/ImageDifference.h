#pragma once
// The largest difference of one colour channel between two pixels, or
// between two images of one size: how far apart two drawings of the same
// thing look.
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstdlib>

inline int ChannelDifference(QRgb p, QRgb q) {
  return std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
}

inline int MaxChannelDifference(const QImage& a, const QImage& b) {
  int worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) worst = std::max(worst, ChannelDifference(a.pixel(x, y), b.pixel(x, y)));
  return worst;
}

// A paint under the clip `r` against the full paint: pixels inside that
// differ, and pixels outside that left the background.
struct ClipComparison {
  int inside = 0, differ = 0, spilled = 0;
};

inline ClipComparison CompareUnderClip(const QImage& full, const QImage& cut, const QRect& r, QRgb background) {
  ClipComparison c;
  for (int y = 0; y < full.height(); ++y)
    for (int x = 0; x < full.width(); ++x) {
      if (r.contains(x, y)) {
        ++c.inside;
        c.differ += cut.pixel(x, y) != full.pixel(x, y) ? 1 : 0;
      } else {
        c.spilled += (cut.pixel(x, y) & 0xFFFFFFu) != (background & 0xFFFFFFu) ? 1 : 0;
      }
    }
  return c;
}
