// How one shape deforms when some of its vertices move in a drag step: its
// deformation kind, the old and new places of its first three vertices, the
// similarity-or-affinity map of the triangle they make, the rules of arcs
// and disc sectors for one, two or three moved vertices, the first crossing
// of an arc side with the support of its end, and the rigidity of a family
// of copies.
#include <cmath>
#include <numbers>
#include <unordered_set>
#include <vector>

#include "geometry/BiBPoint.h"
#include "geometry/GlobalGeometry.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/DeformationKinds.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/WalkGuard.h"

namespace {

constexpr double Pi = std::numbers::pi;

std::int64_t Supports(const Point* p) { return p && p->PointSur() ? p->PointSur()->count() : 0; }

Shape* FirstSupport(const Point* p) { return Supports(p) > 0 ? p->PointSur()->item(0) : nullptr; }

bool ArcLike(const Shape& s) { return s.IsKindOf(ShapeKind::Arc) || s.IsKindOf(ShapeKind::DSect); }

// The figure update names a vertex by its place in the sub-figure's vertex
// list; the shape's rules read it as its own vertex number, through the
// point at that place.  A place that holds no vertex of the shape is taken
// as it is.
std::int64_t OwnIndex(Shape& s, Figure* sub, std::int64_t k) {
    Point* p = sub ? sub->Somm.item(k) : nullptr;
    const std::int64_t i = p ? s.GetIndexPoint(p) : -1;
    return i != -1 ? i : k;
}

// Whether p lies on a straight side that passes through c: an end of an arc
// that marks the angle of two lines meeting at its centre.
bool OnLineThrough(const Point* p, const BasicPoint& c) {
    Shape* s = FirstSupport(p);
    if (!s || p->Numside().empty()) return false;
    const std::optional<BiBPoint> side = s->GetBibSide(p->Numside()[0]);
    return side && side->type != 1 && c.Distance(side->First(), side->Second()) < 0.01;
}

// A map the rule could not build: an affinity with a missing position.
Matrix NoAffinity() { return Matrix(MatrixKind::Affinity); }

// A vertex whose new place is its old one but for the last digits (a point
// put back by its parameter).
bool Unmoved(const BasicPoint& o, const BasicPoint& n) { return n.Distance(o) <= 1e-12 * (1 + o.norme()); }

// The end of an arc whose centre or start moved: an end carried by its
// support goes where the circle cuts it (it stays if nothing cuts, and the
// step's end refuses) and is marked, so that the map does not carry it
// again; any other goes to the circle along its ray, as the held end does.
void PutEndOnTheCircle(Shape& arc, const BasicPoint& N0, const BasicPoint& N2) {
    Point* E = arc.Points[2];
    Shape* T = E->forme == 1 && (!arc.Fig || arc.Fig->pointmobile() != E) ? FirstSupport(E) : nullptr;
    const std::optional<BasicPoint> X = T && ArcLike(arc) ? arc.ArcComputeFirstIntersect(T) : std::nullopt;
    E->MoveTo(X ? *X : N2.projection(N0, arc.GetRadius()));
    if (X) E->Modified = true;
}

}  // namespace

// --- Deformation kind.  The rows are tried in order; a class test holds
// for the class's subclasses too.
void Shape::Autos() {
    namespace K = DeformationKind;
    const auto is = [this](ShapeKind k) { return IsKindOf(k); };
    if ((ConstructedBy && ConstructedBy->Oper == ConstructionCode::Image) || std)
        Auto = K::Standard;
    else if (is(ShapeKind::Polreg) || is(ShapeKind::TriangRectIso) ||
             (is(ShapeKind::Bipoint) && !isaparaperp()) || is(ShapeKind::FreeCircle))
        Auto = K::Similarity;
    else if ((is(ShapeKind::Polyqcq) && npts == 3 && !Hybrid()) ||
             (is(ShapeKind::Parallelogram) && !is(ShapeKind::Rect) && !is(ShapeKind::Losange)) ||
             is(ShapeKind::Bande) || is(ShapeKind::Secteur))
        Auto = K::Affine;
    else if (is(ShapeKind::TriangIso) || is(ShapeKind::TriangRect) || is(ShapeKind::Rect) ||
             is(ShapeKind::Losange) || is(ShapeKind::Arc) || is(ShapeKind::DSect))
        Auto = K::Special;
    else if (is(ShapeKind::Trap))
        Auto = K::Trapezoid;
    else if (isaparaperp())
        Auto = K::ParaPerp;
    else
        Auto = K::General;
}

