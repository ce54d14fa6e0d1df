// Maps that reach into shapes: moving a shape's points by a map, and the
// similarities and affinities built from vertices bound to their supports.
#include <gtest/gtest.h>

#include <stdexcept>

#include "geometry/Matrix.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "shapes/Circle.h"
#include "support/FakeShapes.h"
#include "support/GeometryExpect.h"
#include "support/TestWorld.h"

using testgeo::ExpectMap;
using testgeo::ExpectPoint;

namespace {

// Records where its vertices stood each time its move ended.
class MovedChain : public fakes::Chain {
public:
    using fakes::Chain::Chain;
    std::vector<std::vector<BasicPoint>> ends;
    void EndMove() override {
        std::vector<BasicPoint> at;
        for (Point* p : Points) at.push_back(p->Bpt);
        ends.push_back(at);
    }
};

class MatrixShapeTest : public TestWorld {
protected:
    Point* Pt(double x, double y) { return list.make<Point>(BasicPoint(x, y)); }
    fakes::Line* Line(BasicPoint a, BasicPoint b) {
        fakes::Line* l = list.make<fakes::Line>(Pt(a.x, a.y), Pt(b.x, b.y), 0);
        l->createcoord();
        return l;
    }
    // A point at p lying on side 0 of s.
    Point* On(Shape* s, double x, double y) {
        Point* p = Pt(x, y);
        p->PointSur->AddObject(s);
        p->Numside.push_back(0);
        s->SetPoint(p);
        return p;
    }
    MovedChain* Triangle(BasicPoint a, BasicPoint b, BasicPoint c) {
        return list.make<MovedChain>(std::vector<Point*>{Pt(a.x, a.y), Pt(b.x, b.y), Pt(c.x, c.y)});
    }
    ObjectsList list;
};

TEST_F(MatrixShapeTest, AppliquerMovesTheTargetsVerticesOntoTheImagesThenEndsTheMove) {
    MovedChain* source = Triangle({0, 0}, {1, 0}, {0, 1});
    MovedChain* target = Triangle({5, 5}, {6, 6}, {7, 7});
    Point* extra = Pt(9, 9);
    target->SetPoint(extra);  // a point lying on the target: not moved
    const Matrix t = Translationmatrix({1, 2});
    t.Appliquer(*source, *target);
    ASSERT_EQ(target->ends.size(), 1u);
    const std::vector<BasicPoint> expected{{1, 2}, {2, 2}, {1, 3}};
    for (std::size_t i = 0; i < 3; ++i) {
        ExpectPoint(target->ends[0][i], expected[i].x, expected[i].y);
        EXPECT_TRUE(target->Points[i]->Modified);
    }
    ExpectPoint(extra->Bpt, 9, 9);
    EXPECT_FALSE(extra->Modified);
    ExpectPoint(source->Points[1]->Bpt, 1, 0);

    Point* p = Pt(3, 3);
    t.Appliquer(*source->Points[1], *p);
    ExpectPoint(p->Bpt, 2, 2);
    EXPECT_TRUE(p->Modified);
}

TEST_F(MatrixShapeTest, AppliquerRefusesMismatchedShapesWithoutMovingAnything) {
    MovedChain* source = Triangle({0, 0}, {1, 0}, {0, 1});
    MovedChain* pair = list.make<MovedChain>(std::vector<Point*>{Pt(5, 5), Pt(6, 6)});
    const Matrix t = Translationmatrix({1, 2});
    EXPECT_THROW(t.Appliquer(*source, *pair), std::out_of_range);
    ExpectPoint(pair->Points[0]->Bpt, 5, 5);
    EXPECT_TRUE(pair->ends.empty());
    Point* p = Pt(3, 3);
    EXPECT_THROW(t.Appliquer(*source, *p), std::logic_error);
    EXPECT_THROW(Matrix(MatrixKind::Plain).Appliquer(*source, *source), std::logic_error);
}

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
    fakes::Line* horizontal = Line({0, 1}, {5, 1});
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

}  // namespace
