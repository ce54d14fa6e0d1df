// Filing a point into figures, re-filing it in one role, and taking it out
// of a role's lists.
#include <gtest/gtest.h>

#include "model/FigureFixtures.h"
#include "transform/Transformation.h"

// Checks which figure a point ends up in and which role lists then name it: Somm, PtsSur or
// PtsConsted, on the figure and on the sub-figure of the shape concerned. Most tests build shapes
// first, file them by hand with Filed, link the point, call FileNewShapes, and only then run the
// filing call under test. That order matters, because a point made after FileNewShapes already has
// a figure, and AddToFigure leaves such a point where it is. Results are read back from the
// document's figure list, whose order and numbering show whether a figure was kept, re-filed or
// replaced.
class PointFiguresTest : public FigureWorld {
protected:
  // A figure of the shape, filed in the document.
  Figure* Filed(Shape* s) {
    // The local shared pointer ends with this call, so the raw pointer handed back stays usable
    // only as long as something else, here the document's list, holds the figure.
    std::shared_ptr<Figure> f = Figure::Constructor(s);
    doc->TheFigs.AddObject(f.get());
    return f.get();
  }
  // Links both ways: the point lists the shape as a support and a parent, and the shape lists the
  // point as a child. It touches no figure, so the filing call still has to follow.
  static void LiesOn(Point* p, Shape* s) {
    p->EditRare().PointSur.edit().addShape(s);
    // Read after the shape is added, so forme equals the number of supports: 1 after the first
    // call, 2 when a point is laid on a second shape.
    p->forme = p->PointSur()->count();
    s->SetChild(p);
    p->setParent(s);
  }
  std::vector<Figure*> TheFigs() const {
    std::vector<Figure*> v;
    for (const auto& f : doc->TheFigs.Objects) v.push_back(f.get());
    return v;
  }
};

TEST_F(PointFiguresTest, FreePointGetsAFigureOfItsOwn) {
  FileNewShapes();
  doc->TheFigs.SetIdFig(3);
  Point* p = Pt(1, 1);
  ASSERT_NE(p->Fig, nullptr);
  Figure* f = p->Fig;
  EXPECT_EQ(TheFigs(), std::vector<Figure*>{f});
  // The counter was set to 3 above, so the next figure filed takes 4.
  EXPECT_EQ(f->idfig, 4);
  ASSERT_EQ(f->Subs.count(), 1);
  for (Figure* g : {f, f->Subs.item(0)}) {
    EXPECT_EQ(ShapesOf(*g), std::vector<Shape*>{p});
    EXPECT_EQ(SommOf(*g), std::vector<Shape*>{p});
  }
  // A point that has a figure keeps it.
  p->AddToFigure();
  EXPECT_EQ(p->Fig, f);
  EXPECT_EQ(doc->TheFigs.count(), 1);
  EXPECT_EQ(f->idfig, 4);
}

TEST_F(PointFiguresTest, PointOnTheOnlyGatheredFigureJoinsIt) {
  Shape* seg = Segment(Pt(0, 0), Pt(4, 0));
  Figure* f = Filed(seg);
  Figure* other = Filed(Segment(Pt(9, 9), Pt(8, 9)));
  Point* p = Pt(1, 0);
  LiesOn(p, seg);
  FileNewShapes();
  p->AddToFigure();
  EXPECT_EQ(p->Fig, f);
  // The gathered figure is the same object but has moved to the end of the list, and it takes a
  // new number: the two filings used 1 and 2, so it becomes 3.
  EXPECT_EQ(TheFigs(), (std::vector<Figure*>{other, f}));
  EXPECT_EQ(f->idfig, 3);
  EXPECT_EQ(f->PtsSur().Objects, std::vector<Shape*>{p});
  EXPECT_EQ(f->Subs.item(0)->PtsSur().Objects, std::vector<Shape*>{p});
  // A point lying on a shape goes into PtsSur and does not become one of the figure's vertices.
  EXPECT_EQ(f->Somm.GetPosition(p), -1);
}

