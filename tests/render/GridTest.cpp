// The background point grids: the pull of their nodes on points, their dots
// on the canvas, their document element and their EPS line.
#include <gtest/gtest.h>

#include <cmath>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "shapes/Droite.h"
#include "platform/Raster.h"
#include "platform/TextOutputStream.h"
#include "platform/XmlDocument.h"
#include "render/CustomCanvas1.h"
#include "render/Grid.h"
#include "render/HexGrid.h"
#include "render/SquareGrid.h"
#include "support/GeometryExpect.h"
#include "support/TestWorld.h"

using testgeo::ExpectPoint;

namespace {

const Color kMagenta(0xFF00FFu), kWhite(0xFFFFFFu), kBlack(0x000000u);
const double kH = std::sqrt(3.0) / 2;

class GridTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    testworld::InstallCanvas(800, 600, 25);
  }
};

TEST_F(GridTest, SquareGridPullsToTheRoundedNode) {
  SquareGrid grid(1);
  struct Case {
    double x, y, nx, ny;
    std::int64_t score;
  } cases[] = {
      {2.3, -0.6, 2, -1, 10000 - 157},  // 25^2 (0.09 + 0.16) = 156.25 pixels^2
      {3, 4, 3, 4, 10000},              // on a node
      {-1.2, 0.1, -1, 0, 10000 - 32},   // 10000 - 625 * 0.05 = 9968.75
  };
  for (const Case& c : cases) {
    BasicPoint p(c.x, c.y);
    EXPECT_EQ(grid.GridMagnetism(p), c.score) << c.x << "," << c.y;
    ExpectPoint(p, c.nx, c.ny);
  }
}

TEST_F(GridTest, ANodeTooFarInPixelsDoesNotAttract) {
  testworld::InstallCanvas(800, 600, 200);
  SquareGrid grid(1);
  BasicPoint p(0.5, 0.5);
  EXPECT_EQ(grid.GridMagnetism(p), 10000 - 20000);
  EXPECT_TRUE((p.x == 0 || p.x == 1) && (p.y == 0 || p.y == 1));
}

TEST_F(GridTest, TriangularGridFindsTheNearestNode) {
  HexGrid grid(1);
  struct Case {
    double x, y, nx, ny;
  } cases[] = {
      {0.3, 0.1, 0, 0},      // nearest the cell's first corner
      {1.2, 0.8, 1.5, kH},   // nearest its fourth
      {0.55, 0.3, 1, 0},     // nearer the second than the third
      {0.45, 0.7, 0.5, kH},  // nearer the third
      {-0.9, -1.6, -1, -2 * kH},
  };
  for (const Case& c : cases) {
    BasicPoint p(c.x, c.y);
    const BasicPoint start = p;
    const std::int64_t score = grid.GridMagnetism(p);
    ExpectPoint(p, c.nx, c.ny);
    const double d2 = 625 * ((p - start) * (p - start));
    EXPECT_EQ(score, static_cast<std::int64_t>(std::trunc(10000 - d2)));
  }
}

TEST_F(GridTest, BareGridAttractsNothingAndDrawsNothing) {
  Grid grid(3);
  BasicPoint p(0.4, 0.4);
  EXPECT_EQ(grid.GridMagnetism(p), 0);
  ExpectPoint(p, 0.4, 0.4);
  Raster r(800, 600);
  grid.Paint(r);
  EXPECT_EQ(r.Pixel(400, 300), kWhite);
  EXPECT_EQ(r.ForeColor(), kBlack);
}

TEST_F(GridTest, SquareDotsSitOnTheNodesFromRowAndColumnZero) {
  // 20 pixels a unit from pixel (1, 1), y down: the dots of 2 pixels of
  // the nodes (0, j) and (i, 0) have their corners on column and row 0.
  Globals::can->SetView(BasicPoint(1, 1), BasicPoint(20, 0), BasicPoint(0, 20));
  SquareGrid grid(2);
  Raster r(800, 600);
  grid.Paint(r);
  EXPECT_EQ(r.Pixel(40, 60), kMagenta);  // node (2, 3) at (41, 61): dot 40..41 x 60..61
  EXPECT_EQ(r.Pixel(41, 61), kMagenta);
  EXPECT_EQ(r.Pixel(42, 60), kWhite);
  EXPECT_EQ(r.Pixel(50, 50), kWhite);
  EXPECT_EQ(r.Pixel(0, 40), kMagenta);  // column 0
  EXPECT_EQ(r.Pixel(40, 0), kMagenta);  // row 0
  EXPECT_EQ(r.Pixel(0, 0), kMagenta);
  EXPECT_EQ(r.ForeColor(), kBlack);
  EXPECT_DOUBLE_EQ(grid.x0, -0.05);
  EXPECT_DOUBLE_EQ(grid.x1, 39.95);
  EXPECT_DOUBLE_EQ(grid.y1, 29.95);
}

// A dot of the given colour covers a pixel of the 4 x 4 square whose
// lower-right corner is (x, y).
bool DotBefore(const Raster& r, double x, double y) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (r.Pixel(static_cast<int>(x) - i, static_cast<int>(y) - j) == kMagenta) return true;
  return false;
}

