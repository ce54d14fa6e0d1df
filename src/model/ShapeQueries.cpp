// Identity and names, incidence between shapes, sides and border order,
// measures, predicates and pasting.
#include <algorithm>
#include <cmath>

#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ConstructionCodes.h"
#include "model/Figure.h"
#include "model/Intersec.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/PointsList.h"
#include "model/Shape.h"
#include "operations/ColorChange.h"
#include "operations/Operation.h"
#include "operations/Prolonger.h"
#include "platform/NumberText.h"

namespace {

// Clamps a signed count so that it can bound an array walk: -3 gives 0, where a bare cast to
// size_t would give a huge number.
std::size_t Count(std::int64_t n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }

// The vertices 0 .. npts - 1 that the array really holds.
std::size_t VertexCount(const Shape& s) { return std::min(Count(s.npts), s.Points.size()); }

bool IsPolygon(const Shape& s) { return s.IsKindOf(ShapeKind::Polygon); }
bool IsRepere(const Shape& s) { return s.IsKindOf(ShapeKind::Repere); }
bool IsCircle(const Shape& s) { return s.IsKindOf(ShapeKind::Circle); }
bool IsLacet(const Shape& s) { return s.IsKindOf(ShapeKind::Lacet); }

// GetPosition answers -1 for a shape that is not in the list.
bool Holds(const PointsList& l, const Shape* p) { return l.GetPosition(p) != -1; }

// A point's support count; a light point has no support list.
std::int64_t Supports(const Point* p) { return p && p->PointSur() ? p->PointSur()->count() : 0; }

}  // namespace

// --- Identity and names

std::int64_t Shape::GetId() { return id; }

// A shape inside a list also reports its new number to that list; one outside a list just keeps
// it.
void Shape::SetId(std::int64_t n) {
    id = n;
    if (objects) objects->CheckId(n);
}

ObjectsList* Shape::GetObjects() { return objects; }

std::int64_t Shape::GetPositionInObjectsList() { return objects ? objects->GetPosition(this) : -1; }

std::string Shape::GetType() { return std::string(); }

// Builds the type name, a space and then the vertex labels in order, with "*" for a missing vertex
// or an empty label: labels A, none, C end the name with "A*C". A point uses its own label
// instead, and a Repere leaves out the type.
std::string Shape::Identifiant() {
    std::string name = IsRepere(*this) ? std::string() : GetType() + " ";
    auto lab = [](Point* p) {
        std::string t = p ? p->GetLab() : std::string();
        return t.empty() ? std::string("*") : t;
    };
    if (auto* self = dynamic_cast<Point*>(this)) return name + lab(self);
    const std::size_t n = VertexCount(*this);
    for (std::size_t i = 0; i < n; ++i) name += lab(Points[i]);
    return name;
}

std::string Shape::getString() {
    return "{id : " + Str(id) + ", IDGroupe : " + Str(IDGroupe) + "}";
}

// --- Shared vertices and common points

std::int64_t Shape::NbPtsCommuns(Shape* other) {
    if (!other) return 0;
    std::int64_t n = 0;
    // Childs holds the vertices first and then, from index npts on, further points, so those are
    // counted too if the other shape knows them.
    for (Point* c : Childs)
        if (other->GetIndexPoint(c) != -1) ++n;
    return n;
}

std::int64_t Shape::NbSomCommuns(Figure* F) {
    if (!F) return 0;
    // A vertex counts if the figure holds it either among its own vertices or among its
    // constructed points. NbTrueSomCommuns is the stricter count, which leaves the constructed
    // points out.
    auto held = [F](const Shape* v) { return Holds(F->Somm, v) || Holds(F->PtsConsted(), v); };
    if (IsKindOf(ShapeKind::Point)) return held(this) ? 1 : 0;
    std::int64_t n = 0;
    const std::size_t k = VertexCount(*this);
    for (std::size_t i = 0; i < k; ++i)
        if (held(Points[i])) ++n;
    return n;
}

std::int64_t Shape::NbTrueSomCommuns(Figure* F) {
    if (!F) return 0;
    if (IsKindOf(ShapeKind::Point)) return Holds(F->Somm, this) ? 1 : 0;
    std::int64_t n = 0;
    const std::size_t k = VertexCount(*this);
    for (std::size_t i = 0; i < k; ++i)
        if (Holds(F->Somm, Points[i])) ++n;
    return n;
}

