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
// A paint queues its shapes (and the sprites of its markers) rather than
// drawing each at once.  Flush then works out the covers it lacks on the
// paint workers, and blends everything in bands of rows, a thread a band,
// each band taking the blends of its rows in the order they were queued.
// Every pixel so sees the blends it would see drawn one by one, in the
// same order, and comes out the same to the bit.  Whatever draws on the
// image otherwise (Qt's painter, a read of its pixels) must Flush first.
//
// The filler and what it keeps belong to the thread that paints (the GUI
// thread).  During a Flush the workers read what was queued, each writes
// the covers and the rows it took, and the painting thread reads them once
// the workers are done.

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "qt/QtBlend.h"
#include "qt/QtPaintWorkers.h"

class QtPolygonRaster {
public:
  QtPolygonRaster();
  ~QtPolygonRaster();
  QtPolygonRaster(const QtPolygonRaster&) = delete;
  QtPolygonRaster& operator=(const QtPolygonRaster&) = delete;

  // Drawn when they return.  `colour` is premultiplied ARGB; `clip`, when
  // given, bounds the pixels written.
  bool FillConvex(QImage& image, const std::vector<QPointF>& outline, QRgb colour, const QRegion* clip);
  // The segment a-b as a stroke of the given width with round caps.
  bool StrokeLine(QImage& image, QPointF a, QPointF b, double width, QRgb colour, const QRegion* clip);

  // The same, queued: in the image once Flush has run.  Queuing for
  // another image flushes what was queued for this one.  False, with
  // nothing queued, for a shape this filler leaves to the caller.
  bool QueueFill(QImage& image, const std::vector<QPointF>& outline, QRgb colour, const QRect* clip);
  bool QueueStroke(QImage& image, QPointF a, QPointF b, double width, QRgb colour, const QRect* clip);
  // Source-over of premultiplied pixels (`stride` bytes a row) on the box,
  // of each row y only its pixels rows[y].first to rows[y].second; wholly
  // inside the image, unclipped.  pixels and rows are read at Flush.
  void QueuePixels(QImage& image, const QRect& box, const uchar* pixels, int stride, const std::pair<int, int>* rows);
  // The pixels of `rect` (within the clip, when given) set to the opaque
  // colour.
  void QueueRect(QImage& image, const QRect& rect, QRgb colour, const QRect* clip);
  bool Queued() const { return target_ != nullptr; }
  // Everything queued, in the image.
  void Flush();
  // How many covers the last Flush worked out: the others it queued were
  // kept from earlier.
  std::size_t WorkedOut() const { return workedOut_; }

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
  // Where a shape's cover lies, known from its outline's box before its
  // cells are worked out.
  struct Place {
    int x0 = 0, y0 = 0;        // the cells' origin
    int rowLo = 0, rowHi = 0;  // the rows worked out, from the top
    int width = 0;             // cells per row
    // The cell that takes what falls right of the image (INT_MAX when all
    // of the shape is left of the edge).
    int sink = INT_MAX;
    // The box its runs lie in, empty when nothing of it shows.
    int boxY0 = 0, boxWidth = 0, boxHeight = 0;
  };
  // A colour at each cover level, and what of the pixel under it stays,
  // worked out as levels come (a level's is known when its mark is the
  // colour's number).
  struct Shades {
    QRgb colour = 0;
    std::uint32_t number = 0;
    std::uint32_t marks[256] = {};
    QRgb shades[256];
    unsigned keeps[256];
    void Use(QRgb c) {
      if (number != 0 && c == colour) return;
      colour = c;
      if (++number == 0) {
        // The numbers wrapped round: forget every mark.
        std::fill(std::begin(marks), std::end(marks), 0u);
        number = 1;
      }
    }
    QRgb Of(unsigned level) {
      if (marks[level] != number) {
        shades[level] = level == 255 ? colour : qtblend::ByteMul(colour, level);
        keeps[level] = 255u - qAlpha(shades[level]);
        marks[level] = number;
      }
      return shades[level];
    }
  };
  // What a thread works covers out with, the runs it worked out in this
  // Flush, and its shades; on cache lines of its own, as the threads' lie
  // side by side.
  struct alignas(64) Worker {
    // Per cell, the change of signed cover from the cell on its left;
    // zero between shapes.
    std::vector<float> cells;
    // Per row, the first and last cell written.
    std::vector<int> rowFirst, rowLast;
    int width = 0, rowLo = 0, rowHi = 0, sink = INT_MAX;
    std::vector<Run> runs;
    std::vector<QPointF> stroke;
    // The unit half circle the round ends are cut from, for the last width.
    std::vector<QPointF> halfCircle;
    double halfCircleWidth = 0;  // the width the pieces below are for
    int halfCirclePieces = 0;
    // Kept from one Flush to the next: a repaint blends the same few colours.
    Shades shades;

