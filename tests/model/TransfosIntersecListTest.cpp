// The transformation list's hit test and flags, and the intersection
// list's lookups.
#include <gtest/gtest.h>

#include "model/Figure.h"
#include "model/IntersecList.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/TransfosList.h"
#include "support/FakeShapes.h"
#include "support/TestWorld.h"

namespace {

// Checks hit testing, flag changes and lookups on lists of transformations and of intersection
// records. The fixture gives each test a canvas, a triangle and an empty transformation list; a
// test fills that list, runs a query, and compares the raw pointers it gets back, order included.
// The intersection test stands outside the fixture, so it resets and clears the world itself.
class TransfosListTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    testworld::InstallCanvas(800, 600, 25);
    tri = list.make<fakes::Polygon>(std::vector<Point*>{Pt(0, 0), Pt(4, 0), Pt(0, 4)});
  }
  Point* Pt(double x, double y) { return list.make<Point>(BasicPoint(x, y)); }
  std::shared_ptr<Transformation> Add(std::int64_t type, Shape* supp, std::int64_t index = 0) {
    auto t = std::make_shared<Transformation>(type, supp, index);
    tsfs.AddObject(t);
    return t;
  }
  static std::vector<Transformation*> Of(const TransfosList& l) {
    std::vector<Transformation*> v;
    for (std::int64_t i = 0; i < l.count(); ++i) v.push_back(l.item(i));
    return v;
  }
  ObjectsList list;
  TransfosList tsfs;
  fakes::Polygon* tri = nullptr;
  const BasicPoint onSide0{2, 0}, onSide1{2, 2};
};

TEST_F(TransfosListTest, WholeSupportTransformationsAnswerOnAnySide) {
  // Side 0 runs from (0,0) to (4,0) and side 1 from (4,0) to (0,4). The type 7 entry has index 0
  // yet must also answer at (2,2), while the type 1 entry with index 1 must stay silent at (2,0).
  auto hom = Add(7, tri);
  auto sideTwo = Add(1, tri, 1);
  auto empty = Add(0, tri);
  TransfosList found;
  tsfs.GetTsf(onSide0, found);
  EXPECT_EQ(Of(found), (std::vector<Transformation*>{hom.get()}));
  // The list still holds the first answer, so a repeated query must not leave hom in it twice.
  tsfs.GetTsf(onSide1, found);
  EXPECT_EQ(Of(found), (std::vector<Transformation*>{hom.get(), sideTwo.get()}));
  TransfosList away;
  tsfs.GetTsf(BasicPoint(9, 9), away);
  EXPECT_EQ(away.count(), 0);
}

TEST_F(TransfosListTest, ATransformationOfAPointAnswersWhereverThePointDoes) {
  Point* c = Pt(5, 5);
  auto half = Add(3, c, 42);
  // With no support to test against, this entry must be passed over without being dereferenced.
  Add(2, nullptr);
  TransfosList found;
  tsfs.GetTsf(BasicPoint(5.1, 5), found);
  EXPECT_EQ(Of(found), (std::vector<Transformation*>{half.get()}));
  TransfosList none;
  TransfosList().GetTsf(BasicPoint(5, 5), none);
  EXPECT_EQ(none.count(), 0);
}

TEST_F(TransfosListTest, FlagsAndValueLookup) {
  auto a = Add(2, tri, 0);
  auto b = Add(6, tri, 1);
  a->Highlighted = b->Modified = true;
  tsfs.HideAll();
  EXPECT_TRUE(a->Hidden && b->Hidden);
  tsfs.ShowAll();
  tsfs.Unhighlightall();
  tsfs.EnableModifyall();
  EXPECT_FALSE(a->Hidden || b->Hidden || a->Highlighted || b->Modified);
  // A separate object with equal values: OldGetPosition finds it at 1 by value, GetPosition gives
  // -1 because it compares identity.
  Transformation same(6, tri, 1);
  EXPECT_EQ(tsfs.OldGetPosition(&same), 1);
  Transformation turned(6, tri, 1, -1);
  EXPECT_EQ(tsfs.OldGetPosition(&turned), -1);
  EXPECT_EQ(tsfs.OldGetPosition(nullptr), -1);
  EXPECT_EQ(tsfs.GetPosition(&same), -1);
}

TEST_F(TransfosListTest, CleaningDropsImageFiguresWithoutImages) {
  auto t = Add(1, tri);
  auto kept = Figure::Constructor(), dropped = Figure::Constructor();
  t->constructedfigs.AddObject(kept);
  t->constructedfigs.AddObject(dropped);
  Point* image = Pt(1, 1);
  // The image's Fig is what keeps this figure in the list; dropped has no image pointing to it.
  image->Fig = kept.get();
  t->Constructedshapes.push_back(image);
  tsfs.CleanConstructedFigs();
  ASSERT_EQ(t->constructedfigs.count(), 1);
  EXPECT_EQ(t->constructedfigs.item(0), kept.get());
}

TEST(IntersecList, FindsRecordsInEitherOrderByIdentity) {
  testworld::ResetWorld();
  {
    // The inner block destroys the records, then the shapes they refer to, before the world is
    // cleared.
    ObjectsList list;
    Shape *a = list.make<Point>(BasicPoint(0, 0)), *b = list.make<Point>(BasicPoint(1, 0)),
          *c = list.make<Point>(BasicPoint(2, 0)), *lone = list.make<Point>(BasicPoint(3, 0));
    IntersecList records;
    EXPECT_EQ(records.Find(a, b), nullptr);
    auto ab = std::make_shared<Intersec>(b, a);
    auto ac = std::make_shared<Intersec>(a, c);
    records.AddObject(ab);
    records.AddObject(ac);
    EXPECT_EQ(records.Find(a, b), ab);
    EXPECT_EQ(records.Find(b, a), ab);
    EXPECT_EQ(records.Find(b, c), nullptr);
    EXPECT_EQ(records.Find(a), (std::vector<std::shared_ptr<Intersec>>{ab, ac}));
    EXPECT_TRUE(records.Find(lone).empty());
    // The local ab still owns the record after its removal, and ac moves down to index 0.
    records.RemoveObject(ab.get());
    EXPECT_EQ(records.Find(a, b), nullptr);
    EXPECT_EQ(records.Find(b).size(), 0u);
    EXPECT_EQ(records.item(0), ac.get());
  }
  testworld::ClearWorld();
}

}  // namespace
