#include "shapes/Circle.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "app/Globals.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "render/CustomCanvas1.h"

Circle::Circle(ObjectsList& list, std::int64_t n, const BasicPoint& p) : Shape(list, n, n) {
    Point* centre = list.make<Point>(p);
    Points.push_back(centre);
    SetPoint(centre);
    angle = 0;
    ArcAngle = TwoPi;
}

Circle::Circle(const BasicPoint& c, const BasicPoint& p) {
    lightPoints_.push_back(std::make_unique<Point>(c));
    lightPoints_.push_back(std::make_unique<Point>(p));
    for (auto& q : lightPoints_) Points.push_back(q.get());
    npts = 2;
    createcoord();
}

Circle::Circle(ObjectsList& list, std::vector<Point*> vertices)
    : Shape(list, static_cast<std::int64_t>(vertices.size()), static_cast<std::int64_t>(vertices.size())),
      given_(std::move(vertices)) {
    angle = 0;
    ArcAngle = TwoPi;
}

Circle::~Circle() = default;

void Circle::Init() {
    Shape::Init();
    for (Point* p : given_) {
        Points.push_back(p);
        SetPoint(p);
    }
    given_.clear();
    updatecoord();
}

std::int64_t Circle::PointOnSide(const BasicPoint& p) {
    const std::optional<BasicPoint> c = GetGravityCenter();
    if (!c || !Globals::can) return -1;
    const double a = c->Distance(p);
    const double r = GetRadius();
    return a <= r + 0.01 && std::abs(Radius - a) < Globals::can->MagneticDist ? 0 : -1;
}

void Circle::UpdateUserCoord(const Matrix& M) {
    // The radius before the change: the skeleton may follow the points.
    const double r = GetRadius();
    Shape::UpdateUserCoord(M);
    Radius = M.v1.x * r;
}

bool Circle::IsKindOf(ShapeKind k) const { return k == ShapeKind::Circle || Shape::IsKindOf(k); }

std::optional<BasicPoint> Circle::GetGravityCenter() {
    if (!coord || coord->Tab.empty()) return std::nullopt;
    return coord->Tab[0];
}

double Circle::GetRadius() {
    computeradius();
    return Radius;
}

void Circle::computeradius() {
    if (npts >= 2 && coord && coord->Tab.size() >= 2) Radius = coord->distance01();
}

const BasicPoint& Circle::fp() const {
    if (Points.empty() || !Points[0]) throw std::out_of_range("Circle without its centre");
    return Points[0]->Bpt;
}

const BasicPoint& Circle::StartP() const {
    if (Points.size() < 2 || !Points[1]) throw std::out_of_range("Circle without its radius point");
    return Points[1]->Bpt;
}

void Circle::Positionner(Point* p) {
    if (p) p->PutOnCircle(this);
}

std::optional<BasicPoint> Circle::PositionAtLocation(std::int64_t, double r) {
    if (!coord || coord->Tab.size() < 2) return std::nullopt;
    return coord->PositionOnCircle(r, Ori);
}
