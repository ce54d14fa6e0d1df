// The drag frame kept by the cache, headless: what a step draws afresh.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "platform/Graphics.h"
#include "platform/OvalShape.h"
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

void White(Graphics& g) {
  g.ForeColor(kWhite);
  g.FillRect(0, 0, g.Width(), g.Height());
}

// The pixels of frame that a full paint of list on white draws otherwise.
int DifferingFromAFullPaint(Picture& frame, ObjectsList& list) {
  auto full = Platform::Current().NewPicture(frame.Width(), frame.Height());
  PaintCache fresh;
  fresh.Record(*full, list, White);
  int differing = 0;
  for (int y = 0; y < frame.Height(); ++y)
    for (int x = 0; x < frame.Width(); ++x) differing += frame.Pixel(x, y) != full->Pixel(x, y);
  return differing;
}

TEST_F(PaintCacheTest, AStillShapeDrawnInThePenAChangedOneLeavesIsDrawnAfresh) {
  WindContent& doc = testworld::NewDocument();
  auto* setter = doc.TheObjects.make<Stamp>(10.0, std::optional<Color>(kRed));
  auto* user = doc.TheObjects.make<Stamp>(100.0, std::optional<Color>());
  auto* own = doc.TheObjects.make<Stamp>(150.0, std::optional<Color>(kRed));
  for (Stamp* s : {setter, user, own}) doc.Addshape(s);
  auto frame = Platform::Current().NewPicture(200, 40);
  PaintCache cache;
  const PaintCache::Base base = White;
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

// A block in its own colour.
class Block : public fakes::Kinded {
public:
  Block(ObjectsList& list, double x, double y, double w, double h, Color colour)
      : Kinded(list, 0), x(x), y(y), w(w), h(h), colour(colour) {}
  void PaintAll(Graphics& g) override {
    g.ForeColor(colour);
    g.FillRect(x, y, w, h);
  }
  double x, y, w, h;
  Color colour;
};

// A tall shape changes across the height of the frame: what the repaint
// draws again there, it draws in the drawing order, down to a shape lying
// only low in it.
TEST_F(PaintCacheTest, ARepaintAcrossTheFramesHeightShowsWhatAFullPaintShows) {
  WindContent& doc = testworld::NewDocument();
  auto* low = doc.TheObjects.make<Block>(2.0, 196.0, 12.0, 8.0, kBlue);
  auto* tall = doc.TheObjects.make<Block>(10.0, 20.0, 40.0, 260.0, kRed);
  auto* changed = doc.TheObjects.make<Block>(6.0, 60.0, 4.0, 200.0, kWhite);
  for (Block* s : {low, tall, changed}) doc.Addshape(s);
  const PaintCache::Base base = White;
  auto frame = Platform::Current().NewPicture(64, 300);
  PaintCache cache;
  cache.Record(*frame, doc.TheObjects, base);
  changed->colour = Color(0x00FF00u);
  ASSERT_TRUE(cache.Repaint(*frame, doc.TheObjects, base));
  EXPECT_EQ(frame->Pixel(4, 200), kBlue);
  EXPECT_EQ(frame->Pixel(12, 200), kRed);
  EXPECT_EQ(DifferingFromAFullPaint(*frame, doc.TheObjects), 0);
}

// Adds the shapes to doc, then count small red blocks gap apart on the row
// at y: still shapes enough that a change is not painted over all.
void AddWithStill(WindContent& doc, const std::vector<Shape*>& shapes, int count, double gap, double y) {
  for (Shape* s : shapes) doc.Addshape(s);
  for (int k = 0; k < count; ++k) doc.Addshape(doc.TheObjects.make<Block>(gap * k, y, 4.0, 4.0, kRed));
}

// A segment drawn with its ends: a long bar, then a square at each end,
// the second drawn only when shown.
class Ended : public fakes::Kinded {
public:
  explicit Ended(ObjectsList& list) : Kinded(list, 0) {}
  void PaintAll(Graphics& g) override {
    g.ForeColor(kBlue);
    g.FillRect(4, 18, 180, 4);
    g.ForeColor(first);
    g.FillRect(2, 16, 8, 8);
    if (!second) return;
    g.ForeColor(kBlue);
    g.FillRect(178, 16, 8, 8);
  }
  Color first = kBlue;
  bool second = true;
};

// An end changed, in as many calls or in fewer: the repaint, which paints
// again only where the calls differ when there are as many, shows what a
// full paint shows, the shapes over the bar and over the end included;
// so too where the segment draws most of the page's calls, one of which
// changed (a point highlighted on a page of one figure).
TEST_F(PaintCacheTest, AShapeWhosePartChangedShowsWhatAFullPaintShows) {
  struct Case {
    const char* what;
    Color first;
    bool second;
    int still;
  };
  for (const Case& c : {Case{"an end's colour", kRed, true, 8}, Case{"an end no longer drawn", kBlue, false, 8},
                        Case{"both", kRed, false, 8}, Case{"an end's colour, nothing else still", kRed, true, 0}}) {
    SCOPED_TRACE(c.what);
    WindContent& doc = testworld::NewDocument();
    auto* segment = doc.TheObjects.make<Ended>();
    auto* overBar = doc.TheObjects.make<Block>(90.0, 10.0, 6.0, 20.0, kRed);
    auto* overEnd = doc.TheObjects.make<Block>(6.0, 12.0, 3.0, 16.0, Color(0x00FF00u));
    AddWithStill(doc, {segment, overBar, overEnd}, c.still, 20.0, 32.0);
    const PaintCache::Base base = White;
    auto frame = Platform::Current().NewPicture(200, 40);
    PaintCache cache;
    cache.Record(*frame, doc.TheObjects, base);
    segment->first = c.first;
    segment->second = c.second;
    ASSERT_TRUE(cache.Repaint(*frame, doc.TheObjects, base));
    EXPECT_EQ(frame->Pixel(3, 20), c.first);
    EXPECT_EQ(frame->Pixel(92, 20), kRed);
    EXPECT_EQ(frame->Pixel(184, 17), c.second ? kBlue : kWhite);
    EXPECT_EQ(DifferingFromAFullPaint(*frame, doc.TheObjects), 0);
  }
}

// A row of squares 40 pixels apart, as many as asked, from x: the first in its colour,
// the others in the tail's.
class Row : public fakes::Kinded {
public:
  Row(ObjectsList& list, double x, int count, Color colour)
      : Kinded(list, 0), x(x), count(count), colour(colour), tail(colour) {}
  void PaintAll(Graphics& g) override {
    for (int k = 0; k < count; ++k) {
      g.ForeColor(k == 0 ? colour : tail);
      g.FillRect(x + 40 * k, 4, 6, 6);
    }
  }
  double x;
  int count;
  Color colour, tail;
};

// Shapes that change step after step, each drawing in the storage of what
// it drew the step before, in more calls, fewer or as many, from its first
// call or after calls it repeats: every repaint shows what a full paint
// shows, where they were included.
TEST_F(PaintCacheTest, ShapesChangedStepAfterStepShowWhatAFullPaintShows) {
  WindContent& doc = testworld::NewDocument();
  auto* first = doc.TheObjects.make<Row>(10.0, 3, kRed);
  auto* second = doc.TheObjects.make<Row>(120.0, 1, kBlue);
  AddWithStill(doc, {first, second}, 8, 25.0, 30.0);
  const PaintCache::Base base = White;
  auto frame = Platform::Current().NewPicture(200, 40);
  PaintCache cache;
  cache.Record(*frame, doc.TheObjects, base);
  const Color kGreen(0x00FF00u);
  struct Step {
    const char* what;
    double x1;
    int n1;
    Color tail1;
    double x2;
    int n2;
  };
  const Step steps[] = {
      {"the first moved in fewer calls, the second in more", 14, 1, kRed, 120, 2},
      {"the first in more, the second moved", 14, 3, kRed, 124, 2},
      {"the first's tail changed, the second over its first square", 14, 3, kBlue, 14, 1},
      {"nothing", 14, 3, kBlue, 14, 1},
      {"the first's tail changed, the second gone from over it", 14, 3, kGreen, 150, 1},
      {"the first moved in more calls, the second in none", 6, 4, kGreen, 150, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    first->x = s.x1;
    first->count = s.n1;
    first->tail = s.tail1;
    second->x = s.x2;
    second->count = s.n2;
    ASSERT_TRUE(cache.Repaint(*frame, doc.TheObjects, base));
    EXPECT_EQ(DifferingFromAFullPaint(*frame, doc.TheObjects), 0);
  }
}

// A side with a vertex it shares with the others, drawn after it as a
// shape draws its vertices.
class Side : public fakes::Kinded {
public:
  Side(ObjectsList& list, double y, const OvalShape& vertex) : Kinded(list, 0), y(y), vertex(vertex) {}
  void PaintAll(Graphics& g) override {
    g.ForeColor(kBlue);
    g.FillRect(0, y, 200, 3);
    g.DrawObject(vertex, 0, 0);
  }
  double y;
  const OvalShape& vertex;
};

// The vertex is drawn again with each side: changed, it shows as it is
// now, over every side, where it is and nowhere else.
TEST_F(PaintCacheTest, AVertexSharedBySidesShowsWhatAFullPaintShows) {
  WindContent& doc = testworld::NewDocument();
  OvalShape vertex;
  vertex.Width(12);
  vertex.Height(12);
  vertex.X(20);
  vertex.Y(12);
  std::vector<Shape*> sides;
  for (double y : {14.0, 17.0, 20.0}) sides.push_back(doc.TheObjects.make<Side>(y, vertex));
  // The repaint mends only where the vertex was and is.
  AddWithStill(doc, sides, 24, 8.0, 34.0);
  const PaintCache::Base base = White;
  auto frame = Platform::Current().NewPicture(200, 40);
  PaintCache cache;
  cache.Record(*frame, doc.TheObjects, base);
  struct Step {
    const char* what;
    double x;
    Color fill;
  };
  const Step steps[] = {
      {"moved", 60, Color()},
      {"moved again, in another colour", 100, kRed},
      {"nothing", 100, kRed},
      {"back where it was, in its colour", 20, Color()},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    vertex.X(s.x);
    vertex.FillColor(s.fill);
    vertex.BorderColor(s.fill);
    ASSERT_TRUE(cache.Repaint(*frame, doc.TheObjects, base));
    EXPECT_EQ(frame->Pixel(static_cast<int>(s.x), 10), s.fill);  // above the sides
    EXPECT_EQ(frame->Pixel(static_cast<int>(s.x), 18), s.fill);  // over them
    EXPECT_EQ(DifferingFromAFullPaint(*frame, doc.TheObjects), 0);
  }
}

}  // namespace
