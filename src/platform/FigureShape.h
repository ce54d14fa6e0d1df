#pragma once
// A figure: an ordered list of curves whose points are offsets from the
// figure's position.  Drawn whole, the curves are joined end to end into one
// closed outline, stroked in the figure's border settings and filled in its
// fill settings; each curve can also be drawn alone (Item(i) with
// Graphics::DrawObject), in its own settings.
//
// Items are shared: a drawing keeps pointers to its curves and changes them
// in place between paints; Item(i) stays valid while the figure holds it.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/CurveShape.h"
#include "platform/Object2D.h"

class FigureShape : public Object2D {
public:
  FigureShape() = default;

  int Count() const { return static_cast<int>(items_.size()); }
  // nullptr when i is out of range.
  CurveShape* Item(int i) const;
  // Replaces item i (nothing when i is out of range or c is null).
  void Item(int i, std::shared_ptr<CurveShape> c);
  std::shared_ptr<CurveShape> ItemShared(int i) const;

  // Appends c (ignored when null).
  void Append(std::shared_ptr<CurveShape> c);
  // Inserts c before item i (i clamped to 0..Count).
  void Insert(int i, std::shared_ptr<CurveShape> c);
  // Removes item i (nothing when out of range), or the item c.
  void Remove(int i);
  void Remove(const CurveShape* c);

  // New curves appended and returned: a straight one, a quadratic through
  // (cx, cy), a cubic through (cx1, cy1) and (cx2, cy2).
  CurveShape* AddLine(float x1, float y1, float x2, float y2);
  CurveShape* AddQuad(float x1, float y1, float cx, float cy, float x2, float y2);
  CurveShape* AddCubic(float x1, float y1, float cx1, float cy1, float cx2, float cy2,
                       float x2, float y2);

  void Render(Graphics& g, const Affine2D& place) const override;
  const char* KindName() const override { return "FigureShape"; }

private:
  std::vector<std::shared_ptr<CurveShape>> items_;
};
