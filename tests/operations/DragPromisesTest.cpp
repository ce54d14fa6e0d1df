// Figures whose drag used to break what their constructions promise, each
// in its smallest form, saved and opened again as a document is, dragged
// with the point-dragging tool through the canvas: every step keeps every
// promise (DragFigures.h), and where the figure can follow, it follows.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "operations/ConstructionFixtures.h"
#include "operations/DragFigures.h"
#include "app/Application.h"
#include "model/FigsList.h"
#include "platform/Random.h"
#include "model/StepPromises.h"
#include "operations/Modifier.h"
#include "support/CanvasMouse.h"
#include "support/DragStep.h"
#include "support/GeometryExpect.h"
#include "shapes/Trap.h"
#include "shapes/Triangle.h"

namespace {

using testgeo::ExpectPoint;

class DragPromises : public ConstructionWorld {
protected:
  Modifier& Tool() { return Install<Modifier>(); }

  // The promises that do not hold, as "kind id" lines.
  std::string Broken() {
    std::string out;
    for (const dragfig::Break& b : dragfig::Broken(*doc)) out += b.kind + " " + std::to_string(b.id) + "\n";
    return out;
  }
  // Whether the tool offers p when the mouse comes over it.
  bool Offered(Point* p) {
    Modifier& m = Tool();
    const testmouse::Pixel at = testmouse::At(*Globals::can, p->Bpt);
    Globals::can->Event_MouseMove(2, 2);
    Globals::can->Event_MouseMove(at.x, at.y);
    return m.CurrentHighlightedShape == p;
  }
  // p taken with the mouse and dragged to `to` in n steps; after each, every
  // promise holds, and each step's own check, when given, is run.  How
  // many steps moved p.
  int Drag(Point* p, const BasicPoint& to, int n = 5, const std::function<void()>& each = nullptr) {
    Tool();
    CustomCanvas1& can = *Globals::can;
    const BasicPoint from = p->Bpt;
    const testmouse::Pixel start = testmouse::At(can, from);
    can.Event_MouseMove(2, 2);
    can.Event_MouseMove(start.x, start.y);
    can.Event_MouseDown(start.x, start.y);
    int moved = 0;
    for (int i = 1; i <= n; ++i) {
      SCOPED_TRACE("step " + std::to_string(i));
      const BasicPoint before = p->Bpt;
      const testmouse::Pixel q = testmouse::At(can, from + (to - from) * (static_cast<double>(i) / n));
      can.Event_MouseDrag(q.x, q.y);
      if (p->Bpt.Distance(before) > 1e-9) ++moved;
      EXPECT_EQ(Broken(), "");
      if (each) each();
    }
    const testmouse::Pixel end = testmouse::At(can, to);
    can.Event_MouseUp(end.x, end.y);
    return moved;
  }
  // The document of tests/data/drag opened as a document is: doc is then
  // the opened one.
  void OpenCase(const std::string& name) {
    std::ifstream in(testworld::DataFile("drag/" + name), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty()) << name;
    OpenText(text);
  }
  void OpenText(const std::string& text) {
    StartBuilding();
    Reopen([&](const XmlDocument&) { return text; });
  }
  // After the document is read again, each point of ids is offered and
  // dragged by `by` with every step followed.
  void EachTakenAndFollowed(const std::vector<std::int64_t>& ids, const BasicPoint& by) {
    Reopen();
    ASSERT_EQ(Broken(), "");
    for (const std::int64_t id : ids) {
      SCOPED_TRACE("point " + std::to_string(id));
      Point* p = Get<Point>(id);
      ASSERT_TRUE(p);
      EXPECT_TRUE(Offered(p));
      EXPECT_EQ(Drag(p, p->Bpt + by), 5);
    }
  }
};

// --- A constrained polygon whose vertex is the end of an arc.

struct OnTheEnd {
  const char* kind;
  std::function<Shape*(dragfig::Builder&, const std::vector<Point*>&)> make;
  std::vector<BasicPoint> others;  // vertices 1 and on; vertex 0 is the arc's end (0, 3)
};

TEST_F(DragPromises, AConstrainedPolygonOnAnArcsEndKeepsItsKindWhenTheEndIsDragged) {
  const double h = 2 * std::sqrt(3.0);
  const std::vector<OnTheEnd> cases = {
      {"isosceles triangle", [](auto& b, auto& v) { return b.template Poly<TriangIso>(v); }, {{4, 3}, {2, 5}}},
      {"right triangle", [](auto& b, auto& v) { return b.template Poly<TriangRect>(v); }, {{4, 3}, {4, 5}}},
      {"right isosceles triangle", [](auto& b, auto& v) { return b.template Poly<TriangRectIso>(v); }, {{4, 3}, {2, 5}}},
      {"trapezoid", [](auto& b, auto& v) { return b.template Poly<Trap>(v); }, {{4, 3}, {2.5, 5}, {0.5, 5}}},
      {"right trapezoid", [](auto& b, auto& v) { return b.template Poly<TrapRect>(v); }, {{4, 3}, {3, 5}, {0, 5}}},
      {"isosceles trapezoid", [](auto& b, auto& v) { return b.template Poly<TrapIso>(v); }, {{4, 3}, {3, 5}, {1, 5}}},
      {"parallelogram", [](auto& b, auto& v) { return b.template Poly<Parallelogram>(v); }, {{4, 3}, {5, 5}, {1, 5}}},
      {"rectangle", [](auto& b, auto& v) { return b.template Poly<Rect>(v); }, {{4, 3}, {4, 5}, {0, 5}}},
      {"rhombus", [](auto& b, auto& v) { return b.template Poly<Losange>(v); }, {{4, 3}, {6, 3 + h}, {2, 3 + h}}},
  };
  for (const OnTheEnd& k : cases) {
    SCOPED_TRACE(k.kind);
    StartBuilding();
    dragfig::Builder b(*doc);
    Point* end = b.Pt({0, 3});
    b.ArcOf(b.Pt({0, 0}), b.Pt({3, 0}), end);
    std::vector<Point*> v{end};
    for (const BasicPoint& at : k.others) v.push_back(b.Pt(at));
    k.make(b, v);
    const std::int64_t id = end->id;
    Reopen();
    ASSERT_EQ(Broken(), "");
    Point* E = Get<Point>(id);
    ASSERT_TRUE(E);
    // The end followed the mouse along the arc's circle at every step.
    EXPECT_EQ(Drag(E, {1.2, 3.1}), 5);
    EXPECT_NEAR(E->Bpt.norme(), 3, 1e-9);
    EXPECT_GT(E->Bpt.x, 0.5);
  }
}

// --- An arc whose end lies on a line.

TEST_F(DragPromises, AnArcsStartDraggedLeavesItsCentreAndSlidesItsEndOnTheLine) {
  for (const bool onLine : {true, false}) {
    SCOPED_TRACE(onLine ? "the end on a line" : "the end free");
    StartBuilding();
    dragfig::Builder b(*doc);
    Droite* line = b.Line(b.Pt({-4, 2}), b.Pt({4, 2}), 0);
    Point* C = b.Pt({0, 0});
    Point* S = b.Pt({2, 0});
    Point* E = b.Pt({0, 2});
    b.ArcOf(C, S, E);
    if (onLine) On(E, line);
    const std::int64_t ids[] = {C->id, S->id, E->id};
    Reopen();
    ASSERT_TRUE(testdrag::DragStep(Get<Point>(ids[1]), {3, 0}));
    ExpectPoint(Get<Point>(ids[0])->Bpt, 0, 0, 1e-9);
    EXPECT_NEAR(Get<Point>(ids[2])->Bpt.norme(), 3, 1e-9);
    // On the line, where the circle of radius 3 meets it at the side the
    // arc turns to from its start.
    if (onLine) ExpectPoint(Get<Point>(ids[2])->Bpt, std::sqrt(5.0), 2, 1e-9);
    EXPECT_EQ(Broken(), "");
  }
}

// The start dragged past its end on a line: the end stays at the crossing
// it was at rather than jump to the one its arc now meets first.
TEST_F(DragPromises, AnArcsStartDraggedPastItsEndLeavesTheEndAtItsCrossing) {
  StartBuilding();
  dragfig::Builder b(*doc);
  Droite* line = b.Line(b.Pt({-4, 2}), b.Pt({4, 2}), 0);
  Point* S = b.Pt({3, 0});
  Point* E = b.Pt({std::sqrt(5.0), 2});
  b.ArcOf(b.Pt({0, 0}), S, E);
  On(E, line);
  const std::int64_t ids[] = {S->id, E->id};
  Reopen();
  Point* end = Get<Point>(ids[1]);
  const BasicPoint from{3, 0}, to{2.2, 2.5};
  for (int i = 1; i <= 8; ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    const BasicPoint before = end->Bpt;
    const BasicPoint at = from + (to - from) * (i / 8.0);
    ASSERT_TRUE(testdrag::DragStep(Get<Point>(ids[0]), at));
    EXPECT_LT(end->Bpt.Distance(before), 0.5);
    ExpectPoint(end->Bpt, std::sqrt(at.norme() * at.norme() - 4), 2, 1e-9);
    EXPECT_EQ(Broken(), "");
  }
}

// --- A point on an arc whose end is dragged across the start's ray: the
// arc turns into the rest of its circle.  A point the new arc still covers
// stays where it was; one it no longer covers goes to the nearer end when
// that is as near as the ends moved; otherwise the step is refused.

struct EndAcrossTheStart {
  const char* what;
  std::int64_t ori;       // the arc's sense, its end at -0.3 rad
  double at;              // the point's polar angle
  bool followed;          // the end reaches 0.25 rad
};

TEST_F(DragPromises, APointOnAnArcStaysWithTheArcAsTheEndPassesTheStart) {
  const std::vector<EndAcrossTheStart> cases = {
      {"a short arc opening into the rest of its circle", -1, -0.15, true},
      {"the rest of the circle closing, its point near the end", 1, 2 * M_PI - 0.35, true},
      {"the rest of the circle closing, its point far away", 1, M_PI, false},
  };
  const auto at = [](double a) { return BasicPoint(4 * std::cos(a), 4 * std::sin(a)); };
  for (const EndAcrossTheStart& k : cases) {
    SCOPED_TRACE(k.what);
    StartBuilding();
    dragfig::Builder b(*doc);
    Point* E = b.Pt(at(-0.3));
    Arc* arc = b.ArcOf(b.Pt({0, 0}), b.Pt(at(0)), E);
    arc->Ori = k.ori;
    arc->computearcangle();
    Point* P = On(b.Pt(at(k.at)), arc);
    const std::int64_t ids[] = {E->id, P->id};
    Reopen();
    ASSERT_EQ(Broken(), "");
    Point* end = Get<Point>(ids[0]);
    Point* p = Get<Point>(ids[1]);
    for (const double a : {-0.25, -0.15, -0.05, 0.05, 0.15, 0.25}) {
      SCOPED_TRACE("the end at " + std::to_string(a));
      const BasicPoint before = p->Bpt;
      testdrag::DragStep(end, at(a));
      EXPECT_LT(p->Bpt.Distance(before), 0.8);
      EXPECT_EQ(Broken(), "");
    }
    EXPECT_EQ(end->Bpt.Distance(at(0.25)) < 1e-9, k.followed);
  }
}

// --- An arc whose centre lies on another arc and whose start is that
// arc's centre: its end turned about its start carries its centre along
// the other arc, up to that arc's end and not past it.

TEST_F(DragPromises, APointOnAnArcIsNotCarriedPastTheArcsEnd) {
  StartBuilding();
  dragfig::Builder b(*doc);
  const auto polar = [](double r, double a) { return BasicPoint(r * std::cos(a), r * std::sin(a)); };
  Point* O = b.Pt({0, 0});
  Arc* under = b.ArcOf(O, b.Pt(polar(4, -0.8)), b.Pt(polar(4, 0.2)));
  Point* C = On(b.Pt(polar(4, 0.1)), under);
  Point* E = b.Pt(polar(4 * std::sqrt(2.0), 0.1 + M_PI / 4));
  b.ArcOf(C, O, E);
  const std::int64_t ids[] = {C->id, E->id};
  Reopen();
  ASSERT_EQ(Broken(), "");
  Point* centre = Get<Point>(ids[0]);
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE("step " + std::to_string(k));
    const bool followed = testdrag::DragStep(Get<Point>(ids[1]), polar(4 * std::sqrt(2.0), 0.1 + M_PI / 4 + 0.04 * k));
    EXPECT_EQ(followed, k <= 2);
    EXPECT_NEAR(std::atan2(centre->Bpt.y, centre->Bpt.x), 0.1 + 0.04 * std::min(k, 2), 1e-9);
    EXPECT_EQ(Broken(), "");
  }
}