TEST_F(PointFiguresTest, PointOnTwoFiguresJoinsThem) {
  Shape* s1 = Segment(Pt(0, 0), Pt(4, 4));
  Shape* s2 = Segment(Pt(0, 4), Pt(4, 0));
  Figure* f1 = Filed(s1);
  Figure* f2 = Filed(s2);
  Point* p = Pt(2, 2);
  LiesOn(p, s1);
  LiesOn(p, s2);
  FileNewShapes();
  p->AddToFigure();
  // With two figures to gather, neither is reused: a new one replaces both, and the shapes' Fig
  // pointers move to it.
  ASSERT_EQ(doc->TheFigs.count(), 1);
  Figure* j = doc->TheFigs.item(0);
  EXPECT_EQ(p->Fig, j);
  EXPECT_NE(j, f1);
  EXPECT_NE(j, f2);
  EXPECT_NE(j->PtsSur().GetPosition(p), -1);
  for (Shape* s : {s1, s2}) EXPECT_NE(s->GetSousFigure(j)->PtsSur().GetPosition(p), -1);
  EXPECT_EQ(s1->Fig, j);
}

TEST_F(PointFiguresTest, DivisionPointJoinsItsSourceFigure) {
  Shape* seg = Segment(Pt(0, 0), Pt(4, 0));
  Figure* f = Filed(seg);
  Point* d = Pt(2, 0);
  Construct(d, seg, 4);
  // Made before FileNewShapes so that it has no figure yet; otherwise the later AddToFigure would
  // change nothing.
  Point* e = Pt(3, 0);
  FileNewShapes();
  d->AddToFigure();
  EXPECT_EQ(d->Fig, f);
  EXPECT_EQ(f->PtsConsted().Objects, std::vector<Shape*>{d});
  EXPECT_EQ(f->Subs.item(0)->PtsConsted().Objects, std::vector<Shape*>{d});

  // On a shape and a division point as well: a point on shapes only.
  Construct(e, seg, 4);
  LiesOn(e, seg);
  e->AddToFigure();
  // The support wins over the construction: e is listed in PtsSur alone, although it was built on
  // the same segment as d.
  EXPECT_NE(f->PtsSur().GetPosition(e), -1);
  EXPECT_EQ(f->PtsConsted().GetPosition(e), -1);
}

TEST_F(PointFiguresTest, ImagePointRecordsItsSourceFigure) {
  Shape* seg = Segment(Pt(0, 0), Pt(4, 0));
  Figure* f = Filed(seg);
  Transformation t(1, seg);
  Point* img = Pt(0, 5);
  Construct(img, seg, 6);
  // The transformation must be in the construction's data before AddToFigure, which registers the
  // point and its new figure with it.
  img->ConstructedBy->Data.push_back(&t);
  FileNewShapes();
  img->AddToFigure();
  Figure* own = img->Fig;
  // Being an image does not pull the point into the source's figure; it gets its own, which only
  // records where it came from.
  ASSERT_NE(own, f);
  EXPECT_EQ(own->IsaPoint(), img);
  ASSERT_EQ(own->Constructioninfos().size(), 1u);
  EXPECT_EQ(own->Constructioninfos()[0].Source(), f);
  EXPECT_EQ(own->Constructioninfos()[0].tsf, &t);
  EXPECT_EQ(t.Constructedshapes, std::vector<Shape*>{img});
  EXPECT_EQ(t.constructedfigs.item(0), own);
}

TEST_F(PointFiguresTest, ImagePointOfAShapeInNoFigureRecordsNoSource) {
  Shape* seg = Segment(Pt(0, 0), Pt(4, 0));
  Transformation t(1, seg);
  Point* img = Pt(0, 5);
  Construct(img, seg, 6);
  img->ConstructedBy->Data.push_back(&t);
  FileNewShapes();
  img->AddToFigure();
  ASSERT_NE(img->Fig, nullptr);
  EXPECT_EQ(img->Fig->IsaPoint(), img);
  // The segment was never filed, so there is no source figure to record, yet the transformation
  // still lists the image point.
  EXPECT_TRUE(img->Fig->Constructioninfos().empty());
  EXPECT_EQ(t.Constructedshapes, std::vector<Shape*>{img});
  EXPECT_NE(doc->TheFigs.GetPosition(img->Fig), -1);
}

TEST_F(PointFiguresTest, ParentsWithoutFigureAreIgnored) {
  Shape* seg = Segment(Pt(0, 0), Pt(4, 0));
  Point* p = Pt(1, 0);
  LiesOn(p, seg);
  FileNewShapes();
  p->AddToFigure();
  EXPECT_EQ(p->Fig->IsaPoint(), p);
  EXPECT_EQ(TheFigs(), std::vector<Figure*>{p->Fig});
}

