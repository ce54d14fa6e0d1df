#include "shapes/Arc.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/XmlNames.h"
#include "geometry/BiBPoint.h"
#include "geometry/GlobalGeometry.h"
#include "geometry/Matrix.h"
#include "geometry/TriBPoint.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/LabList.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/StepPromises.h"
#include "platform/CurveShape.h"
#include "platform/Graphics.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "render/Etiq.h"
#include "render/NSkull.h"
#include "shapes/ConstrainedGeometry.h"
#include "transform/RetTimer.h"

Arc::Arc(ObjectsList& list, Point* centre, Point* start, Point* end) : Circle(list, {centre, start, end}) {
    narcs = 1;
}

Arc::Arc(ObjectsList& list, const BasicPoint& p) : Circle(list, 3, p), made_(Made::AtPosition), at_(p) {
    Liberte = 5;
    narcs = 1;
}

Arc::Arc(ObjectsList& list, Arc* source, const BasicPoint& v)
    : Circle(list, source), made_(Made::Copy), source_(source), at_(v) {}

Arc::Arc(ObjectsList& list, FromElement tag) : Circle(list, tag), made_(Made::Read) {}

void Arc::MarkCurvedSide() {
    if (!coord || coord->Tab.size() < 3) return;
    if (coord->curved.size() < 3) coord->curved.resize(3, 0);
    if (coord->centres.size() < 3) coord->centres.resize(3);
    coord->curved[1] = 1;
    coord->centres[1] = coord->Tab[0];
}

void Arc::Init() {
    Circle::Init();
    switch (made_) {
    case Made::OnPoints:
        fam = 5;
        forme = 1;
        Liberte = 5;
        MarkCurvedSide();
        computeradius();
        computearcangle();
        drapori = true;
        EndConstruction();
        if (coord && coord->Tab.size() >= 3) coord->CreateExtreAndCtrlPoints(Ori);
        if (!Points.empty() && Points[0]) createskull(Points[0]->Bpt);
        break;
    case Made::AtPosition:
        createskull(at_);
        break;
    case Made::Copy: {
        Arc* source = source_;
        source_ = nullptr;
        if (!source) break;
        // Its three vertices given, as its reading gives them.
        ncpts = 3;
        narcs = 1;
        ArcAngle = source->ArcAngle;
        endangle = source->endangle;
        startangle = source->startangle;
        drapori = source->drapori;
        Ori = source->Ori;
        PasteCtrlExe(source);
        // The drawing starts where the copy goes; each paint places it again.
        const std::optional<BasicPoint> c = source->GetGravityCenter();
        createskull(c ? *c + at_ : at_);
        Liberte = 5;
        Move(Translationmatrix(at_));
        break;
    }
    case Made::Read:
        break;
    }
}

void Arc::XMLRead(const XmlElement& element) {
    Circle::XMLRead(element);
    ncpts = 3;
    narcs = 1;
    Liberte = 5;
    drapori = true;
    if (!coord || coord->Tab.size() < 3 || Points.size() < 3)
        throw std::invalid_argument("an arc element does not give its three vertices");
    MarkCurvedSide();
    createskull(coord->Tab[0]);
    // The polar angles of the ends as read, so that a point placed on the
    // arc by its parameter and the arc written again both have them.
    startangle = coord->startangle();
    endangle = coord->endangle();
    ArcAngle = computeangle(coord->Tab[2]);
    if (nsk) nsk->Scale(1);
    coord->CreateExtreAndCtrlPoints(Ori);
}

bool Arc::IsKindOf(ShapeKind k) const { return k == ShapeKind::Arc || Circle::IsKindOf(k); }

double Arc::computeangle(const BasicPoint& p) {
    if (!coord || coord->Tab.size() < 2) return 0;
    return coord->computeangle(p, Ori);
}

bool Arc::Inside(const BasicPoint& p) { return std::abs(computeangle(p)) <= std::abs(ArcAngle); }

bool Arc::OnOutline(const BasicPoint& p, bool crossing) {
    if (!Circle::OnOutline(p, crossing)) return false;
    if (!coord || coord->Tab.size() < 3 || (Ori != 1 && Ori != -1)) return true;
    // Measured afresh: the opening as last measured may be a rule behind.
    if (std::abs(coord->computeangle(p, Ori)) <= std::abs(coord->computeangle(coord->Tab[2], Ori))) return true;
    const double r = coord->Tab[0].Distance(coord->Tab[1]);
    const double near = std::min(p.Distance(coord->Tab[1]), p.Distance(coord->Tab[2]));
    return near <= StepPromises::kTolerance * (1 + r + coord->Tab[0].norme());
}

