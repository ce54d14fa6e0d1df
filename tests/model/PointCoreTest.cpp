// The least point: its constructors, filing, moves, parents and hit tests.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "document/WindContent.h"
#include "model/LabList.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "render/Etiq.h"
#include "support/TestWorld.h"

namespace {

class PointCoreTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        testworld::InstallCanvas(800, 600, 1);  // magnetic distance 8
        doc = &testworld::NewDocument();
    }
    ObjectsList& list() { return doc->TheObjects; }
    WindContent* doc = nullptr;
};

TEST_F(PointCoreTest, AFullPointIsFreeAndFiledInTheDocument) {
    Point* p = list().make<Point>(BasicPoint(2, 3));
    EXPECT_EQ(p->Bpt, BasicPoint(2, 3));
    EXPECT_EQ(p->fam, 0);
    EXPECT_EQ(p->forme, 0);
    EXPECT_EQ(p->Auto, 4);
    EXPECT_EQ(p->Fill, 100);
    ASSERT_TRUE(p->Fillcolor && p->Bordercolor);
    // The pointers are dereferenced on purpose: the two colours must be equal in value, and
    // nothing is said about their being one object.
    EXPECT_EQ(*p->Fillcolor, *p->Bordercolor);
    EXPECT_TRUE(p->drapmagn);
    EXPECT_EQ(p->Liberte, 2);
    EXPECT_EQ(p->conditioned()->count(), 0);
    EXPECT_EQ(p->PointSur()->count(), 0);
    EXPECT_TRUE(p->parents.empty());
    EXPECT_NE(list().GetPosition(p), -1);
    EXPECT_FALSE(p->selected);
    EXPECT_FALSE(p->IsInConstruction);
    EXPECT_EQ(p->coord->Tab[0], BasicPoint(2, 3));

    Point* origin = list().make<Point>();
    EXPECT_EQ(origin->Bpt, BasicPoint(0, 0));
    EXPECT_EQ(origin->id, p->id + 1);
}

TEST_F(PointCoreTest, CopyTakesTheGivenIdentifier) {
    Point* q = list().make<Point>(BasicPoint(1, 5));
    Point* c = list().make<Point>(q, std::int64_t{40});
    EXPECT_EQ(c->id, 40);
    EXPECT_EQ(c->Bpt, q->Bpt);
    // Taking a given identifier pushes the document's counter up to it. The next point made gets
    // 41, so a number handed in from outside is not given out a second time.
    EXPECT_GE(list().PrevId(), 40);
    EXPECT_EQ(list().make<Point>()->id, 41);

    Point light(BasicPoint(0, 0));
    // A light point belongs to no document, so a copy that is to carry an identifier has nowhere
    // to be filed and the constructor throws.
    EXPECT_THROW(Point(&light, 3), std::invalid_argument);
}

TEST_F(PointCoreTest, ALightPointHoldsOnlyItsPosition) {
    // The counter is read before and after to show that a light point uses up no identifier.
    const auto before = list().PrevId();
    Point p(BasicPoint(4, 4));
    EXPECT_EQ(list().PrevId(), before);
    EXPECT_EQ(p.id, 0);
    EXPECT_EQ(p.objects, nullptr);
    EXPECT_FALSE(p.Labs() || p.tsfi() || p.PointSur() || p.conditioned() || p.Bordercolor);
    EXPECT_FALSE(p.drapmagn);
    EXPECT_EQ(p.Liberte, 0);
    EXPECT_EQ(list().GetPosition(&p), -1);
    p.MoveTo(BasicPoint(1, 2));
    EXPECT_EQ(p.Bpt, BasicPoint(1, 2));
    // An empty target is accepted and leaves the point where it was, so the result of a map that
    // may fail can be passed straight in.
    p.MoveTo(std::nullopt);
    EXPECT_EQ(p.Bpt, BasicPoint(1, 2));
    EXPECT_FALSE(p.isptsur());
    EXPECT_TRUE(p.isolated());
}

TEST_F(PointCoreTest, APointIsPickedWithinTheMagneticDistanceWhereverItLies) {
    Point* p = list().make<Point>(BasicPoint(0, 0));
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> unit(-1, 1);
    int picked = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        // One trial in fifty uses a distance of 0. The others range from 0.001 to 1000, and about
        // a quarter are negative, because it is the absolute value that counts.
        const double md = trial % 50 == 0 ? 0 : std::pow(10.0, static_cast<int>(rng() % 7) - 3) * (rng() % 4 ? 1 : -1);
        Globals::can->MagneticDist = md;
        const double away = md == 0 ? 0 : std::pow(10.0, static_cast<int>(rng() % 7) - 1) * unit(rng);
        p->SetBpt(BasicPoint(away, -away));
        // The probe lands just inside or outside the bound, off by up to one part in a thousand or
        // in 1e13, the latter close to rounding error. With a distance of 0 it is up to 1e-200
        // away, whose square underflows to 0 in a double, so comparing squares would wrongly pick
        // the point.
        const double reach = std::fabs(md) * (1 + unit(rng) * (rng() % 2 ? 1e-3 : 1e-13)) + (md == 0 ? 1e-200 * unit(rng) : 0);
        const double angle = unit(rng) * 3.2;
        const BasicPoint q = p->Bpt + BasicPoint(reach * std::cos(angle), reach * std::sin(angle));
        // The expected answer is computed from the rounded coordinates, not from reach. A shortcut
        // in SelectShape must agree with Distance even where rounding has moved the probe across
        // the bound.
        const bool near = p->Bpt.Distance(q) <= std::fabs(md);
        picked += near;
        ASSERT_EQ(p->SelectShape(q), near ? p : nullptr) << "trial " << trial;
    }
    // These limits make sure that both answers occur often enough among the 20000 trials; a loop
    // that picked always or never would otherwise prove little.
    EXPECT_GT(picked, 2000);
    EXPECT_LT(picked, 18000);
}

