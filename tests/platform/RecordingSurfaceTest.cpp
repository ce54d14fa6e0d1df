#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/CurveShape.h"
#include "platform/HeadlessPlatform.h"
#include "platform/OvalShape.h"
#include "platform/Picture.h"
#include "platform/Raster.h"
#include "platform/RecordingSurface.h"
#include "platform/StringShape.h"

namespace {
const Color kWhite(0xFFFFFFu), kRed(0xFF0000u), kBlue(0x0000FFu);

class RecordingSurfaceTest : public ::testing::Test {
protected:
  void SetUp() override { Platform::Install(std::make_unique<HeadlessPlatform>()); }
  void TearDown() override { Platform::Install(nullptr); }

  static Raster& R(Picture& p) { return dynamic_cast<Raster&>(p.Graphics()); }
  static bool SamePixels(const Picture& a, const Picture& b) {
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x)
        if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
  }
  // A few calls of each family: a primitive in the pen, a retained object,
  // a text in a font of its own, then a picture.
  static void Scene(Graphics& g) {
    g.ForeColor(kRed);
    g.PenWidth(3);
    g.DrawLine(10, 10, 60, 20);
    OvalShape o;
    o.FillColor(kBlue);
    o.Width(30);
    o.Height(20);
    o.X(100);
    o.Y(100);
    g.DrawObject(o, 5, 0);
    g.TextFont("Times-Italic");
    g.TextSize(20);
    g.DrawString("Ab", 150, 40);
    auto src = Platform::Current().NewPicture(6, 6);
    src->Graphics().ForeColor(kBlue);
    src->Graphics().FillRect(0, 0, 6, 6);
    g.DrawPicture(*src, 20, 150);
  }
};

TEST_F(RecordingSurfaceTest, DrawnThroughTheTargetGetsWhatAPlainPaintingGives) {
  Picture plain(200, 200), target(200, 200);
  Scene(plain.Graphics());
  RecordingSurface rec(target.Graphics(), true);
  Scene(rec);
  const RecordingSurface::Drawing d = rec.End();
  EXPECT_EQ(R(target).Records(), R(plain).Records());  // the object went through whole
  EXPECT_TRUE(SamePixels(target, plain));
  // The pen and font it leaves are the painting's, the calls its resolved ones.
  EXPECT_EQ(RecordingSurface::Pen::Of(rec), RecordingSurface::Pen::Of(plain.Graphics()));
  ASSERT_EQ(d.calls.size(), 4u);
  EXPECT_EQ(d.calls[1].kind, RecordingSurface::Call::Kind::Path);
  EXPECT_EQ(d.calls[0].pen.width, 3);
}

TEST_F(RecordingSurfaceTest, ReplayedCallsDrawTheSame) {
  Picture plain(200, 200), again(200, 200);
  Scene(plain.Graphics());
  RecordingSurface rec(plain.Graphics(), false);
  Scene(rec);
  const RecordingSurface::Drawing d = rec.End();
  for (const auto& c : d.calls) {
    EXPECT_FALSE(c.box.Empty());
    RecordingSurface::Replay(c, again.Graphics());
  }
  EXPECT_TRUE(SamePixels(again, plain));
  EXPECT_EQ(again.Pixel(22, 152), kBlue);  // from the kept copy: the scene's picture is gone
  EXPECT_EQ(again.Pixel(35, 15), kRed);
}

