#include "shapes/Trap.h"

#include <cmath>

#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/XmlNames.h"
#include "render/CustomCanvas1.h"
#include "shapes/ConstrainedGeometry.h"

using constrained::Places;

Trap::Trap(ObjectsList& list, const BasicPoint& p) : Quadri(list, 4, p) {
    fam = 3;
    forme = 1;
    Liberte = 7;
}

Trap::Trap(ObjectsList& list, Point* P0, Point* P1, Point* P2, Point* P3)
    : Quadri(list, P0, P1, P2, P3), onFourPoints_(true) {}

Trap::Trap(ObjectsList& list, std::vector<Point*> vertices) : Quadri(list, std::move(vertices)) {
    fam = 3;
    forme = 1;
    ncpts = 4;
}

void Trap::Init() {
    Quadri::Init();
    if (!onFourPoints_) return;
    onFourPoints_ = false;
    // After the polygon's steps, which end the construction as any
    // quadrilateral's.
    ncpts = 4;
    forme = 1;
}

bool Trap::IsKindOf(ShapeKind k) const { return k == ShapeKind::Trap || Quadri::IsKindOf(k); }

void Trap::XMLRead(const XmlElement& element) {
    Quadri::XMLRead(element);
    Liberte = 7;
    ncpts = 4;
}

std::string Trap::GetType() { return XmlName("Trap"); }

Shape* Trap::Paste(ObjectsList& list, const BasicPoint& v) { return list.make<Trap>(this, v); }

bool Trap::check() {
    if (Invalid) return true;
    if (Points.size() < 4) return true;
    const BasicPoint a = Points[2]->Bpt - Points[3]->Bpt;
    if (a.norme() <= 0.01) return true;
    const BasicPoint b = Points[1]->Bpt - Points[0]->Bpt;
    if (b.norme() <= 0.01) return true;
    return std::abs((a / a.norme()).Vect(b / b.norme())) < 0.01;
}

void Trap::updateoldM() {
    Quadri::updateoldM();
    Stab1.reset();
    Stab2.reset();
}

std::int64_t Trap::DraggedIndex() {
    Point* m = Fig ? Fig->pointmobile() : nullptr;
    return m ? GetIndexPoint(m) : -1;
}

bool Trap::Stability(Point* P, Point* R) {
    if (!P || !R) return false;
    dist = P->Bpt.Distance(R->Bpt);
    const double magnetic = Globals::can ? Globals::can->MagneticDist : 0;
    // The zone's line is P's base as it stood, parallel to the other base
    // only while that base keeps its direction: one that another shape or
    // a map turned in the step leaves P to the rule that turns P's base.
    const auto otherKept = [this, P](Figure* SF) {
        const std::int64_t a = GetIndexPoint(P) <= 1 ? 3 : 0, b = a == 3 ? 2 : 1;
        const auto pa = Places(SF, constrained::Vertex(*this, a)), pb = Places(SF, constrained::Vertex(*this, b));
        return constrained::Parallel(pb.e - pa.e, pb.n - pa.n);
    };
    Figure* SF = dist < 2 * magnetic ? constrained::SubOf(*this) : nullptr;
    if (SF && otherKept(SF)) {
        const BasicPoint before = Places(SF, P).e;
        if (!Stab1) {
            // The base's line before the step: it is parallel to the other
            // base, so P sliding on it keeps the kind from the entry step on.
            Stab1 = before;
            Stab2 = Places(SF, R).e * 2.0 - before;
        }
        BasicPoint to = P->Bpt.Projection(*Stab1, *Stab2);
        // A base as short as a vector the rules leave unnormalised has no
        // direction left for the other base to follow: P stops short of R,
        // on the side it is going to (where it came from when on R).
        const BasicPoint u = (*Stab2 - *Stab1).normer();
        if (to.Distance(R->Bpt) < kShortestBase && u.norme() > 0.5) {
            const BasicPoint foot = R->Bpt.Projection(*Stab1, *Stab2);
            double side = (to - foot) * u;
            if (std::abs(side) < 1e-12) side = (before - foot) * u;
            to = foot + u * (side < 0 ? -kShortestBase : kShortestBase);
        }
        P->MoveTo(to);
        return true;
    }
    Stab1.reset();
    Stab2.reset();
    return false;
}

void Trap::SaveZone() { zoneAtSave_ = {Stab1, Stab2}; }

void Trap::RestoreZone() {
    Stab1 = zoneAtSave_.first;
    Stab2 = zoneAtSave_.second;
}

bool Trap::fininterbib(const BiBPoint& line, const BiBPoint& circle, Point* X) {
    if (!X) return false;
    BiBPoint::Crossings found;
    BasicPoint H, V;
    const std::int64_t n = line.BibDroiteInterCercle(circle, found, H, V);
    if (n == 0 || found.empty() || !found[0]) return false;
    BasicPoint to = *found[0];
    if (found.size() > 1 && found[1] && X->Bpt.Distance(to) > X->Bpt.Distance(*found[1])) to = *found[1];
    X->MoveTo(to);
    return true;
}

