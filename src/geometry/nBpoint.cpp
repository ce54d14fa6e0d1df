// The skeleton: its points, centre and radius, the crossing table of its
// sides, its bounding box, its arc pieces, its small measures and point-in
// tests, its "Coords" element, and the plane maps whose support it is.
#include "geometry/nBpoint.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "geometry/Angle.h"
#include "geometry/BasicPoint.h"
#include "geometry/BiBPoint.h"
#include "geometry/GlobalGeometry.h"
#include "geometry/Matrix.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"

nBpoint::nBpoint(std::vector<BasicPoint> points) : Tab(std::move(points)) {}

nBpoint::nBpoint(const BasicPoint& p) : Tab{p} {}

void nBpoint::Append(const BasicPoint& p) { Tab.push_back(p); }

std::optional<BasicPoint> nBpoint::Centre() const
{
    const auto n = static_cast<std::int64_t>(Tab.size());
    if (n <= 0)
        return std::nullopt;
    BasicPoint sum(0, 0);
    for (const BasicPoint& p : Tab)
        sum = sum + p;
    return sum / static_cast<double>(n);
}

double nBpoint::BoundingRadius() const
{
    const std::optional<BasicPoint> c = Centre();
    if (!c)
        return 0;
    double r = 0;
    for (const BasicPoint& p : Tab)
        r = std::max(r, c->Distance(p));
    return r;
}

double nBpoint::computeangle(const BasicPoint& P, std::int64_t ori) const
{
    const double alpha = (P - Tab.at(0)).Anglepolaire() - startangle();
    return Normalize(alpha, ori);
}

// The meeting of two sides as BibInterdroites(other, 2, 2) finds it: the
// parallel test on the second side's full vector, then each crossing
// parameter within 0.01 in length of its segment.  Same operations in the
// same order, so that the table and the quick test agree to the last bit.
std::optional<BasicPoint> nBpoint::SidesCrossing(const BasicPoint& a, const BasicPoint& b,
                                                 const BasicPoint& c, const BasicPoint& d)
{
    const BasicPoint u = b - a;
    const BasicPoint w = d - c;
    const BasicPoint n = u.VecNorPerp();
    const double m = n * w;
    if (std::abs(m) < 0.01)
        return std::nullopt;
    const double k = (a - c) * n;
    const BasicPoint P = c + w * (k / m);
    auto within = [](double t, double L) {
        return !((t < 0 && std::abs(t) * L > 0.01) || (t > 1 && (t - 1) * L > 0.01));
    };
    if (!within(P.Location(a, b), a.Distance(b)) || !within(P.Location(c, d), c.Distance(d)))
        return std::nullopt;
    return P;
}

namespace {

bool AtAVertex(const std::vector<BasicPoint>& tab, const BasicPoint& p)
{
    for (const BasicPoint& vertex : tab)
        if (vertex.Distance(p) < 0.01)
            return true;
    return false;
}

}  // namespace

bool nBpoint::CrossesItself() const
{
    const std::size_t n = Tab.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            const std::optional<BasicPoint> p =
                SidesCrossing(Tab[i], Tab[(i + 1) % n], Tab[j], Tab[(j + 1) % n]);
            if (p && !AtAVertex(Tab, *p))
                return true;
        }
    return false;
}

namespace {

// Where a point lies within 0.01 of some vertex, found among the vertices
// of its own and the neighbouring cells of a grid of cells of 0.02: one
// within 0.01 of the point lies in one of those.  Only for coordinates a
// cell number can hold; AtAVertex otherwise.
class VertexCells {
public:
    static constexpr double kCell = 0.02;
    static bool Fits(double scale) { return scale < 1e12; }
    explicit VertexCells(const std::vector<BasicPoint>& tab) : tab_(tab) {
        cells_.reserve(tab.size());
        for (std::size_t k = 0; k < tab.size(); ++k) cells_.emplace_back(Key(Cell(tab[k].x), Cell(tab[k].y)), k);
        std::sort(cells_.begin(), cells_.end());
    }
    bool Near(const BasicPoint& p) const {
        const std::int64_t cx = Cell(p.x), cy = Cell(p.y);
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                const std::uint64_t key = Key(cx + dx, cy + dy);
                for (auto at = std::lower_bound(cells_.begin(), cells_.end(), std::pair<std::uint64_t, std::size_t>{key, 0});
                     at != cells_.end() && at->first == key; ++at)
                    if (tab_[at->second].Distance(p) < 0.01)
                        return true;
            }
        return false;
    }

private:
    static std::int64_t Cell(double v) { return static_cast<std::int64_t>(std::floor(v / kCell)); }
    static std::uint64_t Key(std::int64_t x, std::int64_t y) {
        return static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(y);
    }
    const std::vector<BasicPoint>& tab_;
    std::vector<std::pair<std::uint64_t, std::size_t>> cells_;
};

}  // namespace

