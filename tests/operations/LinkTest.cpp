// Linking shapes into groups and unlinking them: the target group, merges
// and the renumbering they bring, points that link their shapes, the limit
// of two groups, the records, and undo and redo through the history.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Dictionnaires.h"
#include "operations/EditingFixtures.h"
#include "operations/Delete.h"
#include "operations/Delier.h"
#include "operations/Identifier.h"
#include "operations/Lier.h"
#include "platform/HeadlessPlatform.h"

namespace {

class LinkTest : public EditingWorld {
protected:
  // Segments s[i] from (3i, 0) to (3i + 1, 0), and a triangle whose vertex
  // (0, 5) is also the end of a segment.
  void Build(int segments) {
    for (int i = 0; i < segments; ++i) seg.push_back(Line({3.0 * i, 0}, {3.0 * i + 1, 0})->id);
    Polygon* t = Poly({{0, 5}, {2, 5}, {0, 7}});
    tri = t->id;
    corner = t->Points[0]->id;
    tail = LineOn(t->Points[0], Pt(-3, 5))->id;
    Reopen();
  }
  static BasicPoint On(int i) { return {3.0 * i + 0.5, 0}; }
  // One group per list, each made by its own link operation.
  void Groups(const std::vector<std::vector<int>>& groups) {
    for (const auto& members : groups) {
      Lier& op = Install<Lier>();
      for (int i : members) Click(op, On(i));
    }
  }
  std::int64_t Group(std::int64_t id) { return Get(id)->IDGroupe; }
  std::vector<std::int64_t> Members(std::int64_t n) {
    std::vector<std::int64_t> out;
    const ObjectsList& g = *list().Groupes()[static_cast<std::size_t>(n)];
    for (std::int64_t i = 0; i < g.count(); ++i) out.push_back(g.item(i)->id);
    return out;
  }
  std::int64_t GroupCount() { return static_cast<std::int64_t>(list().Groupes().size()); }

