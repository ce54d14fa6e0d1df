// Shapes read from a document are painted and hit-tested straight away:
// the same pixels and the same answers as the shapes that were written.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/ObjectsList.h"
#include "render/RenderFixtures.h"
#include "shapes/Repere.h"
#include "support/WriteAndOpen.h"

namespace {

class ReadThenPaintTest : public RenderWorld {
protected:
  void TearDown() override {
    Globals::CurrentContent = nullptr;
    read_.reset();
    RenderWorld::TearDown();
  }
  // The current document written and opened into a fresh current document.
  ObjectsList& WriteAndOpen() {
    read_ = std::make_unique<WindContent>();
    testworld::WriteAndOpen(*doc, *read_, "read-then-paint.fkw");
    // The opened document brings its own view: back to the one the written
    // shapes were painted in.
    testworld::InstallCanvas(800, 600, 1);
    return read_->TheObjects;
  }
  // Every object of the list painted in its order onto a blank surface.
  static std::unique_ptr<Raster> Painted(ObjectsList& objects) {
    auto r = std::make_unique<Raster>(800, 600);
    for (std::int64_t i = 0; i < objects.count(); ++i)
      if (Shape* s = objects.item(i)) s->PaintAll(*r);
    return r;
  }
  static std::int64_t DifferentPixels(const Raster& a, const Raster& b) {
    std::int64_t n = 0;
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x)
        if (a.Pixel(x, y) != b.Pixel(x, y)) ++n;
    return n;
  }
  std::unique_ptr<WindContent> read_;
};

TEST_F(ReadThenPaintTest, ReadShapesPaintAndHitTestAsTheOnesWritten) {
  list().SetId(-1);
  doc->Addshape(list().make<Repere>());
  Droite* segment = Seg({-300, 200}, {-100, 250});
  Polygon* quad = Poly({{-250, -200}, {-50, -180}, {-120, -60}, {-260, -40}});
  Polygon* notched = Poly({{0, 0}, {200, 0}, {200, 200}, {100, 50}, {0, 200}});
  Polygon* bow = Poly({{100, -250}, {300, -100}, {300, -250}, {100, -100}});
  quad->Fill = 100;
  quad->Fillcolor = Couleur(200, 40, 40);
  const std::vector<Shape*> written = {segment, quad, notched, bow};
  // Where a click lands: inside, on a side, in the notch, in each half of
  // the bow tie, between its halves, and nowhere.
  const std::vector<BasicPoint> clicks = {{-150, -120}, {-200, 225}, {100, 20},  {100, 150}, {150, -175},
                                          {250, -175},  {200, -120}, {-50, 100}, {380, 280}};
  const auto writtenPixels = Painted(list());
  std::vector<std::vector<bool>> inside, selected;
  std::vector<std::vector<std::int64_t>> sides;
  for (Shape* s : written) {
    inside.emplace_back();
    selected.emplace_back();
    sides.emplace_back();
    for (const BasicPoint& p : clicks) {
      inside.back().push_back(s->pInShape(p));
      selected.back().push_back(s->SelectShape(p) == s);
      sides.back().push_back(s->PointOnSide(p));
    }
  }
  std::vector<double> areas;
  for (Shape* s : written) areas.push_back(s->aire());

  ObjectsList& read = WriteAndOpen();
  // Hit tests first, before anything is painted.
  for (std::size_t k = 0; k < written.size(); ++k) {
    Shape* s = read.GetShape(written[k]->id);
    ASSERT_NE(s, nullptr);
    SCOPED_TRACE("shape " + std::to_string(s->id));
    for (std::size_t i = 0; i < clicks.size(); ++i) {
      SCOPED_TRACE("click " + std::to_string(i));
      EXPECT_EQ(s->pInShape(clicks[i]), inside[k][i]);
      EXPECT_EQ(s->SelectShape(clicks[i]) == s, selected[k][i]);
      EXPECT_EQ(s->PointOnSide(clicks[i]), sides[k][i]);
    }
    EXPECT_NEAR(s->aire(), areas[k], 1e-9);
  }
  const auto readPixels = Painted(read);
  EXPECT_EQ(DifferentPixels(*writtenPixels, *readPixels), 0);
  // Something was drawn at all: the filled quadrilateral's inside.
  const BasicPoint in = Px({-150, -120});
  EXPECT_FALSE(readPixels->Pixel(static_cast<int>(in.x), static_cast<int>(in.y)) == Color(0xFFFFFFu));
}

// A side picked on a polygon read a moment ago is drawn alone, before the
// polygon was ever painted; once painted, as the written polygon's side.
TEST_F(ReadThenPaintTest, ASideOfAReadPolygonPaintsBeforeThePolygonDoes) {
  list().SetId(-1);
  doc->Addshape(list().make<Repere>());
  Polygon* quad = Poly({{-100, -100}, {100, -100}, {100, 100}, {-100, 100}});
  // Both under the view the opened document brings.
  read_ = std::make_unique<WindContent>();
  testworld::WriteAndOpen(*doc, *read_, "read-then-paint.fkw");
  Shape* s = read_->TheObjects.GetShape(quad->id);
  ASSERT_NE(s, nullptr);
  Raster first(800, 600);
  s->Paintside(first, 1, 2, Couleur(0, 0, 0));
  EXPECT_EQ(CountRecords(first, "DrawObject CurveShape"), 1u);
  auto side = [](Shape* shape) {
    Raster painted(800, 600);
    shape->paint(painted);
    auto r = std::make_unique<Raster>(800, 600);
    shape->Paintside(*r, 1, 2, Couleur(0, 0, 0));
    return r;
  };
  EXPECT_EQ(side(s)->Records(), side(quad)->Records());
}

}  // namespace
