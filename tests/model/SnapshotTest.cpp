// Position snapshots of figures: save, restore after a failed drag step,
// drop, and the transformation images brought back in line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/FigsList.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "model/TransfosList.h"
#include "support/FakeShapes.h"
#include "support/TestWorld.h"
#include "transform/Transformation.h"
#include "shapes/Droite.h"

namespace {

using fakes::FlagPoint;

// A figure whose update moves its vertices and then fails.
class FailingFigure : public Figure {
public:
  using Figure::Figure;
  // Moving the vertices before returning false leaves the figure half changed, as a drag step that
  // fails midway would. Only the members of Somm move, so a test that needs other points displaced
  // has to move them itself.
  bool update1(Point*) override {
    for (std::int64_t i = 0; i < Somm.count(); ++i) Somm.item(i)->MoveTo(BasicPoint(99, 99));
    return false;
  }
};

// Records each restore under its name.
class LoggedTransformation : public Transformation {
public:
  LoggedTransformation(std::int64_t type, std::string name, std::vector<std::string>& log)
      : Transformation(type, nullptr), name_(std::move(name)), log_(log) {}
  void restore() override { log_.push_back(name_); }

private:
  std::string name_;
  // Held by reference so that several transformations write to one list in the order they are
  // restored; the vector must outlive them.
  std::vector<std::string>& log_;
};

// The tests fill the figures' lists by hand (Shapes, Somm, PtsSur, PtsConsted), so a figure holds
// just what its test puts there, and a point can be left out of a list or entered in two on
// purpose.
class SnapshotTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    testworld::InstallCanvas();
    doc = &testworld::NewDocument();
  }
  FlagPoint* Pt(double x, double y) { return doc->TheObjects.make<FlagPoint>(BasicPoint(x, y)); }
  static void Expect(const Point* p, double x, double y) {
    EXPECT_DOUBLE_EQ(p->Bpt.x, x);
    EXPECT_DOUBLE_EQ(p->Bpt.y, y);
  }
  WindContent* doc = nullptr;
};

// A triangle, and a polygon of many vertices, whose snapshot is taken
// another way.
TEST_F(SnapshotTest, AFailedDragStepPutsEveryPointAndSkeletonBack) {
  for (const std::size_t n : {std::size_t{3}, std::size_t{40}}) {
    SCOPED_TRACE(std::to_string(n) + " vertices");
    std::vector<Point*> vertices{Pt(0, 0), Pt(4, 0)};
    // With n = 3 the loop adds nothing. With n = 40 it adds k = 2 to 38, 37 points, which with the
    // first two and the last make 40; vertices[2] then lies at 4 - 0.2 = 3.8, the value checked
    // below.
    for (std::size_t k = 2; k + 1 < n; ++k) vertices.push_back(Pt(4 - 0.1 * static_cast<double>(k), 1));
    vertices.push_back(Pt(0, 3));
    Point *a = vertices.front(), *b = vertices[1], *c = vertices.back();
    FlagPoint *on = Pt(2, 0), *centre = Pt(1, 1);
    auto F = Figure::Make<FailingFigure>();
    Shape* polygon = doc->TheObjects.make<fakes::Polygon>(vertices);
    polygon->updatecoord();
    F->Shapes.AddObject(polygon);
    for (Point* p : vertices) F->Somm.AddObject(p);
    F->PtsSur().AddObject(on);
    F->PtsConsted().AddObject(centre);
    // One vertex is invalid before the snapshot and another becomes so after it, so the flag is
    // checked in both directions: c must become invalid again and a valid again.
    c->Invalid = true;

    FigsList figs;
    figs.AddObject(F.get());
    figs.Index() = {0};
    figs.enablemodifyall();
    figs.save();
    // The failing update does not touch these two, as they are not in Somm, so they are moved here
    // to show that the snapshot covers the other point lists as well.
    on->MoveTo(BasicPoint(7, 7));
    centre->MoveTo(BasicPoint(8, 8));
    c->Invalid = false;
    a->Invalid = true;
    const bool ok = figs.Update(a, BasicPoint(5, 5));
    EXPECT_FALSE(ok);
    if (!ok) figs.restore();
    // The snapshot is dropped only after the restore that reads it; the checks at the end of the
    // loop expect it to be empty.
    figs.canceloldbpts();

    Expect(a, 0, 0);
    Expect(b, 4, 0);
    Expect(c, 0, 3);
    if (n > 3) Expect(vertices[2], 3.8, 1);
    Expect(on, 2, 0);
    Expect(centre, 1, 1);
    EXPECT_FALSE(a->Invalid);
    EXPECT_TRUE(c->Invalid);
    ASSERT_EQ(polygon->coord->Tab.size(), n);
    EXPECT_DOUBLE_EQ(polygon->coord->Tab[1].x, 4);
    EXPECT_TRUE(F->Oldbpts().empty());
    EXPECT_TRUE(F->oldptssur().empty());
  }
}

