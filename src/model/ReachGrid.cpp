#include "model/ReachGrid.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "app/Globals.h"
#include "model/KeyTable.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "render/CustomCanvas1.h"

namespace {

ReachGrid::Scope* gScope = nullptr;
// Whether the last search was left out.
bool gLeft = false;

// A little more than the distances compared, against their rounding.
double Slack(double size, const BasicPoint& p) { return 1e-9 * (1 + size + std::fabs(p.x) + std::fabs(p.y)); }

bool Finite(double v) { return std::isfinite(v); }

// Square cells over a box, each listing entries by their index.
struct Cells {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0, side = 1;
  std::int32_t columns = 0, rows = 0;
  std::vector<std::uint32_t> at;
  std::vector<std::uint32_t> in;

  // Over the box, about `per` cells an entry of n, none narrower than least.
  void Lay(double ax, double ay, double bx, double by, std::size_t n, double per, double least) {
    x0 = ax;
    y0 = ay;
    x1 = bx;
    y1 = by;
    const double width = x1 - x0, height = y1 - y0;
    side = std::max({std::sqrt(width * height / (per * static_cast<double>(std::max<std::size_t>(n, 1)))), least,
                     width / 2048, height / 2048});
    if (!(side > 0) || !Finite(side)) side = std::max({width, height, 1.0});
    columns = static_cast<std::int32_t>(std::min(2048.0, std::floor(width / side) + 1));
    rows = static_cast<std::int32_t>(std::min(2048.0, std::floor(height / side) + 1));
  }
  std::size_t Count() const { return static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows); }
  bool Holds(const BasicPoint& p) const { return columns > 0 && p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
  // Clamped before it is cut to an integer, which is its floor then: no
  // call to floor.
  std::int32_t Column(double x) const {
    return static_cast<std::int32_t>(std::clamp((x - x0) / side, 0.0, static_cast<double>(columns - 1)));
  }
  std::int32_t Row(double y) const {
    return static_cast<std::int32_t>(std::clamp((y - y0) / side, 0.0, static_cast<double>(rows - 1)));
  }
  std::size_t Cell(std::int32_t column, std::int32_t row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column);
  }
  // The entries (cell, index) listed by cell; next is scratch.
  void Index(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& entries, std::vector<std::uint32_t>& next) {
    const std::size_t cells = Count();
    at.assign(cells + 1, 0);
    for (const auto& e : entries) ++at[e.first + 1];
    for (std::size_t k = 0; k < cells; ++k) at[k + 1] += at[k];
    in.resize(entries.size());
    next.assign(at.begin(), at.end() - 1);
    for (const auto& [cell, id] : entries) in[next[cell]++] = id;
  }
};

// The square of p's distance to the segment from a to b.
double SegmentDistance2(const BasicPoint& p, const BasicPoint& a, const BasicPoint& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = p.x - (a.x + t * dx), ey = p.y - (a.y + t * dy);
  return ex * ex + ey * ey;
}

}  // namespace

// The points of the shapes (a point being its own), by cell, in two
// layers: the still one, made once and kept from grid to grid of the same
// list while its points stay, and the one of the points that moved since
// (a slid figure's), made for each grid.  A point that moved is marked
// gone in the still layer.
struct ReachGrid::Pulls {
  struct Pull {
    BasicPoint p;
    const Point* point;
    std::int32_t at;
  };
  // A pull as a layer holds it.
  struct Spot {
    BasicPoint p;
    const Point* point;
    std::int32_t at;
    bool gone;
  };
  struct Layer {
    // In the order of their cells: a cell's entries are read in a row.
    std::vector<Spot> spots;
    Cells cells;
    // Scratch of Make, kept against an allocation at every grid.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> entries;
    std::vector<std::uint32_t> next;
    // From the pulls of from, which keeps its order; in, by cell, the
    // indices in from.
    void Make(const std::vector<Pull>& from, double md);
  };
  // What the still layer was made of: the list's pulls in its order, and
  // where each lies in the layer.
  const ObjectsList* list = nullptr;
  double md = 0;
  std::vector<Pull> order;
  std::vector<std::uint32_t> slot;
  // The spots of the still layer marked gone, by the last grid.
  std::vector<std::uint32_t> gone;
  Layer still, moved;
  // The list's pulls for a new still layer, and those that moved.
  std::vector<Pull> now, away;
  // What each vertex's search asks, while the grid lives, by vertex: the
  // number of its list.  A vertex of many shapes is asked once.
  KeyTable<std::uint64_t> nearest;