// --- Old and new places in the drag step.

void Shape::epnp(BasicPoint& O0, BasicPoint& O1, BasicPoint& O2, BasicPoint& N0, BasicPoint& N1,
                 BasicPoint& N2) {
    Figure* S = GetSousFigure(Fig);
    if (!S) return;
    BasicPoint* olds[3] = {&O0, &O1, &O2};
    BasicPoint* news[3] = {&N0, &N1, &N2};
    for (std::size_t i = 0; i < 3 && i < Points.size(); ++i)
        if (Points[i]) S->getoldnewpos(Points[i], *olds[i], *news[i]);
}

std::optional<BasicPoint> Shape::GetOldBpt(Point* p) {
    Figure* S = GetSousFigure(Fig);
    if (!S || !p) return std::nullopt;
    const auto from = [p](const PointsList& l, const std::vector<BasicPoint>& snap) -> std::optional<BasicPoint> {
        const std::int64_t k = l.GetPosition(p);
        if (k == -1 || k >= static_cast<std::int64_t>(snap.size())) return std::nullopt;
        return snap[static_cast<std::size_t>(k)];
    };
    if (S->Somm.GetPosition(p) != -1) return from(S->Somm, S->Oldbpts().vector());
    if (S->PtsSur().GetPosition(p) != -1) return from(S->PtsSur(), S->oldptssur().vector());
    if (S->PtsConsted().GetPosition(p) != -1) return from(S->PtsConsted(), S->oldptscsted().vector());
    return std::nullopt;
}

Point* Shape::inispeupdate1(std::int64_t& n) {
    Figure* S = GetSousFigure(Fig);
    Point* p = S && !S->ListPtsModifs().empty() ? S->Somm.item(S->ListPtsModifs()[0]) : nullptr;
    n = p ? GetIndex(p) : -1;
    return p;
}

// --- The map of the triangle of vertices 0, 1, 2.

std::optional<Matrix> Shape::AffiOrSimili() {
    if (Points.size() < 3 || !Points[0] || !Points[1] || !Points[2]) return std::nullopt;
    BasicPoint O0, O1, O2, N0, N1, N2;
    epnp(O0, O1, O2, N0, N1, N2);
    const bool oldFlat = O2.alignes(O1, O0);
    const bool newFlat = N2.alignes(N0, N1);
    if (!oldFlat && !newFlat) return AffinityMatrix(O0, O1, O2, N0, N1, N2);
    const double Ao = Globals::amplitude(O1, O0, O2);
    const double An = Globals::amplitude(N1, N0, N2);
    // Vertex 0 between vertices 1 and 2.
    if (std::abs(Ao - Pi) < 0.01 || std::abs(An - Pi) < 0.01) return SimilarityMatrix(O1, O2, N1, N2);
    // Vertices 1 and 2 on one ray from vertex 0: vertex 2 joins vertex 1.
    const auto nearFull = [](double a) { return a < 0.002 || std::abs(a - 2 * Pi) < 0.002; };
    if (nearFull(Ao) || nearFull(An)) {
        Points[2]->MoveTo(N1);
        Points[2]->Modified = true;
        computearcangle();
        return SimilarityMatrix(O1, O0, N1, N0);
    }
    return std::nullopt;
}

// --- The first crossing of the arc side with the support of vertex 2.

