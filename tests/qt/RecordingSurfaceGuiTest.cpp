// Clipping and the boxes of recorded calls on the Qt side, where edges are
// smoothed and texts have real glyphs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Picture.h"
#include "platform/PixmapShape.h"
#include "platform/Platform.h"
#include "platform/RecordingSurface.h"
#include "platform/StringShape.h"
#include "platform/VectorPath.h"
#include "qt/QtGraphics.h"

namespace {
// Draws into 200 by 200 pictures and judges the result by reading single pixels back. The first
// test keeps one picture throughout, so each fill meets the clip, colour and transform state left
// by the calls before it. The second runs a table of drawing calls, each through a recording
// surface over a new picture, and compares the pixels that changed with the box returned when the
// recording ends.
const Color kWhite(0xFFFFFFu), kRed(0xFF0000u), kBlue(0x0000FFu);

TEST(QtClipTest, TheClipHoldsAcrossReadsAndTransformedCalls) {
  Picture pic(200, 200);
  Graphics& g = pic.Graphics();
  g.SetClip(40, 40, 30, 20);
  g.ForeColor(kRed);
  g.FillRect(0, 0, 200, 200);
  EXPECT_EQ(pic.Pixel(40, 40), kRed);
  EXPECT_EQ(pic.Pixel(39, 40), kWhite);  // the read closes the painter...
  g.ForeColor(kBlue);
  g.FillRect(0, 0, 200, 200);             // ...and the next one clips again
  // The clip starts at (40, 40) and is 30 by 20, so its last column is 40 + 30 - 1 = 69 and its
  // last row 59.
  EXPECT_EQ(pic.Pixel(69, 59), kBlue);
  EXPECT_EQ(pic.Pixel(70, 59), kWhite);
  StringShape s;
  s.Text("WWWW");
  s.TextSize(40);
  s.Rotation(0.7);
  s.X(100);
  s.Y(100);
  g.DrawObject(s, 0, 0);  // a call under a transform of its own
  // This clip shares no pixel with the first one, so red at (100, 100) shows that it replaces the
  // old clip instead of narrowing it.
  g.SetClip(100, 100, 10, 10);
  g.ForeColor(kRed);
  g.FillRect(0, 0, 200, 200);
  EXPECT_EQ(pic.Pixel(100, 100), kRed);
  EXPECT_EQ(pic.Pixel(111, 105), kWhite);
  g.ResetClip();
  // The pen is still red, and (5, 5) lay outside both earlier clips.
  g.FillRect(0, 0, 10, 10);
  EXPECT_EQ(pic.Pixel(5, 5), kRed);
}

// Every pixel a call changes lies in the box kept for it: a box too small
// would leave a stale pixel behind when the frame is mended.
TEST(QtRecordingTest, EveryChangedPixelLiesInTheCallsBox) {
  auto square = std::shared_ptr<Picture>(Platform::Current().NewPicture(30, 10));
  square->Graphics().ForeColor(kBlue);
  square->Graphics().FillRect(0, 0, 30, 10);
  VectorPath curve;
  curve.subpaths.push_back({{20, 100}, {{true, {60, 20}, {140, 190}, {180, 90}}}, false});
  // Half of the stroke's width, 4.5 pixels, falls outside the path, so a box around the bare curve
  // would be too small.
  curve.strokeWidth = 9;
  curve.strokeColor = kRed;
  curve.fillOpacity = 0.5;
  curve.fillColor = kBlue;
  // The lambdas hold the curve and the square by reference; both are declared earlier and so
  // outlive this table.
  const std::vector<std::pair<const char*, std::function<void(Graphics&)>>> calls = {
      {"a thick slanted line", [](Graphics& g) { g.PenWidth(7); g.DrawLine(30.3, 40.6, 150.2, 61.1); }},
      {"a thick sharp polygon", [](Graphics& g) { g.PenWidth(6); g.DrawPolygon({40, 40, 160, 50, 40, 60}); }},
      {"a filled oval", [](Graphics& g) { g.FillOval(50.5, 60.5, 33.3, 21.2); }},
      {"a wide oval outline", [](Graphics& g) { g.PenWidth(5); g.DrawOval(50.5, 60.5, 70, 40); }},
      {"a stroked and filled curve", [&curve](Graphics& g) { g.DrawVectorPath(curve); }},
      {"an italic text", [](Graphics& g) { g.TextFont("Times-Italic"); g.TextSize(40); g.DrawString("fjQ", 60, 100); }},
      {"a turned text object",
       [](Graphics& g) {
         StringShape s;
         s.Text("Wfj");
         s.TextFont("Helvetica-Bold");
         s.TextSize(36);
         s.HorizontalAlignment(3);
         s.Rotation(-0.6);
         s.X(120);
         s.Y(110);
         g.DrawObject(s, 0, 0);
       }},
      {"a turned picture",
       [&square](Graphics& g) {
         PixmapShape p(square);
         p.Rotation(0.8);
         p.Scale(2);
         p.X(100);
         p.Y(100);
         g.DrawObject(p, 0, 0);
       }},
  };
  for (const auto& [name, draw] : calls) {
    // A new picture for each call keeps one call's pixels from being counted against another's
    // box.
    Picture pic(200, 200);
    RecordingSurface rec(pic.Graphics(), true);
    rec.ForeColor(kRed);
    draw(rec);
    const RecordingSurface::Drawing d = rec.End();
    int changed = 0, outside = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) {
        if (pic.Pixel(x, y) == kWhite) continue;
        ++changed;
        // Smoothing can tint a pixel that the box covers only in part, so the edges are rounded
        // outwards: a box from x 30.3 to 150.2 admits columns 30 to 150.
        outside += !(x >= std::floor(d.box.x0) && x < std::ceil(d.box.x1) && y >= std::floor(d.box.y0) &&
                     y < std::ceil(d.box.y1));
      }
    // A call that drew nothing would have no pixel outside its box and pass unnoticed.
    EXPECT_GT(changed, 20) << name;
    EXPECT_EQ(outside, 0) << name;
  }
}

}  // namespace