bool Trap::deplacerpoint2(Point* P, Point* Q) {
    if (constrained::Supports(Q) == 1) return deplacerpointsur2(P, Q);
    const std::int64_t iP = GetIndexPoint(P), iQ = GetIndexPoint(Q);
    // The callers pass two distinct vertices; anything else refuses the step.
    if (iP < 0 || iQ < 0 || iP == iQ || Points.size() < 4) return false;
    Figure* SF = constrained::SubOf(*this);
    if (Q->Liberte == 0) {
        const auto p = Places(SF, P);
        if (iQ == Partner(iP)) {
            P->MoveTo(p.n.Projection(Q->Bpt, p.e));
            return true;
        }
        // Q holds the other base: sliding on the side through Q would turn
        // P's base off it, so P keeps to its base's line, parallel to it.
        const BasicPoint R = constrained::Vertex(*this, Partner(iP))->Bpt;
        const BasicPoint d = iP <= 1 ? Points[2]->Bpt - Points[3]->Bpt : Points[1]->Bpt - Points[0]->Bpt;
        if (d.norme() <= 0.01) return false;
        P->MoveTo(p.n.Projection(R, R + d));
        return true;
    }
    // A vertex held on a shape slides on its base's line only where that
    // keeps it on the shape (its base on its support); elsewhere the zone
    // would only refuse the step, so the other base follows it instead.
    // A vertex of another shape too keeps the place that shape's rule gave
    // it (or the mouse gave it, that shape placed already): Q follows it
    // instead, and the zone does not slide it off that place.
    bool shared = false;
    for (Shape* s : P->parents) shared = shared || (s && s != this && s->GetIndexPoint(P) != -1);
    const BasicPoint held = P->Bpt;
    if (!shared && Stability(P, constrained::Vertex(*this, Partner(iP)))) {
        if (constrained::Supports(P) == 0 || P->PromiseKept()) return true;
        P->MoveTo(held);
    }
    std::vector<constrained::OldNew> v;
    for (std::int64_t k = 0; k < 4; ++k) v.push_back(Places(SF, constrained::Vertex(*this, k)));
    // The new direction of the base that vertex i is not on.
    const auto otherBase = [&v](std::int64_t i) { return i <= 1 ? v[2].n - v[3].n : v[1].n - v[0].n; };
    bool turn = turnPartner_ && iQ == Partner(iP);
    if (!turn && shared && iQ == Partner(iP) && iP >= 2) turn = true;
    if (!turn && ((iP == 2 && iQ == 3) || (iP == 3 && iQ == 2))) {
        // P keeps to the line through Q parallel to base 0; its label is
        // left where it was on this step.
        const BasicPoint at = P->Bpt;
        P->SetBpt(v[static_cast<std::size_t>(iP)].n.Projection(Q->Bpt, Q->Bpt + (v[1].n - v[0].n)));
        if (constrained::Supports(P) == 0 || P->PromiseKept()) return true;
        // That line would take P off the shape it is held on: Q follows P.
        P->SetBpt(at);
        turn = true;
    }
    if (turn) {
        // P's own base turns about P to the other base's direction.
        const BasicPoint A = v[static_cast<std::size_t>(iP)].n;
        const BasicPoint d = otherBase(iP);
        if (d.norme() <= 0.01) return false;
        const BasicPoint r = v[static_cast<std::size_t>(iQ)].e - v[static_cast<std::size_t>(iP)].e;
        return fininterbib(BiBPoint(A, A + d), BiBPoint(A, A + r), Q);
    }
    const BasicPoint A = v[static_cast<std::size_t>(Partner(iQ))].n;
    const BasicPoint d = otherBase(iQ);
    // The other base too short to give a direction would fold Q's base onto
    // A in one step: refused.
    if (d.norme() <= 0.01) return false;
    if (iQ <= 1) return fininterbib(BiBPoint(A, A + d), BiBPoint(A, A + (v[1].e - v[0].e)), Q);
    return fininterbib(BiBPoint(A, A + d), BiBPoint(A, A + (v[2].e - v[3].e)), Q);
}

