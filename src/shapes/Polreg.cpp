/*
 * Builds polygons whose vertices follow one another by an n-th of a turn, and tests that they
 * still do. A constructor only records in pending_ what is left to do; Init does it after the base
 * class's Init has run. Regularity is judged from vertex positions in two ways: check turns vertex
 * 0 about the centre of gravity, while PromiseKept compares each side with the next and needs no
 * centre.
 */
#include "shapes/Polreg.h"

#include <numbers>

#include "app/Dictionnaires.h"
#include "geometry/Matrix.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "shapes/ConstrainedGeometry.h"

Polreg::Polreg(ObjectsList& list, std::int64_t n) : Polygon(list, 2, n) { pending_ = Pending::Count; }

Polreg::Polreg(ObjectsList& list, std::int64_t n, const BasicPoint& p) : Polygon(list, 2, n), at_(p) {
    pending_ = Pending::CountAtPosition;
}

Polreg::Polreg(ObjectsList& list, Polreg* source, const BasicPoint& v) : Polygon(list, source, v) {}

Polreg::Polreg(ObjectsList& list, FromElement tag) : Polygon(list, tag) {}

void Polreg::Init() {
    Polygon::Init();
    // The step is taken and cleared first, so a second call of Init adds no second starting
    // vertex.
    const Pending step = pending_;
    pending_ = Pending::None;
    if (step == Pending::None) return;
    SizeProl();
    if (step == Pending::CountAtPosition) {
        Point* p = objects->make<Point>(at_);
        Points.push_back(p);
        SetPoint(p);
        Liberte = 4;
        createskull(at_);
        Ori = 1;
    }
}

void Polreg::XMLRead(const XmlElement& element) {
    Polygon::XMLRead(element);
    // Set after the base read, so two given points stand whatever count that read left.
    ncpts = 2;
}

bool Polreg::IsKindOf(ShapeKind k) const { return k == ShapeKind::Polreg || Polygon::IsKindOf(k); }

std::string Polreg::GetType() {
    static const char* const names[] = {"TriangEqui", "Carre",    "PentaReg", "HexaReg",   "HeptaReg",
                                        "OctoReg",    "EnneaReg", "DecaReg",  "UndecaReg", "DodecaReg"};
    // The table starts at three vertices: npts 5 reads names[2], "PentaReg".
    if (npts >= 3 && npts <= 12) return Dictionnaires::Lookup(names[npts - 3]);
    return std::string();
}

double Polreg::GetBoundingRadius() {
    const auto g = GetGravityCenter();
    if (!g || Points.empty()) return 0;
    return Points[0]->Bpt.Distance(*g);
}

bool Polreg::check() {
    const auto g = GetGravityCenter();
    const std::size_t n = std::min(Points.size(), static_cast<std::size_t>(std::max<std::int64_t>(npts, 0)));
    if (!g || n == 0) return true;
    const Matrix R = RotationMatrix(*g, 2 * std::numbers::pi / static_cast<double>(n));
    BasicPoint q = Points[0]->Bpt;
    for (std::size_t i = 1; i < n; ++i) {
        // q is turned on from its own computed place, not from vertex i, so small errors of the
        // vertices do not add up in the comparison.
        q = R * q;
        if (Points[i]->Bpt.Distance(q) >= 0.01) return false;
    }
    return true;
}

Shape* Polreg::Paste(ObjectsList& list, const BasicPoint& v) { return list.make<Polreg>(this, v); }

bool Polreg::PromiseKept() {
    const std::size_t n = std::min(Points.size(), static_cast<std::size_t>(std::max<std::int64_t>(npts, 0)));
    if (n < 3 || !constrained::HasVertices(*this, n)) return true;
    // Indices wrap because the loop below asks for side(n) when i is n - 1: the closing side is
    // thus compared with side 0.
    auto side = [this, n](std::size_t i) { return Points[(i + 1) % n]->Bpt - Points[i % n]->Bpt; };
    // The turn of the first two sides tells the orientation.
    const double a = (side(0).Vect(side(1)) < 0 ? -2 : 2) * std::numbers::pi / static_cast<double>(n);
    const BasicPoint origin(0, 0);
    for (std::size_t i = 0; i < n; ++i)
        if (!constrained::SameVector(side(i).Rotation(origin, a), side(i + 1))) return false;
    return true;
}
