#include "qt/QtPolygonRaster.h"

#include "qt/QtBlend.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <functional>
#include <iterator>
#include <numbers>
#include <span>
#include <thread>

#if defined(__SSE2__) || (defined(__x86_64__) && defined(__GNUC__))
#include <immintrin.h>
#endif


namespace {
// Whether the closed outline is convex and turns once: every turn has the
// same sense and the edges' directions change sign at most twice in x and
// in y (which rules out the star that turns twice).
bool Convex(const std::vector<QPointF>& p) {
  const std::size_t n = p.size();
  if (n < 3) return false;
  int sense = 0, xFlips = 0, yFlips = 0;
  double lastDx = 0, lastDy = 0, firstDx = 0, firstDy = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const QPointF& a = p[i];
    const QPointF& b = p[i + 1 < n ? i + 1 : 0];
    const QPointF& c = p[i + 2 < n ? i + 2 : i + 2 - n];
    const double cross = (b.x() - a.x()) * (c.y() - b.y()) - (b.y() - a.y()) * (c.x() - b.x());
    if (cross != 0) {
      const int s = cross > 0 ? 1 : -1;
      if (sense != 0 && s != sense) return false;
      sense = s;
    }
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    if (dx != 0) {
      if (firstDx == 0) firstDx = dx;
      if (lastDx != 0 && (dx > 0) != (lastDx > 0)) ++xFlips;
      lastDx = dx;
    }
    if (dy != 0) {
      if (firstDy == 0) firstDy = dy;
      if (lastDy != 0 && (dy > 0) != (lastDy > 0)) ++yFlips;
      lastDy = dy;
    }
  }
  // The flip from the last edge back to the first.
  if (firstDx != 0 && (firstDx > 0) != (lastDx > 0)) ++xFlips;
  if (firstDy != 0 && (firstDy > 0) != (lastDy > 0)) ++yFlips;
  return sense != 0 && xFlips <= 2 && yFlips <= 2;
}

// The first cell from c to last an edge wrote (not zero), or last + 1: the
// inside of a face is many cells of no change.  Four cells are read at a
// time, also past last (the cells buffer has room for it); what lies there
// is not taken.
int NextWritten(const float* row, int c, int last) {
#ifdef __SSE2__
  const __m128 zero = _mm_setzero_ps();
  for (; c <= last; c += 4) {
    const int written = _mm_movemask_ps(_mm_cmpneq_ps(_mm_loadu_ps(row + c), zero));
    if (written != 0) return std::min(c + std::countr_zero(static_cast<unsigned>(written)), last + 1);
  }
  return last + 1;
#else
  while (c <= last && row[c] == 0) ++c;
  return c;
#endif
}

#if defined(__x86_64__) && defined(__GNUC__)
#define FILL_WIDE 1
// n pixels set to c, thirty-two at a time: a background is a million
// pixels, and Qt's own fill takes the wide stores where the processor has
// them.
__attribute__((target("avx2"))) void FillPixelsWide(QRgb* p, int n, QRgb c) {
  int i = 0;
  const __m256i eight = _mm256_set1_epi32(static_cast<int>(c));
  for (; i + 32 <= n; i += 32) {
    auto* at = reinterpret_cast<__m256i*>(p + i);
    _mm256_storeu_si256(at, eight);
    _mm256_storeu_si256(at + 1, eight);
    _mm256_storeu_si256(at + 2, eight);
    _mm256_storeu_si256(at + 3, eight);
  }
  for (; i + 8 <= n; i += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i), eight);
  for (; i < n; ++i) p[i] = c;
}
#endif

// n pixels set to c, four at a time where the processor allows.
void FillPixels(QRgb* p, int n, QRgb c) {
#ifdef FILL_WIDE
  static const bool wide = __builtin_cpu_supports("avx2");
  if (wide) return FillPixelsWide(p, n, c);
#endif
  int i = 0;
#ifdef __SSE2__
  const __m128i four = _mm_set1_epi32(static_cast<int>(c));
  for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), four);
#endif
  for (; i < n; ++i) p[i] = c;
}
}  // namespace

QtPolygonRaster::QtPolygonRaster() : workers_(QtPaintWorkers::Shared()) {}

QtPolygonRaster::~QtPolygonRaster() {
  try {
    Flush();
  } catch (...) {
    // Nothing is left queued either way.
  }
}

bool QtPolygonRaster::FillConvex(QImage& image, const std::vector<QPointF>& outline, QRgb colour,
                                 const QRegion* clip) {
  const QRect box = clip ? clip->boundingRect() : QRect();
  const bool drawn = Fill(image, outline, colour, clip ? &box : nullptr, clip && clip->rectCount() > 1 ? clip : nullptr);
  Flush();
  return drawn;
}

bool QtPolygonRaster::StrokeLine(QImage& image, QPointF a, QPointF b, double width, QRgb colour,
                                 const QRegion* clip) {
  const QRect box = clip ? clip->boundingRect() : QRect();
  const bool drawn =
      Stroke(image, a, b, width, colour, clip ? &box : nullptr, clip && clip->rectCount() > 1 ? clip : nullptr);
  Flush();
  return drawn;
}

bool QtPolygonRaster::QueueFill(QImage& image, const std::vector<QPointF>& outline, QRgb colour, const QRect* clip) {
  return Fill(image, outline, colour, clip, nullptr);
}

bool QtPolygonRaster::QueueStroke(QImage& image, QPointF a, QPointF b, double width, QRgb colour, const QRect* clip) {
  return Stroke(image, a, b, width, colour, clip, nullptr);
}

bool QtPolygonRaster::Fill(QImage& image, const std::vector<QPointF>& outline, QRgb colour, const QRect* clip,
                           const QRegion* region) {
  if (image.format() != QImage::Format_RGB32) return false;
  Target(image);
  double* key = NewKey(2 * outline.size() + 3);
  *key++ = 0;
  for (const QPointF& q : outline) {
    *key++ = q.x();
    *key++ = q.y();
  }
  Within(key);
  if (QueueKept(colour, clip, region)) return true;
  Job job{};
  if (!Convex(outline) || !Locate(outline, kMaxCells, job.place)) return DropKey();
  job.placed = true;
  job.point = static_cast<std::uint32_t>(queue_.facePoints.size());
  job.pointCount = static_cast<std::uint32_t>(outline.size());
  queue_.facePoints.insert(queue_.facePoints.end(), outline.begin(), outline.end());
  QueueJob(job, colour, clip, region);
  return true;
}

