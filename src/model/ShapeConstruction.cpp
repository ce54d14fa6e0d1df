// The shape in the construction graph: starting and ending its
// construction, its construction links, the precedence between two shapes,
// and the update of the shapes built from it.
#include "model/Shape.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "macros/Macro.h"
#include "model/ConstructionCodes.h"
#include "model/DeformationKinds.h"
#include "model/Figure.h"
#include "model/Intersec.h"
#include "model/KeyTable.h"
#include "model/MacConstructionInfo.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/TransfosList.h"
#include "model/WalkGuard.h"
#include "operations/Ouvrir.h"
#include "operations/SelectOperation.h"
#include "render/Tip.h"
#include "transform/Transformation.h"

// The start and the end of a shape's interactive construction.  The
// completion of a standard shape from its defining points (ConstructShape)
// stays with the skeleton code in Shape.cpp.

void Shape::InitConstruction() {
    if (objects) {
        if (fam > 0 && Points.empty()) {
            Point* first = objects->make<Point>(BasicPoint(0, 0));
            Points.push_back(first);
            SetPoint(first);
        }
        // The other vertices start on the first; a shape without its first
        // vertex, or holding more than it, gets none, so Points never
        // outgrows npts.
        if (npts > 1 && Points.size() == 1) {
            for (std::int64_t i = 1; i < npts; ++i) {
                Point* p = objects->make<Point>(Points[0]->Bpt);
                Points.push_back(p);
                SetPoint(p);
                p->IsInConstruction = true;
            }
        }
    }
    if (WindContent* doc = Globals::CurrentContent; doc && doc->PolygFleches) Ti = std::make_shared<Tip>();
    IsInConstruction = true;
    createcoord();
}

void Shape::EndConstruction() {
    IsInConstruction = false;
    updatecoord();
    for (std::int64_t i = 0; i < npts && i < static_cast<std::int64_t>(Points.size()); ++i)
        if (Point* p = Points[static_cast<std::size_t>(i)]) p->IsInConstruction = false;
    WindContent* doc = Globals::CurrentContent;
    // A merged shape's record names no source: it follows the document then.
    if (ConstructedBy && ConstructedBy->Shape)
        nonpointed = ConstructedBy->Shape->nonpointed;
    else
        nonpointed = !(doc && doc->PolygPointes);
    if (doc) {
        // The reader of standard circles files them itself.
        const bool opening = dynamic_cast<Ouvrir*>(doc->CurrentOperation) != nullptr;
        if (!(opening && IsKindOf(ShapeKind::StdCircle))) doc->Addshape(this);
    }
    const double a = aire();
    signaire = a < 0 ? -1 : (a > 0 ? 1 : 0);
    computeori();
    doUnselect();
    if (doc) {
        // The clean-up of the points that shapes hold, limited to the points
        // whose state changed since the last one: its result is the whole
        // walk's, without a walk over the document for every shape read.
        doc->OptimizeChanged();
        doc->RemettreTsfAvantPlan();
    }
}

// --- Macro records

void Shape::SetMacConstructedBy(std::shared_ptr<MacConstructionInfo> info) {
    MacConstructedby = std::move(info);
    if (!MacConstructedby) return;
    for (Point* p : Childs)
        if (p && p->forme == 2 && p->MacConstructedby) p->forme = 3;
    WindContent* doc = Globals::CurrentContent;
    if (!doc) return;
    // An identifier read from a document may name nothing: that initial
    // object is skipped, the reader reports the file.
    for (std::int64_t n : MacConstructedby->RealInit)
        if (Shape* s = doc->TheObjects.GetShape(n)) s->AddMacConstructedShape(this);
}

// --- Construction queries

bool Shape::successeur3(Shape*& s) {
    for (Shape* c : ConstructedShapes) {
        if (c && c->ConstructedBy && c->ConstructedBy->Oper == ConstructionCode::Duplicate) {
            s = c;
            return true;
        }
    }
    return false;
}

bool Shape::IsConstructing(Shape* s) {
    return std::find(ConstructedShapes.begin(), ConstructedShapes.end(), s) != ConstructedShapes.end();
}

std::int64_t Shape::NbPtsConsted() {
    std::int64_t n = 0;
    for (Shape* c : ConstructedShapes)
        if (c && c->centerordivpoint()) ++n;
    return n;
}

