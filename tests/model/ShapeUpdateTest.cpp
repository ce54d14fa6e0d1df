// A shape's update after a move, the recomputation of macro results, and
// the maps of duplicated, cut and merged shapes after a whole-figure move.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "macros/Macro.h"
#include "model/Figure.h"
#include "model/Intersec.h"
#include "model/MacConstructionInfo.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "operations/SelectOperation.h"
#include "render/Tip.h"
#include "support/GeometryExpect.h"
#include "support/TestWorld.h"
#include "transform/Transformation.h"
#include "support/FakeShapes.h"

namespace {

// What the fakes below saw, in order.
std::vector<std::string>& Log() {
    // The list is built on the first call and outlives each test, so the fixture's SetUp empties
    // it. Tests that compare the whole log clear it again once their shapes are in place.
    static std::vector<std::string> log;
    return log;
}

// A point that notes its updates.
class LoggedPoint : public Point {
public:
    LoggedPoint(ObjectsList& list, const BasicPoint& p, std::string name) : Point(list, p), name(std::move(name)) {}
    using Point::UpdateShape;
    // The entry is written before the base update runs, so whatever the base update sets off is
    // logged after it.
    void UpdateShape() override {
        Log().push_back("update " + name);
        Point::UpdateShape();
    }
    std::string name;
};

// A shape on given vertices whose area is the signed area of its vertex
// polygon.  `own` gives it an orientation routine of its own that leaves
// signaire alone, as polygons, sectors and arcs have.  Its sub-figure is
// the one a test gives it.
class Piece : public fakes::Kinded {
public:
    Piece(ObjectsList& list, std::vector<Point*> vs, std::vector<ShapeKind> kinds = {}, bool own = false,
          std::string name = {})
        : Kinded(list, std::move(vs), std::move(kinds)), name(std::move(name)), own_(own) {}
    // Sums the cross products of consecutive vertices and halves them; the modulo closes the
    // polygon. For (0,0), (4,0), (0,3) the terms are 0, 12 and 0, which gives 6. With the third
    // vertex at (0,-3) the area is -6, and at (8,0) it is 0.
    double aire() override {
        if (fixedArea) return *fixedArea;
        double a = 0;
        for (std::size_t i = 0; i < Points.size(); ++i) {
            const BasicPoint& p = Points[i]->Bpt;
            const BasicPoint& q = Points[(i + 1) % Points.size()]->Bpt;
            a += p.x * q.y - q.x * p.y;
        }
        return a / 2;
    }
    // With `own` set, signaire still holds the old sign after this call, so the update can see
    // that the area has changed sign. Otherwise the base routine stores the new sign.
    void computeori() override {
        if (!own_) Shape::computeori();
    }
    using Shape::UpdateShape;
    // Only named pieces are logged, so the unnamed helper shapes never disturb a comparison of the
    // log.
    void UpdateShape() override {
        if (!name.empty()) Log().push_back("update " + name);
        Shape::UpdateShape();
    }
    Figure* GetSousFigure(Figure* f) override { return sub ? sub : Shape::GetSousFigure(f); }

