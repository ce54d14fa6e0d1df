#pragma once
// The largest difference of one colour channel between two pixels, or
// between two images of one size: how far apart two drawings of the same
// thing look.
#include <QImage>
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