bool Shape::hasimageby(Shape* s) {
    for (Shape* c : ConstructedShapes) {
        if (!c || !c->ConstructedBy || c->ConstructedBy->Oper != ConstructionCode::Image) continue;
        const Transformation* t = c->ConstructedBy->TransformationAt(0);
        if (t && t->supp == s) return true;
    }
    return false;
}

bool Shape::haspointsimages(Shape* s) {
    if (!s) return false;
    for (Point* v : Points) {
        if (!v || !v->ConstructedBy || v->ConstructedBy->Oper != ConstructionCode::Image) continue;
        auto* source = dynamic_cast<Point*>(v->ConstructedBy->Shape);
        if (source && s->GetIndexPoint(source) != -1) return true;
    }
    return false;
}

std::int64_t Shape::GetIndexTsf(Transformation* t) {
    if (!tsfi()) return -1;
    for (std::int64_t i = 0; i < tsfi()->count(); ++i)
        if (tsfi()->item(i) == t) return i;
    return -1;
}

Transformation* Shape::GetTsf(std::int64_t type, std::int64_t index) {
    if (!tsfi()) return nullptr;
    for (std::int64_t i = 0; i < tsfi()->count(); ++i) {
        Transformation* t = tsfi()->item(i);
        if (t && t->type == type && t->index == index) return t;
    }
    return nullptr;
}

Point* Shape::GetImgPtOfSource(Point*) { return nullptr; }
Point* Shape::getPointOfSource(std::int64_t) { return nullptr; }

// The precedence test: must this shape be updated before another one when
// the figures are solved again after a move?  An ordered list of cases, the
// first that decides gives the answer.

namespace {

Transformation* TransformationOf(const ConstructionInfo* c) { return c ? c->TransformationAt(0) : nullptr; }

// The vertices 0 .. npts - 1 that the array really holds.
std::size_t VertexCount(const Shape& s) {
    return s.npts > 0 ? std::min(static_cast<std::size_t>(s.npts), s.Points.size()) : 0;
}

bool IsPoint(const Shape* s) { return s && s->IsKindOf(ShapeKind::Point); }
bool IsArc(const Shape& s) { return s.IsKindOf(ShapeKind::Arc); }
bool IsPolygon(const Shape& s) { return s.IsKindOf(ShapeKind::Polygon); }
bool IsLine(const Shape& s) { return s.IsKindOf(ShapeKind::Droite); }

std::int64_t SupportCount(const Point* p) { return p && p->PointSur() ? p->PointSur()->count() : 0; }

// p belongs to s: a vertex of s or a point lying on it (always, on a point).
bool Belongs(Shape* s, Shape* p) {
    Point* q = p ? p->ThisPoint() : nullptr;
    return q && s->GetIndex(q) != -1;
}

bool HasVertexOn(Shape* s, Shape* t) {
    Point* v = nullptr;
    return s->haspointon(t, v);
}

}  // namespace

