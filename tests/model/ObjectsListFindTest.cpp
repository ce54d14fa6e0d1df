// Hit tests over the current document's planes, front to back, at the
// canvas's magnetic distance (800 x 600 pixels, 25 per unit: 0.32 units).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "document/WindContent.h"
#include "model/ConstructionInfo.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "support/FakeShapes.h"
#include "support/TestWorld.h"
#include "shapes/Droite.h"
#include "shapes/Bipoint.h"

namespace {

class FindTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    testworld::InstallCanvas(800, 600, 25);
    doc = &testworld::NewDocument();
    axes = Objects().make<fakes::Blob>();
    File(axes);
  }
  ObjectsList& Objects() { return doc->TheObjects; }
  // An element of the document on a new front plane.
  template <class S>
  S* File(S* s) {
    Objects().AddObject(s);
    doc->plans.push_back(s->id);
    return s;
  }
  Point* Pt(double x, double y) {
    // Built outside the document, so that a test files exactly what it says.
    WindContent* current = Globals::CurrentContent;
    Globals::CurrentContent = nullptr;
    Point* p = Objects().make<Point>(BasicPoint(x, y));
    Globals::CurrentContent = current;
    return p;
  }
  static std::vector<Shape*> Of(const std::unique_ptr<ObjectsList>& l) { return {l->Objects.begin(), l->Objects.end()}; }

  WindContent* doc = nullptr;
  fakes::Blob* axes = nullptr;
  const BasicPoint origin{0, 0};
};

TEST_F(FindTest, MagneticDistanceFollowsTheCanvasZoom) {
  EXPECT_DOUBLE_EQ(Globals::can->MagneticDist, 8.0 / 25);
  testworld::InstallCanvas(400, 400, 50);
  EXPECT_DOUBLE_EQ(Globals::can->MagneticDist, 8.0 / 50);
}

TEST_F(FindTest, FindPointIncludesTheBoundAndPutsTheFrontFirst) {
  const double m = Globals::can->MagneticDist;
  Point* back = File(Pt(0, -m));
  File(Pt(2, 2));
  Point* front = File(Pt(m, 0));
  File(Pt(0, m * 1.001));
  EXPECT_EQ(Of(Objects().FindPoint(origin)), (std::vector<Shape*>{front, back}));
  // Found again at the bound after a zoom: read at call time.
  testworld::InstallCanvas(800, 600, 50);
  EXPECT_TRUE(Objects().FindPoint(origin)->count() == 0);
}

TEST_F(FindTest, ASharedVertexIsListedOnceWhereTheFrontPlaneYieldedIt) {
  Point* shared = Pt(0, 0);
  Point* far1 = Pt(5, 0);
  Point* far2 = Pt(0, 5);
  File(Objects().make<fakes::Polygon>(std::vector<Point*>{shared, far1, far2}));
  Point* under = Pt(0.1, 0);
  File(under);
  File(Objects().make<Droite>(shared, Pt(-5, 0), std::int64_t{2}));
  EXPECT_EQ(Of(Objects().FindPoint(origin)), (std::vector<Shape*>{shared, under}));
}

TEST_F(FindTest, HiddenAndInvalidPoints) {
  Point* hidden = Pt(0, 0);
  hidden->Hidden = true;
  auto* seg = File(Objects().make<Droite>(hidden, Pt(5, 0), std::int64_t{2}));
  EXPECT_EQ(Objects().FindPoint(origin)->count(), 0);
  // findObject skips it as a child but the segment itself answers.
  EXPECT_EQ(Of(Objects().findObject(origin)), (std::vector<Shape*>{seg}));
  // From its own plane the hidden point is a candidate.
  File(hidden);
  EXPECT_EQ(Of(Objects().findObject(origin)), (std::vector<Shape*>{hidden, seg}));
  hidden->Hidden = false;
  hidden->Invalid = true;
  EXPECT_EQ(Objects().FindPoint(origin)->count(), 0);
}

TEST_F(FindTest, FindPointFindsTheVisiblePointsOfHiddenShapes) {
  Point* a = Pt(0, 0);
  auto* seg = File(Objects().make<Droite>(a, Pt(5, 0), std::int64_t{2}));
  seg->Hidden = true;
  seg->Invalid = true;
  EXPECT_EQ(Of(Objects().FindPoint(origin)), (std::vector<Shape*>{a}));
}

TEST_F(FindTest, FindObjectNeverVisitsTheAxesPlane) {
  axes->hit = true;
  EXPECT_EQ(Objects().findObject(origin)->count(), 0);
  // The element-order search does ask the axes.
  EXPECT_EQ(Objects().ReverseFindObject(origin), axes);
}

