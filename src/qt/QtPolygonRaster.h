#pragma once
// Antialiased filling of small straight-edged shapes straight into a 32-bit
// image, for the thousands of sides and faces a figure paints: the general
// path filler of Qt costs several microseconds a shape in its set-up, which
// this one does not pay.  It computes the same thing, the exact share of
// each pixel the shape covers, and blends as Qt blends a solid colour
// (source-over with that share), so a shape looks the same drawn either way
// but for a level of rounding here and there.
//
// It draws only what it is sure of: a convex outline (so that the winding
// and odd-even rules agree) whose box lies inside the image, and a round-
// capped straight stroke.  For anything else it answers false, draws
// nothing, and the caller draws the shape the usual way.
#include <QImage>
#include <QPointF>
#include <QRegion>
#include <vector>

class QtPolygonRaster {
public:
  // `colour` is premultiplied ARGB; `clip`, when given, bounds the pixels
  // written.
  bool FillConvex(QImage& image, const std::vector<QPointF>& outline, QRgb colour, const QRegion* clip);
  // The segment a-b as a stroke of the given width with round caps.
  bool StrokeLine(QImage& image, QPointF a, QPointF b, double width, QRgb colour, const QRegion* clip);

private:
  bool Fill(QImage& image, const std::vector<QPointF>& outline, QRgb colour, const QRegion* clip);
  void AddEdge(double ax, double ay, double bx, double by);

  // Larger shapes are left to Qt, so that the buffer stays small.
  static constexpr long kMaxCells = 1L << 18;

  // Per cell, the change of signed cover from the cell on its left; zero
  // between calls.
  std::vector<float> cells_;
  int width_ = 0;  // cells per row of the current shape
  // Per row, the first and last cell written.
  std::vector<int> rowFirst_, rowLast_;
  std::vector<QPointF> stroke_;
  // The unit half circle the round ends are cut from, for the last width.
  std::vector<QPointF> halfCircle_;
};
