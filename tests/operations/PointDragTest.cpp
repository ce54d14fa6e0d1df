// Dragging a point with the mouse, its history record with undo and the
// replayed redo, and the animation of a point along its support, all
// through the canvas's events on a saved and reopened figure page.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "MotionFixtures.h"
#include "app/Dictionnaires.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/LabList.h"
#include "operations/Modifier.h"
#include "operations/Ouvrir.h"
#include "platform/NumberText.h"
#include "platform/XmlDocument.h"
#include "platform/XmlNodeList.h"
#include "render/Etiq.h"
#include "support/GeometryExpect.h"
#include "support/SourceDir.h"
#include "transform/AnimTimer.h"
#include "transform/ModifTimer.h"

namespace {

using testgeo::ExpectPoint;

class PointDragTest : public MotionWorld {
protected:
  Modifier& Tool() {
    wnd->Modif_Action();
    auto* m = dynamic_cast<Modifier*>(doc->CurrentOperation);
    EXPECT_NE(m, nullptr);
    return *m;
  }
  XmlElement LastRecord() { return doc->Histo.Child(doc->Histo.ChildCount() - 1).AsElement(); }
  // A division point of the segment DE built by hand, in a figure of its own.
  Point* AddDivisionPoint() {
    Point* p = doc->TheObjects.make<Point>(BasicPoint(-20.0 / 3, -6));
    p->SetConstructedBy(S(segment), ConstructionCode::DivisionPoint);
    for (ConstructionInfo::Datum d : {ConstructionInfo::Datum(S(D)), ConstructionInfo::Datum(S(E)),
                                      ConstructionInfo::Datum(3.0), ConstructionInfo::Datum(1.0)})
      p->ConstructedBy->Data.push_back(d);
    p->EndConstruction();
    p->AddToFigure();
    doc->Addshape(p);
    return p;
  }
};

// --- Candidates and the drag.

TEST_F(PointDragTest, DraggingAVertexDeformsItsTriangleAndNothingElse) {
  Tool();
  Drag({4, 0}, {5, 1});
  ExpectPoint(P(B)->Bpt, 5, 1);
  ExpectPoint(P(A)->Bpt, 0, 0);
  ExpectPoint(P(C)->Bpt, 0, 3);
  EXPECT_EQ(Tri()->Points[1], P(B));
  ExpectPoint(P(Pc)->Bpt, -6, 2);
  // The operation stays current for the next drag.
  EXPECT_NE(dynamic_cast<Modifier*>(doc->CurrentOperation), nullptr);
  Drag({0, 3}, {0, 4});
  ExpectPoint(P(C)->Bpt, 0, 4);
  ExpectPoint(P(B)->Bpt, 5, 1);
}

TEST_F(PointDragTest, APointOnACircleStaysOnIt) {
  Tool();
  Drag({-6, 2}, {-6, 5});
  ExpectPoint(P(Pc)->Bpt, -6, 2);
  Drag({-6, 2}, {-3, 0});
  EXPECT_NEAR(P(Pc)->Bpt.Distance(P(O)->Bpt), 2, 1e-9);
  EXPECT_NEAR(P(Pc)->Bpt.y, 0, 1e-9);
  // Dragging the radius point resizes the circle and takes the point along.
  Drag({-4, 0}, {-2, 0});
  EXPECT_NEAR(P(Pc)->Bpt.Distance(P(O)->Bpt), 4, 1e-9);
}

TEST_F(PointDragTest, OnlyPointsThatCanMoveAreOffered) {
  // The hand-written page: a segment with a point on it and its midpoint,
  // a point and its image by a half-turn.
  doc->CurrentOperation = nullptr;
  Ouvrir open{FolderItem(testworld::DataFile("document/Liens.fkw"))};
  ASSERT_TRUE(open.Opened) << open.Reason;
  doc = Globals::CurrentContent;
  can->Rep = Axes();
  Tool();
  struct Case {
    const char* what;
    BasicPoint at;
    std::int64_t offered;  // -1: none
  };
  const Case cases[] = {
      {"a free end of the segment", {0, 0}, 1},
      {"a point on the segment", {1, 0}, 4},
      {"the segment's midpoint", {2, 0}, -1},
      {"the image of a point", {4, 5}, -1},
      {"the point that has an image", {6, 5}, 7},
      {"no point", {3, -3}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hover(c.at);
    Operation* op = doc->CurrentOperation;
    Shape* h = op->CurrentHighlightedShape;
    if (c.offered < 0)
      EXPECT_EQ(h, nullptr);
    else
      EXPECT_EQ(h, S(c.offered));
  }
  // Pressing a refused point and dragging moves nothing.
  Drag({2, 0}, {2, 2});
  ExpectPoint(P(5)->Bpt, 2, 0);
}

// The trial move that decides whether a point is offered puts everything
// back, also where it ran through constrained shapes, sub-figures and
// labelled vertices: on every shipped figure, hovering each point leaves
// every position bit for bit, and the document written, as they were.
TEST_F(PointDragTest, AHoverLeavesEveryPositionAndTheWrittenDocumentAsTheyWere) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(testworld::SourceDir() / "resources"))
    if (e.path().extension() == ".fkw") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());
  // Every point of the document, in document order, with the bits of its
  // position and of its label's place (drawn, not written).
  using Bits = std::vector<std::uint64_t>;
  auto positions = [&] {
    std::vector<std::pair<Point*, Bits>> all;
    auto bits = [](const BasicPoint& b) { return Bits{std::bit_cast<std::uint64_t>(b.x), std::bit_cast<std::uint64_t>(b.y)}; };
    auto add = [&](Shape* s) {
      auto* p = dynamic_cast<Point*>(s);
      if (!p) return;
      Bits b = bits(p->Bpt);
      if (p->Labs() && p->Labs()->count() > 0 && p->Labs()->item(0) && p->Labs()->item(0)->Position) {
        const Bits l = bits(*p->Labs()->item(0)->Position);
        b.insert(b.end(), l.begin(), l.end());
      }
      all.emplace_back(p, b);
    };
    for (std::int64_t i = 0; i < doc->TheObjects.count(); ++i) {
      Shape* s = doc->TheObjects.item(i);
      if (!s) continue;
      add(s);
      for (Point* c : s->Childs) add(c);
      for (Shape* c : s->ConstructedShapes) add(c);
    }
    return all;
  };
  auto written = [&] {
    auto x = doc->MakeXML();
    return x ? x->ToString() : std::string();
  };
  std::int64_t offered = 0;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    doc->CurrentOperation = nullptr;
    Ouvrir open{FolderItem(file)};
    ASSERT_TRUE(open.Opened) << open.Reason;
    doc = Globals::CurrentContent;
    can->Rep = Axes();
    Modifier& m = Tool();
    const std::string before = written();
    const auto at = positions();
    for (const auto& [p, _] : at) {
      const std::int64_t id = p->id;
      SCOPED_TRACE(id);
      // The document's own view: its axes place the points.
      const BasicPoint px = Shown(p->Bpt);
      can->Event_MouseMove(2, 2);
      can->Event_MouseMove(static_cast<int>(std::lround(px.x)), static_cast<int>(std::lround(px.y)));
      offered += m.CurrentHighlightedShape == p ? 1 : 0;
      ASSERT_EQ(positions(), at);
    }
    EXPECT_EQ(written(), before);
  }
  // The trial ran: many points were offered.
  EXPECT_GT(offered, 100);
}