std::optional<BasicPoint> Shape::ArcComputeFirstIntersect(Shape* S) {
    if (!S || Points.size() < 3 || !Points[0] || !Points[1] || !Points[2]) return std::nullopt;
    BiBPoint::Crossings C{std::nullopt, std::nullopt};
    BasicPoint O0, O1, O2, N0, N1, N2;
    epnp(O0, O1, O2, N0, N1, N2);
    Point* V2 = Points[2];
    if (V2->forme != 1) return std::nullopt;
    const std::int64_t s = V2->Numside().empty() ? -1 : V2->Numside()[0];
    const BiBPoint K(Points[0]->Bpt, Points[1]->Bpt);
    BasicPoint f, h;
    if (S->IsKindOf(ShapeKind::Droite) || S->IsKindOf(ShapeKind::Polygon) || S->IsKindOf(ShapeKind::Bande) ||
        S->IsKindOf(ShapeKind::Secteur)) {
        if (const std::optional<BiBPoint> side = S->GetBibSide(s)) {
            if (side->nextre == 0)
                side->BibDroiteInterCercle(K, C, f, h);
            else if (side->nextre == 1)
                side->BibDemiDroiteInterCercle(K, C, f, h);
            else if (side->nextre == 2)
                side->BibSegmentInterCercle(K, C, f, h);
        }
    } else if (S->IsKindOf(ShapeKind::Circle)) {
        if (S->Points.size() >= 2 && S->Points[0] && S->Points[1]) {
            const BiBPoint K2(S->Points[0]->Bpt, S->Points[1]->Bpt);
            if (K.BibInterCercles(K2, C, f, h) == 0) C.push_back(V2->Bpt);
        }
    }
    // Only these two places are looked at.
    if (C.size() > 1 && !C[1]) C.erase(C.begin() + 1);
    if (!C.empty() && !C[0]) C.erase(C.begin());
    if (C.size() == 2 && C[0] && C[1]) {
        const bool dragged = Fig && Points[1] == Fig->pointmobile();
        if (dragged) {
            const BasicPoint& c = Points[0]->Bpt;
            const BasicPoint& a = Points[1]->Bpt;
            if (Globals::amplitude(a, c, *C[1]) < Globals::amplitude(a, c, *C[0])) C[0] = C[1];
        } else if (O2.Distance(*C[1]) < O2.Distance(*C[0])) {
            C[0] = C[1];
        }
    }
    if (C.empty()) return std::nullopt;
    return C[0];
}

// --- One moved vertex.

std::optional<Matrix> Shape::Modifier1(std::int64_t n) {
    Figure* S = GetSousFigure(Fig);
    if (!S) return std::nullopt;
    const std::int64_t k = S->NbSommSur(n);
    const std::int64_t v = OwnIndex(*this, S, n);
    switch (k) {
    case 0:
        return Modifier10(v);
    case 1:
        return Modifier11(v);
    case 2:
        return Modifier12(v);
    default:
        return std::nullopt;
    }
}

std::optional<Matrix> Shape::Modifier10(std::int64_t n) {
    if (Points.size() < 3 || !Points[2]) return std::nullopt;
    BasicPoint O0, O1, O2, N0, N1, N2;
    epnp(O0, O1, O2, N0, N1, N2);
    if (n == 0 || n == 1) return SimilarityMatrix(O0, O1, N0, N1);
    if (n != 2) return std::nullopt;
    // A disc sector's radius is that of its arc side, whose centre is
    // vertex 0: both classes answer it through GetRadius.
    PutEndOnTheCircle(*this, N0, N2);
    return AffinityMatrix(O0, O1, O2, N0, N1, Points[2]->Bpt);
}