TEST_F(SnapshotTest, TheFirstSnapshotStandsUntilItIsDropped) {
  FlagPoint* a = Pt(1, 2);
  auto F = Figure::Constructor();
  F->Somm.AddObject(a);
  F->Restore();  // no snapshot: nothing happens
  Expect(a, 1, 2);
  F->Save();
  a->MoveTo(BasicPoint(3, 3));
  // This second save finds a snapshot already held and must not replace it: the restore below
  // gives (1, 2), not (3, 3).
  F->Save();
  a->MoveTo(BasicPoint(5, 5));
  F->Restore();
  Expect(a, 1, 2);
  // Restoring twice from one snapshot gives the same positions.
  a->MoveTo(BasicPoint(6, 6));
  F->Restore();
  Expect(a, 1, 2);
  F->canceloldbpts();
  a->MoveTo(BasicPoint(9, 9));
  F->Restore();
  Expect(a, 9, 9);
}

TEST_F(SnapshotTest, ASubFigureIsSavedRestoredAndDroppedWithItsParent) {
  FlagPoint *a = Pt(0, 0), *b = Pt(1, 0);
  auto F = Figure::Constructor(), sub = Figure::Constructor();
  F->Subs.AddObject(sub.get());
  sub->Supfig = F.get();
  F->Somm.AddObject(a);
  sub->Somm.AddObject(b);
  F->Save();
  // Only the parent was saved, so this entry shows that the save went down through Subs.
  EXPECT_EQ(sub->Oldbpts().size(), 1u);
  b->MoveTo(BasicPoint(5, 5));
  F->Restore();
  Expect(b, 1, 0);
  F->canceloldbpts();
  EXPECT_TRUE(sub->Oldbpts().empty());
}

TEST_F(SnapshotTest, CurvedSidesGetTheirCentresBackAndStraightSidesNone) {
  FlagPoint *a = Pt(0, 0), *b = Pt(2, 0), *c = Pt(2, 2), *d = Pt(0, 2);
  Shape* q = doc->TheObjects.make<fakes::Polygon>(std::vector<Point*>{a, b, c, d});
  q->updatecoord();
  q->coord->curved = {1, 0, 1, 0};
  q->coord->centres = {BasicPoint(1, -1), std::nullopt, BasicPoint(1, 3), std::nullopt};
  auto F = Figure::Constructor();
  F->Shapes.AddObject(q);
  for (Point* p : {a, b, c, d}) F->Somm.AddObject(p);
  F->Save();
  // Four sides but two entries: a centre is kept for sides 0 and 2 alone, the ones flagged as
  // curved.
  ASSERT_EQ(F->oldcentres().size(), 2u);
  // The straight sides get a centre too, so the restore has to clear sides 1 and 3 and not merely
  // write back what it saved.
  q->coord->centres = {BasicPoint(9, 9), BasicPoint(9, 9), BasicPoint(9, 9), BasicPoint(9, 9)};
  F->Restore();
  ASSERT_EQ(q->coord->centres.size(), 4u);
  ASSERT_TRUE(q->coord->centres[0] && q->coord->centres[2]);
  EXPECT_DOUBLE_EQ(q->coord->centres[0]->y, -1);
  EXPECT_DOUBLE_EQ(q->coord->centres[2]->y, 3);
  EXPECT_FALSE(q->coord->centres[1]);
  EXPECT_FALSE(q->coord->centres[3]);
}

TEST_F(SnapshotTest, MembersAddedAfterTheSnapshotAreLeftAlone) {
  FlagPoint *a = Pt(0, 0), *late = Pt(3, 3);
  auto F = Figure::Constructor();
  F->Somm.AddObject(a);
  F->Save();
  F->Somm.AddObject(late);
  // Both lists are now longer than what was saved for them, one entry for Somm and none for
  // PtsSur, so a restore has to stop at the saved entries.
  F->PtsSur().AddObject(late);
  late->MoveTo(BasicPoint(4, 4));
  a->MoveTo(BasicPoint(1, 1));
  F->Restore();
  Expect(a, 0, 0);
  Expect(late, 4, 4);
  // The starting (-1, -1) shows whether the old position was written: for a point without a saved
  // one it stays as passed in, while the new position is still filled.
  BasicPoint oldpos(-1, -1), newpos;
  F->getoldnewpos(late, oldpos, newpos);
  EXPECT_DOUBLE_EQ(oldpos.x, -1);
  EXPECT_DOUBLE_EQ(newpos.x, 4);
}