bool QtPolygonRaster::Stroke(QImage& image, QPointF a, QPointF b, double width, QRgb colour, const QRect* clip,
                             const QRegion* region) {
  if (image.format() != QImage::Format_RGB32) return false;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  // A dot (no direction, a length of 1e-6 or less) is left to Qt, and so
  // are pens of a pixel or less, which Qt draws with its own hairline
  // stroker and square-looking ends.  (A length past the square's range is
  // too for being far off.)
  const double square = dx * dx + dy * dy;
  if (!(square > 1e-12) || !(width > 1) || !std::isfinite(square + width)) return false;
  Target(image);
  double* key = NewKey(8);
  key[0] = 1;
  key[1] = a.x();
  key[2] = a.y();
  key[3] = b.x();
  key[4] = b.y();
  key[5] = width;
  Within(key + 6);
  if (QueueKept(colour, clip, region)) return true;
  Job job{};  // (its ends and width are those of its key)
  // The outline lies within half the width of the ends (and a pixel more
  // for its rounding): when that box fits, so does the outline's, which
  // the workers then make and place.  Near the bounds the outline decides.
  const double reach = width / 2 + 1;
  if (!Locate(std::min(a.x(), b.x()) - reach, std::max(a.x(), b.x()) + reach, std::min(a.y(), b.y()) - reach,
              std::max(a.y(), b.y()) + reach, kMaxStrokeCells, job.place)) {
    Worker& here = threads_[0];
    here.StrokeOutline(a, b, width);
    if (!Locate(here.stroke, kMaxStrokeCells, job.place)) return DropKey();
    job.placed = true;
  }
  QueueJob(job, colour, clip, region);
  return true;
}

bool QtPolygonRaster::QueueKept(QRgb colour, const QRect* clip, const QRegion* region) {
  const long e = Find();
  if (e < 0) return false;
  DropKey();
  const Entry& entry = entries_[static_cast<std::size_t>(e)];
  if (entry.runCount == 0) return true;  // nothing of it shows
  Op op = Op::At(entry.x0, entry.y0, entry.width, entry.height, colour);
  op.run = entry.run;
  op.count = entry.runCount;
  keptOps_ = true;
  AddOp(op, clip, region);
  return true;
}

void QtPolygonRaster::QueueJob(Job& job, QRgb colour, const QRect* clip, const QRegion* region) {
  job.hash = hash_;
  // Its key is in place.
  job.key = static_cast<std::uint32_t>(keyAt_);
  job.keyLength = static_cast<std::uint32_t>(keyEnd_ - keyAt_);
  job.op = -1;
  // Kept even when nothing of it shows, so that it is not worked out again.
  const bool shows = !job.placed || job.place.boxWidth > 0;
  if (shows) {
    const Op op = Op::At(job.place.x0, job.place.boxY0, job.place.boxWidth, job.place.boxHeight, colour);
    if (AddOp(op, clip, region)) job.op = static_cast<std::int32_t>(queue_.ops.size() - 1);
  }
  queue_.jobs.push_back(job);
}

void QtPolygonRaster::QueuePixels(QImage& image, const QRect& box, const uchar* pixels, int stride,
                                  const std::pair<int, int>* rows) {
  Target(image);
  Op op = Op::At(box.x(), box.y(), box.width(), box.height());
  op.pixels = pixels;
  op.stride = stride;
  op.rows = rows;
  AddOp(op, nullptr, nullptr);
}

void QtPolygonRaster::QueueRect(QImage& image, const QRect& rect, QRgb colour, const QRect* clip) {
  if (rect.isEmpty()) return;
  Target(image);
  Op op = Op::At(rect.x(), rect.y(), rect.width(), rect.height(), colour);
  op.solid = true;
  AddOp(op, clip, nullptr);
}

bool QtPolygonRaster::AddOp(const Op& op, const QRect* clip, const QRegion* region) {
  // The pixels written: the image queued for, within the clip (one
  // rectangle is tested as a range, several pixel by pixel).
  QRect bounds(0, 0, limitW_, limitH_);
  if (clip) {
    bounds.setCoords(std::max(0, clip->left()), std::max(0, clip->top()), std::min(bounds.right(), clip->right()),
                     std::min(bounds.bottom(), clip->bottom()));
    if (clip->isEmpty()) bounds = QRect();
  }
  if (bounds.isEmpty()) return false;
  queue_.ops.push_back(op);
  Op& added = queue_.ops.back();
  added.bounds = bounds;
  added.region = region;
  regions_ = regions_ || region;
  int top = 0, bottom = 0;
  queue_.opRows.emplace_back(Rows(added, top, bottom) ? std::pair{top, bottom} : std::pair{INT_MAX, -1});
  return true;
}

bool QtPolygonRaster::Rows(const Op& op, int& top, int& bottom) {
  if (op.width <= 0 || op.height <= 0) return false;
  top = std::max(op.y0, op.bounds.top());
  bottom = std::min(op.y0 + op.height - 1, op.bounds.bottom());
  return top <= bottom;
}

void QtPolygonRaster::Target(QImage& image) {
  if (target_ == &image) return;
  Flush();
  target_ = &image;
  // The workers place covers by these.
  limitW_ = image.width();
  limitH_ = image.height();
  // Sized while no worker runs: they index it.
  if (threads_.size() < static_cast<std::size_t>(workers_.Threads()))
    threads_.resize(static_cast<std::size_t>(workers_.Threads()));
}

void QtPolygonRaster::Within(double* end) const {
  // A cover holds only the pixels of its image, so the image's size is part
  // of what it is kept by.
  end[0] = limitW_;
  end[1] = limitH_;
}

