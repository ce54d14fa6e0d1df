// The point: constructors, its end of construction, moves, parents,
// supports and the queries it answers as a shape; merging two points into
// one, and deleting a point.
#include "model/Point.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_set>

#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "macros/InfoMac.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/DeformationKinds.h"
#include "model/Figure.h"
#include "model/Intersec.h"
#include "model/LabList.h"
#include "model/MacConstructionInfo.h"
#include "model/ObjectsList.h"
#include "model/Shape.h"
#include "model/StepPromises.h"
#include "model/TransfosList.h"
#include "model/WalkGuard.h"
#include "render/CustomCanvas1.h"
#include "render/Etiq.h"
#include "render/OvalSkull.h"
#include "shapes/Bipoint.h"
#include "shapes/Polygon.h"
#include "transform/Transformation.h"

Point::Point(const BasicPoint& p) : bpt_(p) { asPoint_ = this; }

Point::Point(ObjectsList& list, const BasicPoint& p) : Shape(list, 0, 0) {
    asPoint_ = this;
    fam = 0;
    forme = 0;
    Auto = DeformationKind::General;
    bpt_ = p;
    Hidden = false;
    // The marker, the colours and the end of construction follow in Init.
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
    Auto = DeformationKind::General;
    // The canvas image of the position; without a canvas the marker is made
    // by the first painting.
    if (Globals::can)
        if (auto q = Globals::can->transform(Bpt)) CreateSkull(*q);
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

void Point::CreateSkull(const BasicPoint& q) {
    rsk = std::make_unique<OvalSkull>(2, q);
    rsk->skullof = this;
}

// Without a current document the point is finished but filed nowhere.
void Point::EndConstruction() {
    IsInConstruction = false;
    updatecoord();
    Mobility();
    WindContent* doc = Globals::CurrentContent;
    if (!doc) {
        doUnselect();
        return;
    }
    doc->Addshape(this);
    if (doc->ForHisto()) {
        if (MacConstructedby && forme != 1)
            Shape::AddToFigure();
        else
            AddToFigure();
    }
    doUnselect();
    // The document's clean-up, limited to the points whose state changed:
    // the same result as a walk over every object, without its cost.
    doc->OptimizeChanged();
    doc->RemettreTsfAvantPlan();
}

void Point::doUnselect() { selected = false; }

void Point::enablemodify() {
    unmodifiable = false;
    Modified = false;
}

void Point::Fixecoord(const BasicPoint& p, std::int64_t n) {
    if (n == 0) MoveTo(p);
}

void Point::MoveTo(const std::optional<BasicPoint>& p) {
    if (!p) return;
    SetBpt(*p);
    PlaceLabel();
}

void Point::PlaceLabel() {
    if (Labs() && Labs()->count() == 1)
        if (Etiq* e = Labs()->item(0); e && !e->fixe) e->SetPosition();
}

void Point::SetBpt(const BasicPoint& p) {
    if (p.x != bpt_.x || p.y != bpt_.y) StepPromises::Moved(*this, bpt_);
    bpt_ = p;
    if (coord && !coord->Tab.empty()) coord->Tab[0] = bpt_;
    if (parents.empty()) return;
    auto& places = EditRare().vertexSlots;
    if (places.size() != parents.size()) places.resize(parents.size());
    for (std::size_t j = 0; j < parents.size(); ++j)
        if (Shape* s = parents[j]) s->FollowVertex(*this, places[j]);
}

void Point::Move(const Matrix& M) {
    MoveTo(M * Bpt);
    EditRare().Mmove = M;
    EndMove();
}

bool Point::FollowsMap() {
    // A point not yet moved by the step follows the map, as does one on a
    // single support whose parents allow it.
    if (!Modified) return true;
    const std::int64_t supports = PointSur() ? PointSur()->count() : 0;
    return supports == 1 && allparentsqcq();
}

void Point::Transform(const Matrix& M) {
    if (FollowsMap()) Move(M);
}

void Point::UpdateUserCoord(const Matrix& M) {
    WalkGuard<UserCoordWalk> walk(this);
    if (walk.First()) Transform(M);
}

// --- Parents and supports

void Point::RemoveParent(Shape* s) {
    auto it = std::find(parents.begin(), parents.end(), s);
    if (it != parents.end()) parents.erase(it);
}

void Point::setParent(Shape* s) {
    if (!s) return;
    for (Shape* p : parents)
        if (p && p->id == s->id) return;
    parents.push_back(s);
    // Held by a shape now, the point may have to leave the document's top
    // level at the next clean-up.
    if (WindContent* doc = Globals::CurrentContent) doc->NoteTidyCandidate(this);
}

bool Point::HasStdParent() {
    for (Shape* s : parents)
        if (s && s->std) return true;
    return false;
}

bool Point::allparentsqcq() {
    for (Shape* s : parents)
        if (s && s->GetIndexPoint(this) != -1 && s->Auto != DeformationKind::General) return false;
    return true;
}

bool Point::allparentsnonpointed() {
    bool any = false;
    for (Shape* s : parents) {
        if (!s || s->GetIndexPoint(this) == -1) continue;
        if (!s->nonpointed) return false;
        any = true;
    }
    return any;
}

void Point::RemovePointSur(Shape* s) {
    if (PointSur()) {
        const std::int64_t k = PointSur()->GetPosition(s);
        if (k != -1) {
            const auto i = static_cast<std::size_t>(k);
            if (i < location().size()) EditRare().location.erase(location().begin() + k);
            if (i < Numside().size()) EditRare().Numside.erase(Numside().begin() + k);
            EditRare().PointSur.edit().RemoveObject(s);
            --forme;
        }
    }
    if (s) s->RemoveChild(this);
    RemoveParent(s);
    Mobility();
    RemoveFromFigure();
    // Held by no shape any more, the point is one of the document's own
    // objects again, or it would not be written with it.
    WindContent* doc = Globals::CurrentContent;
    if (doc && objects == &doc->TheObjects && parents.empty() && !deleted && doc->TheObjects.GetPosition(this) == -1)
        doc->Addshape(this);
}

// --- Queries

double Point::GetBoundingRadius() { return 0; }
std::optional<BasicPoint> Point::GetGravityCenter() { return Bpt; }
std::int64_t Point::GetIndexPoint(const BasicPoint&) { return 0; }
std::int64_t Point::GetIndexPoint(Point*) { return 0; }
std::int64_t Point::GetIndexPointOn(Point*) { return -1; }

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
    const double r = std::fabs(*m);
    // Off by more than r along an axis is out, with no square root (the
    // slack covers rounding and distances too small to square).
    const double off = r * (1 + 1e-9) + 1e-150;
    if (std::fabs(Bpt.x - p.x) > off || std::fabs(Bpt.y - p.y) > off) return nullptr;
    return Bpt.Distance(p) <= r ? this : nullptr;
}

