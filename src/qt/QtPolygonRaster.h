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
// and odd-even rules agree) and a round-capped straight stroke wider than
// a pixel, whose boxes may be as large as a large image's (a stroke's
// caller cuts it to the image first): its ends go through its outline,
// the rows between, which only the band between its two edges crosses, are
// covered pixel by pixel.  For anything else it answers false, draws
// nothing, and the caller draws the shape the usual way.
//
// A shape is drawn when the call returns; only the rows and the columns of
// the image and of the clip are worked out, and the pixels there are those
// of the whole shape exactly: a repaint under a clip matches a full paint.
// The filler belongs to the thread that paints.
#include <QImage>
#include <QPointF>
#include <QRect>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

class QtPolygonRaster {
public:
  // `colour` is premultiplied ARGB; `clip`, when given, bounds the pixels
  // written.
  bool FillConvex(QImage& image, const std::vector<QPointF>& outline, QRgb colour, const QRect* clip);
  // The segment a-b as a stroke of the given width with round caps.
  bool StrokeLine(QImage& image, QPointF a, QPointF b, double width, QRgb colour, const QRect* clip);
  // Whether pixels may be worked out four at a time where the processor
  // can (the default), or only a side's middle rows two at a time and the
  // outlines' run by run: the same pixels either way, which the tests
  // check.
  void FourAtATime(bool four) { quads_ = four; }

private:
  // Where a shape's cells lie, known from its outline's box.
  struct Place {
    int x0 = 0, y0 = 0;        // the cells' origin
    int rowLo = 0, rowHi = 0;  // the rows worked out, from the top
    // The cells kept, from the origin: what falls left of the first adds
    // to it (its cover is the sum of all on its left), what falls right of
    // the image or the clip goes to one cell past it, the sink, which is
    // never read (INT_MAX when all of the shape is left of that edge).
    int first = 0;
    int sink = INT_MAX;
    int width = 0;  // cells kept per row
    bool Cut() const { return first > 0 || sink != INT_MAX; }
  };

  // The cells of the outline's box.
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0;  // the cells' origin, and the box's right edge
    int rows = 0, width = 0;
  };

  // Where the outline's cover lies within the pixels bounds; false when the
  // shape is too big for this filler, and an empty place (rowLo == rowHi)
  // when nothing of it shows.
  static bool Locate(const std::vector<QPointF>& outline, long maxCells, const QRect& bounds, Place& place);
  // Locate in two steps: the box (false when too big), then its place.
  static bool Bound(const std::vector<QPointF>& outline, long maxCells, Box& box);
  // The least and greatest x and y of some points.
  struct Extent {
    double minX, maxX, minY, maxY;
    void Add(double x, double y) {
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  };
  static bool BoxOf(const Extent& extent, long maxCells, Box& box);
  static Place PlaceIn(const Box& box, const QRect& bounds);
  // The outline of the stroke a-b, into stroke_, and its extent.
  void StrokeOutline(QPointF a, QPointF b, double width);
  // Adds the edge's cover to the cells; kCut when the shape reaches out of
  // the columns drawn, whose cells then go to the first kept or the sink.
  template <bool kCut>
  void AddEdge(double ax, double ay, double bx, double by);
  // The shades and keeps below for this colour.
  void MakeShades(QRgb colour);
  // Blends the band |s| <= r about the line a-b on the rows given, where no
  // end of the side reaches.
  void Band(QImage& image, QPointF a, QPointF b, double r, QRgb colour, const QRect& rows);
  // What each row of a band needs, worked out once by Band.
  struct Slant {
    double nx, ny, sx, ay, nearS, farS, toColumn, r, hi, lo, slope, corner;
  };
  void BandQuads(uchar* bits, qsizetype stride, const Slant& slant, QRgb colour, const QRect& rows);
  // Works out the outline's cover at its place and blends its runs;
  // `narrow` for a stroke, whose rows are mostly cells its edges cross,
  // summed eight at a time where the processor can (a face's long runs
  // are cheaper run by run).  Only the `edges` edges from the one that
  // starts at point `firstEdge` are added (all when 0): the others must
  // lie wholly above or below the rows worked out.
  void Draw(QImage& image, const std::vector<QPointF>& outline, const Place& place, QRgb colour, const QRect& bounds,
            bool narrow = false, std::size_t firstEdge = 0, std::size_t edges = 0);
  // (`right`: the last column drawn.)
  void SweepQuads(uchar* bits, qsizetype stride, const Place& place, QRgb colour, int right);

  // The cells kept are those of the rows and columns shown, and only they
  // are worked out: the buffer holds at most the image's, and a face's box
  // may be any the rows and columns of a place hold (a face the pupil
  // zooms far over the canvas).  A stroke's box may hold the whole of an
  // image of 2,048 x 2,048 pixels.
  static constexpr long kMaxFaceCells = 65535L * 65535L;
  static constexpr long kMaxCells = 1L << 22;

  // Per cell, the change of signed cover from the cell on its left, in
  // units of 1 / kOne; zero between shapes.  Whole numbers add up the same
  // in any order, so the cells left of a clip summed into one give the
  // cover they give one by one.
  static constexpr std::uint32_t kOneUnits = 1u << 20;
  static constexpr double kOne = kOneUnits;
  std::vector<std::int32_t> cells_;
  // Per row, the first and last cell written.
  std::vector<int> rowFirst_, rowLast_;
  Place place_;
  std::vector<QPointF> stroke_;
  Extent strokeExtent_{};
  // The unit half circles the round ends are cut from, by their number of
  // pieces, and the number for the last width.
  static constexpr int kMostPieces = 64;
  std::vector<QPointF> halfCircles_[kMostPieces + 1];
  double halfCircleWidth_ = 0;
  int halfCirclePieces_ = 0;
  // The shades of the last colour a band was drawn in, by cover level.
  QRgb shades_[256];
  // And what each leaves of the pixel under it, in each of four channels.
  std::uint64_t keeps_[256];
  QRgb shadeColour_ = 0;
  bool shadesMade_ = false;
  bool quads_ = true;
};
