#include "shapes/TriangRect.h"

#include <optional>

#include "app/Dictionnaires.h"
#include "app/XmlNames.h"
#include "shapes/ConstrainedGeometry.h"

using constrained::Places;

namespace {

// Where the support of a point held on one shape meets the circle of
// centre C and radius r: the crossing nearest to the point.
std::optional<BasicPoint> OnSupportAndCircle(const Point& Q, const BasicPoint& C, double r) {
    Shape* S = constrained::FirstSupport(&Q);
    const std::optional<BiBPoint> side = S ? S->GetBibSide(Q.Numside()[0]) : std::nullopt;
    if (!side || r < 0.01) return std::nullopt;
    BiBPoint circle(C, C + BasicPoint(r, 0));
    circle.type = 1;
    return circle.ComputeCircleFirstIntersect(*side, Q.Bpt);
}

}  // namespace

TriangRect::TriangRect(ObjectsList& list, const BasicPoint& p) : Triangle(list, 3, 3, p) { forme = 3; }

TriangRect::TriangRect(ObjectsList& list, std::vector<Point*> vertices) : Triangle(list, std::move(vertices)) {
    forme = 3;
}

void TriangRect::Init() {
    Triangle::Init();
    Liberte = 5;
}

bool TriangRect::IsKindOf(ShapeKind k) const { return k == ShapeKind::TriangRect || Triangle::IsKindOf(k); }

void TriangRect::XMLRead(const XmlElement& element) {
    Polygon::XMLRead(element);
    Liberte = 5;
    ncpts = 3;
}

std::string TriangRect::GetType() { return XmlName("TriangRect"); }

Shape* TriangRect::Paste(ObjectsList& list, const BasicPoint& v) { return list.make<TriangRect>(this, v); }

std::optional<Matrix> TriangRect::Modifier1fixe(Point* P, Point* Q) {
    const std::int64_t i = GetIndexPoint(P), j = GetIndexPoint(Q);
    std::int64_t k = -1;
    for (std::int64_t t = 0; t < 3; ++t)
        if (t != i && t != j) k = t;
    if (k == -1 || Points.size() < 3) return Matrix(1.0);
    Point* R = Points[static_cast<std::size_t>(k)];
    Figure* F = constrained::SubOf(*this);
    const auto p = Places(F, P), q = Places(F, Q), r = Places(F, R);
    BasicPoint nQ = q.n, nR = r.n;
    // A right-angle vertex held on a line or a circle that its support
    // carried goes where the support meets the circle on the hypotenuse;
    // dragged along its support, or when the support misses that circle,
    // it stays where it is put and the triangle turns about P.
    const bool held = j == 1 && constrained::Supports(Q) == 1 && !Q->Numside().empty();
    Point* dragged = F ? (F->Supfig ? F->Supfig->pointmobile() : F->pointmobile()) : nullptr;
    const bool slides = dragged && (Q == dragged || Q->Guide() == dragged);
    // A right-angle vertex that another sub-figure placed (it moved, neither
    // by the mouse nor by its support) holds there: the triangle turns about P.
    // So does one moved any way when P moved too: the triangle follows both.
    const bool placed = (dragged && !held && !slides && q.e.Distance(q.n) > 0) ||
                        (p.e.Distance(p.n) > 0 && q.e.Distance(q.n) > 0);
    std::optional<BasicPoint> met;
    if (j == 1 && !placed) {
        const BasicPoint C = (p.e + r.e) / 2.0;
        const double radius = ((p.e - r.e) / 2.0).norme();
        if (held && !slides) met = OnSupportAndCircle(*Q, C, radius);
        if (!held || met) {
            nQ = met ? *met : nQ.projection(C, radius);
            if (!Points[1]->unmodifiable) Points[1]->MoveTo(nQ);
        }
    }
    if ((j == 1 && (placed || (held && !met))) || j == 0 || j == 2) {
        const Matrix S = SimilarityMatrix(p.e, q.e, p.n, q.n);
        if (!S.Null()) nR = S * r.e;
    }
    return AffinityMatrix(p.e, q.e, r.e, p.n, nQ, nR);
}

std::optional<Matrix> TriangRect::Modifier2fixes(Point* P) {
    const std::int64_t i = GetIndexPoint(P);
    if (i < 0 || Points.size() < 3) return Matrix(1.0);
    const BasicPoint a = Points[static_cast<std::size_t>((i + 1) % 3)]->Bpt;
    const BasicPoint b = Points[static_cast<std::size_t>((i + 2) % 3)]->Bpt;
    const auto p = Places(constrained::SubOf(*this), P);
    BasicPoint nP = p.n;
    if (i == 0) {
        const BasicPoint u = (a - b).VecNorPerp();
        nP = nP.Projection(a, a + u);
    } else if (i == 1) {
        nP = nP.projection((a + b) / 2.0, a.Distance(b) / 2.0);
    } else if (i == 2) {
        const BasicPoint u = (a - b).VecNorPerp();
        nP = nP.Projection(b, b + u);
    }
    P->MoveTo(nP);
    return AffinityMatrix(p.e, a, b, nP, a, b);
}

bool TriangRect::PromiseKept() {
    if (!constrained::HasVertices(*this, 3)) return true;
    const BasicPoint& b = Points[1]->Bpt;
    return constrained::Right(Points[0]->Bpt - b, Points[2]->Bpt - b);
}