std::optional<BiBPoint> Point::GetBiBPoint() {
    if (!PointSur() || PointSur()->count() != 1 || Numside().empty()) return std::nullopt;
    Shape* s = PointSur()->item(0);
    return s ? s->GetBibSide(Numside()[0]) : std::nullopt;
}

double Point::DistanceTo(const BasicPoint& p) { return Bpt.Distance(p); }

double Point::DistanceTo(Point* q) {
    if (!q) throw std::invalid_argument("a distance needs a point");
    return Bpt.Distance(q->Bpt);
}

double Point::sqrDistanceTo(double x, double y) {
    const double d = Bpt.Distance(BasicPoint(x, y));
    return d * d;
}

double Point::SqrDistanceTo(Point* q) {
    const double d = DistanceTo(q);
    return d * d;
}

double Point::SqrDistanceTo(Bipoint* d) {
    if (!d) throw std::invalid_argument("a distance needs a line");
    const double r = Bpt.Distance(d->FirstP(), d->SecondP());
    return r * r;
}

bool Point::isolated() {
    if (PointSur() && PointSur()->count() == 2) return false;
    for (Shape* s : parents)
        if (s && s->GetIndexPoint(this) != -1) return false;
    return true;
}

std::int64_t Point::multassomm() {
    std::int64_t n = 0;
    for (Shape* s : parents)
        if (s && s->GetIndexPoint(this) != -1 && !s->Invalid) ++n;
    return n;
}

std::int64_t Point::indice(Polygon* g) {
    if (!g) throw std::invalid_argument("a winding number needs a polygon");
    nBpoint* c = g->GetCoord();
    return c ? Bpt.indice(*c) : 0;
}

