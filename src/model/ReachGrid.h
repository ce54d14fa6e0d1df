#pragma once
// The shapes of a list that may attract a vertex at a place, as a slid
// figure's search asks them, from grids over the plane.  A vertex is
// attracted by a shape only within that shape's reach
// (Point::PossibleAttractionWith): a segment within the attraction distance
// of it, any other shape but a point within its bounding circle widened by
// that distance; lines, half-lines, bands and sectors reach everywhere.
// And it scores more than an outline's attraction only by a point within
// that distance: the shape itself when it is a point, else one of its
// points.  So a search that asks only the shapes found here finds what a
// walk over the whole list finds.
//
// The grids hold the shapes where they stood when they were made: they
// serve while nothing moves, the scope of one step's attraction search.
// The reaches are gathered at their first question, and what a vertex
// pulls is kept from its first.  The points that stayed since the last
// grid of the same list (all but a slid figure's) are read from the layer
// that grid left, checked against the list point by point.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "geometry/BasicPoint.h"

class ObjectsList;
class Point;
class Shape;

class ReachGrid {
public:
  // The elements of list from position 1 on (the first is the axes), but
  // the hidden ones, with the attraction distance md.
  ReachGrid(const ObjectsList& list, double md);
  ~ReachGrid();
  ReachGrid(const ReachGrid&) = delete;
  ReachGrid& operator=(const ReachGrid&) = delete;

  // A shape within attraction distance of a place by one of its points,
  // and that point's distance, as BasicPoint::Distance of the place gives
  // it.
  struct Pull {
    std::int64_t at;
    double distance;
  };
  // Appends to out the list positions of the points within the attraction
  // distance of p and of the shapes with a point other than v within it,
  // each any number of times.
  void Pulling(const BasicPoint& p, const Point* v, std::vector<Pull>& out) const;
  // The score of an attraction by an outline: the only one of a shape none
  // of whose points is within reach of a vertex, the least of a near one.
  static constexpr std::int64_t kOutline = 10;
  // The shapes with a point other than v within the attraction distance of
  // v where it stands, scored by their nearest such point (never less than
  // an outline), in the order a search asks them: the highest score first,
  // then the last place.  A shape with several such points comes once for
  // each, first by its nearest.  Worked out once for each vertex, and
  // ordered only as far as the searches read: the number of its list.
  std::uint32_t Nearest(const Point& v) const;
  std::size_t NearCount(std::uint32_t list) const { return asked_[list].count; }
  // Entry k of a list, below its count, as a key that orders as the search
  // does: the score above, the list position below.
  std::uint64_t NearKey(std::uint32_t list, std::size_t k) const {
    const Asked& a = asked_[list];
    if (k >= a.sorted) OrderRest(list);
    return keys_[a.start + k];
  }
  const std::uint64_t* NearKeys(std::uint32_t list) const { return keys_.data() + asked_[list].start; }
  static std::uint64_t Key(std::int64_t at, std::int64_t score) {
    return static_cast<std::uint64_t>(score) << 32 | static_cast<std::uint32_t>(at);
  }
  static std::int64_t KeyAt(std::uint64_t key) { return static_cast<std::int64_t>(key & 0xffffffffu); }
  static std::int64_t KeyScore(std::uint64_t key) { return static_cast<std::int64_t>(key >> 32); }
  // Appends to out the list positions of the shapes, points aside, whose
  // reach may hold p, each any number of times.
  void Reaching(const BasicPoint& p, std::vector<std::int64_t>& out) const;
  // The list positions of the shapes other than points, in order: what a
  // search reads in turn.
  const std::vector<std::int64_t>& Shapes() const;
  // Whether the reach of the shape at list position at may hold p (as
  // Reaching would find it), without the grid of reaches; that reach is
  // worked out once.
  [[gnu::always_inline]] bool MayReach(std::int64_t at, const BasicPoint& p) const {
    // Inline: a slid figure's searches ask this of most shapes, most of
    // which lie far from the vertex.
    if (at < 0 || static_cast<std::size_t>(at) >= known_.size() ||
        known_[static_cast<std::size_t>(at)].kind == Kind::Unknown)
      return MayReachFirst(at, p);
    const Reach& k = known_[static_cast<std::size_t>(at)];
    switch (k.kind) {
      case Kind::Everywhere: return true;
      case Kind::Point:
        if (p.x + k.r < k.a.x || p.x - k.r > k.a.x || p.y + k.r < k.a.y || p.y - k.r > k.a.y) return false;
        return Within(k, p);
      case Kind::Segment:
        if (p.x + k.r < std::min(k.a.x, k.b.x) || p.x - k.r > std::max(k.a.x, k.b.x) ||
            p.y + k.r < std::min(k.a.y, k.b.y) || p.y - k.r > std::max(k.a.y, k.b.y))
          return false;
        return Within(k, p);
      default: return false;
    }
  }
  // Whether the reach of the shape at list position at may hold a place of
  // the box from lo to hi: false only when the box of its reach misses it,
  // when MayReach is false at every place of the box.
  [[gnu::always_inline]] bool MayMeet(std::int64_t at, const BasicPoint& lo, const BasicPoint& hi) const {
    if (at < 0 || static_cast<std::size_t>(at) >= known_.size() ||
        known_[static_cast<std::size_t>(at)].kind == Kind::Unknown)
      return MayMeetFirst(at, lo, hi);
    return Meets(known_[static_cast<std::size_t>(at)], lo, hi);
  }
  // Whether the grid of reaches is made.
  bool ReachesMade() const { return reaches_ != nullptr; }
  const ObjectsList& List() const { return *list_; }

