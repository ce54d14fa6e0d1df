// Shape identity and names, shared vertices, sides and passing through
// points, measures, predicates and pasting.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "document/WindContent.h"
#include "model/Figure.h"
#include "model/LabList.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/PointsList.h"
#include "model/Shape.h"
#include "render/Etiq.h"
#include "support/TestWorld.h"
#include "support/FakeShapes.h"
#include "shapes/Repere.h"

namespace {

// Distance from p to the closed segment ab. The projection parameter t is clamped to 0..1, so
// beyond an end the distance is taken to that end. For p (20, 20) and the segment (40, 0)-(40,
// 40), t is 800 / 1600 = 0.5 and the distance is 20. The two ends must differ, because d * d is
// the divisor.
double SegDist(const BasicPoint& p, const BasicPoint& a, const BasicPoint& b) {
    const BasicPoint d = b - a;
    double t = ((p - a) * d) / (d * d);
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return p.Distance(a + d * t);
}

// A two-point side that owns its ends, as GetSide hands it out.
class Side : public Shape {
public:
    // Points holds the addresses of this object's own members, so they live exactly as long as the
    // side does. That is why a side is handed out by unique_ptr and not by value.
    Side(const BasicPoint& a, const BasicPoint& b) : a_(a), b_(b) {
        npts = 2;
        Points = {&a_, &b_};
    }

private:
    Point a_, b_;
};

// A shape of the given kinds on given vertices; its sides are straight, a
// side being under p when p lies within the magnetic distance of it.
class Fig : public fakes::Kinded {
public:
    Fig(ObjectsList& list, std::vector<Point*> vs, std::vector<ShapeKind> kinds)
        : Kinded(list, std::move(vs), std::move(kinds)) {}
    // The lowest side index within reach wins, so near vertex 0 of a square, where sides 0 and 3
    // both qualify, the answer is 0. The comparison is strict: a point exactly at the magnetic
    // distance is off the side. The loop runs to npts, so points a test appends to Points
    // afterwards add no sides.
    std::int64_t PointOnSide(const BasicPoint& p) override {
        for (std::int64_t i = 0; i < npts; ++i)
            if (SegDist(p, Points[i]->Bpt, Points[(i + 1) % npts]->Bpt) < Globals::can->MagneticDist) return i;
        return -1;
    }
    // A circle's centre is its first vertex. Other kinds average everything in Points, appended
    // entries included, so the list must not be empty.
    std::optional<BasicPoint> GetGravityCenter() override {
        if (IsKindOf(ShapeKind::Circle)) return Points[0]->Bpt;
        BasicPoint sum(0, 0);
        for (Point* p : Points) sum = sum + p->Bpt;
        return sum / static_cast<double>(Points.size());
    }
    // The side is a snapshot: it copies the present coordinates and does not follow later moves of
    // the vertices. The index is not checked and must lie in 0..npts-1; the last side wraps round
    // to vertex 0.
    std::unique_ptr<Shape> GetSide(std::int64_t i) override {
        return std::make_unique<Side>(Points[i]->Bpt, Points[(i + 1) % npts]->Bpt);
    }
    double aire() override { return area; }
    std::string GetType() override { return type; }
    // The value set in nextre shows through for a Droite only; other kinds answer -1 whatever the
    // field holds. The tests use 0 for a whole line, 1 for a half-line and 2 for a segment.
    std::int64_t DroiteKind() const override { return IsKindOf(ShapeKind::Droite) ? nextre : -1; }
    // Signed, and set by hand rather than computed from the vertices, so a test can choose the
    // orientation it needs.
    double area = 0;
    std::string type;
    std::int64_t nextre = -1;  // a Droite's kind when set
};

const std::vector<ShapeKind> kPolygon{ShapeKind::Polygon, ShapeKind::Lacet};
const std::vector<ShapeKind> kCircle{ShapeKind::Circle};
// Lists Circle as well as FreeCircle, so branches that ask for a plain circle accept it too.
const std::vector<ShapeKind> kFreeCircle{ShapeKind::Circle, ShapeKind::FreeCircle};
const std::vector<ShapeKind> kLine{ShapeKind::Droite, ShapeKind::Bipoint};

class ShapeQueriesTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // PointOnSide reads its reach from Globals::can, so the canvas has to be in place before a
        // test asks for a side.
        testworld::InstallCanvas(800, 600, 1);  // magnetic distance 8
        doc = &testworld::NewDocument();
    }
    ObjectsList& list() { return doc->TheObjects; }
    // Each call makes a new point, even at coordinates already used. Sharing a vertex therefore
    // means passing the same pointer to both shapes. Creation order matters as well, since some
    // queries compare ids.
    Point* Pt(double x, double y) { return list().make<Point>(BasicPoint(x, y)); }
    Fig* Make(std::vector<Point*> vs, const std::vector<ShapeKind>& kinds = kPolygon) {
        return list().make<Fig>(vs, kinds);
    }
    Fig* Square() { return Make({Pt(0, 0), Pt(40, 0), Pt(40, 40), Pt(0, 40)}); }
    Fig* Segment(Point* a, Point* b, std::int64_t kind = 2) {
        Fig* f = Make({a, b}, kLine);
        f->nextre = kind;
        return f;
    }
    static void Label(Shape* s, const std::string& text) {
        auto e = std::make_shared<Etiq>();
        e->SetText(text);
        s->EditRare().Labs.edit().AddObject(e);
    }
    WindContent* doc = nullptr;
};

