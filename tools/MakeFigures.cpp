// Writes the figure documents of the activities: each figure is built with
// the engine's own shapes on a canvas of the window's usual size and saved
// by the program's own writer, then opened, shown and saved again, so the
// shipped files are what the program itself writes when a pupil saves one
// unchanged.  Run it after a change of a figure and commit its output:
//
//     build/make_figures resources
//
// It builds every figure the activity table names (the function-graph
// figures of activity 9 are built when their page opens, and activity 13's
// pictures come from tools/pictures.py).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <unistd.h>

#include "app/Application.h"
#include "app/Configuration.h"
#include "app/Globals.h"
#include "app/StartUp.h"
#include "document/WindContent.h"
#include "geometry/TriBPoint.h"
#include "operations/Ouvrir.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/LabList.h"
#include "model/Point.h"
#include "render/Etiq.h"
#include "platform/HeadlessPlatform.h"
#include "platform/Platform.h"
#include "render/CustomCanvas1.h"
#include "shapes/Arc.h"
#include "shapes/DSect.h"
#include "shapes/DrawingTool.h"
#include "shapes/Droite.h"
#include "shapes/FreeCircle.h"
#include "shapes/Losange.h"
#include "shapes/Parallelogram.h"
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

namespace fs = std::filesystem;

namespace {

// The canvas of a window 1280 pixels wide and 900 high, 40 pixels a unit,
// the origin at its centre: the figures lie within about 7 units of it, so
// that they show whole on lower screens too.
constexpr int kWidth = 640;
constexpr int kHeight = 870;
constexpr double kUnit = 40;

const Couleur kBlack(0, 0, 0);
const Couleur kBlue(0, 0, 200);
const Couleur kRed(200, 0, 0);
const Couleur kGreen(0, 130, 0);
const Couleur kGrey(120, 120, 120);

// The figure being built: its document, and the helpers that make its
// shapes the way the construction tools leave them (in the document, each in
// its figure, its vertices shown).
class Sketch {
public:
  Sketch() : doc_(std::make_unique<WindContent>()) {
    Globals::CurrentContent = doc_.get();
    doc_->PolygPointes = true;
    const BasicPoint O(kWidth / 2.0, kHeight / 2.0);
    doc_->TheObjects.make<Repere>(TriBPoint(O, O + BasicPoint(kUnit, 0), O + BasicPoint(0, -kUnit)));
  }
  ~Sketch() { Globals::CurrentContent = nullptr; }

  ObjectsList& L() { return doc_->TheObjects; }

