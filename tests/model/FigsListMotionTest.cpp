// Moving whole figures, image figures following their sources, the drag
// test and the magnetism of a slid figure.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "geometry/Matrix.h"
#include "model/FigsList.h"
#include "model/Figure.h"
#include "model/LabList.h"
#include "model/Point.h"
#include "model/TransfosList.h"
#include "render/Etiq.h"
#include "support/FakeOperation.h"
#include "support/FakeShapes.h"
#include "support/TestWorld.h"
#include "transform/Transformation.h"
#include "shapes/Droite.h"

namespace {

// A shape whose attraction search answers what the test scripts.
class Magnet : public fakes::Chain {
public:
  Magnet(ObjectsList& list, std::vector<Point*> v) : Chain(list, std::move(v)) {}
  std::int64_t score = 0;
  Shape* by = nullptr;
  Shape* previous = nullptr;
  // A score of 0 leaves all four references as they came. Otherwise second is read from attracting
  // before attracting is overwritten, so it reports the shape that held the place until now,
  // unless the test scripts another.
  std::int64_t Magnetisme(BasicPoint& position, Shape*& attracted, Shape*& attracting, Shape*& second) override {
    if (score == 0) return 0;
    position = BasicPoint(static_cast<double>(score), 0);
    second = previous ? previous : attracting;
    attracted = Points[0];
    attracting = by;
    return score;
  }
};

// Points and shapes are made through the document's object list and handled as bare pointers that
// the tests never delete. Figures come as shared pointers, while the figure lists take bare ones,
// so a test keeps the shared pointer as long as the figure is in use.
class MotionTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    testworld::InstallCanvas();
    doc = &testworld::NewDocument();
  }
  Point* Pt(double x, double y) { return doc->TheObjects.make<Point>(BasicPoint(x, y)); }
  Shape* Seg(Point* a, Point* b) { return doc->TheObjects.make<Droite>(a, b, std::int64_t{2}); }
  // A figure of one segment, with its vertices.
  std::shared_ptr<Figure> SegFig(double x, double y) {
    // The vertex at (x, y) is made and named first, so Somm.item(0) is the point the tests follow.
    Shape* s = Seg(Pt(x, y), Pt(x + 1, y));
    return Figure::Constructor(s);
  }
  static void Expect(const Point* p, double x, double y) {
    EXPECT_NEAR(p->Bpt.x, x, 1e-12);
    EXPECT_NEAR(p->Bpt.y, y, 1e-12);
  }
  static Etiq* Label(Shape* s) {
    auto e = std::make_shared<Etiq>();
    // The two parts differ in size, so a turn, a flip and a change of scale each leave a different
    // offset. The shape's label list keeps the label alive after the local shared pointer is gone.
    e->correction = BasicPoint(1, 2);
    s->EditRare().Labs.edit().AddObject(e);
    return e.get();
  }
  WindContent* doc = nullptr;
};

TEST_F(MotionTest, EveryPointMovesOnceWhicheverListsHoldIt) {
  // Three of the points sit in two lists each: a and b are vertices and also constructed on or
  // from something, and both is in the two other lists. A point moved once per list would end 2 to
  // the right instead of 1.
  Point *a = Pt(0, 0), *b = Pt(1, 0), *both = Pt(2, 0), *consted = Pt(3, 0);
  auto F = Figure::Constructor();
  F->Somm.AddObject(a);
  F->Somm.AddObject(b);
  F->PtsConsted().AddObject(a);
  F->PtsConsted().AddObject(both);
  F->PtsSur().AddObject(both);
  F->PtsSur().AddObject(b);
  F->PtsConsted().AddObject(consted);
  const Matrix T = Translationmatrix(BasicPoint(1, 0));
  F->Move(T);
  Expect(a, 1, 0);
  Expect(b, 2, 0);
  Expect(both, 3, 0);
  Expect(consted, 4, 0);
  EXPECT_TRUE(F->Modified);
  EXPECT_TRUE(F->Mmove().Equal(T));
}

