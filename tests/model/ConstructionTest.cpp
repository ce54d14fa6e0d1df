// Construction records and their links, the queries on them, and the start
// and end of a shape's construction.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/TracedException.h"
#include "document/WindContent.h"
#include "geometry/BiBPoint.h"
#include "geometry/TriBPoint.h"
#include "model/MacConstructionInfo.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/TransfosList.h"
#include "operations/Ouvrir.h"
#include "support/GeometryExpect.h"
#include "support/TestWorld.h"
#include "transform/Transformation.h"
#include "support/FakeShapes.h"

namespace {

// A shape of the given classes on given vertices, with a fixed area.
class Item : public fakes::Kinded {
public:
    // Without kinds the item is a plain shape; the vertices are passed on in the order given.
    Item(ObjectsList& list, std::vector<Point*> vs, std::vector<ShapeKind> kinds = {})
        : Kinded(list, std::move(vs), std::move(kinds)) {}
    // A shape with no vertex yet, of the given family and vertex count.
    Item(ObjectsList& list, std::int64_t fam, std::int64_t n) : Kinded(list, n) { this->fam = fam; }
    // Returns whatever the test stored, so a test picks the sign that signaire takes: -2.5 gives
    // -1 and the default 0 gives 0.
    double aire() override { return area; }
    double area = 0;
};

// The shapes and points of these tests are made through the object list of one new document, so
// that looking them up by identifier and filing them at the top level can be tested. Links are
// made with the shapes' own methods, except where a test fills a record by hand.
class Construction : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        testworld::InstallCanvas();
        doc = &testworld::NewDocument();
    }
    Point* Pt(double x = 0, double y = 0) { return doc->TheObjects.make<Point>(BasicPoint(x, y)); }
    // Each call makes three new points, at (0, 0), (1, 0) and (0, 1), so two shapes from here
    // never share a vertex.
    Item* Shp(std::vector<ShapeKind> kinds = {}) {
        return doc->TheObjects.make<Item>(std::vector<Point*>{Pt(), Pt(1, 0), Pt(0, 1)}, std::move(kinds));
    }
    // The code ends up in ConstructedBy->Oper. A null source is accepted with code 9; with the
    // other codes tried below, SetConstructedBy throws.
    Item* Built(Shape* source, std::int64_t code) {
        Item* s = Shp();
        s->SetConstructedBy(source, code);
        return s;
    }
    // The transformation is appended to its support's tsfi, so the order of the calls decides the
    // positions that GetIndexTsf reports.
    Transformation* Tsf(Shape* supp, std::int64_t type, std::int64_t index = 0) {
        auto t = std::make_shared<Transformation>(type, supp, index);
        if (supp) supp->EditRare().tsfi.edit().AddObject(t);
        keep.push_back(t);
        return t.get();
    }

    WindContent* doc = nullptr;
    // Shares ownership of the transformations for the length of the test, since Tsf hands out bare
    // pointers and the construction records store them in that form.
    std::vector<std::shared_ptr<Transformation>> keep;
};

// --- Records and links

TEST_F(Construction, RecordingAgainMovesTheShapeToItsNewSource) {
    Item* first = Shp();
    Item* second = Shp();
    Item* s = Built(first, 3);
    // Put in by hand so that the empty Data checked at the end shows a fresh record, not the old
    // one with a new source.
    s->ConstructedBy->Data.emplace_back(Matrix(1.0));
    EXPECT_EQ(first->ConstructedShapes, std::vector<Shape*>{s});
    s->SetConstructedBy(second, 5);
    EXPECT_TRUE(first->ConstructedShapes.empty());
    EXPECT_EQ(second->ConstructedShapes, std::vector<Shape*>{s});
    EXPECT_EQ(s->ConstructedBy->Oper, 5);
    EXPECT_TRUE(s->ConstructedBy->Data.empty());
}

