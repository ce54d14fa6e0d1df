/*
 * Builds closed chains of straight sides in two stages: a constructor stores its arguments and a
 * pending_ step, and Init, after Lacet's own Init, carries the step out. The steps share Points,
 * npts, prol and the skeleton, and the counts must be right before the arrays are sized from them.
 * The remaining methods answer area, orientation, type name and side measurements, going through
 * GetCoord or GetBibSide where geometry is needed and allowing for either to give nothing.
 */
#include "shapes/Polygon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/AppWindow.h"
#include "app/Configuration.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "geometry/BiBPoint.h"
#include "geometry/Matrix.h"
#include "geometry/nBpoint.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "render/LSkull.h"
#include "shapes/Droite.h"

// --- Constructors

Polygon::Polygon(ObjectsList& list, const BasicPoint& p) : Lacet(list), at_(p) { pending_ = Pending::AtPosition; }

Polygon::Polygon(ObjectsList& list, std::int64_t nc, std::int64_t n) : Lacet(list, nc, n, Counts{}) {
    pending_ = Pending::Common;
}

Polygon::Polygon(ObjectsList& list, std::int64_t n, const BasicPoint& p) : Lacet(list, n, p) {
    pending_ = Pending::CountAtPosition;
}

// The positions are copied here, so S need not live until Init runs.
Polygon::Polygon(ObjectsList& list, const nBpoint& S) : Lacet(list), positions_(S.Tab) {
    pending_ = Pending::OnPositions;
}

// No placeholder vertex: it would stay behind in the document once
// replaced by the first given point.
Polygon::Polygon(ObjectsList& list, Point* p1, Point* p2, Point* p3, Point* p4)
    : Polygon(list, NoVertex{}) {
    given_ = {p1, p2, p3, p4};
    pending_ = Pending::OnFourPoints;
}

// The any polygon's codes; the special ones built on it set their own.
Polygon::Polygon(ObjectsList& list, std::vector<Point*> vertices)
    : Lacet(list, static_cast<std::int64_t>(vertices.size()), static_cast<std::int64_t>(vertices.size()), Counts{}),
      given_(std::move(vertices)) {
    // The base class is initialised before given_, so both size() calls above read the vector
    // before it is moved from. Init leaves these two codes alone for this step, which lets a
    // derived constructor's values stand.
    fam = 6;
    forme = 0;
    pending_ = Pending::OnVertices;
}

// The chain's copy places the vertices and the drawing; the polygon adds its
// degrees of freedom.
Polygon::Polygon(ObjectsList& list, Polygon* source, const BasicPoint& v) : Lacet(list, source, v), source_(source) {
    // source_ is only borrowed: the source must still exist when Init reads its degrees of
    // freedom.
    pending_ = Pending::PasteCopy;
}

Polygon::Polygon(ObjectsList& list, FromElement tag) : Lacet(list, tag) {}

Polygon::Polygon(const Polygon& source, const Matrix& m) : Lacet(source, m) {}

Polygon::Polygon(ObjectsList& list, OneVertex) : Lacet(list) {}

Polygon::Polygon(ObjectsList& list, NoVertex) : Lacet(list, 0, 0, Counts{}) {}

void Polygon::Init() {
    Lacet::Init();
    // Cleared before the switch, so each pending step runs once even if Init is called again.
    const Pending step = pending_;
    pending_ = Pending::None;
    switch (step) {
    case Pending::None:
        break;
    case Pending::Common:
        SizeProl();
        initcolcotes();
        break;
    case Pending::AtPosition:
        if (!Points.empty()) Points[0]->MoveTo(at_);
        npts = 1;
        ncpts = 1;
        fam = 6;
        createskull(at_);
        // The first side, of zero length, ends at vertex 0 itself.
        if (auto* skull = dynamic_cast<LSkull*>(nsk.get())) skull->addpoint(BasicPoint(0, 0));
        break;
    case Pending::CountAtPosition:
        // The chain made vertex 0 at the position.
        SizeProl();
        initcolcotes();
        break;
    case Pending::OnPositions: {
        // The chain starts with one placeholder vertex, which becomes vertex 0. The loop below
        // therefore begins at 1: three positions move one vertex and make two.
        if (!Points.empty() && !positions_.empty()) Points[0]->MoveTo(positions_[0]);
        npts = 1;
        ncpts = 1;
        fam = 6;
        for (std::size_t i = 1; i < positions_.size(); ++i) {
            Point* p = objects->make<Point>(positions_[i]);
            Points.push_back(p);
            SetPoint(p);
        }
        // Counted again from Points once all vertices are in, because SizeProl takes its length
        // from npts.
        npts = static_cast<std::int64_t>(Points.size());
        positions_.clear();
        createcoord();
        SizeProl();
        initcolcotes();
        if (!Points.empty()) createskull(Points[0]->Bpt);
        break;
    }
    case Pending::OnFourPoints: {
        fam = 3;
        forme = 0;
        for (Point* p : given_) {
            // Null arguments are skipped, so three points and a null give npts 3.
            if (!p) continue;
            Points.push_back(p);
            SetPoint(p);
        }
        npts = static_cast<std::int64_t>(Points.size());
        initcolcotes();
        SizeProl();
        EndConstruction();
        if (!Points.empty()) createskull(Points[0]->Bpt);
        objects->Optimize();
        given_.clear();
        break;
    }
    case Pending::OnVertices:
        for (Point* p : given_) {
            Points.push_back(p);
            SetPoint(p);
        }
        given_.clear();
        updatecoord();
        SizeProl();
        initcolcotes();
        break;
    case Pending::PasteCopy:
        if (source_) Liberte = source_->Liberte;
        // The pointer is dropped once used, so the copy keeps no link to a source that may be
        // deleted later.
        source_ = nullptr;
        break;
    }
}

