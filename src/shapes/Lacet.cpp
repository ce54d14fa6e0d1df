// The chain's class: construction, copy, side colours, drawing set-up, side
// geometry and painting.
#include "app/XmlNames.h"
#include "shapes/Lacet.h"

#include <algorithm>
#include <cmath>

#include "app/Configuration.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "geometry/Angle.h"
#include "geometry/GlobalGeometry.h"
#include "geometry/Matrix.h"
#include "geometry/TriBPoint.h"
#include "geometry/nBpoint.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "platform/CurveShape.h"
#include "render/NSkull.h"
#include "render/Couleur.h"
#include "render/CustomCanvas1.h"
#include "render/LSkull.h"
#include "shapes/Droite.h"

// An empty chain; addpoint makes its vertices and raises both counts one by one.
Lacet::Lacet(ObjectsList& list) : Shape(list) {
    fam = 7;
    forme = 0;
    npts = 0;
    ncpts = 0;
}

// The first vertex is not made here but in Init, from place_.
Lacet::Lacet(ObjectsList& list, std::int64_t n, const BasicPoint& p)
    : Shape(list, n, n), making_(Making::FromPosition), place_(p) {}

Lacet::Lacet(ObjectsList& list, Lacet* src, const BasicPoint& v)
    : Shape(list, src), making_(Making::Copy), place_(v), source_(src) {}

// The unnamed Counts argument carries no value; it just selects this overload.
Lacet::Lacet(ObjectsList& list, std::int64_t nc, std::int64_t n, Counts) : Shape(list, nc, n) {}

Lacet::Lacet(ObjectsList& list, FromElement tag) : Shape(list, tag) {}

Lacet::Lacet(const Shape& source, const Matrix& m) : Shape(source, m) {}

void Lacet::Init() {
    Shape::Init();
    const Making step = making_;
    // Reset before the work, so a second call of Init adds neither another first vertex nor
    // another copy of the source.
    making_ = Making::None;
    if (step == Making::FromPosition) {
        Point* first = objects->make<Point>(place_);
        Points.push_back(first);
        SetPoint(first);
        // One flag per side to come, not per vertex made so far.
        prol.assign(static_cast<std::size_t>(std::max<std::int64_t>(npts, 0)), false);
    } else if (step == Making::Copy && source_) {
        Lacet* src = source_;
        source_ = nullptr;
        // The arc data must be in place before InitCurvesOrders, which reads the curved flags to
        // tell arcs from straight sides.
        PasteCtrlExe(src);
        createskull(Points.empty() ? BasicPoint(0, 0) : Points[0]->Bpt);
        InitCurvesOrders();
        const Matrix t = Translationmatrix(place_);
        Move(t);
        // The copied arcs follow the translation with the vertices.
        if (coord) coord->MoveExtreCtrl(t);
        prol.assign(Sides(), false);
    }
}

void Lacet::XMLRead(const XmlElement& element) {
    Shape::XMLRead(element);
    // Done after the common reading, since the number of sides depends on the vertices and counts
    // it has set.
    SizeArcData();
    // Without arcs read above, the first painting makes the drawing.
    prol.assign(Sides(), false);
}

bool Lacet::IsKindOf(ShapeKind k) const { return k == ShapeKind::Lacet || Shape::IsKindOf(k); }

Shape* Lacet::Paste(ObjectsList& list, const BasicPoint& v) { return list.make<Lacet>(this, v); }

std::string Lacet::GetType() { return XmlName("Compo"); }

std::size_t Lacet::Sides() const {
    if (npts <= 0) return 0;
    // During construction npts may run ahead of the vertices: four announced and one made give 1.
    // Loops bounded by this count therefore stay inside Points.
    return std::min(static_cast<std::size_t>(npts), Points.size());
}

const BasicPoint& Lacet::Vertex(std::int64_t i) const {
    const std::size_t n = Sides();
    // Indices wrap round, so with four sides Vertex(4) is Vertex(0) and the last side closes the
    // chain. There must be at least one side and i must not be negative; the callers here test
    // Sides() first.
    return Points[static_cast<std::size_t>(i) % n]->Bpt;
}

void Lacet::SizeArcData() {
    if (!coord) updatecoord();
    if (!coord) return;
    const std::size_t n = Sides();
    // The arrays grow but are never cut, so existing flags and centres survive; added sides are
    // straight and have no centre.
    if (coord->curved.size() < n) coord->curved.resize(n, 0);
    if (coord->centres.size() < n) coord->centres.resize(n);
}

// --- Colours of the sides

