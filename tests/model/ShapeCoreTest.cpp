// Shape data, constructors, identifiers, images by a map, attaching and
// finding points, vertex editing, copies and the skeleton.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "document/WindContent.h"
#include "geometry/BiBPoint.h"
#include "geometry/Matrix.h"
#include "geometry/TriBPoint.h"
#include "model/LabList.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/TransfosList.h"
#include "support/GeometryExpect.h"
#include "support/TestWorld.h"
#include "support/FakeShapes.h"

namespace {

// A shape of the given kinds on given vertices, built by the common
// constructor the way shape classes build.
class Poly : public fakes::Kinded {
public:
    Poly(ObjectsList& list, std::vector<Point*> vs, std::vector<ShapeKind> kinds = {ShapeKind::Polygon, ShapeKind::Lacet})
        : Kinded(list, std::move(vs), std::move(kinds)) {}
};

// Records which overrides the construction ran, and sets id or std before
// the common constructor's steps, as classes that preset them do.
class Recorder : public Shape {
public:
    Recorder(ObjectsList& list, std::int64_t presetId, bool standard) {
        id = presetId;
        std = standard;
        CommonConstructor(list, 2, 2);
    }
    void Autos() override { calls.push_back("Autos"); }
    void FixeCouleurtrait(const Couleur& c, std::int64_t o) override {
        calls.push_back("FixeCouleurtrait");
        Shape::FixeCouleurtrait(c, o);
    }
    std::vector<std::string> calls;
};

class ShapeCoreTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        doc = &testworld::NewDocument();
    }
    Point* Pt(double x, double y) { return list().make<Point>(BasicPoint(x, y)); }
    ObjectsList& list() { return doc->TheObjects; }
    Poly* Triangle() { return list().make<Poly>(std::vector<Point*>{Pt(0, 0), Pt(4, 0), Pt(0, 3)}); }
    WindContent* doc = nullptr;
};

TEST_F(ShapeCoreTest, OneVertexConstructorTakesItsIdentifierBeforeItsVertex) {
    ObjectsList fresh;  // last identifier -1
    Shape* s = fresh.make<Shape>();
    EXPECT_EQ(s->id, 0);
    ASSERT_EQ(s->Points.size(), 1u);
    EXPECT_EQ(s->Points[0]->id, 1);
    EXPECT_EQ(s->npts, 0);
    EXPECT_EQ(s->Childs, std::vector<Point*>{s->Points[0]});
    EXPECT_EQ(s->Points[0]->parents, std::vector<Shape*>{s});
    EXPECT_EQ(s->Points[0]->Bpt, BasicPoint(0, 0));
    EXPECT_EQ(s->objects, &fresh);
    EXPECT_EQ(s->plan, -1);
    EXPECT_EQ(s->Border, 100);
    EXPECT_EQ(s->Fill, 0);
    EXPECT_EQ(s->Labs()->count(), 0);
    EXPECT_EQ(s->tsfi()->count(), 0);
}

TEST_F(ShapeCoreTest, CommonConstructorIdentifiersAndConfiguredLook) {
    list().SetId(4);
    Shape* s = list().make<Shape>(std::int64_t{2}, std::int64_t{3});
    EXPECT_EQ(s->id, 5);
    EXPECT_EQ(s->ncpts, 2);
    EXPECT_EQ(s->npts, 3);
    EXPECT_TRUE(s->Points.empty());
    EXPECT_EQ(s->coord, nullptr);
    ASSERT_TRUE(s->Bordercolor && s->Fillcolor);
    EXPECT_EQ(*s->Bordercolor, Couleur(0, 0, 0));
    EXPECT_EQ(*s->Fillcolor, Couleur(255, 255, 255));
    EXPECT_EQ(s->Border, 100);
    EXPECT_EQ(s->Fill, 0);
    EXPECT_DOUBLE_EQ(s->Borderwidth, 1.5);
    EXPECT_EQ(s->plan, -1);
    EXPECT_EQ(s->IDGroupe, -1);
    EXPECT_TRUE(s->Attracting);
    EXPECT_EQ(s->Auto, 4);

    Recorder* preset = list().make<Recorder>(std::int64_t{7}, false);
    EXPECT_EQ(preset->id, 7);
    EXPECT_EQ(list().make<Shape>(std::int64_t{1}, std::int64_t{1})->id, 6);
}

