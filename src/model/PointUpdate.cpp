// Carrying a point's move on: the dragged point's first move, the update of
// a point whose position changed, the points built from a point following
// it (and its own source following it back), the maps of duplicated, cut
// and merged points after a whole-figure motion, and the placing of centres
// and division points from their records.
#include "model/Point.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "geometry/BiBPoint.h"
#include "geometry/TriBPoint.h"
#include "macros/InfoMac.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/DeformationKinds.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "model/UnmovedSubfigures.h"
#include "model/WalkGuard.h"
#include "operations/Duplicate.h"
#include "operations/Modifier.h"
#include "operations/Retourner.h"
#include "operations/SelectAndDragOperation.h"
#include "transform/Transformation.h"

namespace {

// The walk of one propagation of a move.  The outermost update opens it and
// every update nested in it joins; a point is placed and updated at most
// once in a propagation, whatever cycle of construction records a document
// holds (two points merged from each other included).
struct PropagationWalk {};
using Propagation = WalkGuard<PropagationWalk>;

// Element i of a record as a usable map; none when it holds another value
// or a null map.
const Matrix* MapAt(const ConstructionInfo& c, std::int64_t i) {
  if (i < 0 || i >= static_cast<std::int64_t>(c.Data.size())) return nullptr;
  const auto* m = std::get_if<Matrix>(&c.Data[static_cast<std::size_t>(i)]);
  return m && !m->Null() ? m : nullptr;
}

Matrix* MapAt(ConstructionInfo& c, std::int64_t i) {
  return const_cast<Matrix*>(MapAt(static_cast<const ConstructionInfo&>(c), i));
}

// Positions computed from records are stored only when they are numbers: a
// degenerate record leaves its point where it is.
void Place(Point& p, const BasicPoint& b) {
  if (std::isfinite(b.x) && std::isfinite(b.y)) p.MoveTo(b);
}

// The source placed back through the inverse of its map; a map without
// inverse leaves it where it is.
void PlaceBack(Point& q, const Matrix* D, const BasicPoint& from) {
  if (!D) return;
  if (const std::optional<Matrix> I = D->inv()) Place(q, *I * from);
}

Operation* CurrentOperation() {
  const WindContent* doc = Globals::CurrentContent;
  return doc ? doc->CurrentOperation : nullptr;
}

// Copies and cut pieces follow their source while a point is dragged or no
// figure motion runs; a slide, turn, resize, flip or duplicate moves them
// with their own figures.
bool CopiesFollow() {
  const Operation* c = CurrentOperation();
  if (!c || dynamic_cast<const Modifier*>(c)) return true;
  return !dynamic_cast<const Retourner*>(c) && !dynamic_cast<const SelectAndDragOperation*>(c);
}

std::int64_t Wrap(std::int64_t a, std::int64_t n) { return ((a % n) + n) % n; }

// A duplicated point (code 10) lies on its support as its model lies on its
// own, on the side `side`; on the model's own side of the same shape it sits
// at the mirrored parameter.
void PlaceOnSide(Point& moved, const Point& model, std::int64_t side) {
  Shape* s = moved.PointSur() ? moved.PointSur()->item(0) : nullptr;
  if (!s || moved.Numside().empty() || model.Numside().empty() || model.location().empty()) return;
  const std::int64_t m = model.Numside()[0];
  const double t = model.location()[0];
  moved.EditRare().Numside[0] = side;
  const bool sameSide = model.PointSur() && model.PointSur()->item(0) == s && side == m;
  moved.PutOn(s, sameSide ? 1 - t : t);
}

// The side of a duplicated point from its model's: k is the record's
// offset, counted forwards from the model (or backwards to it).
std::optional<std::int64_t> CopiedSide(const Point& target, const Point& model, const ConstructionInfo& r,
                                       bool forwards) {
  const Shape* s = target.PointSur() ? target.PointSur()->item(0) : nullptr;
  const std::optional<std::int64_t> k = r.IntAt(0);
  if (!s || s->npts <= 0 || !k || model.Numside().empty()) return std::nullopt;
  // Each term is brought below n first: an offset read from a file may be
  // any number.
  const std::int64_t n = s->npts;
  const std::int64_t m = Wrap(model.Numside()[0], n);
  const std::int64_t offset = Wrap(*k, n);
  return Wrap(forwards ? offset + m : n + m - offset, n);
}

}  // namespace