// The self-crossing table.  Every pair of sides that may meet is compared
// as two segments, neighbours included: their meeting point is their
// common vertex, which the vertex marks then set aside.  Two sides meet
// only within 0.01 of both (SidesCrossing), so only pairs whose boxes,
// widened by that and a margin for rounding, overlap are compared: a sweep
// over the boxes in order of their left edges finds them, which for the
// polygons of figures costs far less than every pair.  The table is the
// one comparing every pair would give.
nBpoint::CrossingTable::CrossingTable(const nBpoint& skeleton) : t(skeleton.Taille() - 1)
{
    const auto size = static_cast<std::size_t>(t + 1);
    const std::vector<BasicPoint>& T = skeleton.Tab;
    double scale = 0;
    bool finite = true;
    for (const BasicPoint& p : T) {
        finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
        scale = std::max({scale, std::abs(p.x), std::abs(p.y)});
    }
    auto add = [&](std::size_t i, std::size_t j, const std::optional<BasicPoint>& p, bool vertex) {
        crossings.push_back({static_cast<std::int32_t>(i), static_cast<std::int32_t>(j), vertex, *p});
    };
    // A small chain costs less pair by pair than sorted; coordinates no box
    // can hold (not finite) are compared pairwise too.
    if (!finite || size <= 32) {
        for (std::size_t i = 0; i < size; ++i)
            for (std::size_t j = i + 1; j < size; ++j)
                if (const std::optional<BasicPoint> p = SidesCrossing(T[i], T[(i + 1) % size], T[j], T[(j + 1) % size]))
                    add(i, j, p, AtAVertex(T, *p));
        crossings.shrink_to_fit();
        return;
    }
    const double margin = 0.02 + 1e-9 * scale;
    struct Box {
        double x0, x1, y0, y1;
        std::size_t side;
    };
    std::vector<Box> boxes;
    boxes.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        const BasicPoint& a = T[i];
        const BasicPoint& b = T[(i + 1) % size];
        boxes.push_back({std::min(a.x, b.x) - margin, std::max(a.x, b.x) + margin, std::min(a.y, b.y) - margin,
                         std::max(a.y, b.y) + margin, i});
    }
    std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.x0 < b.x0 || (a.x0 == b.x0 && a.side < b.side); });
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    std::vector<const Box*> open;
    for (const Box& box : boxes) {
        std::size_t kept = 0;
        for (const Box* o : open) {
            if (o->x1 < box.x0)
                continue;
            open[kept++] = o;
            if (o->y0 <= box.y1 && box.y0 <= o->y1)
                pairs.emplace_back(std::min(o->side, box.side), std::max(o->side, box.side));
        }
        open.resize(kept);
        open.push_back(&box);
    }
    std::sort(pairs.begin(), pairs.end());
    std::optional<VertexCells> cells;
    for (const auto& [i, j] : pairs) {
        const std::optional<BasicPoint> p = SidesCrossing(T[i], T[(i + 1) % size], T[j], T[(j + 1) % size]);
        if (!p)
            continue;
        // Most meetings are of neighbouring sides, at their common vertex.
        bool vertex = false;
        for (const BasicPoint* end : {&T[i], &T[(i + 1) % size], &T[j], &T[(j + 1) % size]})
            vertex = vertex || end->Distance(*p) < 0.01;
        if (!vertex) {
            if (!VertexCells::Fits(scale))
                vertex = AtAVertex(T, *p);
            else {
                if (!cells)
                    cells.emplace(T);
                vertex = cells->Near(*p);
            }
        }
        add(i, j, p, vertex);
    }
    crossings.shrink_to_fit();
}

const nBpoint::CrossingTable::Crossing* nBpoint::CrossingTable::Find(std::int64_t i, std::int64_t j) const
{
    if (i > j)
        std::swap(i, j);
    const auto at = std::lower_bound(crossings.begin(), crossings.end(), std::pair{i, j},
                                     [](const Crossing& c, const std::pair<std::int64_t, std::int64_t>& k) {
                                         return c.i < k.first || (c.i == k.first && c.j < k.second);
                                     });
    return at != crossings.end() && at->i == i && at->j == j ? &*at : nullptr;
}

std::optional<BasicPoint> nBpoint::CrossingTable::bptinters(std::int64_t i, std::int64_t j) const
{
    if (const Crossing* c = Find(i, j))
        return c->at;
    return std::nullopt;
}

bool nBpoint::CrossingTable::bezet(std::int64_t i, std::int64_t j) const
{
    const Crossing* c = Find(i, j);
    return c && c->vertex;
}

std::int64_t nBpoint::CrossingTable::combien() const
{
    std::int64_t count = 0;
    for (const Crossing& c : crossings)
        if (!c.vertex)
            ++count;
    return count;
}

