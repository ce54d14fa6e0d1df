#pragma once
// Small shape classes for the object list's tests, standing for the
// polygon classes and shapes of given classes: vertices attached the way
// the shape classes attach them, the hit tests of those classes at the
// canvas's magnetic distance, and a painting that records the drawing
// order.
#include <cstdint>
#include <utility>
#include <vector>

#include "app/Globals.h"
#include "geometry/BasicPoint.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "render/CustomCanvas1.h"

namespace fakes {

inline double Magnetic() { return Globals::can ? Globals::can->MagneticDist : 0; }

// Distance from p to the segment ab.
inline double SegmentDistance(const BasicPoint& p, const BasicPoint& a, const BasicPoint& b) {
  const BasicPoint d = b - a;
  const double len2 = d * d;
  double t = len2 > 0 ? ((p - a) * d) / len2 : 0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return p.Distance(a + d * t);
}

// A shape on the given vertices, attached the way the shape classes attach
// them, that answers exactly the given classes.
class Kinded : public Shape {
public:
  Kinded(ObjectsList& list, std::vector<Point*> vs, std::vector<ShapeKind> kinds = {})
      : Shape(list, static_cast<std::int64_t>(vs.size()), static_cast<std::int64_t>(vs.size())),
        kinds_(std::move(kinds)) {
    for (Point* p : vs) {
      Points.push_back(p);
      SetPoint(p);
    }
  }
  // A shape with no vertex yet, of n vertices.
  Kinded(ObjectsList& list, std::int64_t n) : Shape(list, n, n) {}
  bool IsKindOf(ShapeKind k) const override {
    for (ShapeKind m : kinds_)
      if (m == k) return true;
    return false;
  }

private:
  std::vector<ShapeKind> kinds_;
};

// A point whose validity follows the calls made to it, and nothing else.
class FlagPoint : public Point {
public:
  using Point::Point;
  void Invalider() override { Invalid = true; }
  void Valider() override { Invalid = false; }
};

// The ids of the shapes painted, in order.
inline std::vector<std::int64_t>& Painted() {
  static std::vector<std::int64_t> ids;
  return ids;
}

// A shape on the given vertices.
class Chain : public Shape {
public:
  Chain(ObjectsList& list, std::vector<Point*> vertices)
      : Shape(list, static_cast<std::int64_t>(vertices.size()), static_cast<std::int64_t>(vertices.size())) {
    for (Point* p : vertices) {
      Points.push_back(p);
      SetPoint(p);
    }
  }
  std::optional<BasicPoint> GetGravityCenter() override {
    BasicPoint sum(0, 0);
    for (Point* p : Points) sum = sum + p->Bpt;
    return sum / static_cast<double>(Points.size());
  }
  void PaintAll(Graphics&) override { Painted().push_back(id); }
  // Side i when p lies near it, the nearest one winning; -1 otherwise.
  std::int64_t NearestSide(const BasicPoint& p) const {
    std::int64_t best = -1;
    double bestDist = 0;
    const std::size_t n = Points.size();
    for (std::size_t i = 0; i < n; ++i) {
      const double d = SegmentDistance(p, Points[i]->Bpt, Points[(i + 1) % n]->Bpt);
      if (d < Magnetic() && (best == -1 || d <= bestDist)) {
        best = static_cast<std::int64_t>(i);
        bestDist = d;
      }
    }
    return best;
  }
};

// A closed polygon: hit on its sides.
class Polygon : public Chain {
public:
  Polygon(ObjectsList& list, std::vector<Point*> vertices) : Chain(list, std::move(vertices)) {}
  bool IsKindOf(ShapeKind k) const override { return k == ShapeKind::Polygon || k == ShapeKind::Lacet; }
  std::int64_t PointOnSide(const BasicPoint& p) override { return NearestSide(p); }
  bool pInShape(const BasicPoint& p) override { return NearestSide(p) != -1; }
};

// A shape that answers no class: neither line nor polygon.
class Blob : public Chain {
public:
  explicit Blob(ObjectsList& list, std::vector<Point*> vertices = {}) : Chain(list, std::move(vertices)) {}
  bool hit = false;
  bool pInShape(const BasicPoint&) override { return hit; }
};

}  // namespace fakes