// --- The dragged point's first move.

void Point::updatefirstpoint(const BasicPoint& target) {
  BasicPoint np = target;
  // The second point of a parallel or perpendicular slides along the line
  // it directs, so the line keeps its direction.
  if (parents.size() == 1) {
    Shape* line = parents[0];
    if (line && line->isaparaperp() && line->Points.size() > 1 && line->Points[1] == this) {
      const nBpoint* c = line->GetCoord();
      if (c && c->Tab.size() >= 2) {
        const BasicPoint A = c->Tab[0];
        const BasicPoint B = c->Tab[1];
        // A line whose two points are one place has no direction.
        if (A.Sqrdistance(B) > 0) {
          const double t = np.Location(A, B);
          np = A * (1 - t) + B * t;
        }
      }
    }
  }
  // A point on a shape tied to other points moves by steps of 0.2, so that
  // what follows it has no jump to make.
  const BasicPoint v = np - Bpt;
  const double d = v.norme();
  const bool tied = ConstructedBy || ConstructedShapes.size() >= 2;
  if (forme == 1 && tied && d > 0.1 && !Globals::dret) np = Bpt + v * (0.2 / d);
  Place(*this, np);
  // On an arc the point is kept on it, between its ends, while it is not
  // yet marked: once marked, the update leaves it where it is.
  if (forme == 1 && PointSur() && PointSur()->count() >= 1)
    if (Shape* s = PointSur()->item(0); s && s->IsKindOf(ShapeKind::Arc)) s->Positionner(this);
  Modified = true;
  // A special sub-figure places its vertices by its own rule; a point lying
  // on its first parent is updated as any other.  A first parent in no
  // sub-figure of the point's figure is updated as any other too.
  if (!parents.empty() && parents[0] && Fig && parents[0]->GetIndexPoint(this) != -1)
    if (Figure* sub = parents[0]->GetSousFigure(Fig); sub && sub->Auto == DeformationKind::Special) {
      // The vertex keeps its new place on the shape it lies on: the
      // support's sub-figure, updated first, places it by its parameter
      // there, and would put it back where the step found it.
      if (forme == 1 && PointSur() && PointSur()->count() >= 1)
        if (Shape* s = PointSur()->item(0); s && s != parents[0] && !s->IsKindOf(ShapeKind::Arc)) PutOn(s);
      return;
    }
  UpdateShape();
}

// --- The update of a moved point.

void Point::UpdateShape() {
  Propagation walk(this);
  if (forme == 1 && PointSur() && PointSur()->count() >= 1) {
    if (Shape* s = PointSur()->item(0)) {
      // An arc keeps a point that nothing placed in this step; a point moved
      // by the step keeps the place it was given.
      if (!s->IsKindOf(ShapeKind::Arc))
        PutOn(s);
      else if (!Modified)
        s->Positionner(this);
    }
  }
  for (std::size_t i = 0; i < parents.size(); ++i) {
    Shape* s = parents[i];
    if (!s) continue;
    // Skeletons follow their vertices as they move: only one that is
    // missing or shorter than the vertices is rebuilt here, so that a point
    // of a large polygon does not copy the whole polygon at each update.
    const std::size_t vertices = std::min(s->Points.size(), static_cast<std::size_t>(std::max<std::int64_t>(s->npts, 0)));
    if (!s->coord || s->coord->Tab.size() < vertices) s->updatecoord();
    if (s->IsRoundKind() && s->coord)
      s->coord->CreateExtreAndCtrlPoints(s->Ori);
  }
  if (ifmac && forme == 1 && !location().empty()) ifmac->location = location()[0];
  if (!ConstructedShapes.empty() || ConstructedBy) updateconstructedpoints();
  if (!MacConstructedShapes().empty()) updateMacConstructedShapes();
  EndMove();
}

