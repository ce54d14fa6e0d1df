#pragma once
// The drawing of a cube or a rod: a group laid out once in units of the
// edge around its own origin (the front bottom left corner, or the bottom
// corner in the diagonal view): item 0 the outline of six segments, items 1
// to 3 the edges seen inside it, items 4 to 6 the hidden edges of view 2.
// Before each paint the cube places it at the canvas image of its first
// vertex, turns it by its angle and gives it its state's colours.
//
// Views: 0 oblique box, 1 a cube seen along a diagonal (a hexagon), 2 the
// oblique box with its hidden edges and a half-transparent fill.
#include <cstdint>
#include <vector>

#include "geometry/BasicPoint.h"
#include "platform/Color.h"
#include "platform/Group2D.h"
#include "render/Couleur.h"

class CurveShape;
class FigureShape;
class Graphics;
class Shape;

class CubeSkull : public Group2D {
public:
  // Laid out for view 0, 1 or 2 and a length of a edges; painted at the
  // canvas point ref.
  CubeSkull(const BasicPoint& ref, std::int64_t view, std::int64_t length);

  BasicPoint ref;
  Shape* skullof = nullptr;

  // Colours and widths from the cube's state.
  void fixecouleurs(Shape& s);
  // The segment of side k: 0 to 5 the outline, from 6 group item k - 5.
  CurveShape* GetCote(std::int64_t k) const;
  // The outline filled in the group's settings, then every edge in its own
  // colour, all at ref with the group's scale and turn.
  void Paint(Graphics& g);
  // ref := the canvas image of the cube's first vertex; Rotation := its
  // first angle.
  void update(Shape& c);
  // The same from the first vertex's document position and the angle.
  void update(const BasicPoint& firstVertex, double angle);
  // Kind 0: the size grows by the factor x; kind 1: the drawing turns by
  // x radians more; nothing for another kind.
  void update(std::int64_t kind, double x);
  void updatebordercolor(Color c, std::int64_t opacity);
  // Per-side colours from skullof's colcotes; the list given is not read.
  void Updatebordercolors(const std::vector<Couleur>& colours, double opacity);
  void UpdateBorderwidth(double w);
  void updatefillcolor(Color c, std::int64_t opacity);
  void updatesize(double x);
  void updatesommet(std::int64_t i, const BasicPoint& p, std::int64_t j);

  FigureShape* Outline() const;

private:
  std::int64_t view_ = 0;
};
