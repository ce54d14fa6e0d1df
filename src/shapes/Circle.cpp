/*
 * Answers a circle's geometric questions from its skeleton, where position 0 is the centre and
 * position 1 a point of the outline. GetRadius() refreshes Radius from the skeleton before
 * answering, while code that reads Radius directly gets the last value stored. A working circle
 * owns its two points and builds its skeleton at once; a circle on existing points waits for
 * Init() to attach them. When the circle changes, UpdatePtsConsted() puts the division points
 * built on it back in their place.
 */
#include "shapes/Circle.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

#include "app/Globals.h"
#include "geometry/Matrix.h"
#include "geometry/TriBPoint.h"
#include "model/ConstructionCodes.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/StepPromises.h"
#include "model/WalkGuard.h"
#include "render/CustomCanvas1.h"
#include "transform/Transformation.h"

Circle::Circle() = default;

Circle::Circle(ObjectsList& list, std::int64_t n, const BasicPoint& p) { CircleConstructor(list, n, p); }

void Circle::CircleConstructor(ObjectsList& list, std::int64_t n, const BasicPoint& p) {
    CommonConstructor(list, n, n);
    Point* centre = list.make<Point>(p);
    Points.push_back(centre);
    SetPoint(centre);
    angle = 0;
    ArcAngle = TwoPi;
}

Circle::Circle(const BasicPoint& c, const BasicPoint& p) {
    lightPoints_.push_back(std::make_unique<Point>(c));
    lightPoints_.push_back(std::make_unique<Point>(p));
    // Points only borrows these pointers; lightPoints_ owns the two points, which therefore live
    // as long as the circle.
    for (auto& q : lightPoints_) Points.push_back(q.get());
    // computeradius() ignores the skeleton when there are fewer than two vertices, so this count
    // is needed for the radius to answer.
    npts = 2;
    createcoord();
}

// The base is initialised before given_, so both sizes are read before the vector is moved from.
Circle::Circle(ObjectsList& list, std::vector<Point*> vertices)
    : Shape(list, static_cast<std::int64_t>(vertices.size()), static_cast<std::int64_t>(vertices.size())),
      given_(std::move(vertices)) {
    angle = 0;
    ArcAngle = TwoPi;
}

Circle::Circle(const Circle& source, const Matrix& m) : Shape(source, m) {}

Circle::Circle(ObjectsList& list, Shape* model) : Shape(list, model) {}

Circle::Circle(ObjectsList& list, FromElement tag) : Shape(list, tag) {}

Circle::~Circle() = default;

void Circle::Init() {
    Shape::Init();
    for (Point* p : given_) {
        Points.push_back(p);
        SetPoint(p);
    }
    // Emptied so that another Init() does not attach the same vertices twice.
    given_.clear();
    // A circle about to read its element has no vertex yet: its skeleton
    // comes with them.
    if (!Points.empty()) updatecoord();
}

bool Circle::IsKindOf(ShapeKind k) const { return k == ShapeKind::Circle || Shape::IsKindOf(k); }

namespace {
struct ImageAreaWalk {};
}  // namespace

double Circle::aire() {
    // An image's sign follows its map; a cycle of image records read from a
    // document ends at the circle's own area.
    WalkGuard<ImageAreaWalk> walk(this);
    // A map of determinant -4 on a source of area 3 gives -12. When the walk comes back to a
    // circle already being computed, First() fails and the radius formula below answers instead,
    // which stops the recursion.
    if (walk.First() && ConstructedBy && ConstructedBy->Oper == ConstructionCode::Image && ConstructedBy->Shape)
        if (Transformation* t = ConstructedBy->TransformationAt(0))
            return t->M.det() * ConstructedBy->Shape->aire();
    const double r = GetRadius();
    if (r == -1) return -10000;
    return std::numbers::pi * r * r * static_cast<double>(Ori);
}

double Circle::GetBoundingRadius() { return GetRadius(); }

std::int64_t Circle::PointOnSide(const BasicPoint& p) {
    const std::optional<BasicPoint> c = GetGravityCenter();
    if (!c || !Globals::can) return -1;
    const double a = c->Distance(p);
    // This call also refreshes Radius, which the next line reads, so it has to come first.
    const double r = GetRadius();
    // With a radius of 5 and a magnetic distance of 0.2, distances 4.9 and 5.005 are accepted, 4.7
    // is too far inside, and 5.1 is refused because it exceeds 5.01.
    return a <= r + 0.01 && std::abs(Radius - a) < Globals::can->MagneticDist ? 0 : -1;
}

bool Circle::pInShape(const BasicPoint& p) {
    const std::optional<BasicPoint> c = GetGravityCenter();
    return c && c->Distance(p) <= GetRadius();
}

bool Circle::IsSame(Shape* s) {
    auto* other = dynamic_cast<Circle*>(s);
    // Neither radius is recomputed here, so the answer depends on both stored values being up to
    // date.
    return other && other->GC == GC && other->Radius == Radius;
}

Point* Circle::NextBorderPoint(Point*, Point* q) { return q; }