TEST_F(ShapeCoreTest, InitRunsTheSubclassOverridesAndStandardShapesKeepTheirColours) {
    Recorder* r = list().make<Recorder>(std::int64_t{0}, false);
    EXPECT_EQ(r->calls, (std::vector<std::string>{"Autos", "FixeCouleurtrait"}));

    Recorder* standard = list().make<Recorder>(std::int64_t{0}, true);
    EXPECT_EQ(standard->calls, std::vector<std::string>{"Autos"});
    EXPECT_FALSE(standard->Bordercolor);
    EXPECT_FALSE(standard->Fillcolor);
    EXPECT_EQ(standard->Border, 0);
    EXPECT_DOUBLE_EQ(standard->Borderwidth, 1.5);
    EXPECT_EQ(standard->plan, -1);
}

TEST_F(ShapeCoreTest, ImageByAMapIsLightAndLeavesTheSourceAlone) {
    Poly* t = Triangle();
    const auto before = list().PrevId();
    Shape image(*t, Matrix(BasicPoint(0, 1), BasicPoint(-1, 0), BasicPoint(10, 0)));
    EXPECT_EQ(list().PrevId(), before);
    EXPECT_EQ(image.npts, 3);
    ASSERT_EQ(image.Points.size(), 3u);
    EXPECT_EQ(image.Points[1]->Bpt, BasicPoint(10, 4));
    EXPECT_EQ(image.Points[2]->Bpt, BasicPoint(7, 0));
    EXPECT_EQ(image.id, 0);
    EXPECT_EQ(image.objects, nullptr);
    EXPECT_FALSE(image.Labs() || image.tsfi() || image.Bordercolor || image.coord);
    EXPECT_TRUE(image.Childs.empty());
    for (Point* p : image.Points) {
        EXPECT_EQ(p->id, 0);
        EXPECT_TRUE(p->parents.empty());
        EXPECT_EQ(p->PointSur(), nullptr);
    }
    EXPECT_EQ(t->Points[1]->Bpt, BasicPoint(4, 0));
    EXPECT_THROW(Shape(*t, Matrix()), std::logic_error);
}

TEST_F(ShapeCoreTest, SetPointAttachesOnceAndParentsAreKeptByIdentifier) {
    Poly* t = Triangle();
    Point* p = Pt(1, 1);
    t->SetPoint(p);
    t->SetPoint(p);
    EXPECT_EQ(t->Childs.size(), 4u);
    EXPECT_EQ(p->parents, std::vector<Shape*>{t});

    // Another shape with the same identifier counts as that parent.
    Shape twin;
    twin.id = t->id;
    twin.SetPoint(p);
    EXPECT_EQ(p->parents.size(), 1u);
    EXPECT_EQ(twin.Childs, std::vector<Point*>{p});
    twin.SetPoint(p);
    EXPECT_EQ(twin.Childs, std::vector<Point*>{p});

    // Taken off and set again, and set as both ends of a triple: once.
    t->RemovePoint(p);
    t->SetPoint(p);
    EXPECT_EQ(std::count(t->Childs.begin(), t->Childs.end(), p), 1);
    Point* end = Pt(2, 0);
    Poly* whole = list().make<Poly>(std::vector<Point*>{Pt(0, 0), end, end});
    EXPECT_EQ(whole->Childs.size(), 2u);
}

