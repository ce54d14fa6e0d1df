// The drag step of a figure: moving it, the drag test and magnetism, the
// driver that runs every sub-figure's rule in update order, the choice of
// fixed vertices, the counts of moved vertices, and carrying a sub-figure
// along its map.
#include "model/Figure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/Debug.h"
#include "app/Globals.h"
#include "app/TracedException.h"
#include "document/WindContent.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/DeformationKinds.h"
#include "model/DragReadings.h"
#include "model/FigsList.h"
#include "model/Intersec.h"
#include "model/LabList.h"
#include "model/Point.h"
#include "model/ReachGrid.h"
#include "model/Shape.h"
#include "model/SubfigureVertices.h"
#include "model/TransfosList.h"
#include "model/UnmovedSubfigures.h"
#include "model/WalkGuard.h"
#include "operations/Operation.h"
#include "render/Etiq.h"
#include "shapes/Arc.h"
#include "shapes/Secteur.h"
#include "transform/Transformation.h"

using drag::MarkedCorner;
using drag::Vertices;

// Moving a figure by an affine map, its drag test and the magnetism of a
// slid figure.

namespace {

// What a move does to the labels of the shapes it moves: a homothety scales
// their text and offsets by its ratio; a map that keeps the shapes' form (a
// turn, a flip, a similarity) turns and mirrors their offsets as it turns
// and mirrors the shapes, so that each label stays on its side of what it
// names.  Each label once, however many of the moved shapes hold its point.
class LabelMove {
public:
  explicit LabelMove(const Matrix& M) {
    if (M.Kind() == MatrixKind::Homothety) ratio_ = std::fabs(M.Rapport());
    // The linear part k Q with Q a rotation or a reflection.
    const double a = M.v1.x, c = M.v1.y, b = M.v2.x, d = M.v2.y;
    const double k = std::sqrt(std::fabs(a * d - b * c));
    const double eps = 1e-9 * std::max(1.0, k);
    const bool conformal = k > 0 && ((std::fabs(a - d) < eps && std::fabs(b + c) < eps) ||
                                     (std::fabs(a + d) < eps && std::fabs(b - c) < eps));
    if (conformal && !(std::fabs(a - k) < eps && std::fabs(c) < eps && std::fabs(b) < eps && std::fabs(d - k) < eps))
      turn_ = std::array<double, 4>{a / k, c / k, b / k, d / k};
  }
  bool Moves() const { return ratio_ != 0 || turn_.has_value(); }
  void operator()(Etiq* e) {
    if (!e || !done_.insert(e).second) return;
    if (turn_) {
      const auto& q = *turn_;
      const BasicPoint v = e->correction;
      e->correction = BasicPoint(q[0] * v.x + q[2] * v.y, q[1] * v.x + q[3] * v.y);
    }
    if (ratio_ != 0) {
      e->Scale(e->Scale() * ratio_);
      e->correction = e->correction * ratio_;
    }
  }

private:
  double ratio_ = 0;
  std::optional<std::array<double, 4>> turn_;
  std::unordered_set<Etiq*> done_;
};

}  // namespace

// --- Moving a whole figure.

void Figure::Movepoints(const Matrix& M) {
  for (std::int64_t i = 0; i < Somm.count(); ++i)
    if (Point* p = Somm.item(i)) p->Move(M);
  for (std::int64_t i = 0; i < PtsConsted().count(); ++i) {
    Point* p = PtsConsted().item(i);
    if (p && Somm.GetPosition(p) == -1) p->Move(M);
  }
  for (std::int64_t i = 0; i < PtsSur().count(); ++i) {
    Point* p = PtsSur().item(i);
    if (p && Somm.GetPosition(p) == -1 && PtsConsted().GetPosition(p) == -1) p->Move(M);
  }
}

void Figure::Move(const Matrix& M) {
  LabelMove labels(M);
  Movepoints(M);
  Mmove() = M;
  for (std::int64_t i = 0; i < Shapes.count(); ++i) {
    Shape* s = Shapes.item(i);
    if (!s) continue;
    if (labels.Moves()) {
      if (s->Labs())
        for (std::int64_t k = 0; k < s->Labs()->count(); ++k) labels(s->Labs()->item(k));
      for (Point* c : s->Childs)
        if (c && c->Labs() && c->Labs()->count() > 0) labels(c->Labs()->item(0));
    }
    s->EditRare().Mmove = M;
    // The skeleton's vertex entries followed the vertices; its own arc data
    // are carried by M.  A sector's drawing skeleton is rebuilt by the
    // sectors' own code.
    if ((s->IsKindOf(ShapeKind::Circle) || s->Hybrid()) && !s->IsKindOf(ShapeKind::Secteur) && s->coord)
      s->coord->MoveExtreCtrl(M);
    // The sector's drawing triple is clipped again from its moved points;
    // its arc is built there, already in place.  (Its kind, not a cast
    // asked of every shape: only a sector is of it.)
    if (s->IsKindOf(ShapeKind::Secteur)) {
      auto* sector = static_cast<Secteur*>(s);
      sector->Computeextre();
      if (sector->skullcoord) sector->skullcoord->CreateExtreAndCtrlPoints(sector->Ori);
    }
    if (!s->IsKindOf(ShapeKind::Point)) s->EndMove();
    s->updateMacConstructedShapes();
    for (Point* c : s->Childs)
      if (c) c->updateMacConstructedShapes();
  }
  Modified = true;
}

bool Figure::PossibleDrag(Operation* op) {
  if (!op) return PossibleDrag(Operation::NoMotion, nullptr);
  return PossibleDrag(op->MotionKind(), op->TurnCentre());
}

