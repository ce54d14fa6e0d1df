/*
 * Builds, places, paints, copies and writes out a circle held by two points, Points[0] the centre
 * and Points[1] on the rim. The constructors record in made_ how the circle came about, and Init
 * finishes the set-up from that record, so a circle is not ready before Init has run. For an image
 * by a transformation of type 9 or 11, RoundSource hands out the map and the source circle.
 * Positionner, OnOutline and PositionAtLocation then work on that source through the map, and fall
 * back to Circle when RoundSource gives nothing.
 */
#include "shapes/FreeCircle.h"

#include <cmath>
#include <stdexcept>

#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "model/ConstructionCodes.h"
#include "geometry/Matrix.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/StepPromises.h"
#include "platform/NumberText.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "render/NSkull.h"
#include "transform/RetTimer.h"
#include "transform/Transformation.h"

// The body runs after the delegated constructor, so Empty replaces the default AtPosition before
// Init reads made_.
FreeCircle::FreeCircle(ObjectsList& list) : FreeCircle(list, BasicPoint(0, 0)) { made_ = Made::Empty; }

FreeCircle::FreeCircle(ObjectsList& list, const BasicPoint& p) : Circle(list, 2, p), at_(p) { Ori = 1; }

FreeCircle::FreeCircle(ObjectsList& list, FreeCircle* source, const BasicPoint& p)
    : Circle(list, source), made_(Made::Copy), at_(p), source_(source) {}

FreeCircle::FreeCircle(ObjectsList& list, Point* c, Point* r)
    : Circle(list, std::vector<Point*>{c, r}), made_(Made::OnPoints) {}

FreeCircle::FreeCircle(FreeCircle* source, std::int64_t id) : made_(Made::OnPoints) {
    // Checked before anything is created, so a refused source leaves no stray points in the list.
    if (!source || !source->objects || source->Points.size() < 2 || !source->Points[0] || !source->Points[1])
        throw std::invalid_argument("a free circle is duplicated from a circle of a list with its two points");
    ObjectsList& list = *source->objects;
    // The base was built without a list here, so the duplicate takes over its source's.
    objects = &list;
    // The shape constructor keeps an identifier already given.
    SetId(id);
    Point* c = list.make<Point>(source->Points[0], list.NewId());
    Point* r = list.make<Point>(source->Points[1], list.NewId());
    given_ = {c, r};
    CommonConstructor(list, 2, 2);
    // Kept aside because Init sets Ori to 1 while it ends the construction; a source with Ori -1
    // gets its -1 back afterwards.
    sourceOri_ = source->Ori;
}

FreeCircle::FreeCircle(ObjectsList& list, FromElement tag) : Circle(list, tag), made_(Made::Read) {}

void FreeCircle::Init() {
    Circle::Init();
    switch (made_) {
    case Made::Empty:
        createskull(at_);
        ncpts = 2;
        break;
    case Made::AtPosition:
        createskull(at_);
        break;
    case Made::Copy:
        ncpts = 2;
        createskull(at_);
        if (nsk) nsk->Scale(1);
        // A pasted copy is moved by the vector, as every shape's is.
        Move(Translationmatrix(at_));
        break;
    // Shared by the circle on two given points and the duplicate; the first leaves sourceOri_ at
    // its default 1, so the last assignment changes nothing for it.
    case Made::OnPoints: {
        fam = 5;
        forme = 0;
        npts = 2;
        Ori = 1;
        if (!Points.empty() && Points[0]) createskull(Points[0]->Bpt);
        if (nsk && Globals::Config) nsk->updatefillcolor(Globals::Config->Fillcolor.col, 0);
        EndConstruction();
        // A duplicate keeps its source's orientation.
        Ori = sourceOri_;
        break;
    }
    // Nothing to draw yet: XMLRead makes the skeleton once it knows the centre.
    case Made::Read:
        break;
    }
    // A borrowed pointer, dropped so that the circle does not hold on to a shape that may be
    // deleted later.
    source_ = nullptr;
}