  std::vector<std::int64_t> seg;
  std::int64_t tri = 0, corner = 0, tail = 0;
};

// --- Linking

TEST_F(LinkTest, AFirstClickOnAnUngroupedShapeMakesANewGroup) {
  Build(3);
  Groups({{0}, {1}});
  ASSERT_EQ(GroupCount(), 2);
  ExpectUndoRedo([&] { Click(Install<Lier>(), On(2)); });
  EXPECT_EQ(Group(seg[2]), 2);
  EXPECT_EQ(Members(2), (std::vector<std::int64_t>{seg[2]}));
  const XmlElement r = OwnRecord();
  EXPECT_EQ(r.GetAttribute("IdGroupe"), "2");
  EXPECT_EQ(r.GetAttribute("Fusion"), "-1");
  EXPECT_EQ(r.GetAttribute("Prem"), "1");
  doc->UndoLastOperation();
  EXPECT_EQ(Group(seg[2]), -1);
  EXPECT_EQ(GroupCount(), 2);
}

TEST_F(LinkTest, AFirstClickOnAGroupedShapeOnlyChoosesTheTarget) {
  Build(4);
  Groups({{0, 1}});
  const std::int64_t done = doc->TotalOperation;
  Lier& op = Install<Lier>();
  Click(op, On(0));
  EXPECT_EQ(op.NumList, 0);
  EXPECT_TRUE(op.listids.empty());
  EXPECT_EQ(doc->TotalOperation, done);
  // The next click adds to it in the operation's first record; the
  // second record has no "Prem".
  Click(op, On(2));
  EXPECT_EQ(Group(seg[2]), 0);
  EXPECT_EQ(OwnRecord().GetAttribute("Fusion"), "-1");
  EXPECT_EQ(OwnRecord().GetAttribute("Prem"), "1");
  ExpectUndoRedo([&] { Click(op, On(3)); });
  EXPECT_EQ(Group(seg[3]), 0);
  EXPECT_EQ(OwnRecord().GetAttribute("Prem"), "");
}

TEST_F(LinkTest, MergingAGroupRenumbersTheLaterOnes) {
  Build(6);
  Groups({{0}, {1}, {2}, {3}, {4}});
  Lier& op = Install<Lier>();
  Click(op, On(1));
  ExpectUndoRedo([&] { Click(op, On(3)); });
  EXPECT_EQ(Members(1), (std::vector<std::int64_t>{seg[1], seg[3]}));
  EXPECT_EQ(GroupCount(), 4);
  EXPECT_EQ(Group(seg[4]), 3);
  EXPECT_EQ(op.Fusion, 3);
  EXPECT_EQ(op.NumList, 1);
  const XmlElement r = OwnRecord();
  EXPECT_EQ(r.GetAttribute("IdGroupe"), "1");
  EXPECT_EQ(r.GetAttribute("Fusion"), "3");
  doc->UndoLastOperation();
  EXPECT_EQ(Group(seg[3]), 3);
  EXPECT_EQ(Group(seg[4]), 4);
  EXPECT_EQ(Members(1), (std::vector<std::int64_t>{seg[1]}));
}

TEST_F(LinkTest, ATargetMergedIntoALowerGroupFollowsIt) {
  Build(5);
  Groups({{0}, {1}, {2}, {3}});
  Lier& op = Install<Lier>();
  Click(op, On(3));
  Click(op, On(1));
  EXPECT_EQ(op.NumList, 1);
  EXPECT_EQ(Group(seg[3]), 1);
  Click(op, On(4));
  EXPECT_EQ(Group(seg[4]), 1);
}

TEST_F(LinkTest, AVertexLinksEveryShapeItBelongsTo) {
  Build(1);
  Lier& op = Install<Lier>();
  Click(op, {0, 5});
  EXPECT_NE(Group(tri), -1);
  EXPECT_EQ(Group(tri), Group(tail));
  EXPECT_EQ(Group(corner), -1);
}

TEST_F(LinkTest, AStepThatChangesSeveralGroupsRecordsEachChange) {
  // The triangle in group 0, the segment ending at its vertex in group 1,
  // the first segment the target: a click on the vertex merges both.
  Build(1);
  {
    Lier& op = Install<Lier>();
    Click(op, {0.5, 5.5});
  }
  {
    Lier& op = Install<Lier>();
    Click(op, {-2, 5});
  }
  ASSERT_EQ(Group(tri), 0);
  ASSERT_EQ(Group(tail), 1);
  Lier& op = Install<Lier>();
  Click(op, On(0));
  ExpectUndoRedo([&] { Click(op, {0, 5}); });
  EXPECT_EQ(Group(tri), Group(seg[0]));
  EXPECT_EQ(Group(tail), Group(seg[0]));
  EXPECT_EQ(GroupCount(), 1);
}

TEST_F(LinkTest, AnImmediateLinkAcceptsAtMostTwoGroups) {
  Build(5);
  Groups({{0}, {1}, {2}});
  auto linkSelection = [&](const std::vector<int>& chosen) {
    Lier& op = Install<Lier>();
    list().unselectAll();
    for (int i : chosen) list().selectObject(Get(seg[i]));
    op.ImmediateDoOperation();
  };
  const std::string before = Written();
  linkSelection({0, 1, 2});
  EXPECT_EQ(Headless().Messages().back(), Dictionnaires::Lookup("Max2Groups"));
  EXPECT_EQ(Written(), before);
  const auto shown = Headless().Messages().size();
  linkSelection({3, 1, 4, 0});
  EXPECT_EQ(Headless().Messages().size(), shown);
  EXPECT_EQ(Group(seg[3]), Group(seg[0]));
  EXPECT_EQ(Group(seg[1]), Group(seg[0]));
  EXPECT_EQ(Group(seg[4]), Group(seg[0]));
}

TEST_F(LinkTest, TheOperationEndsWhenEveryShapeIsInOneGroup) {
  Build(0);
  Lier& op = Install<Lier>();
  Click(op, {0.5, 5.5});
  EXPECT_EQ(doc->CurrentOperation, &op);
  Click(op, {-2, 5});
  EXPECT_EQ(doc->CurrentOperation, nullptr);
}

// --- Unlinking

TEST_F(LinkTest, UnlinkingAGroupRenumbersTheLaterOnes) {
  Build(5);
  Groups({{0}, {1, 2}, {3}});
  ExpectUndoRedo([&] { Click(Install<Delier>(), On(1)); });
  EXPECT_EQ(Group(seg[1]), -1);
  EXPECT_EQ(Group(seg[2]), -1);
  EXPECT_EQ(Group(seg[3]), 1);
  EXPECT_EQ(GroupCount(), 2);
  doc->UndoLastOperation();
  EXPECT_EQ(Members(1), (std::vector<std::int64_t>{seg[1], seg[2]}));
  EXPECT_EQ(Group(seg[3]), 2);
  EXPECT_TRUE(Get(seg[1])->OldIdGroupes().empty());
  // The link made before is undone all the same: a shape without a former
  // group leaves its group.
  doc->UndoLastOperation();
  EXPECT_EQ(Group(seg[3]), -1);
  doc->UndoLastOperation();
  EXPECT_EQ(Group(seg[2]), -1);
  EXPECT_EQ(Group(seg[1]), 1);
  doc->UndoLastOperation();
  EXPECT_EQ(Group(seg[1]), -1);
  EXPECT_EQ(GroupCount(), 1);
}

TEST_F(LinkTest, UnlinkingTheLastGroupOrAnUngroupedShape) {
  Build(4);
  Groups({{0}, {1, 2}});
  Click(Install<Delier>(), On(1));
  EXPECT_EQ(Group(seg[0]), 0);
  EXPECT_EQ(GroupCount(), 1);
  const std::string before = Written();
  const std::int64_t done = doc->TotalOperation;
  Click(Install<Delier>(), On(3));
  EXPECT_EQ(Written(), before);
  EXPECT_EQ(doc->TotalOperation, done);
}

// --- Groups through a save and an open

// A point that shapes hold is written only inside their elements: its
// group goes through the file there.  After the save and the open the
// point is in its group, and the next save writes the same text.
TEST_F(LinkTest, APointHeldByShapesKeepsItsGroupThroughASaveAndAnOpen) {
  struct Case {
    const char* what;
    // Builds the figure, with the point and a circle; the point.
    std::function<Point*()> build;
    // The point and the circle linked with the link tool, then the
    // identify tool used at `at`; else the file groups them.
    bool tools;
    BasicPoint at;
  };
  auto crossing = [&] { return EditingWorld::On(Pt(0, 0), Line({-2, 0}, {2, 0}), Line({0, -2}, {0, 2})); };
  const std::vector<Case> cases{
      {"a free point put on a segment",
       [&] {
         Line({-2, 0}, {2, 0});
         return Pt(1, 0);
       },
       true, {1, 0}},
      {"the crossing of two segments", crossing, false, {}},
      {"a free point merged with a crossing",
       [&] {
         crossing();
         return Pt(0.003, 0.003);
       },
       true, {0, 0}},
  };
  // Each case in a call of its own: a case that stops ends only itself.
  auto run = [&](const Case& c) {
    SCOPED_TRACE(c.what);
    StartBuilding();
    Point* built = c.build();
    const std::int64_t p = built->id;
    Shape* made = Circ({5, 5}, {6, 5});
    const std::int64_t circle = made->id;
    if (!c.tools) {
      auto& groups = list().Groupes();
      groups.push_back(std::make_unique<ObjectsList>());
      for (Shape* s : {static_cast<Shape*>(built), made}) {
        s->IDGroupe = 0;
        groups.back()->addShape(s);
      }
    }
    Reopen();
    if (c.tools) {
      Lier& op = Install<Lier>();
      Click(op, Get<Point>(p)->Bpt);
      // The circle's point links the circle.
      Click(op, {6, 5});
      ASSERT_NE(Group(p), -1);
      ASSERT_EQ(Group(p), Group(circle));
      ExpectUndoRedo([&] {
        Identifier& identify = Install<Identifier>();
        Hover(identify, c.at);
        ASSERT_EQ(identify.Remplacement, Get(p));
        identify.MouseDown(c.at);
        const Point* held = Get<Point>(p);
        ASSERT_TRUE(held->PointSur() && held->PointSur()->count() > 0);
      });
    }
    ASSERT_EQ(Group(p), Group(circle));
    doc->CurrentOperation = nullptr;
    doc->Optimize();
    const std::string saved = Written();
    SaveAndReopen();
    EXPECT_EQ(Written(), saved);
    EXPECT_EQ(Group(p), Group(circle));
  };
  for (const Case& c : cases) run(c);
}

// --- Damaged records

// A grouped point a merge makes a segment's vertex stays in its group:
// the undo of the unlinking that renumbered the group renumbers it again,
// and the undo of its linking takes it out.
TEST_F(LinkTest, APointAMergeMakesAVertexStaysInItsGroupThroughTheEarlierUndos) {
  Line({20.003, 0.003}, {22, 3});
  const std::int64_t free = Pt(20, 0)->id;
  Build(1);
  const std::string start = Written();
  Groups({{0}});
  Click(Install<Lier>(), {20, 0});
  ASSERT_EQ(Group(free), 1);
  Click(Install<Delier>(), On(0));
  ASSERT_EQ(Group(free), 0);
  Click(Install<Identifier>(), {20, 0});
  doc->CurrentOperation = nullptr;
  // The merge holds the point in the segment, in its group.
  ASSERT_FALSE(Get(free)->ThisPoint()->parents.empty());
  ASSERT_EQ(GroupCount(), 1);
  EXPECT_EQ(Members(0), (std::vector<std::int64_t>{free}));
  doc->UndoLastOperation();
  doc->UndoLastOperation();
  EXPECT_EQ(Group(free), 1);
  doc->UndoLastOperation();
  doc->UndoLastOperation();
  EXPECT_EQ(Group(free), -1);
  EXPECT_EQ(Written(), start);
}

// A grouped point merged into a vertex of a shape of its group stays in
// that group's list: linking the group with another moves the vertex
// along, in the step and in its redo after an undo.
TEST_F(LinkTest, AGroupHoldingAMergedVertexIsMergedWithItInTheRedoToo) {
  const std::int64_t line = Line({20.003, 0.003}, {22, 3})->id;
  const std::int64_t free = Pt(20, 0)->id;
  Build(1);
  Groups({{0}});
  {
    Lier& op = Install<Lier>();
    Click(op, {21, 1.5});
    Click(op, {20, 0});
  }
  ASSERT_EQ(Group(line), 1);
  ASSERT_EQ(Group(free), 1);
  Click(Install<Identifier>(), {20, 0});
  doc->CurrentOperation = nullptr;
  ASSERT_FALSE(Get(free)->ThisPoint()->parents.empty());
  Lier& op = Install<Lier>();
  Click(op, On(0));
  ExpectUndoRedo([&] { Click(op, {21, 1.5}); });
  EXPECT_EQ(GroupCount(), 1);
  EXPECT_EQ(Group(line), 0);
  EXPECT_EQ(Group(free), 0);
}

// A deletion that empties a group renumbers the later ones, which its
// replay does not do: the step's undo and redo give back both numberings.
TEST_F(LinkTest, ADeletionThatEmptiesAGroupIsUndoneToTheGroupsBefore) {
  Build(3);
  Groups({{0}, {1}, {2}});
  ExpectUndoRedo([&] { Click(Install<Delete>(), On(0)); });
  EXPECT_EQ(GroupCount(), 2);
  EXPECT_EQ(Group(seg[1]), 0);
  EXPECT_EQ(Group(seg[2]), 1);
  doc->UndoLastOperation();
  EXPECT_EQ(Members(0), (std::vector<std::int64_t>{seg[0]}));
  EXPECT_EQ(Members(2), (std::vector<std::int64_t>{seg[2]}));
}

// The triangle's deletion files again the figure of the grouped segment
// on its vertex: its replays take that segment out and read it back, which
// leaves the groups as they were, numbers and all.
TEST_F(LinkTest, AReplayThatReadsAGroupedShapeBackKeepsTheGroupsNumbers) {
  Build(2);
  Click(Install<Lier>(), {-1.5, 5});
  Groups({{1}});
  ASSERT_EQ(Group(tail), 0);
  ASSERT_EQ(Group(seg[1]), 1);
  ExpectUndoRedo([&] { Click(Install<Delete>(), {1, 5.5}); });
  EXPECT_EQ(Get(tri), nullptr);
  EXPECT_EQ(Group(seg[1]), 1);
}

TEST_F(LinkTest, ARecordNamingNoGroupChangesNothing) {
  Build(3);
  Groups({{0}, {1}});
  Lier& op = Install<Lier>();
  Click(op, On(0));
  Click(op, On(2));
  OwnRecord().SetAttribute("IdGroupe", 7);
  const std::string after = Written();
  doc->UndoLastOperation();
  EXPECT_EQ(Written(), after);
  EXPECT_EQ(Headless().Messages().back(), Dictionnaires::Lookup("MsgNovalidFile"));
  Click(Install<Delier>(), On(1));
  OwnRecord().SetAttribute("IdGroupe", -4);
  const std::string unlinked = Written();
  doc->UndoLastOperation();
  EXPECT_EQ(Written(), unlinked);
}

}  // namespace
