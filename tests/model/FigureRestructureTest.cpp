// Regrouping a figure after deletions.
#include <gtest/gtest.h>

#include "model/FigureFixtures.h"
#include "model/TransfosList.h"
#include "transform/Transformation.h"

// Regroups a figure's remaining shapes once one of them is gone, and reads the outcome in
// doc->TheFigs. FigureOf joins one-shape figures into a single figure with Concat, Deleted then
// takes a shape out, and restructurer splits what is left into groups of shapes linked by common
// vertices. Deleted has to run before restructurer, which is given no argument and so learns of
// the deletion only from the lists and parents already changed. The tests then follow the numbers
// given to the filed figures, the Fig pointers of shapes and points, and the links held by
// transformations.
class FigureRestructureTest : public FigureWorld {
protected:
  // One figure of the given shapes, as the document's merges make it.
  std::shared_ptr<Figure> FigureOf(std::initializer_list<Shape*> shapes) {
    FigsList l;
    // AddObject is handed a bare pointer, so seeds keeps a reference to each one-shape figure
    // until Concat has returned.
    std::vector<std::shared_ptr<Figure>> seeds;
    for (Shape* s : shapes) {
      seeds.push_back(Figure::Constructor(s));
      l.AddObject(seeds.back().get());
    }
    return l.Concat();
  }
  // What the deletion does before the regrouping: the shape leaves its
  // figure's shape lists and its vertices forget it.
  static void Deleted(Figure& f, Shape* s) {
    // The shape leaves the top figure and its sub-figures, but its vertices stay in Somm: dropping
    // the ones no longer used is left to restructurer. With no sub-figure the signed bound is -1
    // and the loop does not run.
    f.Shapes.RemoveObject(s);
    for (std::int64_t i = 0; i <= f.Subs.count() - 1; ++i) f.Subs.item(i)->Shapes.RemoveObject(s);
    for (Point* v : s->Points) v->RemoveParent(s);
  }
  // Bare pointers in list order, so that one comparison checks the count, the identity and the
  // order of the filed figures.
  std::vector<Figure*> Filed() const {
    std::vector<Figure*> v;
    for (const auto& f : doc->TheFigs.Objects) v.push_back(f.get());
    return v;
  }
};

// With its only shape gone the figure loses its vertices and is not filed, yet the
// transformation's entry for it stays, as no new figure takes its place.
TEST_F(FigureRestructureTest, NothingLeftFilesNothing) {
  Point* a = Pt(0, 0);
  Point* b = Pt(1, 0);
  Shape* seg = Segment(a, b);
  std::shared_ptr<Figure> f = FigureOf({seg});
  auto t = std::make_shared<Transformation>();
  doc->TheTransfos.AddObject(t);
  t->constructedfigs.AddObject(f.get());
  Deleted(*f, seg);
  f->restructurer();
  EXPECT_EQ(f->Somm.count(), 0);
  EXPECT_EQ(doc->TheFigs.count(), 0);
  EXPECT_EQ(t->constructedfigs.item(0), f.get());
}

TEST_F(FigureRestructureTest, OneShapeLeftFilesTheSameFigureAgain) {
  Point* a = Pt(0, 0);
  Point* b = Pt(1, 0);
  Point* c = Pt(0, 1);
  Shape* seg = Segment(a, Pt(5, 5));
  Shape* tri = Triangle(a, b, c);
  std::shared_ptr<Figure> f = FigureOf({seg, tri});
  // Two sub-figures before the deletion, one per shape, so the count of 1 further down shows that
  // one was dropped.
  ASSERT_EQ(f->Subs.count(), 2);
  f->idfig = 4;
  // The counter stands at 6, so filing the figure again numbers it 7 and overwrites the 4 set
  // above.
  doc->TheFigs.SetIdFig(6);
  Deleted(*f, tri);
  f->restructurer();
  EXPECT_EQ(Filed(), std::vector<Figure*>{f.get()});
  EXPECT_EQ(f->idfig, 7);
  EXPECT_EQ(f->Subs.count(), 1);
  // b belonged to the triangle alone and goes with it; a is still a vertex of the segment and
  // stays.
  EXPECT_EQ(f->Somm.GetPosition(b), -1);
  EXPECT_NE(f->Somm.GetPosition(a), -1);
}