bool Shape::precede(Shape* b) {
    if (!b) return false;
    Shape* a = this;
    // A shape filed in no figure has no sub-figure: the cases that need one
    // give no answer.
    Figure* bsub = b->Fig ? b->GetSousFigure(b->Fig) : nullptr;
    const ConstructionInfo* R = b->ConstructedBy.get();
    const ConstructionInfo* Ra = a->ConstructedBy.get();

    // 1. b was built from a.
    const bool builtFromA = R && (R->Shape == a || (!R->Shape && R->Oper == ConstructionCode::Merge &&
                                                    (R->ShapeAt(0) == a || R->ShapeAt(2) == a)));
    if (builtFromA) {
        switch (R->Oper) {
        case ConstructionCode::Parallel:
        case ConstructionCode::Perpendicular:
            if (!HasVertexOn(a, b)) return true;
            break;
        case ConstructionCode::Duplicate:
        case ConstructionCode::Cut:
        case ConstructionCode::Image:
        case ConstructionCode::Prolongation:
        case ConstructionCode::Merge:
            return true;
        default:
            break;
        }
    } else if (Ra && Ra->Oper == ConstructionCode::Image) {
        // 2. a is an image whose source lies in another figure.
        const Figure* sourceFig = Ra->Shape ? Ra->Shape->Fig : nullptr;
        if (sourceFig != b->Fig && bsub && a->NbSomCommuns(bsub) > 0) return true;
    }

    // 3. A vertex of b was built from a point related to a.
    if (!IsPoint(b)) {
        const std::size_t n = VertexCount(*b);
        for (std::size_t i = 0; i < n; ++i) {
            Point* P = b->Points[i];
            if (!P || !P->ConstructedBy) continue;
            auto* p = dynamic_cast<Point*>(P->ConstructedBy->Shape);
            if (!p) continue;
            const std::int64_t c = P->ConstructedBy->Oper;
            if (a->GetIndexPoint(p) != -1 && a->id < p->id) {
                if (c == 5 || c == 6) return true;
            } else if (c == 6) {
                const Transformation* t = TransformationOf(P->ConstructedBy.get());
                if (t && t->supp == a) return true;
            }
        }
    }

    // 4. b is an image by a transformation that a supports.
    if (a->tsfi() && R && R->Oper == ConstructionCode::Image) {
        const Transformation* made = TransformationOf(R);
        for (std::int64_t i = 0; i < a->tsfi()->count(); ++i)
            if (made && a->tsfi()->item(i) == made) return true;
    }

    // 5. A vertex of b depends on a through a transformation or an
    // intersection.
    if (!IsPoint(b)) {
        const std::size_t n = VertexCount(*b);
        for (std::size_t i = 0; i < n; ++i) {
            Point* P = b->Points[i];
            if (!P) continue;
            if (P->ConstructedBy && P->ConstructedBy->Oper == ConstructionCode::Image) {
                if (const Transformation* t = TransformationOf(P->ConstructedBy.get())) {
                    Shape* s = t->supp;
                    if (s == a) return true;
                    if (IsPoint(s) && a->id < s->id &&
                        (Belongs(a, s) || (s->ConstructedBy && s->ConstructedBy->Shape == a)))
                        return true;
                }
            }
            if (SupportCount(P) == 2 && P->PointSur()->GetPosition(a) != -1) return true;
        }
    }

    // 6. Arcs in a chain.
    if (IsArc(*a) && IsArc(*b) && a->Points.size() > 2 && b->Points.size() > 1 && a->Points[2] &&
        a->Points[2] == b->Points[1])
        return true;

    // 7. b rests on a.
    if (HasVertexOn(b, a) && b->Auto != DeformationKind::General) {
        if (!Ra || Ra->Shape != b) return true;
        const std::size_t n = VertexCount(*a);
        for (std::size_t i = 0; i < n; ++i) {
            Point* v = a->Points[i];
            if (!v) continue;
            if (!v->ConstructedBy) return true;
            Shape* from = v->ConstructedBy->Shape;
            if (IsPoint(from) && Belongs(b, from)) return true;
        }
    }

    // 8. A side of polygon b lies on a parallel or perpendicular built from a.
    if (IsPolygon(*b)) {
        const std::size_t n = VertexCount(*b);
        for (std::size_t i = 0; i < n; ++i) {
            Point* P = b->Points[i];
            Point* Q = b->Points[(i + 1) % n];
            if (!P) continue;
            // A line among P's parents through Q: a hub vertex has many
            // parents, so the shorter of P's and Q's lists is walked and the
            // line is then checked against P's.
            const bool viaQ = Q && Q->parents.size() < P->parents.size();
            for (Shape* s : viaQ ? Q->parents : P->parents) {
                if (!s || s == b || !s->isaparaperp() || !IsLine(*s) || s->ConstructedBy->Shape != a) continue;
                if (s->GetIndexPoint(Q) == -1) continue;
                if (viaQ && std::find(P->parents.begin(), P->parents.end(), s) == P->parents.end()) continue;
                return true;
            }
        }
    }

    // 9. a is a parallel or perpendicular ending on b.
    if (a->isaparaperp() && a->Points.size() > 1 && a->Points[1] && b->GetIndexPoint(a->Points[1]) != -1 &&
        Ra->Shape != b)
        return true;

    // 10. Deformation kinds.
    const bool kinds = !IsArc(*a) &&
                       (a->Auto == DeformationKind::Special || a->Auto == DeformationKind::Trapezoid) &&
                       b->Auto == DeformationKind::Similarity && a->NbPtsCommuns(b) >= 2;
    if (kinds && !DeformationKind::kindsOrderAside) return true;

    // 11. a sits on the vertices of b's sub-figure: decides either way.
    if (bsub && b->Auto == DeformationKind::General && !IsPoint(a) &&
        a->NbTrueSomCommuns(bsub) == static_cast<std::int64_t>(a->Points.size())) {
        for (Point* v : a->Points) {
            if (SupportCount(v) != 1) continue;
            Shape* support = v->PointSur()->item(0);
            if (support && support->isaparaperp()) return false;
        }
        return true;
    }

    // 12. A point of a has an image that belongs to b.
    for (Point* c : a->Childs) {
        if (!c || c->id <= a->id) continue;
        for (Shape* d : c->ConstructedShapes) {
            // The shapes built from a point are points; another is skipped.
            if (!IsPoint(d)) continue;
            if (Belongs(b, d) && d->ConstructedBy && d->ConstructedBy->Oper == ConstructionCode::Image)
                return true;
        }
    }

    // 13. b is the result of a macro applied to a.
    if (b->MacConstructedby && a->objects) {
        // The document's own list is read through the lookups of an
        // ordering that asks many pairs.
        const WindContent* doc = Globals::CurrentContent;
        const bool own = doc && a->objects == &doc->TheObjects;
        const MacConstructionInfo& m = *b->MacConstructedby;
        const auto from = [a](Shape* s) { return s == a || (IsPoint(s) && Belongs(a, s) && a->id < s->id); };
        if (const std::vector<Shape*>* real = own ? m.RealShapes() : nullptr)
            return std::any_of(real->begin(), real->begin() + static_cast<std::ptrdiff_t>(m.RealInit.size()), from);
        for (std::int64_t n : m.RealInit) {
            Shape* s = own ? ReplayLookups::RealShape(n) : a->objects->GetShape(n);
            if (s && from(s)) return true;
        }
    }

    // 14.
    return false;
}

