/*
 * Builds, edits, draws and hit-tests a strip held as three points, deriving its fourth corner each
 * time it is needed. The interactive and pasting constructors only record a pending step, which
 * Init then carries out, so such a band is incomplete until Init has run. Reading, dragging and
 * changes of coordinates end in computeextre, which rebuilds skullcoord from the points and the
 * canvas frame. Painting rebuilds it first too, since the frame can change while the points stay.
 * PointOnSide leaves the line it found in side, which oldPaint reads for its highlight.
 */
#include "shapes/Bande.h"

#include <cmath>

#include "app/Configuration.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "geometry/BiBPoint.h"
#include "geometry/Matrix.h"
#include "model/DocumentRead.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "operations/Operation.h"
#include "operations/OperationCodes.h"
#include "render/CustomCanvas1.h"
#include "render/LSkull.h"
#include "render/NSkull.h"
#include "shapes/Droite.h"

Bande::Bande(ObjectsList& list) : Polygon(list, OneVertex{}) {}

Bande::Bande(ObjectsList& list, const BasicPoint& q) : Polygon(list, 3, 3), at_(q) {
    pending_ = Pending::AtPosition;
}

Bande::Bande(ObjectsList& list, Bande* source, const BasicPoint& v) : Polygon(list, source, v), source_(source) {
    pending_ = Pending::PasteCopy;
}

Bande::Bande(ObjectsList& list, FromElement tag) : Polygon(list, tag) {}

Bande::Bande(const Bande& source, const Matrix& m) : Polygon(source, m) {}

Bande::~Bande() = default;

void Bande::Init() {
    Polygon::Init();
    const Pending step = pending_;
    // Cleared before the step runs, so that a second Init would do the base part only and not add
    // another vertex.
    pending_ = Pending::None;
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
    case Pending::PasteCopy:
        ncpts = 3;
        // The shared copy step copies one colour per vertex; a band has one
        // per side.
        if (source_) colcotes = source_->colcotes;
        computeextre();
        // The source is needed only for this copy; dropping the pointer keeps the band from
        // depending on how long the source lives.
        source_ = nullptr;
        break;
    }
}

void Bande::XMLRead(const XmlElement& element) {
    Polygon::XMLRead(element);
    // A band is written with its three vertices: a fourth would be written
    // back as a point on it that no open reads.
    if (npts > 3 || Points.size() > 3) throw DocumentReadError("a band with more than three vertices");
    npts = 3;
    ncpts = 3;
    computeextre();
}

bool Bande::IsKindOf(ShapeKind k) const { return k == ShapeKind::Bande || Polygon::IsKindOf(k); }

BasicPoint Bande::P(std::size_t i) const {
    // A missing vertex counts as the origin, so the outline can be computed while the band still
    // has only its first point.
    return i < Points.size() && Points[i] ? Points[i]->Bpt : BasicPoint(0, 0);
}

// With P0 (0,0), P1 (4,0) and P2 (1,3) this gives (5,3): the second line gets the same direction
// and length as the first, so the two are parallel by construction.
BasicPoint Bande::Point3() const { return P(2) + P(1) - P(0); }

void Bande::computeextre() {
    const BasicPoint P0 = P(0), P1 = P(1), P2 = P(2), P3 = Point3();
    // Points this close give no reliable direction to extend, so the outline stays on the points
    // themselves. P3 comes before P2 to go round the corners without crossing.
    if (P0.Distance(P1) < 0.01) {
        skullcoord = std::make_unique<nBpoint>(std::vector<BasicPoint>{P0, P1, P3, P2});
        return;
    }
    const CustomCanvas1* can = Globals::can;
    // t1 and t2 are positions along the line in units of its two points, 0 at the first and 1 at
    // the second. The negated comparison below also catches a NaN.
    auto stretch = [can](BiBPoint line, double& t1, double& t2) {
        t1 = 0;
        t2 = 1;
        if (can) line.Interscreen(t1, t2, can->csg, can->csd, can->cig, can->cid, can->MagneticDist);
        // No bracket (no canvas, or a line the frame gives no bounds for):
        // the stretch between the points.
        if (!(t1 <= t2) || !std::isfinite(t1) || !std::isfinite(t2)) {
            t1 = 0;
            t2 = 1;
        }
    };
    const BiBPoint first(P0, P1);
    double t1 = 0, t2 = 1;
    stretch(first, t1, t2);
    const BiBPoint second(P2, P3);
    double u1 = 0, u2 = 1;
    stretch(second, u1, u2);
    // The first line is followed forwards and the second backwards, so the outline does not cross
    // itself and its sides 0 and 2 lie on the two lines. The margins are fractions of the distance
    // P0P1: a stretch from -2 to 3 on the first line gives corners at -2.1 and 3.1.
    skullcoord = std::make_unique<nBpoint>(std::vector<BasicPoint>{
        first.BptOnBiBpt(t1 - 0.1), first.BptOnBiBpt(t2 + 0.1), second.BptOnBiBpt(u2 + 0.2),
        second.BptOnBiBpt(u1 - 0.1)});
}

void Bande::Fixecoord(const BasicPoint& q, std::int64_t n) {
    auto move = [this, &q](std::size_t i) {
        if (i < Points.size() && Points[i]) Points[i]->MoveTo(q);
    };
    // The vertices not yet placed follow the one being placed, so none is left behind at an old
    // position. Placing vertex 1 at q also puts P2 there, and the strip has no width until vertex
    // 2 moves.
    if (n == 0) {
        move(0);
        move(1);
        move(2);
        if (nsk && Globals::can)
            if (const auto px = Globals::can->transform(q)) nsk->update(*px);
    } else if (n == 1) {
        move(1);
        move(2);
    } else if (n == 2) {
        move(2);
    }
    computeextre();
}

