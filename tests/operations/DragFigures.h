#pragma once
// Figures built from every construction the engine knows, at random, and
// what each of their shapes promises, read from the shapes themselves: the
// drag's property test builds them, saves them, opens the saved file as
// the window opens a document and drags their points with the mouse; the
// named cases use the same builder and the same check.
//
// The check knows nothing of the deformation rules: a point lies on each
// shape it is put on, a division point or a centre stands where its record
// puts it, a parallel or a perpendicular keeps its direction to the line it
// was built on, an arc's ends stay at one distance from its centre, each
// constrained polygon stays of its kind, an image stands at the map of its
// source that its transformation's support gives now, a copy at its
// record's map of its source, and every point has a finite place.
#include <cmath>
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <typeinfo>
#include <utility>
#include <numbers>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/Configuration.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "geometry/BasicPoint.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "operations/AppliquerTsf.h"
#include "operations/Duplicate.h"
#include "operations/TransfoConstruction.h"
#include "shapes/Arc.h"
#include "shapes/DrawingTool.h"
#include "shapes/Droite.h"
#include "shapes/FreeCircle.h"
#include "shapes/Losange.h"
#include "shapes/Parallelogram.h"
#include "shapes/Polreg.h"
#include "shapes/Polygon.h"
#include "shapes/Rect.h"
#include "shapes/Repere.h"
#include "shapes/Trap.h"
#include "shapes/TrapIso.h"
#include "shapes/TrapRect.h"
#include "shapes/TriangIso.h"
#include "shapes/TriangRect.h"
#include "shapes/TriangRectIso.h"
#include "shapes/Triangle.h"
#include "transform/Transformation.h"

namespace dragfig {

// --- Building, the way the construction tools leave each shape: made in
// the current document, finished and filed in its figure.

class Builder {
public:
  // The axes first, as a new figure document holds them, unless doc has
  // them already.
  explicit Builder(WindContent& doc) : doc_(doc) {
    if (L().count() > 0) return;
    L().SetId(-1);
    doc_.Addshape(L().make<Repere>());
  }

  ObjectsList& L() { return doc_.TheObjects; }

  Point* Pt(BasicPoint at) {
    Point* p = L().make<Point>(at);
    if (L().GetPosition(p) == -1) doc_.Addshape(p);
    return p;
  }
  template <class S>
  S* File(S* s) {
    s->EndConstruction();
    if (L().GetPosition(s) == -1) doc_.Addshape(s);
    s->AddToFigure();
    doc_.Optimize();
    return s;
  }
  // 0 line, 1 half-line, 2 segment.
  Droite* Line(Point* a, Point* b, std::int64_t kind = 2) { return File(L().make<Droite>(a, b, kind)); }
  // p put on s, or at the crossing of s and t.
  Point* On(Point* p, Shape* s, Shape* t = nullptr) {
    if (t)
      p->adjustinter(s, t);
    else
      p->PutOn(s);
    p->placerptsursurfigure();
    p->Mobility();
    return p;
  }
  // The point k n-ths of the way from a to b, built on s.
  Point* Divide(Shape* s, Point* a, Point* b, double n, double k) {
    Point* m = L().make<Point>(a->Bpt);
    m->SetConstructedBy(s, ConstructionCode::DivisionPoint);
    m->ConstructedBy->Data = {static_cast<Shape*>(a), static_cast<Shape*>(b), n, k};
    m->EndConstruction();
    m->repositioncstedpoint();
    return m;
  }
  Point* Midpoint(Droite* s) { return Divide(s, s->Points[0], s->Points[1], 2, 1); }
  // The centre of gravity of s, built on it.
  Point* Centre(Shape* s) {
    Point* c = L().make<Point>(s->GetGravityCenter().value_or(BasicPoint(0, 0)));
    c->SetConstructedBy(s, ConstructionCode::Centre);
    c->EndConstruction();
    return c;
  }
  // The line through p parallel (ConstructionCode::Parallel) or
  // perpendicular to the line s, built on it.
  Droite* Through(Point* p, Droite* s, std::int64_t code) {
    BasicPoint u = s->Points[1]->Bpt - s->Points[0]->Bpt;
    u = u * (1 / std::hypot(u.x, u.y));
    if (code == ConstructionCode::Perpendicular) u = BasicPoint(-u.y, u.x);
    Droite* d = L().make<Droite>(p, L().make<Point>(p->Bpt + u), 0);
    d->forme = code == ConstructionCode::Perpendicular ? 5 : 4;
    d->SetConstructedBy(s, code);
    Transformation* t = s->GetTsf(0, 0);
    if (!t) t = Transformation::Make(s, 0, 0, 0).get();
    d->ConstructedBy->Data = {std::int64_t{0}, t, std::int64_t{0}};
    d->Autos();
    d->ConstructShape();
    return File(d);
  }
  FreeCircle* Circle(Point* centre, Point* on) { return File(L().make<FreeCircle>(centre, on)); }
  Arc* ArcOf(Point* centre, Point* start, Point* end) { return File(L().make<Arc>(centre, start, end)); }
  // A polygon on the given vertices, under the family and form of the tool
  // that draws it: an any polygon, a triangle, or a constrained one.
  template <class T>
  T* Poly(std::vector<Point*> v) {
    const std::int64_t n = static_cast<std::int64_t>(v.size());
    T* s = L().make<T>(std::move(v));
    const auto [fam, forme] = DrawingTool<T>(n);
    s->fam = fam;
    s->forme = forme;
    return File(s);
  }
  // A shape drawn by the tool of its family and form through new points at
  // the given clicks (the regular polygons and the square).
  Shape* Drawn(std::int64_t fam, std::int64_t forme, const std::vector<BasicPoint>& clicks) {
    Shape* s = L().CreateShape(fam, forme);
    if (!s) return nullptr;
    s->InitConstruction();
    for (std::size_t i = 0; i < clicks.size(); ++i) s->Fixecoord(clicks[i], static_cast<std::int64_t>(i));
    return File(s);
  }

  // --- Through the operations the history replays: a transformation
  // defined by its clicks, applied to a shape, and a shape duplicated by a
  // press, a drag and a release.