void FreeCircle::XMLRead(const XmlElement& element) {
    Circle::XMLRead(element);
    ncpts = 2;
    // Literal, not a dictionary name; an absent angle reads as 0.
    const double a = Val(element.GetAttribute("Angle"));
    angle = std::isfinite(a) ? a : 0;
    // The skeleton is placed at the first coordinate, so an element without one is refused rather
    // than read out of range.
    if (!coord || coord->Tab.empty()) throw std::invalid_argument("a free circle element gives no centre");
    createskull(coord->Tab[0]);
}

bool FreeCircle::IsKindOf(ShapeKind k) const { return k == ShapeKind::FreeCircle || Circle::IsKindOf(k); }

void FreeCircle::createskull(const BasicPoint& p) {
    nsk = NewCircleSkull(p, this);
    // The radius needs both points; with the centre alone the skeleton is made without it.
    if (Points.size() >= 2) computeradius();
}

void FreeCircle::Fixecoord(const BasicPoint& p, std::int64_t i) {
    if (Points.empty() || !Points[0]) return;
    if (i == 0) {
        // Both points land on p, so the radius is zero until the second point is placed.
        for (std::size_t k = 0; k < Points.size() && k < 2; ++k)
            if (Points[k]) Points[k]->MoveTo(p);
        return;
    }
    if (Points.size() < 2 || !Points[1]) return;
    Points[1]->MoveTo(p);
    // Must precede the outline: the coordinates have to follow the moved radius point before the
    // arc is computed from them.
    updatecoord();
    if (!coord || coord->Tab.size() < 2) return;
    if (coord->centres.empty()) coord->centres.resize(1);
    if (coord->curved.empty()) coord->curved.resize(1, 0);
    coord->centres[0] = Points[0]->Bpt;
    coord->curved[0] = 1;
    // One arc takes two extreme points and six control points; with fewer slots the outline is
    // left as it is.
    if (coord->extre.size() >= 2 && coord->ctrl.size() >= 6) coord->CreateExtreAndCtrlPoints(Ori);
}

std::string FreeCircle::GetType() {
    if (ConstructedBy && ConstructedBy->Oper == ConstructionCode::Image)
        if (Transformation* t = ConstructedBy->TransformationAt(0); t && (t->type == 9 || t->type == 11))
            return Dictionnaires::Lookup("Ellipse");
    return Dictionnaires::Lookup("FreeCircle");
}

// Compares the looked-up words, so the dictionary must give different texts for the two names.
bool FreeCircle::isaellipse() { return GetType() == Dictionnaires::Lookup("Ellipse"); }

std::optional<Matrix> FreeCircle::RoundSource(Circle*& source) {
    // Cleared first, so the caller finds null whenever no map is returned.
    source = nullptr;
    if (!ConstructedBy || ConstructedBy->Oper != ConstructionCode::Image || !isaellipse()) return std::nullopt;
    Transformation* t = ConstructedBy->TransformationAt(0);
    auto* round = dynamic_cast<Circle*>(ConstructedBy->Shape);
    // The inverse is tested here because callers dereference inv() without a check of their own;
    // refusing this circle as its own source keeps PositionAtLocation from calling itself
    // endlessly.
    if (!t || t->M.Null() || !round || round == this || round->Points.size() < 2 || !round->Points[0] ||
        !round->Points[1] || !t->M.inv())
        return std::nullopt;
    source = round;
    return t->M;
}

void FreeCircle::Positionner(Point* p) {
    Circle* round = nullptr;
    const std::optional<Matrix> m = RoundSource(round);
    if (!p || !m) return Circle::Positionner(p);
    // With a map doubling x and a unit source circle at the origin, p = (4,0) goes back to (2,0),
    // is projected to (1,0) and lands at (2,0).
    const BasicPoint q = *m->inv() * p->Bpt;
    const BasicPoint c = round->Points[0]->Bpt;
    const double r = c.Distance(round->Points[1]->Bpt);
    // The circle's rank among the shapes p lies on; at -1 no parameter is stored, but p is still
    // moved.
    const std::int64_t k = p->PointSur() ? p->PointSur()->GetPosition(this) : -1;
    if (k >= 0 && static_cast<std::size_t>(k) < p->location().size() && static_cast<std::size_t>(k) < p->Numside().size()) {
        p->EditRare().location[static_cast<std::size_t>(k)] = q.location(*round);
        p->EditRare().Numside[static_cast<std::size_t>(k)] = 0;
    }
    if (r > 0) p->MoveTo(*m * q.projection(c, r));
    SetPoint(p);
}