std::optional<Matrix> Shape::Modifier11(std::int64_t n) {
    if (Points.size() < 3 || !Points[2]) return std::nullopt;
    BasicPoint O0, O1, O2, N0, N1, N2;
    epnp(O0, O1, O2, N0, N1, N2);
    Point* V2 = Points[2];
    // A free end: the vertex held on a shape is the centre or the start and
    // has not moved, so the rule of a free arc keeps it where it is.
    if (V2->forme == 0) return Modifier10(n);
    if (V2->forme != 1) return Matrix(1.0);
    Shape* T = FirstSupport(V2);
    std::optional<BasicPoint> P;
    if (T && ArcLike(*this)) P = ArcComputeFirstIntersect(T);
    if (!P) return NoAffinity();
    // A point on a segment is put back by its parameter, not by the map.
    V2->MoveTo(*P);
    V2->Modified = true;
    return AffinityMatrix(O0, O1, O2, N0, N1, *P);
}

std::optional<Matrix> Shape::Modifier12(std::int64_t n) { return Shape::Modifier11(n); }

std::optional<Matrix> Shape::Modifier1fixe(Point*, Point*) { return std::nullopt; }

// --- Two moved vertices.

std::optional<Matrix> Shape::Modifier2(std::int64_t i, std::int64_t j) {
    if (Points.size() < 3 || !Points[0] || !Points[1] || !Points[2]) return std::nullopt;
    Figure* S = GetSousFigure(Fig);
    BasicPoint O0, O1, O2, N0, N1, N2;
    epnp(O0, O1, O2, N0, N1, N2);
    const std::int64_t k = TroisiemeIndex(OwnIndex(*this, S, i), OwnIndex(*this, S, j));
    Point* V2 = Points[2];
    if (k == 0) {
        if (Points[0]->forme == 1) return Matrix(1.0);
        // An end on a shape that has not left its place was only marked by
        // its support's update: it slides to where the new circle meets
        // that support, and the centre stays.
        // (Put back by its parameter, it may differ in the last digit.)
        if (V2->forme == 1 && Unmoved(O2, N2)) return Modifier11(i);
        return SimilarityMatrix(O1, O2, N1, N2);
    }
    if (k == 1) {
        if (Points[1]->forme == 1) return Matrix(1.0);
        PutEndOnTheCircle(*this, N0, N2);
        return AffinityMatrix(O0, O1, O2, N0, N1, V2->Bpt);
    }
    computearcangle();
    const BasicPoint E = RotationMatrix(N0, ArcAngle) * N1;
    // A free end goes where one on a shape goes, onto the new circle (its
    // foot on the chord to that place would leave the circle), and is
    // marked, so that the map does not carry it a second time.
    V2->MoveTo(E);
    V2->Modified = true;
    return AffiOrSimili();
}

std::optional<Matrix> Shape::Modifier2fixes(Point*) { return std::nullopt; }
std::optional<Matrix> Shape::Modifier2fixes(Point*, Point*) { return std::nullopt; }

std::optional<Matrix> Shape::Modify2(Point* p, Point* q) {
    Figure* S = GetSousFigure(Fig);
    if (!S || !p || !q) return std::nullopt;
    Point* m = Fig ? Fig->pointmobile() : nullptr;
    const std::int64_t x = m ? GetIndexPoint(m) : -1;
    if (S->NbUnModif() == 0) {
        const std::optional<BasicPoint> Op = GetOldBpt(p);
        const std::optional<BasicPoint> Oq = GetOldBpt(q);
        // A point the snapshot does not know has no old place.
        if (!Op || !Oq) return Matrix(MatrixKind::Similarity);
        return SimilarityMatrix(*Op, *Oq, p->Bpt, q->Bpt);
    }
    if (S->NbUnModif() == 1) {
        if (x == -1) return Matrix(1.0);
        return Modifier2fixes(m);
    }
    return std::nullopt;
}

// --- Three moved vertices of an arc or a disc sector.

