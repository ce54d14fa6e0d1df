// The shipped figure documents as a pupil meets them: each opens from its
// page, its measures say what its page says they are (an area is an area),
// each figure keeps the property its page names while the pupil drags its
// points, and a document opened and saved unchanged is written as shipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <cstdio>
#include <functional>
#include <numbers>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "activities/WindowWorld.h"
#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/LabList.h"
#include "model/Point.h"
#include "operations/Ouvrir.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "render/CustomCanvas1.h"
#include "render/Etiq.h"
#include "geometry/BiBPoint.h"
#include "geometry/Matrix.h"
#include "operations/Retourner.h"
#include "operations/Tourner.h"
#include "shapes/Arc.h"
#include "shapes/Droite.h"
#include "support/CanvasMouse.h"
#include "transform/AnimTimer.h"
#include "support/GeometryExpect.h"
#include "support/SavedText.h"

namespace fs = std::filesystem;

namespace {

double Dist(const BasicPoint& a, const BasicPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }
double Cross(const BasicPoint& u, const BasicPoint& v) { return u.x * v.y - u.y * v.x; }
double Dot(const BasicPoint& u, const BasicPoint& v) { return u.x * v.x + u.y * v.y; }
// The sine of the angle between u and v: 0 when they are parallel.
double Sine(const BasicPoint& u, const BasicPoint& v) { return Cross(u, v) / (std::hypot(u.x, u.y) * std::hypot(v.x, v.y)); }
double Cosine(const BasicPoint& u, const BasicPoint& v) { return Dot(u, v) / (std::hypot(u.x, u.y) * std::hypot(v.x, v.y)); }
bool Near(double a, double b) { return std::fabs(a - b) < 1e-6 * std::max(1.0, std::fabs(a) + std::fabs(b)); }

// What the document shows: every shape listed or held as a vertex or a
// point on a shape, each once, in the order met.
std::vector<Shape*> Everything(WindContent& doc) {
  std::vector<Shape*> all;
  std::set<Shape*> seen;
  auto add = [&](Shape* s) {
    if (s && seen.insert(s).second) all.push_back(s);
  };
  for (std::int64_t i = 0; i < doc.TheObjects.count(); ++i) {
    Shape* s = doc.TheObjects.item(i);
    add(s);
    if (!s) continue;
    for (Point* p : s->Points) add(p);
    for (Point* p : s->Childs) add(p);
  }
  return all;
}

std::vector<BasicPoint> Vertices(Shape* s) {
  std::vector<BasicPoint> v;
  for (std::size_t i = 0; i < static_cast<std::size_t>(s->npts) && i < s->Points.size(); ++i)
    if (s->Points[i]) v.push_back(s->Points[i]->Bpt);
  return v;
}

double Shoelace(const std::vector<BasicPoint>& v) {
  double a = 0;
  for (std::size_t i = 0; i < v.size(); ++i) a += Cross(v[i], v[(i + 1) % v.size()]);
  return a / 2;
}

using testgeo::Turn;

struct Expected {
  double value = 0;
  bool area = false;
  bool known = false;
  // Lengths and areas show two decimals, angles whole degrees.
  double within = 0.0051;
};

// A side of a marked angle shorter than this (half a unit, 20 pixels).
constexpr double kShortSide = 0.5;

// An angle whose sides are too short, or lie on each other (a far end
// passing over the vertex or over the other side), has no place to be read.
bool Unreadable(const BasicPoint& a, const BasicPoint& b) {
  return std::hypot(a.x, a.y) < kShortSide || std::hypot(b.x, b.y) < kShortSide ||
         std::fabs(Turn(a, b)) < 2 * std::numbers::pi / 180;
}

// The far end of the side on which a mark's end p is built, or p itself.
BasicPoint FarEnd(Point* p, Point* vertex) {
  if (const ConstructionInfo* c = p->ConstructedBy.get(); c && c->Oper == ConstructionCode::DivisionPoint && c->ShapeAt(1))
    if (auto* far = dynamic_cast<Point*>(c->ShapeAt(1)); far && far != vertex) return far->Bpt;
  return p->Bpt;
}

// What the label of s on loc should read, from the figure's points alone.
Expected Measure(Shape* s, std::int64_t loc) {
  std::vector<BasicPoint> v = Vertices(s);
  if (s->IsKindOf(ShapeKind::Droite) && v.size() == 2) return {Dist(v[0], v[1]), false, true};
  if (s->IsKindOf(ShapeKind::Arc) && v.size() == 3) {
    // An arc that marks an angle ends on its sides, built a part of the way
    // to the sides' far ends: the angle is the one between those ends.
    for (std::size_t i : {std::size_t{1}, std::size_t{2}}) v[i] = FarEnd(s->Points[i], s->Points[0]);
    // While a side's far end passes over the vertex the angle is none to
    // read.
    const double angle = std::fabs(Turn(v[1] - v[0], v[2] - v[0]));
    return {angle * 180 / std::numbers::pi, false, true, Unreadable(v[1] - v[0], v[2] - v[0]) ? 360 : 0.51};
  }
  if (s->IsKindOf(ShapeKind::FreeCircle) && v.size() == 2) {
    const double r = Dist(v[0], v[1]);
    return loc == -1 ? Expected{std::numbers::pi * r * r, true, true} : Expected{2 * std::numbers::pi * r, false, true};
  }
  if (s->IsKindOf(ShapeKind::DSect) && v.size() == 3) {
    const double r = Dist(v[0], v[1]);
    double a = std::fabs(Turn(v[1] - v[0], v[2] - v[0]));
    if (loc == -1) return {r * r * a / 2, true, true};
    if (loc != 1) return {Dist(v[loc], v[(loc + 1) % 3]), false, true};
    return {r * a, false, true};
  }
  if (s->IsKindOf(ShapeKind::Polygon) && v.size() >= 3) {
    if (loc == -1) return {std::fabs(Shoelace(v)), true, true};
    const auto i = static_cast<std::size_t>(loc);
    return {Dist(v[i], v[(i + 1) % v.size()]), false, true};
  }
  return {};
}

double Value(std::string text) {
  for (char& c : text)
    if (c == ',') c = '.';
  return std::stod(text);
}

// A named point of the figure: the point whose label reads name.
Point* Named(WindContent& doc, const std::string& name) {
  for (Shape* s : Everything(doc)) {
    auto* p = dynamic_cast<Point*>(s);
    if (!p || !p->Labs()) continue;
    for (std::int64_t i = 0; i < p->Labs()->count(); ++i)
      if (p->Labs()->item(i) && p->Labs()->item(i)->Text() == name) return p;
  }
  return nullptr;
}

// --- What each kind of figure keeps, read from its vertices in order; the
// empty text when it holds.
using Rule = std::function<std::string(const std::vector<BasicPoint>&)>;

std::string Isosceles(const std::vector<BasicPoint>& v, std::size_t apex) {
  const BasicPoint& c = v[apex];
  const BasicPoint& a = v[(apex + 1) % 3];
  const BasicPoint& b = v[(apex + 2) % 3];
  return Near(Dist(c, a), Dist(c, b)) ? "" : "not isosceles";
}
// A vertex on another one (a point run onto an end of its support) leaves
// no angle to judge there.
bool Degenerate(const BasicPoint& u, const BasicPoint& v) { return std::hypot(u.x, u.y) < 1e-9 || std::hypot(v.x, v.y) < 1e-9; }

std::string RightAt(const std::vector<BasicPoint>& v, std::size_t k) {
  const std::size_t n = v.size();
  if (Degenerate(v[(k + n - 1) % n] - v[k], v[(k + 1) % n] - v[k])) return "";
  const double c = Cosine(v[(k + n - 1) % n] - v[k], v[(k + 1) % n] - v[k]);
  return std::fabs(c) < 1e-6 ? "" : "no right angle at vertex " + std::to_string(k);
}
std::string ParallelSides(const std::vector<BasicPoint>& v, std::size_t i, std::size_t j) {
  const std::size_t n = v.size();
  return std::fabs(Sine(v[(i + 1) % n] - v[i], v[(j + 1) % n] - v[j])) < 1e-6
             ? ""
             : "sides " + std::to_string(i) + " and " + std::to_string(j) + " not parallel";
}
std::string EqualSides(const std::vector<BasicPoint>& v, std::size_t i, std::size_t j) {
  const std::size_t n = v.size();
  return Near(Dist(v[i], v[(i + 1) % n]), Dist(v[j], v[(j + 1) % n]))
             ? ""
             : "sides " + std::to_string(i) + " and " + std::to_string(j) + " not equal";
}
std::string Regular(const std::vector<BasicPoint>& v) {
  for (std::size_t i = 1; i < v.size(); ++i) {
    if (std::string f = EqualSides(v, 0, i); !f.empty()) return f;
    const std::size_t n = v.size();
    const double a0 = Turn(v[1] - v[0], v[n - 1] - v[0]);
    const double ai = Turn(v[(i + 1) % n] - v[i], v[i - 1] - v[i]);
    if (!Near(a0, ai)) return "angles not equal";
  }
  return "";
}

// Rules named once, for the kinds' table and the pages' table.
Rule RightRule(std::size_t k) {
  return [k](const auto& v) { return RightAt(v, k); };
}
Rule IsoscelesRule(std::size_t apex) {
  return [apex](const auto& v) { return Isosceles(v, apex); };
}
Rule EqualSidesRule(std::size_t i, std::size_t j) {
  return [i, j](const auto& v) { return EqualSides(v, i, j); };
}
Rule ParallelRule(std::size_t i, std::size_t j) {
  return [i, j](const auto& v) { return ParallelSides(v, i, j); };
}
// Every rule holds; the first fault is told.
Rule AllRules(std::vector<Rule> rules) {
  return [rules = std::move(rules)](const auto& v) {
    for (const Rule& r : rules)
      if (std::string f = r(v); !f.empty()) return f;
    return std::string();
  };
}
Rule ParallelogramRule() {
  return AllRules({ParallelRule(0, 2), ParallelRule(1, 3)});
}

// The rule of each constrained kind of shape, the most particular kinds
// first: a shape is held to the first of its kinds.
const std::vector<std::pair<ShapeKind, Rule>>& KindRules() {
  static const std::vector<std::pair<ShapeKind, Rule>> rules = {
      {ShapeKind::Rect, AllRules({ParallelogramRule(), RightRule(0)})},
      {ShapeKind::Losange, AllRules({ParallelogramRule(), EqualSidesRule(0, 1)})},
      {ShapeKind::Parallelogram, ParallelogramRule()},
      {ShapeKind::TriangRectIso, AllRules({RightRule(2), IsoscelesRule(2)})},
      {ShapeKind::TriangIso, IsoscelesRule(2)},
      {ShapeKind::TriangRect, RightRule(1)},
      {ShapeKind::TrapRect, AllRules({ParallelRule(0, 2), RightRule(0)})},
      {ShapeKind::TrapIso, AllRules({ParallelRule(0, 2), EqualSidesRule(1, 3)})},
      {ShapeKind::Trap, ParallelRule(0, 2)},
      {ShapeKind::Polreg, [](const auto& v) { return Regular(v); }},
  };
  return rules;
}

// What a page says of its figure, by the names of its points.
using PageRule = std::function<std::string(WindContent&)>;

std::vector<BasicPoint> At(WindContent& doc, std::initializer_list<const char*> names) {
  std::vector<BasicPoint> v;
  for (const char* n : names) {
    Point* p = Named(doc, n);
    if (!p) throw std::runtime_error(std::string("no point ") + n);
    v.push_back(p->Bpt);
  }
  return v;
}
PageRule Equidistant(const char* centre, std::initializer_list<const char*> others) {
  std::vector<const char*> names(others);
  return [centre, names](WindContent& doc) -> std::string {
    const BasicPoint o = At(doc, {centre})[0];
    const double r = Dist(o, At(doc, {names[0]})[0]);
    for (const char* n : names)
      if (!Near(Dist(o, At(doc, {n})[0]), r)) return std::string(n) + " left the circle";
    return "";
  };
}
PageRule Aligned(const char* a, const char* b, const char* m, double from, double to) {
  return [=](WindContent& doc) -> std::string {
    const auto v = At(doc, {a, b, m});
    const BasicPoint u = v[1] - v[0];
    if (std::fabs(Cross(u, v[2] - v[0])) > 1e-6 * Dot(u, u)) return std::string(m) + " off its line";
    const double t = Dot(v[2] - v[0], u) / Dot(u, u);
    return t >= from - 1e-9 && t <= to + 1e-9 ? "" : std::string(m) + " past the ends";
  };
}
PageRule Shaped(std::initializer_list<const char*> names, std::function<std::string(const std::vector<BasicPoint>&)> rule) {
  std::vector<const char*> n(names);
  return [n, rule](WindContent& doc) {
    std::vector<BasicPoint> v;
    for (const char* name : n) v.push_back(At(doc, {name})[0]);
    return rule(v);
  };
}

// The line named line stays parallel to (ab).
PageRule Parallel(const char* line, const char* a, const char* b) {
  return [=](WindContent& doc) -> std::string {
    for (Shape* s : Everything(doc)) {
      if (!s->IsKindOf(ShapeKind::Droite) || !s->Labs() || s->Labs()->count() == 0 || s->Labs()->item(0)->Text() != line)
        continue;
      const auto v = Vertices(s);
      const auto ab = At(doc, {a, b});
      return std::fabs(Sine(v[1] - v[0], ab[1] - ab[0])) < 1e-6 ? "" : std::string(line) + " not parallel";
    }
    return std::string("no line ") + line;
  };
}

constexpr double kInf = 1e300;

struct PageCase {
  const char* title;
  int areas;  // measure labels that give an area
  std::vector<PageRule> rules;
};

std::vector<PageCase> Pages() {
  return {
      {"Vorlas0_1", 0, {Equidistant("O", {"M"})}},
      {"Vorlas0_2", 0, {Equidistant("O", {"A", "M"})}},
      {"Vorlas0_3", 0, {Equidistant("O", {"A", "B", "M"})}},
      {"Vorlas1_1", 0, {}},
      {"Vorlas1_2", 0, {Shaped({"A", "B", "C"}, IsoscelesRule(2))}},
      {"Vorlas1_3", 0, {Shaped({"A", "B", "C"}, IsoscelesRule(2))}},
      {"Vorlas2_1", 0, {Shaped({"A", "B", "C", "D"}, ParallelogramRule())}},
      {"Vorlas2_2", 0, {Shaped({"A", "B", "C", "D"}, RightRule(1))}},
      {"Vorlas2_3", 0, {Shaped({"A", "B", "C", "D"}, EqualSidesRule(0, 3)),
                        Aligned("A", "C", "M", 0, 1)}},
      {"Vorlas2_4", 2, {Shaped({"A", "B", "C", "D"}, RightRule(2)),
                        Aligned("A", "B", "M", -kInf, kInf)}},
      {"Vorlas5_1", 0, {Shaped({"A", "B", "M"}, IsoscelesRule(2))}},
      {"Vorlas5_2", 0, {Shaped({"A", "B", "C"}, RightRule(1))}},
      {"Vorlas5_3", 0, {}},
      {"Vorlas5_4", 0, {Equidistant("O", {"M"})}},
      {"Vorlas5_5", 0, {}},
      {"Vorlas6_1", 0, {}},
      {"Vorlas6_2", 0, {Shaped({"A", "B", "C"}, AllRules({RightRule(2), IsoscelesRule(2)}))}},
      {"Vorlas7_1", 0, {Equidistant("O", {"A", "B", "M"})}},
      {"Vorlas7_2", 0, {Equidistant("O", {"A", "B", "M"}), Aligned("A", "B", "O", 0, 1),
                        Shaped({"A", "M", "B"}, RightRule(1))}},
      {"Vorlas10_1", 0, {}},
      {"Vorlas11_1", 0, {}},
      {"Vorlas11_2", 0, {}},
      {"Vorlas11_3", 0, {}},
      {"Vorlas11_4", 0, {}},
      {"Vorlas11_5", 0, {}},
      {"Vorlas11_6", 0, {}},
      {"Vorlas12_1", 0, {}},
      {"Vorlas12_2", 0, {}},
      {"Vorlas13_1", 0, {}},
      {"Vorlas13_2", 0, {}},
      {"Vorlas13_3", 0, {}},
      {"Vorlas15_1", 1, {Parallel("(d)", "A", "B")}},
      {"Vorlas15_2", 1, {Equidistant("O", {"A", "B", "M"})}},
      {"Vorlas15_3", 3, {Shaped({"A", "B", "C", "D"}, RightRule(3))}},
      {"Vorlas15_4", 2, {}},
      {"Vorlas15_5", 2, {}},
      {"Vorlas15_6", 1, {}},
      {"Vorlas15_7", 1, {}},
      {"Vorlas15_8", 2, {}},
      {"Vorlas16_1", 0, {}},
      {"Vorlas16_2", 0, {Aligned("A", "B", "M", 0, kInf)}},
      {"Vorlas16_3", 0, {}},
      {"Vorlas16_4", 0, {Aligned("A", "B", "M", 0, 1)}},
      {"Vorlas18_1", 0, {Equidistant("O", {"M"})}},
  };
}

class ShippedFigures : public WindowWorld {
protected:
  void SetUp() override {
    WindowWorld::SetUp();
    // The screen the figures are made for: a save writes the canvas's size,
    // 640 x 870 on it.
    AppWindow::ScreenWidth = 1280;
    AppWindow::ScreenHeight = 900;
    Size(1280, 900);
    res = fs::weakly_canonical(App->resfolder.FsPath());
    // A small picture to paint on: the paint runs, at little cost.
    Can().BackgroundPicture = Platform::Current().NewPicture(40, 30);
  }
  WindContent& Doc() { return *Globals::CurrentContent; }
  CustomCanvas1& Can() { return w->Canvas(); }

