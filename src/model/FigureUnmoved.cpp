// The drag step's short way for a similarity sub-figure whose points
// stayed where the step found them.
//
// Most sub-figures of a large figure are only reached by a drag through
// the marks of their shared vertices: their rule runs on vertices that did
// not move and finds a map that moves nothing.  For a similarity sub-figure
// of one segment or line with two plain vertices, nothing on the line and
// only plain division points built on it, each step of the whole update is
// read ahead here: the rule's state it leaves (moved, fixed and held
// vertices), the map it finds, and that the map, the skeletons, the built
// points and their records leave every position as it is.  Then only the
// marks and the maps the whole update writes are written.  Whatever reads
// otherwise takes the whole update.
#include "model/UnmovedSubfigures.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <span>
#include <typeinfo>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "geometry/Matrix.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/DeformationKinds.h"
#include "model/DragReadings.h"
#include "model/Figure.h"
#include "model/KeyTable.h"
#include "model/LabList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/SubfigureVertices.h"
#include "model/TransfosList.h"
#include "model/WalkGuard.h"
#include "shapes/Droite.h"

namespace {

using drag::MarkedCorner;
using drag::Vertices;

bool shortcutOn = true;
std::int64_t shortened = 0;

bool SameBits(const BasicPoint& a, const BasicPoint& b) {
  return std::bit_cast<std::uint64_t>(a.x) == std::bit_cast<std::uint64_t>(b.x) &&
         std::bit_cast<std::uint64_t>(a.y) == std::bit_cast<std::uint64_t>(b.y);
}

bool Finite(const BasicPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
bool Unlabelled(const Shape& s) { return !s.Labs() || s.Labs()->count() == 0; }
bool WithoutImages(const Shape& s) { return !s.tsfi() || s.tsfi()->count() == 0; }
bool NoUnit(const Shape& s, const WindContent* doc) { return !doc || (doc->SHUL != &s && doc->SHUA != &s); }
bool OnNothing(const Point& p) { return !p.PointSur() || p.PointSur()->count() == 0; }

// A point's own skeleton holds its position, as its end of move writes it.
bool OwnSkeletonInPlace(const Point& p) {
  return p.coord && !p.coord->Tab.empty() && SameBits(p.coord->Tab[0], p.Bpt);
}

// The vertices a shape's skeleton holds.
std::size_t SkeletonSize(const Shape& s) {
  return std::min(s.Points.size(), static_cast<std::size_t>(std::max<std::int64_t>(s.npts, 0)));
}

// A shape's skeleton complete and holding each vertex where it stands.
// Every replay of a step reads its shape's: the storages are read once.
bool SkeletonInPlace(const Shape& s) {
  const std::size_t n = SkeletonSize(s);
  if (!s.coord || s.coord->Tab.size() < n) return false;
  const BasicPoint* tab = s.coord->Tab.data();
  Point* const* vertices = s.Points.data();
  for (std::size_t j = 0; j < n; ++j)
    if (!vertices[j] || !SameBits(tab[j], vertices[j]->Bpt)) return false;
  return true;
}

// A point built from a vertex whose update, when that vertex's update
// reaches it, only marks it: a division point or a centre on nothing,
// a vertex of nothing, with nothing built from it, no label, no image and
// its own skeleton in place.
bool PlainBuilt(const Point& c, const WindContent* doc) {
  if (!c.ConstructedBy) return false;
  const std::int64_t op = c.ConstructedBy->Oper;
  if (op != ConstructionCode::DivisionPoint && op != ConstructionCode::Centre) return false;
  return c.forme != 1 && OnNothing(c) && c.parents.empty() && c.ConstructedShapes.empty() &&
         c.MacConstructedShapes().empty() && OwnSkeletonInPlace(c) && WithoutImages(c) && Unlabelled(c) &&
         NoUnit(c, doc) && typeid(c) == typeid(Point);
}

// What a vertex is, apart from its marks and its sub-figure: plain when
// the whole update of a sub-figure holding it moves it nowhere and its own
// update, if it runs, only marks the plain points built from it (a free
// point of the plane, held by nothing, not the dragged one, every skeleton
// that holds it complete); pinned when two marked corners hold it, which
// makes it fixed when the rule chooses its fixed vertices.
struct VertexSeen {
  std::uint64_t epoch = 0;
  const Point* point = nullptr;
  bool plain = false;
  bool pinned = false;
};

VertexSeen Examine(const Point& v, const Point* dragged, const WindContent* doc) {
  VertexSeen seen;
  seen.point = &v;
  if (&v == dragged || v.forme != 0 || v.ConstructedBy || v.unmodifiable || v.Liberte == 0) return seen;
  if ((v.Guide() && v.Guide() != &v) || !OnNothing(v) || !v.MacConstructedShapes().empty()) return seen;
  if (!OwnSkeletonInPlace(v) || !WithoutImages(v) || !Unlabelled(v) || !NoUnit(v, doc) || !Finite(v.Bpt))
    return seen;
  if ((dragged && v.id == dragged->id) || typeid(v) != typeid(Point)) return seen;
  std::int64_t corners = 0;
  for (Shape* s : v.parents) {
    if (!s) continue;
    if (!s->coord || s->IsRoundKind()) return seen;
    const std::size_t n = SkeletonSize(*s);
    if (s->coord->Tab.size() < n) return seen;
    if ((s->IsTriangRectKind() || s->IsTriangIsoKind()) && MarkedCorner(s, const_cast<Point*>(&v))) ++corners;
  }
  for (Shape* s : v.ConstructedShapes)
    if (const Point* c = s ? s->ThisPoint() : nullptr; c && !PlainBuilt(*c, doc)) return seen;
  seen.plain = true;
  seen.pinned = corners >= 2;
  return seen;
}

// What Examine found, by vertex identifier, kept while only short ways
// run: they write none of what it reads.  Any other update between two
// short ways, of a sub-figure or of a figure, starts a new epoch.
std::vector<VertexSeen> vertexSeen;
std::uint64_t vertexEpoch = 1;
// The update the last short way served.
std::uint64_t lastShortWay = 0;

const VertexSeen& Seen(const Point& v, const Point* dragged, const WindContent* doc) {
  constexpr std::int64_t kKept = std::int64_t{1} << 20;
  if (v.id < 0 || v.id >= kKept) {
    static VertexSeen once;
    once = Examine(v, dragged, doc);
    return once;
  }
  const auto k = static_cast<std::size_t>(v.id);
  if (k >= vertexSeen.size()) vertexSeen.resize(std::max(k + 1, 2 * vertexSeen.size()));
  VertexSeen& seen = vertexSeen[k];
  if (seen.epoch != vertexEpoch || seen.point != &v) {
    seen = Examine(v, dragged, doc);
    seen.epoch = vertexEpoch;
  }
  return seen;
}

// With points built from it, a vertex's update runs; if the step had not
// marked it, its move onto its own place first writes it into the
// skeletons of its shapes: they must hold it already.
bool InItsShapes(const Point& v) {
  if (v.ConstructedShapes.empty() || v.Modified) return true;
  for (Shape* s : v.parents) {
    if (!s) continue;
    const std::size_t n = SkeletonSize(*s);
    if (n > 16) return false;
    for (std::size_t j = 0; j < n; ++j)
      if (s->Points[j] == &v && !SameBits(s->coord->Tab[j], v.Bpt)) return false;
  }
  return true;
}

// A vertex the whole update of its sub-figure moves nowhere and whose own
// update only marks: plain, not built in the sub-figure, not pinned when
// the rule chooses fixed vertices (chosen).
bool PlainVertex(const Point& v, const Point* dragged, const Vertices& consted, const WindContent* doc,
                 bool chosen) {
  const VertexSeen& seen = Seen(v, dragged, doc);
  if (!seen.plain || (chosen && seen.pinned)) return false;
  for (std::int64_t i = 0; i < consted.count(); ++i)
    if (consted.item(i) == &v) return false;
  return InItsShapes(v);
}

// Marks what the update of v marks: v itself and the points built from it.
[[gnu::always_inline]] inline void MarkCarried(Point& v, const Matrix& M) {
  // A vertex the step had not marked yet follows the map, which keeps it
  // in place.
  if (!v.Modified) v.EditRare().Mmove = M;
  for (Shape* s : v.ConstructedShapes)
    if (Point* c = s ? s->ThisPoint() : nullptr) c->Modified = true;
  v.first = false;
  v.Modified = true;
}

// A list of the rule's state set to what the rule leaves in it.
[[gnu::always_inline]] inline void SetTo(LazyVector<std::int64_t>& l, std::initializer_list<std::int64_t> v) {
  std::vector<std::int64_t>& w = l.vec();
  bool same = w.size() == v.size();
  for (std::size_t i = 0; same && i < w.size(); ++i) same = w[i] == v.begin()[i];
  if (!same) w.assign(v);
}

// The marks a short way writes, its rule state being in place.
void MarkOnly(Point& A, Point& B, Shape& S, const Vertices& consted, const Matrix& M) {
  MarkCarried(A, M);
  MarkCarried(B, M);
  for (std::int64_t i = 0; i < consted.count(); ++i) consted.item(i)->Modified = true;
  S.Modified = true;
}

// What the whole update of f leaves once the checks passed: its rule's
// state for the vertices a and b found marked, and the marks.
void Carry(Figure& f, Point& A, Point& B, Shape& S, const Vertices& consted, bool a, bool b, const Matrix& M) {
  if (a && b)
    SetTo(f.ListPtsModifs(), {0, 1});
  else if (a || b)
    SetTo(f.ListPtsModifs(), {a ? 0 : 1});
  else
    f.ListPtsModifs().clear();
  f.NbModif() = (a ? 1 : 0) + (b ? 1 : 0);
  if (a || b) {
    // The choice of fixed vertices: the unmoved vertex when there is one;
    // none leaves the previous choice.
    f.NbUnModif() = 0;
    // The choice of fixed vertices reads the parent's points on shapes,
    // which makes its lists where it had none: so does this way.
    f.Supfig->PtsSur();
    if (a != b) {
      const std::int64_t o = a ? 1 : 0;
      SetTo(f.PointsFixes(), {o});
      SetTo(f.ptfx0(), {o});
      SetTo(f.nff(), {o == 0 ? 1 : 0, o == 1 ? 1 : 0});
      f.fx1() = o;
      f.fx2() = -1;
    } else {
      f.PointsFixes().clear();
      f.ptfx0().clear();
      SetTo(f.nff(), {0, 0});
    }
    f.ListSommSur().clear();
  }
  MarkOnly(A, B, S, consted, M);
}

// A vertex's own skeleton and those of the points built from it in place.
bool BuiltInPlace(const Point& v) {
  if (!OwnSkeletonInPlace(v)) return false;
  for (Shape* s : v.ConstructedShapes)
    if (const Point* c = s ? s->ThisPoint() : nullptr; c && !OwnSkeletonInPlace(*c)) return false;
  return true;
}

// What a short way of a sub-figure read that a drag step writes: where its
// points stood, which vertices the step had marked, the dragged point.  A
// step writes nothing else of what the short way read (the kinds, links,
// records, labels and freedom of its points and shapes): that changes only
// outside drags, and every drag's start and every edit forget all kept.
// While the kept reading still holds, the checks would pass again and give
// the same map and the same rule state.  That state is still in place:
// only the sub-figure's own update writes it (and the cancelling of fixed
// vertices, which forgets all kept), and an update of it that does not take
// the short way drops its reading.  So only the marks are written.
struct Kept {
  // False once an update of the sub-figure did not take the short way: the
  // reading stays where it is, so that a plan may point at it, but no
  // longer serves.
  bool live = true;
  const Figure* parent = nullptr;
  const Point* dragged = nullptr;
  Point* A = nullptr;
  Point* B = nullptr;
  Shape* S = nullptr;
  bool a = false;
  bool b = false;
  BasicPoint atA;
  BasicPoint atB;
  Matrix M{1.0};
  std::size_t nbuilt = 0;
  // A built point and the ends of its division, where they stood; the
  // first nbuilt are read.
  struct Built {
    Point* c = nullptr;
    const Point* from = nullptr;
    const Point* to = nullptr;
    BasicPoint at;
    BasicPoint atFrom;
    BasicPoint atTo;
  };
  std::array<Built, 2> built;
};

bool replayOn = true;
std::int64_t replayed = 0;
// The steps under way that no later step follows.
int lone = 0;
std::uint64_t keptSession = 0;
// The readings by sub-figure, kept until the readings are forgotten: a
// reading's place does not change while they are not.  A large drag keeps
// one for each of thousands of sub-figures afresh at its first step: they
// are held in storage kept from one session to the next, without an
// allocation each.
class Readings {
public:
  Kept* find(const Figure* f) {
    const std::uint32_t* at = index_.find(reinterpret_cast<std::uintptr_t>(f));
    return at ? &store_[*at] : nullptr;
  }
  // f's reading; when it had none (fresh), a place for one, which holds
  // whatever it held before: the caller writes all that is read of it.
  Kept& Take(const Figure* f, bool& fresh) {
    Kept* k = find(f);
    fresh = !k;
    if (k) return *k;
    if (used_ == store_.size()) store_.emplace_back();
    index_.assign(reinterpret_cast<std::uintptr_t>(f), static_cast<std::uint32_t>(used_));
    return store_[used_++];
  }
  void clear() {
    index_.clear();
    used_ = 0;
  }

private:
  KeyTable<std::uint32_t> index_;
  std::deque<Kept> store_;
  std::size_t used_ = 0;
};
Readings kept;
// The readings that still serve.
std::size_t liveKept = 0;
// The reading the last replay took.
const Kept* lastReplayed = nullptr;

bool Still(const Point* p, const BasicPoint& at) { return p && SameBits(p->Bpt, at); }

// The ends of the division that places c; a division without both is left
// where it is, whatever moves, and names c itself.
std::pair<const Point*, const Point*> Ends(const Point& c) {
  const ConstructionInfo& r = *c.ConstructedBy;
  const Shape* from = r.ShapeAt(0);
  const Shape* to = r.ShapeAt(1);
  const Point* a = from ? from->ThisPoint() : nullptr;
  const Point* b = to ? to->ThisPoint() : nullptr;
  if (!a || !b) return {&c, &c};
  return {a, b};
}

void Drop(const Figure& f) {
  if (Kept* k = kept.find(&f); k && k->live) {
    k->live = false;
    --liveKept;
  }
}

// Whether the step finds everything the reading k of f read as it was.
bool Holds(const Kept& k, const Figure& f, std::span<const BasicPoint> old, const Vertices& somm,
           const Vertices& consted) {
  if (!k.live || f.Supfig != k.parent || f.Supfig->pointmobile() != k.dragged) return false;
  if (somm.item(0) != k.A || somm.item(1) != k.B || f.Shapes.Objects[0] != k.S) return false;
  if (static_cast<std::size_t>(consted.count()) != k.nbuilt) return false;
  Point& A = *k.A;
  Point& B = *k.B;
  if (A.Modified != k.a || B.Modified != k.b || A.unmodifiable || B.unmodifiable) return false;
  if (!SameBits(A.Bpt, k.atA) || !SameBits(B.Bpt, k.atB) || !SameBits(old[0], k.atA) || !SameBits(old[1], k.atB))
    return false;
  for (std::size_t i = 0; i < k.nbuilt; ++i) {
    const Kept::Built& c = k.built[i];
    if (consted.item(static_cast<std::int64_t>(i)) != c.c || !Still(c.c, c.at) || !OwnSkeletonInPlace(*c.c))
      return false;
    // Ends that are the vertices were read above.
    if (!c.from) continue;
    // Other ends are read from the record again: only a live point is read.
    const auto [from, to] = Ends(*c.c);
    if (from != c.from || to != c.to || !Still(from, c.atFrom) || !Still(to, c.atTo)) return false;
  }
  if (!SkeletonInPlace(*k.S)) return false;
  if (!BuiltInPlace(A) || !BuiltInPlace(B) || !InItsShapes(A) || !InItsShapes(B)) return false;
  return true;
}

// The kept reading of f, when the step finds everything it read as it was.
const Kept* StillKept(const Figure& f, std::span<const BasicPoint> old, const Vertices& somm,
                      const Vertices& consted) {
  if (keptSession != drag::ReadingsGeneration()) return nullptr;
  const Kept* k = kept.find(&f);
  return k && Holds(*k, f, old, somm, consted) ? k : nullptr;
}

// Keeps what the short way that just passed its checks read.
void Keep(const Figure& f, Point& A, Point& B, Shape& S, const Vertices& consted, bool a, bool b,
          const Matrix& M) {
  const std::uint64_t session = drag::ReadingsGeneration();
  if (keptSession != session) {
    kept.clear();
    liveKept = 0;
    keptSession = session;
  }
  if (lone > 0 || static_cast<std::size_t>(consted.count()) > Kept().built.size()) {
    Drop(f);
    return;
  }
  bool fresh = false;
  Kept& held = kept.Take(&f, fresh);
  if (fresh || !held.live || !held.parent) ++liveKept;
  // Written in place, the built points' entries only as far as they go:
  // a large drag's first step keeps thousands, each in memory not read
  // since the last drag.
  held.live = true;
  held.parent = f.Supfig;
  held.dragged = f.Supfig->pointmobile();
  held.A = &A;
  held.B = &B;
  held.S = &S;
  held.a = a;
  held.b = b;
  held.atA = A.Bpt;
  held.atB = B.Bpt;
  held.M = M;
  held.nbuilt = 0;
  for (std::int64_t i = 0; i < consted.count(); ++i) {
    Point* c = consted.item(i);
    Kept::Built& e = held.built[held.nbuilt++];
    e.c = c;
    std::tie(e.from, e.to) = Ends(*c);
    e.at = c->Bpt;
    if ((e.from == &A || e.from == &B) && (e.to == &A || e.to == &B)) {
      e.from = e.to = nullptr;
      e.atFrom = e.atTo = BasicPoint();
      continue;
    }
    e.atFrom = e.from->Bpt;
    e.atTo = e.to->Bpt;
  }
}

// --- Snapshots put off.
//
// A step saves every sub-figure before it updates any, and drops every
// snapshot after.  A sub-figure of a large figure that replayed its kept
// reading at the last step and stands where that reading found it at the
// save replays again, most likely, and a replay reads nothing of its
// snapshot but the two places its reading holds.  Its save is put off:
// the plan holds the members the save would read and their places, and
// the deferral checks them all (the same vertices, built points and shape,
// nothing on the shape, no sub-figure, no snapshot in hand, nothing
// invalid, every place the same to the bit).  So the snapshot the save
// would have taken is known, and it is written exactly so (Materialize)
// before anything else can read it: the sub-figure's turn when it does not
// replay, any other rule run on it, a restore, a forgetting of the
// readings.  Cancelling drops nothing of a snapshot never written.

struct Planned {
  // The sub-figure, and its owners' watch: a snapshot is written only for
  // a sub-figure still owned (none can read that of one gone).
  Figure* q = nullptr;
  std::weak_ptr<Figure> owner;
  // The two vertices, then the built points, and their places.
  std::array<Point*, 4> pts{};
  std::array<BasicPoint, 4> at{};
  std::size_t n = 0;
  // The step's save was put off, and the snapshot written since.
  bool deferred = false;
  bool materialized = false;
  // The reading the sub-figure replayed, in the readings of session, and
  // whether the sub-figure's update is Figure's own.
  const Kept* reading = nullptr;
  std::uint64_t session = 0;
  bool plain = false;
};

}  // namespace

struct drag::SnapshotPlan {
  std::uint64_t generation = 0;
  std::vector<Planned> subs;
  // The entries that hold a sub-figure.
  std::int64_t planned = 0;
  // The next walk of the sub-figures goes through the plan: it is new, the
  // last walk planned something, or a walk without it saw replays.
  bool learn = true;
};

namespace {

bool deferOn = true;
std::int64_t deferredSaves = 0;
// Shared: a walk holds its plan while a rule inside it may make another.
std::unordered_map<const Figure*, std::shared_ptr<drag::SnapshotPlan>> plans;
// The saves put off whose snapshot is not written yet.
std::int64_t pending = 0;
// The sub-figure whose turn runs with its save put off.
Planned* turn = nullptr;

void Materialize(Figure& q, Planned& e) {
  // Written over whatever the sub-figure holds, as the save put off would
  // have written it.
  q.Oldbpts().clear();
  q.BeginSnapshot();
  q.Oldbpts().vec().assign(e.at.begin(), e.at.begin() + 2);
  for (std::size_t j = 2; j < e.n; ++j) q.oldptscsted().push_back(e.at[j]);
  e.materialized = true;
  --pending;
}

void MaterializeAll(drag::SnapshotPlan& plan) {
  for (Planned& e : plan.subs)
    if (pending > 0 && e.q && e.deferred && !e.materialized) {
      if (const std::shared_ptr<Figure> q = e.owner.lock()) {
        Materialize(*q, e);
      } else {
        e.materialized = true;
        --pending;
      }
    }
}

}  // namespace

void drag::detail::MaterializePending() {
  if (pending == 0) return;
  for (auto& [parent, plan] : plans) MaterializeAll(*plan);
}

namespace {

// The plan of parent's sub-figures for this drag; null for a figure of a
// few sub-figures, or when none is made.
drag::SnapshotPlan* PlanOf(const Figure& parent, bool make) {
  if (!deferOn || !shortcutOn || !replayOn || parent.Subs.count() < drag::kPlannedSubs) return nullptr;
  const auto it = plans.find(&parent);
  drag::SnapshotPlan* plan = it != plans.end() ? it->second.get() : nullptr;
  const std::uint64_t g = drag::ReadingsGeneration();
  if (plan && plan->generation != g) {
    MaterializeAll(*plan);
    plan->subs.clear();
    plan->planned = 0;
    plan->learn = true;
    plan->generation = g;
  }
  if (!plan && make) {
    // Plans of figures a drag no longer updates go; none holds a save put off.
    if (pending == 0) plans.clear();
    std::shared_ptr<drag::SnapshotPlan>& made = plans[&parent];
    made = std::make_shared<drag::SnapshotPlan>();
    plan = made.get();
    plan->generation = g;
  }
  if (!plan) return nullptr;
  if (const auto n = static_cast<std::size_t>(parent.Subs.count()); n != plan->subs.size()) {
    MaterializeAll(*plan);
    plan->subs.resize(n);
    plan->planned = 0;
    for (const Planned& e : plan->subs) plan->planned += e.q ? 1 : 0;
  }
  return plan;
}

Planned* Entry(drag::SnapshotPlan* plan, std::int64_t i, const Figure& sub) {
  if (!plan || i < 0 || static_cast<std::size_t>(i) >= plan->subs.size()) return nullptr;
  Planned& e = plan->subs[static_cast<std::size_t>(i)];
  return e.q == &sub ? &e : nullptr;
}

// The places the plan holds of q's members, each valid, none of them
// moved to the bit.  The members themselves, like every list, kind and
// link the save reads, change only where the readings are forgotten, which
// drops the plan; the vertices are read again all the same, as the short
// way reads them.
bool AsPlanned(const Figure& q, const Planned& e) {
  const auto& somm = q.Somm.Objects;
  if (somm.size() != 2) return false;
  if (Shape* const* v = somm.data(); v[0] != e.pts[0] || v[1] != e.pts[1]) return false;
  for (std::size_t j = 0; j < e.n; ++j)
    if (e.pts[j]->Invalid || !SameBits(e.pts[j]->Bpt, e.at[j])) return false;
  return q.Oldbpts().empty();
}

// The reading the sub-figure just replayed, planned for the next step's
// save.
bool Plan(Planned& e, Figure& sub, const Kept& r) {
  if (r.parent != sub.Supfig || sub.Shapes.Objects.size() != 1 || sub.Shapes.Objects[0] != r.S) return false;
  if (sub.Subs.count() != 0 || r.S->IsLacetKind()) return false;
  std::shared_ptr<Figure> q = sub.Shared();
  if (!q) return false;
  e = Planned();
  e.q = &sub;
  e.owner = q;
  e.reading = &r;
  e.session = keptSession;
  e.plain = typeid(sub) == typeid(Figure);
  e.pts = {r.A, r.B, nullptr, nullptr};
  e.at = {r.atA, r.atB, BasicPoint(), BasicPoint()};
  e.n = 2;
  for (std::size_t j = 0; j < r.nbuilt; ++j) {
    e.pts[e.n] = r.built[j].c;
    e.at[e.n++] = r.built[j].at;
  }
  return true;
}

// What the sub-figure's update does when its short way replays the
// reading its entry holds, without the update's own way there: false,
// having written nothing, when it would not replay.
bool Replay(Figure& sub, const Planned& e) {
  if (!shortcutOn || !replayOn || !e.plain || !e.reading || e.session != keptSession ||
      keptSession != drag::ReadingsGeneration())
    return false;
  const Vertices somm(sub.Somm);
  if (somm.count() != 2 || sub.tobereconstructed || !sub.Supfig || sub.Shapes.count() != 1) return false;
  const Figure& cf = sub;
  if (cf.PtsSur().count() != 0 || WalkGuard<Figure::RuleEntry>::Active() || PointPropagationActive()) return false;
  const Vertices consted(cf.PtsConsted());
  const Kept& k = *e.reading;
  if (!Holds(k, sub, std::span<const BasicPoint>(e.at.data(), 2), somm, consted)) return false;
  const std::uint64_t update = BeginSubfigureUpdate(sub);
  if (update != lastShortWay + 1) ++vertexEpoch;
  MarkOnly(*k.A, *k.B, *k.S, consted, k.M);
  ++shortened;
  ++replayed;
  lastReplayed = &k;
  lastShortWay = update;
  return true;
}

struct TurnScope {
  ~TurnScope() { turn = nullptr; }
};

}  // namespace

drag::SnapshotPlan* drag::PlannedSnapshots(const Figure& parent) {
  // A plan of no entries puts off nothing.
  SnapshotPlan* plan = PlanOf(parent, false);
  return plan && plan->planned > 0 ? plan : nullptr;
}

namespace {

// Each sub-figure of parent with its entry in the plan, if any.  Neither
// walk changes the list: its storage is read once.
template <class Each>
void EachSub(Figure& parent, drag::SnapshotPlan& plan, Each each) {
  const auto* subs = parent.Subs.Objects.data();
  const auto n = static_cast<std::int64_t>(parent.Subs.Objects.size());
  for (std::int64_t i = 0; i < n; ++i)
    if (Figure* f = subs[i].get()) each(*f, Entry(&plan, i, *f));
}

}  // namespace

void drag::SaveSubs(Figure& parent, SnapshotPlan& plan) {
  EachSub(parent, plan, [](Figure& f, Planned* e) {
    if (e && e->deferred) {
      // A second save keeps the snapshot in hand.
      if (!e->materialized) return;
    } else if (e && AsPlanned(std::as_const(f), *e)) {
      e->deferred = true;
      e->materialized = false;
      ++pending;
      ++deferredSaves;
      return;
    }
    f.Save();
  });
}

void drag::CancelSubs(Figure& parent, SnapshotPlan& plan) {
  EachSub(parent, plan, [](Figure& f, Planned* e) {
    if (e && e->deferred) {
      const bool none = !e->materialized;
      e->deferred = e->materialized = false;
      if (none) {
        --pending;
        return;
      }
    }
    f.canceloldbpts();
  });
}

void drag::WriteSnapshotsPutOff(SnapshotPlan* plan) {
  if (plan && pending > 0) MaterializeAll(*plan);
}

std::shared_ptr<drag::SnapshotPlan> drag::PlanTurns(const Figure& parent) {
  SnapshotPlan* plan = PlanOf(parent, true);
  if (!plan || (plan->planned == 0 && !plan->learn)) return nullptr;
  return plans[&parent];
}

bool drag::PlannedTurn(SnapshotPlan& plan, std::int64_t k, Figure& sub) {
  Planned* e = Entry(&plan, k, sub);
  if (e && e->deferred && !e->materialized) {
    // Only the similarity short way replays without reading the snapshot.
    // The entry stays in use: the walk goes on.
    if (sub.Auto != DeformationKind::Similarity)
      Materialize(sub, *e);
    else if (Replay(sub, *e))
      return true;
    else
      turn = e;
  }
  const std::int64_t before = replayed;
  bool ok = false;
  {
    const TurnScope scope;
    ok = sub.subfigupdate();
  }
  if (k < 0 || static_cast<std::size_t>(k) >= plan.subs.size()) return ok;
  Planned& at = plan.subs[static_cast<std::size_t>(k)];
  // An entry in use keeps its state until the cancel; what it holds is
  // checked again at the next save, whatever it was made from.
  if (at.q && at.deferred) return ok;
  if (replayed == before) {
    if (at.q) {
      at = Planned();
      --plan.planned;
    }
  } else if (at.q != &sub && lastReplayed) {
    const bool was = static_cast<bool>(at.q);
    if (Plan(at, sub, *lastReplayed) && !was) ++plan.planned;
  }
  return ok;
}

void drag::EndWalk(SnapshotPlan& plan) { plan.learn = plan.planned > 0; }

void drag::ReplaysSeen(const Figure& parent) {
  if (SnapshotPlan* plan = PlanOf(parent, true)) plan->learn = true;
}

std::int64_t drag::SavesPutOff() { return deferredSaves; }
void drag::SetSavesPutOff(bool on) { deferOn = on; }

namespace {

std::optional<bool> ShortWay(Figure& f, std::uint64_t update, Planned* deferred) {
  if (!shortcutOn) return std::nullopt;
  if (update != lastShortWay + 1) ++vertexEpoch;
  // Each list's storage is read once.
  const Vertices somm(f.Somm);
  if (somm.count() != 2 || f.tobereconstructed || !f.Supfig || f.Shapes.count() != 1) return std::nullopt;
  const Figure& cf = f;
  // A snapshot put off is the places its plan holds.
  std::span<const BasicPoint> old =
      deferred ? std::span<const BasicPoint>(deferred->at.data(), 2) : std::span<const BasicPoint>(cf.Oldbpts().vector());
  if (old.size() < 2 || cf.PtsSur().count() != 0) return std::nullopt;
  if (WalkGuard<Figure::RuleEntry>::Active() || PointPropagationActive()) return std::nullopt;
  const Vertices consted(cf.PtsConsted());
  if (replayOn)
    if (const Kept* k = StillKept(f, old, somm, consted)) {
      MarkOnly(*k->A, *k->B, *k->S, consted, k->M);
      ++shortened;
      ++replayed;
      lastReplayed = k;
      lastShortWay = update;
      return true;
    }
  // What follows reads the snapshot itself.
  if (deferred) {
    Materialize(f, *deferred);
    old = cf.Oldbpts().vector();
  }
  Point* A = somm.item(0);
  Point* B = somm.item(1);
  if (!A || !B || A == B || !SameBits(A->Bpt, old[0]) || !SameBits(B->Bpt, old[1])) return std::nullopt;
  const WindContent* doc = Globals::CurrentContent;
  Shape* S = f.Shapes.Objects[0];
  if (!S || S->signaire != 0 || !S->coord || !WithoutImages(*S) || !Unlabelled(*S) || !NoUnit(*S, doc) ||
      !S->MacConstructedShapes().empty() || typeid(*S) != typeid(Droite))
    return std::nullopt;
  if (!SkeletonInPlace(*S)) return std::nullopt;
  for (std::size_t j = SkeletonSize(*S); j < S->Childs.size(); ++j)
    if (const Point* c = S->Childs[j]; c && c->PointSur() && c->PointSur()->count() >= 2) return std::nullopt;
  const bool a = A->Modified;
  const bool b = B->Modified;
  const Point* dragged = f.Supfig->pointmobile();
  if (!PlainVertex(*A, dragged, consted, doc, a || b) || !PlainVertex(*B, dragged, consted, doc, a || b))
    return std::nullopt;
  for (std::int64_t i = 0; i < consted.count(); ++i) {
    Point* c = consted.item(i);
    if (!c || !PlainBuilt(*c, doc) || c->ConstructedBy->Oper != ConstructionCode::DivisionPoint) return std::nullopt;
    const Shape* on = c->ConstructedBy->Shape;
    if (!on || on->IsCircleKind() || on->IsLacetKind()) return std::nullopt;
    if (const std::optional<BasicPoint> at = ConstructedPlace(*c); at && Finite(*at) && !SameBits(*at, c->Bpt))
      return std::nullopt;
  }
  // The rule: no moved vertex gives the identity; one turns about the other,
  // which is the fixed one; two give the map of their old places to their
  // new ones.  Unmoved, each maps onto itself.
  const Matrix M = a != b ? SimilarityMatrix((a ? B : A)->Bpt, old[a ? 0 : 1], (a ? B : A)->Bpt, (a ? A : B)->Bpt)
                   : a       ? SimilarityMatrix(old[0], old[1], A->Bpt, B->Bpt)
                             : Matrix(1.0);
  // A map that would move a vertex, or no map, takes the whole update.
  if (M.Null() || !SameBits(M * A->Bpt, A->Bpt) || !SameBits(M * B->Bpt, B->Bpt)) return std::nullopt;
  Keep(f, *A, *B, *S, consted, a, b, M);
  Carry(f, *A, *B, *S, consted, a, b, M);
  ++shortened;
  lastShortWay = update;
  return true;
}

}  // namespace

std::optional<bool> CarryUnmovedSubfigure(Figure& f, std::uint64_t update) {
  Planned* deferred = turn && turn->q == &f && turn->deferred && !turn->materialized ? turn : nullptr;
  turn = nullptr;
  const std::optional<bool> carried = ShortWay(f, update, deferred);
  // Only a replay leaves the snapshot put off.
  if (!carried && deferred && !deferred->materialized) Materialize(f, *deferred);
  // The whole update writes the rule state otherwise.
  if (!carried && liveKept > 0) Drop(f);
  return carried;
}

void SetUnmovedSubfigureShortcut(bool on) { shortcutOn = on; }
bool UnmovedSubfigureShortcut() { return shortcutOn; }
std::int64_t UnmovedSubfiguresShortened() { return shortened; }
void SetUnmovedSubfigureReplay(bool on) { replayOn = on; }
LoneStep::LoneStep() { ++lone; }
LoneStep::~LoneStep() { --lone; }
std::int64_t UnmovedSubfiguresReplayed() { return replayed; }
