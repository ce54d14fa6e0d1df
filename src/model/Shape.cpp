// The shape's data, constructors, attaching and finding points, vertex
// editing, copies, the skeleton and the links of the construction graph;
// its identity element; and the neutral answers of the operations its
// subclasses give.
#include "model/Shape.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Debug.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/TracedException.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "geometry/TriBPoint.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/DeformationKinds.h"
#include "model/Figure.h"
#include "model/Intersec.h"
#include "model/LabList.h"
#include "model/MacConstructionInfo.h"
#include "model/ObjectsList.h"
#include "model/PlanIndex.h"
#include "model/Point.h"
#include "model/TransfosList.h"
#include "model/WalkGuard.h"
#include "platform/NumberText.h"
#include "platform/Platform.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "platform/XmlNodeList.h"
#include "render/CustomCanvas1.h"
#include "render/Etiq.h"
#include "render/NSkull.h"
#include "render/Tip.h"
#include "transform/Transformation.h"

namespace {

// v is a std::vector or a LazyVector of pointers.
template <class V>
void RemoveFirst(V& v, const void* e) {
    auto it = std::find(v.begin(), v.end(), e);
    if (it != v.end()) v.erase(it);
}

std::size_t Count(std::int64_t n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }

struct LabelWalk {};
struct LabelSizeWalk {};

}  // namespace

// --- Constructors

Shape::Shape() = default;

Shape::Shape(ObjectsList& list) {
    id = list.NewId();
    IDGroupe = -1;
    objects = &list;
    drapori = false;
    if (Globals::Config) Borderwidth = Globals::Config->Thickness;
    // Autos and the colours run in Init(); the first vertex takes the next
    // identifier now, as it follows the shape's own.
    Point* first = list.make<Point>(BasicPoint(0, 0));
    Points.push_back(first);
    SetPoint(first);
    plan = -1;
    pending_ = Pending::OneVertex;
}

Shape::Shape(ObjectsList& list, std::int64_t nc, std::int64_t n) { CommonConstructor(list, nc, n); }

void Shape::ResetTsfi() {
    if (rare_.p->tsfi) rare_.p->tsfi.edit() = TransfosList();
}

Shape::RareFields::RareFields() = default;
Shape::RareFields::~RareFields() = default;
Shape::RareFields Shape::kNoRareFields;

void Shape::MakeRare() { rare_.p = new RareFields(); }

void Shape::CommonConstructor(ObjectsList& list, std::int64_t nc, std::int64_t n) {
    if (id == 0) id = list.NewId();
    objects = &list;
    ncpts = nc;
    npts = n;
    IDGroupe = -1;
    if (Globals::Config) Borderwidth = Globals::Config->Thickness;
    plan = -1;
    pending_ = Pending::Common;
}

Shape::Shape(ObjectsList& list, Shape* model) : Shape(list) {
    pending_ = Pending::Copy;
    model_ = model;
}

Shape::Shape(const Shape& source, const Matrix& m) {
    npts = source.npts;
    // Applying a null map throws std::logic_error: the image cannot be made.
    const std::size_t n = std::min(Count(npts), source.Points.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto& owned = EditRare().ownedPoints;
        owned.push_back(std::make_unique<Point>(m * source.Points[i]->Bpt));
        Points.push_back(owned.back().get());
    }
}

Shape::Shape(ObjectsList& list, FromElement) { objects = &list; }

Point* Shape::OwnPoint(std::unique_ptr<Point> p) {
    auto& owned = EditRare().ownedPoints;
    owned.push_back(std::move(p));
    return owned.back().get();
}

Shape::~Shape() = default;

