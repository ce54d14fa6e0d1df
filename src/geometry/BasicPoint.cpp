// The point value: measures, directions, projections, its text and XML
// forms, and the operations that read a point pair or a skeleton.
#include "geometry/BasicPoint.h"

#include <cmath>
#include <vector>

#include "geometry/Angle.h"
#include "geometry/BiBPoint.h"
#include "geometry/Matrix.h"
#include "geometry/nBpoint.h"
#include "platform/NumberText.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"

void BasicPoint::Set(const BasicPoint& p) {
    x = p.x;
    y = p.y;
}

double BasicPoint::norme() const { return std::sqrt(x * x + y * y); }

BasicPoint BasicPoint::normer() const {
    const double n = norme();
    if (n > 0.01) return {x / n, y / n};
    return *this;
}

double BasicPoint::Sqrdistance(const BasicPoint& p) const {
    const BasicPoint d = *this - p;
    return d * d;
}

double BasicPoint::Distance(const BasicPoint& p) const { return (*this - p).norme(); }

double BasicPoint::Distance(const BasicPoint& p, const BasicPoint& q) const {
    // Coincident points define no line: Projection would hand back the receiver and make the
    // distance 0.
    if (p.Distance(q) == 0) return Distance(p);
    return Distance(Projection(p, q));
}

// The dot product with pq is divided by the squared length of pq, so a point off the line is
// placed by its foot: (1, 3) against (0, 0) and (4, 0) gives 4 / 16 = 0.25.
double BasicPoint::Location(const BasicPoint& p, const BasicPoint& q) const {
    return ((q - p) * (*this - p)) / q.Sqrdistance(p);
}

bool BasicPoint::AuDela(const BasicPoint& p, const BasicPoint& q) const {
    return Location(p, q) >= 0;
}

bool BasicPoint::Between(const BasicPoint& p, const BasicPoint& q) const {
    const double t = Location(p, q);
    return t >= 0 && t <= 1;
}

bool BasicPoint::alignes(const BasicPoint& p, const BasicPoint& q) const {
    const BasicPoint u = p - *this;
    const BasicPoint v = q - *this;
    const double nu = u.norme();
    if (nu < 0.01) return true;
    const double nv = v.norme();
    if (nv < 0.01) return true;
    return std::abs(u.Vect(v)) < 0.01 * nv * nu;
}

double BasicPoint::Orientation(const BasicPoint& p, const BasicPoint& q) const {
    const double v = (p - *this).Vect(q - *this);
    if (v > 0) return 1;
    if (v < 0) return -1;
    return 0;
}

double BasicPoint::Anglepolaire() const {
    const double t = std::atan2(y, x);
    // atan2 is negative for the lower half plane, which is lifted by a full turn: (0, -1) goes
    // from -pi/2 to 3pi/2.
    return t >= 0 ? t : TwoPi + t;
}

BasicPoint BasicPoint::VecNorPerp() const {
    if (x == 0 && y == 0) return {0, 0};
    return BasicPoint(-y, x).normer();
}

BasicPoint BasicPoint::projection(const BasicPoint& p, double d) const {
    const double dist = Distance(p);
    if (dist <= 0.01) return *this;
    return p + (*this - p) * (d / dist);
}

BasicPoint BasicPoint::Projection(const BasicPoint& p, const BasicPoint& q) const {
    const Matrix m = OrthoProjectionMatrix(p, q);
    if (m.Null()) return *this;
    return m * *this;
}

BasicPoint BasicPoint::Rotation(const BasicPoint& c, double a) const {
    // The receiver given as its own centre: the identity of the object, not
    // equal coordinates (a point elsewhere at c's place goes through the map).
    if (&c == this || a == 0) return *this;
    return RotationMatrix(c, a) * *this;
}

std::string BasicPoint::getString() const {
    std::string s(1, '(');
    s += Str(x);
    s += ',';
    s += Str(y);
    s += ')';
    return s;
}

XmlElement BasicPoint::XMLPutInContainer(const XmlDocument& doc) const {
    XmlElement el = doc.CreateElement("Coord");
    el.SetAttribute("X", x);
    el.SetAttribute("Y", y);
    return el;
}

// Reads back the attributes that XMLPutInContainer writes.
BasicPoint BasicPoint::oldConstruct(const XmlElement& el) {
    const double a = Val(el.GetAttribute("X"));
    const double b = Val(el.GetAttribute("Y"));
    return {a, b};
}

// The operations of a point that read a point pair or a skeleton.

double BasicPoint::distance(const BiBPoint& seg) const {
    return Distance(seg.First(), seg.Second());
}

double BasicPoint::Location(const BiBPoint& seg) const {
    const BasicPoint& f = seg.First();
    const BasicPoint& s = seg.Second();
    return ((s - f) * (*this - f)) / s.Sqrdistance(f);
}

BasicPoint BasicPoint::projection(const BiBPoint& seg) const {
    return Projection(seg.First(), seg.Second());
}

// The normal n points to the left of seg, so a segment from this point to m crosses the line of
// seg when the point is on the right or on the line. With seg from (0, 0) to (4, 0), m is (4, 1):
// from (1, -1) the crossing is half way, from (1, 2) it would be at abscissa 2, past the probe's
// end.
bool BasicPoint::DemiPlanDroit(const BiBPoint& seg) const {
    const BasicPoint n = seg.VecNorPerp();
    const BasicPoint m = seg.Second() + n;
    BiBPoint probe(*this, m);
    double t1 = 0;
    double t2 = 0;
    // Kind 2 limits the probe to its segment and kind 0 leaves seg a whole line. The copy of seg
    // takes the longueur update that BibInterdroites makes on its argument.
    return probe.BibInterdroites(BiBPoint(seg), 2, 0, t1, t2).has_value();
}

bool BasicPoint::ismidof(const BiBPoint& seg) const {
    return std::abs(Location(seg.First(), seg.Second()) - 0.5) < 0.01;
}

// Adds up the signed angles under which the sides are seen from this point. A counter-clockwise
// square around it adds four quarter turns, 2pi in total, and gives 1; the same square clockwise
// gives -1.
std::int64_t BasicPoint::indice(const nBpoint& nb) const {
    const std::int64_t n = static_cast<std::int64_t>(nb.Tab.size());
    double sum = 0;
    for (std::int64_t i = 0; i < n; ++i) {
        const BasicPoint& a = nb.Tab[static_cast<std::size_t>(i)];
        // The modulo joins the last point to the first. With no points the loop does not run and
        // the index is 0.
        const BasicPoint& b = nb.Tab[static_cast<std::size_t>((i + 1) % n)];
        const double cross = (a - *this).Vect(b - *this);
        const std::int64_t o = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
        sum += Angle(a, b, *this, o).alpha;
    }
    return static_cast<std::int64_t>(std::llround(sum / TwoPi));
}