// --- Identity and names

TEST_F(ShapeQueriesTest, SetIdRaisesTheListsCounterOnly) {
    Shape* s = Square();
    // The counter starts at 4: id 7 raises it to 7, while the later id 2 changes the shape and
    // leaves the counter alone.
    list().SetId(4);
    s->SetId(7);
    EXPECT_EQ(s->GetId(), 7);
    EXPECT_EQ(list().PrevId(), 7);
    s->SetId(2);
    EXPECT_EQ(s->GetId(), 2);
    EXPECT_EQ(list().PrevId(), 7);
    EXPECT_EQ(s->GetObjects(), &list());
}

TEST_F(ShapeQueriesTest, PositionInTheOwningList) {
    Shape* a = Square();
    Shape* b = Square();
    list().addShape(a);
    list().addShape(b);
    // Positions are compared with each other and not with fixed numbers, so the checks do not
    // depend on what the list already held.
    const std::int64_t pb = b->GetPositionInObjectsList();
    EXPECT_EQ(pb, list().GetPosition(b));
    EXPECT_EQ(pb, a->GetPositionInObjectsList() + 1);
    list().RemoveObject(a);
    EXPECT_EQ(a->GetPositionInObjectsList(), -1);
    // Removing a closes the gap, so the entry behind it moves down by one.
    EXPECT_EQ(b->GetPositionInObjectsList(), pb - 1);
    Shape loose;  // in no list
    EXPECT_EQ(loose.GetPositionInObjectsList(), -1);
}

TEST_F(ShapeQueriesTest, DescriptiveNamesAndDiagnosticText) {
    Point* a = Pt(0, 0);
    Point* b = Pt(1, 0);
    Label(a, "A");
    Fig* seg = Segment(a, b);
    seg->type = "Segment";
    // The text is the type name, a space, then one mark per vertex: its label, or a star when it
    // has none. Here a gives A and b gives the star.
    EXPECT_EQ(seg->Identifiant(), "Segment A*");
    Label(b, "");
    // A label with empty text counts as no label, so b still shows as a star.
    EXPECT_EQ(seg->Identifiant(), "Segment A*");

    Fig* plain = Make({a, b}, kCircle);  // keeps the empty type name
    // An empty type name still leaves its separating space in front.
    EXPECT_EQ(plain->Identifiant(), " A*");
    // The axes leave their type name out.
    Repere* axes = list().make<Repere>();
    EXPECT_EQ(axes->GetType(), "Repere");
    EXPECT_EQ(axes->Identifiant(), "");

    EXPECT_EQ(b->Identifiant(), "Point *");
    EXPECT_EQ(a->Identifiant(), "Point A");

    seg->IDGroupe = 3;
    seg->SetId(12);
    EXPECT_EQ(seg->getString(), "{id : 12, IDGroupe : 3}");
}

// --- Shared vertices and common points

