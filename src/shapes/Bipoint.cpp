/*
 * Builds and queries a straight shape held as two points. The constructors on two points or on a
 * source record in pending_ the work still to be done, and Init() carries it out, so a shape made
 * on two points is not attached before Init() has run. The geometric queries read either the
 * skeleton in coord or, through FirstP() and SecondP(), the vertices themselves.
 */
#include "shapes/Bipoint.h"

#include <cmath>
#include <stdexcept>

#include "app/Globals.h"
#include "geometry/BiBPoint.h"
#include "geometry/Matrix.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "render/CustomCanvas1.h"

Bipoint::Bipoint(ObjectsList& list, Point* first, Point* second) : Shape(list, 2, 2) {
    fam = 1;
    forme = -1;
    Points.push_back(first);
    Points.push_back(second);
    pending_ = Pending::OnPoints;
}

Bipoint::Bipoint(ObjectsList& list, Shape* source) : Shape(list, source) {
    pending_ = Pending::Copy;
    source_ = source;
}

Bipoint::Bipoint(ObjectsList& list, FromElement tag) : Shape(list, tag) {}

Bipoint::Bipoint(ObjectsList& list, Common) : Shape(list, 2, 2) {}

Bipoint::Bipoint(const Shape& source, const Matrix& m) : Shape(source, m) {}

void Bipoint::Init() {
    Shape::Init();
    // Clearing pending_ before the work starts makes a second call to Init(), even one reached
    // from these steps, pass over it.
    const Pending step = pending_;
    pending_ = Pending::None;
    if (step == Pending::OnPoints) {
        SetPoint(Points[0]);
        SetPoint(Points[1]);
        EndConstruction();
        if (objects) objects->Optimize();
    } else if (step == Pending::Copy && source_) {
        if (!Points.empty() && !source_->Points.empty() && Points[0] && source_->Points[0])
            Points[0]->MoveTo(source_->Points[0]->Bpt);
        // The source serves this step only; dropping the pointer means the copy no longer depends
        // on how long the source lives.
        source_ = nullptr;
    }
}

void Bipoint::XMLRead(const XmlElement& element) {
    Shape::XMLRead(element);
    // Set after the common reading, so that it replaces whatever count that reading left.
    ncpts = 2;
}

bool Bipoint::IsKindOf(ShapeKind k) const { return k == ShapeKind::Bipoint || Shape::IsKindOf(k); }

std::string Bipoint::GetType() { return "BiPoint"; }

std::optional<BasicPoint> Bipoint::GetGravityCenter() {
    if (!coord || coord->Tab.size() < 2) return std::nullopt;
    return (coord->Tab[0] + coord->Tab[1]) / 2;
}

Shape* Bipoint::Paste(ObjectsList& list, const BasicPoint& v) {
    const Matrix M = Translationmatrix(v);
    Bipoint* copy = list.make<Bipoint>(static_cast<Shape*>(this));
    copy->Move(M);
    return copy;
}

bool Bipoint::pInShape(const BasicPoint& p) {
    // Without a canvas the limit is 0, and as no distance is below 0 the strict comparison then
    // refuses every point.
    const double md = Globals::can ? Globals::can->MagneticDist : 0;
    return p.Distance(FirstP(), SecondP()) < md;
}

void Bipoint::Positionner(Point* p) {
    if (p) p->PutOnBiPoint(this);
}

std::optional<BasicPoint> Bipoint::PositionAtLocation(std::int64_t k, double r) {
    const std::optional<BiBPoint> side = GetBibSide(k);
    if (!side) return std::nullopt;
    return side->BptOnBiBpt(r);
}

void Bipoint::computeextre() {}

// The reference is to the vertex's own position: it follows later moves and must not be kept
// longer than the point.
const BasicPoint& Bipoint::FirstP() const {
    if (Points.size() < 1 || !Points[0]) throw std::out_of_range("Bipoint without its first point");
    return Points[0]->Bpt;
}

const BasicPoint& Bipoint::SecondP() const {
    if (Points.size() < 2 || !Points[1]) throw std::out_of_range("Bipoint without its second point");
    return Points[1]->Bpt;
}

bool Bipoint::perp(Bipoint* other) {
    if (!other) return false;
    const BasicPoint u = SecondP() - FirstP();
    const BasicPoint v = other->SecondP() - other->FirstP();
    // The absolute value makes the order of each pair of points irrelevant. Directions (1, 0) and
    // (1, 200) give about 0.005 and pass; (1, 0) and (1, 50) give about 0.02 and do not.
    const double c = std::fabs(u * v) / (u.norme() * v.norme());
    // A zero direction gives no number: perpendicular to nothing.
    return c < 0.01;
}