// A label keeps its side of what it names: a turn, a flip or a similarity
// turns and mirrors its offset (1, 2) with the shapes, a homothety also
// scales the offset and the text; a stretch, a translation leave it.  A
// point held by two of the moved shapes moves its label once.
TEST_F(MotionTest, LabelsTurnWithTheShapesAndScaleWithAHomothety) {
  // offset is the expected offset before scaling, and factor the expected scale of the text; the
  // checks multiply the two. For the homothety of ratio -2 that is (-1, -2) times 2, so (-2, -4).
  struct Case {
    const char* name;
    Matrix M;
    double factor;
    BasicPoint offset;
  };
  // Turning (1, 2) by an angle gives (cos - 2 sin, sin + 2 cos). The similarity has ratio 3 and
  // angle 0.5, and only its angle shows in the expected offset.
  const double c1 = std::cos(1), s1 = std::sin(1), c5 = std::cos(0.5), s5 = std::sin(0.5);
  const Case cases[] = {
      {"homothety -2", HomothetyMatrix(BasicPoint(0, 0), -2), 2, {-1, -2}},
      {"homothety 1", HomothetyMatrix(BasicPoint(0, 0), 1), 1, {1, 2}},
      {"rotation", RotationMatrix(BasicPoint(0, 0), 1), 1, {c1 - 2 * s1, s1 + 2 * c1}},
      {"similarity", SimilarityMatrix(BasicPoint(0, 0), 3, 0.5), 1, {c5 - 2 * s5, s5 + 2 * c5}},
      {"reflection", SymmetryMatrix(BasicPoint(0, 0), BasicPoint(1, 0)), 1, {1, -2}},
      {"stretch", AffinityMatrix(BasicPoint(0, 0), BasicPoint(1, 0), BasicPoint(0, 1), BasicPoint(0, 0),
                                 BasicPoint(3, 0), BasicPoint(0, 1)), 1, {1, 2}},
      {"translation", Translationmatrix(BasicPoint(2, 2)), 1, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New points for each case, as Move changes their coordinates and their labels.
    Point *a = Pt(0, 0), *b = Pt(1, 0), *d = Pt(0, 1);
    Shape* s = Seg(a, b);
    Shape* t = Seg(a, d);
    Etiq* own = Label(s);
    Etiq* first = Label(a);
    Etiq* second = Label(a);
    auto F = Figure::Constructor(s);
    F->Shapes.addShape(t);
    F->Move(c.M);
    EXPECT_DOUBLE_EQ(own->Scale(), c.factor);
    EXPECT_NEAR(own->correction.x, c.offset.x * c.factor, 1e-12);
    EXPECT_NEAR(own->correction.y, c.offset.y * c.factor, 1e-12);
    EXPECT_DOUBLE_EQ(first->Scale(), c.factor) << "once, for both segments that hold a";
    EXPECT_NEAR(first->correction.x, c.offset.x * c.factor, 1e-12);
    EXPECT_NEAR(first->correction.y, c.offset.y * c.factor, 1e-12);
    // Only the first label of a follows the move; the second keeps its scale of 1 even under the
    // homothety of ratio -2.
    EXPECT_DOUBLE_EQ(second->Scale(), 1);
  }
}

TEST_F(MotionTest, AnImageFigureFollowsItsSourceThroughItsTransformation) {
  auto S = SegFig(0, 0), I = SegFig(0, 5), supportFig = SegFig(9, 9);
  auto T = std::make_shared<Transformation>(1, supportFig->Shapes.item(0));
  doc->TheTransfos.AddObject(T);
  // The link is made from both ends: the image records its source and its transformation, and the
  // transformation lists the image. The search for images needs both.
  I->SetConstructedBy(S.get(), T.get());
  T->constructedfigs.AddObject(I.get());
  FigsList moving;
  moving.AddObject(S.get());
  // Fills the lists of images and sources from the figures listed so far, and marks the images as
  // chosen. It has to run after AddObject and before Bouger, which moves the images it found.
  moving.creerlistesfigures();
  ASSERT_EQ(moving.listebuts().size(), 1u);
  EXPECT_EQ(moving.listebuts()[0].get(), I.get());
  EXPECT_TRUE(I->chosen);

  moving.Bouger(Translationmatrix(BasicPoint(0, 1)));
  Expect(S->Somm.item(0), 0, 1);
  Expect(I->Somm.item(0), 0, 6);

  // An old map without inverse: the image waits, the source still moves.
  T->OldM = Matrix(0.0);
  moving.Bouger(Translationmatrix(BasicPoint(0, 1)));
  Expect(S->Somm.item(0), 0, 2);
  Expect(I->Somm.item(0), 0, 6);
}

// The source figure of an image is gone: the image still follows its
// transformation when the support moves, as from a source standing still.
TEST_F(MotionTest, AnImageWhoseSourceIsGoneFollowsTheSupportAlone) {
  auto I = SegFig(0, 5), supportFig = SegFig(9, 9);
  auto T = std::make_shared<Transformation>(1, supportFig->Shapes.item(0));
  doc->TheTransfos.AddObject(T);
  {
    // The only shared pointer to the source ends with this block. The image's record does not keep
    // the source alive, and its Source() then answers null.
    auto S = SegFig(0, 0);
    I->SetConstructedBy(S.get(), T.get());
  }
  ASSERT_EQ(I->Constructioninfos().size(), 1u);
  EXPECT_EQ(I->Constructioninfos()[0].Source(), nullptr);
  T->constructedfigs.AddObject(I.get());
  // The identity holds while the lists are made and a shift of 2 upwards is set before the move.
  // The image goes from 5 to 7 by that change alone; the support's own step of (1, 0) leaves its x
  // at 0.
  T->M = Matrix(1.0);
  FigsList moving;
  moving.AddObject(supportFig.get());
  moving.creerlistesfigures();
  ASSERT_EQ(moving.listebuts().size(), 1u);
  EXPECT_EQ(moving.listebuts()[0].get(), I.get());
  // Sources and images are listed in step, so a source that is gone keeps its place as a null.
  EXPECT_EQ(moving.listesources()[0], nullptr);

  T->M = Translationmatrix(BasicPoint(0, 2));
  moving.Bouger(Translationmatrix(BasicPoint(1, 0)));
  Expect(supportFig->Somm.item(0), 10, 9);
  Expect(I->Somm.item(0), 0, 7);
}

TEST_F(MotionTest, TheSearchSkipsFiguresWithoutARecordOfTheTransformation) {
  auto S = SegFig(0, 0), I = SegFig(0, 5), J = SegFig(0, 8);
  auto T = std::make_shared<Transformation>(1, nullptr);
  doc->TheTransfos.AddObject(T);
  J->SetConstructedBy(S.get(), T.get());
  T->constructedfigs.AddObject(I.get());  // listed, but records nothing
  T->constructedfigs.AddObject(J.get());
  FigsList moving;
  moving.AddObject(S.get());
  moving.creerlistesfigures();
  ASSERT_EQ(moving.listebuts().size(), 1u);
  EXPECT_EQ(moving.listebuts()[0].get(), J.get());
  EXPECT_FALSE(I->chosen);
}

TEST_F(MotionTest, WithoutTransformationsOnlyTheListMoves) {
  auto S = SegFig(0, 0);
  S->Mmove() = Translationmatrix(BasicPoint(3, 3));
  FigsList moving;
  moving.AddObject(S.get());
  moving.creerlistesfigures();
  EXPECT_TRUE(moving.listesources().empty());
  // The moving figure is still held in figs0 when there is nothing to search, and the motion
  // matrix it had is not reset.
  EXPECT_EQ(moving.figs0()->count(), 1);
  EXPECT_TRUE(S->Mmove().Equal(Translationmatrix(BasicPoint(3, 3))));
}

TEST_F(MotionTest, DragTestOfTheFiguresRecords) {
  enum { Other = Operation::NoMotion, Slide = Operation::Slide, Turn = Operation::Turn, Resize = Operation::Resize };
  auto F = SegFig(0, 0), outside = SegFig(5, 5);
  Shape* support = outside->Shapes.item(0);
  Point* centre = support->Points[0];
  // Same coordinates as the centre but another point, to show that a centre is recognised as an
  // object and not by its place.
  Point* twin = Pt(centre->Bpt.x, centre->Bpt.y);
  Transformation translation(1, support), rotation(2, support);
  // The operation the figure is asked about: a motion, or an operation of
  // no motion (the base class answers that).
  auto may = [&F](int motion, const Point* turnCentre = nullptr) {
    fakes::ToldOperation op;
    op.motion = motion;
    op.centre = turnCentre;
    return F->PossibleDrag(&op);
  };
  Operation plain;

  // A figure with no construction record refuses nothing, not even an operation of no motion.
  EXPECT_TRUE(may(Slide));
  EXPECT_TRUE(F->PossibleDrag(&plain));

  // The figure holds shapes and their images by a translation from outside.
  F->Constructioninfos().emplace_back(F, &translation);
  // The record names F as its own source, so sliding the whole figure keeps a translation's images
  // true, while a turn or a resize would not as long as the support stays outside.
  EXPECT_TRUE(may(Slide));
  EXPECT_FALSE(may(Turn, centre));
  EXPECT_FALSE(may(Resize));
  EXPECT_FALSE(F->PossibleDrag(&plain));

  F->Constructioninfos().clear();
  F->Constructioninfos().emplace_back(F, &rotation);
  // With a rotation it is the reverse: only a turn about the support's own centre point passes.
  // The twin is refused, and so is a turn without a centre.
  EXPECT_TRUE(may(Turn, centre));
  EXPECT_FALSE(may(Turn, twin));
  EXPECT_FALSE(may(Turn));
  EXPECT_FALSE(may(Slide));

  // The support inside the figure: every motion.
  support->Fig = F.get();
  EXPECT_TRUE(F->PossibleDrag(&plain));
  support->Fig = outside.get();

  // An image of another figure refuses everything.
  F->Constructioninfos().clear();
  F->Constructioninfos().emplace_back(outside, &translation);
  // The slide is refused too: what matters now is that the source is another figure, and not which
  // transformation links them.
  for (int m : {Other, Slide, Turn, Resize}) EXPECT_FALSE(may(m, centre));
}

TEST_F(MotionTest, AShapeSupportingARotationOfAnotherSelfImageForbidsTheDrag) {
  auto F = SegFig(0, 0), G = SegFig(3, 3);
  Shape* s = F->Shapes.item(0);
  auto rot = std::make_shared<Transformation>(2, s);
  s->EditRare().tsfi.edit().AddObject(rot);
  // Supporting a rotation does not hold the figure back while that rotation has built no image.
  EXPECT_TRUE(F->PossibleDrag(Operation::Slide, nullptr));
  G->Constructioninfos().emplace_back(G, rot.get());
  rot->constructedfigs.AddObject(G.get());
  EXPECT_FALSE(F->PossibleDrag(Operation::Slide, nullptr));
  // A translation commutes with everything.
  rot->type = 1;
  EXPECT_TRUE(F->PossibleDrag(Operation::Slide, nullptr));
}

TEST_F(MotionTest, MagnetismTakesOtherFiguresAndTheLaterShapeOnATie) {
  Point *a = Pt(0, 0), *b = Pt(1, 0), *c = Pt(2, 0);
  auto* m1 = doc->TheObjects.make<Magnet>(std::vector<Point*>{a});
  auto* m2 = doc->TheObjects.make<Magnet>(std::vector<Point*>{b});
  auto* mine = doc->TheObjects.make<Magnet>(std::vector<Point*>{c});
  auto F = Figure::Constructor(), other = SegFig(5, 5);
  // The figure is made empty, so each shape is listed in it and pointed back at it by hand.
  for (Shape* s : std::vector<Shape*>{m1, m2, mine}) {
    F->Shapes.AddObject(s);
    s->Fig = F.get();
  }
  Shape* target = other->Shapes.item(0);
  m1->score = 50;
  m1->by = target;
  // The same score as m1, listed later: its first point b must be the one attracted. The score of
  // 90 is higher still but comes from a shape of the same figure, so the answer stays 50.
  m2->score = 50;
  m2->by = target;
  mine->score = 90;
  mine->by = m1;  // a shape of the same figure: never taken
  BasicPoint position(-1, -1);
  Shape *attracted = nullptr, *attracting = nullptr, *second = nullptr;
  EXPECT_EQ(F->Magnetisme(position, attracted, attracting, second), 50);
  EXPECT_EQ(attracted, b);
  EXPECT_EQ(attracting, target);
  // The second attracting shape repeated the first: emptied.
  EXPECT_EQ(second, nullptr);

  m1->score = m2->score = mine->score = 0;
  // A value no attraction gives here, as the scripted positions have y 0; finding it unchanged
  // shows that an answer of 0 leaves the outputs alone.
  position = BasicPoint(-1, -1);
  attracted = attracting = second = nullptr;
  EXPECT_EQ(F->Magnetisme(position, attracted, attracting, second), 0);
  EXPECT_DOUBLE_EQ(position.x, -1);
  EXPECT_EQ(attracted, nullptr);
}

TEST_F(MotionTest, WithoutAGridNoVertexIsAttracted) {
  auto F = SegFig(0.4, 0.4);
  BasicPoint position(-1, -1);
  Point* vertex = nullptr;
  EXPECT_EQ(F->GridMagnetism(position, vertex), 0);
  EXPECT_EQ(vertex, nullptr);
  EXPECT_DOUBLE_EQ(position.x, -1);
}

}  // namespace
