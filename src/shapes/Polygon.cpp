#include "shapes/Polygon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/Configuration.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "geometry/BiBPoint.h"
#include "geometry/Matrix.h"
#include "geometry/nBpoint.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "render/CustomCanvas1.h"
#include "shapes/Droite.h"

// --- Constructors

Polygon::Polygon(ObjectsList& list, const BasicPoint& p) : Shape(list), at_(p) { pending_ = Pending::AtPosition; }

Polygon::Polygon(ObjectsList& list, std::int64_t n, const BasicPoint& p) : Shape(list, n, n), at_(p) {
    pending_ = Pending::CountAtPosition;
}

Polygon::Polygon(ObjectsList& list, const nBpoint& S) : Shape(list), positions_(S.Tab) {
    pending_ = Pending::OnPositions;
}

Polygon::Polygon(ObjectsList& list, Point* p1, Point* p2, Point* p3, Point* p4)
    : Shape(list), four_{p1, p2, p3, p4} {
    pending_ = Pending::OnFourPoints;
}

Polygon::Polygon(ObjectsList& list, Polygon* source, const BasicPoint& v)
    : Shape(list, static_cast<Shape*>(source)), source_(source), at_(v) {
    pending_ = Pending::PasteCopy;
}

Polygon::Polygon(ObjectsList& list, FromElement tag) : Shape(list, tag) {}

Polygon::Polygon(const Polygon& source, const Matrix& m) : Shape(source, m) {}

Polygon::Polygon(ObjectsList& list, OneVertex) : Shape(list) {}

Polygon::Polygon(ObjectsList& list, std::int64_t nc, std::int64_t n, Counts) : Shape(list, nc, n) {}

void Polygon::Init() {
    Shape::Init();
    const Pending step = pending_;
    pending_ = Pending::None;
    switch (step) {
    case Pending::None:
        break;
    case Pending::AtPosition:
        if (!Points.empty()) Points[0]->MoveTo(at_);
        npts = 1;
        ncpts = 1;
        fam = 6;
        createskull(at_);
        break;
    case Pending::CountAtPosition: {
        Point* p = objects->make<Point>(at_);
        Points.push_back(p);
        SetPoint(p);
        break;
    }
    case Pending::OnPositions: {
        if (!Points.empty() && !positions_.empty()) Points[0]->MoveTo(positions_[0]);
        npts = 1;
        ncpts = 1;
        fam = 6;
        for (std::size_t i = 1; i < positions_.size(); ++i) {
            Point* p = objects->make<Point>(positions_[i]);
            Points.push_back(p);
            SetPoint(p);
        }
        npts = static_cast<std::int64_t>(Points.size());
        positions_.clear();
        createcoord();
        SizeProl();
        initcolcotes();
        if (!Points.empty()) createskull(Points[0]->Bpt);
        break;
    }
    case Pending::OnFourPoints: {
        fam = 3;
        forme = 0;
        npts = 1;
        if (!Points.empty() && four_[0]) SubstitutePoint(four_[0], Points[0]);
        for (std::size_t i = 1; i < four_.size(); ++i) {
            if (!four_[i]) continue;
            Points.push_back(four_[i]);
            SetPoint(four_[i]);
            ++npts;
        }
        initcolcotes();
        SizeProl();
        EndConstruction();
        if (!Points.empty()) createskull(Points[0]->Bpt);
        objects->Optimize();
        four_.clear();
        break;
    }
    case Pending::PasteCopy:
        SizeProl();
        if (source_) {
            Liberte = source_->Liberte;
            if (!source_->Points.empty()) createskull(source_->Points[0]->Bpt);
        }
        Move(Translationmatrix(at_));
        source_ = nullptr;
        break;
    }
}

void Polygon::XMLRead(const XmlElement& element) {
    Shape::XMLRead(element);
    SizeProl();
    if (coord) coord->curved.assign(static_cast<std::size_t>(std::max<std::int64_t>(npts, 0)), 0);
    if (!Points.empty()) createskull(Points[0]->Bpt);
}

void Polygon::SizeProl() { prol.assign(static_cast<std::size_t>(std::max<std::int64_t>(npts, 0)), false); }