TEST_F(ShapeQueriesTest, CommonPointCounts) {
    Point* v = Pt(0, 0);
    Fig* t = Make({v, Pt(10, 0), Pt(0, 10)});
    Fig* u = Make({v, Pt(-10, 0), Pt(0, -10)});
    Point* onBoth = Pt(5, 0);
    t->SetPoint(onBoth);
    u->SetPoint(onBoth);
    Point* onTOnly = Pt(1, 1);
    t->SetPoint(onTOnly);
    // onBoth lies on both shapes but is a vertex of neither, so it does not count.
    EXPECT_EQ(t->NbPtsCommuns(u), 1);  // the shared vertex only
    u->Points.push_back(onTOnly);      // a point put on t that is u's vertex counts
    EXPECT_EQ(t->NbPtsCommuns(u), 2);
    // The five are t's three vertices plus onBoth and onTOnly, the two points put on it.
    EXPECT_EQ(t->NbPtsCommuns(Pt(50, 50)), 5);  // every child of t is a "vertex" of a point

    const std::shared_ptr<Figure> owned = Figure::Constructor();
    Figure& F = *owned;
    F.Somm.AddObject(t->Points[0]);
    F.Somm.AddObject(t->Points[1]);
    F.PtsConsted().AddObject(t->Points[2]);
    // Two vertices are in Somm and the third in PtsConsted. The first count takes both lists, 2 +
    // 1 = 3; the "true" count takes Somm alone and gives 2.
    EXPECT_EQ(t->NbSomCommuns(&F), 3);
    EXPECT_EQ(t->NbTrueSomCommuns(&F), 2);
    Point* consted = t->Points[2];
    // A point is tested as its own single vertex, so the answers are 1 or 0.
    EXPECT_EQ(consted->NbSomCommuns(&F), 1);
    EXPECT_EQ(consted->NbTrueSomCommuns(&F), 0);
    EXPECT_EQ(Pt(3, 3)->NbSomCommuns(&F), 0);
}

TEST_F(ShapeQueriesTest, VerticesLyingOnShapes) {
    Fig* t = Make({Pt(0, 0), Pt(10, 0), Pt(0, 10)});
    Fig* s1 = Square();
    Fig* s2 = Square();
    t->Points[0]->EditRare().PointSur.edit().AddObject(s1);
    t->Points[2]->EditRare().PointSur.edit().AddObject(s2);
    // A vertex counts when it lies on exactly one shape. Vertices 0 and 2 qualify here; once
    // vertex 2 gets a second carrier it drops out of both the count and the index list.
    EXPECT_EQ(t->NbSommSur(), 2);
    EXPECT_EQ(t->ListSommSur(), (std::vector<std::int64_t>{0, 2}));
    t->Points[2]->EditRare().PointSur.edit().AddObject(s1);  // now on two shapes
    EXPECT_EQ(t->NbSommSur(), 1);
    EXPECT_EQ(t->ListSommSur(), std::vector<std::int64_t>{0});
    // The query is about a shape's vertices: a point asked directly gives 0, although this one
    // does lie on s1.
    EXPECT_EQ(t->Points[0]->NbSommSur(), 0);

    Point* found = nullptr;
    EXPECT_TRUE(t->haspointon(s1, found));
    EXPECT_EQ(found, t->Points[0]);
    // Starts as a real vertex, to show that a failed search leaves the caller's pointer as it was.
    Point* untouched = t->Points[1];
    EXPECT_FALSE(t->haspointon(Square(), untouched));
    EXPECT_EQ(untouched, t->Points[1]);
}

TEST_F(ShapeQueriesTest, CommonPointNeedsAVertexYoungerThanTheOtherShape) {
    Point* older = Pt(0, 0);
    Fig* a = Segment(older, Pt(1, 0));
    Fig* b = Segment(older, Pt(0, 1));
    // The shared vertex was made before both segments, so neither direction reports it.
    EXPECT_FALSE(a->hascommonpointwith(b));
    EXPECT_FALSE(b->hascommonpointwith(a));

    Fig* c = Segment(Pt(5, 5), Pt(6, 6));
    // Made after c and before d. That order is what the checks below rest on: the shared vertex is
    // newer than c but not newer than d.
    Point* younger = Pt(2, 2);
    Fig* d = Segment(younger, Pt(3, 3));
    c->SubstitutePoint(younger, c->Points[0]);
    EXPECT_TRUE(c->hascommonpointwith(d) == (younger->id > d->id));
    EXPECT_TRUE(d->hascommonpointwith(c));  // younger is newer than c
    EXPECT_TRUE(younger->hascommonpointwith(c));
    EXPECT_FALSE(Pt(9, 9)->hascommonpointwith(c));
}