void Lacet::initcolcotes() {
    colcotes.clear();
    // An angular sector keeps its side colours apart.
    if (IsKindOf(ShapeKind::Secteur)) return;
    const Couleur c = Globals::Config ? Globals::Config->Bordercolor : Couleur();
    // Sized by npts, not by the vertices made so far, so sides still to come have their colour
    // already.
    colcotes.assign(npts > 0 ? static_cast<std::size_t>(npts) : 0, c);
}

void Lacet::FixeCouleurtrait(const Couleur& c, std::int64_t v) {
    // Resized before the loop, because the overload for one side ignores an index beyond the array
    // and would leave new sides uncoloured.
    colcotes.resize(npts > 0 ? static_cast<std::size_t>(npts) : 0);
    Bordercolor = c;
    Border = v;
    for (std::int64_t i = 0; i < npts; ++i) FixeCouleurtrait(i, c);
}

void Lacet::FixeCouleurtrait(std::int64_t i, const Couleur& c) {
    if (i >= 0 && static_cast<std::size_t>(i) < colcotes.size()) colcotes[static_cast<std::size_t>(i)] = c;
}

// --- Interactive construction

void Lacet::InitConstruction() {
    Shape::InitConstruction();
    initcolcotes();
}

void Lacet::addpoint(const BasicPoint& p) {
    // A first vertex that already exists is moved to p rather than doubled, and the skeleton is
    // started there.
    if (npts == 0) {
        if (Points.empty()) {
            Point* first = objects->make<Point>(p);
            Points.push_back(first);
            SetPoint(first);
        }
        Points[0]->MoveTo(p);
        createskull(p);
    } else {
        Point* q = objects->make<Point>(p);
        Points.push_back(q);
        SetPoint(q);
    }
    // The skeleton works with offsets from the first vertex: with that vertex at (2,1), p = (5,5)
    // gives (3,4), then converted by the canvas if there is one.
    BasicPoint v = p - Points[0]->Bpt;
    if (Globals::can)
        if (auto d = Globals::can->dtransform(v)) v = *d;
    if (auto* skull = dynamic_cast<LSkull*>(nsk.get())) skull->addpoint(v);
    // Raised once the vertex is in Points and before the arrays below are sized, since Sides()
    // takes the smaller of the two numbers.
    ++npts;
    ++ncpts;
    updatecoord();
    if (coord) {
        coord->curved.resize(Sides(), 0);
        coord->centres.resize(Sides());
    }
    colcotes.resize(Sides(), Bordercolor ? *Bordercolor : Couleur());
    prol.resize(Sides(), false);
}

void Lacet::Fixecoord(const BasicPoint& p, std::int64_t n) {
    if (n < 0) return;
    // Placing the last given vertex settles the figure, so the rest of the shape is constructed
    // from it at once.
    if (n == ncpts - 1) {
        if (static_cast<std::size_t>(n) < Points.size()) Points[static_cast<std::size_t>(n)]->MoveTo(p);
        ConstructShape();
        updatecoord();
        return;
    }
    // Later vertices follow the one being placed: with four vertices and n = 1, vertices 1, 2 and
    // 3 all sit at p until their turn comes.
    for (std::size_t i = static_cast<std::size_t>(n); i < Sides(); ++i) Points[i]->MoveTo(p);
    if (n < ncpts && nsk)
        if (CurveShape* c = nsk->Item(static_cast<int>(n))) c->Border(100);
    updatecoord();
}

void Lacet::InsertPoint(std::int64_t n, Point* P) {
    const std::int64_t before = npts;
    Shape::InsertPoint(n, P);
    // The base may leave the count unchanged; a flag is inserted only if it did change, which
    // keeps prol in step with the sides.
    if (npts != before && n >= 0 && static_cast<std::size_t>(n) <= prol.size()) prol.insert(prol.begin() + n, false);
}

// --- Drawing set-up

void Lacet::createskull(const BasicPoint& p) {
    // A straight side takes one drawing item and an arc three, hence two more per arc: four sides
    // with one arc need 6.
    const std::int64_t items = std::max<std::int64_t>(0, npts) + 2 * std::max<std::int64_t>(0, narcs);
    auto skull = std::make_shared<LSkull>(items, p);
    skull->skullof = this;
    nsk = skull;
}

void Lacet::createskull() { createskull(Points.empty() ? BasicPoint(0, 0) : Points[0]->Bpt); }