TEST_F(ShapeCoreTest, PointLookupsByIdentity) {
    Poly* t = Triangle();
    Point* on1 = Pt(2, 0);
    Point* on2 = Pt(0, 1);
    t->SetPoint(on1);
    t->SetPoint(on2);
    Point* stranger = Pt(9, 9);

    EXPECT_EQ(t->GetIndex(on2), 4);
    EXPECT_EQ(t->GetIndexPoint(on2), -1);
    EXPECT_EQ(t->GetIndexPointOn(on2), 4);
    EXPECT_EQ(t->GetIndex(t->Points[2]), 2);
    EXPECT_EQ(t->GetIndexPointOn(t->Points[2]), -1);
    EXPECT_EQ(t->GetIndex(stranger), -1);

    EXPECT_EQ(t->GetIndexPoint(t->Points[1]->Bpt), 1);
    const BasicPoint copy = t->Points[1]->Bpt;
    EXPECT_EQ(t->GetIndexPoint(copy), -1);

    EXPECT_EQ(on1->GetIndexPoint(stranger), 0);
    EXPECT_EQ(on1->GetIndexPoint(copy), 0);
    EXPECT_EQ(on1->GetIndexPointOn(on1), -1);
}

TEST_F(ShapeCoreTest, InsertingAndRemovingVertices) {
    Poly* t = Triangle();
    t->createcoord();
    Point* v1 = t->Points[1];
    Point* extra = Pt(5, 5);

    t->InsertPoint(1, extra);
    EXPECT_EQ(t->npts, 4);
    EXPECT_EQ(t->Points[1], extra);
    EXPECT_EQ(t->Childs[1], extra);
    EXPECT_EQ(t->Points[2], v1);
    EXPECT_EQ(extra->parents, std::vector<Shape*>{t});
    EXPECT_EQ(t->coord->Tab.size(), 3u);  // the skeleton stays as it was
    t->updatecoord();                     // and grows when refreshed
    EXPECT_EQ(t->coord->Tab.size(), 4u);

    t->RemovePoint(v1);
    EXPECT_EQ(t->Points[2], v1);
    EXPECT_EQ(t->npts, 4);
    EXPECT_EQ(t->GetIndexPointOn(v1), -1);
    EXPECT_EQ(std::count(t->Childs.begin(), t->Childs.end(), v1), 0);
    EXPECT_TRUE(v1->parents.empty());

    t->RemovePoint(std::int64_t{1});
    EXPECT_EQ(t->npts, 3);
    EXPECT_EQ(t->Points[1], v1);
    EXPECT_TRUE(extra->parents.empty());

    // Indices outside the arrays change nothing.
    t->InsertPoint(9, extra);
    t->RemovePoint(std::int64_t{-1});
    t->RemovePoint(std::int64_t{3});
    EXPECT_EQ(t->npts, 3);
    EXPECT_EQ(t->Points.size(), 3u);
}

TEST_F(ShapeCoreTest, SubstitutingAPoint) {
    Poly* t = Triangle();
    Point* q = t->Points[1];
    Point* p = Pt(7, 7);

    t->SubstitutePoint(q, q);
    EXPECT_EQ(t->Points[1], q);

    t->SubstitutePoint(p, q);
    EXPECT_EQ(t->Points[1], p);
    EXPECT_EQ(t->Childs[1], p);
    EXPECT_EQ(p->parents, std::vector<Shape*>{t});
    EXPECT_TRUE(q->parents.empty());

    // q is no vertex now: only the ends of a division built on t change.
    Point* div = Pt(2, 0);
    div->SetConstructedBy(t, 4);
    div->ConstructedBy->Data = {static_cast<Shape*>(t->Points[0]), static_cast<Shape*>(q), std::int64_t{2},
                                static_cast<Shape*>(q)};
    Point* other = Pt(3, 3);
    other->SetConstructedBy(t, 0);
    other->ConstructedBy->Data = {static_cast<Shape*>(q)};
    Point* r = Pt(8, 8);
    t->SubstitutePoint(r, q);
    EXPECT_EQ(div->ConstructedBy->ShapeAt(1), r);
    EXPECT_EQ(div->ConstructedBy->ShapeAt(3), q);
    EXPECT_EQ(other->ConstructedBy->ShapeAt(0), q);
    EXPECT_TRUE(r->parents.empty());
    EXPECT_EQ(t->Points[1], p);
}