    std::string name;
    // When set, this replaces the computed area wherever the vertices are.
    std::optional<double> fixedArea;
    Figure* sub = nullptr;

private:
    bool own_;
};

// Counts the calls without calling the base, so a test sees how often images were asked to follow
// while nothing really moves.
class CountingTsf : public Transformation {
public:
    using Transformation::Transformation;
    void ModifyImages() override { ++applied; }
    int applied = 0;
};

// Notes which point it was asked to recompute and leaves that point where it is.
class CountingInter : public Intersec {
public:
    using Intersec::Intersec;
    void update(Point* p) override { seen.push_back(p); }
    std::vector<Point*> seen;
};

// Logs the replay in place of running a construction, so the log shows when each macro ran
// relative to the updates around it.
class LoggedMacro : public Macro {
public:
    explicit LoggedMacro(std::string name) : name(std::move(name)) {}
    void MacExe(MacConstructionInfo&) override { Log().push_back("replay " + name); }
    std::string name;
};

class UpdateWorld : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        testworld::InstallCanvas();
        doc = &testworld::NewDocument();
        Log().clear();
    }
    Point* Pt(double x, double y) { return doc->TheObjects.make<Point>(BasicPoint(x, y)); }
    LoggedPoint* Named(const std::string& n) { return doc->TheObjects.make<LoggedPoint>(BasicPoint(0, 0), n); }
    // The vertices turn counter-clockwise, with area 6, so a signaire of 1 agrees with the
    // starting position.
    Piece* Tri(std::vector<ShapeKind> kinds = {}, bool own = false) {
        return doc->TheObjects.make<Piece>(std::vector<Point*>{Pt(0, 0), Pt(4, 0), Pt(0, 3)}, kinds, own);
    }
    Piece* On(std::vector<Point*> vs, const std::string& name) {
        return doc->TheObjects.make<Piece>(std::move(vs), std::vector<ShapeKind>{}, false, name);
    }
    // The shapes take raw pointers to these figures. Keeping the shared pointer in `figures` is
    // what lets callers use get() on the result directly, and the creation order gives each figure
    // its index there.
    std::shared_ptr<Figure> NewFigure(std::int64_t kind = 1) {
        auto f = Figure::Constructor();
        f->Auto = kind;
        figures.push_back(f);
        return f;
    }
    // Builds an application of `mac` whose real final shape is r and whose
    // initial objects are `inits`.
    void Result(Shape* r, const std::shared_ptr<Macro>& mac, std::vector<Shape*> inits) {
        // The record names the initial objects by identifier, not by pointer, and is complete
        // before it is handed to r. Each call makes a separate record, so two results may share
        // one macro and still be two applications.
        auto info = std::make_shared<MacConstructionInfo>(mac);
        for (Shape* s : inits) {
            doc->Addshape(s);
            info->RealInit.push_back(s->id);
        }
        r->SetMacConstructedBy(info);
    }

    WindContent* doc = nullptr;
    std::vector<std::shared_ptr<Figure>> figures;
};

// --- Orientation colour

using ShapeUpdate = UpdateWorld;

TEST_F(ShapeUpdate, ArrowedPolygonSwapsItsOrientationFillBothWays) {
    // The piece has its own orientation routine, so signaire stays 1 until the update meets the
    // new area. Moving the third vertex to (0,-3) turns the area from 6 to -6, and moving it back
    // restores both the sign and the fill.
    Piece* t = Tri({ShapeKind::Lacet, ShapeKind::Polygon}, true);
    t->Ti = std::make_shared<Tip>();
    t->Fillcolor = Globals::poscolor();
    t->signaire = 1;
    t->Points[2]->MoveTo(BasicPoint(0, -3));
    t->UpdateShape();
    EXPECT_EQ(t->signaire, -1);
    EXPECT_TRUE(t->Fillcolor->equal(Globals::negcolor()));
    t->Points[2]->MoveTo(BasicPoint(0, 3));
    t->UpdateShape();
    EXPECT_EQ(t->signaire, 1);
    EXPECT_TRUE(t->Fillcolor->equal(Globals::poscolor()));
}