  // The measure labels that do not read what the figure measures, and the
  // count of those that give an area.
  std::string WrongMeasures(int& areas) {
    areas = 0;
    std::string wrong;
    for (Shape* s : Everything(Doc())) {
      if (!s->Labs()) continue;
      for (std::int64_t i = 0; i < s->Labs()->count(); ++i) {
        Etiq* e = s->Labs()->item(i);
        if (!e || e->Text() != "*") continue;
        const Expected x = Measure(s, e->loc);
        const std::string shown = e->calculmesure();
        if (!x.known) {
          wrong += " [" + s->GetType() + " shows " + shown + ", which measures nothing we know]";
          continue;
        }
        if (std::fabs(Value(shown) - x.value) > x.within) {
          std::ostringstream o;
          o << " [" << s->GetType() << " side " << e->loc << " shows " << shown << " for " << x.value << "]";
          wrong += o.str();
        }
        if (x.area) ++areas;
      }
    }
    return wrong;
  }
  // Every fault of the figure: its constrained shapes and its page's words.
  std::string Faults(const PageCase& page) {
    std::string f;
    for (Shape* s : Everything(Doc()))
      for (const auto& [kind, rule] : KindRules())
        if (s->IsKindOf(kind)) {
          if (std::string r = rule(Vertices(s)); !r.empty()) f += " [" + s->GetType() + ": " + r + "]";
          break;
        }
    for (const PageRule& r : page.rules)
      if (std::string why = r(Doc()); !why.empty()) f += " [" + why + "]";
    return f;
  }
  // The points the pupil can take hold of.
  std::vector<Point*> Free() {
    std::vector<Point*> free;
    for (Shape* s : Everything(Doc()))
      if (auto* p = dynamic_cast<Point*>(s); p && !p->ConstructedBy && !p->Hidden && !p->IsKindOf(ShapeKind::Repere))
        free.push_back(p);
    return free;
  }
  // A drag of p with Modifier by (dx, dy) pixels, as the pupil's mouse does it.
  void Drag(Point* p, int dx, int dy) {
    const testmouse::Pixel at = testmouse::At(Can(), p->Bpt);
    testmouse::DragPixels(Can(), at, {at.x + dx, at.y + dy});
  }
  // Every angle's mark spans its angle at its vertex, ends on its two
  // sides, and has its measure just inside the angle, by the mark; every
  // right-angle mark stands square in its corner.  Counts the marks seen.
  std::string WrongMarks(int& marks) {
    std::string wrong;
    for (Shape* s : Everything(Doc())) {
      auto* arc = dynamic_cast<Arc*>(s);
      if (arc && arc->MarksAngle()) {
        ++marks;
        const BasicPoint v = arc->Points[0]->Bpt;
        const BasicPoint a = FarEnd(arc->Points[1], arc->Points[0]) - v, b = FarEnd(arc->Points[2], arc->Points[0]) - v;
        if (Unreadable(a, b)) continue;
        const double angle = std::fabs(Turn(a, b));
        std::ostringstream o;
        if (std::fabs(std::fabs(arc->ArcAngle) - angle) > 1e-6)
          o << " [the mark at " << v.x << "," << v.y << " spans " << arc->ArcAngle * 180 / std::numbers::pi
            << " degrees of an angle of " << angle * 180 / std::numbers::pi << "]";
        for (const auto& [end, side] : {std::pair{arc->Points[1]->Bpt - v, a}, {arc->Points[2]->Bpt - v, b}})
          if (std::fabs(Sine(end, side)) > 1e-6 || Dot(end, side) <= 0) o << " [a mark's end off its side]";
        if (Etiq* e = arc->Labs() && arc->Labs()->count() ? arc->Labs()->item(0) : nullptr; e && e->Position) {
          const BasicPoint at = *e->Position + e->correction - v;
          const double r = std::hypot(arc->Points[1]->Bpt.x - v.x, arc->Points[1]->Bpt.y - v.y);
          // Between the sides, no farther from the vertex than the mark and
          // one unit more.
          const bool inside = std::fabs(Turn(a, at)) <= angle + 1e-9 && std::fabs(Turn(at, b)) <= angle + 1e-9;
          if (!inside || std::hypot(at.x, at.y) > r + 1) o << " [the measure of the mark at " << v.x << "," << v.y << " stands away from it]";
        }
        wrong += o.str();
      }
      // A right-angle mark: its corner is built twice the way from the
      // vertex to the middle of its two ends, each end on a side.
      auto* corner = dynamic_cast<Point*>(s);
      const ConstructionInfo* c = corner ? corner->ConstructedBy.get() : nullptr;
      if (!c || c->Oper != ConstructionCode::DivisionPoint || c->IntAt(2) != 1 || c->IntAt(3) != 2) continue;
      auto* vertex = dynamic_cast<Point*>(c->ShapeAt(0));
      auto* middle = dynamic_cast<Point*>(c->ShapeAt(1));
      const ConstructionInfo* m = middle ? middle->ConstructedBy.get() : nullptr;
      auto* p = m ? dynamic_cast<Point*>(m->ShapeAt(0)) : nullptr;
      auto* q = m ? dynamic_cast<Point*>(m->ShapeAt(1)) : nullptr;
      if (!vertex || !p || !q) continue;
      ++marks;
      const BasicPoint u = p->Bpt - vertex->Bpt, w = q->Bpt - vertex->Bpt;
      if (Degenerate(u, w)) continue;
      if (std::fabs(Cosine(u, w)) > 1e-6 || Dist(corner->Bpt, p->Bpt + w) > 1e-6)
        wrong += " [a right-angle mark is not square in its corner]";
    }
    return wrong;
  }
  // The label boxes that overlap, by pairs of indices in Everything's order.
  std::set<std::pair<int, int>> Overlaps() {
    std::vector<BiBPoint> boxes;
    for (Shape* s : Everything(Doc()))
      if (s->Labs() && !s->Hidden)
        for (std::int64_t i = 0; i < s->Labs()->count(); ++i)
          if (Etiq* e = s->Labs()->item(i); e && e->Position) {
            e->pssize();
            boxes.push_back(e->ComputeBoundingBox());
          }
    std::set<std::pair<int, int>> pairs;
    auto lo = [](const BiBPoint& b) { return BasicPoint(std::min(b.First().x, b.Second().x), std::min(b.First().y, b.Second().y)); };
    auto hi = [](const BiBPoint& b) { return BasicPoint(std::max(b.First().x, b.Second().x), std::max(b.First().y, b.Second().y)); };
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const BasicPoint a0 = lo(boxes[i]), a1 = hi(boxes[i]), b0 = lo(boxes[j]), b1 = hi(boxes[j]);
        if (a0.x < b1.x && b0.x < a1.x && a0.y < b1.y && b0.y < a1.y) pairs.insert({static_cast<int>(i), static_cast<int>(j)});
      }
    return pairs;
  }
  // Every check of a page at once, and a check that labels overlap no more
  // than they did as shipped when shipped is given.
  void ExpectTrue(const PageCase& page, const std::string& when, const std::set<std::pair<int, int>>* shipped = nullptr) {
    int areas = 0, marks = 0;
    EXPECT_EQ(WrongMeasures(areas), "") << when;
    EXPECT_EQ(areas, page.areas) << when;
    EXPECT_EQ(Faults(page), "") << when;
    EXPECT_EQ(WrongMarks(marks), "") << when;
    if (shipped) {
      int more = 0;
      for (const auto& pair : Overlaps()) more += !shipped->count(pair);
      EXPECT_EQ(more, 0) << when << ": labels on top of each other";
    }
  }
  // A shape of the figure the tool may take, not a point, and the pixel
  // where the pupil takes it: the first of a few places on it where the
  // tool's search offers it.
  std::optional<testmouse::Pixel> PlaceToTake() {
    for (Shape* s : Everything(Doc())) {
      if (s->Hidden || s->IsKindOf(ShapeKind::Point) || s->IsKindOf(ShapeKind::Repere) || s->Points.size() < 2) continue;
      const BasicPoint a = s->Points[0]->Bpt, b = s->Points[1]->Bpt;
      std::vector<BasicPoint> tries{(a + b) * 0.5, a + (b - a) * 0.3};
      if (auto g = s->GetGravityCenter()) tries.push_back(*g);
      for (const BasicPoint& at : tries) {
        const testmouse::Pixel px = testmouse::At(Can(), at);
        Can().Event_MouseMove(2, 2);
        Can().Event_MouseMove(px.x, px.y);
        Operation* op = Doc().CurrentOperation;
        if (op && op->CurrentHighlightedShape && !op->CurrentHighlightedShape->IsKindOf(ShapeKind::Point)) return px;
      }
    }
    return std::nullopt;
  }
  std::string Saved() {
    auto x = Doc().MakeXML();
    EXPECT_TRUE(x.has_value());
    return x ? savedtext::Unstamped(x->ToString()) : std::string();
  }
  fs::path File(const std::string& title) {
    const auto u = title.find('_');
    const std::string activity = title.substr(0, u);
    const std::size_t n = std::stoul(activity.substr(6)), k = std::stoul(title.substr(u + 1));
    return res / activity / (activity + "_" + Globals::PGD[n][k] + ".fkw");
  }
  fs::path res;
};