// With code 9 the record is made in each case, but only a point used as source lists the result
// among its ConstructedShapes. A shape as source stays unaware of it, and a null source is
// allowed.
TEST_F(Construction, AMergeRecordJoinsOnlyAPointSourcesList) {
    Item* shape = Shp();
    Point* point = Pt();
    Item* merged = Built(shape, 9);
    Point* fused = Pt();
    fused->SetConstructedBy(point, 9);
    EXPECT_TRUE(shape->ConstructedShapes.empty());
    EXPECT_EQ(point->ConstructedShapes, std::vector<Shape*>{fused});
    Item* noSource = Built(nullptr, 9);
    EXPECT_EQ(noSource->ConstructedBy->Shape, nullptr);
    (void)merged;
}

TEST_F(Construction, LinkListsKeepOrderAndHoldEachShapeOnce) {
    Item* s = Shp();
    Item* x = Shp();
    Item* y = Shp();
    // x comes twice, and the second time must change neither the length nor the order of either
    // list.
    for (Shape* t : {static_cast<Shape*>(x), static_cast<Shape*>(y), static_cast<Shape*>(x)}) {
        s->AddConstructedShape(t);
        s->AddMacConstructedShape(t);
    }
    EXPECT_EQ(s->ConstructedShapes, (std::vector<Shape*>{x, y}));
    EXPECT_EQ(s->MacConstructedShapes(), (std::vector<Shape*>{x, y}));
    s->RemoveConstructedShape(x);
    // Removing a shape that is no longer listed does nothing.
    s->RemoveConstructedShape(x);
    EXPECT_EQ(s->ConstructedShapes, std::vector<Shape*>{y});

    Point* p = Pt();
    s->SetChild(p);
    s->SetChild(p);
    // The three vertices are already children, so p becomes the fourth, at index 3, and setting it
    // again adds nothing. Taking out Childs[1] then closes the gap and p moves to index 2.
    ASSERT_EQ(s->Childs.size(), 4u);
    EXPECT_EQ(s->Childs[3], p);
    s->RemoveChild(s->Childs[1]);
    EXPECT_EQ(s->Childs.size(), 3u);
    EXPECT_EQ(s->Childs[2], p);
}

// A child that is no point, set or removed, and a record without source that is no merge,
// are refused with a trace; the record is stored all the same.
TEST_F(Construction, WrongLinksAreRaisedWithATrace) {
    Item* s = Shp();
    Item* x = Shp();
    // Reaching ADD_FAILURE means that nothing was thrown. The handler looks for the name of the
    // raising method in the message, so renaming a trace there breaks this test.
    try {
        s->SetChild(x);
        ADD_FAILURE() << "a shape was taken as a child";
    } catch (const TracedException& e) {
        EXPECT_NE(std::string(e.what()).find("Shape_SetChild"), std::string::npos);
    }
    EXPECT_EQ(s->Childs.size(), 3u);
    try {
        s->RemoveChild(x);
        ADD_FAILURE() << "a shape was taken off as a child";
    } catch (const TracedException& e) {
        EXPECT_NE(std::string(e.what()).find("Shape_RemoveChild"), std::string::npos);
    }
    EXPECT_EQ(s->Childs.size(), 3u);

    Item* source = Shp();
    Item* built = Built(source, 3);
    // The first turn takes the shape off its real source; the later ones start from a record whose
    // source is already null. Each turn must still leave a new record with its own code.
    for (std::int64_t code : {0, 3, 6, 10}) {
        SCOPED_TRACE(code);
        try {
            built->SetConstructedBy(nullptr, code);
            ADD_FAILURE() << "a record without source was taken";
        } catch (const TracedException& e) {
            EXPECT_NE(std::string(e.what()).find("Shape_SetConstructedBy"), std::string::npos);
        }
        ASSERT_TRUE(built->ConstructedBy);
        EXPECT_EQ(built->ConstructedBy->Oper, code);
        EXPECT_EQ(built->ConstructedBy->Shape, nullptr);
    }
    // The old source let go of it before the refusal.
    EXPECT_TRUE(source->ConstructedShapes.empty());
}

