// Merging two points, and deleting a point: the links each one moves or cuts.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/WindContent.h"
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/Intersec.h"
#include "model/LabList.h"
#include "model/MacConstructionInfo.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "render/Etiq.h"
#include "support/FakeShapes.h"
#include "support/TestWorld.h"
#include "transform/Transformation.h"
#include "model/PointFixtures.h"
#include "support/GeometryExpect.h"

namespace {

using testgeo::ExpectPoint;

class PointMergeTest : public PointWorld {
protected:
    bool InDocument(Shape* s) const { return doc->TheObjects.GetPosition(s) != -1; }
};

TEST_F(PointMergeTest, TheReplacementTakesTheVertexPlaceAndTheLabel) {
    Point *p = Pt(0, 0), *b = Pt(4, 0), *q = Pt(0.1, 0);
    auto* s = Seg(p, b);
    auto lab = std::make_shared<Etiq>();
    lab->SetText("A");
    p->EditRare().Labs.edit().AddObject(lab);
    p->Identify2(q);
    EXPECT_EQ(s->Points[0], q);
    EXPECT_EQ(s->Childs[0], q);
    EXPECT_EQ(q->parents, std::vector<Shape*>{s});
    EXPECT_TRUE(p->parents.empty());
    EXPECT_EQ(q->GetLab(), "A");
    EXPECT_EQ(lab->chape, q);
    EXPECT_EQ(p->GetLab(), "A");  // the label stays with the replaced point too
    EXPECT_FALSE(InDocument(p));
    EXPECT_TRUE(std::find(doc->plans.begin(), doc->plans.end(), p->id) == doc->plans.end());

    // With a label already on the replacement point, none moves.
    Point *r = Pt(5, 5), *t = Pt(6, 6);
    auto mine = std::make_shared<Etiq>(), theirs = std::make_shared<Etiq>();
    r->EditRare().Labs.edit().AddObject(mine);
    t->EditRare().Labs.edit().AddObject(theirs);
    r->Identify2(t);
    EXPECT_EQ(t->Labs()->count(), 1);
    EXPECT_EQ(mine->chape, nullptr);
}

TEST_F(PointMergeTest, RefusalsLeaveBothPointsUntouched) {
    Point *p = Pt(0, 0), *b = Pt(4, 0), *q = Pt(1, 1), *c = Pt(0, 3);
    auto* s = Seg(p, b);
    p->Identify2(p);
    EXPECT_TRUE(InDocument(p) || s->Points[0] == p);
    EXPECT_EQ(s->Points[0], p);

    Headless().SetModifiers(false, false, true);  // Control alone
    p->Identify2(q);
    EXPECT_EQ(s->Points[0], p);
    Headless().SetModifiers(true, false, true);  // Control with Shift merges
    Point* p2 = Pt(9, 9);
    auto* s2 = Seg(p2, Pt(9, 0));
    p2->Identify2(q);
    EXPECT_EQ(s2->Points[0], q);
    Headless().SetModifiers(false, false, false);

    // A replacement point of a standard shape refuses.
    auto* st = Tri(c, Pt(1, 3), Pt(2, 4));
    st->std = true;
    p->Identify2(c);
    EXPECT_EQ(s->Points[0], p);

    // Identify1 alone: refused when only one point belongs to a standard
    // shape, done when both do.
    p->Identify1(c);
    EXPECT_EQ(s->Points[0], p);
    Point* d = Pt(7, 7);
    auto* st2 = Tri(d, Pt(8, 7), Pt(8, 8));
    st2->std = true;
    d->Identify1(c);
    EXPECT_EQ(st2->Points[0], c);
}

TEST_F(PointMergeTest, AMergeIdentify1WouldRefuseIsRefusedWhole) {
    // The replaced point is a vertex of a standard triangle, the replacement
    // belongs to no standard shape.
    Point *p = Pt(0, 0), *q = Pt(5, 5);
    auto* st = Tri(p, Pt(1, 0), Pt(0, 1));
    st->std = true;
    auto lab = std::make_shared<Etiq>();
    p->EditRare().Labs.edit().AddObject(lab);
    const auto before = doc->TheObjects.count();
    p->Identify2(q);
    EXPECT_EQ(st->Points[0], p);
    EXPECT_EQ(q->Labs()->count(), 0);
    EXPECT_EQ(doc->TheObjects.count(), before);
}

TEST_F(PointMergeTest, SupportsAndConstructionLinksMoveToTheReplacement) {
    Point *a = Pt(0, 0), *b = Pt(4, 0), *c = Pt(2, -2), *d = Pt(2, 2);
    auto* s1 = Seg(a, b);
    auto* s2 = Seg(c, d);
    Point* p = Pt(2, 0);
    p->adjustinter(s1, s2);
    Point* q = Pt(3, 3);
    q->drapmagn = false;

    // Built from another point A: A lists q instead, q takes the record.
    Point* src = Pt(8, 8);
    p->ConstructedBy = std::make_unique<ConstructionInfo>(src, 3);
    src->AddConstructedShape(p);
    // A duplicate of p, and a division point of a segment ending at p.
    Point* dup = Pt(9, 9);
    dup->ConstructedBy = std::make_unique<ConstructionInfo>(p, 3);
    p->AddConstructedShape(dup);
    Point* e = Pt(6, 0);
    auto* s3 = Seg(p, e);
    Point* m = Pt(4, 0);
    m->ConstructedBy = std::make_unique<ConstructionInfo>(s3, 4);
    m->ConstructedBy->Data = {static_cast<Shape*>(p), static_cast<Shape*>(e), std::int64_t{2}, std::int64_t{1}};
    s3->AddConstructedShape(m);
    // A centre built on a shape of p is not a division point.
    Point* g = Pt(3, 0);
    g->ConstructedBy = std::make_unique<ConstructionInfo>(s1, 0);
    s1->AddConstructedShape(g);
    const auto divisions = p->IsInvolvedInSubdivPoints();
    ASSERT_EQ(divisions->count(), 1);
    EXPECT_EQ(divisions->item(0), m);

    p->Identify2(q);
    EXPECT_EQ(q->forme, 2);
    EXPECT_EQ(q->PointSur()->item(0), s1);
    EXPECT_EQ(q->PointSur()->item(1), s2);
    ASSERT_NE(doc->TheIntersecs.Find(s1, s2), nullptr);
    // q holds the crossing p held, and p is out of the record.
    EXPECT_EQ(doc->TheIntersecs.Find(s1, s2)->pts, std::vector<Point*>{q});
    EXPECT_FALSE(q->Invalid);
    ExpectPoint(q->Bpt, 2, 0);
    EXPECT_EQ(p->PointSur()->count(), 0);
    EXPECT_EQ(std::count(s1->Childs.begin(), s1->Childs.end(), p), 0);

    ASSERT_TRUE(q->ConstructedBy);
    EXPECT_EQ(q->ConstructedBy->Shape, src);
    EXPECT_EQ(q->ConstructedBy->Oper, 3);
    EXPECT_EQ(src->ConstructedShapes, std::vector<Shape*>{q});
    EXPECT_EQ(dup->ConstructedBy->Shape, q);
    EXPECT_EQ(q->ConstructedShapes, std::vector<Shape*>{dup});
    EXPECT_TRUE(p->ConstructedShapes.empty());
    EXPECT_EQ(m->ConstructedBy->ShapeAt(0), q);
    EXPECT_EQ(m->ConstructedBy->ShapeAt(1), e);
    EXPECT_EQ(m->ConstructedBy->IntAt(2), 2);
    EXPECT_FALSE(InDocument(p));
    EXPECT_EQ(Point(BasicPoint(0, 0)).IsInvolvedInSubdivPoints()->count(), 0);
}

TEST_F(PointMergeTest, APointBuiltFromTheReplacementOnlyLeavesItsList) {
    Point* q = Pt(1, 1);
    q->ConstructedBy = std::make_unique<ConstructionInfo>(nullptr, 0);
    Point* p = Pt(2, 2);
    p->ConstructedBy = std::make_unique<ConstructionInfo>(q, 3);
    q->AddConstructedShape(p);
    p->Identify2(q);
    EXPECT_TRUE(q->ConstructedShapes.empty());
    EXPECT_EQ(q->ConstructedBy->Oper, 0);
}

TEST_F(PointMergeTest, DeletingCutsEveryLink) {
    Point *a = Pt(0, 0), *b = Pt(4, 0), *c = Pt(2, -2), *d = Pt(2, 2);
    auto* s1 = Seg(a, b);
    auto* s2 = Seg(c, d);

    // An intersection point leaves its record, both supports, the document.
    Point* x = Pt(2, 0);
    x->adjustinter(s1, s2);
    ASSERT_EQ(doc->TheIntersecs.count(), 1);
    x->Delete();
    EXPECT_EQ(doc->TheIntersecs.count(), 0);
    EXPECT_EQ(x->PointSur()->count(), 0);
    EXPECT_EQ(x->forme, 0);
    EXPECT_TRUE(x->parents.empty());
    EXPECT_EQ(std::count(s2->Childs.begin(), s2->Childs.end(), x), 0);
    EXPECT_FALSE(InDocument(x));

    // A vertex keeps its place in the document and in its segment.
    a->Delete();
    EXPECT_EQ(s1->Points[0], a);

    // Conditions in both directions.
    Point *cond = Pt(5, 5), *ruled = Pt(6, 6);
    ruled->conditionedby = cond;
    cond->EditRare().conditioned.edit().addShape(ruled);
    Point* rules = Pt(7, 7);
    cond->conditionedby = rules;
    rules->EditRare().conditioned.edit().addShape(cond);
    cond->Delete();
    EXPECT_EQ(ruled->conditionedby, nullptr);
    EXPECT_EQ(rules->conditioned()->count(), 0);

    // Transformations it supports leave the document's list.
    Point* centre = Pt(1, 1);
    auto t1 = std::make_shared<Transformation>(2, centre), t2 = std::make_shared<Transformation>(3, centre);
    centre->EditRare().tsfi.edit().AddObject(t1);
    centre->EditRare().tsfi.edit().AddObject(t2);
    doc->TheTransfos.AddObject(t1);
    doc->TheTransfos.AddObject(t2);
    centre->Delete();
    EXPECT_EQ(doc->TheTransfos.count(), 0);
}

TEST_F(PointMergeTest, DeletingDetachesTheSourceForEveryCode) {
    Point *a = Pt(0, 0), *b = Pt(4, 0);
    auto* s = Seg(a, b);
    Transformation t(7, s);
    for (std::int64_t code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 45}) {
        Point* p = Pt(1, 0);
        p->SetConstructedBy(s, code);
        if (code == 6 || code == 7) p->ConstructedBy->Data.push_back(&t);
        if (code == 6) t.Constructedshapes.push_back(p);
        if (code == 7) t.FixPt = p;
        ASSERT_NE(std::find(s->ConstructedShapes.begin(), s->ConstructedShapes.end(), p), s->ConstructedShapes.end());
        p->Delete();
        EXPECT_EQ(p->ConstructedBy, nullptr) << "code " << code;
        EXPECT_EQ(std::find(s->ConstructedShapes.begin(), s->ConstructedShapes.end(), p), s->ConstructedShapes.end())
            << "code " << code;
        EXPECT_FALSE(InDocument(p));
    }
    EXPECT_TRUE(t.Constructedshapes.empty());
    EXPECT_EQ(t.FixPt, nullptr);

    // A merged point with two source points and no source shape.
    Point *u = Pt(1, 1), *v = Pt(2, 2), *w = Pt(3, 3);
    w->ConstructedBy = std::make_unique<ConstructionInfo>(nullptr, 9);
    w->ConstructedBy->Data = {static_cast<Shape*>(u), std::monostate{}, static_cast<Shape*>(v)};
    u->AddConstructedShape(w);
    v->AddConstructedShape(w);
    w->Delete();
    EXPECT_TRUE(u->ConstructedShapes.empty() && v->ConstructedShapes.empty());
}

TEST_F(PointMergeTest, DeletingAMacroResultLeavesItsInitialObjects) {
    Point *a = Pt(0, 0), *b = Pt(4, 0);
    Point* p = Pt(2, 2);
    auto info = std::make_shared<MacConstructionInfo>();
    info->RealInit = {a->id, 999, b->id};  // 999 names no shape
    p->MacConstructedby = info;
    a->AddMacConstructedShape(p);
    b->AddMacConstructedShape(p);
    p->Delete();
    EXPECT_TRUE(a->MacConstructedShapes().empty());
    EXPECT_TRUE(b->MacConstructedShapes().empty());
    EXPECT_EQ(p->MacConstructedby, info);
}

}  // namespace