// The trial over a point orders its figures; the press on it takes them
// in that order, unless the figures changed in between: a division point
// of the segment built after the trial is gathered by the press.
TEST_F(PointDragTest, ThePressTakesTheFiguresItsTrialOrderedUnlessTheyChangedSince) {
  Modifier& m = Tool();
  auto order = [&] {
    std::vector<Figure*> figures;
    for (const std::int64_t i : m.Figs.Index()) figures.push_back(m.Figs.item(i));
    return figures;
  };
  Hover({-8, -6});
  ASSERT_EQ(m.CurrentHighlightedShape, P(D));
  const std::vector<Figure*> tried = order();
  ASSERT_FALSE(tried.empty());
  can->Event_MouseDown(PxX(-8), PxY(-6));
  EXPECT_EQ(order(), tried);
  can->Event_MouseUp(PxX(-8), PxY(-6));
  Hover({-8, -6});
  ASSERT_EQ(m.CurrentHighlightedShape, P(D));
  Point* third = AddDivisionPoint();
  ASSERT_NE(third->Fig, nullptr);
  ASSERT_NE(third->Fig, P(D)->Fig);
  can->Event_MouseDown(PxX(-8), PxY(-6));
  EXPECT_NE(m.Figs.GetPosition(third->Fig), -1);
  EXPECT_EQ(m.Figs.count(), static_cast<std::int64_t>(tried.size()) + 1);
  can->Event_MouseUp(PxX(-8), PxY(-6));
}