std::int64_t Arc::PointOnSide(const BasicPoint& p) { return Inside(p) ? Circle::PointOnSide(p) : -1; }

bool Arc::pInShape(const BasicPoint& p) { return PointOnSide(p) == 0; }

bool Arc::MarksAngle() const {
    if (Points.size() < 3 || !Points[0]) return false;
    for (std::size_t i : {std::size_t{1}, std::size_t{2}}) {
        const ConstructionInfo* c = Points[i] ? Points[i]->ConstructedBy.get() : nullptr;
        if (!c || c->Oper != ConstructionCode::DivisionPoint || c->ShapeAt(0) != Points[0]) return false;
    }
    return true;
}

void Arc::computearcangle() {
    if (!coord || coord->Tab.size() < 3) return;
    startangle = coord->startangle();
    endangle = coord->endangle();
    if (!drapori) Ori = coord->orientation();
    // An angle's mark spans the angle, whichever side of its vertex the
    // sides turn to: its sense follows its ends.
    if (MarksAngle())
        if (const std::int64_t o = coord->orientation(); o != 0) Ori = o;
    // The polar angles as they are, not the opening: rays at 6.2 and 0.1
    // freeze the orientation.
    if (std::abs(endangle - startangle) > 0.4 && Ori != 0) drapori = true;
    ArcAngle = computeangle(coord->Tab[2]);
}

void Arc::ConstructShape() {
    Shape::ConstructShape();
    computeradius();
    computearcangle();
}

std::optional<BasicPoint> Arc::ArcComputeFirstIntersect(Shape* target) {
    if (!target || Points.size() < 3 || !Points[0] || !Points[1] || !Points[2]) return std::nullopt;
    BasicPoint O0, O1, O2, N0, N1, N2;
    epnp(O0, O1, O2, N0, N1, N2);
    Point* E = Points[2];
    if (E->forme != 1) return std::nullopt;
    const std::int64_t s = E->Numside().empty() ? -1 : E->Numside()[0];
    Figure* F = E->GetSousFigure(Fig);
    const BiBPoint K(Points[0]->Bpt, Points[1]->Bpt);
    BiBPoint::Crossings C{std::nullopt, std::nullopt};
    BasicPoint f, h;
    if (target->IsKindOf(ShapeKind::Droite) || target->IsKindOf(ShapeKind::Lacet)) {
        if (const std::optional<BiBPoint> side = target->GetBibSide(s)) {
            if (side->nextre == 0)
                side->BibDroiteInterCercle(K, C, f, h);
            else if (side->nextre == 1)
                side->BibDemiDroiteInterCercle(K, C, f, h);
            else if (side->nextre == 2)
                side->BibSegmentInterCercle(K, C, f, h);
        }
    } else if (target->IsKindOf(ShapeKind::Circle)) {
        if (target->Points.size() < 2 || !target->Points[0] || !target->Points[1]) return E->Bpt;
        const BiBPoint T(target->Points[0]->Bpt, target->Points[1]->Bpt);
        if (K.BibInterCercles(T, C, f, h) == 0) return E->Bpt;
    }
    for (std::size_t i = C.size(); i-- > 0;)
        if (!C[i]) C.erase(C.begin() + static_cast<std::ptrdiff_t>(i));
    if (C.empty()) return E->Bpt;
    if (C.size() == 1) {
        // The crossing nearer where the end was may have left a segment or
        // a half-line past its end: the one left is the far one, which the
        // end would jump to.  It stays, and the step fails.
        if (target->IsKindOf(ShapeKind::Droite) || target->IsKindOf(ShapeKind::Lacet))
            if (const std::optional<BiBPoint> side = target->GetBibSide(s); side && side->nextre != 0) {
                BiBPoint::Crossings L{std::nullopt, std::nullopt};
                BasicPoint lf, lh;
                side->BibDroiteInterCercle(K, L, lf, lh);
                if (L[0] && L[1]) {
                    const BasicPoint& nearer = O2.Distance(*L[0]) <= O2.Distance(*L[1]) ? *L[0] : *L[1];
                    if (nearer.Distance(*C[0]) > 1e-9 * (1 + nearer.norme())) return E->Bpt;
                }
            }
        return C[0];
    }
    // The end takes the crossing nearer where it was, or a small move would
    // throw it onto the other one; the turn from the start decides only
    // between two about as near.
    const bool putBack = F && F->replacerpoint(E);
    const double d0 = O2.Distance(*C[0]), d1 = O2.Distance(*C[1]);
    if (putBack && std::abs(d0 - d1) < 0.01) {
        const BasicPoint& c = Points[0]->Bpt;
        const BasicPoint& a = Points[1]->Bpt;
        const double a0 = Globals::amplitude(a, c, *C[0]);
        const double a1 = Globals::amplitude(a, c, *C[1]);
        if (Ori > 0) return a0 <= a1 ? C[0] : C[1];
        return a0 > a1 ? C[0] : C[1];
    }
    return d1 < d0 ? C[1] : C[0];
}