TEST_F(Construction, AMacroRecordRegistersItsResultWithEveryInitialObject) {
    Item* a = Shp();
    Point* b = Pt();
    doc->Addshape(a);
    Item* r = Shp();
    // An intersection point of the result, itself built by a macro, is no
    // longer a plain intersection point; a plain one stays.
    Point* inMacro = Pt();
    Point* plain = Pt();
    for (Point* p : {inMacro, plain}) {
        // Both points are attached to the result before the macro record is set, because
        // SetMacConstructedBy corrects the points that the result holds at that moment.
        r->SetPoint(p);
        p->forme = 2;
    }
    // An empty record is enough: that the point has one at all is what changes its forme from 2 to
    // 3.
    inMacro->MacConstructedby = std::make_shared<MacConstructionInfo>();
    auto info = std::make_shared<MacConstructionInfo>();
    // An identifier naming nothing is passed over.
    info->RealInit = {a->id, 99999, b->id};
    // Looks up each identifier of RealInit and lists the result with the object found. The initial
    // objects may be shapes or points, as a and b show.
    r->SetMacConstructedBy(info);
    EXPECT_EQ(r->MacConstructedby, info);
    EXPECT_EQ(a->MacConstructedShapes(), std::vector<Shape*>{r});
    EXPECT_EQ(b->MacConstructedShapes(), std::vector<Shape*>{r});
    EXPECT_EQ(inMacro->forme, 3);
    EXPECT_EQ(plain->forme, 2);
}

// --- Queries

