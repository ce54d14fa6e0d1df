// The precedence test between two shapes: its fourteen cases in their
// order, each as a small world in which that case decides.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/WindContent.h"
#include "model/FigsList.h"
#include "model/Figure.h"
#include "model/FigurePrecedences.h"
#include "model/MacConstructionInfo.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/TransfosList.h"
#include "support/TestWorld.h"
#include "transform/Transformation.h"
#include "support/FakeShapes.h"

namespace {

// A shape of the given classes on given vertices.
class Part : public fakes::Kinded {
public:
    using Kinded::Kinded;
};

// Everything one case builds: the document owns the shapes, the world
// keeps the figures and transformations alive.
struct World {
    // Not owned: the document belongs to the test world and outlives this structure.
    WindContent* doc = nullptr;
    // Shapes and sub-figures refer to a figure by bare pointer, so every figure a case builds is
    // kept here until the world goes.
    std::vector<std::shared_ptr<Figure>> figures;
    std::vector<std::shared_ptr<Transformation>> tsfs;

    // Each point takes the next identifier of the document, so a point made later is the younger
    // one. Several cases turn on that order, which makes the order of statements in a row
    // significant.
    Point* Pt(double x = 0, double y = 0) { return doc->TheObjects.make<Point>(BasicPoint(x, y)); }
    Part* Shp(std::vector<Point*> vs, std::vector<ShapeKind> kinds = {}) {
        // The kinds decide what the shape passes for in the precedence test; without any, it is
        // just a shape on its vertices.
        Part* s = doc->TheObjects.make<Part>(std::move(vs), std::move(kinds));
        doc->Addshape(s);
        return s;
    }
    Part* Seg() { return Shp({Pt(), Pt(1, 0)}, {ShapeKind::Bipoint, ShapeKind::Droite}); }
    Part* Tri() { return Shp({Pt(), Pt(1, 0), Pt(0, 1)}, {ShapeKind::Lacet, ShapeKind::Polygon}); }
    // Position counts: r, the last vertex, is where the arc ends, and q, the second, is where it
    // starts.
    Part* ArcOn(Point* p, Point* q, Point* r) { return Shp({p, q, r}, {ShapeKind::Circle, ShapeKind::Arc}); }
    Transformation* Tsf(Shape* supp, std::int64_t type = 2) {
        // The world keeps the owner and callers get a bare pointer. A row that needs the owner too
        // takes tsfs.back() directly after this call.
        tsfs.push_back(std::make_shared<Transformation>(type, supp));
        return tsfs.back().get();
    }
    // A top-level figure with one sub-figure holding s.
    Figure* SubOf(Part* s) {
        auto top = Figure::Constructor();
        auto sub = Figure::Constructor();
        top->Subs.AddObject(sub);
        sub->Supfig = top.get();
        sub->Shapes.AddObject(s);
        // The shape is filed with the top-level figure but listed in the sub-figure, which is the
        // state the sub-figure cases look for.
        s->Fig = top.get();
        figures.push_back(top);
        // Both are kept, since the sub-figure and the shape point to the top-level one without
        // owning it.
        figures.push_back(sub);
        return sub.get();
    }
    void Lie(Point* p, Shape* on) {
        // Writes the support directly instead of placing the point, so nothing moves and no
        // crossing is recorded.
        p->EditRare().PointSur.edit().AddObject(on);
        // The form follows the number of supports: 1 after a first call on a point, 2 after a
        // second.
        p->forme = p->PointSur()->count();
    }
    void Image(Shape* s, Shape* source, Transformation* t) {
        s->SetConstructedBy(source, 6);
        // The transformation is the first item of a record of code 6, so this must follow the line
        // that creates the record.
        s->ConstructedBy->Data.emplace_back(t);
    }
};

struct Row {
    // Also the test's name, so it has to be unique and made of letters, digits and underscores.
    std::string name;
    // Builds the pair (a, b) for the question whether a precedes b. It is run many times, so it
    // must take everything from the world it is given.
    std::function<std::pair<Shape*, Shape*>(World&)> build;
    bool precedes;
};

// Each row is arranged so that the numbered case is the first to decide; a row ending in
// NoDecision shows that the case declines and that no later one answers yes.
std::vector<Row> Rows() {
    using AB = std::pair<Shape*, Shape*>;
    return {
        // 1. b built from a.
        {"1_ParallelOnA", [](World& w) -> AB {
             Part* a = w.Tri();
             Part* b = w.Seg();
             // Code 1 is a parallel, here to the triangle a, so b cannot be placed before a.
             b->SetConstructedBy(a, 1);
             return {a, b};
         }, true},
        {"1_ParallelWithAVertexOfAOnIt_NoDecision", [](World& w) -> AB {
             Part* a = w.Tri();
             Part* b = w.Seg();
             b->SetConstructedBy(a, 1);
             // Now a rests on b as well. Being the source no longer settles the order, and the
             // answer is no.
             w.Lie(a->Points[1], b);
             return {a, b};
         }, false},
        {"1_DuplicateOfA", [](World& w) -> AB {
             Part* a = w.Tri();
             Part* b = w.Tri();
             // Code 3, a duplicate, depends on its source without further conditions.
             b->SetConstructedBy(a, 3);
             return {a, b};
         }, true},
        {"1_MergeNamingAAsFirstShape", [](World& w) -> AB {
             Part* a = w.Tri();
             Part* b = w.Tri();
             b->SetConstructedBy(nullptr, 9);
             // A merge has no single source, so that is null. Its two shapes are the first and
             // third items, each followed by its matrix.
             b->ConstructedBy->Data = {static_cast<Shape*>(a), Matrix(1.0), static_cast<Shape*>(w.Tri()), Matrix(1.0)};
             return {a, b};
         }, true},
        {"1_MergeNamingAAsSecondShape", [](World& w) -> AB {
             Part* a = w.Tri();
             Part* b = w.Tri();
             b->SetConstructedBy(nullptr, 9);
             // The same record with a in the third place: both places have to be searched.
             b->ConstructedBy->Data = {static_cast<Shape*>(w.Tri()), Matrix(1.0), static_cast<Shape*>(a), Matrix(1.0)};
             return {a, b};
         }, true},
        {"1_CentreOfA_NoDecision", [](World& w) -> AB {
             Part* a = w.Tri();
             Point* b = w.Pt();
             // Code 0 names a as the source too, yet this case does not take it: not every
             // construction code counts here.
             b->SetConstructedBy(a, 0);
             return {a, b};
         }, false},
        // 2. a an image whose source lies in another figure.
        {"2_ImageOnAVertexOfBsSubFigure", [](World& w) -> AB {
             Part* src = w.Tri();
             Part* a = w.Tri();
             Part* b = w.Tri();
             // The transformation rests on a segment of its own, so neither a nor b supports it
             // and case 4 stays out.
             w.Image(a, src, w.Tsf(w.Seg()));
             // The tie is one vertex of a lying among the vertices of the sub-figure that holds b.
             w.SubOf(b)->Somm.AddObject(a->Points[0]);
             return {a, b};
         }, true},
        {"2_ImageOnAConstructedPointOfBsSubFigureOfManyPoints", [](World& w) -> AB {
             Part* src = w.Tri();
             Part* a = w.Tri();
             Part* b = w.Tri();
             w.Image(a, src, w.Tsf(w.Seg()));
             Figure* sub = w.SubOf(b);
             // Ten unrelated points make the sub-figure a large one, so the search must find the
             // tie among many as well as among few.
             for (int i = 0; i < 10; ++i) sub->Somm.AddObject(w.Pt(i, 5));
             // This tie runs through the sub-figure's constructed points and not its vertices, and
             // uses a vertex other than the first.
             sub->PtsConsted().addShape(a->Points[1]);
             return {a, b};
         }, true},
        {"2_ImageOnAConstructedPointOfBsSubFigure", [](World& w) -> AB {
             Part* src = w.Tri();
             Part* a = w.Tri();
             Part* b = w.Tri();
             w.Image(a, src, w.Tsf(w.Seg()));
             w.SubOf(b)->PtsConsted().addShape(a->Points[0]);
             return {a, b};
         }, true},
        {"2_ImageWhoseSourceSharesBsFigure_NoDecision", [](World& w) -> AB {
             Part* src = w.Tri();
             Part* a = w.Tri();
             Part* b = w.Tri();
             w.Image(a, src, w.Tsf(w.Seg()));
             w.SubOf(b)->Somm.AddObject(a->Points[0]);
             // The one difference from the first row of this case: the source now belongs to b's
             // figure, so the image is no longer tied to something outside it.
             src->Fig = b->Fig;
             return {a, b};
         }, false},
        // 3. a vertex of b built from a point related to a.
        {"3_VertexCutFromAYoungerVertexOfA", [](World& w) -> AB {
             Part* a = w.Tri();
             Part* b = w.Tri();
             // Vertices are made before their shape and so have smaller identifiers. Raising this
             // one to 1000 makes it younger than a, which the case requires.
             a->Points[0]->id = 1000;
             // Code 5 is a cut: the vertex of b came from separating it from the vertex of a.
             b->Points[2]->SetConstructedBy(a->Points[0], 5);
             return {a, b};
         }, true},
        {"3_VertexCutFromAnOlderVertexOfA_NoDecision", [](World& w) -> AB {
             Part* a = w.Tri();
             Part* b = w.Tri();
             // The same cut with the identifiers left alone: the vertex is older than a, so it
             // says nothing about a.
             b->Points[2]->SetConstructedBy(a->Points[0], 5);
             return {a, b};
         }, false},
        {"3_VertexImageByATransformationOnA", [](World& w) -> AB {
             Part* a = w.Tri();
             Part* b = w.Tri();
             // The source is an unrelated point; what ties the vertex to a is the support of the
             // transformation.
             w.Image(b->Points[1], w.Pt(), w.Tsf(a));
             return {a, b};
         }, true},
        // 4. b an image by a transformation a supports.
        {"4_ImageByATransformationOfA", [](World& w) -> AB {
             Part* a = w.Tri();
             Part* b = w.Tri();
             Transformation* t = w.Tsf(a);
             // The support must list the transformation too; tsfs.back() is the owner of the one
             // made on the line above.
             a->EditRare().tsfi.edit().AddObject(w.tsfs.back());
             // Here b itself is the image, not one of its vertices, and its source has nothing to
             // do with a.
             w.Image(b, w.Tri(), t);
             return {a, b};
         }, true},
        // 5. a vertex of b depends on a.
        {"5_VertexImageByATransformationOnAYoungerPointOfA", [](World& w) -> AB {
             Part* a = w.Tri();
             Part* b = w.Tri();
             Point* onA = w.Pt();
             // The point is made after a and then put on it, so it is younger and depends on a;
             // the transformation it supports carries that on to b.
             a->SetPoint(onA);
             w.Image(b->Points[0], w.Pt(), w.Tsf(onA));
             return {a, b};
         }, true},
        {"5_VertexImageByATransformationOnAYoungerPointBuiltFromA", [](World& w) -> AB {
             Part* a = w.Tri();
             Part* b = w.Tri();
             Point* centre = w.Pt();
             // This time the point is tied to a by its construction record and does not lie on it.
             centre->SetConstructedBy(a, 0);
             w.Image(b->Points[0], w.Pt(), w.Tsf(centre));
             return {a, b};
         }, true},
        {"5_VertexOnAAndAnotherShape", [](World& w) -> AB {
             Part* a = w.Tri();
             Part* b = w.Tri();
             w.Lie(b->Points[2], w.Seg());
             // The second support gives the vertex form 2: it is an intersection point, with a as
             // one of its two shapes.
             w.Lie(b->Points[2], a);
             // With 4, case 7 would refuse a vertex lying on a, so the yes can only come from the
             // crossing.
             b->Auto = 4;
             return {a, b};
         }, true},
        // 6. arcs in a chain.
        {"6_ArcEndingWhereTheNextStarts", [](World& w) -> AB {
             Point* p = w.Pt();
             // The shared point is the last vertex of the first arc and the second vertex of the
             // other, so the one ends where the other starts.
             return {w.ArcOn(w.Pt(), w.Pt(), p), w.ArcOn(w.Pt(), p, w.Pt())};
         }, true},
        // 7. b rests on a.
        {"7_BOfSpecialKindWithAVertexOnA", [](World& w) -> AB {
             Part* a = w.Tri();
             Part* b = w.Tri();
             w.Lie(b->Points[0], a);
             // The kind is what lets the single vertex on a decide; the next row differs from this
             // one in the kind alone.
             b->Auto = 3;
             return {a, b};
         }, true},
        {"7_BOfGeneralKindWithAVertexOnA_NoDecision", [](World& w) -> AB {
             Part* a = w.Tri();
             Part* b = w.Tri();
             w.Lie(b->Points[0], a);
             b->Auto = 4;
             return {a, b};
         }, false},
        {"7_AParallelBuiltFromBWithRecordedVertices_NoDecision", [](World& w) -> AB {
             Part* a = w.Seg();
             Part* b = w.Seg();
             a->SetConstructedBy(b, 1);
             // Gives both vertices of the parallel a record of their own. As a was built from b,
             // the vertex of b lying on a must not put a first.
             for (Point* v : a->Points) v->SetConstructedBy(w.Tri(), 0);
             w.Lie(b->Points[0], a);
             b->Auto = 1;
             return {a, b};
         }, false},
        // 8. a side of polygon b on a perpendicular built from a.
        {"8_SideOnAPerpendicularFromA", [](World& w) -> AB {
             Part* a = w.Tri();
             Part* b = w.Tri();
             // The perpendicular shares two vertices with b and so runs along one of its sides,
             // which is how b comes to depend on it.
             Part* line = w.Shp({b->Points[1], b->Points[2]}, {ShapeKind::Bipoint, ShapeKind::Droite});
             line->SetConstructedBy(a, 2);
             return {a, b};
         }, true},
        // The side's first vertex is shared by many shapes, its second by few.
        {"8_SideOnAPerpendicularFromA_FromAVertexOfManyShapes", [](World& w) -> AB {
             Part* a = w.Tri();
             Part* b = w.Tri();
             // Four more segments meet at the side's first vertex and none at its second, so
             // looking for the line from either end has to give the same answer.
             for (int i = 0; i < 4; ++i) w.Shp({b->Points[1], w.Pt(i, 2)}, {ShapeKind::Bipoint, ShapeKind::Droite});
             Part* line = w.Shp({b->Points[1], b->Points[2]}, {ShapeKind::Bipoint, ShapeKind::Droite});
             line->SetConstructedBy(a, 2);
             return {a, b};
         }, true},
        {"8_SideOnAPerpendicularFromAnotherShape_NoDecision", [](World& w) -> AB {
             Part* a = w.Tri();
             Part* b = w.Tri();
             Part* line = w.Shp({b->Points[1], b->Points[2]}, {ShapeKind::Bipoint, ShapeKind::Droite});
             // The line still lies along a side of b, but it was built from a third shape, which
             // says nothing about a.
             line->SetConstructedBy(w.Tri(), 2);
             return {a, b};
         }, false},
        // 9. a parallel ending on b.
        {"9_ParallelEndingOnAVertexOfB", [](World& w) -> AB {
             Part* b = w.Tri();
             // Here b is made first, because the segment takes one of its vertices as its own end.
             Part* a = w.Shp({w.Pt(), b->Points[1]}, {ShapeKind::Bipoint, ShapeKind::Droite});
             // The parallel goes to a third triangle: built from b itself, it would not go before
             // b.
             a->SetConstructedBy(w.Tri(), 1);
             return {a, b};
         }, true},
        {"9_ParallelEndingOnAPoint", [](World& w) -> AB {
             Part* a = w.Seg();
             a->SetConstructedBy(w.Tri(), 1);
             // The point shares nothing with the segment. It counts as an end all the same, since
             // a point answers yes to every question about vertices.
             return {a, w.Pt()};
         }, true},
        // 10. deformation kinds.
        {"10_SpecialOnTwoVerticesOfASimilarity", [](World& w) -> AB {
             Part* b = w.Tri();
             // Two of the three vertices are shared, and no kinds are given, so only the
             // deformation kinds set below can decide.
             Part* a = w.Shp({b->Points[0], b->Points[1], w.Pt()});
             a->Auto = 3;
             b->Auto = 1;
             return {a, b};
         }, true},
        {"10_TheReverse_NoDecision", [](World& w) -> AB {
             Part* b = w.Tri();
             Part* a = w.Shp({b->Points[0], b->Points[1], w.Pt()});
             // The same shared vertices with the two kinds exchanged: the case works in one
             // direction only.
             a->Auto = 1;
             b->Auto = 3;
             return {a, b};
         }, false},
        // 11. a on the vertices of b's sub-figure: decides either way.
        {"11_AllVerticesOfAInBsSubFigure", [](World& w) -> AB {
             Part* a = w.Tri();
             Part* b = w.Tri();
             b->Auto = 4;
             Figure* sub = w.SubOf(b);
             // Every vertex of a has to be in the sub-figure, not just one as in case 2.
             for (Point* v : a->Points) sub->Somm.AddObject(v);
             return {a, b};
         }, true},
        {"11_AllVerticesOfAInBsSubFigureOfManyPoints", [](World& w) -> AB {
             Part* a = w.Tri();
             Part* b = w.Tri();
             b->Auto = 4;
             Figure* sub = w.SubOf(b);
             // Unrelated points come first, so the vertices of a are looked for in a larger set.
             for (int i = 0; i < 10; ++i) sub->Somm.AddObject(w.Pt(i, 5));
             for (Point* v : a->Points) sub->Somm.AddObject(v);
             return {a, b};
         }, true},
        {"11_AShapeWithoutVerticesOnAnyGeneralSubFigure", [](World& w) -> AB {
             // With no vertices, the condition that all of them lie in the sub-figure holds for
             // want of a counterexample, so the answer is yes.
             Part* a = w.Shp({});
             Part* b = w.Tri();
             b->Auto = 4;
             w.SubOf(b);
             return {a, b};
         }, true},
        {"11_AVertexOnAParallelOnly_FalseBeforeCase13", [](World& w) -> AB {
             Part* a = w.Tri();
             Part* b = w.Tri();
             b->Auto = 4;
             Figure* sub = w.SubOf(b);
             for (Point* v : a->Points) sub->Somm.AddObject(v);
             Part* para = w.Seg();
             para->SetConstructedBy(w.Tri(), 1);
             // One vertex of a now lies on a parallel and on nothing else, which turns the answer
             // of this case to no.
             w.Lie(a->Points[0], para);
             b->MacConstructedby = std::make_shared<MacConstructionInfo>();
             // Taken alone, this record would make case 13 say yes. The expected no therefore
             // shows that case 11 ends the search instead of passing on.
             b->MacConstructedby->RealInit = {a->id};
             return {a, b};
         }, false},
        // 12. a point of a has an image belonging to b.
        {"12_ImageOfAYoungerPointOnA", [](World& w) -> AB {
             Part* a = w.Tri();
             Point* c = w.Pt();
             a->SetPoint(c);
             Point* d = w.Pt();
             // The chain runs from a to the point c lying on it, then to d, the image of c; d is
             // what b holds.
             w.Image(d, c, w.Tsf(w.Seg()));
             // The image is one of b's own vertices, in the middle place.
             Part* b = w.Shp({w.Pt(), d, w.Pt()});
             return {a, b};
         }, true},
        {"12_ImageOfAYoungerPointOnALyingOnB", [](World& w) -> AB {
             Part* a = w.Tri();
             Point* c = w.Pt();
             a->SetPoint(c);
             Point* d = w.Pt();
             w.Image(d, c, w.Tsf(w.Seg()));
             Part* b = w.Tri();
             // The image lies on b instead of being a vertex of it, which counts just as well.
             b->SetPoint(d);
             return {a, b};
         }, true},
        // 13. b a macro result on a.
        {"13_MacroResultOnA", [](World& w) -> AB {
             Part* a = w.Tri();
             Part* b = w.Tri();
             b->MacConstructedby = std::make_shared<MacConstructionInfo>();
             // The first identifier matches no shape here, so the search has to go on to the
             // second, which is a.
             b->MacConstructedby->RealInit = {9999, a->id};
             return {a, b};
         }, true},
        {"13_MacroResultOnAYoungerPointOfA", [](World& w) -> AB {
             Part* a = w.Tri();
             Point* s = w.Pt();
             a->SetPoint(s);
             Part* b = w.Tri();
             b->MacConstructedby = std::make_shared<MacConstructionInfo>();
             // The macro started from a point lying on a and younger than it, which stands in for
             // a itself.
             b->MacConstructedby->RealInit = {s->id};
             return {a, b};
         }, true},
        {"13_MacroResultOnAnOlderPointOfA_NoDecision", [](World& w) -> AB {
             Part* a = w.Tri();
             Part* b = w.Tri();
             b->MacConstructedby = std::make_shared<MacConstructionInfo>();
             // A vertex is made before its triangle, so its identifier is below that of a and the
             // record does not count.
             b->MacConstructedby->RealInit = {a->Points[0]->id};
             return {a, b};
         }, false},
        // 14. nothing relates them.
        {"14_Unrelated", [](World& w) -> AB { return {w.Tri(), w.Tri()}; }, false},
        // A point answers every vertex question yes: cases 3, 5, 10, 12 and
        // 13 tie it to a shape it shares nothing with.
        {"3_APointBeforeAVertexCutFromAYoungerPoint", [](World& w) -> AB {
             Point* a = w.Pt();
             Part* b = w.Tri();
             // The point the vertex was cut from is made last and is younger than a. It is no part
             // of a, but a point accepts it as its vertex.
             b->Points[2]->SetConstructedBy(w.Pt(), 5);
             return {a, b};
         }, true},
        {"5_APointBeforeAVertexImageByATransformationOnAYoungerPoint", [](World& w) -> AB {
             Point* a = w.Pt();
             Part* b = w.Tri();
             Point* source = w.Pt();
             b->Points[0]->SetConstructedBy(source, 3);
             Point* centre = w.Pt();
             // The first vertex is a duplicate and the second the image of the first, by a
             // transformation on a point younger than a.
             w.Image(b->Points[1], b->Points[0], w.Tsf(centre));
             return {a, b};
         }, true},
        {"10_ASpecialOnAPointOfTheSimilarityKind", [](World& w) -> AB {
             Part* a = w.Tri();
             a->Auto = 3;
             // A point in place of the similarity shape: it answers that it holds the vertices of
             // a, so the kinds 3 and 1 decide as they did between two polygons.
             Point* b = w.Pt();
             b->Auto = 1;
             return {a, b};
         }, true},
        {"12_AnImageOfAYoungerPointOnABeforeAnyPoint", [](World& w) -> AB {
             Part* a = w.Tri();
             Point* c = w.Pt();
             a->SetPoint(c);
             // The image is a point nobody holds; the second shape, made afterwards, is taken to
             // have it as a vertex merely by being a point.
             w.Image(w.Pt(), c, w.Tsf(w.Seg()));
             return {a, w.Pt()};
         }, true},
        {"13_AMacroResultOnAYoungerPointAfterAnyPoint", [](World& w) -> AB {
             Point* a = w.Pt();
             Point* s = w.Pt();
             Part* b = w.Tri();
             b->MacConstructedby = std::make_shared<MacConstructionInfo>();
             // The macro started from s, which is younger than a and not on it, so only a's being
             // a point ties the two.
             b->MacConstructedby->RealInit = {s->id};
             return {a, b};
         }, true},
        {"13_AMacroResultOnAnOlderPoint_NoDecision", [](World& w) -> AB {
             // Made before a, and that order alone is the difference from the row above.
             Point* s = w.Pt();
             Point* a = w.Pt();
             Part* b = w.Tri();
             b->MacConstructedby = std::make_shared<MacConstructionInfo>();
             b->MacConstructedby->RealInit = {s->id};
             return {a, b};
         }, false},
    };
}

class PrecedenceCase : public TestWorld, public ::testing::WithParamInterface<Row> {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        testworld::InstallCanvas();
        testworld::NewDocument();
    }
};