TEST_F(SnapshotTest, OldPositionsComeFromTheVerticesFirst) {
  FlagPoint *v = Pt(1, 0), *on = Pt(2, 0), *stranger = Pt(5, 5);
  auto F = Figure::Constructor();
  F->Somm.AddObject(v);
  F->PtsSur().AddObject(v);
  F->PtsSur().AddObject(on);
  F->Save();
  // v is in both lists and was saved twice with the same place. Changing its entry here makes the
  // two differ, so an old x of 1 and not 7 proves that the vertices are looked up first.
  F->oldptssur()[0] = BasicPoint(7, 7);
  v->MoveTo(BasicPoint(3, 3));
  on->MoveTo(BasicPoint(4, 4));
  BasicPoint oldpos, newpos;
  F->getoldnewpos(v, oldpos, newpos);
  EXPECT_DOUBLE_EQ(oldpos.x, 1);
  EXPECT_DOUBLE_EQ(newpos.x, 3);
  F->getoldnewpos(on, oldpos, newpos);
  EXPECT_DOUBLE_EQ(oldpos.x, 2);
  oldpos = BasicPoint(-1, -1);
  F->getoldnewpos(stranger, oldpos, newpos);
  EXPECT_DOUBLE_EQ(oldpos.x, -1);
  EXPECT_DOUBLE_EQ(newpos.x, 5);
}

TEST_F(SnapshotTest, TransformationsAreRestoredVerticesFirstAndShapesOnlyByKind) {
  std::vector<std::string> log;
  FlagPoint *v = Pt(0, 0), *c = Pt(1, 0), *on = Pt(2, 0);
  Shape* seg = doc->TheObjects.make<Droite>(v, c, std::int64_t{2});
  auto add = [&log](Shape* s, std::int64_t type, const std::string& name) {
    auto t = std::make_shared<LoggedTransformation>(type, name, log);
    s->EditRare().tsfi.edit().AddObject(t);
    return t;
  };
  add(seg, 2, "rotation on the segment");
  add(seg, 0, "link on the segment");
  add(on, 1, "translation on a point on it");
  add(c, 0, "link on a constructed point");
  add(v, 2, "rotation on a vertex");
  add(v, 0, "link on a vertex");
  auto F = Figure::Constructor();
  F->Shapes.AddObject(seg);
  // v is entered as a shape as well as a vertex, so its rotation is logged twice, first and last.
  // Its link, of type 0, is logged once, because the pass over the shapes leaves that type out, as
  // it does for the segment's link.
  F->Shapes.AddObject(v);
  F->Somm.AddObject(v);
  F->PtsConsted().AddObject(c);
  F->PtsSur().AddObject(on);
  F->Restoretsf();
  EXPECT_EQ(log, (std::vector<std::string>{"rotation on a vertex", "link on a vertex", "link on a constructed point",
                                           "translation on a point on it", "rotation on the segment",
                                           "rotation on a vertex"}));
}

TEST_F(SnapshotTest, ARestoredSupportPutsItsImageBackAndAlignsTheOldMap) {
  // The translation along the segment itself, by (0, 2).
  FlagPoint *a = Pt(0, 0), *b = Pt(0, 2), *ia = Pt(5, 5), *ib = Pt(6, 6);
  Shape* seg = doc->TheObjects.make<Droite>(a, b, std::int64_t{2});
  Shape* img = doc->TheObjects.make<Droite>(ia, ib, std::int64_t{2});
  img->ConstructedBy = std::make_unique<ConstructionInfo>(seg, 6);
  auto t = std::make_shared<Transformation>(1, seg, 0, 1);
  // Set to something other than the translation, so that the last check holds only if the restore
  // brings OldM in line with M.
  t->OldM = Matrix(1.0);
  t->Constructedshapes.push_back(img);
  seg->EditRare().tsfi.edit().AddObject(t);
  auto F = Figure::Constructor();
  F->Shapes.AddObject(seg);
  F->Somm.AddObject(a);
  F->Somm.AddObject(b);
  F->Save();
  a->MoveTo(BasicPoint(10, 10));
  // The image's ends are in none of F's lists, so they can only be placed through the
  // transformation. With a back at (0, 0) the vector is (0, 2) again, which sends a to (0, 2) and
  // b to (0, 4), not to the (5, 5) and (6, 6) they started from.
  F->Restore();
  Expect(a, 0, 0);
  Expect(ia, 0, 2);
  Expect(ib, 0, 4);
  EXPECT_TRUE(t->OldM.Equal(t->M));
}

}  // namespace