TEST_F(Construction, CopiesAndCutPiecesGoBackToTheirSource) {
    Item* src = Shp();
    // Only codes 3 and 5 lead back to a source. The others, 9 included, have a source here too, so
    // having one is not enough.
    const struct {
        std::int64_t code;
        bool copyOrCut;
    } cases[] = {{0, false}, {3, true}, {5, true}, {6, false}, {9, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Item* s = Built(src, c.code);
        EXPECT_EQ(s->duplicateorcut(), c.copyOrCut);
        // predecesseur follows the same condition as duplicateorcut and gives null when that is
        // false.
        EXPECT_EQ(s->predecesseur(), c.copyOrCut ? src : nullptr);
    }
    // A shape without any construction record is handled as well, with false and null.
    EXPECT_FALSE(Shp()->duplicateorcut());
    EXPECT_EQ(Shp()->predecesseur(), nullptr);
}

TEST_F(Construction, TheSuccessorIsTheFirstCopyNeverACutPiece) {
    Item* src = Shp();
    Built(src, 5);
    // Starts as src itself, so the test can see that successeur3 leaves its argument alone when it
    // returns false.
    Shape* found = src;
    EXPECT_FALSE(src->successeur3(found));
    EXPECT_EQ(found, src);
    Item* copy1 = Built(src, 3);
    Built(src, 3);
    // There are now a piece with code 5 and two copies with code 3. The piece is skipped although
    // it was built first, and the older of the two copies is returned.
    EXPECT_TRUE(src->successeur3(found));
    EXPECT_EQ(found, copy1);
}

TEST_F(Construction, IsConstructingHoldsForMergesListedWithoutSource) {
    Item* a = Shp();
    Item* merged = Built(nullptr, 9);
    // The record names no source, so only the entry in a's ConstructedShapes can tie the two
    // together; before it is added the answer is false.
    EXPECT_FALSE(a->IsConstructing(merged));
    a->AddConstructedShape(merged);
    EXPECT_TRUE(a->IsConstructing(merged));
}

TEST_F(Construction, ConstructedPointsCountCentresDivisionsFixedAndSelfIntersections) {
    Item* s = Shp();
    // Seven objects are built on s, six points here and one shape below, and four of them count. A
    // construction code that is newly counted or left out would change that number.
    for (std::int64_t code : {0, 4, 7, 45, 6, 10}) Pt()->SetConstructedBy(s, code);
    Built(s, 1);
    EXPECT_EQ(s->NbPtsConsted(), 4);
}

TEST_F(Construction, ImagesAreFoundByTheirTransformationsSupport) {
    Item* s = Shp();
    Item* supp = Shp();
    Item* other = Shp();
    Item* img = Built(s, 6);
    // hasimageby goes from the image's record to the transformation in its Data and compares that
    // transformation's support; s itself holds no link to supp.
    img->ConstructedBy->Data.emplace_back(Tsf(supp, 2));
    EXPECT_TRUE(s->hasimageby(supp));
    EXPECT_FALSE(s->hasimageby(other));

    // A vertex that is the image of a vertex of other; another the image
    // of a point lying on supp without being its vertex.
    Point* onSupp = Pt();
    supp->SetPoint(onSupp);
    Item* t = Shp();
    t->Points[0]->SetConstructedBy(onSupp, 6);
    // The source of the image lies on supp but is not among its Points, so it does not count.
    EXPECT_FALSE(t->haspointsimages(supp));
    t->Points[2]->SetConstructedBy(other->Points[1], 6);
    EXPECT_TRUE(t->haspointsimages(other));
    // A null shape is answered with false.
    EXPECT_FALSE(t->haspointsimages(nullptr));
}

TEST_F(Construction, TransformationsAreFoundByKindAndSide) {
    Item* s = Shp();
    EXPECT_EQ(s->GetTsf(0, 2), nullptr);
    Transformation* rot = Tsf(s, 2, 2);
    Transformation* handle = Tsf(s, 0, 2);
    Transformation* elsewhere = Tsf(Shp(), 0, 2);
    // Both type and index must match: rot has the same index with type 2, and asking for index 1
    // finds nothing.
    EXPECT_EQ(s->GetTsf(0, 2), handle);
    EXPECT_EQ(s->GetTsf(2, 2), rot);
    EXPECT_EQ(s->GetTsf(0, 1), nullptr);
    // Positions count from 0 in the order of adding, so handle comes after rot at 1. A
    // transformation of another support gives -1.
    EXPECT_EQ(s->GetIndexTsf(handle), 1);
    EXPECT_EQ(s->GetIndexTsf(elsewhere), -1);
}

// --- Start and end of a construction

TEST_F(Construction, StartingAShapeMakesItsVerticesAndSkeleton) {
    struct Case {
        std::int64_t n;
        bool arrows;
    };
    for (const Case c : {Case{4, false}, Case{4, true}, Case{3, false}, Case{2, false}, Case{1, false}}) {
        SCOPED_TRACE(c.n);
        // Set before InitConstruction, which reads it to decide whether the shape gets a Ti.
        doc->PolygFleches = c.arrows;
        // Two numbers choose the constructor that takes a family and a vertex count, so the item
        // starts without vertices and InitConstruction has to make them all.
        Item* s = doc->TheObjects.make<Item>(3, c.n);
        s->InitConstruction();
        ASSERT_EQ(s->Points.size(), static_cast<std::size_t>(c.n));
        EXPECT_EQ(s->Childs, s->Points);
        for (std::size_t i = 0; i < s->Points.size(); ++i) {
            testgeo::ExpectPoint(s->Points[i]->Bpt, 0, 0);
            // The first vertex is already settled, while the later ones still wait to be placed.
            EXPECT_EQ(s->Points[i]->IsInConstruction, i > 0);
            EXPECT_EQ(s->Points[i]->parents, std::vector<Shape*>{s});
        }
        EXPECT_TRUE(s->IsInConstruction);
        EXPECT_EQ(static_cast<bool>(s->Ti), c.arrows);
        ASSERT_TRUE(s->coord);
        // The class of coord follows the number of vertices: BiBPoint for two, TriBPoint for
        // three, and neither of them for four or one.
        EXPECT_EQ(dynamic_cast<BiBPoint*>(s->coord.get()) != nullptr, c.n == 2);
        EXPECT_EQ(dynamic_cast<TriBPoint*>(s->coord.get()) != nullptr, c.n == 3);
    }
}

TEST_F(Construction, StartingFromAGivenFirstVertexAddsTheOthersThere) {
    Item* s = doc->TheObjects.make<Item>(0, 3);
    Point* first = Pt(2, 5);
    // For family 0 the first vertex must be in Points and attached with SetPoint before the start;
    // the missing ones are then made at its position, here (2, 5).
    s->Points.push_back(first);
    s->SetPoint(first);
    s->InitConstruction();
    ASSERT_EQ(s->Points.size(), 3u);
    EXPECT_EQ(s->Points[0], first);
    for (Point* p : {s->Points[1], s->Points[2]}) {
        testgeo::ExpectPoint(p->Bpt, 2, 5);
        EXPECT_TRUE(p->IsInConstruction);
    }
    // A family-0 shape without its first vertex gets none.
    Item* bare = doc->TheObjects.make<Item>(0, 3);
    bare->InitConstruction();
    EXPECT_TRUE(bare->Points.empty());
}

TEST_F(Construction, CompletingAFreeShapeMovesNoVertex) {
    Item* s = Shp();
    s->ncpts = 2;
    s->fam = 1;
    // Made before the vertices move, so coord holds the old positions until ConstructShape runs.
    s->createcoord();
    s->Points[0]->MoveTo(BasicPoint(7, 7));
    s->Points[2]->MoveTo(BasicPoint(9, 9));
    s->ConstructShape();
    // ConstructShape copies from the vertices to coord and not the other way. Even the third
    // vertex, beyond the two that ncpts names, is taken where it stands and not computed from the
    // others.
    testgeo::ExpectPoint(s->coord->Tab[0], 7, 7);
    testgeo::ExpectPoint(s->coord->Tab[2], 9, 9);
    testgeo::ExpectPoint(s->Points[2]->Bpt, 9, 9);
}

TEST_F(Construction, EndingAShapeFilesItAndTakesItsVerticesOutOfTheTopLevel) {
    Item* s = doc->TheObjects.make<Item>(3, 3);
    s->InitConstruction();
    s->area = -2.5;
    s->selected = true;
    // Each new vertex's own end tidied the ones before it; the last waits.
    EXPECT_NE(doc->TheObjects.GetPosition(s->Points[2]), -1);
    // Ends the vertices together with the shape: they leave the top level, the shape enters it,
    // the selection is dropped and the sign of the area is stored in signaire.
    s->EndConstruction();
    EXPECT_FALSE(s->IsInConstruction);
    for (Point* p : s->Points) {
        EXPECT_FALSE(p->IsInConstruction);
        EXPECT_EQ(doc->TheObjects.GetPosition(p), -1);
    }
    EXPECT_NE(doc->TheObjects.GetPosition(s), -1);
    EXPECT_EQ(s->signaire, -1);
    EXPECT_FALSE(s->selected);
    // The vertices stay reachable through their shape.
    EXPECT_EQ(doc->TheObjects.GetShape(s->Points[1]->id), s->Points[1]);
}

// A source decides first: the copy takes its nonpointed even though PolygPointes is true. Without
// a source, nonpointed is the opposite of PolygPointes, so true gives false and false gives true.
TEST_F(Construction, VerticesAreMarkedLikeTheSourceOrAsTheDocumentAsks) {
    Item* src = Shp();
    src->nonpointed = true;
    struct Case {
        Item* source;
        bool pointes;
        bool nonpointed;
    };
    for (const Case c : {Case{src, true, true}, Case{nullptr, true, false}, Case{nullptr, false, true}}) {
        doc->PolygPointes = c.pointes;
        Item* s = Shp();
        // Must come before EndConstruction, which looks at the record to find the source.
        if (c.source) s->SetConstructedBy(c.source, 3);
        s->EndConstruction();
        EXPECT_EQ(s->nonpointed, c.nonpointed);
        EXPECT_EQ(s->signaire, 0);
    }
}

TEST_F(Construction, AStandardCircleReadFromADocumentIsFiledByItsReader) {
    Ouvrir opening;
    doc->CurrentOperation = &opening;
    Item* circle = doc->TheObjects.make<Item>(std::vector<Point*>{Pt(), Pt(1, 0)},
                                              std::vector<ShapeKind>{ShapeKind::Circle, ShapeKind::StdCircle});
    Item* other = Shp();
    // While an Ouvrir is the current operation, a shape of kind StdCircle is left out of the top
    // level; the ordinary shape ended beside it is filed as usual.
    circle->EndConstruction();
    other->EndConstruction();
    EXPECT_EQ(doc->TheObjects.GetPosition(circle), -1);
    EXPECT_NE(doc->TheObjects.GetPosition(other), -1);
    // With no operation running the same circle is filed. The pointer must also not outlive
    // opening, which is a local of this test.
    doc->CurrentOperation = nullptr;
    circle->EndConstruction();
    EXPECT_NE(doc->TheObjects.GetPosition(circle), -1);
}

}  // namespace
