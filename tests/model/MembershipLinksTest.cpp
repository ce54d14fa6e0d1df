// Figure-level links derived from construction records: images by a
// transformation, parallels and perpendiculars, and image points.
#include <gtest/gtest.h>

#include <memory>
#include <variant>
#include <vector>

#include "model/FigureFixtures.h"
#include "model/TransfosList.h"
#include "transform/Transformation.h"

namespace {

// Checks how setfigconstructioninfos turns the construction record of a shape, or of its points,
// into links between whole figures. A test files shapes so that they have a Fig, attaches a record
// with Construct, fills the record's Data by hand and then makes the call. The result is read from
// both ends: Constructioninfos on the dependent figure, and constructedfigs on the source figure
// or on the transformation. Several tests also count doc->TheTransfos, because the call may create
// a transformation of its own.
class FigureLinkTest : public FigureWorld {
protected:
  Shape* Filed(Shape* s) {
    s->AddToFigure();
    return s;
  }
  // Registers the transformation both in the document's list and in its support's own list, the
  // same two places where the parallel test looks for one made by the call. Records keep only the
  // raw pointer from t.get().
  std::shared_ptr<Transformation> Tsf(Shape* supp, std::int64_t type) {
    auto t = std::make_shared<Transformation>(type, supp);
    doc->TheTransfos.AddObject(t);
    supp->EditRare().tsfi.edit().AddObject(t);
    return t;
  }
  // Order and duplicates are kept, so comparing with a one-element vector also rules out a second
  // link.
  static std::vector<Figure*> Sources(const Figure& f) {
    std::vector<Figure*> v;
    for (const FigConstructioninfo& c : f.Constructioninfos()) v.push_back(c.Source());
    return v;
  }
  static std::vector<Figure*> FigsOf(const FigsList& l) {
    std::vector<Figure*> v;
    for (const auto& f : l.Objects) v.push_back(f.get());
    return v;
  }
};

TEST_F(FigureLinkTest, ImageBySymmetryIsLinkedToItsSourceFigureOnce) {
  Shape* axis = Filed(Segment(Pt(0, -5), Pt(0, 5)));
  Shape* src = Filed(Segment(Pt(1, 0), Pt(2, 0)));
  auto t = Tsf(axis, 6);
  Shape* img = Filed(Segment(Pt(-1, 0), Pt(-2, 0)));
  Construct(img, src, 6);
  img->ConstructedBy->Data = {t.get()};

  // The second round calls again on a figure that is already linked. Every list must still hold
  // exactly one entry, so linking may not simply append.
  for (int round = 0; round < 2; ++round) {
    img->setfigconstructioninfos();
    ASSERT_EQ(img->Fig->Constructioninfos().size(), 1u);
    EXPECT_EQ(img->Fig->Constructioninfos()[0].Source(), src->Fig);
    EXPECT_EQ(img->Fig->Constructioninfos()[0].tsf, t.get());
    EXPECT_EQ(FigsOf(src->Fig->constructedfigs()), std::vector<Figure*>{img->Fig});
    EXPECT_EQ(t->Constructedshapes, std::vector<Shape*>{img});
    EXPECT_EQ(FigsOf(t->constructedfigs), std::vector<Figure*>{img->Fig});
  }
}

TEST_F(FigureLinkTest, ImageWithoutFiguresIsNotLinked) {
  // Neither the axis nor the source is filed, so src->Fig is missing while img has a figure.
  // Without a source figure, the image is not entered in Constructedshapes either.
  Shape* axis = Segment(Pt(0, -5), Pt(0, 5));
  Shape* src = Segment(Pt(1, 0), Pt(2, 0));
  auto t = Tsf(axis, 6);
  Shape* img = Filed(Segment(Pt(-1, 0), Pt(-2, 0)));
  Construct(img, src, 6);
  img->ConstructedBy->Data = {t.get()};
  img->setfigconstructioninfos();
  EXPECT_TRUE(img->Fig->Constructioninfos().empty());
  EXPECT_TRUE(t->Constructedshapes.empty());
}

TEST_F(FigureLinkTest, ParallelGetsOneLinkTransformationOnItsSourceAndKeepsIt) {
  Shape* src = Filed(Segment(Pt(0, 0), Pt(4, 0)));
  // Both lines are built from the same source. When code 2 has its turn, the transformation made
  // for code 1 is already there, yet the count must rise again from 1 to 2: each line gets its
  // own.
  for (std::int64_t oper : {1, 2}) {
    Shape* line = Filed(Segment(Pt(0, oper), Pt(4, oper)));
    Construct(line, src, oper);
    // The record starts with one integer; the call appends the transformation behind it, at index
    // 1.
    line->ConstructedBy->Data = {std::int64_t{0}};
    const std::int64_t before = doc->TheTransfos.count();
    line->setfigconstructioninfos();
    ASSERT_EQ(line->ConstructedBy->Data.size(), 2u);
    Transformation* t = std::get<Transformation*>(line->ConstructedBy->Data[1]);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->type, 0);
    EXPECT_EQ(t->supp, src);
    EXPECT_EQ(t->index, 0);
    EXPECT_EQ(doc->TheTransfos.count(), before + 1);
    EXPECT_NE(doc->TheTransfos.GetPosition(t), -1);
    EXPECT_NE(src->tsfi()->GetPosition(t), -1);
    EXPECT_EQ(Sources(*line->Fig), std::vector<Figure*>{src->Fig});
    EXPECT_EQ(FigsOf(t->constructedfigs), std::vector<Figure*>{line->Fig});
    // Unlike an image by symmetry, the line is known to this transformation only through its
    // figure, not as a constructed shape.
    EXPECT_TRUE(t->Constructedshapes.empty());

    // With index 1 already filled, a repeated call must reuse that transformation instead of
    // making another.
    line->setfigconstructioninfos();
    EXPECT_EQ(line->ConstructedBy->Data.size(), 2u);
    EXPECT_EQ(std::get<Transformation*>(line->ConstructedBy->Data[1]), t);
    EXPECT_EQ(doc->TheTransfos.count(), before + 1);
    EXPECT_EQ(line->Fig->Constructioninfos().size(), 1u);
  }
}