TEST_F(ShippedFigures, EveryFigurePageIsInTheTable) {
  std::set<std::string> listed;
  for (const PageCase& p : Pages()) listed.insert(p.title);
  for (std::size_t n = 0; n < Globals::PGD.size(); ++n)
    for (std::size_t k = 1; k < Globals::PGD[n].size(); ++k) {
      const std::string title = Globals::PGD[n][0] + "_" + std::to_string(k);
      if (!Globals::PGD[n][k].empty() && AppWindow::LayoutKind(title) == 1) {
        EXPECT_TRUE(listed.count(title)) << title;
      }
    }
}

TEST_F(ShippedFigures, MeasuresAndShapesHoldWhileEachPointIsDragged) {
  for (const PageCase& page : Pages()) {
    SCOPED_TRACE(page.title);
    Show(page.title);
    ASSERT_NE(Globals::CurrentContent, nullptr);
    int areas = 0;
    EXPECT_EQ(WrongMeasures(areas), "") << "as shipped";
    EXPECT_EQ(areas, page.areas) << "as shipped";
    EXPECT_EQ(Faults(page), "") << "as shipped";
    w->Modif_Action();
    ASSERT_NE(Doc().CurrentOperation, nullptr);
    for (Point* p : Free()) {
      const std::string name = p->Labs() && p->Labs()->count() ? p->Labs()->item(0)->Text() : "#" + std::to_string(p->id);
      const BasicPoint before = p->Bpt;
      Drag(p, 23, -17);
      EXPECT_GT(Dist(before, p->Bpt), 0.02) << name << " did not follow the mouse";
      EXPECT_EQ(WrongMeasures(areas), "") << "after a drag of " << name;
      EXPECT_EQ(areas, page.areas) << "after a drag of " << name;
      EXPECT_EQ(Faults(page), "") << "after a drag of " << name;
    }
  }
}