bool Point::UpdateChangesNothing() {
  // Each test answers one step of UpdateShape() above; the point's own
  // links come first, its parents (which may be many) last.
  if (Propagation::Active()) return false;
  // The rare fields first, at once: most points have none of them.
  if (HasRare()) {
    const RareFields& r = Rare();
    if (forme == 1 && r.PointSur && r.PointSur->count() >= 1) return false;
    if (ifmac && forme == 1 && !r.location.empty()) return false;
    if (!r.MacConstructedShapes.empty()) return false;
    // The end of the move: the transformations and the labels.
    if (r.tsfi && r.tsfi->count() > 0) return false;
    if (r.Labs && r.Labs->count() > 0) return false;
  }
  if (!ConstructedShapes.empty()) return false;
  if (ConstructedBy && (ConstructedBy->Oper == ConstructionCode::Merge || !centerordivpoint())) return false;
  // The skeleton and the units.
  if (!coord || coord->Tab.empty() || std::memcmp(&coord->Tab[0], &Bpt, sizeof(BasicPoint)) != 0) return false;
  if (const WindContent* doc = Globals::CurrentContent; doc && (doc->SHUL == this || doc->SHUA == this)) return false;
  for (Shape* s : parents) {
    if (!s) continue;
    const std::size_t vertices = std::min(s->Points.size(), static_cast<std::size_t>(std::max<std::int64_t>(s->npts, 0)));
    if (!s->coord || s->coord->Tab.size() < vertices || s->IsRoundKind()) return false;
  }
  return true;
}

void Point::TransformAndUpdate(const Matrix& M) {
  // Asked before the move: a move only brings the point's own skeleton in
  // line, so a point quiet now is quiet after it.
  const bool quiet = UpdateChangesNothing();
  // Transform(M), that is Move(M), whose end comes with the update.
  if (FollowsMap()) {
    const BasicPoint to = M * Bpt;
    // A quiet point carried onto its own place has nothing to write: every
    // skeleton holding it holds that place already.
    if (!quiet || std::memcmp(&to, &Bpt, sizeof(BasicPoint)) != 0) MoveTo(to);
    EditRare().Mmove = M;
    if (quiet || UpdateChangesNothing()) return;
    EndMove();
  } else if (quiet) {
    return;
  }
  UpdateShape();
}

void Point::UpdateShape(const Matrix& M) {
  SubFigures seen;
  UpdateShape(M, seen);
}

void Point::UpdateShape(const Matrix& M, SubFigures& seen) {
  if (M.Null() || !PointSur() || PointSur()->count() != 2) return;
  Shape* s0 = PointSur()->item(0);
  Shape* s1 = PointSur()->item(1);
  if (!s0 || !s1) return;
  // Only an intersection of two shapes carried together follows the map.
  Figure* f0 = SousFigureOf(s0, seen);
  Figure* f1 = SousFigureOf(s1, seen);
  if (!f0 || f0 != f1) return;
  Propagation walk(this);
  Transform(M);
  Modified = true;
  updateconstructedpoints();
  updateMacConstructedShapes();
  EndMove();
}

// --- Points built from a point follow it.

