/*
 * Rebuilds a polygon of fixed shape by walking two lists, side lengths and turning angles, from
 * vertex 0. The lists come from the configuration's table for families below 14, or from the
 * vertices themselves when a polygon is read or merged. A constructor that needs more work records
 * a pending step, which Init carries out. ListsFromVertices turns vertices into lists and
 * ConstructShape turns lists into vertices; both depend on stdsize and Ori being set first.
 */
#include "shapes/StandardPolygon.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "app/Configuration.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/XmlNames.h"
#include "geometry/BiBPoint.h"
#include "geometry/nBpoint.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "platform/NumberText.h"
#include "platform/XmlElement.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180;

double Number(const XmlElement& e, const char* name) { return Val(e.GetAttribute(name)); }

}  // namespace

StandardPolygon::StandardPolygon(ObjectsList& list) : Polygon(list, OneVertex{}) { pending_ = Pending::Empty; }

StandardPolygon::StandardPolygon(ObjectsList& list, std::int64_t f, std::int64_t m, const BasicPoint& p)
    : Polygon(list, OneVertex{}), family_(f), form_(m), at_(p) {
    pending_ = Pending::Family;
}

// The source is only borrowed: Init copies its lists and drops the pointer, so it has to live
// until then.
StandardPolygon::StandardPolygon(ObjectsList& list, StandardPolygon* source, const BasicPoint& v)
    : Polygon(list, source, v), source_(source) {
    pending_ = Pending::PasteCopy;
}

StandardPolygon::StandardPolygon(ObjectsList& list, FromElement tag) : Polygon(list, tag) {}

StandardPolygon::StandardPolygon(ObjectsList& list, std::int64_t n, const BasicPoint& p, Started)
    : Polygon(list, n, p) {}

const StdPolygonSpecifications* StandardPolygon::FamilySpec(std::int64_t f, std::int64_t m) {
    if (!Globals::Config) return nullptr;
    const auto& table = Globals::Config->StdFamilies;
    // Family 10 is row 0, so f = 12 with m = 3 reads table[2][3].
    const std::int64_t i = f - 10;
    if (i < 0 || i >= static_cast<std::int64_t>(table.size())) return nullptr;
    if (m < 0 || m >= static_cast<std::int64_t>(table[static_cast<std::size_t>(i)].size())) return nullptr;
    const auto& spec = table[static_cast<std::size_t>(i)][static_cast<std::size_t>(m)];
    // The result points into the configuration's table and must not outlive it; an entry without a
    // value counts as absent.
    return spec ? &*spec : nullptr;
}

void StandardPolygon::Init() {
    Polygon::Init();
    const Pending step = pending_;
    pending_ = Pending::None;
    switch (step) {
    case Pending::None:
        break;
    case Pending::Empty:
        fam = 0;
        forme = 0;
        npts = 0;
        ncpts = 0;
        std = true;
        break;
    case Pending::Family: {
        std = true;
        file = Globals::Config ? Globals::Config->stdfile : std::string();
        fam = family_;
        forme = form_;
        ncpts = 1;
        if (family_ < 14) {
            // A form the table does not hold gives a polygon of its first
            // vertex alone, with empty lists.
            if (const StdPolygonSpecifications* spec = FamilySpec(family_, form_)) {
                // The closing side has no entry: three angles make four vertices.
                npts = static_cast<std::int64_t>(spec->Angles.size()) + 1;
                for (std::int64_t i = 0; i + 1 < npts; ++i) {
                    angles.push_back(spec->Angles[static_cast<std::size_t>(i)]);
                    // A missing length becomes 0 to keep both lists equally long, as
                    // ConstructShape refuses lists shorter than the sides.
                    distances.push_back(i < static_cast<std::int64_t>(spec->Distances.size())
                                            ? spec->Distances[static_cast<std::size_t>(i)]
                                            : 0);
                }
                if (spec->NonPointed == 1) nonpointed = true;
                if (spec->Coul) FixeCouleurFond(*spec->Coul, 100);
            }
            stdsize = Globals::Config ? static_cast<double>(Globals::Config->StdSize) : 1;
        } else {
            if (!Points.empty()) Points[0]->MoveTo(at_);
            // An assembled polygon gets only a placeholder angle, and stdsize is not set here; the
            // code that adds its vertices, as Fusionner does, sets stdsize and then calls
            // ListsFromVertices.
            angles.push_back(0);
            createskull(at_);
        }
        colcotes.resize(static_cast<std::size_t>(std::max<std::int64_t>(npts, 0)));
        SizeProl();
        Ori = 1;
        break;
    }
    case Pending::PasteCopy:
        ncpts = 1;
        if (source_) {
            file = source_->file;
            stdsize = source_->getStdsize();
            nonpointed = source_->nonpointed;
            angles = source_->angles;
            distances = source_->distances;
            const auto n = static_cast<std::size_t>(std::max<std::int64_t>(source_->npts - 1, 0));
            angles.resize(n, 0);
            distances.resize(n, 0);
        }
        Autos();
        source_ = nullptr;
        break;
    }
}