// Rebuilds ListSommSur on each call and returns its size. It stores the indices of the vertices
// with exactly one support: support counts 1, 0, 2 leave the list {0} and return 1. Without a rare
// part there is no old list to clear.
std::int64_t Shape::NbSommSur() {
    if (HasRare()) EditRare().ListSommSur.clear();
    const std::size_t k = VertexCount(*this);
    for (std::size_t i = 0; i < k; ++i)
        if (Supports(Points[i]) == 1) EditRare().ListSommSur.push_back(static_cast<std::int64_t>(i));
    return static_cast<std::int64_t>(ListSommSur().size());
}

bool Shape::hascommonpointwith(Shape* other) {
    if (!other) return false;
    if (IsKindOf(ShapeKind::Point)) return other->GetIndexPoint(static_cast<Point*>(this)) != -1;
    const std::size_t k = VertexCount(*this);
    for (std::size_t i = 0; i < k; ++i) {
        Point* v = Points[i];
        // A shared vertex counts only if its id is greater than the other shape's id: with
        // other->id 5, a common vertex 8 answers true and a common vertex 3 is passed over. The
        // point case above has no such condition.
        if (other->GetIndexPoint(v) != -1 && other->id < v->id) return true;
    }
    return false;
}

// P is written only when the answer is true, and then holds the first vertex, in border order,
// that lies on the other shape. On false the caller's pointer is untouched.
bool Shape::haspointon(Shape* other, Point*& P) {
    if (IsKindOf(ShapeKind::Point)) return false;
    const std::size_t k = VertexCount(*this);
    for (std::size_t i = 0; i < k; ++i) {
        Point* v = Points[i];
        // The support count must be tested first: it is 0 for a null vertex or a missing support
        // list, which keeps the next call from going through a null pointer.
        if (Supports(v) > 0 && v->PointSur()->GetPosition(other) != -1) {
            P = v;
            return true;
        }
    }
    return false;
}

// Compares the points past the vertices of both shapes by pointer, not by position. Matches are
// appended to L without clearing it, so the result is the number added by this call and may be
// less than the size of L.
std::int64_t Shape::ptsinter(Shape* other, std::vector<Point*>& L) {
    if (!other) return 0;
    std::int64_t n = 0;
    for (std::size_t i = Count(npts); i < Childs.size(); ++i)
        for (std::size_t j = Count(other->npts); j < other->Childs.size(); ++j)
            if (Childs[i] == other->Childs[j]) {
                L.push_back(Childs[i]);
                ++n;
            }
    return n;
}

std::int64_t Shape::NbInterPts(Shape* other, std::vector<Point*>& L, Point*) { return ptsinter(other, L); }

std::vector<std::shared_ptr<Intersec>> Shape::GetInters() {
    if (!Globals::CurrentContent) return {};
    return Globals::CurrentContent->TheIntersecs.Find(this);
}

// --- Sides, border order, passing through points

std::int64_t Shape::GetCoteOfPts(Point* p, Point* q) {
    // Finds the side holding both points, or -1. Side i runs from vertex i to the next one, and
    // side n - 1 closes the border. A point that is no vertex is located by its position through
    // PointOnSide, so r and a may each be a vertex index or a side index; pv and qv tell which.
    if (!p || !q) return -1;
    const std::int64_t n = npts;
    std::int64_t r = GetIndexPoint(p);
    const bool pv = r != -1;
    if (!pv) r = PointOnSide(p->Bpt);
    std::int64_t a = GetIndexPoint(q);
    const bool qv = a != -1;
    if (!qv) a = PointOnSide(q->Bpt);
    if (r == -1 || a == -1) return -1;
    // Equal indices mean the same vertex, two points on one side, or side i with its starting
    // vertex i; the index is the side in each case.
    if (r == a) return r;
    if (!pv && !qv) return -1;
    const std::int64_t diff = std::abs(r - a);
    // The remainder brings the two ends of the border together: with n = 4, vertices 0 and 3
    // differ by 3, and 3 % 3 = 0 marks the closing side. With n = 1 the division would be by zero,
    // hence the separate case.
    const std::int64_t d = n - 1 == 0 ? diff : diff % (n - 1);
    if (d == 1) {
        if (pv && qv) return std::min(r, a);
        // Side a ends at vertex a + 1, so the vertex must be the later of the two: vertex 3 with a
        // point on side 2 gives 2, but vertex 2 with a point on side 3 shares no side.
        if (pv && a < r) return a;
        if (qv && r < a) return r;
        return -1;
    }
    if (d == 0) {
        if (pv && qv) return n - 1;
        // One vertex and one point on a side: only vertex 0 with the
        // closing side shares a side.
        const std::int64_t vertex = pv ? r : a;
        const std::int64_t sideIndex = pv ? a : r;
        if (sideIndex == n - 1 && vertex == 0) return n - 1;
        return -1;
    }
    return -1;
}