TEST_F(ShapeQueriesTest, PointsPutOnBothShapes) {
    Point* v = Pt(0, 0);
    Fig* a = Make({v, Pt(10, 0), Pt(0, 10)});
    Fig* b = Make({v, Pt(-10, 0), Pt(0, -10)});
    std::vector<Point*> L;
    // The common vertex v is not a point put on the shapes, so it is not found.
    EXPECT_EQ(a->ptsinter(b, L), 0);
    Point* both = Pt(0, 5);
    a->SetPoint(both);
    b->SetPoint(both);
    EXPECT_EQ(a->ptsinter(b, L), 1);
    EXPECT_EQ(a->NbInterPts(b, L, v), 1);
    // Both searches append to L without clearing it, so the same point appears twice. A caller
    // wanting one result set must pass an empty list.
    EXPECT_EQ(L, (std::vector<Point*>{both, both}));
    EXPECT_TRUE(a->GetInters().empty());
}

// --- Sides, border order, passing through points

TEST_F(ShapeQueriesTest, SideCarryingTwoPointsOfAQuadrilateral) {
    Fig* q = Square();
    auto V = [q](int i) { return q->Points[i]; };
    Point* on0 = Pt(20, 0);
    Point* on1 = Pt(40, 20);
    Point* on2 = Pt(20, 40);
    Point* on3 = Pt(0, 20);
    Point* off = Pt(20, 20);
    struct Case {
        Point* p;
        // The second point of the pair, not the quadrilateral q of the enclosing test.
        Point* q;
        std::int64_t side;
    };
    // Side i runs from vertex i to vertex i + 1, so side 3 joins V(3) and V(0) in either order.
    // Diagonal ends, or points on different sides, give -1. A point paired with itself gives its
    // own side, and a vertex the side it starts: V(1) twice gives 1. The point off is 20 from
    // every side, beyond the reach of 8.
    const Case cases[] = {
        {V(0), V(1), 0}, {V(1), V(3), -1}, {V(0), V(3), 3}, {V(3), V(0), 3},  {V(2), on1, 1},
        {V(2), on2, 2},  {V(2), on3, -1},  {V(0), on3, 3},  {V(3), on0, -1}, {on0, on1, -1},
        {on0, on0, 0},   {off, V(0), -1},  {V(1), V(1), 1}, {on1, V(1), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(q->GetCoteOfPts(c.p, c.q), c.side) << c.p->id << " " << c.q->id;

    Fig* two = Segment(Pt(0, 0), Pt(30, 0));
    // A two-point shape answers 1 for its pair of ends, not the side index 0 that the square's
    // numbering would suggest.
    EXPECT_EQ(two->GetCoteOfPts(two->Points[0], two->Points[1]), 1);
}

TEST_F(ShapeQueriesTest, VertexOrderAndThirdIndex) {
    Fig* t = Make({Pt(0, 0), Pt(10, 0), Pt(0, 10)});
    Point *p = t->Points[2], *q = t->Points[0], *r = t->Points[1];
    // The three pointers are passed by reference and rearranged into vertex order.
    t->Ordonner(p, q, r);
    EXPECT_EQ(p, t->Points[0]);
    EXPECT_EQ(q, t->Points[1]);
    EXPECT_EQ(r, t->Points[2]);

    Point* stranger = Pt(5, 5);
    p = t->Points[2], q = stranger, r = t->Points[0];
    t->Ordonner(p, q, r);
    // With a point that is not a vertex among the three, the pointers stay where they were.
    EXPECT_EQ(p, t->Points[2]);
    EXPECT_EQ(q, stranger);

    // A repeated vertex is allowed: 2, 2, 0 is sorted to 0, 2, 2.
    p = t->Points[2], q = t->Points[2], r = t->Points[0];
    t->Ordonner(p, q, r);
    EXPECT_EQ(p, t->Points[0]);
    EXPECT_EQ(q, t->Points[2]);
    EXPECT_EQ(r, t->Points[2]);

    // Every row fits one rule: the highest of 2, 1, 0 that is neither argument. So 0 and 2 leave
    // 1, 2 twice gives 1, and the out-of-range pair 5, 7 gives 2.
    const std::int64_t table[][3] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0}, {2, 1, 0}, {0, 0, 2}, {1, 1, 2}, {2, 2, 1}, {5, 7, 2}};
    for (const auto& c : table) EXPECT_EQ(t->TroisiemeIndex(c[0], c[1]), c[2]) << c[0] << "," << c[1];
    // A plain polygon has no border order to offer: the answers are null and false even though p
    // is one of its vertices.
    EXPECT_EQ(t->NextBorderPoint(p, q), nullptr);
    EXPECT_EQ(t->PrecBorderPoint(p, q), nullptr);
    EXPECT_FALSE(t->BelongsToBorder(p));
}