void Shape::Init() {
    const Pending step = pending_;
    pending_ = Pending::None;
    const Configuration* config = Globals::Config.get();
    switch (step) {
    case Pending::None:
        return;
    case Pending::OneVertex:
    case Pending::Copy:
        Autos();
        if (config) {
            FixeCouleurtrait(config->Bordercolor, config->Border);
            FixeCouleurFond(config->Fillcolor, config->Fill);
        }
        Border = 100;
        Fill = 0;
        break;
    case Pending::Common:
        Autos();
        if (!std && config) {
            FixeCouleurtrait(config->Bordercolor, config->Border);
            FixeCouleurFond(config->Fillcolor, 0);
        }
        break;
    }
    if (step != Pending::Copy || !model_) return;

    // The copy of a model.
    Shape* model = model_;
    model_ = nullptr;
    npts = model->npts;
    ncpts = model->ncpts;
    fam = model->fam;
    forme = model->forme;
    narcs = model->narcs;
    // An image or a shape a macro built holds the standard kind by its
    // record, which the copy does not carry: the copy takes its class's,
    // as it is read back.
    Auto = model->Auto;
    if (Auto == DeformationKind::Standard) Autos();
    if (model->ConstructedBy && model->ConstructedBy->Oper == ConstructionCode::Cut) GivenPointsAsRead();
    if (HasRare()) EditRare().Labs.reset();
    InitConstruction();
    std::size_t sides = 0;
    if (model->IsKindOf(ShapeKind::Cube))
        sides = 12;
    else if (model->IsKindOf(ShapeKind::Lacet))
        sides = Count(npts);
    sides = std::min(sides, model->colcotes.size());
    if (colcotes.size() < sides) colcotes.resize(sides);
    for (std::size_t i = 0; i < sides; ++i) colcotes[i] = model->colcotes[i];
    Border = model->Border;
    Borderwidth = model->Borderwidth;
    Bordercolor = model->Bordercolor;
    if (auto c = model->GetFillColor())
        FixeCouleurFond(*c, model->Fill);
    else
        Fill = model->Fill;
    Ti = model->Ti;
    std = model->std;
    Ori = model->Ori;
    Hidden = model->Hidden;
    const std::size_t n = std::min({Count(npts), Points.size(), model->Points.size()});
    for (std::size_t j = 0; j < n; ++j) {
        Point* mine = Points[j];
        const Point* theirs = model->Points[j];
        mine->Borderwidth = theirs->Borderwidth;
        mine->MoveTo(theirs->Bpt);
        mine->Hidden = theirs->Hidden;
    }
    updatecoord();
    plan = -1;
}

bool Shape::IsKindOf(ShapeKind) const { return false; }

std::uint8_t Shape::KeptKinds() const {
    if (!(keptKinds_ & kKindsRead)) {
        keptKinds_ = kKindsRead;
        if (IsKindOf(ShapeKind::Circle) || IsKindOf(ShapeKind::DSect)) keptKinds_ |= kRoundKind;
        if (IsKindOf(ShapeKind::Supphom)) keptKinds_ |= kSupphomKind;
        if (IsKindOf(ShapeKind::TriangRect)) keptKinds_ |= kTriangRectKind;
        if (IsKindOf(ShapeKind::TriangIso)) keptKinds_ |= kTriangIsoKind;
        if (IsKindOf(ShapeKind::Circle)) keptKinds_ |= kCircleKind;
        if (IsKindOf(ShapeKind::Arc)) keptKinds_ |= kArcKind;
        if (IsKindOf(ShapeKind::Lacet)) keptKinds_ |= kLacetKind;
    }
    return keptKinds_;
}
std::int64_t Shape::DroiteKind() const { return -1; }
std::vector<double>* Shape::StdAngles() { return nullptr; }
void Shape::UpdateCube(std::int64_t, double) {}
void Shape::Positionner(Point* p) { SetPoint(p); }
std::optional<BasicPoint> Shape::PositionAtLocation(std::int64_t, double) { return std::nullopt; }

// --- Attaching and finding points

void Shape::SetPoint(Point* p) {
    if (!p) return;
    // A shape's points list it among their parents: a point that takes it
    // as a new parent is not among them yet, and is added without a search
    // of the points, which would make a polygon's reading quadratic.
    const std::size_t before = p->parents.size();
    p->setParent(this);
    if (p->parents.size() > before && p->parents.back() == this)
        Childs.push_back(p);
    else
        SetChild(p);
}

void Shape::SetChild(Shape* p) {
    if (!p) return;
    auto* point = dynamic_cast<Point*>(p);
    if (!point) {
        // Only points are attached to a shape.
        Debug trace;
        trace.setMethod("Shape", "SetChild");
        trace.setVariable("p", p);
        throw TracedException("only a point can be attached to a shape" + trace.getString());
    }
    if (std::find(Childs.begin(), Childs.end(), point) == Childs.end()) Childs.push_back(point);
}