// A vertex that stands twice (as one read with a vertex at two places) is
// replaced at both: none of its places keeps the point that leaves.
TEST_F(ShapeCoreTest, SubstitutingAVertexThatStandsTwice) {
    Point* a = Pt(0, 0);
    Point* q = Pt(4, 0);
    Point* c = Pt(4, 3);
    Poly* s = list().make<Poly>(std::vector<Point*>{a, q, c, q});
    s->createcoord();
    Point* p = Pt(7, 7);
    s->SubstitutePoint(p, q);
    EXPECT_EQ(s->Points, (std::vector<Point*>{a, p, c, p}));
    EXPECT_EQ(std::count(s->Childs.begin(), s->Childs.end(), q), 0);
    EXPECT_EQ(std::count(s->Childs.begin(), s->Childs.end(), p), 1);
    EXPECT_EQ(s->coord->Tab[3], p->Bpt);
    EXPECT_EQ(p->parents, std::vector<Shape*>{s});
    EXPECT_TRUE(q->parents.empty());
}

// Each skeleton class sizes its own curve entries: a pair and a triple those
// of their one circle or arc, whatever the shape's count of arc sides; a
// plain skeleton two and six per arc side.
TEST_F(ShapeCoreTest, SkeletonClassFollowsTheVertexCount) {
    struct Case {
        int n;
        std::int64_t narcs;
        bool bib, tri;
        std::size_t curved, extre;
    };
    for (Case c : {Case{1, 0, false, false, 1, 0}, Case{2, 0, true, false, 1, 2}, Case{3, 0, false, true, 3, 2},
                   Case{4, 0, false, false, 4, 0}, Case{4, 2, false, false, 4, 4}}) {
        SCOPED_TRACE(c.n);
        std::vector<Point*> vs;
        for (int i = 0; i < c.n; ++i) vs.push_back(Pt(i, i * i));
        Poly* s = list().make<Poly>(vs);
        s->narcs = c.narcs;
        s->createcoord();
        ASSERT_TRUE(s->coord);
        EXPECT_EQ(dynamic_cast<BiBPoint*>(s->coord.get()) != nullptr, c.bib);
        EXPECT_EQ(dynamic_cast<TriBPoint*>(s->coord.get()) != nullptr, c.tri);
        EXPECT_EQ(s->coord->Tab.size(), static_cast<std::size_t>(c.n));
        EXPECT_EQ(s->coord->curved, std::vector<std::int64_t>(c.curved, 0));
        EXPECT_EQ(s->coord->centres.size(), c.curved);
        EXPECT_EQ(s->coord->extre.size(), c.extre);
        EXPECT_EQ(s->coord->ctrl.size(), 3 * c.extre);
    }
    // A triple whose ends are one point is a whole circle.
    Point* end = Pt(1, 0);
    Poly* full = list().make<Poly>(std::vector<Point*>{Pt(0, 0), end, end});
    full->createcoord();
    const auto* whole = dynamic_cast<const TriBPoint*>(full->coord.get());
    ASSERT_TRUE(whole);
    EXPECT_TRUE(whole->SameEnds);
    testgeo::ExpectPoint(whole->Subdiv(1, 4, 2), -1, 0);
    Poly* t = Triangle();
    t->createcoord();
    EXPECT_FALSE(dynamic_cast<const TriBPoint&>(*t->coord).SameEnds);

    Point* lone = Pt(3, 4);
    lone->createcoord();
    EXPECT_EQ(lone->coord->Tab, std::vector<BasicPoint>{BasicPoint(3, 4)});
}

