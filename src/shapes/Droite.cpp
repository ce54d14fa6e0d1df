// The line, half-line and segment: its constructors, its type name, its
// drawn ends and drawing, the end of its construction and the
// recomputation of a parallel or perpendicular from its reference side.
#include "shapes/Droite.h"

#include <algorithm>
#include <memory>

#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "geometry/BiBPoint.h"
#include "geometry/Matrix.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/DeformationKinds.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "operations/Prolonger.h"
#include "render/CustomCanvas1.h"
#include "render/SegSkull.h"
#include "render/Tip.h"
#include "shapes/Polygon.h"

namespace {

// With no canvas the distance is 0, so the closeness test in Ends can't succeed and no direction
// point is pushed.
double Magnetic() { return Globals::can ? Globals::can->MagneticDist : 0; }

// The form of a plain line of a kind; -1 for another kind.
std::int64_t FormOfKind(std::int64_t kind) {
    switch (kind) {
    case 0: return 3;
    case 1: return 6;
    case 2: return 0;
    // The caller in Init reads -1 as "leave forme as it stands".
    default: return -1;
    }
}

}  // namespace

// --- Constructors

Droite::Droite(ObjectsList& list, std::int64_t kind) : Bipoint(list, Common{}) { nextre = kind; }

Droite::Droite(ObjectsList& list, const BasicPoint& p, std::int64_t kind) : Bipoint(list, Common{}) {
    nextre = kind;
    if (kind == 2) Ti = std::make_shared<Tip>();
    // Nothing is built here: at_ and pending_ only note the request, and Init makes the point and
    // the drawing from them.
    at_ = p;
    pending_ = Pending::AtPosition;
}

Droite::Droite(ObjectsList& list, Point* first, Point* second, std::int64_t kind) : Bipoint(list, Common{}) {
    Points.push_back(first);
    Points.push_back(second);
    nextre = kind;
    pending_ = Pending::OnPoints;
}

Droite::Droite(ObjectsList& list, Point* first, const BasicPoint& p, std::int64_t kind)
    : Bipoint(list, Common{}) {
    Points.push_back(first);
    nextre = kind;
    at_ = p;
    pending_ = Pending::OnPointAndPosition;
}

Droite::Droite(ObjectsList& list, Polygon* poly, std::int64_t i) : Bipoint(list, Common{}) {
    nextre = 2;
    // Only the pointer is kept, so the polygon must still exist when Init reads its vertices; the
    // side number is checked there too.
    poly_ = poly;
    side_ = i;
    pending_ = Pending::OnPolygonSide;
}

Droite::Droite(ObjectsList& list, Droite* source, const BasicPoint& v) : Bipoint(list, static_cast<Shape*>(source)) {
    // Init reads source_ for the kind, the relation and the drawing place, so source must outlive
    // that call.
    source_ = source;
    at_ = v;
    pending_ = Pending::PasteCopy;
}

// The points are borrowed and pending_ stays None. A null point is accepted, but then coord stays
// empty, and users of coord have to test it.
Droite::Droite(Point* first, Point* second) {
    Points.push_back(first);
    Points.push_back(second);
    npts = 2;
    ncpts = 2;
    nextre = 2;
    if (first && second) coord = std::make_unique<BiBPoint>(first->Bpt, second->Bpt);
}

// The delegated constructor runs first and stores the raw pointer while the parameter still owns
// the point; only then does ownership move to OwnPoint. Points[1] is therefore the owned point.
Droite::Droite(Point* first, std::unique_ptr<Point> second) : Droite(first, second.get()) {
    OwnPoint(std::move(second));
}

Droite::Droite(const Droite& source, const Matrix& m) : Bipoint(source, m) { nextre = source.nextre; }

Droite::Droite(ObjectsList& list, FromElement tag) : Bipoint(list, tag) {}