// Each point the pupil can animate runs to the end of its support and once
// more along it, and every measure, mark and page rule holds at every tick;
// stopped and animated again, a point on a curve runs on at once.
TEST_F(ShippedFigures, MeasuresAndMarksHoldWhileEachPointIsAnimated) {
  int animated = 0, ticks = 0;
  for (const PageCase& page : Pages()) {
    Show(page.title);
    if (!w->Anim().Visible) continue;
    SCOPED_TRACE(page.title);
    // Animer, then a click on the point.
    const auto animate = [&](const Point* p) {
      w->Anim_Action();
      const testmouse::Pixel at = testmouse::At(Can(), p->Bpt);
      Can().Event_MouseMove(2, 2);
      Can().Event_MouseMove(at.x, at.y);
      Can().Event_MouseDown(at.x, at.y);
      Can().Event_MouseUp(at.x, at.y);
    };
    for (Point* p : Free()) {
      if (p->forme != 1) continue;
      animate(p);
      auto* timer = dynamic_cast<AnimTimer*>(Globals::dret.get());
      ASSERT_NE(timer, nullptr) << "no animation of a point on its support";
      ++animated;
      // The first pass, to the end of the support, then a whole pass.
      const std::int64_t first = timer->niter, n = first + 60;
      int still = 0;
      for (std::int64_t t = 0; t < n && Globals::dret; ++t, ++ticks) {
        const BasicPoint was = p->Bpt;
        Globals::dret->Event_Action();
        if (t >= first) still += Dist(was, p->Bpt) < 1e-9;
        ExpectTrue(page, "tick " + std::to_string(t));
        if (HasFailure()) return;
      }
      // The second pass runs: the end of the first may refuse a step.
      EXPECT_LE(still, 2) << "ticks of the second pass that moved nothing";
      Can().Event_MouseDown(2, 2, true);
      EXPECT_EQ(Globals::dret, nullptr);
      // Animated again from where it stopped, it runs at once.  (At the
      // end of a line it stands on the line's own point, which a press
      // there takes.)
      if (p->PointSur()->item(0)->IsKindOf(ShapeKind::Droite)) continue;
      animate(p);
      ASSERT_NE(Globals::dret, nullptr) << "no second animation";
      const BasicPoint stopped = p->Bpt;
      for (int t = 0; t < 5; ++t) Globals::dret->Event_Action();
      EXPECT_GT(Dist(stopped, p->Bpt), 0.01) << "a second animation did not move the point";
      Can().Event_MouseDown(2, 2, true);
    }
  }
  std::printf("[ animated %d points, %d ticks ]\n", animated, ticks);
  EXPECT_GE(animated, 15);
}

