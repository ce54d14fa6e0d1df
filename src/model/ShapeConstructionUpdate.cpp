// Carrying a move down the construction graph: a shape's update after its
// points moved or after a move by a map, the images of circles, the points
// built from vertices, the recomputation of macro results, and the maps
// stored for duplicated, cut and merged shapes after a whole-figure move.
#include <algorithm>
#include <variant>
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
#include "transform/Transformation.h"

namespace {

std::int64_t Sign(double x) { return x < 0 ? -1 : (x > 0 ? 1 : 0); }

// Element i of a record as a map; none when it holds another value or a
// null map, which cannot be composed.
Matrix* MatrixAt(ConstructionInfo& c, std::size_t i) {
    if (i >= c.Data.size()) return nullptr;
    auto* m = std::get_if<Matrix>(&c.Data[i]);
    return m && !m->Null() ? m : nullptr;
}

// The figures moved by the document's current operation; none when no
// operation moves figures.
const FigsList* MovedFigures() {
    WindContent* doc = Globals::CurrentContent;
    if (!doc) return nullptr;
    auto* op = dynamic_cast<SelectOperation*>(doc->CurrentOperation);
    return op ? &op->Figs : nullptr;
}

bool Moved(const FigsList* figs, const Shape* s) {
    return figs && s && s->Fig && figs->GetPosition(s->Fig) != -1;
}

// The source's own call recomposes the map of a shape built from it, when
// the source is a shape (not a point) that moved in the same operation and
// lists that shape: the shape's own call then leaves that map alone, so
// that a duplicate moved with its source is recomposed once, M.D.M^-1.
bool SourceRecomposes(const FigsList* figs, Shape* source, Shape* built) {
    return source && !source->IsKindOf(ShapeKind::Point) && Moved(figs, source) && source->IsConstructing(built);
}

// The shapes whose macro results are being recomputed, innermost last: a
// document whose macro links form a cycle comes back to one of them, and
// that walk is not started again.
std::vector<const Shape*>& MacroWalk() {
    static std::vector<const Shape*> walk;
    return walk;
}

struct MacroWalkEntry {
    explicit MacroWalkEntry(const Shape* s) { MacroWalk().push_back(s); }
    ~MacroWalkEntry() { MacroWalk().pop_back(); }
    MacroWalkEntry(const MacroWalkEntry&) = delete;
    MacroWalkEntry& operator=(const MacroWalkEntry&) = delete;
};

}  // namespace

void Shape::UpdateShape() {
    updatecoord();
    computeori();
    const double a = aire();
    // No computable area: nothing more follows.
    if (a == -10000) return;
    const std::int64_t s = Sign(a);
    if (s * signaire < 0 && Ti && Fillcolor &&
        (Fillcolor->equal(Globals::poscolor()) || Fillcolor->equal(Globals::negcolor()))) {
        signaire = s;
        Fillcolor = s > 0 ? Globals::poscolor() : Globals::negcolor();
    }
    // Intersection points on the shape whose supports do not move together.
    for (std::size_t i = npts > 0 ? static_cast<std::size_t>(npts) : 0; i < Childs.size(); ++i) {
        Point* p = Childs[i];
        if (!p || p->forme != 2 || !p->PointSur || p->PointSur->count() < 2) continue;
        Shape* s0 = p->PointSur->item(0);
        Shape* s1 = p->PointSur->item(1);
        if (!s0 || !s1) continue;
        Figure* f0 = s0->Fig ? s0->GetSousFigure(s0->Fig) : nullptr;
        Figure* f1 = s1->Fig ? s1->GetSousFigure(s1->Fig) : nullptr;
        if (!(f0 != f1 || (f0 && (f0->Auto == 4 || f0->Auto == 5)))) continue;
        // A point without its pair's record has nothing to be recomputed
        // from; it is left where it stands.
        WindContent* doc = Globals::CurrentContent;
        std::shared_ptr<Intersec> inter = doc ? doc->TheIntersecs.Find(s0, s1) : nullptr;
        if (!inter) continue;
        inter->update(p);
        p->updateconstructedpoints();
        p->updateMacConstructedShapes();
    }
    if (IsKindOf(ShapeKind::Lacet)) return;
    Modified = true;
    EndMove();
    updateconstructedshapes();
    updateMacConstructedShapes();
}

