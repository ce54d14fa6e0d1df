#pragma once
// The retained drawing of a chain of sides (curvilinear polygons, polygons,
// sectors): one curve item per straight side and three cubic items per arc
// side, in side order, in canvas pixels relative to the drawing's place.  An
// angular sector's drawing has five items: its first half-line, the closing
// arc in three pieces and its second half-line.
#include <cstdint>

#include "geometry/BasicPoint.h"
#include "render/NSkull.h"

class Couleur;
class Graphics;
class Secteur;
class Shape;

class LSkull : public NSkull {
public:
  // n empty straight items, placed at the canvas image of p.
  LSkull(std::int64_t n, const BasicPoint& p);

  // Appends a straight, opaque item starting at the pixel offset v; the
  // item before it is made to end there.
  void addpoint(const BasicPoint& v);
  // The three items of every arc side of the owner get order 2.
  void PositionnerCotesCourbes();
  // The items of the owner's side i, their width the drawing's times w and
  // their colour c, drawn at the drawing's place.
  void Paintside(Graphics& g, std::int64_t i, double w, const Couleur& c);
  // The five items of an angular sector from its drawing triple.
  void UpdateSecteur(Secteur& s);

  // The items from the shape's skeleton, then its colours and width.
  void update(Shape& s) override;
  using NSkull::update;
  void paint(Graphics& g) override;
  void updateborderwidth(double w) override;
  // Each side's own colour for a shape in its plain state, c otherwise.
  void updatecurvecolor(Shape& s, Color c) override;
  void updatebordercolor(Color c, double x) override;

  // The first item of side i: i + 2 x (arc sides before i).
  std::int64_t FirstItem(const Shape& s, std::int64_t i) const;
  // The number of items of side i: 3 for an arc side, 1 otherwise.
  static std::int64_t ItemsOfSide(const Shape& s, std::int64_t i);

private:
  // The pixel offset of a document position from the drawing's place.
  BasicPoint Px(const BasicPoint& p) const;
  void Cubic(std::int64_t k, const BasicPoint& a, const BasicPoint& c1, const BasicPoint& c2,
             const BasicPoint& b);
  void Straight(std::int64_t k, const BasicPoint& a, const BasicPoint& b);
};
