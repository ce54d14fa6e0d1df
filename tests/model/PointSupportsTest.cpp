// A point's holders and supports: identity tests, detaching from a support,
// swapping two supports.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/PointFixtures.h"

namespace {

class PointSupports : public PointWorld {
protected:
    // Both overloads compare pointers, so another object with the same identifier is not a match.
    static bool Has(const std::vector<Point*>& v, const Point* p) { return std::find(v.begin(), v.end(), p) != v.end(); }
    static bool Has(const std::vector<Shape*>& v, const Shape* s) { return std::find(v.begin(), v.end(), s) != v.end(); }
};

TEST_F(PointSupports, HoldersAreComparedByIdentifierOrByObject) {
    Point* p = Pt(0, 0);
    Droite* s = Line({-5, 0}, {5, 0}, 2);
    p->PutOn(s);
    // Another object carrying the support's identifier.
    auto* twin = list().make<fakes::Kinded>(std::vector<Point*>{});
    twin->id = s->id;
    // setParent compares identifiers, so the twin is taken for s and not added. isPointOn also
    // goes by identifier and finds it at index 0, while BelongTo wants the very object.
    p->setParent(twin);
    EXPECT_EQ(p->parents, std::vector<Shape*>{s});
    std::int64_t i = 7;
    EXPECT_TRUE(p->isPointOn(twin, i));
    EXPECT_EQ(i, 0);
    EXPECT_FALSE(p->BelongTo(twin));
    EXPECT_TRUE(p->BelongTo(s));
    EXPECT_TRUE(p->HasParents());
    // A failed search overwrites the index with -1.
    EXPECT_FALSE(p->isPointOn(Line({0, 0}, {1, 1}, 0), i));
    EXPECT_EQ(i, -1);
    EXPECT_FALSE(Pt(3, 3)->HasParents());
}

TEST_F(PointSupports, LeavingTheFirstOfTwoSupportsKeepsTheOtherWithItsRecords) {
    Droite* across = Line({-5, 0}, {5, 0}, 2);
    Droite* up = Line({0, -2}, {0, 8}, 2);
    Point* p = Pt(0, 0);
    p->PutOn(across);
    p->PutOn(up);
    ASSERT_EQ(p->forme, 2);
    EXPECT_EQ(p->Liberte, 0);
    // Removing the first support must move the second one's records to the front. On up, p is 2 of
    // 10 units from (0, -2), hence 0.2; keeping the wrong entry would leave the 0.5 of across.
    // Liberte goes back from 0 to 1 as one constraint is lifted.
    p->RemovePointSur(across);
    EXPECT_EQ(p->forme, 1);
    ASSERT_EQ(p->PointSur()->count(), 1);
    EXPECT_EQ(p->PointSur()->item(0), up);
    EXPECT_EQ(p->location(), std::vector<double>{0.2});
    EXPECT_EQ(p->Numside(), std::vector<std::int64_t>{0});
    EXPECT_FALSE(Has(across->Childs, p));
    EXPECT_FALSE(Has(p->parents, across));
    EXPECT_EQ(p->Liberte, 1);
}

TEST_F(PointSupports, LeavingAShapeThatIsNoSupportStillCutsItsLinks) {
    Droite* s = Line({-5, 0}, {5, 0}, 2);
    Point* p = Pt(1, 0);
    p->PutOn(s);
    // Here p is a vertex of holder and does not lie on it, so the support count and parameter stay
    // while the links are cut in both directions.
    auto* holder = list().make<fakes::Kinded>(std::vector<Point*>{p});
    ASSERT_TRUE(Has(holder->Childs, p));
    p->RemovePointSur(holder);
    EXPECT_EQ(p->forme, 1);
    EXPECT_EQ(p->PointSur()->item(0), s);
    EXPECT_EQ(p->location().size(), 1u);
    EXPECT_FALSE(Has(holder->Childs, p));
    EXPECT_FALSE(Has(p->parents, holder));
}

TEST_F(PointSupports, SwappingTakesParametersAndSidesAlong) {
    Droite* across = Line({-5, 0}, {5, 0}, 2);
    Droite* up = Line({0, -2}, {0, 8}, 2);
    Point* p = Pt(0, 0);
    p->PutOn(across);
    p->permuterparam();  // one support: nothing to swap
    EXPECT_EQ(p->PointSur()->item(0), across);
    p->PutOn(up);
    // Distinct side numbers, set after both supports are in place, make the swap visible. The
    // parameters go from 0.5 and 0.2 to 0.2 and 0.5; all three lists must swap together, or a
    // support would be read with the other's position.
    p->EditRare().Numside = {3, 4};
    p->permuterparam();
    EXPECT_EQ(p->PointSur()->item(0), up);
    EXPECT_EQ(p->PointSur()->item(1), across);
    EXPECT_EQ(p->location(), (std::vector<double>{0.2, 0.5}));
    EXPECT_EQ(p->Numside(), (std::vector<std::int64_t>{4, 3}));
}

}  // namespace