void Shape::UpdateShape(const Matrix& M) {
    for (std::size_t i = npts > 0 ? static_cast<std::size_t>(npts) : 0; i < Childs.size(); ++i)
        if (Point* p = Childs[i]) p->UpdateShape(M);
    UpdateShape();
}

void Shape::updateconstructedshapes() {
    if (!IsKindOf(ShapeKind::Circle)) return;
    for (std::size_t i = 0; i < ConstructedShapes.size(); ++i) {
        Shape* t = ConstructedShapes[i];
        if (!t || !t->ConstructedBy || t->ConstructedBy->Oper != 6 || t->ConstructedBy->Data.empty()) continue;
        if (auto* tsf = std::get_if<Transformation*>(&t->ConstructedBy->Data[0]); tsf && *tsf)
            (*tsf)->ModifyImages();
    }
}

void Shape::updateconstructedpoints() {
    for (std::int64_t i = 0; i < npts && i < static_cast<std::int64_t>(Points.size()); ++i)
        if (Point* p = Points[static_cast<std::size_t>(i)]) p->updateconstructedpoints();
}

void Shape::updateMacConstructedShapes() {
    auto& walk = MacroWalk();
    if (std::find(walk.begin(), walk.end(), this) != walk.end()) return;
    MacroWalkEntry entry(this);
    for (std::size_t i = 0; i < MacConstructedShapes.size(); ++i) {
        Shape* R = MacConstructedShapes[i];
        if (!R || !R->MacConstructedby || !R->MacConstructedby->Mac) continue;
        // Held here: the replay may give R another record.
        std::shared_ptr<MacConstructionInfo> info = R->MacConstructedby;
        info->Mac->MacExe(*info);
        for (std::int64_t j = 0; j < R->npts && j < static_cast<std::int64_t>(R->Childs.size()); ++j) {
            Point* v = R->Childs[static_cast<std::size_t>(j)];
            if (!v) continue;
            const auto& own = v->MacConstructedShapes;
            if (std::find(own.begin(), own.end(), R) == own.end()) v->UpdateShape();
        }
        R->UpdateShape();
    }
}

void Shape::UpdateMatrixDuplicatedshapes(const Matrix& M) {
    if (M.Null()) return;
    const FigsList* figs = MovedFigures();
    if (ConstructedBy) {
        ConstructionInfo& own = *ConstructedBy;
        if (duplicateorcut()) {
            if (Matrix* D = MatrixAt(own, 0); D && !SourceRecomposes(figs, own.Shape, this)) *D = M * *D;
        } else if (fused()) {
            for (std::size_t k : {std::size_t{1}, std::size_t{3}})
                if (Matrix* D = MatrixAt(own, k); D && !SourceRecomposes(figs, own.ShapeAt(k - 1), this))
                    *D = M * *D;
        }
    }
    WindContent* doc = Globals::CurrentContent;
    if (!doc || !doc->CurrentOperation || ConstructedShapes.empty()) return;
    const std::optional<Matrix> Minv = M.inv();
    // A map without inverse cannot carry the records of the shapes built
    // from this one: they are left as they were.
    if (!Minv) return;
    auto recompose = [&](Shape* C, Matrix& D) {
        D = Moved(figs, C) ? (M * D) * *Minv : D * *Minv;
    };
    for (std::size_t i = 0; i < ConstructedShapes.size(); ++i) {
        Shape* C = ConstructedShapes[i];
        if (!C || !C->ConstructedBy) continue;
        ConstructionInfo& rec = *C->ConstructedBy;
        if (C->duplicateorcut()) {
            if (Matrix* D = MatrixAt(rec, 0)) recompose(C, *D);
        } else if (C->fused()) {
            for (std::size_t j : {std::size_t{0}, std::size_t{2}})
                if (rec.ShapeAt(static_cast<std::int64_t>(j)) == this)
                    if (Matrix* D = MatrixAt(rec, j + 1)) recompose(C, *D);
        }
    }
}