void QtPolygonRaster::Flush() {
  if (!target_) {
    workedOut_ = 0;
    return;
  }
  // Whatever happens below, the queue is left empty.
  struct Reset {
    QtPolygonRaster& r;
    ~Reset() {
      Queue& q = r.queue_;
      q.ops.clear();
      q.opRows.clear();
      q.jobs.clear();
      r.keyAt_ = r.keyEnd_ = 0;
      q.facePoints.clear();
      // The next frame queues into the queue used longest ago (see older_).
      std::swap(q, r.older_[1]);
      std::swap(r.older_[0], r.older_[1]);
      for (Worker& w : r.threads_) w.runs.clear();
      r.target_ = nullptr;
      r.regions_ = false;
      r.committed_ = false;
      r.keptOps_ = false;
      r.batch_ = SIZE_MAX;
    }
  } reset{*this};
  // A handful of covers is worked out here: waking the workers would cost
  // more.
  const std::size_t jobs = queue_.jobs.size();
  workedOut_ = jobs;
  if (jobs < kShareJobs) {
    Compute(0, jobs, 0, true);
    if (!queue_.ops.empty()) Blend();
  } else if (!Overlap()) {
    workers_.Share(static_cast<int>((jobs + kJobs - 1) / kJobs), [&](int i, int worker) {
      const std::size_t first = static_cast<std::size_t>(i) * kJobs;
      Compute(first, std::min(jobs, first + kJobs), worker, true);
    });
    if (!queue_.ops.empty()) Blend();
  }
  if (!committed_) Commit();
}

namespace {
// Waits until done(), which another thread is bringing about now:
// spinning as long as a few covers take (giving the processor up then
// would cost a time slice on a loaded machine), then giving it up between
// looks, as that thread may be waiting for one.
template <class Done>
void Await(Done done) {
  const auto spin = std::chrono::steady_clock::now() + std::chrono::microseconds(500);
  bool spinning = true;
  for (int i = 1; !done(); ++i) {
    if (!spinning) {
      std::this_thread::yield();
      continue;
    }
#ifdef __SSE2__
    _mm_pause();
#endif
    if (i % 64 == 0) spinning = std::chrono::steady_clock::now() < spin;
  }
}
}  // namespace