TEST_F(PointFiguresTest, OtherPointJoinsAsAVertexOnly) {
  Point* v = Pt(0, 0);
  Shape* seg = Segment(v, Pt(4, 0));
  Figure* f = Filed(seg);
  // Taken before the join, since f is replaced; comparing the pointers afterwards shows that the
  // very same sub-figures moved into the new figure.
  const std::vector<Figure*> subs = SubsOf(*f);
  // The point is the segment's vertex: neither on it nor constructed.
  v->Fig = nullptr;
  FileNewShapes();
  v->AddToFigure();
  ASSERT_EQ(doc->TheFigs.count(), 1);
  Figure* j = doc->TheFigs.item(0);
  EXPECT_NE(j, f);
  EXPECT_EQ(v->Fig, j);
  EXPECT_NE(j->Somm.GetPosition(v), -1);
  EXPECT_EQ(j->Shapes.GetPosition(v), -1);
  // The lone point's own sub-figure is not carried over.
  EXPECT_EQ(SubsOf(*j), subs);
}

TEST_F(PointFiguresTest, PlacingOnAShapeJoinsTheOwnAndTheSupportFigures) {
  FileNewShapes();
  Point* p = Pt(1, 0);
  Figure* own = p->Fig;
  // The segment and its ends are made while the replay flag is set, so they get no figures of
  // their own and the join involves just the point's figure and the one filed here.
  doc->isaundoredo = true;
  Shape* seg = Segment(Pt(0, 0), Pt(4, 0));
  Figure* f = Filed(seg);
  doc->isaundoredo = false;
  LiesOn(p, seg);
  p->placerptsursurfigure();
  ASSERT_EQ(doc->TheFigs.count(), 1);
  Figure* j = p->Fig;
  EXPECT_EQ(doc->TheFigs.item(0), j);
  EXPECT_NE(j, f);
  EXPECT_NE(j, own);
  EXPECT_NE(j->PtsSur().GetPosition(p), -1);
  // The point is also a vertex here, unlike one that had no figure before, because its own figure
  // already listed it in Somm and that list is merged in.
  EXPECT_NE(j->Somm.GetPosition(p), -1);
  EXPECT_EQ(j->Subs.count(), 1);
  EXPECT_NE(seg->GetSousFigure(j)->PtsSur().GetPosition(p), -1);
}

TEST_F(PointFiguresTest, PlacingWithinOneFigureTakesItOver) {
  Shape* seg = Segment(Pt(0, 0), Pt(4, 0));
  Figure* f = Filed(seg);
  Figure* other = Filed(Segment(Pt(9, 9), Pt(8, 9)));
  Point* p = Pt(1, 0);
  LiesOn(p, seg);
  // Set by hand so that the point's own figure and its support's figure are one and the same.
  p->Fig = f;
  FileNewShapes();
  // Read before the call, which uses up this number for the figure it makes.
  const std::int64_t next = doc->TheFigs.previdfig() + 1;
  p->placerptsursurfigure();
  Figure* n = p->Fig;
  EXPECT_NE(n, f);
  EXPECT_EQ(TheFigs(), (std::vector<Figure*>{other, n}));
  EXPECT_EQ(n->idfig, next);
  EXPECT_EQ(seg->Fig, n);
  EXPECT_NE(n->PtsSur().GetPosition(p), -1);
  EXPECT_NE(seg->GetSousFigure(n)->PtsSur().GetPosition(p), -1);
}

TEST_F(PointFiguresTest, ConstructedPointKeepsTheSingleFigure) {
  Shape* seg = Segment(Pt(0, 0), Pt(4, 0));
  Figure* f = Filed(seg);
  Figure* other = Filed(Segment(Pt(9, 9), Pt(8, 9)));
  Point* d = Pt(2, 0);
  FileNewShapes();
  d->PlacerPtConstedsurfigure(seg);
  EXPECT_EQ(d->Fig, f);
  // Unlike placing on a support, this keeps the figure object itself and only re-files it at the
  // end under the next number, 3.
  EXPECT_EQ(TheFigs(), (std::vector<Figure*>{other, f}));
  EXPECT_EQ(f->idfig, 3);
  EXPECT_NE(f->PtsConsted().GetPosition(d), -1);
  EXPECT_NE(f->Subs.item(0)->PtsConsted().GetPosition(d), -1);
}

