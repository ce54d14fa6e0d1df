// The point: constructors, its end of construction, moves, parents and the
// shape operations it answers in its own way.
#include "model/Point.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/LabList.h"
#include "model/ObjectsList.h"
#include "render/CustomCanvas1.h"
#include "render/Etiq.h"

Point::Point(const BasicPoint& p) : Bpt(p) {}

Point::Point(ObjectsList& list, const BasicPoint& p) : Shape(list, 0, 0) {
    fam = 0;
    forme = 0;
    Auto = 4;
    Bpt = p;
    Hidden = false;
    // The marker on the canvas is made by the point's drawing.
    PointSur = std::make_unique<ObjectsList>(false);
    conditioned = std::make_unique<ObjectsList>(false);
    drapmagn = true;
    full_ = true;
}

Point::Point(ObjectsList& list) : Point(list, BasicPoint(0, 0)) {}

namespace {
ObjectsList& ListOf(Point* q) {
    if (!q || !q->objects) throw std::invalid_argument("a point copy needs a point of an object list");
    return *q->objects;
}
}  // namespace

Point::Point(Point* q, std::int64_t n) : Point(ListOf(q), q->Bpt) {
    pendingId_ = n;
    hasPendingId_ = true;
}

Point::~Point() = default;

void Point::Init() {
    Shape::Init();
    if (!full_) return;
    Auto = 4;
    Fillcolor = Bordercolor;
    Fill = 100;
    Liberte = 2;
    EndConstruction();
    if (hasPendingId_) {
        hasPendingId_ = false;
        SetId(pendingId_);
    }
    fam = 0;
    forme = 0;
}

bool Point::IsKindOf(ShapeKind k) const { return k == ShapeKind::Point || Shape::IsKindOf(k); }

// Without a current document the point is finished but filed nowhere.
void Point::EndConstruction() {
    IsInConstruction = false;
    updatecoord();
    if (WindContent* doc = Globals::CurrentContent) {
        doc->Addshape(this);
        if (doc->ForHisto()) AddToFigure();
    }
    doUnselect();
}

void Point::doUnselect() { selected = false; }

void Point::Fixecoord(const BasicPoint& p, std::int64_t n) {
    if (n == 0) MoveTo(p);
}

double Point::GetBoundingRadius() { return 0; }
std::optional<BasicPoint> Point::GetGravityCenter() { return Bpt; }
std::int64_t Point::GetIndexPoint(const BasicPoint&) { return 0; }
std::int64_t Point::GetIndexPoint(Point*) { return 0; }
std::int64_t Point::GetIndexPointOn(Point*) { return -1; }
std::string Point::GetType() { return Dictionnaires::Lookup("Point"); }

Shape* Point::Paste(ObjectsList& list, const BasicPoint& v) { return list.make<Point>(v); }

Shape* Point::Paste(ObjectsList& list, const BasicPoint& v, Shape* s) {
    Point* copy = list.make<Point>(Bpt);
    if (PointSur && PointSur->count() == 1 && s) {
        // Of the same type, the copy goes on s at this point's location
        // parameter; putting points on shapes comes with the points' own
        // placing code, and until then the copy stays at this position.
        return copy;
    }
    copy->MoveTo(v);
    return copy;
}

namespace {
// The canvas's hit distance now; without a canvas nothing is near.
std::optional<double> Magnetic() {
    if (!Globals::can) return std::nullopt;
    return Globals::can->MagneticDist;
}
}  // namespace

bool Point::pInShape(const BasicPoint& p) {
    const auto m = Magnetic();
    return m && Bpt.Distance(p) <= *m;
}

std::int64_t Point::PointOnSide(const BasicPoint& p) { return pInShape(p) ? 0 : -1; }

Shape* Point::SelectShape(const BasicPoint& p) {
    const auto m = Magnetic();
    if (!m || Invalid || deleted) return nullptr;
    return Bpt.Distance(p) <= std::fabs(*m) ? this : nullptr;
}

double Point::DistanceTo(const BasicPoint& p) { return Bpt.Distance(p); }
double Point::DistanceTo(Point* q) { return q ? Bpt.Distance(q->Bpt) : 0; }

std::string Point::GetLab() {
    if (!Labs || Labs->count() == 0) return std::string();
    const Etiq* e = Labs->item(0);
    return e ? e->Text : std::string();
}

bool Point::isolated() {
    if (PointSur && PointSur->count() == 2) return false;
    for (Shape* s : parents)
        if (s && s->GetIndexPoint(this) != -1) return false;
    return true;
}

void Point::MoveTo(const std::optional<BasicPoint>& p) {
    if (!p) return;
    Bpt = *p;
    if (Labs && Labs->count() == 1)
        if (Etiq* e = Labs->item(0); e && !e->Fixe) e->SetPosition();
}

void Point::RemoveParent(Shape* s) {
    auto it = std::find(parents.begin(), parents.end(), s);
    if (it != parents.end()) parents.erase(it);
}

void Point::setParent(Shape* s) {
    if (!s) return;
    for (Shape* p : parents)
        if (p && p->id == s->id) return;
    parents.push_back(s);
}