// Puts three vertices into border order by rewriting the caller's pointers. If one of them is not
// a vertex of this shape, all three are left as they were.
void Shape::Ordonner(Point*& p, Point*& q, Point*& r) {
    std::int64_t k[3] = {GetIndexPoint(p), GetIndexPoint(q), GetIndexPoint(r)};
    if (k[0] == -1 || k[1] == -1 || k[2] == -1) return;
    auto order = [&k](int i) {
        if (k[i + 1] < k[i]) std::swap(k[i], k[i + 1]);
    };
    // Three neighbour exchanges sort three values: 2, 1, 0 becomes 1, 2, 0, then 1, 0, 2, then 0,
    // 1, 2.
    order(0);
    order(1);
    order(0);
    p = Points[static_cast<std::size_t>(k[0])];
    q = Points[static_cast<std::size_t>(k[1])];
    r = Points[static_cast<std::size_t>(k[2])];
}

// Keeps the last index of 0 to 2 that is neither i nor j: 0 and 2 give 1. With i equal to j two
// candidates remain and the greater wins, so 0 and 0 give 2.
std::int64_t Shape::TroisiemeIndex(std::int64_t i, std::int64_t j) {
    std::int64_t kept = 0;
    for (std::int64_t k = 0; k <= 2; ++k)
        if (k != i && k != j) kept = k;
    return kept;
}

Point* Shape::NextBorderPoint(Point*, Point*) { return nullptr; }
Point* Shape::PrecBorderPoint(Point*, Point*) { return nullptr; }
bool Shape::BelongsToBorder(Point*) { return false; }

// True when each point of L belongs to this shape or is a division point constructed on it; an
// empty L gives true. A circle first refuses index 0, which is its centre and so not on the curve.
bool Shape::PassePar(const std::vector<Point*>& L) {
    bool answer = true;
    if (IsCircle(*this))
        for (Point* p : L) {
            if (!answer) break;
            answer = GetIndex(p) != 0;
        }
    for (Point* p : L) {
        if (!answer) break;
        if (GetIndex(p) != -1) continue;
        answer = p && p->ConstructedBy && p->ConstructedBy->Oper == ConstructionCode::DivisionPoint &&
                 p->ConstructedBy->Shape == this;
    }
    return answer;
}

bool Shape::SameSegment(Point* p, Point* q) {
    if (!p || !q) return false;
    for (Shape* S : p->parents)
        for (Shape* T : q->parents) {
            if (!S || S != T) continue;
            if (S->DroiteKind() == 2) return true;
            if (IsPolygon(*S)) {
                // Two neighbouring vertices, the closing side included.
                const std::int64_t i = S->GetIndexPoint(p);
                const std::int64_t j = S->GetIndexPoint(q);
                if (i == -1 || j == -1) return false;
                // In a square, vertices 0 and 3 differ by 3, which is npts - 1, so they count as
                // neighbours across the closing side.
                const std::int64_t d = std::abs(i - j);
                return d == 1 || d == S->npts - 1;
            }
        }
    return false;
}

// The side the current operation picked on this shape, when this shape is
// its current candidate and the operation picks sides: a transformation
// construction that says so, a prolongation, a border colour change.
std::int64_t Shape::oldGetIndexSide() {
    WindContent* doc = Globals::CurrentContent;
    Operation* op = doc ? doc->CurrentOperation : nullptr;
    if (!op || op->nobj <= 0 || !op->Visible || op->iobj < 0 || op->iobj >= op->Visible->count() ||
        op->Visible->item(op->iobj) != this)
        return -1;
    const auto picked = [op]() -> std::int64_t {
        // The index array may be shorter than the candidate list, so a candidate without an entry
        // yields -1.
        const auto i = static_cast<std::size_t>(op->iobj);
        return i < op->index.size() ? op->index[i] : -1;
    };
    if (op->PicksTransformSide() || dynamic_cast<Prolonger*>(op)) return picked();
    if (auto* cc = dynamic_cast<ColorChange*>(op); cc && cc->Bord) return picked();
    return -1;
}

// --- Measures

double Shape::aire() { return 0; }
void Shape::computearcangle() {}

