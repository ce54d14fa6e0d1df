/*
 * Holds what the lattice kinds share: limits, drawing test, node score and the grid's element.
 * Paint sets the pen and calls the virtual Print, where the triangular grid refreshes its limits,
 * asks Drawable and hands its nodes to Dot. XMLRead picks the derived class by the type code.
 */
#include "render/Grid.h"

#include <algorithm>
#include <cmath>

#include "app/Globals.h"
#include "app/XmlNames.h"
#include "platform/Graphics.h"
#include "platform/NumberText.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "render/CustomCanvas1.h"
#include "render/HexGrid.h"
#include "render/SquareGrid.h"

Grid::Grid(std::int64_t pointSize) : gs(static_cast<double>(pointSize)) {}

// All four corners are compared, as a turned or flipped view can put any of them at an extreme.
// Without a canvas the former limits stay.
void Grid::computelimits() {
  const CustomCanvas1* can = Globals::can;
  if (!can) return;
  const BasicPoint c[4] = {can->csg, can->csd, can->cig, can->cid};
  x0 = x1 = c[0].x;
  y0 = y1 = c[0].y;
  for (const BasicPoint& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
}

std::int64_t Grid::GridMagnetism(BasicPoint&) { return 0; }

void Grid::Paint(Graphics& g) {
  g.PenWidth(1);
  g.ForeColor(Color(0xFF00FFu));
  Print(g, 1.0);
  g.ForeColor(Color(0x000000u));
}

void Grid::Print(Graphics&, double) {}

void Grid::ToEPS(TextOutputStream&) {}

XmlElement Grid::XMLPutInContainer(XmlDocument& doc) {
  XmlElement e = doc.CreateElement(XmlName("ToolsGrid"));
  e.SetAttribute("Type", type);
  e.SetAttribute("PointSize", gs);
  return e;
}

std::optional<std::unique_ptr<Grid>> Grid::XMLRead(const XmlElement& element) {
  const double t = Val(element.GetAttribute("Type"));
  const double size = Val(element.GetAttribute("PointSize"));
  // A size that no whole number of pixels holds is refused with the type.
  if (!(std::fabs(size) < 1e6)) return std::nullopt;
  // Fractions are cut, so 2.7 gives 2; the range test above keeps this conversion defined and
  // turns away NaN too.
  const auto n = static_cast<std::int64_t>(std::trunc(size));
  if (t == 0) return std::unique_ptr<Grid>();
  if (t == 1) return std::unique_ptr<Grid>(std::make_unique<SquareGrid>(n));
  if (t == 2) return std::unique_ptr<Grid>(std::make_unique<HexGrid>(n));
  return std::nullopt;
}

bool Grid::Drawable(int& width, int& height) const {
  const CustomCanvas1* can = Globals::can;
  if (!can || !can->CTM || !can->INVCTM) return false;
  if (!(can->scaling >= kMinNodeSpacing)) return false;
  width = can->Width;
  height = can->Height;
  return true;
}

std::int64_t Grid::Score(BasicPoint& point, const BasicPoint& node) {
  const double scaling = Globals::can ? Globals::can->scaling : 0;
  // Taken before point is overwritten. At 40 pixels a unit, a node 0.25 away scores 10000 - 1600 *
  // 0.0625 = 9900; beyond 100 pixels the score is negative.
  const BasicPoint d = node - point;
  point = node;
  return static_cast<std::int64_t>(std::trunc(10000 - scaling * scaling * (d * d)));
}

void Grid::Dot(Graphics& g, double X, double Y, int width, int height, double scale) const {
  // Row and column 0 are on the canvas too.
  if (X >= 0 && X < width * scale && Y >= 0 && Y < height * scale) g.FillRect(X, Y, gs, gs);
}
