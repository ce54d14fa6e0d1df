// Labels: reading a label for a side, finding labels, their boxes and
// frames, and the box unions of object and point lists.
#include <gtest/gtest.h>

#include "document/WindContent.h"
#include "model/LabList.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/PointsList.h"
#include "platform/XmlDocument.h"
#include "support/FakeShapes.h"
#include "support/TestWorld.h"
#include "shapes/Droite.h"
#include "shapes/Repere.h"

namespace {

// Checks how labels are read from XML, found again by side or by nearness, placed on the canvas,
// and measured into boxes and frames. The tests build labels through newlab or directly as Etiq
// objects, put them in a bare LabList or in a shape's own label list, and then ask the label,
// object or point list for its result. Expected coordinates depend on the canvas installed before
// each test. Box unions over objects read boxes already stored on labels, whereas the point list
// measures its labels itself.
class LabListTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    // With 25 pixels to a unit, the origin falls at the centre (400, 300) and y grows downwards,
    // so the point (1, 2) is drawn at (425, 250). The pixel values expected below rest on these
    // three numbers.
    testworld::InstallCanvas(800, 600, 25);
  }
  // A "Label" element, with a "Side" attribute unless side is null.
  XmlElement Label(const char* side) {
    XmlElement e = xml.CreateElement("Label");
    // A null side leaves the attribute out, while an empty string writes it empty; the side test
    // covers both.
    if (side) e.SetAttribute("Side", side);
    return e;
  }
  static std::shared_ptr<Etiq> Lab(std::int64_t loc, BasicPoint correction = BasicPoint(0, 0)) {
    auto e = std::make_shared<Etiq>();
    e->loc = loc;
    e->correction = correction;
    return e;
  }
  // A label whose stored box runs from first to second.
  static std::shared_ptr<Etiq> Boxed(BasicPoint first, BasicPoint second) {
    auto e = std::make_shared<Etiq>();
    // The corners are kept as given, not sorted, so a test may pass a first corner that lies below
    // or to the right of the second.
    e->BB = BiBPoint(first, second);
    return e;
  }
  XmlDocument xml;
  ObjectsList list;
};

TEST_F(LabListTest, TheSideAttributeGivesTheLabelsSide) {
  // A missing or empty side gives -1. Fractions are cut towards zero, so -2.9 gives -2 and -0.5
  // gives 0; text that is no number gives 0, and a huge value stops at the largest 32-bit integer.
  const std::pair<const char*, std::int64_t> cases[] = {
      {nullptr, -1}, {"", -1}, {"-1", -1}, {"3", 3}, {"3.7", 3}, {"-0.5", 0},
      {"-2.9", -2}, {"abc", 0}, {"1e300", 2147483647}};
  for (auto [text, side] : cases) {
    LabList labs;
    auto lab = labs.newlab(Label(text), nullptr);
    ASSERT_TRUE(lab) << (text ? text : "(none)");
    EXPECT_EQ(lab->loc, side) << (text ? text : "(none)");
  }
}

TEST_F(LabListTest, NewlabReadsTheLabelsAttributes) {
  XmlElement e = Label("1");
  e.SetAttribute("Text", "AB");
  e.SetAttribute("Size", "18");
  // A scale of 0 is not kept: the label is expected to answer 1.
  e.SetAttribute("Scale", "0");
  e.SetAttribute("CorrectionX", "1.5");
  e.SetAttribute("CorrectionY", "-2");
  e.SetAttribute("Italic", "True");
  e.SetAttribute("Fixe", "1");
  auto* seg = list.make<Droite>(list.make<Point>(BasicPoint(0, 0)), list.make<Point>(BasicPoint(1, 0)), std::int64_t{2});
  LabList labs;
  auto lab = labs.newlab(e, seg);
  ASSERT_TRUE(lab);
  EXPECT_EQ(lab->chape, seg);
  EXPECT_EQ(lab->Text(), "AB");
  EXPECT_DOUBLE_EQ(lab->TextSize(), 18);
  EXPECT_DOUBLE_EQ(lab->Scale(), 1);
  EXPECT_EQ(lab->correction, BasicPoint(1.5, -2));
  EXPECT_TRUE(lab->Italic());
  EXPECT_TRUE(lab->fixe);
  // newlab only builds the label; the caller has to add it to a list.
  EXPECT_EQ(labs.count(), 0);
}