TEST_P(PrecedenceCase, AnswersByTheFirstDecidingCase) {
    // The world works on the document opened in set-up and starts with no figures or
    // transformations.
    World w{Globals::CurrentContent, {}, {}};
    auto [a, b] = GetParam().build(w);
    EXPECT_EQ(a->precede(b), GetParam().precedes);
}

// The precedence matrix of a figure whose sub-figures hold the two shapes
// among others holds, for every pair of sub-figures, what Figure::precede
// answers: each case ties the two sub-figures so that they are compared.
// The shapes lie in the figure's sub-figures, with their vertices or
// without, and in the figures the case gave them, or in the figure itself
// when it gave none.
TEST_P(PrecedenceCase, TheFigureMatrixHoldsEveryPairsPrecedence) {
    // The three low bits are separate switches, which gives eight arrangements. Variant 5, for
    // example, is 4 + 1: bare and filed, but not swapped.
    for (int variant = 0; variant < 8; ++variant) {
        // bare: the sub-figures hold the shapes without their vertices.
        const bool filed = variant & 1, swapped = variant & 2, bare = variant & 4;
        // The case is built anew in each round, so nothing a previous arrangement filed is carried
        // over to this pair.
        World w{Globals::CurrentContent, {}, {}};
        auto [a, b] = GetParam().build(w);
        auto parent = Figure::Constructor();
        std::vector<std::shared_ptr<Figure>> subs;
        auto sub = [&](Shape* s) {
            subs.push_back(Figure::Constructor());
            Figure* f = subs.back().get();
            f->Supfig = parent.get();
            f->Shapes.AddObject(s);
            if (!bare) {
                // A point stands as its own vertex in the figure; any other shape brings the
                // points it rests on.
                if (auto* p = dynamic_cast<Point*>(s))
                    f->Somm.AddObject(p);
                else
                    for (Point* v : s->Points) f->Somm.AddObject(v);
            }
            parent->Subs.AddObject(f);
            // Only a shape without a figure is filed, because some cases depend on the figure they
            // chose.
            if (filed && !s->Fig) s->Fig = parent.get();
        };
        Shape* first = swapped ? b : a;
        Shape* second = swapped ? a : b;
        // The pair takes places 0 and 2 with unrelated triangles at 1 and 3, so a matrix that
        // mixes up its indices is found out.
        for (Shape* s : {first, static_cast<Shape*>(w.Tri()), second, static_cast<Shape*>(w.Tri())}) sub(s);
        parent->CreerMatricePrecedences(parent->Subs.count());
        for (std::int64_t i = 0; i < parent->Subs.count(); ++i)
            for (std::int64_t j = 0; j < parent->Subs.count(); ++j) {
                if (i == j) continue;
                const bool precedes = parent->Subs.item(i)->precede(parent->Subs.item(j));
                // All twelve ordered pairs are compared, including those with the unrelated
                // triangles, where a mark too many would show.
                EXPECT_EQ(parent->Mat()->At(i, j), precedes ? 1 : 0) << i << " " << j << " variant " << variant;
            }
        for (Shape* s : {a, b})
            if (s->Fig == parent.get()) s->Fig = nullptr;
    }
}