  // The places a click may take to find s (or its side `side`, -1 for
  // any): on a point, the middle of a line, on a circle or in the middle of
  // an arc, and just inside each side of a polygon, nearest first.
  static std::vector<BasicPoint> Clicks(Shape* s, std::int64_t side = -1) {
    std::vector<BasicPoint> out;
    if (Point* p = s->ThisPoint()) return {p->Bpt};
    const auto v = [s](std::size_t i) { return s->Points[i % s->Points.size()]->Bpt; };
    if (s->Points.size() < 2) return out;
    if (s->IsKindOf(ShapeKind::Droite)) return {(v(0) + v(1)) * 0.5, v(0) * 0.7 + v(1) * 0.3};
    if (s->IsKindOf(ShapeKind::Arc) && s->Points.size() >= 3) {
      const BasicPoint c = v(0), u = v(1) - c;
      const double half = s->ArcAngle / 2 * static_cast<double>(s->Ori == 0 ? 1 : s->Ori);
      return {c + BasicPoint(u.x * std::cos(half) - u.y * std::sin(half), u.x * std::sin(half) + u.y * std::cos(half))};
    }
    if (s->IsKindOf(ShapeKind::Circle)) return {v(1), v(0) * 2 - v(1)};
    BasicPoint g(0, 0);
    for (std::size_t i = 0; i < s->Points.size(); ++i) g = g + v(i);
    g = g * (1.0 / static_cast<double>(s->Points.size()));
    for (std::size_t i = 0; i < s->Points.size(); ++i) {
      if (side >= 0 && static_cast<std::size_t>(side) != i) continue;
      const BasicPoint m = (v(i) + v(i + 1)) * 0.5;
      for (const double in : {0.04, 0.1}) out.push_back(m + (g - m) * (in / std::max(0.2, m.Distance(g))));
    }
    if (side < 0) out.push_back(g);
    return out;
  }

  // The click on s at `at` as the candidate under the mouse, the wheel
  // turned to it when another comes first there: whether it was offered.
  template <class Op>
  static bool Offer(Op& op, Shape* s, const BasicPoint& at) {
    Operation::MouseUser = at;
    op.oldp = BasicPoint(1e6, 1e6);
    op.MouseMove(at);
    if (op.CurrentHighlightedShape == s) return true;
    const std::int64_t n = op.Visible ? op.Visible->count() : 0;
    for (std::int64_t k = 1; k < n; ++k) {
      op.iobj = k;
      if (op.GetShape(at) == s) {
        op.CurrentHighlightedShape = s;
        return true;
      }
    }
    op.iobj = 0;
    return false;
  }

  // A transformation of that kind defined by clicks on the shapes given,
  // each at its side (-1: any), in turn; none when a click is refused.
  std::shared_ptr<Transformation> Define(std::int64_t kind, const std::vector<std::pair<Shape*, std::int64_t>>& picks) {
    auto op = std::make_unique<TransfoConstruction>();
    op->Constructor(kind);
    doc_.CurrentOperation = op.get();
    std::shared_ptr<Transformation> made;
    for (const auto& [s, side] : picks) {
      const std::int64_t item = op->CurrentItemToSet;
      bool offered = false;
      for (const BasicPoint& at : Clicks(s, side)) {
        if (!Offer(*op, s, at)) continue;
        if (side >= 0 && s->side != side) continue;
        op->MouseDown(at);
        offered = op->CurrentItemToSet != item || op->tsf;
        if (offered) break;
      }
      if (!offered) break;
    }
    made = op->tsf;
    doc_.CurrentOperation = nullptr;
    return made;
  }

  // The image of s by t, applied with the operation: t chosen over its
  // support, then s clicked.  None when either is not offered.
  Shape* Apply(Transformation* t, Shape* s) {
    auto op = Operation::Make<AppliquerTsf>();
    doc_.CurrentOperation = op.get();
    const bool trace = Globals::Config->Trace;
    // Placed at once: the animation's timers run on the event loop.
    Globals::Config->Trace = false;
    Shape* image = nullptr;
    bool chosen = false;
    for (const BasicPoint& at : Clicks(t->supp, t->supp->IsKindOf(ShapeKind::Lacet) ? t->index : -1)) {
      op->MouseMove(at);
      for (std::int64_t k = 0; k < op->ListTsf.count() && op->CurrentHighlightedTsf != t; ++k) op->MouseWheel();
      if (op->CurrentHighlightedTsf != t) continue;
      op->MouseDown(at);
      chosen = op->CurrentItemToSet == 2;
      break;
    }
    if (chosen)
      for (const BasicPoint& at : Clicks(s)) {
        if (!Offer(*op, s, at)) continue;
        op->MouseDown(at);
        break;
      }
    Globals::Config->Trace = trace;
    doc_.CurrentOperation = nullptr;
    for (Shape* c : s->ConstructedShapes)
      if (c && c->ConstructedBy && c->ConstructedBy->Oper == ConstructionCode::Image && c->ConstructedBy->TransformationAt(0) == t)
        image = c;
    return image;
  }