void Droite::XMLRead(const XmlElement& element) {
    Bipoint::XMLRead(element);
    // The kind is derived from the form, as forms also tell parallels and perpendiculars apart:
    // form 5, a perpendicular line, gives nextre 0, and form 2 gives nextre 2. A form outside 0 to
    // 6 leaves nextre unchanged.
    if (forme >= 0 && forme <= 2)
        nextre = 2;
    else if (forme >= 3 && forme <= 5)
        nextre = 0;
    else if (forme == 6)
        nextre = 1;
    if (Points.size() >= 2 && Points[0]) createskull(FirstP());
    // The file says where the points are: read, none is pushed.
    Ends(false);
}

void Droite::Init() {
    Bipoint::Init();
    const Pending step = pending_;
    // Cleared before the step runs, so a second Init does the base part only and adds no further
    // points.
    pending_ = Pending::None;
    auto kindToForm = [this] {
        fam = 1;
        if (FormOfKind(nextre) != -1) forme = FormOfKind(nextre);
    };
    switch (step) {
    case Pending::None:
        break;
    case Pending::AtPosition: {
        Point* p = objects->make<Point>(at_);
        Points.push_back(p);
        SetPoint(p);
        createskull(at_);
        break;
    }
    case Pending::OnPoints:
        SetPoint(Points[0]);
        SetPoint(Points[1]);
        // The form must be set before ComputeExtre, because Ends pushes a close direction point
        // only when forme is above 2.
        kindToForm();
        EndConstruction();
        createskull(FirstP());
        ComputeExtre();
        break;
    case Pending::OnPointAndPosition: {
        Point* q = objects->make<Point>();
        q->MoveTo(at_);
        Points.push_back(q);
        SetPoint(Points[0]);
        SetPoint(q);
        kindToForm();
        createskull(FirstP());
        ComputeExtre();
        EndConstruction();
        break;
    }
    case Pending::OnPolygonSide: {
        const auto n = poly_ ? static_cast<std::int64_t>(poly_->Points.size()) : 0;
        // A missing polygon or a side out of range leaves the segment without points; poly_ is
        // still cleared below.
        if (side_ < 0 || side_ >= n) break;
        // The last side closes on the first vertex: with 4 vertices, side 3 gives (3 + 1) % 4 = 0.
        // Taking the smaller of npts and the list size keeps the index inside Points, and the npts
        // test avoids a modulo by zero.
        const std::int64_t next = poly_->npts > 0 ? (side_ + 1) % std::min(poly_->npts, n) : 0;
        // New points are made at the vertices' places, so the segment does not share the polygon's
        // own points.
        Point* a = objects->make<Point>(poly_->Points[static_cast<std::size_t>(side_)]->Bpt);
        Points.push_back(a);
        SetPoint(a);
        Point* b = objects->make<Point>(poly_->Points[static_cast<std::size_t>(next)]->Bpt);
        Points.push_back(b);
        SetPoint(b);
        createskull(a->Bpt);
        break;
    }
    case Pending::PasteCopy:
        ncpts = 2;
        if (source_) {
            if (source_->isaparaperp()) {
                // The copy of a parallel or perpendicular takes the plain form of its kind, so
                // form 5 becomes 3 and form 2 becomes 0. Fixecoord then no longer rebuilds it from
                // a reference side.
                Auto = DeformationKind::Similarity;
                if (forme == 1 || forme == 2) forme = 0;
                if (forme == 4 || forme == 5) forme = 3;
            }
            nextre = source_->nextre;
            createskull(source_->FirstP());
        }
        Move(Translationmatrix(at_));
        source_ = nullptr;
        break;
    }
    poly_ = nullptr;
}

bool Droite::IsKindOf(ShapeKind k) const { return k == ShapeKind::Droite || Bipoint::IsKindOf(k); }

std::int64_t Droite::DroiteKind() const { return nextre; }

// --- Names and sides