bool FreeCircle::OnOutline(const BasicPoint& p, bool crossing) {
    Circle* round = nullptr;
    const std::optional<Matrix> m = RoundSource(round);
    if (!m) return Circle::OnOutline(p, crossing);
    // Measured on the source, where the map's inverse takes p.
    const BasicPoint q = *m->inv() * p;
    const BasicPoint c = round->Points[0]->Bpt;
    const double r = c.Distance(round->Points[1]->Bpt);
    // The tolerance grows with the radius and the centre's distance from the origin, as rounding
    // errors do: r = 3 and a centre at (0,4) multiply it by 8.
    return std::fabs(q.Distance(c) - r) <= StepPromises::kTolerance * (1 + r + c.norme());
}

std::optional<BasicPoint> FreeCircle::PositionAtLocation(std::int64_t k, double r) {
    Circle* round = nullptr;
    const std::optional<Matrix> m = RoundSource(round);
    if (!m) return Circle::PositionAtLocation(k, r);
    const std::optional<BasicPoint> at = round->PositionAtLocation(k, r);
    if (!at) return std::nullopt;
    return *m * *at;
}

bool FreeCircle::IsStandAlone() {
    if (!ConstructedShapes.empty()) return false;
    // The circle's own points stand for the shape's: its centre and its
    // radius point.
    for (std::size_t i = 0; i < 2 && i < Points.size(); ++i) {
        const Point* p = Points[i];
        if (!p) continue;
        // One entry in a point's ConstructedShapes is accepted; a second makes the answer false.
        if (p->ConstructedBy || p->ConstructedShapes.size() > 1) return false;
    }
    return true;
}

Point* FreeCircle::NextBorderPoint(Point*, Point* q) { return q; }

Point* FreeCircle::GetPointOnCircle() { return Points.size() >= 2 ? Points[1] : nullptr; }

void FreeCircle::paint(Graphics& g) {
    Circle::paint(g);
    // The tip shows even on a circle too small to be drawn.
    if (IsInConstruction || Hidden || !Ti || dynamic_cast<RetTimer*>(Globals::dret.get()) || !Bordercolor) return;
    if (Points.size() < 2 || !Points[0] || !Points[1]) return;
    const BasicPoint& c = Points[0]->Bpt;
    // c * 2 minus the radius point is its opposite on the circle: centre (2,0) and radius point
    // (5,0) give (-1,0).
    PaintOrientationTip(g, c * 2 - Points[1]->Bpt, c, *Bordercolor);
}

Shape* FreeCircle::Paste(ObjectsList& list, const BasicPoint& v) {
    FreeCircle* copy = list.make<FreeCircle>(this, v);
    if (coord && copy->coord) {
        nBpoint& to = *copy->coord;
        // Room for one arc's data before writing by index; an empty slot in the source leaves the
        // copy's own value.
        if (to.extre.size() < 2) to.extre.resize(2);
        if (to.ctrl.size() < 6) to.ctrl.resize(6);
        // The source's outline, carried along with the copy.
        for (std::size_t i = 0; i < 2 && i < coord->extre.size(); ++i)
            if (coord->extre[i]) to.extre[i] = *coord->extre[i] + v;
        for (std::size_t i = 0; i < 6 && i < coord->ctrl.size(); ++i)
            if (coord->ctrl[i]) to.ctrl[i] = *coord->ctrl[i] + v;
    }
    copy->Ori = Ori;
    return copy;
}

XmlElement FreeCircle::XMLPutInContainer(XmlDocument& doc) {
    XmlElement e = Circle::XMLPutInContainer(doc);
    if (!e.IsNull()) e.SetAttribute("Angle", angle);
    return e;
}