std::int64_t Point::pInPolygon(Shape* s) {
    if (!s) throw std::invalid_argument("a crossing test needs a shape");
    if (!s->IsKindOf(ShapeKind::Polygon)) return 0;
    nBpoint* c = s->GetCoord();
    return c ? c->pInShape1(Bpt) : 0;
}

// --- Copies

Shape* Point::Paste(ObjectsList& list, const BasicPoint& v) { return list.make<Point>(v); }

Shape* Point::Paste(ObjectsList& list, const BasicPoint& v, Shape* s) {
    Point* copy = list.make<Point>(Bpt);
    if (PointSur() && PointSur()->count() == 1 && s) {
        Shape* support = PointSur()->item(0);
        if (support && support->SameType(s) && !location().empty()) {
            // The target finds the copy's side from where the copy goes;
            // off its sides, the copy takes this point's side, so that it
            // lies on the target at this point's place.
            copy->MoveTo(v);
            copy->PutOn(s, location()[0]);
            std::int64_t i = -1;
            if (copy->isPointOn(s, i) && i >= 0 && static_cast<std::size_t>(i) < copy->Numside().size() &&
                copy->Numside()[static_cast<std::size_t>(i)] == -1 && !Numside().empty() && Numside()[0] >= 0 &&
                Numside()[0] < s->npts) {
                copy->EditRare().Numside[static_cast<std::size_t>(i)] = Numside()[0];
                copy->MoveTo(s->PositionAtLocation(Numside()[0], location()[0]));
            }
            // The placing at a parameter leaves the count of supports to
            // its caller.
            copy->forme = copy->PointSur()->count();
            copy->Mobility();
        }
        return copy;
    }
    copy->MoveTo(v);
    return copy;
}

// --- Services of moving and restoring figures.


// Merging two points: the replaced point (the receiver) hands everything
// that refers to it to the replacement point and leaves the document.

namespace {

bool ControlAlone() { return Globals::gGetSpecialKey() == 4; }

// Identify1's standard-shape condition: neither point belongs to a standard
// shape, or both do and Control is not held alone.
bool StandardAllows(Point& p, Point& q) {
    const bool ps = p.HasStdParent(), qs = q.HasStdParent();
    if (!ps && !qs) return true;
    return ps && qs && !ControlAlone();
}

}  // namespace

void Point::Identify1(Point* q) {
    if (!q || !StandardAllows(*this, *q)) return;
    // Each substitution in which this point is a vertex drops that parent.
    for (std::int64_t i = static_cast<std::int64_t>(parents.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<std::int64_t>(parents.size())) continue;
        if (Shape* s = parents[static_cast<std::size_t>(i)]) s->SubstitutePoint(q, this);
    }
    q->Mobility();
}

std::unique_ptr<ObjectsList> Point::IsInvolvedInSubdivPoints() {
    auto found = std::make_unique<ObjectsList>();
    for (std::size_t i = 0; i < parents.size(); ++i) {
        Shape* t = parents[i];
        if (!t) continue;
        for (std::size_t j = 0; j < t->ConstructedShapes.size(); ++j) {
            Shape* c = t->ConstructedShapes[j];
            if (!c || !c->ConstructedBy || c->ConstructedBy->Oper != ConstructionCode::DivisionPoint)
                continue;
            if (c->ConstructedBy->ShapeAt(0) == this || c->ConstructedBy->ShapeAt(1) == this) found->addShape(c);
        }
    }
    return found;
}

bool Point::BuiltFrom(const Shape* q) const {
    std::unordered_set<const Shape*> seen;
    for (const Shape* s = ConstructedBy ? ConstructedBy->Shape : nullptr; s && seen.insert(s).second;
         s = s->ConstructedBy ? s->ConstructedBy->Shape : nullptr)
        if (s == q) return true;
    return false;
}

bool Point::MergeAllowed(Point* q) {
    // A merge that would leave this point a vertex of its standard shapes
    // while it leaves the document is refused whole.
    if (!q || q == this || ControlAlone() || q->HasStdParent() || !StandardAllows(*this, *q)) return false;
    // A point is built by one macro at most, and an application that named
    // both points would replay onto its own objects.
    if (MacConstructedby && q->MacConstructedby) return false;
    if (MacConstructedby && MacConstructedby->Names(q->id)) return false;
    for (Shape* s : MacroTiesNow().holders)
        if (s == q || s->MacConstructedby->Names(q->id)) return false;
    return true;
}

