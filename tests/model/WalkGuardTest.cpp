// The guard of recursive walks, and the model's walks through it: a cycle
// ends, and a walk left by an exception leaves nothing that stops the next.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "model/PointFixtures.h"
#include "model/WalkGuard.h"

namespace {

// --- The guard on a small graph of its own

struct Node {
    std::vector<Node*> next;
    int visits = 0;
    bool throws = false;
    std::uint64_t mark = 0;
};

struct OnceWalk {};

// Each node once, from n.
void VisitOnce(Node* n) {
    WalkGuard<OnceWalk> walk(n);
    if (!walk.First()) return;
    ++n->visits;
    if (n->throws) throw std::runtime_error("stop");
    for (Node* m : n->next) VisitOnce(m);
}

struct MarkedOnceWalk {};

// The same walk with the marks kept in the nodes.
void VisitMarked(Node* n) {
    MarkedWalk<MarkedOnceWalk> walk(n->mark);
    if (!walk.First()) return;
    ++n->visits;
    if (n->throws) throw std::runtime_error("stop");
    for (Node* m : n->next) VisitMarked(m);
}

// Both walks that visit each node once.
using Visit = void (*)(Node*);
const Visit kOnceWalks[] = {VisitOnce, VisitMarked};

struct PathWalk {};

// The nesting of every entry, in entry order; a node already on the path is
// not gone into again, but a node reached twice along two paths is.
void VisitPaths(Node* n, std::vector<std::int64_t>& nestings) {
    WalkGuard<PathWalk> walk(n);
    nestings.push_back(walk.Nesting());
    if (walk.Nesting() > 1) return;
    ++n->visits;
    for (Node* m : n->next) VisitPaths(m, nestings);
}

TEST(WalkGuard, ACycleIsWalkedOnceThroughAndTheNextWalkStartsAfresh) {
    for (Visit visit : kOnceWalks) {
        Node a, b, c;
        a.next = {&b, &c};
        b.next = {&c, &a};
        c.next = {&a};
        visit(&a);
        EXPECT_EQ(a.visits + b.visits + c.visits, 3);
        visit(&b);
        EXPECT_EQ(a.visits, 2);
        EXPECT_EQ(b.visits, 2);
        EXPECT_EQ(c.visits, 2);
    }
}

TEST(WalkGuard, AnExceptionLeavesNoMarks) {
    for (Visit visit : kOnceWalks) {
        Node a, b, c;
        a.next = {&b};
        b.next = {&c};
        c.next = {&a};
        b.throws = true;
        EXPECT_THROW(visit(&a), std::runtime_error);
        EXPECT_EQ(c.visits, 0);
        b.throws = false;
        visit(&a);
        EXPECT_EQ(a.visits, 2);
        EXPECT_EQ(b.visits, 2);
        EXPECT_EQ(c.visits, 1);
    }
}

TEST(WalkGuard, NestingCountsTheEntriesStillOpenOnANode) {
    // a -> b -> a (back on the path), and a -> c -> b (b again, off the path).
    Node a, b, c;
    a.next = {&b, &c};
    b.next = {&a};
    c.next = {&b};
    std::vector<std::int64_t> nestings;
    VisitPaths(&a, nestings);
    EXPECT_EQ(nestings, (std::vector<std::int64_t>{1, 1, 2, 1, 1, 2}));
    EXPECT_EQ(b.visits, 2);
    // Kinds of walk do not see each other's marks.
    WalkGuard<PathWalk> outer(&a);
    WalkGuard<OnceWalk> other(&a);
    EXPECT_TRUE(other.First());
    EXPECT_EQ(other.Nesting(), 1);
}

// The first nodes of a walk and the later ones are kept apart: a long walk
// must count each node once across both, and leave no mark of either.
TEST(WalkGuard, LongWalksCountEveryNodeOnceAndStartAfresh) {
    for (const std::size_t n : {std::size_t{3}, std::size_t{8}, std::size_t{9}, std::size_t{40}, std::size_t{300}}) {
        SCOPED_TRACE(n);
        std::vector<Node> ring(n);
        for (std::size_t i = 0; i < n; ++i) ring[i].next = {&ring[(i + 1) % n], &ring[0], &ring[n / 2]};
        VisitOnce(&ring[0]);
        for (const Node& x : ring) EXPECT_EQ(x.visits, 1);
        ring[n - 1].throws = true;
        EXPECT_THROW(VisitOnce(&ring[n / 2]), std::runtime_error);
        ring[n - 1].throws = false;
        VisitOnce(&ring[n - 1]);
        // The stopped walk went from the middle to the last node.
        for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(ring[i].visits, i >= n / 2 ? 3 : 2) << i;
        // Nesting along a plain cycle that leaves the first nodes behind:
        // each node once, then the first again, on the path.
        for (std::size_t i = 0; i < n; ++i) ring[i].next = {&ring[(i + 1) % n]};
        std::vector<std::int64_t> nestings;
        VisitPaths(&ring[0], nestings);
        std::vector<std::int64_t> expected(n, 1);
        expected.push_back(2);
        EXPECT_EQ(nestings, expected);
    }
}

// --- The model's walks

// A point whose copy test throws while armed: it stops the mobility walk
// half-way.
class ThrowingPoint : public Point {
public:
    using Point::Point;
    bool armed = false;
    bool duplicateorcut() override {
        if (armed) throw std::runtime_error("stop");
        return Point::duplicateorcut();
    }
    void enabletoupdatelabel() override {
        if (armed) throw std::runtime_error("stop");
        Point::enabletoupdatelabel();
    }
};

class ModelWalks : public PointWorld {
protected:
    ThrowingPoint* Thrower() { return list().make<ThrowingPoint>(BasicPoint(1, 1)); }
    static void Duplicate(Point* copy, Point* source) {
        copy->ConstructedBy = std::make_unique<ConstructionInfo>(source, ConstructionCode::Duplicate);
        source->ConstructedShapes.push_back(copy);
    }
};

TEST_F(ModelWalks, MobilityGoesOnAfterAWalkThatThrew) {
    Point* p = Pt();
    ThrowingPoint* q = Thrower();
    Point* r = Pt();
    Duplicate(q, p);
    Duplicate(r, q);
    q->armed = true;
    EXPECT_THROW(p->Mobility(), std::runtime_error);
    q->armed = false;
    q->Liberte = r->Liberte = -1;
    p->PutOn(Seg(Pt(-5, 0), Pt(5, 0)));  // p's own walk reaches its copies
    EXPECT_EQ(p->Liberte, 1);
    EXPECT_EQ(q->Liberte, 1);
    EXPECT_EQ(r->Liberte, 1);
}

TEST_F(ModelWalks, LabelMarksFollowACycleOfConstructionsAndGoOnAfterAThrow) {
    Shape* a = Seg(Pt(0, 0), Pt(1, 0));
    Shape* b = Seg(Pt(0, 1), Pt(1, 1));
    ThrowingPoint* on = Thrower();
    a->ConstructedShapes.push_back(b);
    b->ConstructedShapes.push_back(a);
    b->ConstructedShapes.push_back(on);
    auto marked = [&] { return std::vector<bool>{a->labupdated, b->labupdated, on->labupdated}; };
    a->labupdated = b->labupdated = on->labupdated = true;
    a->enabletoupdatelabel();
    EXPECT_EQ(marked(), (std::vector<bool>{false, false, false}));

    a->labupdated = b->labupdated = on->labupdated = true;
    on->armed = true;
    EXPECT_THROW(a->enabletoupdatelabel(), std::runtime_error);
    on->armed = false;
    a->labupdated = b->labupdated = true;
    list().enabletoupdatelabels();  // a and b are elements of the list
    EXPECT_EQ(marked(), (std::vector<bool>{false, false, false}));
}

TEST_F(ModelWalks, SnapshotsOfAFigureTreeWithACycleEnd) {
    Point* p = Pt(2, 3);
    Point* q = Pt(4, 5);
    std::shared_ptr<Figure> F = Figure::Constructor();
    std::shared_ptr<Figure> G = Figure::Constructor();
    F->Somm.AddObject(p);
    G->Somm.AddObject(q);
    F->Subs.AddObject(G.get());
    G->Subs.AddObject(F.get());  // a tree that a bad file could give
    F->Save();
    ASSERT_EQ(F->Oldbpts().size(), 1u);
    ASSERT_EQ(G->Oldbpts().size(), 1u);
    p->MoveTo(BasicPoint(7, 7));
    q->MoveTo(BasicPoint(8, 8));
    F->Restore();
    EXPECT_EQ(p->Bpt, BasicPoint(2, 3));
    EXPECT_EQ(q->Bpt, BasicPoint(4, 5));
    F->canceloldbpts();
    EXPECT_TRUE(F->Oldbpts().empty());
    EXPECT_TRUE(G->Oldbpts().empty());
    // Each walk leaves the next free to start.
    F->Save();
    EXPECT_EQ(G->Oldbpts().size(), 1u);
    G->Subs.RemoveFigure(F.get());
}

}  // namespace