TEST_F(FindTest, FindObjectKeepsAPolygonFoundAfterItsVertexAndDropsTheLater) {
  Point* v = Pt(0, 0);
  auto* tri = Objects().make<fakes::Polygon>(std::vector<Point*>{v, Pt(5, 0), Pt(0, 5)});
  File(v);
  File(tri);
  // The polygon on the front plane answers its vertex first.
  EXPECT_EQ(Of(Objects().findObject(origin)), (std::vector<Shape*>{v}));
  // A shape under p is found by its class test, a point found after it
  // that is its vertex is dropped.
  auto* blob = File(Objects().make<fakes::Blob>());
  blob->hit = true;
  EXPECT_EQ(Of(Objects().findObject(origin)), (std::vector<Shape*>{blob, v}));
  tri->deleted = true;
  v->deleted = true;
  EXPECT_EQ(Of(Objects().findObject(origin)), (std::vector<Shape*>{blob}));
}

TEST_F(FindTest, ABareTwoPointShapeIsPickedThroughThePointUnderTheMouse) {
  auto* pair = File(Objects().make<Bipoint>(Pt(-5, 0), Pt(5, 0)));
  EXPECT_EQ(Objects().findObject(origin)->count(), 0);
  Point* p = File(Pt(0.1, 0));
  EXPECT_EQ(Of(Objects().findObject(origin)), (std::vector<Shape*>{p}));
  // A Droite is never replaced.
  File(Objects().make<Droite>(Pt(-5, 0.05), Pt(5, 0.05), std::int64_t{2}));
  EXPECT_EQ(Objects().findObject(origin)->count(), 2);
  EXPECT_TRUE(pair->pInShape(origin));
}

TEST_F(FindTest, LinesAndSidesForFindbipointAndFindSegment) {
  auto* line = File(Objects().make<Droite>(Pt(-9, 0.3), Pt(-8, 0.3), std::int64_t{0}));
  auto* seg = File(Objects().make<Droite>(Pt(-5, 0), Pt(5, 0), std::int64_t{2}));
  auto* tri = File(Objects().make<fakes::Polygon>(std::vector<Point*>{Pt(0, -0.2), Pt(3, 3), Pt(-3, 3)}));
  auto* far = File(Objects().make<Droite>(Pt(-5, 4), Pt(5, 4), std::int64_t{2}));
  const BasicPoint p(0, 0.1);
  ASSERT_TRUE(line->pInShape(p));
  EXPECT_EQ(Of(Objects().findbipoint(p)), (std::vector<Shape*>{tri, seg, line}));
  EXPECT_EQ(Of(Objects().FindSegment(p)), (std::vector<Shape*>{tri, seg}));
  seg->Invalid = true;
  EXPECT_EQ(Of(Objects().FindSegment(p)), (std::vector<Shape*>{tri}));
  EXPECT_EQ(Of(Objects().findbipoint(p)), (std::vector<Shape*>{tri, line}));
  EXPECT_FALSE(far->pInShape(p));
}

TEST_F(FindTest, EachPlaneIsTheShapeItsIdentifierNamesWhateverTheElementOrder) {
  Point* first = File(Pt(0, 0));
  Point* second = File(Pt(0.1, 0));
  // The drawing order turned against the element order.
  std::swap(doc->plans[1], doc->plans[2]);
  EXPECT_EQ(Of(Objects().findObject(origin)), (std::vector<Shape*>{first, second}));
  EXPECT_EQ(Of(Objects().FindPoint(origin)), (std::vector<Shape*>{first, second}));
  // A far vertex of an earlier element bearing a later point's identifier
  // takes that point's plane, as GetShape finds it.
  Point* far = Pt(5, 5);
  auto* tri = Objects().make<fakes::Polygon>(std::vector<Point*>{far, Pt(6, 5), Pt(5, 6)});
  Objects().InsertShape(tri, 1);
  doc->plans.insert(doc->plans.begin() + 1, tri->id);
  far->id = second->id;
  ASSERT_EQ(Objects().GetShape(second->id), far);
  EXPECT_EQ(Of(Objects().findObject(origin)), (std::vector<Shape*>{first}));
  EXPECT_EQ(Of(Objects().FindPoint(origin)), (std::vector<Shape*>{first}));
  far->SetBpt(BasicPoint(0, 0.2));
  EXPECT_EQ(Of(Objects().findObject(origin)), (std::vector<Shape*>{first, far}));
  // A plane named twice is asked twice; its shape is listed once.
  doc->plans.push_back(first->id);
  EXPECT_EQ(Of(Objects().FindPoint(origin)), (std::vector<Shape*>{first, far}));
}

