/*
 * Keeps a three-sided chain whose side 1 is an arc about vertex 0. Constructors only record how
 * the sector starts, and Init completes it after the base class has done its part. The angle
 * methods read the coordinates held in coord, so moved points need updatecoord before angles are
 * computed or arcs built. Ori and drapori are shared by all the angle work: once drapori is set,
 * the sense of the arc is no longer taken from the points.
 */
#include "shapes/DSect.h"

#include <cmath>

#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/XmlNames.h"
#include "geometry/Angle.h"
#include "geometry/GlobalGeometry.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/DeformationKinds.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "platform/CurveShape.h"
#include "render/NSkull.h"
#include "render/CustomCanvas1.h"

DSect::DSect(ObjectsList& list) : Lacet(list) {}

DSect::DSect(ObjectsList& list, Point* centre, Point* first, Point* second)
    : Lacet(list, 3, 3, Counts{}), making_(Making::OnPoints), given_{centre, first, second} {
    narcs = 1;
}

DSect::DSect(ObjectsList& list, const BasicPoint& p) : Lacet(list, 3, p), making_(Making::FromPosition), place_(p) {}

DSect::DSect(ObjectsList& list, DSect* src, const BasicPoint& v) : Lacet(list, src, v), making_(Making::Copy), source_(src) {}

DSect::DSect(ObjectsList& list, FromElement tag) : Lacet(list, tag) {}

DSect::DSect(const Shape& source, const Matrix& m) : Lacet(source, m) {}

// The recorded step is cleared before it is carried out, so a further call runs only the base
// step.
void DSect::Init() {
    Lacet::Init();
    const Making step = making_;
    making_ = Making::None;
    switch (step) {
    case Making::None:
        return;
    case Making::OnPoints:
        for (Point* p : given_) {
            Points.push_back(p);
            SetPoint(p);
        }
        given_.clear();
        fam = 5;
        forme = 2;
        Liberte = 5;
        Ori = 1;
        // The order matters from here: the arc side needs the three vertices in place, and the
        // angle needs the arc's centre and the coordinates.
        updatecoord();
        SetArcSide();
        computeradius();
        computearcangle();
        BuildArcs();
        createskull();
        InitCurvesOrders();
        prol.assign(3, false);
        EndConstruction();
        return;
    // Only the starting state and the drawing are set here; the arc side follows in
    // InitConstruction and the vertices in Fixecoord.
    case Making::FromPosition:
        Auto = DeformationKind::Special;
        narcs = 1;
        Liberte = 5;
        Ori = 1;
        createskull(place_);
        return;
    case Making::Copy:
        if (source_) {
            Ori = source_->Ori;
            Liberte = source_->Liberte;
            radius = source_->radius;
            ArcAngle = source_->ArcAngle;
            // Copied together with Ori, so that a frozen orientation stays frozen in the copy.
            drapori = source_->drapori;
            source_ = nullptr;
            BuildArcs();
        }
        return;
    }
}

void DSect::XMLRead(const XmlElement& element) {
    Lacet::XMLRead(element);
    // Centre and both ends are given, as when the sector is built.
    ncpts = 3;
    // A sector always has its arc on side 1, also when its element lacks
    // the arc data.
    if (coord && coord->centres.size() > 1 && !coord->centres[1]) SetArcSide();
    // A flag of 0 marks the side as not curved, which is repaired even when a centre was read.
    if (coord && coord->curved.size() > 1 && coord->curved[1] == 0) SetArcSide();
    narcs = 1;
    BuildArcs();
    createskull();
    InitCurvesOrders();
    drapori = true;
}

bool DSect::IsKindOf(ShapeKind k) const { return k == ShapeKind::DSect || Lacet::IsKindOf(k); }

// The arrays are sized before they are indexed. The centre is stored as a place, so it must be
// renewed when vertex 0 moves, as UpdateShape and Fixecoord do.
void DSect::SetArcSide() {
    SizeArcData();
    if (!coord || Sides() < 3) return;
    coord->curved[1] = 1;
    coord->centres[1] = Vertex(0);
    narcs = 1;
}

double DSect::computeangle(const BasicPoint& p) {
    if (!coord || coord->Tab.size() < 2) return 0;
    return coord->computeangle(p, Ori);
}

void DSect::computeori() {
    updatecoord();
    if (!drapori && coord && coord->Tab.size() >= 3) Ori = coord->orientation();
}