bool QtPolygonRaster::Overlap() {
  const int threads = workers_.Threads();
  if (threads < 2 || regions_ || queue_.ops.empty()) return false;
  const int height = target_->height();
  // As Blend decides its bands, with each cover at least a run a row; and
  // the runs a cover may make (a row's at most its box's width) within
  // the room each thread holds for all of them, so that the runs a band
  // reads never move while other covers are added.
  std::size_t work = 0, room = 0;
  for (const Op& op : queue_.ops) work += op.solid ? 0 : op.pixels ? static_cast<std::size_t>(op.height) : op.count;
  // (A stroke not placed yet lies within the box it was queued with.)
  for (const Job& job : queue_.jobs) {
    work += static_cast<std::size_t>(job.place.boxHeight);
    room += static_cast<std::size_t>(job.place.boxWidth) * static_cast<std::size_t>(job.place.boxHeight);
  }
  if (work < kShareRuns || room > kOverlapRuns) return false;
  for (Worker& w : threads_)
    if (w.runs.capacity() < room) w.runs.reserve(room);

  const int bands = std::max(1, std::min(4 * threads, (height + 7) / 8));
  const int bandRows = (height + bands - 1) / bands;
  const std::size_t jobs = queue_.jobs.size();
  const int chunks = static_cast<int>((jobs + kJobs - 1) / kJobs);
  // The bands each run of covers shows in, and per band the runs of covers
  // it waits for: a figure queued in reading order lets the top bands
  // blend while the covers further down are worked out.
  std::vector<std::pair<int, int>> reach(static_cast<std::size_t>(chunks), {INT_MAX, -1});
  const std::unique_ptr<std::atomic<int>[]> waits(new std::atomic<int>[static_cast<std::size_t>(bands)]());
  for (std::size_t j = 0; j < jobs; ++j) {
    if (queue_.jobs[j].op < 0) continue;
    const auto [top, bottom] = queue_.opRows[static_cast<std::size_t>(queue_.jobs[j].op)];
    if (top > bottom) continue;
    auto& [lo, hi] = reach[j / kJobs];
    lo = std::min(lo, top / bandRows);
    hi = std::max(hi, bottom / bandRows);
  }
  for (const auto& [lo, hi] : reach)
    for (int b = lo; b <= hi; ++b) waits[static_cast<std::size_t>(b)].fetch_add(1, std::memory_order_relaxed);

  // The covers are kept beside the blends, as Blend keeps them, once the
  // last of them is worked out: the thread that finished it makes room for
  // them, from what each run of covers adds (noted by the thread that
  // worked it out, whose cache holds it); the copies then fill and index
  // their share of the entries, a few hundred covers each.
  constexpr int kCopyChunks = 64;
  const int copies = (chunks + kCopyChunks - 1) / kCopyChunks;
  struct Adds {
    std::uint32_t runs = 0, keys = 0;
    bool done = false;  // worked out (a task may throw)
  };
  std::vector<Adds> adds(static_cast<std::size_t>(chunks));
  std::vector<std::pair<std::uint32_t, std::uint32_t>> copyFrom(static_cast<std::size_t>(copies));  // key, run
  std::atomic<int> left{chunks};
  std::atomic<int> keeping{0};  // 1 kept, -1 not, 0 not known yet
  std::size_t reserved = SIZE_MAX;  // the first entry kept
  auto finished = [&](int chunk) {
    const auto [lo, hi] = reach[static_cast<std::size_t>(chunk)];
    for (int b = lo; b <= hi; ++b) waits[static_cast<std::size_t>(b)].fetch_sub(1, std::memory_order_release);
    if (left.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    bool keep = false;
    try {
      std::size_t runs = 0, keys = 0;
      keep = std::all_of(adds.begin(), adds.end(), [](const Adds& a) { return a.done; });
      for (const Adds& a : adds) {
        runs += a.runs;
        keys += a.keys;
      }
      keep = keep && Room(runs, keys, !keptOps_);
      if (keep) {
        auto key = static_cast<std::uint32_t>(keys_.size() - keys), run = static_cast<std::uint32_t>(runs_.size() - runs);
        for (int c = 0; c < chunks; ++c) {
          if (c % kCopyChunks == 0) copyFrom[static_cast<std::size_t>(c / kCopyChunks)] = {key, run};
          key += adds[static_cast<std::size_t>(c)].keys;
          run += adds[static_cast<std::size_t>(c)].runs;
        }
      }
    } catch (...) {
      keeping.store(-1, std::memory_order_release);
      throw;
    }
    reserved = keep ? batch_ : SIZE_MAX;
    keeping.store(keep ? 1 : -1, std::memory_order_release);
  };
  uchar* const bits = target_->bits();
  const qsizetype stride = target_->bytesPerLine();
  // Tasks are taken in order, so every run of covers is taken (and being
  // worked out) before a band or a copy waits for it.
  try {
    workers_.Share(chunks + bands + copies, [&](int i, int worker) {
      if (i < chunks) {
        const std::size_t first = static_cast<std::size_t>(i) * kJobs;
        const std::size_t last = std::min(jobs, first + kJobs);
        try {
          Compute(first, last, worker, false);
        } catch (...) {
          finished(i);
          throw;
        }
        Adds& a = adds[static_cast<std::size_t>(i)];
        for (std::size_t j = first; j < last; ++j) {
          a.runs += queue_.jobs[j].runCount;
          a.keys += queue_.jobs[j].keyLength;
        }
        a.done = true;
        return finished(i);
      }
      if (i < chunks + bands) {
        const int b = i - chunks;
        const std::atomic<int>& wait = waits[static_cast<std::size_t>(b)];
        Await([&wait] { return wait.load(std::memory_order_acquire) == 0; });
        return BlendRows(bits, stride, b * bandRows, std::min(height, (b + 1) * bandRows),
                         threads_[static_cast<std::size_t>(worker)].shades);
      }
      Await([&keeping] { return keeping.load(std::memory_order_acquire) != 0; });
      if (keeping.load(std::memory_order_relaxed) < 0) return;
      const int copy = i - chunks - bands;
      const std::size_t from = static_cast<std::size_t>(copy) * kCopyChunks * kJobs;
      const std::size_t to = std::min(jobs, from + kCopyChunks * kJobs);
      const auto [key, run] = copyFrom[static_cast<std::size_t>(copy)];
      MakeEntries(from, to, key, run);
      CopyKept(from, to);
      IndexShared(from, to);
    });
  } catch (...) {
    if (reserved != SIZE_MAX) Unkeep(reserved, copyFrom.front().first, copyFrom.front().second);
    throw;
  }
  if (reserved != SIZE_MAX) {
    MarkSeen();
    next_ = entries_.size();
  }
  batch_ = SIZE_MAX;
  committed_ = reserved != SIZE_MAX;
  return true;
}

void QtPolygonRaster::Compute(std::size_t first, std::size_t last, int worker, bool narrow) {
  Worker& w = threads_[static_cast<std::size_t>(worker)];
  for (std::size_t j = first; j < last; ++j) {
    Job& job = queue_.jobs[j];
    const QPointF* p = queue_.facePoints.data() + job.point;
    std::size_t n = job.pointCount;
    if (n == 0) {
      const double* k = queue_.jobKeys.data() + job.key;
      w.StrokeOutline(QPointF(k[1], k[2]), QPointF(k[3], k[4]), k[5]);
      p = w.stroke.data();
      n = w.stroke.size();
      // (Its box within the bounds held, so the outline's fits.)
      if (!job.placed && !Locate(w.stroke, kMaxStrokeCells, job.place)) job.place = Place{};
      job.placed = true;
    }
    job.worker = worker;
    job.run = static_cast<std::uint32_t>(w.runs.size());
    if (job.place.boxWidth > 0) w.Compute(p, n, job.place);
    job.runCount = static_cast<std::uint32_t>(w.runs.size() - job.run);
    if (job.op < 0) continue;
    Op& op = queue_.ops[static_cast<std::size_t>(job.op)];
    op.source = worker;
    op.run = job.run;
    op.count = job.runCount;
    op.x0 = job.place.x0;
    op.y0 = job.place.boxY0;
    op.width = job.place.boxWidth;
    op.height = job.place.boxHeight;
    if (!narrow) continue;
    int top = 0, bottom = 0;
    queue_.opRows[static_cast<std::size_t>(job.op)] =
        op.count > 0 && Rows(op, top, bottom) ? std::pair{top, bottom} : std::pair{INT_MAX, -1};
  }
}

void QtPolygonRaster::Blend() {
  uchar* const bits = target_->bits();
  const qsizetype stride = target_->bytesPerLine();
  const int height = target_->height();
  // Bands of rows, a few per thread so that one the system holds back
  // delays little; one for a few blends, or when a clip of several
  // rectangles must be read (by one thread).
  std::size_t work = 0;  // runs and sprite rows
  // (A filled box does not count: the painting thread fills a background
  // faster than it would wake the workers for it.)
  for (const Op& op : queue_.ops) work += op.solid ? 0 : op.pixels ? static_cast<std::size_t>(op.height) : op.count;
  int bands = 1;
  if (workers_.Threads() > 1 && !regions_ && work >= kShareRuns)
    bands = std::max(1, std::min(4 * workers_.Threads(), (height + 7) / 8));
  const int bandRows = (height + bands - 1) / bands;
  auto band = [&](int b, int worker) {
    BlendRows(bits, stride, b * bandRows, std::min(height, (b + 1) * bandRows),
              threads_[static_cast<std::size_t>(worker)].shades);
  };
  if (bands == 1) {
    band(0, 0);
    return;
  }
  // The covers are kept beside the blends when that moves nothing they
  // read: the workers copy their keys and runs, a few hundred covers a
  // task, and the painting thread indexes them.
  const bool keep = !queue_.jobs.empty() && Reserve(!keptOps_);
  constexpr std::size_t kCopyJobs = 512;
  const std::size_t jobs = queue_.jobs.size();
  const int copies = keep ? static_cast<int>((jobs + kCopyJobs - 1) / kCopyJobs) : 0;
  const std::size_t first = batch_;
  try {
    workers_.Share(
        copies + bands,
        [&](int i, int worker) {
          if (i >= copies) return band(i - copies, worker);
          const std::size_t from = static_cast<std::size_t>(i) * kCopyJobs;
          CopyKept(from, std::min(jobs, from + kCopyJobs));
        },
        [&] {
          if (keep) IndexKept();
        });
  } catch (...) {
    if (keep) Unkeep(first, queue_.jobs.front().keyAt, queue_.jobs.front().runAt);
    throw;
  }
  batch_ = SIZE_MAX;
  committed_ = keep;
}

void QtPolygonRaster::BlendRows(uchar* bits, qsizetype stride, int lo, int hi, Shades& shades) const {
  for (std::size_t i = 0; i < queue_.ops.size(); ++i) {
    const auto [first, last] = queue_.opRows[i];
    if (last < lo || first >= hi) continue;
    const Op& op = queue_.ops[i];
    // The rows of this band it writes.
    const int top = std::max(lo, first), bottom = std::min(hi, last + 1);
    if (op.solid) {
      const int from = std::max(op.x0, op.bounds.left()), to = std::min(op.x0 + op.width - 1, op.bounds.right());
      for (int y = top; y < bottom && from <= to; ++y)
        FillPixels(reinterpret_cast<QRgb*>(bits + static_cast<std::ptrdiff_t>(y) * stride) + from, to - from + 1, op.colour);
      continue;
    }
    if (op.pixels) {
      for (int y = top; y < bottom; ++y) {
        const auto [from, to] = op.rows[y - op.y0];
        if (from > to) continue;
        const auto* src = reinterpret_cast<const QRgb*>(op.pixels + static_cast<std::ptrdiff_t>(y - op.y0) * op.stride);
        auto* dst = reinterpret_cast<QRgb*>(bits + static_cast<std::ptrdiff_t>(y) * stride) + op.x0;
        qtblend::BlendPixels(dst + from, src + from, to - from + 1);
      }
      continue;
    }
    shades.Use(op.colour);
    const Run* run = (op.source == kKept ? runs_.data() : threads_[static_cast<std::size_t>(op.source)].runs.data()) + op.run;
    const Run* end = run + op.count;
    // Runs lie row by row: those of the band's rows are found at once.
    const int fromRow = top - op.y0, toRow = bottom - op.y0;
    if (fromRow > 0) run = std::partition_point(run, end, [fromRow](const Run& r) { return r.dy < fromRow; });
    if (toRow < op.height) end = std::partition_point(run, end, [toRow](const Run& r) { return r.dy < toRow; });
    const QRect& bounds = op.bounds;
    if (!op.region && op.x0 >= bounds.left() && op.y0 >= bounds.top() && op.x0 + op.width - 1 <= bounds.right() &&
        op.y0 + op.height - 1 <= bounds.bottom()) {
      // Wholly shown: no run needs cutting.
      uchar* const origin = bits + static_cast<std::ptrdiff_t>(op.y0) * stride + std::ptrdiff_t{4} * op.x0;
      for (; run != end; ++run) {
        auto* at = reinterpret_cast<QRgb*>(origin + static_cast<std::ptrdiff_t>(run->dy) * stride) + run->dx;
        const QRgb shade = shades.Of(run->level);
        const unsigned keep = shades.keeps[run->level];
        if (run->length == 1) *at = keep == 0 ? shade : shade + qtblend::ByteMul(*at, keep);
        else qtblend::BlendSpan(at, run->length, shade);
      }
      continue;
    }
    for (; run != end; ++run) {
      const int y = op.y0 + run->dy, x = op.x0 + run->dx;
      const int from = std::max(x, bounds.left()), to = std::min(x + run->length - 1, bounds.right());
      if (from > to) continue;
      auto* line = reinterpret_cast<QRgb*>(bits + static_cast<std::ptrdiff_t>(y) * stride);
      const QRgb shade = shades.Of(run->level);
      if (!op.region) {
        qtblend::BlendSpan(line + from, to - from + 1, shade);
      } else {
        for (int px = from; px <= to; ++px)
          if (op.region->contains(QPoint(px, y))) qtblend::BlendSpan(line + px, 1, shade);
      }
    }
  }
}

bool QtPolygonRaster::Reserve(bool mayCompact) {
  std::size_t runs = 0, keys = 0;
  for (const Job& job : queue_.jobs) {
    if (job.worker < 0) return false;  // not worked out (a task threw)
    runs += job.runCount;
    keys += job.keyLength;
  }
  // Where the batch goes once the room is made: making it may compact the
  // arenas.
  if (!Room(runs, keys, mayCompact)) return false;
  const auto key = static_cast<std::uint32_t>(keys_.size() - keys), run = static_cast<std::uint32_t>(runs_.size() - runs);
  MakeEntries(0, queue_.jobs.size(), key, run);
  return true;
}

bool QtPolygonRaster::Room(std::size_t runs, std::size_t keys, bool mayCompact) {
  if (runs_.capacity() == 0) {
    // The arenas' full room at once: growing them would copy what is kept,
    // and the pages are touched only as covers fill them.
    runs_.reserve(kMaxRuns + kMaxCells);
    entries_.reserve(kMaxEntries);
    keys_.reserve(kMaxKeys + 4096);
  }
  auto fits = [&] {
    return runs_.size() + runs <= kMaxRuns && keys_.size() + keys <= kMaxKeys &&
           entries_.size() + queue_.jobs.size() <= kMaxEntries;
  };
  if (!fits()) {
    if (!mayCompact) return false;
    Compact();
    if (!fits()) return false;
  }
  batch_ = entries_.size();
  uses_ += queue_.jobs.size();
  const std::size_t end = batch_ + queue_.jobs.size();
  if (2 * end > slots_.size()) Reindex(batch_, end);
  // Within the room reserved: what the blends read stays where it is.
  entries_.resize(end);
  keys_.resize(keys_.size() + keys);
  runs_.resize(runs_.size() + runs);
  return true;
}

void QtPolygonRaster::MakeEntries(std::size_t first, std::size_t last, std::uint32_t key, std::uint32_t run) {
  // Stamped in the jobs' order, as if each was used as it was kept.
  const std::uint64_t used = uses_ - queue_.jobs.size();
  for (std::size_t j = first; j < last; ++j) {
    Job& job = queue_.jobs[j];
    job.keyAt = key;
    job.runAt = run;
    const Place& p = job.place;
    entries_[batch_ + j] = {job.hash, key, job.keyLength, run, job.runCount, p.x0, p.boxY0, p.boxWidth, p.boxHeight,
                            used + j + 1};
    key += job.keyLength;
    run += job.runCount;
  }
}

void QtPolygonRaster::Unkeep(std::size_t first, std::size_t keys, std::size_t runs) {
  entries_.resize(first);
  keys_.resize(keys);
  runs_.resize(runs);
  Reindex();
  next_ = 0;
}

void QtPolygonRaster::CopyKept(std::size_t first, std::size_t last) {
  for (std::size_t j = first; j < last; ++j) {
    const Job& job = queue_.jobs[j];
    std::copy_n(queue_.jobKeys.begin() + job.key, job.keyLength, keys_.begin() + job.keyAt);
    const std::vector<Run>& runs = threads_[static_cast<std::size_t>(job.worker)].runs;
    std::copy_n(runs.begin() + job.run, job.runCount, runs_.begin() + job.runAt);
  }
}

void QtPolygonRaster::IndexKept() {
  // (Room made the slots enough for them.)
  IndexShared(0, queue_.jobs.size());
  MarkSeen();
  next_ = entries_.size();
}

void QtPolygonRaster::IndexShared(std::size_t first, std::size_t last) {
  constexpr std::size_t kAhead = 8;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t j = first; j < last; ++j) {
    if (j + kAhead < last) __builtin_prefetch(&slots_[queue_.jobs[j + kAhead].hash & mask]);
    const auto entry = static_cast<std::uint32_t>(batch_ + j);
    const Entry& e = entries_[entry];
    const double* key = queue_.jobKeys.data() + queue_.jobs[j].key;
    const std::uint64_t mine = Tag(e.hash) | (entry + 1);
    // A free slot is taken by one thread only; the one that loses it reads
    // what the other put there, whose entry is filled before its slot (a
    // key that came twice is left at the slot of the other).
    for (std::size_t i = e.hash & mask;; i = (i + 1) & mask) {
      std::atomic_ref<std::uint64_t> slot(slots_[i]);
      std::uint64_t held = slot.load(std::memory_order_acquire);
      if (held == 0 && slot.compare_exchange_strong(held, mine, std::memory_order_release, std::memory_order_acquire))
        break;
      if (SlotHolds(held, e.hash, key, e.keyLength)) break;
    }
  }
}