TEST_F(FigureRestructureTest, ApartShapesGiveOneFigureEachInOrder) {
  Point* a = Pt(0, 0);
  Point* b = Pt(1, 0);
  Shape* seg = Segment(a, b);
  Point* c = Pt(5, 5);
  Shape* tri = Triangle(c, Pt(6, 5), Pt(5, 6));
  // The link from b to c is all that ties the segment to the triangle; without it they share no
  // vertex and fall into two groups.
  Shape* link = Segment(b, c);
  std::shared_ptr<Figure> f = FigureOf({seg, tri, link});
  doc->TheFigs.SetIdFig(2);
  Deleted(*f, link);
  f->restructurer();
  ASSERT_EQ(doc->TheFigs.count(), 2);
  Figure* first = doc->TheFigs.item(0);
  Figure* second = doc->TheFigs.item(1);
  EXPECT_EQ(ShapesOf(*first), std::vector<Shape*>{seg});
  EXPECT_EQ(ShapesOf(*second), std::vector<Shape*>{tri});
  // Numbers follow the filing order: from a counter of 2 the first figure gets 3 and the second 4.
  EXPECT_EQ(first->idfig, 3);
  EXPECT_EQ(second->idfig, 4);
  EXPECT_EQ(seg->Fig, first);
  EXPECT_EQ(a->Fig, first);
  EXPECT_EQ(tri->Fig, second);
  // When the figure splits, the groups get new figures, whereas a single remaining shape keeps the
  // old one.
  EXPECT_NE(first, f.get());
}

TEST_F(FigureRestructureTest, ALaterShapeJoinsTheGroupsItLinks) {
  Point* x1 = Pt(0, 0);
  Point* y1 = Pt(9, 9);
  Shape* x = Segment(x1, Pt(1, 0));
  Shape* y = Segment(y1, Pt(8, 9));
  // x and y have no vertex in common; z runs from x1 to y1 and so merges their two groups into
  // one.
  Shape* z = Segment(x1, y1);
  Shape* gone = Segment(Pt(20, 20), Pt(21, 20));
  std::shared_ptr<Figure> f = FigureOf({x, y, z, gone});
  Deleted(*f, gone);
  f->restructurer();
  ASSERT_EQ(doc->TheFigs.count(), 1);
  Figure* only = doc->TheFigs.item(0);
  // Only membership is checked here, not the order of the shapes within the merged figure.
  for (Shape* s : {x, y, z}) {
    EXPECT_NE(only->Shapes.GetPosition(s), -1);
    EXPECT_EQ(s->Fig, only);
  }
}

TEST_F(FigureRestructureTest, GroupsAreFiledByTheirLastGrowth) {
  Point* shared = Pt(0, 0);
  Shape* x = Segment(shared, Pt(1, 0));
  Shape* y = Segment(Pt(9, 9), Pt(8, 9));
  Shape* z = Segment(shared, Pt(0, 1));
  std::shared_ptr<Figure> f = FigureOf({x, y, z});
  // The order is set outright, so the outcome does not hang on how Concat arranged the shapes. x
  // opens a group, y opens a second, then z joins x through the shared vertex. The group of x and
  // z grew last, so it is filed after y's.
  f->Shapes.Objects = {x, y, z};
  f->restructurer();
  ASSERT_EQ(doc->TheFigs.count(), 2);
  EXPECT_EQ(ShapesOf(*doc->TheFigs.item(0)), std::vector<Shape*>{y});
  EXPECT_NE(doc->TheFigs.item(1)->Shapes.GetPosition(x), -1);
  EXPECT_NE(doc->TheFigs.item(1)->Shapes.GetPosition(z), -1);
  EXPECT_LT(doc->TheFigs.item(0)->idfig, doc->TheFigs.item(1)->idfig);
}