void Lacet::InitCurvesOrders() {
    if (!nsk || !coord) return;
    // Index of the current side's first item. For an arc followed by a straight side, items 0 to 2
    // get order 2 and item 3 gets order 0.
    int a = 0;
    for (std::size_t i = 0; i < Sides(); ++i) {
        const bool arc = i < coord->curved.size() && coord->curved[i] != 0;
        for (int d = 0; d < (arc ? 3 : 1); ++d)
            if (CurveShape* c = nsk->Item(a + d)) c->Order(arc ? 2 : 0);
        a += arc ? 3 : 1;
    }
}

void Lacet::PrepareSkull(const BasicPoint& p) {
    if (coord) {
        const std::size_t arcs = narcs > 0 ? static_cast<std::size_t>(narcs) : 0;
        // Old arc points are wiped, not kept: two arcs leave 4 empty extreme slots and 12 empty
        // control slots, ready for new values.
        coord->extre.assign(2 * arcs, std::nullopt);
        coord->ctrl.assign(6 * arcs, std::nullopt);
    }
    createskull(p);
    if (auto* skull = dynamic_cast<LSkull*>(nsk.get())) skull->PositionnerCotesCourbes();
}

void Lacet::CreateCurveData() {
    // A disc sector keeps the common computation; other chains go through their sides' own flags.
    if (IsKindOf(ShapeKind::DSect))
        Shape::CreateCurveData();
    else
        BuildArcs();
}

void Lacet::BuildArcs() {
    if (!coord) return;
    SizeArcData();
    std::size_t arcs = 0;
    for (std::size_t i = 0; i < Sides(); ++i) {
        if (coord->curved[i] == 0) continue;
        // An arc side without its centre has no circle to follow.
        if (!coord->centres[i]) return;
        ++arcs;
    }
    if (coord->extre.size() < 2 * arcs) coord->extre.resize(2 * arcs);
    if (coord->ctrl.size() < 6 * arcs) coord->ctrl.resize(6 * arcs);
    // Every side by its own flag, whatever the kind of skeleton.
    coord->nBpoint::CreateExtreAndCtrlPoints(Ori);
}

// --- Side geometry

namespace {

bool IsArc(const nBpoint* c, std::int64_t i) {
    // Null data, an index out of range or a missing flag all count as a straight side, so callers
    // need no test of their own.
    return c && i >= 0 && static_cast<std::size_t>(i) < c->curved.size() && c->curved[static_cast<std::size_t>(i)] != 0;
}

}  // namespace

std::unique_ptr<Shape> Lacet::GetSide(std::int64_t i) {
    const std::size_t n = Sides();
    // An arc has no straight line to hand out, so callers must expect null even for a valid index.
    if (i < 0 || static_cast<std::size_t>(i) >= n || IsArc(coord.get(), i)) return nullptr;
    // The caller owns the new line, but its ends are the chain's own points, not copies. The last
    // side wraps: with three vertices, side 2 joins Points[2] to Points[0].
    auto side = std::make_unique<Droite>(Points[static_cast<std::size_t>(i)], Points[(static_cast<std::size_t>(i) + 1) % n]);
    side->nextre = 2;
    return side;
}

std::optional<BasicPoint> Lacet::GetCentre(std::int64_t i) {
    // Empty for a straight side as well as for an arc whose centre is unknown; the radius and
    // angle methods turn both cases into 0.
    if (!IsArc(coord.get(), i) || static_cast<std::size_t>(i) >= coord->centres.size()) return std::nullopt;
    return coord->centres[static_cast<std::size_t>(i)];
}

double Lacet::GetRadius(std::int64_t i) {
    const auto c = GetCentre(i);
    if (!c || Sides() == 0) return 0;
    return c->Distance(Vertex(i));
}

double Lacet::GetStartAngle(std::int64_t i) {
    const auto c = GetCentre(i);
    if (!c || Sides() == 0) return 0;
    return Globals::Getangle(*c, Vertex(i));
}

double Lacet::computeangle(std::int64_t i, const BasicPoint& p) {
    const auto c = GetCentre(i);
    if (!c || Sides() == 0) return 0;
    // Turned from the side's first vertex to p round the centre, in the sense given by Ori;
    // reversing the orientation therefore measures the other way round.
    return Angle(Vertex(i), p, *c, Ori).alpha;
}

double Lacet::GetArcAngle(std::int64_t i) {
    const auto c = GetCentre(i);
    if (!c || Sides() == 0) return 0;
    return Angle(Vertex(i), Vertex(i + 1), *c, Ori).alpha;
}

