// Chains of points made from one another by duplicating, cutting and
// merging: the step back to a point's predecessor and forward to its first
// duplicate, the map composed along a chain, the degrees of freedom handed
// along it, and the guide point that a drag moves in a chain's place.
//
// A document may hold records whose links close into a cycle: every walk
// here enters each point once (the walk guard for the walks down what is
// built from a point, a set of the points met for the steps back along a
// chain) and stops at one met before.
#include "model/Point.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <variant>

#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/MacConstructionInfo.h"
#include "model/ObjectsList.h"
#include "model/WalkGuard.h"

namespace {

using Seen = std::unordered_set<const Point*>;

std::int64_t OperOf(const Shape* s) { return s && s->ConstructedBy ? s->ConstructedBy->Oper : -1; }

bool OnOneShape(const Point& p) { return p.PointSur() && p.PointSur()->count() == 1; }

// A duplicate, cut or merged point: a member of a chain.
bool ChainMember(Shape* s) { return s && (s->duplicateorcut() || s->fused()); }

// The map of x's own link: Data(0) when its record names a source, the
// map of the first pair of a merge without one.
const Matrix* LinkMap(const Point& x) {
  const ConstructionInfo* r = x.ConstructedBy.get();
  if (!r) return nullptr;
  const std::size_t i = r->Shape ? 0 : 1;
  if (i >= r->Data.size()) return nullptr;
  const auto* m = std::get_if<Matrix>(&r->Data[i]);
  return m && !m->Null() ? m : nullptr;
}

// The walks down the points built from a point, each point entered once.
struct MobilityWalk {};
struct GuideWalk {};
struct SucceedingWalk {};

void PassMobility(Point& from) {
  for (std::size_t i = 0; i < from.ConstructedShapes.size(); ++i) {
    auto* c = dynamic_cast<Point*>(from.ConstructedShapes[i]);
    if (!ChainMember(c)) continue;
    WalkGuard<MobilityWalk> walk(c);
    if (!walk.First()) continue;
    c->Liberte = from.Liberte;
    PassMobility(*c);
  }
}

void PassGuide(Point& x, Point* g) {
  WalkGuard<GuideWalk> walk(&x);
  if (!walk.First()) return;
  x.EditRare().Guide = g;
  for (std::size_t i = 0; i < x.ConstructedShapes.size(); ++i) {
    auto* c = dynamic_cast<Point*>(x.ConstructedShapes[i]);
    if (c && c != &x && ChainMember(c)) PassGuide(*c, g);
  }
}

void Succeeding(Point& x, Point*& first, Point*& second, std::int64_t n) {
  WalkGuard<SucceedingWalk> walk(&x);
  if (!walk.First()) return;
  if (OnOneShape(x)) {
    if (!first) {
      first = &x;
      if (n == 1) return;
    } else {
      second = &x;
      return;
    }
  }
  for (std::size_t i = 0; i < x.ConstructedShapes.size(); ++i)
    if (auto* c = dynamic_cast<Point*>(x.ConstructedShapes[i])) Succeeding(*c, first, second, n);
}

}  // namespace

// --- Steps along a chain.

Point* Point::predecesseur() {
  if (duplicateorcut()) return dynamic_cast<Point*>(ConstructedBy->Shape);
  if (fused()) {
    Shape* s = ConstructedBy->Shape ? ConstructedBy->Shape : ConstructedBy->ShapeAt(0);
    return dynamic_cast<Point*>(s);
  }
  return nullptr;
}

Point* Point::successeur3() {
  for (Shape* c : ConstructedShapes)
    if (OperOf(c) == ConstructionCode::Duplicate)
      if (auto* p = dynamic_cast<Point*>(c)) return p;
  return nullptr;
}

bool Point::hasduplicate() {
  for (Shape* c : ConstructedShapes) {
    const std::int64_t o = OperOf(c);
    if (o == ConstructionCode::Duplicate || o == ConstructionCode::Cut) return true;
  }
  return false;
}