// Each figure page flipped by the pupil's tool over each of the four axes it
// offers, and turned a sixth of a turn: measures, marks and page rules
// hold, and no two labels come on top of each other that were apart as
// shipped.
TEST_F(ShippedFigures, MeasuresAndMarksHoldAfterAFlipAndATurn) {
  int flips = 0, turned = 0;
  const BasicPoint axes[] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};
  for (const PageCase& page : Pages()) {
    SCOPED_TRACE(page.title);
    for (const BasicPoint& toward : axes) {
      Show(page.title);
      ASSERT_NE(Globals::CurrentContent, nullptr);
      const std::set<std::pair<int, int>> shipped = Overlaps();
      w->Ret_Action();
      const auto at = PlaceToTake();
      auto* flip = dynamic_cast<Retourner*>(Doc().CurrentOperation);
      ASSERT_TRUE(at && flip) << "nothing to flip";
      // The paint shows the centre; the axis is the one toward the pointer.
      Can().PaintFkw();
      ASSERT_TRUE(flip->C);
      Operation::MouseUser = *flip->C + toward;
      flip->choisiraxe();
      ASSERT_TRUE(flip->P);
      Can().Event_MouseDown(at->x, at->y);
      Can().Event_MouseUp(at->x, at->y);
      for (int t = 0; t < 200 && Globals::dret; ++t) Globals::dret->Event_Action();
      EXPECT_EQ(Globals::dret, nullptr);
      ++flips;
      ExpectTrue(page, "after a flip toward " + std::to_string(toward.x) + "," + std::to_string(toward.y), &shipped);
      Doc().modified = false;
    }
    Show(page.title);
    const std::set<std::pair<int, int>> shipped = Overlaps();
    w->Rot_Action();
    const auto at = PlaceToTake();
    auto* turn = dynamic_cast<Tourner*>(Doc().CurrentOperation);
    ASSERT_TRUE(at && turn) << "nothing to turn";
    const BasicPoint c = turn->CurrentHighlightedShape->GetGravityCenter().value_or(BasicPoint(0, 0));
    const BasicPoint from = *Can().itransform(BasicPoint(at->x, at->y));
    Can().Event_MouseDown(at->x, at->y);
    for (int i = 1; i <= 6; ++i) {
      const testmouse::Pixel q = testmouse::At(Can(), RotationMatrix(c, std::numbers::pi / 18 * i) * from);
      Can().Event_MouseDrag(q.x, q.y);
    }
    const testmouse::Pixel end = testmouse::At(Can(), RotationMatrix(c, std::numbers::pi / 3) * from);
    Can().Event_MouseUp(end.x, end.y);
    ++turned;
    ExpectTrue(page, "after a turn", &shipped);
    Doc().CurrentOperation = nullptr;
    Doc().modified = false;
  }
  std::printf("[ %d flips, %d turns ]\n", flips, turned);
  EXPECT_EQ(turned, static_cast<int>(Pages().size()));
}

