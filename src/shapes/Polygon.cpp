#include "shapes/Polygon.h"

#include <algorithm>
#include <cmath>

#include "app/Globals.h"
#include "geometry/BiBPoint.h"
#include "geometry/nBpoint.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "render/CustomCanvas1.h"
#include "shapes/Droite.h"

Polygon::Polygon(ObjectsList& list, const nBpoint& S) : Lacet(list), positions_(S.Tab) {}

void Polygon::Init() {
    Shape::Init();
    if (built_ != Built::Skeleton) {
        InitBuilt();
        return;
    }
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
    prol.assign(Points.size(), false);
    initcolcotes();
}

// A polygon is a closed chain of sides: it answers for Lacet as well.
bool Polygon::IsKindOf(ShapeKind k) const {
    return k == ShapeKind::Polygon || k == ShapeKind::Lacet || Shape::IsKindOf(k);
}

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

std::int64_t Polygon::PointOnSide(const BasicPoint& p) {
    if (!Globals::can) return -1;
    const double magnetic = Globals::can->MagneticDist;
    const std::size_t n = Points.size();
    std::int64_t r = -1;
    double e = 1000;
    for (std::size_t i = 0; i < n; ++i) {
        const BasicPoint& a = Points[i]->Bpt;
        const BasicPoint& b = Points[(i + 1) % n]->Bpt;
        // Coincident ends give no abscissa: such a side is never under p.
        if (a.Sqrdistance(b) == 0) continue;
        const double v = p.Distance(a, b);
        if (v <= e && v < magnetic && p.Between(a, b)) {
            e = v;
            r = static_cast<std::int64_t>(i);
        }
    }
    return r;
}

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