// The skeleton's vertex entries are the vertices' current positions, without
// a refresh: for every shape holding a moved vertex, for a point's own
// skeleton, for a vertex standing twice, and after the vertices changed.
TEST_F(ShapeCoreTest, MovedVerticesAreSeenAtOnceByEverySkeletonHoldingThem) {
    Poly* t = Triangle();
    t->createcoord();
    Point* b = t->Points[1];
    Poly* u = list().make<Poly>(std::vector<Point*>{b, Pt(8, 0), Pt(8, 8), Pt(0, 8)});
    u->createcoord();
    b->MoveTo(BasicPoint(5, 5));
    EXPECT_EQ(t->coord->Tab[1], BasicPoint(5, 5));
    EXPECT_EQ(u->coord->Tab[0], BasicPoint(5, 5));
    t->Points[2]->Move(Translationmatrix(BasicPoint(1, 1)));
    EXPECT_EQ(t->coord->Tab[2], BasicPoint(1, 4));
    EXPECT_EQ(t->coord->Tab, t->GetCoord()->Tab);

    Point* p = Pt(1, 1);
    p->createcoord();
    p->MoveTo(BasicPoint(2, 2));
    EXPECT_EQ(p->coord->Tab[0], BasicPoint(2, 2));

    // A point lying on the shape is no vertex of it.
    Point* on = Pt(2, 0);
    t->SetPoint(on);
    on->MoveTo(BasicPoint(3, 0));
    EXPECT_EQ(t->coord->Tab, (std::vector<BasicPoint>{{0, 0}, {5, 5}, {1, 4}}));

    // One point as both ends of a triple moves both entries.
    Point* end = Pt(1, 0);
    Poly* full = list().make<Poly>(std::vector<Point*>{Pt(0, 0), end, end});
    full->createcoord();
    for (BasicPoint at : {BasicPoint(0, 2), BasicPoint(-2, 0)}) {
        end->MoveTo(at);
        EXPECT_EQ(full->coord->Tab[1], at);
        EXPECT_EQ(full->coord->Tab[2], at);
    }

    // Put in a vertex's place, a point gives its position at once, then its
    // moves; the point it replaced no longer counts, and the point lying on
    // the shape counts once it is a vertex.
    Point* c = t->Points[2];
    t->SubstitutePoint(on, c);
    EXPECT_EQ(t->coord->Tab[2], BasicPoint(3, 0));
    c->MoveTo(BasicPoint(7, 7));
    on->MoveTo(BasicPoint(4, 0));
    EXPECT_EQ(t->coord->Tab[2], BasicPoint(4, 0));
    // One end of a whole triple replaced: the triple is whole no more.
    Point* start = Pt(3, 3);
    full->SubstitutePoint(start, end);
    EXPECT_FALSE(dynamic_cast<const TriBPoint&>(*full->coord).SameEnds);
    EXPECT_EQ(full->coord->Tab[1], BasicPoint(3, 3));

    // A vertex put in shifts the others: the rebuilt skeleton follows each
    // at its new index.
    Point* q = Pt(9, 0);
    u->InsertPoint(1, q);
    u->createcoord();
    b->MoveTo(BasicPoint(6, 6));
    q->MoveTo(BasicPoint(9, 1));
    u->Points[2]->MoveTo(BasicPoint(8, 1));
    EXPECT_EQ(u->coord->Tab, (std::vector<BasicPoint>{{6, 6}, {9, 1}, {8, 1}, {8, 8}, {0, 8}}));
}

