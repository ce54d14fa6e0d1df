#pragma once
// A current document on an 800 x 600 canvas at one pixel a unit (origin at
// the centre, y up), with builders of points, segments, polygons, circles
// and arcs whose drawings are made here, and a headless surface that
// records its drawing calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Configuration.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "geometry/nBpoint.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "platform/CurveShape.h"
#include "platform/Raster.h"
#include "render/ArcSkull.h"
#include "render/CustomCanvas1.h"
#include "render/LSkull.h"
#include "shapes/Arc.h"
#include "shapes/Circle.h"
#include "shapes/Droite.h"
#include "shapes/Polygon.h"
#include "support/TestWorld.h"

class RenderWorld : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    testworld::InstallCanvas(800, 600, 1);
    doc = &testworld::NewDocument();
  }
  ObjectsList& list() { return doc->TheObjects; }
  Point* Pt(double x, double y) { return list().make<Point>(BasicPoint(x, y)); }
  Droite* Seg(BasicPoint a, BasicPoint b) {
    auto* d = list().make<Droite>(Pt(a.x, a.y), Pt(b.x, b.y), std::int64_t{2});
    doc->Addshape(d);
    return d;
  }
  // A polygon drawn by a polygon drawing of one curve per side.
  Polygon* Poly(const std::vector<BasicPoint>& v) {
    auto* g = list().make<Polygon>(nBpoint(v));
    doc->Addshape(g);
    Drawing(*g, g->npts);
    return g;
  }
  // Gives s a polygon drawing of n curves at its first vertex.
  LSkull& Drawing(Shape& s, std::int64_t n) {
    auto k = std::make_shared<LSkull>(n, s.Points.empty() ? BasicPoint(0, 0) : s.Points[0]->Bpt);
    k->skullof = &s;
    s.nsk = k;
    return *k;
  }
  LSkull& L(Shape& s) { return static_cast<LSkull&>(*s.nsk); }
  Circle* Circ(BasicPoint c, BasicPoint r) {
    auto* k = list().make<Circle>(std::vector<Point*>{Pt(c.x, c.y), Pt(r.x, r.y)});
    doc->Addshape(k);
    ArcDrawing(*k);
    return k;
  }
  Arc* MakeArc(BasicPoint c, BasicPoint a, BasicPoint b) {
    auto* k = list().make<Arc>(Pt(c.x, c.y), Pt(a.x, a.y), Pt(b.x, b.y));
    doc->Addshape(k);
    ArcDrawing(*k);
    return k;
  }
  ArcSkull& ArcDrawing(Shape& s) {
    auto k = std::make_shared<ArcSkull>(s.Points[0]->Bpt);
    k->skullof = &s;
    s.nsk = k;
    s.coord->CreateExtreAndCtrlPoints(s.Ori);
    return *k;
  }
  // The canvas pixel of a document point.
  static BasicPoint Px(BasicPoint p) { return *Globals::can->transform(p); }
  static std::size_t CountRecords(const Raster& r, const std::string& prefix) {
    return static_cast<std::size_t>(std::count_if(r.Records().begin(), r.Records().end(), [&](const std::string& s) {
      return s.rfind(prefix, 0) == 0;
    }));
  }

  WindContent* doc = nullptr;
  Raster g{800, 600};
};

// Start, end and control points of a curve, for comparisons.
inline void ExpectCurve(const CurveShape* c, BasicPoint from, BasicPoint to) {
  ASSERT_NE(c, nullptr);
  EXPECT_NEAR(c->X(), from.x, 1e-3);
  EXPECT_NEAR(c->Y(), from.y, 1e-3);
  EXPECT_NEAR(c->X2(), to.x, 1e-3);
  EXPECT_NEAR(c->Y2(), to.y, 1e-3);
}