std::optional<Matrix> Point::GetComposedMatrix(Point* p) {
  if (!p) return std::nullopt;
  // p must be an earlier point of the chain; a chain that closes on itself
  // without meeting p has none.
  Seen seen;
  Point* q = predecesseur();
  while (q && q != p) {
    if (!seen.insert(q).second) return std::nullopt;
    q = q->predecesseur();
  }
  if (!q) return std::nullopt;
  Matrix M(1.0);
  for (Point* x = this;;) {
    const Matrix* A = LinkMap(*x);
    if (!A) return std::nullopt;
    M = M * *A;
    Point* back = x->predecesseur();
    if (!back || back == p) break;
    x = back;
  }
  return M;
}

// --- Degrees of freedom.

void Point::Mobility() {
  Liberte = 2;
  if (forme == 1) {
    Liberte = 1;
  } else if (forme == 2) {
    Liberte = 0;
    return;
  }
  if (std) Liberte = 0;
  switch (OperOf(this)) {
    case ConstructionCode::Centre:
    case ConstructionCode::DivisionPoint:
    case ConstructionCode::Image:
    case ConstructionCode::FixedPoint:
      Liberte = 0;
      return;
    case ConstructionCode::Duplicate:
    case ConstructionCode::Cut: {
      if (Guide() && Guide() != this && OnOneShape(*Guide())) --Liberte;
      // A copy without its source takes nothing from it.
      Point* pp = predecesseur();
      if (!pp) break;
      Liberte = std::min(Liberte, pp->Liberte);
      // The root of the chain takes the value and hands it down.  Records
      // whose chain closes on itself have no root: the point is held.
      Seen seen{pp};
      Point* root = pp;
      for (Point* q = pp->predecesseur(); q; q = q->predecesseur()) {
        if (!seen.insert(q).second) {
          Liberte = 0;
          return;
        }
        root = q;
      }
      root->Liberte = std::max<std::int64_t>(Liberte, 0);
      root->updatemobilitysucceeding();
      break;
    }
    case ConstructionCode::DuplicatedPoint:
      if (Shape* source = ConstructedBy->Shape) Liberte = source->Liberte;
      break;
    default:
      break;
  }
  // A macro result that does not slide on one shape is held, unless it is
  // one of the macro's initial objects.
  if (forme != 1) {
    bool held = MacConstructedby != nullptr;
    if (!held && !parents.empty() && parents[0] && parents[0]->MacConstructedby) {
      const std::vector<std::int64_t>& init = parents[0]->MacConstructedby->RealInit;
      held = std::find(init.begin(), init.end(), id) == init.end();
    }
    if (held) Liberte = 0;
  }
  for (Shape* s : parents)
    if (s && s->std) Liberte = 0;
  if (Liberte < 0) Liberte = 0;
  updatemobilitysucceeding();
}

void Point::updatemobilitysucceeding() {
  WalkGuard<MobilityWalk> walk(this);
  PassMobility(*this);
}

// --- Guide points.

void Point::updateguides() {
  if (!duplicateorcut() && !hasduplicate() && !fused()) return;
  // The head: back along the predecessors; on a closed chain, the point
  // where the walk comes back to a point met before.
  Point* head = this;
  Seen seen{this};
  for (Point* q = head->predecesseur(); q && q != head; q = head->predecesseur()) {
    if (!seen.insert(q).second) break;
    head = q;
  }
  Point* g = head->searchfollowingpointon();
  head->setguide(g ? g : head);
}

void Point::setguide(Point* g) { PassGuide(*this, g); }

Point* Point::searchfollowingpointon() {
  Seen seen;
  for (Point* x = this; x && seen.insert(x).second;) {
    bool linked = ChainMember(x);
    for (std::size_t i = 0; !linked && i < x->ConstructedShapes.size(); ++i)
      linked = ChainMember(x->ConstructedShapes[i]);
    if (!linked) return nullptr;
    if (OnOneShape(*x)) return x;
    if (x->ConstructedShapes.empty()) return nullptr;
    auto* c = dynamic_cast<Point*>(x->ConstructedShapes[0]);
    if (c == x) return x;
    x = c;
  }
  return nullptr;
}

void Point::GetSucceedingPointOn(Point*& first, Point*& second, std::int64_t n) {
  Succeeding(*this, first, second, n);
}