TEST_F(LabListTest, OneLabelPerSideExceptOnTheAxes) {
  auto* poly = list.make<fakes::Blob>();
  for (const char* side : {"2", "-1"}) {
    auto first = poly->Labs()->newlab(Label(side), poly);
    ASSERT_TRUE(first);
    // The first label is stored before newlab runs again, so the list already holds that side. The
    // count of 2 is then one label for side 2 and one for side -1.
    poly->EditRare().Labs.edit().AddObject(first);
    poly->EditRare().Labs.edit().AddObject(poly->Labs()->newlab(Label(side), poly));
  }
  EXPECT_EQ(poly->Labs()->count(), 2);

  auto* axes = list.make<Repere>();
  for (int i = 0; i < 2; ++i) axes->EditRare().Labs.edit().AddObject(axes->Labs()->newlab(Label(nullptr), axes));
  EXPECT_EQ(axes->Labs()->count(), 2);
}

TEST_F(LabListTest, GetLabBySideAndByPosition) {
  LabList labs;
  EXPECT_EQ(labs.GetLab(std::int64_t{1}), nullptr);
  const double m = Globals::can->MagneticDist;
  // a and b share side 1, which a direct AddObject allows; the search by side answers the one
  // added first.
  auto a = Lab(1, BasicPoint(m, 0)), b = Lab(1, BasicPoint(0, m * 0.99)), c = Lab(2, BasicPoint(5, 5));
  for (auto& l : {a, b, c}) labs.AddObject(l);
  EXPECT_EQ(labs.GetLab(std::int64_t{1}), a.get());
  EXPECT_EQ(labs.GetLab(std::int64_t{2}), c.get());
  EXPECT_EQ(labs.GetLab(std::int64_t{3}), nullptr);
  // Strictly nearer than the magnetic distance: the bound does not match.
  EXPECT_EQ(labs.GetLab(BasicPoint(0, 0)), b.get());
  // a lies at (m, 0), half the magnetic distance from this place. From (2m, 0) it is exactly m
  // away and is not found.
  EXPECT_EQ(labs.GetLab(BasicPoint(1.5 * m, 0)), a.get());
  EXPECT_EQ(labs.GetLab(BasicPoint(2 * m, 0)), nullptr);
}

TEST_F(LabListTest, UnhighlightAndUpdateEveryLabel) {
  LabList labs;
  labs.UnhighlightAll();
  labs.UpdateLabs();
  auto framed = Lab(0), bare = Lab(1);
  framed->Re = std::make_unique<RectShape>();
  framed->Highlight();
  EXPECT_DOUBLE_EQ(framed->Re->BorderWidth(), 2);
  framed->Position = BasicPoint(1, 2);
  framed->correction = BasicPoint(1, 0);
  labs.AddObject(framed);
  labs.AddObject(bare);
  labs.UnhighlightAll();
  labs.UpdateLabs();
  EXPECT_DOUBLE_EQ(framed->Re->BorderWidth(), 1);
  EXPECT_EQ(framed->Re->BorderColor().value, 0u);
  EXPECT_EQ(bare->Re, nullptr);
  // Position plus correction is (2, 2), drawn at 400 + 50 and 300 - 50.
  EXPECT_EQ(framed->truepos, BasicPoint(450, 250));
  EXPECT_EQ(bare->truepos, BasicPoint(400, 300));
}

TEST_F(LabListTest, ObjectListBoxFoldsTheStoredLabelBoxesOfEveryShape) {
  // With no boxes to fold, the inverted start corners come back unchanged, so an empty result has
  // its first corner beyond its second.
  EXPECT_EQ(list.ComputeBoundingBox().First(), BasicPoint(10000, 10000));
  EXPECT_EQ(list.ComputeBoundingBox().Second(), BasicPoint(-10000, -10000));
  auto* a = list.make<fakes::Blob>();
  auto* b = list.make<fakes::Blob>();
  auto* c = list.make<fakes::Blob>();
  // Deleted and hidden shapes still count: the 130 expected below comes from this one.
  b->deleted = b->Hidden = true;
  a->EditRare().Labs.edit().AddObject(Boxed(BasicPoint(0, 50), BasicPoint(40, 30)));
  b->EditRare().Labs.edit().AddObject(Boxed(BasicPoint(100, 10), BasicPoint(130, -10)));
  c->EditRare().Labs.edit().AddObject(Lab(0));  // no box yet: left out
  for (Shape* s : std::vector<Shape*>{a, b, c}) list.AddObject(s);
  BiBPoint box = list.ComputeBoundingBox();
  // First corners are folded by minimum and second corners by maximum, each on its own: min(0,
  // 100) and min(50, 10) give (0, 10), max(40, 130) and max(30, -10) give (130, 30).
  EXPECT_EQ(box.First(), BasicPoint(0, 10));
  EXPECT_EQ(box.Second(), BasicPoint(130, 30));
  // The start values clamp.
  a->EditRare().Labs.edit().AddObject(Boxed(BasicPoint(20000, 0), BasicPoint(0, -20000)));
  box = list.ComputeBoundingBox();
  // Only the new first corner's y of 0 changes the result; 20000 loses to the smaller x, and (0,
  // -20000) to the larger second corner.
  EXPECT_EQ(box.First(), BasicPoint(0, 0));
  EXPECT_EQ(box.Second(), BasicPoint(130, 30));
  EXPECT_EQ(c->Labs()->item(0)->BB, std::nullopt);
}