void Polygon::XMLRead(const XmlElement& element) {
    // Calls Shape's reading directly, passing over the chain's own; the lines below then set up
    // what a straight-sided polygon needs.
    Shape::XMLRead(element);
    SizeProl();
    if (!coord) updatecoord();
    // One zero per side marks them all as straight, replacing any marks already there. The max
    // keeps a negative npts from turning into a huge unsigned size.
    if (coord) coord->curved.assign(static_cast<std::size_t>(std::max<std::int64_t>(npts, 0)), 0);
    // The sides are straight now: a drawing made for arcs read above gives
    // way to the polygon's own.
    if (!Points.empty() && Points[0]) {
        createskull(Points[0]->Bpt);
        InitCurvesOrders();
    } else {
        // Without a first vertex there is no position to start a drawing from, so none is kept.
        nsk.reset();
    }
}

// assign replaces old entries as well as the length, so marks set earlier are lost on each call.
void Polygon::SizeProl() { prol.assign(static_cast<std::size_t>(std::max<std::int64_t>(npts, 0)), false); }

// A polygon is a closed chain of sides: it answers for Lacet as well.
bool Polygon::IsKindOf(ShapeKind k) const { return k == ShapeKind::Polygon || Lacet::IsKindOf(k); }

void Polygon::OldInitConstruction() { InitConstruction(); }

// --- Area, orientation, kind

double Polygon::aire() {
    nBpoint* skeleton = GetCoord();
    if (!skeleton) return 0;
    if (Globals::Config && Globals::Config->Area == 1) return skeleton->airealgepolygon();
    // The covered area also depends on the window's drapg flag, taken as false when there is no
    // window, and on the current document.
    return skeleton->airearithpolygon(Globals::wnd && Globals::wnd->drapg, Globals::CurrentContent);
}

void Polygon::computeori() {
    nBpoint* skeleton = GetCoord();
    // A zero area and missing coordinates both count as -1, so Ori is never 0 after this call.
    Ori = skeleton && skeleton->airealgepolygon() > 0 ? 1 : -1;
}

bool Polygon::check() { return false; }

std::string Polygon::GetType() {
    static const char* const names[] = {"Bigon", "Triang", "Quadri", "Penta", "Hexa", "Hepta",
                                        "Octo",  "Ennea",  "Deca",   "Undeca", "Dodeca"};
    // The table starts at two vertices: npts 4 reads names[2], "Quadri". Beyond twelve the name is
    // put together from the number, as "13-" and the dictionary's word.
    if (npts >= 2 && npts <= 12) return Dictionnaires::Lookup(names[npts - 2]);
    return std::to_string(npts) + "-" + Dictionnaires::Lookup("gone");
}

StdPolygonSpecifications Polygon::CreateSpecs() {
    StdPolygonSpecifications R;
    double previous = 0;
    // Stops before the closing side. Directions of 30, 90 and 150 degrees are stored as 30, 60 and
    // 60, since previous starts at 0 and then follows the last direction.
    for (std::int64_t i = 0; i + 1 < npts; ++i) {
        const std::optional<BiBPoint> side = GetBibSide(i);
        // Leaving before either push keeps Distances and Angles the same length.
        if (!side) break;
        R.Distances.push_back(side->longueur);
        const double d = side->Anglepolaire() * 180 / std::numbers::pi;
        R.Angles.push_back(d - previous);
        previous = d;
    }
    R.Coul = Fillcolor;
    return R;
}

Droite* Polygon::Paste(ObjectsList& list, const BasicPoint&, std::int64_t i) {
    Droite* d = list.make<Droite>(this, i);
    d->ComputeExtre();
    return d;
}

std::optional<std::vector<Point*>> Polygon::completesides() { return std::nullopt; }

void Polygon::Positionner(Point* p) {
    if (p) p->PutOnPolyg(this);
}

// Through the side the polygon gives, which a band's own sides replace.
std::optional<BasicPoint> Polygon::PositionAtLocation(std::int64_t k, double r) {
    const std::optional<BiBPoint> side = GetBibSide(k);
    if (!side) return std::nullopt;
    return side->BptOnBiBpt(r);
}
