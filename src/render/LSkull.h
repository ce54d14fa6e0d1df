#pragma once
// The drawing of a polygon, a chain of straight and arc sides, a band or an
// angular sector: one curve per straight side and three cubic curves per arc
// side (its three thirds), kept in canvas pixels as offsets from the canvas
// image of the shape's gravity centre, so that every side carries its own
// colour, opacity and width and can be drawn alone.
//
// Curves: a polygon's sides in order (side n starts at GetSide(n)); a band
// four line curves over its clipped outline (curves 0 and 2 on its
// parallels); a sector five curves over its clipped outline (curve 0 and 4
// its half-lines, 1 to 3 the thirds of its arc).
#include <cstdint>

#include "render/NSkull.h"

class CurveShape;
class nBpoint;
class StdPolygonSpecifications;

class LSkull : public NSkull {
public:
  // n straight curves at the canvas image of the document point p.
  LSkull(std::int64_t n, const BasicPoint& p);
  // A standard polygon laid out from its turn angles and side lengths, at
  // the origin, turned by its first angle.
  explicit LSkull(const StdPolygonSpecifications& spec);
  // Like LSkull(n, p), then curve orders from s's sides and no fill.
  LSkull(std::int64_t n, const BasicPoint& p, Shape& s);

  // Fill and side colours and opacities from the shape's state, side by
  // side.
  void fixecouleurs(Shape& s) override;
  // Side widths from the shape's state.
  void fixeepaisseurs(Shape& s) override;
  // The fill (when it shows) without a stroke, then the outline curve by
  // curve; a sector's closing arc is never stroked.
  void paint(Graphics& g) override;
  using NSkull::paint;
  // Side n alone, f times the figure's border width, in the colours its
  // curves have (c is not applied).
  void paintside(Graphics& g, std::int64_t n, double f, const Couleur& c) override;
  // Position and every curve from the shape's skeleton.
  void update(Shape& s) override;
  using NSkull::update;

  // Appends kind 0: one line curve, 1: three cubic curves, 2: one cubic
  // curve; nothing for another kind.
  void addcurve(std::int64_t kind);
  // One side more while a polygon is drawn with the mouse: v is the new
  // vertex's offset from the first.
  void addpoint(const BasicPoint& v);
  // Arc side n's thirds, into the skeleton's extre and ctrl.
  void ComputeExtreCtrl(std::int64_t n, nBpoint& sk);
  // Curves straight through sk's positions as they are, the last one left
  // out.
  void ComputeSkull(const nBpoint& sk);
  CurveShape* GetCurve(std::int64_t i) const;
  // The index of side n's first curve.
  std::int64_t GetSide(std::int64_t n) const;
  // The transformation support drawn in colour c: curve i alone below kind
  // 7 (none for i = -1), every curve 1.5 times as wide from kind 7 on.
  void paint(Graphics& g, std::int64_t i, const Couleur& c, std::int64_t kind);
  // Makes the three curves of every arc side cubic.
  void PositionnerCotesCourbes();
  // The refresh of a band from its clipped outline.
  void updateBande(Shape& b, const nBpoint& outline);
  // Side n of s gets border colour c and opacity op.
  void updatecurvecolor(Shape& s, std::int64_t n, Color c, double op);
  using NSkull::updatecurvecolor;
  // Side n of s gets border width w.
  void updatecurvewidth(Shape& s, std::int64_t n, double w);
  // The refresh of a sector from its clipped outline.
  void UpdateSecteur(Shape& s, nBpoint& outline);
  // The curves of side n of coord, as offsets from the document point ref.
  void updateside(std::int64_t n, const nBpoint& coord, const BasicPoint& ref);
  // Curve i as side i of the band outline coord.
  void updatesideBande(std::int64_t i, const nBpoint& coord, const BasicPoint& ref);
  // Side n stroked in col or in its own colour, at opacity percent.
  void updatesidecolor(Shape& s, std::int64_t n, Color col, std::int64_t opacity);
  // Part 0 (first half-line), 1 (arc) or 2 (second half-line) of the sector
  // outline coord; nothing for another part.
  void UpdateSideSecteur(std::int64_t part, const nBpoint& coord, const BasicPoint& ref);

private:
  // The same as their public forms, given side n's first curve k (or c) and
  // arc ordinal d, which a pass over every side keeps as it goes.
  void ComputeExtreCtrl(std::int64_t n, std::int64_t d, nBpoint& sk);
  void updateside(std::int64_t n, std::int64_t c, std::int64_t d, const nBpoint& coord, const BasicPoint& ref);
  void updatesidecolor(Shape& s, std::int64_t n, std::int64_t k, Color col, std::int64_t opacity);
  void updatecurvecolor(Shape& s, std::int64_t n, std::int64_t k, Color c, double op);
  // The curves of side n, whose first is k: three for an arc side, else one.
  template <class F>
  void ForSideCurves(Shape& s, std::int64_t n, std::int64_t k, F f);
};