    // The outline of the stroke a-b, into stroke.
    void StrokeOutline(QPointF a, QPointF b, double width);
    // Adds the edge's cover to the cells; kSunk when the shape reaches
    // right of the image, whose cells then go to the sink.
    template <bool kSunk>
    void AddEdge(double ax, double ay, double bx, double by);
    // The runs of the outline's cover, placed at place.
    void Compute(const QPointF* p, std::size_t n, const Place& place);
  };
  // A cover to work out: a convex face (its points in queue_.facePoints) or a
  // stroke a-b; once worked out, where it lies and its runs.
  struct Job {
    std::size_t hash;
    std::uint32_t key, keyLength;  // in queue_.jobKeys
    // A face's points; none for a stroke, whose ends and width are its
    // key's values 1-4 and 5.
    std::uint32_t point, pointCount;
    std::int32_t op;  // the blend that shows it, or -1
    bool placed;      // its place is known (a face's is, when queued)
    Place place;
    std::int32_t worker = -1;  // whose runs hold its own
    std::uint32_t run = 0, runCount = 0;
    // Where its key and runs go in the arenas, once Reserve gave it room.
    std::uint32_t keyAt = 0, runAt = 0;
  };
  // A blend, in the order queued: the runs of a cover, or sprite pixels.
  struct Op {
    std::int32_t x0 = 0, y0 = 0, width = 0, height = 0;
    QRect bounds;  // the pixels it may write: the image within the clip
    QRgb colour = 0;
    // Runs: the kept ones (kKept) or a worker's of this Flush.
    std::int32_t source = kKept;
    std::uint32_t run = 0, count = 0;
    std::int32_t stride = 0;  // of the sprite's pixels (a marker's few)
    bool solid = false;       // or the box set to colour
    const uchar* pixels = nullptr;  // sprite pixels instead
    const std::pair<int, int>* rows = nullptr;
    const QRegion* region = nullptr;  // a clip of several rectangles
    // A blend of the box with its top left at (x, y).
    static Op At(int x, int y, int w, int h, QRgb c = 0) {
      Op op;
      op.x0 = x;
      op.y0 = y;
      op.width = w;
      op.height = h;
      op.colour = c;
      return op;
    }
  };
  static constexpr std::int32_t kKept = -1;

