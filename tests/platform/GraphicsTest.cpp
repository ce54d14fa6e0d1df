/*
 * Checks the drawing layer on a headless platform, from colour arithmetic through shapes and
 * groups to pictures and clipping. The fixture installs a platform that records drawing, makes a
 * white 200 by 200 picture, and keeps its Graphics as a Raster. Tests draw through the Graphics
 * interface and then look at two results: single pixels of the picture, and the text lines the
 * raster recorded. Recorded paths show the geometry after placement and scaling, while pixels show
 * coverage, blending and clipping. The plain tests check colours, curves and figure lists without
 * any surface.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/Color.h"
#include "platform/CurveShape.h"
#include "platform/FigureShape.h"
#include "platform/Group2D.h"
#include "platform/HeadlessPlatform.h"
#include "platform/OvalShape.h"
#include "platform/Picture.h"
#include "platform/PixmapShape.h"
#include "platform/Raster.h"
#include "platform/RectShape.h"
#include "platform/RoundRectShape.h"
#include "platform/StringShape.h"

namespace {
const Color kWhite(0xFFFFFFu), kBlack(0x000000u), kRed(0xFF0000u), kBlue(0x0000FFu),
    kGreen(0x00FF00u);

class GraphicsTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto platform = std::make_unique<HeadlessPlatform>();
    // Set before the move, which empties the local pointer, and before NewPicture, since a surface
    // made with the flag off keeps no records.
    platform->RecordDrawing = true;
    Platform::Install(std::move(platform));
    pic = Platform::Current().NewPicture(200, 200);
    ASSERT_NE(pic, nullptr);
    // Records belong to Raster and not to the Graphics interface, hence the cast. The pointer is
    // borrowed from pic and must not be used once pic is gone.
    raster = dynamic_cast<Raster*>(&pic->Graphics());
    ASSERT_NE(raster, nullptr);
  }
  // pic is a member, so it is destroyed after this call, when the platform that made it is no
  // longer installed.
  void TearDown() override { Platform::Install(nullptr); }

  // Matches a whole recorded line exactly, so number formatting and the order of fields count too.
  bool Recorded(const std::string& line) const {
    const auto& r = raster->Records();
    return std::find(r.begin(), r.end(), line) != r.end();
  }
  std::string AllRecords() const {
    std::string s;
    for (const auto& r : raster->Records()) s += r + "\n";
    return s;
  }

  std::unique_ptr<Picture> pic;
  Raster* raster = nullptr;
};

TEST(ColorTest, ChannelsAndComponents) {
  const Color c = Color::RGB(0x12, 0x34, 0x56);
  EXPECT_EQ(c.value, 0x123456u);
  EXPECT_EQ(c.Red(), 0x12);
  EXPECT_EQ(c.Green(), 0x34);
  EXPECT_EQ(c.Blue(), 0x56);
  EXPECT_EQ(c.Alpha(), 0);
  // Alpha sits in the top byte: 200 is 0xC8, giving 0xC8010203. Zero alpha leaves the plain RGB
  // value.
  EXPECT_EQ(Color::RGB(1, 2, 3, 200).value, 0xC8010203u);
  EXPECT_FALSE(Color::RGB(1, 2, 3, 200) == Color::RGB(1, 2, 3));  // alpha counts
  EXPECT_EQ(Color::RGB(300, -5, 255).value, 0xFF00FFu);            // clamped channels
  EXPECT_DOUBLE_EQ(Color::RGB(0, 51, 255).Cyan(), 1.0);
  // Each ink is one minus its channel over 255, so green 51 gives 1 - 51 / 255 = 0.8.
  EXPECT_DOUBLE_EQ(Color::RGB(0, 51, 255).Magenta(), 0.8);
  EXPECT_DOUBLE_EQ(Color::RGB(0, 51, 255).Yellow(), 0.0);
}

TEST(ColorTest, FromCyanMagentaYellow) {
  EXPECT_EQ(Color::CMY(1, 1, 1).value, 0x000000u);
  EXPECT_EQ(Color::CMY(0, 0, 0).value, 0xFFFFFFu);
  // Red is 0.5 * 255 = 127.5, rounded up to 128; green is 0.8 * 255 = 204; blue is 0.
  EXPECT_EQ(Color::CMY(0.5, 0.2, 1).value, Color::RGB(128, 204, 0).value);  // round((1-c)*255)
  // Out-of-range inks are clamped: -1 counts as 0 and leaves red at 255, 2 counts as 1 and leaves
  // green at 0. NaN counts as no ink, so blue stays 255.
  EXPECT_EQ(Color::CMY(-1, 2, std::nan("")).value, Color::RGB(255, 0, 255).value);
}

TEST_F(GraphicsTest, NewPictureIsWhiteAndPixelOutsideIsBlack) {
  EXPECT_EQ(pic->Width(), 200);
  EXPECT_EQ(pic->Height(), 200);
  EXPECT_EQ(pic->Pixel(0, 0), kWhite);
  EXPECT_EQ(pic->Pixel(199, 199), kWhite);
  // A read outside the picture answers black rather than failing, so black alone does not prove
  // that something was painted there.
  EXPECT_EQ(pic->Pixel(-1, 0), kBlack);
  EXPECT_EQ(pic->Pixel(200, 5), kBlack);
}

TEST_F(GraphicsTest, BadPictureSizesGiveNoPicture) {
  EXPECT_EQ(Platform::Current().NewPicture(-1, 10), nullptr);
  // NewPicture refuses a bad size with null, but 0 by 0 is accepted and gives a picture without
  // pixels.
  EXPECT_EQ(Platform::Current().NewPicture(10, Picture::kMaxSide + 1), nullptr);
  auto empty = Platform::Current().NewPicture(0, 0);
  ASSERT_NE(empty, nullptr);
  empty->Graphics().FillRect(0, 0, 10, 10);  // nothing to draw on, nothing breaks
  EXPECT_EQ(empty->Pixel(0, 0), kBlack);
  // The constructor cannot refuse, so it turns a negative side into 0 and keeps the other side.
  Picture clamped(-5, 3);
  EXPECT_EQ(clamped.Width(), 0);
  EXPECT_EQ(clamped.Height(), 3);
}

TEST_F(GraphicsTest, PrimitivesUseTheForeColorAndCoverTheirPixels) {
  Graphics& g = pic->Graphics();
  g.ForeColor(kRed);
  g.FillRect(10, 10, 5, 3);
  EXPECT_EQ(pic->Pixel(10, 10), kRed);
  // The far edges are exclusive: x runs from 10 to 14 and y from 10 to 12, so this is the last
  // pixel covered.
  EXPECT_EQ(pic->Pixel(14, 12), kRed);
  EXPECT_EQ(pic->Pixel(15, 12), kWhite);
  EXPECT_EQ(pic->Pixel(14, 13), kWhite);
  EXPECT_EQ(pic->Pixel(9, 10), kWhite);

  g.ForeColor(kBlue);
  g.DrawLine(0, 50, 100, 50);
  EXPECT_EQ(pic->Pixel(50, 50), kBlue);
  EXPECT_EQ(pic->Pixel(50, 52), kWhite);

  g.ForeColor(kGreen);
  // The list is flat, x then y for each corner, and the last corner joins back to the first.
  g.FillPolygon({100, 100, 140, 100, 100, 140});  // a right triangle
  EXPECT_EQ(pic->Pixel(105, 105), kGreen);
  EXPECT_EQ(pic->Pixel(135, 135), kWhite);

  g.ForeColor(kBlack);
  g.FillOval(150, 150, 40, 40);
  EXPECT_EQ(pic->Pixel(170, 170), kBlack);
  EXPECT_EQ(pic->Pixel(151, 151), kWhite);  // the corner of the box is outside

  EXPECT_TRUE(Recorded("FillRect 10 10 5 3 #FF0000")) << AllRecords();
  EXPECT_TRUE(Recorded("DrawLine 0 50 100 50 #0000FF")) << AllRecords();
  EXPECT_TRUE(Recorded("FillPolygon 100,100 140,100 100,140 #00FF00")) << AllRecords();
}

TEST_F(GraphicsTest, StringsAreRecordedWithTheCurrentFont) {
  Graphics& g = pic->Graphics();
  g.TextFont("Times");
  g.TextSize(20);
  g.Bold(true);
  g.DrawString("AB", 5, 30);
  EXPECT_TRUE(Recorded("DrawString \"AB\" 5 30 #000000 Times 20 bold")) << AllRecords();
  // Headless text has a fixed width of 0.6 times the size per character: 2 * 0.6 * 20 = 24.
  EXPECT_DOUBLE_EQ(g.StringWidth("AB"), 24.0);
  EXPECT_GT(g.StringWidth("ABC"), g.StringWidth("AB"));
  // The width counts UTF-8 characters, not bytes; counting bytes would give 24 here.
  EXPECT_DOUBLE_EQ(g.StringWidth("\xC3\xA9"), 12.0);  // one character, two bytes
}

TEST_F(GraphicsTest, RectangleIsCentredFilledAndBordered) {
  RectShape r;
  r.Width(40);
  r.Height(20);
  r.FillColor(kRed);
  r.BorderColor(kBlack);
  r.BorderWidth(2);
  // The position is the centre, so the sides lie at x = 80 and 120 and at y = 40 and 60. The
  // border of 2 straddles each side, reaching one pixel inwards, which is why pixel 119 is black.
  pic->Graphics().DrawObject(r, 100, 50);
  EXPECT_EQ(pic->Pixel(100, 50), kRed);    // inside
  EXPECT_EQ(pic->Pixel(119, 50), kBlack);  // on the right side (x = 120)
  EXPECT_EQ(pic->Pixel(100, 40), kBlack);  // on the top side (y = 40)
  EXPECT_EQ(pic->Pixel(125, 50), kWhite);  // outside
  EXPECT_TRUE(Recorded("DrawObject RectShape 100 50")) << AllRecords();
  EXPECT_TRUE(Recorded("Path fill #FF0000 100 stroke #000000 100 2 M 80,40 L 120,40 L 120,60 L 80,60 Z"))
      << AllRecords();
}

TEST_F(GraphicsTest, OpacitiesArePercentages) {
  RectShape r;
  r.Width(20);
  r.Height(20);
  r.FillColor(kRed);
  r.Fill(50);
  r.Border(0);
  pic->Graphics().DrawObject(r, 50, 50);
  // Half red over white keeps red at 255 and brings green and blue to 127.5, rounded to 128.
  EXPECT_EQ(pic->Pixel(50, 50), Color::RGB(255, 128, 128));
  EXPECT_EQ(pic->Pixel(40, 50), Color::RGB(255, 128, 128));  // no border drawn
  EXPECT_TRUE(Recorded("Path fill #FF0000 50 M 40,40 L 60,40 L 60,60 L 40,60 Z")) << AllRecords();

  // A zero opacity drops that part from the drawing altogether; above, the recorded path has no
  // stroke for the same reason.
  r.Fill(0);
  r.Border(100);
  r.BorderColor(kBlue);
  pic->Graphics().DrawObject(r, 150, 150);
  EXPECT_EQ(pic->Pixel(150, 150), kWhite);  // an outline only
  EXPECT_EQ(pic->Pixel(140, 150), kBlue);
}

// Half-opacity squares overlapping and running off the surface, then a line
// across them all: each call blends its own pixels once, to their corners,
// and no other.
TEST_F(GraphicsTest, EachDrawingBlendsItsOwnPixelsOnce) {
  RectShape r;
  r.Width(30);
  r.Height(30);
  r.FillColor(kRed);
  r.Fill(50);
  r.Border(0);
  pic->Graphics().DrawObject(r, 35, 35);    // pixels 20 to 49
  pic->Graphics().DrawObject(r, 55, 55);    // pixels 40 to 69
  pic->Graphics().DrawObject(r, 200, 200);  // pixels 185 to 199
  // A thin line across the whole surface, clear of the squares' cases.
  CurveShape line(0, 199, 199, 0);
  line.BorderColor(kBlue);
  line.Border(50);
  line.BorderWidth(1);
  pic->Graphics().DrawObject(line, 0, 0);
  // The first blend takes green and blue from 255 to 128, the second from 128 to 64. A pixel
  // touched twice within one call would therefore show the darker value where a single blend is
  // expected.
  const Color once = Color::RGB(255, 128, 128), twice = Color::RGB(255, 64, 64);
  const struct {
    int x, y;
    Color expected;
  } cases[] = {
      {20, 20, once},   {49, 20, once},   {20, 49, once},   {30, 30, once},  {19, 20, kWhite}, {20, 19, kWhite},
      {40, 40, twice},  {49, 49, twice},  {50, 50, once},   {69, 69, once},  {69, 40, once},   {70, 69, kWhite},
      {50, 30, kWhite}, {30, 50, kWhite}, {185, 185, once}, {199, 199, once}, {199, 185, once}, {184, 199, kWhite},
      {0, 199, Color::RGB(128, 128, 255)},
  };
  for (const auto& c : cases) EXPECT_EQ(pic->Pixel(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST_F(GraphicsTest, OvalIsCentredOnItsPosition) {
  OvalShape o;
  o.Width(60);
  o.Height(30);
  o.FillColor(kGreen);
  o.BorderColor(kBlue);
  o.BorderWidth(3);
  // The shape's own position is added to the one passed in. This first oval is centred on the
  // picture's corner, well away from the pixels checked below; the second lands on (100, 100).
  pic->Graphics().DrawObject(o, 0, 0);  // at its own position: (0, 0) when not set
  o.X(100);
  o.Y(100);
  pic->Graphics().DrawObject(o, 0, 0);
  EXPECT_EQ(pic->Pixel(100, 100), kGreen);
  EXPECT_EQ(pic->Pixel(130, 100), kBlue);  // the right end of the oval
  EXPECT_EQ(pic->Pixel(100, 85), kBlue);   // its top
  // From the centre this pixel is about 27.5 left and 12.5 up. With radii 30 and 15 that gives
  // 0.84 + 0.69, more than 1, so it is outside even allowing for the border.
  EXPECT_EQ(pic->Pixel(72, 87), kWhite);   // the corner of its box
  EXPECT_EQ(pic->Pixel(100, 80), kWhite);
}

TEST_F(GraphicsTest, FigureJoinsItsCurvesIntoOneClosedFilledOutline) {
  FigureShape f;
  f.AddLine(0, 0, 60, 0);
  // A cubic from (60, 0) back to (0, 0) bulging down to y = 45.
  f.AddCubic(60, 0, 60, 60, 0, 60, 0, 0);
  f.FillColor(kRed);
  f.BorderColor(kBlue);
  f.BorderWidth(2);
  f.X(20);
  f.Y(30);
  // The origin is (10 + 20, 10 + 30) = (30, 40), so the straight edge lies at y = 40 and the bulge
  // reaches 40 + 45 = 85. The cubic starts where the line ends, so the recorded path has a single
  // M.
  pic->Graphics().DrawObject(f, 10, 10);
  EXPECT_EQ(pic->Pixel(60, 60), kRed);    // inside the bulge
  EXPECT_EQ(pic->Pixel(60, 40), kBlue);   // on the straight edge y = 40
  EXPECT_EQ(pic->Pixel(60, 84), kBlue);   // the lowest point of the curve, y = 85
  EXPECT_EQ(pic->Pixel(60, 90), kWhite);  // below it
  EXPECT_EQ(pic->Pixel(60, 35), kWhite);  // above the edge
  EXPECT_TRUE(Recorded("Path fill #FF0000 100 stroke #0000FF 100 2 M 30,40 L 90,40 C 90,100 30,100 30,40 Z"))
      << AllRecords();
}

TEST_F(GraphicsTest, ACurveDrawnAloneIsAnOpenStrokeInItsOwnSettings) {
  FigureShape f;
  // AddLine returns a plain pointer to the curve inside the figure, so the curve can be styled and
  // drawn without it.
  CurveShape* c = f.AddLine(0, 0, 40, 40);
  f.Rotation(1.0);
  f.Scale(3);
  f.FillColor(kRed);
  c->BorderColor(kGreen);
  c->BorderWidth(3);
  // Rotation, scale and fill set on the figure are ignored here: the path runs straight from (100,
  // 100) to (140, 140), unfilled and without a closing Z.
  pic->Graphics().DrawObject(*c, 100, 100);  // the figure's settings do not enter
  EXPECT_EQ(pic->Pixel(120, 120), kGreen);
  EXPECT_EQ(pic->Pixel(139, 139), kGreen);
  EXPECT_EQ(pic->Pixel(120, 105), kWhite);
  EXPECT_TRUE(Recorded("Path stroke #00FF00 100 3 M 100,100 L 140,140")) << AllRecords();
}

TEST_F(GraphicsTest, CurveOrdersAndControlPoints) {
  struct Case {
    int order;
    bool setControls;
    const char* path;
  };
  // Order 1 has one control point and is recorded as the equal cubic, whose control points lie two
  // thirds of the way from each end towards it. From (0, 0) and (30, 0) towards (15, 30) that
  // gives (10, 20) and (20, 20). Order 2 uses its two points as they are.
  const Case cases[] = {
      {0, true, "M 0,0 L 30,0"},
      {1, false, "M 0,0 L 30,0"},  // an unset control point keeps it straight
      {1, true, "M 0,0 C 10,20 20,20 30,0"},
      {2, true, "M 0,0 C 0,30 30,30 30,0"},
      {2, false, "M 0,0 L 30,0"},
      {7, true, "M 0,0 L 30,0"},  // unknown orders draw straight
  };
  for (const auto& k : cases) {
    // Clearing on each pass leaves exactly two records, the DrawObject call and then the path, so
    // index 1 is the path.
    raster->ClearRecords();
    CurveShape c(0, 0, 30, 0);
    c.Order(k.order);
    if (k.setControls) {
      if (k.order == 1) {
        c.ControlX(0, 15);
        c.ControlY(0, 30);
      } else {
        c.ControlX(0, 0);
        c.ControlY(0, 30);
        c.ControlX(1, 30);
        c.ControlY(1, 30);
      }
    }
    pic->Graphics().DrawObject(c, 0, 0);
    ASSERT_EQ(raster->Records().size(), 2u);
    EXPECT_EQ(raster->Records()[1], std::string("Path stroke #000000 100 1 ") + k.path)
        << "order " << k.order;
  }
}

TEST(CurveShapeTest, KeepsSinglePrecisionAndIgnoresBadControlIndices) {
  CurveShape c;
  c.X(0.1);
  c.Y2(1.0 / 3.0);
  // Values are stored as float and widened on reading, so 0.1 comes back as 0.1f and comparing
  // with the double 0.1 would fail.
  EXPECT_EQ(c.X(), static_cast<double>(0.1f));
  EXPECT_EQ(c.Y2(), static_cast<double>(1.0f / 3.0f));
  // Only indices 0 and 1 exist. A write to another index is dropped and a read from it gives 0.
  c.ControlX(2, 5);
  c.ControlY(-1, 5);
  EXPECT_EQ(c.ControlX(2), 0.0);
  EXPECT_EQ(c.ControlY(-1), 0.0);
}

TEST(FigureShapeTest, ItemsAreSharedAndIndexedSafely) {
  FigureShape f;
  CurveShape* a = f.AddLine(0, 0, 1, 0);
  auto b = std::make_shared<CurveShape>(1, 0, 1, 1);
  f.Append(b);
  // Inserting at 0 moves the others up, so the order is now the new curve, a, b.
  f.Insert(0, std::make_shared<CurveShape>(5, 5, 0, 0));
  ASSERT_EQ(f.Count(), 3);
  EXPECT_EQ(f.Item(1), a);
  EXPECT_EQ(f.Item(2), b.get());
  EXPECT_EQ(f.Item(3), nullptr);
  EXPECT_EQ(f.Item(-1), nullptr);
  b->X2(9);  // the figure sees changes made through a kept pointer
  EXPECT_EQ(f.Item(2)->X2(), 9);
  // Remove takes either a pointer or an index. The bad index and the null append below change
  // nothing, so the count goes from 3 to 2. The raw pointer a is not used after this.
  f.Remove(a);
  f.Remove(7);
  f.Append(nullptr);
  ASSERT_EQ(f.Count(), 2);
  EXPECT_EQ(f.Item(1), b.get());
  f.Remove(0);
  EXPECT_EQ(f.Item(0), b.get());
}

TEST_F(GraphicsTest, EmptyFigureDrawsNothing) {
  FigureShape f;
  pic->Graphics().DrawObject(f, 10, 10);
  EXPECT_EQ(raster->Records().size(), 1u);  // the DrawObject call alone
}

TEST_F(GraphicsTest, GroupAppliesItsScaleAndRotationToItsItems) {
  Group2D grp;
  auto r = std::make_shared<RectShape>();
  r->Width(10);
  r->Height(10);
  r->X(20);
  r->FillColor(kRed);
  r->BorderColor(kRed);
  grp.Append(r);
  grp.Scale(2);
  grp.Rotation(M_PI / 2);  // turns +x onto +y (down the picture)
  // The 10 by 10 square doubles to 20 by 20 around (100, 140), so its sides lie at x = 90 and 110.
  // Pixel 108 is inside and 112 is clear of the border.
  pic->Graphics().DrawObject(grp, 100, 100);
  // The item's centre (20, 0) lands at (100, 100) + 2 * (0, 20), 20 x 20 big.
  EXPECT_EQ(pic->Pixel(100, 140), kRed);
  EXPECT_EQ(pic->Pixel(108, 148), kRed);
  EXPECT_EQ(pic->Pixel(112, 140), kWhite);
  EXPECT_EQ(pic->Pixel(140, 100), kWhite);  // where it would be unturned
  // Drawn alone, the item keeps its own placement only.
  pic->Graphics().DrawObject(*grp.Item(0), 0, 150);
  // Without the group the square is centred on (20, 150) at its own size, spanning x = 15 to 25,
  // so pixel 27 is untouched.
  EXPECT_EQ(pic->Pixel(20, 150), kRed);
  EXPECT_EQ(pic->Pixel(27, 150), kWhite);
}

TEST_F(GraphicsTest, GroupCyclesAreDrawnToABoundedDepth) {
  auto a = std::make_shared<Group2D>();
  auto b = std::make_shared<Group2D>();
  auto o = std::make_shared<OvalShape>();
  a->Append(b);
  b->Append(a);
  b->Append(o);
  a->Append(a);  // itself: refused
  EXPECT_EQ(a->Count(), 1);
  // The groups contain each other, so a walk without a depth limit would never return. The test
  // asks only that drawing ends and that more than the call itself was recorded.
  pic->Graphics().DrawObject(*a, 100, 100);
  EXPECT_GT(raster->Records().size(), 1u);
  b->Remove(a.get());  // break the cycle so the groups are freed
  EXPECT_EQ(b->Count(), 1);
  EXPECT_EQ(b->Item(0), o.get());
}

TEST_F(GraphicsTest, ScaleGrowsShapesButNotBorderWidths) {
  FigureShape sq;
  sq.AddLine(0, 0, 10, 0);
  sq.AddLine(10, 0, 10, 10);
  sq.AddLine(10, 10, 0, 10);
  // The side of 10 becomes 50, running from 20 to 70, while the recorded stroke width stays 2.
  // Only three sides are added, and the Z supplies the fourth.
  sq.Scale(5);
  sq.Fill(0);
  sq.BorderWidth(2);
  pic->Graphics().DrawObject(sq, 20, 20);
  EXPECT_TRUE(Recorded("Path stroke #000000 100 2 M 20,20 L 70,20 L 70,70 L 20,70 Z")) << AllRecords();
  EXPECT_EQ(pic->Pixel(20, 45), kBlack);  // the closing side, drawn by the closed outline
  EXPECT_EQ(pic->Pixel(45, 45), kWhite);
}

TEST_F(GraphicsTest, RoundRectangleKeepsItsCornersClear) {
  RoundRectShape r;
  r.Width(40);
  r.Height(40);
  r.CornerWidth(20);
  r.CornerHeight(20);
  r.FillColor(kRed);
  r.BorderColor(kRed);
  // The box spans 80 to 120 both ways. Pixel (100, 81) is in the flat middle of the top side,
  // while (81, 81) falls in the cut corner.
  pic->Graphics().DrawObject(r, 100, 100);
  EXPECT_EQ(pic->Pixel(100, 100), kRed);
  EXPECT_EQ(pic->Pixel(100, 81), kRed);
  EXPECT_EQ(pic->Pixel(81, 81), kWhite);  // the rounded-off corner
}

TEST_F(GraphicsTest, StringShapeAlignsOnItsBaselinePoint) {
  StringShape s;
  s.Text("abcd");  // 4 * 0.6 * 10 = 24 pixels wide headless
  s.TextSize(10);
  s.TextFont("Times");
  s.FillColor(kRed);
  s.X(100);
  s.Y(50);
  // By default the text is centred on X, so 24 pixels of width start at 100 - 12 = 88.
  pic->Graphics().DrawObject(s, 0, 0);
  // Alignment 0 starts the text at X itself, so the doubled width does not move it from 100. The
  // scale shows up as a recorded size of 20.
  s.HorizontalAlignment(0);
  s.Scale(2);
  pic->Graphics().DrawObject(s, 0, 0);
  EXPECT_TRUE(Recorded("Text \"abcd\" 88,50 #FF0000 100 Times 10")) << AllRecords();
  EXPECT_TRUE(Recorded("Text \"abcd\" 100,50 #FF0000 100 Times 20")) << AllRecords();
}

TEST_F(GraphicsTest, PicturesAreCopiedAndPixmapsCentred) {
  // Shared ownership is needed because the same picture is handed to a PixmapShape further down.
  auto src = std::shared_ptr<Picture>(Platform::Current().NewPicture(4, 2));
  src->Graphics().ForeColor(kBlue);
  src->Graphics().FillRect(0, 0, 2, 2);
  pic->Graphics().DrawPicture(*src, 10, 10);
  EXPECT_EQ(pic->Pixel(10, 10), kBlue);
  EXPECT_EQ(pic->Pixel(11, 11), kBlue);
  EXPECT_EQ(pic->Pixel(12, 11), kWhite);  // the white half of the picture
  EXPECT_EQ(pic->Pixel(14, 11), kWhite);

  // The target rectangle comes first, then the source one. The two blue columns become 20 pixels
  // wide, covering x = 50 to 69, and white starts at 70.
  pic->Graphics().DrawPicture(*src, 50, 50, 40, 20, 0, 0, 4, 2);  // scaled up tenfold
  EXPECT_EQ(pic->Pixel(69, 69), kBlue);
  EXPECT_EQ(pic->Pixel(70, 60), kWhite);

  PixmapShape px(src);
  px.X(150);
  px.Y(150);
  // Centred on (150, 150), the 4 by 2 picture covers x = 148 to 151 and y = 149 to 150, with blue
  // in the first two columns.
  pic->Graphics().DrawObject(px, 0, 0);
  EXPECT_EQ(pic->Pixel(148, 149), kBlue);  // the blue half lies left of the centre
  EXPECT_EQ(pic->Pixel(150, 150), kWhite);
}
TEST_F(GraphicsTest, TheClipKeepsEveryKindOfCallInsideIt) {
  auto src = std::shared_ptr<Picture>(Platform::Current().NewPicture(40, 40));
  src->Graphics().ForeColor(kBlue);
  src->Graphics().FillRect(0, 0, 40, 40);
  Graphics& g = pic->Graphics();
  // The arguments are x, y, width and height, so only pixels 50 to 69 across and 60 to 69 down may
  // change. Each call below reaches beyond that area.
  g.SetClip(50, 60, 20, 10);
  g.ForeColor(kRed);
  g.FillRect(0, 0, 200, 65);
  OvalShape o;
  o.FillColor(kGreen);
  o.Border(0);
  o.Width(80);
  o.Height(80);
  o.X(40);
  o.Y(100);
  // The circle has radius 40 around (40, 100). Pixel (55, 69) is about 34 from the centre and
  // turns green, while (50, 60) and (69, 64) lie beyond 40 and stay red.
  g.DrawObject(o, 0, 0);
  g.DrawPicture(*src, 60, 65);
  EXPECT_EQ(pic->Pixel(50, 60), kRed);
  EXPECT_EQ(pic->Pixel(69, 64), kRed);
  EXPECT_EQ(pic->Pixel(55, 69), kGreen);
  EXPECT_EQ(pic->Pixel(69, 69), kBlue);
  for (auto [x, y] : {std::pair{49, 60}, {70, 60}, {50, 59}, {10, 10}, {60, 70}, {60, 100}, {75, 80}})
    EXPECT_EQ(pic->Pixel(x, y), kWhite) << x << "," << y;
  g.ResetClip();
  // The fore colour is still the red set before the shape and picture were drawn; neither they nor
  // ResetClip changed it.
  g.FillRect(0, 0, 10, 10);
  EXPECT_EQ(pic->Pixel(5, 5), kRed);
}
}  // namespace