// Carrying a move down the construction graph: a shape's update after its
// points moved or after a move by a map, the images of circles, the points
// built from vertices, the recomputation of macro results, and the maps
// stored for duplicated, cut and merged shapes after a whole-figure move.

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

// The recomputing of macro results: a document whose macro links form a
// cycle comes back to a shape whose results are being recomputed, and that
// recomputing is not started again.
struct MacroWalk {};

}  // namespace

void Shape::UpdateShape() {
    updatecoord();
    computeori();
    // The area of a large self-crossing polygon costs the crossings of all
    // its sides: it is read only where its value can change something.
    std::optional<double> area;
    if (!AlwaysHasArea()) {
        area = aire();
        // No computable area: nothing more follows.
        if (*area == -10000) return;
    }
    if (signaire != 0 && Ti && Fillcolor &&
        (Fillcolor->equal(Globals::poscolor()) || Fillcolor->equal(Globals::negcolor()))) {
        if (!area) area = aire();
        const std::int64_t s = Sign(*area);
        if (s * signaire < 0) {
            signaire = s;
            Fillcolor = s > 0 ? Globals::poscolor() : Globals::negcolor();
        }
    }
    // Intersection points on the shape whose supports do not move together.
    SubFigures seen;
    for (std::size_t i = npts > 0 ? static_cast<std::size_t>(npts) : 0; i < Childs.size(); ++i) {
        Point* p = Childs[i];
        if (!p || p->forme != 2 || !p->PointSur() || p->PointSur()->count() < 2) continue;
        Shape* s0 = p->PointSur()->item(0);
        Shape* s1 = p->PointSur()->item(1);
        if (!s0 || !s1) continue;
        Figure* f0 = SousFigureOf(s0, seen);
        Figure* f1 = SousFigureOf(s1, seen);
        if (!(f0 != f1 ||
              (f0 && (f0->Auto == DeformationKind::General || f0->Auto == DeformationKind::Trapezoid))))
            continue;
        // A point without its pair's record has nothing to be recomputed
        // from; it is left where it stands.
        WindContent* doc = Globals::CurrentContent;
        std::shared_ptr<Intersec> inter = doc ? doc->TheIntersecs.Find(s0, s1) : nullptr;
        if (!inter) continue;
        inter->update(p);
        p->updateconstructedpoints();
        p->updateMacConstructedShapes();
    }
    if (IsLacetKind()) return;
    Modified = true;
    EndMove();
    updateconstructedshapes();
    updateMacConstructedShapes();
}