  // The queued forms; a clip of several rectangles comes as `region`, with
  // `clip` its bounds.
  bool Fill(QImage& image, const std::vector<QPointF>& outline, QRgb colour, const QRect* clip, const QRegion* region);
  bool Stroke(QImage& image, QPointF a, QPointF b, double width, QRgb colour, const QRect* clip, const QRegion* region);
  // Queues the kept cover of the key (made by the caller with NewKey and
  // Within) and drops the key; false, keeping it, when none is kept.
  bool QueueKept(QRgb colour, const QRect* clip, const QRegion* region);
  // Queues a cover to work out, the key's; its op's box is known when placed.
  void QueueJob(Job& job, QRgb colour, const QRect* clip, const QRegion* region);
  // Starts queuing for the image, flushing what was queued for another.
  void Target(QImage& image);
  // The op's rows in the image (false for none).
  static bool Rows(const Op& op, int& top, int& bottom);
  bool AddOp(const Op& op, const QRect* clip, const QRegion* region);
  // The kept cover for the key, or -1; leaves the key's hash in hash_.
  long Find();
  long Lookup(std::size_t hash, const double* key, std::size_t length);
  // Whether a slot's entry (a slot as the table holds it) is the key's.
  bool SlotHolds(std::uint64_t slot, std::size_t hash, const double* key, std::size_t length) const;
  // Where the outline's cover lies; false when it is too big for this
  // filler.  The box of a stroke a-b may be bounded first: its outline lies
  // within a width of its ends.
  bool Locate(const std::vector<QPointF>& outline, long maxCells, Place& place) const;
  bool Locate(double minX, double maxX, double minY, double maxY, long maxCells, Place& place) const;
  // Works out queue_.jobs[first, last) on the worker's cells, and narrows their
  // blends' rows to those of the places worked out when `narrow` (else the
  // rows they were queued with stay, which bands blending meanwhile read:
  // the runs lie within them).
  void Compute(std::size_t first, std::size_t last, int worker, bool narrow);
  // Every queued blend, in bands of rows.
  void Blend();
  // Works the covers out and blends in bands at once, each band as soon as
  // the covers on its rows are worked out (and keeps them); false, with
  // nothing done, for a queue too small to share.
  bool Overlap();
  // The queued blends of rows lo to hi - 1, in order.
  void BlendRows(uchar* bits, qsizetype stride, int lo, int hi, Shades& shades) const;
  // Keeps the covers worked out since the last Flush.
  void Commit();
  // Gives each job an entry and the places of its key and runs in the
  // arenas, which grow by them without moving (compacted first only when
  // `mayCompact`); false, with nothing changed, when they do not fit.
  bool Reserve(bool mayCompact);
  // Room for this Flush's covers, which add `runs` runs and `keys` key
  // values: batch_ set and the entries made (filled by MakeEntries), the arenas
  // grown, the slots grown for them (holding the older entries only);
  // false, with nothing changed, when they do not fit.
  bool Room(std::size_t runs, std::size_t keys, bool mayCompact);
  // Fills the entries of queue_.jobs[first, last), whose keys and runs go from
  // `key` and `run` on in the arenas.
  void MakeEntries(std::size_t first, std::size_t last, std::uint32_t key, std::uint32_t run);
  // Indexes the entries of queue_.jobs[first, last) while other threads index
  // others, but those whose key came twice (one of them is indexed).
  void IndexShared(std::size_t first, std::size_t last);
  // Sets the seen bits of this Flush's keys, once their entries are
  // indexed: on the painting thread, the one that reads them (set by the
  // workers, they would be in the workers' caches at the next paint's
  // look-ups).
  void MarkSeen();
  // Drops what Reserve made for this Flush's covers, from entry `first`
  // on and back to the arenas' sizes before them: covers half copied are
  // not kept.
  void Unkeep(std::size_t first, std::size_t keys, std::size_t runs);
  // Copies the keys and runs of queue_.jobs[first, last) to where Reserve put
  // them: the workers share this out while the blends run.
  void CopyKept(std::size_t first, std::size_t last);
  // Indexes the entries Reserve made, but those whose key came twice
  // (found at the first).
  void IndexKept();
  // Bounds what is worked out to the image (the one queued for): its size
  // ends the key, in the two values at `end`.
  void Within(double* end) const;
  // Drops the covers not used lately (all of them if that is not enough).
  void Compact();
  void Index(std::uint32_t entry);
  // Indexes the first `indexed` entries afresh, in slots enough for
  // `room` (never fewer than before: a figure that once filled them is
  // likely to again, and growing them costs a pass over every entry).
  void Reindex(std::size_t indexed, std::size_t room);
  void Reindex() { Reindex(entries_.size(), entries_.size()); }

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
  // Fewer covers to work out, or runs to blend, than these are left to the
  // painting thread: a mended frame or a small figure pays no hand-over.
  static constexpr std::size_t kShareJobs = 64;
  static constexpr std::size_t kShareRuns = std::size_t{1} << 15;
  // A few covers a task: a task costs a look at the shared counter.
  static constexpr std::size_t kJobs = 8;
  // The runs each thread holds room for while covers are worked out beside
  // the blends (32 MB a thread, touched only as covers fill it).
  static constexpr std::size_t kOverlapRuns = std::size_t{1} << 22;