// The precedences among the figures of a list, found without asking every
// pair, are what Figure::precede answers for every pair: the two shapes
// each in a figure of their own among others (a triangle, a lone point, a
// segment), in both orders, the figures holding their vertices or not,
// the shapes filed in them or not (a shape the case filed keeps its
// figure).
TEST_P(PrecedenceCase, TheFigureListFindsEveryPairsPrecedence) {
    for (int variant = 0; variant < 8; ++variant) {
        const bool filed = variant & 1, swapped = variant & 2, bare = variant & 4;
        World w{Globals::CurrentContent, {}, {}};
        auto [a, b] = GetParam().build(w);
        std::vector<std::shared_ptr<Figure>> made;
        FigsList list;
        auto figure = [&](Shape* s) {
            // A figure the case made holds the shape, as a filed figure does.
            if (s->Fig && s->Fig->Supfig == nullptr) {
                // The figure made by the case lists the shape only in its sub-figure; here it is
                // entered directly, since the list compares what its figures hold.
                s->Fig->Shapes.AddObject(s);
                list.AddObject(s->Fig);
                return;
            }
            made.push_back(Figure::Constructor());
            Figure* f = made.back().get();
            f->Shapes.AddObject(s);
            if (!bare) {
                // Gives the point itself when the shape is one and null otherwise, which chooses
                // between filing it and filing its vertices.
                if (Point* p = s->ThisPoint())
                    f->Somm.AddObject(p);
                else
                    for (Point* v : s->Points) f->Somm.AddObject(v);
            }
            if (filed && !s->Fig) s->Fig = f;
            list.AddObject(f);
        };
        Shape* first = swapped ? b : a;
        Shape* second = swapped ? a : b;
        // Five figures: the pair at places 0 and 3, and between and after them a triangle, a lone
        // point and a segment that can raise false ties.
        for (Shape* s : {first, static_cast<Shape*>(w.Tri()), static_cast<Shape*>(w.Pt()), second,
                         static_cast<Shape*>(w.Seg())})
            figure(s);
        const std::int64_t n = list.count();
        std::vector<std::vector<int>> found(static_cast<std::size_t>(n), std::vector<int>(static_cast<std::size_t>(n), 0));
        ASSERT_TRUE(FigurePrecedences(list, n, [&](std::int64_t i, std::int64_t j) {
            // Counts the reports instead of setting a flag: a pair reported twice gives 2 and
            // fails, so each precedence has to come exactly once.
            ++found[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
        }));
        for (std::int64_t i = 0; i < n; ++i)
            for (std::int64_t j = 0; j < n; ++j) {
                if (i == j) continue;
                const bool precedes = list.item(i)->precede(list.item(j));
                EXPECT_EQ(found[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)], precedes ? 1 : 0)
                    << i << " " << j << " variant " << variant;
            }
        for (Shape* s : {a, b})
            for (const auto& f : made)
                if (s->Fig == f.get()) s->Fig = nullptr;
    }
}