TEST_F(ShapeQueriesTest, PassingThroughPoints) {
    Fig* circle = Make({Pt(0, 0), Pt(10, 0)}, kCircle);
    Point* on = Pt(0, 10);
    circle->SetPoint(on);
    EXPECT_TRUE(circle->PassePar({circle->Points[1], on}));
    // The centre is a vertex of the circle but does not lie on it, so one such point fails the
    // whole list.
    EXPECT_FALSE(circle->PassePar({circle->Points[1], on, circle->Points[0]}));
    EXPECT_TRUE(circle->PassePar({}));

    Fig* square = Square();
    Point* div = Pt(20, 0);
    // Operation 4 makes a point that counts as lying on the square, while operation 0, used for
    // the centre below, does not.
    div->SetConstructedBy(square, 4);
    Point* centre = Pt(20, 20);
    centre->SetConstructedBy(square, 0);
    EXPECT_TRUE(square->PassePar({square->Points[0], div}));
    EXPECT_FALSE(square->PassePar({div, centre}));
    Point* otherDiv = Pt(1, 1);
    otherDiv->SetConstructedBy(circle, 4);
    // The construction must come from the shape asked. This point is only 1 unit from two of the
    // square's sides, yet it is refused because its source is the circle.
    EXPECT_FALSE(square->PassePar({otherDiv}));
}

TEST_F(ShapeQueriesTest, TwoPointsBoundingOneSegment) {
    Point* a = Pt(0, 0);
    Point* b = Pt(10, 0);
    Segment(a, b);
    EXPECT_TRUE(a->SameSegment(a, b));
    Point* mid = Pt(5, 0);
    list().make<Fig>(std::vector<Point*>{a, b}, kLine)->nextre = 0;  // also on a line
    Fig* seg2 = Segment(Pt(0, 5), Pt(10, 5));
    seg2->SetPoint(mid);
    // A point put on a segment and one of that segment's ends also count as being on the same
    // segment.
    EXPECT_TRUE(mid->SameSegment(seg2->Points[0], mid));

    Fig* sq = Square();
    EXPECT_FALSE(sq->SameSegment(sq->Points[0], sq->Points[2]));
    // Neighbouring vertices share a side, here the closing side 3; the opposite corners above do
    // not.
    EXPECT_TRUE(sq->SameSegment(sq->Points[3], sq->Points[0]));
    // The polygon, first in both lists of parents, decides before the segment.
    Segment(sq->Points[0], sq->Points[2]);
    EXPECT_FALSE(sq->SameSegment(sq->Points[0], sq->Points[2]));

    Point* c = Pt(0, 20);
    Point* d = Pt(9, 20);
    Segment(c, d, 0);
    // Kind 0 is a whole line, which bounds no segment, even between its own two defining points.
    EXPECT_FALSE(c->SameSegment(c, d));
    EXPECT_EQ(sq->oldGetIndexSide(), -1);
}

// --- Measures

TEST_F(ShapeQueriesTest, SidesAsPointPairs) {
    Fig* sq = Square();
    sq->createcoord();
    // The last side closes the polygon, running from vertex 3 at (0, 40) back to vertex 0 at (0,
    // 0), hence the length 40.
    auto last = sq->GetBibSide(3);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->First(), BasicPoint(0, 40));
    EXPECT_EQ(last->Second(), BasicPoint(0, 0));
    EXPECT_EQ(last->nextre, 2);
    EXPECT_EQ(last->type, 0);
    EXPECT_DOUBLE_EQ(last->longueur, 40);
    // A moved vertex is seen at once by both its sides.
    sq->Points[3]->MoveTo(BasicPoint(-5, 40));
    EXPECT_EQ(sq->GetBibSide(3)->First(), BasicPoint(-5, 40));
    EXPECT_EQ(sq->GetBibSide(2)->Second(), BasicPoint(-5, 40));
    sq->coord->curved[1] = 1;  // an arc side reads as the whole line
    EXPECT_EQ(sq->GetBibSide(1)->nextre, 0);
    // Valid indexes are 0 to 3 for four vertices; outside that range the result is empty.
    EXPECT_FALSE(sq->GetBibSide(4));
    EXPECT_FALSE(sq->GetBibSide(-1));

    Fig* circle = Make({Pt(1, 1), Pt(4, 5)}, kCircle);
    circle->createcoord();
    auto r = circle->GetBibSide(0);
    // A circle comes back as type 1, where a straight side has type 0, with its second vertex as
    // second point.
    EXPECT_EQ(r->type, 1);
    EXPECT_EQ(r->Second(), BasicPoint(4, 5));
    Fig* half = Segment(Pt(0, 0), Pt(1, 0), 1);
    half->createcoord();
    EXPECT_EQ(half->GetBibSide(0)->nextre, 1);
    EXPECT_FALSE(Square()->GetBibSide(0));  // no skeleton yet
}