std::string Droite::GetType() {
    switch (nextre) {
    case 0: return Dictionnaires::Lookup("Droite");
    case 1: return Dictionnaires::Lookup("DemiDroite");
    case 2: return Dictionnaires::Lookup("Segment");
    default: return std::string();
    }
}

std::unique_ptr<Shape> Droite::GetSide(std::int64_t) {
    if (Points.size() < 2) return nullptr;
    auto side = std::make_unique<Droite>(Points[0], Points[1]);
    // The two-point constructor makes a segment; without this copy, the side of a line or
    // half-line would be limited to the stretch between its points.
    side->nextre = nextre;
    return side;
}

void Droite::FixeCouleurtrait(std::int64_t, const Couleur& c) { Bordercolor = c; }

// --- Drawn ends and drawing

void Droite::computeextre() { ComputeExtre(); }

void Droite::UpdateUserCoord(const Matrix& M) {
    Shape::UpdateUserCoord(M);
    ComputeExtre();
}

void Droite::ComputeExtre() { Ends(true); }

void Droite::Ends(bool push) {
    if (Points.size() < 2 || !Points[0] || !Points[1]) return;
    const double md = Magnetic();
    BasicPoint P0 = FirstP();
    BasicPoint P1 = SecondP();
    // A direction point too close to follow is pushed out; segments keep
    // their ends.
    // (The line's own fields first: the direction point's are read only
    // for a line whose points are that close, not on every paint.)
    Point* direction = Points[1];
    const auto own = [direction] {
        return direction->parents.size() <= 1 && !direction->ConstructedBy && !direction->MacConstructedby &&
               !(direction->PointSur() && direction->PointSur()->count() > 0);
    };
    // The push multiplies the gap by ten: with md at 5, points 2 apart end up 20 apart. Coincident
    // points stay where they are. P1 is read again because the point has moved.
    if (push && forme > 2 && md > P0.Distance(P1) && own()) {
        direction->MoveTo(P0 + (P1 - P0) * 10);
        P1 = SecondP();
    }
    switch (nextre) {
    case 2:
        Extre1 = P0;
        Extre2 = P1;
        return;
    case 0:
    case 1:
        break;
    default:
        return;
    }
    const CustomCanvas1* can = Globals::can;
    BiBPoint pair(P0, P1);
    // Parameters run along the line, 0 at the first point and 1 at the second, so without a canvas
    // the line is drawn between its points.
    double t1 = 0, t2 = 1;
    if (can) {
        pair.Interscreen(t1, t2, can->csg, can->csd, can->cig, can->cid, md);
        // The far end is the frame crossing itself: the routine's margin
        // serves the outlines of bands and sectors.
        t2 -= 0.1;
    }
    // Coincident points give no direction to follow: the line shows as its
    // points.
    if (t1 > t2) {
        t1 = 0;
        t2 = 1;
    }
    if (nextre == 0) {
        Extre1 = pair.BptOnBiBpt(t1);
        Extre2 = pair.BptOnBiBpt(t2);
    } else {
        Extre1 = P0;
        // A half-line whose view lies behind its origin shows nothing, not
        // the part behind it.
        Extre2 = t2 > 0 ? pair.BptOnBiBpt(t2) : P0;
    }
}

void Droite::createskull(const BasicPoint& p) {
    auto skull = std::make_shared<SegSkull>(p);
    skull->skullof = this;
    nsk = skull;
}

void Droite::paint(Graphics& g) {
    ComputeExtre();
    Shape::paint(g);
    if (!Ti || Hidden || !Bordercolor || !coord || coord->Tab.size() < 2) return;
    const BasicPoint& T0 = coord->Tab[0];
    const BasicPoint& T1 = coord->Tab[1];
    // The tip covers the middle fifth of the segment: from (0, 0) to (100, 0), it runs from (40,
    // 0) to (60, 0). A zero-length segment has no direction and gets none.
    const BasicPoint v = (T1 - T0) * 0.1;
    const BasicPoint m = (T0 + T1) / 2;
    if (v.norme() > 0) PaintTip(m - v, m + v, *Bordercolor, 0.5, g);
}