  // The copy of s made with the duplicate operation, dragged by `by`; none
  // when s is not offered.
  Shape* Copy(Shape* s, const BasicPoint& by) {
    auto op = Operation::Make<Duplicate>();
    doc_.CurrentOperation = op.get();
    const std::int64_t before = L().count();
    Shape* copy = nullptr;
    for (const BasicPoint& at : Clicks(s)) {
      if (!Offer(*op, s, at)) continue;
      op->MouseDown(at);
      for (int k = 1; k <= 3; ++k) op->MouseDrag(at + by * (k / 3.0));
      op->MouseUp(at + by);
      break;
    }
    doc_.CurrentOperation = nullptr;
    for (std::int64_t i = before; i < L().count() && !copy; ++i)
      if (Shape* c = L().item(i); c && typeid(*c) == typeid(*s) && c->ConstructedBy &&
                                  c->ConstructedBy->Oper == ConstructionCode::Duplicate)
        copy = c;
    return copy;
  }

private:
  WindContent& doc_;
};

// --- What the shapes promise.

struct Break {
  std::string kind;
  std::int64_t id = -1;
  double by = 0;
};

namespace detail {

// The distance from p to the line, half-line (kind 1) or segment (2) ab.
// A crossing of two straight shapes is on the line, and exists up to 0.01
// in length past a segment's end or 0.01 of a half-line's length before
// its start: past that it is as far off as it passes.
inline double Dist(const BasicPoint& p, const BasicPoint& a, const BasicPoint& b, std::int64_t kind,
                   bool crossing = false) {
  const BasicPoint u = b - a;
  const double l2 = u * u;
  if (l2 < 1e-18) return p.Distance(a);
  double t = ((p - a) * u) / l2;
  if (crossing) {
    const double l = std::sqrt(l2);
    const double past = kind == 2 ? std::max(-t, t - 1) * l : kind == 1 ? -t : 0;
    if (past > 0.01) return past;
    return p.Distance(a + u * t);
  }
  if (kind == 2) t = std::clamp(t, 0.0, 1.0);
  if (kind == 1) t = std::max(t, 0.0);
  return p.Distance(a + u * t);
}

inline BasicPoint V(const Shape* s, std::size_t i) { return s->Points[i % s->Points.size()]->Bpt; }

// The cosine of the angle between u and v; 0 for a vector too short to say.
inline double Cos(const BasicPoint& u, const BasicPoint& v) {
  const double n = u.norme() * v.norme();
  return n < 1e-9 ? 0 : (u * v) / n;
}
inline double Sin(const BasicPoint& u, const BasicPoint& v) {
  const double n = u.norme() * v.norme();
  return n < 1e-9 ? 0 : u.Vect(v) / n;
}
// |a - b| relative to the larger.
inline double Rel(double a, double b) {
  const double m = std::max(std::fabs(a), std::fabs(b));
  return m < 1e-9 ? 0 : std::fabs(a - b) / m;
}

// The distance from p to s, for the shapes a point is put on; -1 for a
// shape the check does not know.  crossing: p is the crossing of s and
// another straight shape.
inline double DistanceTo(const BasicPoint& p, Shape* s, bool crossing = false) {
  if (s->Points.size() < 2) return -1;
  if (auto* d = dynamic_cast<Droite*>(s)) return Dist(p, V(d, 0), V(d, 1), d->DroiteKind(), crossing);
  if (auto* a = dynamic_cast<Arc*>(s); a && s->Points.size() >= 3 && (a->Ori == 1 || a->Ori == -1)) {
    // On the arc's circle, between its ends as it turns from its start.
    const BasicPoint c = V(s, 0);
    const auto turn = [&](const BasicPoint& q) {
      const BasicPoint u = V(s, 1) - c, w = q - c;
      double t = std::atan2(u.Vect(w), u * w) * static_cast<double>(a->Ori);
      if (t < 0) t += 2 * std::numbers::pi;
      return t;
    };
    const double onCircle = std::fabs(p.Distance(c) - c.Distance(V(s, 1)));
    const double t = turn(p);
    if (t <= turn(V(s, 2)) || t >= 2 * std::numbers::pi - 1e-9) return onCircle;
    return std::max(onCircle, std::min(p.Distance(V(s, 1)), p.Distance(V(s, 2))));
  }
  if (dynamic_cast<Arc*>(s) || dynamic_cast<FreeCircle*>(s))
    return std::fabs(p.Distance(V(s, 0)) - V(s, 0).Distance(V(s, 1)));
  if (dynamic_cast<Polygon*>(s)) {
    double best = 1e300;
    for (std::size_t i = 0; i < s->Points.size(); ++i) best = std::min(best, Dist(p, V(s, i), V(s, i + 1), 2, crossing));
    return best;
  }
  return -1;
}

inline std::string SupportKind(Shape* s) {
  if (auto* d = dynamic_cast<Droite*>(s)) return d->DroiteKind() == 2 ? "segment" : d->DroiteKind() == 1 ? "half-line" : "line";
  if (dynamic_cast<Arc*>(s)) return "arc";
  if (dynamic_cast<FreeCircle*>(s)) return "circle";
  return "polygon";
}

// The kind a constrained polygon keeps and how far it is from it (0 when
// kept); empty for a shape of no such kind.
inline std::pair<std::string, double> Kind(Shape* s) {
  const std::size_t n = s->Points.size();
  auto v = [s](std::size_t i) { return V(s, i); };
  auto right = [&](std::size_t k) { return std::fabs(Cos(v(k + 1) - v(k), v(k + n - 1) - v(k))); };
  auto parallel = [&](std::size_t a, std::size_t b, std::size_t c, std::size_t d) {
    return std::fabs(Sin(v(b) - v(a), v(d) - v(c)));
  };
  auto sameLength = [&](std::size_t a, std::size_t b, std::size_t c, std::size_t d) {
    return Rel(v(a).Distance(v(b)), v(c).Distance(v(d)));
  };
  auto parallelogram = [&] { return (v(0) + v(2) - v(1) - v(3)).norme() / std::max(1e-9, v(0).Distance(v(2))); };
  if (n == 3) {
    if (dynamic_cast<TriangRectIso*>(s)) return {"right isosceles triangle", std::max(right(2), sameLength(2, 0, 2, 1))};
    if (dynamic_cast<TriangRect*>(s)) return {"right triangle", right(1)};
    if (dynamic_cast<TriangIso*>(s)) return {"isosceles triangle", sameLength(2, 0, 2, 1)};
  }
  if (n == 4) {
    if (dynamic_cast<TrapRect*>(s)) return {"right trapezoid", std::max({parallel(0, 1, 3, 2), right(0), right(3)})};
    if (dynamic_cast<TrapIso*>(s)) return {"isosceles trapezoid", std::max(parallel(0, 1, 3, 2), sameLength(0, 2, 1, 3))};
    if (dynamic_cast<Trap*>(s)) return {"trapezoid", parallel(0, 1, 3, 2)};
    if (dynamic_cast<Rect*>(s)) return {"rectangle", std::max({parallelogram(), right(0)})};
    if (dynamic_cast<Losange*>(s)) return {"rhombus", std::max({parallelogram(), sameLength(0, 1, 0, 3)})};
    if (dynamic_cast<Parallelogram*>(s)) return {"parallelogram", parallelogram()};
  }
  if (auto* r = dynamic_cast<Polreg*>(s); r && n >= 3) {
    double worst = 0;
    for (std::size_t i = 0; i < n; ++i) {
      worst = std::max(worst, sameLength(i, i + 1, i + 1, i + 2));
      worst = std::max(worst, std::fabs(Cos(v(i + 1) - v(i), v(i + 2) - v(i + 1)) - std::cos(2 * std::numbers::pi / n)));
    }
    return {n == 4 ? "square" : "regular polygon", worst};
  }
  if (auto* a = dynamic_cast<Arc*>(s); a && n == 3) return {"arc", Rel(v(0).Distance(v(1)), v(0).Distance(v(2)))};
  return {};
}

// The name of a transformation's kind, for the counts.
inline std::string KindName(std::int64_t type) {
  switch (type) {
    case Transformation::Translation: return "translation";
    case Transformation::Rotation: return "rotation";
    case Transformation::HalfTurn: return "half turn";
    case Transformation::QuarterLeft:
    case Transformation::QuarterRight: return "quarter turn";
    case Transformation::AxialSymmetry: return "axial symmetry";
    case Transformation::Homothety:
    case Transformation::HomothetyOfCentre:
    case Transformation::HomothetyOfPairs: return "homothety";
    case Transformation::Similarity:
    case Transformation::SimilarityOfCentre:
    case Transformation::SimilarityChained: return "similarity";
    case Transformation::Stretch: return "stretch";
    case Transformation::Displacement: return "displacement";
    case Transformation::Shear: return "shear";
    default: return "kind " + std::to_string(type);
  }
}

// Where the record of p puts it: an image at its transformation's map of
// its source, a copy at its record's map of its source; with the name of
// the relation.  None for another record, or one that puts it nowhere.
inline std::optional<std::pair<std::string, BasicPoint>> MappedPlace(const Point& p) {
  const ConstructionInfo* c = p.ConstructedBy.get();
  const Point* from = c && c->Shape ? c->Shape->ThisPoint() : nullptr;
  if (!from || from->Invalid) return std::nullopt;
  if (c->Oper == ConstructionCode::Image) {
    // The map worked out afresh from where the support stands now, not
    // the one the transformation keeps: an image that follows a map its
    // transformation did not bring up to date is off.
    Transformation* t = c->TransformationAt(0);
    if (!t || !t->supp || t->supp->Invalid) return std::nullopt;
    const std::optional<Matrix> m = t->MapNow();
    if (!m) return std::nullopt;
    return std::pair<std::string, BasicPoint>{"image by " + KindName(t->type), *m * from->Bpt};
  }
  if (c->Oper == ConstructionCode::Duplicate && !c->Data.empty())
    if (const auto* m = std::get_if<Matrix>(&c->Data[0]); m && !m->Null())
      return std::pair<std::string, BasicPoint>{"copy", *m * from->Bpt};
  return std::nullopt;
}

}  // namespace detail

// Every point of doc that a shape or the list holds.
inline std::vector<Point*> Points(const WindContent& doc) {
  std::set<Point*> seen;
  std::vector<Point*> all;
  auto add = [&](Shape* s) {
    if (Point* p = s ? s->ThisPoint() : nullptr; p && seen.insert(p).second) all.push_back(p);
  };
  const ObjectsList& l = doc.TheObjects;
  for (std::int64_t i = 0; i < l.count(); ++i)
    if (Shape* s = l.item(i)) {
      add(s);
      for (Point* p : s->Points) add(p);
      for (Point* p : s->Childs) add(p);
    }
  return all;
}

// What the shapes of doc promise and do not keep, within tol (a distance,
// or a relative difference of lengths, or a cosine).
// Each promise checked is counted by kind in checked, when given.
inline std::vector<Break> Broken(const WindContent& doc, double tol = 1e-6, std::map<std::string, int>* checked = nullptr) {
  using namespace detail;
  std::vector<Break> out;
  auto check = [&](const std::string& kind, const Shape* s, double by) {
    if (checked) ++(*checked)[kind];
    if (!(by <= tol)) out.push_back({kind, s->id, by});
  };
  for (Point* p : Points(doc)) {
    if (p->Invalid || p->deleted) continue;
    if (checked) ++(*checked)["finite place"];
    if (!std::isfinite(p->Bpt.x) || !std::isfinite(p->Bpt.y)) {
      out.push_back({"finite place", p->id, INFINITY});
      continue;
    }
    if (const auto mapped = MappedPlace(*p))
      check(mapped->first, p, p->Bpt.Distance(mapped->second) / (1 + mapped->second.norme()));
    if (p->PointSur()) {
      bool straight = p->forme == 2;
      for (std::int64_t i = 0; i < p->PointSur()->count(); ++i)
        if (Shape* s = p->PointSur()->item(i); !s || dynamic_cast<Arc*>(s) || dynamic_cast<FreeCircle*>(s)) straight = false;
      for (std::int64_t i = 0; i < p->PointSur()->count(); ++i)
        if (Shape* s = p->PointSur()->item(i); s && !s->Invalid)
          if (const double d = DistanceTo(p->Bpt, s, straight); d >= 0) check("on a " + SupportKind(s), p, d);
    }
    const ConstructionInfo* c = p->ConstructedBy.get();
    if (!c || !c->Shape || c->Shape->Invalid) continue;
    if (c->Oper == ConstructionCode::Centre) {
      if (const auto g = c->Shape->GetGravityCenter()) check("centre of gravity", p, p->Bpt.Distance(*g));
    } else if (c->Oper == ConstructionCode::DivisionPoint && dynamic_cast<Droite*>(c->Shape) && c->Data.size() >= 4) {
      Shape* a = c->ShapeAt(0);
      Shape* b = c->ShapeAt(1);
      const auto n = c->IntAt(2), k = c->IntAt(3);
      if (!a || !b || !a->ThisPoint() || !b->ThisPoint() || !n || !k || *n == 0) continue;
      const BasicPoint A = a->ThisPoint()->Bpt, B = b->ThisPoint()->Bpt;
      check(*n == 2 ? "midpoint" : "division point", p, p->Bpt.Distance(A + (B - A) * (static_cast<double>(*k) / *n)));
    }
  }
  const ObjectsList& l = doc.TheObjects;
  for (std::int64_t i = 0; i < l.count(); ++i) {
    Shape* s = l.item(i);
    if (!s || s->Invalid || s->deleted || s->ThisPoint()) continue;
    bool invalidVertex = false;
    for (Point* q : s->Points) invalidVertex = invalidVertex || !q || q->Invalid;
    if (invalidVertex) continue;
    if (auto* d = dynamic_cast<Droite*>(s); d && d->ConstructedBy && d->Points.size() >= 2) {
      auto* basis = dynamic_cast<Droite*>(d->ConstructedBy->Shape);
      const std::int64_t op = d->ConstructedBy->Oper;
      if (basis && basis->Points.size() >= 2 && (op == ConstructionCode::Parallel || op == ConstructionCode::Perpendicular)) {
        const BasicPoint u = V(d, 1) - V(d, 0), w = V(basis, 1) - V(basis, 0);
        check(op == ConstructionCode::Parallel ? "parallel" : "perpendicular", d,
              std::fabs(op == ConstructionCode::Parallel ? Sin(u, w) : Cos(u, w)));
      }
      continue;
    }
    // An image keeps its source's kind only as far as its map does: its
    // promise is the map, asked of its vertices.
    if (s->ConstructedBy && s->ConstructedBy->Oper == ConstructionCode::Image) continue;
    if (const auto [kind, by] = Kind(s); !kind.empty()) check(kind, s, by);
  }
  return out;
}

// --- Random figures.

class Generator {
public:
  // With imagesAndCopies, the figure holds besides transformations of
  // every kind defined and applied by their operations, copies made by
  // the duplicate operation, points on the sides of constrained polygons,
  // constrained polygons on another's side and arcs drawn through three
  // clicks; without, it is the figure the seed always gave.
  Generator(Builder& b, std::uint32_t seed, bool imagesAndCopies = false)
      : b_(b), random_(seed), more_(imagesAndCopies) {}

