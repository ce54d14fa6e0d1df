#pragma once
// Antialiased filling of small straight-edged shapes straight into a 32-bit
// image, for the thousands of sides and faces a figure paints: the general
// path filler of Qt costs several microseconds a shape in its set-up, which
// this one does not pay.  It computes the same thing, the exact share of
// each pixel the shape covers, and blends as Qt blends a solid colour
// (source-over with that share), so a shape looks the same drawn either way
// but for a level of rounding here and there.
//
// A shape's cover is kept, keyed by its exact geometry, and blended again
// when the same shape comes back: a repaint redraws mostly shapes that did
// not move.  The colour and the clip apply at blending, so a kept cover
// gives the pixels a fresh one gives.
//
// It draws only what it is sure of: a convex outline (so that the winding
// and odd-even rules agree) and a round-capped straight stroke wider than a
// pixel, of a moderate size.  For anything else it answers false, draws
// nothing, and the caller draws the shape the usual way.
#include <QImage>
#include <QPointF>
#include <QRegion>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class QtPolygonRaster {
public:
  // `colour` is premultiplied ARGB; `clip`, when given, bounds the pixels
  // written.
  bool FillConvex(QImage& image, const std::vector<QPointF>& outline, QRgb colour, const QRegion* clip);
  // The segment a-b as a stroke of the given width with round caps.
  bool StrokeLine(QImage& image, QPointF a, QPointF b, double width, QRgb colour, const QRegion* clip);

private:
  // A run of pixels of one row at one cover level (1 to 255).
  struct Run {
    std::int32_t x, y;
    std::uint16_t length;
    std::uint8_t level;
  };
  using Cover = std::vector<Run>;
  struct KeyHash {
    std::size_t operator()(const std::vector<double>& k) const;
  };
  using Covers = std::unordered_map<std::vector<double>, Cover, KeyHash>;

  // The kept cover for key_, computed from the outline on a miss; nullptr
  // when the shape is too big for this filler.
  const Cover* Find(const std::vector<QPointF>* outline);
  bool Compute(const std::vector<QPointF>& outline, Cover& out);
  void AddEdge(double ax, double ay, double bx, double by);
  static void Blend(QImage& image, const Cover& cover, QRgb colour, const QRegion* clip);
  // The outline of the stroke a-b, into stroke_.
  void StrokeOutline(QPointF a, QPointF b, double width);

  // Larger shapes are left to Qt, so that the buffer stays small.
  static constexpr long kMaxCells = 1L << 18;
  // Runs kept per generation: when the current one is full it becomes the
  // previous and the one before is dropped; a cover found in the previous
  // comes back to the current.  Two generations hold a figure's covers
  // while a drag makes new ones.
  static constexpr std::size_t kMaxRuns = std::size_t{1} << 20;

  Covers current_, previous_;
  std::size_t currentRuns_ = 0;
  std::vector<double> key_;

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