void Shape::RemoveChild(Shape* p) {
    if (!p) return;
    if (!dynamic_cast<Point*>(p)) {
        // Only points are attached to a shape, so only they are taken off.
        Debug trace;
        trace.setMethod("Shape", "RemoveChild");
        trace.setVariable("p", p);
        throw TracedException("only a point can be taken off a shape" + trace.getString());
    }
    RemoveFirst(Childs, p);
}

std::int64_t Shape::GetIndexPoint(Point* p) {
    for (std::size_t i = 0; i < Points.size(); ++i)
        if (Points[i] == p) return static_cast<std::int64_t>(i);
    return -1;
}

// The position must be the vertex's own: a point's position object is its
// Bpt member, so the test compares addresses.  A copy of a vertex's
// coordinates is no vertex's position and answers -1.
std::int64_t Shape::GetIndexPoint(const BasicPoint& b) {
    const std::size_t n = std::min(Count(npts), Points.size());
    for (std::size_t i = 0; i < n; ++i)
        if (&Points[i]->Bpt == &b) return static_cast<std::int64_t>(i);
    return -1;
}

std::int64_t Shape::GetIndexPointOn(Point* p) {
    for (std::size_t i = Count(npts); i < Childs.size(); ++i)
        if (Childs[i] == p) return static_cast<std::int64_t>(i);
    return -1;
}

std::int64_t Shape::GetIndex(Point* p) {
    const std::int64_t i = GetIndexPoint(p);
    return i != -1 ? i : GetIndexPointOn(p);
}

// --- Vertex editing

void Shape::InsertPoint(std::int64_t i, Point* p) {
    // An index outside the arrays is refused rather than written past them.
    if (!p || i < 0 || i > static_cast<std::int64_t>(Points.size()) ||
        i > static_cast<std::int64_t>(Childs.size()))
        return;
    Points.insert(Points.begin() + i, p);
    Childs.insert(Childs.begin() + i, p);
    ++vertexEdits_;
    p->setParent(this);
    ++npts;
    if (nsk) nsk->InsertPoint(p->Bpt, i);
}

void Shape::RemovePoint(Point* p) {
    if (!p) return;
    RemoveChild(p);
    p->RemoveParent(this);
}

void Shape::RemovePoint(std::int64_t i) {
    if (i < 0 || i >= static_cast<std::int64_t>(Points.size())) return;
    RemovePoint(Points[static_cast<std::size_t>(i)]);
    Points.erase(Points.begin() + i);
    ++vertexEdits_;
    --npts;
    if (nsk) nsk->removepoint(i);
}

void Shape::addpoint(const BasicPoint&) {}

void Shape::SubstitutePoint(Point* p, Point* q) {
    if (p == q) return;
    if (GetIndexPoint(q) != -1) {
        // A vertex that stands twice is replaced at each of its places: one
        // left behind would name a point that left the shape's figure.  The
        // ends of a whole triple are two places on purpose: one goes.
        const bool triple = dynamic_cast<TriBPoint*>(coord.get()) != nullptr;
        for (std::size_t k = 0, replaced = 0; k < Points.size() && !(triple && replaced > 0); ++k) {
            if (Points[k] != q) continue;
            ++replaced;
            Points[k] = p;
            if (k < Childs.size() && Childs[k] == q) Childs[k] = p;
            ++vertexEdits_;
            // The skeleton gives vertex k's position, p's now.
            if (p && coord && k < coord->Tab.size()) coord->Tab[k] = p->Bpt;
            // The ends of a triple are one point only while vertices 1 and 2 are.
            if (auto* t = dynamic_cast<TriBPoint*>(coord.get()); t && (k == 1 || k == 2))
                t->SameEnds = Points.size() > 2 && Points[1] && Points[1] == Points[2];
        }
        // A vertex held once among the children takes its new point there.
        if (const auto c = std::find(Childs.begin(), Childs.end(), q); !triple && c != Childs.end()) {
            if (std::find(Childs.begin(), Childs.end(), p) == Childs.end())
                *c = p;
            else
                Childs.erase(c);
        }
        if (p) p->setParent(this);
        if (q) q->RemoveParent(this);
        return;
    }
    // q is no vertex: it may be an end of a division built on this shape.
    for (Shape* c : ConstructedShapes) {
        if (!c || !c->ConstructedBy || c->ConstructedBy->Oper != ConstructionCode::DivisionPoint) continue;
        const std::int64_t t = c->ConstructedBy->IndexOf(q);
        if (t == 0 || t == 1) c->ConstructedBy->Data[static_cast<std::size_t>(t)] = static_cast<Shape*>(p);
    }
}