  // n constructions, each of a kind drawn at random; with images and
  // copies, one of them at least.
  void Build(int n) {
    for (int i = 0; i < n; ++i) One();
    for (int tries = 0; more_ && tries < 6 && images_.empty() && copies_.empty(); ++tries)
      if (Chance(0.5))
        AnImage();
      else
        ACopy();
  }

  // What was made, for the counts.
  const std::vector<Shape*>& Images() const { return images_; }
  const std::vector<Shape*>& Copies() const { return copies_; }

private:
  Builder& b_;
  std::mt19937 random_;
  bool more_ = false;
  std::vector<Point*> points_;
  std::vector<Droite*> lines_;
  std::vector<Shape*> curves_;   // circles and arcs
  std::vector<Shape*> polygons_;
  std::vector<Transformation*> transfos_;
  std::vector<Shape*> images_;
  std::vector<Shape*> copies_;

  double U(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }
  std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
  bool Chance(double p) { return U(0, 1) < p; }
  BasicPoint Somewhere() { return BasicPoint(U(-7, 7), U(-5, 5)); }
  // Points near the middle of the view, so that a figure stays in it.
  static bool InView(const BasicPoint& p) { return std::fabs(p.x) < 11 && std::fabs(p.y) < 8; }

  Point* New(const BasicPoint& at) {
    Point* p = b_.Pt(at);
    points_.push_back(p);
    return p;
  }
  // An existing point now and then (shapes share points), else a new one.
  Point* Any(double shared = 0.45) {
    if (!points_.empty() && Chance(shared)) return points_[Pick(points_.size())];
    return New(Somewhere());
  }
  // Two distinct points at least `apart` from each other.
  bool Two(Point*& a, Point*& b, double shared = 0.45) {
    for (int tries = 0; tries < 8; ++tries) {
      a = Any(shared);
      b = Any(shared);
      if (a != b && a->Bpt.Distance(b->Bpt) > 1) return true;
    }
    return false;
  }