  // The arenas grow by a Flush's covers at once, and their copies fill the
  // room: it is not cleared first.
  template <class T>
  struct Uninitialised : std::allocator<T> {
    template <class U>
    struct rebind {
      using other = Uninitialised<U>;
    };
    Uninitialised() = default;
    template <class U>
    Uninitialised(const Uninitialised<U>&) {}
    template <class U>
    void construct(U* p) noexcept {
      ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... A>
    void construct(U* p, A&&... a) {
      ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
  };
  std::vector<double, Uninitialised<double>> keys_;
  std::vector<Run, Uninitialised<Run>> runs_;
  std::vector<Entry, Uninitialised<Entry>> entries_;
  // Open addressing over entries_ by hash: entry + 1 in the low half, 0
  // for none, and the hash's top bits in the high half, so that a probe
  // passes other shapes' slots without reading their entries.
  std::vector<std::uint64_t> slots_;
  static std::uint64_t Tag(std::size_t hash) { return static_cast<std::uint64_t>(hash) >> 32 << 32; }
  // A bit per slice of hashes, set for those of kept covers: small enough
  // to stay in the processor's cache, so that the look-up of a shape never
  // drawn before (all of them, once the view moved) seldom reads the
  // slots, which lie far apart in memory.
  std::vector<std::uint64_t> seen_;
  static constexpr std::size_t kSeenBits = std::size_t{1} << 20;
  static std::size_t SeenBit(std::size_t hash) { return (hash >> 11) & (kSeenBits - 1); }
  bool Seen(std::size_t hash) const { return seen_[SeenBit(hash) / 64] >> (SeenBit(hash) % 64) & 1; }
  std::size_t next_ = 0;  // the entry expected next
  // The first entry of the covers being kept while their keys are copied
  // (whose keys are read from queue_.jobKeys meanwhile), or none.
  std::size_t batch_ = SIZE_MAX;
  std::uint64_t uses_ = 0;
  // The key of the shape being queued is made where its job keeps it,
  // after the queued jobs' keys: in queue_.jobKeys from keyAt_ to keyEnd_ (the
  // vector only grows, so that a key costs no resize).
  std::size_t keyAt_ = 0, keyEnd_ = 0;
  double* NewKey(std::size_t length) {
    keyAt_ = keyEnd_;
    keyEnd_ += length;
    std::vector<double>& keys = queue_.jobKeys;
    if (keys.size() < keyEnd_) keys.resize(std::max<std::size_t>(2 * keys.size(), keyEnd_ + 1024));
    return keys.data() + keyAt_;
  }
  // Drops it, for a shape kept or not queued; false.
  bool DropKey() {
    keyEnd_ = keyAt_;
    return false;
  }
  std::size_t hash_ = 0;  // of the key, worked out by Find
  // The size of the image queued for.
  int limitW_ = 0, limitH_ = 0;

  // What is queued: for which image, and the queue (the blends with their
  // rows (first, last), the covers to work out with their keys and face
  // points).
  QImage* target_ = nullptr;
  struct Queue {
    std::vector<Op> ops;
    std::vector<std::pair<int, int>> opRows;
    std::vector<Job> jobs;
    std::vector<double> jobKeys;  // only grows: see NewKey
    std::vector<QPointF> facePoints;
  };
  Queue queue_;
  // The queues of the two frames before, the last first: each frame queues
  // into the one used longest ago.  The workers have just read (and partly
  // written) the queue a Flush drew, and writing over lines that other
  // threads hold in their caches costs the painting thread much more than
  // writing over lines they used two frames earlier.
  std::array<Queue, 2> older_;
  QtPaintWorkers& workers_;
  // One per thread of the workers (0 the painting thread's), which only
  // that thread touches during a Flush.
  std::vector<Worker> threads_;
  bool regions_ = false;    // some blend is clipped to several rectangles
  bool committed_ = false;  // this Flush's covers are kept already
  bool keptOps_ = false;    // some blend reads kept runs
  std::size_t workedOut_ = 0;
};