TEST_F(ShapeCoreTest, CopyTakesTheModelsFormAndLookWithNewPoints) {
    Poly* model = list().make<Poly>(std::vector<Point*>{Pt(0, 0), Pt(4, 0), Pt(4, 4), Pt(0, 4), Pt(-2, 2)});
    model->fam = 6;
    model->forme = 0;
    model->ncpts = 5;
    model->colcotes.assign(5, Couleur(1, 2, 3));
    model->colcotes[4] = Couleur(9, 9, 9);
    model->Bordercolor = Couleur(200, 0, 0);
    model->Borderwidth = 3;
    model->Hidden = true;
    model->Ori = -1;
    model->Points[3]->Hidden = true;
    model->Points[3]->Borderwidth = 7;
    model->FixeCouleurFond(Couleur(0, 50, 0), 40);

    Shape* copy = list().make<Shape>(static_cast<Shape*>(model));
    EXPECT_GT(copy->id, model->id);
    EXPECT_EQ(copy->npts, 5);
    EXPECT_EQ(copy->fam, 6);
    ASSERT_EQ(copy->Points.size(), 5u);
    for (std::size_t j = 0; j < 5; ++j) {
        EXPECT_NE(copy->Points[j], model->Points[j]);
        EXPECT_GT(copy->Points[j]->id, copy->id);
        EXPECT_EQ(copy->Points[j]->Bpt, model->Points[j]->Bpt);
        EXPECT_EQ(copy->Points[j]->Hidden, j == 3);
    }
    EXPECT_DOUBLE_EQ(copy->Points[3]->Borderwidth, 7);
    EXPECT_EQ(copy->colcotes.size(), 5u);
    EXPECT_EQ(copy->colcotes[4], Couleur(9, 9, 9));
    EXPECT_EQ(*copy->Bordercolor, Couleur(200, 0, 0));
    EXPECT_EQ(*copy->Fillcolor, Couleur(0, 50, 0));
    EXPECT_EQ(copy->Fill, 40);
    EXPECT_DOUBLE_EQ(copy->Borderwidth, 3);
    EXPECT_TRUE(copy->Hidden);
    EXPECT_EQ(copy->Ori, -1);
    EXPECT_EQ(copy->plan, -1);
    EXPECT_FALSE(copy->ConstructedBy);
    ASSERT_TRUE(copy->coord);
    EXPECT_EQ(copy->coord->Tab[2], BasicPoint(4, 4));

    // A cube model gives twelve side colours; a shape that is no chain none.
    Poly* cube = list().make<Poly>(std::vector<Point*>{Pt(0, 0), Pt(1, 0)},
                                   std::vector<ShapeKind>{ShapeKind::Cube, ShapeKind::Polygon, ShapeKind::Lacet});
    cube->colcotes.assign(12, Couleur(5, 5, 5));
    EXPECT_EQ(list().make<Shape>(static_cast<Shape*>(cube))->colcotes.size(), 12u);
    Poly* circle = list().make<Poly>(std::vector<Point*>{Pt(0, 0), Pt(1, 0)}, std::vector<ShapeKind>{ShapeKind::Circle});
    circle->colcotes.assign(2, Couleur(5, 5, 5));
    EXPECT_TRUE(list().make<Shape>(static_cast<Shape*>(circle))->colcotes.empty());
}

TEST_F(ShapeCoreTest, PlacingVerticesDuringCreation) {
    Shape* s = list().make<Shape>(std::int64_t{2}, std::int64_t{4});
    s->fam = 1;  // no dependent vertices to compute
    s->InitConstruction();
    ASSERT_EQ(s->Points.size(), 4u);
    EXPECT_FALSE(s->Points[0]->IsInConstruction);
    EXPECT_TRUE(s->Points[3]->IsInConstruction);
    EXPECT_TRUE(s->IsInConstruction);

    s->Fixecoord(BasicPoint(1, 1), 0);  // before the last given vertex: the rest follow
    for (Point* p : s->Points) EXPECT_EQ(p->Bpt, BasicPoint(1, 1));
    EXPECT_EQ(s->coord->Tab[3], BasicPoint(1, 1));

    s->Fixecoord(BasicPoint(5, 2), 1);  // the last given vertex
    EXPECT_EQ(s->Points[0]->Bpt, BasicPoint(1, 1));
    EXPECT_EQ(s->Points[1]->Bpt, BasicPoint(5, 2));
    EXPECT_EQ(s->Points[2]->Bpt, BasicPoint(1, 1));
    EXPECT_EQ(s->coord->Tab[1], BasicPoint(5, 2));

    s->Fixecoord(BasicPoint(8, 8), 2);  // past the given vertices: nothing
    s->Fixecoord(BasicPoint(8, 8), -1);
    EXPECT_EQ(s->Points[2]->Bpt, BasicPoint(1, 1));
}

}  // namespace
