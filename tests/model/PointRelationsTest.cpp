// What a point answers about its shapes and about another point, and the
// image vertex of a homothety support kept on its line.
#include <gtest/gtest.h>

#include "model/ConstructionCodes.h"
#include "model/DeformationKinds.h"
#include "model/PointFixtures.h"
#include "shapes/Supphom.h"
#include "support/GeometryExpect.h"

namespace {

using testgeo::ExpectPoint;

class PointRelations : public PointWorld {
protected:
    // Each vertex gets the new shape among its parents, in creation order, and the tests below
    // rely on that order. Without kinds the shape claims no class of its own.
    fakes::Kinded* Shaped(std::vector<Point*> vs, std::vector<ShapeKind> kinds = {}) {
        return list().make<fakes::Kinded>(std::move(vs), std::move(kinds));
    }
};

// With no parents the three "all" questions hold vacuously, but allparentsnonpointed does not: it
// needs at least one shape that has the point as a vertex.
TEST_F(PointRelations, APointWithoutParents) {
    Point* p = Pt(0, 0);
    EXPECT_TRUE(p->allparentsinvalid());
    EXPECT_TRUE(p->allparentsqcq());
    EXPECT_TRUE(p->allparentsyounger());
    EXPECT_FALSE(p->allparentsnonpointed());
    EXPECT_FALSE(p->IsCommonPoint());
    EXPECT_FALSE(p->HasStdParent());
    EXPECT_FALSE(p->IsPointOnCube());
    EXPECT_FALSE(p->ispointofarc());
    EXPECT_EQ(p->IsCenterOfACircle(), nullptr);
}

TEST_F(PointRelations, ParentsOfWhichThePointIsAVertexOrOnWhichItLies) {
    Droite* support = Line({-10, 0}, {10, 0}, 2);
    // The support is nonpointed and General, so the false answer of allparentsnonpointed below can
    // only come from p not being one of its vertices.
    support->nonpointed = true;
    support->Auto = DeformationKind::General;
    Point* p = Pt(0, 0);
    p->PutOn(support);
    // Only on shapes: no vertex parent.
    EXPECT_FALSE(p->allparentsnonpointed());
    EXPECT_TRUE(p->allparentsqcq());
    EXPECT_FALSE(p->IsCommonPoint());
    // The support existed before the point.
    EXPECT_FALSE(p->allparentsyounger());
    auto* general = Shaped({p});
    general->Auto = DeformationKind::General;
    auto* similar = Shaped({p});
    similar->Auto = DeformationKind::Similarity;
    EXPECT_TRUE(p->IsCommonPoint());
    // The odd start value shows whether the call writes n. Support, general and similar became
    // parents in that order, so the 2 expected below matches the place of similar counted from 0.
    // For q, which has no such parent, n keeps its -7.
    std::int64_t n = -7;
    EXPECT_TRUE(p->HasAutoSimParent(n));
    EXPECT_EQ(n, 2);
    EXPECT_FALSE(p->allparentsqcq());
    // One invalid parent out of three is not enough for allparentsinvalid, and an invalid shape
    // still counts as a parent for IsChildOf.
    similar->Invalid = true;
    EXPECT_FALSE(p->allparentsinvalid());
    EXPECT_TRUE(p->IsChildOf(similar));
    EXPECT_FALSE(p->IsChildOf(Line({0, 5}, {1, 5}, 0)));

    Point* q = Pt(3, 3);
    // This shape is made after q, the reverse of the support above, so allparentsyounger holds.
    Shaped({q})->Auto = DeformationKind::General;
    n = -7;
    EXPECT_FALSE(q->HasAutoSimParent(n));
    EXPECT_EQ(n, -7);
    EXPECT_TRUE(q->allparentsyounger());
}

TEST_F(PointRelations, RolesInCirclesArcsAndCubes) {
    Point* c = Pt(0, 0);
    Point* start = Pt(5, 0);
    Point* end = Pt(0, 5);
    Circle* first = Circ({50, 50}, {60, 50});
    // Vertex 0 is the centre and vertices 1 and 2 are the ends, so the index reported for end is
    // 2.
    auto* arc = Shaped({c, start, end}, {ShapeKind::Arc, ShapeKind::Circle});
    EXPECT_EQ(first->Points[0]->IsCenterOfACircle(), first);
    EXPECT_EQ(first->Points[1]->IsCenterOfACircle(), nullptr);

    // Two failures are told apart by n. The centre belongs to an arc without being an end, so n
    // becomes -1; a point with no arc at all leaves n at 9.
    std::int64_t n = 9;
    Shape* a = nullptr;
    EXPECT_FALSE(c->isextremityofarc(n, a));
    EXPECT_EQ(n, -1);
    EXPECT_EQ(a, nullptr);
    EXPECT_TRUE(end->isextremityofarc(n, a));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(a, arc);
    n = 9;
    EXPECT_FALSE(Pt(1, 1)->isextremityofarc(n, a));
    EXPECT_EQ(n, 9);
    // The centre counts as a point of the arc although it is not an extremity.
    EXPECT_TRUE(c->ispointofarc());

    Point* corner = Pt(7, 7);
    Shaped({corner}, {ShapeKind::Cube, ShapeKind::Polygon});
    EXPECT_TRUE(corner->IsPointOnCube());
    EXPECT_TRUE(corner->pointoncube());
}

TEST_F(PointRelations, DuplicatesAndCopies) {
    Point* p = Pt(0, 0);
    // A DuplicatedPoint record does not count as a duplicate for the source, while the Cut record
    // below does. In the other direction, isduplicated looks at the point's own record, so p stays
    // false as a mere source.
    Pt(1, 1)->SetConstructedBy(p, ConstructionCode::DuplicatedPoint);
    EXPECT_FALSE(p->hasduplicate());
    Point* cut = Pt(2, 2);
    cut->SetConstructedBy(p, ConstructionCode::Cut);
    EXPECT_TRUE(p->hasduplicate());
    EXPECT_FALSE(p->isduplicated());
    Point* d = Pt(3, 3);
    d->SetConstructedBy(p, ConstructionCode::DuplicatedPoint);
    EXPECT_TRUE(d->isduplicated());
}

TEST_F(PointRelations, TheFirstParallelOrPerpendicularSegmentDecides) {
    Droite* ref = Line({0, -20}, {10, -20}, 2);
    Point* p = Pt(0, 0);
    // The last argument separates a segment (2) from a line (0). p starts this segment and ends
    // the later one; the earlier parent decides, so p is no extremity although the later segment
    // alone would make it one.
    Droite* first = list().make<Droite>(p, Pt(5, 0), std::int64_t{2});
    first->SetConstructedBy(ref, ConstructionCode::Parallel);
    Droite* later = list().make<Droite>(Pt(-5, 0), p, std::int64_t{2});
    later->SetConstructedBy(ref, ConstructionCode::Parallel);
    EXPECT_FALSE(p->isextremityofaparaperp());
    EXPECT_TRUE(first->Points[1]->isextremityofaparaperp());
    // A parallel line is passed over.
    Point* q = Pt(0, 9);
    // q is the second point here, the place that gave true for a segment, so only the line type
    // accounts for the false answer.
    list().make<Droite>(Pt(-5, 9), q, std::int64_t{0})->SetConstructedBy(ref, ConstructionCode::Parallel);
    EXPECT_FALSE(q->isextremityofaparaperp());
}

TEST_F(PointRelations, TheFootOfAPerpendicular) {
    Droite* s = Line({-10, 0}, {10, 0}, 0);
    Point* foot = Pt(0, 0);
    // A foot needs both links: it lies on s, and it is a vertex of a line whose record says
    // perpendicular to that same s. The steps below break one condition at a time: the code, the
    // reference line, then the number of parents.
    foot->PutOn(s);
    Droite* perp = list().make<Droite>(foot, Pt(0, 5), std::int64_t{0});
    perp->SetConstructedBy(s, ConstructionCode::Parallel);
    EXPECT_FALSE(foot->pieddeperp());
    perp->SetConstructedBy(s, ConstructionCode::Perpendicular);
    EXPECT_TRUE(foot->pieddeperp());
    perp->SetConstructedBy(Line({0, 9}, {1, 9}, 0), ConstructionCode::Perpendicular);
    EXPECT_FALSE(foot->pieddeperp());
    // A third parent.
    perp->SetConstructedBy(s, ConstructionCode::Perpendicular);
    Shaped({foot});
    EXPECT_FALSE(foot->pieddeperp());
    EXPECT_FALSE(Pt(4, 4)->pieddeperp());
}

TEST_F(PointRelations, SharedVisibleShapesInTheFirstPointsOrder) {
    Point* p = Pt(0, 0);
    Point* q = Pt(10, 0);
    auto* A = Shaped({p, q});
    // The vertices are reversed, yet the result follows the order of p's parents, A then B.
    // OnSameShape reports a single shape, and with two matches it is the last one, B.
    auto* B = Shaped({q, p});
    std::vector<Shape*> found;
    EXPECT_TRUE(p->SameParent(q, found));
    EXPECT_EQ(found, (std::vector<Shape*>{A, B}));
    Shape* s = nullptr;
    EXPECT_TRUE(p->OnSameShape(q, s));
    EXPECT_EQ(s, B);
    A->Hidden = true;
    B->Hidden = true;
    // SameParent appends to the list, so leftovers from the first call would spoil this check.
    found.clear();
    EXPECT_FALSE(p->SameParent(q, found));
    EXPECT_FALSE(p->OnSameShape(q, s));
    EXPECT_EQ(s, nullptr);
    // What the list held stays in front.
    found = {A};
    // The answer says whether the list ends up non-empty, so the entry already in it gives true
    // for two points that share nothing.
    EXPECT_TRUE(Pt(50, 50)->SameParent(Pt(60, 60), found));
    EXPECT_EQ(found, std::vector<Shape*>{A});
}

TEST_F(PointRelations, DivisionPointsBelongToTheShapeTheyDivide) {
    Droite* S = Line({0, 0}, {10, 0}, 2);
    // Hidden shapes are not counted as shared through vertices, so only the DivisionPoint records
    // can produce the matches below.
    S->Hidden = true;
    Point* div = Pt(5, 0);
    div->SetConstructedBy(S, ConstructionCode::DivisionPoint);
    Point* other = Pt(2, 0);
    other->SetConstructedBy(S, ConstructionCode::DivisionPoint);
    Shape* s = nullptr;
    EXPECT_TRUE(S->Points[0]->OnSameShape(div, s));  // q divides S, even hidden
    EXPECT_EQ(s, S);
    s = nullptr;
    EXPECT_TRUE(other->OnSameShape(div, s));  // both divide S
    EXPECT_EQ(s, S);
    s = nullptr;
    EXPECT_TRUE(div->OnSameShape(S->Points[1], s));  // this point divides S
    EXPECT_EQ(s, S);
}

TEST_F(PointRelations, TheSameSideOfOneSupport) {
    ::Polygon* sq = Poly({{0, 0}, {40, 0}, {40, 40}, {0, 40}});
    auto on = [&](Shape* g, double x, double y) {
        Point* p = Pt(x, y);
        p->PutOn(g);
        return p;
    };
    // The points lie on the bottom and top edges; the next pair shares the right edge.
    EXPECT_FALSE(on(sq, 10, 0)->PointOnSameSide(on(sq, 10, 40)));
    EXPECT_TRUE(on(sq, 40, 10)->PointOnSameSide(on(sq, 40, 30)));
    // Each point is on the only side of its own segment, but the supports differ, so equal side
    // numbers would not be enough.
    EXPECT_FALSE(on(Line({0, 90}, {9, 90}, 2), 1, 90)->PointOnSameSide(on(Line({0, 95}, {9, 95}, 2), 1, 95)));
    // This corner touches the bottom edge as (10, 0) does, but a point with two supports gets no
    // for an answer.
    Point* both = on(sq, 0, 0);
    both->PutOn(Line({-5, -5}, {5, 5}, 0));
    EXPECT_FALSE(both->PointOnSameSide(on(sq, 10, 0)));
    EXPECT_FALSE(Pt(1, 1)->PointOnSameSide(Pt(2, 2)));
}

TEST_F(PointRelations, TheImageVertexOfAHomothetySupportGoesBackOnItsLine) {
    struct Case {
        BasicPoint image, back;
    };
    // The line runs along y = 0 through O and A, and back is the foot of the perpendicular: (2, 3)
    // drops to (2, 0). The images at x = 6 and x = -2 lie beyond A and behind O, so the projection
    // is not clamped to the segment. The last image is already on the line and stays.
    for (const Case& c : {Case{{2, 3}, {2, 0}}, Case{{6, 1}, {6, 0}}, Case{{-2, 2}, {-2, 0}}, Case{{3, 0}, {3, 0}}}) {
        Point* O = Pt(0, 0);
        Point* A = Pt(4, 0);
        Point* I = Pt(c.image.x, c.image.y);
        auto* h = list().make<Supphom>(O, A, I);
        Shape* found = nullptr;
        EXPECT_EQ(I->isonasupphom(found), 2);
        EXPECT_EQ(found, h);
        I->resetonsupphom(h);
        ExpectPoint(I->Bpt, c.back.x, c.back.y);
        EXPECT_EQ(O->isonasupphom(found), 0);
        // Another vertex, or a shape that is no support: nothing moves.
        A->resetonsupphom(h);
        ExpectPoint(A->Bpt, 4, 0);
    }
    Point* free = Pt(1, 1);
    Shape* found = nullptr;
    EXPECT_EQ(free->isonasupphom(found), -1);
    EXPECT_EQ(found, nullptr);
    free->resetonsupphom(Line({0, 0}, {5, 0}, 0));
    ExpectPoint(free->Bpt, 1, 1);
}

TEST_F(PointRelations, APointHeldByASupportWithoutBeingAVertex) {
    Point* O = Pt(0, 0);
    auto* h = list().make<Supphom>(O, Pt(4, 0), Pt(8, 0));
    auto* h2 = list().make<Supphom>(O, Pt(0, 4), Pt(0, 8));
    Shape* found = nullptr;
    EXPECT_EQ(O->isonasupphom(found), 0);
    EXPECT_EQ(found, h);  // the first support among its parents
    EXPECT_NE(found, h2);
    Point* p = Pt(6, 0);
    // p is held by h but is not a vertex, so the index is -1. found already holds h from the call
    // above and must not be cleared.
    h->SetPoint(p);
    EXPECT_EQ(p->isonasupphom(found), -1);
    EXPECT_EQ(found, h);
}

TEST_F(PointRelations, KeepingALinesConstructionDirection) {
    Droite* ref = Line({0, -20}, {10, -20}, 0);
    Droite* d1 = Line({0, 0}, {10, 10}, 0);
    // The line from (0, 0) through p is y = x / 3, which reaches y = 5 at x = 15. The second point
    // of d1 plays no part: y = x would cross at (5, 5).
    Point* p = Pt(30, 10);
    Droite* d2 = list().make<Droite>(Pt(0, 5), p, std::int64_t{0});
    // As drawn, d2 slopes from (0, 5) to (30, 10); its horizontal direction comes from ref through
    // this record.
    d2->SetConstructedBy(ref, ConstructionCode::Parallel);
    // From d2's other point along the reference direction (the line y = 5),
    // where the line from d1's first point through p crosses it.
    ExpectPoint(p->ajuster(d1, d2), 15, 5);
    Droite* flat = Line({0, 1}, {10, 1}, 0);
    // From (0, 1) through this point the line is horizontal, as is y = 9 for d3, so the result is
    // empty.
    Point* on = Pt(20, 1);
    Droite* d3 = list().make<Droite>(Pt(0, 9), on, std::int64_t{0});
    d3->SetConstructedBy(ref, ConstructionCode::Parallel);
    EXPECT_FALSE(on->ajuster(flat, d3));  // parallel: no crossing
}

}  // namespace
