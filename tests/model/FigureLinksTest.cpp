// Construction links between figures, the figures associated with a figure,
// and the queries operations make before moves and constructions.
#include <gtest/gtest.h>

#include "app/TracedException.h"
#include "model/FigureFixtures.h"
#include "model/MacConstructionInfo.h"
#include "model/TransfosList.h"
#include "transform/Transformation.h"

// Links come in two layers here: shapes record their source in ConstructedBy, and figures keep
// records plus a list of the figures made from them. Tests set the shape layer by hand, then check
// what the figure methods derive from it.
class FigureLinksTest : public FigureWorld {
protected:
  // The fixture keeps each figure alive for the whole test, since links between figures own
  // nothing and would read null once a figure went.
  std::shared_ptr<Figure> FigureOf(Shape* s) {
    std::shared_ptr<Figure> f = Figure::Constructor(s);
    figures.push_back(f);
    return f;
  }
  // Only the image's side is written: operation 6 with the transformation as first data item. The
  // source and the transformation learn nothing of the image here.
  static void Image(Shape* image, Shape* source, Transformation* t) {
    image->ConstructedBy = std::make_unique<ConstructionInfo>(source, 6);
    image->ConstructedBy->Data.push_back(t);
  }
  static std::vector<Figure*> SubsList(const FigsList& l) {
    std::vector<Figure*> v;
    for (const auto& f : l.Objects) v.push_back(f.get());
    return v;
  }
  std::vector<std::shared_ptr<Figure>> figures;
};

TEST_F(FigureLinksTest, OneRecordPerSourceAndTransformation) {
  auto f = Figure::Constructor();
  auto s = Figure::Constructor();
  Transformation t1, t2;
  f->SetConstructedBy(s.get(), &t1);
  f->SetConstructedBy(s.get(), &t1);
  EXPECT_EQ(f->Constructioninfos().size(), 1u);
  // Emptying the source's list by hand shows where a repeat stops: the pair is found among f's own
  // records, so the third call returns without entering f in the list again.
  s->constructedfigs().RemoveFigure(f.get());
  f->SetConstructedBy(s.get(), &t1);
  EXPECT_EQ(s->constructedfigs().count(), 0);

  // Same source but another transformation makes a new pair, so f gets a second record and is
  // entered in the emptied list, giving a count of 1.
  f->SetConstructedBy(s.get(), &t2);
  EXPECT_EQ(f->Constructioninfos().size(), 2u);
  EXPECT_EQ(s->constructedfigs().count(), 1);
  // A figure may name itself.
  f->SetConstructedBy(f.get(), &t1);
  EXPECT_EQ(f->constructedfigs().item(0), f.get());
  EXPECT_EQ(f->Constructioninfos().size(), 3u);
}

TEST_F(FigureLinksTest, MissingSourceIsRaisedWithATraceAndRecordsNothing) {
  auto f = Figure::Constructor();
  Transformation t;
  try {
    f->SetConstructedBy(nullptr, &t);
    // Reached only if the call returns normally; the checks on the trace text would otherwise be
    // skipped silently.
    FAIL() << "no exception";
  } catch (const TracedException& e) {
    const std::string text = e.what();
    EXPECT_NE(text.find("Figure_SetConstructedBy"), std::string::npos);
    EXPECT_NE(text.find("$f :  nil"), std::string::npos);
    EXPECT_NE(text.find("$tsf"), std::string::npos);
  }
  EXPECT_TRUE(f->Constructioninfos().empty());
}

// The links between figures own nothing: figures that name each other,
// or themselves, go with their last owner.
TEST_F(FigureLinksTest, LinkedFiguresGoWithTheirLastOwner) {
  // Declared outside the block because the records keep only its address, so it must outlive the
  // figures.
  Transformation t;
  std::weak_ptr<Figure> a, b;
  {
    auto A = Figure::Constructor();
    auto B = Figure::Constructor();
    B->SetConstructedBy(A.get(), &t);
    A->SetConstructedBy(B.get(), &t);
    A->SetConstructedBy(A.get(), &t);
    // The two entries are B, made from A, and A itself.
    ASSERT_EQ(A->constructedfigs().count(), 2);
    // Fills the gathered list as well, so that the expiry checks below cover it along with the
    // records.
    A->listerassociatedfigures();
    a = A;
    b = B;
  }
  EXPECT_TRUE(a.expired());
  EXPECT_TRUE(b.expired());

  // An image outlives its source: the record then names none, and the
  // source's list of images no longer reaches a figure that went.
  auto image = Figure::Constructor();
  {
    auto source = Figure::Constructor();
    image->SetConstructedBy(source.get(), &t);
    a = source;
  }
  EXPECT_TRUE(a.expired());
  ASSERT_EQ(image->Constructioninfos().size(), 1u);
  EXPECT_EQ(image->Constructioninfos()[0].Source(), nullptr);
  auto source = Figure::Constructor();
  {
    auto gone = Figure::Constructor();
    gone->SetConstructedBy(source.get(), &t);
  }
  ASSERT_EQ(source->constructedfigs().count(), 1);
  // The entry of a figure that went still counts but reads null, so code walking this list must
  // test each item.
  EXPECT_EQ(source->constructedfigs().item(0), nullptr);
}