TEST_F(RecordingSurfaceTest, ACheckedDrawingRepeatsOnlyWhatDrawsTheSame) {
  // A line, a fill and an oval, as each case draws them, then what it adds.
  struct Look {
    Color line = kRed;
    double fillHeight = 20, ovalWidth = 30;
    std::size_t calls = 3;
    std::function<void(Graphics&)> more = [](Graphics&) {};
  };
  auto scene = [](Graphics& g, const Look& look) {
    g.ForeColor(look.line);
    g.PenWidth(3);
    g.DrawLine(10, 10, 60, 20);
    g.ForeColor(kRed);
    if (look.calls > 1) g.FillRect(70, 10, 20, look.fillHeight);
    OvalShape o;
    o.FillColor(kBlue);
    o.Width(look.ovalWidth);
    o.Height(20);
    if (look.calls > 2) g.DrawObject(o, 100, 100);
    look.more(g);
  };
  struct Case {
    const char* what;
    Look look;
    bool repeats;
    std::size_t calls;  // in the drawing that replaces it
  };
  const Case cases[] = {
      {"the same calls", {}, true, 3},
      {"a pen width no call draws with", {.more = [](Graphics& g) { g.PenWidth(7); }}, true, 3},
      {"one call more", {.more = [](Graphics& g) { g.FillRect(0, 0, 5, 5); }}, false, 4},
      {"a picture, never taken for the same",
       {.more = [](Graphics& g) { g.DrawPicture(*Platform::Current().NewPicture(6, 6), 20, 150); }}, false, 4},
      {"the line's colour", {.line = kBlue}, false, 3},
      {"the fill's height", {.fillHeight = 21}, false, 3},
      {"the oval's width", {.ovalWidth = 31}, false, 3},
      {"one call fewer", {.calls = 2}, false, 2},
  };
  Picture surface(200, 200);
  RecordingSurface rec(surface.Graphics(), false);
  scene(rec, {});
  const RecordingSurface::Drawing kept = rec.End();
  for (const Case& c : cases) {
    rec.Begin(&kept);
    scene(rec, c.look);
    EXPECT_EQ(rec.Repeats(), c.repeats) << c.what;
    const RecordingSurface::Drawing now = rec.End();
    EXPECT_EQ(now.calls.size(), c.calls) << c.what;
    // The drawing that replaces the kept one is what was drawn now.
    Picture mine(200, 200), theirs(200, 200);
    scene(theirs.Graphics(), c.look);
    for (const auto& call : now.calls) RecordingSurface::Replay(call, mine.Graphics());
    EXPECT_TRUE(SamePixels(mine, theirs)) << c.what;
  }
}

// A text object's call keeps a copy of it as it was drawn: checked again,
// it repeats only while the text is as it was, the drawing that replaces
// it draws the text of now, and the kept one still draws the text of then.
TEST_F(RecordingSurfaceTest, AKeptTextObjectIsACopyAsItWasDrawn) {
  struct Look {
    std::string text = "Ab";
    double size = 20;
    Color colour = kRed;
  };
  const auto scene = [](Graphics& g, const Look& l) {
    StringShape s;
    s.Text(l.text);
    s.TextSize(l.size);
    s.FillColor(l.colour);
    s.X(20);
    s.Y(50);
    g.DrawObject(s, 5, 0);
  };
  const auto drawn = [](const std::vector<RecordingSurface::Call>& calls) {
    Picture p(200, 200);
    R(p).Record(true);
    for (const auto& c : calls) RecordingSurface::Replay(c, p.Graphics());
    return R(p).Records();
  };
  const auto plain = [&](const Look& l) {
    Picture p(200, 200);
    R(p).Record(true);
    scene(p.Graphics(), l);
    // (What the object resolves to, without the record of the object itself.)
    std::vector<std::string> calls = R(p).Records();
    std::erase_if(calls, [](const std::string& r) { return r.starts_with("DrawObject"); });
    return calls;
  };
  struct Case {
    const char* what;
    Look look;
    bool repeats;
  };
  const Case cases[] = {
      {"the same text", {}, true},
      {"another text", {.text = "Abc"}, false},
      {"another size", {.size = 24}, false},
      {"another colour", {.colour = kBlue}, false},
      {"the same text again", {}, true},
  };
  Picture surface(200, 200);
  RecordingSurface rec(surface.Graphics(), false);
  scene(rec, {});
  const RecordingSurface::Drawing kept = rec.End();
  ASSERT_FALSE(plain({}).empty());
  for (const Case& c : cases) {
    rec.Begin(&kept);
    scene(rec, c.look);
    EXPECT_EQ(rec.Repeats(), c.repeats) << c.what;
    const RecordingSurface::Drawing now = rec.End();
    EXPECT_EQ(drawn(now.calls), plain(c.look)) << c.what;
    EXPECT_EQ(drawn(kept.calls), plain({})) << c.what;
  }
}