TEST_F(FigureRestructureTest, VertexLeftWithATransformationBecomesAFreePoint) {
  Point* support = Pt(0, 0);
  Point* plain = Pt(2, 0);
  Shape* seg = Segment(support, plain);
  Shape* other = Segment(Pt(5, 5), Pt(6, 5));
  std::shared_ptr<Figure> f = FigureOf({seg, other});
  // This transformation is the one difference between the segment's two ends: support outlives the
  // deletion as a free point, while plain leaves the figure.
  support->EditRare().tsfi.edit().AddObject(std::make_shared<Transformation>(1, support));
  Deleted(*f, seg);
  f->restructurer();
  EXPECT_EQ(f->Somm.GetPosition(plain), -1);
  EXPECT_NE(doc->TheObjects.GetPosition(support), -1);
  // One figure for the other segment and one for the support point.
  ASSERT_EQ(doc->TheFigs.count(), 2);
  // Linked to nothing left, the point makes a figure of its own.
  ASSERT_NE(doc->TheFigs.GetPosition(support->Fig), -1);
  EXPECT_EQ(support->Fig->IsaPoint(), support);
  EXPECT_EQ(support->Fig->Somm.Objects, std::vector<Shape*>{support});
}

TEST_F(FigureRestructureTest, TransformationLinksMoveToTheNewFigures) {
  Point* a = Pt(0, 0);
  Shape* seg = Segment(a, Pt(1, 0));
  Shape* tri = Triangle(Pt(5, 5), Pt(6, 5), Pt(5, 6));
  Shape* link = Segment(a, tri->Points[0]);
  std::shared_ptr<Figure> f = FigureOf({seg, tri, link});

  auto t = std::make_shared<Transformation>(1, seg);
  doc->TheTransfos.AddObject(t);
  auto untouched = std::make_shared<Transformation>(1, seg);
  doc->TheTransfos.AddObject(untouched);
  Shape* image = Segment(Pt(0, 10), Pt(1, 10));
  Construct(image, seg, 6);
  std::shared_ptr<Figure> h = FigureOf({image});
  // The link is made while seg still belongs to f, so regrouping has to move its source from f to
  // the segment's new figure.
  t->setconstructioninfos2(seg, image);
  // Only the image shape is listed, with no link between figures, so regrouping has nothing to
  // replace in this transformation.
  untouched->Constructedshapes.push_back(image);

  Deleted(*f, link);
  f->restructurer();
  Figure* segFig = seg->Fig;
  ASSERT_NE(segFig, f.get());
  // Still one entry: the old source is replaced, not joined by a second one.
  ASSERT_EQ(h->Constructioninfos().size(), 1u);
  EXPECT_EQ(h->Constructioninfos()[0].Source(), segFig);
  EXPECT_EQ(h->Constructioninfos()[0].tsf, t.get());
  EXPECT_NE(segFig->constructedfigs().GetPosition(h.get()), -1);
  EXPECT_NE(t->constructedfigs.GetPosition(h.get()), -1);
  // A transformation that named the old figure nowhere is left alone.
  EXPECT_EQ(untouched->constructedfigs.count(), 0);
}

TEST_F(FigureRestructureTest, OldFigureBuiltByATransformationLeavesItsList) {
  Shape* source = Segment(Pt(0, 20), Pt(1, 20));
  std::shared_ptr<Figure> s = FigureOf({source});
  Shape* img1 = Segment(Pt(0, 0), Pt(1, 0));
  Shape* img2 = Segment(Pt(5, 0), Pt(6, 0));
  Construct(img1, source, 6);
  Construct(img2, source, 6);
  Shape* link = Segment(img1->Points[1], img2->Points[0]);
  std::shared_ptr<Figure> f = FigureOf({img1, img2, link});
  auto t = std::make_shared<Transformation>(1, source);
  doc->TheTransfos.AddObject(t);
  t->setconstructioninfos2(source, img1);
  t->setconstructioninfos2(source, img2);
  // Two image shapes but one link, since both pairs join the same two figures, s and f.
  ASSERT_EQ(f->Constructioninfos().size(), 1u);

  Deleted(*f, link);
  f->restructurer();
  EXPECT_EQ(t->constructedfigs.GetPosition(f.get()), -1);
  // Each half of the split figure inherits the link: it is listed by the transformation and names
  // s as its source, while f has left the list.
  for (Shape* img : {img1, img2}) {
    EXPECT_NE(t->constructedfigs.GetPosition(img->Fig), -1);
    ASSERT_EQ(img->Fig->Constructioninfos().size(), 1u);
    EXPECT_EQ(img->Fig->Constructioninfos()[0].Source(), s.get());
  }
}
