#include "platform/Color.h"

#include <algorithm>
#include <cmath>

namespace {
std::uint32_t Channel(int v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 255)); }

std::uint32_t Complement(double k) {
  // NaN counts as 0 so that a bad component cannot give an undefined cast.
  if (!(k >= 0.0)) k = 0.0;
  if (k > 1.0) k = 1.0;
  return static_cast<std::uint32_t>(std::lround((1.0 - k) * 255.0));
}
}  // namespace

Color Color::RGB(int r, int g, int b, int alpha) {
  return Color((Channel(alpha) << 24) | (Channel(r) << 16) | (Channel(g) << 8) | Channel(b));
}

Color Color::CMY(double c, double m, double y) {
  return Color((Complement(c) << 16) | (Complement(m) << 8) | Complement(y));
}
