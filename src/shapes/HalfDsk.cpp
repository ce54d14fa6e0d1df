/*
 * Implements a sector of three vertices: 0 is the centre, 1 the given rim point, and 2 is derived
 * by reflecting 1 through 0. Init prepares only a half disc started from a position, while
 * Fixecoord places the centre with n = 0 and the rim with n = 1.
 */
#include "shapes/HalfDsk.h"

#include <cmath>

#include "app/Dictionnaires.h"
#include "app/XmlNames.h"
#include "geometry/TriBPoint.h"
#include "model/DeformationKinds.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "platform/CurveShape.h"
#include "render/NSkull.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
}

HalfDsk::HalfDsk(ObjectsList& list, const BasicPoint& p) : DSect(list, p), fromPosition_(true), place_(p) {}

HalfDsk::HalfDsk(ObjectsList& list, HalfDsk* src, const BasicPoint& v) : DSect(list, src, v) {}

HalfDsk::HalfDsk(ObjectsList& list, FromElement tag) : DSect(list, tag) {}

void HalfDsk::Init() {
    DSect::Init();
    if (!fromPosition_) return;
    // Cleared at once, so a second Init cannot reset a half disc already built.
    fromPosition_ = false;
    ncpts = 2;
    // Three vertices but two given points: Fixecoord works out the last one.
    npts = 3;
    Auto = DeformationKind::Similarity;
    Liberte = 4;
    Ori = 1;
    createskull(place_);
    drapori = true;
}

void HalfDsk::XMLRead(const XmlElement& element) {
    DSect::XMLRead(element);
    ncpts = 2;
}

bool HalfDsk::IsKindOf(ShapeKind k) const { return k == ShapeKind::HalfDsk || DSect::IsKindOf(k); }

void HalfDsk::computearcangle() { ArcAngle = kPi; }

void HalfDsk::Fixecoord(const BasicPoint& p, std::int64_t n) {
    if (n < 0) return;
    // Vertices not yet placed follow the pointer: n = 0 moves all three, n = 1 leaves the centre
    // where it is.
    for (std::size_t i = static_cast<std::size_t>(n); i < 3 && i < Points.size(); ++i) Points[i]->MoveTo(p);
    updatecoord();
    if (n == 0) {
        ArcAngle = 0;
        SizeArcData();
        if (coord && coord->centres.size() > 1) coord->centres[1] = p;
    } else if (n == 1 && Sides() >= 3) {
        // Reflection through the centre: centre (1, 1) and vertex 1 at (4, 1) put vertex 2 at (-2,
        // 1). The skeleton is then refreshed again, because the arc points below depend on the new
        // vertex.
        Points[2]->MoveTo(Vertex(0) * 2.0 - Vertex(1));
        updatecoord();
        Ori = 1;
        if (auto* t = dynamic_cast<TriBPoint*>(coord.get())) {
            if (t->extre.size() < 2) t->extre.resize(2);
            if (t->ctrl.size() < 6) t->ctrl.resize(6);
            t->HalfDskCreateExtreAndCtrlPoints(1);
        }
        computeradius();
        if (coord) startangle = coord->startangle();
    }
    if (nsk)
        if (CurveShape* c = nsk->Item(static_cast<int>(n))) c->Border(100);
}

// Only the angle from vertex 1 counts, not the distance: 1.57 passes, 4.71 does not.
bool HalfDsk::Inside(const BasicPoint& p) { return std::fabs(computeangle(p)) <= kPi; }

std::optional<BasicPoint> HalfDsk::GetGravityCenter() {
    // Vertex takes its index modulo the number of sides, so it must not be called with none.
    if (Sides() == 0) return std::nullopt;
    return Vertex(0);
}

Shape* HalfDsk::Paste(ObjectsList& list, const BasicPoint& v) { return list.make<HalfDsk>(this, v); }

std::string HalfDsk::GetType() { return XmlName("HalfDsk"); }