void StandardPolygon::XMLRead(const XmlElement& element) {
    Polygon::XMLRead(element);
    // Size and Ori are read before ListsFromVertices runs, because it divides the lengths by the
    // one and takes the sense of the turns from the other.
    stdsize = Number(element, "Taille");
    const double o = std::trunc(Number(element, "Ori"));
    // Kept far from the limits of the integer type.
    Ori = static_cast<std::int64_t>(std::clamp(o, -1e15, 1e15));
    nonpointed = Number(element, "NonPointed") == 1;
    if (IsKindOf(ShapeKind::Cube)) return;
    if (fam < 14 && Globals::Config) file = Globals::Config->stdfile;
    // The lists are rebuilt from the vertices as read, so that a later
    // rebuild keeps them where the document put them and never reads past
    // a list, whatever the current table holds.
    ListsFromVertices();
    std = true;
}

void StandardPolygon::ListsFromVertices() {
    const std::int64_t n = std::min<std::int64_t>(npts, static_cast<std::int64_t>(Points.size()));
    angles.assign(static_cast<std::size_t>(std::max<std::int64_t>(n - 1, 0)), 0);
    distances.assign(angles.size(), 0);
    if (n < 2) return;
    const StdPolygonSpecifications spec = CreateSpecs();
    // The record gives directions in degrees and counter-clockwise; the
    // lists hold radians turned in the sense of Ori.
    const double sense = Ori < 0 ? -1 : 1;
    for (std::size_t k = 0; k < angles.size() && k < spec.Angles.size(); ++k) {
        angles[k] = spec.Angles[k] * kDegree;
        // The first angle is an absolute direction, not a turn, so it keeps its sign. With Ori =
        // -1 a recorded turn of -90 degrees is stored as +pi/2, and ConstructShape, multiplying by
        // Ori, turns it back.
        if (k > 0) angles[k] *= sense;
        // A side of 6 with stdsize 2 is stored as 3, which ConstructShape multiplies by 2 again. A
        // stdsize of 0 cannot be divided by, so the length then stays as it is.
        distances[k] = stdsize != 0 ? spec.Distances[k] / stdsize : spec.Distances[k];
    }
    updateangle();
}

bool StandardPolygon::IsKindOf(ShapeKind k) const {
    return k == ShapeKind::StandardPolygon || Polygon::IsKindOf(k);
}

std::vector<double>* StandardPolygon::StdAngles() { return &angles; }

void StandardPolygon::ConstructShape() {
    if (angles.empty()) {
        if (fam < 14) {
            if (const StdPolygonSpecifications* spec = FamilySpec(fam, forme))
                for (std::int64_t i = 0; i + 1 < npts && i < static_cast<std::int64_t>(spec->Angles.size()) &&
                                         i < static_cast<std::int64_t>(spec->Distances.size());
                     ++i) {
                    angles.push_back(spec->Angles[static_cast<std::size_t>(i)]);
                    distances.push_back(spec->Distances[static_cast<std::size_t>(i)]);
                }
        } else {
            ListsFromVertices();
        }
    }
    const std::int64_t n = std::min<std::int64_t>(npts, static_cast<std::int64_t>(Points.size()));
    // Lists shorter than the sides would leave vertices without a place:
    // the polygon stays as it is.
    if (n < 1 || static_cast<std::int64_t>(angles.size()) < n - 1 ||
        static_cast<std::int64_t>(distances.size()) < n - 1)
        return;
    if (!coord || static_cast<std::int64_t>(coord->Tab.size()) < n) createcoord();
    std::vector<BasicPoint>& T = coord->Tab;
    T[0] = Points[0]->Bpt;
    double a = angles.empty() ? 0 : angles[0];
    for (std::int64_t j = 1; j < n; ++j) {
        const auto k = static_cast<std::size_t>(j);
        // With stdsize 10, lengths 1, 1, 1, angles 0, pi/2, pi/2 and Ori 1, a start at (0, 0)
        // gives (10, 0), (10, 10) and (0, 10). Ori -1 would give (10, 0), (10, -10) and (0, -10).
        T[k] = T[k - 1] + BasicPoint(std::cos(a), std::sin(a)) * (distances[k - 1] * stdsize);
        // No turn follows the last vertex: angles may hold just n - 1 entries, and angles[n - 1]
        // would then read past the end.
        if (j < n - 1) a += static_cast<double>(Ori) * angles[k];
    }
    repositionnerpoints();
    if (!nsk) createskull(T[0]);
}

std::string StandardPolygon::GetType() { return XmlName("PolygStd"); }

