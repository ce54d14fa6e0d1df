#pragma once
// The retained drawing of a shape made of line and curve segments, kept in
// canvas pixels: where it stands, which shape it draws, and the colours and
// widths that the shape's state gives it.  The shape owns it (its nsk) and
// refreshes it from its own coordinates before each drawing.
#include <cstdint>

#include "geometry/BasicPoint.h"
#include "platform/Color.h"
#include "platform/FigureShape.h"
#include "render/Couleur.h"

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
  // The border colour fixecouleurs gives and the width fixeepaisseurs gives.
  static Color CurveColour(const Shape& s);
  static double CurveWidth(const Shape& s);
  // A vertex was inserted at index i; nothing here.
  virtual void InsertPoint(const BasicPoint& p, std::int64_t i);
  // Moves the skull to the canvas image of s's first vertex and paints it.
  virtual void oldpaint(Shape& s, Graphics& g);
  // Draws the skull; nothing here.
  virtual void paint(Graphics& g);
  // Every item alone in colour c, after a refresh from skullof unless a
  // flip is being animated.
  virtual void paint(Graphics& g, const Couleur& c);
  // Side i alone, w times as wide, in colour c; nothing here.
  virtual void paintside(Graphics& g, std::int64_t i, double w, const Couleur& c);
  // Vertex i was removed; nothing here.
  virtual void removepoint(std::int64_t i);
  // Moves the skull to the canvas position p; ref stays.
  virtual void update(const BasicPoint& p);
  // Rebuilds the drawing from the shape; nothing here.
  virtual void update(Shape& s);
  virtual void updatebordercolor(Color c, double x);
  virtual void updateborderwidth(double w);
  // Control point i moved; nothing here.
  virtual void updatectrl(std::int64_t i, const BasicPoint& p);
  // The colour of the segments an arc or segment skull draws; nothing here.
  virtual void updatecurvecolor(Shape& s, Color c);
  // End i moved; nothing here.
  virtual void updateextre(std::int64_t i, const BasicPoint& p);
  virtual void updatefillcolor(Color c, double x);
  virtual void updaterotation(double a);
  virtual void updatesize(double k);
  // Vertex i moved; nothing here.
  virtual void updatesommet(std::int64_t i, const BasicPoint& p);

  // The canvas image of a document point (the point itself without a view).
  static BasicPoint CanvasPoint(const BasicPoint& p);
  // The canvas image of a document vector (the vector itself without a view).
  static BasicPoint CanvasVector(const BasicPoint& v);
  // An animation or replay timer runs.
  static bool AnimationRuns();
  // The current operation is a flip and its animation runs: skulls keep
  // the geometry they have.
  static bool FlipAnimated();
};