// A trial over another point of the figure the last trial ordered takes
// the figures in the order a first trial over that point makes, while they
// have not changed; over a point of another figure, or once a division
// point of the segment is built, it gathers them anew (the division point
// built by hand leaves the segment's ends refused, but gathered).
TEST_F(PointDragTest, ATrialOverAnotherPointOfTheFigureTakesTheOrderAFirstTrialMakes) {
  const auto trial = [&](std::int64_t id, bool offered = true) {
    Hover(P(id)->Bpt);
    auto* m = dynamic_cast<Modifier*>(doc->CurrentOperation);
    EXPECT_EQ(m->CurrentHighlightedShape == P(id), offered) << id;
    std::vector<Figure*> figures;
    for (const std::int64_t i : m->Figs.Index()) figures.push_back(m->Figs.item(i));
    return figures;
  };
  std::vector<Figure*> first[2];
  for (int k = 0; k < 2; ++k) {
    Tool();
    first[k] = trial(k == 0 ? D : E);
    ASSERT_FALSE(first[k].empty());
    ASSERT_EQ(first[k].front(), P(D)->Fig);
  }
  Tool();
  ASSERT_NE(trial(A).front(), P(D)->Fig);
  EXPECT_EQ(trial(D), first[0]);
  EXPECT_EQ(trial(E), first[1]);
  Point* third = AddDivisionPoint();
  ASSERT_NE(third->Fig, P(D)->Fig);
  const std::vector<Figure*> after = trial(D, false);
  EXPECT_NE(std::find(after.begin(), after.end(), third->Fig), after.end());
  EXPECT_EQ(after.size(), first[0].size() + 1);
}

TEST_F(PointDragTest, AStepShorterThanAHundredthOfAUnitMovesNothing) {
  Modifier& m = Tool();
  Hover({0, 0});
  can->Event_MouseDown(PxX(0), PxY(0));
  m.CompleteOperation(BasicPoint(0.009, 0));
  ExpectPoint(P(A)->Bpt, 0, 0);
  m.CompleteOperation(BasicPoint(0.01, 0));
  ExpectPoint(P(A)->Bpt, 0.01, 0);
  // The threshold is measured from the last step carried out.
  m.CompleteOperation(BasicPoint(0.019, 0));
  ExpectPoint(P(A)->Bpt, 0.01, 0);
  can->Event_MouseUp(PxX(0), PxY(0));
}

TEST_F(PointDragTest, APressOnEmptyCanvasOrWhileATimerRunsMovesNothing) {
  Tool();
  const std::int64_t records = doc->Histo.ChildCount();
  Drag({2, 5}, {3, 6});
  ExpectPoint(P(A)->Bpt, 0, 0);
  EXPECT_EQ(doc->Histo.ChildCount(), records);
  EXPECT_EQ(Axes()->origine.x, 400);
  // A press is not handed on while a timer runs.
  Globals::dret = std::make_unique<Timer>();
  Drag({4, 0}, {6, 0});
  ExpectPoint(P(B)->Bpt, 4, 0);
}

TEST_F(PointDragTest, TheEndOfAnAlmostClosedArcIsTurnedAwayAtThePress) {
  // The arc closed to half a degree from its start.
  const double half = M_PI / 360;
  P(U)->MoveTo(BasicPoint(6 + 2 * std::cos(half), -6 + 2 * std::sin(half)));
  S(arc)->computearcangle();
  S(arc)->updatecoord();
  ASSERT_LT(S(arc)->ArcAngle, M_PI / 180);
  Modifier& m = Tool();
  const BasicPoint u = P(U)->Bpt;
  Hover(u);
  // The arc's start lies under the mouse too: the wheel goes to its end.
  ASSERT_EQ(m.nobj, 2);
  if (m.CurrentHighlightedShape != P(U)) can->Event_MouseWheel(PxX(u.x), PxY(u.y), 0, 1);
  ASSERT_EQ(m.CurrentHighlightedShape, P(U));
  can->Event_MouseDown(PxX(u.x), PxY(u.y));
  // Two degrees further round the centre, before any drag.
  ExpectPoint(P(U)->Bpt, 6 + 2 * std::cos(half + M_PI / 90), -6 + 2 * std::sin(half + M_PI / 90), 1e-9);
  can->Event_MouseUp(PxX(u.x), PxY(u.y));
}

