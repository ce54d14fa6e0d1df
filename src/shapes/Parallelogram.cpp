#include "shapes/Parallelogram.h"

#include <cstdlib>

#include "app/Dictionnaires.h"
#include "app/XmlNames.h"
#include "shapes/ConstrainedGeometry.h"

using constrained::Mod4;

// The vertices come with the interactive construction.
Parallelogram::Parallelogram(ObjectsList& list, const BasicPoint& p) : Quadri(list, 3, 4, p) {
    fam = 3;
    forme = 4;
    Liberte = 5;
}

Parallelogram::Parallelogram(ObjectsList& list, std::vector<Point*> vertices) : Quadri(list, std::move(vertices)) {
    fam = 3;
    forme = 4;
    ncpts = 3;
    Liberte = 5;
}

bool Parallelogram::IsKindOf(ShapeKind k) const { return k == ShapeKind::Parallelogram || Quadri::IsKindOf(k); }

void Parallelogram::XMLRead(const XmlElement& element) {
    Quadri::XMLRead(element);
    ncpts = 3;
}

std::string Parallelogram::GetType() { return XmlName("Parallelogram"); }

Shape* Parallelogram::Paste(ObjectsList& list, const BasicPoint& v) { return list.make<Parallelogram>(this, v); }

std::optional<Matrix> Parallelogram::Modifier1fixe(Point* F, Point* M) {
    const std::int64_t i = GetIndexPoint(F), j = GetIndexPoint(M);
    if (i < 0 || j < 0 || Points.size() < 4) return std::nullopt;
    std::vector<Point*> T{F, nullptr, nullptr};
    Matrix map;
    if (std::abs(i - j) == 2) {
        T[1] = M;
        Point* after = constrained::Vertex(*this, j + 1);
        T[2] = after->isptsur() ? after : constrained::Vertex(*this, j + 3);
        map = ModifierTriIso1fixe(T, 0, 1);
    } else {
        T[1] = constrained::Vertex(*this, Mod4(i + 2));
        T[2] = M;
        map = ModifierTriIso1fixe(T, 0, 2);
    }
    // The isosceles rule keeps the diagonal's direction; a moved vertex
    // that comes onto it leaves it no triangle (its map is the identity):
    // the shape then turns and scales about its fixed vertex, which any
    // place of the moved vertex but the fixed one allows.
    if (!map.Equal(Matrix(1.0))) return map;
    Figure* S = constrained::SubOf(*this);
    const auto f = constrained::Places(S, F), m = constrained::Places(S, M);
    if (m.e.Distance(m.n) > 0 && f.e.Distance(m.e) > 0 && f.n.Distance(m.n) > 0)
        if (const Matrix s = SimilarityMatrix(f.e, m.e, f.n, m.n); !s.Null()) return s;
    return map;
}

bool Parallelogram::PromiseKept() {
    if (!constrained::HasVertices(*this, 4)) return true;
    return constrained::SameVector(Points[1]->Bpt - Points[0]->Bpt, Points[2]->Bpt - Points[3]->Bpt);
}
