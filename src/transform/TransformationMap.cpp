// The map of a transformation from its support's positions, by kind; its
// reference points, its fixed point and its step root.
#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "app/Debug.h"
#include "app/TracedException.h"
#include "geometry/BiBPoint.h"
#include "geometry/nBpoint.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "shapes/Bande.h"
#include "shapes/Lacet.h"
#include "transform/Transformation.h"

namespace {

// The position of vertex i of s; throws when s has no such vertex.
const BasicPoint& Vertex(const Shape& s, std::int64_t i) {
  if (i < 0 || i >= static_cast<std::int64_t>(s.Points.size()) || !s.Points[static_cast<std::size_t>(i)])
    throw std::out_of_range("the support has no vertex " + std::to_string(i));
  return s.Points[static_cast<std::size_t>(i)]->Bpt;
}

// The next vertex index after i on a closed chain of n vertices.
std::int64_t Next(std::int64_t i, std::int64_t n) {
  if (n <= 0) throw std::out_of_range("the support has no side");
  return ((i + 1) % n + n) % n;
}

const nBpoint& Skeleton(const Shape& s, std::size_t points) {
  if (!s.coord || s.coord->Tab.size() < points) throw std::out_of_range("the support's skeleton is too short");
  return *s.coord;
}

const Point& AsPoint(const Shape& s) {
  const auto* p = dynamic_cast<const Point*>(&s);
  if (!p) throw std::invalid_argument("a turn about a point on a support that is no point");
  return *p;
}

// The ratio of the homothety of centre c taking p onto the foot of q on
// the line cp; none when p is at c.
std::optional<double> Abscissa(const BasicPoint& c, const BasicPoint& p, const BasicPoint& q) {
  const BasicPoint d = p - c;
  const double n2 = d.x * d.x + d.y * d.y;
  if (n2 == 0) return std::nullopt;
  const BasicPoint e = q - c;
  return (e.x * d.x + e.y * d.y) / n2;
}

constexpr double kQuarter = 1.5707963267949967;
constexpr double kHalf = 3.141592653589793;

}  // namespace

void Transformation::computematrix() {
  double k = 0;
  std::optional<BasicPoint> u, v, w;
  try {
    if (!supp) throw std::invalid_argument("a transformation without support");
    const Shape& s = *supp;
    std::optional<Matrix> m;
    switch (type) {
    case Translation: {
      const std::int64_t n = s.npts;
      v = Vertex(s, Next(index, n)) - Vertex(s, index);
      m = Translationmatrix(*v * static_cast<double>(ori));
      break;
    }
    case Rotation:
      if (s.IsKindOf(ShapeKind::Arc)) {
        m = Skeleton(s, 3).RotationMatrix();
      } else if (supp->Hybrid()) {
        auto* chain = dynamic_cast<Lacet*>(supp);
        if (!chain) throw std::invalid_argument("a rotation on arc sides of a shape that is no chain");
        const std::int64_t next = Next(index, s.npts);
        const nBpoint& sk = Skeleton(s, static_cast<std::size_t>(s.npts));
        const auto i = static_cast<std::size_t>(index);
        if (index < 0 || i >= sk.centres.size() || !sk.centres[i])
          throw std::out_of_range("a rotation on a side that is no arc");
        m = RotationMatrix(*sk.centres[i], chain->computeangle(index, sk.Tab[static_cast<std::size_t>(next)]));
      }
      break;
    case HalfTurn: m = RotationMatrix(AsPoint(s).Bpt, kHalf); break;
    case QuarterLeft: m = RotationMatrix(AsPoint(s).Bpt, kQuarter); break;
    case QuarterRight: m = RotationMatrix(AsPoint(s).Bpt, -kQuarter); break;
    case AxialSymmetry:
      if (s.IsKindOf(ShapeKind::Droite)) {
        m = Skeleton(s, 2).SymmetryMatrix();
      } else if (s.IsKindOf(ShapeKind::Lacet)) {
        if (const std::optional<BiBPoint> side = supp->GetBibSide(index)) m = side->SymmetryMatrix();
      }
      break;
    case Homothety:
    case HomothetyOfPairs:
      // The homothety of one centre when the image of the first point is
      // that point itself: vertex 3 is the very vertex 0.
      m = Skeleton(s, 4).HomothetyMatrix(s.Points.size() >= 4 && s.Points[3] && s.Points[3] == s.Points[0]);
      break;
    case HomothetyOfCentre:
      u = Vertex(s, 0), v = Vertex(s, 1), w = Vertex(s, 2);
      if (const std::optional<double> r = Abscissa(*u, *v, *w)) {
        k = *r;
        m = HomothetyMatrix(*u, k);
      }
      break;
    case Similarity: m = Skeleton(s, 4).SimilarityMatrix(); break;
    case SimilarityOfCentre: m = SimilarityMatrix(Vertex(s, 0), Vertex(s, 1), Vertex(s, 0), Vertex(s, 2)); break;
    case SimilarityChained: m = SimilarityMatrix(Vertex(s, 0), Vertex(s, 1), Vertex(s, 1), Vertex(s, 2)); break;
    case Stretch:
    case Shear:
      m = AffinityMatrix(Vertex(s, 0), Vertex(s, 1), Vertex(s, 3), Vertex(s, 0), Vertex(s, 1), Vertex(s, 2));
      break;
    case Displacement: m = IsometryMatrix(Vertex(s, 0), Vertex(s, 1), Vertex(s, 3), Vertex(s, 2)); break;
    default: break;
    }
    if (m) M = m->Null() ? OldM : *m;
  } catch (...) {
    Debug trace;
    trace.setMethod("Transformation", "computematrix");
    trace.setVariable("k", k);
    trace.setVariable("u", u);
    trace.setVariable("v", v);
    trace.setVariable("w", w);
    trace.setVariable("type", type);
    trace.setVariable("M", M);
    RethrowWithTrace(trace.getString());
  }
}