TEST_F(FigureLinksTest, RemovingAPairKeepsTheOthersAndTheSourceList) {
  auto f = Figure::Constructor();
  auto s = Figure::Constructor();
  Transformation t1, t2;
  f->SetConstructedBy(s.get(), &t1);
  f->SetConstructedBy(s.get(), &t2);
  // SetConstructedBy refuses a repeated pair, so the duplicate is pushed by hand. The records are
  // now t1, t2, t1, and one removal must take out both t1 records.
  f->Constructioninfos().push_back(f->Constructioninfos()[0]);
  f->removeconstructedby(s.get(), &t1);
  ASSERT_EQ(f->Constructioninfos().size(), 1u);
  EXPECT_EQ(f->Constructioninfos()[0].tsf, &t2);
  EXPECT_EQ(s->constructedfigs().item(0), f.get());
  // Removing a pair that is no longer recorded changes nothing.
  f->removeconstructedby(s.get(), &t1);
  EXPECT_EQ(f->Constructioninfos().size(), 1u);
}

TEST_F(FigureLinksTest, LinksMadeAgainFromTheImageShapes) {
  Shape* source = Segment(Pt(0, 0), Pt(1, 0));
  Shape* image = Segment(Pt(0, 5), Pt(1, 5));
  Shape* orphan = Segment(Pt(0, 9), Pt(1, 9));
  // This shape is put in no figure, so its image has no source figure to link to.
  Shape* lost = Segment(Pt(3, 9), Pt(4, 9));
  auto t = std::make_shared<Transformation>(1, source);
  doc->TheTransfos.AddObject(t);
  Image(image, source, t.get());
  Image(orphan, lost, t.get());
  auto src = FigureOf(source);
  auto img = Figure::Constructor();
  for (Shape* s : {image, orphan}) {
    img->Shapes.addShape(s);
    s->Fig = img.get();
  }
  // Goes from each shape's ConstructedBy to the source shape's figure, and fills both the figure's
  // records and the transformation's lists. The orphan's source has no figure, so the orphan adds
  // no record and is not listed in t either.
  img->setfigconstructioninfos();
  ASSERT_EQ(img->Constructioninfos().size(), 1u);
  EXPECT_EQ(img->Constructioninfos()[0].Source(), src.get());
  EXPECT_EQ(t->Constructedshapes, std::vector<Shape*>{image});
  EXPECT_EQ(t->constructedfigs.item(0), img.get());

  std::unique_ptr<TransfosList> to = img->gettransfosto();
  ASSERT_EQ(to->count(), 1);
  EXPECT_EQ(to->ref(0), t);
  // The source figure was made by no transformation; the answer is an empty list, not null.
  EXPECT_EQ(src->gettransfosto()->count(), 0);
}

TEST_F(FigureLinksTest, AssociatedFiguresAreGatheredBreadthFirst) {
  Shape* s = Segment(Pt(0, 0), Pt(1, 0));
  Shape* copy = Segment(Pt(0, 2), Pt(1, 2));
  Shape* copy2 = Segment(Pt(0, 4), Pt(1, 4));
  Construct(copy, s, 3);
  // Each link is written in both directions, because the gathering walks from source to copy and
  // from copy back to source.
  s->ConstructedShapes.push_back(copy);
  Construct(copy2, copy, 3);
  copy->ConstructedShapes.push_back(copy2);
  auto a = FigureOf(s);
  auto b = FigureOf(copy);
  auto c = FigureOf(copy2);
  a->listerassociatedfigures();
  // The starting figure is not put in first; it enters when a neighbour leads back to it. From a:
  // b is found, then b yields a and c. From b: a and c come first, then a yields b.
  EXPECT_EQ(SubsList(*a->AssocFigs()), (std::vector<Figure*>{b.get(), a.get(), c.get()}));
  b->listerassociatedfigures();
  EXPECT_EQ(SubsList(*b->AssocFigs()), (std::vector<Figure*>{a.get(), c.get(), b.get()}));

  auto alone = FigureOf(Segment(Pt(9, 9), Pt(8, 9)));
  alone->listerassociatedfigures();
  // A figure without links gets an empty list rather than none, so null and empty stay distinct.
  ASSERT_NE(alone->AssocFigs(), nullptr);
  EXPECT_EQ(alone->AssocFigs()->count(), 0);
}