double Lacet::SideLength(std::int64_t i) {
    // Arc length is angle times radius, with the angle in radians: a quarter turn on radius 2
    // gives about 3.14. An arc without a centre yields 0.
    if (IsArc(coord.get(), i)) return GetArcAngle(i) * GetRadius(i);
    if (Sides() == 0) return 0;
    return Vertex(i).Distance(Vertex(i + 1));
}

std::int64_t Lacet::NextArc(std::int64_t k) {
    // An index already past the end comes back unchanged, and a negative one starts from 0. With
    // four sides and only side 2 curved, NextArc(0) is 2 and NextArc(3) is 4, so a result of npts
    // or more means no arc.
    if (k >= npts) return k;
    for (std::int64_t m = std::max<std::int64_t>(k, 0); m < npts; ++m)
        if (IsArc(coord.get(), m)) return m;
    return npts;
}

double Lacet::aire() {
    if (!coord) return 0;
    if (Ti) return coord->airealgelacet();
    // Without Ti a disc sector still has an area, taken without its sign; other chains answer 0.
    if (IsKindOf(ShapeKind::DSect)) return std::fabs(coord->airealgelacet());
    return 0;
}

std::optional<BasicPoint> Lacet::GetGravityCenter() {
    const std::size_t n = Sides();
    if (n == 0) return std::nullopt;
    BasicPoint s(0, 0);
    for (std::size_t i = 0; i < n; ++i) s = s + Points[i]->Bpt;
    // A polygon stops at the mean of its vertices; other chains also count the extreme points of
    // their arcs.
    if (IsKindOf(ShapeKind::Polygon)) return s / static_cast<double>(n);
    std::size_t count = n;
    if (coord)
        for (const auto& e : coord->extre)
            if (e) {
                s = s + *e;
                ++count;
            }
    // Divided by the points really added, empty slots left out: vertices (0,0) and (4,0) with
    // extremes (1,2) and (3,2) give (2,1).
    return s / static_cast<double>(count);
}

double Lacet::GetBoundingRadius() {
    const auto g = GetGravityCenter();
    if (!coord) return 0;
    double r = coord->BoundingRadius();
    if (IsKindOf(ShapeKind::Polygon) || !g) return r;
    // An arc can bulge beyond its vertices, so the radius is widened to the farthest control
    // point.
    for (const auto& c : coord->ctrl)
        if (c) r = std::max(r, g->Distance(*c));
    return r;
}

// --- Painting

void Lacet::paint(Graphics& g) {
    // The skeleton is made on first use; the orders must be set right after it, or the arcs' items
    // would not be marked as curves.
    if (!nsk) {
        createskull();
        InitCurvesOrders();
    }
    Shape::paint(g);
    if (IsInConstruction || Hidden || !Ti) return;
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(Sides()); ++i) PaintTipOnSide(g, i);
}

void Lacet::Paintside(Graphics& g, std::int64_t i, double w, const Couleur& c) {
    if (!nsk) {
        createskull();
        InitCurvesOrders();
    }
    if (nsk) nsk->paintside(g, i, w, c);
}

void Lacet::PaintTipOnSide(Graphics& g, std::int64_t i) {
    const std::size_t n = Sides();
    if (n == 0 || i < 0) return;
    const BasicPoint& A = Vertex(i);
    const BasicPoint& B = Vertex(i + 1);
    BasicPoint tail, head;
    // An arc without a known centre falls through to the straight case.
    if (const auto C = GetCentre(i)) {
        // One vertex closing on itself: the whole circle.
        const bool sameEnds = Points[static_cast<std::size_t>(i) % n] == Points[(static_cast<std::size_t>(i) + 1) % n];
        const TriBPoint arc = sameEnds ? TriBPoint(*C, A) : TriBPoint(*C, A, B);
        // The middle of the arc, where the tip's head is placed.
        const BasicPoint M = arc.Subdiv(Ori, 2, 1);
        const BasicPoint u = (M - *C).VecNorPerp();
        // The perpendicular to the radius is the tangent; multiplying by Ori turns the tip to the
        // direction of travel. Its length is 0.1 whatever the arc's size.
        tail = M - u * (0.1 * static_cast<double>(Ori));
        head = M;
    } else {
        const BasicPoint m = (A + B) / 2.0;
        // The tip covers a fifth of the side, centred on its middle: from (0,0) to (10,0) it runs
        // from (4,0) to (6,0).
        const BasicPoint d = (B - A) * 0.1;
        tail = m - d;
        head = m + d;
    }
    PaintTip(tail, head, Bordercolor ? *Bordercolor : Couleur(), 0.5, g);
}