// --- A circle about a half-line's point grows past the half-line's
// origin: the crossing between them stops to exist at that step; it does
// not take the other crossing, on the far side of the centre, in the same
// step.

TEST_F(DragPromises, ACrossingThatLeavesAHalfLineDoesNotTakeTheOtherCrossingInTheSameStep) {
  StartBuilding();
  dragfig::Builder b(*doc);
  Point* B = b.Pt({0, -2});
  Droite* half = b.Line(b.Pt({0, 1}), B, 1);
  Point* R = b.Pt({2.4, -2});
  Point* X = On(b.Pt({0, 0.4}), half, b.Circle(B, R));
  const std::int64_t ids[] = {R->id, X->id};
  Reopen();
  Point* x = Get<Point>(ids[1]);
  ASSERT_FALSE(x->Invalid);
  for (const double r : {2.6, 2.8, 2.95, 3.05, 3.2, 3.4}) {
    SCOPED_TRACE("radius " + std::to_string(r));
    const BasicPoint before = x->Bpt;
    const bool was = !x->Invalid;
    ASSERT_TRUE(testdrag::DragStep(Get<Point>(ids[0]), {r, -2}));
    if (was && !x->Invalid) {
      EXPECT_LT(x->Bpt.Distance(before), 0.5);
    }
    // Past the origin the crossing of the half-line's side is gone.
    if (r > 3) {
      EXPECT_TRUE(x->Invalid || x->Bpt.y < -2);
    }
    if (r < 3) ExpectPoint(x->Bpt, 0, r - 2, 1e-9);
    EXPECT_EQ(Broken(), "");
  }
}

// --- A point on a line built on a segment, a vertex of a polygon.

struct OnABuiltLine {
  const char* what;
  std::int64_t kind = 2;             // of [AB]: 2 segment, 1 half-line, 0 line
  bool throughT = false;             // the line through T rather than A
  std::int64_t code = ConstructionCode::Perpendicular;
  bool midpoint = false;             // [AB]'s midpoint built
  bool rectangle = false;            // A, B, E, C a rectangle, else a triangle A, B, C
};

TEST_F(DragPromises, APointOnALineBuiltOnASegmentIsTakenAndTheFigureFollows) {
  const std::vector<OnABuiltLine> cases = {
      {"perpendicular through A"},
      {"perpendicular through T", 2, true},
      {"parallel through T", 2, true, ConstructionCode::Parallel},
      {"a line AB", 0},
      {"a half-line AB", 1},
      {"with the midpoint of AB", 2, false, ConstructionCode::Perpendicular, true},
      {"a rectangle", 2, false, ConstructionCode::Perpendicular, false, true},
  };
  for (const OnABuiltLine& k : cases) {
    SCOPED_TRACE(k.what);
    StartBuilding();
    dragfig::Builder b(*doc);
    Point* A = b.Pt({-2, 0});
    Point* B = b.Pt({2, 0});
    Droite* ab = b.Line(A, B, k.kind);
    Point* T = k.throughT ? b.Pt({-1, -1}) : A;
    Droite* d = b.Through(T, ab, k.code);
    const BasicPoint c = k.code == ConstructionCode::Parallel ? BasicPoint(1, -1) : k.throughT ? BasicPoint(-1, 3) : BasicPoint(-2, 3);
    Point* C = On(b.Pt(c), d);
    if (k.midpoint) b.Midpoint(ab);
    std::vector<Point*> taken{A, B, C};
    if (k.throughT) taken.push_back(T);
    if (k.rectangle)
      b.Poly<Rect>({A, B, b.Pt({2, 3}), C});
    else
      b.Poly<Triangle>({A, B, C});
    std::vector<std::int64_t> ids;
    for (Point* p : taken) ids.push_back(p->id);
    // B stays, the line turns about its point, C slides on it.
    EachTakenAndFollowed(ids, BasicPoint(0.5, 0.4));
  }
}

// --- A right triangle on the corner of a perpendicular: the right angle at
// A, C on the perpendicular to [AB] through A.  Whether the drag of A
// follows or is refused, the perpendicular stays one, C stays on it and the
// angle at A stays right, also in the document saved after the drag.

TEST_F(DragPromises, ARightTriangleOnTheCornerOfAPerpendicularKeepsItsRelations) {
  dragfig::Builder b(*doc);
  Point* A = b.Pt({-2, 0});
  Point* B = b.Pt({2, 0});
  Droite* ab = b.Line(A, B, 2);
  Droite* d = b.Through(A, ab, ConstructionCode::Perpendicular);
  Point* C = On(b.Pt({-2, 3}), d);
  b.Poly<TriangRect>({B, A, C});
  const std::int64_t id = A->id;
  Reopen();
  Drag(Get<Point>(id), {-1, 1});
  SaveAndReopen();
  EXPECT_EQ(Broken(), "");
}

// --- Two constrained shapes, or a constrained shape and a constructed
// line, on one vertex: both kinds hold after every step of a drag of the
// shared vertex, whether the step is followed or refused.

struct Shared {
  const char* what;
  std::function<Point*(dragfig::Builder&)> build;  // the shared vertex
};

TEST_F(DragPromises, TwoKindsOnOneVertexBothHoldAtEveryStep) {
  const std::vector<Shared> cases = {
      {"a rectangle on a trapezoid's vertex",
       [](dragfig::Builder& b) {
         Point* v = b.Pt({4, 0});
         b.Poly<Trap>({b.Pt({0, 0}), v, b.Pt({3, 2}), b.Pt({1, 2})});
         b.Poly<Rect>({v, b.Pt({6, 0}), b.Pt({6, -2}), b.Pt({4, -2})});
         return v;
       }},
      {"a rhombus on a trapezoid's vertex",
       [](dragfig::Builder& b) {
         Point* v = b.Pt({4, 0});
         b.Poly<Trap>({b.Pt({0, 0}), v, b.Pt({3, 2}), b.Pt({1, 2})});
         b.Poly<Losange>({v, b.Pt({6, 0}), b.Pt({7, -std::sqrt(3.0)}), b.Pt({5, -std::sqrt(3.0)})});
         return v;
       }},
      {"an isosceles triangle on a right triangle's vertex",
       [](dragfig::Builder& b) {
         Point* v = b.Pt({3, 2});
         b.Poly<TriangRect>({b.Pt({0, 0}), b.Pt({3, 0}), v});
         b.Poly<TriangIso>({v, b.Pt({5, 2}), b.Pt({4, 4})});
         return v;
       }},
      {"a right isosceles triangle on a right triangle's vertex",
       [](dragfig::Builder& b) {
         Point* v = b.Pt({3, 2});
         b.Poly<TriangRect>({b.Pt({0, 0}), b.Pt({3, 0}), v});
         b.Poly<TriangRectIso>({v, b.Pt({5, 2}), b.Pt({4, 3})});
         return v;
       }},
      {"a right isosceles triangle on a right triangle's right angle",
       [](dragfig::Builder& b) {
         Point* v = b.Pt({3, 0});
         b.Poly<TriangRect>({b.Pt({0, 0}), v, b.Pt({3, 2})});
         b.Poly<TriangRectIso>({v, b.Pt({5, 0}), b.Pt({4, 1})});
         return v;
       }},
      {"a rectangle on the apex and a base end of an isosceles triangle",
       [](dragfig::Builder& b) {
         Point* P = b.Pt({0, 0});
         Point* R = b.Pt({2, 3});
         b.Poly<TriangIso>({P, b.Pt({4, 0}), R});
         Point* S = b.Pt({2.4, -1.6});
         b.Poly<Rect>({R, P, S, b.Pt({4.4, 1.4})});
         return S;
       }},
      {"a right trapezoid on an arc's start",
       [](dragfig::Builder& b) {
         Point* v = b.Pt({3, 0});
         b.ArcOf(b.Pt({0, 0}), v, b.Pt({0, 3}));
         b.Poly<TrapRect>({v, b.Pt({6, 0}), b.Pt({5, 2}), b.Pt({3, 2})});
         return v;
       }},
      {"a parallel through an arc's start",
       [](dragfig::Builder& b) {
         Point* v = b.Pt({3, 0});
         b.ArcOf(b.Pt({0, 0}), v, b.Pt({0, 3}));
         Droite* s = b.Line(b.Pt({-3, -2}), b.Pt({2, -3}), 2);
         b.Through(v, s, ConstructionCode::Parallel);
         return v;
       }},
  };
  for (const Shared& k : cases) {
    SCOPED_TRACE(k.what);
    StartBuilding();
    dragfig::Builder b(*doc);
    const std::int64_t id = k.build(b)->id;
    Reopen();
    ASSERT_EQ(Broken(), "");
    Point* v = Get<Point>(id);
    for (const BasicPoint to : {BasicPoint(0.6, 0.5), BasicPoint(-0.8, 0.3), BasicPoint(0.2, -0.9)}) Drag(v, v->Bpt + to);
  }
}

// --- The crossing of two segments near the end of one: it exists up to
// 0.01 past the end, as the crossing table admits, and the step that takes
// it there is followed; farther it is gone, the step followed too.

TEST_F(DragPromises, ACrossingPastASegmentsEndIsFollowedWhileItExists) {
  struct Case {
    double dx;      // D's move: the crossing goes a sixteenth of it
    bool exists;
  };
  for (const Case k : {Case{0.24, true}, Case{0.4, false}}) {
    SCOPED_TRACE(k.dx);
    StartBuilding();
    dragfig::Builder b(*doc);
    Droite* ab = b.Line(b.Pt({0, 0}), b.Pt({4, 0}), 2);
    Point* D = b.Pt({3.99, 7.5});
    Droite* cd = b.Line(b.Pt({3.99, -0.5}), D, 2);
    Point* X = On(b.Pt({3.99, 0}), ab, cd);
    const std::int64_t ids[] = {D->id, X->id};
    Reopen();
    ASSERT_EQ(Broken(), "");
    Point* d = Get<Point>(ids[0]);
    ASSERT_TRUE(testdrag::DragStep(d, d->Bpt + BasicPoint(k.dx, 0)));
    EXPECT_NEAR(d->Bpt.x, 3.99 + k.dx, 1e-12);
    Point* x = Get<Point>(ids[1]);
    EXPECT_EQ(x->Invalid, !k.exists);
    if (k.exists) ExpectPoint(x->Bpt, 3.99 + k.dx / 16, 0, 1e-9);
    EXPECT_EQ(Broken(), "");
  }
}

// --- A step tried and put back, as the press tries the held point's move:
// the document is saved as before it, a crossing's parameters on its two
// shapes included.

TEST_F(DragPromises, AStepPutBackLeavesTheCrossingAsItWas) {
  StartBuilding();
  dragfig::Builder b(*doc);
  Point* A = b.Pt({0, 0});
  Droite* ab = b.Line(A, b.Pt({4, 0}), 2);
  Droite* cd = b.Line(b.Pt({1, -2}), b.Pt({3, 2}), 2);
  On(b.Pt({2, 0}), ab, cd);
  const std::int64_t id = A->id;
  Reopen();
  const std::string before = Saved();
  FigsList figs;
  figs.AddObject(Get<Point>(id)->Fig);
  figs.Ordonner();
  figs.enablemodifyall();
  figs.save();
  ASSERT_TRUE(figs.Update(Get<Point>(id), {-1, 0.5}));
  figs.restore();
  figs.canceloldbpts();
  EXPECT_EQ(Saved(), before);
}

// --- A point that comes back to existence in a step promises as a new
// one: the place it kept while it did not exist excuses nothing.