TEST_F(FigureLinksTest, AssociationRulesOfOneShape) {
  Shape* seg = Segment(Pt(0, 0), Pt(2, 0));
  auto own = FigureOf(seg);
  // A constructed point standing on the figure's own shapes.
  Point* mid = Pt(1, 0);
  mid->setParent(seg);
  own->PtsConsted().addShape(mid);
  // The path runs from the constructed point to its parent segment and on to that segment's
  // figure, which is the figure itself.
  EXPECT_EQ(SubsList(*own->associerfigs()), std::vector<Figure*>{own.get()});

  // A merged shape names its pieces at 0 and 2 of its data.
  Shape* p1 = Segment(Pt(5, 0), Pt(6, 0));
  Shape* p2 = Segment(Pt(7, 0), Pt(8, 0));
  auto f1 = FigureOf(p1);
  auto f2 = FigureOf(p2);
  Shape* merged = Segment(Pt(5, 5), Pt(8, 5));
  Construct(merged, seg, 9);
  merged->ConstructedBy->Data = {p1, std::int64_t{0}, p2};
  FigsList l;
  own->addconstructedfigs(l, merged);
  // The pieces' figures come in data order. The integer at 1 is passed over, and the figure of the
  // recorded source, seg, is not listed.
  EXPECT_EQ(SubsList(l), (std::vector<Figure*>{f1.get(), f2.get()}));

  // An image figure through the support's transformations.
  auto t = std::make_shared<Transformation>(1, seg);
  auto imageFig = Figure::Constructor();
  t->constructedfigs.AddObject(imageFig.get());
  // The image figure is reached from seg through its own transformation list, then through that
  // transformation's constructedfigs.
  seg->EditRare().tsfi.edit().AddObject(t);
  FigsList m;
  own->addconstructedfigs(m, seg);
  EXPECT_EQ(SubsList(m), std::vector<Figure*>{imageFig.get()});
}

TEST_F(FigureLinksTest, FigureOfParallelsFromOneFigure) {
  Shape* side = Segment(Pt(0, 0), Pt(1, 0));
  Shape* other = Segment(Pt(0, 9), Pt(1, 9));
  auto sideFig = FigureOf(side);
  auto otherFig = FigureOf(other);
  auto f = Figure::Constructor();
  // Starts non-null to show that a refusal clears the argument.
  Shape* sh = side;
  EXPECT_FALSE(f->isafigprp(sh));
  EXPECT_EQ(sh, nullptr);

  Shape* par = Segment(Pt(0, 1), Pt(1, 1));
  Construct(par, side, 1);
  Shape* perp = Segment(Pt(0, 2), Pt(0, 3));
  Construct(perp, side, 2);
  f->Shapes.addShape(par);
  f->Shapes.addShape(perp);
  EXPECT_TRUE(f->isafigprp(sh));
  // On success the argument receives the figure's first shape, not the source shape.
  EXPECT_EQ(sh, par);

  Shape* far = Segment(Pt(4, 1), Pt(4, 2));
  Construct(far, other, 2);
  f->Shapes.addShape(far);
  EXPECT_FALSE(f->isafigprp(sh));
  // Taken out again so that the next refusal can come only from the image.
  f->Shapes.RemoveObject(far);

  // Its source lies in the same figure as the others' source, so here it is operation 6 alone that
  // makes the answer false.
  Shape* img = Segment(Pt(7, 1), Pt(7, 2));
  Construct(img, side, 6);
  f->Shapes.addShape(img);
  EXPECT_FALSE(f->isafigprp(sh));
  EXPECT_EQ(sh, nullptr);
  (void)sideFig;
  (void)otherFig;
}

TEST_F(FigureLinksTest, DuplicateOfAShapeOfTheDraggedPoint) {
  Point* a = Pt(0, 0);
  Shape* tri = Triangle(a, Pt(1, 0), Pt(0, 1));
  Shape* dup = Triangle(Pt(5, 0), Pt(6, 0), Pt(5, 1));
  Construct(dup, tri, 3);
  auto parent = Figure::Constructor();
  // Sub sets Supfig, and the dragged point is read from that parent. With none set there, the
  // first call answers false.
  Figure* sub = Sub(*parent, {dup}, {}, 4);
  Shape* sh = nullptr;
  EXPECT_FALSE(sub->figduplicateorcut(sh));
  parent->pointmobile() = a;
  EXPECT_TRUE(sub->figduplicateorcut(sh));
  EXPECT_EQ(sh, dup);
  parent->pointmobile() = Pt(9, 9);
  EXPECT_FALSE(sub->figduplicateorcut(sh));
  // A refusal leaves the argument as it was, unlike isafigprp, which sets it to null.
  EXPECT_EQ(sh, dup);
  // A top-level figure has no dragged point to look for.
  Shape* kept = tri;
  EXPECT_FALSE(Figure::Constructor()->figduplicateorcut(kept));
  EXPECT_EQ(kept, tri);
}