// Repeated finds over one document, each after a change that leaves the
// positions alone: what a change makes the planes name is what the next
// find and the drawing order see, never what an earlier call found.
TEST_F(FindTest, EachFindSeesTheChangesSinceTheLastOne) {
  Point* a = File(Pt(0, 0));
  Point* b = File(Pt(0.1, 0));
  Point* c = File(Pt(5, 5));
  const std::int64_t aId = a->id, cId = c->id;
  Point* v = Pt(0.05, 0);
  auto other = std::make_unique<WindContent>();
  Globals::CurrentContent = doc;
  struct Step {
    const char* change;
    std::function<void()> make;
    std::vector<Shape*> found;   // findObject at the origin, front first
    std::vector<Shape*> points;  // FindPoint there
    std::vector<Shape*> planes;  // PlanShapes: as many as the list has elements
  };
  const std::vector<Step> steps = {
      {"none", [] {}, {b, a}, {b, a}, {axes, a, b, c}},
      {"an element renamed", [&] { b->id = Objects().NewId(); }, {a}, {a}, {axes, a, nullptr, c}},
      {"its plane renamed", [&] { doc->plans[2] = b->id; }, {b, a}, {b, a}, {axes, a, b, c}},
      {"planes reordered", [&] { std::swap(doc->plans[1], doc->plans[2]); }, {a, b}, {a, b}, {axes, b, a, c}},
      {"a far point renamed as an earlier one", [&] { c->id = aId; }, {a, b}, {a, b}, {axes, b, a, nullptr}},
      {"elements reordered", [&] { Objects().SwapObjects(a, c); }, {b}, {b}, {axes, b, c, nullptr}},
      {"an element deleted", [&] { Objects().RemoveObject(c); }, {a, b}, {a, b}, {axes, b, a}},
      {"a point given to an earlier element", [&] {
         v->id = b->id;
         axes->Childs.push_back(v);
       }, {a, v}, {a, v}, {axes, v, a}},
      {"the document switched", [&] { Globals::CurrentContent = other.get(); }, {}, {}, {}},
      {"switched back", [&] { Globals::CurrentContent = doc; }, {a, v}, {a, v}, {axes, v, a}},
      {"the point taken back", [&] { axes->Childs.pop_back(); }, {a, b}, {a, b}, {axes, b, a}},
      {"a constructed centre named as a plane", [&] {
         c->id = cId;
         c->SetBpt(BasicPoint(0, 0.2));
         c->ConstructedBy = std::make_unique<ConstructionInfo>(axes, 4);
         axes->ConstructedShapes.push_back(c);
         doc->plans[3] = cId;
       }, {c, a, b}, {c, a, b}, {axes, b, a}},
  };
  for (const Step& step : steps) {
    step.make();
    EXPECT_EQ(Of(Objects().findObject(origin)), step.found) << step.change;
    EXPECT_EQ(Of(Objects().FindPoint(origin)), step.points) << step.change;
    EXPECT_EQ(Objects().PlanShapes(), step.planes) << step.change;
  }
}

TEST_F(FindTest, PlanesWhoseShapeLeftTheListAreSkipped) {
  Point* p = File(Pt(0, 0));
  doc->plans.push_back(999);
  Objects().RemoveObject(p);
  EXPECT_EQ(Objects().FindPoint(origin)->count(), 0);
  EXPECT_EQ(Objects().findObject(origin)->count(), 0);
  doc->plans.clear();
  EXPECT_EQ(Objects().findbipoint(origin)->count(), 0);
}

TEST_F(FindTest, WithoutADocumentEveryFinderAnswersAnEmptyList) {
  File(Pt(0, 0));
  Globals::CurrentContent = nullptr;
  EXPECT_EQ(Objects().FindPoint(origin)->count(), 0);
  EXPECT_EQ(Objects().FindSegment(origin)->count(), 0);
}

TEST_F(FindTest, ReverseFindObjectFollowsTheElementOrder) {
  Point* a = Pt(0, 0);
  Point* b = Pt(0.1, 0);
  ObjectsList l;
  l.AddObject(b);
  l.AddObject(a);
  EXPECT_EQ(l.ReverseFindObject(origin), b);
  b->Invalid = true;
  EXPECT_EQ(l.ReverseFindObject(origin), a);
  EXPECT_EQ(l.ReverseFindObject(BasicPoint(9, 9)), nullptr);
}

}  // namespace