TEST_F(DragPromises, APointThatComesBackInAStepIsAskedAsANewOne) {
  struct Case {
    const char* what;
    BasicPoint to;  // where the step leaves it
    bool kept;
  };
  const std::vector<Case> cases = {
      {"back where it was kept, off its segment", {2, 1}, false},
      {"back and moved, off its segment", {2, 2}, false},
      {"back on its segment", {3, 0}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StartBuilding();
    dragfig::Builder b(*doc);
    Point* C = On(b.Pt({2, 0}), b.Line(b.Pt({0, 0}), b.Pt({4, 0}), 2));
    C->Invalider();
    C->SetBpt({2, 1});
    StepPromises step;
    C->Valider();
    ASSERT_FALSE(C->Invalid);
    C->SetBpt(k.to);
    EXPECT_EQ(step.Kept(), k.kept);
  }
}

// --- The press on the end of an almost closed arc turns it away from the
// start: the rectangle on that end keeps its kind, turned with it or not.

TEST_F(DragPromises, ThePressThatOpensAnAlmostClosedArcKeepsTheShapesOnItsEnd) {
  dragfig::Builder b(*doc);
  const double a = M_PI / 400;
  Point* E = b.Pt({3 * std::cos(a), 3 * std::sin(a)});
  b.ArcOf(b.Pt({0, 0}), b.Pt({3, 0}), E);
  b.Poly<Rect>({E, b.Pt(E->Bpt + BasicPoint(2, 0)), b.Pt(E->Bpt + BasicPoint(2, 2)), b.Pt(E->Bpt + BasicPoint(0, 2))});
  const std::int64_t id = E->id;
  Reopen();
  Point* end = Get<Point>(id);
  Tool();
  const testmouse::Pixel at = testmouse::At(*Globals::can, end->Bpt);
  Globals::can->Event_MouseMove(2, 2);
  Globals::can->Event_MouseMove(at.x, at.y);
  Globals::can->Event_MouseDown(at.x, at.y);
  EXPECT_EQ(Broken(), "");
  Globals::can->Event_MouseUp(at.x, at.y);
}

}  // namespace

// --- The press's trials on a circle let its crossing with a segment go
// (past the segment's end) and seat it on the other crossing; put back,
// the crossing holds its own cell again, and the drag does not throw it
// onto the other one.

TEST_F(DragPromises, ACrossingNearASegmentsEndStaysOnItsCrossingAfterThePressOnTheCircle) {
  StartBuilding();
  dragfig::Builder b(*doc);
  Droite* seg = b.Line(b.Pt({6.73662, 0.582323}), b.Pt({-2.29703, 1.16847}), 2);
  Point* O = b.Pt({2.05637, 0.742735});
  Point* R = b.Pt({-0.336407, 3.98425});
  Point* X = On(b.Pt({6.08363, 0.624692}), seg, b.Circle(O, R));
  const std::int64_t ids[] = {O->id, R->id, X->id};
  Reopen();
  // Gestures of 0.3 on the centre and the radius point, in turn; the
  // third is pressed with the crossing 0.14 from the segment's end.
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE("gesture " + std::to_string(k));
    Point* x = Get<Point>(ids[2]);
    const BasicPoint before = x->Bpt;
    Point* p = Get<Point>(ids[k % 2]);
    Drag(p, p->Bpt + BasicPoint(0.3 * std::cos(k * 0.8), 0.3 * std::sin(k * 0.8)), 1);
    EXPECT_FALSE(x->Invalid);
    EXPECT_LT(x->Bpt.Distance(before), 0.5);
  }
}

// --- A rectangle with side 0-1 on a line through vertex 0 and vertex 3 on
// a second line: turning the second line scales the rectangle about vertex
// 0 until vertex 3 reaches it; as the lines turn parallel that place goes
// out of reach.  Out there the steps are refused and put back; past it the
// figure follows again, vertex 3 coming back from the other side.

TEST_F(DragPromises, ARectangleWhoseVertexGoesOutOfReachIsHeldThenFollowsFromTheOtherSide) {
  StartBuilding();
  dragfig::Builder b(*doc);
  Point* v0 = b.Pt({-2.43034, 0.478503});
  Droite* base = b.Line(b.Pt({-6.49664, -0.332735}), v0, 0);
  Point* v1 = On(b.Pt({-8.07453, -0.647528}), base);
  Point* turn = b.Pt({-3.89595, 9.11142});
  Droite* line = b.Line(b.Pt({-3.46394, 4.48236}), turn, 0);
  Point* v3 = On(b.Pt({-3.67034, 6.69395}), line);
  b.Poly<Rect>({v0, v1, b.Pt({-9.31453, 5.56792}), v3});
  const std::int64_t ids[] = {v0->id, v1->id, v3->id, turn->id};
  Reopen();
  ASSERT_EQ(Broken(), "");
  Point* T = Get<Point>(ids[3]);
  const BasicPoint corner = Get<Point>(ids[0])->Bpt, side = Get<Point>(ids[1])->Bpt - corner;
  const double sense = side.Vect(Get<Point>(ids[2])->Bpt - corner), y = T->Bpt.y;
  int refused = 0;
  for (int i = 0; i <= 40; ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    const std::string before = Saved();
    if (!testdrag::DragStep(T, {-4.37 - 0.001 * i, y})) {
      ++refused;
      EXPECT_EQ(Saved(), before);
    }
    EXPECT_EQ(Broken(), "");
    // The rectangle scales about vertex 0: side 0-1 keeps its direction.
    EXPECT_NEAR(Get<Point>(ids[0])->Bpt.Distance(corner), 0, 1e-9);
    EXPECT_NEAR(side.Vect(Get<Point>(ids[1])->Bpt - corner), 0, 1e-6 * side.norme() * (Get<Point>(ids[1])->Bpt - corner).norme());
  }
  EXPECT_GT(refused, 0);
  // Followed again past the parallel: vertex 3 far on the other side of
  // the base line, where the turned line crosses the perpendicular at 0.
  EXPECT_NEAR(T->Bpt.x, -4.41, 1e-9);
  EXPECT_LT(sense * side.Vect(Get<Point>(ids[2])->Bpt - corner), 0);
  EXPECT_GT(Get<Point>(ids[2])->Bpt.Distance(corner), 20);
}

// The end on a segment, the start dragged away from the centre: at every
// step the centre stays and the end slides along the segment to where the
// new circle cuts it.
TEST_F(DragPromises, AnArcsEndOnASegmentSlidesToTheNewCircleAtEveryStep) {
  StartBuilding();
  dragfig::Builder b(*doc);
  Droite* seg = b.Line(b.Pt({-1.41175, -1.31614}), b.Pt({-5.58282, 1.10896}), 2);
  Point* C = b.Pt({-2.21709, -4.33446});
  Point* S = b.Pt({-6.30352, -3.58237});
  Point* E = b.Pt({-3.17458, -0.291216});
  b.ArcOf(C, S, E);
  On(E, seg);
  const std::int64_t ids[] = {C->id, S->id, E->id, seg->id};
  Reopen();
  Point* c = Get<Point>(ids[0]);
  Point* s = Get<Point>(ids[1]);
  Point* e = Get<Point>(ids[2]);
  Droite* d = Get<Droite>(ids[3]);
  const BasicPoint centre = c->Bpt, from = s->Bpt, to{-7.48, -4.16};
  double last = e->Bpt.x;
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    ASSERT_TRUE(testdrag::DragStep(s, from + (to - from) * (i / 6.0)));
    ExpectPoint(c->Bpt, centre.x, centre.y, 1e-9);
    EXPECT_NEAR(e->Bpt.Distance(centre), s->Bpt.Distance(centre), 1e-9);
    EXPECT_TRUE(d->OnOutline(e->Bpt, false));
    EXPECT_LT(e->Bpt.x, last - 0.1);  // the end moved along
    last = e->Bpt.x;
    EXPECT_EQ(Broken(), "");
  }
}

// The end on a segment or a line, the support's point or the arc's centre
// taken: the end does not go to the circle along its ray (off its support)
// nor is carried again by the arc's map, but goes to where the circle cuts
// the support; the start stays.
struct EndOnASupport {
  const char* what;
  std::int64_t kind;  // 2 segment, 0 line
  bool centre;        // the centre taken, else the support's first point
};

TEST_F(DragPromises, AnArcsEndOnASegmentOrLineFollowsItsSupportOrTheCentreOnItsCrossing) {
  const std::vector<EndOnASupport> cases = {
      {"the segment's end", 2, false}, {"the centre, end on a segment", 2, true}, {"the line's point", 0, false}};
  for (const EndOnASupport& k : cases) {
    SCOPED_TRACE(k.what);
    StartBuilding();
    dragfig::Builder b(*doc);
    Point* A = b.Pt({-1.58068, 2.31373});
    Droite* seg = b.Line(A, b.Pt({-3.34041, 6.60685}), k.kind);
    Point* C = b.Pt({-3.41544, -4.19409});
    Point* S = b.Pt({2.43482, 2.2496});
    Point* E = b.Pt({-2.45897, 4.45645});
    b.ArcOf(C, S, E);
    On(E, seg);
    const std::int64_t ids[] = {A->id, C->id, S->id, E->id, seg->id};
    Reopen();
    Point* h = Get<Point>(k.centre ? ids[1] : ids[0]);
    Point* c = Get<Point>(ids[1]);
    Point* s = Get<Point>(ids[2]);
    Point* e = Get<Point>(ids[3]);
    const BasicPoint start = s->Bpt;
    EXPECT_EQ(Drag(h, h->Bpt + BasicPoint(0.6, 0.3)), 5);
    ExpectPoint(s->Bpt, start.x, start.y, 1e-9);
    EXPECT_NEAR(e->Bpt.Distance(c->Bpt), s->Bpt.Distance(c->Bpt), 1e-9);
    EXPECT_TRUE(Get<Droite>(ids[4])->OnOutline(e->Bpt, false));
  }
}

// The start on a line, the centre taken: the start stays, the arc turns
// and scales about it; an end on a line too slides to where the circle
// cuts it.  The start the end of a segment that holds the centre, the
// start taken: the centre rides along the segment, the free end goes to
// the new circle.
struct CentreOrStartTaken {
  const char* what;
  bool endOnALine;      // the end on the line x = -1
  bool centreOnASegment;  // the centre on [(-4, 0) S], S taken
};

TEST_F(DragPromises, AnArcFollowsItsCentreOrStartWhenTheOtherIsHeldByAShape) {
  const std::vector<CentreOrStartTaken> cases = {
      {"the start on a line, the end free", false, false},
      {"the start on a line, the end on another", true, false},
      {"the centre on a segment from the start", false, true},
  };
  for (const CentreOrStartTaken& k : cases) {
    SCOPED_TRACE(k.what);
    StartBuilding();
    dragfig::Builder b(*doc);
    Point* C = b.Pt({-2, 0});
    Point* S = b.Pt({0, 0});
    Point* E = b.Pt({-2 + std::sqrt(2.0), std::sqrt(2.0)});
    if (k.endOnALine) E->MoveTo(BasicPoint(-1, std::sqrt(3.0)));
    b.ArcOf(C, S, E);
    Droite* seg = nullptr;
    if (k.centreOnASegment) {
      seg = b.Line(b.Pt({-4, 0}), S, 2);
      On(C, seg);
    } else {
      On(S, b.Line(b.Pt({0, -3}), b.Pt({0, 3}), 0));
    }
    Droite* line = k.endOnALine ? b.Line(b.Pt({-1, -3}), b.Pt({-1, 3}), 0) : nullptr;
    if (line) On(E, line);
    const std::int64_t ids[] = {C->id, S->id, E->id, line ? line->id : -1};
    Reopen();
    ASSERT_EQ(Broken(), "");
    Point* c = Get<Point>(ids[0]);
    Point* s = Get<Point>(ids[1]);
    Point* e = Get<Point>(ids[2]);
    const BasicPoint start = s->Bpt;
    Point* taken = k.centreOnASegment ? s : c;
    EXPECT_EQ(Drag(taken, taken->Bpt + BasicPoint(0.4, 0.32)), 5);
    if (!k.centreOnASegment) ExpectPoint(s->Bpt, start.x, start.y, 1e-9);
    if (k.centreOnASegment) ExpectPoint(c->Bpt, (s->Bpt.x - 4) / 2, s->Bpt.y / 2, 1e-9);
    EXPECT_NEAR(e->Bpt.Distance(c->Bpt), s->Bpt.Distance(c->Bpt), 1e-9);
    if (line) {
      EXPECT_NEAR(e->Bpt.x, -1, 1e-9);
    }
  }
}

// --- A trapezoid's vertex dragged close to its base partner.

// Centre, start and end each on a shape; a line carries the end's line,
// whose update carries the end: the centre and the start are only marked,
// the circle stays and the end slides to where it meets its new line.
TEST_F(DragPromises, AnArcsEndCarriedByItsLineSlidesOnTheCircleWhenTheCentreAndStartAreHeld) {
  StartBuilding();
  dragfig::Builder b(*doc);
  Point* C = On(b.Pt({0, 0}), b.Line(b.Pt({-1, 0}), b.Pt({1, 0})));
  Point* A = On(b.Pt({2, 0}), b.Line(b.Pt({2, -1}), b.Pt({2, 1}), 0));
  Point* far = b.Pt({2, 3});
  Droite* carrier = b.Line(b.Pt({-2, 3}), far, 0);
  Point* P = On(b.Pt({1, 3}), carrier);
  Point* E = On(b.Pt({0, 2}), b.Line(b.Pt({-1, 1}), P, 0));
  b.ArcOf(C, A, E);
  const std::int64_t ids[] = {far->id, C->id, A->id, E->id};
  Reopen();
  Point* dragged = Get<Point>(ids[0]);
  ASSERT_TRUE(Offered(dragged));
  EXPECT_EQ(Drag(dragged, dragged->Bpt + BasicPoint(0, 0.4)), 5);
  ExpectPoint(Get<Point>(ids[1])->Bpt, 0, 0, 1e-9);
  ExpectPoint(Get<Point>(ids[2])->Bpt, 2, 0, 1e-9);
  const BasicPoint end = Get<Point>(ids[3])->Bpt;
  EXPECT_NEAR(end.norme(), 2, 1e-9);
  EXPECT_GT(end.Distance(BasicPoint(0, 2)), 0.01);
}