bool Figure::PossibleDrag(int motion, const Point* turnCentre) {
  bool result = true;
  // Read only: asked of every figure a drag may move.
  for (const FigConstructioninfo& c : std::as_const(*this).Constructioninfos()) {
    const Figure* S = c.Source();
    const Transformation* T = c.tsf;
    if (S == this && T) {
      if (T->supp && T->supp->Fig == this) continue;
      if (T->type == 1 && motion == Operation::Slide) continue;
      // The turn's centre must be the rotation's own centre vertex: the
      // identity of the position is that of the point owning it.
      if (T->type == 2 && motion == Operation::Turn && turnCentre && T->supp && !T->supp->Points.empty() &&
          T->supp->Points[0] == turnCentre)
        continue;
    }
    for (std::int64_t i = 0; i < Shapes.count(); ++i)
      if (Shape* s = Shapes.item(i))
        result = result && s->isaparaperp() && (motion == Operation::Slide || motion == Operation::Resize);
  }
  for (std::int64_t i = 0; i < Shapes.count(); ++i) {
    Shape* s = Shapes.item(i);
    if (!s) continue;
    result = s->PossibleDrag(nullptr) && result;
    for (Point* p : s->Childs)
      if (p) result = p->PossibleDrag(nullptr) && result;
  }
  return result;
}

// --- Magnetism of a slid figure.

std::int64_t Figure::Magnetisme(BasicPoint& position, Shape*& attracted, Shape*& attracting,
                                Shape*& second) {
  std::int64_t best = 0;
  // Nothing moves while the shapes search: they read one grid of reaches.
  const ReachGrid::Scope reaches;
  // Carried from one shape's search to the next, as the searches expect.
  BasicPoint wpos;
  Shape* wattracted = nullptr;
  Shape* wattracting = nullptr;
  Shape* wsecond = nullptr;
  // Past an attraction by a point, a shape whose search cannot score as
  // much is not taken, and its search is left out.  Of what it would carry
  // on, only the shape it names attracting is ever read: as the second of
  // a later shape taken that finds no second of its own, which gets this
  // mark for it.  It is worked out then, from the last of those left out
  // that finds one, or else it is the one carried before them.
  static char unknownMark;
  Shape* const unknown = reinterpret_cast<Shape*>(&unknownMark);
  ReachGrid::Least least;
  thread_local std::vector<Shape*> left;
  left.clear();
  Shape* before = nullptr;
  const auto leftAttracting = [&]() -> Shape* {
    least.Set(0);
    for (auto k = left.rbegin(); k != left.rend(); ++k) {
      BasicPoint p;
      Shape *a = nullptr, *b = nullptr, *c = nullptr;
      if ((*k)->Magnetisme(p, a, b, c) > 0) return b;
    }
    return before;
  };
  for (std::int64_t i = 0; i < Shapes.count(); ++i) {
    Shape* s = Shapes.item(i);
    if (!s) continue;
    least.Set(best);
    const std::int64_t score = s->Magnetisme(wpos, wattracted, wattracting, wsecond);
    if (least.Left()) {
      if (left.empty()) before = wattracting;
      left.push_back(s);
      wattracting = unknown;
      continue;
    }
    if (score >= best && wattracting && wattracting->Fig != this) {
      if (wsecond == unknown) {
        wsecond = leftAttracting();
        if (wsecond == wattracting) wsecond = nullptr;
      }
      position = wpos;
      attracted = wattracted;
      attracting = wattracting;
      if (wsecond && wsecond->Fig != this) second = wsecond;
      best = score;
    }
    if (wattracting != unknown) left.clear();
  }
  if (best > 0 && attracting == second) second = nullptr;
  return best;
}

std::int64_t Figure::GridMagnetism(BasicPoint& position, Point*& vertex) {
  std::int64_t best = 0;
  // Without a grid no vertex is pulled: every vertex's search answers 0.
  const WindContent* doc = Globals::CurrentContent;
  if (!doc || !doc->TheGrid) return best;
  BasicPoint wpos(0, 0);
  for (std::int64_t i = 0; i < Somm.count(); ++i) {
    Point* v = Somm.item(i);
    if (!v) continue;
    const std::int64_t score = v->GridMagnetism(wpos);
    if (score > best) {
      best = score;
      vertex = v;
      position = wpos;
    }
  }
  return best;
}

void Figure::lierpoint(Point* p) {
  if (!p || (p->PointSur() && p->PointSur()->count() > 0) || !p->firstcurrentattractingshape) return;
  Shape* S = p->firstcurrentattractingshape;
  // Three vertices on shapes are needed to decide.
  if (ListSommSur().size() < 3) return;
  for (std::size_t k = 0; k < 3; ++k) {
    Point* v = Somm.item(ListSommSur()[k]);
    if (!v || !v->PointSur() || v->PointSur()->item(0) != S) return;
  }
  p->PutOn(S);
}

namespace {

bool Usable(const std::optional<Matrix>& M) { return M && !M->Null(); }

// The deepest nesting of one sub-figure's rules: every legitimate start-over
// follows a put-back, so a chain never goes deeper than the vertices it can
// put back.
std::int64_t NestingBound(const Figure& f) { return std::max<std::int64_t>(f.Somm.count(), 4) + 2; }

struct PutBackWalk {};

// The order of a figure's sub-figures for a dragged point, as the choice
// made it.  It reads only the sub-figures, their precedences and which of
// them hold the point, which no drag step writes: the steps of one drag
// make it once.
struct DragOrder {
  const Point* p = nullptr;
  std::int64_t subs = 0;
  std::vector<std::int64_t> rang;
};
std::unordered_map<const Figure*, DragOrder> dragOrders;
std::uint64_t dragOrdersGeneration = 0;
bool dragOrdersOn = true;
std::int64_t dragOrdersServed = 0;

void OrderForStep(Figure& f, Point* p) {
  // A figure of a few sub-figures is ordered at once, as quickly as its
  // order would be looked up: the last order tells.
  constexpr std::size_t kFew = 8;
  const bool made = !dragOrdersOn || f.Rang().size() < kFew;
  if (made) {
    f.listersubfigs(p);
    if (!dragOrdersOn || f.Rang().size() < kFew) return;
  }
  if (const std::uint64_t g = drag::ReadingsGeneration(); g != dragOrdersGeneration) {
    dragOrders.clear();
    dragOrdersGeneration = g;
  }
  DragOrder& kept = dragOrders[&f];
  const std::int64_t subs = f.Subs.count();
  if (!made && kept.p == p && kept.subs == subs && !kept.rang.empty()) {
    f.Rang().vec() = kept.rang;
    ++dragOrdersServed;
    return;
  }
  if (!made) f.listersubfigs(p);
  kept = {p, subs, f.Rang().vector()};
}

}  // namespace

