#pragma once
// Antialiased filling of a flattened outline of any shape, by the winding
// rule, straight into a 32-bit image: the outlines of curves' strokes
// (rings, arcs with their round ends) that the straight filler does not
// take.  Qt's path filler works such an outline out in bands of rows, each
// band going over the whole outline again, which costs most of a large
// circle's paint; here each row takes only the edges that cross it.
//
// Each pixel gets the exact share of it the outline covers (by the
// winding rule, counts above one cover it once; or odd-even), blended as Qt blends a solid colour:
// the pixels are Qt's but for its rounding of the outline to 1/64 pixel.
// Only the rows and columns within the image and the clip are written,
// and they are those of the whole outline.
#include <QImage>
#include <QPointF>
#include <QRect>
#include <vector>

class QtCurveRaster {
public:
  // The contours are closed; `colour` is premultiplied ARGB.  False, with
  // nothing drawn, for an outline of points far off.
  bool Fill(QImage& image, const std::vector<std::vector<QPointF>>& contours, bool oddEven, QRgb colour,
            const QRect* clip);

private:
  struct Edge {
    double x0, y0, x1, y1;  // downwards: y0 < y1
    double slope;           // dx / dy
    int dir;                // +1 when the contour went down, -1 up
  };
  // Adds the edge's share of the row to the cells.
  void AddRow(const Edge& e, int row);
  void AddPiece(double xa, double ya, double xb, double yb, int dir);

  std::vector<Edge> edges_;
  std::vector<int> active_;
  // Per column of the row (from left_ - 1, whose cell takes all that
  // lies left of the image or clip): the change of winding and the share
  // of the cell itself; the columns touched.
  std::vector<double> cover_, area_;
  std::vector<int> touched_;
  std::vector<unsigned> stamp_;
  unsigned row_ = 0;
  int left_ = 0, right_ = 0;
};
