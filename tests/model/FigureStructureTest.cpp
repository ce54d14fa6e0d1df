// The figure record and its constructors: what a new figure holds, how a
// shape's points are filed, and taking over another figure.
#include <gtest/gtest.h>

#include <type_traits>

#include "model/FigureFixtures.h"

// A figure is made only by its factories, as a shared reference: one made
// on the stack or by new could be kept by no figure list.
static_assert(!std::is_default_constructible_v<Figure>);
// A member-by-member copy would also leave the sub-figures' Supfig and the shapes' Fig pointing at
// the figure copied from.
static_assert(!std::is_copy_constructible_v<Figure>);

using FigureStructureTest = FigureWorld;

TEST_F(FigureStructureTest, NewFigureHasItsCreationValues) {
  std::shared_ptr<Figure> f = Figure::Constructor();
  // Counts are never negative, so a sum of 0 proves each list empty.
  EXPECT_EQ(f->Shapes.count() + f->Somm.count() + f->PtsConsted().count() + f->PtsSur().count(), 0);
  EXPECT_EQ(f->Subs.count() + f->constructedfigs().count() + f->figsimages().count(), 0);
  // -1 marks a figure without a number yet; Auto, by contrast, starts at 0.
  EXPECT_EQ(f->idfig, -1);
  EXPECT_EQ(f->Auto, 0);
  EXPECT_EQ(f->fx1(), 0);
  EXPECT_EQ(f->fx2(), 0);
  EXPECT_TRUE(f->Mmove().Equal(Matrix(1.0)));
  EXPECT_EQ(f->Supfig, nullptr);
  EXPECT_FALSE(f->Mat().has_value());
  EXPECT_FALSE(f->M1().has_value());
  EXPECT_EQ(f->AssocFigs(), nullptr);
  EXPECT_EQ(f->pointmobile(), nullptr);
  EXPECT_TRUE(f->Sommes().empty());
  EXPECT_TRUE(f->MP().empty());
  EXPECT_TRUE(f->Rang().empty());
  EXPECT_TRUE(f->Constructioninfos().empty());
  // Shared hands out a reference to the figure itself, equal to the one the factory returned.
  EXPECT_EQ(f->Shared(), f);

  // A link may be made with a null transformation; its oper is then 0.
  FigConstructioninfo info(f, nullptr);
  EXPECT_EQ(info.Source(), f.get());
  EXPECT_EQ(info.oper, 0);
}

TEST_F(FigureStructureTest, FigureOfAPolygonFilesItsVerticesInOrder) {
  std::vector<Point*> v = Pts(4);
  Shape* quad = Make(v, 4, {ShapeKind::Polyqcq});
  std::shared_ptr<Figure> f = Figure::Constructor(quad);

  // Even a single shape gives two levels: the top figure and one sub-figure that points back to it
  // through Supfig.
  ASSERT_EQ(f->Subs.count(), 1);
  Figure* u = f->Subs.item(0);
  EXPECT_EQ(u->Supfig, f.get());
  for (Figure* g : {f.get(), u}) {
    EXPECT_EQ(ShapesOf(*g), std::vector<Shape*>{quad});
    EXPECT_EQ(SommOf(*g), std::vector<Shape*>(v.begin(), v.end()));
    EXPECT_EQ(g->PtsSur().count() + g->PtsConsted().count(), 0);
    EXPECT_EQ(g->idfig, -1);
  }
  // The 4 given to Make ends up in the sub-figure only; the top figure keeps 0.
  EXPECT_EQ(u->Auto, 4);
  EXPECT_EQ(f->Auto, 0);
  // Shapes and vertices point to the top figure, never to the sub-figure, though both levels list
  // them.
  EXPECT_EQ(quad->Fig, f.get());
  for (Point* p : v) EXPECT_EQ(p->Fig, f.get());
  EXPECT_EQ(f->IsaPoint(), nullptr);
  EXPECT_FALSE(f->isempty());
}

// A point is a shape and its own only vertex, so it stands in Shapes and in Somm at both levels,
// and IsaPoint can return it.
TEST_F(FigureStructureTest, LonePointIsShapeAndVertexOfBothLevels) {
  Point* p = Pt(1, 2);
  std::shared_ptr<Figure> f = Figure::Constructor(p);
  Figure* u = f->Subs.item(0);
  for (Figure* g : {f.get(), u}) {
    EXPECT_EQ(ShapesOf(*g), std::vector<Shape*>{p});
    EXPECT_EQ(SommOf(*g), std::vector<Shape*>{p});
  }
  EXPECT_EQ(f->IsaPoint(), p);
  EXPECT_EQ(u->Auto, p->Auto);
  EXPECT_EQ(p->Fig, f.get());
}

