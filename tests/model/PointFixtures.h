#pragma once
// A current document on a canvas of 800 x 600 pixels at one pixel a unit
// (the magnetic distance is 8 units, a unit is a pixel), with builders of
// points and of small shapes filed in it.
#include <cstdint>
#include <vector>

#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "support/FakeShapes.h"
#include "support/TestWorld.h"
#include "geometry/nBpoint.h"
#include "shapes/Circle.h"
#include "shapes/Droite.h"
#include "shapes/Polygon.h"
#include "shapes/Repere.h"

class PointWorld : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        testworld::InstallCanvas(800, 600, 1);
        doc = &testworld::NewDocument();
    }
    ObjectsList& list() { return doc->TheObjects; }
    Point* Pt(double x = 0, double y = 0) { return list().make<Point>(BasicPoint(x, y)); }
    Droite* Seg(Point* a, Point* b) {
        auto* s = list().make<Droite>(a, b, std::int64_t{2});
        doc->Addshape(s);
        return s;
    }
    fakes::Polygon* Tri(Point* a, Point* b, Point* c) {
        auto* t = list().make<fakes::Polygon>(std::vector<Point*>{a, b, c});
        doc->Addshape(t);
        return t;
    }
    // A line (kind 0), half-line (1) or segment (2) on new points.
    Droite* Line(BasicPoint a, BasicPoint b, std::int64_t kind) {
        auto* d = list().make<Droite>(Pt(a.x, a.y), Pt(b.x, b.y), kind);
        doc->Addshape(d);
        return d;
    }
    // A polygon on new points at the given places.
    ::Polygon* Poly(const std::vector<BasicPoint>& vertices) {
        auto* g = list().make<::Polygon>(nBpoint(vertices));
        doc->Addshape(g);
        return g;
    }
    // The circle of centre c through r, in orientation ori.
    Circle* Circ(BasicPoint c, BasicPoint r, std::int64_t ori = 1) {
        auto* k = list().make<Circle>(std::vector<Point*>{Pt(c.x, c.y), Pt(r.x, r.y)});
        k->Ori = ori;
        doc->Addshape(k);
        return k;
    }
    // The document's axes as its first object, the entry at the back of the
    // drawing order.
    Repere* Axes() {
        auto* r = list().make<Repere>();
        doc->Addshape(r);
        return r;
    }
    WindContent* doc = nullptr;
};