  void One() {
    switch (Pick(more_ ? 21 : 13)) {
      case 0: New(Somewhere()); break;
      case 1: {
        Point *a, *b;
        if (Two(a, b)) lines_.push_back(b_.Line(a, b, static_cast<std::int64_t>(Pick(3))));
        break;
      }
      case 2:
        if (!lines_.empty()) {
          Droite* d = lines_[Pick(lines_.size())];
          const double n = Chance(0.5) ? 2 : 3;
          points_.push_back(b_.Divide(d, d->Points[0], d->Points[1], n, n == 2 ? 1 : 1 + static_cast<double>(Pick(2))));
        }
        break;
      case 3:
        if (!lines_.empty()) {
          Droite* d = lines_[Pick(lines_.size())];
          lines_.push_back(b_.Through(Any(0.6), d, Chance(0.5) ? ConstructionCode::Parallel : ConstructionCode::Perpendicular));
        }
        break;
      case 4: PointOnAShape(); break;
      case 5: {
        Point *c, *r;
        if (Two(c, r)) curves_.push_back(b_.Circle(c, r));
        break;
      }
      case 6: AnArc(); break;
      case 7: ALineThroughAPoint(); break;
      case 8: AnIntersection(); break;
      case 9: APolygon(); break;
      case 10:
        if (!polygons_.empty()) points_.push_back(b_.Centre(polygons_[Pick(polygons_.size())]));
        break;
      case 11: AConstrainedPolygon(); break;
      case 12: ARegularPolygon(); break;
      case 13: ATransformation(); break;
      case 14:
      case 15: AnImage(); break;
      case 16:
      case 17: ACopy(); break;
      case 18: APointOnAConstrainedSide(); break;
      case 19: AConstrainedPolygonOnASide(); break;
      default: AnArcByThreeClicks(); break;
    }
  }

  // What a new shape made by an operation can serve for next.
  void Keep(Shape* s) {
    if (Point* p = s->ThisPoint()) {
      points_.push_back(p);
      return;
    }
    for (Point* p : s->Points)
      if (p && std::find(points_.begin(), points_.end(), p) == points_.end()) points_.push_back(p);
    if (auto* d = dynamic_cast<Droite*>(s))
      lines_.push_back(d);
    else if (s->IsKindOf(ShapeKind::Circle))
      curves_.push_back(s);
    else if (s->IsKindOf(ShapeKind::Polygon))
      polygons_.push_back(s);
  }

  template <class T>
  T* PickOf(const std::vector<T*>& v) {
    return v.empty() ? nullptr : v[Pick(v.size())];
  }
  // A polygon of n vertices, or of any count for n 0; none when there is
  // none.
  Shape* APolygonOf(std::size_t n = 0) {
    std::vector<Shape*> fit;
    for (Shape* p : polygons_)
      if (n == 0 || p->Points.size() == n) fit.push_back(p);
    return PickOf(fit);
  }

