#pragma once
// The drawing of a segment, line, half-line or homothety support: one
// straight segment in canvas pixels, placed at the canvas image of the
// shape's reference point, its ends given relative to that place.
#include "render/NSkull.h"

// (Final: Shape::paint counts on its update setting the colours.)
class SegSkull final : public NSkull {
public:
  // One segment from (0, 0) to (0, 0), scale 1, width 1; p is not used: the
  // first update places the drawing.
  explicit SegSkull(const BasicPoint& p);
  // Not copied: its group lists the skull's own segment.
  SegSkull(const SegSkull&) = delete;
  SegSkull& operator=(const SegSkull&) = delete;

  // The segment alone, in its own colour and width, at the skull's place.
  void paint(Graphics& g) override;
  // Colours and width from the shape (as fixecouleurs and fixeepaisseurs
  // set them), then the segment: for a line from its
  // first drawn end to its second about its midpoint; for a homothety
  // support from its second point to its third about its first.
  void update(Shape& s) override;
  void updatebordercolor(Color c, double x) override;
  void updateborderwidth(double w) override;
  void updatecurvecolor(Shape& s, Color c) override;

private:
  // The one segment, held in the skull itself, which its group lists
  // without owning it (nothing replaces it): one block for a segment's
  // whole drawing, and a paint reads it without the group's list.
  CurveShape seg_{0, 0, 0, 0};
};