TEST_F(PointCoreTest, HitTestsIncludeTheBound) {
    Point* p = list().make<Point>(BasicPoint(0, 0));
    EXPECT_TRUE(p->pInShape(BasicPoint(8, 0)));
    // PointOnSide answers with a side number: 0 is a hit and -1 a miss, so it must not be read as
    // a truth value.
    EXPECT_EQ(p->PointOnSide(BasicPoint(0, 8)), 0);
    EXPECT_EQ(p->SelectShape(BasicPoint(0, -8)), p);
    EXPECT_FALSE(p->pInShape(BasicPoint(8.001, 0)));
    EXPECT_EQ(p->PointOnSide(BasicPoint(8.001, 0)), -1);
    EXPECT_EQ(p->SelectShape(BasicPoint(8.001, 0)), nullptr);

    // Hidden does not stop a point from being picked, whereas Invalid and deleted each do so
    // alone. Invalid is reset before deleted is set to keep the two apart.
    p->Hidden = true;
    EXPECT_EQ(p->SelectShape(BasicPoint(0, 0)), p);
    p->Invalid = true;
    EXPECT_EQ(p->SelectShape(BasicPoint(0, 0)), nullptr);
    EXPECT_TRUE(p->pInShape(BasicPoint(0, 0)));  // flags are not its concern
    p->Invalid = false;
    p->deleted = true;
    EXPECT_EQ(p->SelectShape(BasicPoint(0, 0)), nullptr);

    Globals::can = nullptr;  // without a canvas nothing is near
    EXPECT_FALSE(p->pInShape(BasicPoint(0, 0)));
}

TEST_F(PointCoreTest, ParentsLabelsAndIsolation) {
    Point* p = list().make<Point>(BasicPoint(0, 0));
    EXPECT_EQ(p->GetLab(), "");
    auto e = std::make_shared<Etiq>();
    e->SetText("M");
    p->EditRare().Labs.edit().AddObject(e);
    EXPECT_EQ(p->GetLab(), "M");

    Shape* holder = list().make<Shape>(std::int64_t{0}, std::int64_t{0});
    holder->SetPoint(p);  // lying on it, not a vertex
    EXPECT_TRUE(p->isolated());
    Shape* owner = list().make<Shape>(std::int64_t{1}, std::int64_t{1});
    // SetPoint records the shape as a parent but does not make p its vertex, so the vertex list is
    // filled by hand. It is this entry that ends the isolation, since holder is a parent too.
    owner->Points.push_back(p);
    owner->SetPoint(p);
    EXPECT_FALSE(p->isolated());
    p->RemoveParent(owner);
    EXPECT_EQ(p->parents, std::vector<Shape*>{holder});
    // Removing a parent that is no longer there does nothing, and holder stays in the list.
    p->RemoveParent(owner);
    EXPECT_EQ(p->parents.size(), 1u);

    Point* inter = list().make<Point>(BasicPoint(1, 1));
    inter->EditRare().PointSur.edit().AddObject(holder);
    inter->EditRare().PointSur.edit().AddObject(owner);
    // This point has no parents; lying on two shapes is enough to make it not isolated.
    EXPECT_FALSE(inter->isolated());
}

TEST_F(PointCoreTest, PlacingAndPastingAPoint) {
    Point* p = list().make<Point>(BasicPoint(0, 0));
    // With 1 as the second argument the point stays where it is; with 0 it takes the given
    // position.
    p->Fixecoord(BasicPoint(5, 5), 1);
    EXPECT_EQ(p->Bpt, BasicPoint(0, 0));
    p->Fixecoord(BasicPoint(5, 5), 0);
    EXPECT_EQ(p->Bpt, BasicPoint(5, 5));
    EXPECT_EQ(p->GetGravityCenter(), BasicPoint(5, 5));
    EXPECT_EQ(p->GetBoundingRadius(), 0);
    EXPECT_EQ(p->GetType(), "Point");

    Shape* copy = p->Paste(list(), BasicPoint(-1, 2));
    auto* pc = dynamic_cast<Point*>(copy);
    ASSERT_NE(pc, nullptr);
    EXPECT_NE(pc, p);
    EXPECT_EQ(pc->Bpt, BasicPoint(-1, 2));
    EXPECT_NE(list().GetPosition(pc), -1);

    auto* free = dynamic_cast<Point*>(p->Paste(list(), BasicPoint(7, 7), p));
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->Bpt, BasicPoint(7, 7));  // a free point's copy goes to v
}

}  // namespace