void drag::SetOrderKept(bool on) { dragOrdersOn = on; }
std::int64_t drag::OrdersKept() { return dragOrdersServed; }

namespace {

// The orders the step walks again with, by figure; the first sub-figure
// whose rule refused the walk, and the order it was in.
struct StepOrder {
  const Figure* figure;
  std::vector<std::int64_t> order;
};
std::vector<StepOrder> stepOrders;
Figure* refusedIn = nullptr;
std::int64_t refusedSub = -1;
// The sub-figure to go before refusedSub; -1: the first that may.
std::int64_t refusedBefore = -1;
std::vector<std::int64_t> refusedOrder;
bool watching = false;
// The walk went through a figure of several sub-figures; one refused there.
bool walkedInOrder = false;
bool refusedInOrder = false;

const std::vector<std::int64_t>* StepOrderOf(const Figure* f) {
  for (const StepOrder& o : stepOrders)
    if (o.figure == f) return &o.order;
  return nullptr;
}

[[gnu::noinline]] void NoteRefused(Figure& f, std::span<const std::int64_t> order, std::int64_t k, std::int64_t before) {
  refusedIn = &f;
  refusedSub = k;
  refusedBefore = before;
  refusedOrder.assign(order.begin(), order.end());
}

// The update of sub-figure k, f, at a drag step: by the plan of a large
// figure's saves, or in one of the document's two modes, or by its rule.
[[gnu::always_inline]] inline bool Turn(std::int64_t k, Figure& f, drag::SnapshotPlan* plan, bool affine, bool euclidean) {
  if (plan) return drag::PlannedTurn(*plan, k, f);
  if (affine || euclidean) {
    ++figureUpdates;
    return affine ? f.Modifaffine() : f.ModifEucli();
  }
  return f.subfigupdate();
}

// The walk of f's sub-figures in `order` that notes the first one whose
// rule refuses (with, once the step was walked in another order, the first
// before it that only held a vertex of it where it stood and moved none),
// or else the first one that moves a vertex one before it placed, with
// that one.
template <class Turning>
[[gnu::noinline]] bool WatchedWalk(Figure& f, std::span<const std::int64_t> order, const Turning& turn) {
  bool result = true;
  struct Placed {
    Point* v;
    BasicPoint at;
    bool moved;
  };
  std::vector<Placed> placed;
  // The first sub-figure before k that holds one of the placed vertices
  // that pass `which` (and, when only, none of the others).
  const auto firstHolding = [&](std::int64_t k, const auto& which, bool only) -> std::int64_t {
    for (const std::int64_t j : order) {
      if (j == k) break;
      Figure* g = f.Subs.item(j);
      if (!g) continue;
      bool holds = false, refused = false;
      for (const Placed& p : placed)
        if (g->Somm.GetPosition(p.v) != -1) (which(p) ? holds : refused) = true;
      if (holds && !(only && refused)) return j;
    }
    return -1;
  };
  for (const std::int64_t k : order) {
    Figure* sub = f.Subs.item(k);
    if (!sub) continue;
    placed.clear();
    const Vertices somm(sub->Somm);
    for (std::int64_t i = 0; i < somm.count(); ++i)
      if (Point* v = somm.item(i); v && v->Modified) {
        BasicPoint was = v->Bpt, now;
        sub->getoldnewpos(v, was, now);
        placed.push_back({v, v->Bpt, was.Distance(v->Bpt) > 1e-12});
      }
    const bool ok = turn(k, *sub);
    result = ok && result;
    if (refusedIn) continue;
    if (!ok) {
      NoteRefused(f, order, k, stepOrders.empty() ? -1 : firstHolding(k, [](const Placed& p) { return !p.moved; }, true));
      continue;
    }
    for (Placed& p : placed) p.moved = p.v->Bpt.Distance(p.at) > 1e-9 * (1 + p.at.norme());
    if (std::none_of(placed.begin(), placed.end(), [](const Placed& p) { return p.moved; })) continue;
    if (const std::int64_t j = firstHolding(k, [](const Placed& p) { return p.moved; }, false); j != -1)
      NoteRefused(f, order, k, j);
  }
  return result;
}

}  // namespace

void drag::BeginWalk() {
  refusedIn = nullptr;
  walkedInOrder = refusedInOrder = false;
}
bool drag::MayReorder(bool refused) { return refused ? refusedInOrder : walkedInOrder; }
void drag::Watch(bool on) { watching = on; }

bool drag::Reordered() {
  Figure* f = refusedIn;
  refusedIn = nullptr;
  if (!f || !f->PlaceEarlier(refusedSub, refusedOrder, refusedBefore)) return false;
  for (StepOrder& o : stepOrders)
    if (o.figure == f) {
      o.order = refusedOrder;
      return true;
    }
  stepOrders.push_back({f, refusedOrder});
  return true;
}

void drag::EndStep() {
  stepOrders.clear();
  refusedIn = nullptr;
}

Figure::RuleEntry::RuleEntry(Figure& f) : walk(&f) {
  ok = walk.Nesting() <= NestingBound(f) && !f.restartsexhausted;
  if (!ok) f.restartsexhausted = true;
}