TEST_F(DragPromises, ATrapezoidsVertexNearItsBasePartnerSlidesOnTheBase) {
  StartBuilding();
  dragfig::Builder b(*doc);
  Point* v2 = b.Pt({4, 3});
  Point* v3 = b.Pt({1, 3});
  b.Poly<Trap>({b.Pt({0, 0}), b.Pt({6, 0}), v2, v3});
  const std::int64_t ids[] = {v2->id, v3->id};
  Reopen();
  ASSERT_EQ(Broken(), "");
  Point* P = Get<Point>(ids[0]);
  const double zone = 2 * Globals::can->MagneticDist;
  ASSERT_GT(zone, 0.3);
  // The last steps come within the zone of vertex 3 (at 0.36 of it at the end).
  EXPECT_EQ(Drag(P, {1.3, 3.2}, 10), 10);
  // On the base's line, where the mouse's last pixel projects.
  EXPECT_NEAR(P->Bpt.y, 3, 1e-9);
  EXPECT_NEAR(P->Bpt.x, 1.3, 0.05);
  ExpectPoint(Get<Point>(ids[1])->Bpt, 1, 3, 1e-9);
}

// A trapezoid whose first base is the image of a segment by a symmetry,
// and whose other base is short: the symmetry's line turned, the first
// base turns, and the other base, near enough its partner to be in the
// zone that slides it on its own line, turns parallel all the same.

TEST_F(DragPromises, ATrapezoidsShortBaseTurnsWithTheOtherBaseAMapTurned) {
  StartBuilding();
  dragfig::Builder b(*doc);
  Point* Q = b.Pt({4, 0});
  const std::shared_ptr<Transformation> t = b.Define(Transformation::AxialSymmetry, {{b.Line(b.Pt({0, 0}), Q, 0), -1}});
  ASSERT_TRUE(t);
  Shape* a = b.Apply(t.get(), b.Pt({0, 2}));
  Shape* c = b.Apply(t.get(), b.Pt({3, 2}));
  ASSERT_TRUE(a && c && a->ThisPoint() && c->ThisPoint());
  b.Poly<Trap>({a->ThisPoint(), c->ThisPoint(), b.Pt({1.8, -4}), b.Pt({1.5, -4})});
  const std::int64_t id = Q->id;
  Reopen();
  ASSERT_EQ(Broken(), "");
  ASSERT_GT(2 * Globals::can->MagneticDist, 0.3);
  Point* q = Get<Point>(id);
  ASSERT_TRUE(Offered(q));
  EXPECT_EQ(Drag(q, q->Bpt + BasicPoint(0, 0.6)), 5);
}

// Dragged right onto its partner, the vertex stops short of it: the base
// keeps a direction, and the next drag carries the other base whole instead
// of folding it onto its first vertex.  So does a vertex held on a line
// that its base lies on: sliding on the base keeps it on the line.
TEST_F(DragPromises, ATrapezoidsVertexDraggedOntoItsPartnerLeavesTheBaseALength) {
  for (const bool onLine : {false, true}) {
    SCOPED_TRACE(onLine);
    StartBuilding();
    dragfig::Builder b(*doc);
    Point* v0 = b.Pt({0, 0});
    Point* v1 = b.Pt({6, 0});
    Point* v2 = b.Pt({4, 3});
    Point* v3 = b.Pt({1, 3});
    if (onLine) b.On(v2, b.Line(b.Pt({-2, 3}), b.Pt({6, 3}), 0));
    b.Poly<Trap>({v0, v1, v2, v3});
    const std::int64_t ids[] = {v0->id, v1->id, v2->id, v3->id};
    Reopen();
    Point* P0 = Get<Point>(ids[0]);
    Point* P1 = Get<Point>(ids[1]);
    Point* P2 = Get<Point>(ids[2]);
    Point* P3 = Get<Point>(ids[3]);
    EXPECT_EQ(Drag(P2, P3->Bpt, 10), 10);
    EXPECT_NEAR(P2->Bpt.y, 3, 1e-9);
    EXPECT_GT(P2->Bpt.Distance(P3->Bpt), 0.01);
    EXPECT_LT(P2->Bpt.Distance(P3->Bpt), 0.05);
    EXPECT_EQ(Drag(P0, {0.4, 0.2}), 5);
    EXPECT_GT(P1->Bpt.Distance(P0->Bpt), 5);
    EXPECT_LT(P1->Bpt.Distance({6, 0}), 1);
  }
}

// A vertex held on a circle through its partner cannot stop short of it
// on the base's line: the step that takes it onto the partner is refused
// rather than fold the other base.
TEST_F(DragPromises, ATrapezoidsVertexOnACircleIsNotTakenOntoItsPartner) {
  StartBuilding();
  dragfig::Builder b(*doc);
  const double h = std::sqrt(3.64) - 2;
  Point* v1 = b.On(b.Pt({0.6, h}), b.Circle(b.Pt({0, -2}), b.Pt({2, -2})));
  Point* v2 = b.Pt({2.6, 2 + 6 * h});
  b.Poly<Trap>({b.Pt({0, 0}), v1, v2, b.Pt({-1, 2})});
  const std::int64_t ids[] = {v1->id, v2->id};
  const double base = v2->Bpt.Distance({-1, 2});
  Reopen();
  ASSERT_EQ(Broken(), "");
  Point* P = Get<Point>(ids[0]);
  EXPECT_EQ(Drag(P, {0, 0}), 4);
  EXPECT_GT(P->Bpt.Distance({0, 0}), 0.01);
  EXPECT_NEAR(Get<Point>(ids[1])->Bpt.Distance({-1, 2}), base, 1e-9);
}

// A vertex held on a line or a segment cannot slide on its base's line:
// near its partner it follows its support, and the other base turns with
// the first one.
TEST_F(DragPromises, ATrapezoidsVertexOnALineNearItsPartnerFollowsTheLine) {
  for (const std::int64_t kind : {0, 2}) {
    SCOPED_TRACE(kind);
    StartBuilding();
    dragfig::Builder b(*doc);
    Droite* line = b.Line(b.Pt({-2, -0.1}), b.Pt({4, 0.2}), kind);
    Point* v1 = b.On(b.Pt({0.4, 0.02}), line);
    Point* v2 = b.Pt({3, 1.2});
    b.Poly<Trap>({b.Pt({0, 0.1}), v1, v2, b.Pt({-1, 2})});
    const std::int64_t ids[] = {v1->id, v2->id, line->id};
    Reopen();
    ASSERT_EQ(Broken(), "");
    Point* P = Get<Point>(ids[0]);
    ASSERT_LT(0.4, 2 * Globals::can->MagneticDist);
    const BasicPoint start = Get<Point>(ids[1])->Bpt;
    EXPECT_EQ(Drag(P, {0.15, 0.0075}), 5);
    EXPECT_NEAR(P->Bpt.x, 0.15, 0.05);
    EXPECT_TRUE(Get<Droite>(ids[2])->OnOutline(P->Bpt, false));
    EXPECT_GT(Get<Point>(ids[1])->Bpt.Distance(start), 0.1);
  }
}

// A step put back leaves the zone as it was before the step: the next one
// takes its line afresh from where the vertex was put back.
TEST_F(DragPromises, AStepPutBackLeavesTheTrapezoidsZoneAsItWas) {
  StartBuilding();
  dragfig::Builder b(*doc);
  Point* v2 = b.Pt({4, 3});
  Trap* t = b.Poly<Trap>({b.Pt({0, 0}), b.Pt({6, 0}), v2, b.Pt({1, 3})});
  const std::int64_t ids[] = {v2->id, t->id};
  Reopen();
  Point* P = Get<Point>(ids[0]);
  Trap* T = Get<Trap>(ids[1]);
  ASSERT_TRUE(P && T);
  FigsList figs;
  figs.AddObject(P->Fig);
  figs.Ordonner();
  figs.enablemodifyall();
  figs.save();
  ASSERT_TRUE(figs.Update(P, {1.3, 3.2}));
  ASSERT_TRUE(T->Stab1.has_value());
  figs.restore();
  figs.canceloldbpts();
  EXPECT_FALSE(T->Stab1.has_value());
  EXPECT_FALSE(T->Stab2.has_value());
}

// --- A right triangle whose right-angle vertex B lies on a line: A and C
// dragged, the triangle turns about B; the line's points dragged, B slides
// on the line to where it meets the circle on the hypotenuse AC.

TEST_F(DragPromises, ARightTrianglesCornerOnALineFollowsTheLineAndTheOtherVertices) {
  // A, B, C, then the line's two points.
  for (int held = 0; held < 5; ++held) {
    SCOPED_TRACE("point " + std::to_string(held));
    StartBuilding();
    dragfig::Builder b(*doc);
    Point* L0 = b.Pt({-4, -2});
    Point* L1 = b.Pt({4, 2});
    Droite* d = b.Line(L0, L1, 0);
    Point* A = b.Pt({-1, 3});
    Point* B = On(b.Pt({0, 0}), d);
    Point* C = b.Pt({3, 1});
    b.Poly<TriangRect>({A, B, C});
    const std::int64_t ids[] = {A->id, B->id, C->id, L0->id, L1->id};
    Reopen();
    Point* p = Get<Point>(ids[held]);
    ASSERT_TRUE(p);
    Point* a = Get<Point>(ids[0]);
    Point* c = Get<Point>(ids[2]);
    const BasicPoint a0 = a->Bpt, c0 = c->Bpt;
    EXPECT_TRUE(Offered(p));
    EXPECT_EQ(Drag(p, p->Bpt + BasicPoint(0.3, 0.5)), 5);
    if (held >= 3) {
      // The hypotenuse stays; B is on the circle on it.
      ExpectPoint(a->Bpt, a0.x, a0.y, 1e-9);
      ExpectPoint(c->Bpt, c0.x, c0.y, 1e-9);
      EXPECT_NEAR(Get<Point>(ids[1])->Bpt.Distance((a0 + c0) / 2.0), a0.Distance(c0) / 2, 1e-9);
    }
  }
}

// --- A right triangle V0, B, V2 (right angle at B) with B a triangle's
// vertex and V0 on that triangle's side CA: the triangle's sub-figure marks
// B and V0 as placed, though B stays; the right triangle follows the one
// that moved.

TEST_F(DragPromises, ARightTriangleOnATrianglesVertexAndSideFollowsTheVertexThatMoved) {
  // A, C (V0 carried on CA), then V2.
  for (int held = 0; held < 3; ++held) {
    SCOPED_TRACE("point " + std::to_string(held));
    StartBuilding();
    dragfig::Builder b(*doc);
    Point* A = b.Pt({-4, 0});
    Point* B = b.Pt({2, -1});
    Point* C = b.Pt({-1, 4});
    Shape* T = b.Poly<Triangle>({A, B, C});
    Point* V0 = On(b.Pt({-2.5, 2}), T);
    Point* V2 = b.Pt({0.2, -3.7});
    b.Poly<TriangRect>({V0, B, V2});
    const std::int64_t ids[] = {A->id, C->id, V2->id};
    Reopen();
    ASSERT_EQ(Broken(), "");
    Point* p = Get<Point>(ids[held]);
    ASSERT_TRUE(p);
    EXPECT_TRUE(Offered(p));
    EXPECT_EQ(Drag(p, p->Bpt + BasicPoint(0.3, -0.4)), 5);
  }
}

// --- A vertex shared by two constrained shapes, or a vertex a parallel or
// perpendicular is drawn through: the press takes it and every step of the
// drag is followed, the shape where the vertex is held (a marked corner, a
// square's side) moving first and the others following it there.

struct TakenWithItsNeighbours {
  const char* what;
  // The vertices to drag, the figure built.
  std::function<std::vector<Point*>(dragfig::Builder&)> build;
};