std::optional<Matrix> Shape::Modifier3() {
    Figure* F = GetSousFigure(Fig);
    if (!F) return std::nullopt;
    const std::int64_t k = F->NbSommSur();
    const std::vector<std::int64_t> held = F->ListSommSur().vector();
    const auto own = [&](std::size_t q) { return OwnIndex(*this, F, held[q]); };
    switch (k) {
    case 0:
        return Modifier30();
    case 1:
        return Modifier31(own(0));
    case 2:
        return Modifier32(own(0), own(1));
    case 3:
        return Modifier33();
    default:
        return std::nullopt;
    }
}

std::optional<Matrix> Shape::Modifier30() {
    if (Points.size() < 3) return std::nullopt;
    ConstructShape();
    BasicPoint O0, O1, O2, N0, N1, N2;
    epnp(O0, O1, O2, N0, N1, N2);
    if (std::abs(N0.Distance(N1) - N0.Distance(N2)) < 0.01) return AffiOrSimili();
    return Matrix(1.0);
}

std::optional<Matrix> Shape::Modifier31(std::int64_t n) {
    if (Points.size() < 3 || n < 0 || n > 2 || !Points[0] || !Points[1] || !Points[2]) return std::nullopt;
    Figure* F = GetSousFigure(Fig);
    BasicPoint O0, O1, O2, N0, N1, N2;
    epnp(O0, O1, O2, N0, N1, N2);
    Point* P = Points[static_cast<std::size_t>(n)];
    Shape* S = FirstSupport(P);
    if (n == 0) {
        // Ends that were not at one distance from the centre, or that are
        // built along its sides (an angle mark, whose ends may come to one
        // distance as its sides turn), give the bisector no meaning: the
        // centre stays where its support put it, and the points already
        // built from it stay right.
        if (std::abs(O0.Distance(O1) - O0.Distance(O2)) >= 0.01 || (Points[1]->ConstructedBy && Points[2]->ConstructedBy))
            return AffiOrSimili();
        const BasicPoint w = (N1 - N2).VecNorPerp();
        const BasicPoint M = (N1 + N2) / 2;
        BiBPoint bisector(M, M + w);
        // On a straight support the crossing runs off as the bisector turns
        // parallel to it, and comes back from the far side: no centre lies
        // between, and the step fails rather than throw the centre across.
        if (S && !S->IsKindOf(ShapeKind::Circle)) {
            const std::int64_t side = P->Numside().empty() ? -1 : P->Numside()[0];
            if (const std::optional<BiBPoint> line = S->GetBibSide(side)) {
                const BasicPoint d = line->Second() - line->First();
                const double before = d.Vect((O1 - O2).VecNorPerp()), now = d.Vect(w);
                if ((before < 0 && now > 0) || (before > 0 && now < 0)) return std::nullopt;
            }
        }
        std::optional<BasicPoint> X;
        if (S) X = bisector.ComputeFirstIntersect(0, *S, *P);
        if (X) N0 = *X;
        Points[0]->MoveTo(X);
    } else if (n == 1) {
        Point* dragged = F && F->Supfig ? F->Supfig->pointmobile() : nullptr;
        if (Points[2] == dragged) {
            N2 = N2.projection(N0, N0.Distance(N1));
            Points[2]->MoveTo(N2);
        } else {
            BiBPoint circle(N0, N2);
            std::optional<BasicPoint> X;
            if (S) X = circle.ComputeFirstIntersect(1, *S, *P);
            if (X) N1 = *X;
            Points[1]->MoveTo(X);
        }
    } else {
        BiBPoint circle(N0, N1);
        std::optional<BasicPoint> X;
        if (S) X = circle.ComputeFirstIntersect(1, *S, *P);
        if (X && std::abs(N0.Distance(*X) - N0.Distance(N1)) < 0.01) {
            N2 = *X;
            Points[2]->MoveTo(N2);
            Points[2]->Valider();
        } else {
            Points[2]->Invalider();
        }
    }
    if (!P->Invalid) return AffiOrSimili();
    return Matrix(1.0);
}