// With fewer than three vertices all values stay as they were. The orientation is refreshed before
// the freeze test, so the value that gets frozen is the current one. Angles 0.1 and 0.6 differ by
// 0.5 and freeze it; 0.1 and 0.4 leave it free, as does an Ori of 0.
void DSect::computearcangle() {
    if (!coord || coord->Tab.size() < 3) return;
    startangle = coord->startangle();
    endangle = coord->endangle();
    if (!drapori) Ori = coord->orientation();
    if (std::abs(endangle - startangle) > 0.4 && Ori != 0) drapori = true;
    const BasicPoint centre = GetCentre(1).value_or(coord->Tab[0]);
    ArcAngle = Angle(Vertex(1), Vertex(2), centre, Ori).alpha;
}

void DSect::ConstructShape() {
    Lacet::ConstructShape();
    computeradius();
    computearcangle();
}

void DSect::InitConstruction() {
    Lacet::InitConstruction();
    SetArcSide();
    InitCurvesOrders();
}

// Vertices not yet placed travel with the current one: n = 0 moves all three to p, n = 1 moves
// vertices 1 and 2, and n = 2 only the last. A negative n is refused before the cast to an
// unsigned index.
void DSect::Fixecoord(const BasicPoint& p, std::int64_t n) {
    if (n < 0) return;
    for (std::size_t i = static_cast<std::size_t>(n); i < 3 && i < Points.size(); ++i) Points[i]->MoveTo(p);
    updatecoord();
    if (n > 0) BuildArcs();
    // All vertices coincide at this stage, so there is no angle yet and only the arc's centre is
    // recorded.
    if (n == 0) {
        ArcAngle = 0;
        SizeArcData();
        if (coord && coord->centres.size() > 1) coord->centres[1] = p;
    } else if (n == 1) {
        computeori();
        BuildArcs();
        computeradius();
        if (coord) startangle = coord->startangle();
    } else if (n == 2) {
        ConstructShape();
        // The coordinates are read again so that BuildArcs starts from the places left by
        // ConstructShape.
        updatecoord();
        BuildArcs();
    }
    if (nsk)
        if (CurveShape* c = nsk->Item(static_cast<int>(n))) c->Border(100);
}

void DSect::EndConstruction() {
    computearcangle();
    Lacet::EndConstruction();
}

// This is the balance point of the three vertices, not of the sector's area: (0, 0), (3, 0) and
// (0, 3) give (1, 1).
std::optional<BasicPoint> DSect::GetGravityCenter() {
    if (!coord || coord->Tab.size() < 3) return std::nullopt;
    return (coord->Tab[0] + coord->Tab[1] + coord->Tab[2]) / 3;
}

double DSect::GetRadius() {
    computeradius();
    return radius;
}

// With fewer than two sides the former radius is kept.
void DSect::computeradius() {
    if (Sides() < 2) return;
    radius = Lacet::GetRadius(1);
}

// Not a pure query: refreshing ArcAngle can also change Ori and freeze it. With an ArcAngle of
// 1.2, a point at 1.2 counts as inside and one at 1.3 does not.
bool DSect::Inside(const BasicPoint& p) {
    computearcangle();
    return std::fabs(computeangle(p)) <= std::fabs(ArcAngle);
}

bool DSect::pInShape(const BasicPoint& p) {
    if (Sides() < 3) return false;
    radius = Lacet::GetRadius(1);
    const double d = Globals::can ? Globals::can->MagneticDist : 0;
    // The magnetic distance widens only the radius, not the angle: with radius 50 and distance 10,
    // a point at 59 goes on to the angle test and one at 61 is rejected.
    if (Vertex(0).Distance(p) > radius + d) return false;
    return Inside(p);
}

Shape* DSect::Paste(ObjectsList& list, const BasicPoint& v) { return list.make<DSect>(this, v); }

std::string DSect::GetType() { return XmlName("DSect"); }

// The centre is renewed first because computearcangle measures about it, and dependent lines come
// last so that they see the updated sector.
void DSect::UpdateShape() {
    if (coord && coord->Tab.size() >= 3) {
        SizeArcData();
        coord->centres[1] = coord->Tab[0];
    }
    computearcangle();
    Lacet::UpdateShape();
    UpdateLinesBuilt();
}

void DSect::UpdateLinesBuilt() {
    // The list is copied, so the loop is unaffected if an update changes the original.
    const std::vector<Shape*> built = ConstructedShapes.vector();
    for (Shape* s : built) {
        if (!s || !s->IsKindOf(ShapeKind::Droite)) continue;
        s->UpdateShape();
        // A line is updated before the parallels and perpendiculars built on it. The walk stops at
        // this second level.
        const std::vector<Shape*> next = s->ConstructedShapes.vector();
        for (Shape* t : next)
            if (t && t->ConstructedBy &&
                (t->ConstructedBy->Oper == ConstructionCode::Parallel || t->ConstructedBy->Oper == ConstructionCode::Perpendicular))
                t->UpdateShape();
    }
}