void Transformation::setfpsp(Shape* s) {
  if (!s) return;
  auto at = [&](std::int64_t i) -> std::optional<BasicPoint> {
    if (i < 0 || i >= static_cast<std::int64_t>(s->Points.size()) || !s->Points[static_cast<std::size_t>(i)])
      return std::nullopt;
    return s->Points[static_cast<std::size_t>(i)]->Bpt;
  };
  if (s->IsKindOf(ShapeKind::Droite)) {
    fp = at(0), sp = at(1);
  } else if (s->IsKindOf(ShapeKind::Secteur)) {
    fp = at(0), sp = at(index / 2 + 1);
  } else if (auto* band = dynamic_cast<Bande*>(s)) {
    fp = at(index);
    sp = index != 0 ? std::optional<BasicPoint>(band->Point3()) : at(1);
  } else if (s->IsKindOf(ShapeKind::Lacet) && (type == Translation || type == AxialSymmetry) && s->npts > 0) {
    fp = at(index), sp = at(Next(index, s->npts));
  }
}

std::optional<BasicPoint> Transformation::ComputeFixPt() {
  if (M.Null()) return std::nullopt;
  // A reflection in a slanted line leaves M - identity singular only up to
  // rounding: its "fixed point" would lie anywhere far out.  The cut-off is
  // relative to M - identity itself, so that a map close to the identity
  // (a homothety of ratio 1.0000001, a rotation by 1e-6) keeps its centre.
  const double a = M.v1.x - 1, b = M.v2.x, c = M.v1.y, d = M.v2.y - 1;
  const double scale = std::max({std::fabs(a), std::fabs(b), std::fabs(c), std::fabs(d)});
  if (std::fabs(a * d - b * c) <= 1e-12 * scale * scale) return std::nullopt;
  return M.FixPt();
}

std::optional<Matrix> Transformation::RacN(std::int64_t n) {
  if (n < 1) return std::nullopt;
  switch (type) {
  case Stretch:
  case Shear: {
    if (!supp) throw std::invalid_argument("a stretch without support");
    const BasicPoint A = Vertex(*supp, 0), B = Vertex(*supp, 1), D = Vertex(*supp, 2), C = Vertex(*supp, 3);
    BasicPoint target;
    if (type == Shear) {
      target = C + (D - C) / static_cast<double>(n);
    } else {
      BiBPoint axis(A, B), direction(C, D);
      double t = 0, t2 = 0;
      const std::optional<BasicPoint> I = direction.BibInterdroites(axis, 0, 0, t, t2);
      // No real root for a ratio that is not above 0, nor without a point
      // where the direction meets the axis.
      if (!I || t == 0) return std::nullopt;
      const double ratio = (t - 1) / t;
      if (!(ratio > 0)) return std::nullopt;
      target = *I + (C - *I) * std::pow(ratio, 1.0 / static_cast<double>(n));
    }
    return AffinityMatrix(A, B, C, A, B, target);
  }
  case Translation:
  case Rotation:
  case HalfTurn:
  case QuarterLeft:
  case QuarterRight:
  case Homothety:
  case Similarity:
  case Displacement:
  case HomothetyOfCentre:
  case HomothetyOfPairs:
  case SimilarityOfCentre:
  case SimilarityChained: return M.RacN(n);
  default: return std::nullopt;
  }
}