// --- The record, undo and redo.

TEST_F(PointDragTest, TheDragIsRecordedAndUndoneAndRedone) {
  Tool();
  Drag({4, 0}, {5, 1});
  const std::int64_t records = doc->Histo.ChildCount();
  XmlElement rec = LastRecord();
  XmlElement own = rec.FirstDescendant(Dictionnaires::Lookup("Modify"));
  ASSERT_FALSE(own.IsNull());
  // The point's element carries the recorded start and end.
  XmlElement pt = own.FirstDescendant(Dictionnaires::Lookup("Form"));
  ASSERT_FALSE(pt.IsNull());
  EXPECT_EQ(Val(pt.GetAttribute("Id")), B);
  EXPECT_EQ(Val(pt.GetAttribute("SX")), 4);
  EXPECT_EQ(Val(pt.GetAttribute("EX")), 5);
  EXPECT_EQ(Val(pt.GetAttribute("EY")), 1);
  EXPECT_FALSE(own.HasAttribute("Animation"));
  EXPECT_FALSE(rec.FirstDescendant("MovedFigures").IsNull());
  EXPECT_FALSE(rec.FirstDescendant("ModifiedFigures").IsNull());

  doc->CurrentOperation = nullptr;
  doc->UndoLastOperation();
  ExpectPoint(P(B)->Bpt, 4, 0);
  Globals::Config->Trace = false;
  doc->RedoLastOperation();
  EXPECT_EQ(Globals::dret, nullptr);
  ExpectPoint(P(B)->Bpt, 5, 1);
  ExpectPoint(P(A)->Bpt, 0, 0);
  // Neither the undo nor the redo made a record.
  EXPECT_EQ(doc->Histo.ChildCount(), records);
}

TEST_F(PointDragTest, ARedoWithTraceOnIsReplayedInSixtyStepsOnTheStraightPath) {
  Tool();
  // Out along one way, back another: the replay takes the straight path.
  Hover({4, 0});
  can->Event_MouseDown(PxX(4), PxY(0));
  for (BasicPoint q : {BasicPoint(4, 2), BasicPoint(6, 2), BasicPoint(7, 0)}) can->Event_MouseDrag(PxX(q.x), PxY(q.y));
  can->Event_MouseUp(PxX(7), PxY(0));
  ExpectPoint(P(B)->Bpt, 7, 0);
  const std::int64_t records = doc->Histo.ChildCount();
  doc->CurrentOperation = nullptr;
  doc->UndoLastOperation();
  ExpectPoint(P(B)->Bpt, 4, 0);

  doc->RedoLastOperation();
  ASSERT_NE(dynamic_cast<ModifTimer*>(Globals::dret.get()), nullptr);
  EXPECT_TRUE(doc->isaundoredo);
  EXPECT_EQ(can->MouseCursor, CustomCanvas1::Cursor::Wait);
  Ticks(30, 50);
  ExpectPoint(P(B)->Bpt, 5.5, 0, 1e-9);
  // A click during the replay starts nothing.
  Drag({0, 3}, {1, 3});
  ExpectPoint(P(C)->Bpt, 0, 3);
  Ticks(29, 50);
  EXPECT_NE(Globals::dret, nullptr);
  Ticks(1, 50);
  EXPECT_EQ(Globals::dret, nullptr);
  EXPECT_EQ(Clock().RunningTimers(), 0);
  ExpectPoint(P(B)->Bpt, 7, 0, 1e-9);
  EXPECT_FALSE(doc->isaundoredo);
  EXPECT_EQ(can->MouseCursor, CustomCanvas1::Cursor::Arrow);
  EXPECT_EQ(doc->Histo.ChildCount(), records);
}

TEST_F(PointDragTest, AShortDragIsRedoneAtOnceEvenWithTraceOn) {
  Tool();
  // 0.56 units: a sixtieth is under 0.01.
  Drag({4, 0}, {4.56, 0}, 3);
  ExpectPoint(P(B)->Bpt, 4.56, 0);
  doc->CurrentOperation = nullptr;
  doc->UndoLastOperation();
  doc->RedoLastOperation();
  EXPECT_EQ(Globals::dret, nullptr);
  ExpectPoint(P(B)->Bpt, 4.56, 0);
}