void Point::updateconstructedpoints() {
  Propagation walk(this);
  // Forwards: each point built from this one, by its record.  The list is
  // read again before each entry.
  std::optional<bool> copiesFollow;
  for (std::size_t i = 0; i < ConstructedShapes.size(); ++i) {
    auto* p = dynamic_cast<Point*>(ConstructedShapes[i]);
    if (!p) continue;
    const ConstructionInfo* r = p->ConstructedBy.get();
    // A copy or an image stands where its map puts this point, however
    // often this point moves in the step: one placed already (by its
    // transformation, before this point moved) is placed again.
    std::optional<BasicPoint> mapped;
    if (r && (r->Oper == ConstructionCode::Duplicate || r->Oper == ConstructionCode::Cut)) {
      if (!copiesFollow) copiesFollow = CopiesFollow();
      if (*copiesFollow)
        if (const Matrix* D = MapAt(*r, 0)) mapped = *D * Bpt;
    } else if (r && r->Oper == ConstructionCode::Image) {
      if (const Transformation* t = r->TransformationAt(0); t && !t->M.Null()) mapped = t->M * Bpt;
    }
    if (p->Modified && (!mapped || *mapped == p->Bpt)) continue;
    Propagation entered(p);
    if (!entered.First()) continue;
    if (r) {
      switch (r->Oper) {
        case ConstructionCode::Duplicate:
        case ConstructionCode::Cut:
        case ConstructionCode::Image:
          if (mapped) Place(*p, *mapped);
          break;
        case ConstructionCode::Merge:
          if (r->Shape) {
            if (const Matrix* D = MapAt(*r, 0)) Place(*p, *D * Bpt);
          } else {
            for (std::int64_t j : {0, 2})
              if (r->ShapeAt(j) == this)
                if (const Matrix* D = MapAt(*r, j + 1)) Place(*p, *D * Bpt);
          }
          break;
        case ConstructionCode::DuplicatedPoint:
          if (const auto side = CopiedSide(*p, *this, *r, true)) PlaceOnSide(*p, *this, *side);
          break;
        default:
          break;
      }
    }
    p->Modified = true;
    p->UpdateShape();
  }

  // Backwards: this point's own source, through the inverse of the tie.
  ConstructionInfo* R = ConstructedBy.get();
  if (!R) return;
  if (R->Oper != ConstructionCode::Merge) {
    // Centres, division points, fixed points and self-intersections are
    // placed from their shapes, which they do not move.
    if (centerordivpoint()) return;
    auto* q = dynamic_cast<Point*>(R->Shape);
    if (!q || q->Modified) return;
    Propagation entered(q);
    if (!entered.First()) return;
    if (R->Oper == ConstructionCode::Duplicate || R->Oper == ConstructionCode::Cut) {
      PlaceBack(*q, MapAt(*R, 0), Bpt);
    } else if (R->Oper == ConstructionCode::DuplicatedPoint) {
      if (const auto side = CopiedSide(*q, *this, *R, false)) PlaceOnSide(*q, *this, *side);
    }
    q->Modified = true;
    q->UpdateShape();
    return;
  }
  if (R->Shape) {
    // The point merged in is placed again even when an earlier update of
    // the step flagged it, but once in a propagation.
    auto* q = dynamic_cast<Point*>(R->Shape);
    if (!q) return;
    Propagation entered(q);
    if (!entered.First()) return;
    PlaceBack(*q, MapAt(*R, 0), Bpt);
    q->Modified = true;
    q->UpdateShape();
    return;
  }
  for (std::int64_t j : {0, 2}) {
    auto* q = dynamic_cast<Point*>(R->ShapeAt(j));
    if (!q || q->Modified) continue;
    Propagation entered(q);
    if (!entered.First()) continue;
    PlaceBack(*q, MapAt(*R, j + 1), Bpt);
    q->Modified = true;
    q->UpdateShape();
  }
}

// --- Maps of duplicated and cut points after a whole-figure motion.