void QtPolygonRaster::MarkSeen() {
  // (A key that came twice sets its bit twice.)
  for (const Job& job : queue_.jobs) {
    const std::size_t bit = SeenBit(job.hash);
    seen_[bit / 64] |= std::uint64_t{1} << (bit % 64);
  }
}

void QtPolygonRaster::Commit() {
  if (queue_.jobs.empty()) return;
  if (Reserve(true)) {
    CopyKept(0, queue_.jobs.size());
    IndexKept();
    batch_ = SIZE_MAX;
    return;
  }
  // More than the arenas hold: kept one by one, compacting as they fill.
  for (const Job& job : queue_.jobs) {
    if (job.worker < 0) continue;  // not worked out (a task threw)
    const double* key = queue_.jobKeys.data() + job.key;
    // A shape queued twice before its cover was kept is kept once.
    if (Lookup(job.hash, key, job.keyLength) >= 0) continue;
    if (runs_.size() > kMaxRuns || entries_.size() >= kMaxEntries || keys_.size() > kMaxKeys) Compact();
    const Place& p = job.place;
    const Entry e{job.hash,
                  static_cast<std::uint32_t>(keys_.size()),
                  job.keyLength,
                  static_cast<std::uint32_t>(runs_.size()),
                  job.runCount,
                  p.x0,
                  p.boxY0,
                  p.boxWidth,
                  p.boxHeight,
                  ++uses_};
    keys_.insert(keys_.end(), key, key + job.keyLength);
    const std::vector<Run>& runs = threads_[static_cast<std::size_t>(job.worker)].runs;
    runs_.insert(runs_.end(), runs.begin() + job.run, runs.begin() + job.run + job.runCount);
    entries_.push_back(e);
    const auto index = static_cast<std::uint32_t>(entries_.size() - 1);
    if (2 * entries_.size() > slots_.size()) {
      Reindex();
    } else {
      Index(index);
    }
    next_ = index + 1;
  }
}

