#pragma once
// A current document on a canvas at one pixel a unit, with builders of the
// axes, points, segments and polygons filed in it, and a clock the test
// sets.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/WindContent.h"
#include "geometry/TriBPoint.h"
#include "geometry/nBpoint.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "shapes/Droite.h"
#include "shapes/Polygon.h"
#include "shapes/Repere.h"
#include "support/TestWorld.h"

// A document whose clock says what the test wants.
class ClockedDocument : public WindContent {
public:
  LocalTime now{17, 12, 2026, 14, 7};
  LocalTime Now() const override { return now; }
};

class DocumentWorld : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    testworld::InstallCanvas(800, 600, 1);
    Globals::CurrentContent = nullptr;
    owned_ = std::make_unique<ClockedDocument>();
    doc = owned_.get();
    Globals::CurrentContent = doc;
  }
  void TearDown() override {
    Globals::CurrentContent = nullptr;
    owned_.reset();
    TestWorld::TearDown();
  }

  ObjectsList& list() { return doc->TheObjects; }
  // The axes as the document's first object, identifier 0.
  Repere* Axes() {
    list().SetId(-1);
    Repere* r = list().make<Repere>();
    doc->Addshape(r);
    return r;
  }
  Point* Pt(double x = 0, double y = 0) {
    Point* p = list().make<Point>(BasicPoint(x, y));
    doc->Addshape(p);
    return p;
  }
  // A segment on two points of its own, filed with its points tidied away.
  Droite* Segment(BasicPoint a, BasicPoint b) {
    Droite* d = list().make<Droite>(list().make<Point>(a), list().make<Point>(b), std::int64_t{2});
    doc->Addshape(d);
    return d;
  }
  Polygon* Poly(const std::vector<BasicPoint>& vertices) {
    auto* g = list().make<Polygon>(nBpoint(vertices));
    doc->Addshape(g);
    return g;
  }
  std::vector<std::int64_t> Ids(std::initializer_list<Shape*> shapes) {
    std::vector<std::int64_t> v;
    for (Shape* s : shapes) v.push_back(s->id);
    return v;
  }

  ClockedDocument* doc = nullptr;

private:
  std::unique_ptr<ClockedDocument> owned_;
};