double Shape::computediam() {
    double d = 0;
    // The bound is ncpts rather than npts, cut to what the array holds. Writing i + 1 < n in the
    // loop keeps an empty array from wrapping the unsigned bound; fewer than two points give 0.
    const std::size_t n = std::min(Count(ncpts), Points.size());
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) d = std::max(d, Points[i]->Bpt.Distance(Points[j]->Bpt));
    return d;
}

// Reduces the signed area to its sign: -12.5 gives -1, and a zero area gives 0.
void Shape::computeori() {
    const double a = aire();
    signaire = a < 0 ? -1 : (a > 0 ? 1 : 0);
}

double Shape::GetArcAngle() {
    computearcangle();
    return ArcAngle;
}

std::optional<BiBPoint> Shape::GetBibSide(std::int64_t i) {
    if (!coord || npts < 1 || i < 0 || i > npts - 1) return std::nullopt;
    const auto& tab = coord->Tab;
    const auto a = static_cast<std::size_t>(i);
    // The remainder closes the border: with npts = 4, side 3 joins entries 3 and 0.
    const auto b = static_cast<std::size_t>((i + 1) % npts);
    if (a >= tab.size() || b >= tab.size()) return std::nullopt;
    BiBPoint side(tab[a], tab[b]);
    side.type = IsCircle(*this) ? 1 : 0;
    // A straight shape passes its own kind on to the side. A Lacet side not marked as curved gets
    // 2, the kind ValidSegment accepts as a segment; otherwise nextre keeps its default.
    const std::int64_t kind = DroiteKind();
    if (kind != -1)
        side.nextre = kind;
    else if (IsLacet(*this) && a < coord->curved.size() && coord->curved[a] == 0)
        side.nextre = 2;
    return side;
}

double Shape::GetBoundingRadius() {
    const auto c = GetGravityCenter();
    // A class without a centre of gravity has no bounding circle either.
    if (!c) return 0;
    double r = 0;
    const std::size_t n = VertexCount(*this);
    for (std::size_t k = 0; k < n; ++k) r = std::max(r, c->Distance(Points[k]->Bpt));
    return r;
}

// Looks for an existing centre before making one: the point itself, a circle's first point, or a
// centre already constructed from this shape. Failing these it creates a point in the list, so
// this getter can change the document.
Point* Shape::GetGC() {
    if (auto* self = dynamic_cast<Point*>(this)) return self;
    if (IsCircle(*this)) return Points.empty() ? nullptr : Points[0];
    for (Shape* s : ConstructedShapes)
        if (s && s->ConstructedBy && s->ConstructedBy->Oper == ConstructionCode::Centre)
            if (auto* p = dynamic_cast<Point*>(s)) return p;
    const auto c = GetGravityCenter();
    // Without a centre of gravity, or outside a list, no point is made.
    if (!c || !objects) return nullptr;
    Point* p = objects->make<Point>(*c);
    p->SetConstructedBy(this, ConstructionCode::Centre);
    p->EndConstruction();
    return p;
}

std::optional<BasicPoint> Shape::GetGravityCenter() { return std::nullopt; }

double Shape::GetRadius() {
    if (Points.size() < 2) return 0;
    // The coordinates are created on first need, and their size is checked again because the
    // radius is the distance between the first two entries.
    if (!coord) createcoord();
    if (coord->Tab.size() < 2) return 0;
    return coord->distance01();
}

std::unique_ptr<Shape> Shape::GetSide(std::int64_t) { return nullptr; }

// For a polygon, measures side i through a temporary shape that is freed on return. Other straight
// shapes ignore i and measure between their first two points; the rest give 0.
double Shape::longueur(std::int64_t i) {
    auto length = [](const Shape& s) {
        if (s.Points.size() < 2 || !s.Points[0] || !s.Points[1]) return 0.0;
        return s.Points[0]->Bpt.Distance(s.Points[1]->Bpt);
    };
    if (IsPolygon(*this)) {
        auto side = GetSide(i);
        return side ? length(*side) : 0.0;
    }
    if (DroiteKind() != -1 || IsKindOf(ShapeKind::Droite)) return length(*this);
    return 0;
}

bool Shape::pInShape(const BasicPoint&) { return false; }
std::int64_t Shape::pointonline(const BasicPoint& p) { return PointOnSide(p); }
std::int64_t Shape::PointOnSide(const BasicPoint&) { return -1; }

// Sets i on every path: 0 for a segment, whose position p is not tested, the side found for a
// Lacet, and -1 otherwise.
bool Shape::ValidSegment(const BasicPoint& p, std::int64_t& i) {
    if (DroiteKind() == 2) {
        i = 0;
        return true;
    }
    if (IsLacet(*this)) {
        i = PointOnSide(p);
        return i != -1;
    }
    i = -1;
    return false;
}

