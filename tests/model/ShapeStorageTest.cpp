// The lists a shape makes only when something is written into them: labels,
// transformations and a point's supports read as empty until then, each
// shape writes into its own, and what is written survives a saved document.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/DocumentFixtures.h"
#include "geometry/nBpoint.h"
#include "model/LabList.h"
#include "model/TransfosList.h"
#include "render/Etiq.h"
#include "support/WriteAndOpen.h"
#include "transform/Transformation.h"

namespace {

class ShapeStorageTest : public DocumentWorld {
protected:
  // The current document written, opened in a fresh document made current.
  ObjectsList& SavedAndOpened() {
    fresh_ = std::make_unique<ClockedDocument>();
    testworld::WriteAndOpen(*doc, *fresh_, "storage.fkw");
    return fresh_->TheObjects;
  }
  std::unique_ptr<ClockedDocument> fresh_;
};

TEST_F(ShapeStorageTest, FreshShapesReadEmptyWithoutMakingTheirLists) {
  Point* p = Pt(1, 1);
  Droite* seg = Segment({0, 0}, {4, 0});
  Polygon* g = Poly({{0, 0}, {3, 0}, {0, 3}});
  for (Shape* s : {static_cast<Shape*>(p), static_cast<Shape*>(seg), static_cast<Shape*>(g)}) {
    EXPECT_EQ(s->Labs()->count(), 0) << s->GetType();
    EXPECT_EQ(s->Labs()->item(0), nullptr);
    EXPECT_EQ(s->tsfi()->count(), 0);
    EXPECT_EQ(s->tsfi()->item(0), nullptr);
    EXPECT_EQ(s->GetTsf(1, 0), nullptr);
    EXPECT_EQ(s->GetIndexTsf(nullptr), -1);
    // Reading made nothing, not even the block those lists live in.
    EXPECT_FALSE(s->Labs());
    EXPECT_FALSE(s->tsfi());
    EXPECT_FALSE(s->HasRare());
  }
  EXPECT_EQ(p->PointSur()->count(), 0);
  EXPECT_EQ(p->PointSur()->item(0), nullptr);
  EXPECT_FALSE(p->PointSur());
  EXPECT_EQ(p->conditioned()->count(), 0);
  EXPECT_FALSE(p->conditioned());
  EXPECT_EQ(p->GetLab(), "");
  EXPECT_FALSE(p->GetInter());
  // A shape without transformations keeps no link to write.
  XmlDocument d;
  EXPECT_TRUE(seg->XMLPutTsfInContainer(d).IsNull());
}

TEST_F(ShapeStorageTest, EachShapeWritesIntoItsOwnLists) {
  Droite* a = Segment({0, 0}, {4, 0});
  Droite* b = Segment({0, 2}, {4, 2});
  Point* p = Pt(2, 5);
  Point* q = Pt(3, 5);
  auto t = std::make_shared<Transformation>(1, a);
  a->EditRare().tsfi.edit().AddObject(t);
  a->Labelliser("AB", false, false, "Helvetica", 12, {1, 1}, Color(0xFF0000u));
  p->PutOn(a);
  EXPECT_EQ(a->tsfi()->count(), 1);
  EXPECT_EQ(a->GetIndexTsf(t.get()), 0);
  EXPECT_EQ(a->Labs()->count(), 1);
  ASSERT_EQ(p->PointSur()->count(), 1);
  EXPECT_EQ(p->PointSur()->item(0), a);
  // The others still read as empty: nothing went into a shared list.
  EXPECT_EQ(b->tsfi()->count(), 0);
  EXPECT_EQ(b->Labs()->count(), 0);
  EXPECT_EQ(q->PointSur()->count(), 0);
  EXPECT_EQ(q->Labs()->count(), 0);
  // A support taken away leaves the point on nothing.
  p->RemovePointSur(a);
  EXPECT_EQ(p->PointSur()->count(), 0);
  EXPECT_EQ(a->tsfi()->count(), 1);
}

TEST_F(ShapeStorageTest, LightPointsLieOnNothing) {
  Droite* seg = Segment({0, 0}, {4, 0});
  Polygon* g = Poly({{0, 0}, {3, 0}, {0, 3}});
  Point light(BasicPoint(2, 0));
  const std::size_t childs = seg->Childs.size();
  light.PutOn(seg);
  light.PutOn(seg, 0.5);
  EXPECT_EQ(light.PointSur()->count(), 0);
  EXPECT_EQ(seg->Childs.size(), childs);
  // A light point answers its vertex index, a full one on nothing 0.
  EXPECT_DOUBLE_EQ(g->GetPointPosition(&light), -1);
  EXPECT_DOUBLE_EQ(g->GetPointPosition(Pt(9, 9)), 0);
}

TEST_F(ShapeStorageTest, WrittenListsReadBackFromASavedDocument) {
  Axes();
  Droite* seg = Segment({0, 0}, {4, 0});
  Droite* plain = Segment({0, 3}, {4, 3});
  Polygon* g = Poly({{0, 0}, {3, 0}, {3, 3}, {0, 3}});
  Point* named = Pt(7, 7);
  Point* on = Pt(1, 1);
  seg->EditRare().tsfi.edit().AddObject(std::make_shared<Transformation>(1, seg));
  seg->EditRare().tsfi.edit().AddObject(std::make_shared<Transformation>(6, seg, 0, -1));
  seg->Labelliser("d", false, true, "Helvetica", 12, {2, 1}, Color(0x00FF00u));
  named->Labelliser("M", true, false, "Helvetica", 12, {7, 8}, Color(0x0000FFu));
  const Couleur red(255, 0, 0), blue(0, 0, 255);
  g->FixeCouleurtrait(red, 100);
  g->FixeCouleurtrait(2, blue);
  on->PutOn(seg);
  const double at = on->location()[0];

  ObjectsList& read = SavedAndOpened();

  Shape* rseg = read.GetShape(seg->id);
  ASSERT_NE(rseg, nullptr);
  ASSERT_EQ(rseg->tsfi()->count(), 2);
  EXPECT_EQ(rseg->tsfi()->item(0)->type, 1);
  EXPECT_EQ(rseg->tsfi()->item(1)->type, 6);
  EXPECT_EQ(fresh_->TheTransfos.count(), 2);
  ASSERT_EQ(rseg->Labs()->count(), 1);
  EXPECT_EQ(rseg->Labs()->item(0)->Text(), "d");
  EXPECT_TRUE(rseg->Labs()->item(0)->Italic());
  auto* rnamed = dynamic_cast<Point*>(read.GetShape(named->id));
  ASSERT_NE(rnamed, nullptr);
  EXPECT_EQ(rnamed->GetLab(), "M");

  Shape* rg = read.GetShape(g->id);
  ASSERT_NE(rg, nullptr);
  ASSERT_EQ(rg->colcotes.size(), 4u);
  for (std::size_t k : {0u, 1u, 3u}) EXPECT_EQ(rg->colcotes[k], red) << k;
  EXPECT_EQ(rg->colcotes[2], blue);

  auto* ron = dynamic_cast<Point*>(read.GetShape(on->id));
  ASSERT_NE(ron, nullptr);
  ASSERT_EQ(ron->PointSur()->count(), 1);
  EXPECT_EQ(ron->PointSur()->item(0), rseg);
  EXPECT_NEAR(ron->location()[0], at, 1e-12);

  // What was never written is still absent after the reading.
  Shape* rplain = read.GetShape(plain->id);
  ASSERT_NE(rplain, nullptr);
  EXPECT_EQ(rplain->tsfi()->count(), 0);
  EXPECT_EQ(rplain->Labs()->count(), 0);
  EXPECT_EQ(rg->Labs()->count(), 0);
  EXPECT_EQ(rnamed->PointSur()->count(), 0);
  // The reading clears what a shape might hold before it reads: a shape
  // that holds nothing rare keeps no block for it, one that does keeps it.
  for (Shape* s : {rplain, static_cast<Shape*>(rplain->Points[0]), static_cast<Shape*>(rplain->Points[1]), rg})
    EXPECT_FALSE(s->HasRare()) << s->GetType() << " " << s->id;
  EXPECT_TRUE(rnamed->HasRare());
  EXPECT_TRUE(ron->HasRare());
  // A segment draws no curve: its skeleton keeps its two positions alone.
  ASSERT_TRUE(rplain->coord);
  EXPECT_EQ(rplain->coord->Tab.size(), 2u);
  EXPECT_TRUE(rplain->coord->ctrl.empty());
  EXPECT_TRUE(rplain->coord->extre.empty());
}

}  // namespace