  // A transformation of a kind drawn at random, defined by the clicks its
  // definition takes: on a shape that can carry it, or on points from
  // which its support is built (sub-kinds included).
  void ATransformation() {
    using K = Transformation::Kind;
    const std::int64_t kind = 1 + static_cast<std::int64_t>(Pick(11));
    std::vector<std::pair<Shape*, std::int64_t>> picks;
    auto point = [&](Point* p) { picks.push_back({p, -1}); };
    auto side = [&](Shape* s) { picks.push_back({s, static_cast<std::int64_t>(Pick(s->Points.size()))}); };
    Point *a = nullptr, *b = nullptr;
    switch (kind) {
      case K::Translation:
      case K::AxialSymmetry:
        if (Shape* p = APolygonOf(); p && Chance(0.4)) {
          side(p);
        } else if (Droite* d = PickOf(lines_); d && (kind == K::AxialSymmetry || d->DroiteKind() == 2) && Chance(0.6)) {
          picks.push_back({d, -1});
        } else if (kind == K::Translation && Two(a, b)) {
          point(a);
          point(b);
        } else if (Two(a, b)) {
          picks.push_back({b_.Line(a, b, static_cast<std::int64_t>(Pick(3))), -1});
          lines_.push_back(static_cast<Droite*>(picks.back().first));
        }
        break;
      case K::Rotation: {
        std::vector<Shape*> arcs;
        for (Shape* c : curves_)
          if (dynamic_cast<Arc*>(c)) arcs.push_back(c);
        if (arcs.empty()) AnArc();
        for (Shape* c : curves_)
          if (dynamic_cast<Arc*>(c)) arcs.push_back(c);
        if (Shape* arc = PickOf(arcs)) picks.push_back({arc, -1});
        break;
      }
      case K::HalfTurn:
      case K::QuarterLeft:
      case K::QuarterRight: point(Any(0.6)); break;
      default: {
        // Four clicks on points, or one on a shape that carries the kind.
        Shape* whole = nullptr;
        for (int tries = 0; tries < 4 && !whole && Chance(0.5); ++tries) {
          Shape* q = APolygonOf(4);
          if (!q) break;
          const bool fits = kind == K::Homothety ? q->IsKindOf(ShapeKind::Trap)
                            : kind == K::Shear
                                ? q->IsKindOf(ShapeKind::Trap) || q->IsKindOf(ShapeKind::Parallelogram) ||
                                      q->IsKindOf(ShapeKind::Rect)
                            : kind == K::Stretch ? !q->IsKindOf(ShapeKind::Quadri) && q->coord && !q->coord->PseudoTrap()
                                                 : true;
          if (fits) whole = q;
        }
        if (whole) {
          picks.push_back({whole, -1});
          break;
        }
        if (!Two(a, b)) return;
        const BasicPoint u = b->Bpt - a->Bpt, w(-u.y, u.x);
        const double f = Chance(0.5) ? 1 : -1;
        const std::size_t way = Pick(3);
        point(a);
        point(b);
        if (kind == K::Homothety && way == 0) {
          // Aligned: a centre, a point and its image.
          point(New(a->Bpt + u * (U(0.4, 1.6) * f)));
        } else if (kind == K::Homothety && way == 1) {
          // The first again: the fourth goes onto the line of the first two.
          point(a);
          point(New(a->Bpt + u * U(0.4, 1.6) + w * U(-0.3, 0.3)));
        } else if (kind == K::Homothety) {
          // Two pairs: the fourth on the parallel through the third.
          Point* c = New(a->Bpt + u * U(-0.6, 0.6) + w * (U(0.4, 1) * f));
          point(c);
          point(New(c->Bpt + u * U(0.4, 1.5)));
        } else if (kind == K::Similarity && way < 2) {
          // The first again (a centre), or the second (a chain).
          point(way == 0 ? a : b);
          point(New((way == 0 ? a->Bpt : b->Bpt) + BasicPoint(u.x * 0.8 - u.y * 0.5, u.x * 0.5 + u.y * 0.8) * U(0.6, 1.3)));
        } else {
          // A quadrilateral of the four, or a shear's trapezoid.
          Point* c = New(b->Bpt + w * (U(0.5, 1.2) * f) - u * U(0, 0.3));
          point(c);
          point(kind == K::Shear ? New(c->Bpt - u * U(0.6, 1.1) + w * U(-0.2, 0.2))
                                 : New(a->Bpt + w * (U(0.5, 1.2) * f) + u * U(-0.3, 0.3)));
        }
        break;
      }
    }
    if (picks.empty()) return;
    const std::int64_t objects = b_.L().count();
    if (const std::shared_ptr<Transformation> t = b_.Define(kind, picks)) {
      transfos_.push_back(t.get());
      // A support built from the points serves like any shape.
      for (std::int64_t i = objects; i < b_.L().count(); ++i)
        if (Shape* made = b_.L().item(i); made && made == t->supp && !made->IsKindOf(ShapeKind::Supphom)) Keep(made);
    }
  }

  // The image of a point, a line, a polygon (constrained ones included), a
  // circle or arc, or of an image, by a transformation of the figure.
  void AnImage() {
    if (transfos_.empty() || Chance(0.2)) ATransformation();
    Transformation* t = PickOf(transfos_);
    if (!t) return;
    std::vector<Shape*> sources;
    switch (Pick(5)) {
      case 0: sources.assign(points_.begin(), points_.end()); break;
      case 1: sources.assign(lines_.begin(), lines_.end()); break;
      case 2: sources = polygons_; break;
      case 3: sources = curves_; break;
      default: sources = images_; break;
    }
    Shape* s = PickOf(sources);
    if (!s || s == t->supp) return;
    if (Shape* image = b_.Apply(t, s)) {
      images_.push_back(image);
      // The image of a circle by a stretch or a shear is an ellipse, which
      // nothing is built on as on a circle.
      const bool ellipse = image->IsKindOf(ShapeKind::Circle) &&
                           (t->type == Transformation::Stretch || t->type == Transformation::Shear);
      if (!ellipse) Keep(image);
    }
  }

  // A copy made by the duplicate operation of a free point, a line, a
  // polygon, a circle or arc, or of a copy (a chain of copies).
  void ACopy() {
    std::vector<Shape*> sources;
    switch (Pick(5)) {
      case 0:
        for (Point* p : points_)
          if (p->forme == 0) sources.push_back(p);
        break;
      case 1: sources.assign(lines_.begin(), lines_.end()); break;
      case 2: sources = polygons_; break;
      case 3: sources = curves_; break;
      default: sources = copies_; break;
    }
    Shape* s = PickOf(sources);
    if (!s) return;
    const double a = U(0, 2 * std::numbers::pi);
    if (Shape* copy = b_.Copy(s, BasicPoint(std::cos(a), std::sin(a)) * U(1.5, 4))) {
      copies_.push_back(copy);
      Keep(copy);
    }
  }