// A rectangle on the side of a square from its vertex 3 to its vertex 0,
// outside it; with a segment from its far corner and that segment's midpoint.
std::vector<Point*> SquareAndRectangle(dragfig::Builder& b, bool segment) {
  Shape* sq = b.Drawn(3, 7, {{0, 0}, {2, 0}});
  const std::vector<Point*> v = sq->Points;
  BasicPoint c(0, 0);
  for (Point* p : v) c = c + p->Bpt / 4.0;
  BasicPoint w = (v[0]->Bpt + v[3]->Bpt) / 2.0 - c;
  w = w * (1.5 / w.norme());
  Point* far = b.Pt(v[3]->Bpt + w);
  b.Poly<Rect>({v[3], v[0], b.Pt(v[0]->Bpt + w), far});
  if (segment) b.Midpoint(b.Line(far, b.Pt(far->Bpt + BasicPoint(-3, 2)), 2));
  return {v[1], v[2]};
}

// A right triangle with a parallel or a perpendicular to a segment drawn
// through its right angle.
std::vector<Point*> RightAngleThrough(dragfig::Builder& b, std::int64_t code) {
  Point* B = b.Pt({0, 0});
  b.Poly<TriangRect>({b.Pt({-2, 2}), B, b.Pt({3, 3})});
  b.Through(B, b.Line(b.Pt({-4, -3}), b.Pt({3, -2}), 2), code);
  return {B};
}

TEST_F(DragPromises, ASharedOrConstructedOnVertexIsTakenAndTheFigureFollows) {
  const std::vector<TakenWithItsNeighbours> cases = {
      {"a square's vertex off the side a rectangle stands on",
       [](dragfig::Builder& b) { return SquareAndRectangle(b, false); }},
      {"the same, a segment from the rectangle's far corner with its midpoint",
       [](dragfig::Builder& b) { return SquareAndRectangle(b, true); }},
      {"a right angle a parallel is drawn through",
       [](dragfig::Builder& b) { return RightAngleThrough(b, ConstructionCode::Parallel); }},
      {"a right angle a perpendicular is drawn through",
       [](dragfig::Builder& b) { return RightAngleThrough(b, ConstructionCode::Perpendicular); }},
      {"a right angle at an isosceles triangle's base end",
       [](dragfig::Builder& b) {
         Point* B = b.Pt({0, 0});
         Point* C = b.Pt({-1.2, -0.3});
         b.Poly<TriangRect>({b.Pt({-0.6, 2.4}), B, C});
         b.Poly<TriangIso>({B, C, b.Pt({-0.3, -1.35})});
         return std::vector<Point*>{B};
       }},
      {"an apex on the base of another isosceles triangle, and the base end they share",
       [](dragfig::Builder& b) {
         Point* S = b.Pt({0, 0});
         Point* A = b.Pt({1.5, -2});
         b.Poly<TriangIso>({b.Pt({3, 0}), S, A});
         b.Poly<TriangIso>({S, A, b.Pt({-0.21, -1.72})});
         return std::vector<Point*>{A, S};
       }},
  };
  for (const TakenWithItsNeighbours& k : cases) {
    SCOPED_TRACE(k.what);
    StartBuilding();
    dragfig::Builder b(*doc);
    std::vector<std::int64_t> ids;
    for (Point* p : k.build(b)) ids.push_back(p->id);
    EachTakenAndFollowed(ids, BasicPoint(0.3, 0.4));
  }
}

// --- An isosceles triangle whose apex lies on a line: a base vertex
// dragged, the line's sub-figure marks the apex where it stands, and the
// apex goes where the new bisector meets its line; where that crossing
// runs off (the bisector turns towards the line's direction), the step is
// refused.