TEST_F(ShippedFigures, OnTheBisectorMMovesAloneAndAAndBStay) {
  Show("Vorlas5_1");
  w->Modif_Action();
  Point* M = Named(Doc(), "M");
  ASSERT_NE(M, nullptr);
  const auto ab = At(Doc(), {"A", "B"});
  for (const auto& [dx, dy] : {std::pair{40, -60}, {-90, 30}, {15, 120}}) {
    const BasicPoint before = M->Bpt;
    Drag(M, dx, dy);
    EXPECT_GT(Dist(before, M->Bpt), 0.2) << dx << "," << dy;
    EXPECT_EQ(At(Doc(), {"A", "B"}), ab) << dx << "," << dy;
    EXPECT_EQ(Isosceles(At(Doc(), {"A", "B", "M"}), 2), "") << dx << "," << dy;
  }
}

// A runs along its side: far from O or near it, B and the angle stay, and
// so does what is shown, on the canvas.
TEST_F(ShippedFigures, OnTheAngleAMovesAlongItsSideAndBAndTheAngleStay) {
  Show("Vorlas6_1");
  w->Modif_Action();
  Point* A = Named(Doc(), "A");
  Point* B = Named(Doc(), "B");
  ASSERT_TRUE(A && B);
  const BasicPoint b = B->Bpt;
  std::string angle;
  for (Shape* s : Everything(Doc()))
    if (s->IsKindOf(ShapeKind::Arc) && s->Labs() && s->Labs()->count()) angle = s->Labs()->item(0)->calculmesure();
  ASSERT_EQ(angle, "60\xC2\xB0");
  for (const int dx : {200, -120, 300}) {
    const BasicPoint before = A->Bpt;
    Drag(A, dx, 0);
    EXPECT_GT(Dist(before, A->Bpt), 0.2) << dx;
    EXPECT_LT(Dist(B->Bpt, b), 1e-9) << dx;
    for (Shape* s : Everything(Doc()))
      if (s->IsKindOf(ShapeKind::Arc) && s->Labs() && s->Labs()->count()) {
        EXPECT_EQ(s->Labs()->item(0)->calculmesure(), angle) << dx;
      }
  }
}