// --- The skeleton

// Each class of skeleton sizes its own curve entries: a pair two and six for
// its circle, a triple two and six for its arc, a plain skeleton two and six
// per arc side of the shape.
void Shape::createcoord() {
    if (npts == 2)
        coord = std::make_unique<BiBPoint>(*this);
    else if (npts == 3)
        coord = std::make_unique<TriBPoint>(*this);
    else
        coord = std::make_unique<nBpoint>(*this);
    ++vertexEdits_;
}

void Shape::CreateCurveData() {
    if (coord) coord->CreateExtreAndCtrlPoints(Ori);
}

void Shape::updatecoord() {
    if (!coord) {
        createcoord();
        return;
    }
    std::vector<BasicPoint>& tab = coord->Tab;
    if (const Point* self = ThisPoint()) {
        if (tab.empty())
            tab.push_back(self->Bpt);
        else
            tab[0] = self->Bpt;
        return;
    }
    const std::size_t n = std::min(Count(npts), Points.size());
    // A skeleton left short by a vertex insertion grows rather than being
    // written past its end.
    const std::size_t written = std::min(n, tab.size());
    for (std::size_t i = 0; i < written; ++i) tab[i] = Points[i]->Bpt;
    for (std::size_t i = written; i < n; ++i) tab.push_back(Points[i]->Bpt);
}

void Shape::FollowVertex(const Point& p, VertexSlot& slot) {
    if (!coord) return;
    std::vector<BasicPoint>& tab = coord->Tab;
    const std::size_t n = std::min(Count(npts), Points.size());
    auto put = [&](std::size_t k) {
        if (k < tab.size()) tab[k] = p.Bpt;
    };
    if (slot.shape == this && slot.edits == vertexEdits_) {
        if (slot.index < 0) return;
        const auto k = static_cast<std::size_t>(slot.index);
        if (k < n && Points[k] == &p) {
            put(k);
            if (slot.repeated)
                for (std::size_t j = k + 1; j < n; ++j)
                    if (Points[j] == &p) put(j);
            return;
        }
    }
    // Not known yet, or Points changed under the slot: search once.
    slot = VertexSlot{this, vertexEdits_, -1, false};
    for (std::size_t j = 0; j < n; ++j) {
        if (Points[j] != &p) continue;
        put(j);
        if (slot.index < 0)
            slot.index = static_cast<std::int64_t>(j);
        else
            slot.repeated = true;
    }
}

nBpoint* Shape::GetCoord() {
    updatecoord();
    return coord.get();
}

std::unique_ptr<nBpoint> Shape::NewCoord(Shape*) { return nullptr; }
void Shape::initcolcotes() {}
void Shape::InitCurvesOrders() {}


void Shape::Fixecoord(const BasicPoint& p, std::int64_t n) {
    if (n < 0) return;
    if (n == ncpts - 1) {
        if (n < static_cast<std::int64_t>(Points.size())) Points[static_cast<std::size_t>(n)]->MoveTo(p);
        ConstructShape();
    } else if (n < ncpts - 1) {
        const std::size_t last = std::min(Count(npts), Points.size());
        for (std::size_t i = static_cast<std::size_t>(n); i < last; ++i) Points[i]->MoveTo(p);
        updatecoord();
    }
}

void Shape::ConstructShape() {
    if (!coord) createcoord();
    const std::size_t n = std::min({Count(ncpts), Points.size(), coord->Tab.size()});
    for (std::size_t i = 0; i < n; ++i) coord->Tab[i] = Points[i]->Bpt;
    if (fam > 1) {
        coord->ConstructShape(fam, forme);
        repositionnerpoints();
    }
}

// --- Construction links