void Arc::Positionner(Point* p) {
    if (!p || Points.size() < 3 || !Points[0] || !Points[1] || !Points[2]) return;
    const BasicPoint& c = Points[0]->Bpt;
    if (p->Bpt.Distance(c) < 0.01) return;
    const std::int64_t k = p->PointSur() ? p->PointSur()->GetPosition(this) : -1;
    const bool recorded = k >= 0 && static_cast<std::size_t>(k) < p->Numside().size() &&
                          static_cast<std::size_t>(k) < p->location().size();
    const double a = computeangle(p->Bpt);
    if (recorded) p->EditRare().Numside[static_cast<std::size_t>(k)] = 0;
    if (Inside(p->Bpt)) {
        p->MoveTo(p->Bpt.projection(c, GetRadius()));
        // An arc of no opening has only its start.
        if (recorded) p->EditRare().location[static_cast<std::size_t>(k)] = ArcAngle == 0 ? 0 : a / ArcAngle;
    } else {
        const BasicPoint start = Points[1]->Bpt;
        const BasicPoint end = Points[2]->Bpt;
        const bool atStart = p->Bpt.Distance(start) < p->Bpt.Distance(end);
        p->MoveTo(atStart ? start : end);
        // The parameter says the same end, so that placing the point by it
        // keeps it there.
        if (recorded) p->EditRare().location[static_cast<std::size_t>(k)] = atStart ? 0 : 1;
    }
    SetPoint(p);
}

bool Arc::OpeningTurned() {
    if (!coord || Points.size() < 3 || !Points[0] || !Points[1] || !Points[2]) return false;
    BasicPoint O0 = Points[0]->Bpt, O1 = Points[1]->Bpt, O2 = Points[2]->Bpt, N0, N1, N2;
    epnp(O0, O1, O2, N0, N1, N2);
    // An angle's mark takes its sense from its ends at each measure: its
    // opening stays under half a turn, and its sense before is not known.
    if (O1.Distance(O0) < 0.01 || O2.Distance(O0) < 0.01 || MarksAngle()) return false;
    const double before = coord->Normalize(Globals::Getangle(O0, O2) - Globals::Getangle(O0, O1), Ori);
    return std::abs(ArcAngle - before) > M_PI;
}

bool Arc::FollowAcrossTheTurn(Point* p) {
    if (!p || Points.size() < 3 || !Points[0] || !Points[1] || !Points[2]) return true;
    BasicPoint O0 = Points[0]->Bpt, O1 = Points[1]->Bpt, O2 = Points[2]->Bpt, N0, N1, N2;
    epnp(O0, O1, O2, N0, N1, N2);
    const double moved = std::max({N0.Distance(O0), N1.Distance(O1), N2.Distance(O2)});
    const BasicPoint from = p->Bpt;
    Positionner(p);
    return p->Bpt.Distance(from) <= 2 * moved + 1e-9 * (1 + from.norme());
}

std::optional<BasicPoint> Arc::PositionAtLocation(std::int64_t, double r) {
    const std::optional<BasicPoint> c = GetGravityCenter();
    if (!c) return std::nullopt;
    const double t = startangle + ArcAngle * r;
    return *c + BasicPoint(std::cos(t), std::sin(t)) * GetRadius();
}

double Arc::aire() {
    const double r = GetRadius();
    return r * r * ArcAngle / 2;
}

bool Arc::check() {
    if (Invalid) return true;
    if (Points.size() < 3 || !Points[0] || !Points[1] || !Points[2]) return true;
    const BasicPoint& c = Points[0]->Bpt;
    const double r = c.Distance(Points[1]->Bpt);
    Point* E = Points[2];
    // A built end stays where its construction puts it; the arc is drawn to
    // its ray.
    if (E->ConstructedBy) return true;
    // normer leaves a vector of 0.01 or less as it is.
    E->MoveTo(c + (E->Bpt - c).normer() * r);
    if (E->PointSur() && E->PointSur()->count() > 0)
        if (Shape* s = E->PointSur()->item(0)) E->PutOn(s);
    return true;
}

void Arc::computeori() {
    updatecoord();
    if ((!drapori || MarksAngle()) && coord && coord->Tab.size() >= 3)
        if (const std::int64_t o = coord->orientation(); o != 0 || !drapori) Ori = o;
}

