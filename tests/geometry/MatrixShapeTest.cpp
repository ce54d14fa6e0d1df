// The similarities and affinities built from vertices bound to their
// supports.
#include <gtest/gtest.h>


#include "geometry/Matrix.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "shapes/Circle.h"
#include "shapes/Polygon.h"
#include "support/GeometryExpect.h"
#include "support/TestWorld.h"
#include "shapes/Droite.h"

using testgeo::ExpectMap;
using testgeo::ExpectPoint;

namespace {

class MatrixShapeTest : public TestWorld {
protected:
    Point* Pt(double x, double y) { return list.make<Point>(BasicPoint(x, y)); }
    Droite* Line(BasicPoint a, BasicPoint b) {
        Droite* l = list.make<Droite>(Pt(a.x, a.y), Pt(b.x, b.y), std::int64_t{0});
        l->createcoord();
        return l;
    }
    // A point at p lying on side 0 of s.
    Point* On(Shape* s, double x, double y) {
        Point* p = Pt(x, y);
        p->EditRare().PointSur.edit().AddObject(s);
        p->EditRare().Numside.push_back(0);
        s->SetPoint(p);
        return p;
    }
    ObjectsList list;
};

TEST_F(MatrixShapeTest, SimilarityOntoTwoBoundVertices) {
    Point* P1 = On(Line({0, 0}, {1, 0}), 0, 0);
    Point* P2 = On(Line({0, 2}, {1, 3}), 0, 2);
    const Matrix m = SimilarityMatrix(P1, P2, BasicPoint(1, 1), BasicPoint(1, 2));
    ExpectMap(m, {0.5, 1.5}, {-1.5, 0.5}, {2, 0});
    ExpectPoint(m * P1->Bpt, 2, 0);
    ExpectPoint(m * P2->Bpt, -1, 1);

    Point* Q2 = On(Line({0, 2}, {1, 2}), 0, 2);  // parallel supports
    ExpectMap(SimilarityMatrix(P1, Q2, BasicPoint(1, 1), BasicPoint(1.5, 1)), {1, 0}, {0, 1}, {0.5, 0});

    Point* free = Pt(0, 2);
    EXPECT_TRUE(SimilarityMatrix(P1, free, BasicPoint(1, 1), BasicPoint(1, 2)).Null());
    EXPECT_TRUE(SimilarityMatrix(nullptr, P2, BasicPoint(1, 1), BasicPoint(1, 2)).Null());
}

TEST_F(MatrixShapeTest, SimilarityAboutAFixedVertexKeepsTheOtherOnItsSupport) {
    Point* q1 = Pt(0, 0);
    Point* onLine = On(Line({1, 0}, {1, 5}), 1, 0);
    const Matrix m = SimilarityMatrix(BasicPoint(1, 1), BasicPoint(0, 2), q1, onLine);
    ExpectPoint(m * onLine->Bpt, 1, 1);

    Circle* c = list.make<Circle>(2, BasicPoint(0, 0));
    Point* r = Pt(2, 0);
    c->Points.push_back(r);
    c->SetPoint(r);
    c->createcoord();
    Point* onCircle = On(c, 2, 0);
    // Turned by a quarter turn and doubled, then brought back to radius 2.
    ExpectPoint(SimilarityMatrix(BasicPoint(1, 0), BasicPoint(0, 2), q1, onCircle) * onCircle->Bpt, 0, 2);

    Point* free = Pt(3, 0);
    ExpectPoint(SimilarityMatrix(BasicPoint(1, 0), BasicPoint(0, 2), q1, free) * BasicPoint(1, 0), 0, 2);
    EXPECT_TRUE(SimilarityMatrix(BasicPoint(1, 0), BasicPoint(0, 2), nullptr, free).Null());
}

TEST_F(MatrixShapeTest, AffinityOntoTwoBoundVertices) {
    const BasicPoint a(1, 0), b(0, 0), c(2, 0), d(0, 0);
    Droite* horizontal = Line({0, 1}, {5, 1});
    Point* P1 = On(horizontal, 0, 1);
    struct Case { Shape* support2; BasicPoint p2; BasicPoint v2; };
    const Case cases[] = {
        {Line({1, 0}, {1, 5}), {1, 1}, {-1, 1}},    // parallel images: a translation
        {Line({1, 0}, {1, 5}), {1, 2}, {-0.5, 1}},  // a homothety about (-2, 0)
        {horizontal, {1, 1}, {-2, 1}},              // one support: no intersection
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.p2.getString());
        Point* P2 = On(k.support2, k.p2.x, k.p2.y);
        const Matrix m = AffinityMatrix(P1, P2, a, b, c, d);
        ExpectMap(m, {2, 0}, k.v2, {0, 0});
        ExpectPoint(m * a, 2, 0);
    }
    Point* P2 = On(Line({1, 0}, {1, 5}), 1, 1);
    EXPECT_TRUE(AffinityMatrix(P1, P2, a, BasicPoint(1.005, 0), c, d).Null());
    EXPECT_TRUE(AffinityMatrix(P1, Pt(1, 1), a, b, c, d).Null());
    EXPECT_TRUE(AffinityMatrix(nullptr, P2, a, b, c, d).Null());
}