namespace {

// Whether a point on shapes stands on each of them where it is.
bool OnItsSupports(Point& p) {
  if (!p.PointSur() || p.PointSur()->count() == 0) return false;
  for (std::int64_t i = 0; i < p.PointSur()->count(); ++i)
    if (Shape* s = p.PointSur()->item(i); !s || s->Invalid || !s->OnOutline(p.Bpt, false)) return false;
  return true;
}

// The copies of long orders of sub-figures, one per update in progress.
std::vector<std::unique_ptr<std::vector<std::int64_t>>> orderBuffers;
std::size_t orderBuffersInUse = 0;

struct OrderBuffer {
  OrderBuffer() = default;
  OrderBuffer(const OrderBuffer&) = delete;
  OrderBuffer& operator=(const OrderBuffer&) = delete;
  ~OrderBuffer() {
    if (v) --orderBuffersInUse;
  }
  std::vector<std::int64_t>& Take() {
    if (orderBuffersInUse == orderBuffers.size()) orderBuffers.push_back(std::make_unique<std::vector<std::int64_t>>());
    v = orderBuffers[orderBuffersInUse++].get();
    return *v;
  }
  std::vector<std::int64_t>* v = nullptr;
};

}  // namespace

namespace {

// The walk of a figure of several sub-figures, in its order for the step.
// (Apart from update1, whose one-sub-figure way most figures of a large
// drag take.)
[[gnu::noinline]] bool WalkInOrder(Figure& fig, Point* p, bool affine, bool euclidean) {
  walkedInOrder = true;
  OrderForStep(fig, p);
  // The order as listed now: a rule that merges or re-lists sub-figures
  // does not change the walk in progress.
  // Most figures of a drag have a sub-figure or two: their order is copied
  // without an allocation.
  const std::vector<std::int64_t>* again = stepOrders.empty() ? nullptr : StepOrderOf(&fig);
  const std::vector<std::int64_t>& rang = again && again->size() == fig.Rang().size() ? *again : fig.Rang().vector();
  constexpr std::size_t kFew = 8;
  std::array<std::int64_t, kFew> few;
  std::span<const std::int64_t> order;
  // A long order is copied into a buffer kept from step to step; an
  // update inside a rule takes a buffer of its own.
  OrderBuffer buffer;
  if (rang.size() <= kFew) {
    std::copy(rang.begin(), rang.end(), few.begin());
    order = std::span<const std::int64_t>(few.data(), rang.size());
  } else {
    std::vector<std::int64_t>& copy = buffer.Take();
    copy.assign(rang.begin(), rang.end());
    order = copy;
  }
  // Nothing in an update sets the document's two modes: they are read once.
  // Those modes update the sub-figures without the short way.
  if (affine || euclidean) drag::ForgetReadings();
  // The turns of a large figure's sub-figures plan the next step's saves.
  const bool planned = !affine && !euclidean && static_cast<std::int64_t>(order.size()) >= drag::kPlannedSubs;
  const std::shared_ptr<drag::SnapshotPlan> plan = planned ? drag::PlanTurns(fig) : nullptr;
  const std::int64_t replays = planned && !plan ? UnmovedSubfiguresReplayed() : 0;
  bool result = true;
  if (watching) [[unlikely]] {
    result = WatchedWalk(fig, order, [&](std::int64_t k, Figure& f) { return Turn(k, f, plan.get(), affine, euclidean); });
  } else {
    for (std::int64_t k : order) {
      Figure* f = fig.Subs.item(k);
      if (!f) continue;
      const bool ok = Turn(k, *f, plan.get(), affine, euclidean);
      // The two modes take the last sub-figure's answer.
      result = affine || euclidean ? ok : ok && result;
      if (!ok) [[unlikely]]
        refusedInOrder = true;
    }
  }
  if (plan)
    drag::EndWalk(*plan);
  else if (planned && UnmovedSubfiguresReplayed() != replays)
    drag::ReplaysSeen(fig);
  return result;
}

}  // namespace

bool Figure::update1(Point* p) {
  if (!p) return false;
  const WindContent* doc = Globals::CurrentContent;
  const bool affine = doc && doc->drapaff;
  const bool euclidean = doc && doc->drapeucli;
  ++figureUpdates;
  pointmobile() = p;
  // The order of one sub-figure (a midpoint's own figure, most of those a
  // large drag gathers) is that sub-figure, updated as the walk below would.
  if (Subs.Objects.size() == 1 && !affine && !euclidean) {
    if (std::vector<std::int64_t>& rang = Rang().vec(); rang.size() != 1 || rang[0] != 0) rang.assign(1, 0);
    Figure* f = Subs.Objects[0].get();
    return !f || f->subfigupdate();
  }
  return WalkInOrder(*this, p, affine, euclidean);
}

bool Figure::subfigupdate() {
  std::optional<Matrix> M;
  try {
    const std::uint64_t update = BeginSubfigureUpdate(*this);
    // A rule that ran out of start-overs leaves the sub-figure as the
    // snapshot had it, and the step fails.
    const auto exhausted = [this] {
      if (!restartsexhausted) return false;
      restartsexhausted = false;
      Restore();
      return true;
    };
    switch (Auto) {
      case DeformationKind::None:
        return false;
      case DeformationKind::Standard:
        if (!standard()) {
          QQupdateshapes();
          return true;
        }
        M = AutosimUpdate();
        if (Usable(M) && std::abs(M->det() - 1) > 0.01) M = Matrix(1.0);
        break;
      case DeformationKind::Similarity:
        if (const std::optional<bool> carried = CarryUnmovedSubfigure(*this, update)) return *carried;
        M = AutosimUpdate();
        break;
      case DeformationKind::Affine:
        M = Autoaffupdate();
        break;
      case DeformationKind::Special:
        M = autospeupdate();
        break;
      case DeformationKind::General:
        QQupdateshapes();
        return true;
      case DeformationKind::Trapezoid:
        if (!autotrapupdate()) {
          exhausted();
          return false;
        }
        if (exhausted()) return false;
        EndTrapUpdateshapes();
        return true;
      case DeformationKind::ParaPerp:
        M = autoprppupdate();
        break;
      default:
        break;
    }
    if (exhausted()) return false;
    if (!Usable(M)) {
      if (Auto >= DeformationKind::Similarity && Auto <= DeformationKind::Special) {
        tobereconstructed = true;
        return true;
      }
      QQupdateshapes();
      return true;
    }
    if (tobereconstructed) reconstruct();
    updatesomm(*M);
    const bool followed = UpdatePtsSur(*M);
    updateptsconsted(*M);
    Updateshapes(*M);
    if (tobereconstructed) {
      tobereconstructed = false;
      return followed;
    }
    return checksimaff(*M) && followed;
  } catch (...) {
    Debug trace;
    trace.setMethod("Figure", "subfigupdate");
    trace.setVariable("M", M);
    trace.setVariable("auto", Auto);
    trace.setVariable("standard", standard());
    RethrowWithTrace(trace.getString());
  }
}