std::optional<Matrix> Shape::Modifier32(std::int64_t i, std::int64_t j) {
    if (Points.size() < 3 || i < 0 || i > 2 || j < 0 || j > 2 || !Points[0] || !Points[1] || !Points[2])
        return std::nullopt;
    BasicPoint O0, O1, O2, N0, N1, N2;
    epnp(O0, O1, O2, N0, N1, N2);
    Shape* Si = FirstSupport(Points[static_cast<std::size_t>(i)]);
    Shape* Sj = FirstSupport(Points[static_cast<std::size_t>(j)]);
    const std::int64_t k = TroisiemeIndex(i, j);
    std::optional<BasicPoint> n1 = N1;
    std::optional<BasicPoint> n2 = N2;
    if (k == 0 || k == 1) {
        Shape* support = i == 1 - k ? Sj : Si;
        n2 = support ? ArcComputeFirstIntersect(support) : std::nullopt;
        if (n2) {
            // The position alone: the vertex's label is placed again when
            // the shape ends its move.
            Points[2]->SetBpt(*n2);
            Points[2]->Modified = true;
        }
    } else {
        Shape* support = i == 1 ? Si : Sj;
        BiBPoint circle(N0, N2);
        n1 = support ? circle.ComputeFirstIntersect(1, *support, *Points[1]) : std::nullopt;
        if (n1) {
            Points[1]->SetBpt(*n1);
            Points[1]->Modified = true;
        }
    }
    Point* Q = k == 2 ? Points[1] : Points[2];
    if (n1 && n2) {
        Q->Valider();
        return AffiOrSimili();
    }
    Q->Invalider();
    return Matrix(1.0);
}

std::optional<Matrix> Shape::Modifier33() {
    if (Points.size() < 3 || !Points[1] || !Points[2]) return std::nullopt;
    BasicPoint O0, O1, O2, N0, N1, N2;
    epnp(O0, O1, O2, N0, N1, N2);
    // The centre and the start only marked by their supports' updates, the
    // end carried by its own: the circle stays, and the end slides to
    // where it meets that support.
    if (ArcLike(*this) && Points[2]->forme == 1 && Unmoved(O0, N0) && Unmoved(O1, N1) && !Unmoved(O2, N2))
        return Modifier11(2);
    // Ends on two lines through the centre were placed by those lines: a
    // similarity about the centre cannot keep both on them, and would fold
    // one onto the centre.
    if (OnLineThrough(Points[1], N0) && OnLineThrough(Points[2], N0)) return AffiOrSimili();
    const Matrix M = SimilarityMatrix(Points[1], Points[2], O0, N0);
    if (!M.Null()) {
        Points[1]->MoveTo(M * O1);
        Points[2]->MoveTo(M * O2);
        return AffiOrSimili();
    }
    Figure* F = GetSousFigure(Fig);
    if (F && F->replacerpoint(Points[2])) return F->autospeupdate();
    return Matrix(1.0);
}

// --- Rigidity of a family of copies.  A document may close the chain of
// copies into a cycle: each shape is met once.

namespace {
struct RigidityWalk {};
}  // namespace

void Shape::rigidifier() {
    Shape* s = this;
    std::unordered_set<const Shape*> seen{s};
    while (s->duplicateorcut() && s->ConstructedBy->Shape && seen.insert(s->ConstructedBy->Shape).second)
        s = s->ConstructedBy->Shape;
    s->rigidifier1();
}

void Shape::rigidifier1() {
    WalkGuard<RigidityWalk> walk(this);
    if (!walk.First()) return;
    std = !std;
    if (auto* p = dynamic_cast<Point*>(this)) {
        p->Mobility();
    } else {
        for (std::int64_t i = 0; i < npts && i < static_cast<std::int64_t>(Points.size()); ++i)
            if (Point* v = Points[static_cast<std::size_t>(i)]) v->Mobility();
    }
    const std::vector<Shape*> built = ConstructedShapes.vector();
    for (Shape* c : built)
        if (c && c->duplicateorcut()) c->rigidifier1();
}