// --- The bounding box.

// Arc sides count by their extremities and control points: the drawn cubic
// pieces lie within their hulls, so the box holds the drawing.
BiBPoint nBpoint::ComputeBoundingBox() const
{
    const BasicPoint& first = Tab.at(0);
    double xmin = first.x, xmax = first.x, ymin = first.y, ymax = first.y;
    auto take = [&](const BasicPoint& p) {
        xmin = std::min(xmin, p.x);
        ymin = std::min(ymin, p.y);
        xmax = std::max(xmax, p.x);
        ymax = std::max(ymax, p.y);
    };
    for (std::size_t i = 1; i < Tab.size(); ++i)
        take(Tab[i]);
    for (const std::optional<BasicPoint>& p : ctrl)
        if (p)
            take(*p);
    for (const std::optional<BasicPoint>& p : extre)
        if (p)
            take(*p);
    return BiBPoint(BasicPoint(xmin, ymin), BasicPoint(xmax, ymax));
}

// Arc sides drawn as three cubic Bezier pieces of equal angle: per arc side,
// in side order, two inner extremities in extre and six control points in ctrl.

namespace {

// The control points of the piece from a to b about c.  When the two tangents
// come out parallel (a first piece of about 0.01 rad, where the sine test
// rejects the crossing) the piece is drawn as its chord: a to b straight.
void FirstPieceControls(const BasicPoint& a, const BasicPoint& b, const BasicPoint& c,
                        std::int64_t ori, BasicPoint& k0, BasicPoint& k1) {
    std::vector<std::optional<BasicPoint>> k{a, b};
    BiBPoint(a, b).ComputeCtrlPoints(c, ori, k);
    k0 = *k[0];
    k1 = *k[1];
}

}  // namespace

void nBpoint::CreateExtreAndCtrlPoints(std::int64_t ori) {
    const std::size_t n = Tab.size();
    std::size_t j = 0;
    std::size_t q = 0;
    // A side without an entry in curved (a tuple built from points) is straight.
    for (std::size_t i = 0; i < n && i < curved.size(); ++i) {
        if (curved[i] != 1) continue;
        if (i >= centres.size() || !centres[i])
            throw std::logic_error("CreateExtreAndCtrlPoints: an arc side has no centre");
        if (extre.size() < j + 2 || ctrl.size() < q + 6)
            throw std::out_of_range("CreateExtreAndCtrlPoints: the arc's curve slots are missing");
        const BasicPoint& S = Tab[i];
        const BasicPoint& E = Tab[(i + 1) % n];
        const BasicPoint C = *centres[i];
        const double alpha = Angle(S, E, C, ori).alpha;
        const Matrix R = ::RotationMatrix(C, alpha / 3);
        const BasicPoint e0 = R * S;
        extre[j] = e0;
        extre[j + 1] = R * e0;
        BasicPoint k0, k1;
        FirstPieceControls(S, e0, C, ori, k0, k1);
        ctrl[q] = k0;
        ctrl[q + 1] = k1;
        for (std::size_t m = 2; m < 6; ++m) ctrl[q + m] = R * *ctrl[q + m - 2];
        j += 2;
        q += 6;
    }
}

void nBpoint::MoveExtreCtrl(const Matrix& M) {
    for (auto& p : extre)
        if (p) p = M * *p;
    for (auto& p : ctrl)
        if (p) p = M * *p;
    for (auto& p : centres)
        if (p) p = M * *p;
}

// The small measures and point-in tests of a tuple, and its "Coords" element.

namespace {

std::int64_t Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

}  // namespace

std::int64_t nBpoint::Taille() const { return static_cast<std::int64_t>(Tab.size()); }

// Exact sign, no tolerance: callers rely on a nearly flat triple keeping its
// sense.  Fewer than three points have no sense.
std::int64_t nBpoint::orientation() const {
    if (Tab.size() < 3) return 0;
    return Sign((Tab[1] - Tab[0]).Vect(Tab[2] - Tab[0]));
}

double nBpoint::distance01() const {
    if (Tab.size() < 2) return -1;
    return (Tab[1] - Tab[0]).norme();
}

double nBpoint::Perimetre() const {
    const std::size_t n = Tab.size();
    if (n == 0) return 0;
    double p = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) p += (Tab[i + 1] - Tab[i]).norme();
    return p + (Tab[n - 1] - Tab[0]).norme();
}

double nBpoint::Normalize(double x, std::int64_t ori) const {
    if (ori > 0 && x < 0) return x + TwoPi;
    if (ori < 0 && x > 0) return x - TwoPi;
    return x;
}

double nBpoint::startangle() const { return Globals::Getangle(Tab.at(0), Tab.at(1)); }

