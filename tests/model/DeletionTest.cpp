// Deleting one shape: its sources, macro sources, transformations, condition
// point, points and figure forget it, and it leaves the document; nothing
// that depends on it is deleted.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "geometry/nBpoint.h"
#include "model/FigureFixtures.h"
#include "model/Intersec.h"
#include "model/MacConstructionInfo.h"
#include "model/TransfosList.h"
#include "shapes/Polygon.h"
#include "transform/Transformation.h"
#include "shapes/Droite.h"

namespace {

// The search compares with == from front to back, so the same helper serves lists of shape
// pointers and the document's list of ids.
template <class V, class T>
bool Has(const V& v, T x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

class DeletionTest : public FigureWorld {
protected:
  // Files the transformation both in the document and on its support, the two places a deletion
  // has to clear; with a null support it is filed in the document alone. A test that keeps the
  // returned pointer keeps the object alive, so it can still be looked up by address after both
  // lists have dropped it.
  std::shared_ptr<Transformation> Tsf(Shape* supp, std::int64_t type = 1) {
    auto t = std::make_shared<Transformation>(type, supp);
    doc->TheTransfos.AddObject(t);
    if (supp) supp->EditRare().tsfi.edit().AddObject(t);
    return t;
  }
  // Being in either list counts. A false answer therefore proves that the shape left both the
  // object list and the plans, while a true one does not tell which of them still has it.
  bool InDocument(Shape* s) const { return doc->TheObjects.GetPosition(s) != -1 || Has(doc->plans, s->id); }
  static bool InFigure(Shape* s, const Figure& f) {
    return f.Shapes.GetPosition(s) != -1 || f.Somm.GetPosition(s) != -1;
  }
};

TEST_F(DeletionTest, TriangleOnOlderFreePointsGivesThemBackToTheDocumentEachInAFigureOfItsOwn) {
  std::vector<Point*> v = Pts(3);
  Shape* t = Triangle(v[0], v[1], v[2]);
  doc->Addshape(t);
  t->AddToFigure();
  // Kept aside because the deletion sets t->Fig to null, and the checks below still need the
  // figure the triangle was in.
  Figure* F = t->Fig;
  ASSERT_NE(F, nullptr);

  t->Delete();
  EXPECT_FALSE(InDocument(t));
  EXPECT_EQ(t->Fig, nullptr);
  EXPECT_FALSE(InFigure(t, *F));
  for (Point* p : v) {
    EXPECT_TRUE(p->parents.empty());
    EXPECT_FALSE(Has(t->Childs, p));
    EXPECT_NE(doc->TheObjects.GetPosition(p), -1);
    EXPECT_TRUE(Has(doc->plans, p->id));
    ASSERT_NE(p->Fig, nullptr);
    EXPECT_NE(p->Fig, F);
    // The new figure holds the point and nothing else, so three freed vertices end up in three
    // separate figures instead of sharing one.
    EXPECT_EQ(ShapesOf(*p->Fig), std::vector<Shape*>{p});
    EXPECT_NE(doc->TheFigs.GetPosition(p->Fig), -1);
  }
  EXPECT_EQ(F->Shapes.count(), 0);
}

// Two ways of being held are covered: v[0] and v[1] are also vertices of another triangle, and
// v[2] lies on a circle. Unlike the free points of the test above, such a vertex gets no figure of
// its own when the triangle goes.
TEST_F(DeletionTest, OlderVertexStillHeldElsewhereIsOnlyDetached) {
  std::vector<Point*> v = Pts(4);
  Shape* other = Triangle(v[0], v[1], v[3]);
  Shape* circle = Make({Pt(9, 9)}, 4, {ShapeKind::Circle});
  v[2]->PutOn(circle);
  Shape* t = Triangle(v[0], v[1], v[2]);
  t->Delete();
  EXPECT_EQ(v[0]->parents, std::vector<Shape*>{other});
  // Position 0 means the circle is still the point's first support: losing a parent must not undo
  // where the point lies.
  EXPECT_EQ(v[2]->PointSur()->GetPosition(circle), 0);
  EXPECT_FALSE(Has(v[2]->parents, t));
  EXPECT_EQ(v[0]->Fig, nullptr);
  EXPECT_EQ(v[2]->Fig, nullptr);
}

TEST_F(DeletionTest, YoungerVerticesLoseTheirSupportsAndIntersectionAndStayOutOfTheDocument) {
  Shape* c1 = Make({Pt(0, 0)}, 4, {ShapeKind::Circle});
  Shape* c2 = Make({Pt(1, 0)}, 4, {ShapeKind::Circle});
  auto* s = doc->TheObjects.make<fakes::Blob>();
  doc->Addshape(s);
  Point* inter = Pt(0.5, 0);
  Point* on = Pt(0, 1);
  // Filed in the pair's record by hand: the stand-in circles give no
  // crossings to compute.
  inter->PutOn(c1);
  inter->PutOn(c2);
  auto filed = std::make_shared<Intersec>(c1, c2);
  filed->pts.push_back(inter);
  doc->TheIntersecs.AddObject(filed);
  // This shared pointer keeps the record alive once the document drops it, so its point list can
  // still be read after the deletion.
  std::shared_ptr<Intersec> rec = inter->GetInter();
  ASSERT_TRUE(rec);
  on->PutOn(c1);
  s->InsertPoint(0, inter);
  s->InsertPoint(1, on);
  // Both points are taken off the top level by hand, leaving them held by the shape alone. The
  // deletion must then not bring them back, as it does for vertices older than the shape.
  doc->TheObjects.RemoveObject(inter);
  doc->TheObjects.RemoveObject(on);

  s->Delete();
  for (Point* p : {inter, on}) {
    EXPECT_EQ(p->PointSur()->count(), 0);
    EXPECT_EQ(p->forme, 0);
    EXPECT_TRUE(p->parents.empty());
    EXPECT_EQ(doc->TheObjects.GetPosition(p), -1);
  }
  EXPECT_FALSE(Has(rec->pts, inter));
  EXPECT_EQ(doc->TheIntersecs.GetPosition(rec.get()), -1);
  EXPECT_FALSE(InDocument(s));
}

TEST_F(DeletionTest, PointsLyingOnTheShapeAreDetachedButNotDeleted) {
  Shape* seg = Segment(Pt(0, 0), Pt(4, 0));
  Point* on1 = Pt(1, 0);
  Point* on2 = Pt(2, 0);
  on1->PutOn(seg);
  on2->PutOn(seg);
  // Held by the segment, the points leave the top level at the clean-up.
  doc->Optimize();
  // Without this check the later one, that the point is in the document, could pass with the
  // deletion having done nothing.
  ASSERT_EQ(doc->TheObjects.GetPosition(on1), -1);
  seg->Delete();
  for (Point* p : {on1, on2}) {
    EXPECT_EQ(p->PointSur()->GetPosition(seg), -1);
    EXPECT_EQ(p->forme, 0);
    EXPECT_FALSE(p->deleted);
    EXPECT_NE(doc->TheObjects.GetPosition(p), -1);
    EXPECT_TRUE(Has(doc->plans, p->id));
    ASSERT_NE(p->Fig, nullptr);
    EXPECT_EQ(ShapesOf(*p->Fig), std::vector<Shape*>{p});
    EXPECT_NE(doc->TheFigs.GetPosition(p->Fig), -1);
  }
}

// Which shapes forget the deleted shape, by its construction code.
TEST_F(DeletionTest, EachConstructionCodeMakesItsSourcesForgetTheShape) {
  // One construction code, and whether the source's list of constructed shapes must lose the
  // deleted shape. Codes 5 and 9 have tests of their own below.
  struct Case {
    std::int64_t oper;
    bool sourceForgets;
  };
  const std::vector<Case> cases = {{1, true}, {2, true}, {3, true}, {6, true}, {8, true}, {0, false}, {4, false},
                                   {7, false}, {10, false}, {45, false}};
  for (const Case& k : cases) {
    Shape* src = Segment(Pt(0, 0), Pt(1, 0));
    Shape* s = Segment(Pt(0, 1), Pt(1, 1));
    Construct(s, src, k.oper);
    src->ConstructedShapes.push_back(s);
    s->Delete();
    EXPECT_EQ(s->ConstructedBy, nullptr) << k.oper;
    // With code 3 the shape is gone from the list, so both sides are true; with code 4 it is still
    // listed and both are false. The shape's own record is cleared in either case.
    EXPECT_EQ(!Has(src->ConstructedShapes, s), k.sourceForgets) << k.oper;
  }
}

TEST_F(DeletionTest, MergedShapeIsForgottenByBothShapesItWasMadeFrom) {
  Shape* a = Segment(Pt(0, 0), Pt(1, 0));
  Shape* b = Segment(Pt(1, 0), Pt(2, 0));
  Shape* m = Segment(Pt(0, 0), Pt(2, 0));
  // The construction source is null here. The two shapes merged are named just in the record's
  // data, at places 0 and 2 with a number between them, so the deletion has to find them there.
  Construct(m, nullptr, 9);
  m->ConstructedBy->Data = {a, std::int64_t{0}, b};
  a->ConstructedShapes.push_back(m);
  b->ConstructedShapes.push_back(m);
  m->Delete();
  EXPECT_TRUE(a->ConstructedShapes.empty());
  EXPECT_TRUE(b->ConstructedShapes.empty());
}

TEST_F(DeletionTest, ParallelTakesItsLinkTransformationOutOfTheDocument) {
  Shape* src = Segment(Pt(0, 0), Pt(1, 0));
  auto t = Tsf(src, 0);
  Shape* par = Segment(Pt(0, 1), Pt(1, 1));
  Construct(par, src, 1);
  par->ConstructedBy->Data = {std::int64_t{0}, t.get()};
  t->Constructedshapes.push_back(par);
  Shape* lone = Segment(Pt(0, 2), Pt(1, 2));
  Construct(lone, src, 2);
  // This record has no transformation at place 1, where the parallel's has one. Deleting the shape
  // must leave both transformations in the document.
  lone->ConstructedBy->Data = {std::int64_t{0}};
  auto other = Tsf(src, 0);

  lone->Delete();
  EXPECT_EQ(doc->TheTransfos.count(), 2);

  par->Delete();
  EXPECT_FALSE(Has(t->Constructedshapes, par));
  EXPECT_EQ(src->tsfi()->GetPosition(t.get()), -1);
  EXPECT_EQ(doc->TheTransfos.GetPosition(t.get()), -1);
  // The second transformation has the same support and type as the first, so its survival shows
  // that the one removed was picked by identity, not by likeness.
  EXPECT_NE(doc->TheTransfos.GetPosition(other.get()), -1);
}

TEST_F(DeletionTest, ImageLeavesItsTransformationAndSourceAlsoAfterItsSupportWasDeleted) {
  Shape* support = Segment(Pt(5, 0), Pt(6, 0));
  Shape* src = Segment(Pt(0, 0), Pt(1, 0));
  Shape* img = Segment(Pt(0, 3), Pt(1, 3));
  Transformation* t = Tsf(support, 6).get();
  Construct(img, src, 6);
  img->ConstructedBy->Data = {t};
  t->Constructedshapes.push_back(img);
  src->ConstructedShapes.push_back(img);

  // The support goes first: its transformation leaves the document, and the
  // image's record still names it.
  support->Delete();
  EXPECT_EQ(doc->TheTransfos.count(), 0);
  EXPECT_EQ(support->tsfi()->count(), 0);
  // The image reaches the transformation through its own record, as the document no longer lists
  // it. Both the transformation and the source must still forget the image.
  img->Delete();
  EXPECT_TRUE(t->Constructedshapes.empty());
  EXPECT_TRUE(src->ConstructedShapes.empty());

  Shape* bare = Segment(Pt(0, 4), Pt(1, 4));
  Construct(bare, src, 6);
  // The cast stores a null of the transformation pointer type, so the entry is present but names
  // nothing. The deletion has to get past it and still clear the record.
  bare->ConstructedBy->Data = {static_cast<Transformation*>(nullptr)};
  bare->Delete();
  EXPECT_EQ(bare->ConstructedBy, nullptr);
}

TEST_F(DeletionTest, CutPieceIsForgottenByTheCutShapeAndItsVerticesByTheirSources) {
  Shape* cut = Triangle(Pt(0, 0), Pt(4, 0), Pt(0, 4));
  std::vector<Point*> v = Pts(3);
  Shape* piece = Triangle(v[0], v[1], v[2]);
  Construct(piece, cut, 5);
  cut->ConstructedShapes.push_back(piece);
  // Vertices 0 and 2 come from the cut triangle's own corners, while vertex 1 has no construction
  // record, so the deletion meets both sorts in one piece.
  for (int i : {0, 2}) {
    Construct(v[i], cut->Points[i], 5);
    cut->Points[i]->ConstructedShapes.push_back(v[i]);
  }
  piece->Delete();
  EXPECT_TRUE(cut->ConstructedShapes.empty());
  EXPECT_TRUE(cut->Points[0]->ConstructedShapes.empty());
  EXPECT_TRUE(cut->Points[2]->ConstructedShapes.empty());
}

TEST_F(DeletionTest, MacroInitialObjectsForgetTheResult) {
  Shape* a = Segment(Pt(0, 0), Pt(1, 0));
  Shape* b = Segment(Pt(0, 1), Pt(1, 1));
  Shape* s = Segment(Pt(0, 2), Pt(1, 2));
  auto info = std::make_shared<MacConstructionInfo>();
  // The middle id belongs to none of the shapes made here. It stands before b's, so b forgets the
  // result only if the walk goes on past an id that finds nothing.
  info->RealInit = {a->id, 99999, b->id};
  s->MacConstructedby = info;
  a->EditRare().MacConstructedShapes = {s, s};
  b->EditRare().MacConstructedShapes = {s};
  s->Delete();
  // The list held the result twice and one entry remains: a is named once among the initial
  // objects, and each naming takes out one entry.
  EXPECT_EQ(a->MacConstructedShapes(), std::vector<Shape*>{s});
  EXPECT_TRUE(b->MacConstructedShapes().empty());
  // Unlike the plain construction record, the macro's record stays on the deleted shape.
  EXPECT_EQ(s->MacConstructedby, info);
}

// Those of the vertices made with the shape go too; a vertex made before
// it stays as a point of its own, with the transformations it defines
// (images may hang on them).
TEST_F(DeletionTest, TransformationsOfTheShapeAndItsPointsLeaveTheDocument) {
  Point* a = Pt(0, 0);
  Shape* s = Segment(a, Pt(1, 0));
  // Several on one shape, so that a loop that skips entries while the list shrinks would leave
  // some behind.
  std::vector<std::shared_ptr<Transformation>> own = {Tsf(s), Tsf(s), Tsf(s)};
  auto onOlder = Tsf(a);
  auto* g = doc->TheObjects.make<Polygon>(nBpoint({{10, 0}, {14, 0}, {14, 4}}));
  // A higher id means made later. The test needs the polygon's vertices to be younger than the
  // polygon, so that they go with it, whereas point a is older than its segment and stays.
  ASSERT_GT(g->Points[0]->id, g->id);
  auto onNewer = Tsf(g->Points[0]);
  auto kept = Tsf(Segment(Pt(5, 5), Pt(6, 5)));
  s->Delete();
  g->Delete();
  EXPECT_EQ(s->tsfi()->count(), 0);
  ASSERT_TRUE(InDocument(a));
  EXPECT_EQ(a->tsfi()->count(), 1);
  // Six were filed: three on the segment, one on a, one on the polygon's vertex and one on a
  // segment that is not deleted. The first three and the vertex's go, which leaves two.
  ASSERT_EQ(doc->TheTransfos.count(), 2);
  EXPECT_NE(doc->TheTransfos.GetPosition(onOlder.get()), -1);
  EXPECT_NE(doc->TheTransfos.GetPosition(kept.get()), -1);
}

TEST_F(DeletionTest, ConditionPointForgetsTheShape) {
  Point* c = Pt(3, 3);
  Shape* s = Segment(Pt(0, 0), Pt(1, 0));
  Shape* other = Segment(Pt(0, 1), Pt(1, 1));
  s->conditionedby = c;
  c->EditRare().conditioned.edit().addShape(s);
  // A second shape under the same condition point shows that the deletion takes out one entry and
  // does not empty the list.
  c->EditRare().conditioned.edit().addShape(other);
  s->Delete();
  EXPECT_EQ(c->conditioned()->GetPosition(s), -1);
  EXPECT_NE(c->conditioned()->GetPosition(other), -1);
}

TEST_F(DeletionTest, LineProlongingAPolygonSideClearsThatSidesFlag) {
  std::vector<BasicPoint> corners = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  auto* g = doc->TheObjects.make<Polygon>(nBpoint(corners));
  ASSERT_EQ(g->Points.size(), 4u);
  // Every flag starts set, so a cleared one can be told apart from one that was never set.
  g->prol.assign(4, true);
  Shape* side = doc->TheObjects.make<Droite>(g->Points[2], g->Points[3], std::int64_t{0});
  side->Delete();
  // Flag i belongs to the side from vertex i to vertex i + 1: the line through vertices 2 and 3
  // clears flag 2.
  EXPECT_EQ(g->prol, (std::vector<bool>{true, true, false, true}));

  Shape* diagonal = doc->TheObjects.make<Droite>(g->Points[0], g->Points[2], std::int64_t{0});
  diagonal->Delete();
  // Vertices 0 and 2 are not neighbours, so the diagonal prolongs no side and the flags stay as
  // the previous deletion left them.
  EXPECT_EQ(g->prol, (std::vector<bool>{true, true, false, true}));

  // In either order.
  Shape* back = doc->TheObjects.make<Droite>(g->Points[1], g->Points[0], std::int64_t{0});
  back->Delete();
  // The line was made from vertex 1 to vertex 0, yet it clears flag 0, the lower of the two; flag
  // 2 is still clear from before.
  EXPECT_EQ(g->prol, (std::vector<bool>{true, false, false, true}));
}

TEST_F(DeletionTest, WithoutADocumentNothingIsCut) {
  Shape* src = Segment(Pt(0, 0), Pt(1, 0));
  Shape* s = Segment(Pt(0, 1), Pt(1, 1));
  // Code 3 is one whose source forgets the shape when there is a document, so the link that
  // survives below is due to the missing document and not to the code.
  Construct(s, src, 3);
  src->ConstructedShapes.push_back(s);
  Globals::CurrentContent = nullptr;
  s->Delete();
  // Put back before the checks, so that the rest of the test and the teardown run with the
  // document current again.
  Globals::CurrentContent = doc;
  EXPECT_NE(s->ConstructedBy, nullptr);
  EXPECT_TRUE(Has(src->ConstructedShapes, s));
}

}  // namespace
