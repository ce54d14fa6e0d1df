// What a "*" label shows: the number text in the document's decimals with
// a decimal comma, and the measure of each kind of shape in the document's
// units.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/LabList.h"
#include "operations/Ouvrir.h"
#include "platform/FolderItem.h"
#include "render/Etiq.h"
#include "shapes/Arc.h"
#include "shapes/Circle.h"
#include "shapes/CircleFixtures.h"
#include "shapes/FreeCircle.h"
#include "shapes/Repere.h"
#include "shapes/Supphom.h"

namespace {

class EtiqMeasureTest : public CircleWorld {
protected:
  // The text a measure label of s for loc shows.
  std::string Measure(Shape* s, std::int64_t loc) {
    Etiq e;
    e.SetText("*");
    e.chape = s;
    e.loc = loc;
    return e.calculmesure();
  }
  Droite* Filed(Droite* d) {
    doc->Addshape(d);
    return d;
  }
};

TEST_F(EtiqMeasureTest, NumbersAreRoundedToTheDocumentsDecimalsWithAComma) {
  struct Case {
    double x;
    std::int64_t ndec;
    const char* text;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {3.14159, 2, "3,14"}, {2.5, 2, "2,5"},  {2.999, 2, "3"},     {0.125, 2, "0,13"}, {-1.25, 2, "-1,25"},
      {-0.004, 2, "-0"},    {3.6, 0, "4"},    {1234.5678, 3, "1234,568"}, {0.5, 1, "0,5"},
      // A count of decimals a document may hold beyond what makes sense.
      {3.6, -3, "4"},       {0.1, 40, "0,1"}, {2.25, 40, "2,25"},
      // No number: no measure.
      {nan, 2, "-10000"},   {inf, 2, "-10000"}, {-inf, 2, "-10000"},
  };
  Etiq e;
  for (const Case& c : cases) {
    doc->ndec = c.ndec;
    EXPECT_EQ(e.arrondi2(c.x), c.text) << c.x << " with " << c.ndec;
  }
}

TEST_F(EtiqMeasureTest, LinesShowTheirLengthOrInfinity) {
  Droite* s = Filed(Line({0, 0}, {3, 4}));
  doc->UL = 2;
  EXPECT_EQ(Measure(s, 0), "2,5");
  EXPECT_EQ(Measure(s, -1), "2,5");
  doc->UL = 0;  // no unit: no length
  EXPECT_EQ(Measure(s, 0), "-10000");
  doc->SHUL = s;
  EXPECT_EQ(Measure(s, 0), "1");
  doc->SHUL = nullptr;
  for (std::int64_t kind : {0, 1}) {
    Droite* d = Filed(Line({0, 0}, {1, 0}, kind));
    Etiq e;
    e.SetText("*");
    e.SetFont("Helvetica");
    e.chape = d;
    EXPECT_EQ(e.calculmesure(), "\xC2\xA5") << kind;
    EXPECT_EQ(e.TextFont(), "Symbol") << kind;
  }
}

TEST_F(EtiqMeasureTest, ClosedShapesShowTheirSidesAndTheirArea) {
  Polygon* t = Poly({{0, 0}, {4, 0}, {0, 3}});
  EXPECT_EQ(Measure(t, -1), "6");
  EXPECT_EQ(Measure(t, 1), "5");
  EXPECT_EQ(Measure(t, 2), "3");
  doc->UL = 2;
  doc->UA = 4;
  EXPECT_EQ(Measure(t, 2), "1,5");
  EXPECT_EQ(Measure(t, -1), "1,5");
  doc->SHUL = t;
  doc->IcotUL = 2;
  EXPECT_EQ(Measure(t, 2), "1");
  EXPECT_EQ(Measure(t, 1), "2,5");
  doc->SHUA = t;
  EXPECT_EQ(Measure(t, -1), "1");
  doc->SHUA = nullptr;
  doc->UA = 0;  // no unit of area: no area
  EXPECT_EQ(Measure(t, -1), "-10000");
  doc->UA = 1;
  doc->UL = 1;

  FreeCircle* free = list().make<FreeCircle>(Pt(0, 0), Pt(1, 0));
  EXPECT_EQ(Measure(free, 0), "6,28");
  EXPECT_EQ(Measure(free, -1), "3,14");
  auto* circle = list().make<Circle>(std::vector<Point*>{Pt(0, 0), Pt(2, 0)});
  circle->Ori = 1;
  EXPECT_EQ(Measure(circle, 0), "-10000");
  EXPECT_EQ(Measure(circle, -1), "12,57");

  Arc* quarter = list().make<Arc>(Pt(0, 0), Pt(5, 0), Pt(0, 5));
  Arc* back = list().make<Arc>(Pt(0, 0), Pt(5, 0), Pt(0, -5));
  EXPECT_EQ(Measure(quarter, 0), "90\xC2\xB0");
  EXPECT_EQ(Measure(quarter, -1), "90\xC2\xB0");
  // An opening has no sign: the arc turning the other way shows the same.
  EXPECT_EQ(Measure(back, 1), "90\xC2\xB0");
}

TEST_F(EtiqMeasureTest, PointsShowWhereTheyStand) {
  doc->Addshape(list().make<Repere>());  // plane 0, never picked
  Poly({{0, 0}, {200, 0}, {0, 150}});
  EXPECT_EQ(Measure(Pt(-100, -100), -1), "");  // under no polygon
  EXPECT_EQ(Measure(Pt(50, 50), -1), "1");     // the winding number
  Droite* s = Filed(Line({300, 0}, {340, 0}));
  Point* middle = Pt(320, 0);
  middle->PutOn(s, 0.5);
  middle->forme = 1;
  EXPECT_EQ(Measure(middle, -1), "0,5");
  // On two shapes: its abscissa on the one drawn in front.
  Droite* first = Filed(Line({200, 0}, {240, 0}));
  Droite* front = Filed(Line({210, -30}, {210, 10}));
  Point* crossing = Pt(210, 0);
  crossing->PutOn(first);
  crossing->PutOn(front);
  ASSERT_EQ(crossing->forme, 2);
  EXPECT_EQ(Measure(crossing, -1), "0,75");
}

TEST_F(EtiqMeasureTest, ShapesWithoutAMeasureShowNone) {
  auto* axes = list().make<Repere>();
  EXPECT_EQ(Measure(axes, -1), "-10000");
  auto* h = list().make<Supphom>(Pt(0, 0), Pt(4, 0), Pt(8, 0));
  EXPECT_EQ(Measure(h, 0), "-10000");
}

// A document read from its file measures in the unit segment it names.
TEST_F(EtiqMeasureTest, AnOpenedFigureMeasuresInItsOwnUnit) {
  WindContent opened;
  Globals::CurrentContent = &opened;
  Ouvrir op{FolderItem(testworld::DataFile("figures/Mesures.fkw"))};
  ASSERT_TRUE(op.Opened) << op.Refusal << ": " << op.Reason;
  struct Case {
    std::int64_t id;
    const char* text;
  };
  for (const Case& c : {Case{3, "1"}, Case{6, "2,5"}, Case{9, "\xC2\xA5"}}) {
    Shape* s = opened.TheObjects.GetShape(c.id);
    ASSERT_NE(s, nullptr) << c.id;
    ASSERT_EQ(s->Labs()->count(), 1) << c.id;
    EXPECT_EQ(s->Labs()->item(0)->calculmesure(), c.text) << c.id;
  }
  Globals::CurrentContent = doc;
}

}  // namespace