  void Make(const ObjectsList& l, double md);
  // Gives put(list position, square of the distance) each pull of layer
  // within reach of p, but v's.
  template <class Put>
  void Scan(const Layer& layer, const BasicPoint& p, const Point* v, double reach, Put&& put) const;
};

// The reaches of the shapes but the points: the places within r of the
// segment from a to b, or of the point a; by cell, but those reaching
// everywhere.
struct ReachGrid::Reaches {
  struct Reach {
    std::int32_t at;
    bool segment;
    BasicPoint a, b;
    double r;
    double x0, y0, x1, y1;
  };
  std::vector<Reach> reaches;
  std::vector<std::int32_t> everywhere;
  Cells cells;

  enum class Extent { Bounded, Everywhere, Nowhere };
  static Extent Of(Shape& s, std::int32_t at, double md, Reach& reach);
  Reaches(const ObjectsList& list, double md);
};

ReachGrid::Reaches::Extent ReachGrid::Reaches::Of(Shape& s, std::int32_t at, double md, Reach& reach) {
  reach.at = at;
  reach.segment = false;
  if (s.IsKindOf(ShapeKind::Droite)) {
    // Lines and half-lines have no end on one side at least.
    if (s.DroiteKind() != 2) return Extent::Everywhere;
    if (s.Points.size() < 2 || !s.Points[0] || !s.Points[1]) return Extent::Nowhere;
    reach.segment = true;
    reach.a = s.Points[0]->Bpt;
    reach.b = s.Points[1]->Bpt;
    reach.r = md + Slack(md + reach.a.Distance(reach.b), reach.a) + Slack(0, reach.b);
    reach.x0 = std::min(reach.a.x, reach.b.x) - reach.r;
    reach.x1 = std::max(reach.a.x, reach.b.x) + reach.r;
    reach.y0 = std::min(reach.a.y, reach.b.y) - reach.r;
    reach.y1 = std::max(reach.a.y, reach.b.y) + reach.r;
  } else {
    if (s.IsKindOf(ShapeKind::Bande) || s.IsKindOf(ShapeKind::Secteur)) return Extent::Everywhere;
    const std::optional<BasicPoint> g = s.GetGravityCenter();
    if (!g) return Extent::Nowhere;
    const double radius = s.GetBoundingRadius();
    reach.a = *g;
    reach.r = radius + md + Slack(radius + md, *g);
    reach.x0 = g->x - reach.r;
    reach.x1 = g->x + reach.r;
    reach.y0 = g->y - reach.r;
    reach.y1 = g->y + reach.r;
  }
  return Finite(reach.x0 + reach.x1 + reach.y0 + reach.y1) ? Extent::Bounded : Extent::Everywhere;
}

