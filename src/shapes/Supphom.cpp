/*
 * Carries three points, O, A and the image of A, and answers hits only near the segment from A to
 * its image. A support built on existing points is completed once by Init, while one read from an
 * element gets its drawing in XMLRead.
 */
#include "shapes/Supphom.h"

#include <stdexcept>

#include "app/Globals.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "platform/XmlElement.h"
#include "platform/XmlNode.h"
#include "render/CustomCanvas1.h"
#include "render/SegSkull.h"
#include "shapes/Droite.h"

Supphom::Supphom(ObjectsList& list, Point* O, Point* A, Point* image) : Shape(list, 3, 3) {
    fam = 1;
    forme = -2;
    Points = {O, A, image};
    pending_ = true;
}

Supphom::Supphom(ObjectsList& list, FromElement tag) : Shape(list, tag) {}

void Supphom::Init() {
    Shape::Init();
    // Only the constructor on three points sets the flag, so a support read from an element stops
    // here, and a repeated Init does not attach the points twice.
    if (!pending_) return;
    pending_ = false;
    for (Point* p : Points) SetPoint(p);
    if (Points[0]) Points[0]->Borderwidth = 2;
    auto skull = std::make_shared<SegSkull>(Points[0] ? Points[0]->Bpt : BasicPoint());
    skull->skullof = this;
    nsk = skull;
    UpdateShape();
    EndConstruction();
    if (objects) objects->Optimize();
}

void Supphom::XMLRead(const XmlElement& element) {
    Shape::XMLRead(element);
    // Its three points are given, as when it is built: written again, it
    // says so.
    ncpts = 3;
    auto skull = std::make_shared<SegSkull>(Points.size() > 1 && Points[1] ? Points[1]->Bpt : BasicPoint());
    skull->skullof = this;
    nsk = skull;
}

// An element announcing three points but holding two children stands for O, A, A: the second point
// is entered again as vertex 2, so later code can count on three vertices. Other layouts take the
// common reading.
void Supphom::XMLReadPoints(const XmlElement& element) {
    if (npts != 3 || element.ChildCount() != 2) {
        Shape::XMLReadPoints(element);
        return;
    }
    for (std::int64_t i = 0; i < 2; ++i) {
        XmlNode c = element.Child(i);
        Point* p = c.Type() == XmlNodeType::Element ? XMLReadPoint(c.AsElement()) : nullptr;
        if (!p) throw std::invalid_argument("a vertex of a homothety support is no point");
        SetPoint(p);
        Points.push_back(p);
    }
    Points.push_back(Points[1]);
    updatecoord();
}

bool Supphom::IsKindOf(ShapeKind k) const { return k == ShapeKind::Supphom || Shape::IsKindOf(k); }

std::unique_ptr<Shape> Supphom::GetSide(std::int64_t i) {
    if (i != 0 || Points.size() < 2) return nullptr;
    return std::make_unique<Droite>(Points[0], Points[1]);
}

std::string Supphom::GetType() { return "SuppHom"; }

std::int64_t Supphom::PointOnSide(const BasicPoint& p) {
    if (Points.size() < 3 || !Points[1] || !Points[2]) return -1;
    const double d = Globals::can ? Globals::can->MagneticDist : 0;
    const BasicPoint& A = Points[1]->Bpt;
    const BasicPoint& image = Points[2]->Bpt;
    // Written as a negation so that a distance that is not a number also misses. Without a canvas
    // d is 0 and nothing is hit.
    if (!(d > p.Distance(A, image))) return -1;
    return p.Between(A, image) ? 0 : -1;
}

bool Supphom::pInShape(const BasicPoint& p) { return PointOnSide(p) == 0; }

// Empty on purpose of the rule that a point put here keeps its place.
void Supphom::Positionner(Point*) {}

void Supphom::paint(Graphics&, const Couleur&) {}
