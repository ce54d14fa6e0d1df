/*
 * Models a sector as the region between two half-lines that leave vertex 0 through vertices 1 and
 * 2, and handles its construction, copying, hit tests and writing to XML. The constructors only
 * note which start was asked for, and Init then finishes that work. The true vertices stay in
 * coord, while Computeextre derives from them a second outline, skullcoord, whose ends are pushed
 * out to suit the canvas. Code that changes coord therefore has to run Computeextre afterwards, as
 * reading, construction and coordinate updates do here. The orientation is recomputed until
 * drapori freezes it.
 */
#include "shapes/Secteur.h"

#include <cmath>

#include "app/Configuration.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "geometry/BiBPoint.h"
#include "geometry/GlobalGeometry.h"
#include "geometry/Matrix.h"
#include "model/DeformationKinds.h"
#include "model/Figure.h"
#include "model/LabList.h"
#include "model/DocumentRead.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "platform/CurveShape.h"
#include "platform/NumberText.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "render/Couleur.h"
#include "render/CustomCanvas1.h"
#include "render/Etiq.h"
#include "render/LSkull.h"
#include "shapes/Droite.h"

namespace {
constexpr double kTwoPi = 6.28318530717958647692;
}

Secteur::Secteur(ObjectsList& list) : DSect(list) {}

Secteur::Secteur(ObjectsList& list, const BasicPoint& p) : DSect(list, p), making_(Making::FromPosition) {}

Secteur::Secteur(ObjectsList& list, Secteur* src, const BasicPoint& v)
    : DSect(list, src, v), making_(Making::Copy), source_(src), shift_(v) {}

Secteur::Secteur(ObjectsList& list, FromElement tag) : DSect(list, tag) {}

Secteur::Secteur(const Shape& source, const Matrix& m) : DSect(source, m) {}

void Secteur::Init() {
    DSect::Init();
    // The pending step is taken and cleared before it is acted on, so a second Init finds None and
    // does not reset the sector again.
    const Making step = making_;
    making_ = Making::None;
    if (step == Making::FromPosition) {
        Auto = DeformationKind::Affine;
    } else if (step == Making::Copy) {
        // A copy freezes its orientation afresh.
        drapori = false;
        ArcAngle = 0;
        radius = 0;
        startangle = 0;
        endangle = 0;
        ncpts = 3;
        source_ = nullptr;
        createskull();
        Computeextre();
    }
}

// The vertex count is known only once the base has read the element, so a refusal here leaves a
// partly read object.
void Secteur::XMLRead(const XmlElement& element) {
    DSect::XMLRead(element);
    // Its centre and both ends: with fewer, the sides it is written with
    // are one more than it reads back, and each open shifts their colours.
    if (npts < 3 || Points.size() < 3) throw DocumentReadError("a sector element does not give its three vertices");
    ncpts = 3;
    createskull();
    Computeextre();
}

bool Secteur::IsKindOf(ShapeKind k) const { return k == ShapeKind::Secteur || DSect::IsKindOf(k); }

// Works on copies of the two end vertices, so coord keeps the real positions. With fewer than
// three vertices the previous outline is left as it was.
void Secteur::Computeextre() {
    if (!coord || coord->Tab.size() < 3) return;
    const BasicPoint C = coord->Tab[0];
    BasicPoint A = coord->Tab[1];
    BasicPoint B = coord->Tab[2];
    // Ends within 0.01 of each other, or a missing canvas, give an outline through the vertices
    // themselves, with no lengthening.
    if (A.Distance(B) > 0.01 && Globals::can) {
        const CustomCanvas1& can = *Globals::can;
        auto push = [&](BasicPoint& V) {
            // A vertex on the centre gives the half-line no direction: it
            // is drawn unclipped.
            if (V == C) return;
            BiBPoint pair(C, V);
            double p = 0, q = 0;
            pair.Interscreen(p, q, can.csg, can.csd, can.cig, can.cid, can.MagneticDist);
            // Such a q gives no usable place on the line, so the end stays at its vertex.
            if (q < -9000 || !std::isfinite(q)) return;
            V = pair.BptOnBiBpt(1 + q);
        };
        push(A);
        push(B);
    }
    const TriBPoint t(C, A, B);
    skullcoord = std::make_unique<TriBPoint>(t, TriBPoint::SectorCopy{});
}

// Builds the outline on first demand and returns null if there are not yet three vertices. The
// sector keeps ownership, and the next Computeextre replaces the object, so the pointer must not
// be held across an update.
nBpoint* Secteur::ClippedOutline() {
    if (!skullcoord) Computeextre();
    return skullcoord.get();
}