void QtPolygonRaster::Worker::StrokeOutline(QPointF a, QPointF b, double width) {
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double length = std::hypot(dx, dy);
  const double r = width / 2;
  const double ux = dx / length, uy = dy / length;
  const double nx = -uy, ny = ux;
  // Each cap a half circle of enough pieces that it strays less than a
  // fiftieth of a pixel from the circle.
  // (Worked out again only when the width changes: a figure's sides share
  // a few widths.)
  if (width != halfCircleWidth) {
    const double step = 2 * std::acos(std::max(0.0, 1 - 0.02 / r));
    halfCirclePieces = std::clamp(static_cast<int>(std::ceil(std::numbers::pi / step)), 2, 64);
    halfCircleWidth = width;
  }
  const int pieces = halfCirclePieces;
  if (pieces != static_cast<int>(halfCircle.size()) - 1) {
    halfCircle.clear();
    for (int i = 0; i <= pieces; ++i) {
      const double t = std::numbers::pi * i / pieces;
      halfCircle.emplace_back(std::cos(t), std::sin(t));
    }
  }
  stroke.clear();
  for (int end = 0; end < 2; ++end) {
    const QPointF c = end == 0 ? b : a;
    const double sr = end == 0 ? r : -r;  // the cap at a faces backwards
    for (const QPointF& u : halfCircle)
      stroke.emplace_back(c.x() + sr * (u.x() * nx + u.y() * ux), c.y() + sr * (u.x() * ny + u.y() * uy));
  }
}

namespace {
std::size_t Hash(const double* k, std::size_t length) {
  // The bits of each value mixed in, with both zeros as one (the keys
  // compare as numbers).
  std::uint64_t h = length;
  for (const double v : std::span(k, length)) {
    const std::uint64_t bits = v == 0 ? 0 : std::bit_cast<std::uint64_t>(v);
    h = (h ^ bits) * 0x9e3779b97f4a7c15ULL;
    h ^= h >> 31;
  }
  h *= 0xbf58476d1ce4e5b9ULL;
  return static_cast<std::size_t>(h ^ (h >> 29));
}
}  // namespace

long QtPolygonRaster::Find() {
  auto use = [&](std::size_t e) {
    entries_[e].used = ++uses_;
    next_ = e + 1;
    return static_cast<long>(e);
  };
  // Shapes come back in the order they were drawn: try the entry after the
  // last one found before the table.
  const double* key = queue_.jobKeys.data() + keyAt_;
  const std::size_t length = keyEnd_ - keyAt_;
  if (next_ < entries_.size()) {
    const Entry& e = entries_[next_];
    if (e.keyLength == length && std::equal(key, key + length, keys_.begin() + e.key)) return use(next_);
  }
  hash_ = Hash(key, length);
  const long e = Lookup(hash_, key, length);
  return e < 0 ? e : use(static_cast<std::size_t>(e));
}

long QtPolygonRaster::Lookup(std::size_t h, const double* key, std::size_t length) {
  if (slots_.empty() || !Seen(h)) return -1;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = h & mask; slots_[i] != 0; i = (i + 1) & mask)
    if (SlotHolds(slots_[i], h, key, length)) return static_cast<std::uint32_t>(slots_[i]) - 1;
  return -1;
}

