// The undo state of a figure: the "Figure" element written and read back,
// and the elements describing one point.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/FigsList.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "model/TransfosList.h"
#include "platform/XmlDocument.h"
#include "platform/XmlNodeList.h"
#include "support/FakeShapes.h"
#include "support/TestWorld.h"
#include "transform/Transformation.h"
#include "shapes/Droite.h"

namespace {

using fakes::FlagPoint;

// Supplies a document with a history and, through Build, a figure whose four lists are all filled.
// Written saves the figure as an element under record; the tests then change the points and hand
// that element to RestoreInit, or inspect it directly.
class FigureUndoTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    testworld::InstallCanvas();
    doc = &testworld::NewDocument();
    // The history must exist before record, which is created from it; createState also writes
    // nothing when there is none.
    doc->Oplist = XmlDocument();
    record = doc->Oplist->CreateElement("MovedFigures");
  }
  FlagPoint* Pt(double x, double y) { return doc->TheObjects.make<FlagPoint>(BasicPoint(x, y)); }
  // A triangle whose second side is an arc, a point on its first side and a
  // centre built from it.
  void Build() {
    a = Pt(0, 0);
    b = Pt(4, 0);
    c = Pt(0, 3);
    on = Pt(2, 0);
    centre = Pt(1, 1);
    tri = doc->TheObjects.make<fakes::Polygon>(std::vector<Point*>{a, b, c});
    // updatecoord runs first because the next lines write through coord. Each of those lists has
    // one entry per side: only side 1 is curved, and only it has a centre, at (2, 2).
    tri->updatecoord();
    tri->coord->curved = {0, 1, 0};
    tri->coord->centres = {std::nullopt, BasicPoint(2, 2), std::nullopt};
    tri->Childs.push_back(on);
    // Filled by hand from an empty figure, so the lists hold just these points and there are no
    // sub-figures.
    F = Figure::Constructor();
    F->idfig = 7;
    F->Shapes.AddObject(tri);
    for (Point* p : {a, b, c}) F->Somm.AddObject(p);
    F->PtsSur().AddObject(on);
    F->PtsConsted().AddObject(centre);
  }
  XmlElement Written() {
    // Each call appends another element to record, so the last child is the state just written.
    F->createState(record);
    return record.LastChild().AsElement();
  }

  WindContent* doc = nullptr;
  XmlElement record;
  FlagPoint *a = nullptr, *b = nullptr, *c = nullptr, *on = nullptr, *centre = nullptr;
  Shape* tri = nullptr;
  std::shared_ptr<Figure> F;
};