void Shape::SetConstructedBy(Shape* source, std::int64_t oper) {
    // The same source keeps this shape where it stands in its list: the
    // list's order is written, and a record read twice must not move it.
    const bool listed = source && (oper != ConstructionCode::Merge || source->IsKindOf(ShapeKind::Point));
    if (ConstructedBy && ConstructedBy->Shape && !(listed && ConstructedBy->Shape == source))
        ConstructedBy->Shape->RemoveConstructedShape(this);
    ConstructedBy = std::make_unique<ConstructionInfo>(source, oper);
    if (source) {
        if (listed) source->AddConstructedShape(this);
        return;
    }
    // Only a merged shape has no source; the record stays as stored.
    if (oper == ConstructionCode::Merge) return;
    Debug trace;
    trace.setMethod("Shape", "SetConstructedBy");
    trace.setVariable("source", source);
    trace.setVariable("oper", oper);
    throw TracedException("a construction record without its source shape" + trace.getString());
}

void Shape::AddConstructedShape(Shape* s) {
    if (std::find(ConstructedShapes.begin(), ConstructedShapes.end(), s) == ConstructedShapes.end())
        ConstructedShapes.push_back(s);
}

void Shape::RemoveConstructedShape(Shape* s) { RemoveFirst(ConstructedShapes, s); }

void Shape::ReplaceConstructedShape(Shape* old, Shape* now) {
    const auto at = std::find(ConstructedShapes.begin(), ConstructedShapes.end(), old);
    if (std::find(ConstructedShapes.begin(), ConstructedShapes.end(), now) != ConstructedShapes.end())
        RemoveConstructedShape(old);
    else if (at == ConstructedShapes.end())
        ConstructedShapes.push_back(now);
    else
        *at = now;
}

void Shape::AddMacConstructedShape(Shape* s) {
    if (std::find(MacConstructedShapes().begin(), MacConstructedShapes().end(), s) ==
        MacConstructedShapes().end())
        EditRare().MacConstructedShapes.push_back(s);
}

// --- Drawing attributes

void Shape::FixeCouleurFond(const Couleur& c, std::int64_t o) {
    Fillcolor = c;
    Fill = o;
}

void Shape::FixeCouleurtrait(const Couleur& c, std::int64_t o) {
    Bordercolor = c;
    Border = o;
}

std::optional<Couleur> Shape::GetFillColor() { return Fillcolor; }
std::optional<Couleur> Shape::GetBorderColor() { return Bordercolor; }

namespace {

bool Recording() {
    const WindContent* doc = Globals::CurrentContent;
    return doc && doc->MacroCreation;
}

}  // namespace

// --- The shape's identity element

XmlElement Shape::XMLPutIdINContainer(XmlDocument& doc) {
    XmlElement e = doc.CreateElement(XmlName("Form"));
    e.SetAttribute("Id", id);
    e.SetAttribute("Type", GetType());
    e.SetAttribute(XmlName("NrFam"), fam);
    e.SetAttribute(XmlName("NrForm"), forme);
    if (fam != 0) {
        e.SetAttribute(XmlName("Npts"), npts);
        e.SetAttribute(XmlName("Ncpts"), ncpts);
        e.SetAttribute(XmlName("Ori"), Ori);
    }
    if (nonpointed) e.SetAttribute("NonPointed", "1");
    if (conditionedby) e.SetAttribute("Condby", conditionedby->id);
    if (Ti) e.SetAttribute("TiP", "1");
    if (Recording()) return e;
    e.SetAttribute("Auto", Auto);
    e.SetAttribute(XmlName("IdGroupe"), IDGroupe);
    plan = -1;
    if (const std::optional<std::int64_t> known = planindex::Find(id))
        plan = *known;
    else if (const WindContent* d = Globals::CurrentContent)
        for (std::size_t i = 0; i < d->plans.size(); ++i)
            if (d->plans[i] == id) {
                plan = static_cast<std::int64_t>(i);
                break;
            }
    e.SetAttribute("Plan", plan);
    e.SetAttribute("Standard", std ? "1" : "0");
    return e;
}

// --- Selection, highlight, visibility, labels, painting

void Shape::doSelect() { selected = true; }

void Shape::doUnselect() {
    selected = false;
    for (Point* p : Childs)
        if (p) p->doUnselect();
}

void Shape::Show() { Hidden = false; }
void Shape::Hide() { Hidden = true; }