TEST_F(PointDragTest, ARedoDetachesThePointFromTheSupportItLeftAndTheReattachPutsItBack) {
  // A record of Qs dragged off the segment to (-6, -8), written by hand.
  XmlDocument x;
  auto el = [&](const std::string& name) { return x.CreateElement(name); };
  XmlElement entry = el("Operation");
  XmlElement own = el(Dictionnaires::Lookup("Modify"));
  XmlElement pt = el(Dictionnaires::Lookup("Form"));
  pt.SetAttribute("Id", Qs);
  pt.SetAttribute("SX", -6.0);
  pt.SetAttribute("SY", -6.0);
  pt.SetAttribute("EX", -6.0);
  pt.SetAttribute("EY", -8.0);
  own.AppendChild(pt);
  entry.AppendChild(own);
  XmlElement states = el("ModifiedFigures");
  for (const char* when : {"Before", "After"}) {
    XmlElement state = el(when);
    state.SetAttribute("Id", Qs);
    XmlElement sur = el("PtSur");
    if (std::string(when) == "Before") {
      XmlElement on = el(Dictionnaires::Lookup("Form"));
      on.SetAttribute("Id", segment);
      on.SetAttribute("Location", 0.5);
      on.SetAttribute("Numside", 0.0);
      sur.AppendChild(on);
    }
    state.AppendChild(sur);
    state.AppendChild(el("Parents"));
    states.AppendChild(state);
  }
  entry.AppendChild(states);

  Globals::Config->Trace = false;
  auto m = Operation::Make<Modifier>();
  doc->isaundoredo = true;
  Point* q = P(Qs);
  ASSERT_NE(q, nullptr);
  m->RedoOperation(entry);
  EXPECT_TRUE(!q->PointSur() || q->PointSur()->count() == 0);
  EXPECT_EQ(q->forme, 0);
  ExpectPoint(q->Bpt, -6, -8);
  m->AccrocherInitial(q, entry);
  ASSERT_TRUE(q->PointSur());
  ASSERT_EQ(q->PointSur()->count(), 1);
  EXPECT_EQ(q->PointSur()->item(0), S(segment));
  EXPECT_EQ(P(Qs), q);
}

// --- The animation.

class PointAnimationTest : public PointDragTest {
protected:
  void Animate(BasicPoint at) {
    wnd->Anim_Action();
    Hover(at);
    can->Event_MouseDown(PxX(at.x), PxY(at.y));
    can->Event_MouseUp(PxX(at.x), PxY(at.y));
  }
};

TEST_F(PointAnimationTest, APointOnACircleTurnsOnceIn188TicksTheWayOfTheCircle) {
  for (int ori : {1, -1}) {
    SCOPED_TRACE(ori);
    S(circle)->Ori = ori;
    Animate({-6, 2});
    ASSERT_NE(dynamic_cast<AnimTimer*>(Globals::dret.get()), nullptr);
    // The period is 100 ms.
    Clock().AdvanceTimers(99);
    ExpectPoint(P(Pc)->Bpt, -6, 2);
    Clock().AdvanceTimers(1);
    Ticks(46, 100);
    // A quarter turn: to the left of the centre one way, to the right the
    // other.
    ExpectPoint(P(Pc)->Bpt, -6 - 2 * ori, 0, 1e-6);
    Ticks(141, 100);
    ExpectPoint(P(Pc)->Bpt, -6, 2, 1e-6);
    ContextualClick();
    ExpectPoint(P(Pc)->Bpt, -6, 2, 1e-6);
  }
}

TEST_F(PointAnimationTest, APointOnASegmentRunsToItsEndThenEachPassFromItsStart) {
  // 2 units from the second end: 60 ticks for the first pass.
  Animate({-6, -6});
  Ticks(59, 100);
  EXPECT_LT(P(Qs)->Bpt.x, -4 - 1e-6);
  Ticks(1, 100);
  ExpectPoint(P(Qs)->Bpt, -4, -6, 1e-6);
  Ticks(1, 100);
  ExpectPoint(P(Qs)->Bpt, -8 + 4.0 / 60, -6, 1e-6);
  Ticks(59, 100);
  ExpectPoint(P(Qs)->Bpt, -4, -6, 1e-6);
  // The segment's figure follows nothing else: its ends stay.
  ExpectPoint(P(D)->Bpt, -8, -6);
  ExpectPoint(P(E)->Bpt, -4, -6);
}

