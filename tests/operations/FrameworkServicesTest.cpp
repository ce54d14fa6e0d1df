// What the bases offer their operations: the attraction of dragged points
// and figures, the search among sides, the choice validation, the final
// snap, the picking of transformations, copies and their groups, and the
// figures of history records.
#include <gtest/gtest.h>

#include <memory>

#include "operations/OperationFixtures.h"
#include "app/TracedException.h"
#include "model/MacConstructionInfo.h"
#include "platform/Graphics.h"
#include "platform/Platform.h"
#include "platform/XmlDocument.h"

using opfix::Counting;
using opfix::Slide;

namespace {

// Drives the helpers that operations share by direct calls on an installed Counting or Slide, with
// no mouse events. A test typically places shapes, fills in the operation's public fields as a
// gesture would have left them, calls one helper, then reads back the fields, the point
// coordinates or the messages. The attraction helpers share CurrentAttractingShape and the
// Highlighted flag of that shape, so both are checked together. The group and copy helpers pair
// tempshape with copies by position. FigPt gives a point that has a figure, while Pt gives one
// that has none, and several outcomes depend on that difference.
class Services : public OperationWorld {
protected:
  // Loads into the fixture's own document, which outlives the returned element. The next call
  // loads over it, so an element is used up before another text is parsed.
  XmlElement Parse(const std::string& text) {
    EXPECT_TRUE(xml.LoadXml(text));
    return xml.DocumentElement();
  }
  XmlDocument xml;
};

TEST_F(Services, ADraggedPointIsAttractedByANearbyPoint) {
  Point* target = FigPt(2, 0);
  Point* dragged = FigPt(2.2, 0);
  Counting& op = Install<Counting>();
  std::optional<BasicPoint> np;
  const std::int64_t c = op.Magnetisme(dragged, np);
  ASSERT_GT(c, 0);
  // The score falls with the distance in pixels: 0.2 of a unit at 25 pixels a unit is 5, taken
  // from 10000.
  EXPECT_EQ(c, 10000 - 5);
  ASSERT_TRUE(np);
  EXPECT_DOUBLE_EQ(np->x, 2);
  EXPECT_EQ(op.CurrentAttractingShape, target);
  EXPECT_EQ(op.NextCurrentAttractingShape, nullptr);
  EXPECT_TRUE(target->Highlighted);
  // Dropping the attraction has to clear the flag on the shape as well as the pointer, or the
  // target would stay drawn as highlighted.
  op.ReinitAttraction();
  EXPECT_EQ(op.CurrentAttractingShape, nullptr);
  EXPECT_FALSE(target->Highlighted);
}

TEST_F(Services, NothingNearGivesNoPositionAndNoHighlight) {
  Point* dragged = FigPt(2.2, 0);
  FigPt(6, 0);
  Counting& op = Install<Counting>();
  // Starts with a value so that the reset to empty on a failed search can be seen.
  std::optional<BasicPoint> np = BasicPoint(9, 9);
  EXPECT_EQ(op.Magnetisme(dragged, np), 0);
  EXPECT_FALSE(np);
  EXPECT_EQ(op.CurrentAttractingShape, nullptr);
  std::optional<BasicPoint> untouched = BasicPoint(1, 1);
  // A null shape also scores 0, but the position is left as it came instead of being emptied.
  EXPECT_EQ(op.Magnetisme(static_cast<Shape*>(nullptr), untouched), 0);
  EXPECT_DOUBLE_EQ(untouched->x, 1);
}

TEST_F(Services, TheSideSearchKeepsStraightSidesWithTheSideUnderTheMouse) {
  Point* a = Pt(0, 0);
  Point* b = Pt(4, 0);
  Point* c = Pt(0, 4);
  auto* tri = File(Objects().make<fakes::Polygon>(std::vector<Point*>{a, b, c}));
  Counting& op = Install<Counting>();
  EXPECT_EQ(op.GetBiPoint(BasicPoint(2, 0)), tri);
  // Sides are numbered by their first vertex: side 0 runs from a to b and holds (2, 0), side 2
  // closes the triangle from c back to a and holds (0, 2).
  EXPECT_EQ(op.index, (std::vector<std::int64_t>{0}));
  EXPECT_EQ(op.GetBiPoint(BasicPoint(0, 2)), tri);
  EXPECT_EQ(op.index, (std::vector<std::int64_t>{2}));
  // At a vertex the point is the candidate, and a point is no side.
  EXPECT_EQ(op.GetBiPoint(BasicPoint(4, 0)), nullptr);
  EXPECT_EQ(op.Visible->count(), 0);
  EXPECT_EQ(op.GetBiPoint(BasicPoint(8, 8)), nullptr);
  // A miss empties the side list too, so no index from an earlier hit survives.
  EXPECT_TRUE(op.index.empty());
  op.ResetVisible();
  EXPECT_EQ(op.nobj, 0);
}

// Two kinds of refusal: a shape built by a macro is turned down with false, while a shape without
// a figure is an inconsistency and throws.
TEST_F(Services, ChoiceValidationRefusesMacroShapesAndBrokenShapes) {
  Point* p = FigPt(1, 1);
  Counting& op = Install<Counting>();
  EXPECT_TRUE(op.Choixvalide(p));
  p->MacConstructedby = std::make_shared<MacConstructionInfo>();
  EXPECT_FALSE(op.Choixvalide(p));
  Point* loose = Pt(3, 3);  // in no figure
  EXPECT_THROW(op.Choixvalide(loose), TracedException);
}

TEST_F(Services, AnAttractionAgainstTheUpdateOrderIsCancelled) {
  Point* p = FigPt(1, 1);
  Point* q = FigPt(2, 2);
  Counting& op = Install<Counting>();
  op.CurrentAttractingShape = q;
  EXPECT_FALSE(op.CancelAttraction(p));  // q's figure is not moved
  op.Figs.AddObject(p->Fig);
  op.Figs.AddObject(q->Fig);
  // Rows and columns follow the order of the two adds, p's figure being 0 and q's 1. The single
  // entry at (0, 1) links the two figures, and that link makes the attraction of p by q one to
  // cancel.
  MatrixnD m(2);
  m.Set(0, 1, 1);
  op.Figs.Mat() = m;
  q->Highlighted = true;
  EXPECT_TRUE(op.CancelAttraction(p));
  EXPECT_EQ(op.CurrentAttractingShape, nullptr);
  EXPECT_FALSE(q->Highlighted);
  EXPECT_FALSE(op.CancelAttraction(nullptr));
}

TEST_F(Services, TheSnapNeedsAPointOnAPointOfAnotherFigure) {
  Point* p = FigPt(1, 1);
  Point* q = FigPt(1, 1);
  Slide& op = Install<Slide>();
  op.CurrentAttractedShape = p;
  op.CurrentAttractingShape = nullptr;
  EXPECT_FALSE(op.Ajustement());
  op.CurrentAttractingShape = q;
  // Two lone points: no side to align.
  EXPECT_FALSE(op.Ajustement());
  EXPECT_EQ(op.RotationPoint, nullptr);
  // The same point on both sides, hence a single figure: there is nothing to snap to.
  op.CurrentAttractingShape = p;
  EXPECT_FALSE(op.Ajustement());
}

TEST_F(Services, TheSnapTurnsASideOntoTheAttractingShape) {
  // Files a shape and its points under a new figure. The shapes keep only a raw pointer, so the
  // figure must go into TheFigs to stay alive after the lambda returns.
  auto figureOf = [&](Shape* s) {
    auto f = Figure::Constructor();
    f->Shapes.addShape(s);
    f->InsererPoints(s);
    f->idfig = doc->TheFigs.count() + 1;
    doc->TheFigs.AddObject(f);
    s->Fig = f.get();
    for (Point* p : s->Points) p->Fig = f.get();
  };
  Point* A = Pt(0, 0);
  Point* T1 = Pt(4, 0);
  Point* T2 = Pt(0, 4);
  auto* tri = File(Objects().make<fakes::Polygon>(std::vector<Point*>{A, T1, T2}));
  figureOf(tri);
  Point* B = Pt(0, 0);
  // Slightly off the vertical, so that the side from B to this vertex makes an angle of about 0.05
  // radian with the triangle's side from A to T2.
  Point* S3 = Pt(-0.2, 4);
  auto* square = File(Objects().make<fakes::Polygon>(std::vector<Point*>{B, Pt(8, 0), Pt(8, 8), S3}));
  figureOf(square);
  Slide& op = Install<Slide>();
  // Only the triangle's figure is among those being moved; the square is the fixed target.
  op.Figs.AddObject(tri->Fig);
  op.CurrentAttractedShape = A;
  op.CurrentAttractingShape = B;
  const auto M = op.Ajustement();
  ASSERT_TRUE(M);
  EXPECT_EQ(op.RotationPoint, A);
  // The vertex before A lands on the square's vertex; A stays.
  EXPECT_NEAR(T2->Bpt.x, -0.2, 1e-9);
  // A turn alone would bring T2, 4 units from A, to about (-0.1998, 3.995), as the square's vertex
  // is 4.005 away. The tight tolerance therefore requires the vertex itself to be reached.
  EXPECT_NEAR(T2->Bpt.y, 4, 1e-9);
  EXPECT_NEAR(A->Bpt.x, 0, 1e-9);
  EXPECT_NEAR(A->Bpt.y, 0, 1e-9);
}

TEST_F(Services, TheReplayedTurnNeedsTheSettingAndAnAngle) {
  Point* p = FigPt(1, 0);
  Point* centre = Pt(0, 0);
  Slide& op = Install<Slide>();
  op.Figs.AddObject(p->Fig);
  op.fid = centre->id;
  op.Angle = 0;
  op.ajuster();
  EXPECT_DOUBLE_EQ(p->Bpt.x, 1);
  op.Angle = std::acos(-1.0) / 2;
  // The angle is now a quarter turn, so the setting alone holds the point back.
  Config().Ajust = false;
  op.ajuster();
  EXPECT_DOUBLE_EQ(p->Bpt.x, 1);
  Config().Ajust = true;
  op.ajuster();
  EXPECT_NEAR(p->Bpt.x, 0, 1e-12);
  EXPECT_NEAR(p->Bpt.y, 1, 1e-12);
  // A record naming no point turns nothing.
  op.fid = 9999;
  // Angle and setting still allow a turn, which would take the point on to (-1, 0); only the
  // unknown identifier stops it.
  op.ajuster();
  EXPECT_NEAR(p->Bpt.y, 1, 1e-12);
}

TEST_F(Services, TransformationCandidatesCycleAndNameThemselves) {
  Counting& op = Install<Counting>();
  auto g = Platform::Current().NewSurface(10, 10);
  op.HelpTsf(*g);
  EXPECT_EQ(op.ntsf, 0);
  op.MouseWheelTsf();  // nothing to cycle
  EXPECT_EQ(op.itsf, 0);
  auto t1 = std::make_shared<Transformation>(71, nullptr);
  auto t2 = std::make_shared<Transformation>(11, nullptr);
  op.ListTsf.AddObject(t1);
  op.ListTsf.AddObject(t2);
  // The count is kept apart from the list, so it is set by hand along with the entries.
  op.ntsf = 2;
  op.CurrentHighlightedTsf = t1.get();
  t1->Highlighted = true;
  op.MouseWheelTsf();
  EXPECT_EQ(op.CurrentHighlightedTsf, t2.get());
  EXPECT_FALSE(t1->Highlighted);
  EXPECT_TRUE(t2->Highlighted);
  op.HelpTsf(*g);
  // One step of the wheel has made the second of two candidates current.
  EXPECT_EQ(op.info, " (2,2)");
  // Past the last candidate the wheel comes back to the first.
  op.MouseWheelTsf();
  EXPECT_EQ(op.CurrentHighlightedTsf, t1.get());
}

TEST_F(Services, CopiesOfGroupedShapesGetNewGroupsInOrder) {
  Counting& op = Install<Counting>();
  Objects().Groupes().clear();
  // Six groups, 0 to 5, already exist, so the next new ones are 6 and 7.
  for (int i = 0; i < 6; ++i) Objects().Groupes().push_back(std::make_unique<ObjectsList>());
  op.copies = std::make_unique<ObjectsList>();
  const std::int64_t groups[] = {2, 5, -1, 2};
  std::vector<Point*> copy;
  for (int i = 0; i < 4; ++i) {
    Point* chosen = Pt(i, 5);
    chosen->IDGroupe = groups[i];
    op.tempshape->addShape(chosen);
    copy.push_back(Pt(i, 7));
    op.copies->addShape(copy.back());
  }
  op.LierGroupes();
  // New groups are handed out as old ones are first met: 2 becomes 6, then 5 becomes 7. The last
  // shape, again of group 2, reuses 6, and -1, no group, stays -1.
  EXPECT_EQ(copy[0]->IDGroupe, 6);
  EXPECT_EQ(copy[3]->IDGroupe, 6);
  EXPECT_EQ(copy[1]->IDGroupe, 7);
  EXPECT_EQ(copy[2]->IDGroupe, -1);
  EXPECT_EQ(Objects().Groupes().size(), 8u);
  EXPECT_EQ(op.CopyTempShape()->count(), 4);
  // The chosen points came from Pt and have no figure, so there are no figures to copy.
  EXPECT_EQ(op.Copyfigs()->count(), 0);
}

TEST_F(Services, CopiesShareThePointsTheirOriginalsShare) {
  Point* A = Pt(0, 0);
  Point* B = Pt(4, 0);
  Point* C = Pt(0, 4);
  auto* seg = File(Objects().make<fakes::Polygon>(std::vector<Point*>{A, B}));
  auto* tri = File(Objects().make<fakes::Polygon>(std::vector<Point*>{A, B, C}));
  Point* A1 = Pt(0, 1);
  Point* B1 = Pt(4, 1);
  Point* A2 = Pt(0, 2);
  Point* B2 = Pt(4, 2);
  Point* C2 = Pt(0, 6);
  auto* seg1 = File(Objects().make<fakes::Polygon>(std::vector<Point*>{A1, B1}));
  Shape* tri2 = File(Objects().make<fakes::Polygon>(std::vector<Point*>{A2, B2, C2}));
  Counting& op = Install<Counting>();
  op.tempshape->addShape(seg);
  op.tempshape->addShape(tri);
  op.copies = std::make_unique<ObjectsList>();
  op.copies->addShape(seg1);
  op.copies->addShape(tri2);
  Shape* first = seg1;
  // The first copy has none before it to share points with, so it keeps its own.
  op.IdentifyPointsinCopies(first, 0);
  EXPECT_EQ(seg1->Points, (std::vector<Point*>{A1, B1}));
  op.IdentifyPointsinCopies(tri2, 1);
  // A and B were already copied with the segment as A1 and B1, which replace A2 and B2. C belongs
  // to the triangle alone, so C2 stays.
  EXPECT_EQ(tri2->Points, (std::vector<Point*>{A1, B1, C2}));
}

TEST_F(Services, HistoryFiguresAreRemovedByTheirIdentifiers) {
  Point* p = FigPt(1, 1);
  Point* q = FigPt(2, 2);
  Counting& op = Install<Counting>();
  const std::int64_t pf = p->Fig->idfig;
  // The same figure is named twice and an unknown one once: the count must drop by exactly one.
  const std::string rec = "<H><Created_Figures><Objects><Form Id=\"1\" FigId=\"" + std::to_string(pf) +
                          "\"/><Form Id=\"2\" FigId=\"" + std::to_string(pf) +
                          "\"/><Form FigId=\"777\"/></Objects></Created_Figures></H>";
  const std::int64_t before = doc->TheFigs.count();
  op.ReDeleteDeletedFigures(Parse(rec));  // no deleted set
  EXPECT_EQ(doc->TheFigs.count(), before);
  op.ReDeleteCreatedFigures(Parse(rec));
  EXPECT_EQ(doc->TheFigs.count(), before - 1);
  EXPECT_EQ(doc->TheFigs.GetFigure(pf), nullptr);
  // The point the gone figure held is filed nowhere until a record files
  // it again, rather than pointing at the figure.
  EXPECT_EQ(p->Fig, nullptr);
  ASSERT_NE(q->Fig, nullptr);
  EXPECT_NE(doc->TheFigs.GetFigure(q->Fig->idfig), nullptr);
}

TEST_F(Services, AHistoryReloadTakesTheShapesItAlreadyHas) {
  Point* p = FigPt(1, 1);
  Counting& op = Install<Counting>();
  const std::int64_t shapes = Objects().count();
  const auto plans = doc->plans;
  op.ReCreateDeletedFigures(Parse("<H><Deleted_Figures><Deletion><Objects><Form Id=\"" + std::to_string(p->id) +
                                  "\" FigId=\"" + std::to_string(p->Fig->idfig) +
                                  "\"/></Objects></Deletion></Deleted_Figures></H>"));
  // The identifier in the record is already in use by p, so the reload neither adds a second shape
  // nor touches the plans.
  EXPECT_EQ(Objects().count(), shapes);
  EXPECT_EQ(doc->plans, plans);
  EXPECT_TRUE(Headless().Messages().empty());
}

TEST_F(Services, AMovedFiguresRecordNamingNoFigureRestoresNothing) {
  Point* p = FigPt(1, 1);
  Slide& op = Install<Slide>();
  op.UndoOperation(Parse("<E><MovedFigures><Box><Figure FigId=\"999\"/></Box></MovedFigures></E>"));
  EXPECT_DOUBLE_EQ(p->Bpt.x, 1);
  // An unknown figure is reported with one message and nothing moves; a record without moved
  // figures, tried next, adds no message.
  EXPECT_EQ(Headless().Messages().size(), 1u);
  op.UndoOperation(Parse("<E/>"));
  EXPECT_EQ(Headless().Messages().size(), 1u);
}

}  // namespace