// The maps read the supports as they stand: a support whose point moved
// since its skeleton was built is met where it is now.
TEST_F(MatrixShapeTest, BoundMapsReadMovedSupportsAtOnce) {
    Droite* first = Line({0, 0}, {5, 5});
    first->Points[1]->MoveTo(BasicPoint(1, 0));
    Point* P1 = On(first, 0, 0);
    Droite* second = Line({0, 2}, {1, 7});
    second->Points[1]->MoveTo(BasicPoint(1, 3));
    Point* P2 = On(second, 0, 2);
    ExpectMap(SimilarityMatrix(P1, P2, BasicPoint(1, 1), BasicPoint(1, 2)), {0.5, 1.5}, {-1.5, 0.5}, {2, 0});

    const BasicPoint a(1, 0), b(0, 0), c(2, 0), d(0, 0);
    Droite* horizontal = Line({0, 1}, {5, 4});
    horizontal->Points[1]->MoveTo(BasicPoint(5, 1));
    Droite* vertical = Line({1, 0}, {3, 5});
    vertical->Points[1]->MoveTo(BasicPoint(1, 5));
    const Matrix m = AffinityMatrix(On(horizontal, 0, 1), On(vertical, 1, 1), a, b, c, d);
    ExpectMap(m, {2, 0}, {-1, 1}, {0, 0});
}

// The new place of a bound vertex is found on the side of its support under
// it, whichever side it was put on: here each vertex was put on one side of
// a polygon and has slid onto the next since.
class BoundMapsOnPolygonsTest : public MatrixShapeTest {
protected:
    void SetUp() override {
        MatrixShapeTest::SetUp();
        testworld::InstallCanvas();
    }
    Point* Slid(Polygon* s, BasicPoint from, BasicPoint to) {
        Point* p = Pt(from.x, from.y);
        p->PutOn(s);
        p->MoveTo(to);
        return p;
    }
    Polygon* MakePolygon(std::vector<BasicPoint> pos) { return list.make<Polygon>(nBpoint(pos)); }
};

TEST_F(BoundMapsOnPolygonsTest, TheAffinityMeetsTheSideUnderTheVertex) {
    const BasicPoint a(1, 0), b(0, 0), c(2, 0), d(0, 0);
    // Side 0 is y = 1 from (-5, 1) to (5, 1); P1 was put on side 2, y = 6.
    Polygon* band = MakePolygon({{-5, 1}, {5, 1}, {5, 6}, {-5, 6}});
    Point* P1 = Slid(band, {0, 6}, {0, 1});
    ASSERT_EQ(P1->Numside()[0], 2);
    Point* P2 = On(Line({1, 0}, {1, 5}), 1, 1);
    const Matrix m = AffinityMatrix(P1, P2, a, b, c, d);
    ExpectMap(m, {2, 0}, {-1, 1}, {0, 0});
    ExpectPoint(m * P1->Bpt, -1, 1);
}

TEST_F(BoundMapsOnPolygonsTest, TheSimilarityMeetsTheSideUnderTheVertex) {
    Circle* circle = list.make<Circle>(2, BasicPoint(0, 0));
    Point* r = Pt(3, 0);
    circle->Points.push_back(r);
    circle->SetPoint(r);
    circle->createcoord();
    Point* P1 = On(circle, 3, 0);
    // Side 3 is x = 0 from (0, 5) to (0, -5); P2 was put on side 2, y = 5.
    Polygon* square = MakePolygon({{0, -5}, {-10, -5}, {-10, 5}, {0, 5}});
    Point* P2 = Slid(square, {-5, 5}, {0, 3});
    ASSERT_EQ(P2->Numside()[0], 2);
    const Matrix m = SimilarityMatrix(P1, P2, BasicPoint(1, 1), BasicPoint(1.2, 0.9));
    ASSERT_FALSE(m.Null());
    ExpectPoint(m * BasicPoint(1, 1), 1.2, 0.9);
    EXPECT_NEAR((m * P2->Bpt).x, 0, 1e-9);
    EXPECT_NEAR((m * P1->Bpt).norme(), 3, 1e-9);
}

// Where the carried circle misses the circle the other vertex lies on, there
// is no map: the first intersection's answer then, that vertex's own place,
// would make an affinity that takes P2 off its circle.
TEST_F(MatrixShapeTest, NoAffinityWhereTheCarriedCircleMissesTheSupport) {
    auto circle = [&](BasicPoint centre, double radius) {
        Circle* k = list.make<Circle>(2, centre);
        Point* q = Pt(centre.x + radius, centre.y);
        k->Points.push_back(q);
        k->SetPoint(q);
        k->createcoord();
        return k;
    };
    const BasicPoint a(1, 0), b(0, 0), c(2, 0), d(0, 0);
    // P2's circle carried is the circle of centre (-6, 6) and radius 2,
    // 6.08 away from P1's of radius 1.
    Point* P1 = On(circle({0, 5}, 1), 0, 4);
    Point* P2 = On(circle({3, 3}, 1), 3, 2);
    EXPECT_TRUE(AffinityMatrix(P1, P2, a, b, c, d).Null());
}

}  // namespace