double nBpoint::endangle() const { return Globals::Getangle(Tab.at(0), Tab.at(2)); }

std::optional<BasicPoint> nBpoint::PositionOnCircle(double x, std::int64_t i) const {
    if ((i != 1 && i != -1) || Tab.size() < 2) return std::nullopt;
    const BasicPoint v = Tab[1] - Tab[0];
    const double phi = v.Anglepolaire() + TwoPi * x * static_cast<double>(i);
    return Tab[0] + BasicPoint(std::cos(phi), std::sin(phi)) * v.norme();
}

std::optional<BiBPoint> nBpoint::GetBibSide(std::int64_t i) const {
    const std::int64_t n = Taille();
    if (i < 0 || i >= n) return std::nullopt;
    return BiBPoint(Tab[static_cast<std::size_t>(i)], Tab[static_cast<std::size_t>((i + 1) % n)]);
}

bool nBpoint::pInShape(const BasicPoint& p) const { return p.indice(*this) != 0; }

std::int64_t nBpoint::pInShape1(const BasicPoint& p) const {
    const std::size_t n = Tab.size();
    std::int64_t count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const BasicPoint& a = Tab[i];
        const BasicPoint& b = Tab[(i + 1) % n];
        // Lower end in, upper end out: a vertex at p's height counts once for
        // each side that rises from it.  Horizontal sides never count.
        const bool candidate = (a.y <= p.y && p.y < b.y) || (b.y <= p.y && p.y < a.y);
        if (!candidate) continue;
        const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (x > p.x) ++count;
    }
    return count;
}

bool nBpoint::PseudoTrap() const {
    if (Tab.size() != 4) return false;
    const BasicPoint u = (Tab[1] - Tab[0]).normer();
    const BasicPoint w = (Tab[2] - Tab[3]).normer();
    return std::abs(u.Vect(w)) < 0.01;
}

XmlElement nBpoint::XMLPutInContainer(const XmlDocument& doc) const {
    XmlElement coords = doc.CreateElement("Coords");
    for (const BasicPoint& p : Tab) coords.AppendChild(p.XMLPutInContainer(doc));
    return coords;
}

// Plane maps whose support is a tuple: two points for a translation or a
// reflection, a centre with a start and an end for a rotation, a segment and
// its image for the others.  A tuple too short for its map gives a null map,
// as a missing point does for the map constructors.

Matrix nBpoint::TranslationMatrix() const {
    if (Tab.size() < 2) return Matrix(MatrixKind::Translation);
    return ::Translationmatrix(Tab[1] - Tab[0]);
}

Matrix nBpoint::SymmetryMatrix() const {
    if (Tab.size() < 2) return Matrix(MatrixKind::Symmetry);
    return ::SymmetryMatrix(Tab[0], Tab[1]);
}

// The similarity fixing the centre and taking the start to the end: a
// rotation when both lie on one circle, scaled by the ratio of radii if not.
Matrix nBpoint::RotationMatrix() const {
    if (Tab.size() < 3) return Matrix(MatrixKind::Similarity);
    return ::SimilarityMatrix(Tab[0], Tab[1], Tab[0], Tab[2]);
}

// The image side is T3T2: the tuple runs around the quadrilateral.
Matrix nBpoint::SimilarityMatrix() const {
    if (Tab.size() < 4) return Matrix(MatrixKind::Similarity);
    return ::SimilarityMatrix(Tab[0], Tab[1], Tab[3], Tab[2]);
}

Matrix nBpoint::IsometryMatrix() const {
    if (Tab.size() < 4) return Matrix(MatrixKind::Isometry);
    return ::IsometryMatrix(Tab[0], Tab[1], Tab[3], Tab[2]);
}

Matrix nBpoint::HomothetyMatrix(bool oneCentre) const {
    if (Tab.size() < 4) return Matrix(MatrixKind::Homothety);
    return ::HomothetyMatrix(Tab[0], Tab[1], Tab[3], Tab[2], oneCentre);
}

// Without the caller's word, T3 is a point of its own, even at T0's place.
Matrix nBpoint::HomothetyMatrix() const { return HomothetyMatrix(false); }

// The line T0T1 stays fixed and T2 goes to T3.
Matrix nBpoint::EtirCisailMatrix() const {
    if (Tab.size() < 4) return Matrix(MatrixKind::Affinity);
    return ::AffinityMatrix(Tab[0], Tab[1], Tab[2], Tab[0], Tab[1], Tab[3]);
}

// The affinity of a six-point tuple: the first three points are the sources,
// the last three their images in reverse order.

Matrix nBpoint::AffinityMatrix() const {
    if (Tab.size() < 6) return Matrix(MatrixKind::Affinity);
    return ::AffinityMatrix(Tab[0], Tab[1], Tab[2], Tab[5], Tab[4], Tab[3]);
}
