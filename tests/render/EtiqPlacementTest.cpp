// Where a label stands by its shape's class and the part it names, and how
// it is drawn: its font and size, the identifier and measure texts, and the
// labels a shape gives no place.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/LabList.h"
#include "model/ShapeFactory.h"
#include "operations/Ouvrir.h"
#include "platform/FolderItem.h"
#include "platform/NumberText.h"
#include "platform/Raster.h"
#include "render/Etiq.h"
#include "shapes/Arc.h"
#include "shapes/CircleFixtures.h"
#include "shapes/Cube.h"
#include "shapes/FreeCircle.h"
#include "shapes/Repere.h"
#include "shapes/Supphom.h"
#include "support/GeometryExpect.h"
#include "transform/RetTimer.h"

namespace {

using testgeo::ExpectPoint;

// Checks the place each label takes from its shape and the drawing calls its painting leaves
// behind. A test builds shapes, hangs labels on them through Label, which places and attaches
// them, then looks at Position directly or paints on a raster surface and reads the calls back
// through Drawn. Position is in figure coordinates and may be empty, while drawn places are on the
// canvas, whose origin is at (400, 300) with y running down. The tests share the fixture's
// document and the globals for the current content and the flip, so a test that changes a global
// has to put it back.
class EtiqPlacementTest : public CircleWorld {
protected:
  // The base world comes first. The cast gives null if the surface is not a Raster, and the fatal
  // check then keeps the test body from running, since Drawn reads through that pointer.
  void SetUp() override {
    CircleWorld::SetUp();
    surface = Surface();
    raster = dynamic_cast<Raster*>(surface.get());
    ASSERT_NE(raster, nullptr);
  }
  // A failed ASSERT leaves a test before its own reset, so the flip is cleared here too; otherwise
  // the next test would paint as if a flip were running.
  void TearDown() override {
    Globals::dret = nullptr;
    CircleWorld::TearDown();
  }
  // Without a reader name the list picks the class from the element's family and form. A given
  // name must be a registered one, because the lookup's result is dereferenced at once. A null
  // shape is reported but still returned.
  Shape* Read(std::int64_t fam, std::int64_t form, std::initializer_list<BasicPoint> vertices,
              const std::string& attrs = "", const std::string& rest = "", const char* reader = nullptr) {
    const XmlElement e = Element(fam, form, vertices, attrs, rest);
    Shape* s = reader ? (*ShapeFactory::FindReader(reader))(list(), e) : list().CreateShape(e);
    EXPECT_NE(s, nullptr);
    return s;
  }
  // A label of s for loc, attached and placed.
  std::shared_ptr<Etiq> Label(Shape* s, std::int64_t loc, const std::string& text = "A") {
    auto e = std::make_shared<Etiq>();
    e->loc = loc;
    e->SetText(text);
    e->chape = s;
    // The place depends on the shape and on loc, so both are set before this call. Attaching the
    // label afterwards lets the shape's updatelab and PaintAll reach it.
    e->SetPosition();
    s->EditRare().Labs.edit().AddObject(e);
    return e;
  }
  // The drawing calls of the labels painted, in order.
  std::vector<std::string> Drawn() {
    std::vector<std::string> out;
    for (const std::string& r : raster->Records())
      if (r.rfind("Text ", 0) == 0 || r.rfind("DrawObject StringShape", 0) == 0) out.push_back(r);
    return out;
  }
  // The surface owns the object; raster is a second view of it and is valid only as long as
  // surface is.
  std::unique_ptr<Graphics> surface;
  Raster* raster = nullptr;
};

TEST_F(EtiqPlacementTest, EachClassPlacesItsLabelsByThePartNamed) {
  Polygon* triangle = Poly({{0, 0}, {4, 0}, {1, 3}});
  Shape* band = Read(1, 7, {{0, 0}, {4, 0}, {0, 2}});
  Shape* sector = Read(1, 8, {{0, 0}, {2, 0}, {0, 2}}, "Ori=\"1\"",
                       "<InfosArcs><Supports N=\"1\"><Centre Nr=\"0\" CoordX=\"0\" CoordY=\"0\"/></Supports></InfosArcs>");
  FreeCircle* free = list().make<FreeCircle>(Pt(0, 0), Pt(3, 0));
  Arc* ccw = list().make<Arc>(Pt(0, 0), Pt(5, 0), Pt(0, 5));
  Arc* cw = list().make<Arc>(Pt(0, 0), Pt(5, 0), Pt(0, -5));
  Droite* segment = Line({0, 0}, {4, 2});
  Point* point = Pt(7, 8);
  auto* axes = list().make<Repere>();
  auto* homothety = list().make<Supphom>(Pt(0, 0), Pt(4, 0), Pt(8, 0));
  // The middle of a quarter arc of radius 5 lies at 45 degrees, so both its coordinates measure
  // 5/√2, about 3.54.
  const double h = 5 / std::sqrt(2.0);

  struct Case {
    const char* what;
    Shape* shape;
    std::int64_t loc;
    std::optional<BasicPoint> at;
  };
  // Side i of the triangle runs from vertex i to the next, wrapping round: side 2 joins (1, 3) to
  // (0, 0), with its middle at (0.5, 1.5). For closed shapes -1 names the whole, while a segment
  // or a point gives the same place whatever the part. An empty place means the label has none.
  const Case cases[] = {
      {"triangle side 0", triangle, 0, BasicPoint(2, 0)},
      {"triangle side 2", triangle, 2, BasicPoint(0.5, 1.5)},
      {"whole triangle", triangle, -1, BasicPoint(5.0 / 3, 1)},
      {"triangle side beyond its vertices", triangle, 3, std::nullopt},
      {"triangle side below -1", triangle, -2, std::nullopt},
      {"band line 0", band, 0, BasicPoint(2, 0)},
      // The band's fourth corner is P2 + P1 - P0, (4, 2).
      {"band line 1", band, 1, BasicPoint(2, 2)},
      {"band side 2", band, 2, std::nullopt},
      {"band side -3", band, -3, std::nullopt},
      {"sector half-line 2", sector, 2, BasicPoint(0, 1)},
      {"sector half-line 1", sector, 1, BasicPoint(1, 0)},
      {"sector side 3", sector, 3, std::nullopt},
      {"whole sector", sector, -1, sector->GetGravityCenter()},
      {"free circle radius point", free, 0, BasicPoint(3, 0)},
      {"whole free circle", free, -1, BasicPoint(0, 0)},
      {"arc", ccw, 0, BasicPoint(h, h)},
      {"arc drawn the other way", cw, 0, BasicPoint(h, -h)},
      {"whole arc", ccw, -1, BasicPoint(0, 0)},
      {"segment", segment, 5, BasicPoint(2, 1)},
      {"whole segment", segment, -1, BasicPoint(2, 1)},
      {"point", point, 3, BasicPoint(7, 8)},
      {"axes", axes, 2, BasicPoint(0, 0)},
      {"homothety support", homothety, -1, std::nullopt},
  };
  for (const Case& c : cases) {
    auto e = Label(c.shape, c.loc);
    // This check is fatal, so the place is read below only when there is one.
    ASSERT_EQ(e->Position.has_value(), c.at.has_value()) << c.what;
    if (c.at) ExpectPoint(*e->Position, c.at->x, c.at->y);
  }
}

TEST_F(EtiqPlacementTest, ACubePlacesItsEdgeLabelsByTheKindOfItsLastSide) {
  Shape* cube = Read(10, 0, {{0, 0}, {2, 0}, {3, 1}, {3, 3}, {1, 3}, {0, 2}, {2, 2}},
                     "Type=\"Cube\" StdFile=\"Std.std\" Taille=\"2\" Angle=\"0\" Ori=\"1\"", "", "Cube");
  auto* c = dynamic_cast<Cube*>(cube);
  ASSERT_NE(c, nullptr);
  auto middle = [&](std::size_t i, std::size_t j) { return (c->Points[i]->Bpt + c->Points[j]->Bpt) / 2; };
  // The same part number leads to different vertices as tr changes. With 1, part 3 joins vertices
  // 3 and 6, with its middle at (2.5, 2.5); with 0, part 5 closes the outline from vertex 5 back
  // to 0, at (0, 1).
  c->tr = 1;
  const BasicPoint inner = middle(3, 6);
  ExpectPoint(Label(c, 3)->Position, inner.x, inner.y);
  c->tr = 0;
  const BasicPoint outline = middle(5, 0);
  ExpectPoint(Label(c, 5)->Position, outline.x, outline.y);
  c->tr = 2;
  EXPECT_FALSE(Label(c, 3)->Position);  // this cube has no vertex 7
  EXPECT_FALSE(Label(c, -1)->Position);
  // An edge beyond the last keeps its place, fixed or not.
  auto e = Label(c, 7);
  e->Position = BasicPoint(9, 9);
  e->fixe = true;
  e->SetPosition();
  EXPECT_EQ(e->Position, BasicPoint(9, 9));
}

TEST_F(EtiqPlacementTest, LabelsFollowTheirShapeButFixedOnesStayAtTheirOffset) {
  FreeCircle* free = list().make<FreeCircle>(Pt(0, 0), Pt(3, 0));
  auto onRadius = Label(free, 0);
  // The label of part 0 is anchored on the circle's radius point, so it goes from (3, 0) to (0, 3)
  // once updatelab has run.
  free->Points[1]->MoveTo(BasicPoint(0, 3));
  free->updatelab();
  EXPECT_EQ(onRadius->Position, BasicPoint(0, 3));

  Polygon* t = Poly({{0, 0}, {4, 0}, {1, 3}});
  auto fixed = Label(t, 0);
  fixed->correction = BasicPoint(10, 20);
  // For a fixed label the correction is the place itself, not an offset from the side. Moving
  // vertex 0 shifts the middle of side 0 from (2, 0) to (-1, 0), yet the label stays at (10, 20).
  fixed->SetFixe(true);
  fixed->SetPosition();
  EXPECT_EQ(fixed->DrawnPosition(), *Globals::can->transform(BasicPoint(10, 20)));
  t->Points[0]->MoveTo(BasicPoint(-6, 0));
  t->updatelab();
  EXPECT_EQ(fixed->DrawnPosition(), *Globals::can->transform(BasicPoint(10, 20)));

  // The user's offset is kept from the anchor the label has then.
  Point* p = Pt(1, 1);
  auto named = Label(p, -1);
  // The argument is the place wanted, and what is kept is its distance from the anchor: (5, 2)
  // less (1, 1) gives (4, 1). With the point at (2, 1) the label is then drawn at (6, 2).
  named->MouseCorrection(BasicPoint(5, 2));
  EXPECT_EQ(named->correction, BasicPoint(4, 1));
  p->MoveTo(BasicPoint(2, 1));
  EXPECT_EQ(named->DrawnPosition(), *Globals::can->transform(BasicPoint(6, 2)));
}

// Points write their labels before their coordinates: a figure read from
// its file has every label by its point.
TEST_F(EtiqPlacementTest, ReadLabelsStandByTheirShapes) {
  WindContent opened;
  // The document is read into the current content, so this has to be set before Ouvrir runs.
  Globals::CurrentContent = &opened;
  Ouvrir op{FolderItem(testworld::DataFile("figures/Mesures.fkw"))};
  ASSERT_TRUE(op.Opened) << op.Refusal << ": " << op.Reason;
  // These identifiers must be those of points, as the cast to Point below is unchecked.
  for (std::int64_t id : {1, 2, 4, 5, 7, 8}) {
    Shape* p = opened.TheObjects.GetShape(id);
    ASSERT_TRUE(p && p->Labs()->count() == 1) << id;
    ASSERT_TRUE(p->Labs()->item(0)->Position) << id;
    EXPECT_EQ(p->Labs()->item(0)->Position, static_cast<Point*>(p)->Bpt) << id;
  }
  Shape* ab = opened.TheObjects.GetShape(6);
  ASSERT_TRUE(ab && ab->Labs()->count() == 1);
  ExpectPoint(ab->Labs()->item(0)->Position, -0.5, 1);
  // The local content dies with this test, so the global goes back to the fixture's document
  // first.
  Globals::CurrentContent = doc;
}

TEST_F(EtiqPlacementTest, ALabelIsDrawnAtSize20InTheFontOfItsShapesKind) {
  Point* p = Pt(5, 5);
  auto onPoint = Label(p, -1, "A");
  // Size, font and scale are given values that painting must override: the label comes out at size
  // 20, scale 1, in Times-Italic. Its correction does count: (5, 5) moved by (20, 0) is (25, 5),
  // or (425, 295) on the canvas.
  onPoint->SetSize(18);
  onPoint->SetFont("Times Roman");
  onPoint->Scale(3);
  onPoint->correction = BasicPoint(20, 0);
  Droite* s = Line({0, 0}, {3, 0});
  auto onSegment = Label(s, -1, "A");
  onPoint->Paint(*surface);
  onSegment->Paint(*surface);
  const std::vector<std::string> drawn = Drawn();
  ASSERT_EQ(drawn.size(), 4u);
  // Drawn centred on the canvas image of its place.
  EXPECT_EQ(drawn[0], "DrawObject StringShape 425 295");
  EXPECT_EQ(drawn[1].rfind("Text \"A\" 419,295 #000000 100 Times-Italic 20", 0), 0u) << drawn[1];
  EXPECT_EQ(drawn[2], "DrawObject StringShape 401.5 300");
  EXPECT_NE(drawn[3].find(" Helvetica 20"), std::string::npos) << drawn[3];
  // Painting leaves its size, scale and font in the label, unlike the text put in place of a "%"
  // or "*".
  EXPECT_EQ(onPoint->TextSize(), 20);
  EXPECT_EQ(onPoint->Scale(), 1);
  EXPECT_EQ(onPoint->TextFont(), "Times-Italic");
  EXPECT_EQ(onPoint->truepos, BasicPoint(425, 295));
}

TEST_F(EtiqPlacementTest, IdentifierAndMeasureTextsAreShownOnlyWhileDrawn) {
  Droite* s = Line({0, 0}, {3, 0});
  Droite* line = Line({0, 5}, {3, 5}, 0);
  auto id = Label(s, -1, "%");
  auto length = Label(s, 0, "*");
  auto infinite = Label(line, -1, "*");
  for (auto* e : {id.get(), length.get(), infinite.get()}) e->Paint(*surface);
  const std::vector<std::string> drawn = Drawn();
  ASSERT_EQ(drawn.size(), 6u);
  EXPECT_EQ(drawn[1].rfind("Text \"" + Str(s->id) + "\"", 0), 0u) << drawn[1];
  EXPECT_EQ(drawn[3].rfind("Text \"3\"", 0), 0u) << drawn[3];
  // This is character A5, which the Symbol font draws as the infinity sign; the font must change
  // along with the text, or a yen sign would appear.
  EXPECT_EQ(drawn[5].rfind("Text \"\xC2\xA5\"", 0), 0u) << drawn[5];
  EXPECT_NE(drawn[5].find(" Symbol 20"), std::string::npos) << drawn[5];
  EXPECT_EQ(id->Text(), "%");
  EXPECT_EQ(length->Text(), "*");
  EXPECT_EQ(infinite->Text(), "*");
  EXPECT_EQ(infinite->TextFont(), "Symbol");
}

TEST_F(EtiqPlacementTest, AFlipHidesMeasuresAndALabelWithoutPlaceIsNotDrawn) {
  Droite* s = Line({0, 0}, {3, 0});
  auto measure = Label(s, 0, "*");
  auto letter = Label(s, 1, "B");
  ObjectsList none;
  // A timer over an empty list and with no Retourner is enough, since its mere presence marks a
  // flip. Of the two labels only "B" is then painted, giving two records instead of four.
  Globals::dret = std::make_unique<RetTimer>(none, static_cast<Retourner*>(nullptr));
  s->PaintAll(*surface);
  std::vector<std::string> drawn = Drawn();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1].rfind("Text \"B\"", 0), 0u);
  Globals::dret.reset();

  // A band's label for a side it does not have: the others are drawn, and
  // nothing is raised.
  Shape* band = Read(1, 7, {{0, 0}, {4, 0}, {0, 2}});
  auto nowhere = Label(band, 4, "X");
  auto line = Label(band, 0, "Y");
  // Records pile up on the raster, so without this the two left by "B" would be counted again
  // below.
  raster->ClearRecords();
  EXPECT_NO_THROW(nowhere->Paint(*surface));
  EXPECT_NO_THROW(line->Paint(*surface));
  drawn = Drawn();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1].rfind("Text \"Y\"", 0), 0u);
}

TEST_F(EtiqPlacementTest, TheFrameOfALabelLightsUpAndGoesBack) {
  Droite* s = Line({0, 0}, {3, 0});
  auto e = Label(s, -1, "A");
  EXPECT_NO_THROW(e->Highlight());  // no frame yet: nothing
  // The frames are made for the labels of the shapes in the list, so the segment has to be in it
  // first.
  list().AddObject(s);
  list().CreateLabBoundingBoxes();
  ASSERT_TRUE(e->Re);
  e->Highlight();
  EXPECT_EQ(e->Re->BorderColor(), Config().HighlightColor.col);
  EXPECT_EQ(e->Re->BorderWidth(), 2);
  e->Unhighlight();
  EXPECT_EQ(e->Re->BorderColor(), Color(0));
  EXPECT_EQ(e->Re->BorderWidth(), 1);
}

}  // namespace