TEST_F(FigureLinkTest, ParallelReadWithItsLinkCreatesNoTransformation) {
  Shape* src = Filed(Segment(Pt(0, 0), Pt(4, 0)));
  auto t = Tsf(src, 0);
  Shape* line = Filed(Segment(Pt(0, 1), Pt(4, 1)));
  Construct(line, src, 1);
  // Data already has its second entry, so the count of 1 below is just the transformation
  // registered by Tsf.
  line->ConstructedBy->Data = {std::int64_t{0}, t.get()};
  line->setfigconstructioninfos();
  EXPECT_EQ(doc->TheTransfos.count(), 1);
  EXPECT_EQ(Sources(*line->Fig), std::vector<Figure*>{src->Fig});
}

TEST_F(FigureLinkTest, ImagePointsOfAShapeWithoutRecordAreLinked) {
  Shape* centre = Filed(Segment(Pt(0, 0), Pt(0, 1)));
  Point* srcPt = Pt(3, 0);
  srcPt->AddToFigure();
  auto rot = Tsf(centre, 2);
  Point* imgPt = Pt(-3, 0);
  Construct(imgPt, srcPt, 6);
  imgPt->ConstructedBy->Data = {rot.get()};
  // The segment has no record of its own; only its first vertex has one. The point is therefore
  // entered in Constructedshapes, while the figure linked is the one the point shares with the
  // segment.
  Shape* s = Filed(Segment(imgPt, Pt(-4, 0)));
  s->setfigconstructioninfos();
  EXPECT_EQ(rot->Constructedshapes, std::vector<Shape*>{imgPt});
  EXPECT_EQ(FigsOf(rot->constructedfigs), std::vector<Figure*>{s->Fig});
  EXPECT_EQ(Sources(*s->Fig), std::vector<Figure*>{srcPt->Fig});
}

TEST_F(FigureLinkTest, OtherConstructionCodesMakeNoFigureLink) {
  Shape* src = Filed(Segment(Pt(0, 0), Pt(4, 0)));
  // Codes 1, 2 and 6 are left out because the tests above show that they do make links.
  for (std::int64_t oper : {0, 3, 4, 5, 7, 8, 9, 10, 45}) {
    Shape* s = Filed(Segment(Pt(0, 1), Pt(4, 1)));
    Construct(s, src, oper);
    s->setfigconstructioninfos();
    EXPECT_TRUE(s->Fig->Constructioninfos().empty()) << oper;
  }
  // Checked after the loop, so a link or transformation left behind by any one of the codes would
  // show here.
  EXPECT_TRUE(src->Fig->constructedfigs().count() == 0);
  EXPECT_EQ(doc->TheTransfos.count(), 0);
}

}  // namespace