bool Figure::standard() {
  for (std::int64_t i = 0; i < Shapes.count(); ++i)
    if (Shape* s = Shapes.item(i); s && s->std) return true;
  return false;
}

bool Figure::Modifaffine() {
  const std::optional<Matrix> M = Autoaffupdate();
  restartsexhausted = false;
  if (!Usable(M)) return true;
  updatesomm(*M);
  Updateshapes(*M);
  return checksimaff(*M);
}

bool Figure::ModifEucli() {
  const std::optional<Matrix> M = AutosimUpdate();
  restartsexhausted = false;
  if (!Usable(M)) return false;
  updatesomm(*M);
  Updateshapes(*M);
  return checksimaff(*M);
}

bool Figure::replacerpoint(Point* p) {
  if (!p) return false;
  Point* dragged = Supfig ? Supfig->pointmobile() : pointmobile();
  if (p->forme != 1 || !p->Modified || p->unmodifiable || p == dragged) return false;
  unmodify(p);
  return true;
}

void Figure::unmodify(Point* p) {
  if (!p) return;
  // The points built from p are put back by their own figures, down the
  // constructions; a cycle of constructions is walked once.
  WalkGuard<PutBackWalk> walk(p);
  if (!walk.First()) return;
  // A point without a saved position stays where it is.
  BasicPoint oldpos = p->Bpt;
  BasicPoint newpos;
  getoldnewpos(p, oldpos, newpos);
  p->Modified = false;
  p->MoveTo(oldpos);
  const std::vector<Shape*> built = p->ConstructedShapes.vector();
  for (Shape* c : built) {
    auto* q = dynamic_cast<Point*>(c);
    if (q && q->Fig) q->Fig->unmodify(q);
  }
}

// The choice of a sub-figure's fixed vertices for the update of a drag
// step: the vertices that cannot move, then the unmoved candidates ranked by
// the shapes that hold them, kept when suitable and dropped when they stand
// in line with a moved vertex's old position and an earlier fixed vertex.

namespace {

// The lists searched hold a vertex or two: a plain loop.
bool Has(const std::vector<std::int64_t>& v, std::int64_t k) {
  for (const std::int64_t x : v)
    if (x == k) return true;
  return false;
}

}  // namespace

void Figure::Choixpointsfixes() {
  PointsFixes().clear();
  ptfx0().clear();
  Phase0choixpointsfixes();
  Phase1choixpointsfixes();
  Phase2choixpointsfixes();
  // A choice that finds nothing keeps the previous fixed vertices.
  if (PointsFixes().empty()) return;
  fx1() = PointsFixes()[0];
  fx2() = PointsFixes().size() >= 2 ? PointsFixes()[1] : -1;
}

void Figure::Phase0choixpointsfixes() {
  const Vertices somm(Somm);
  for (std::int64_t i = 0; i < somm.count(); ++i) {
    Point* P = somm.item(i);
    if (!P) continue;
    bool pinned = false;
    if (P->forme == 2 && P->PointSur() && P->PointSur()->count() >= 2) {
      Shape* a = P->PointSur()->item(0);
      Shape* b = P->PointSur()->item(1);
      pinned = a && b && a->Modified && b->Modified;
    }
    if (P->ConstructedBy && P->ConstructedBy->Oper != ConstructionCode::DuplicatedPoint) pinned = true;
    std::int64_t corners = 0;
    for (Shape* s : P->parents)
      if (MarkedCorner(s, P)) ++corners;
    if (corners >= 2) pinned = true;
    if (pinned) P->unmodifiable = true;
  }
  Point* dragged = Supfig ? Supfig->pointmobile() : pointmobile();
  NbUnModif() = 0;
  for (std::int64_t j = 0; j < somm.count(); ++j) {
    Point* P = somm.item(j);
    if (!P) continue;
    if ((P->Liberte == 0 || P->unmodifiable) && P != dragged && !P->Modified && PtsConsted().GetPosition(P) == -1) {
      PointsFixes().push_back(j);
      ++NbUnModif();
    }
  }
}

void Figure::Phase1choixpointsfixes() {
  Point* dragged = Supfig ? Supfig->pointmobile() : pointmobile();
  const Vertices somm(Somm);
  LazyVector<std::int64_t>& candidates = nff();
  candidates.assign(static_cast<std::size_t>(std::max<std::int64_t>(somm.count(), 0)), 0);
  const std::vector<std::int64_t>& fixed = PointsFixes().vector();
  const std::vector<std::int64_t>& moved = ListPtsModifs().vector();
  const PointsList& consted = std::as_const(*this).PtsConsted();
  for (std::int64_t i = 0; i < somm.count(); ++i) {
    Point* P = somm.item(i);
    if (!P) continue;
    if (dragged && P->id == dragged->id) continue;
    if (Has(fixed, i) || (consted.count() != 0 && consted.GetPosition(P) != -1) || Has(moved, i)) continue;
    candidates[static_cast<std::size_t>(i)] = 1;
  }
  ptfx0().clear();
  classementptsfix(1);
}

namespace {

// The work arrays of classementptsfix, reused from one call to the next: a
// drag step ranks every sub-figure.
std::vector<std::int64_t> rankedCandidates;
std::vector<std::size_t> rankKeys;
std::vector<std::size_t> rankOrder;

}  // namespace