// The rows are built once to make the parameters; the small worlds inside them are built only when
// a test runs.
INSTANTIATE_TEST_SUITE_P(Cases, PrecedenceCase, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

class Precedence : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        testworld::InstallCanvas();
        // The fixture's world is created before the document exists, so it gets its document here
        // and not at construction.
        w.doc = &testworld::NewDocument();
    }
    World w;
};

// Two shapes each resting on the other, neither built from the other:
// their sub-figures must be merged by the caller.
TEST_F(Precedence, MutualSupportsPrecedeBothWays) {
    Part* a = w.Tri();
    Part* b = w.Tri();
    w.Lie(a->Points[0], b);
    w.Lie(b->Points[0], a);
    // Kind 3 on both sides lets case 7 answer in both directions, each shape having a vertex on
    // the other.
    a->Auto = 3;
    b->Auto = 3;
    EXPECT_TRUE(a->precede(b));
    EXPECT_TRUE(b->precede(a));
}

TEST_F(Precedence, ArcsClosingOnEachOtherPrecedeBothWays) {
    Point* p = w.Pt();
    Point* q = w.Pt();
    // This arc starts at q and ends at p, the next starts at p and ends at q, so each one ends
    // where the other begins.
    Part* a = w.ArcOn(w.Pt(), q, p);
    Part* b = w.ArcOn(w.Pt(), p, q);
    EXPECT_TRUE(a->precede(b));
    EXPECT_TRUE(b->precede(a));
}