  // A point on a side of a constrained polygon.
  void APointOnAConstrainedSide() {
    std::vector<Shape*> constrained;
    for (Shape* p : polygons_)
      if (!detail::Kind(p).first.empty()) constrained.push_back(p);
    Shape* s = PickOf(constrained);
    if (!s) return;
    const std::size_t i = Pick(s->Points.size());
    const BasicPoint a = s->Points[i]->Bpt, e = s->Points[(i + 1) % s->Points.size()]->Bpt;
    const BasicPoint at = a + (e - a) * U(0.2, 0.8);
    if (InView(at)) points_.push_back(b_.On(b_.Pt(at), s));
  }

  // A constrained polygon whose first side is a side of another polygon.
  void AConstrainedPolygonOnASide() {
    Shape* s = APolygonOf();
    if (!s) return;
    const std::size_t i = Pick(s->Points.size());
    // The side run the other way, so that the new shape lies beyond it.
    Point* a = s->Points[(i + 1) % s->Points.size()];
    Point* b = s->Points[i];
    const int kind = static_cast<int>(Pick(9));
    const std::vector<BasicPoint> at = KindFrom(kind, a->Bpt, b->Bpt);
    for (const BasicPoint& q : at)
      if (!InView(q)) return;
    std::vector<Point*> v{a, b};
    for (std::size_t k = 2; k < at.size(); ++k) v.push_back(New(at[k]));
    polygons_.push_back(MakeKind(kind, v));
  }

  // An arc drawn by its tool: the centre, the start, then a click that
  // gives the end's direction.
  void AnArcByThreeClicks() {
    const BasicPoint c = Somewhere();
    const double r = U(1.2, 3), t0 = U(0, 2 * std::numbers::pi), t1 = t0 + U(0.5, 2.5) * (Chance(0.5) ? 1 : -1);
    const BasicPoint s = c + BasicPoint(std::cos(t0), std::sin(t0)) * r;
    const BasicPoint e = c + BasicPoint(std::cos(t1), std::sin(t1)) * (r * U(0.6, 1.4));
    if (!InView(s) || !InView(e)) return;
    Shape* arc = b_.Drawn(5, 1, {c, s, e});
    if (!arc) return;
    for (Point* p : arc->Points)
      if (!InView(p->Bpt)) return;
    curves_.push_back(arc);
    for (Point* p : arc->Points) points_.push_back(p);
  }

  void PointOnAShape() {
    std::vector<Shape*> shapes(lines_.begin(), lines_.end());
    shapes.insert(shapes.end(), curves_.begin(), curves_.end());
    shapes.insert(shapes.end(), polygons_.begin(), polygons_.end());
    if (shapes.empty()) return;
    Shape* s = shapes[Pick(shapes.size())];
    BasicPoint at;
    if (auto* d = dynamic_cast<Droite*>(s)) {
      const double t = d->DroiteKind() == 2 ? U(0.15, 0.85) : U(-0.5, 1.5);
      at = d->Points[0]->Bpt + (d->Points[1]->Bpt - d->Points[0]->Bpt) * (d->DroiteKind() == 1 ? std::fabs(t) : t);
    } else if (s->Points.size() == 2 || dynamic_cast<Arc*>(s)) {
      const BasicPoint c = s->Points[0]->Bpt;
      const double r = c.Distance(s->Points[1]->Bpt);
      double a0 = std::atan2(s->Points[1]->Bpt.y - c.y, s->Points[1]->Bpt.x - c.x);
      if (auto* arc = dynamic_cast<Arc*>(s)) a0 += arc->ArcAngle * U(0.2, 0.8);
      else a0 += U(0, 2 * std::numbers::pi);
      at = c + BasicPoint(std::cos(a0), std::sin(a0)) * r;
    } else {
      const std::size_t i = Pick(s->Points.size());
      const BasicPoint a = s->Points[i]->Bpt, e = s->Points[(i + 1) % s->Points.size()]->Bpt;
      at = a + (e - a) * U(0.2, 0.8);
    }
    if (InView(at)) points_.push_back(b_.On(b_.Pt(at), s));
  }

  // The end of an arc is on the circle of its start: the start at a radius
  // r from the centre, the end turned from it.
  void AnArc() {
    Point *c, *s;
    if (!Two(c, s)) return;
    const BasicPoint u = s->Bpt - c->Bpt;
    const double a = U(0.4, 2.5) * (Chance(0.5) ? 1 : -1);
    const BasicPoint e(c->Bpt.x + u.x * std::cos(a) - u.y * std::sin(a), c->Bpt.y + u.x * std::sin(a) + u.y * std::cos(a));
    if (!InView(e)) return;
    curves_.push_back(b_.ArcOf(c, s, New(e)));
  }

  // A new line through an existing free point, the point then put on it.
  void ALineThroughAPoint() {
    std::vector<Point*> free;
    for (Point* p : points_)
      if (!p->ConstructedBy && p->forme == 0) free.push_back(p);
    if (free.empty()) return;
    Point* p = free[Pick(free.size())];
    const double a = U(0, std::numbers::pi);
    const BasicPoint u(std::cos(a), std::sin(a));
    Point* q = New(p->Bpt - u * U(1.5, 3));
    Point* r = New(p->Bpt + u * U(1.5, 3));
    Droite* d = b_.Line(q, r, Chance(0.5) ? 0 : 2);
    lines_.push_back(d);
    b_.On(p, d);
  }

  void AnIntersection() {
    if (lines_.size() < 2 && (lines_.empty() || curves_.empty())) return;
    Droite* d = lines_[Pick(lines_.size())];
    const BasicPoint a = d->Points[0]->Bpt, u = d->Points[1]->Bpt - a;
    if (curves_.empty() || (lines_.size() >= 2 && Chance(0.5))) {
      Droite* e = lines_[Pick(lines_.size())];
      if (e == d) return;
      const BasicPoint c = e->Points[0]->Bpt, w = e->Points[1]->Bpt - c;
      const double den = u.Vect(w);
      if (std::fabs(den) < 0.2 * u.norme() * w.norme()) return;
      const double t = (c - a).Vect(w) / den, s = (c - a).Vect(u) / den;
      if ((d->DroiteKind() == 2 && (t < 0.05 || t > 0.95)) || (d->DroiteKind() == 1 && t < 0.05)) return;
      if ((e->DroiteKind() == 2 && (s < 0.05 || s > 0.95)) || (e->DroiteKind() == 1 && s < 0.05)) return;
      const BasicPoint at = a + u * t;
      if (InView(at)) points_.push_back(b_.On(b_.Pt(at), d, e));
      return;
    }
    Shape* k = curves_[Pick(curves_.size())];
    if (dynamic_cast<Arc*>(k)) return;
    const BasicPoint c = k->Points[0]->Bpt;
    const double r = c.Distance(k->Points[1]->Bpt);
    // The foot of c on the line, then along the line by the half chord.
    const double t0 = ((c - a) * u) / (u * u);
    const BasicPoint foot = a + u * t0;
    const double h = foot.Distance(c);
    if (h > 0.8 * r) return;
    const double along = std::sqrt(r * r - h * h) / u.norme();
    const double t = t0 + (Chance(0.5) ? along : -along);
    if ((d->DroiteKind() == 2 && (t < 0.05 || t > 0.95)) || (d->DroiteKind() == 1 && t < 0.05)) return;
    const BasicPoint at = a + u * t;
    if (InView(at)) points_.push_back(b_.On(b_.Pt(at), d, k));
  }