bool QtPolygonRaster::SlotHolds(std::uint64_t slot, std::size_t h, const double* key, std::size_t length) const {
  if ((slot & ~std::uint64_t{0xffffffff}) != Tag(h)) return false;
  const auto entry = static_cast<std::uint32_t>(slot) - 1;
  const Entry& e = entries_[entry];
  if (e.hash != h || e.keyLength != length) return false;
  // The keys being kept are read where their jobs hold them.
  const double* kept = entry >= batch_ ? queue_.jobKeys.data() + queue_.jobs[entry - batch_].key : keys_.data() + e.key;
  return std::equal(key, key + length, kept);
}

void QtPolygonRaster::Reindex(std::size_t indexed, std::size_t room) {
  // A power of two at least four times the entries, so that the mask finds
  // a slot and probes stay short.
  std::size_t size = std::max<std::size_t>(1024, slots_.size());
  while (size < 4 * room) size *= 2;
  slots_.assign(size, 0);
  seen_.assign(kSeenBits / 64, 0);
  for (std::uint32_t i = 0; i < indexed; ++i) Index(i);
}
void QtPolygonRaster::Index(std::uint32_t entry) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = entries_[entry].hash & mask;
  while (slots_[i] != 0) i = (i + 1) & mask;
  slots_[i] = Tag(entries_[entry].hash) | (entry + 1);
  seen_[SeenBit(entries_[entry].hash) / 64] |= std::uint64_t{1} << (SeenBit(entries_[entry].hash) % 64);
}

void QtPolygonRaster::Compact() {
  // In place, moving the kept covers down in their order: the arenas keep
  // their room, so that refilling them neither copies nor faults in pages.
  auto recent = [this](const Entry& e) { return e.used + kRecentUses >= uses_; };
  std::size_t keptRuns = 0, keptEntries = 0, keptKeys = 0;
  for (const Entry& e : entries_)
    if (recent(e)) {
      keptRuns += e.runCount;
      keptKeys += e.keyLength;
      ++keptEntries;
    }
  // A figure too big to keep whole starts again from nothing.
  const bool none = keptRuns > kMaxRuns / 2 || keptEntries > kMaxEntries / 2 || keptKeys > kMaxKeys / 2;
  std::size_t keys = 0, runs = 0, entries = 0;
  for (const Entry& e : entries_) {
    if (none || !recent(e)) continue;
    Entry kept = e;
    kept.key = static_cast<std::uint32_t>(keys);
    kept.run = static_cast<std::uint32_t>(runs);
    std::copy(keys_.begin() + e.key, keys_.begin() + e.key + e.keyLength, keys_.begin() + static_cast<std::ptrdiff_t>(keys));
    std::copy(runs_.begin() + e.run, runs_.begin() + e.run + e.runCount, runs_.begin() + static_cast<std::ptrdiff_t>(runs));
    keys += e.keyLength;
    runs += e.runCount;
    entries_[entries++] = kept;
  }
  keys_.resize(keys);
  runs_.resize(runs);
  entries_.resize(entries);
  Reindex();
  next_ = 0;
}

bool QtPolygonRaster::Locate(const std::vector<QPointF>& p, long maxCells, Place& place) const {
  if (p.size() < 3) return false;
  double minX = p[0].x(), maxX = minX, minY = p[0].y(), maxY = minY;
  for (const QPointF& q : p) {
    minX = std::min(minX, q.x());
    maxX = std::max(maxX, q.x());
    minY = std::min(minY, q.y());
    maxY = std::max(maxY, q.y());
  }
  return Locate(minX, maxX, minY, maxY, maxCells, place);
}

bool QtPolygonRaster::Locate(double minX, double maxX, double minY, double maxY, long maxCells, Place& place) const {
  // Far-off or huge shapes go to Qt (which also clips them first).
  // (The least values are at most the greatest.)
  if (!std::isfinite(minX + maxX + minY + maxY) || minX < -1e6 || maxX > 1e6 || minY < -1e6 || maxY > 1e6)
    return false;
  // Floors and ceilings of values so bounded, cheaper than the library's.
  auto floor = [](double v) {
    const int t = static_cast<int>(v);
    return t - (v < t ? 1 : 0);
  };
  auto ceil = [](double v) {
    const int t = static_cast<int>(v);
    return t + (v > t ? 1 : 0);
  };
  const int x0 = floor(minX), y0 = floor(minY);
  const int x1 = ceil(maxX), y1 = ceil(maxY);
  const int rows = y1 - y0;
  int width = x1 - x0 + 2;
  // What is drawn this way depends on the whole shape's size, not on the
  // part of it the image shows.
  if (rows <= 0 || rows > 65535 || width > 65535 || static_cast<long>(rows) * width > maxCells) return false;
  // Only the rows and the columns up to the right edge of the image are
  // worked out: a row's cover does not depend on the rows around it, nor a
  // cell's on the cells to its right, so the cells kept come out exactly as
  // with the whole shape worked out.  The columns left of the image add to
  // the cover of those on their right and are worked out too.
  place = Place{};
  place.x0 = x0;
  place.y0 = y0;
  place.rowLo = std::max(0, -y0);
  place.rowHi = std::min(rows, limitH_ - y0);
  place.boxY0 = y0 + place.rowLo;
  const int shownWidth = limitW_ - x0;  // cells left of the image's right edge
  if (place.rowLo >= place.rowHi || shownWidth <= 0 || x1 <= 0) return true;  // nothing of it shows
  // Cells right of the image's edge all go to one cell past it (the sink),
  // which is never read.
  place.sink = shownWidth < width ? shownWidth : INT_MAX;
  if (place.sink != INT_MAX) width = place.sink + 1;
  place.width = width;
  place.boxWidth = std::min(width, shownWidth);
  place.boxHeight = place.rowHi - place.rowLo;
  return true;
}