// A parallel a that was not built from the point b precedes it: every
// point answers as holding every vertex.
TEST_F(Precedence, ParallelPrecedesAnyPointButItsSource) {
    Point* b = w.Pt();
    Part* a = w.Seg();
    a->SetConstructedBy(w.Tri(), 1);
    EXPECT_TRUE(a->precede(b));
    // Only the record changes: with b as the source of the parallel, the point has to come first
    // and the case must decline.
    a->SetConstructedBy(b, 1);
    EXPECT_FALSE(a->precede(b));
}

// The line's and the arc's cases decide before the others, also in the
// search of a list's precedences: a triangle with a vertex on a parallel
// goes after the parallel, even where the triangle built the parallel; a
// segment with an arc's end for a vertex goes after the arc.
TEST_F(Precedence, TheFigureListFindsTheLinesAndTheArcsPrecedences) {
    Part* source = w.Tri();
    Part* parallel = w.Seg();
    parallel->SetConstructedBy(source, 1);
    // The triangle that built the parallel now also has a vertex on it, so two ties point in
    // opposite directions and the line's case has to win.
    w.Lie(source->Points[2], parallel);
    Part* other = w.Tri();
    w.Lie(other->Points[0], parallel);
    Point* end = w.Pt(2, 2);
    Part* arc = w.ArcOn(w.Pt(3, 3), w.Pt(4, 3), end);
    // Its first vertex is the very point where the arc ends.
    Part* seg = w.Shp({end, w.Pt(5, 5)}, {ShapeKind::Bipoint, ShapeKind::Droite});
    std::vector<std::shared_ptr<Figure>> made;
    FigsList list;
    // The places used below are 0 for the source, 1 for an unrelated triangle, 2 for the parallel,
    // 3 for the other triangle, 4 for the segment and 5 for the arc.
    for (Part* s : {source, w.Tri(), parallel, other, seg, arc}) {
        made.push_back(Figure::Constructor());
        made.back()->Shapes.AddObject(s);
        for (Point* v : s->Points) made.back()->Somm.AddObject(v);
        list.AddObject(made.back());
    }
    const std::int64_t n = list.count();
    std::vector<std::vector<int>> found(static_cast<std::size_t>(n), std::vector<int>(static_cast<std::size_t>(n), 0));
    ASSERT_TRUE(FigurePrecedences(list, n, [&](std::int64_t i, std::int64_t j) {
        ++found[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    }));
    for (std::int64_t i = 0; i < n; ++i)
        for (std::int64_t j = 0; j < n; ++j)
            if (i != j)
                EXPECT_EQ(found[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)],
                          list.item(i)->precede(list.item(j)) ? 1 : 0)
                    << i << " " << j;
    // The parallel before the triangles resting on it, they not before it;
    // the arc before the segment.
    for (const std::int64_t t : {0, 3}) {
        // Places 0 and 3 are the two triangles resting on the parallel at 2, one listed before it
        // and one after, so the order of the list plays no part.
        EXPECT_EQ(found[2][static_cast<std::size_t>(t)], 1) << t;
        EXPECT_EQ(found[static_cast<std::size_t>(t)][2], 0) << t;
    }
    // The arc was listed last, after the segment it has to precede.
    EXPECT_EQ(found[5][4], 1);
}

TEST_F(Precedence, ChangesNothingAndToleratesShapesOutsideFigures) {
    Part* a = w.Tri();
    Part* b = w.Tri();
    b->SetConstructedBy(a, 4);
    // A copy, taken before the question is put, so the comparison below shows whether asking
    // altered the list.
    const auto before = a->ConstructedShapes;
    // Code 4 names a as the source, but no case takes that as a reason to put a first.
    EXPECT_FALSE(a->precede(b));
    // A missing shape is answered with no, so a caller need not test for it.
    EXPECT_FALSE(a->precede(nullptr));
    EXPECT_EQ(a->ConstructedShapes, before);
    EXPECT_EQ(b->ConstructedBy->Shape, a);
}

}  // namespace
