// Moves of a point, its mobility, its end of construction and the
// document's drawing order and clean-up that it relies on.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/WindContent.h"
#include "model/ConstructionInfo.h"
#include "model/MacConstructionInfo.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "shapes/Bipoint.h"
#include "support/FakeShapes.h"
#include "support/TestWorld.h"
#include "model/PointFixtures.h"
#include "shapes/Droite.h"

namespace {

class PointMoveTest : public PointWorld {
protected:
    const Matrix shift{BasicPoint(1, 0), BasicPoint(0, 1), BasicPoint(1, 0)};
};

TEST_F(PointMoveTest, TransformMovesAModifiedPointOnlyOnOneSupportOfGeneralShapes) {
    Point* p = Pt(0, 0);
    p->Transform(shift);
    EXPECT_EQ(p->Bpt, BasicPoint(1, 0));
    ASSERT_TRUE(p->Mmove());
    EXPECT_EQ(*p->Mmove() * BasicPoint(0, 0), BasicPoint(1, 0));

    p->Modified = true;  // free
    p->Transform(shift);
    EXPECT_EQ(p->Bpt, BasicPoint(1, 0));

    auto* seg = list().make<Droite>(Pt(-5, 0), Pt(5, 0), std::int64_t{2});
    p->PutOn(seg);
    p->Transform(shift);  // one support, vertex of no shape
    EXPECT_EQ(p->Bpt, BasicPoint(2, 0));
    auto* tri = list().make<fakes::Polygon>(std::vector<Point*>{p, Pt(3, 3), Pt(4, 4)});
    tri->Auto = 1;
    p->Transform(shift);
    EXPECT_EQ(p->Bpt, BasicPoint(2, 0));
    tri->Auto = 4;
    p->Transform(shift);
    EXPECT_EQ(p->Bpt, BasicPoint(3, 0));

    auto* other = list().make<Droite>(Pt(3, -5), Pt(3, 5), std::int64_t{2});
    p->adjustinter(seg, other);  // two supports
    p->Transform(shift);
    EXPECT_EQ(p->Bpt, BasicPoint(3, 0));
}

TEST_F(PointMoveTest, MobilityBySupportsStandardAndConstruction) {
    Point* p = Pt();
    EXPECT_EQ(p->Liberte, 2);
    auto* s1 = list().make<Droite>(Pt(-5, 0), Pt(5, 0), std::int64_t{2});
    auto* s2 = list().make<Droite>(Pt(0, -5), Pt(0, 5), std::int64_t{2});
    p->PutOn(s1);
    EXPECT_EQ(p->Liberte, 1);
    p->adjustinter(s1, s2);
    EXPECT_EQ(p->Liberte, 0);
    p->RemovePointSur(s2);
    EXPECT_EQ(p->Liberte, 1);
    EXPECT_EQ(p->forme, 1);

    Point* c = Pt();
    c->ConstructedBy = std::make_unique<ConstructionInfo>(s1, 4);
    c->Mobility();
    EXPECT_EQ(c->Liberte, 0);

    // A duplicated point takes its source's freedom; a duplicate the least
    // along its chain, 0 on a cycle.
    Point* d = Pt();
    d->SetConstructedBy(p, 10);
    d->Mobility();
    EXPECT_EQ(d->Liberte, 1);
    Point *e = Pt(), *f = Pt();
    e->SetConstructedBy(p, 3);
    e->Mobility();
    EXPECT_EQ(e->Liberte, 1);
    f->SetConstructedBy(e, 3);
    e->SetConstructedBy(f, 3);
    f->Mobility();
    EXPECT_EQ(f->Liberte, 0);

    // The side of the single support.
    EXPECT_TRUE(p->GetBiBPoint().has_value() == s1->GetBibSide(p->Numside()[0]).has_value());
    EXPECT_FALSE(Pt()->GetBiBPoint());
}

TEST_F(PointMoveTest, DistancesAndPastes) {
    Point* p = Pt(0, 1);
    auto* seg = list().make<Droite>(Pt(5, 0), Pt(6, 0), std::int64_t{2});
    auto* line = list().make<Bipoint>(Pt(5, 0), Pt(6, 0));
    EXPECT_DOUBLE_EQ(p->SqrDistanceTo(line), 1);  // the whole line counts
    EXPECT_DOUBLE_EQ(Pt(0, 0)->sqrDistanceTo(3, 4), 25);
    EXPECT_DOUBLE_EQ(p->SqrDistanceTo(Pt(3, 5)), 25);

    (void)seg;
    p->PutOn(line, 0.25);
    auto* other = list().make<Bipoint>(Pt(0, 0), Pt(0, 9));
    auto* copy = dynamic_cast<Point*>(p->Paste(list(), BasicPoint(9, 9), other));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->PointSur()->item(0), other);
    EXPECT_EQ(copy->location(), std::vector<double>{0.25});
    auto* tri = list().make<fakes::Polygon>(std::vector<Point*>{Pt(), Pt(1, 0), Pt(0, 1)});
    auto* stays = dynamic_cast<Point*>(p->Paste(list(), BasicPoint(9, 9), tri));
    EXPECT_EQ(stays->Bpt, p->Bpt);
    EXPECT_EQ(stays->PointSur()->count(), 0);
}