  // While a scope lives nothing moves, and the searches of the current
  // document's shapes read one grid of their list, made at the first
  // search.  Scopes nest: an inner one takes the outer one's grid.
  class Scope {
  public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    friend class ReachGrid;
    std::unique_ptr<ReachGrid> grid_;
  };
  // The grid of list's shapes within the living scope; none outside a
  // scope, or when the scope's grid is another list's.
  static const ReachGrid* During(const ObjectsList& list, double md);

  // Within a scope, a figure's search past an attraction by a point takes
  // no shape whose search scores less than its best.  While a Least lives
  // and is set above an outline's score, a shape's search that cannot
  // score as much (none of the shape's vertices has a point other than
  // itself within the attraction distance that would) is left out: it
  // writes nothing and answers 0, and Left says so once.
  class Least {
  public:
    Least();
    ~Least();
    Least(const Least&) = delete;
    Least& operator=(const Least&) = delete;
    void Set(std::int64_t least);
    bool Left();

  private:
    std::int64_t outer_;
  };
  // Whether the search of s is left out, as Shape::Magnetisme asks first.
  static bool LeavesOut(const Shape& s) { return least_ > kOutline && LeavesOutBelow(s); }

private:
  struct Pulls;
  struct Reaches;
  // An entry's reach as MayReach reads it, worked out at its first
  // question: every search of a step reads the same entries in turn.
  enum class Kind : std::uint8_t { Unknown, Nowhere, Everywhere, Point, Segment };
  struct Reach {
    Kind kind;
    BasicPoint a, b;
    double r;
  };
  const Reach& Known(std::int64_t at) const;
  // False only when no vertex of s has a point other than itself within
  // the attraction distance that would score least or more, least being
  // above an outline's score.
  bool MayScore(const Shape& s, std::int64_t least) const;
  static bool LeavesOutBelow(const Shape& s);
  // What the living Least sets.
  static inline std::int64_t least_ = 0;
  bool MayReachFirst(std::int64_t at, const BasicPoint& p) const;
  bool MayMeetFirst(std::int64_t at, const BasicPoint& lo, const BasicPoint& hi) const;
  static bool Meets(const Reach& k, const BasicPoint& lo, const BasicPoint& hi) {
    switch (k.kind) {
      case Kind::Everywhere: return true;
      case Kind::Point:
        return !(hi.x + k.r < k.a.x || lo.x - k.r > k.a.x || hi.y + k.r < k.a.y || lo.y - k.r > k.a.y);
      case Kind::Segment:
        return !(hi.x + k.r < std::min(k.a.x, k.b.x) || lo.x - k.r > std::max(k.a.x, k.b.x) ||
                 hi.y + k.r < std::min(k.a.y, k.b.y) || lo.y - k.r > std::max(k.a.y, k.b.y));
      default: return false;
    }
  }
  static bool Within(const Reach& k, const BasicPoint& p);
  // A vertex's list: its place when asked, and its entries in keys_, the
  // first `sorted` of them in order.
  struct Asked {
    BasicPoint p;
    std::uint32_t start, count, sorted;
  };
  void OrderRest(std::uint32_t list) const;
  // Puts the three highest of keys first, in order: how many are.
  static std::uint32_t FirstThree(std::uint64_t* keys, std::uint32_t count);
  mutable std::vector<std::uint64_t> keys_;
  mutable std::vector<Asked> asked_;
  // The storage of the last grid's lists, which the next one takes over:
  // a grid is made at every step, on small pages too.
  struct Spare;
  static Spare& Spares();
  // The pulls of the last grid, which the next one takes over: their still
  // layer serves while its points stay.
  static std::unique_ptr<Pulls>& KeptPulls();
  mutable std::vector<Reach> known_;
  mutable std::vector<std::int64_t> shapes_;
  mutable bool shapesMade_ = false;
  const ObjectsList* list_;
  double md_;
  std::unique_ptr<Pulls> pulls_;
  mutable std::unique_ptr<Reaches> reaches_;
};
