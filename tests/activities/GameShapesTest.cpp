// The games' drawing shapes: where each lands when drawn, in what colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/Carre.h"
#include "activities/Disque.h"
#include "activities/Gril.h"
#include "activities/Losange.h"
#include "activities/Rect1.h"
#include "activities/Texte.h"
#include "activities/Trait.h"
#include "platform/Raster.h"

using namespace ProdCro;

namespace {

// Draws the games' shapes on a Raster and checks them in two ways: by the text record it keeps of
// each drawing call, and by the colour of chosen pixels. The records give exact corners, strokes
// and order, while the pixels tell fill, border and background apart. Has and Starting search the
// records, which pile up until ClearRecords. Grey serves as background where a white fill must be
// told from untouched canvas.
const Color kGrey(0x808080u);

// The whole line must match, so a different coordinate, colour or stroke width fails.
bool Has(const Raster& r, const std::string& line) {
  for (const std::string& s : r.Records())
    if (s == line) return true;
  return false;
}

// Searching backwards from position 0 can match nowhere but at the start of the record. The order
// of drawing is kept.
std::vector<std::string> Starting(const Raster& r, const std::string& start) {
  std::vector<std::string> out;
  for (const std::string& s : r.Records())
    if (s.rfind(start, 0) == 0) out.push_back(s);
  return out;
}

TEST(GameShapes, ASquareIsAClosedOutlineFromItsTopLeftCorner) {
  Raster r(200, 200);
  Carre q(50);
  EXPECT_EQ(q.cot, 50);
  r.DrawObject(q, 10, 20);
  EXPECT_TRUE(Has(r, "Path stroke #000000 100 1 M 10,20 L 60,20 L 60,70 L 10,70 Z")) << r.Records().back();
  // The centre of the square, 10 + 25 and 20 + 25, keeps the white of the canvas.
  EXPECT_EQ(r.Pixel(35, 45), Color(0xFFFFFFu)) << "not filled";
}

TEST(GameShapes, AGridOfSquaresIsDrawnColumnByColumnAtTheScaledSide) {
  Raster r(600, 600);
  Carre q(50);
  // The two counts are last indices, not totals: 4 and 0 give five columns of one row, 50 apart.
  q.drawgrille(100, 200, 4, 0, r);
  EXPECT_EQ(Starting(r, "DrawObject"),
            (std::vector<std::string>{"DrawObject FigureShape 100 200", "DrawObject FigureShape 150 200",
                                      "DrawObject FigureShape 200 200", "DrawObject FigureShape 250 200",
                                      "DrawObject FigureShape 300 200"}));
  r.ClearRecords();
  q.drawgrille(0, 0, 0, 0, r);
  EXPECT_EQ(Starting(r, "DrawObject"), (std::vector<std::string>{"DrawObject FigureShape 0 0"}));
  r.ClearRecords();
  // A negative last column leaves nothing to draw, whatever the rows.
  q.drawgrille(0, 0, -1, 3, r);
  EXPECT_TRUE(r.Records().empty());

  Carre half(60);
  half.Scale(0.5);
  // Side 60 at scale 0.5 gives steps of 30, and last indices 2 and 1 give 3 * 2 = 6 squares, each
  // column finished before the next.
  half.drawgrille(0, 0, 2, 1, r);
  EXPECT_EQ(Starting(r, "DrawObject"),
            (std::vector<std::string>{"DrawObject FigureShape 0 0", "DrawObject FigureShape 0 30",
                                      "DrawObject FigureShape 30 0", "DrawObject FigureShape 30 30",
                                      "DrawObject FigureShape 60 0", "DrawObject FigureShape 60 30"}));
  EXPECT_TRUE(Has(r, "Path stroke #000000 100 1 M 60,30 L 90,30 L 90,60 L 60,60 Z"));
}

TEST(GameShapes, ALozengeHangsFromItsLeftVertex) {
  Raster r(400, 200);
  Losange lo(100, 50);
  r.DrawObject(lo, 200, 100);
  // The point given is the left vertex. The others lie half of 100 across and half of 50 down or
  // up, with the lower one first: 100 + 25 = 125, then 100 - 25 = 75.
  EXPECT_TRUE(Has(r, "Path fill #FFFFFF 100 stroke #000000 100 2 M 200,100 L 250,125 L 300,100 L 250,75 Z"))
      << r.Records().back();
}

TEST(GameShapes, ARoundedBoxIsCentredWithABlackBorder) {
  Raster r(200, 100, kGrey);
  Rect1 box(90, 30);
  EXPECT_EQ(box.Width(), 90);
  EXPECT_EQ(box.Height(), 30);
  // Centred on 100,50, the box covers x from 55 to 145 and y from 35 to 65. The grey pixels tested
  // lie three or four pixels outside, clear of the border's thickness.
  box.Paint(r, 100, 50);
  EXPECT_EQ(r.Pixel(100, 50), Color(0xFFFFFFu));
  EXPECT_EQ(r.Pixel(100, 35), Color(0x000000u)) << "top edge";
  EXPECT_EQ(r.Pixel(144, 50), Color(0x000000u)) << "right edge";
  EXPECT_EQ(r.Pixel(100, 32), kGrey);
  EXPECT_EQ(r.Pixel(148, 50), kGrey);
  EXPECT_EQ(r.Pixel(51, 50), kGrey);
}

TEST(GameShapes, ADiskIsCentredAndItsNumberStartsByItsDigits) {
  Raster r(200, 200, kGrey);
  Disque d(40);
  EXPECT_EQ(d.rayon, 40);
  EXPECT_EQ(d.Width(), 40);
  d.Paint(r, 7, 100, 100);
  EXPECT_EQ(r.Pixel(100, 100), Color(0xFFFFFFu));
  // The size is a diameter despite the field's name: 22 pixels above the centre is already outside
  // a disk of 40.
  EXPECT_EQ(r.Pixel(100, 78), kGrey);
  const std::string seven = Starting(r, "DrawString").back();
  // Cutting at " #" leaves the text and its position. One digit starts 40 / 4 = 10 left of the
  // centre, and the baseline is 40 / 3 below it.
  EXPECT_EQ(seven.substr(0, seven.find(" #")), "DrawString \"7\" 90 113.333");
  d.Paint(r, 10, 100, 100);
  const std::string ten = Starting(r, "DrawString").back();
  // Two digits start further left, by 40 / 3, so 100 - 13.333 = 86.667.
  EXPECT_EQ(ten.substr(0, ten.find(" #")), "DrawString \"10\" 86.667 113.333");
  d.Paint(r, -3, 100, 100);
  const std::string minus = Starting(r, "DrawString").back();
  // The minus sign does not count as a digit, so -3 starts where 7 does.
  EXPECT_EQ(minus.substr(0, minus.find(" #")), "DrawString \"-3\" 90 113.333");
}

TEST(GameShapes, AStrokeRunsBetweenItsEndsOffsetByWhereItIsDrawn) {
  Raster r(200, 200);
  Trait t(10, 20, 110, 20);
  // The drawing position is added to both ends: 10 + 5 and 20 + 5 give 15,25.
  r.DrawObject(t, 5, 5);
  EXPECT_TRUE(Has(r, "Path stroke #000000 100 2 M 15,25 L 115,25")) << r.Records().back();
  EXPECT_EQ(r.Pixel(60, 25), Color(0x000000u));
}

TEST(GameShapes, TextsAndThePicture) {
  Texte t;
  EXPECT_EQ(t.TextSize(), 20);
  EXPECT_EQ(t.TextFont(), "Helvetica");
  EXPECT_EQ(t.Scale(), 1);
  Gril g(30, 20);
  EXPECT_EQ(g.Width(), 30);
  EXPECT_EQ(g.Height(), 20);
  // A Gril built on its own has no st, so code that uses one must allow for null.
  EXPECT_EQ(g.st, nullptr) << "the game base gives it its floating text";
}

}  // namespace