TEST_F(DragPromises, AnIsoscelesTrianglesApexOnALineMeetsTheBisectorThere) {
  struct Case {
    const char* name;
    BasicPoint lineFrom, lineTo, apex, by;
    int steps, moved;
  };
  const Case cases[] = {
      {"across the bisector", {-4, 3}, {4, 3.5}, {0, 3.25}, {0.3, -0.5}, 5, 5},
      // The bisector turns towards the line's direction, short of it: the
      // apex follows the crossing far out, to (8.43, 11.43); turned past it,
      // the crossing has come back from the other side, and the step is
      // refused.
      {"turning towards the line's direction", {0, 3}, {1, 4}, {0, 3}, {0, 3.5}, 1, 1},
      {"turning past the line's direction", {0, 3}, {1, 4}, {0, 3}, {0, 5}, 1, 0},
      // Nearly along the bisector: the apex slides ten times as far as the
      // bisector moves, a lever the figure follows.
      {"nearly along the bisector", {-0.5, -2}, {0.5, 8}, {0, 3}, {0.3, 0}, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartBuilding();
    dragfig::Builder b(*doc);
    Droite* d = b.Line(b.Pt(c.lineFrom), b.Pt(c.lineTo), 0);
    Point* A = b.Pt({-2, 0});
    Point* B = b.Pt({2, 0});
    Point* C = On(b.Pt(c.apex), d);
    b.Poly<TriangIso>({A, B, C});
    const std::int64_t ids[] = {A->id, C->id};
    Reopen();
    Point* a = Get<Point>(ids[0]);
    Point* apex = Get<Point>(ids[1]);
    ASSERT_TRUE(Offered(a));
    EXPECT_EQ(Drag(a, a->Bpt + c.by, c.steps), c.moved);
    const BasicPoint u = c.lineTo - c.lineFrom, w = apex->Bpt - c.lineFrom;
    EXPECT_NEAR(u.x * w.y - u.y * w.x, 0, 1e-9);
    if (c.moved == 0) ExpectPoint(apex->Bpt, c.apex.x, c.apex.y, 1e-9);
  }
}

// --- A rectangle whose vertex 1 divides a segment from vertex 0 and whose
// vertex 2 lies on a line: the segment's far end dragged moves vertex 1
// alone, the line's point dragged carries vertex 2 alone; vertices 0 and 1
// hold, or vertex 0 holds and 1 follows, and vertex 2 slides on its line to
// where the rectangle closes.

TEST_F(DragPromises, ARectanglesVertexOnALineSlidesToWhereTheRectangleCloses) {
  struct Case {
    const char* name;
    bool dragEnd;  // the segment's end, else the line's second point
    BasicPoint by, corner2;
  };
  const Case cases[] = {
      // The perpendicular to 0-1 at 1, with 1 at (2, 0.2), meets y = 1 there.
      {"vertex 1 carried", true, {0, 0.4}, {1.92, 1}},
      // The line through (-2, 1) and (6.4, 1.4) meets x = 2 there.
      {"vertex 2 carried", false, {0.4, 0.4}, {2, 1 + 0.4 * 4 / 8.4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartBuilding();
    dragfig::Builder b(*doc);
    Point* A = b.Pt({0, 0});
    Point* end = b.Pt({4, 0});
    Droite* s = b.Line(A, end);
    Point* far = b.Pt({6, 1});
    Droite* d = b.Line(b.Pt({-2, 1}), far);
    Point* D = b.Divide(s, A, end, 2, 1);
    Point* C = On(b.Pt({2, 1}), d);
    b.Poly<Rect>({A, D, C, b.Pt({0, 1})});
    const std::int64_t ids[] = {c.dragEnd ? end->id : far->id, A->id, C->id};
    Reopen();
    Point* e = Get<Point>(ids[0]);
    ASSERT_TRUE(Offered(e));
    EXPECT_EQ(Drag(e, e->Bpt + c.by), 5);
    ExpectPoint(Get<Point>(ids[1])->Bpt, 0, 0, 1e-9);
    ExpectPoint(Get<Point>(ids[2])->Bpt, c.corner2.x, c.corner2.y, 1e-9);
  }
}

// A general polygon may be updated before the square whose side holds one
// of its vertices: the square then carries that vertex, and the polygon's
// centre of gravity follows it.
TEST_F(DragPromises, ACentreOfGravityFollowsAVertexThatASquareCarriesOnItsSide) {
  StartBuilding();
  dragfig::Builder b(*doc);
  Shape* square = b.Drawn(3, 7, {{0, 0}, {2, 0}});
  ASSERT_TRUE(square);
  Point* corner = square->Points[3];
  Point* onSide = On(b.Pt((square->Points[3]->Bpt + square->Points[0]->Bpt) * 0.5), square);
  Shape* polygon = b.Poly<Polygon>({b.Pt({-6, -3}), b.Pt({-7, -5}), corner, onSide});
  const std::int64_t ids[] = {corner->id, b.Centre(polygon)->id, polygon->id};
  Reopen();
  Point* dragged = Get<Point>(ids[0]);
  ASSERT_TRUE(Offered(dragged));
  EXPECT_EQ(Drag(dragged, dragged->Bpt + BasicPoint(0.4, 0.3)), 5);
  const BasicPoint centre = *Get<Shape>(ids[2])->GetGravityCenter();
  ExpectPoint(Get<Point>(ids[1])->Bpt, centre.x, centre.y, 1e-9);
}

// A trapezoid on a square's vertex, the square holding an arc on two
// others: the square cannot follow that vertex alone, so each other vertex
// of the trapezoid dragged has the trapezoid's own vertices take the
// parallel, and the shared one stays.
TEST_F(DragPromises, ATrapezoidsVertexDraggedLeavesTheVertexItSharesWithASquare) {
  for (const std::size_t v : {1, 2, 3}) {
    SCOPED_TRACE(v);
    StartBuilding();
    dragfig::Builder b(*doc);
    Shape* square = b.Drawn(3, 7, {{0, 0}, {0, -2}});
    ASSERT_TRUE(square);
    b.ArcOf(square->Points[1], square->Points[2], b.Pt({0, -4}));
    Point* shared = square->Points[3];
    ExpectPoint(shared->Bpt, 2, 0, 1e-9);
    const std::vector<Point*> t = {shared, b.Pt({6, 0}), b.Pt({5, 2}), b.Pt({3, 2})};
    b.Poly<Trap>(t);
    const std::int64_t ids[] = {t[v]->id, shared->id};
    Reopen();
    ASSERT_EQ(Broken(), "");
    Point* P = Get<Point>(ids[0]);
    EXPECT_EQ(Drag(P, P->Bpt + BasicPoint(0.5, 0.4)), 5);
    ExpectPoint(Get<Point>(ids[1])->Bpt, 2, 0, 1e-9);
  }
}

// A trapezoid whose vertex 0 is built (a division point of a line through
// vertex 1) and whose vertex 2 is a triangle's: vertex 3 dragged has no
// vertex of the trapezoid's own to re-place, and the built one cannot
// move, so vertex 3 keeps to its base's line, parallel to the other base.
TEST_F(DragPromises, ATrapezoidsVertexAgainstABuiltVertexKeepsToItsBasesLine) {
  for (const BasicPoint to : {BasicPoint(0.6, 0.5), BasicPoint(-0.8, 0.3), BasicPoint(0.2, -0.9)}) {
    SCOPED_TRACE(to.x);
    StartBuilding();
    dragfig::Builder b(*doc);
    Point* v1 = b.Pt({0, -3});
    Point* top = b.Pt({0, 6});
    Point* v0 = b.Divide(b.Line(top, v1, 0), top, v1, 3, 1);
    ExpectPoint(v0->Bpt, 0, 3, 1e-9);
    Point* v2 = b.Pt({3, -2});
    Point* v3 = b.Pt({3, 1});
    b.Poly<Trap>({v0, v1, v2, v3});
    b.Poly<Triangle>({v2, b.Pt({6, -4}), b.Pt({7, -1})});
    const std::int64_t ids[] = {v3->id, v2->id};
    Reopen();
    ASSERT_EQ(Broken(), "");
    Point* P = Get<Point>(ids[0]);
    EXPECT_EQ(Drag(P, P->Bpt + to), 5);
    EXPECT_NEAR(P->Bpt.x, 3, 1e-9);
    EXPECT_NEAR(P->Bpt.y, 1 + to.y, 0.05);
    ExpectPoint(Get<Point>(ids[1])->Bpt, 3, -2, 1e-9);
  }
}

// Vertex 3 of a trapezoid held on a line, vertex 1 on the line of base 0:
// dragged, or carried by its line, vertex 3 stays on its line and vertex 2
// turns base 2 about it, parallel to base 0.
TEST_F(DragPromises, ATrapezoidsVertexOnALineTurnsItsBaseAboutIt) {
  for (const bool byLine : {false, true}) {
    SCOPED_TRACE(byLine);
    StartBuilding();
    dragfig::Builder b(*doc);
    Point* v0 = b.Pt({0, 0});
    Point* v1 = b.On(b.Pt({4, 0}), b.Line(v0, b.Pt({8, 0}), 0));
    Point* a = b.Pt({0, 3});
    Droite* m = b.Line(a, b.Pt({2, 1}), 0);
    Point* v3 = b.On(b.Pt({1, 2}), m);
    b.Poly<Trap>({v0, v1, b.Pt({3, 2}), v3});
    const std::int64_t ids[] = {v3->id, a->id, m->id};
    Reopen();
    ASSERT_EQ(Broken(), "");
    Point* P = Get<Point>(ids[byLine ? 1 : 0]);
    EXPECT_EQ(Drag(P, P->Bpt + (byLine ? BasicPoint(0.3, 0.5) : BasicPoint(-0.5, 0.5))), 5);
    EXPECT_TRUE(Get<Droite>(ids[2])->OnOutline(Get<Point>(ids[0])->Bpt, false));
  }
}

TEST_F(DragPromises, ASquaresVertexDraggedCarriesTheRectangleOnItsSideOrDiagonal) {
  struct Case {
    const char* name;
    std::function<void(dragfig::Builder&, const std::vector<Point*>&)> make;
  };
  const Case cases[] = {
      {"rectangle on a side",
       [](auto& b, auto& v) { b.template Poly<Rect>({v[0], v[3], b.Pt({1, 2}), b.Pt({1, 0})}); }},
      {"rectangle on the diagonal",
       [](auto& b, auto& v) { b.template Poly<Rect>({v[0], v[2], b.Pt({2.5, 1.5}), b.Pt({0.5, -0.5})}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartBuilding();
    dragfig::Builder b(*doc);
    Shape* square = b.Drawn(3, 7, {{0, 0}, {2, 0}});
    ASSERT_EQ(square->Points.size(), 4u);
    c.make(b, square->Points);
    const std::int64_t id = square->Points[1]->id;
    Reopen();
    Point* B = Get<Point>(id);
    ASSERT_TRUE(Offered(B));
    EXPECT_EQ(Drag(B, B->Bpt + BasicPoint(0.3, 0.4)), 5);
  }
}

// --- Images and copies follow what they are made from.

TEST_F(DragPromises, AnImageOrACopyFollowsTheDragOfAConstrainedPolygonsVertex) {
  struct Case {
    const char* file;
    std::int64_t dragged;
    std::int64_t follower;
  };
  // The centre of a half turn that is a rhombus's vertex; a vertex of a
  // right triangle and its image by a translation; a right triangle and
  // its copy, the copy's vertex 7 being vertex 2's.
  const Case cases[] = {{"an-image-by-a-half-turn-about-a-rhombus-vertex.fkw", 1, 7},
                        {"an-image-of-a-right-triangles-vertex.fkw", 1, 8},
                        {"a-copy-of-a-right-triangle.fkw", 2, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    OpenCase(c.file);
    ASSERT_EQ(Broken(), "");
    Point* p = Get<Point>(c.dragged);
    Point* f = Get<Point>(c.follower);
    ASSERT_TRUE(p && f);
    const BasicPoint was = f->Bpt;
    ASSERT_TRUE(Offered(p));
    EXPECT_EQ(Drag(p, p->Bpt + BasicPoint(1.2, 0.9), 6), 6);
    EXPECT_GT(f->Bpt.Distance(was), 0.5);
    // Saved and read again, every relation holds.
    SaveAndReopen();
    EXPECT_EQ(Broken(), "");
  }
}

// A stretch on a quadrilateral whose vertex 0 is a square's, and the
// square's image: the drag of that vertex moves the support's sub-figure
// first, the images placed by the new map; then the square turns about its
// other vertices, and their images follow them too.
TEST_F(DragPromises, AnImageFollowsItsSourceMovedAfterTheTransformationsSupport) {
  dragfig::Builder b(*doc);
  Shape* square = b.Drawn(3, 7, {{0, 0}, {2, 0}});
  const std::shared_ptr<Transformation> t = b.Define(
      Transformation::Stretch, {{square->Points[0], -1}, {b.Pt({0, -3}), -1}, {b.Pt({4, -4}), -1}, {b.Pt({3, -1}), -1}});
  ASSERT_TRUE(t);
  ASSERT_TRUE(b.Apply(t.get(), square));
  const std::int64_t dragged = square->Points[0]->id;
  Reopen();
  ASSERT_EQ(Broken(), "");
  Point* p = Get<Point>(dragged);
  ASSERT_TRUE(Offered(p));
  EXPECT_EQ(Drag(p, p->Bpt + BasicPoint(0.6, -0.5)), 5);
}

// A half turn about the centre of a circle that also lies on a line, the
// line crossed by an older one: the reader lists the crossing on the line
// before the centre, and each point's transformations are read onto the
// point its element names, so the image's record finds its own.
TEST_F(DragPromises, AnImageByATurnAboutAPointListedOnTwoShapesReadsBack) {
  dragfig::Builder b(*doc);
  Point* centre = b.Pt({0, 1});
  b.Circle(centre, b.Pt({2, 1}));
  Droite* older = b.Line(b.Pt({1.5, -2}), b.Pt({1.5, 3}));
  Droite* line = b.Line(b.Pt({-3, 0.8}), b.Pt({3, 1.2}), 0);
  b.On(centre, line);
  b.On(b.Pt({1.5, 1.1}), line, older);
  const std::shared_ptr<Transformation> t = b.Define(Transformation::HalfTurn, {{centre, -1}});
  ASSERT_TRUE(t);
  Point* free = b.Pt({-2, 3});
  ASSERT_TRUE(b.Apply(t.get(), free));
  const std::int64_t id = free->id;
  Reopen();
  ASSERT_EQ(Broken(), "");
  Point* p = Get<Point>(id);
  ASSERT_TRUE(p);
  EXPECT_EQ(Drag(p, p->Bpt + BasicPoint(0.5, -0.5)), 5);
}

// A similarity on a quadrilateral of picks whose first is a point on a
// half-line and whose third is the half-line's second point: dragging
// that point, the quadrilateral's sub-figure gives the map, then the
// half-line's carries the point on it, the support's first vertex.  The
// map follows that move too, and the images with it.
TEST_F(DragPromises, AnImageFollowsASupportsVertexMovedAfterTheSupport) {
  dragfig::Builder b(*doc);
  Point* B = b.Pt({4, 0});
  Droite* h = b.Line(b.Pt({0, 0}), B, 1);
  Point* P = b.On(b.Pt({2, 0}), h);
  const std::shared_ptr<Transformation> t =
      b.Define(Transformation::Similarity, {{P, -1}, {b.Pt({3, 3}), -1}, {b.Pt({6, 2}), -1}, {B, -1}});
  ASSERT_TRUE(t);
  ASSERT_TRUE(b.Apply(t.get(), b.Pt({-2, 3})));
  const std::int64_t id = B->id;
  Reopen();
  ASSERT_EQ(Broken(), "");
  Point* p = Get<Point>(id);
  ASSERT_TRUE(Offered(p));
  EXPECT_EQ(Drag(p, p->Bpt + BasicPoint(0.6, 0.8)), 5);
}

// A point at X = 10^308 on a half-line: a step that would take it, or its
// place on the half-line, past the largest number is refused, so that the
// document can still be saved.
TEST_F(DragPromises, AStepThatWouldWriteNoNumberIsRefused) {
  OpenText(R"(<?xml version="1.0" encoding="UTF-8"?>
<KW Langage="Francais" Config="" Plans="1" NbrDec="2"><Objects>
<Form Id="0" Type="Repere" NrFam="-1" NrForm="0" Npts="0" Ncpts="0" Ori="0" Auto="4" IdGroupe="-1" Plan="0" Standard="0">
<Taille_Can W="640" H="870"/><Origine X="320" Y="435"/><IdX X="40" Y="0"/><IdY X="0" Y="-40"/><Hidden/></Form>
<Form Id="3" Type="DemiDroite" NrFam="1" NrForm="6" Npts="2" Ncpts="2" Ori="0" Auto="1" IdGroupe="-1" Plan="1" Standard="0" FigId="5"><Childs>
<Form Id="1" Type="Point" NrFam="0" NrForm="0" Auto="4" IdGroupe="-1" Plan="-1" Standard="0" FigId="5"><Coord X="-4" Y="-2"/></Form>
<Form Id="2" Type="Point" NrFam="0" NrForm="0" Auto="4" IdGroupe="-1" Plan="-1" Standard="0" FigId="5"><Coord X="-1" Y="0"/></Form>
<Form Id="4" Type="Point" NrFam="0" NrForm="1" Auto="4" IdGroupe="-1" Plan="-1" Standard="0" FigId="5"><Coord X="1e308" Y="2"/>
<PointSur><Form Id="3" NrCote="0" Location="2"/></PointSur></Form>
</Childs></Form></Objects></KW>)");
  Tool();
  for (const std::int64_t id : {1, 2}) {
    SCOPED_TRACE("point " + std::to_string(id));
    Point* p = Get<Point>(id);
    ASSERT_TRUE(p);
    testmouse::Drag(*Globals::can, p->Bpt, p->Bpt + BasicPoint(6, 4.2), 6);
    EXPECT_TRUE(doc->MakeXML().has_value());
  }
}

// --- The end of a step asks every image whose source or transformation's
// support moved, and every copy whose source moved, whether it stands at
// its map: one left off it refuses the step.

TEST_F(DragPromises, AStepThatLeavesAnImageOrACopyOffItsMapIsRefused) {
  struct Case {
    const char* what;
    bool copy;         // a copy, else an image by a half turn
    bool moveSupport;  // the half turn's centre moved, else the source
    bool follow;       // the follower moved to its new map
  };
  const std::vector<Case> cases = {
      {"an image whose source moved alone", false, false, false},
      {"an image whose centre moved alone", false, true, false},
      {"an image that followed its centre", false, true, true},
      {"a copy whose source moved alone", true, false, false},
      {"a copy that followed its source", true, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StartBuilding();
    dragfig::Builder b(*doc);
    Point* source = b.Pt({-2, 1});
    Point* centre = b.Pt({0, 0});
    Shape* follower = nullptr;
    if (k.copy) {
      follower = b.Copy(source, {3, 1});
    } else {
      const std::shared_ptr<Transformation> t = b.Define(Transformation::HalfTurn, {{centre, -1}});
      ASSERT_TRUE(t);
      follower = b.Apply(t.get(), source);
    }
    ASSERT_TRUE(follower);
    Point* f = follower->ThisPoint();
    ASSERT_EQ(Broken(), "");
    StepPromises step;
    Point* moved = k.moveSupport ? centre : source;
    moved->SetBpt(moved->Bpt + BasicPoint(0.5, 0.25));
    if (k.follow) f->SetBpt(k.copy ? f->Bpt + BasicPoint(0.5, 0.25) : f->Bpt + BasicPoint(1, 0.5));
    EXPECT_EQ(step.Kept(), k.follow);
  }
}

// --- A rhombus or a parallelogram whose dragged vertex crosses the
// diagonal its rule keeps: on it the rule has no triangle, and the shape
// turns and scales about its fixed vertex there, so every step follows.

TEST_F(DragPromises, ARhombusOrParallelogramsVertexCrossesTheDiagonalItsRuleKeeps) {
  for (const bool rhombus : {true, false}) {
    SCOPED_TRACE(rhombus ? "rhombus" : "parallelogram");
    StartBuilding();
    dragfig::Builder b(*doc);
    const BasicPoint d = rhombus ? BasicPoint(1, std::sqrt(3.0)) : BasicPoint(0.5, 1.5);
    std::vector<Point*> v{b.Pt({0, 0}), b.Pt({2, 0}), b.Pt(BasicPoint(2, 0) + d), b.Pt(d)};
    if (rhombus)
      b.Poly<Losange>(v);
    else
      b.Poly<Parallelogram>(v);
    const std::int64_t id = v[1]->id;
    Reopen();
    Point* B = Get<Point>(id);
    ASSERT_TRUE(Offered(B));
    // Across the diagonal from vertex 0 to vertex 2, in steps of a pixel.
    EXPECT_EQ(Drag(B, B->Bpt + BasicPoint(-0.9, 2.1), 36), 36);
  }
}

// --- A parallelogram whose dragged vertex crosses the line of the side its
// rule keeps goes through flat there: near flat the rule keeps its map, and
// every step follows.

TEST_F(DragPromises, AParallelogramsVertexDraggedAcrossItsKeptSideGoesThroughFlat) {
  dragfig::Builder b(*doc);
  std::vector<Point*> v{b.Pt({0, 0}), b.Pt({2, 0}), b.Pt({2.5, 1.602}), b.Pt({0.5, 1.602})};
  b.Poly<Parallelogram>(v);
  const std::int64_t id = v[1]->id;
  Reopen();
  Point* B = Get<Point>(id);
  ASSERT_TRUE(Offered(B));
  // In steps of two pixels: the twentieth lands 0.002 below the side's
  // line, flat but for less than a hundredth of the angle.
  EXPECT_EQ(Drag(B, B->Bpt + BasicPoint(0, 3.2), 40), 40);
  ExpectPoint(B->Bpt, 2, 3.2, 1e-9);
}

// --- A stretch fixes A and B and takes C onto D: with C on the line AB it
// has no map, and the images come back from infinity on the other side.
// A step that would take C across is refused: as C nears the line the
// images go far out (the map's own lever), but never to the other side.

TEST_F(DragPromises, AStretchsPointIsNotTakenAcrossTheLineOfItsFixedPoints) {
  dragfig::Builder b(*doc);
  Point* C = b.Pt({1, 1});
  const std::shared_ptr<Transformation> t =
      b.Define(Transformation::Stretch, {{b.Pt({0, 0}), -1}, {b.Pt({4, 0}), -1}, {C, -1}, {b.Pt({2.5, 2}), -1}});
  ASSERT_TRUE(t);
  Shape* image = b.Apply(t.get(), b.Pt({2, -1}));
  ASSERT_TRUE(image);
  const std::int64_t c = C->id, i = image->id;
  Reopen();
  Point* moved = Get<Point>(c);
  Point* follower = Get<Point>(i);
  ASSERT_TRUE(Offered(moved));
  Drag(moved, moved->Bpt + BasicPoint(0, -2), 20, [&] { EXPECT_LT(follower->Bpt.y, 0); });
  EXPECT_GT(moved->Bpt.y, 0);
}

// A similarity of two pairs turns as the direction from its first pick to
// its second: taking the second across the first in one step would turn
// the map, and throw the images, by a half turn.  That step is refused;
// steps that turn it less, however fast, are the map's own.
TEST_F(DragPromises, ASimilarityIsNotTurnedOverByItsPairPassingItsFirstPoint) {
  dragfig::Builder b(*doc);
  Point* B = b.Pt({1, 0});
  const std::shared_ptr<Transformation> t =
      b.Define(Transformation::Similarity, {{b.Pt({0, 0}), -1}, {B, -1}, {b.Pt({0, 3}), -1}, {b.Pt({1, 3}), -1}});
  ASSERT_TRUE(t);
  ASSERT_TRUE(b.Apply(t.get(), b.Pt({4, -2})));
  const std::int64_t id = B->id;
  Reopen();
  Point* p = Get<Point>(id);
  ASSERT_TRUE(Offered(p));
  Drag(p, {-1, 0.02}, 1);
  EXPECT_GT(p->Bpt.x, 0);
}

// --- An arc whose end lies on a line tangent to its circle: centre
// (0, 0), start (2, 0), end (0, 2) on y = 2.  Its start can be taken:
// outward the circle meets the line again and the end follows onto it;
// inward no circle meets the line, and those steps are refused.

TEST_F(DragPromises, AnArcsStartIsTakenWhenItsEndIsOnATangentLine) {
  // Whatever the trial's draws: some try inward first.
  for (int seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    StartBuilding();
    dragfig::Builder b(*doc);
    Point* S = b.Pt({2, 0});
    Point* E = b.Pt({0, 2});
    b.ArcOf(b.Pt({0, 0}), S, E);
    b.On(E, b.Line(b.Pt({-3, 2}), b.Pt({3, 2}), 0));
    const std::int64_t s = S->id, e = E->id;
    Reopen();
    App->r->Seed(seed);
    Point* start = Get<Point>(s);
    ASSERT_TRUE(Offered(start));
    EXPECT_EQ(Drag(start, {3, 0}), 5);
    ExpectPoint(Get<Point>(e)->Bpt, std::sqrt(5.0), 2, 1e-9);
  }
}

// --- Two constrained shapes on one vertex V, the shape updated first
// leaving V where the other's rule would keep it: a parallelogram whose
// vertex after V is dragged keeps V and moves a free vertex of its own;
// a trapezoid whose vertex V is dragged, also a rectangle's vertex, turns
// its base about V rather than take V off the place the rectangle gave it.

TEST_F(DragPromises, AVertexSharedWithAnotherConstrainedShapeIsLeftWhereThatShapeNeedsIt) {
  struct Case {
    const char* what;
    std::function<void(dragfig::Builder&, Point*)> make;
    BasicPoint V, dragged;
  };
  const std::vector<Case> cases = {
      {"a parallelogram and a trapezoid",
       [](dragfig::Builder& b, Point* V) {
         b.Poly<Parallelogram>({b.Pt({0, 0}), b.Pt({-0.6712442321711476, 2.785948753666747}), V,
                                b.Pt({2.8854380271956823, -0.43818597782634816})});
         b.Poly<Trap>({b.Pt({2.889848593266761, 1.3308249042806874}), b.Pt({1.0011898537538884, 1.4338838549546997}), V,
                       b.Pt({2.8311832349222845, 2.3140953467159564})});
       },
       {2.214193795024535, 2.347762775840399}, {2.8854380271956823, -0.43818597782634816}},
      {"a trapezoid and a rectangle",
       [](dragfig::Builder& b, Point* V) {
         b.Poly<Trap>({b.Pt({0, 0}), b.Pt({2.092283125298856, 0.7816153107863033}), V,
                       b.Pt({0.3298784545161275, -2.3537472748081236})});
         b.Poly<Rect>({b.Pt({2.292908595842097, 2.0366661373076043}), b.Pt({-0.08741792949229943, 0.45952607181718075}), V,
                       b.Pt({3.8698698915313106, -0.3433905765439311})});
       },
       {1.4895433661969137, -1.9205306420343544}, {1.4895433661969137, -1.9205306420343544}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartBuilding();
    dragfig::Builder b(*doc);
    Point* V = b.Pt(c.V);
    c.make(b, V);
    std::int64_t id = -1;
    for (Point* p : dragfig::Points(*doc))
      if (p->Bpt == c.dragged) id = p->id;
    Reopen();
    ASSERT_EQ(Broken(), "");
    Point* p = Get<Point>(id);
    ASSERT_TRUE(p);
    ASSERT_TRUE(Offered(p));
    EXPECT_EQ(Drag(p, p->Bpt + BasicPoint(0.4, 0.2)), 5);
  }
}

// --- A right triangle and its image by a translation along a segment:
// every point is taken, and the image follows.

TEST_F(DragPromises, EveryPointOfARightTriangleWithItsImageIsTaken) {
  dragfig::Builder b(*doc);
  Shape* t = b.Poly<TriangRect>({b.Pt({-3, 2}), b.Pt({-1, 2}), b.Pt({-1, 4})});
  Droite* along = b.Line(b.Pt({0, -3}), b.Pt({3, -2}));
  const std::shared_ptr<Transformation> tsf = b.Define(Transformation::Translation, {{along, -1}});
  ASSERT_TRUE(tsf);
  ASSERT_TRUE(b.Apply(tsf.get(), t));
  std::vector<std::int64_t> ids;
  for (Point* p : t->Points) ids.push_back(p->id);
  for (Point* p : along->Points) ids.push_back(p->id);
  EachTakenAndFollowed(ids, BasicPoint(0.3, -0.4));
}

// --- An arc whose end lies on a segment near its end: as the centre is
// dragged, the crossing that carries the end leaves the segment past its
// end.  The end does not jump to the crossing on the other side; those
// steps are refused.

TEST_F(DragPromises, AnArcsEndDoesNotJumpToTheFarCrossingWhenItsOwnLeavesTheSegment) {
  dragfig::Builder b(*doc);
  Point* C = b.Pt({0, 2});
  Point* E = b.Pt({1.5, 0});
  b.ArcOf(C, b.Pt({0, 4.5}), E);
  b.On(E, b.Line(b.Pt({-3, 0}), b.Pt({2.2, 0})));
  const std::int64_t c = C->id, e = E->id;
  Reopen();
  Point* centre = Get<Point>(c);
  Point* end = Get<Point>(e);
  ASSERT_TRUE(Offered(centre));
  Drag(centre, centre->Bpt + BasicPoint(1.2, 0), 12, [&] { EXPECT_GT(end->Bpt.x, 1); });
}

// The centre of an arc on a line through its start, a vertex of an
// equilateral triangle besides: the end dragged, the centre stands where the
// chord's bisector meets the line, which runs off as the chord turns square
// to the line and comes back from its other side.  The steps across are
// refused: the centre never comes back on the other side of the start.
TEST_F(DragPromises, AnArcsCentreOnALineThroughItsStartIsNotThrownAcrossWhenTheChordTurnsSquareToIt) {
  dragfig::Builder b(*doc);
  Shape* t = b.Drawn(3, 7, {{2, 0}, {3, -1.5}});
  ASSERT_TRUE(t);
  Point* C = t->Points[0];
  Point* S = b.Pt({0, 0});
  b.On(C, b.Line(b.Pt({-4, 0}), S, 0));
  Point* E = b.Pt({2, 2});
  b.ArcOf(C, S, E);
  const std::int64_t c = C->id, e = E->id;
  Reopen();
  ASSERT_EQ(Broken(), "");
  Point* centre = Get<Point>(c);
  Point* end = Get<Point>(e);
  ASSERT_TRUE(Offered(end));
  const int moved = Drag(end, {-1.5, 2}, 14, [&] { EXPECT_GT(centre->Bpt.x, 0); });
  EXPECT_GE(moved, 4);
}

// A rectangle's vertex carried across the neighbour its rule holds, alone
// or by an isosceles trapezoid on that side: the side turns over in the
// step, and the rectangle turns over with it; its far side stays near
// where it stood rather than be thrown to the other side of the side.
TEST_F(DragPromises, ARectanglesSideTurnedOverInAStepTurnsTheRectangleOverInPlace) {
  for (const bool trapezoid : {false, true}) {
    SCOPED_TRACE(trapezoid ? "by a trapezoid on its side" : "alone");
    StartBuilding();
    dragfig::Builder b(*doc);
    std::vector<Point*> r{b.Pt({0, -2}), b.Pt({0, 0}), b.Pt({2, 0}), b.Pt({2, -2})};
    b.Poly<Rect>(r);
    Point* dragged = r[2];
    BasicPoint to{-1.5, 0.05};
    if (trapezoid) {
      std::vector<Point*> t{r[2], r[1], b.Pt({0.4, 1}), b.Pt({1.6, 1})};
      b.Poly<TrapIso>(t);
      dragged = t[3];
      to = BasicPoint(-1.9, 1.05);
    }
    std::vector<std::int64_t> ids;
    for (Point* p : r) ids.push_back(p->id);
    const std::int64_t d = dragged->id;
    Reopen();
    ASSERT_EQ(Broken(), "");
    std::vector<Point*> v;
    for (const std::int64_t id : ids) v.push_back(Get<Point>(id));
    std::vector<BasicPoint> was;
    for (Point* p : v) was.push_back(p->Bpt);
    Point* held = Get<Point>(d);
    ASSERT_TRUE(Offered(held));
    EXPECT_GT(Drag(held, to, 10, [&] {
      for (std::size_t i = 0; i < v.size(); ++i) {
        EXPECT_LT(v[i]->Bpt.Distance(was[i]), 0.8) << "vertex " << i;
        was[i] = v[i]->Bpt;
      }
    }), 5);
  }
}

// A trapezoid's vertex near its base partner that is an arc's centre too:
// the mouse leads it off its base's line, as the arc placed it already;
// the other base follows, and every step is taken.
TEST_F(DragPromises, ATrapezoidsVertexNearItsPartnerThatCentresAnArcFollowsTheMouse) {
  dragfig::Builder b(*doc);
  std::vector<Point*> v{b.Pt({0, 0}), b.Pt({4, 0}), b.Pt({2, 2}), b.Pt({1.6, 2})};
  b.Poly<Trap>(v);
  b.ArcOf(v[2], b.Pt({3.5, 2}), b.Pt({2, 3.5}));
  const std::int64_t id = v[2]->id;
  Reopen();
  ASSERT_EQ(Broken(), "");
  Point* p = Get<Point>(id);
  ASSERT_TRUE(Offered(p));
  const BasicPoint to = p->Bpt + BasicPoint(0.2, 0.5);
  EXPECT_EQ(Drag(p, to), 5);
  // Where the mouse's last pixel puts it.
  ExpectPoint(p->Bpt, to.x, to.y, 0.03);
}

// A point on the image of a circle by a stretch or a shear, an ellipse: it
// is put on the ellipse, not on the circle of the image's centre through
// its radius point, and stays on it when the circle, the support of the
// map or the point itself is dragged, and when the document is read again.
TEST_F(DragPromises, APointOnTheEllipseImageOfACircleStaysOnTheEllipse) {
  for (const std::int64_t kind : {Transformation::Stretch, Transformation::Shear}) {
    SCOPED_TRACE(dragfig::detail::KindName(kind));
    StartBuilding();
    dragfig::Builder b(*doc);
    Point* A = b.Pt({-4, -3});
    Point* B = b.Pt({4, -3});
    Point* C = b.Pt({-3, -1});
    Point* D = b.Pt(kind == Transformation::Shear ? BasicPoint(3, -1) : BasicPoint(-2.5, 1));
    const std::shared_ptr<Transformation> t = b.Define(kind, {{A, -1}, {B, -1}, {C, -1}, {D, -1}});
    ASSERT_TRUE(t);
    Point* R = b.Pt({1.5, 1});
    Shape* circle = b.Circle(b.Pt({0, 1}), R);
    Shape* image = b.Apply(t.get(), circle);
    ASSERT_TRUE(image && dragfig::detail::Ellipse(image));
    // A place on the ellipse: the map of one on the circle.
    const std::optional<Matrix> m = dragfig::detail::Ellipse(image)->second.inv();
    Point* P = b.On(b.Pt(*m * BasicPoint(0, 2.5)), image);
    const std::int64_t ids[] = {R->id, D->id, P->id};
    Reopen();
    ASSERT_EQ(Broken(), "");
    for (const std::int64_t id : ids) {
      Point* p = Get<Point>(id);
      ASSERT_TRUE(Offered(p)) << id;
      EXPECT_EQ(Drag(p, p->Bpt + BasicPoint(0.5, 0.4)), 5) << id;
    }
    SaveAndReopen();
    EXPECT_EQ(Broken(), "");
  }
}

// A rhombus on a side of an image, whose two vertices there its map
// places: the two others are taken, and turn about the nearer image vertex.
TEST_F(DragPromises, ARhombusOnAnImagesSideHasItsOtherVerticesTaken) {
  dragfig::Builder b(*doc);
  Droite* s = b.Line(b.Pt({-4, -2}), b.Pt({-2, -2.5}));
  Droite* along = b.Line(b.Pt({0, -3}), b.Pt({3, -2}));
  const std::shared_ptr<Transformation> tsf = b.Define(Transformation::Translation, {{along, -1}});
  ASSERT_TRUE(tsf);
  Shape* image = b.Apply(tsf.get(), s);
  ASSERT_TRUE(image);
  Point* A = image->Points[1];
  Point* B = image->Points[0];
  const BasicPoint u = B->Bpt - A->Bpt;
  const BasicPoint d(u.x * std::cos(1.2) - u.y * std::sin(1.2), u.x * std::sin(1.2) + u.y * std::cos(1.2));
  Shape* r = b.Poly<Losange>({A, B, b.Pt(B->Bpt + d), b.Pt(A->Bpt + d)});
  EachTakenAndFollowed({r->Points[2]->id, r->Points[3]->id}, BasicPoint(0.3, -0.4));
}

// --- A rhombus two of whose vertices a rectangle places, a third held on
// a line through the second: that one slides on the line where the
// rhombus closes.

TEST_F(DragPromises, ARhombusVertexOnALineSlidesWhereTheRhombusCloses) {
  const double h = std::sqrt(3.0);
  struct Case {
    const char* what;
    // Of the rhombus's vertices, M and H are the rectangle's first two; A
    // is put on the line through H and A.
    std::size_t m, hh, a;
  };
  const std::vector<Case> cases = {
      {"the held vertex next to the dragged one", 0, 1, 2},
      {"the held vertex opposite the dragged one", 0, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartBuilding();
    dragfig::Builder b(*doc);
    std::vector<Point*> v;
    for (const BasicPoint& at : std::vector<BasicPoint>{{0, 0}, {2, 0}, {3, h}, {1, h}}) v.push_back(b.Pt(at));
    Point* M = v[c.m];
    Point* H = v[c.hh];
    const BasicPoint side = (H->Bpt - M->Bpt).VecNorPerp() * -2.0;
    b.Poly<Rect>({M, H, b.Pt(H->Bpt + side), b.Pt(M->Bpt + side)});
    Droite* line = b.Line(H, b.Pt(H->Bpt + (v[c.a]->Bpt - H->Bpt) * 2.0), 0);
    b.On(v[c.a], line);
    b.Poly<Losange>(v);
    EachTakenAndFollowed({M->id}, BasicPoint(0.3, -0.4));
  }
}

// --- A regular pentagon with two vertices on segments, one of them on a
// circle's outline too: the pentagon's rule places both on their segments,
// and the circle follows the one it passes through.

TEST_F(DragPromises, ACircleThroughAPolygonsVertexOnASegmentFollowsIt) {
  dragfig::Builder b(*doc);
  Shape* s = b.Drawn(4, 2, {{-2, 0}, {-1.5, -2}});
  ASSERT_TRUE(s);
  const auto across = [&](Point* v, const BasicPoint& d) { return b.Line(b.Pt(v->Bpt - d), b.Pt(v->Bpt + d)); };
  b.On(s->Points[1], across(s->Points[1], {0.6, 2}));
  b.On(s->Points[3], across(s->Points[3], {2, 0.8}));
  b.Circle(b.Pt({3, 3}), s->Points[1]);
  EachTakenAndFollowed({s->Points[0]->id}, BasicPoint(0.3, -0.4));
}

// --- A right triangle on the copy of a copied triangle's vertex that lies
// on a segment: the copy is held by its record, and the triangle's other
// vertices are taken and follow.

TEST_F(DragPromises, ARightTriangleOnACopyOfACopysVertexIsTaken) {
  dragfig::Builder b(*doc);
  Droite* seg = b.Line(b.Pt({-1, 1}), b.Pt({-3, 4}));
  Point* on = b.On(b.Pt({-2, 2.5}), seg);
  Shape* t = b.Poly<Triangle>({b.Pt({-4.9, 0.9}), b.Pt({-3, -0.4}), on});
  Shape* copy = b.Copy(t, {4, 0.7});
  ASSERT_TRUE(copy);
  Shape* again = b.Copy(copy->Points[2], {-1, 1.8});
  ASSERT_TRUE(again);
  Point* A = again->ThisPoint();
  const BasicPoint d(-1.5, -0.6);
  Point* B = b.Pt(A->Bpt + d);
  Shape* r = b.Poly<TriangRect>({A, B, b.Pt(B->Bpt + BasicPoint(-d.y, d.x) * 0.7)});
  EachTakenAndFollowed({r->Points[1]->id, r->Points[2]->id}, BasicPoint(0.3, -0.4));
}

// --- A right triangle on two vertices of a rhombus, its right angle on
// one of them: as the rhombus turns them both, the triangle follows both.

TEST_F(DragPromises, ARightTriangleOnTwoVerticesARhombusMovesFollowsBoth) {
  dragfig::Builder b(*doc);
  const double h = std::sqrt(3.0);
  std::vector<Point*> v;
  for (const BasicPoint& at : std::vector<BasicPoint>{{0, 0}, {2, 0}, {3, h}, {1, h}}) v.push_back(b.Pt(at));
  b.Poly<Losange>(v);
  const BasicPoint d = v[3]->Bpt - v[0]->Bpt;
  b.Poly<TriangRect>({v[0], v[3], b.Pt(v[3]->Bpt + BasicPoint(-d.y, d.x) * 0.8)});
  EachTakenAndFollowed({v[2]->id, v[1]->id}, BasicPoint(0.3, -0.4));
}

// --- Shapes that only hold a vertex where it stands, updated before the
// shape that has to move it: the step is walked again with that shape
// first, and the others follow where it puts the vertex.

TEST_F(DragPromises, ShapesThatOnlyHoldAVertexFollowTheShapeThatMovesIt) {
  // Each figure with the point dragged.
  const std::vector<Shared> cases = {
      // The line its vertex 0 lies on turns; vertices 1 and 3 carry a
      // perpendicular to another line and a parallel to that one.
      {"a regular pentagon on a line, with a perpendicular and a parallel on two vertices",
       [](dragfig::Builder& b) {
         Shape* s = b.Drawn(4, 2, {{-2, 0}, {-1.5, -2}});
         Point* v0 = s->Points[0];
         Droite* line = b.Line(b.Pt(v0->Bpt - BasicPoint(1, 2)), b.Pt(v0->Bpt + BasicPoint(1, 2)), 0);
         b.On(v0, line);
         Droite* base = b.Line(b.Pt({3, 3}), b.Pt({5, 4}), 0);
         Droite* perp = b.Through(s->Points[3], base, ConstructionCode::Perpendicular);
         b.Through(s->Points[1], perp, ConstructionCode::Parallel);
         return line->Points[1];
       }},
      // The rectangle on the dragged one's side moves its far vertex, the
      // apex of an isosceles triangle whose base has a vertex on a segment.
      {"two rectangles on one side, an isosceles triangle on the second",
       [](dragfig::Builder& b) {
         Point* A = b.Pt({4, -1.4});
         Point* B = b.Pt({0, -1.8});
         Point* D = b.Pt(A->Bpt + BasicPoint(-0.4, 4) * 0.6);
         Point* C = b.Pt(B->Bpt + (D->Bpt - A->Bpt));
         b.Poly<Rect>({A, B, C, D});
         const BasicPoint u = (D->Bpt - A->Bpt) * (1 / D->Bpt.Distance(A->Bpt));
         const BasicPoint w(u.y, -u.x);
         Point* E = b.Pt(D->Bpt + w * 1.2);
         Point* F = b.Pt(A->Bpt + w * 1.2);
         b.Poly<Rect>({A, D, E, F});
         Point* G = b.Pt({4.7, 0.3});
         b.On(G, b.Line(b.Pt(G->Bpt - BasicPoint(1.4, 0.7)), b.Pt(G->Bpt + BasicPoint(1.9, 1))));
         const double r = F->Bpt.Distance(G->Bpt);
         const BasicPoint H = F->Bpt + BasicPoint(1.6, 0.4) * (r / std::hypot(1.6, 0.4));
         b.Poly<TriangIso>({b.Pt(H), G, F});
         return C;
       }},
      // The square follows the dragged rectangle on one side: the rectangle
      // on another side, which the kinds alone put first, follows it.
      {"a square with a rectangle on each of two sides",
       [](dragfig::Builder& b) {
         Shape* sq = b.Drawn(3, 7, {{0, 0}, {2, 0.3}});
         const std::vector<Point*> v(sq->Points.begin(), sq->Points.begin() + 4);
         BasicPoint c;
         for (Point* p : v) c = c + p->Bpt / 4.0;
         // The rectangle on side p q, its other side r long, outside.
         const auto onSide = [&](Point* p, Point* q, double r) {
           const BasicPoint d = q->Bpt - p->Bpt;
           BasicPoint w = BasicPoint(-d.y, d.x) * (r / std::hypot(d.x, d.y));
           if ((p->Bpt + w - c).norme() < (p->Bpt - c).norme()) w = w * -1.0;
           Point* far = b.Pt(q->Bpt + w);
           b.Poly<Rect>({p, q, far, b.Pt(p->Bpt + w)});
           return far;
         };
         Point* dragged = onSide(v[0], v[3], 1.2);
         onSide(v[2], v[1], 0.8);
         return dragged;
       }},
      // The isosceles triangle on the equilateral one's side moves its apex,
      // the end of the right triangle's side at its right angle.
      {"an equilateral triangle, an isosceles one on its side, a right one on both",
       [](dragfig::Builder& b) {
         Shape* t = b.Drawn(4, 0, {{4.3, 0.1}, {4.4, -1.7}});
         Point* A = t->Points[0];
         Point* B = t->Points[1];
         const BasicPoint m = (A->Bpt + B->Bpt) / 2.0, d = B->Bpt - A->Bpt;
         Point* apex = b.Pt(m + BasicPoint(d.y, -d.x) * 0.8);
         b.Poly<TriangIso>({B, A, apex});
         const BasicPoint e = apex->Bpt - A->Bpt;
         b.Poly<TriangRect>({apex, A, b.Pt(A->Bpt + BasicPoint(-e.y, e.x) * 0.9)});
         return A;
       }},
  };
  for (const Shared& c : cases) {
    SCOPED_TRACE(c.what);
    StartBuilding();
    dragfig::Builder b(*doc);
    const std::int64_t id = c.build(b)->id;
    EachTakenAndFollowed({id}, BasicPoint(0.3, -0.4));
  }
}