Shape* StandardPolygon::Paste(ObjectsList& list, const BasicPoint& v) {
    StandardPolygon* copy = list.make<StandardPolygon>(this, v);
    list.addShape(copy);
    return copy;
}

XmlElement StandardPolygon::XMLPutInContainer(XmlDocument& doc) {
    XmlElement e = Polygon::XMLPutInContainer(doc);
    if (e.IsNull()) return e;
    e.SetAttribute("StdFile", file);
    e.SetAttribute("Taille", Str(stdsize));
    // Only the first direction is written, as XMLRead derives the lists from the vertices.
    e.SetAttribute("Angle", Str(angles.empty() ? 0.0 : angles[0]));
    e.SetAttribute("Ori", Str(Ori));
    return e;
}

double StandardPolygon::getStdsize() const { return stdsize; }

// Vertex 0 stays in place: 0, 1, 2, 3, 4 becomes 0, 4, 3, 2, 1. The lists keep their old entries;
// ListsFromVertices is the call that derives them from the new order.
void StandardPolygon::InverserOri() {
    std::int64_t i = 1;
    std::int64_t k = std::min<std::int64_t>(npts, static_cast<std::int64_t>(Points.size())) - 1;
    while (i < k) {
        const auto a = static_cast<std::size_t>(i);
        const auto b = static_cast<std::size_t>(k);
        std::swap(Points[a], Points[b]);
        if (b < Childs.size()) std::swap(Childs[a], Childs[b]);
        ++i;
        --k;
    }
    // The skeleton follows the new vertex order.
    if (coord) updatecoord();
    Ori = -Ori;
}

void StandardPolygon::updateangle() {
    if (Points.size() < 2 || angles.empty()) return;
    // The other angles are turns relative to the side before, so a rotation of the whole polygon
    // changes only this entry.
    angles[0] = (Points[1]->Bpt - Points[0]->Bpt).Anglepolaire();
}

// --- Merging

bool StandardPolygon::PossibleFusionWith(Shape* other, std::int64_t& i, std::int64_t& j, std::int64_t& dir) {
    if (!other) return false;
    const std::int64_t n = std::min<std::int64_t>(npts, static_cast<std::int64_t>(Points.size()));
    const std::int64_t m = std::min<std::int64_t>(other->npts, static_cast<std::int64_t>(other->Points.size()));
    for (std::int64_t s = 0; s < n; ++s) {
        const std::optional<BiBPoint> mine = GetBibSide(s);
        if (!mine) continue;
        for (std::int64_t t = 0; t < m; ++t) {
            const std::optional<BiBPoint> theirs = other->GetBibSide(t);
            if (!theirs) continue;
            if (mine->sufficientlynear(*theirs)) {
                i = s;
                j = t;
                dir = 1;
                return true;
            }
            // Neighbours that turn the same way run along their common side in opposite senses, so
            // they match here: squares (0, 0), (1, 0), (1, 1), (0, 1) and (1, 0), (2, 0), (2, 1),
            // (1, 1) give i = 1, j = 3, dir = -1.
            if (mine->sufficientlynear(theirs->returned())) {
                i = s;
                j = t;
                dir = -1;
                return true;
            }
        }
    }
    return false;
}

Polygon* StandardPolygon::Fusionner(Shape* other, std::int64_t a, std::int64_t b, std::int64_t dir) {
    if (!objects || Points.empty()) return nullptr;
    const std::int64_t n = std::min<std::int64_t>(npts, static_cast<std::int64_t>(Points.size()));
    const std::int64_t m = other ? std::min<std::int64_t>(other->npts, static_cast<std::int64_t>(other->Points.size())) : 0;
    std::vector<BasicPoint> outline = other ? MergedOutline(*other, a, b, dir) : std::vector<BasicPoint>();
    if (!other) {
        // Without a partner each vertex but a is taken: n = 4 and a = 2 give 3, 0, 1. The double
        // remainder keeps the index from going negative when a is.
        for (std::int64_t k = 1; k <= n - 1; ++k)
            outline.push_back(Points[static_cast<std::size_t>(((a + k) % n + n) % n)]->Bpt);
    }
    if (outline.empty()) return nullptr;
    auto* R = objects->make<StandardPolygon>(std::int64_t{14}, n + m - 5, outline[0]);
    R->npts = 1;
    for (std::size_t k = 1; k < outline.size(); ++k) R->addpoint(outline[k]);
    R->coord = std::make_unique<nBpoint>(*R);
    // Set before the lists are made, a stdsize of 1 stores the lengths unchanged, in document
    // units.
    R->stdsize = 1;
    R->ListsFromVertices();
    R->std = true;
    // Init filled in the current family file's name, which has no part in a merged shape.
    R->file.clear();
    R->fam = 14;
    return R;
}