ReachGrid::Reaches::Reaches(const ObjectsList& list, double md) {
  std::vector<Reach> all;
  for (std::int64_t i = 1; i < list.count(); ++i) {
    Shape* s = list.item(i);
    if (!s || s->Hidden || s->IsPointClass()) continue;
    Reach reach{};
    switch (Of(*s, static_cast<std::int32_t>(i), md, reach)) {
      case Extent::Bounded: all.push_back(reach); break;
      case Extent::Everywhere: everywhere.push_back(static_cast<std::int32_t>(i)); break;
      case Extent::Nowhere: break;
    }
  }
  if (all.empty()) return;
  double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
  for (const Reach& r : all) {
    x0 = std::min(x0, r.x0);
    y0 = std::min(y0, r.y0);
    x1 = std::max(x1, r.x1);
    y1 = std::max(y1, r.y1);
  }
  // A segment's reach covers few more cells than its length in cells.
  cells.Lay(x0, y0, x1, y1, all.size(), 4, 2 * md);
  const std::size_t count = cells.Count();
  // A shape over many cells is asked everywhere instead; a segment across
  // the plane covers a few rows and columns of them.
  const std::size_t most = std::max<std::size_t>(64, count / 64);
  const std::size_t mostOnSegment = std::max(most, 8 * static_cast<std::size_t>(cells.columns + cells.rows));
  std::vector<std::pair<std::uint32_t, std::uint32_t>> in;
  in.reserve(all.size() * 8);
  reaches.reserve(all.size());
  for (const Reach& r : all) {
    const std::int32_t c0 = cells.Column(r.x0), c1 = cells.Column(r.x1), r0 = cells.Row(r.y0), r1 = cells.Row(r.y1);
    const auto id = static_cast<std::uint32_t>(reaches.size());
    const std::size_t first = in.size();
    auto add = [&](std::int32_t row, std::int32_t from, std::int32_t to) {
      for (std::int32_t c = from; c <= to; ++c) in.emplace_back(static_cast<std::uint32_t>(cells.Cell(c, row)), id);
    };
    bool wide = false;
    if (!r.segment) {
      wide = static_cast<std::size_t>(c1 - c0 + 1) * static_cast<std::size_t>(r1 - r0 + 1) > most;
      for (std::int32_t row = r0; row <= r1 && !wide; ++row) add(row, c0, c1);
    } else {
      // Row by row: in each row, the columns of the part of the segment
      // within its reach of the row's band, widened by its reach.  The
      // first and last rows keep all the columns of its box, against a
      // part missed by rounding.
      const BasicPoint d = r.b - r.a;
      for (std::int32_t row = r0; row <= r1 && !wide; ++row) {
        if (row == r0 || row == r1) {
          add(row, c0, c1);
        } else {
          const double lo = cells.y0 + row * cells.side - r.r, hi = cells.y0 + (row + 1) * cells.side + r.r;
          double t0 = 0, t1 = 1;
          if (d.y != 0) {
            const double ta = (lo - r.a.y) / d.y, tb = (hi - r.a.y) / d.y;
            t0 = std::max(0.0, std::min(ta, tb));
            t1 = std::min(1.0, std::max(ta, tb));
          }
          if (t0 <= t1) {
            const double xa = r.a.x + t0 * d.x, xb = r.a.x + t1 * d.x;
            add(row, std::max(c0, cells.Column(std::min(xa, xb) - r.r)),
                std::min(c1, cells.Column(std::max(xa, xb) + r.r)));
          }
        }
        wide = in.size() - first > mostOnSegment;
      }
    }
    if (wide) {
      in.resize(first);
      everywhere.push_back(r.at);
      continue;
    }
    reaches.push_back(r);
  }
  std::vector<std::uint32_t> next;
  cells.Index(in, next);
}

struct ReachGrid::Spare {
  std::vector<Reach> known;
  std::vector<std::int64_t> shapes;
  std::vector<std::uint64_t> keys;
  std::vector<Asked> asked;
};

ReachGrid::Spare& ReachGrid::Spares() {
  static Spare spare;
  return spare;
}

void ReachGrid::Pulls::Layer::Make(const std::vector<Pull>& from, double md) {
  spots.clear();
  cells.columns = cells.rows = 0;
  if (from.empty()) return;
  double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
  for (const Pull& q : from) {
    x0 = std::min(x0, q.p.x);
    y0 = std::min(y0, q.p.y);
    x1 = std::max(x1, q.p.x);
    y1 = std::max(y1, q.p.y);
  }
  cells.Lay(x0, y0, x1, y1, from.size(), 1, md / 2);
  entries.clear();
  for (std::size_t k = 0; k < from.size(); ++k)
    entries.emplace_back(static_cast<std::uint32_t>(cells.Cell(cells.Column(from[k].p.x), cells.Row(from[k].p.y))),
                         static_cast<std::uint32_t>(k));
  cells.Index(entries, next);
  spots.reserve(from.size());
  for (const std::uint32_t k : cells.in) spots.push_back({from[k].p, from[k].point, from[k].at, false});
}

