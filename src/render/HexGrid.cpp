#include "render/HexGrid.h"

#include <cmath>

#include "app/Globals.h"
#include "platform/TextOutputStream.h"
#include "render/CustomCanvas1.h"

namespace {
const double kSqrt3 = std::sqrt(3.0);
}

HexGrid::HexGrid(std::int64_t pointSize) : Grid(pointSize) { type = 2; }

HexGrid::HexGrid(std::int64_t pointSize, double ratio) : HexGrid(pointSize) { rapport = ratio; }

std::int64_t HexGrid::GridMagnetism(BasicPoint& point) {
  // Lattice coordinates: point = a (1, 0) + b (1/2, sqrt(3)/2).
  const double b = 2 * point.y / kSqrt3;
  const double a = point.x - point.y / kSqrt3;
  const double fa = a - std::floor(a), fb = b - std::floor(b);
  const double G = 2 * fa + fb, K = fa + 2 * fb;
  double A = std::floor(a), B = std::floor(b);
  if (G < 1 && K < 1) {
  } else if (G > 2 && K > 2) {
    A += 1;
    B += 1;
  } else if (fa > fb) {
    A += 1;
  } else {
    B += 1;
  }
  return Score(point, BasicPoint(A + B / 2, B * kSqrt3 / 2));
}

void HexGrid::Print(Graphics& g, double s) {
  computelimits();
  int W = 0, H = 0;
  if (!Drawable(W, H)) return;
  const Matrix& M = *Globals::can->CTM;
  // Rows of both kinds of node and the half-step nodes at the left edge are
  // all reached; the dot test keeps what lies on the canvas.
  for (double i = std::ceil(x0 - 0.5); i <= std::floor(x1); ++i)
    for (double j = std::ceil(y0 / kSqrt3 - 0.5); j <= std::floor(y1 / kSqrt3); ++j) {
      const BasicPoint P = M * BasicPoint(i, j * kSqrt3);
      Dot(g, (P.x - gs) * s, (P.y - gs) * s, W, H, s);
      const BasicPoint Q = M * BasicPoint(i + 0.5, (j + 0.5) * kSqrt3);
      Dot(g, (Q.x - gs) * s, (Q.y - gs) * s, W, H, s);
    }
}

void HexGrid::ToEPS(TextOutputStream& stream) { stream.WriteLine("reseautriangulaire"); }
