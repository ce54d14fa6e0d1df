/*
 * Subtracts the centre from each source point and appends the results group by group; a missing
 * point still takes a slot as nullopt, so later indices stay aligned.
 */
#include "transform/TriDshape.h"

#include "geometry/nBpoint.h"
#include "model/Point.h"
#include "model/Shape.h"

namespace {

std::optional<TriDPoint> Lift(const std::optional<BasicPoint>& q, const BasicPoint& c) {
  if (!q) return std::nullopt;
  return TriDPoint(*q - c);
}

}  // namespace

bool TriDshape::Curved(const Shape& s) { return s.IsKindOf(ShapeKind::Circle) || s.narcs > 0; }

TriDshape::TriDshape(Shape& s, const BasicPoint& c) {
  if (auto* p = dynamic_cast<Point*>(&s)) {
    TriDpts.push_back(TriDPoint(p->Bpt - c));
  } else {
    for (const Point* q : s.Childs) TriDpts.push_back(q ? Lift(q->Bpt, c) : std::nullopt);
  }
  npoints = TriDpts.size();
  // Returning here leaves nextre and nctrl at 0, so TriDpts holds only the npoints entries.
  if (!Curved(s) || !s.coord) return;
  for (const auto& e : s.coord->extre) TriDpts.push_back(Lift(e, c));
  nextre = s.coord->extre.size();
  for (const auto& k : s.coord->ctrl) TriDpts.push_back(Lift(k, c));
  nctrl = s.coord->ctrl.size();
}