void Point::HandConditionsTo(Point* q) {
    // The shapes this point conditions; a point never conditions itself.
    if (conditioned()) {
        const std::vector<Shape*> held(conditioned()->Objects.begin(), conditioned()->Objects.end());
        EditRare().conditioned.edit().RemoveAll();
        for (Shape* s : held) {
            if (!s) continue;
            if (s == q) {
                q->conditionedby = nullptr;
                continue;
            }
            s->conditionedby = q;
            q->EditRare().conditioned.edit().addShape(s);
        }
    }
    // The condition of this point passes to q in its place, unless q has
    // one of its own.
    if (Point* by = conditionedby) {
        conditionedby = nullptr;
        ObjectsList& l = by->EditRare().conditioned.edit();
        const std::int64_t at = l.GetPosition(this);
        if (q->conditionedby || by == q) {
            l.RemoveObject(this);
        } else {
            q->conditionedby = by;
            l.RemoveObject(this);
            if (at >= 0 && l.GetPosition(q) == -1)
                l.InsertShape(q, at);
            else
                l.addShape(q);
        }
    }
}

void Point::HandRecordLinksTo(Point* to, const ConstructionInfo& record) {
    Transformation* t = record.TransformationAt(0);
    if (!to || !t) return;
    if (record.Oper == ConstructionCode::Image) {
        // In this point's place, so that the images are placed in the same
        // order.
        auto& l = t->Constructedshapes;
        if (std::find(l.begin(), l.end(), to) != l.end())
            l.erase(std::remove(l.begin(), l.end(), this), l.end());
        else
            std::replace(l.begin(), l.end(), static_cast<Shape*>(this), static_cast<Shape*>(to));
        to->Auto = DeformationKind::Standard;
    } else if (record.Oper == ConstructionCode::FixedPoint && t->FixPt == this) {
        t->FixPt = to;
    }
}

Point::MacroTies Point::MacroTiesNow() {
    MacroTies ties;
    ties.record = static_cast<bool>(MacConstructedby);
    ties.built = MacConstructedShapes().vector();
    WindContent* doc = Globals::CurrentContent;
    if (!doc) return ties;
    // Every record of the document: a final object may be a vertex that
    // only the shapes holding it list.
    auto look = [&](Shape* s) {
        if (s && s != this && s->MacConstructedby && s->MacConstructedby->Names(id) &&
            std::find(ties.holders.begin(), ties.holders.end(), s) == ties.holders.end())
            ties.holders.push_back(s);
    };
    for (std::int64_t i = 0; i < doc->TheObjects.count(); ++i) {
        Shape* s = doc->TheObjects.item(i);
        look(s);
        if (s)
            for (Point* c : s->Childs) look(c);
    }
    return ties;
}

namespace {

// The step of an application that plays s as an initial object, among the
// records of holders.
std::shared_ptr<InfoMac> InitialStep(const Shape& s, const std::vector<Shape*>& holders) {
    for (Shape* h : holders)
        if (h && h->MacConstructedby)
            for (const auto& S : h->MacConstructedby->IfMacs)
                if (S && S->init && S->RealId == s.id) return S;
    return nullptr;
}

}  // namespace

void Point::HandMacrosTo(Point* to, const MacroTies& ties) {
    if (!to) return;
    std::vector<Shape*> holders = ties.holders;
    if (ties.record && MacConstructedby && !to->MacConstructedby) {
        to->MacConstructedby = MacConstructedby;
        MacConstructedby = nullptr;
        // A shape a macro built deforms only through its macro.
        to->Auto = DeformationKind::Standard;
        holders.push_back(to);
        if (WindContent* doc = Globals::CurrentContent)
            for (std::int64_t n : to->MacConstructedby->RealInit)
                if (Shape* s = doc->TheObjects.GetShape(n)) {
                    auto& l = s->EditRare().MacConstructedShapes;
                    for (auto& c : l)
                        if (c == this) c = to;
                }
    }
    for (Shape* h : holders)
        if (h->MacConstructedby) h->MacConstructedby->Rename(id, to->id);
    for (Shape* c : ties.built) {
        auto& l = EditRare().MacConstructedShapes;
        l.erase(std::remove(l.begin(), l.end(), c), l.end());
        to->AddMacConstructedShape(c);
    }
    // The step that plays an initial object follows it.
    if (!to->ifmac || to->ifmac->RealId != to->id) to->ifmac = InitialStep(*to, holders);
    if (ifmac && ifmac->RealId != id) ifmac = nullptr;
}