  // A free point, named when a name is given; the name stands to the
  // upper right of the point unless told otherwise.
  Point* P(double x, double y, const char* name = nullptr, BasicPoint shift = {0.25, 0.35}) {
    Point* p = L().make<Point>(BasicPoint(x, y));
    if (name) Name(p, name, shift);
    return p;
  }
  // A point lying on s, at the place of (x, y) on it.
  Point* On(Shape* s, double x, double y, const char* name = nullptr, BasicPoint shift = {0.25, 0.35}) {
    Point* p = P(x, y, name, shift);
    p->PutOn(s);
    p->placerptsursurfigure();
    return p;
  }
  // Labels are written in the font and size the canvas draws them in, which
  // the drawing leaves in them: a first save then writes them unchanged.
  void Name(Shape* s, const char* name, BasicPoint shift) {
    const BasicPoint at = s->GetGravityCenter().value_or(BasicPoint(0, 0)) + shift;
    s->Labelliser(name, false, true, s->IsKindOf(ShapeKind::Point) ? "Times-Italic" : "Helvetica", 20, at,
                  kBlack.col);
  }
  // A measure of s written at the place at ("*" is the shape's measure):
  // kWhole for its area, else the length of that side.
  static constexpr std::int64_t kWhole = -1;
  void Measure(Shape* s, BasicPoint at, std::int64_t side = 0) {
    s->Labelliser("*", false, false, "Helvetica", 20, at, kBlack.col);
    Etiq* e = s->Labs()->item(s->Labs()->count() - 1);
    e->loc = side;
    e->SetPosition();
    e->MouseCorrection(at);
  }
  // The point k n-ths of the way from a to b on s, built on it: it follows
  // them.  On a circle, a = b divides the whole circle.
  Point* Divide(Shape* s, Point* a, Point* b, double n, double k, const char* name = nullptr,
                BasicPoint shift = {0.25, 0.35}, std::optional<double> side = std::nullopt) {
    Point* m = L().make<Point>(a->Bpt);
    m->SetConstructedBy(s, ConstructionCode::DivisionPoint);
    m->ConstructedBy->Data = {static_cast<Shape*>(a), static_cast<Shape*>(b), n, k};
    if (side) m->ConstructedBy->Data.push_back(*side);
    m->EndConstruction();
    m->repositioncstedpoint();
    if (name) Name(m, name, shift);
    return m;
  }
  Point* Midpoint(Droite* s) { return Divide(s, s->Points[0], s->Points[1], 2, 1); }
  // The angle at vertex v between the sides toward a and toward b, marked by
  // an arc from a fifth of the way to a to a fifth of the way to b, its
  // measure written where the program puts it, on the angle's bisector past
  // the mark.  The sides are sa's and sb's sides ia and ib (segments when
  // none is given).
  void Angle(Point* v, Point* a, Shape* sa, Point* b, Shape* sb, std::optional<double> ia = std::nullopt,
             std::optional<double> ib = std::nullopt) {
    Point* p = Divide(sa, v, a, 5, 1, nullptr, {}, ia);
    Point* q = Divide(sb, v, b, 5, 1, nullptr, {}, ib);
    Arc* mark = ArcOf(v, p, q, kBlack);
    mark->Labelliser("*", false, false, "Helvetica", 20, BasicPoint(0, 0), kBlack.col);
    Etiq* e = mark->Labs()->item(mark->Labs()->count() - 1);
    e->loc = 0;
    e->SetPosition();
    e->correction = BasicPoint(0, 0);
    // The arc's ends are no points to take hold of.
    p->Hide();
    q->Hide();
  }
  // The mark of the right angle at vertex v between the sides toward a and
  // toward b (sa's and sb's sides ia and ib): the two sides of the small
  // rectangle whose corners are v, the points of the sides that divide them
  // nearest to 0.4 from v, and the fourth, built from them, so that it
  // follows the figure.  As shipped it is a square, whatever the sides.
  void RightAngle(Point* v, Point* a, Shape* sa, Point* b, Shape* sb, std::optional<double> ia = std::nullopt,
                  std::optional<double> ib = std::nullopt) {
    auto parts = [v](Point* end) { return std::max<std::int64_t>(2, std::llround(v->Bpt.Distance(end->Bpt) / 0.4)); };
    Point* p = Divide(sa, v, a, parts(a), 1, nullptr, {}, ia);
    Point* q = Divide(sb, v, b, parts(b), 1, nullptr, {}, ib);
    Droite* pq = Line(p, q, 2, kGrey);
    Point* m = Midpoint(pq);
    Droite* vm = Line(v, m, 2, kGrey);
    // The corner facing v: twice the way from v to the middle of [pq].
    Point* r = Divide(vm, v, m, 1, 2);
    Line(p, r, 2, kBlack);
    Line(r, q, 2, kBlack);
    for (Shape* s : std::initializer_list<Shape*>{p, q, pq, m, vm, r}) s->Hide();
  }
  // The line through p parallel (code Parallel) or perpendicular to the
  // segment s, built on it: it turns with s.
  Droite* Through(Point* p, Droite* s, std::int64_t code, const Couleur& c) {
    BasicPoint u = s->Points[1]->Bpt - s->Points[0]->Bpt;
    u = u * (1 / std::hypot(u.x, u.y));
    if (code == ConstructionCode::Perpendicular) u = BasicPoint(-u.y, u.x);
    Droite* d = L().make<Droite>(p, L().make<Point>(p->Bpt + u), 0);
    d->forme = code == ConstructionCode::Perpendicular ? 5 : 4;
    d->SetConstructedBy(s, code);
    Transformation* t = s->GetTsf(0, 0);
    if (!t) t = Transformation::Make(s, 0, 0, 0).get();
    d->ConstructedBy->Data = {std::int64_t{0}, t, std::int64_t{0}};
    // Its kind of deformation follows from the record, which it now has.
    d->Autos();
    d->Bordercolor = c;
    d->ConstructShape();
    d->AddToFigure();
    return d;
  }

  template <class T>
  T* Filed(T* s, const Couleur& border, const std::optional<Couleur>& fill = std::nullopt, std::int64_t opacity = 0) {
    s->Bordercolor = border;
    if (fill) {
      s->Fillcolor = *fill;
      s->Fill = opacity;
    }
    s->EndConstruction();
    s->AddToFigure();
    return s;
  }
  // 0 line, 1 half-line, 2 segment.
  Droite* Line(Point* a, Point* b, std::int64_t kind, const Couleur& c = kBlack) {
    Droite* d = L().make<Droite>(a, b, kind);
    d->Bordercolor = c;
    d->AddToFigure();
    return d;
  }
  // A polygon through the given vertices, filed under the family and form
  // of the tool that draws it, which is what the reader makes it from.
  template <class T>
  T* Poly(std::vector<Point*> v, const Couleur& border, const Couleur& fill, std::int64_t opacity = 25) {
    const auto [fam, forme] = DrawingTool<T>(static_cast<std::int64_t>(v.size()));
    T* s = L().make<T>(std::move(v));
    s->fam = fam;
    s->forme = forme;
    return Filed(s, border, fill, opacity);
  }
  FreeCircle* Circle(Point* centre, Point* on, const Couleur& c = kBlue) {
    return Filed(L().make<FreeCircle>(centre, on), c);
  }
  Arc* ArcOf(Point* centre, Point* start, Point* end, const Couleur& c = kBlue) {
    return Filed(L().make<Arc>(centre, start, end), c);
  }
  DSect* Sector(Point* centre, Point* a, Point* b, const Couleur& c, const Couleur& fill) {
    return Filed(L().make<DSect>(centre, a, b), c, fill, 25);
  }
  // A shape drawn with the tool of its family and form through the given
  // places, as the pupil's clicks would.
  Shape* Drawn(std::int64_t fam, std::int64_t forme, const std::vector<BasicPoint>& clicks, const Couleur& border,
               const Couleur& fill, std::int64_t opacity = 25) {
    Shape* s = L().CreateShape(fam, forme);
    if (!s) throw std::runtime_error("no shape of family " + std::to_string(fam) + " form " + std::to_string(forme));
    s->InitConstruction();
    for (std::size_t i = 0; i < clicks.size(); ++i) s->Fixecoord(clicks[i], static_cast<std::int64_t>(i));
    return Filed(s, border, fill, opacity);
  }
  // Names the vertices of s in order.
  void Names(Shape* s, std::initializer_list<const char*> names) {
    const auto g = s->GetGravityCenter().value_or(BasicPoint(0, 0));
    std::size_t i = 0;
    for (const char* n : names) {
      if (i >= s->Points.size()) break;
      Point* p = s->Points[i++];
      BasicPoint away = p->Bpt - g;
      const double len = std::hypot(away.x, away.y);
      away = len > 0 ? away * (0.45 / len) : BasicPoint(0.3, 0.3);
      Name(p, n, away + BasicPoint(-0.1, 0.1));
    }
  }