Shape* Droite::Paste(ObjectsList& list, const BasicPoint& v) {
    Droite* copy = list.make<Droite>(this, v);
    // The paste step of Init does not compute the drawn ends, so it is done here, after the
    // translation.
    copy->ComputeExtre();
    return copy;
}

// --- Construction

void Droite::EndConstruction() {
    WindContent* doc = Globals::CurrentContent;
    // A side is recorded only while a Prolonger is the current operation; the base step at the end
    // runs in either case.
    if (doc && dynamic_cast<Prolonger*>(doc->CurrentOperation) && Points.size() >= 2 && Points[0] && Points[1]) {
        Point* a = Points[0];
        Point* b = Points[1];
        // The visible shapes both points belong to, in the first point's
        // order.
        std::vector<Shape*> common;
        a->SameParent(b, common);
        for (Shape* s : common) {
            if (!s->IsKindOf(ShapeKind::Lacet) || s->npts <= 0) continue;
            const std::int64_t i = s->GetIndexPoint(a);
            const std::int64_t j = s->GetIndexPoint(b);
            if (i == -1 || j == -1) continue;
            // The two points must be neighbours on the outline, in either order; a diagonal is not
            // a side.
            if (i != (j + 1) % s->npts && j != (i + 1) % s->npts) continue;
            // A side is numbered by its lower vertex, except the closing one. With 4 vertices, 1
            // and 2 give side 1, while 3 and 0 have minimum 0 with neither equal to 1, so the side
            // becomes 3.
            std::int64_t k = std::min(i, j);
            if (k == 0 && i != 1 && j != 1) k = s->npts - 1;
            SetConstructedBy(s, ConstructionCode::Prolongation);
            ConstructedBy->Data.emplace_back(k);
            break;
        }
    }
    Shape::EndConstruction();
}

void Droite::ConstructShape() {
    // Parallels and perpendiculars only (codes below the duplicate).
    if (!ConstructedBy || ConstructedBy->Oper >= ConstructionCode::Duplicate) return;
    // The order matters: coord is refreshed from the points, ConstructParaPerp corrects it against
    // the reference side, then the points are placed from it and the drawn ends follow.
    updatecoord();
    if (!ConstructedBy->Data.empty() && ConstructedBy->Shape && coord && coord->Tab.size() >= 2) {
        const std::int64_t side = ConstructedBy->IntAt(0).value_or(0);
        // The orientation is read only from a record of exactly three entries; otherwise it counts
        // as 0.
        const std::int64_t ori = ConstructedBy->Data.size() == 3 ? ConstructedBy->IntAt(2).value_or(0) : 0;
        if (const auto ref = ConstructedBy->Shape->GetBibSide(side)) {
            coord->ConstructParaPerp(forme, *ref, IndexConstructedPoint, ori);
            repositionnerpoints();
            ComputeExtre();
        }
    }
    // The second point of a whole line is hidden even when no reference side was found.
    if (nextre == 0 && Points.size() > 1 && Points[1]) Points[1]->Hide();
}

void Droite::Fixecoord(const BasicPoint& p, std::int64_t i) {
    // From i on, the points all go to p: 0 or a negative i moves both, 1 only the second, and 2 or
    // more neither.
    for (std::int64_t k = std::max<std::int64_t>(i, 0); k <= 1 && k < static_cast<std::int64_t>(Points.size()); ++k)
        if (Point* q = Points[static_cast<std::size_t>(k)]) q->MoveTo(p);
    // Forms 0, 3 and 6 are the plain ones; 1, 2, 4 and 5 leave a remainder and must be brought
    // back to their reference side after the move.
    if (forme % 3 != 0) {
        ConstructShape();
        if (nsk) nsk->update(*this);
    }
}