// --- Predicates

bool Shape::isaparaperp() {
    return ConstructedBy && (ConstructedBy->Oper == ConstructionCode::Parallel ||
                             ConstructedBy->Oper == ConstructionCode::Perpendicular);
}

// s is written only on true, and then receives the shape that the parallel or perpendicular was
// constructed from.
bool Shape::isaparaperp(Shape*& s) {
    if (!isaparaperp()) return false;
    s = ConstructedBy->Shape;
    return true;
}

bool Shape::fused() { return ConstructedBy && ConstructedBy->Oper == ConstructionCode::Merge; }

bool Shape::centerordivpoint() {
    // Only a Point is of the point kind: asked of every quiet point at each
    // drag step, without the kind's call.
    if (!IsPointClass() || !ConstructedBy) return false;
    return ConstructionCode::CentreOrDivision(ConstructedBy->Oper);
}

// Exactly one support is required, so a point at the crossing of two shapes does not qualify.
bool Shape::isptsur() {
    auto* self = dynamic_cast<Point*>(this);
    return self && Supports(self) == 1;
}

bool Shape::iscircumcircle(Shape* t) {
    if (!t || !IsKindOf(ShapeKind::FreeCircle)) return false;
    const auto c = GetGravityCenter();
    if (!c || t->Points.size() < 3) return false;
    const double r = GetRadius();
    // Tests the first three vertices against the radius with a tolerance of 0.01: for radius 5, a
    // distance of 5.004 passes and 5.02 fails. The negated comparison also rejects a distance that
    // is not a number.
    for (std::size_t k = 0; k < 3; ++k)
        if (!t->Points[k] || !(std::fabs(r - c->Distance(t->Points[k]->Bpt)) < 0.01)) return false;
    return true;
}

bool Shape::SameType(Shape* s) {
    if (!s) return false;
    if (GetType() == s->GetType()) return true;
    // Polygons with different type names still match when their vertex counts are equal.
    return IsPolygon(*this) && IsPolygon(*s) && npts == s->npts;
}

// Looks at the whole Points array, whereas noinvalidpoints stops at the vertex count and, for a
// point, reads its own mark. Both pass over null entries.
bool Shape::AllPtValid() {
    for (Point* p : Points)
        if (p && p->Invalid) return false;
    return true;
}

bool Shape::noinvalidpoints() {
    if (IsKindOf(ShapeKind::Point)) return !Invalid;
    const std::size_t n = VertexCount(*this);
    for (std::size_t i = 0; i < n; ++i)
        if (Points[i] && Points[i]->Invalid) return false;
    return true;
}

bool Shape::check() { return true; }
bool Shape::OnOutline(const BasicPoint&, bool) { return true; }
bool Shape::PromiseKept() { return true; }
bool Shape::Hybrid() { return narcs > 0; }
bool Shape::isaellipse() { return false; }
bool Shape::IsSame(Shape*) { return false; }
bool Shape::IsStandAlone() { return false; }

// --- Pasting

Shape* Shape::Paste(ObjectsList&, const BasicPoint&) { return nullptr; }
Shape* Shape::Paste(ObjectsList&, const BasicPoint&, Shape*) { return nullptr; }

// Copies the arc data of the source into this shape, and does nothing if the source has no
// coordinates. This shape's own coordinates must exist before the reference to them is taken.
void Shape::PasteCtrlExe(Shape* source) {
    if (!source || !source->coord) return;
    if (!coord) createcoord();
    const nBpoint& from = *source->coord;
    nBpoint& to = *coord;
    to.centres.resize(from.centres.size());
    to.curved.resize(from.curved.size());
    // Hybrid reads narcs, so the copy answers it as the source does.
    narcs = source->narcs;
    for (std::size_t i = 0; i < from.centres.size(); ++i) to.centres[i] = from.centres[i];
    // The copy was built with the source's arc count, so these hold as many
    // entries; a shorter one grows rather than being written past.
    if (to.ctrl.size() < from.ctrl.size()) to.ctrl.resize(from.ctrl.size());
    for (std::size_t i = 0; i < from.ctrl.size(); ++i) to.ctrl[i] = from.ctrl[i];
    if (to.extre.size() < from.extre.size()) to.extre.resize(from.extre.size());
    for (std::size_t i = 0; i < from.extre.size(); ++i) to.extre[i] = from.extre[i];
    for (std::size_t i = 0; i < from.curved.size(); ++i) to.curved[i] = from.curved[i];
}