// What a page names stands on its figure where the page says: the right
// angles it speaks of are marked at their vertices, the lengths MB and MD
// of 2_3 on their segments, and the clock's hand runs clockwise.
TEST_F(ShippedFigures, WhatAPageNamesIsShownWhereItSays) {
  auto name = [](Shape* s) { return s && s->Labs() && s->Labs()->count() ? s->Labs()->item(0)->Text() : std::string(); };
  for (const auto& [title, corners] : {std::pair{"Vorlas2_2", std::set<std::string>{"A", "B", "C", "D"}},
                                       {"Vorlas5_2", std::set<std::string>{"B"}}}) {
    SCOPED_TRACE(title);
    Show(title);
    std::set<std::string> marked;
    for (Shape* s : Everything(Doc()))
      if (auto* p = dynamic_cast<Point*>(s); p && p->ConstructedBy) {
        const ConstructionInfo& c = *p->ConstructedBy;
        if (c.Oper != ConstructionCode::DivisionPoint || c.IntAt(2) != 1 || c.IntAt(3) != 2) continue;
        marked.insert(name(c.ShapeAt(0)));
        // As shipped, a square: its two sides along the angle's are as long.
        auto* v = dynamic_cast<Point*>(c.ShapeAt(0));
        auto* m = dynamic_cast<Point*>(c.ShapeAt(1));
        const ConstructionInfo* mc = m ? m->ConstructedBy.get() : nullptr;
        auto* a = mc ? dynamic_cast<Point*>(mc->ShapeAt(0)) : nullptr;
        auto* b = mc ? dynamic_cast<Point*>(mc->ShapeAt(1)) : nullptr;
        ASSERT_TRUE(v && a && b);
        EXPECT_NEAR(Dist(a->Bpt, v->Bpt), Dist(b->Bpt, v->Bpt), 0.05) << "the mark at " << name(v);
      }
    EXPECT_EQ(marked, corners);
  }

  // Each length nearer its own segment than any other side drawn.
  Show("Vorlas2_3");
  auto away = [](BasicPoint p, BasicPoint a, BasicPoint b) {
    const BasicPoint ab = b - a;
    const double t = std::clamp(Dot(p - a, ab) / Dot(ab, ab), 0.0, 1.0);
    return Dist(p, a + ab * t);
  };
  std::vector<std::pair<Point*, Point*>> sides;
  for (Shape* s : Everything(Doc()))
    if (!s->Hidden && s->Points.size() >= 2 && !s->IsKindOf(ShapeKind::Repere) && !s->IsKindOf(ShapeKind::Arc))
      for (std::size_t i = 0; i < s->Points.size(); ++i) {
        if (s->IsKindOf(ShapeKind::Bipoint) && i == 1) break;
        sides.push_back({s->Points[i], s->Points[(i + 1) % s->Points.size()]});
      }
  std::multiset<std::string> measured;
  for (Shape* s : Everything(Doc()))
    if (s->IsKindOf(ShapeKind::Bipoint) && s->Labs() && s->Points.size() == 2)
      for (std::int64_t i = 0; i < s->Labs()->count(); ++i)
        if (Etiq* e = s->Labs()->item(i); e && e->Text() == "*" && e->Position) {
          std::string ends = name(s->Points[0]) + name(s->Points[1]);
          std::sort(ends.begin(), ends.end());
          measured.insert(ends);
          const BasicPoint at = *e->Position + e->correction;
          const double own = away(at, s->Points[0]->Bpt, s->Points[1]->Bpt);
          for (const auto& [a, b] : sides)
            if (!((a == s->Points[0] && b == s->Points[1]) || (a == s->Points[1] && b == s->Points[0]))) {
              EXPECT_LT(own, away(at, a->Bpt, b->Bpt)) << "the length of [" << ends << "] is nearer [" << name(a) << name(b) << "]";
            }
        }
  EXPECT_EQ(measured, (std::multiset<std::string>{"BM", "DM"}));

  // Turning clockwise, each tick's hand is a negative turn from the last.
  Show("Vorlas18_1");
  Point* O = Named(Doc(), "O");
  Point* M = Named(Doc(), "M");
  ASSERT_TRUE(O && M);
  w->Anim_Action();
  const testmouse::Pixel at = testmouse::At(Can(), M->Bpt);
  Can().Event_MouseMove(2, 2);
  Can().Event_MouseMove(at.x, at.y);
  Can().Event_MouseDown(at.x, at.y);
  Can().Event_MouseUp(at.x, at.y);
  ASSERT_NE(Globals::dret, nullptr);
  for (int t = 0; t < 20; ++t) {
    const BasicPoint was = M->Bpt - O->Bpt;
    Globals::dret->Event_Action();
    const BasicPoint now = M->Bpt - O->Bpt;
    ASSERT_LT(was.x * now.y - was.y * now.x, 0) << "tick " << t;
  }
  Can().Event_MouseDown(2, 2, true);
}