TEST_F(ShapeUpdate, FillIsKeptWithoutTipWithAnotherColourOrAtZeroArea) {
    struct Case {
        const char* name;
        bool tip;
        Couleur fill;
        BasicPoint third;
    };
    // Each case lacks one condition of the swap. The first two do turn the area to -6, and the
    // third puts all vertices on one line, for area 0. In all three signaire must stay 1 as well:
    // with an own orientation routine it changes only together with the fill.
    const Case cases[] = {
        {"no tip", false, Globals::poscolor(), BasicPoint(0, -3)},
        {"other colour", true, Globals::red(), BasicPoint(0, -3)},
        {"zero area", true, Globals::poscolor(), BasicPoint(8, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Piece* t = Tri({ShapeKind::Lacet, ShapeKind::Polygon}, true);
        if (c.tip) t->Ti = std::make_shared<Tip>();
        t->Fillcolor = c.fill;
        t->signaire = 1;
        t->Points[2]->MoveTo(c.third);
        t->UpdateShape();
        EXPECT_EQ(t->signaire, 1);
        EXPECT_TRUE(t->Fillcolor->equal(c.fill));
    }
}

TEST_F(ShapeUpdate, BaseOrientationStoresTheSignSoTheFillNeverSwaps) {
    // No `own` flag here, so Shape::computeori runs and stores -1 itself. Tip, fill and move are
    // those of the swapping case, yet the colour stays.
    Piece* t = Tri();
    t->Ti = std::make_shared<Tip>();
    t->Fillcolor = Globals::poscolor();
    t->signaire = 1;
    t->Points[2]->MoveTo(BasicPoint(0, -3));
    t->UpdateShape();
    EXPECT_EQ(t->signaire, -1);
    EXPECT_TRUE(t->Fillcolor->equal(Globals::poscolor()));
    EXPECT_TRUE(t->Modified);
}

// --- What follows the update

TEST_F(ShapeUpdate, NoAreaStopsAfterTheSkeleton) {
    Piece* c = Tri({ShapeKind::Circle});
    // Makes aire() answer -10000 for any vertices, the value on which the update is expected to
    // stop early.
    c->fixedArea = -10000;
    CountingTsf rot(2, Tri());
    Piece* img = Tri();
    img->SetConstructedBy(c, 6);
    // The record keeps a plain pointer, so the transformation must outlive the update. The cast
    // picks the Transformation pointer among the kinds of value that Data can hold.
    img->ConstructedBy->Data.emplace_back(static_cast<Transformation*>(&rot));
    // Builds the skeleton with the old vertex (4,0) first. Finding (9,9) in it afterwards then
    // proves that the update refreshed it before stopping.
    c->updatecoord();
    c->Points[1]->MoveTo(BasicPoint(9, 9));
    c->UpdateShape();
    testgeo::ExpectPoint(c->coord->Tab[1], 9, 9);
    EXPECT_FALSE(c->Modified);
    EXPECT_EQ(rot.applied, 0);
}

TEST_F(ShapeUpdate, CircleImagesFollowEachTimeButOtherShapesImagesDoNot) {
    Piece* circle = Tri({ShapeKind::Circle});
    Piece* segment = Tri();
    // One counter serves both sources and all their images. It goes up once per image, so the
    // circle's two images give 2 although they share a single transformation.
    CountingTsf rot(2, Tri());
    for (Piece* source : {circle, segment}) {
        for (int k = 0; k < 2; ++k) {
            Piece* img = Tri();
            img->SetConstructedBy(source, 6);
            img->ConstructedBy->Data.emplace_back(static_cast<Transformation*>(&rot));
        }
        // A duplicate stores a Matrix instead of a transformation, so it must add nothing to the
        // counter.
        Piece* dup = Tri();
        dup->SetConstructedBy(source, 3);
        dup->ConstructedBy->Data.emplace_back(Matrix(1.0));
    }
    // The segment goes first, while the counter is still 0; after the circle's update a wrong call
    // from the segment could not be told apart as easily.
    segment->UpdateShape();
    EXPECT_EQ(rot.applied, 0);
    circle->UpdateShape();
    EXPECT_EQ(rot.applied, 2);
    EXPECT_TRUE(circle->Modified);
}

TEST_F(ShapeUpdate, ClosedChainsEndTheMoveThemselves) {
    Piece* t = Tri({ShapeKind::Lacet, ShapeKind::Polygon}, true);
    // An ordinary piece is left with Modified true after its update, while a closed chain has
    // already put it back to false.
    t->UpdateShape();
    EXPECT_FALSE(t->Modified);
}

// An intersection point on the shape is recomputed from its pair's record
// unless both supports move together in a sub-figure of a rigid kind.
TEST_F(ShapeUpdate, IntersectionPointsAreRecomputedBySubFigureKind) {
    struct Case {
        const char* name;
        bool sameSub;
        std::int64_t kind;
        bool recomputed;
    };
    // Only a shared sub-figure of kind 1 spares the point. The first case has the same kind but
    // two different sub-figures, so the supports may move apart and the point is recomputed.
    const Case cases[] = {
        {"different sub-figures", false, 1, true},
        {"one similarity sub-figure", true, 1, false},
        {"one general sub-figure", true, 4, true},
        {"one trapezoid sub-figure", true, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Piece* seg = Tri();
        Piece* other = Tri();
        LoggedPoint* p = Named("p");
        seg->SetPoint(p);
        other->SetPoint(p);
        // The link is needed in both directions: the shapes know p through SetPoint, and p lists
        // both as supports. Here forme is 2 for two supports; the test with a single support sets
        // 1.
        p->EditRare().PointSur.edit().AddObject(seg);
        p->EditRare().PointSur.edit().AddObject(other);
        p->forme = 2;
        auto f0 = NewFigure(c.kind);
        // Both shapes belong to the same figure in every case. Only the sub-figures they report
        // differ, so the outcome depends on those and on the kind.
        seg->Fig = f0.get();
        seg->sub = f0.get();
        other->Fig = f0.get();
        other->sub = c.sameSub ? f0.get() : NewFigure(c.kind).get();
        auto inter = std::make_shared<CountingInter>(seg, other);
        // The record for this pair of supports must be in the document's list, since that is where
        // the update finds what to recompute p with.
        doc->TheIntersecs.AddObject(inter);
        // The point's own macro result shows that its results follow.
        Piece* r = On({Pt(0, 0)}, "r");
        // p is the macro's initial object, so "replay m" and "update r" can appear only if the
        // update went on from p to its results.
        Result(r, std::make_shared<LoggedMacro>("m"), {p});
        Log().clear();
        seg->UpdateShape();
        EXPECT_EQ(inter->seen.size(), c.recomputed ? 1u : 0u);
        if (c.recomputed)
            EXPECT_EQ(Log(), (std::vector<std::string>{"replay m", "update r"}));
        else
            EXPECT_TRUE(Log().empty());
        // SetUp runs once for the whole loop, so the record is dropped here and the next case
        // starts with its own pair alone.
        doc->TheIntersecs.RemoveAll();
    }
}

TEST_F(ShapeUpdate, PointOnOneShapeOnlyIsLeftAlone) {
    Piece* seg = Tri();
    Point* p = Pt(1, 0);
    seg->SetPoint(p);
    p->EditRare().PointSur.edit().AddObject(seg);
    p->forme = 1;
    // The translation would carry the point from (1,0) to (2,1). It stays put, because only points
    // on two supports are recomputed here.
    seg->UpdateShape(Translationmatrix(BasicPoint(1, 1)));
    testgeo::ExpectPoint(p->Bpt, 1, 0);
    EXPECT_TRUE(seg->Modified);
}

// --- Macro results

using MacroResults = UpdateWorld;

TEST_F(MacroResults, NothingWithoutResults) {
    Piece* t = Tri();
    t->updateMacConstructedShapes();
    EXPECT_TRUE(Log().empty());
}

TEST_F(MacroResults, InitialVerticesAreSkippedBuiltVerticesUpdatedThenTheResult) {
    LoggedPoint* A = Named("A");
    LoggedPoint* B = Named("B");
    LoggedPoint* M = Named("M");
    // R stands on two initial objects and one built point. A and B are inputs of the macro and
    // must not be updated by it; M is, and R comes last because it depends on its vertices.
    Piece* R = On({A, B, M}, "R");
    Result(R, std::make_shared<LoggedMacro>("m"), {A, B});
    Log().clear();
    A->updateMacConstructedShapes();
    EXPECT_EQ(Log(), (std::vector<std::string>{"replay m", "update M", "update R"}));
}

TEST_F(MacroResults, ANestedApplicationIsReplayedInsideTheResultsUpdate) {
    LoggedPoint* A = Named("A");
    Piece* R1 = On({A}, "R1");
    Piece* R2 = On({Pt(0, 0)}, "R2");
    Piece* R3 = On({Pt(0, 0)}, "R3");
    auto m1 = std::make_shared<LoggedMacro>("m1");
    Result(R1, m1, {A});
    Result(R2, std::make_shared<LoggedMacro>("m2"), {R1});
    // R3 comes from the same macro as R1 but in an application of its own, so m1 is replayed
    // twice. R2 depends on R1, and the walk goes down to it before turning to R3.
    Result(R3, m1, {A});
    Log().clear();
    A->updateMacConstructedShapes();
    EXPECT_EQ(Log(), (std::vector<std::string>{"replay m1", "update R1", "replay m2", "update R2", "replay m1",
                                               "update R3"}));
}

// Macro links closed into a cycle (a broken document) end.
TEST_F(MacroResults, ACycleOfMacroLinksEnds) {
    Piece* S = On({Pt(0, 0)}, "S");
    Piece* R = On({Pt(0, 0)}, "R");
    Result(R, std::make_shared<LoggedMacro>("toR"), {S});
    // S gives R and R gives S. The walk goes from S to R and back to S, which is updated once as a
    // result, and then stops instead of starting on R again.
    Result(S, std::make_shared<LoggedMacro>("toS"), {R});
    Log().clear();
    S->updateMacConstructedShapes();
    EXPECT_EQ(Log(), (std::vector<std::string>{"replay toR", "update R", "replay toS", "update S"}));
    // The walk is free again for the next move.
    Log().clear();
    S->updateMacConstructedShapes();
    // Four entries again: a mark left on S or R by the first walk would cut this one short.
    EXPECT_EQ(Log().size(), 4u);
}

// --- Maps of duplicated, cut and merged shapes

class DuplicateMaps : public UpdateWorld {
protected:
    void SetUp() override {
        UpdateWorld::SetUp();
        op = std::make_unique<SelectOperation>();
        S = Tri();
        C = Tri();
        // S must get its figure before C, because MoveWith takes index 0 for S and index 1 for C.
        S->Fig = NewFigure().get();
        C->Fig = NewFigure().get();
    }
    void TearDown() override {
        // The document holds only a plain pointer to the operation, which the fixture owns, so the
        // link is cut before anything is torn down.
        doc->CurrentOperation = nullptr;
        UpdateWorld::TearDown();
    }
    void Current() { doc->CurrentOperation = op.get(); }
    void MoveWith(Shape* s) { op->Figs.AddObject(figures[s == S ? 0 : 1]); }
    // C a copy of S by D, with code `code`.
    void Copy(std::int64_t code = 3) {
        C->SetConstructedBy(S, code);
        C->ConstructedBy->Data.emplace_back(D);
    }
    // Throws if the slot holds something other than a matrix. In a merged shape's record the maps
    // sit at the odd indices, each after its source.
    Matrix& Stored(Shape* s, std::size_t i = 0) { return std::get<Matrix>(s->ConstructedBy->Data[i]); }
    static void ExpectSame(const Matrix& got, const Matrix& want) {
        testgeo::ExpectMap(got, want.v1, want.v2, want.v3);
    }

    std::unique_ptr<SelectOperation> op;
    Piece* S = nullptr;
    Piece* C = nullptr;
    const Matrix D = Translationmatrix(BasicPoint(10, 0));
    // A rotation about (1,2) does not commute with the translation D, so a product taken in the
    // wrong order gives a different map and fails.
    const Matrix M = RotationMatrix(BasicPoint(1, 2), 0.5);
    // Must stay declared after M, since members are initialised in the order of their declaration.
    const Matrix Minv = *M.inv();
};

TEST_F(DuplicateMaps, AShapeWithoutRecordOrCopiesIsLeftAsItWas) {
    Current();
    S->UpdateMatrixDuplicatedshapes(M);
    EXPECT_FALSE(S->ConstructedBy);
    EXPECT_TRUE(S->ConstructedShapes.empty());
}

TEST_F(DuplicateMaps, ACopyOrCutPieceMovedAloneTakesTheMoveOnTheLeft) {
    for (std::int64_t code : {3, 5}) {
        SCOPED_TRACE(code);
        Copy(code);
        Current();
        MoveWith(C);
        C->UpdateMatrixDuplicatedshapes(M);
        // The copy of x stood at D * x and now stands at M * (D * x), so the move multiplies on
        // the left.
        ExpectSame(Stored(C), M * D);
        EXPECT_EQ(C->ConstructedBy->Shape, S);
        EXPECT_EQ(C->ConstructedBy->Oper, code);
        op->Figs.RemoveAll();
    }
}

TEST_F(DuplicateMaps, TheSourceMovedAloneTakesTheInverseOnTheRight) {
    Copy();
    Current();
    MoveWith(S);
    S->UpdateMatrixDuplicatedshapes(M);
    // The old source point is Minv applied to the moved one, so the map undoes the move first and
    // then applies D.
    ExpectSame(Stored(C), D * Minv);
    // Applied to the moved source the map gives the copy where it stands.
    const BasicPoint moved = M * BasicPoint(3, 4);
    testgeo::ExpectPoint(Stored(C) * moved, 13, 4);
}

// Both moved by M in one operation: whichever is called first, the map is
// recomposed once, so that the copy stays the image of its source.
TEST_F(DuplicateMaps, ACopyMovedWithItsSourceIsRecomposedOnce) {
    for (bool sourceFirst : {true, false}) {
        SCOPED_TRACE(sourceFirst);
        // Drops the record left by the first order of calls, so that the second also starts from
        // D.
        C->ConstructedBy.reset();
        Copy();
        Current();
        MoveWith(S);
        MoveWith(C);
        if (sourceFirst) {
            S->UpdateMatrixDuplicatedshapes(M);
            // The map is already final although C has not been called yet. The call on C that
            // follows must leave it alone, or M would be applied twice.
            ExpectSame(Stored(C), (M * D) * Minv);
            C->UpdateMatrixDuplicatedshapes(M);
        } else {
            C->UpdateMatrixDuplicatedshapes(M);
            S->UpdateMatrixDuplicatedshapes(M);
        }
        ExpectSame(Stored(C), M * D * Minv);
        testgeo::ExpectPoint(Stored(C) * (M * BasicPoint(3, 4)), (M * BasicPoint(13, 4)).x,
                             (M * BasicPoint(13, 4)).y);
        op->Figs.RemoveAll();
    }
}

TEST_F(DuplicateMaps, AMergedShapeRecomposesTheMapsOfItsSourceSlots) {
    Piece* A = Tri();
    const Matrix E1 = Translationmatrix(BasicPoint(0, 5));
    const Matrix E3 = Translationmatrix(BasicPoint(5, 0));
    // A merged shape has no single source, so the record gets a null shape and keeps its sources
    // in Data, each followed by its map. The links from S and A back to C are therefore added by
    // hand.
    C->SetConstructedBy(nullptr, 9);
    C->ConstructedBy->Data = {static_cast<Shape*>(A), E1, static_cast<Shape*>(S), E3};
    S->AddConstructedShape(C);
    A->AddConstructedShape(C);
    // The merged shape moved alone: both maps, sources untouched.
    C->UpdateMatrixDuplicatedshapes(M);
    ExpectSame(Stored(C, 1), M * E1);
    ExpectSame(Stored(C, 3), M * E3);
    EXPECT_EQ(C->ConstructedBy->ShapeAt(0), A);
    EXPECT_EQ(C->ConstructedBy->ShapeAt(2), S);
    // S, element 2, moved alone: only element 3 follows it.
    Current();
    MoveWith(S);
    S->UpdateMatrixDuplicatedshapes(M);
    ExpectSame(Stored(C, 1), M * E1);
    // S moved alone, so only its own map takes the inverse on the right; A's map at index 1 keeps
    // the value from the step before.
    ExpectSame(Stored(C, 3), (M * E3) * Minv);
}

TEST_F(DuplicateMaps, WithoutCurrentOperationOnlyTheOwnRecordIsRecomposed) {
    Copy();
    Piece* grand = Tri();
    grand->SetConstructedBy(C, 3);
    grand->ConstructedBy->Data.emplace_back(D);
    C->UpdateMatrixDuplicatedshapes(M);
    ExpectSame(Stored(C), M * D);
    // The copy of the copy keeps D: shapes built from C are reached only while an operation is
    // current.
    ExpectSame(Stored(grand), D);
}

TEST_F(DuplicateMaps, OtherConstructionsAndSingularMapsLeaveTheShapesBuiltFromIt) {
    Current();
    MoveWith(S);
    CountingTsf rot(2, Tri());
    C->SetConstructedBy(S, 6);
    C->ConstructedBy->Data.emplace_back(static_cast<Transformation*>(&rot));
    Piece* cut = Tri();
    cut->SetConstructedBy(S, 5);
    cut->ConstructedBy->Data.emplace_back(D);
    S->UpdateMatrixDuplicatedshapes(M);
    EXPECT_EQ(std::get<Transformation*>(C->ConstructedBy->Data[0]), &rot);
    ExpectSame(Stored(cut), D * Minv);
    // A flattening map has no inverse: the copies keep their maps.
    const Matrix flat(BasicPoint(1, 0), BasicPoint(0, 0), BasicPoint(0, 0));
    // The map already went from D to D * Minv in the first call, and this second call must change
    // nothing further.
    S->UpdateMatrixDuplicatedshapes(flat);
    ExpectSame(Stored(cut), D * Minv);
}

}  // namespace