TEST_F(PointFiguresTest, VertexOfTwoFiguresJoinsThem) {
  Point* v = Pt(0, 0);
  Shape* s1 = Segment(v, Pt(4, 0));
  Shape* s2 = Segment(v, Pt(0, 4));
  Figure* f1 = Filed(s1);
  Figure* s1sub = f1->Subs.item(0);
  Figure* f2 = Filed(s2);
  Figure* s2sub = f2->Subs.item(0);
  // Takes the vertex out of one sub-figure so that the call has something to restore, while the
  // other still lists it.
  s1sub->Somm.RemoveObject(v);
  FileNewShapes();
  v->placersommsurfigure();
  ASSERT_EQ(doc->TheFigs.count(), 1);
  EXPECT_EQ(doc->TheFigs.item(0), v->Fig);
  EXPECT_NE(s1sub->Somm.GetPosition(v), -1);
  // Still the segment's two ends: a vertex already present is not added twice.
  EXPECT_EQ(s2sub->Somm.count(), 2);
}

TEST_F(PointFiguresTest, ReplayLeavesTheDocumentFiguresAlone) {
  Point* v = Pt(0, 0);
  Shape* s1 = Segment(v, Pt(4, 0));
  Shape* s2 = Segment(v, Pt(0, 4));
  Figure* f1 = Filed(s1);
  Figure* f2 = Filed(s2);
  // Still replaying.
  v->placersommsurfigure();
  // During a replay the joined figure is built and the shapes point to it, but the document's list
  // keeps its two old entries.
  EXPECT_EQ(TheFigs(), (std::vector<Figure*>{f1, f2}));
  EXPECT_NE(v->Fig, f1);
  EXPECT_EQ(v->Fig->Subs.count(), 2);
  // No list holds the joined figure: the document keeps it for its shapes.
  ASSERT_EQ(doc->KeptFigs.size(), 1u);
  EXPECT_EQ(doc->KeptFigs[0].get(), v->Fig);
  EXPECT_EQ(s1->Fig, v->Fig);
}

TEST_F(PointFiguresTest, TakingOutOfRoleLists) {
  Point* v = Pt(0, 0);
  Point* w = Pt(2, 2);
  Shape* s1 = Segment(v, Pt(4, 0));
  Shape* s2 = Segment(v, Pt(0, 4));
  // This figure is never filed in the document, so the local shared pointer must live until the
  // end of the test.
  std::shared_ptr<Figure> f = Figure::Constructor();
  Figure* a = Sub(*f, {s1}, {v}, 1);
  Figure* b = Sub(*f, {s2}, {v}, 1);
  // The point is put in the figure's list and in both sub-figures' lists, so that a removal aimed
  // at one shape can be told from a removal everywhere.
  f->PtsSur().addShape(w);
  a->PtsSur().addShape(w);
  b->PtsSur().addShape(w);
  w->Fig = f.get();
  v->removesommfromfigure();
  EXPECT_EQ(f->Somm.GetPosition(v), -1);
  EXPECT_EQ(a->Somm.GetPosition(v), -1);
  EXPECT_EQ(b->Somm.GetPosition(v), -1);
  // Only the lists are cut; the point's own pointer to the figure stays.
  EXPECT_EQ(v->Fig, f.get());

  // The shape given selects the sub-figure: the point leaves the figure's list and that of b,
  // which holds s2, but stays in that of a.
  w->removepointsurfromfigure(s2);
  EXPECT_EQ(f->PtsSur().GetPosition(w), -1);
  EXPECT_EQ(b->PtsSur().GetPosition(w), -1);
  EXPECT_NE(a->PtsSur().GetPosition(w), -1);

  // Not in the lists, or a shape in no figure: nothing changes.
  Point* x = Pt(5, 5);
  x->RemovePtConstedFromFigure(s1);
  x->removepointsurfromfigure(Segment(Pt(7, 7), Pt(8, 8)));
  // Sub-figure a was built with v as its sole vertex and v has been removed, so a total of 0 shows
  // that neither call added anything.
  EXPECT_EQ(a->Somm.count() + a->PtsConsted().count(), 0);
}
