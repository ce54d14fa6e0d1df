#include "shapes/Arc.h"

#include <cmath>

#include "geometry/BiBPoint.h"
#include "geometry/GlobalGeometry.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "model/Point.h"

Arc::Arc(ObjectsList& list, Point* centre, Point* start, Point* end) : Circle(list, {centre, start, end}) {
    narcs = 1;
}

void Arc::Init() {
    Circle::Init();
    fam = 5;
    forme = 1;
    Liberte = 5;
    if (coord && coord->Tab.size() >= 3) {
        coord->curved[1] = 1;
        coord->centres[1] = coord->Tab[0];
    }
    computeradius();
    computearcangle();
    drapori = true;
    EndConstruction();
}

bool Arc::IsKindOf(ShapeKind k) const { return k == ShapeKind::Arc || Circle::IsKindOf(k); }

double Arc::computeangle(const BasicPoint& p) {
    if (!coord || coord->Tab.size() < 2) return 0;
    return coord->computeangle(p, Ori);
}

bool Arc::Inside(const BasicPoint& p) { return std::abs(computeangle(p)) <= std::abs(ArcAngle); }

std::int64_t Arc::PointOnSide(const BasicPoint& p) { return Inside(p) ? Circle::PointOnSide(p) : -1; }

bool Arc::pInShape(const BasicPoint& p) { return PointOnSide(p) == 0; }

void Arc::computearcangle() {
    if (!coord || coord->Tab.size() < 3) return;
    startangle = coord->startangle();
    endangle = coord->endangle();
    if (!drapori) Ori = coord->orientation();
    // The polar angles as they are, not the opening: rays at 6.2 and 0.1
    // freeze the orientation.
    if (std::abs(endangle - startangle) > 0.4 && Ori != 0) drapori = true;
    ArcAngle = computeangle(coord->Tab[2]);
}

void Arc::ConstructShape() {
    Shape::ConstructShape();
    computeradius();
    computearcangle();
}

std::optional<BasicPoint> Arc::ArcComputeFirstIntersect(Shape* target) {
    if (!target || Points.size() < 3 || !Points[0] || !Points[1] || !Points[2]) return std::nullopt;
    BasicPoint O0, O1, O2, N0, N1, N2;
    epnp(O0, O1, O2, N0, N1, N2);
    Point* E = Points[2];
    if (E->forme != 1) return std::nullopt;
    const std::int64_t s = E->Numside.empty() ? -1 : E->Numside[0];
    Figure* F = E->GetSousFigure(Fig);
    const BiBPoint K(Points[0]->Bpt, Points[1]->Bpt);
    BiBPoint::Crossings C{std::nullopt, std::nullopt};
    BasicPoint f, h;
    if (target->IsKindOf(ShapeKind::Droite) || target->IsKindOf(ShapeKind::Lacet)) {
        if (const std::optional<BiBPoint> side = target->GetBibSide(s)) {
            if (side->nextre == 0)
                side->BibDroiteInterCercle(K, C, f, h);
            else if (side->nextre == 1)
                side->BibDemiDroiteInterCercle(K, C, f, h);
            else if (side->nextre == 2)
                side->BibSegmentInterCercle(K, C, f, h);
        }
    } else if (target->IsKindOf(ShapeKind::Circle)) {
        if (target->Points.size() < 2 || !target->Points[0] || !target->Points[1]) return E->Bpt;
        const BiBPoint T(target->Points[0]->Bpt, target->Points[1]->Bpt);
        if (K.BibInterCercles(T, C, f, h) == 0) return E->Bpt;
    }
    for (std::size_t i = C.size(); i-- > 0;)
        if (!C[i]) C.erase(C.begin() + static_cast<std::ptrdiff_t>(i));
    if (C.empty()) return E->Bpt;
    if (C.size() == 1) return C[0];
    if (F && F->replacerpoint(E)) {
        const BasicPoint& c = Points[0]->Bpt;
        const BasicPoint& a = Points[1]->Bpt;
        const double a0 = Globals::amplitude(a, c, *C[0]);
        const double a1 = Globals::amplitude(a, c, *C[1]);
        if (Ori > 0) return a0 <= a1 ? C[0] : C[1];
        return a0 > a1 ? C[0] : C[1];
    }
    return O2.Distance(*C[1]) < O2.Distance(*C[0]) ? C[1] : C[0];
}

void Arc::Positionner(Point* p) {
    if (!p || Points.size() < 3 || !Points[0] || !Points[1] || !Points[2]) return;
    const BasicPoint& c = Points[0]->Bpt;
    if (p->Bpt.Distance(c) < 0.01) return;
    const std::int64_t k = p->PointSur ? p->PointSur->GetPosition(this) : -1;
    const bool recorded = k >= 0 && static_cast<std::size_t>(k) < p->Numside.size() &&
                          static_cast<std::size_t>(k) < p->location.size();
    const double a = computeangle(p->Bpt);
    if (recorded) p->Numside[static_cast<std::size_t>(k)] = 0;
    if (Inside(p->Bpt)) {
        p->MoveTo(p->Bpt.projection(c, GetRadius()));
        // An arc of no opening has only its start.
        if (recorded) p->location[static_cast<std::size_t>(k)] = ArcAngle == 0 ? 0 : a / ArcAngle;
    } else {
        const BasicPoint start = Points[1]->Bpt;
        const BasicPoint end = Points[2]->Bpt;
        p->MoveTo(p->Bpt.Distance(start) < p->Bpt.Distance(end) ? start : end);
    }
    SetPoint(p);
}

std::optional<BasicPoint> Arc::PositionAtLocation(std::int64_t, double r) {
    const std::optional<BasicPoint> c = GetGravityCenter();
    if (!c) return std::nullopt;
    const double t = startangle + ArcAngle * r;
    return *c + BasicPoint(std::cos(t), std::sin(t)) * GetRadius();
}