TEST_F(ShapeQueriesTest, RadiusDiameterAndLengths) {
    Shape* one = list().make<Shape>();
    EXPECT_EQ(one->GetRadius(), 0);
    Fig* seg = Segment(Pt(0, 0), Pt(3, 4));
    EXPECT_DOUBLE_EQ(seg->GetRadius(), 5);
    // A segment has a single length, so the index is ignored.
    EXPECT_DOUBLE_EQ(seg->longueur(7), 5);

    Fig* t = Make({Pt(0, 0), Pt(4, 0), Pt(0, 3)});
    // The largest distance between two vertices: of 4, 3 and 5, the hypotenuse.
    EXPECT_DOUBLE_EQ(t->computediam(), 5);
    // ncpts limits how many vertices are compared. The first two are 4 apart, and a single one
    // leaves no pair, hence 0.
    t->ncpts = 2;
    EXPECT_DOUBLE_EQ(t->computediam(), 4);
    t->ncpts = 1;
    EXPECT_EQ(t->computediam(), 0);
    EXPECT_DOUBLE_EQ(t->longueur(1), 5);
    // The radius reaches from the centre of gravity (4/3, 1) to the farthest vertex. That is (4,
    // 0) at about 2.85, against about 2.40 for (0, 3) and 1.67 for (0, 0).
    EXPECT_DOUBLE_EQ(t->GetBoundingRadius(), BasicPoint(4.0 / 3, 1).Distance(BasicPoint(4, 0)));

    Fig* circle = Make({Pt(0, 0), Pt(2, 0)}, kCircle);
    EXPECT_EQ(circle->longueur(3), 0);
    EXPECT_EQ(one->GetBoundingRadius(), 0);  // no centre of gravity

    t->area = -2;
    t->computeori();
    // Only the sign of the area is kept, so -2 gives -1.
    EXPECT_EQ(t->signaire, -1);
    one->computeori();
    EXPECT_EQ(one->signaire, 0);
    one->ArcAngle = 1.25;
    EXPECT_EQ(one->GetArcAngle(), 1.25);
}

TEST_F(ShapeQueriesTest, CentreOfGravityPointIsMadeOnce) {
    Fig* t = Make({Pt(0, 0), Pt(6, 0), Pt(0, 3)});
    Point* g = t->GetGC();
    ASSERT_NE(g, nullptr);
    // The mean of the vertices: (0 + 6 + 0) / 3 = 2 and (0 + 0 + 3) / 3 = 1.
    EXPECT_EQ(g->Bpt, BasicPoint(2, 1));
    ASSERT_TRUE(g->ConstructedBy);
    EXPECT_EQ(g->ConstructedBy->Oper, 0);
    // The link is kept in both directions: the point names its source, and the source lists the
    // point among its constructed shapes.
    EXPECT_EQ(g->ConstructedBy->Shape, t);
    EXPECT_EQ(t->ConstructedShapes, std::vector<Shape*>{g});
    EXPECT_NE(doc->TheObjects.GetPosition(g), -1);
    const auto last = list().PrevId();
    EXPECT_EQ(t->GetGC(), g);
    // The unchanged counter shows that the second call made no new object.
    EXPECT_EQ(list().PrevId(), last);

    Fig* circle = Make({Pt(1, 1), Pt(2, 1)}, kCircle);
    // Nothing is constructed when a suitable point exists: a circle gives its centre vertex and a
    // point gives itself.
    EXPECT_EQ(circle->GetGC(), circle->Points[0]);
    EXPECT_EQ(g->GetGC(), g);
    EXPECT_EQ(list().make<Shape>(std::int64_t{0}, std::int64_t{0})->GetGC(), nullptr);
}