void Shape::enabletoupdatelabel() {
    // The walk follows construction links, which a document may close into
    // a cycle: each shape is visited once per call from outside.
    WalkGuard<LabelWalk> walk(this);
    if (!walk.First()) return;
    labupdated = false;
    for (Point* p : Childs)
        if (p) p->enabletoupdatelabel();
    for (Shape* s : ConstructedShapes)
        if (s) s->enabletoupdatelabel();
}

void Shape::updatelabel(double x) {
    WalkGuard<LabelSizeWalk> walk(this);
    if (!walk.First() || labupdated) return;
    if (Labs())
        for (std::int64_t i = 0; i < Labs()->count(); ++i) {
            Etiq* e = Labs()->item(i);
            if (!e) continue;
            e->SetSize(std::round(e->TextSize() * x));
            e->SetPosition();
            e->correction = e->correction * x;
        }
    labupdated = true;
    // A point's own points are not its labels' business; what is built
    // from it is.
    if (!IsKindOf(ShapeKind::Point))
        for (Point* p : Childs)
            if (p) p->updatelabel(x);
    for (Shape* s : ConstructedShapes)
        if (s) s->updatelabel(x);
}

void Shape::enablemodify() {
    for (Point* p : Childs)
        if (p) p->enablemodify();
}

void Shape::PaintAll(Graphics& g) {
    if (!Invalid && !deleted && !Hidden) paint(g);
    auto paintTsf = [&g](Shape* s) {
        if (!s->tsfi()) return;
        for (std::int64_t i = 0; i < s->tsfi()->count(); ++i)
            if (Transformation* t = s->tsfi()->item(i)) t->Paint(g);
    };
    if (!Hidden) paintTsf(this);
    const std::size_t from = nonpointed ? static_cast<std::size_t>(std::max<std::int64_t>(npts, 0)) : 0;
    for (std::size_t i = from; i < Childs.size(); ++i) {
        Point* p = Childs[i];
        if (!p) continue;
        p->paint(g);
        paintTsf(p);
    }
}

Shape* Shape::SelectShape(const BasicPoint& p) {
    for (Point* c : Childs)
        if (c && !c->Hidden)
            if (Shape* s = c->SelectShape(p)) return s;
    for (Shape* s : ConstructedShapes)
        if (s && s->centerordivpoint())
            if (Shape* found = s->SelectShape(p)) return found;
    return pInShape(p) ? this : nullptr;
}

// --- Construction graph queries

bool Shape::duplicateorcut() {
    return ConstructedBy && (ConstructedBy->Oper == ConstructionCode::Duplicate ||
                             ConstructedBy->Oper == ConstructionCode::Cut);
}

Shape* Shape::predecesseur() { return duplicateorcut() ? ConstructedBy->Shape : nullptr; }

// --- Neutral answers

void Shape::createskull() {}
void Shape::FixeCouleurtrait(std::int64_t, const Couleur&) {}
void Shape::Flecher() {}
std::int64_t Shape::GridMagnetism(BasicPoint&, Point*&) { return 0; }
std::string Shape::makedefeps() { return std::string(); }
void Shape::Paintside(Graphics&, std::int64_t, double, const Couleur&) {}
nBpoint* Shape::ClippedOutline() { return nullptr; }
void Shape::ToEps(TextOutputStream&) {}
void Shape::XMLReadInfoArcs(const XmlElement&) {}

// The rule for three moved vertices of a quadrilateral: none in general.
std::optional<Matrix> Shape::Modifier3(Point*, Point*, Point*) { return std::nullopt; }

// The maps of a constructed parallel or perpendicular line: none until the
// line gives its own.
std::optional<Matrix> Shape::prppupdate0() { return std::nullopt; }
std::optional<Matrix> Shape::prppupdate1() { return std::nullopt; }
std::optional<Matrix> Shape::prppupdate2() { return std::nullopt; }

// A trapezoid's rules move its other vertices; a shape without them moves
// nothing and answers its own check.
bool Shape::trapupdate1(Point*) { return check(); }
bool Shape::trapupdate2(Point*, Point*) { return check(); }
bool Shape::trapupdate3(Point*, Point*, Point*) { return check(); }

// Division points of a circle are placed by the circle class.
void Shape::UpdatePtsConsted() {}