// A retained object drawn again is taken for repeated without its drawing
// only while every value that drawing reads is as it was.
TEST_F(RecordingSurfaceTest, ARetainedObjectRepeatsOnlyWhileAllItsDrawingReadsIsAsItWas) {
  struct Look {
    OvalShape oval;
    CurveShape curve{0, 0, 40, 10};
    double x = 50, y = 50;
  };
  struct Case {
    const char* what;
    std::function<void(Look&)> change;
  };
  const Case cases[] = {
      {"nothing", [](Look&) {}},
      {"the offset", [](Look& l) { l.x += 1; }},
      {"the oval's place", [](Look& l) { l.oval.Y(l.oval.Y() + 1); }},
      {"the oval's scale", [](Look& l) { l.oval.Scale(2); }},
      {"the oval's turn", [](Look& l) { l.oval.Rotation(0.5); }},
      {"the oval's height", [](Look& l) { l.oval.Height(21); }},
      {"the oval's border colour", [](Look& l) { l.oval.BorderColor(kRed); }},
      {"the oval's fill colour", [](Look& l) { l.oval.FillColor(kRed); }},
      {"the oval's border width", [](Look& l) { l.oval.BorderWidth(2); }},
      {"the oval's border opacity", [](Look& l) { l.oval.Border(50); }},
      {"the oval's fill opacity", [](Look& l) { l.oval.Fill(50); }},
      {"the curve's start", [](Look& l) { l.curve.X(1); }},
      {"the curve's end", [](Look& l) { l.curve.Y2(11); }},
      {"the curve's control point", [](Look& l) {
         l.curve.Order(1);
         l.curve.ControlX(0, 20);
         l.curve.ControlY(0, 30);
       }},
      {"the curve's colour", [](Look& l) { l.curve.BorderColor(kBlue); }},
  };
  const auto scene = [](Graphics& g, const Look& l) {
    g.DrawObject(l.oval, l.x, l.y);
    g.DrawObject(l.curve, l.x, l.y);
  };
  // One look, each case changing it from the same first state: a copy of
  // an object is another object, of no drawing yet.
  Look look, first;
  first.oval.Width(30);
  first.oval.Height(20);
  Picture surface(200, 200);
  RecordingSurface rec(surface.Graphics(), true);
  for (const Case& c : cases) {
    look = first;
    rec.Begin();
    scene(rec, look);
    const RecordingSurface::Drawing kept = rec.End();
    ASSERT_EQ(kept.calls.size(), 2u);
    c.change(look);
    rec.Begin(&kept);
    scene(rec, look);
    EXPECT_EQ(rec.Repeats(), &c == &cases[0]) << c.what;  // only the first changes nothing
    const RecordingSurface::Drawing now = rec.End();
    Picture mine(200, 200), theirs(200, 200);
    scene(theirs.Graphics(), look);
    for (const auto& call : now.calls) RecordingSurface::Replay(call, mine.Graphics());
    EXPECT_TRUE(SamePixels(mine, theirs)) << c.what;
  }
}

// A drawing made in the storage of one no longer needed keeps nothing of
// it: it draws what was drawn now, and only its own calls repeat it; an
// object the spare held the drawing of is not taken for repeated over it.
TEST_F(RecordingSurfaceTest, ADrawingInASparesStorageKeepsNothingOfIt) {
  OvalShape oval;
  oval.Width(30);
  oval.Height(20);
  const auto theOval = [&](Graphics& g) { g.DrawObject(oval, 50, 50); };
  struct Case {
    const char* what;
    std::function<void(Graphics&)> draw;
  };
  const Case cases[] = {
      {"a fill where the oval was, in fewer calls than the spare held", [](Graphics& g) {
         g.ForeColor(kRed);
         g.FillRect(35, 40, 30, 20);
       }},
      {"a line in a wide pen", [](Graphics& g) {
         g.PenWidth(5);
         g.DrawLine(10, 10, 90, 60);
       }},
      {"a text, then more calls than the spare held", [](Graphics& g) {
         g.DrawString("Ab", 20, 30);
         g.FillOval(100, 100, 10, 10);
         g.DrawRect(5, 5, 40, 40);
       }},
      {"another oval", [](Graphics& g) {
         OvalShape other;
         other.Width(12);
         other.Height(12);
         g.DrawObject(other, 60, 60);
       }},
  };
  for (const Case& c : cases) {
    Picture surface(200, 200);
    RecordingSurface rec(surface.Graphics(), false);
    theOval(rec);
    theOval(rec);
    RecordingSurface::Drawing spare = rec.End();
    rec.Begin();
    rec.Spare(&spare);
    c.draw(rec);
    const RecordingSurface::Drawing now = rec.End();
    ASSERT_TRUE(spare.calls.empty()) << c.what << ": its storage was taken";
    Picture mine(200, 200), theirs(200, 200);
    c.draw(theirs.Graphics());
    for (const auto& call : now.calls) RecordingSurface::Replay(call, mine.Graphics());
    EXPECT_TRUE(SamePixels(mine, theirs)) << c.what;
    rec.Begin(&now);
    c.draw(rec);
    EXPECT_TRUE(rec.Repeats()) << c.what;
    rec.Begin(&now);
    theOval(rec);
    EXPECT_FALSE(rec.Repeats()) << c.what;
  }
}

}  // namespace