TEST_F(ShapeQueriesTest, SidesThatCanBeExtended) {
    struct Case {
        Fig* shape;
        BasicPoint p;
        bool ok;
        std::int64_t side;
    };
    Fig* sq = Square();
    // A segment qualifies wherever p is, even at (500, 500), and gives side 0. Lines, half-lines
    // and circles are refused. A polygon needs p on one of its sides: (40, 20) lies on side 1,
    // while (20, 20) is too far from all four.
    const Case cases[] = {
        {Segment(Pt(0, 0), Pt(1, 0), 0), BasicPoint(0, 0), false, -1},
        {Segment(Pt(0, 0), Pt(1, 0), 1), BasicPoint(0, 0), false, -1},
        {Segment(Pt(0, 0), Pt(1, 0), 2), BasicPoint(500, 500), true, 0},
        {sq, BasicPoint(20, 20), false, -1},
        {sq, BasicPoint(40, 20), true, 1},
        {Make({Pt(0, 0), Pt(5, 0)}, kCircle), BasicPoint(5, 0), false, -1},
    };
    for (const Case& c : cases) {
        // Starting at 99 shows that the index is written in every case, with -1 on refusal.
        std::int64_t i = 99;
        EXPECT_EQ(c.shape->ValidSegment(c.p, i), c.ok);
        EXPECT_EQ(i, c.side);
    }
    EXPECT_EQ(sq->pointonline(BasicPoint(40, 20)), 1);
    EXPECT_FALSE(list().make<Shape>()->pInShape(BasicPoint(0, 0)));
}

// --- Predicates

TEST_F(ShapeQueriesTest, ConstructionPredicates) {
    Fig* seg = Segment(Pt(0, 0), Pt(1, 0));
    Fig* line = Segment(Pt(0, 0), Pt(0, 1), 0);
    Shape* s = nullptr;
    EXPECT_FALSE(line->isaparaperp(s));
    // Without a construction record the answer is false and the output pointer stays null; on
    // success it receives the source shape.
    EXPECT_EQ(s, nullptr);
    line->SetConstructedBy(seg, 2);
    EXPECT_TRUE(line->isaparaperp());
    EXPECT_TRUE(line->isaparaperp(s));
    EXPECT_EQ(s, seg);

    struct Case {
        std::int64_t oper;
        bool centre, fused;
    };
    // Codes 0, 4, 7 and 45 make a centre or division point and 9 a fused one; 3 and 6 are neither.
    for (Case c : {Case{0, true, false}, Case{4, true, false}, Case{7, true, false}, Case{45, true, false},
                   Case{9, false, true}, Case{3, false, false}, Case{6, false, false}}) {
        Point* p = Pt(0, 0);
        p->SetConstructedBy(seg, c.oper);
        EXPECT_EQ(p->centerordivpoint(), c.centre) << c.oper;
        EXPECT_EQ(p->fused(), c.fused) << c.oper;
    }
    Fig* other = Segment(Pt(0, 0), Pt(1, 1));
    // The same code 0 on a segment does not count, because the predicate holds for points only.
    other->SetConstructedBy(seg, 0);
    EXPECT_FALSE(other->centerordivpoint());
    EXPECT_FALSE(Pt(0, 0)->centerordivpoint());

    Point* p = Pt(0, 0);
    EXPECT_FALSE(p->isptsur());
    p->EditRare().PointSur.edit().AddObject(seg);
    EXPECT_TRUE(p->isptsur());
    p->EditRare().PointSur.edit().AddObject(line);
    // Exactly one carrying shape is required, so a second one turns the answer back to false.
    EXPECT_FALSE(p->isptsur());
    EXPECT_FALSE(seg->isptsur());
}

TEST_F(ShapeQueriesTest, CircleThroughTheVerticesOfATriangle) {
    Fig* c = Make({Pt(0, 0), Pt(10, 0)}, kFreeCircle);
    c->createcoord();
    auto triangle = [&](double third) {
        return Make({Pt(0, 10), Pt(-10, 0), Pt(third, 0)}, kPolygon);
    };
    // The circle has radius 10 and the first two vertices are exactly 10 from its centre. The
    // third may differ by less than 0.01: 10.0099 is accepted and 10.0100001 is not.
    EXPECT_TRUE(c->iscircumcircle(triangle(10.0099)));
    EXPECT_FALSE(c->iscircumcircle(triangle(10.0100001)));
    Fig* arc = Make({Pt(0, 0), Pt(10, 0)}, std::vector<ShapeKind>{ShapeKind::Circle, ShapeKind::Arc});
    arc->createcoord();
    // An arc is refused even when all three vertices are at the exact radius.
    EXPECT_FALSE(arc->iscircumcircle(triangle(10)));
}