// The point runs along its arc: 60 ticks take it to the arc's end, and the
// next pass starts from the arc's start.
TEST_F(PointAnimationTest, APointOnAnArcRunsToItsEndIn60TicksThenFromItsStart) {
  Animate(P(Va)->Bpt);
  ASSERT_NE(dynamic_cast<AnimTimer*>(Globals::dret.get()), nullptr);
  // From pi/8 about K(6, -6) to a quarter turn: half way at 5 pi/16.
  Ticks(30, 100);
  ExpectPoint(P(Va)->Bpt, 6 + 2 * std::cos(5 * M_PI / 16), -6 + 2 * std::sin(5 * M_PI / 16), 1e-6);
  Ticks(29, 100);
  EXPECT_GT(P(Va)->Bpt.x, 6 + 1e-3);
  Ticks(1, 100);
  ExpectPoint(P(Va)->Bpt, 6, -4, 1e-6);
  // A sixtieth of the arc past its start, and at its end after 60 ticks.
  Ticks(1, 100);
  ExpectPoint(P(Va)->Bpt, 6 + 2 * std::cos(M_PI / 120), -6 + 2 * std::sin(M_PI / 120), 1e-6);
  Ticks(59, 100);
  ExpectPoint(P(Va)->Bpt, 6, -4, 1e-6);
  // The arc's figure follows nothing else: its points stay.
  ExpectPoint(P(Sa)->Bpt, 8, -6);
  ExpectPoint(P(U)->Bpt, 6, -4);
}

// An arc across the polar angle 0, from -pi/4 to pi/4 about K: the point at
// -pi/8 runs the way of the arc to its end, never round the other way.
TEST_F(PointAnimationTest, APointOnAnArcAcrossTheAngleZeroRunsTheArcsWay) {
  S(arc)->Fig->Move(RotationMatrix(P(K)->Bpt, -M_PI / 4));
  S(arc)->computearcangle();
  Animate(P(Va)->Bpt);
  ASSERT_NE(dynamic_cast<AnimTimer*>(Globals::dret.get()), nullptr);
  Ticks(20, 100);
  ExpectPoint(P(Va)->Bpt, 6 + 2 * std::cos(0), -6 + 2 * std::sin(0), 1e-6);
  Ticks(40, 100);
  ExpectPoint(P(Va)->Bpt, 6 + 2 * std::cos(M_PI / 4), -6 + 2 * std::sin(M_PI / 4), 1e-6);
}

TEST_F(PointAnimationTest, OnlyAPointOnOneShapeAnimates) {
  for (BasicPoint at : {BasicPoint(8, 6), BasicPoint(0, 0)}) {
    Animate(at);
    EXPECT_EQ(Globals::dret, nullptr);
  }
  EXPECT_TRUE(wnd->drapanim);
  // In animation mode a press drags nothing.
  Drag({4, 0}, {5, 1});
  ExpectPoint(P(B)->Bpt, 4, 0);
}

TEST_F(PointAnimationTest, TheTimerKeepsItsOperationWhenTheButtonIsPressedAgain) {
  Animate({-6, -6});
  Operation* first = doc->CurrentOperation;
  wnd->Anim_Action();
  EXPECT_NE(doc->CurrentOperation, first);
  Ticks(60, 100);
  ExpectPoint(P(Qs)->Bpt, -4, -6, 1e-6);
}

TEST_F(PointAnimationTest, AContextualClickEndsTheAnimationMode) {
  Animate({-6, -6});
  Ticks(10, 100);
  const BasicPoint at = P(Qs)->Bpt;
  ContextualClick();
  EXPECT_FALSE(wnd->drapanim);
  EXPECT_EQ(doc->CurrentOperation, nullptr);
  EXPECT_EQ(Globals::dret, nullptr);
  EXPECT_EQ(Clock().RunningTimers(), 0);
  Ticks(20, 100);
  ExpectPoint(P(Qs)->Bpt, at.x, at.y);
  EXPECT_EQ(can->MouseCursor, CustomCanvas1::Cursor::Arrow);
}

}  // namespace