TEST_F(FigureLinksTest, MacroInitialObjectsMustLieInTheFigure) {
  Shape* init = Segment(Pt(0, 0), Pt(1, 0));
  Shape* result = Segment(Pt(0, 1), Pt(1, 1));
  auto f = FigureOf(init);
  f->Shapes.addShape(result);
  result->Fig = f.get();
  // A shape with no macro record does not count against the figure.
  EXPECT_TRUE(f->containsmaccstedshapewithoutinitobjects());
  result->MacConstructedby = std::make_shared<MacConstructionInfo>();
  // RealInit holds identifiers, not pointers, so each one has to be resolved to a shape before its
  // figure can be compared.
  result->MacConstructedby->RealInit = {init->id};
  EXPECT_TRUE(f->containsmaccstedshapewithoutinitobjects());
  Shape* elsewhere = Segment(Pt(5, 5), Pt(6, 5));
  auto g = FigureOf(elsewhere);
  // One initial object in another figure is enough to turn the answer, even though init still lies
  // in f.
  result->MacConstructedby->RealInit.push_back(elsewhere->id);
  EXPECT_FALSE(f->containsmaccstedshapewithoutinitobjects());
  // An identifier that names no shape is no object of this figure.
  result->MacConstructedby->RealInit = {init->id, 987654};
  EXPECT_FALSE(f->containsmaccstedshapewithoutinitobjects());
}

TEST_F(FigureLinksTest, ShapesCarryingSeveralTransformations) {
  auto f = Figure::Constructor();
  for (int i = 0; i < 4; ++i) {
    Shape* s = Segment(Pt(i, 0), Pt(i, 1));
    // The shapes get 0, 2, 1 and 2 transformations, so only positions 1 and 3 carry more than one.
    for (int k = 0; k < (i % 2 == 1 ? 2 : i / 2); ++k) s->EditRare().tsfi.edit().AddObject(std::make_shared<Transformation>(1, s));
    f->Shapes.addShape(s);
  }
  f->Detectertsf();
  EXPECT_EQ(f->ListeSupportsTsf(), (std::vector<std::int64_t>{1, 3}));
  // A second run must rebuild the list of positions, not append to it.
  f->Detectertsf();
  EXPECT_EQ(f->ListeSupportsTsf(), (std::vector<std::int64_t>{1, 3}));
}

// Vertices a and b, of freedom 1 and 0, are the anchors on the line y = 0; m, of freedom 2, is the
// modified vertex.
class FigureAlignmentTest : public FigureWorld {
protected:
  void SetUp() override {
    FigureWorld::SetUp();
    f = Figure::Constructor();
    a = Pt(0, 0);
    b = Pt(10, 0);
    m = Pt(5, 3);
    for (Point* p : {a, b, m}) f->Somm.AddObject(p);
    a->Liberte = 1;
    b->Liberte = 0;
    m->Liberte = 2;
    // Old positions run parallel to Somm, and ListPtsModifs holds indexes into both. The old m
    // lies 0.01 off the line while its current place is 3 away, so only the old position can give
    // an alignment.
    f->Oldbpts() = {a->Bpt, b->Bpt, BasicPoint(5, 0.01)};
    f->ListPtsModifs() = {2};
    f->Auto = 2;
  }
  std::shared_ptr<Figure> f;
  Point *a, *b, *m;
};

TEST_F(FigureAlignmentTest, OldPositionOnALineOfAnchoredVertices) {
  EXPECT_TRUE(f->alignement());
  // At a distance of 1 from the line the vertex no longer counts as aligned.
  f->Oldbpts()[2] = BasicPoint(5, 1);
  EXPECT_FALSE(f->alignement());
  // Within 0.01 of an anchored vertex, for a special figure.
  f->Auto = 3;
  f->Oldbpts()[2] = BasicPoint(10.005, 0);
  EXPECT_TRUE(f->alignement());
}

TEST_F(FigureAlignmentTest, OnlyAffineAndSpecialFiguresWithAnchors) {
  // The positions are those that pass for kind 2, so the kind alone causes each refusal.
  for (std::int64_t kind : {0, 1, 4, 5, 6, -1}) {
    f->Auto = kind;
    EXPECT_FALSE(f->alignement()) << kind;
  }
  f->Auto = 2;
  // A fixed vertex that is also constructed is no anchor.
  f->PtsConsted().addShape(b);
  // With b excluded only a is left, and one anchor defines no line.
  EXPECT_FALSE(f->alignement());
  f->PtsConsted().RemoveObject(b);
  f->ListPtsModifs() = {};
  EXPECT_FALSE(f->alignement());
  // A stale position names no vertex.
  f->ListPtsModifs() = {7};
  EXPECT_FALSE(f->alignement());
}