void Point::HandTransformationsTo(Point* to, std::int64_t n) {
    if (!to || !tsfi() || n <= 0) return;
    const std::int64_t total = tsfi()->count();
    std::vector<std::shared_ptr<Transformation>> moving;
    for (std::int64_t k = std::max<std::int64_t>(total - n, 0); k < total; ++k) moving.push_back(tsfi()->ref(k));
    TransfosList& mine = EditRare().tsfi.edit();
    for (const auto& t : moving) mine.RemoveObject(t.get());
    TransfosList& theirs = to->EditRare().tsfi.edit();
    for (const auto& t : moving) {
        if (!t) continue;
        t->supp = to;
        theirs.AddObject(t);
        t->restore();
    }
}

void Point::Identify2(Point* q) {
    if (!MergeAllowed(q)) return;

    // Label.
    // A point of a list takes the label; a light one holds none.
    if (Labs()->count() == 1 && q->objects && q->Labs()->count() == 0) {
        std::shared_ptr<Etiq> lab = Labs()->ref(0);
        if (lab) {
            lab->chape = q;
            q->EditRare().Labs.edit().AddObject(lab);
            if (!lab->fixe) lab->SetPosition();
        }
    }

    // Division points ending here, taken before any shape lets go.
    const std::unique_ptr<ObjectsList> divisions = IsInvolvedInSubdivPoints();
    Figure* const left = Fig;
    Transformation* image = nullptr;

    Identify1(q);

    const std::int64_t supports = PointSur() ? PointSur()->count() : 0;
    if (supports > 0) {
        q->drapmagn = true;
        if (supports == 1)
            q->PutOn(PointSur()->item(0));
        else if (supports == 2) {
            // The replacement takes the crossing this point holds: without
            // the hand-over it would find that crossing taken and end
            // invalid, and the record would keep a point that is gone.
            if (std::shared_ptr<Intersec> rec = GetInter()) rec->Handover(this);
            q->adjustinter(PointSur()->item(0), PointSur()->item(1));
        }
    }

    // This point's own construction record, whatever its source (a point,
    // or the shape a centre or a division point is built on): its source
    // lists q in its place.
    if (ConstructedBy) {
        Shape* s = ConstructedBy->Shape;
        if (BuiltFrom(q)) {
            // Built from q (the image of a centre by its own half turn, an
            // image of an image of q): handed to q, the record would build
            // q from itself.  It goes with this point, and its
            // transformation lists it no more.
            Transformation* t = ConstructedBy->Oper == ConstructionCode::Image ? ConstructedBy->TransformationAt(0) : nullptr;
            if (t) t->removeconstructioninfos(this);
            if (s) s->RemoveConstructedShape(this);
        } else if (!q->ConstructedBy) {
            if (s) s->ReplaceConstructedShape(this, q);
            // A record belongs to one shape: q takes an equal one.
            q->ConstructedBy = std::make_unique<ConstructionInfo>(*ConstructedBy);
            HandRecordLinksTo(q, *q->ConstructedBy);
            if (q->ConstructedBy->Oper == ConstructionCode::Image) image = q->ConstructedBy->TransformationAt(0);
        } else if (s) {
            s->RemoveConstructedShape(this);
        }
    }

    HandConditionsTo(q);
    HandMacrosTo(q, MacroTiesNow());
    // The transformations this point carries: left here, their images
    // would name a support that has left the document.
    if (tsfi()) HandTransformationsTo(q, tsfi()->count());

    // The shapes built from this point are built from q now.
    for (std::int64_t i = static_cast<std::int64_t>(ConstructedShapes.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<std::int64_t>(ConstructedShapes.size())) continue;
        Shape* c = ConstructedShapes[static_cast<std::size_t>(i)];
        if (c && c->ConstructedBy) c->ConstructedBy->Shape = q;
        q->ConstructedShapes.push_back(c);
        RemoveConstructedShape(c);
    }

    for (std::int64_t k = 0; k < divisions->count(); ++k) {
        Shape* v = divisions->item(k);
        if (!v || !v->ConstructedBy) continue;
        for (std::size_t j = 0; j < 2 && j < v->ConstructedBy->Data.size(); ++j)
            if (v->ConstructedBy->ShapeAt(static_cast<std::int64_t>(j)) == this)
                v->ConstructedBy->Data[j] = static_cast<Shape*>(q);
    }

    // Figures: vertex, point on shapes, constructed point.
    if (Fig && Fig->Somm.GetPosition(this) != -1) {
        removesommfromfigure();
        q->placersommsurfigure();
    }
    if (PointSur() && PointSur()->count() > 0) {
        q->placerptsursurfigure();
        for (std::int64_t i = PointSur()->count() - 1; i >= 0; --i) {
            if (i >= PointSur()->count()) continue;
            Shape* s = PointSur()->item(i);
            removepointsurfromfigure(s);
            RemovePointSur(s);
        }
    }
    if (ConstructedBy && Fig && Fig->PtsConsted().GetPosition(this) != -1) {
        Shape* s = ConstructedBy->Shape;
        RemovePtConstedFromFigure(s);
        q->PlacerPtConstedsurfigure(s);
    } else if (Shape* s = ConstructedBy ? ConstructedBy->Shape : nullptr;
               s && s->Fig && s->Fig->PtsConsted().GetPosition(this) != -1) {
        // Filed in a figure of its own (as a document read files a centre or
        // a division point) and listed among its source's built points: q
        // takes its place in that list, and keeps its own figure as it did.
        Figure* sub = s->GetSousFigure(s->Fig);
        RemovePtConstedFromFigure(s);
        s->Fig->PtsConsted().addShape(q);
        if (sub) sub->PtsConsted().addShape(q);
    }

    // q's figure, as it now stands, is the image figure.
    if (image) image->RelinkImage(q, left);
    q->Mobility();
    if (WindContent* doc = Globals::CurrentContent) doc->removeobject(this);
}