TEST_F(ShapeQueriesTest, SameTypeAndStatePredicates) {
    Fig* a = Make({Pt(0, 0), Pt(1, 0), Pt(0, 1)});
    Fig* b = Make({Pt(0, 0), Pt(1, 0), Pt(0, 1)});
    a->type = "Triangle";
    b->type = "TriangRect";
    // Two triangles match although their type names differ, whereas the five- and six-sided
    // polygons below do not.
    EXPECT_TRUE(a->SameType(b));
    Fig* five = Make({Pt(0, 0), Pt(1, 0), Pt(2, 1), Pt(1, 2), Pt(0, 1)});
    Fig* six = Make({Pt(0, 0), Pt(1, 0), Pt(2, 1), Pt(1, 2), Pt(0, 1), Pt(-1, 1)});
    five->type = "Pentagon";
    six->type = "Hexagon";
    EXPECT_FALSE(five->SameType(six));
    Fig* seg = Segment(Pt(0, 0), Pt(1, 0));
    seg->type = "Segment";
    EXPECT_FALSE(seg->SameType(a));
    Fig* seg2 = Segment(Pt(0, 0), Pt(1, 0));
    seg2->type = "Segment";
    EXPECT_TRUE(seg->SameType(seg2));

    EXPECT_FALSE(a->Hybrid());
    a->narcs = 1;
    EXPECT_TRUE(a->Hybrid());
    EXPECT_TRUE(a->check());
    EXPECT_TRUE(Pt(0, 0)->check());

    Point* beyond = Pt(5, 5);
    // Appending to Points leaves npts at 3, so this point is in the list without being a vertex.
    // AllPtValid looks at the whole list and sees it; noinvalidpoints looks at the vertices only
    // and does not.
    a->Points.push_back(beyond);
    EXPECT_TRUE(a->AllPtValid());
    beyond->Invalid = true;
    EXPECT_FALSE(a->AllPtValid());
    EXPECT_TRUE(a->noinvalidpoints());
    a->Points[1]->Invalid = true;
    EXPECT_FALSE(a->noinvalidpoints());
    EXPECT_FALSE(beyond->noinvalidpoints());
    EXPECT_TRUE(Pt(1, 1)->noinvalidpoints());
    EXPECT_TRUE(Pt(1, 1)->AllPtValid());
}

// --- Pasting

TEST_F(ShapeQueriesTest, PasteGivesTheArcLayoutOfTheSource) {
    Fig* src = Make({Pt(0, 0), Pt(10, 0), Pt(5, 5)});
    src->narcs = 2;
    src->createcoord();
    // Sides 0 and 1 are arcs with a centre each and side 2 is straight without one, which agrees
    // with narcs = 2.
    src->coord->curved = {1, 1, 0};
    src->coord->centres = {BasicPoint(5, -1), BasicPoint(8, 3), std::nullopt};
    // Each entry gets a value that depends on its index, so a shifted or swapped copy would fail
    // the comparison. The loops use the sizes createcoord gave, not an assumed count.
    for (std::size_t i = 0; i < src->coord->ctrl.size(); ++i) src->coord->ctrl[i] = BasicPoint(double(i), 1);
    for (std::size_t i = 0; i < src->coord->extre.size(); ++i) src->coord->extre[i] = BasicPoint(1, double(i));

    Fig* copy = Make({Pt(0, 0), Pt(10, 0), Pt(5, 5)});
    copy->narcs = 2;
    copy->createcoord();
    copy->PasteCtrlExe(src);
    EXPECT_EQ(copy->narcs, 2);
    EXPECT_EQ(copy->coord->curved, (std::vector<std::int64_t>{1, 1, 0}));
    EXPECT_EQ(copy->coord->centres, src->coord->centres);
    EXPECT_EQ(copy->coord->ctrl, src->coord->ctrl);
    EXPECT_EQ(copy->coord->extre, src->coord->extre);

    Fig* straight = Square();
    straight->createcoord();
    Fig* plain = Square();
    // Starts with three arcs to show that pasting replaces the layout instead of merging it: a
    // straight source brings the count to 0 and clears every curve mark and centre.
    plain->narcs = 3;
    plain->createcoord();
    plain->PasteCtrlExe(straight);
    EXPECT_EQ(plain->narcs, 0);
    EXPECT_EQ(plain->coord->curved, std::vector<std::int64_t>(4, 0));
    for (const auto& c : plain->coord->centres) EXPECT_FALSE(c);

    // Both forms of Paste return null for this shape, with or without a target shape.
    EXPECT_EQ(src->Paste(list(), BasicPoint(1, 1)), nullptr);
    EXPECT_EQ(src->Paste(list(), BasicPoint(1, 1), straight), nullptr);
}

}  // namespace