  void Save(const fs::path& file) {
    fs::create_directories(file.parent_path());
    doc_->Currentfile = FolderItem(file);
    if (!doc_->Save()) throw std::runtime_error("cannot write " + file.string());
  }

private:
  std::unique_ptr<WindContent> doc_;
};

// The file as the program writes it when it has opened it and shown it:
// read back, painted once on the canvas, saved again.
void Settle(const fs::path& file, CustomCanvas1& canvas) {
  WindContent doc;
  Globals::CurrentContent = &doc;
  {
    Ouvrir open{FolderItem(file)};
    if (!open.Opened) throw std::runtime_error("cannot open " + file.string() + ": " + open.Reason);
  }
  canvas.Rep = doc.GetRepere();
  canvas.PaintFkw();
  canvas.Rep = nullptr;
  doc.Currentfile = FolderItem(file);
  const bool saved = doc.Save();
  Globals::CurrentContent = nullptr;
  if (!saved) throw std::runtime_error("cannot write " + file.string());
}

using Builder = std::function<void(Sketch&)>;

struct Item {
  const char* file;  // the activity folder's file, without ".fkw"
  Builder build;
};

BasicPoint Polar(double r, double degrees) {
  const double a = degrees * std::numbers::pi / 180;
  return BasicPoint(r * std::cos(a), r * std::sin(a));
}

std::vector<Item> Items() {
  return {
      // --- 0: the circle.
      {"Vorlas0/Vorlas0_1",
       [](Sketch& f) {
         Point* O = f.P(0, 0, "O", {-0.5, -0.3});
         Point* A = f.P(4, 0, "A");
         FreeCircle* c = f.Circle(O, A);
         const BasicPoint m = Polar(4, 60);
         Point* M = f.On(c, m.x, m.y, "M");
         f.Measure(f.Line(O, M, 2, kRed), BasicPoint(1.7, 1.2));
       }},
      {"Vorlas0/Vorlas0_2",
       [](Sketch& f) {
         Point* O = f.P(0, 0, "O", {-0.5, -0.3});
         const BasicPoint a = Polar(4, 200);
         Point* A = f.P(a.x, a.y, "A", {-0.6, 0});
         FreeCircle* c = f.Circle(O, A);
         const BasicPoint m = Polar(4, 70);
         Point* M = f.On(c, m.x, m.y, "M");
         f.Measure(f.Line(A, M, 2, kRed), BasicPoint(-1.9, 1.7));
       }},
      {"Vorlas0/Vorlas0_3",
       [](Sketch& f) {
         Point* O = f.P(0, -1, "O", {-0.3, -0.5});
         const BasicPoint a = BasicPoint(0, -1) + Polar(4.5, 20);
         Point* A = f.P(a.x, a.y, "A");
         // B is a third of the way round the circle of the arc from A,
         // which is not shown: OB stays OA.
         FreeCircle* c = f.Circle(O, A, kGrey);
         c->Hide();
         Point* B = f.Divide(c, A, A, 3, 1, "B", {-0.6, 0.2});
         Arc* arc = f.ArcOf(O, A, B);
         const BasicPoint m = BasicPoint(0, -1) + Polar(4.5, 80);
         Point* M = f.On(arc, m.x, m.y, "M");
         f.Measure(f.Line(O, A, 2, kGrey), BasicPoint(2.4, -0.8));
         f.Measure(f.Line(O, B, 2, kGrey), BasicPoint(-2.3, -0.1));
         f.Measure(f.Line(O, M, 2, kRed), BasicPoint(0.9, 1.2));
       }},
      // --- 1: triangles.
      {"Vorlas1/Vorlas1_2",
       [](Sketch& f) {
         Point* A = f.P(-4, -2, "A", {-0.5, -0.3});
         Point* B = f.P(3.5, -3, "B", {0.2, -0.4});
         Point* C = f.P(1, 3.5, "C", {0.2, 0.3});
         f.Poly<Triangle>({A, B, C}, kBlue, kBlue);
       }},
      {"Vorlas1/Vorlas1_3",
       [](Sketch& f) {
         Point* A = f.P(-3, -2.5, "A", {-0.5, -0.3});
         Point* B = f.P(3, -2.5, "B", {0.2, -0.4});
         Point* C = f.P(0, 3.5, "C", {0.2, 0.3});
         Shape* t = f.Poly<TriangIso>({A, B, C}, kRed, kRed);
         f.Measure(t, BasicPoint(2.3, 0.75), 1);
         f.Measure(t, BasicPoint(-2.3, 0.75), 2);
       }},
      // --- 2: quadrilaterals.
      {"Vorlas2/Vorlas2_2",
       [](Sketch& f) {
         Point* A = f.P(-4.5, -2, "A", {-0.5, -0.3});
         Point* B = f.P(2, -2, "B", {0.1, -0.5});
         Point* C = f.P(4.5, 2.5, "C", {0.2, 0.2});
         Point* D = f.P(-2, 2.5, "D", {-0.5, 0.2});
         Shape* p = f.Poly<Parallelogram>({A, B, C, D}, kBlue, kBlue);
         for (const auto& [side, at] : {std::pair{0, BasicPoint(-1.25, -2.6)}, {1, BasicPoint(4.1, 0)},
                                        {2, BasicPoint(1.25, 3.05)}, {3, BasicPoint(-4.1, 0.5)}})
           f.Measure(p, at, side);
       }},
      {"Vorlas2/Vorlas2_3",
       [](Sketch& f) {
         Point* A = f.P(-4, -2, "A", {-0.5, -0.3});
         Point* B = f.P(4, -2, "B", {0.2, -0.4});
         Point* C = f.P(4, 2.5, "C", {0.2, 0.2});
         Point* D = f.P(-4, 2.5, "D", {-0.5, 0.2});
         Shape* r = f.Poly<Rect>({A, B, C, D}, kGreen, kGreen);
         // Its four right angles, marked.
         f.RightAngle(A, B, r, D, r, 0, 3);
         f.RightAngle(B, C, r, A, r, 1, 0);
         f.RightAngle(C, D, r, B, r, 2, 1);
         f.RightAngle(D, A, r, C, r, 3, 2);
       }},
      {"Vorlas2/Vorlas2_4",
       [](Sketch& f) {
         Point* A = f.P(-4.5, 0, "A", {-0.6, -0.2});
         Point* B = f.P(0, -2.5, "B", {0.1, -0.5});
         Point* C = f.P(4.5, 0, "C", {0.2, -0.2});
         Point* D = f.P(0, 2.5, "D", {0.1, 0.3});
         f.Poly<Losange>({A, B, C, D}, kBlue, kBlue, 15);
         Droite* AC = f.Line(A, C, 2, kGrey);
         Point* M = f.On(AC, -2, 0, "M", {-0.1, 0.35});
         // Each length just beside its own segment, on the side away from A.
         f.Measure(f.Line(M, B, 2, kRed), BasicPoint(-0.6, -0.95));
         f.Measure(f.Line(M, D, 2, kRed), BasicPoint(-0.6, 0.95));
       }},
      {"Vorlas2/Vorlas2_6",
       [](Sketch& f) {
         Point* A = f.P(-4, -2, "A", {-0.5, -0.4});
         Point* B = f.P(4, -2, "B", {0.2, -0.4});
         Point* C = f.P(4, 2, "C", {0.2, 0.2});
         Point* D = f.P(-4, 2, "D", {-0.5, 0.2});
         Shape* r = f.Poly<Rect>({A, B, C, D}, kGreen, kGreen, 10);
         f.Measure(r, BasicPoint(-2.5, 2.8), Sketch::kWhole);
         Droite* AB = f.Line(A, B, 0, kGrey);
         Point* M = f.On(AB, -1, -2, "M", {-0.1, -0.6});
         Triangle* t = f.Poly<Triangle>({M, C, D}, kRed, kRed, 30);
         f.Measure(t, BasicPoint(-0.3, 0.9), Sketch::kWhole);
       }},
      // --- 5: distances.
      {"Vorlas5/Vorlas5_3",
       [](Sketch& f) {
         // M lies on the perpendicular bisector of [AB], built on the
         // segment through its midpoint.  A and B are held in place (built
         // on a segment that is not shown): only M moves, along the
         // bisector.
         Point* P = f.P(-7, -2);
         Point* Q = f.P(7, -2);
         Droite* PQ = f.Line(P, Q, 2, kGrey);
         for (Shape* s : std::initializer_list<Shape*>{P, Q, PQ}) s->Hide();
         Point* A = f.Divide(PQ, P, Q, 4, 1, "A", {-0.5, -0.3});
         Point* B = f.Divide(PQ, P, Q, 4, 3, "B", {0.2, -0.4});
         Droite* AB = f.Line(A, B, 2, kBlue);
         Point* I = f.Midpoint(AB);
         Droite* d = f.Through(I, AB, ConstructionCode::Perpendicular, kGrey);
         Point* M = f.On(d, 0, 3, "M", {0.25, 0.3});
         // The triangle's other sides as segments: a polygon across the
         // bisector's figure and its segment's would hold the drag.
         f.Measure(f.Line(M, A, 2, kBlue), BasicPoint(-2.4, 0.7));
         f.Measure(f.Line(M, B, 2, kBlue), BasicPoint(2.4, 0.7));
       }},
      {"Vorlas5/Vorlas5_4",
       [](Sketch& f) {
         Point* A = f.P(-4, -2.5, "A", {-0.5, -0.3});
         Point* B = f.P(3, -2.5, "B", {0.2, -0.4});
         Point* C = f.P(3, 3, "C", {0.2, 0.3});
         Shape* t = f.Poly<TriangRect>({A, B, C}, kGreen, kGreen);
         f.Measure(t, BasicPoint(-0.5, -3.1), 0);
         f.Measure(t, BasicPoint(3.7, 0.25), 1);
         f.Measure(t, BasicPoint(-1.1, 0.9), 2);
         // The right angle at B.
         f.RightAngle(B, C, t, A, t, 1, 0);
       }},
      {"Vorlas5/Vorlas5_7",
       [](Sketch& f) {
         Point* P = f.P(-5.5, -2, nullptr);
         Point* Q = f.P(5.5, -2, nullptr);
         Droite* d = f.Line(P, Q, 0, kBlue);
         f.Name(d, "(d)", {4.5, 0.4});
         Point* A = f.P(-1, 3, "A");
         Point* M = f.On(d, 2.5, -2, "M", {0.1, -0.55});
         f.Measure(f.Line(A, M, 2, kRed), BasicPoint(1.5, 1));
       }},
      {"Vorlas5/Vorlas5_8",
       [](Sketch& f) {
         Point* O = f.P(-1.5, 0, "O", {-0.5, -0.3});
         Point* R = f.P(1.5, 0, nullptr);
         FreeCircle* c = f.Circle(O, R);
         Point* A = f.P(4.5, 2.5, "A");
         const BasicPoint m = BasicPoint(-1.5, 0) + Polar(3, 240);
         Point* M = f.On(c, m.x, m.y, "M", {-0.3, -0.6});
         f.Measure(f.Line(A, M, 2, kRed), BasicPoint(3, -1));
       }},
      {"Vorlas5/Vorlas5_9",
       [](Sketch& f) {
         Point* P = f.P(-5.5, -3, nullptr);
         Point* Q = f.P(5.5, -3, nullptr);
         Droite* d = f.Line(P, Q, 0, kBlue);
         f.Name(d, "(d)", {4.5, 0.4});
         Point* A = f.P(-3.5, 1, "A", {-0.5, 0.2});
         Point* B = f.P(3, 3, "B");
         Point* M = f.On(d, -1.5, -3, "M", {0.1, -0.55});
         f.Measure(f.Line(A, M, 2, kRed), BasicPoint(-4, -1.5));
         f.Measure(f.Line(M, B, 2, kRed), BasicPoint(2, -1));
       }},
      // --- 6: angles.
      {"Vorlas6/Vorlas6_2",
       [](Sketch& f) {
         Point* O = f.P(-3, -2, "O", {-0.5, -0.3});
         // The side [OA) as a segment to a far end that is not shown; the
         // sector stands on a point of that side at a fixed part of it, so
         // that A runs along the side, away from O or back, without moving
         // the sector or B: the canvas holds them wherever A goes.
         Point* far = f.P(4.5, -2);
         Droite* side = f.Line(O, far, 2, kBlack);
         far->Hide();
         Point* P = f.Divide(side, O, far, 3, 2);
         P->Hide();
         f.On(side, 1, -2, "A", {0.2, -0.4});
         const BasicPoint b = BasicPoint(-3, -2) + Polar(5, 60);
         Point* B = f.P(b.x, b.y, "B");
         f.Sector(O, P, B, kBlue, kBlue);
         // The sector's arc again, as an arc: its measure is the angle.
         f.Measure(f.ArcOf(O, P, B), BasicPoint(-0.85, -0.8));
       }},
      {"Vorlas6/Vorlas6_3",
       [](Sketch& f) {
         Point* A = f.P(-4, -2, "A", {-0.5, -0.3});
         Point* B = f.P(4, -2, "B", {0.2, -0.4});
         Point* C = f.P(0, 2, "C", {0.1, 0.35});
         Shape* t = f.Poly<TriangRectIso>({A, B, C}, kRed, kRed);
         f.Angle(C, A, t, B, t, 2, 1);
         f.Angle(A, B, t, C, t, 0, 2);
         f.Angle(B, C, t, A, t, 1, 0);
       }},
      // --- 7: inscribed angles.
      {"Vorlas7/Vorlas7_2",
       [](Sketch& f) {
         Point* O = f.P(0, 0, "O", {0.2, -0.4});
         const BasicPoint a = Polar(4, 210), b = Polar(4, 330), m = Polar(4, 100);
         Point* A = f.P(a.x, a.y, "A", {-0.6, -0.3});
         FreeCircle* c = f.Circle(O, A);
         Point* B = f.On(c, b.x, b.y, "B", {0.2, -0.4});
         Point* M = f.On(c, m.x, m.y, "M");
         Droite* MA = f.Line(M, A, 2, kRed);
         Droite* MB = f.Line(M, B, 2, kRed);
         f.Line(A, B, 2, kGrey);
         // The angle AMB, marked by an arc between its sides: its measure.
         f.Angle(M, A, MA, B, MB);
       }},
      {"Vorlas7/Vorlas7_5",
       [](Sketch& f) {
         Point* O = f.P(0, -2, "O", {-0.1, -0.55});
         Point* A = f.P(4.5, -2, "A", {0.2, -0.4});
         // B halves the circle from A, which is not shown: [AB] stays a
         // diameter.
         FreeCircle* c = f.Circle(O, A, kGrey);
         c->Hide();
         Point* B = f.Divide(c, A, A, 2, 1, "B", {-0.6, -0.4});
         Arc* arc = f.ArcOf(O, A, B);
         f.Line(A, B, 2, kGrey);
         const BasicPoint m = BasicPoint(0, -2) + Polar(4.5, 55);
         Point* M = f.On(arc, m.x, m.y, "M");
         Droite* MA = f.Line(M, A, 2, kRed);
         Droite* MB = f.Line(M, B, 2, kRed);
         f.Angle(M, B, MB, A, MA);
       }},
      // --- 10: moving without changing the shape.
      {"Vorlas10/Vorlas10_1",
       [](Sketch& f) {
         auto house = [&](BasicPoint at, double turn, const Couleur& c, std::int64_t opacity) {
           const BasicPoint corners[5] = {{-1.5, -1.5}, {1.5, -1.5}, {1.5, 1}, {0, 2.5}, {-1.5, 1}};
           const double a = turn * std::numbers::pi / 180;
           std::vector<Point*> v;
           for (const BasicPoint& p : corners)
             v.push_back(f.P(at.x + p.x * std::cos(a) - p.y * std::sin(a), at.y + p.x * std::sin(a) + p.y * std::cos(a)));
           return f.Poly<Polygon>(v, c, c, opacity);
         };
         house({-3, -3.5}, 0, kBlue, 40);
         house({3, 3}, 50, kGrey, 15);
       }},
      // --- 11: regular polygons, and one that is not.
      {"Vorlas11/Vorlas11_1",
       [](Sketch& f) { f.Drawn(2, 2, {{-3, -2}, {3, -2}}, kBlue, kBlue); }},
      {"Vorlas11/Vorlas11_2",
       [](Sketch& f) { f.Drawn(3, 7, {{-2.5, -2.5}, {2.5, -2.5}}, kGreen, kGreen); }},
      {"Vorlas11/Vorlas11_3",
       [](Sketch& f) { f.Drawn(4, 2, {{-2, -3}, {2, -3}}, kRed, kRed); }},
      {"Vorlas11/Vorlas11_4",
       [](Sketch& f) { f.Drawn(4, 3, {{-1.8, -3.2}, {1.8, -3.2}}, kBlue, kBlue); }},
      {"Vorlas11/Vorlas11_5",
       [](Sketch& f) { f.Drawn(4, 5, {{-1.4, -3.5}, {1.4, -3.5}}, kGreen, kGreen); }},
      {"Vorlas11/Vorlas11_6",
       [](Sketch& f) {
         std::vector<Point*> v;
         for (BasicPoint p : {BasicPoint(-3.5, -2.5), {1, -3.5}, {4, -0.5}, {3, 3}, {-1, 3.5}, {-4, 1}})
           v.push_back(f.P(p.x, p.y));
         f.Poly<Polygon>(v, kRed, kRed);
       }},
      // --- 12: trapezoids.
      {"Vorlas12/Vorlas12_2",
       [](Sketch& f) {
         f.Names(f.Poly<Trap>({f.P(-5.5, 1), f.P(-1.5, 1), f.P(-2.3, 4), f.P(-4.3, 4)}, kBlue, kBlue),
                 {"A", "B", "C", "D"});
         f.Names(f.Poly<TrapRect>({f.P(1, 1), f.P(5, 1), f.P(3.8, 4), f.P(1, 4)}, kRed, kRed), {"E", "F", "G", "H"});
         f.Names(f.Poly<TrapIso>({f.P(-3, -5), f.P(3, -5), f.P(1.5, -1.8), f.P(-1.5, -1.8)}, kGreen, kGreen),
                 {"I", "J", "K", "L"});
       }},
      // --- 13: axes of symmetry.
      {"Vorlas13/Vorlas13_1",
       [](Sketch& f) {
         Shape* t = f.Poly<TrapIso>({f.P(-4, -2), f.P(4, -2), f.P(2, 2.5), f.P(-2, 2.5)}, kBlue, kBlue);
         f.Names(t, {"A", "B", "C", "D"});
       }},
      {"Vorlas13/Vorlas13_2",
       [](Sketch& f) {
         Shape* l = f.Poly<Losange>({f.P(-4, 0), f.P(0, -2.5), f.P(4, 0), f.P(0, 2.5)}, kRed, kRed);
         f.Names(l, {"A", "B", "C", "D"});
       }},
      {"Vorlas13/Vorlas13_3",
       [](Sketch& f) { f.Names(f.Drawn(4, 3, {{-2, -3.4}, {2, -3.4}}, kGreen, kGreen), {"A", "B", "C", "D", "E", "F"}); }},
      // --- 15: areas.
      {"Vorlas15/Vorlas15_2",
       [](Sketch& f) {
         Point* A = f.P(-3, -3, "A", {-0.5, -0.3});
         Point* B = f.P(2, -3, "B", {0.2, -0.4});
         // (d) passes through two corners of a parallelogram on [AB]: it
         // stays parallel to (AB) whatever moves.
         Point* P = f.P(-5, 2, nullptr);
         Point* Q = f.P(0, 2, nullptr);
         f.Poly<Parallelogram>({A, B, Q, P}, kGrey, kGrey, 5)->Hide();
         Droite* d = f.Line(P, Q, 0, kBlue);
         f.Name(d, "(d)", {4.5, 0.4});
         Point* M = f.On(d, -1, 2, "M", {-0.1, 0.35});
         f.Measure(f.Poly<Triangle>({A, B, M}, kRed, kRed, 30), BasicPoint(-0.7, -1.6), Sketch::kWhole);
       }},
      {"Vorlas15/Vorlas15_4",
       [](Sketch& f) {
         Point* O = f.P(0, 0, "O", {0.2, -0.4});
         const BasicPoint a = Polar(4, 200), b = Polar(4, 340), m = Polar(4, 60);
         Point* A = f.P(a.x, a.y, "A", {-0.6, -0.3});
         FreeCircle* c = f.Circle(O, A, kGrey);
         Point* B = f.On(c, b.x, b.y, "B", {0.2, -0.4});
         Point* M = f.On(c, m.x, m.y, "M");
         f.Measure(f.Poly<Triangle>({A, B, M}, kRed, kRed, 30), BasicPoint(1.3, -0.3), Sketch::kWhole);
       }},
      {"Vorlas15/Vorlas15_5",
       [](Sketch& f) {
         Point* A = f.P(-4, -2, "A", {-0.5, -0.3});
         Point* B = f.P(4, -2, "B", {0.2, -0.4});
         Point* C = f.P(4, 2, "C", {0.2, 0.2});
         Point* D = f.P(-4, 2, "D", {-0.5, 0.2});
         // The rectangle, and the two triangles on its vertices that its
         // diagonal [AC] cuts it into: they follow it.
         Shape* r = f.Poly<Rect>({A, B, C, D}, kGreen, kGreen, 5);
         f.Measure(r, BasicPoint(0, -2.9), Sketch::kWhole);
         f.Measure(f.Poly<Triangle>({A, B, C}, kBlue, kBlue, 30), BasicPoint(1.6, -0.9), Sketch::kWhole);
         f.Measure(f.Poly<Triangle>({A, C, D}, kRed, kRed, 30), BasicPoint(-1.6, 0.5), Sketch::kWhole);
       }},
      {"Vorlas15/Vorlas15_6",
       [](Sketch& f) {
         Shape* p = f.Poly<Parallelogram>({f.P(-5.5, 1), f.P(-1.5, 1), f.P(-0.5, 4), f.P(-4.5, 4)}, kBlue, kBlue);
         f.Measure(p, BasicPoint(-3, 2.3), Sketch::kWhole);
         Shape* r = f.Poly<Rect>({f.P(1, 1), f.P(5, 1), f.P(5, 4), f.P(1, 4)}, kGreen, kGreen);
         f.Measure(r, BasicPoint(3, 2.3), Sketch::kWhole);
       }},
      {"Vorlas15/Vorlas15_8",
       [](Sketch& f) {
         Shape* t = f.Poly<Triangle>({f.P(-5.5, -1), f.P(-1.5, -1), f.P(-3, 3)}, kRed, kRed);
         f.Measure(t, BasicPoint(-3.5, 0.1), Sketch::kWhole);
         Shape* r = f.Poly<Rect>({f.P(1, -1), f.P(5, -1), f.P(5, 3), f.P(1, 3)}, kGreen, kGreen);
         f.Measure(r, BasicPoint(3, 0.8), Sketch::kWhole);
       }},
      {"Vorlas15/Vorlas15_9",
       [](Sketch& f) {
         Point* O = f.P(0, 0, "O", {-0.5, -0.3});
         Point* A = f.P(3.5, 0, "A", {0.2, 0.2});
         FreeCircle* c = f.Circle(O, A);
         c->Fillcolor = kBlue;
         c->Fill = 20;
         f.Measure(f.Line(O, A, 2, kRed), BasicPoint(1.75, 0.45));
         f.Measure(c, BasicPoint(-0.8, -1.6), Sketch::kWhole);
       }},
      {"Vorlas15/Vorlas15_10",
       [](Sketch& f) {
         Point* O = f.P(-2, -2, "O", {-0.5, -0.3});
         Point* A = f.P(3, -2, "A", {0.2, -0.4});
         const BasicPoint b = BasicPoint(-2, -2) + Polar(5, 70);
         Point* B = f.P(b.x, b.y, "B");
         f.Measure(f.Sector(O, A, B, kRed, kRed), BasicPoint(0.9, 0.3), Sketch::kWhole);
         f.Measure(f.ArcOf(O, A, B, kRed), BasicPoint(-0.75, -1.25));
       }},
      {"Vorlas15/Vorlas15_11",
       [](Sketch& f) {
         Shape* sq = f.Drawn(3, 7, {{-5.5, -2}, {-1.5, -2}}, kGreen, kGreen);
         f.Measure(sq, BasicPoint(-3.5, 0), Sketch::kWhole);
         f.Measure(sq, BasicPoint(-3.5, -2.6), 0);
         Point* O = f.P(3.3, 0, "O", {-0.5, -0.3});
         Point* A = f.P(5.5, 0, "A", {0.2, 0.2});
         FreeCircle* c = f.Circle(O, A, kBlue);
         c->Fillcolor = kBlue;
         c->Fill = 20;
         f.Measure(f.Line(O, A, 2, kRed), BasicPoint(4.4, 0.45));
         f.Measure(c, BasicPoint(3.3, -1.2), Sketch::kWhole);
       }},
      // --- 16: points and lines.
      {"Vorlas16/Vorlas16_2",
       [](Sketch& f) {
         Point* A = f.P(-4, -2, "A", {-0.3, -0.55});
         Point* B = f.P(2, 1, "B", {0.1, -0.55});
         f.Line(A, B, 0, kBlue);
         f.P(1, 3.5, "C");
       }},
      {"Vorlas16/Vorlas16_3",
       [](Sketch& f) {
         Point* A = f.P(-4, -2, "A", {-0.3, -0.55});
         Point* B = f.P(-1, 0, "B", {0.1, -0.55});
         Droite* h = f.Line(A, B, 1, kBlue);
         f.On(h, 2, 2, "M", {-0.2, 0.4});
       }},
      {"Vorlas16/Vorlas16_5",
       [](Sketch& f) {
         Point* A = f.P(-5.5, -2.5, "A", {-0.3, -0.55});
         Point* B = f.P(5.5, -0.5, "B", {0.1, -0.55});
         Point* C = f.P(-5.5, 1.5, "C", {-0.3, 0.3});
         Point* D = f.P(5.5, 3.5, "D", {0.1, 0.3});
         f.Line(A, B, 0, kBlue);
         f.Line(C, D, 0, kRed);
       }},
      {"Vorlas16/Vorlas16_6",
       [](Sketch& f) {
         Point* A = f.P(-4, -1, "A", {-0.5, -0.3});
         Point* B = f.P(4, 1, "B", {0.2, -0.4});
         Droite* s = f.Line(A, B, 2, kBlue);
         f.Measure(s, BasicPoint(2.2, -0.2));
         Point* M = f.On(s, 0, 0, "M", {-0.2, 0.4});
         f.Measure(f.Line(A, M, 2, kRed), BasicPoint(-2.5, 0.6));
       }},
      // --- 18: the clock.
      {"Vorlas18/Vorlas18_2",
       [](Sketch& f) {
         Point* O = f.P(0, 0, "O", {0.2, -0.4});
         Point* T = f.P(0, 4.5, nullptr);
         FreeCircle* c = f.Circle(O, T, kBlack);
         // Run clockwise, as a clock's hands turn.
         c->Ori = -1;
         for (int h = 1; h < 12; ++h) {
           const BasicPoint q = Polar(4.5, 90 - 30 * h);
           f.On(c, q.x, q.y);
         }
         const BasicPoint m = Polar(4.5, 15);
         Point* M = f.On(c, m.x, m.y, "M");
         f.Line(O, M, 2, kRed);
       }},
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s RESOURCES-FOLDER\n", argv[0]);
    return 2;
  }
  const fs::path out = argv[1];
  // The program's own world, without a window: a fresh documents folder of
  // a user called "classe", so that the files name no real person.
  const fs::path home = fs::temp_directory_path() / ("animvorlas-figures-" + std::to_string(::getpid())) / "classe";
  fs::create_directories(home / "Documents");
  ::setenv("ANIMVORLAS_DOCUMENTS", (home / "Documents").c_str(), 1);
  StartUp::InitModule();
  Platform::Install(std::make_unique<HeadlessPlatform>());
  int status = 0;
  try {
    StartUp::Early();
    App->Event_Open();
    Globals::Config->SetLangue("Francais");
    CustomCanvas1 canvas(kWidth, kHeight);
    Globals::can = &canvas;
    canvas.BackgroundPicture = Platform::Current().NewPicture(kWidth, kHeight);
    for (const Item& item : Items()) {
      const fs::path file = out / (std::string(item.file) + ".fkw");
      {
        Sketch f;
        item.build(f);
        f.Save(file);
      }
      Settle(file, canvas);
      std::printf("%s.fkw\n", item.file);
    }
    Globals::can = nullptr;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_figures: %s\n", e.what());
    status = 1;
  }
  App.reset();
  Platform::Install(nullptr);
  std::error_code ec;
  fs::remove_all(home.parent_path(), ec);
  return status;
}