// A polygon is a closed chain of sides: it answers for Lacet as well.
bool Polygon::IsKindOf(ShapeKind k) const {
    return k == ShapeKind::Polygon || k == ShapeKind::Lacet || Shape::IsKindOf(k);
}

// --- The chain's construction steps

void Polygon::addpoint(const BasicPoint& p) {
    if (npts > 0) {
        Point* q = objects->make<Point>(p);
        Points.push_back(q);
        SetPoint(q);
    } else if (!Points.empty()) {
        Points[0]->MoveTo(p);
        createskull(p);
    }
    ++npts;
    ++ncpts;
}

void Polygon::initcolcotes() {
    colcotes.clear();
    const Couleur c = Globals::Config ? Globals::Config->Bordercolor : Couleur();
    colcotes.assign(static_cast<std::size_t>(std::max<std::int64_t>(npts, 0)), c);
}

void Polygon::InitConstruction() {
    Shape::InitConstruction();
    initcolcotes();
}

void Polygon::OldInitConstruction() { InitConstruction(); }

// The chain drawing is the closed chains' own; a polygon keeps the drawing
// it has until then.
void Polygon::createskull(const BasicPoint&) {}

// --- Area, orientation, kind

double Polygon::aire() {
    nBpoint* skeleton = GetCoord();
    if (!skeleton) return 0;
    if (Globals::Config && Globals::Config->Area == 1) return skeleton->airealgepolygon();
    return skeleton->airearithpolygon();
}

void Polygon::computeori() {
    nBpoint* skeleton = GetCoord();
    Ori = skeleton && skeleton->airealgepolygon() > 0 ? 1 : -1;
}

bool Polygon::check() { return false; }

std::string Polygon::GetType() {
    static const char* const names[] = {"Bigon", "Triang", "Quadri", "Penta", "Hexa", "Hepta",
                                        "Octo",  "Ennea",  "Deca",   "Undeca", "Dodeca"};
    if (npts >= 2 && npts <= 12) return Dictionnaires::Lookup(names[npts - 2]);
    return std::to_string(npts) + "-" + Dictionnaires::Lookup("gone");
}

StdPolygonSpecifications Polygon::CreateSpecs() {
    StdPolygonSpecifications R;
    double previous = 0;
    for (std::int64_t i = 0; i + 1 < npts; ++i) {
        const std::optional<BiBPoint> side = GetBibSide(i);
        if (!side) break;
        R.Distances.push_back(side->longueur);
        const double d = side->Anglepolaire() * 180 / std::numbers::pi;
        R.Angles.push_back(d - previous);
        previous = d;
    }
    R.Coul = Fillcolor;
    return R;
}

Droite* Polygon::Paste(ObjectsList& list, const BasicPoint&, std::int64_t i) {
    Droite* d = list.make<Droite>(this, i);
    d->ComputeExtre();
    return d;
}

std::optional<std::vector<Point*>> Polygon::completesides() { return std::nullopt; }

// --- Sides and positions

std::unique_ptr<Shape> Polygon::GetSide(std::int64_t i) {
    const auto n = std::min<std::int64_t>(npts, static_cast<std::int64_t>(Points.size()));
    if (i < 0 || i >= n) return nullptr;
    if (coord && static_cast<std::size_t>(i) < coord->curved.size() && coord->curved[static_cast<std::size_t>(i)] != 0)
        return nullptr;
    return std::make_unique<Droite>(Points[static_cast<std::size_t>(i)], Points[static_cast<std::size_t>((i + 1) % n)]);
}

void Polygon::Positionner(Point* p) {
    if (p) p->PutOnPolyg(this);
}

std::optional<BasicPoint> Polygon::PositionAtLocation(std::int64_t k, double r) {
    const std::optional<BiBPoint> side = GetBibSide(k);
    if (!side) return std::nullopt;
    return side->BptOnBiBpt(r);
}

std::optional<BasicPoint> Polygon::GetGravityCenter() {
    BasicPoint sum(0, 0);
    std::size_t n = 0;
    for (Point* p : Points)
        if (p) {
            sum = sum + p->Bpt;
            ++n;
        }
    if (n == 0) return std::nullopt;
    return sum / static_cast<double>(n);
}