void Arc::createskull(const BasicPoint& p) { nsk = NewCircleSkull(p, this); }

void Arc::EndConstruction() {
    drapori = true;
    Circle::EndConstruction();
}

void Arc::Fixecoord(const BasicPoint& p, std::int64_t n) {
    if (n < 0 || n > 2) return;
    for (std::size_t i = static_cast<std::size_t>(n); i < Points.size() && i < 3; ++i)
        if (Points[i]) Points[i]->MoveTo(p);
    updatecoord();
    if (!coord || coord->Tab.size() < 3) return;
    if (n == 0) {
        ArcAngle = 0;
        MarkCurvedSide();
        coord->centres[1] = p;
    } else if (n == 1) {
        MarkCurvedSide();
        coord->CreateExtreAndCtrlPoints(Ori);
        computeradius();
        startangle = coord->startangle();
    } else {
        ConstructShape();
        updatecoord();
        coord->CreateExtreAndCtrlPoints(Ori);
    }
}

void Arc::FixeCouleurtrait(std::int64_t, const Couleur& c) { Bordercolor = c; }

std::string Arc::GetType() { return XmlName("Arc"); }

Shape* Arc::Paste(ObjectsList& list, const BasicPoint& v) { return list.make<Arc>(this, v); }

void Arc::UpdateShape() {
    updatecoord();
    computearcangle();
    computeradius();
    Circle::UpdateShape();
}

XmlElement Arc::XMLPutInContainer(XmlDocument& doc) {
    XmlElement e = Circle::XMLPutInContainer(doc);
    if (!e.IsNull()) {
        // The angles as the reader takes them, from the vertices written: a
        // step may have moved an end since the arc last measured it.
        const bool ends = Points.size() >= 3 && Points[0] && Points[1] && Points[2];
        e.SetAttribute("StartAngle", ends ? Globals::Getangle(Points[0]->Bpt, Points[1]->Bpt) : startangle);
        e.SetAttribute("EndAngle", ends ? Globals::Getangle(Points[0]->Bpt, Points[2]->Bpt) : endangle);
    }
    return e;
}

const BasicPoint& Arc::EndP() const {
    if (Points.size() < 3 || !Points[2]) throw std::out_of_range("Arc without its end point");
    return Points[2]->Bpt;
}

void Arc::updatecenter(Point* c, const BasicPoint& q) {
    if (!c || Points.size() < 3 || !Points[1] || !Points[2]) return;
    const BasicPoint& a = Points[1]->Bpt;
    const BasicPoint& b = Points[2]->Bpt;
    const BasicPoint m = (a + b) / 2;
    const BasicPoint n = (a - b).VecNorPerp();
    const Matrix P = OrthoProjectionMatrix(m, m + n);
    if (!P.Null()) c->MoveTo(P * q);
    computearcangle();
    computeradius();
}

void Arc::paint(Graphics& g) {
    if (std::abs(ArcAngle) < 0.01 || !nsk) return;
    if (!Globals::dret && coord && coord->Tab.size() >= 3) coord->CreateExtreAndCtrlPoints(Ori);
    nsk->update(*this);
    if (!SkullPlaced()) return;
    nsk->fixecouleurs(*this);
    nsk->fixeepaisseurs(*this);
    // The curves alone: an arc has no fill.
    for (int i = 0; i < nsk->Count(); ++i)
        if (CurveShape* c = nsk->Item(i)) g.DrawObject(*c, nsk->X(), nsk->Y());
    if (Hidden) return;
    if (Labs())
        for (std::int64_t i = 0; i < Labs()->count(); ++i)
            if (Etiq* e = Labs()->item(i)) e->Paint(g);
    if (Ti && !dynamic_cast<RetTimer*>(Globals::dret.get()) && Bordercolor) PaintTipOnArc(g, *Bordercolor);
}

void Arc::PaintTipOnArc(Graphics& g, const Couleur& c) {
    if (Points.size() < 3 || !Points[0] || !Points[1] || !Points[2]) return;
    const TriBPoint t(Points[0]->Bpt, Points[1]->Bpt, Points[2]->Bpt);
    const BasicPoint X = t.Subdiv(Ori, 2, 1);
    PaintOrientationTip(g, X, Points[0]->Bpt, c);
}

bool Arc::PromiseKept() {
    if (!constrained::HasVertices(*this, 3)) return true;
    // An angle's mark promises ends on its sides, which their construction
    // keeps; it is drawn to its end's ray on the circle of its start.
    if (MarksAngle()) return true;
    const BasicPoint& c = Points[0]->Bpt;
    return constrained::SameLength(Points[1]->Bpt - c, Points[2]->Bpt - c);
}