TEST_F(FigureStructureTest, PointsOnAShapeAndCentreLikePointsAreFiledApart) {
  Point* a = Pt(0, 0);
  Point* b = Pt(4, 0);
  Shape* seg = Segment(a, b);
  Point* on = Pt(1, 0);
  seg->SetChild(on);
  Point* division = Pt(2, 0);
  // Construct ties the point to the segment with code 4, and the next line lists it on the
  // segment's side, where the figure's constructor finds it when given only seg.
  Construct(division, seg, 4);
  seg->ConstructedShapes.push_back(division);
  Shape* parallel = Segment(Pt(0, 1), Pt(4, 1));
  Construct(parallel, seg, 1);
  seg->ConstructedShapes.push_back(parallel);
  // A centre-like code on a shape that is no point files nothing.
  Shape* odd = Segment(Pt(0, 2), Pt(4, 2));
  Construct(odd, seg, 0);
  seg->ConstructedShapes.push_back(odd);

  std::shared_ptr<Figure> f = Figure::Constructor(seg);
  for (Figure* g : {f.get(), f->Subs.item(0)}) {
    EXPECT_EQ(g->PtsSur().Objects, std::vector<Shape*>{on});
    EXPECT_EQ(g->PtsConsted().Objects, std::vector<Shape*>{division});
  }
  EXPECT_EQ(on->Fig, f.get());
  EXPECT_EQ(division->Fig, f.get());
  // Shapes built from the segment that are not filed with it keep a null Fig, free to go into a
  // figure of their own.
  EXPECT_EQ(parallel->Fig, nullptr);
  EXPECT_EQ(odd->Fig, nullptr);
}

// IsaPoint gives null for an empty figure, for a figure whose shape is a segment, and for two
// points together.
TEST_F(FigureStructureTest, IsaPointOnlyForOneLonePoint) {
  EXPECT_EQ(Figure::Constructor()->IsaPoint(), nullptr);
  EXPECT_TRUE(Figure::Constructor()->isempty());
  EXPECT_EQ(Figure::Constructor(Segment(Pt(), Pt(1, 0)))->IsaPoint(), nullptr);
  std::shared_ptr<Figure> two = Figure::Constructor();
  two->Shapes.addShape(Pt());
  two->Shapes.addShape(Pt(1, 1));
  EXPECT_EQ(two->IsaPoint(), nullptr);
}

TEST_F(FigureStructureTest, NbShapesCountsShapesHavingTheVertex) {
  Point* a = Pt(0, 0);
  Point* b = Pt(1, 0);
  Point* c = Pt(0, 1);
  Shape* tri = Triangle(a, b, c);
  Shape* seg = Segment(a, Pt(5, 5));
  std::shared_ptr<Figure> f = Figure::Constructor();
  // Only Shapes is filled by hand, so the count has to come from the shapes: a is in both, b in
  // the triangle alone, and a point foreign to the figure gives 0.
  f->Shapes.addShape(tri);
  f->Shapes.addShape(seg);
  EXPECT_EQ(f->NbShapes(a), 2);
  EXPECT_EQ(f->NbShapes(b), 1);
  EXPECT_EQ(f->NbShapes(Pt(9, 9)), 0);
}

// Given a sub-figure, the factory takes it whole as the new figure's only sub-figure. Both parents
// then list it, but Supfig can name just one, and it names the new one.
TEST_F(FigureStructureTest, TakingOverASubFigureKeepsItInItsFormerParent) {
  std::shared_ptr<Figure> parent = Figure::Constructor(Segment(Pt(), Pt(1, 0)));
  Figure* g = parent->Subs.item(0);
  std::shared_ptr<Figure> n = Figure::Constructor(g);
  EXPECT_EQ(SubsOf(*n), std::vector<Figure*>{g});
  EXPECT_EQ(g->Supfig, n.get());
  EXPECT_EQ(SubsOf(*parent), std::vector<Figure*>{g});
}

TEST_F(FigureStructureTest, TakingOverATopLevelFigureRepointsEverything) {
  Point* a = Pt(0, 0);
  Point* b = Pt(1, 0);
  Point* c = Pt(0, 1);
  Shape* tri = Triangle(a, b, c);
  std::shared_ptr<Figure> g = Figure::Constructor();
  Figure* s1 = Sub(*g, {tri}, {a, b, c}, 2);
  Figure* s2 = Sub(*g, {}, {a}, 1);
  Figure* s3 = Sub(*g, {}, {b}, 1);
  // The vertex listed after its polygon is not copied as a shape.
  g->Shapes.Objects.push_back(a);
  Point* on = Pt(0.5, 0);
  g->PtsSur().addShape(on);

  std::shared_ptr<Figure> n = Figure::Constructor(g.get());
  EXPECT_EQ(SubsOf(*n), (std::vector<Figure*>{s1, s2, s3}));
  // The old figure still lists its three sub-figures, although their Supfig now names n; whoever
  // takes a figure over must discard the old one or clear its list.
  EXPECT_EQ(SubsOf(*g), (std::vector<Figure*>{s1, s2, s3}));
  for (Figure* s : {s1, s2, s3}) EXPECT_EQ(s->Supfig, n.get());
  EXPECT_EQ(ShapesOf(*n), std::vector<Shape*>{tri});
  EXPECT_EQ(SommOf(*n), (std::vector<Shape*>{a, b, c}));
  EXPECT_EQ(n->PtsSur().Objects, std::vector<Shape*>{on});
  // Each shape, vertex and point on a shape has to be repointed, or its Fig would still lead to
  // the figure taken over.
  for (Shape* s : std::vector<Shape*>{tri, a, b, c, on}) EXPECT_EQ(s->Fig, n.get());
  // The number and Auto are not taken over; the new figure starts with its creation values.
  EXPECT_EQ(n->idfig, -1);
  EXPECT_EQ(n->Auto, 0);
}
