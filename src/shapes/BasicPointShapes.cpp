// A point against line, circle and chain shapes, and against the view.
#include <cmath>

#include "app/Globals.h"
#include "geometry/Angle.h"
#include "geometry/BasicPoint.h"
#include "geometry/BiBPoint.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "platform/Graphics.h"
#include "platform/OvalShape.h"
#include "render/CustomCanvas1.h"
#include "shapes/Bipoint.h"
#include "shapes/Circle.h"

namespace {

const BasicPoint* Vertex(const Shape& sh, std::int64_t i) {
    if (i < 0 || static_cast<std::size_t>(i) >= sh.Points.size() || !sh.Points[i]) return nullptr;
    return &sh.Points[static_cast<std::size_t>(i)]->Bpt;
}

}  // namespace

double BasicPoint::location(const Bipoint& b) const { return Location(BiBPoint(b.FirstP(), b.SecondP())); }

namespace {

// The place on c as a fraction of a turn, from its radius point (from the x
// axis for a standard circle) in its sense.
double CircleLocation(const BasicPoint& s, Circle& c) {
    const std::optional<BasicPoint> centre = c.GetGravityCenter();
    if (!centre) return 0;
    // A standard circle measures from the x axis, any other from its
    // radius point.
    const BasicPoint reference =
        c.IsKindOf(ShapeKind::StdCircle) ? BasicPoint(c.Radius, 0) : c.StartP() - *centre;
    double f = (s - *centre).Anglepolaire() - reference.Anglepolaire();
    if (c.Ori == -1) f = -f;
    if (f < 0) f += TwoPi;
    return f / TwoPi;
}

}  // namespace

double BasicPoint::location(Circle& c) const { return CircleLocation(*this, c); }

double BasicPoint::location(Shape& sh, std::int64_t i) const {
    const std::int64_t n = static_cast<std::int64_t>(sh.Points.size());
    // The two ends Q and P of the side, by the first class that holds.
    const BasicPoint* Q = nullptr;
    std::optional<BasicPoint> P;
    if (sh.IsKindOf(ShapeKind::Droite)) {
        Q = Vertex(sh, 0);
        if (const BasicPoint* s = Vertex(sh, 1)) P = *s;
    } else if (sh.IsKindOf(ShapeKind::Bande)) {
        Q = Vertex(sh, i);
        const BasicPoint* p0 = Vertex(sh, 0);
        const BasicPoint* p1 = Vertex(sh, 1);
        const BasicPoint* p2 = Vertex(sh, 2);
        if (i == 0 && p1)
            P = *p1;
        else if (i != 0 && p0 && p1 && p2)
            P = *p2 + *p1 - *p0;  // the corner opposite point 1 on the second line
    } else if (sh.IsKindOf(ShapeKind::Secteur)) {
        Q = Vertex(sh, 0);
        if (const BasicPoint* s = Vertex(sh, i == 0 ? 1 : 2)) P = *s;
    } else if (sh.IsKindOf(ShapeKind::Lacet) && n > 0) {
        Q = Vertex(sh, i);
        if (const BasicPoint* s = Vertex(sh, (i + 1) % n)) P = *s;
    }

    if (sh.IsKindOf(ShapeKind::Droite) || sh.IsKindOf(ShapeKind::Secteur) ||
        sh.IsKindOf(ShapeKind::Polygon))
        return Q && P ? Location(*Q, *P) : 0;
    if (auto* circle = dynamic_cast<Circle*>(&sh)) return CircleLocation(*this, *circle);
    if (sh.IsKindOf(ShapeKind::Lacet)) {
        if (!Q || !P) return 0;
        const nBpoint* skeleton = sh.coord.get();
        const auto side = static_cast<std::size_t>(i);
        const bool arc = skeleton && side < skeleton->curved.size() && skeleton->curved[side] != 0 &&
                         side < skeleton->centres.size() && skeleton->centres[side];
        if (!arc) return Location(*Q, *P);
        const BasicPoint& c = *skeleton->centres[side];
        const double sweep = Angle(*Q, *P, c, sh.Ori).alpha;
        // An arc of no sweep gives no fraction.
        if (sweep == 0) return 0;
        return Angle(*Q, *this, c, sh.Ori).alpha / sweep;
    }
    return 0;
}

std::optional<BasicPoint> BasicPoint::ProjectionAffine(const BiBPoint& seg, Shape& sh,
                                                       std::int64_t i,
                                                       const BasicPoint& ref) const {
    if (!sh.IsKindOf(ShapeKind::Droite) && !sh.IsKindOf(ShapeKind::Circle)) return ref;
    BiBPoint parallel(*this, *this + seg.Second() - seg.First());
    return parallel.ComputeDroiteFirstIntersect(sh, i, ref);
}

bool BasicPoint::insidescreen() const {
    const CustomCanvas1* can = Globals::can;
    if (!can) return false;
    // The corners of the view, from the pixel corners when a view is
    // installed, else as the canvas stored them.
    BasicPoint csg = can->csg;
    BasicPoint cig = can->cig;
    BasicPoint cid = can->cid;
    if (can->INVCTM && !can->INVCTM->Null()) {
        const Matrix& inv = *can->INVCTM;
        csg = inv * BasicPoint(0, 0);
        cig = inv * BasicPoint(0, can->Height);
        cid = inv * BasicPoint(can->Width, can->Height);
    }
    return cig.x < x && x < cid.x && cig.y < y && y < csg.y;
}

void BasicPoint::Paint(Graphics& g) const {
    if (!Globals::can) return;
    const std::optional<BasicPoint> at = Globals::can->transform(*this);
    if (!at) return;
    OvalShape disc;
    disc.Width(4);
    disc.Height(4);
    disc.X(at->x);
    disc.Y(at->y);
    disc.BorderWidth(1);
    const Color blue = Color::RGB(0, 0, 255);
    disc.BorderColor(blue);
    disc.Border(100);
    disc.FillColor(blue);
    disc.Fill(100);
    g.DrawObject(disc, 0, 0);
}
