#pragma once
// A current document on a canvas of 800 x 600 pixels at one pixel a unit,
// with builders of points and of small shapes filed in it.
#include <vector>

#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "support/FakeShapes.h"
#include "support/TestWorld.h"
#include "shapes/Droite.h"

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
    WindContent* doc = nullptr;
};
