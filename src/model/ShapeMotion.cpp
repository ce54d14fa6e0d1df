// Moving a whole shape by a map and finishing a move of its points; the
// change of user coordinates; putting the vertices on the skeleton's
// positions; and the attraction of a dragged shape by the other shapes of
// its list.
#include <cstdint>

#include "app/Globals.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/TransfosList.h"
#include "model/WalkGuard.h"
#include "render/CustomCanvas1.h"
#include "transform/Transformation.h"

// --- Moves.  The point lists are read again before each step: a point's
// move may add points to the shape.

void Shape::Move(const Matrix& M) {
    for (std::size_t i = 0; i < Childs.size(); ++i)
        if (Point* p = Childs[i]) p->Move(M);
    EditRare().Mmove = M;
    EndMove();
}

void Shape::Transform(const Matrix& M) {
    if (M.Null()) return;
    for (std::int64_t i = 0; i < npts && i < static_cast<std::int64_t>(Childs.size()); ++i)
        if (Point* p = Childs[static_cast<std::size_t>(i)]) p->Transform(M);
    EndMove();
}

void Shape::EndMove() {
    updatecoord();
    if (tsfi())
        for (std::int64_t i = 0; i < tsfi()->count(); ++i)
            if (Transformation* t = tsfi()->item(i)) t->Update();
    updatelab();
}

// Lines, bands and sectors clip their drawn ends to the view after this,
// in their own versions.
void Shape::UpdateUserCoord(const Matrix& M) {
    for (std::size_t i = 0; i < Childs.size(); ++i)
        if (Point* p = Childs[i]) {
            WalkGuard<UserCoordWalk> walk(p);
            if (walk.First()) p->Transform(M);
        }
}

void Shape::repositionnerpoints() {
    if (!coord) return;
    if (auto* self = dynamic_cast<Point*>(this)) {
        if (!coord->Tab.empty()) self->MoveTo(coord->Tab[0]);
        return;
    }
    // A skeleton shorter than the vertices stops the walk at its end.
    for (std::int64_t i = 0; i < npts && i < static_cast<std::int64_t>(Points.size()); ++i) {
        if (static_cast<std::size_t>(i) >= coord->Tab.size()) return;
        if (Point* p = Points[static_cast<std::size_t>(i)]) p->MoveTo(coord->Tab[static_cast<std::size_t>(i)]);
    }
}

// --- Magnetism of a dragged shape.

namespace {

// The centre and reach of the shape whose attractions are searched: it
// stays where it is while every other shape is compared with it, so that a
// large polygon is measured once, not once for each other shape.
struct Reach {
    const Shape* shape;
    std::optional<BasicPoint> centre;
    std::optional<double> radius;
};
Reach* gReach = nullptr;

class ReachScope {
public:
    explicit ReachScope(Shape& s) : reach_{&s, s.GetGravityCenter(), std::nullopt}, outer_(gReach) { gReach = &reach_; }
    ~ReachScope() { gReach = outer_; }
    ReachScope(const ReachScope&) = delete;
    ReachScope& operator=(const ReachScope&) = delete;

private:
    Reach reach_;
    Reach* outer_;
};

}  // namespace

std::int64_t Shape::Magnetisme(BasicPoint& position, Shape*& attracted, Shape*& attracting, Shape*& second) {
    std::int64_t best = 0;
    if (!objects) return 0;
    const ReachScope reach(*this);
    // Entry 0 of the document's list is the coordinate axes.
    for (std::int64_t i = 1; i < objects->count(); ++i) {
        Shape* e = objects->item(i);
        if (!e || e == this || e->Hidden) continue;
        if (IDGroupe != -1 && e->IDGroupe == IDGroupe) continue;
        BasicPoint wpos;
        Shape* wvertex = nullptr;
        Shape* watt = nullptr;
        const std::int64_t score = Magnetism2(e, wpos, wvertex, watt);
        if (!watt || !watt->Attracting || watt->Invalid || watt->deleted || score < best) continue;
        position = wpos;
        second = attracting;
        attracted = wvertex;
        attracting = watt;
        best = score;
    }
    if (best > 0 && attracting == second) second = nullptr;
    return best;
}

std::int64_t Shape::Magnetism2(Shape* other, BasicPoint& position, Shape*& vertex, Shape*& attracting) {
    if (!PossibleAttractionWith(other) || other == this) return 0;
    std::int64_t max = 0;
    for (Point* v : Points) {
        if (!v) continue;
        BasicPoint pos;
        Shape* att = nullptr;
        const std::int64_t s = v->Magnetism2(other, pos, att);
        if (s > max) {
            max = s;
            position = pos;
            vertex = v;
            attracting = att;
        }
    }
    return max;
}

// Without a canvas there is no attraction distance, and nothing attracts.
bool Shape::PossibleAttractionWith(Shape* other) {
    if (!other || !Globals::can) return false;
    Reach* own = gReach && gReach->shape == this ? gReach : nullptr;
    const std::optional<BasicPoint> c1 = own ? own->centre : GetGravityCenter();
    const std::optional<BasicPoint> c2 = other->GetGravityCenter();
    if (!c1 || !c2) return false;
    if (own && !own->radius) own->radius = GetBoundingRadius();
    const double r1 = own ? *own->radius : GetBoundingRadius();
    return c1->Distance(*c2) < r1 + other->GetBoundingRadius() + Globals::can->MagneticDist;
}
