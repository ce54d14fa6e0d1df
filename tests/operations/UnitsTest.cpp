// The units of length and area: what may give them, the values they take,
// the resets, the records and their undo and redo.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Configuration.h"
#include "app/Dictionnaires.h"
#include "operations/EditingFixtures.h"
#include "operations/RecordElements.h"
#include "operations/Unit.h"
#include "platform/Graphics.h"
#include "platform/HeadlessPlatform.h"
#include "platform/XmlDocument.h"
#include "shapes/Arc.h"

namespace {

// Operations are made by kind and handed to the fixture, then clicked, hovered or painted. Tests
// carry identifiers over a Reopen and look the shapes up again, since pointers from before it are
// not used on the document afterwards.
class UnitsTest : public EditingWorld {
protected:
  // Kinds 0 and 1 wait for a click. Kinds 2 and 3 are resets, and calling this is enough to carry
  // them out, so the document has changed when it returns.
  Unit& Kind(std::int64_t type) {
    auto op = std::make_unique<Unit>();
    op->Constructor(type);
    return Own(std::move(op));
  }
  // A type 0 or 1 unit taken with a click at p.
  void Take(std::int64_t type, BasicPoint p) { Click(Kind(type), p); }
  // The text is set while painting, so the operation is painted on a small scrap surface before it
  // is read.
  std::string HelpLine(Unit& op) {
    op.Paint(*Headless().NewSurface(8, 8));
    return op.display;
  }
  // The square (0, 0), (4, 0), (4, 4), (0, 3): side 3 runs from (0, 3) to
  // the start, of length 3.
  Polygon* Quad() { return Poly({{0, 0}, {4, 0}, {4, 4}, {0, 3}}); }
};

// A shape that gives no unit leaves the defaults: length 1, no shape and side -1. The segment from
// (0, 0) to (3, 4) gives 5 with side 0, and the click at (0, 1.5) falls on the polygon's side 3,
// of length 3.
TEST_F(UnitsTest, WhatGivesTheUnitOfLength) {
  struct Case {
    const char* what;
    std::function<std::int64_t()> build;  // the unit shape expected, or -1
    BasicPoint at;
    double length;
    std::int64_t side;
  };
  const std::vector<Case> cases = {
      {"a segment", [&] { return Line({0, 0}, {3, 4})->id; }, {1.5, 2}, 5, 0},
      {"a polygon's side", [&] { return Quad()->id; }, {0, 1.5}, 3, 3},
      {"a line", [&] { Line({0, 0}, {3, 0}, 0); return std::int64_t{-1}; }, {1, 0}, 1, -1},
      {"a circle", [&] { Circ({0, 0}, {2, 0}); return std::int64_t{-1}; }, {0, 2}, 1, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StartBuilding();
    const std::int64_t expected = k.build();
    Reopen();
    Take(0, k.at);
    EXPECT_NEAR(doc->UL, k.length, 1e-9);
    EXPECT_EQ(doc->SHUL ? doc->SHUL->id : -1, expected);
    EXPECT_EQ(doc->IcotUL, k.side);
  }
}

TEST_F(UnitsTest, ACubesEdgeGivesItsLength) {
  Cube* cube = MakeCube({0, 0});
  // Edge 7, an inner edge, between two of its points.
  std::int64_t i = -1, j = -1;
  // The call fills i and j with the indices of the edge's two ends. Their places are copied before
  // the Reopen, and the click then goes to the middle of the edge.
  cube->GetiBipjBip(7, i, j);
  const BasicPoint a = cube->Points[static_cast<std::size_t>(i)]->Bpt, b = cube->Points[static_cast<std::size_t>(j)]->Bpt;
  Reopen();
  Click(Kind(0), (a + b) * 0.5);
  ASSERT_EQ(doc->SHUL, Get(cube->id));
  EXPECT_EQ(doc->IcotUL, 7);
  EXPECT_NEAR(doc->UL, Get(cube->id)->GetSide(7)->longueur(0), 1e-9);
  EXPECT_NEAR(doc->UL, a.Distance(b), 1e-9);
}

// The limit itself is excluded: 0.01 is refused and 0.0101 accepted.
TEST_F(UnitsTest, ASegmentOfAHundredthIsRefused) {
  Droite* tiny = Line({0, 0}, {0.01, 0});
  Droite* longer = Line({5, 0}, {5.0101, 0});
  Reopen();
  // Such segments lie under their own points: the candidate is given.
  for (Droite* s : {tiny, longer}) {
    Unit& op = Kind(0);
    op.CurrentHighlightedShape = Get(s->id);
    op.icot = 0;
    op.DoOperation();
  }
  EXPECT_EQ(doc->SHUL, Get(longer->id));
  EXPECT_NEAR(doc->UL, 0.0101, 1e-9);
  EXPECT_EQ(doc->IcotUL, 0);
  // The short segment is tried again now that a unit is set, to show that a refusal keeps the unit
  // in force instead of clearing it.
  Unit& op = Kind(0);
  op.CurrentHighlightedShape = Get(tiny->id);
  op.icot = 0;
  op.DoOperation();
  EXPECT_EQ(doc->SHUL, Get(longer->id));
}

// The triangle has base 4 and height 2, hence area 4, and the circle of radius 1 gives pi. The arc
// gives none, so the unit stays at 1 with no shape.
TEST_F(UnitsTest, WhatGivesTheUnitOfArea) {
  struct Case {
    const char* what;
    std::function<std::int64_t()> build;
    BasicPoint at;
    double area;
  };
  // The area's size; its sign is the shape's own.
  const std::vector<Case> cases = {
      {"a polygon", [&] { return Poly({{0, 0}, {4, 0}, {0, 2}})->id; }, {1, 0.5}, 4},
      {"a free circle", [&] { return Circ({0, 0}, {1, 0})->id; }, {0, 1}, M_PI},
      {"an arc", [&] { File(list().make<Arc>(Pt(0, 0), Pt(2, 0), Pt(0, 2))); return std::int64_t{-1}; },
       {std::sqrt(2.0), std::sqrt(2.0)}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StartBuilding();
    const std::int64_t expected = k.build();
    Reopen();
    Take(1, k.at);
    EXPECT_NEAR(std::fabs(doc->UA), k.area, 1e-9);
    EXPECT_EQ(doc->SHUA ? doc->SHUA->id : -1, expected);
    if (doc->SHUA) {
      // The sizes above are compared without sign, so this checks that the unit keeps the sign of
      // the shape's own area.
      EXPECT_EQ(doc->UA, doc->SHUA->aire());
    }
  }
}

// The point (1, 1) lies on the line y = 1 and inside the triangle, so both are under the mouse.
// The line must not hide the polygon by being met first.
TEST_F(UnitsTest, TheSecondOfTwoCandidatesIsKeptWhenTheFirstDoesNotQualify) {
  // A line across a polygon's inside: only the polygon gives an area.
  Polygon* t = Poly({{0, 0}, {4, 0}, {0, 4}});
  Line({-2, 1}, {6, 1}, 0);
  Reopen();
  Unit& op = Kind(1);
  Hover(op, {1, 1});
  EXPECT_EQ(op.CurrentHighlightedShape, Get(t->id));
}

// The takes build on one another, as each helper call ends with the unit taken again. The second
// therefore replaces the segment's unit, and its record has to name the segment as the old shape
// for the undo to return to.
TEST_F(UnitsTest, TakingAUnitIsUndoneAndRedone) {
  Polygon* q = Quad();
  Droite* s = Line({10, 0}, {13, 4});
  Reopen();
  // A segment's record names no side; its redo gives the side the do gave.
  ExpectUndoRedo([&] { Take(0, {11.5, 2}); });
  EXPECT_EQ(OwnRecord().GetAttribute("SHUL"), std::to_string(s->id));
  EXPECT_EQ(OwnRecord().GetAttribute("Type"), "0");
  EXPECT_FALSE(OwnRecord().HasAttribute("IcotUL"));
  EXPECT_EQ(doc->IcotUL, 0);
  ExpectUndoRedo([&] { Take(0, {0, 1.5}); });
  const XmlElement r = OwnRecord();
  EXPECT_EQ(r.GetAttribute("SHUL"), std::to_string(q->id));
  EXPECT_EQ(r.GetAttribute("IcotUL"), "3");
  EXPECT_EQ(records::ChildElement(r, 0).GetAttribute("OldSH"), std::to_string(s->id));
  ExpectUndoRedo([&] { Take(1, {1, 1}); });
  EXPECT_EQ(doc->SHUA, Get(q->id));
}

// A reset needs no click, so its effects are checked directly after it is made. Its record must
// hold the old side 3, because the shape alone would not tell the undo which of the polygon's
// sides gave the length.
TEST_F(UnitsTest, AResetActsAsItIsMadeAndItsUndoGivesTheSideBack) {
  Quad();
  Reopen();
  Take(0, {0, 1.5});
  ASSERT_EQ(doc->IcotUL, 3);
  const std::string before = Written();
  Unit& reset = Kind(2);
  EXPECT_EQ(doc->UL, 1);
  EXPECT_EQ(doc->SHUL, nullptr);
  EXPECT_EQ(doc->IcotUL, -1);
  EXPECT_TRUE(reset.Finished);
  const XmlElement r = OwnRecord();
  EXPECT_EQ(r.GetAttribute("Type"), "2");
  EXPECT_EQ(r.GetAttribute("Default"), "1");
  EXPECT_EQ(records::ChildElement(r, 0).GetAttribute("OldIcot"), "3");
  EXPECT_EQ(HelpLine(reset), "");
  doc->UndoLastOperation();
  EXPECT_EQ(Written(), before);
  EXPECT_EQ(doc->IcotUL, 3);
  EXPECT_NEAR(doc->UL, 3, 1e-9);
  // The first unit ever taken, undone, leaves none.
  doc->UndoLastOperation();
  EXPECT_EQ(doc->UL, 1);
  EXPECT_EQ(doc->SHUL, nullptr);
  EXPECT_EQ(doc->IcotUL, -1);
  // The area reset.
  Take(1, {1, 1});
  Kind(3);
  EXPECT_EQ(doc->UA, 1);
  EXPECT_EQ(doc->SHUA, nullptr);
  doc->UndoLastOperation();
  EXPECT_NE(doc->SHUA, nullptr);
}

TEST_F(UnitsTest, TheReplayMakesTheKindItsRecordNames) {
  Quad();
  Reopen();
  Take(0, {0, 1.5});
  XmlDocument x;
  // Each call loads into the same document, so an element from an earlier call is not to be used
  // after the next one.
  auto record = [&](const std::string& type) {
    EXPECT_TRUE(x.LoadXml("<Operation OpId=\"41\"><U Type=\"" + type +
                          "\"><OldValue OldSH=\"-1\" OldIcot=\"-1\"/></U></Operation>")
                    .Ok());
    return x.DocumentElement();
  };
  // A kind it does not know: nothing is reset, and its undo is refused.
  Unit* bad = dynamic_cast<Unit*>(doc->CreerOperation(record("7")));
  ASSERT_NE(bad, nullptr);
  bad->UndoOperation(x.DocumentElement());
  EXPECT_NEAR(doc->UL, 3, 1e-9);
  EXPECT_EQ(Headless().Messages().back(), Dictionnaires::Lookup("MsgNovalidFile"));
  // A reset made for the replay resets as it is made, and records nothing.
  const std::int64_t done = doc->TotalOperation;
  // With the flag up, making the operation counts as part of a replay: the reset still acts, but
  // the number of operations must not grow. The flag is lowered at once so that the checks run in
  // the normal state.
  doc->isaundoredo = true;
  Unit* reset = dynamic_cast<Unit*>(doc->CreerOperation(record("2")));
  doc->isaundoredo = false;
  ASSERT_NE(reset, nullptr);
  EXPECT_EQ(reset->Type, 2);
  EXPECT_EQ(doc->UL, 1);
  EXPECT_EQ(doc->SHUL, nullptr);
  EXPECT_EQ(doc->TotalOperation, done);
}

// The prompt asks for a shape until one is under the mouse, and then names that candidate as a
// question.
TEST_F(UnitsTest, TheHelpLine) {
  Line({0, 0}, {3, 0});
  Reopen();
  using namespace Dictionnaires;
  Unit& length = Kind(0);
  EXPECT_EQ(HelpLine(length), choose() + asegment());
  Hover(length, {1, 0});
  EXPECT_EQ(HelpLine(length), Lookup("thissegment") + " ?");
  Unit& area = Kind(1);
  EXPECT_EQ(HelpLine(area), choose() + aform());
}

// Each round undoes, damages the record that the redo will read, and expects the redo to leave
// both the text and the unit as the undo left them.
TEST_F(UnitsTest, UnitRecordsThatDoNotFitChangeNothing) {
  Quad();
  Reopen();
  Take(0, {0, 1.5});
  struct Case {
    const char* what;
    std::function<void(XmlElement&)> spoil;
  };
  const std::vector<Case> cases = {
      {"a kind that does not exist", [](XmlElement& r) { r.SetAttribute("Type", 7); }},
      {"a side the polygon lacks", [](XmlElement& r) { r.SetAttribute("IcotUL", 9); }},
      {"a shape that is gone", [](XmlElement& r) { r.SetAttribute("SHUL", 99); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    doc->UndoLastOperation();
    // The record after the current one is the next to be redone.
    XmlElement r = doc->Histo.Child(doc->CurrentOp + 1).FirstChild().AsElement();
    const std::string type = r.GetAttribute("Type"), side = r.GetAttribute("IcotUL"), shape = r.GetAttribute("SHUL");
    k.spoil(r);
    const std::string undone = Written();
    const double ul = doc->UL;
    doc->RedoLastOperation();
    EXPECT_EQ(Written(), undone);
    EXPECT_EQ(doc->UL, ul);
    EXPECT_EQ(Headless().Messages().back(), Dictionnaires::Lookup("MsgNovalidFile"));
    // The saved values go back so that each round has a single fault and the next one starts from
    // a sound record.
    r.SetAttribute("Type", type);
    r.SetAttribute("IcotUL", side);
    r.SetAttribute("SHUL", shape);
  }
}

}  // namespace