void ReachGrid::Pulls::Make(const ObjectsList& l, double d) {
  nearest.clear();
  away.clear();
  now.clear();
  // While the list's pulls are those of the still layer, in order, only
  // the ones that moved are kept; at the first that differs, the list's
  // pulls are gathered for a new still layer.
  bool same = list == &l && md == d;
  // Only the moved ones are marked.
  for (const std::uint32_t j : gone) still.spots[j].gone = false;
  gone.clear();
  std::size_t k = 0;
  // The list's entries read in place: every step reads them all.
  const auto items = l.Objects.data();
  const std::int64_t count = l.count();
  for (std::int64_t i = 1; i < count; ++i) {
    Shape* s = items[i];
    if (!s || s->Hidden) continue;
    const auto at = static_cast<std::int32_t>(i);
    // A point is its own pull.
    Point* const q = s->ThisPoint();
    Point* const* from = q ? &q : s->Childs.data();
    Point* const* to = q ? &q + 1 : s->Childs.data() + s->Childs.size();
    for (; from != to; ++from) {
      const Point* c = *from;
      if (!c) continue;
      const BasicPoint& p = c->Bpt;
      if (same && k < order.size() && order[k].point == c && order[k].at == at) {
        // Where it was: it stays in the still layer.
        if (order[k].p == p) {
          ++k;
          continue;
        }
        if (Finite(p.x) && Finite(p.y)) {
          still.spots[slot[k]].gone = true;
          gone.push_back(slot[k]);
          away.push_back({p, c, at});
          ++k;
          continue;
        }
      }
      // A point at no place attracts nothing.
      if (!Finite(p.x) || !Finite(p.y)) continue;
      if (same) {
        same = false;
        now.reserve(2 * static_cast<std::size_t>(std::max<std::int64_t>(l.count(), 0)));
        for (std::size_t j = 0; j < k; ++j) now.push_back({order[j].point->Bpt, order[j].point, order[j].at});
      }
      now.push_back({p, c, at});
    }
  }
  // Past half of them moved, a new still layer costs less to read.
  if (same && k == order.size() && 2 * away.size() <= k) {
    moved.Make(away, md);
    return;
  }
  if (same)
    for (std::size_t j = 0; j < k; ++j) now.push_back({order[j].point->Bpt, order[j].point, order[j].at});
  list = &l;
  md = d;
  std::swap(order, now);
  gone.clear();
  still.Make(order, md);
  slot.resize(order.size());
  for (std::size_t j = 0; j < still.cells.in.size(); ++j) slot[still.cells.in[j]] = static_cast<std::uint32_t>(j);
  moved.Make({}, md);
}

std::unique_ptr<ReachGrid::Pulls>& ReachGrid::KeptPulls() {
  static std::unique_ptr<Pulls> kept;
  return kept;
}

ReachGrid::ReachGrid(const ObjectsList& list, double md) : list_(&list), md_(md) {
  Spare& spare = Spares();
  known_ = std::move(spare.known);
  known_.clear();
  shapes_ = std::move(spare.shapes);
  shapes_.clear();
  keys_ = std::move(spare.keys);
  keys_.clear();
  asked_ = std::move(spare.asked);
  asked_.clear();
  pulls_ = std::move(KeptPulls());
  if (!pulls_) pulls_ = std::make_unique<Pulls>();
  pulls_->Make(list, md);
}

ReachGrid::~ReachGrid() {
  Spare& spare = Spares();
  if (known_.capacity() > spare.known.capacity()) spare.known = std::move(known_);
  if (shapes_.capacity() > spare.shapes.capacity()) spare.shapes = std::move(shapes_);
  if (keys_.capacity() > spare.keys.capacity()) spare.keys = std::move(keys_);
  if (asked_.capacity() > spare.asked.capacity()) spare.asked = std::move(asked_);
  if (!KeptPulls()) KeptPulls() = std::move(pulls_);
}

ReachGrid::Scope::Scope() {
  if (!gScope) gScope = this;
}

ReachGrid::Scope::~Scope() {
  if (gScope == this) gScope = nullptr;
}

const ReachGrid* ReachGrid::During(const ObjectsList& list, double md) {
  if (!gScope) return nullptr;
  if (!gScope->grid_) gScope->grid_ = std::make_unique<ReachGrid>(list, md);
  return &gScope->grid_->List() == &list ? gScope->grid_.get() : nullptr;
}

template <class Put>
void ReachGrid::Pulls::Scan(const Layer& layer, const BasicPoint& p, const Point* v, double reach, Put&& put) const {
  const Cells& cells = layer.cells;
  if (cells.columns == 0) return;
  if (p.x < cells.x0 - reach || p.x > cells.x1 + reach || p.y < cells.y0 - reach || p.y > cells.y1 + reach) return;
  const std::int32_t c0 = cells.Column(p.x - reach), c1 = cells.Column(p.x + reach);
  const std::int32_t r0 = cells.Row(p.y - reach), r1 = cells.Row(p.y + reach);
  const double reach2 = reach * reach;
  const Spot* const spots = layer.spots.data();
  for (std::int32_t row = r0; row <= r1; ++row) {
    const std::uint32_t to = cells.at[cells.Cell(c1, row) + 1];
    for (std::uint32_t j = cells.at[cells.Cell(c0, row)]; j < to; ++j) {
      const Spot& q = spots[j];
      // The square of the distance as the point's attraction measures it
      // (BasicPoint::Distance), most spots read lying beyond reach.
      const double dx = p.x - q.p.x, dy = p.y - q.p.y;
      const double d2 = dx * dx + dy * dy;
      if (d2 <= reach2 && !q.gone && q.point != v) put(q.at, d2);
    }
  }
}