void Bande::FixeCouleurtrait(const Couleur& c, std::int64_t o) {
    Bordercolor = c;
    Border = o;
    colcotes.assign(4, c);
}

void Bande::FixeCouleurtrait(std::int64_t n, const Couleur& c) {
    Bordercolor = c;
    if ((n == 0 || n == 2) && static_cast<std::size_t>(n) < colcotes.size()) colcotes[static_cast<std::size_t>(n)] = c;
}

std::optional<BiBPoint> Bande::GetBibSide(std::int64_t n) {
    // Checked first because P would silently put the origin in place of a missing point.
    if (Points.size() < 3) return std::nullopt;
    BiBPoint pair;
    if (n == 0)
        pair = BiBPoint(P(0), P(1));
    else if (n == 1 || n == 2)
        pair = BiBPoint(P(2), Point3());
    else
        return std::nullopt;
    pair.nextre = 0;
    return pair;
}

std::unique_ptr<Shape> Bande::GetSide(std::int64_t n) {
    if (Points.size() < 3) return nullptr;
    std::unique_ptr<Droite> d;
    if (n == 0) {
        d = std::make_unique<Droite>(Points[0], Points[1]);
    } else if (n == 1 || n == 2) {
        // The side keeps its own light corner: it stays valid whatever
        // becomes of the band.
        d = std::make_unique<Droite>(Points[2], std::make_unique<Point>(Point3()));
    } else {
        return nullptr;
    }
    d->nextre = 0;
    return d;
}

std::optional<BasicPoint> Bande::GetGravityCenter() {
    if (Points.size() < 3) return Polygon::GetGravityCenter();
    // The mean of the three given points, not of the four corners: (0,0), (4,0) and (1,3) give
    // (5/3, 1).
    return (P(0) + P(2) + P(1)) / 3.0;
}

std::string Bande::GetType() { return XmlName("Bande"); }

void Bande::initcolcotes() {
    colcotes.assign(4, Globals::Config ? Globals::Config->Bordercolor : Couleur());
}

void Bande::createskull(const BasicPoint& p) {
    // Four vertices although the band stores three points, because the drawn outline has four
    // corners.
    auto skull = std::make_shared<LSkull>(4, p);
    skull->skullof = this;
    nsk = skull;
}

nBpoint* Bande::ClippedOutline() {
    if (!skullcoord) computeextre();
    // The band keeps ownership, and the next computeextre replaces the object, so the pointer must
    // not be held across a repaint or a move.
    return skullcoord.get();
}

void Bande::paint(Graphics& g) {
    computeextre();
    Polygon::paint(g);
}

void Bande::oldPaint(Graphics& g) {
    computeextre();
    if (!Highlighted) {
        Polygon::paint(g);
        return;
    }
    std::int64_t k = side;
    const WindContent* doc = Globals::CurrentContent;
    // The operation's side replaces the band's own only when its current object is this very band
    // and index has an entry for it.
    if (const Operation* op = doc ? doc->CurrentOperation : nullptr;
        op && op->OpId == OperationCode::TransfoConstruction && op->Visible && op->iobj >= 0 &&
        op->Visible->item(op->iobj) == this && static_cast<std::size_t>(op->iobj) < op->index.size())
        k = op->index[static_cast<std::size_t>(op->iobj)];
    const Couleur highlight = Globals::Config ? Globals::Config->HighlightColor : Couleur(255, 0, 255);
    for (const std::int64_t n : {std::int64_t{0}, std::int64_t{2}}) {
        const bool lit = k == -1 || k == n;
        const Couleur own = static_cast<std::size_t>(n) < colcotes.size() ? colcotes[static_cast<std::size_t>(n)]
                                                                           : Bordercolor.value_or(Couleur());
        Paintside(g, n, lit ? 2 : 1, lit ? highlight : own);
    }
}

void Bande::UpdateUserCoord(const Matrix& M) {
    Polygon::UpdateUserCoord(M);
    computeextre();
}

Shape* Bande::Paste(ObjectsList& list, const BasicPoint& v) {
    Bande* copy = list.make<Bande>(this, v);
    // The points on this band's lines follow onto the copy's.
    for (std::size_t i = 3; i < Childs.size(); ++i)
        if (Point* c = Childs[i]) c->Paste(list, c->Bpt + v, copy);
    return copy;
}

void Bande::LineDistances(const BasicPoint& p, double& d1, double& d2) const {
    d1 = p.Distance(P(0), P(1));
    d2 = p.Distance(P(2), Point3());
}

bool Bande::pInShape(const BasicPoint& p) {
    double d1 = 0, d2 = 0;
    LineDistances(p, d1, d2);
    // w is the width of the strip. Between the lines the two distances add up to w; outside, the
    // sum exceeds it by twice the distance to the nearer line. With w = 3, a point 1 from the
    // first line gives 1 + 2 - 3 = 0, and one 1 beyond the second gives 4 + 1 - 3 = 2.
    const double w = P(2).Distance(P(0), P(1));
    return std::fabs(d1 + d2 - w) < 0.01;
}

std::int64_t Bande::PointOnSide(const BasicPoint& p) {
    double d1 = 0, d2 = 0;
    LineDistances(p, d1, d2);
    std::int64_t n = 0;
    double m = d1;
    if (d1 > d2) {
        n = 2;
        m = d2;
    }
    // Without a canvas there is no magnetic distance and the answer is -1. On -1, side keeps its
    // earlier value.
    if (Globals::can && m < Globals::can->MagneticDist) {
        side = n;
        return n;
    }
    return -1;
}

void Bande::Positionner(Point* p) {
    if (p) p->PutOnBande(this);
}