void Shape::UpdateShape(const Matrix& M) {
    SubFigures seen;
    for (std::size_t i = npts > 0 ? static_cast<std::size_t>(npts) : 0; i < Childs.size(); ++i)
        if (Point* p = Childs[i]) p->UpdateShape(M, seen);
    UpdateShape();
}

void Shape::updateconstructedshapes() {
    if (!IsCircleKind()) return;
    for (std::size_t i = 0; i < ConstructedShapes.size(); ++i) {
        Shape* t = ConstructedShapes[i];
        if (!t || !t->ConstructedBy || t->ConstructedBy->Oper != ConstructionCode::Image ||
            t->ConstructedBy->Data.empty())
            continue;
        if (auto* tsf = std::get_if<Transformation*>(&t->ConstructedBy->Data[0]); tsf && *tsf)
            (*tsf)->ModifyImages();
    }
}

void Shape::updateconstructedpoints() {
    for (std::int64_t i = 0; i < npts && i < static_cast<std::int64_t>(Points.size()); ++i)
        if (Point* p = Points[static_cast<std::size_t>(i)]) p->updateconstructedpoints();
}

void Shape::updateMacConstructedShapes() {
    if (MacConstructedShapes().empty()) return;
    WalkGuard<MacroWalk> walk(this);
    if (walk.Nesting() > 1) return;
    ReplayLookups lookups;
    // Every final shape of an application holds a copy of its record: one
    // copy is replayed, the others take its results.  Copies name the same
    // first final shape, which is compared first: a point shared by many
    // applications holds many records.
    struct Replayed {
        std::shared_ptr<MacConstructionInfo> info;
        // The next one replayed with the same first final shape.
        std::size_t next;
    };
    constexpr std::size_t kEnd = ~std::size_t{0};
    auto firstFinal = [](const MacConstructionInfo& r) { return r.RealFinal.empty() ? -1 : r.RealFinal.front(); };
    std::vector<Replayed> replayed;
    // The first and last replayed of each first final shape: a point shared
    // by many applications holds many, and a copy is sought among its own.
    KeyTable<std::pair<std::size_t, std::size_t>> byFirst;
    // The state last read to find a replay standing: it holds while the
    // records since were skipped, since a skip changes nothing.
    const MacConstructionInfo* known = nullptr;
    thread_local std::vector<double> state;
    for (std::size_t i = 0; i < MacConstructedShapes().size(); ++i) {
        Shape* R = MacConstructedShapes()[i];
        if (!R || !R->MacConstructedby || !R->MacConstructedby->Mac) continue;
        if (R->MacConstructedby->ReplayStands(*R, known, state)) continue;
        // Held here: the replay may give R another record.  (Not before:
        // most records stand, and the count is an atomic one.)
        std::shared_ptr<MacConstructionInfo> info = R->MacConstructedby;
        known = nullptr;
        const auto* chain = byFirst.find(static_cast<std::uint64_t>(firstFinal(*info)));
        std::size_t same = chain ? chain->first : kEnd;
        while (same != kEnd && !info->CopyOf(replayed[same].info)) same = replayed[same].next;
        if (same != kEnd) {
            info->TakeResults(*replayed[same].info);
        } else {
            info->Mac->MacExe(*info);
            const auto key = static_cast<std::uint64_t>(firstFinal(*info));
            if (auto* own = byFirst.find(key)) {
                replayed[own->second].next = replayed.size();
                own->second = replayed.size();
            } else {
                byFirst.assign(key, {replayed.size(), replayed.size()});
            }
            replayed.push_back({info, kEnd});
        }
        for (std::int64_t j = 0; j < R->npts && j < static_cast<std::int64_t>(R->Childs.size()); ++j) {
            Point* v = R->Childs[static_cast<std::size_t>(j)];
            if (!v) continue;
            const auto& own = v->MacConstructedShapes();
            if (std::find(own.begin(), own.end(), R) == own.end()) v->UpdateShape();
        }
        R->UpdateShape();
        info->KeepReplayed(*R, same != kEnd ? replayed[same].info.get() : nullptr);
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