void ReachGrid::Pulling(const BasicPoint& p, const Point* v, std::vector<Pull>& out) const {
  if (!Finite(p.x) || !Finite(p.y)) return;
  const double reach = md_ + Slack(md_, p);
  auto put = [&](std::int32_t at, double d2) { out.push_back({at, std::sqrt(d2)}); };
  pulls_->Scan(pulls_->still, p, v, reach, put);
  pulls_->Scan(pulls_->moved, p, v, reach, put);
}

std::uint32_t ReachGrid::Nearest(const Point& v) const {
  const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&v));
  // A vertex asked at its own place again finds what it found.
  const std::uint64_t* known = pulls_->nearest.find(key);
  if (known && asked_[*known].p == v.Bpt) return static_cast<std::uint32_t>(*known);
  const auto start = static_cast<std::uint32_t>(keys_.size());
  const BasicPoint& p = v.Bpt;
  if (Finite(p.x) && Finite(p.y)) {
    const double reach = md_ + Slack(md_, p);
    // Point::ScoreAt, the canvas's scale read once.
    const double scaling = Globals::can ? Globals::can->scaling : 0;
    auto put = [&](std::int32_t at, double d2) {
      keys_.push_back(Key(at, std::max(static_cast<std::int64_t>(10000 - scaling * std::sqrt(d2)), kOutline)));
    };
    pulls_->Scan(pulls_->still, p, &v, reach, put);
    pulls_->Scan(pulls_->moved, p, &v, reach, put);
  }
  const auto count = static_cast<std::uint32_t>(keys_.size()) - start;
  const auto list = static_cast<std::uint32_t>(asked_.size());
  asked_.push_back({p, start, count, FirstThree(keys_.data() + start, count)});
  pulls_->nearest.assign(key, list);
  return list;
}

ReachGrid::Least::Least() : outer_(least_) {}

ReachGrid::Least::~Least() {
  least_ = outer_;
  gLeft = false;
}

void ReachGrid::Least::Set(std::int64_t least) { least_ = least; }

bool ReachGrid::Least::Left() { return std::exchange(gLeft, false); }

bool ReachGrid::LeavesOutBelow(const Shape& s) {
  if (!gScope || !s.objects || !Globals::can) return false;
  const ReachGrid* grid = During(*s.objects, Globals::can->MagneticDist);
  if (!grid || grid->MayScore(s, least_)) return false;
  gLeft = true;
  return true;
}

bool ReachGrid::MayScore(const Shape& s, std::int64_t least) const {
  const double md = md_;
  const double scaling = Globals::can ? Globals::can->scaling : 0;
  const Pulls& pulls = *pulls_;
  for (const Point* v : s.Points) {
    if (!v) continue;
    const BasicPoint& p = v->Bpt;
    if (!Finite(p.x) || !Finite(p.y)) continue;
    // Nearest's reach and scores; a point scores least only within
    // (10000 - least) / scaling, and half a score more covers the rounding.
    const double reach = md + Slack(md, p);
    const double reach2 = reach * reach;
    const double within = scaling > 0 ? std::min(reach, (10000.5 - static_cast<double>(least)) / scaling) : reach;
    bool found = false;
    auto put = [&](std::int32_t, double d2) {
      found = found ||
              (d2 <= reach2 && std::max(static_cast<std::int64_t>(10000 - scaling * std::sqrt(d2)), kOutline) >= least);
    };
    pulls.Scan(pulls.still, p, v, within, put);
    pulls.Scan(pulls.moved, p, v, within, put);
    if (found) return true;
  }
  return false;
}

std::uint32_t ReachGrid::FirstThree(std::uint64_t* keys, std::uint32_t count) {
  if (count < 2) return count;
  // The three highest and their places, in one pass: most are below the
  // third.  Every key is above 0, which marks a place not taken yet.
  std::uint64_t t0 = keys[0], t1 = 0, t2 = 0;
  std::uint32_t i0 = 0, i1 = 0, i2 = 0;
  for (std::uint32_t j = 1; j < count; ++j) {
    const std::uint64_t x = keys[j];
    if (x <= t2) continue;
    if (x <= t1) {
      t2 = x;
      i2 = j;
    } else {
      t2 = t1;
      i2 = i1;
      if (x <= t0) {
        t1 = x;
        i1 = j;
      } else {
        t1 = t0;
        i1 = i0;
        t0 = x;
        i0 = j;
      }
    }
  }
  // Each swap moves the entry in front to where a highest was, which may
  // be the place of a later one.
  std::swap(keys[0], keys[i0]);
  if (i1 == 0) i1 = i0;
  if (i2 == 0) i2 = i0;
  std::swap(keys[1], keys[i1]);
  if (count < 3) return 2;
  if (i2 == 1) i2 = i1;
  std::swap(keys[2], keys[i2]);
  return 3;
}