void QtPolygonRaster::Worker::Compute(const QPointF* p, std::size_t n, const Place& place) {
  width = place.width;
  rowLo = place.rowLo;
  rowHi = place.rowHi;
  sink = place.sink;
  const int shownRows = place.rowHi - place.rowLo;
  const auto count = static_cast<std::size_t>(shownRows) * static_cast<std::size_t>(width);
  // Four more, which NextWritten may read past the last row.
  if (cells.size() < count + 4) cells.resize(count + 4, 0.f);
  rowFirst.assign(static_cast<std::size_t>(shownRows), INT_MAX);
  rowLast.assign(static_cast<std::size_t>(shownRows), -1);

  const double x0 = place.x0, y0 = place.y0;
  for (std::size_t i = 0; i < n; ++i) {
    const QPointF& a = p[i];
    const QPointF& b = p[i + 1 < n ? i + 1 : 0];
    if (sink == INT_MAX) AddEdge<false>(a.x() - x0, a.y() - y0, b.x() - x0, b.y() - y0);
    else AddEdge<true>(a.x() - x0, a.y() - y0, b.x() - x0, b.y() - y0);
  }

  for (int r = 0; r < shownRows; ++r) {
    float* row = cells.data() + static_cast<std::size_t>(r) * width;
    const int first = rowFirst[static_cast<std::size_t>(r)], written = rowLast[static_cast<std::size_t>(r)];
    const int last = std::min(written, sink - 1);
    // Cover changes only in cells an edge crossed: between them it holds,
    // and makes one run.
    float cover = 0;
    for (int x = first; x <= last;) {
      cover += row[x];
      row[x] = 0;
      // (A side's cells mostly lie side by side: the next is tried first.)
      const int end = x + 1 <= last && row[x + 1] != 0 ? x + 1 : NextWritten(row, x + 1, last);
      const auto level = static_cast<std::uint8_t>(std::min(1.f, std::fabs(cover)) * 255.f + 0.5f);
      if (level != 0)
        runs.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(r), static_cast<std::uint16_t>(end - x), level});
      x = end;
    }
    if (written > last) std::fill(row + std::max(first, last + 1), row + written + 1, 0.f);
  }
}

template <bool kSunk>
void QtPolygonRaster::Worker::AddEdge(double ax, double ay, double bx, double by) {
  if (ay == by) return;
  double dir = 1;
  if (ay > by) {
    std::swap(ax, bx);
    std::swap(ay, by);
    dir = -1;
  }
  const double dxdy = (bx - ax) / (by - ay);
  // Both ends lie at or below the shape's top: floor and ceiling of
  // non-negative values, cheaper than the library's.
  const int first = static_cast<int>(ay);
  const int byTrunc = static_cast<int>(by);
  const int end = byTrunc + (byTrunc < by ? 1 : 0);
  const int sink = this->sink;
  // The column a cell at c adds to: its own, or the sink for those right of
  // the image (only when the shape reaches past it).
  auto at = [sink](int c) __attribute__((always_inline)) { return kSunk ? std::min(c, sink) : c; };
  // In locals: the row bounds written below are ints, which the members'
  // could otherwise be for all the compiler knows.
  const std::size_t width = static_cast<std::size_t>(this->width);
  const int rowLo = this->rowLo, rowHi = this->rowHi;
  float* const cells = this->cells.data();
  int* const firsts = rowFirst.data();
  int* const lasts = rowLast.data();
  // The cover the edge adds in row y (one of those worked out), which it
  // enters at x and leaves at next, having gone down d (signed).
  auto cross = [&](int y, double x, double next, double d) __attribute__((always_inline)) {
    float* const row = cells + static_cast<std::size_t>(y - rowLo) * width;
    int* const rowFirst = firsts + (y - rowLo);
    int* const rowLast = lasts + (y - rowLo);
    // Cells are never left of 0; rounding must not take an end there.
    const double lo = std::max(0.0, std::min(x, next)), hi = std::max(0.0, std::max(x, next));
    // Floor and ceiling of non-negative values, cheaper than the library's.
    const int loI = static_cast<int>(lo), hiTrunc = static_cast<int>(hi);
    const int hiI = hiTrunc + (hiTrunc < hi ? 1 : 0);
    const double loFloor = loI, hiCeil = hiI;
    if (hiI <= loI + 1) {
      // Within one column: the share right of the edge's mean x.
      const double mid = 0.5 * (x + next) - loFloor;
      row[at(loI)] += static_cast<float>(d - d * mid);
      row[at(loI + 1)] += static_cast<float>(d * mid);
      *rowFirst = std::min(*rowFirst, at(loI));
      *rowLast = std::max(*rowLast, at(loI + 1));
    } else {
      // Across columns: the area left of the edge grows quadratically in
      // the end columns and linearly between.
      const double s = 1 / (hi - lo);
      const double loFrac = lo - loFloor;
      const double a0 = 0.5 * s * (1 - loFrac) * (1 - loFrac);
      const double hiFrac = hi - hiCeil + 1;
      const double am = 0.5 * s * hiFrac * hiFrac;
      row[at(loI)] += static_cast<float>(d * a0);
      if (hiI == loI + 2) {
        row[at(loI + 1)] += static_cast<float>(d * (1 - a0 - am));
      } else {
        const double a1 = s * (1.5 - loFrac);
        row[at(loI + 1)] += static_cast<float>(d * (a1 - a0));
        const auto mean = static_cast<float>(d * s);
        for (int c = loI + 2, stop = at(hiI - 1); c < stop; ++c) row[c] += mean;
        const double a2 = a1 + (hiI - loI - 3) * s;
        row[at(hiI - 1)] += static_cast<float>(d * (1 - a2 - am));
      }
      row[at(hiI)] += static_cast<float>(d * am);
      *rowFirst = std::min(*rowFirst, at(loI));
      *rowLast = std::max(*rowLast, at(hiI));
    }
  };
  auto shown = [rowLo, rowHi](int y) { return y >= rowLo && y < rowHi; };
  // The first and last rows may be partly crossed; those between are
  // crossed whole, a step of dxdy each.  Rows not worked out still step x,
  // so that the rows after them see the same x.
  double x = ax;
  double dy = std::min<double>(first + 1, by) - ay;
  double next = x + dxdy * dy;
  if (shown(first)) cross(first, x, next, dy * dir);
  if (end - first == 1) return;
  x = next;
  int y = first + 1;
  const int between = std::min(end - 1, rowHi);
  for (const int skipped = std::min(rowLo, between); y < skipped; ++y) {
    next = x + dxdy;
    x = next;
  }
  for (; y < between; ++y) {
    next = x + dxdy;
    cross(y, x, next, dir);
    x = next;
  }
  if (!shown(end - 1)) return;
  dy = by - (end - 1);
  cross(end - 1, x, x + dxdy * dy, dy * dir);
}