TEST_F(LabListTest, LabelBoxesAndFramesAreBuiltAfresh) {
  auto* shape = list.make<fakes::Blob>();
  // "g" is 0.5 wide, 0.455 high and 0.202 deep at size 1.
  auto lab = std::make_shared<Etiq>();
  lab->SetText("g");
  lab->SetFont("Helvetica");
  lab->SetSize(14);
  lab->Position = BasicPoint(0, 0);
  lab->correction = BasicPoint(2, 0);
  shape->EditRare().Labs.edit().AddObject(lab);
  auto unplaced = std::make_shared<Etiq>();  // its shape gave it no place
  unplaced->SetText("g");
  shape->EditRare().Labs.edit().AddObject(unplaced);
  list.AddObject(shape);
  list.CreateLabBoundingBoxes();
  // Size 30 for a shape that is no point: 15 wide, 13.65 high, 6.06 deep
  // at (450, 300).
  ASSERT_TRUE(lab->BB);
  EXPECT_NEAR(lab->BB->First().x, 442.5, 1e-9);
  EXPECT_NEAR(lab->BB->First().y, 306.06, 1e-9);
  EXPECT_NEAR(lab->BB->Second().x, 457.5, 1e-9);
  EXPECT_NEAR(lab->BB->Second().y, 286.35, 1e-9);
  // Measured at size 30, which the label does not keep.
  EXPECT_EQ(lab->TextFont(), "Helvetica");
  EXPECT_DOUBLE_EQ(lab->TextSize(), 14);
  ASSERT_TRUE(lab->Re);
  // The frame is 10 larger than the text each way: 15 + 10 wide, and 13.65 + 6.06 + 10 = 29.71
  // high.
  EXPECT_DOUBLE_EQ(lab->Re->Width(), 25);
  EXPECT_NEAR(lab->Re->Height(), 29.71, 1e-9);
  EXPECT_FALSE(unplaced->BB);
  EXPECT_FALSE(unplaced->Re);
  EXPECT_DOUBLE_EQ(lab->Re->X(), 450);
  EXPECT_DOUBLE_EQ(lab->Re->Y(), 300);
  EXPECT_DOUBLE_EQ(lab->Re->Fill(), 0);
  EXPECT_EQ(lab->Re->FillColor().value, 0xFFFFFFu);
  EXPECT_DOUBLE_EQ(lab->Re->Border(), 100);
  // The rebuild replaces the frame, so the highlight set on the old one does not carry over.
  lab->Highlight();
  const RectShape* old = lab->Re.get();
  list.CreateLabBoundingBoxes();
  EXPECT_NE(lab->Re.get(), old);
  EXPECT_EQ(lab->Re->BorderColor().value, 0u);
}

TEST_F(LabListTest, PointListBoxMeasuresEachPointAndItsLabel) {
  PointsList points;
  EXPECT_EQ(points.ComputeBoundingBox().First(), BasicPoint(10000, 10000));
  Point* bare = list.make<Point>(BasicPoint(-2, 0));  // (350, 300)
  Point* named = list.make<Point>(BasicPoint(0, 0));  // (400, 300)
  auto lab = std::make_shared<Etiq>();
  lab->SetText("g");
  lab->SetFont("Times");
  lab->chape = named;
  // The label needs its point in chape before it is asked to take its position.
  lab->SetPosition();
  lab->correction = BasicPoint(1, 0);
  named->EditRare().Labs.edit().AddObject(lab);
  points.AddObject(bare);
  points.AddObject(named);
  // Size 20 for a point's label: 10 wide, 9.1 high, 4.04 deep at
  // (425, 300), so its box runs from (420, 304.04) to (430, 290.9).  Each
  // corner is folded with the point's drawn position on its own.
  const BiBPoint box = points.ComputeBoundingBox();
  EXPECT_EQ(box.First(), BasicPoint(350, 300));
  EXPECT_EQ(box.Second(), BasicPoint(430, 300));
  EXPECT_EQ(lab->TextFont(), "Times");
  // The label had no box beforehand; measuring the point list stores one on it.
  ASSERT_TRUE(lab->BB);
  EXPECT_NEAR(lab->BB->First().x, 420, 1e-9);
  EXPECT_NEAR(lab->BB->First().y, 304.04, 1e-9);
}

}  // namespace