void Secteur::computearcangle() {
    if (!drapori) DSect::computeori();
    // The angle tested is the one held before the line below recomputes it, so freezing lags by a
    // call. If a call raises it from 0 to 0.3, the next call still recomputes the orientation and
    // then sets drapori; the one after that leaves the orientation alone.
    if (std::fabs(ArcAngle) > 0.2 && Ori != 0) drapori = true;
    if (Sides() >= 3) ArcAngle = DSect::computeangle(Vertex(2));
}

void Secteur::UpdateShape() {
    Shape::UpdateShape();
    Computeextre();
    UpdateLinesBuilt();
}

void Secteur::UpdateUserCoord(const Matrix& M) {
    DSect::UpdateUserCoord(M);
    Computeextre();
}

// Moves vertex n and those after it to p, so vertices not yet placed follow the current one: with
// n = 1, vertices 1 and 2 both go to p and vertex 0 stays. An n of 3 or more moves nothing but
// still rebuilds the shape.
void Secteur::Fixecoord(const BasicPoint& p, std::int64_t n) {
    if (n < 0) return;
    for (std::size_t i = static_cast<std::size_t>(n); i < 3 && i < Points.size(); ++i) Points[i]->MoveTo(p);
    auto opaque = [this](int k) {
        if (nsk)
            if (CurveShape* c = nsk->Item(k)) c->Border(100);
    };
    if (n == 0) {
        ArcAngle = 0;
        SizeArcData();
        if (coord && coord->centres.size() > 1) coord->centres[1] = p;
        opaque(0);
    } else if (n == 1) {
        computeori();
        if (auto* t = dynamic_cast<TriBPoint*>(coord.get())) startangle = t->startangle();
        for (int k = 1; k <= 3; ++k) opaque(k);
    } else if (n == 2) {
        opaque(4);
    }
    DSect::ConstructShape();
    updatecoord();
    // Reads coord, so it has to follow updatecoord.
    Computeextre();
    BuildArcs();
}

// Item numbers matter to Fixecoord, which gives a border to item 0 with the first vertex, items 1
// to 3 with the second and item 4 with the third.
void Secteur::createskull(const BasicPoint& p) {
    auto skull = std::make_shared<LSkull>(5, p);
    // The closing arc's three pieces are cubic.
    for (int k = 1; k <= 3; ++k) skull->Item(k)->Order(2);
    skull->skullof = this;
    nsk = skull;
}

void Secteur::initcolcotes() {
    const Couleur c = Globals::Config ? Globals::Config->Bordercolor : Couleur();
    colcotes.assign(3, c);
}

void Secteur::FixeCouleurtrait(const Couleur& c, std::int64_t v) {
    Bordercolor = c;
    Border = v;
    colcotes.assign(3, c);
}

void Secteur::FixeCouleurtrait(std::int64_t i, const Couleur& c) {
    // Entry 1 is not a straight side: PointOnSide reports only 0 and 2, so a colour for 1 is
    // ignored.
    if (i == 1) return;
    if (i >= 0 && static_cast<std::size_t>(i) < colcotes.size()) colcotes[static_cast<std::size_t>(i)] = c;
}

Shape* Secteur::Paste(ObjectsList& list, const BasicPoint& v) {
    Secteur* copy = list.make<Secteur>(this, v);
    // Children 0 to 2 are passed over; later ones are pasted onto the copy, and null entries are
    // skipped.
    for (std::size_t i = 3; i < Childs.size(); ++i)
        if (Point* p = Childs[i]) p->Paste(list, v, copy);
    return copy;
}

std::string Secteur::GetType() { return XmlName("Secteur"); }

// --- Sides, hit tests and magnetism

std::unique_ptr<Shape> Secteur::GetSide(std::int64_t i) {
    // Index 0 runs to vertex 1, while 1 and 2 both run to vertex 2. The caller owns the returned
    // side.
    if (Points.size() < 3 || i < 0 || i > 2) return nullptr;
    auto side = std::make_unique<Droite>(Points[0], Points[i == 0 ? 1 : 2]);
    side->nextre = 1;
    return side;
}

std::optional<BiBPoint> Secteur::GetBibSide(std::int64_t i) {
    // Here 0 and 1 both mean the side through vertex 1, unlike GetSide, where 1 leads to vertex 2.
    if (i == 0) i = 1;
    if (!coord || i < 1 || i > 2 || coord->Tab.size() < 3) return std::nullopt;
    BiBPoint side(coord->Tab[0], coord->Tab[static_cast<std::size_t>(i)]);
    side.nextre = 1;
    return side;
}