void Circle::UpdateUserCoord(const Matrix& M) {
    // The radius before the change: the skeleton may follow the points.
    const double r = GetRadius();
    Shape::UpdateUserCoord(M);
    Radius = M.v1.x * r;
}

std::optional<BasicPoint> Circle::GetGravityCenter() {
    if (!coord || coord->Tab.empty()) return std::nullopt;
    return coord->Tab[0];
}

double Circle::GetRadius() {
    computeradius();
    return Radius;
}

bool Circle::OnOutline(const BasicPoint& p, bool) {
    // With no skeleton there is nothing to measure against, and the point is accepted.
    if (!coord || coord->Tab.size() < 2) return true;
    const BasicPoint& c = coord->Tab[0];
    const double r = c.Distance(coord->Tab[1]);
    // The tolerance grows with the radius and with the centre's distance from the origin, as
    // rounding errors do: radius 5 about (3, 4) multiplies it by 11.
    return std::fabs(p.Distance(c) - r) <= StepPromises::kTolerance * (1 + r + c.norme());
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

void Circle::SetRadius(double x) {
    if (Points.size() < 2 || !Points[0] || !Points[1]) return;
    // A radius point on the centre keeps its short difference vector.
    const BasicPoint v = (Points[1]->Bpt - Points[0]->Bpt).normer();
    Points[1]->MoveTo(Points[0]->Bpt + v * x);
    // Stored at once for direct readers of Radius; the next computeradius() takes it from the
    // skeleton again.
    Radius = x;
}

void Circle::Untitled() {}

void Circle::createskull(const BasicPoint&) {}

std::int64_t Circle::Inter(Circle* other, std::vector<std::optional<BasicPoint>>& pts) {
    pts.clear();
    if (!other) return 0;
    const std::optional<BasicPoint> Cc = GetGravityCenter();
    const std::optional<BasicPoint> Ac = other->GetGravityCenter();
    if (!Cc || !Ac) return 0;
    const BasicPoint C = *Cc, A = *Ac;
    const double r = GetRadius();
    const double a = other->GetRadius();
    const double c = A.Distance(C);
    // Tested before the concentric case, which would also catch equal circles. Both exits keep the
    // division by c below away from a zero distance.
    if (c < 0.01 && std::abs(a - r) < 0.01) return 3;
    // Concentric circles of different radii.
    if (c < 0.01) return 0;
    const BasicPoint w = (A - C) / c;
    // The signed distance from C, towards A, to the line through the crossings. Radii 5 and 5 with
    // centres 6 apart give e = 36 / 12 = 3 and then h = 4, so the crossings lie 4 on either side
    // of M.
    const double e = (c * c + r * r - a * a) / (2 * c);
    const BasicPoint M = C + w * e;
    const BasicPoint u(-w.y, w.x);
    const double d = std::abs(e);
    // The absolute value keeps the root defined when the circles miss each other, so h alone
    // cannot tell the cases apart and r > d must decide. Radii 1 and 1 with centres 4 apart give d
    // = 2 and h of about 1.73, yet there is no crossing.
    const double h = std::sqrt(std::abs(r * r - d * d));
    if (h < 0.01) {
        pts = {M, M};
        return 1;
    }
    if (r > d) {
        pts = {M - u * h, M + u * h};
        return 2;
    }
    pts = {std::nullopt, std::nullopt};
    return 0;
}

void Circle::Positionner(Point* p) {
    if (p) p->PutOnCircle(this);
}

std::optional<BasicPoint> Circle::PositionAtLocation(std::int64_t, double r) {
    if (!coord || coord->Tab.size() < 2) return std::nullopt;
    return coord->PositionOnCircle(r, Ori);
}

void Circle::UpdatePtsConsted() {
    const std::optional<BasicPoint> C = GetGravityCenter();
    if (!C) return;
    // The list may grow while points update: read it again at each step.
    for (std::size_t i = 0; i < ConstructedShapes.size(); ++i) {
        auto* p = dynamic_cast<Point*>(ConstructedShapes[i]);
        // Other shapes built on the circle, and points constructed in another way, are left alone.
        if (!p || !p->ConstructedBy || p->ConstructedBy->Oper != ConstructionCode::DivisionPoint) continue;
        const ConstructionInfo& info = *p->ConstructedBy;
        // The record keeps the two end points at 0 and 1 and the two numbers for Subdiv at 2 and
        // 3; if one of them is missing, the point stays where it is.
        auto* A = dynamic_cast<Point*>(info.ShapeAt(0));
        auto* B = dynamic_cast<Point*>(info.ShapeAt(1));
        const std::optional<std::int64_t> n = info.IntAt(2);
        const std::optional<std::int64_t> k = info.IntAt(3);
        if (!A || !B || !n || !k) continue;
        // One point as both ends divides the whole circle: the ends are one
        // object when the points are.
        const TriBPoint arc = A == B ? TriBPoint(*C, A->Bpt) : TriBPoint(*C, A->Bpt, B->Bpt);
        p->MoveTo(arc.Subdiv(Ori, *n, *k));
        p->Modified = true;
        p->UpdateShape();
    }
}