void Figure::classementptsfix(std::int64_t v) {
  std::vector<std::int64_t>& I = rankedCandidates;
  std::vector<std::size_t>& keys = rankKeys;
  std::vector<std::size_t>& order = rankOrder;
  I.clear();
  keys.clear();
  const LazyVector<std::int64_t>& candidates = nff();
  const Vertices somm(Somm);
  for (std::int64_t i = 0; i < somm.count() && i < static_cast<std::int64_t>(candidates.size()); ++i) {
    Point* P = somm.item(i);
    if (!P || candidates[static_cast<std::size_t>(i)] != v) continue;
    I.push_back(i);
    keys.push_back(P->parents.size());
  }
  LazyVector<std::int64_t>& ranked = ptfx0();
  Shape* first = Shapes.item(0);
  if (Auto == DeformationKind::Special && first && first->IsArcKind()) {
    for (std::int64_t i : I) ranked.push_back(i);
    return;
  }
  // Most parent shapes first; equal counts keep their order in the list, so
  // that the same figure always fixes the same vertices.
  // (A stable order is one order: the few vertices of most sub-figures are
  // placed by insertion, without the merge sort's buffer.)
  order.resize(I.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  const auto before = [&](std::size_t a, std::size_t b) { return keys[a] > keys[b]; };
  if (order.size() <= 16) {
    for (std::size_t k = 1; k < order.size(); ++k)
      for (std::size_t j = k; j > 0 && before(order[j], order[j - 1]); --j) std::swap(order[j], order[j - 1]);
  } else {
    std::stable_sort(order.begin(), order.end(), before);
  }
  if (order.empty()) return;
  std::vector<std::int64_t>& out = ranked.vec();
  for (std::size_t k : order) out.push_back(I[k]);
}

void Figure::Phase2choixpointsfixes() {
  const PointsList& parentPtsSur = Supfig ? Supfig->PtsSur() : PtsSur();
  for (std::int64_t H : ptfx0()) {
    Point* P = Somm.item(H);
    if (!P) continue;
    if (parentPtsSur.GetPosition(P) != -1 || (P->Guide() && P->Guide() != P)) PointsFixes().push_back(H);
  }
  for (std::int64_t H : ptfx0()) {
    Point* P = Somm.item(H);
    if (!P) continue;
    const bool onNothing = !P->PointSur() || P->PointSur()->count() == 0;
    if (onNothing && !Has(PointsFixes().vector(), H)) PointsFixes().push_back(H);
  }
  // Pruning from the end; the first NbUnModif + 1 entries stay.
  for (std::int64_t k = static_cast<std::int64_t>(PointsFixes().size()) - 1; k >= NbUnModif() + 1; --k) {
    Point* fixedPt = Somm.item(PointsFixes()[static_cast<std::size_t>(k)]);
    if (!fixedPt) continue;
    const BasicPoint A = fixedPt->Bpt;
    bool removed = false;
    for (std::size_t i = 0; !removed && i < ListPtsModifs().size(); ++i) {
      Point* M = Somm.item(ListPtsModifs()[i]);
      if (!M) continue;
      BasicPoint O = M->Bpt;
      BasicPoint now;
      getoldnewpos(M, O, now);
      for (std::int64_t j = 0; !removed && j < k; ++j) {
        Point* V = Somm.item(PointsFixes()[static_cast<std::size_t>(j)]);
        if (!V || V == M) continue;
        if (O.alignes(A, V->Bpt)) {
          PointsFixes().erase(PointsFixes().begin() + k);
          removed = true;
        }
      }
    }
  }
}

// The counts of a drag step's moved vertices and of the unmoved vertices
// that may only slide on one shape, with the lists of their indexes.

namespace {

std::int64_t Supports(const Point* p) { return p->PointSur() ? p->PointSur()->count() : 0; }

// Lists in ListSommSur the vertices of f that pass, the skipped indexes aside.
template <class Test>
std::int64_t Count(Figure& f, std::initializer_list<std::int64_t> skipped, Test test) {
  f.ListSommSur().clear();
  const Vertices somm(f.Somm);
  for (std::int64_t i = 0; i < somm.count(); ++i) {
    bool skip = false;
    for (std::int64_t k : skipped) skip = skip || k == i;
    if (skip) continue;
    Point* P = somm.item(i);
    if (P && test(*P)) f.ListSommSur().push_back(i);
  }
  return static_cast<std::int64_t>(f.ListSommSur().size());
}

bool OnOne(const Point& P) { return Supports(&P) == 1; }

}  // namespace

std::int64_t Figure::NbPtsModif() {
  // Both live in the figure's work state, found once.
  LazyVector<std::int64_t>& moved = ListPtsModifs();
  std::int64_t& count = NbModif();
  moved.clear();
  count = 0;
  const Vertices somm(Somm);
  for (std::int64_t i = 0; i < somm.count(); ++i)
    if (Point* p = somm.item(i); p && p->Modified) {
      ++count;
      moved.push_back(i);
    }
  return count;
}

std::int64_t Figure::NbPtsModifSurDr() {
  ListPtsModifs().clear();
  NbModif() = 0;
  Shape* S = Shapes.item(0);
  if (!S) return 0;
  for (std::size_t i = 0; i < S->Points.size(); ++i)
    if (Point* p = S->Points[i]; p && p->Modified) {
      ++NbModif();
      ListPtsModifs().push_back(static_cast<std::int64_t>(i));
    }
  return NbModif();
}

std::int64_t Figure::NbSommSur() {
  return Count(*this, {}, [](const Point& P) { return P.forme == 1 && P.Liberte == 1 && !P.unmodifiable; });
}

std::int64_t Figure::NbSommSur(std::int64_t k) {
  return Count(*this, {k}, [](const Point& P) {
    // A vertex held where it is (a map's image placed already) is fixed, not
    // one the rule slides on its support.
    const bool held = OnOne(P) || (P.Guide() && P.Guide() != &P);
    return held && P.Liberte == 1 && !P.Modified && !P.unmodifiable;
  });
}

std::int64_t Figure::NbSommSur(std::int64_t k1, std::int64_t k2) {
  return Count(*this, {k1, k2}, [](const Point& P) { return P.forme == 1 && P.Liberte == 1 && !P.Modified; });
}

std::int64_t Figure::NbSommSur(std::int64_t k1, std::int64_t k2, std::int64_t k3) {
  return Count(*this, {k1, k2, k3}, [](const Point& P) { return OnOne(P) && P.Liberte == 1 && !P.Modified; });
}

// Carrying a sub-figure along its map (vertices, points on shapes,
// constructed points, shapes) and checking where the free vertices landed;
// the general update, vertex by vertex; the rebuilding of a sub-figure left
// behind; and the default map of the first moved vertices.

namespace {

std::int64_t OperOf(const Shape* s) { return s && s->ConstructedBy ? s->ConstructedBy->Oper : -1; }

}  // namespace

// --- Applying a map.

namespace {

// A vertex of general shapes that its support carries after those shapes
// were updated (the order leaves a general shape free to go first): their
// centres and division points follow it.
void BuiltOnParentsFollow(Point* p, const BasicPoint& was) {
  if (p->Bpt.Distance(was) <= 1e-12) return;
  for (Shape* s : p->parents) {
    if (!s || s->Auto != DeformationKind::General || s->GetIndexPoint(p) == -1) continue;
    for (Shape* c : s->ConstructedShapes) {
      Point* q = c ? c->ThisPoint() : nullptr;
      const std::int64_t op = OperOf(q);
      if (!q || (op != ConstructionCode::Centre && op != ConstructionCode::DivisionPoint)) continue;
      q->repositioncstedpoint();
      q->UpdateShape();
    }
  }
}

}  // namespace

void Figure::updatesomm(const Matrix& M) {
  const std::vector<BasicPoint>& old = Oldbpts().vector();
  for (std::int64_t i = 0; i < Somm.count(); ++i) {
    Point* v = Somm.item(i);
    if (!v) continue;
    v->first = false;
    // A vertex the step has already taken where the map takes it (a
    // vertex on a line that turned first, from whose new place the map was
    // made) is not carried a second time; what is built on it follows it
    // all the same (the dragged vertex of a special sub-figure is updated
    // only here).
    if (v->Modified && i < static_cast<std::int64_t>(old.size()) &&
        (M * old[static_cast<std::size_t>(i)]).Distance(v->Bpt) <= 1e-9 * (1 + v->Bpt.norme())) {
      const bool carries = !v->ConstructedShapes.empty() ||
                           (v->HasRare() && ((v->tsfi() && v->tsfi()->count() > 0) || !v->MacConstructedShapes().empty()));
      if (carries) v->UpdateShape();
      continue;
    }
    const BasicPoint was = v->Bpt;
    v->TransformAndUpdate(M);
    // A vertex on a shape is moved but left unmarked: its support may still
    // place it.  One the map left on its support (the rule placed it there)
    // is marked all the same, so that the other figures it belongs to see it
    // moved.
    if (v->forme == 0 || (v->forme == 1 && v->Bpt != was && OnItsSupports(*v))) v->Modified = true;
  }
}

bool Figure::UpdatePtsSur(const Matrix& M) {
  bool followed = true;
  for (std::int64_t i = 0; i < PtsSur().count(); ++i) {
    Point* p = PtsSur().item(i);
    if (!p || p->forme != 1 || Supports(p) < 1) continue;
    const BasicPoint was = p->Bpt;
    Shape* s = p->PointSur()->item(0);
    // On a circle the point keeps its place parameter rather than the map,
    // on an arc from the start and the angle its ends have now: a rule of
    // this step may have moved them since the arc last measured them.
    if (s && s->IsKindOf(ShapeKind::Circle)) {
      Arc* arc = s->IsArcKind() && !s->Invalid ? dynamic_cast<Arc*>(s) : nullptr;
      if (arc) arc->computearcangle();
      // An arc turned into the rest of its circle would take the point
      // across by its parameter: it stays with the arc, or the step fails.
      if (arc && arc->OpeningTurned())
        followed = arc->FollowAcrossTheTurn(p) && followed;
      else
        p->PutOn(s, p->location().empty() ? 0.0 : p->location()[0]);
    }
    else
      p->Transform(M);
    const bool again = p->Modified;
    p->Modified = true;
    p->UpdateShape();
    if (again) BuiltOnParentsFollow(p, was);
  }
  return followed;
}

void Figure::updateptsconsted(const Matrix& M) {
  if (Shape* s = Shapes.item(0); s && s->IsArcKind() && !s->Invalid) s->computearcangle();
  for (std::int64_t i = 0; i < PtsConsted().count(); ++i) {
    Point* c = PtsConsted().item(i);
    if (!c) continue;
    const std::int64_t op = OperOf(c);
    if (op == ConstructionCode::Centre || op == ConstructionCode::DivisionPoint)
      c->repositioncstedpoint();
    else if (Somm.GetPosition(c) == -1)
      // A constructed vertex was moved with the vertices already.
      c->Transform(M);
    c->Modified = true;
    if (!c->UpdateChangesNothing()) c->UpdateShape();
  }
}

void Figure::Updateshapes(const Matrix& M) {
  for (std::int64_t i = 0; i < Shapes.count(); ++i) {
    Shape* s = Shapes.item(i);
    if (!s) continue;
    if (s->IsCircleKind()) s->UpdatePtsConsted();
    s->UpdateShape(M);
    s->Modified = true;
  }
}

void Figure::Updateshapes() {
  for (std::int64_t i = 0; i < Shapes.count(); ++i) {
    Shape* s = Shapes.item(i);
    if (!s || s->Invalid) continue;
    // A lone point's figure lists its point among the shapes: a quiet one
    // (a midpoint whose segment did not move) has nothing to update.
    if (Point* p = s->ThisPoint(); !p || !UnmovedSubfigureShortcut() || !p->UpdateChangesNothing()) s->UpdateShape();
    s->Modified = true;
  }
}

bool Figure::checksimaff(const Matrix& M) {
  Shape* first = Shapes.item(0);
  if (!first || first->IsArcKind()) return true;
  bool result = true;
  const Vertices somm(Somm);
  // The figure was saved at the start of the step: its snapshot is there.
  const std::vector<BasicPoint>& old = Oldbpts().vector();
  for (std::int64_t i = 0; i < somm.count(); ++i) {
    Point* p = somm.item(i);
    // A vertex the snapshot lacks has no position to be checked against.
    if (!p || i >= static_cast<std::int64_t>(old.size())) continue;
    if (p->Invalid) continue;
    const std::int64_t n = Supports(p);
    if (n >= 2) continue;
    if (p->ConstructedBy &&
        !(n == 1 && (p->duplicateorcut() || OperOf(p) == ConstructionCode::DuplicatedPoint)))
      continue;
    if (!p->parents.empty() && p->parents[0] && p->parents[0]->isaparaperp() && p->forme == 0) continue;
    const double d = p->Bpt.Distance(M * old[static_cast<std::size_t>(i)]);
    result = (d < 0.01) && result;
  }
  return result;
}

void Figure::updatematrixduplicatedshapes(const Matrix& M) {
  for (std::int64_t i = 0; i < Shapes.count(); ++i)
    if (Shape* s = Shapes.item(i)) s->UpdateMatrixDuplicatedshapes(M);
  for (PointsList* l : {&Somm, &PtsConsted(), &PtsSur()})
    for (std::int64_t i = 0; i < l->count(); ++i)
      if (Point* p = l->item(i)) p->UpdateMatrixDuplicatedshapes(M);
}

// --- The general update.

void Figure::QQupdateshapes() {
  // A lone point on nothing and a vertex of nothing, whose update changes
  // nothing (a midpoint whose segment did not move), is only marked: the
  // walk below would do no more.
  const Figure& self = *this;
  if (Somm.Objects.size() == 1 && Shapes.Objects.size() == 1 && Shapes.Objects[0] == Somm.Objects[0] &&
      UnmovedSubfigureShortcut() &&
      (!HasPointLists() || (self.PtsSur().Objects.empty() && self.PtsConsted().Objects.empty())))
    if (Point* m = Somm.Objects[0] ? Somm.Objects[0]->ThisPoint() : nullptr;
        m && m->parents.empty() && (!m->PointSur() || m->PointSur()->count() == 0) && m->UpdateChangesNothing()) {
      m->Modified = true;
      return;
    }
  for (std::int64_t i = 0; i < Somm.count(); ++i) {
    Point* v = Somm.item(i);
    if (!v) continue;
    BasicPoint oldpos = v->Bpt;
    BasicPoint newpos;
    getoldnewpos(v, oldpos, newpos);
    const bool saved = i < static_cast<std::int64_t>(Oldbpts().size());
    if (saved && oldpos.Distance(newpos) > 0.01 && Supports(v) == 1) v->PutOn(v->PointSur()->item(0));
    Shape* support = nullptr;
    if (v->isonasupphom(support) == 2 && support) v->resetonsupphom(support);
    if (!v->UpdateChangesNothing()) v->UpdateShape();
    v->Modified = true;
  }
  EndQQupdateshapes();
}

void Figure::EndQQupdateshapes() {
  // A figure without point lists has nothing on or built on its shapes:
  // reading them would make two empty lists.
  if (!HasPointLists()) {
    Updateshapes();
    return;
  }
  for (std::int64_t i = 0; i < PtsSur().count(); ++i) {
    Point* p = PtsSur().item(i);
    if (!p) continue;
    if (p->forme == 1 && Supports(p) >= 1) {
      const BasicPoint was = p->Bpt;
      const bool again = p->Modified;
      p->PutOn(p->PointSur()->item(0), p->location().empty() ? 0.0 : p->location()[0]);
      p->Modified = true;
      p->UpdateShape();
      if (again) BuiltOnParentsFollow(p, was);
    } else if (p->forme == 2) {
      // Without its pair's record the point stays where it is.
      if (std::shared_ptr<Intersec> rec = p->GetInter()) rec->update(p);
    }
  }
  for (std::int64_t i = 0; i < PtsConsted().count(); ++i) {
    Point* c = PtsConsted().item(i);
    if (!c) continue;
    c->repositioncstedpoint();
    c->Modified = true;
    if (!c->UpdateChangesNothing()) c->UpdateShape();
  }
  Updateshapes();
}

void Figure::reconstruct() {
  for (std::int64_t i = 0; i < Shapes.count(); ++i) {
    Shape* s = Shapes.item(i);
    if (!s) continue;
    if (s->computediam() <= 0.01) {
      // A collapsed shape: its later points join point 0, and the pass ends.
      if (!s->Points.empty() && s->Points[0]) {
        const BasicPoint at = s->Points[0]->Bpt;
        for (std::size_t k = 2; k < s->Points.size(); ++k)
          if (Point* q = s->Points[k]) q->MoveTo(at);
      }
      return;
    }
    s->ConstructShape();
    for (Point* q : s->Points)
      if (q) q->Modified = true;
  }
}

std::optional<Matrix> Figure::DefaultMatrix() {
  const auto pair = [this](std::size_t k, BasicPoint& o, BasicPoint& n) {
    Point* p = k < ListPtsModifs().size() ? Somm.item(ListPtsModifs()[k]) : nullptr;
    if (!p) return false;
    o = p->Bpt;
    getoldnewpos(p, o, n);
    return true;
  };
  BasicPoint o0, n0, o1, n1, o2, n2;
  if (!pair(0, o0, n0) || !pair(1, o1, n1)) return std::nullopt;
  if (Auto == DeformationKind::Standard || Auto == DeformationKind::Similarity)
    return SimilarityMatrix(o0, o1, n0, n1);
  if (Auto == DeformationKind::Affine || Auto == DeformationKind::Special) {
    if (!pair(2, o2, n2)) return std::nullopt;
    return AffinityMatrix(o0, o1, o2, n0, n1, n2);
  }
  return std::nullopt;
}