TEST_F(FigureUndoTest, TheFigureElementListsShapesAndPointsInOrder) {
  Build();
  c->Invalid = true;
  const XmlElement e = Written();
  EXPECT_EQ(e.Name(), "Figure");
  EXPECT_EQ(e.GetAttribute("FigId"), "7");
  ASSERT_EQ(e.ChildCount(), 4);
  const char* names[] = {"Shapes", "Somm", "PtsConsted", "PtsSur"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(e.Child(i).Name(), names[i]);
  const XmlNode shape = e.Child(0).Child(0);
  EXPECT_EQ(shape.Name(), "Form");
  EXPECT_EQ(shape.GetAttribute("Id"), std::to_string(tri->id));
  // The three vertices and the point on the first side make 4; counted from 0, that point comes
  // after them as IdPt3.
  EXPECT_EQ(shape.GetAttribute("Npts"), "4");
  EXPECT_EQ(shape.GetAttribute("IdPt3"), std::to_string(on->id));
  // The one curved side yields one centre, written as the shape's only child with X 2.
  EXPECT_EQ(shape.GetAttribute("coord.centres"), "1");
  // The triangle was not built from anything, so it has no map to write and the attribute reads as
  // empty.
  EXPECT_EQ(shape.GetAttribute("Data00"), "");
  ASSERT_EQ(shape.ChildCount(), 1);
  EXPECT_EQ(shape.Child(0).GetAttribute("X"), "2");
  const XmlNode somm = e.Child(1);
  ASSERT_EQ(somm.ChildCount(), 3);
  EXPECT_EQ(somm.Child(1).GetAttribute("X"), "4");
  // Invalid is written for an invalid point only; for the others the attribute is absent and reads
  // as empty.
  EXPECT_EQ(somm.Child(0).GetAttribute("Invalid"), "");
  EXPECT_EQ(somm.Child(2).GetAttribute("Invalid"), "1");
}

TEST_F(FigureUndoTest, AFigureWithoutConstructedPointsOrPointsOnShapesWritesTwoChildren) {
  Point* p = Pt(1, 1);
  auto G = Figure::Constructor();
  G->Somm.AddObject(p);
  G->createState(record);
  // The two lists of constructed points and points on shapes are left out when empty, so readers
  // cannot count on four children.
  EXPECT_EQ(record.LastChild().ChildCount(), 2);
  // Without a history nothing is written.
  doc->Oplist.reset();
  const std::int64_t before = record.ChildCount();
  G->createState(record);
  EXPECT_EQ(record.ChildCount(), before);
}

TEST_F(FigureUndoTest, TheStateReadBackPutsPositionsValidityAndMapsBack) {
  Build();
  tri->ConstructedBy = std::make_unique<ConstructionInfo>(nullptr, 3);
  tri->ConstructedBy->Data.push_back(Translationmatrix(BasicPoint(5, 6)));
  // The vertices start with an identity map, unlike the triangle's translation by (5, 6), so the
  // end of the test can tell which map they receive.
  for (Point* v : {a, b, c}) {
    v->ConstructedBy = std::make_unique<ConstructionInfo>(nullptr, 10);
    v->ConstructedBy->Data.push_back(Matrix(1.0));
  }
  c->Invalid = true;
  const XmlElement state = Written();
  // Data20 holds the x part of the translation, the value found in v3.x once the map is read back.
  EXPECT_EQ(state.Child(0).Child(0).GetAttribute("Data20"), "5");

  for (Point* p : {a, b, c, on, centre}) p->MoveTo(BasicPoint(50, 50));
  // c was saved as invalid and b as valid; both are flipped here, so the restore must set the flag
  // as well as clear it.
  c->Invalid = false;
  b->Invalid = true;
  tri->ConstructedBy->Data[0] = Matrix(1.0);
  F->RestoreInit(state);

  EXPECT_DOUBLE_EQ(a->Bpt.x, 0);
  EXPECT_DOUBLE_EQ(b->Bpt.x, 4);
  EXPECT_DOUBLE_EQ(c->Bpt.y, 3);
  EXPECT_DOUBLE_EQ(on->Bpt.x, 2);
  EXPECT_DOUBLE_EQ(centre->Bpt.y, 1);
  EXPECT_FALSE(b->Invalid);
  EXPECT_TRUE(c->Invalid);
  // The triangle's own coordinates follow its restored vertices: entry 1 is b, back at x 4.
  EXPECT_DOUBLE_EQ(tri->coord->Tab[1].x, 4);
  const Matrix* m = std::get_if<Matrix>(&tri->ConstructedBy->Data[0]);
  ASSERT_NE(m, nullptr);
  EXPECT_DOUBLE_EQ(m->v3.y, 6);
  const Matrix* mv = std::get_if<Matrix>(&c->ConstructedBy->Data[0]);
  ASSERT_NE(mv, nullptr);
  // The vertex ends with the triangle's translation and not with the identity it had when the
  // state was written: reading a shape's map back passes it on to its vertices.
  EXPECT_DOUBLE_EQ(mv->v3.x, 5);
}

// A circle has the entries of its three arc pieces: checking it after a drag
// builds them on the dragged radius point, reading the state back builds
// them on the old one.
TEST_F(FigureUndoTest, ACircleIsCheckedAndRestoredAfterADrag) {
  FlagPoint* o = Pt(0, 0);
  FlagPoint* r = Pt(2, 0);
  Shape* circle = doc->TheObjects.make<fakes::Kinded>(std::vector<Point*>{o, r},
                                                      std::vector<ShapeKind>{ShapeKind::Circle});
  circle->Auto = 1;
  circle->updatecoord();
  F = Figure::Constructor(circle);
  FigsList figs;
  figs.AddObject(F.get());
  // The order is given by hand, the single figure at index 0, in place of an ordering pass.
  figs.Index() = {0};
  // Written before the drag, so the state holds the radius point at (2, 0).
  const XmlElement state = Written();
  // The snapshot is taken before Update and dropped after it, so the later restore rests on the
  // written state alone.
  figs.save();
  figs.Update(r, BasicPoint(0, 3));
  figs.canceloldbpts();
  ASSERT_DOUBLE_EQ(r->Bpt.y, 3);

  // Invalidated first, so that Valider has to check the circle anew on the dragged point.
  circle->Invalider();
  ASSERT_NO_THROW(circle->Valider());
  EXPECT_FALSE(circle->Invalid);
  // Three arcs meet at the radius point and at two more points, hence 2 entries; two control
  // points for each arc make 6.
  ASSERT_EQ(circle->coord->extre.size(), 2u);
  ASSERT_EQ(circle->coord->ctrl.size(), 6u);
  // A third of a turn from the radius point, about the centre.
  ASSERT_TRUE(circle->coord->extre[0]);
  // Turning (0, 3) by 120 degrees about the origin gives x = -3 sin 120 = -2.598 and y = 3 cos 120
  // = -1.5.
  EXPECT_NEAR(circle->coord->extre[0]->x, -3 * std::sqrt(3) / 2, 1e-9);
  EXPECT_NEAR(circle->coord->extre[0]->y, -1.5, 1e-9);

  ASSERT_NO_THROW(F->RestoreInit(state));
  EXPECT_DOUBLE_EQ(r->Bpt.x, 2);
  EXPECT_DOUBLE_EQ(r->Bpt.y, 0);
  ASSERT_TRUE(circle->coord->extre[0]);
  // The same turn applied to the restored point (2, 0) gives (2 cos 120, 2 sin 120) = (-1, 1.732).
  EXPECT_NEAR(circle->coord->extre[0]->x, -1, 1e-9);
  EXPECT_NEAR(circle->coord->extre[0]->y, std::sqrt(3), 1e-9);
  for (const auto& c : circle->coord->ctrl) EXPECT_TRUE(c);
}

TEST_F(FigureUndoTest, AnElementThatDoesNotMatchTheFigureIsReadAsFarAsBothGo) {
  Build();
  XmlDocument& d = *doc->Oplist;
  XmlElement e = d.CreateElement("Figure");
  e.AppendChild(d.CreateElement("Shapes"));
  XmlElement somm = d.CreateElement("Somm");
  XmlElement only = d.CreateElement("Coord");
  // X alone is given; the missing Y is read as 0.
  only.SetAttribute("X", "9");
  somm.AppendChild(only);
  e.AppendChild(somm);
  // With no PtsConsted element this list comes third instead of fourth, and is still matched to
  // the figure's points on shapes. It holds three entries for one point, and the surplus is
  // ignored.
  XmlElement sur = d.CreateElement("PtsSur");
  for (int i = 0; i < 3; ++i) sur.AppendChild(d.CreateElement("Coord"));
  e.AppendChild(sur);
  F->RestoreInit(e);
  EXPECT_DOUBLE_EQ(a->Bpt.x, 9);
  EXPECT_DOUBLE_EQ(a->Bpt.y, 0);
  // Somm has a single entry, so only a is moved and b stays where it was.
  EXPECT_DOUBLE_EQ(b->Bpt.x, 4);
  // The entry has no X, so the point goes from 2 to 0 instead of keeping its place.
  EXPECT_DOUBLE_EQ(on->Bpt.x, 0);
  // An empty element must be accepted too; the call only has to return.
  F->RestoreInit(XmlElement());
}

TEST_F(FigureUndoTest, ThePointWritersDescribeConstructionSupportsAndParents) {
  Build();
  XmlDocument& d = *doc->Oplist;
  FigsList l;
  centre->ConstructedBy = std::make_unique<ConstructionInfo>(tri, 4);
  // Data holds values of several types, so the casts and std::int64_t pick the intended one. For
  // code 4 they are the two end points, then the number of divisions, 3, and the division taken,
  // 1.
  centre->ConstructedBy->Data = {static_cast<Shape*>(a), static_cast<Shape*>(b), std::int64_t{3}, std::int64_t{1}};
  XmlElement consted = l.InsertConstedPoints(centre, d);
  EXPECT_EQ(consted.Name(), "PtsConsted");
  const XmlNode f = consted.Child(0);
  EXPECT_EQ(f.Name(), "Forme");
  EXPECT_EQ(f.GetAttribute("Oper"), "4");
  EXPECT_EQ(f.GetAttribute("First"), std::to_string(a->id));
  EXPECT_EQ(f.GetAttribute("NdivP"), "3");
  EXPECT_EQ(f.GetAttribute("DivP"), "1");

  // This transformation is not filed in the document's list, so the number written for it is -1.
  Transformation t(7, tri);
  centre->ConstructedBy = std::make_unique<ConstructionInfo>(tri, 7);
  centre->ConstructedBy->Data = {&t};
  EXPECT_EQ(l.InsertConstedPoints(centre, d).Child(0).GetAttribute("Nr"), "-1");
  centre->ConstructedBy = std::make_unique<ConstructionInfo>(tri, 0);
  // Code 0 comes with no Data, so nothing is added to the two basic attributes.
  const XmlNode g = l.InsertConstedPoints(centre, d).Child(0);
  EXPECT_EQ(g.AsElement().AttributeCount(), 2);

  // The support, the location on it and the side number are separate lists, each given one entry
  // for the triangle.
  on->EditRare().PointSur.edit().AddObject(tri);
  on->EditRare().location = {0.5};
  on->EditRare().Numside = {0};
  const XmlElement sur = l.InsertPointSurInState(on, d);
  ASSERT_EQ(sur.ChildCount(), 1);
  EXPECT_EQ(sur.Child(0).GetAttribute("Location"), "0.5");

  Shape* other = doc->TheObjects.make<Droite>(a, on, std::int64_t{2});
  // Both shapes are parents, but the point merely lies on the triangle, while the line is built
  // through it. Only the line counts as a true parent and is written.
  on->parents = {tri, other};
  const XmlElement parents = l.InsertTrueParents(on, d);
  ASSERT_EQ(parents.ChildCount(), 1);
  EXPECT_EQ(parents.Child(0).GetAttribute("Id"), std::to_string(other->id));
}

}  // namespace