// As the figure opens, before anything moves it, an angle's measure stands
// past its mark, where a move would put it, not on the mark's line.
TEST_F(ShippedFigures, AnAnglesMeasureStandsPastItsMarkAsTheFigureOpens) {
  int seen = 0;
  for (const PageCase& page : Pages()) {
    SCOPED_TRACE(page.title);
    Show(page.title);
    for (Shape* s : Everything(Doc())) {
      auto* arc = dynamic_cast<Arc*>(s);
      Etiq* e = arc && arc->MarksAngle() && arc->Labs() && arc->Labs()->count() ? arc->Labs()->item(0) : nullptr;
      if (!e || !e->Position) continue;
      ++seen;
      const BasicPoint v = arc->Points[0]->Bpt;
      const BasicPoint opened = *e->Position;
      EXPECT_GT(Dist(opened, v), Dist(arc->Points[1]->Bpt, v) + 0.3);
      arc->updatelab();
      EXPECT_LT(Dist(*e->Position, opened), 1e-9);
    }
  }
  EXPECT_GE(seen, 5);
}

TEST_F(ShippedFigures, AnUntouchedFigureIsSavedAsShippedAndSavesTheSameAgain) {
  std::set<fs::path> files;
  for (const PageCase& page : Pages()) {
    const fs::path file = File(page.title);
    if (!files.insert(file).second) continue;
    SCOPED_TRACE(file.filename().string());
    const std::string shipped = savedtext::Unstamped(savedtext::FileText(file));
    Show(page.title);
    ASSERT_NE(Globals::CurrentContent, nullptr);
    EXPECT_EQ(savedtext::FirstDifference(Saved(), shipped), "") << "opened";
    Can().PaintFkw();
    const std::string first = Saved();
    EXPECT_EQ(savedtext::FirstDifference(first, shipped), "") << "opened and shown";
    // The saved text, opened as a file handed to the program, saves the same.
    const fs::path copy = testworld::DocumentsFolder() / file.filename();
    std::ofstream(copy, std::ios::binary) << first;
    ASSERT_TRUE(w->OpenFile(FolderItem(copy)));
    Globals::CurrentContent->CurrentOperation = nullptr;
    Can().PaintFkw();
    EXPECT_EQ(savedtext::FirstDifference(Saved(), first), "") << "saved, opened and saved again";
  }
  EXPECT_EQ(files.size(), 42u);
}

}  // namespace
