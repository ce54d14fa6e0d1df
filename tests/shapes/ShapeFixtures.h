#pragma once
// A current document on a canvas at one pixel a unit (so the magnetic
// distance is 8 units), with builders of points, lines and polygons filed
// in it.
#include <cmath>
#include <memory>
#include <vector>

#include "document/WindContent.h"
#include "geometry/nBpoint.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "platform/Graphics.h"
#include "platform/Platform.h"
#include "shapes/Droite.h"
#include "shapes/Polygon.h"
#include "support/TestWorld.h"

class ShapeWorld : public TestWorld {
protected:
    // The canvas runs from -w/2 to w/2 and -h/2 to h/2 in document units.
    void SetUp() override { SetUpWorld(800, 600); }
    void SetUpWorld(int w, int h) {
        TestWorld::SetUp();
        testworld::InstallCanvas(w, h, 1);
        doc = &testworld::NewDocument();
    }
    ObjectsList& list() { return doc->TheObjects; }
    Point* Pt(double x = 0, double y = 0) { return list().make<Point>(BasicPoint(x, y)); }
    Droite* Line(BasicPoint a, BasicPoint b, std::int64_t kind = 2) {
        return list().make<Droite>(Pt(a.x, a.y), Pt(b.x, b.y), kind);
    }
    Polygon* Poly(const std::vector<BasicPoint>& vertices) {
        auto* g = list().make<Polygon>(nBpoint(vertices));
        doc->Addshape(g);
        return g;
    }
    // A regular polygon of n vertices about the origin.
    Polygon* Regular(int n, double r = 50) {
        std::vector<BasicPoint> v;
        for (int i = 0; i < n; ++i) v.emplace_back(r * std::cos(TwoPi * i / n), r * std::sin(TwoPi * i / n));
        return Poly(v);
    }
    std::unique_ptr<Graphics> Surface() { return Platform::Current().NewSurface(800, 600); }

    WindContent* doc = nullptr;
};