TEST_F(GridTest, TriangularDotsHaveTheirNodeAtTheirLowerRightCorner) {
  Globals::can->SetView(BasicPoint(100, 100), BasicPoint(40, 0), BasicPoint(0, -40));
  HexGrid grid(2);
  Raster r(800, 600);
  grid.Paint(r);
  EXPECT_EQ(r.Pixel(98, 98), kMagenta);  // node (0, 0): dot 98..99
  EXPECT_EQ(r.Pixel(100, 100), kWhite);
  EXPECT_EQ(r.Pixel(101, 101), kWhite);
  // Node (1/2, sqrt 3/2) at pixel (120, 65.4).
  EXPECT_TRUE(DotBefore(r, 120, 100 - 40 * kH));
  // The row of nodes at y = sqrt 3 (pixel row 30.7), the topmost visible
  // one, is drawn too.
  EXPECT_TRUE(DotBefore(r, 100, 100 - 80 * kH));
  EXPECT_TRUE(DotBefore(r, 140, 100 - 80 * kH));
  // The half-step nodes at the left edge: (-1/2, sqrt 3/2) at pixel 80.
  EXPECT_TRUE(DotBefore(r, 80, 100 - 40 * kH));
  EXPECT_FALSE(DotBefore(r, 110, 100 - 40 * kH));
}

TEST_F(GridTest, NodesCloserThanTwoPixelsAreNotDrawn) {
  testworld::InstallCanvas(80, 60, 1.5);
  SquareGrid grid(1);
  Raster r(80, 60);
  grid.Paint(r);
  for (int x = 0; x < 80; ++x) ASSERT_EQ(r.Pixel(x, 30), kWhite) << x;
  testworld::InstallCanvas(80, 60, 2);
  grid.Paint(r);
  EXPECT_EQ(r.Pixel(39, 30), kMagenta);  // node (0, 0) at pixel (40, 30)
  EXPECT_EQ(r.Pixel(41, 30), kMagenta);
  EXPECT_EQ(r.Pixel(40, 30), kWhite);
}

TEST_F(GridTest, WritesItsElementAndReadsBackByType) {
  XmlDocument doc;
  XmlElement e = SquareGrid(3, 1.5).XMLPutInContainer(doc);
  EXPECT_EQ(e.Name(), "ToolsGrid");
  EXPECT_EQ(e.GetAttribute("Type"), "1");
  EXPECT_EQ(e.GetAttribute("PointSize"), "3");
  EXPECT_EQ(e.AttributeCount(), 2);
  EXPECT_EQ(HexGrid(2).XMLPutInContainer(doc).GetAttribute("Type"), "2");

  struct Case {
    const char* type;
    const char* size;
    bool changes;
    std::int64_t kind;  // 0: the grid is removed
    double gs;
  } cases[] = {
      {"1", "2.9", true, 1, 2}, {"2", "4", true, 2, 4}, {"0", "3", true, 0, 0},
      {nullptr, "3", true, 0, 0}, {"3", "3", false, 0, 0}, {"abc", "3", true, 0, 0},
  };
  for (const Case& c : cases) {
    XmlElement g = doc.CreateElement("ToolsGrid");
    if (c.type) g.SetAttribute("Type", c.type);
    g.SetAttribute("PointSize", c.size);
    auto read = Grid::XMLRead(g);
    SCOPED_TRACE(c.type ? c.type : "no type");
    ASSERT_EQ(read.has_value(), c.changes);
    if (!read) continue;
    if (c.kind == 0) {
      EXPECT_EQ(*read, nullptr);
      continue;
    }
    ASSERT_NE(*read, nullptr);
    EXPECT_EQ((*read)->type, c.kind);
    EXPECT_EQ((*read)->gs, c.gs);
    EXPECT_EQ((*read)->rapport, 0);
  }
}

TEST_F(GridTest, EpsLines) {
  auto out = TextOutputStream::InMemory();
  SquareGrid(1).ToEPS(out);
  HexGrid(1).ToEPS(out);
  Grid(1).ToEPS(out);
  EXPECT_EQ(out.Text(), "reseau\nreseautriangulaire\n");
}

TEST_F(GridTest, APointIsPulledByTheDocumentsGrid) {
  WindContent& doc = testworld::NewDocument();
  Point* p = doc.TheObjects.make<Point>(BasicPoint(2.3, -0.6));
  BasicPoint at(99, 99);
  EXPECT_EQ(p->GridMagnetism(at), 0);
  ExpectPoint(at, 99, 99);
  doc.TheGrid = std::make_unique<SquareGrid>(1);
  EXPECT_EQ(p->GridMagnetism(at), 10000 - 157);
  ExpectPoint(at, 2, -1);
  ExpectPoint(p->Bpt, 2.3, -0.6);
}

TEST_F(GridTest, AFiguresVertexNearestANodeIsPulled) {
  WindContent& doc = testworld::NewDocument();
  Point* a = doc.TheObjects.make<Point>(BasicPoint(0.9, 0.3));
  Point* b = doc.TheObjects.make<Point>(BasicPoint(2.6, 0.1));
  auto* s = doc.TheObjects.make<Droite>(a, b, std::int64_t{2});
  doc.Addshape(s);
  auto F = Figure::Constructor(s);
  BasicPoint position;
  Point* vertex = nullptr;
  EXPECT_EQ(F->GridMagnetism(position, vertex), 0);
  doc.TheGrid = std::make_unique<SquareGrid>(1);
  // a lies 62.5 square pixels from (1, 0), b 106.25 from (3, 0).
  EXPECT_EQ(F->GridMagnetism(position, vertex), 10000 - 63);
  EXPECT_EQ(vertex, a);
  ExpectPoint(position, 1, 0);
}

}  // namespace
