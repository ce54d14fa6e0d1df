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
// and odd-even rules agree) of a moderate size, and a round-capped straight
// stroke wider than a pixel, whose box may be as large as a large image's
// (its caller cuts it to the image first: its cells are worked out along
// it only).  For anything else it answers false, draws nothing, and the
// caller draws the shape the usual way.
//
// Painting happens on the GUI thread only: the filler and what it keeps
// are not shared between threads.
#include <QImage>
#include <QPointF>
#include <QRegion>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

class QtPolygonRaster {
public:
  // `colour` is premultiplied ARGB; `clip`, when given, bounds the pixels
  // written.
  bool FillConvex(QImage& image, const std::vector<QPointF>& outline, QRgb colour, const QRegion* clip);
  // The segment a-b as a stroke of the given width with round caps.
  bool StrokeLine(QImage& image, QPointF a, QPointF b, double width, QRgb colour, const QRegion* clip);

private:
  // A run of pixels of one row at one cover level (1 to 255), from the
  // origin of its shape's cover.
  struct Run {
    std::uint16_t dx, dy, length;
    std::uint8_t level;
  };
  // A kept cover: its key and runs in the arenas, where they lie in the
  // order the shapes were first drawn, which is the order they come back in.
  struct Entry {
    std::size_t hash;
    std::uint32_t key, keyLength, run, runCount;
    std::int32_t x0, y0;
    std::int32_t width, height;  // of the box the runs lie in
    std::uint64_t used;
  };

  // The kept cover for key_, or -1; leaves key_'s hash in hash_.
  long Find();
  // Computes and keeps the cover of the outline for key_; -1 when the shape
  // is too big for this filler.
  long Keep(const std::vector<QPointF>& outline, long maxCells);
  bool Compute(const std::vector<QPointF>& outline, Entry& entry, long maxCells);
  // Adds the edge's cover to the cells; kSunk when the shape reaches right
  // of the image, whose cells then go to the sink.
  template <bool kSunk>
  void AddEdge(double ax, double ay, double bx, double by);
  void Blend(QImage& image, const Entry& entry, QRgb colour, const QRegion* clip);
  // Bounds what is worked out to the image, and adds its size to key_.
  void Within(const QImage& image);
  // The outline of the stroke a-b, into stroke_.
  void StrokeOutline(QPointF a, QPointF b, double width);
  // Drops the covers not used lately (all of them if that is not enough).
  void Compact();
  void Index(std::uint32_t entry);
  void Reindex();

  // Larger faces are left to Qt, so that the buffer stays small.  A
  // stroke's cells are worked out along it, and its box may hold the
  // whole of an image of 2,048 x 2,048 pixels.
  static constexpr long kMaxCells = 1L << 18;
  static constexpr long kMaxStrokeCells = 1L << 22;
  // Bounds of what is kept (some 40 MB at most); covers used within the last
  // kRecentUses look-ups survive a compaction.
  static constexpr std::size_t kMaxRuns = std::size_t{1} << 21;
  static constexpr std::size_t kMaxEntries = std::size_t{1} << 17;
  static constexpr std::size_t kMaxKeys = std::size_t{1} << 21;  // doubles
  static constexpr std::uint64_t kRecentUses = std::uint64_t{1} << 16;

  std::vector<double> keys_;
  std::vector<Run> runs_;
  std::vector<Entry> entries_;
  // Open addressing over entries_ by hash: entry + 1 in the low half, 0
  // for none, and the hash's top bits in the high half, so that a probe
  // passes other shapes' slots without reading their entries.
  std::vector<std::uint64_t> slots_;
  static std::uint64_t Tag(std::size_t hash) { return static_cast<std::uint64_t>(hash) >> 32 << 32; }
  std::size_t next_ = 0;  // the entry expected next
  std::uint64_t uses_ = 0;
  std::vector<double> key_;
  std::size_t hash_ = 0;  // of key_, worked out by Find for Keep
  // The colour at each cover level, and what of the pixel under it stays,
  // for the last colour blended, worked out as levels come (a level's is
  // known when its mark is the colour's number).
  QRgb shadeColour_ = 0;
  std::uint32_t colourNumber_ = 0;
  std::uint32_t shadeMarks_[256] = {};
  QRgb shades_[256] = {};
  unsigned keeps_[256] = {};

  // Per cell, the change of signed cover from the cell on its left; zero
  // between calls.
  std::vector<float> cells_;
  int width_ = 0;  // cells per row of the current shape
  // The size of the image drawn on; of the current shape, the rows worked
  // out (from its top), and the cell that takes what falls right of the
  // image (INT_MAX when all of it is left of the edge).
  int limitW_ = 0, limitH_ = 0;
  int rowLo_ = 0, rowHi_ = 0;
  int sink_ = INT_MAX;
  // Per row, the first and last cell written.
  std::vector<int> rowFirst_, rowLast_;
  std::vector<QPointF> stroke_;
  // The unit half circle the round ends are cut from, for the last width.
  std::vector<QPointF> halfCircle_;
  double halfCircleWidth_ = 0;  // the width the pieces below are for
  int halfCirclePieces_ = 0;
};
