#pragma once
// The retained drawing of a shape made of line and curve segments, kept in
// canvas pixels: where it stands, which shape it draws, and the colours and
// widths that the shape's state gives it.  The shape owns it (its nsk) and
// refreshes it from its own coordinates before each drawing.
#include "geometry/BasicPoint.h"
#include "platform/Color.h"
#include "platform/FigureShape.h"

class Graphics;
class Shape;

class NSkull : public FigureShape {
public:
  // Placed at the canvas image of the document position p (at p itself
  // without a canvas view); no item yet.
  explicit NSkull(const BasicPoint& p);
  NSkull() = default;
  ~NSkull() override = default;

  // The canvas position given at construction.
  BasicPoint ref;
  // The shape whose drawing this is.
  Shape* skullof = nullptr;

  // Border colour from the shape's state: hidden, highlighted, in
  // construction, traced, or its own; the fill is always the shape's.
  virtual void fixecouleurs(Shape& s);
  // The shape's width, 1.5 times while it is built or selected and not
  // traced.
  virtual void fixeepaisseurs(Shape& s);
  // Draws the skull; nothing here.
  virtual void paint(Graphics& g);
  // Moves the skull to the canvas position p.
  virtual void update(const BasicPoint& p);
  // Rebuilds the drawing from the shape; nothing here.
  virtual void update(Shape& s);
  virtual void updatebordercolor(Color c, double x);
  virtual void updateborderwidth(double w);
  // The colour of the segments a segment skull draws.
  virtual void updatecurvecolor(Shape& s, Color c);
  virtual void updatefillcolor(Color c, double x);
};
