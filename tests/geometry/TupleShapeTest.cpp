// Skeletons built from shapes, the affinity of a six-point tuple, and the
// loops of a crossed polygon filed in the document.
#include <gtest/gtest.h>

#include "document/WindContent.h"
#include "geometry/BiBPoint.h"
#include "geometry/Matrix.h"
#include "geometry/TriBPoint.h"
#include "geometry/nBpoint.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "shapes/Polygon.h"
#include "support/FakeShapes.h"
#include "support/GeometryExpect.h"
#include "support/TestWorld.h"

using testgeo::ExpectMap;
using testgeo::ExpectPoint;

namespace {

// Checks how skeletons are built from model shapes, and what a crossed polygon leaves in a
// document. The first two tests make points and chains in the fixture's list, hand them to
// nBpoint, BiBPoint or TriBPoint, and read back the positions and the sizes of the arc arrays. The
// affinity test needs bare coordinates only. The last test works on a document, and its calls
// build on one another: the counts taken after the first filing are the reference for the later
// ones.
class TupleShapeTest : public TestWorld {
protected:
    // The pointers are not owned by the caller and follow the order of the list, which the checks
    // on loops[0] and loops[1] depend on.
    static std::vector<Polygon*> Polygons(const ObjectsList& l) {
        std::vector<Polygon*> found;
        for (std::int64_t i = 0; i < l.count(); ++i)
            if (auto* pg = dynamic_cast<Polygon*>(l.item(i))) found.push_back(pg);
        return found;
    }
    Point* Pt(double x, double y) { return list.make<Point>(BasicPoint(x, y)); }
    fakes::Chain* Chain(std::vector<Point*> v) { return list.make<fakes::Chain>(std::move(v)); }
    ObjectsList list;
};

TEST_F(TupleShapeTest, SkeletonsOfShapesTakeTheVertexPositions) {
    Point* p = Pt(3, 4);
    const nBpoint ofPoint(*p);
    ASSERT_EQ(ofPoint.Taille(), 1);
    ExpectPoint(ofPoint.Tab[0], 3, 4);

    fakes::Chain* five = Chain({Pt(0, 0), Pt(1, 0), Pt(2, 1), Pt(1, 2), Pt(0, 1)});
    nBpoint skeleton(*five);
    EXPECT_EQ(skeleton.Taille(), 5);
    ExpectPoint(skeleton.Tab[2], 2, 1);
    EXPECT_EQ(skeleton.curved, std::vector<std::int64_t>(5, 0));
    EXPECT_EQ(skeleton.centres.size(), 5u);
    EXPECT_TRUE(skeleton.extre.empty());
    // Room for arc data follows narcs: two arcs give 2 * 2 = 4 extremities and 2 * 6 = 12 control
    // points.
    five->narcs = 2;
    const nBpoint curved(*five);
    EXPECT_EQ(curved.extre.size(), 4u);
    EXPECT_EQ(curved.ctrl.size(), 12u);

    fakes::Chain* two = Chain({Pt(0, 0), Pt(8, 0)});
    const BiBPoint pair(*two);
    ExpectPoint(pair.Second(), 8, 0);
    EXPECT_EQ(pair.extre.size(), 2u);
    EXPECT_EQ(pair.ctrl.size(), 6u);
    EXPECT_EQ(pair.curved, std::vector<std::int64_t>{0});
    EXPECT_EQ(pair.longueur, 0);
    // Three vertices do not make a pair: the result is empty rather than cut to the first two.
    const BiBPoint none(*Chain({Pt(0, 0), Pt(1, 0), Pt(0, 1)}));
    EXPECT_EQ(none.Taille(), 0);
    EXPECT_TRUE(none.ctrl.empty());
}

TEST_F(TupleShapeTest, ArcTripleOfAShapeKeepsItsEndsIdentity) {
    const TriBPoint arc(*Chain({Pt(0, 0), Pt(1, 0), Pt(0, 1)}));
    EXPECT_EQ(arc.ori, 1);
    EXPECT_EQ(arc.extre.size(), 2u);
    EXPECT_EQ(arc.ctrl.size(), 6u);
    EXPECT_FALSE(arc.SameEnds);
    ExpectPoint(arc.Subdiv(1, 2, 1), std::sqrt(0.5), std::sqrt(0.5));

    Point* end = Pt(1, 0);
    // Passing the same Point object twice makes the arc a full turn, so step 2 of 4 from (1, 0) is
    // half a circle further, at (-1, 0).
    const TriBPoint whole(*Chain({Pt(0, 0), end, end}));
    EXPECT_TRUE(whole.SameEnds);
    ExpectPoint(whole.Subdiv(1, 4, 2), -1, 0);
    // Two points at one place are two ends: no turn at all.
    const TriBPoint twin(*Chain({Pt(0, 0), Pt(1, 0), Pt(1, 0)}));
    ExpectPoint(twin.Subdiv(1, 4, 2), 1, 0);
}

TEST_F(TupleShapeTest, AffinityOfSixPointsSendsTheFirstThreeOntoTheLastThreeReversed) {
    const nBpoint six(std::vector<BasicPoint>{{0, 0}, {1, 0}, {0, 1}, {1, 4}, {3, 1}, {1, 1}});
    const Matrix m = six.AffinityMatrix();
    // Entry 0 goes to entry 5, 1 to 4 and 2 to 3: (1, 0) lands on (1, 1) + (2, 0) = (3, 1), and
    // (0, 1) on (1, 1) + (0, 3) = (1, 4).
    ExpectMap(m, {2, 0}, {0, 3}, {1, 1});
    EXPECT_TRUE(nBpoint(std::vector<BasicPoint>{{0, 0}, {1, 0}, {0, 1}, {1, 4}, {3, 1}}).AffinityMatrix().Null());
}

TEST_F(TupleShapeTest, LoopsOfACrossedPolygonAreFiledOnceWhenAsked) {
    WindContent& doc = testworld::NewDocument();
    nBpoint bowTie(std::vector<BasicPoint>{{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    // The crossing at (1, 1) leaves two triangles of area 1 each; with false, their sum is
    // returned but no polygon is filed.
    EXPECT_NEAR(bowTie.airearithpolygon(false, &doc), 2, 1e-9);
    EXPECT_TRUE(Polygons(doc.TheObjects).empty());
    EXPECT_FALSE(bowTie.decomp);

    EXPECT_NEAR(bowTie.airearithpolygon(true, &doc), 2, 1e-9);
    const std::vector<Polygon*> loops = Polygons(doc.TheObjects);
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_TRUE(bowTie.decomp);
    const std::int64_t filed = doc.TheObjects.count();
    const std::size_t planes = doc.plans.size();
    Polygon* first = loops[0];
    ASSERT_EQ(first->npts, 3);
    ExpectPoint(first->Points[0]->Bpt, 0, 0);
    ExpectPoint(first->Points[1]->Bpt, 1, 1);
    ExpectPoint(first->Points[2]->Bpt, 0, 2);
    EXPECT_EQ(first->fam, 6);
    // The skeleton itself is not changed.
    EXPECT_EQ(bowTie.Taille(), 4);

    ExpectPoint(loops[1]->Points[0]->Bpt, 1, 1);
    EXPECT_EQ(loops[1]->npts, 3);

    // decomp is already set by the previous call, so the area is computed again while the shapes
    // and planes stay as they were.
    EXPECT_NEAR(bowTie.airearithpolygon(true, &doc), 2, 1e-9);
    EXPECT_EQ(doc.TheObjects.count(), filed);
    EXPECT_EQ(doc.plans.size(), planes);

    // A polygon that does not cross itself adds nothing.
    nBpoint square(std::vector<BasicPoint>{{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    EXPECT_NEAR(square.airearithpolygon(true, &doc), 4, 1e-9);
    EXPECT_EQ(doc.TheObjects.count(), filed);
    EXPECT_FALSE(square.decomp);
}

}  // namespace