// Deleting a point: its links are cut; it leaves its figure and the
// document once no shape holds it as a vertex.

void Point::Delete() {
    WindContent* doc = Globals::CurrentContent;

    if (ConstructedBy) {
        const ConstructionInfo& c = *ConstructedBy;
        // Whatever the code, a source that lists the point lets it go, so
        // that no shape keeps a deleted point among its constructed shapes.
        if (c.Shape) c.Shape->RemoveConstructedShape(this);
        switch (c.Oper) {
        case ConstructionCode::Image:
            if (Transformation* t = c.TransformationAt(0)) t->removeconstructioninfos(this);
            break;
        case ConstructionCode::FixedPoint:
            if (Transformation* t = c.TransformationAt(0); t && t->FixPt == this) t->FixPt = nullptr;
            break;
        case ConstructionCode::Merge:
            if (!c.Shape) {
                if (Shape* a = c.ShapeAt(0)) a->RemoveConstructedShape(this);
                if (Shape* b = c.ShapeAt(2)) b->RemoveConstructedShape(this);
            }
            break;
        default:
            break;
        }
        ConstructedBy.reset();
        if (doc) doc->NoteTidyCandidate(this);
    }

    if (MacConstructedby && doc) {
        for (std::int64_t n : MacConstructedby->RealInit) {
            // An identifier that names no shape any more is passed over.
            Shape* s = doc->TheObjects.GetShape(n);
            if (!s) continue;
            auto& l = s->EditRare().MacConstructedShapes;
            for (auto it = l.begin(); it != l.end(); ++it)
                if (*it == this) {
                    l.erase(it);
                    break;
                }
        }
    }

    if (tsfi() && doc)
        for (std::int64_t i = tsfi()->count() - 1; i >= 0; --i)
            if (Transformation* t = tsfi()->item(i)) doc->TheTransfos.RemoveObject(t);

    if (conditioned())
        for (std::int64_t i = 0; i < conditioned()->count(); ++i)
            if (Shape* s = conditioned()->item(i)) s->conditionedby = nullptr;

    if (conditionedby && conditionedby->conditioned()) conditionedby->EditRare().conditioned.edit().RemoveObject(this);

    if (forme > 0) {
        if (forme == 2)
            if (std::shared_ptr<Intersec> rec = GetInter()) rec->Removepoint(this);
        for (std::int64_t i = (PointSur() ? PointSur()->count() : 0) - 1; i >= 0; --i) {
            if (i >= PointSur()->count()) continue;
            RemovePointSur(PointSur()->item(i));
        }
    }

    if (isolated()) {
        RemoveFromFigure();
        if (doc) doc->removeobject(this);
    }
}