TEST_F(PointMoveTest, EndOfConstructionFilesUnlessUndoing) {
    Point* p = Pt(2, 3);
    EXPECT_NE(p->Fig, nullptr);
    EXPECT_EQ(doc->plans.back(), p->id);
    EXPECT_EQ(p->plan, static_cast<std::int64_t>(doc->plans.size()) - 1);

    doc->isaundoredo = true;
    Point* q = Pt(1, 1);
    EXPECT_NE(list().GetPosition(q), -1);
    EXPECT_EQ(q->Fig, nullptr);
    doc->isaundoredo = false;
}

TEST_F(PointMoveTest, DrawingOrderAndCleanUp) {
    Point* p = Pt();
    const auto n = doc->plans.size();
    doc->Addshape(p);  // a repeat adds no plane
    EXPECT_EQ(doc->plans.size(), n);
    p->plan = 0;
    doc->Addshape(p);  // a given plane is written in place
    EXPECT_EQ(doc->plans.size(), n);
    EXPECT_EQ(doc->plans[0], p->id);

    // Vertices leave the top level once their shape holds them, constructed
    // points stay, at every end of construction as in the whole clean-up.
    Point *a = Pt(0, 0), *b = Pt(1, 0);
    Point* centre = Pt(0.5, 0);
    centre->ConstructedBy = std::make_unique<ConstructionInfo>(nullptr, 0);
    auto* seg = list().make<Droite>(a, b, std::int64_t{2});
    doc->Addshape(seg);
    seg->SetPoint(centre);
    Pt(9, 9);  // the next point's end of construction tidies
    EXPECT_EQ(list().GetPosition(a), -1);
    EXPECT_EQ(list().GetPosition(b), -1);
    EXPECT_NE(list().GetPosition(centre), -1);
    EXPECT_TRUE(std::find(doc->plans.begin(), doc->plans.end(), a->id) == doc->plans.end());
    // Once its record goes, the watched constructed point goes too.
    centre->ConstructedBy.reset();
    Pt(8, 8);
    EXPECT_EQ(list().GetPosition(centre), -1);
    for (std::int64_t i = 0; i < list().count(); ++i) {
        Shape* s = list().item(i);
        const auto at = std::find(doc->plans.begin(), doc->plans.end(), s->id);
        EXPECT_EQ(s->plan, at == doc->plans.end() ? -1 : at - doc->plans.begin());
    }

    // The whole clean-up catches what no end of construction saw.
    Point* late = Pt(3, 3);
    late->ConstructedBy = std::make_unique<ConstructionInfo>(nullptr, 10);
    late->parents.push_back(seg);
    doc->Optimize();
    EXPECT_EQ(list().GetPosition(late), -1);
}

}  // namespace
