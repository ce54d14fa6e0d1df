/*
 * Treats integer coordinates as the nodes, for snapping and drawing alike; only drawing maps them
 * through the canvas matrix.
 */
#include "render/SquareGrid.h"

#include <cmath>

#include "app/Globals.h"
#include "platform/TextOutputStream.h"
#include "render/CustomCanvas1.h"

SquareGrid::SquareGrid(std::int64_t pointSize) : Grid(pointSize) { type = 1; }

SquareGrid::SquareGrid(std::int64_t pointSize, double ratio) : SquareGrid(pointSize) { rapport = ratio; }

std::int64_t SquareGrid::GridMagnetism(BasicPoint& point) {
  // Halves round away from zero: (2.5, -1.2) is scored against node (3, -1).
  return Score(point, BasicPoint(std::round(point.x), std::round(point.y)));
}

void SquareGrid::Print(Graphics& g, double s) {
  computelimits();
  int W = 0, H = 0;
  if (!Drawable(W, H)) return;
  const Matrix& M = *Globals::can->CTM;
  const double half = gs / 2;
  // Rounding inwards keeps nodes within the limits: x0 = -2.3 and x1 = 1.7 give i from -2 to 1.
  for (double i = std::ceil(x0); i <= std::floor(x1); ++i)
    for (double j = std::ceil(y0); j <= std::floor(y1); ++j) {
      const BasicPoint P = M * BasicPoint(i, j);
      Dot(g, std::floor((P.x - half) * s), std::ceil(P.y - half) * s, W, H, s);
    }
}

void SquareGrid::ToEPS(TextOutputStream& stream) { stream.WriteLine("reseau"); }