std::int64_t Secteur::PointOnSide(const BasicPoint& p) {
    if (Sides() < 3) return -1;
    const BasicPoint& C = Vertex(0);
    const BasicPoint& A = Vertex(1);
    const BasicPoint& B = Vertex(2);
    if (!p.AuDela(C, A) || !p.AuDela(C, B)) return -1;
    const double w = p.Distance(C, A);
    const double f = p.Distance(C, B);
    // The nearer side wins and a tie goes to side 0: distances 3 and 5 give 0, 5 and 3 give 2.
    std::int64_t k = 0;
    double m = w;
    if (w > f) {
        k = 2;
        m = f;
    }
    // The comparison is strict, so without a canvas the reach is 0 and no side is ever hit.
    const double d = Globals::can ? Globals::can->MagneticDist : 0;
    return d > m ? k : -1;
}

bool Secteur::pInShape(const BasicPoint& p) { return Inside(p); }

void Secteur::Positionner(Point* p) {
    if (p) p->PutOnSecteur(this);
}

std::optional<BasicPoint> Secteur::PositionAtLocation(std::int64_t k, double r) {
    if (Sides() < 3 || k < 0 || k > 2) return std::nullopt;
    const BasicPoint& C = Vertex(0);
    // r is a fraction of the centre-to-vertex length and is not clamped: with the centre at (0, 0)
    // and the vertex at (10, 0), 0.5 gives (5, 0) and 2 gives (20, 0).
    return C + (Vertex(k == 0 ? 1 : 2) - C) * r;
}

std::optional<BasicPoint> Secteur::PointMagnetism2(const BasicPoint& p) {
    const std::int64_t k = PointOnSide(p);
    if (k == -1) return std::nullopt;
    return p.Projection(Vertex(0), Vertex(k == 0 ? 1 : 2));
}

// --- Earlier forms of the angle handling

double Secteur::oldcomputeangle(const BasicPoint& q) {
    if (Sides() < 1) return 0;
    double a = (q - Vertex(0)).Anglepolaire() - startangle;
    // Brings the difference to the sign of the orientation. With a start of 3 and a polar angle of
    // -3, the raw -6 becomes about 0.283 when Ori is positive. An Ori of 0 leaves it raw.
    if (Ori > 0 && a < 0) a += kTwoPi;
    if (Ori < 0 && a > 0) a -= kTwoPi;
    return a;
}

void Secteur::oldcomputeori() {
    if (coord && coord->Tab.size() >= 3) Ori = coord->orientation();
}

void Secteur::oldEndConstruction() {
    drapori = true;
    DSect::EndConstruction();
}

double Secteur::oldGetEndangle() { return Sides() < 3 ? 0 : (Vertex(2) - Vertex(0)).Anglepolaire(); }

double Secteur::oldGetStartangle() { return Sides() < 2 ? 0 : (Vertex(1) - Vertex(0)).Anglepolaire(); }

bool Secteur::oldInside(const BasicPoint& q) {
    if (Sides() < 1) return false;
    const double b = (q - Vertex(0)).Anglepolaire();
    const double s = startangle, e = endangle;
    // When the start exceeds the end, the range wraps: from 3 to -3, an angle of 3.1 is inside and
    // 0 is not. An Ori of 0 falls through to the negative case.
    if (Ori > 0) return s <= e ? (s <= b && b <= e) : (b >= s || b <= e);
    return s >= e ? (e <= b && b <= s) : (b <= s || b >= e);
}

void Secteur::oldMove(const Matrix& M) { Shape::Move(M); }

void Secteur::oldUpdateangles() {
    startangle = oldGetStartangle();
    endangle = oldGetEndangle();
    computearcangle();
}

XmlElement Secteur::oldXMLPutInContainer(XmlDocument& doc) {
    XmlElement e = XMLPutIdINContainer(doc);
    if (Fig) e.SetAttribute("FigId", Str(Fig->idfig));
    if (Labs())
        for (std::int64_t i = 0; i < Labs()->count(); ++i)
            if (Etiq* l = Labs()->item(i)) e.AppendChild(l->ToXml(doc));
    e.AppendChild(XMLPutChildsInContainer(doc));
    if (NbPtsConsted() > 0) e.AppendChild(XMLPutPtsConstedInContainer(doc));
    if (ConstructedBy) e.AppendChild(XMLPutConstructionInfoInContainer(doc));
    const WindContent* content = Globals::CurrentContent;
    // Border colour and thickness are left out only while a macro is being created; with no
    // current content they are written.
    if (!(content && content->MacroCreation)) {
        if (Bordercolor) e.AppendChild(Bordercolor->XMLPutInContainer(doc, XmlName("ToolsColorBorder")));
        XmlElement t = doc.CreateElement(XmlName("Thickness"));
        t.SetAttribute("Value", Str(Borderwidth));
        e.AppendChild(t);
    }
    if (Hidden) e.AppendChild(doc.CreateElement(XmlName("Hidden")));
    if (Invalid) e.AppendChild(doc.CreateElement(XmlName("Invalid")));
    e.AppendChild(XMLPutTsfInContainer(doc));
    return e;
}