bool Trap::deplacerpointsur2(Point* P, Point* Q) {
    const std::int64_t i = GetIndexPoint(P), j = GetIndexPoint(Q);
    if (i < 0 || j < 0 || i == j || Points.size() < 4) return false;
    Figure* SF = constrained::SubOf(*this);
    if (Q->Liberte == 0) {
        const auto p = Places(SF, P);
        P->MoveTo(p.n.Projection(Q->Bpt, p.e));
        return true;
    }
    const BasicPoint partner = constrained::Vertex(*this, Partner(j))->Bpt;
    const BasicPoint d = j <= 1 ? Points[2]->Bpt - Points[3]->Bpt : Points[1]->Bpt - Points[0]->Bpt;
    BiBPoint L(partner, partner + d);
    Shape* S = constrained::FirstSupport(Q);
    if (!S) return false;
    const std::optional<BasicPoint> X = L.ComputeDroiteFirstIntersect(*S, *Q);
    if (!X) return false;
    Q->MoveTo(*X);
    return true;
}

bool Trap::trapupdate1(Point* P) {
    Figure* SF = constrained::SubOf(*this);
    if (!SF || !P) return false;
    const std::int64_t w = SF->Somm.GetPosition(P);
    if (w == -1) return false;
    Point* Y = SF->Somm.item((w + 1) % 4);
    if (GetIndexPoint(Y) == -1 || Y == P) {
        const std::int64_t a = GetIndexPoint(SF->Somm.item((w + 2) % 4));
        const std::int64_t b = GetIndexPoint(SF->Somm.item((w + 3) % 4));
        Y = constrained::Vertex(*this, quatriemepoint(GetIndexPoint(P), a, b));
    }
    if (IsKindOf(ShapeKind::TrapIso) || IsKindOf(ShapeKind::TrapRect)) return deplacerpoint2(P, Y);
    // A vertex that another shape holds would move that shape too, or break
    // it where it cannot follow: a vertex of the trapezoid's own takes the
    // parallel instead, on Y's base first.
    const std::int64_t iP = GetIndexPoint(P), iY = GetIndexPoint(Y);
    if (iP < 0 || iY < 0 || OwnVertex(Y)) return deplacerpoint2(P, Y);
    for (const std::int64_t k : {Partner(iY), Partner(iP), std::int64_t{0}, std::int64_t{1}, std::int64_t{2}, std::int64_t{3}}) {
        Point* Z = constrained::Vertex(*this, k);
        if (k == iP || k == iY || !OwnVertex(Z)) continue;
        // Cleared however the rule ends, a throw included.
        struct Clear {
            bool& flag;
            ~Clear() { flag = false; }
        } clear{turnPartner_};
        turnPartner_ = true;
        return deplacerpoint2(P, Z);
    }
    return deplacerpoint2(P, Y);
}

bool Trap::OwnVertex(Point* p) {
    return p && p->Liberte != 0 && constrained::Supports(p) == 0 && !p->IsCommonPoint();
}

bool Trap::trapupdate2(Point* P, Point* Q) {
    Figure* SF = constrained::SubOf(*this);
    if (!SF) return false;
    SF->Choixpointsfixes();
    // Without a first fixed vertex there is no reference to turn about.
    Point* F = SF->fx1() == -1 ? nullptr : SF->Somm.item(SF->fx1());
    if (!F || GetIndexPoint(F) == -1) return false;
    Point* R = constrained::Vertex(*this, quatriemepoint(GetIndexPoint(F), GetIndexPoint(P), GetIndexPoint(Q)));
    const std::int64_t D = DraggedIndex();
    if (D != -1 && D == GetIndexPoint(P)) return deplacerpoint2(P, R);
    if (D != -1 && D == GetIndexPoint(Q)) return deplacerpoint2(Q, R);
    if (D == -1) return deplacerpoint2(F, R);
    return false;
}

bool Trap::trapupdate3(Point* P, Point* Q, Point* R) {
    const std::int64_t i = GetIndexPoint(P), j = GetIndexPoint(Q), k = GetIndexPoint(R);
    Figure* SF = constrained::SubOf(*this);
    if (!SF) return false;
    if (IsKindOf(ShapeKind::TrapIso) &&
        SF->NbSommSur(SF->Somm.GetPosition(P), SF->Somm.GetPosition(Q), SF->Somm.GetPosition(R)) > 0) {
        if (SF->replacerpoint(P) || SF->replacerpoint(Q) || SF->replacerpoint(R)) return SF->autotrapupdate();
        return false;
    }
    const std::int64_t o = quatriemepoint(i, j, k);
    Point* S = constrained::Vertex(*this, o);
    const std::int64_t D = DraggedIndex();
    if (D == -1) return deplacerpoint2(constrained::Vertex(*this, o + 1), S);
    if (D == o) return false;
    if (D == i) return deplacerpoint2(P, S);
    if (D == j) return deplacerpoint2(Q, S);
    return deplacerpoint2(R, S);
}

bool Trap::PromiseKept() {
    if (!constrained::HasVertices(*this, 4)) return true;
    return constrained::Parallel(Points[1]->Bpt - Points[0]->Bpt, Points[2]->Bpt - Points[3]->Bpt);
}