void Point::UpdateMatrixDuplicatedshapes(const Matrix& M) {
  Operation* op = CurrentOperation();
  const bool motion = dynamic_cast<Retourner*>(op) ||
                      (dynamic_cast<SelectAndDragOperation*>(op) && !dynamic_cast<Duplicate*>(op));
  auto* moving = dynamic_cast<SelectOperation*>(op);
  if (!motion || !moving || M.Null()) return;

  // The own record: the source is taken as not moved.
  if (!Modified && ConstructedBy) {
    ConstructionInfo& own = *ConstructedBy;
    if (duplicateorcut()) {
      if (Matrix* D = MapAt(own, 0)) *D = M * *D;
      Modified = true;
    } else if (fused()) {
      if (own.Shape) {
        if (Matrix* D = MapAt(own, 0)) *D = M * *D;
      } else {
        for (std::int64_t k : {1, 3})
          if (Matrix* D = MapAt(own, k)) *D = M * *D;
      }
      Modified = true;
    }
  }
  if (ConstructedShapes.empty()) return;
  // A motion without inverse cannot carry the records of the points built
  // from this one: they are left as they were.
  const std::optional<Matrix> MI = M.inv();
  if (!MI) return;
  for (std::size_t i = 0; i < ConstructedShapes.size(); ++i) {
    auto* p = dynamic_cast<Point*>(ConstructedShapes[i]);
    if (!p) continue;
    const bool withThis = moving->Figs.GetPosition(p->Fig) != -1;
    auto recompose = [&](Matrix& D) { D = withThis ? (M * D) * *MI : D * *MI; };
    if (ConstructionInfo* r = p->ConstructedBy.get()) {
      if (p->duplicateorcut()) {
        if (!p->Modified)
          if (Matrix* D = MapAt(*r, 0)) recompose(*D);
      } else if (p->fused()) {
        if (r->Shape) {
          if (Matrix* D = MapAt(*r, 0)) recompose(*D);
        } else {
          for (std::int64_t j : {0, 2})
            if (r->ShapeAt(j) == this)
              if (Matrix* D = MapAt(*r, j + 1)) recompose(*D);
        }
      }
    }
    p->Modified = true;
  }
}

// --- Centres and division points.

std::optional<BasicPoint> ConstructedPlace(Point& p) {
  if (!p.ConstructedBy) return std::nullopt;
  const ConstructionInfo& r = *p.ConstructedBy;
  Shape* s = r.Shape;
  if (r.Oper == ConstructionCode::Centre) {
    if (!s) return std::nullopt;
    return s->GetGravityCenter();
  }
  if (r.Oper != ConstructionCode::DivisionPoint) return std::nullopt;
  ::Shape* ends[2] = {r.ShapeAt(0), r.ShapeAt(1)};
  Point* a = ends[0] ? ends[0]->ThisPoint() : nullptr;
  Point* b = ends[1] ? ends[1]->ThisPoint() : nullptr;
  const std::optional<std::int64_t> n = r.IntAt(2);
  const std::optional<std::int64_t> k = r.IntAt(3);
  // A record without its ends or counts, or dividing into no parts, leaves
  // the point where it is.
  if (!a || !b || !n || !k || *n == 0) return std::nullopt;
  const BasicPoint& b1 = a->Bpt;
  const BasicPoint& b2 = b->Bpt;
  // One point as both ends divides the whole circle: the identity of the
  // two end points decides it.
  auto onArc = [&](const BasicPoint& c) {
    const TriBPoint arc = a == b ? TriBPoint(c, b1) : TriBPoint(c, b1, b2);
    return arc.Subdiv(s->Ori, *n, *k);
  };
  std::optional<BasicPoint> at;
  if (s && s->IsCircleKind()) {
    if (const std::optional<BasicPoint> c = s->GetGravityCenter()) at = onArc(*c);
  } else if (s && s->IsLacetKind()) {
    const std::optional<std::int64_t> m = r.IntAt(4);
    const nBpoint* coord = s->GetCoord();
    if (!m || !coord || *m < 0 || *m >= static_cast<std::int64_t>(coord->Tab.size())) return std::nullopt;
    const auto side = static_cast<std::size_t>(*m);
    const bool straight = side >= coord->curved.size() || coord->curved[side] == 0;
    if (straight) {
      at = BiBPoint::Subdiv(b1, b2, *n, *k);
    } else if (side < coord->centres.size() && coord->centres[side]) {
      at = onArc(*coord->centres[side]);
    }
  } else {
    at = BiBPoint::Subdiv(b1, b2, *n, *k);
  }
  return at;
}

void Point::repositioncstedpoint() {
  if (const std::optional<BasicPoint> at = ConstructedPlace(*this)) Place(*this, *at);
}

bool PointPropagationActive() { return Propagation::Active(); }