void ReachGrid::OrderRest(std::uint32_t list) const {
  // Past the first three, which most searches read alone, the rest at once.
  Asked& a = asked_[list];
  std::uint64_t* const keys = keys_.data() + a.start;
  std::sort(keys + a.sorted, keys + a.count, std::greater<>());
  a.sorted = a.count;
}


namespace {

bool Holds(const BasicPoint& p, const BasicPoint& a, const BasicPoint& b, bool segment, double r) {
  // Beyond the reach of the segment's box, beyond its reach: most shapes
  // asked lie far.
  if (segment && (p.x + r < std::min(a.x, b.x) || p.x - r > std::max(a.x, b.x) || p.y + r < std::min(a.y, b.y) ||
                  p.y - r > std::max(a.y, b.y)))
    return false;
  const double d2 = segment ? SegmentDistance2(p, a, b) : (p.x - a.x) * (p.x - a.x) + (p.y - a.y) * (p.y - a.y);
  return d2 <= r * r;
}

}  // namespace

const std::vector<std::int64_t>& ReachGrid::Shapes() const {
  if (!shapesMade_) {
    shapesMade_ = true;
    shapes_.reserve(static_cast<std::size_t>(std::max<std::int64_t>(list_->count(), 0)));
    for (std::int64_t i = 0; i < list_->count(); ++i)
      if (Shape* s = list_->item(i); s && !s->IsPointClass()) shapes_.push_back(i);
  }
  return shapes_;
}

const ReachGrid::Reach& ReachGrid::Known(std::int64_t at) const {
  Reach& k = known_[static_cast<std::size_t>(at)];
  if (k.kind != Kind::Unknown) return k;
  Shape* e = list_->item(at);
  k.kind = Kind::Nowhere;
  if (!e || e->Hidden || e->IsPointClass()) return k;
  Reaches::Reach r{};
  switch (Reaches::Of(*e, 0, md_, r)) {
    case Reaches::Extent::Everywhere: k.kind = Kind::Everywhere; break;
    case Reaches::Extent::Nowhere: break;
    case Reaches::Extent::Bounded: k = {r.segment ? Kind::Segment : Kind::Point, r.a, r.b, r.r}; break;
  }
  return k;
}

bool ReachGrid::MayReachFirst(std::int64_t at, const BasicPoint& p) const {
  if (known_.empty()) known_.assign(static_cast<std::size_t>(std::max<std::int64_t>(list_->count(), 0)), Reach{});
  if (at < 0 || static_cast<std::size_t>(at) >= known_.size()) return false;
  const Reach& k = Known(at);
  switch (k.kind) {
    case Kind::Everywhere: return true;
    case Kind::Point:
    case Kind::Segment: return ::Holds(p, k.a, k.b, k.kind == Kind::Segment, k.r);
    default: return false;
  }
}

bool ReachGrid::MayMeetFirst(std::int64_t at, const BasicPoint& lo, const BasicPoint& hi) const {
  if (known_.empty()) known_.assign(static_cast<std::size_t>(std::max<std::int64_t>(list_->count(), 0)), Reach{});
  if (at < 0 || static_cast<std::size_t>(at) >= known_.size()) return false;
  return Meets(Known(at), lo, hi);
}

bool ReachGrid::Within(const Reach& k, const BasicPoint& p) {
  return ::Holds(p, k.a, k.b, k.kind == Kind::Segment, k.r);
}

void ReachGrid::Reaching(const BasicPoint& p, std::vector<std::int64_t>& out) const {
  if (!reaches_) reaches_ = std::make_unique<Reaches>(*list_, md_);
  const Reaches& r = *reaches_;
  out.insert(out.end(), r.everywhere.begin(), r.everywhere.end());
  if (!r.cells.Holds(p)) return;
  const std::size_t k = r.cells.Cell(r.cells.Column(p.x), r.cells.Row(p.y));
  for (std::uint32_t j = r.cells.at[k]; j < r.cells.at[k + 1]; ++j) {
    const Reaches::Reach& e = r.reaches[r.cells.in[j]];
    if (Holds(p, e.a, e.b, e.segment, e.r)) out.push_back(e.at);
  }
}
