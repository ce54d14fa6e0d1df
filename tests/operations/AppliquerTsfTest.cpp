// Applying a transformation: the choice of the transformation and of the
// shapes, the images placed at once or carried there by the animations,
// the record, its undo and redo, and the records that do not fit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "TsfOperationFixtures.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/DeformationKinds.h"
#include "operations/AppliquerTsf.h"
#include "shapes/Polyqcq.h"
#include "shapes/Triangle.h"
#include "support/SavedText.h"
#include "support/WriteAndOpen.h"
#include "transform/RetTimer.h"
#include "transform/TsfTimer.h"

namespace {

using K = Transformation::Kind;

// Holds a small scene and a way to drive the operation by mouse events. Tests go through Apply,
// then find the result with ImageOfShape or in the record. Op hands the document a raw pointer
// while the test keeps the ownership, so tests that undo or redo first set doc->CurrentOperation
// to null and then reset the operation.
class AppliquerTsfTest : public TsfOperationWorld {
protected:
  // The arc gives a quarter turn about (6, -3). The axis is the line x = -9, so its symmetry sends
  // x to -18 - x and leaves y alone. The point free is no vertex of the triangle, so it can be
  // chosen beside it as a second, independent shape.
  void SetUp() override {
    TsfOperationWorld::SetUp();
    arc = Placed(MakeArc({6, -3}, {8, -3}, {6, -1}));
    rotation = On(arc, K::Rotation);
    axis = Seg({-9, -9}, {-9, 9});
    Placed(axis);
    symmetry = On(axis, K::AxialSymmetry);
    a = Pt(0, 0);
    b = Pt(2, 0);
    c = Pt(0, 1);
    tri = list().make<Triangle>(a, b, c);
    Placed(tri);
    free = Pt(3, 4);
    Placed(free);
  }
  std::unique_ptr<AppliquerTsf> Op() {
    auto op = Operation::Make<AppliquerTsf>();
    doc->CurrentOperation = op.get();
    return op;
  }
  // The transformation chosen over its support, then s clicked.
  void Apply(AppliquerTsf& op, Transformation* t, Shape* s) {
    // Item 1 is the choice of the transformation and item 2 the choice of the shape. The operation
    // stays at item 2 after an application, so a second Apply on the same operation skips this
    // block and t must be the transformation already chosen. A failed ASSERT in here leaves only
    // this helper, not the test that called it.
    if (op.CurrentItemToSet == 1) {
      // The mouse must be on the support to highlight its transformation. For an arc that is the
      // point at 0.7 radian on the circle of centre (6, -3) and radius 2, which lies inside the
      // quarter from 0 to pi/2; for other supports it is the middle of their first two points.
      op.MouseMove(t->supp->IsKindOf(ShapeKind::Arc) ? BasicPoint(6 + 2 * std::cos(0.7), -3 + 2 * std::sin(0.7))
                                                     : t->supp->Points[0]->Bpt * 0.5 + t->supp->Points[1]->Bpt * 0.5);
      ASSERT_EQ(op.CurrentHighlightedTsf, t);
      op.MouseDown(BasicPoint(0, 0));
      ASSERT_EQ(op.CurrentItemToSet, 2);
      ASSERT_EQ(op.Tsf.get(), t);
    }
    // The highlighted shape is set by hand, so the click takes s without a search under the mouse.
    // What the operation would offer there is tested apart, through GetShape.
    op.CurrentHighlightedShape = s;
    op.MouseDown(BasicPoint(0, 0));
  }
  // Searches the shapes built by t for the one whose construction names s as its source. Null
  // means that t has given s no image.
  Shape* ImageOfShape(Transformation* t, Shape* s) {
    for (Shape* i : t->Constructedshapes)
      if (i->ConstructedBy && i->ConstructedBy->Shape == s) return i;
    return nullptr;
  }
  Shape* arc = nullptr;
  Droite* axis = nullptr;
  Transformation *rotation = nullptr, *symmetry = nullptr;
  Point *a = nullptr, *b = nullptr, *c = nullptr, *free = nullptr;
  Shape* tri = nullptr;
};

TEST_F(AppliquerTsfTest, WithoutTheTraceTheImagesArePlacedAtOnceAndTheTransformationStaysChosen) {
  auto op = Op();
  Apply(*op, rotation, tri);
  // Globals::dret holds the running animation, so null right after the click means that the images
  // were placed without a timer.
  EXPECT_EQ(Globals::dret, nullptr);
  Shape* image = ImageOfShape(rotation, tri);
  ASSERT_NE(image, nullptr);
  EXPECT_NE(image, tri);
  ASSERT_EQ(image->ConstructedBy->Oper, ConstructionCode::Image);
  for (std::size_t i = 0; i < 3; ++i) {
    ExpectAt(image->Points[i]->Bpt, rotation->M * tri->Points[i]->Bpt);
    EXPECT_EQ(image->Points[i]->Liberte, 0);
    EXPECT_FALSE(image->Points[i]->TracePt);
  }
  EXPECT_EQ(op->CurrentItemToSet, 2);
  EXPECT_EQ(op->copies->count(), 0);
  // The shape has its image: it is not offered again; its image is, and
  // gives the image of the image.
  EXPECT_EQ(op->GetShape(BasicPoint(2.0 / 3, 1.0 / 3)), nullptr);
  // The middle of the image's three vertices is inside it, as (2/3, 1/3) is inside the source
  // triangle (0, 0), (2, 0), (0, 1).
  const BasicPoint onImage = (image->Points[0]->Bpt + image->Points[1]->Bpt + image->Points[2]->Bpt) * (1.0 / 3);
  EXPECT_EQ(op->GetShape(onImage), image);
  Apply(*op, rotation, image);
  Shape* second = ImageOfShape(rotation, image);
  ASSERT_NE(second, nullptr);
  // Two quarter turns about (6, -3) make a half turn, so the vertex (0, 0) ends at (12, -6).
  ExpectAt(second->Points[0]->Bpt, rotation->M * (rotation->M * a->Bpt));
  // The record: the support with the transformation's place, the chosen
  // shape, the image.
  const XmlElement r = LastOwn();
  EXPECT_EQ(r.Name(), Dictionnaires::Lookup("Appliquer"));
  ASSERT_EQ(r.ChildCount(), 3);
  EXPECT_EQ(r.Child(0).GetAttribute("Id"), std::to_string(arc->id));
  // NumTSF is the place of the transformation among those of its support, counted from 0; the
  // rotation is the arc's first.
  EXPECT_EQ(r.Child(0).GetAttribute("NumTSF"), "0");
  EXPECT_EQ(r.Child(1).Child(0).GetAttribute("Id"), std::to_string(image->id));
  EXPECT_EQ(r.Child(2).Child(0).GetAttribute("Id"), std::to_string(second->id));
}

// The three-point homothety support gives no copy, so no image: it is not
// offered, and grouped with a shape it is left out of that shape's image.
TEST_F(AppliquerTsfTest, AShapeThatGivesNoCopyGetsNoImage) {
  Shape* hom = Placed(Homsupp({{2, 5}, {4, 5}, {6, 5}}));
  auto& groups = list().Groupes();
  groups.push_back(std::make_unique<ObjectsList>());
  // Both shapes go into the new last group, whose index is the size less one. Applying the
  // rotation to the triangle therefore concerns the homothety support too, though only the
  // triangle is clicked.
  for (Shape* s : {hom, static_cast<Shape*>(tri)}) {
    s->IDGroupe = static_cast<std::int64_t>(groups.size()) - 1;
    groups.back()->addShape(s);
  }
  auto op = Op();
  Apply(*op, rotation, tri);
  ASSERT_EQ(op->CurrentItemToSet, 2);
  // (3, 5) lies on the support, between its points (2, 5) and (4, 5), so null here means refused
  // and not missed.
  EXPECT_EQ(op->GetShape(BasicPoint(3, 5)), nullptr);
  EXPECT_NE(ImageOfShape(rotation, tri), nullptr);
  EXPECT_EQ(ImageOfShape(rotation, hom), nullptr);
}

TEST_F(AppliquerTsfTest, TheAnimationCarriesTheCopiesThroughSixtyStepsOfTheMap) {
  Globals::Config->Trace = true;
  auto op = Op();
  const std::int64_t records = doc->TotalOperation;
  Apply(*op, rotation, free);
  auto* timer = dynamic_cast<TsfTimer*>(Globals::dret.get());
  ASSERT_NE(timer, nullptr);
  // RetTimer is the timer of the flip; the failed cast shows that a rotation runs on the plain
  // transformation timer.
  ASSERT_EQ(dynamic_cast<RetTimer*>(timer), nullptr);
  EXPECT_EQ(timer->type, K::Rotation);
  auto* image = dynamic_cast<Point*>(op->copies->item(0));
  ASSERT_NE(image, nullptr);
  // One step is a sixtieth of the quarter turn, 1.5 degrees. The loop multiplies the expected
  // point by it once a tick, so the path is checked and not just its end.
  const Matrix step = RotationMatrix(BasicPoint(6, -3), M_PI / 2 / 60);
  BasicPoint expected = free->Bpt;
  for (int k = 1; k <= 59; ++k) {
    Ticks(1);
    expected = step * expected;
    ExpectAt(image->Bpt, expected, 1e-9);
  }
  EXPECT_EQ(doc->TotalOperation, records) << "recorded at the end only";
  ASSERT_NE(Globals::dret, nullptr);
  // The sixtieth tick ends the animation: it clears the timer, writes the record and empties the
  // copies. After 59 ticks the timer is still there and the record count has not moved.
  Ticks(1);
  EXPECT_EQ(Globals::dret, nullptr);
  EXPECT_EQ(testworld::Headless().RunningTimers(), 0);
  ExpectAt(image->Bpt, rotation->M * free->Bpt, 1e-9);
  EXPECT_EQ(doc->TotalOperation, records + 1);
  EXPECT_EQ(op->CurrentItemToSet, 2);
  EXPECT_EQ(op->copies->count(), 0);
  // Ticks after the end must not carry the image any further.
  Ticks(3);
  ExpectAt(image->Bpt, rotation->M * free->Bpt, 1e-9);
}

TEST_F(AppliquerTsfTest, AVertexSharedByTwoCopiesMovesOnceATick) {
  Globals::Config->Trace = true;
  // The segment is built on the triangle's own vertices a and b, so the two copies have image
  // points in common.
  Droite* side = list().make<Droite>(a, b, std::int64_t{2});
  doc->Addshape(side);
  side->AddToFigure();
  Droite* vector = Seg({-6, -9}, {-3, -9});
  Placed(vector);
  Transformation* translation = On(vector, K::Translation);
  list().selectObject(tri);
  list().selectObject(side);
  auto op = Op();
  Apply(*op, translation, tri);
  ASSERT_EQ(op->copies->count(), 2);
  Shape* t = op->copies->item(0);
  Shape* s = op->copies->item(1);
  ASSERT_EQ(t->Points[0], s->Points[0]) << "the copies share the image of the shared vertex";
  Ticks(1);
  // The vector is (3, 0), so one tick moves a point by 3/60 = 0.05. A shared vertex moved once for
  // each copy would be at 0.1 here, and at 6 instead of 3 at the end.
  ExpectAt(s->Points[0]->Bpt, {3.0 / 60, 0});
  ExpectAt(s->Points[1]->Bpt, {2 + 3.0 / 60, 0});
  Ticks(59);
  ExpectAt(t->Points[0]->Bpt, {3, 0});
  ExpectAt(t->Points[2]->Bpt, {3, 1});
}

TEST_F(AppliquerTsfTest, OnlyAMapThatStepsCanBeSeenIsAnimated) {
  Globals::Config->Trace = true;
  struct Case {
    const char* what;
    std::vector<BasicPoint> support;  // of a homothety: centre, point, image
    bool animated;
  };
  // The ratio is (image - centre) / (point - centre) along the line: (4 - 2) / (3 - 2) = 2, (0 -
  // 2) / (3 - 2) = -2, (3 - 2) / (4 - 2) = 0.5. No real factor applied sixty times gives -2, and
  // that case is placed at once.
  const Case cases[] = {{"ratio 2", {{2, 3}, {3, 3}, {4, 3}}, true},
                        {"ratio -2", {{2, 3}, {3, 3}, {0, 3}}, false},
                        {"ratio 0.5", {{2, 3}, {4, 3}, {3, 3}}, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Shape* h = Placed(Homsupp(k.support));
    Transformation* t = On(h, K::HomothetyOfCentre);
    auto op = Op();
    // The transformation is set directly, which makes Apply skip the hover. The supports of the
    // earlier cases are still in the document on the same line, so a mouse position would not
    // single out this one.
    op->Tsf = t->supp->tsfi()->ref(0);
    op->CurrentItemToSet = 2;
    Apply(*op, t, free);
    EXPECT_EQ(Globals::dret != nullptr, k.animated);
    // For the case placed at once no timer runs, and these ticks change nothing.
    Ticks(60);
    ASSERT_EQ(Globals::dret, nullptr);
    Shape* image = ImageOfShape(t, free);
    ASSERT_NE(image, nullptr);
    ExpectAt(dynamic_cast<Point*>(image)->Bpt, t->M * free->Bpt, 1e-9);
  }
}

TEST_F(AppliquerTsfTest, AnAxialSymmetryIsFlippedByTheFlipTimerOrComplementedAtOnce) {
  tri->FixeCouleurFond(Couleur(200, 100, 0), 80);
  Globals::Config->stdbiface = true;
  auto op = Op();
  Apply(*op, symmetry, tri);
  Shape* image = ImageOfShape(symmetry, tri);
  ASSERT_NE(image, nullptr);
  ASSERT_TRUE(image->Fillcolor);
  // With stdbiface on, the mirror image shows the complement of the fill: 255 - 200 = 55, 255 -
  // 100 = 155, 255 - 0 = 255. The opacity 80 is kept.
  EXPECT_TRUE(image->Fillcolor->equal(Couleur(55, 155, 255)));
  EXPECT_EQ(image->Fill, 80);
  ExpectAt(image->Points[1]->Bpt, {-20, 0});

  // Animated: the flip timer turns the copy over the axis and leaves it at
  // the mirror place, complemented once, at the halfway step.
  Globals::Config->Trace = true;
  Shape* second = Quad({{1, 2}, {3, 2}, {3, 4}, {1, 4}});
  Placed(second);
  second->FixeCouleurFond(Couleur(200, 100, 0), 80);
  Apply(*op, symmetry, second);
  auto* flip = dynamic_cast<RetTimer*>(Globals::dret.get());
  ASSERT_NE(flip, nullptr);
  EXPECT_EQ(flip->type, 1);
  EXPECT_DOUBLE_EQ(flip->beta, M_PI / 2);
  Shape* copy = op->copies->item(0);
  // After 30 of 60 steps the cosine of the flip is cos(pi/2) = 0: the copy is edge on and still
  // has its first colour. Step 31 makes the cosine negative, about -0.052, which puts the vertex x
  // = 1 at about -9.52, just past the axis, and this is the step that changes the colour.
  Ticks(30);
  EXPECT_TRUE(copy->Fillcolor->equal(Couleur(200, 100, 0)));
  Ticks(1);
  EXPECT_TRUE(copy->Fillcolor->equal(Couleur(55, 155, 255)));
  // Across the axis, narrowed: x = -9 + cos(31 pi/60) (x - (-9)).
  EXPECT_NEAR(copy->Points[0]->Bpt.x, -9 + std::cos(31 * M_PI / 60) * 10, 1e-9);
  EXPECT_NEAR(copy->Points[0]->Bpt.y, 2, 1e-9);
  Ticks(29);
  EXPECT_EQ(Globals::dret, nullptr);
  ExpectAt(copy->Points[0]->Bpt, {-19, 2}, 1e-9);
  // A mirror image turns the other way round, hence the opposite sign. The colour is checked again
  // at the end because a second complement would bring back the source's colour.
  EXPECT_EQ(copy->Ori, -second->Ori);
  EXPECT_TRUE(copy->Fillcolor->equal(Couleur(55, 155, 255)));
  EXPECT_EQ(ImageOfShape(symmetry, second), copy);
}

TEST_F(AppliquerTsfTest, TheWheelAtTheFirstItemLeavesOnlyTheCandidateDrawn) {
  Transformation* third = On(axis, K::Translation);
  auto op = Op();
  op->MouseMove(BasicPoint(-9, 0));
  // The axis now carries two transformations, the symmetry and the translation; the wheel goes
  // from the first to the second.
  ASSERT_EQ(op->ntsf, 2);
  EXPECT_EQ(op->CurrentHighlightedTsf, symmetry);
  op->MouseWheel();
  EXPECT_EQ(op->CurrentHighlightedTsf, third);
  for (std::int64_t i = 0; i < doc->TheTransfos.count(); ++i)
    EXPECT_EQ(doc->TheTransfos.item(i)->Hidden, doc->TheTransfos.item(i) != third);
  op->MouseDown(BasicPoint(0, 0));
  EXPECT_EQ(op->Tsf.get(), third);
  // Another operation in its place shows them all again.
  auto next = Op();
  for (std::int64_t i = 0; i < doc->TheTransfos.count(); ++i) EXPECT_FALSE(doc->TheTransfos.item(i)->Hidden);
}

// --- The history.

// At once or animated, by the transformation animation or by the flip: the
// redo, run to its end, gives back the document and its drawing order.
// A displacement defined by two pairs that share a point (A to B, B to D)
// stands on a quadrilateral whose second vertex stands twice: its image
// takes the image of each vertex at each of its places.
TEST_F(AppliquerTsfTest, AShapeWithAVertexStandingTwiceGetsItsImage) {
  Point* p = Pt(-4, 2);
  Point* q = Pt(-2, 2);
  Point* r = Pt(-2, 4);
  Shape* quad = Placed(list().make<Polyqcq>(p, q, r, q));
  ASSERT_EQ(quad->Points[1], quad->Points[3]);
  On(quad, K::Displacement);
  const std::string before = Written();
  auto op = Op();
  Apply(*op, rotation, quad);
  Shape* image = ImageOfShape(rotation, quad);
  ASSERT_NE(image, nullptr);
  ASSERT_GE(image->Points.size(), 4u);
  // The point q is vertex 1 and vertex 3, so its image is checked at both places.
  for (std::size_t i = 0; i < 4; ++i) ExpectAt(image->Points[i]->Bpt, rotation->M * quad->Points[i]->Bpt, 1e-9);
  EXPECT_NE(Written(), before);
}

// One way of applying: trace turns the animation on, and flip takes the symmetry on the arc
// instead of the rotation on the triangle. The text in what becomes part of the test's name, so it
// may hold only letters, digits and underscores.
struct ApplyHistory {
  const char* what;
  bool trace;
  bool flip;
};

class AppliquerTsfHistory : public AppliquerTsfTest, public testing::WithParamInterface<ApplyHistory> {};

TEST_P(AppliquerTsfHistory, UndoAndRedoGiveBackTheWrittenDocuments) {
  const ApplyHistory& c = GetParam();
  Globals::Config->Trace = c.trace;
  Transformation* t = c.flip ? symmetry : rotation;
  Shape* s = c.flip ? arc : tri;
  const std::string before = Written();
  auto op = Op();
  list().selectObject(s);
  list().selectObject(free);
  Apply(*op, t, s);
  // Enough ticks for either animation to finish; the ways without trace have nothing to run. The
  // redo below needs the same, since it is animated too when trace is on.
  Ticks(60);
  ASSERT_EQ(Globals::dret, nullptr);
  const std::string after = Written();
  const std::vector<std::int64_t> order = doc->plans;
  ASSERT_NE(after, before);
  EXPECT_EQ(LastRecord().GetAttribute("OpId"), "24");
  // The clicked shape and the selected point give one image each.
  EXPECT_EQ(LastOwn().Child(2).ChildCount(), 2);
  doc->CurrentOperation = nullptr;
  op.reset();
  doc->UndoLastOperation();
  EXPECT_EQ(Written(), before);
  EXPECT_TRUE(t->Constructedshapes.empty());
  doc->RedoLastOperation();
  Ticks(60);
  EXPECT_EQ(Globals::dret, nullptr);
  EXPECT_EQ(doc->plans, order);
  EXPECT_EQ(Written(), after);
  // A second undo shows that the redo left a record and images that can be undone in their turn.
  doc->UndoLastOperation();
  EXPECT_EQ(Written(), before);
}

INSTANTIATE_TEST_SUITE_P(Ways, AppliquerTsfHistory,
                         testing::Values(ApplyHistory{"RotationAtOnce", false, false},
                                         ApplyHistory{"RotationAnimated", true, false},
                                         ApplyHistory{"SymmetryAtOnce", false, true},
                                         ApplyHistory{"SymmetryFlipped", true, true}),
                         [](const testing::TestParamInfo<ApplyHistory>& i) { return std::string(i.param.what); });

TEST_F(AppliquerTsfTest, RedoMakesTheImagesAgainUnderTheirIds) {
  auto op = Op();
  list().selectObject(tri);
  list().selectObject(free);
  Apply(*op, rotation, tri);
  std::vector<std::int64_t> ids;
  // The ids are read from the record before the undo, in the order of the selection: the
  // triangle's image, then the point's.
  for (XmlNode e = LastOwn().Child(2).FirstChild(); !e.IsNull(); e = e.NextSibling())
    ids.push_back(std::stoll(e.GetAttribute("Id")));
  doc->CurrentOperation = nullptr;
  op.reset();
  doc->UndoLastOperation();
  // Earlier messages are dropped so that the check below sees those of the redo alone.
  testworld::Headless().ClearRecords();
  doc->RedoLastOperation();
  EXPECT_TRUE(testworld::Headless().Messages().empty());
  ASSERT_EQ(ids.size(), 2u);
  Shape* t = list().GetShape(ids[0]);
  auto* p = dynamic_cast<Point*>(list().GetShape(ids[1]));
  ASSERT_NE(t, nullptr);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(ImageOfShape(rotation, tri), t);
  EXPECT_EQ(ImageOfShape(rotation, free), p);
  ExpectAt(t->Points[1]->Bpt, rotation->M * b->Bpt, 1e-9);
  ExpectAt(p->Bpt, rotation->M * free->Bpt, 1e-9);
}

// An image deforms by its map alone: while the program runs it has the
// kind a document read gives it, with its vertices, so that a document
// saved and opened again saves the same text.
TEST_F(AppliquerTsfTest, AnImageHasTheDeformationKindItIsReadWith) {
  const std::string before = Written();
  auto op = Op();
  for (Shape* s : {static_cast<Shape*>(axis), tri, static_cast<Shape*>(free)}) list().selectObject(s);
  Apply(*op, rotation, tri);
  doc->CurrentOperation = nullptr;
  op.reset();
  const std::string after = Written();
  // Each round ends undone, so the redo brings the images back for the next round and for the
  // checks below. They are looked up again after it, as an undo takes them away.
  for (int round = 0; round < 2; ++round) {
    UndoRedoUndo(before, after);
    doc->RedoLastOperation();
  }
  for (Shape* source : {static_cast<Shape*>(axis), tri, static_cast<Shape*>(free)}) {
    SCOPED_TRACE(source->GetType());
    Shape* image = ImageOfShape(rotation, source);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Auto, DeformationKind::Standard);
    for (const Point* v : image->Points) EXPECT_EQ(v->Auto, DeformationKind::Standard);
  }
  const std::string saved = Written();
  EXPECT_EQ(saved, after);
  WindContent* const running = doc;
  WindContent opened;
  testworld::WriteAndOpen(*running, opened, "images.fkw");
  // Written() writes the document that doc points to, so doc is turned to the opened one for a
  // moment. It must be put back before opened, a local, is destroyed.
  doc = &opened;
  const std::string reread = Written();
  doc = running;
  Globals::CurrentContent = running;
  EXPECT_EQ(savedtext::FirstDifference(reread, saved), "");
}

// Each animated redo is taken from the history, which it leaves as it is:
// the next redo finds the next application.
TEST_F(AppliquerTsfTest, AnimatedRedosReplayTheApplicationsInTurn) {
  Globals::Config->Trace = true;
  auto op = Op();
  for (Shape* s : {tri, static_cast<Shape*>(free), static_cast<Shape*>(axis)}) {
    // The first pass chooses the rotation; the next two find it still chosen. Each animation must
    // end before the next click, so that three separate records are made.
    Apply(*op, rotation, s);
    Ticks(60);
  }
  const std::string after = Written();
  const std::vector<std::int64_t> order = doc->plans;
  const std::int64_t records = doc->Histo.ChildCount();
  doc->CurrentOperation = nullptr;
  op.reset();
  for (int i = 0; i < 3; ++i) doc->UndoLastOperation();
  for (int i = 0; i < 3; ++i) {
    doc->RedoLastOperation();
    Ticks(60);
    ASSERT_EQ(Globals::dret, nullptr);
  }
  // A redo must not add a record of its own, so the count is the one from before the undos.
  EXPECT_EQ(doc->Histo.ChildCount(), records);
  EXPECT_EQ(doc->plans, order);
  EXPECT_EQ(Written(), after);
}

// One value to spoil in a good record. With undo true the undo of the application must refuse it;
// otherwise the application is undone first and the redo must refuse it.
struct DamagedApply {
  const char* what;
  int child;  // of the record: 0 the support, 1 the chosen, 2 the images
  const char* attribute;
  const char* value;
  bool undo;
};

class DamagedApplyRecord : public AppliquerTsfTest, public testing::WithParamInterface<DamagedApply> {};

TEST_P(DamagedApplyRecord, ChangesNothingAndSaysSo) {
  const DamagedApply& d = GetParam();
  // A second transformation on the arc makes place 1 exist, so NumTSF 1 names a real
  // transformation that is not the one applied, while 2 is past the end of the list.
  On(arc, K::Translation);
  auto op = Op();
  Apply(*op, rotation, tri);
  doc->CurrentOperation = nullptr;
  op.reset();
  // The text that must survive the refusal: with the images for an undo, without them for a redo.
  std::string now = Written();
  if (!d.undo) {
    doc->UndoLastOperation();
    now = Written();
  }
  XmlElement r = LastOwn();
  XmlElement target = r.Child(d.child).AsElement();
  // The support carries its attributes itself; the chosen shapes and the images are children of
  // their element, and the first of them is spoiled.
  if (d.child > 0) target = target.Child(0).AsElement();
  // "arc": a shape of the document that is no image.
  target.SetAttribute(d.attribute, std::string(d.value) == "arc" ? std::to_string(arc->id) : d.value);
  ExpectRefused(now, d.undo);
}

// No shape is expected to have the id 999. The arc's id serves twice: the undo meets a shape that
// is not an image of this application, and the redo would have to make an image under an id
// already in use.
INSTANTIATE_TEST_SUITE_P(
    Records, DamagedApplyRecord,
    testing::Values(DamagedApply{"NoSupport", 0, "Id", "999", true},
                    DamagedApply{"PlaceOutsideTheList", 0, "NumTSF", "2", true},
                    DamagedApply{"AnotherTransformationOfTheSupport", 0, "NumTSF", "1", true},
                    DamagedApply{"ImageThatIsNot", 2, "Id", "arc", true},
                    DamagedApply{"ChosenShapeMissing", 1, "Id", "999", false},
                    DamagedApply{"RedoOverAShapeThere", 2, "Id", "arc", false}),
    [](const testing::TestParamInfo<DamagedApply>& i) { return std::string(i.param.what); });

}  // namespace
