// The drag frame kept by the cache, headless: what a step draws afresh.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "render/PaintCache.h"
#include "support/FakeShapes.h"
#include "support/TestWorld.h"

namespace {

const Color kWhite(0xFFFFFFu), kRed(0xFF0000u), kBlue(0x0000FFu);

// A square of 8 pixels at (x, 10), in its own colour when it has one, else
// in whatever colour the shape before it left.
class Stamp : public fakes::Kinded {
public:
  Stamp(ObjectsList& list, double x, std::optional<Color> colour)
      : Kinded(list, 0), x(x), colour(colour) {}
  void PaintAll(Graphics& g) override {
    if (colour) g.ForeColor(*colour);
    g.FillRect(x, 10, 8, 8);
  }
  double x;
  std::optional<Color> colour;
};

class PaintCacheTest : public TestWorld {};

TEST_F(PaintCacheTest, AStillShapeDrawnInThePenAChangedOneLeavesIsDrawnAfresh) {
  WindContent& doc = testworld::NewDocument();
  auto* setter = doc.TheObjects.make<Stamp>(10.0, std::optional<Color>(kRed));
  auto* user = doc.TheObjects.make<Stamp>(100.0, std::optional<Color>());
  auto* own = doc.TheObjects.make<Stamp>(150.0, std::optional<Color>(kRed));
  for (Stamp* s : {setter, user, own}) doc.Addshape(s);
  auto frame = Platform::Current().NewPicture(200, 40);
  PaintCache cache;
  const PaintCache::Base base = [](Graphics& g) {
    g.ForeColor(kWhite);
    g.FillRect(0, 0, g.Width(), g.Height());
  };
  cache.Record(*frame, doc.TheObjects, base);
  ASSERT_TRUE(cache.Valid());
  EXPECT_EQ(frame->Pixel(104, 14), kRed);
  // The moving shape moves and leaves another colour.
  setter->x = 30;
  setter->colour = kBlue;
  ASSERT_TRUE(cache.Repaint(*frame, doc.TheObjects, base));
  EXPECT_EQ(frame->Pixel(14, 14), kWhite);  // where it was
  EXPECT_EQ(frame->Pixel(34, 14), kBlue);
  EXPECT_EQ(frame->Pixel(104, 14), kBlue);  // as a full painting draws it
  EXPECT_EQ(frame->Pixel(154, 14), kRed);
  EXPECT_EQ(frame->Graphics().ForeColor(), kRed);  // the pen the last shape leaves
}

}  // namespace