  void APolygon() {
    const std::size_t n = 3 + Pick(3);
    std::vector<BasicPoint> ring;
    const BasicPoint c = Somewhere();
    const double r = U(1.5, 3.5), a0 = U(0, 2 * std::numbers::pi);
    for (std::size_t i = 0; i < n; ++i) {
      const double a = a0 + 2 * std::numbers::pi * (static_cast<double>(i) + U(-0.25, 0.25)) / static_cast<double>(n);
      ring.push_back(c + BasicPoint(std::cos(a), std::sin(a)) * r);
    }
    std::vector<Point*> v;
    for (const BasicPoint& at : ring) v.push_back(New(at));
    // A vertex or two taken from the figure, where one lies near.
    for (std::size_t i = 0; i < n; ++i)
      if (Chance(0.3) && !points_.empty()) {
        Point* q = points_[Pick(points_.size())];
        bool used = false;
        for (Point* w : v) used = used || w == q;
        if (!used) v[i] = q;
      }
    if (n == 3 && Chance(0.5))
      polygons_.push_back(b_.Poly<Triangle>(v));
    else
      polygons_.push_back(b_.Poly<Polygon>(v));
  }

  // The vertices of each kind from vertex 0 at a, vertex 1 at b.
  std::vector<BasicPoint> KindFrom(int kind, const BasicPoint& a, const BasicPoint& b) {
    const BasicPoint u = b - a, w(-u.y, u.x);
    const double h = U(0.4, 1.2) * (Chance(0.5) ? 1 : -1);
    switch (kind) {
      case 0: return {a, b, (a + b) * 0.5 + w * h};                         // isosceles, apex 2
      case 1: return {a, b, b + w * h};                                      // right at 1
      case 2: return {a, b, (a + b) * 0.5 + w * 0.5};                        // right isosceles at 2
      case 3: {                                                              // trapezoid
        const BasicPoint d = a + u * U(-0.4, 0.4) + w * h;
        return {a, b, d + u * U(0.3, 0.8), d};
      }
      case 4: return {a, b, a + w * h + u * U(0.3, 0.8), a + w * h};        // right trapezoid
      case 5: {                                                              // isosceles trapezoid
        const double s = U(0.1, 0.35);
        return {a, b, b - u * s + w * h, a + u * s + w * h};
      }
      case 6: {                                                              // parallelogram
        const BasicPoint d = u * U(-0.5, 0.5) + w * h;
        return {a, b, b + d, a + d};
      }
      case 7: return {a, b, b + w * h, a + w * h};                           // rectangle
      default: {                                                             // rhombus
        const double t = U(0.5, 2.5);
        const BasicPoint d(u.x * std::cos(t) - u.y * std::sin(t), u.x * std::sin(t) + u.y * std::cos(t));
        return {a, b, b + d, a + d};
      }
    }
  }

  template <class T>
  Shape* Make(const std::vector<Point*>& v) {
    return b_.Poly<T>(v);
  }

  // Each constrained kind, on new points, or with one vertex or two of the
  // figure's points (the shapes that share a vertex).
  void AConstrainedPolygon() {
    const int kind = static_cast<int>(Pick(9));
    const std::size_t shared = points_.empty() ? 0 : Pick(3);
    Point* a = nullptr;
    Point* b = nullptr;
    if (shared == 2 && !Two(a, b, 1.0)) return;
    if (shared == 1) a = points_[Pick(points_.size())];
    const BasicPoint A = a ? a->Bpt : Somewhere();
    const double len = U(1.5, 3.5), turn = U(0, 2 * std::numbers::pi);
    const BasicPoint B = b ? b->Bpt : A + BasicPoint(std::cos(turn), std::sin(turn)) * len;
    std::vector<BasicPoint> at = KindFrom(kind, A, B);
    // One shared vertex stands at another index now and then.
    std::size_t first = 0;
    if (shared == 1 && Chance(0.5)) {
      first = Pick(at.size());
      const BasicPoint shift = A - at[first];
      for (BasicPoint& q : at) q = q + shift;
    }
    for (const BasicPoint& q : at)
      if (!InView(q)) return;
    std::vector<Point*> v;
    for (std::size_t i = 0; i < at.size(); ++i) {
      if (a && i == first) v.push_back(a);
      else if (b && i == 1) v.push_back(b);
      else v.push_back(New(at[i]));
    }
    polygons_.push_back(MakeKind(kind, v));
  }

  Shape* MakeKind(int kind, const std::vector<Point*>& v) {
    switch (kind) {
      case 0: return Make<TriangIso>(v);
      case 1: return Make<TriangRect>(v);
      case 2: return Make<TriangRectIso>(v);
      case 3: return Make<Trap>(v);
      case 4: return Make<TrapRect>(v);
      case 5: return Make<TrapIso>(v);
      case 6: return Make<Parallelogram>(v);
      case 7: return Make<Rect>(v);
      default: return Make<Losange>(v);
    }
  }

  // Squares and regular polygons, drawn by their tools from two clicks.
  void ARegularPolygon() {
    const BasicPoint a = Somewhere();
    const double t = U(0, 2 * std::numbers::pi);
    const BasicPoint b = a + BasicPoint(std::cos(t), std::sin(t)) * U(1.2, 2.5);
    const int which = static_cast<int>(Pick(3));
    Shape* s = which == 0 ? b_.Drawn(3, 7, {a, b}) : which == 1 ? b_.Drawn(2, 2, {a, b}) : b_.Drawn(4, 2, {a, b});
    if (!s) return;
    for (Point* p : s->Points)
      if (!InView(p->Bpt)) return;
    polygons_.push_back(s);
    for (Point* p : s->Points) points_.push_back(p);
  }
};

}  // namespace dragfig
