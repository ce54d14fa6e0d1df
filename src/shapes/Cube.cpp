/*
 * Turns a small planar model of a cube or rod into document points and keeps a separate drawing,
 * csk, in step with them. Constructors only note what is pending; Init or XMLRead then settles
 * rod, forme, mode and stdsize, and these must be set before createskull, which takes its view,
 * length and scale from them. ConstructShape places the other vertices around vertex 0, the only
 * one given from outside. Edge numbers 0 to 11 mean the same edges in GetSide, PointOnSide and
 * colcotes, so a change of vertex order in Model must be carried through to GetiBipjBip as well.
 */
#include "shapes/Cube.h"

#include <cmath>
#include <numbers>

#include "app/CaseFold.h"
#include "app/Configuration.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/XmlNames.h"
#include "geometry/Matrix.h"
#include "geometry/nBpoint.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "platform/NumberText.h"
#include "platform/XmlElement.h"
#include "platform/CurveShape.h"
#include "platform/Graphics.h"
#include "render/CubeSkull.h"
#include "render/CustomCanvas1.h"
#include "shapes/Droite.h"

namespace {

// Without a canvas the distance is 0, and since the callers compare with a strict less-than,
// nothing is then picked or attracted.
double Magnetic() { return Globals::can ? Globals::can->MagneticDist : 0; }

// The fallback of 1 keeps the size equal to stdsize when there is no canvas or its scaling is not
// positive.
double Scaling() { return Globals::can && Globals::can->scaling > 0 ? Globals::can->scaling : 1; }

}  // namespace

Cube::Cube(ObjectsList& list, const BasicPoint& p, std::int64_t v)
    : StandardPolygon(list, 1, p, Started{}), form_(v) {
    pending_ = Pending::Interactive;
}

// The source is borrowed, not owned: it must stay alive until Init has read it and dropped the
// pointer.
Cube::Cube(ObjectsList& list, Cube* source, const BasicPoint& v) : StandardPolygon(list, source, v), source_(source) {
    pending_ = Pending::PasteCopy;
}

Cube::Cube(ObjectsList& list, FromElement tag) : StandardPolygon(list, tag) {}

// Defined here because csk is a unique_ptr to a class the header only declares; its deletion needs
// the full type from CubeSkull.h.
Cube::~Cube() = default;

// The base step runs first. The pending step is cleared before it is carried out, so a second call
// repeats only the base step.
void Cube::Init() {
    StandardPolygon::Init();
    const Pending step = pending_;
    pending_ = Pending::None;
    const Configuration* config = Globals::Config.get();
    switch (step) {
    case Pending::None:
        break;
    case Pending::Interactive: {
        prol.assign(12, false);
        file = config ? config->stdfile : std::string();
        fam = 10;
        forme = form_;
        mode = form_;
        stdsize = config ? static_cast<double>(config->StdSize) : 1;
        angles.assign(1, 0);
        distances.clear();
        // Stays empty without a configuration, or when the form has no entry in the rod family;
        // the fill colour is then left as it was.
        std::optional<Couleur> fill;
        if (config && EqualsNoCase(config->NamesStdFamilies[0], "Rods")) {
            if (form_ >= 0 && static_cast<std::size_t>(form_) < config->StdFamilies[0].size() &&
                config->StdFamilies[0][static_cast<std::size_t>(form_)])
                fill = config->StdFamilies[0][static_cast<std::size_t>(form_)]->Coul;
            // For a rod the form is a length, not a view, so the view goes back to 0 while forme
            // keeps the number: form 2 gives a rod three units long.
            mode = 0;
            rod = true;
        } else if (config) {
            fill = config->Stdcolor[0];
        }
        if (fill) FixeCouleurFond(*fill, 100);
        Fill = 100;
        narcs = 0;
        // Only the see-through view has the hidden corner, hence eight points instead of seven.
        // The count must agree with what Model returns for the mode.
        if (mode == 2) {
            npts = 8;
            Fill = 0;
        } else {
            npts = 7;
        }
        createskull(Points.empty() || !Points[0] ? BasicPoint(0, 0) : Points[0]->Bpt, mode, SkullLength(), this);
        FitBorderwidth();
        if (config) FixeCouleurtrait(config->Bordercolor, config->Border);
        // Fill may have dropped to 0 since the colour was first set with 100, so the colour is
        // applied again with the final value.
        if (Fillcolor) FixeCouleurFond(*Fillcolor, Fill);
        std = true;
        Autos();
        break;
    }
    case Pending::PasteCopy:
        if (source_) {
            rod = source_->rod;
            // As in the interactive case, a rod's forme must not be taken for a view.
            mode = rod ? 0 : source_->forme;
            angles.assign(1, source_->angles.empty() ? 0 : source_->angles[0]);
            distances.clear();
            // The copy keeps the source's size, fraction included.
            stdsize = source_->stdsize;
        }
        file = config ? config->stdfile : std::string();
        FitBorderwidth();
        createskull(Points.empty() || !Points[0] ? BasicPoint(0, 0) : Points[0]->Bpt, mode, SkullLength(), this);
        // The drawing has just been created anew, so the fill is handed to it here, after
        // createskull.
        if (Fillcolor) csk->updatefillcolor(Fillcolor->col, Fill);
        source_ = nullptr;
        break;
    }
}

// The base reading must come first, because forme is used afterwards both as the view of a cube
// and as the length of a rod. Which of the two it is depends on the StdFile attribute, compared
// without regard to case.
void Cube::XMLRead(const XmlElement& element) {
    StandardPolygon::XMLRead(element);
    stdsize = Val(element.GetAttribute("Taille"));
    angles.assign(1, Val(element.GetAttribute("Angle")));
    distances.clear();
    const std::string from = element.GetAttribute("StdFile");
    if (EqualsNoCase(from, "Rods.std") || EqualsNoCase(from, "Reglettes.std")) {
        rod = true;
        mode = 0;
    } else {
        mode = forme;
    }
    file = Globals::Config ? Globals::Config->stdfile : std::string();
    std = true;
    createskull(Points.empty() || !Points[0] ? BasicPoint(0, 0) : Points[0]->Bpt, mode, SkullLength(), this);
    FitBorderwidth();
    Border = 100;
}

bool Cube::IsKindOf(ShapeKind k) const { return k == ShapeKind::Cube || StandardPolygon::IsKindOf(k); }

// The width is chosen so that multiplying it by the scale gives one pixel: a scaling of 2 and a
// stdsize of 25 give a scale of 50 and a width of 0.02.
void Cube::FitBorderwidth() {
    const double scale = Scaling() * stdsize;
    // No size gives no scale: the width stays as it is.
    if (scale > 0 && std::isfinite(scale)) Borderwidth = 1 / scale;
}

// The points come in the order the edge numbering relies on. An unknown mode gives an empty list,
// and ConstructShape then moves nothing.
std::vector<BasicPoint> Cube::Model(std::int64_t mode, double L) {
    if (mode == 1) {
        std::vector<BasicPoint> u{{0, 0}};
        const BasicPoint centre(0, -1);
        // Each outline corner is the previous one turned by 60 degrees about (0, -1), which makes
        // a regular hexagon of radius 1. The first turn takes (0, 0) to about (0.87, -0.5). The
        // length plays no part in this view.
        const double a = -std::numbers::pi / 3;
        for (int i = 1; i <= 5; ++i) {
            const BasicPoint d = u.back() - centre;
            u.push_back(centre + BasicPoint(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)));
        }
        u.push_back(centre);
        return u;
    }
    if (mode != 0 && mode != 2) return {};
    // Only x depends on the length: with L = 3, vertex 1 is (3, 0) and the inner corner 6 is (3,
    // -1).
    std::vector<BasicPoint> u{{0, 0}, {L, 0}, {L + 0.5, -0.2}, {L + 0.5, -1.2}, {0.5, -1.2}, {0, -1}, {L, -1}};
    if (mode == 2) u.emplace_back(0.5, -0.2);
    return u;
}

double Cube::Length() const { return rod ? static_cast<double>(forme + 1) : 1; }

void Cube::ConstructShape() {
    if (Points.empty() || !Points[0]) return;
    const std::vector<BasicPoint> model = Model(mode, Length());
    const double scale = Scaling() * stdsize;
    const double turn = angles.empty() ? 0 : angles[0];
    const BasicPoint origin = Points[0]->Bpt;
    // The smallest of the three counts bounds the loop, so a cube with fewer points is not indexed
    // past its end. A negative npts is raised to 0 first, as the cast would turn it into a huge
    // number.
    const std::size_t n = std::min({model.size(), Points.size(), static_cast<std::size_t>(std::max<std::int64_t>(npts, 0))});
    for (std::size_t i = 1; i < n; ++i) {
        // The model's pixel offset on the drawing, turned with it, back to
        // a document vector.
        const BasicPoint u = model[i] * scale;
        // With y running down the screen a positive angle turns clockwise: a quarter turn takes
        // (10, 0) to (0, 10), below the origin.
        const BasicPoint px(u.x * std::cos(turn) - u.y * std::sin(turn), u.x * std::sin(turn) + u.y * std::cos(turn));
        std::optional<BasicPoint> v = Globals::can ? Globals::can->idtransform(px) : std::nullopt;
        // When the canvas gives no vector, only the direction of y is reversed, so (0, 10) on
        // screen becomes (0, -10) in the document.
        if (!v) v = BasicPoint(px.x, -px.y);
        Points[i]->MoveTo(origin + *v);
    }
    updatecoord();
}

// Other indices are ignored, since those vertices follow from vertex 0 in ConstructShape.
void Cube::Fixecoord(const BasicPoint& p, std::int64_t n) {
    if (n == 0 && !Points.empty() && Points[0]) Points[0]->MoveTo(p);
}

// Refilling colcotes discards any colours given to single edges before the call.
void Cube::FixeCouleurtrait(const Couleur& c, std::int64_t o) {
    Bordercolor = c;
    Border = o;
    initcolcotes();
}

void Cube::initcolcotes() {
    const Couleur border = Globals::Config ? Globals::Config->Bordercolor : Couleur();
    // Assigning nine entries also cuts a longer list, so the resize that follows is sure to add
    // entries 9 to 11 in cyan.
    colcotes.assign(9, border);
    colcotes.resize(12, Couleur(0, 255, 255));
}

// Edge 5 wraps round to vertex 0. Edge 7 joins vertex 6 to vertex 2 in the isometric view but to
// vertex 3 in the others; edge 10 joins 7 to 2. Outside 0 to 11 both results stay untouched, so
// the caller must preset them.
void Cube::GetiBipjBip(std::int64_t k, std::int64_t& i, std::int64_t& j) {
    if (k >= 0 && k < 6) {
        i = k;
        j = (k + 1) % 6;
    } else if (k >= 6 && k <= 8) {
        j = 6;
        i = mode == 1 ? 2 * (k - 6) : 2 * (k - 6) + 1;
    } else if (k >= 9 && k <= 11) {
        j = 7;
        i = 2 * (k - 9);
    }
}

// The caller owns the new segment. Hidden edges give null when there is no vertex 7, and tr
// changes only when a segment is returned.
std::unique_ptr<Shape> Cube::GetSide(std::int64_t k) {
    if (k < 0 || k > 11) return nullptr;
    std::int64_t i = -1, j = -1;
    GetiBipjBip(k, i, j);
    const auto n = static_cast<std::int64_t>(Points.size());
    if (i < 0 || j < 0 || i >= n || j >= n) return nullptr;
    tr = k < 6 ? 0 : (k < 9 ? 1 : 2);
    // Inner and hidden edges start at their corner, 6 or 7.
    if (k >= 6) return std::make_unique<Droite>(Points[static_cast<std::size_t>(j)], Points[static_cast<std::size_t>(i)]);
    return std::make_unique<Droite>(Points[static_cast<std::size_t>(i)], Points[static_cast<std::size_t>(j)]);
}

std::string Cube::GetType() { return XmlName("Cube"); }

Shape* Cube::Paste(ObjectsList& list, const BasicPoint& v) {
    Cube* copy = list.make<Cube>(this, v);
    list.addShape(copy);
    return copy;
}

bool Cube::pInShape(const BasicPoint& p) {
    if (Points.size() < 6) return false;
    std::vector<BasicPoint> outline;
    for (std::size_t i = 0; i < 6; ++i) outline.push_back(Points[i]->Bpt);
    return nBpoint(outline).pInShape(p);
}

std::int64_t Cube::PointOnSide(const BasicPoint& p) {
    const auto n = static_cast<std::int64_t>(Points.size());
    if (n < 7) return -1;
    const double dm = Magnetic();
    auto at = [this](std::int64_t i) -> const BasicPoint& { return Points[static_cast<std::size_t>(i)]->Bpt; };
    std::int64_t best = -1;
    double bound = p.Distance(at(0), at(1));
    auto consider = [&](const BasicPoint& a, const BasicPoint& b, std::int64_t edge) {
        const double d = p.Distance(a, b);
        // An equal distance replaces the earlier choice, so of two edges equally near the one
        // considered later wins.
        if (d <= bound && d < dm && p.Between(a, b)) {
            best = edge;
            bound = d;
        }
    };
    for (std::int64_t k = 0; k < 6; ++k) consider(at(k), at((k + 1) % 6), k);
    for (std::int64_t k = 0; k < 3; ++k) consider(at(6), at(mode == 1 ? 2 * k : 2 * k + 1), 6 + k);
    if (mode == 2 && n >= 8)
        for (std::int64_t k = 0; k < 3; ++k) consider(at(7), at(2 * k), 9 + k);
    return best;
}

bool Cube::PossibleAttractionWith(Shape* other) {
    if (!other || !other->IsKindOf(ShapeKind::Cube)) return false;
    const double dm = Magnetic();
    const std::size_t n = std::min(Points.size(), static_cast<std::size_t>(std::max<std::int64_t>(npts, 0)));
    const std::size_t m = std::min(other->Points.size(), static_cast<std::size_t>(std::max<std::int64_t>(other->npts, 0)));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < m; ++j)
            if (Points[i]->Bpt.Distance(other->Points[j]->Bpt) < dm) return true;
    return false;
}

// The fraction is cut towards zero, so 24.9 gives 24. Values that are not finite or reach 1e15
// give 0, because converting a double out of range is undefined.
std::int64_t Cube::getSize() const {
    const double t = std::trunc(stdsize);
    return std::isfinite(t) && std::fabs(t) < 1e15 ? static_cast<std::int64_t>(t) : 0;
}

std::int64_t Cube::SkullLength() const { return rod ? forme + 1 : 1; }

// Assigning csk destroys the previous drawing, so pointers into it must not be kept across this
// call. If the canvas gives no image of p, p itself is used.
void Cube::createskull(const BasicPoint& p, std::int64_t m, std::int64_t L, Shape* owner) {
    std::optional<BasicPoint> at = Globals::can ? Globals::can->transform(p) : std::nullopt;
    // A form code outside the three views draws the oblique box.
    csk = std::make_unique<CubeSkull>(at.value_or(p), m >= 0 && m <= 2 ? m : 0, L);
    csk->skullof = owner;
    csk->updatesize(Scaling() * stdsize);
}

void Cube::paint(Graphics& g) {
    // The drawing is made on demand here, whereas Paintside and Updateskull do nothing without
    // one.
    if (!csk) createskull(Points.empty() || !Points[0] ? BasicPoint(0, 0) : Points[0]->Bpt, mode, SkullLength(), this);
    csk->update(*this);
    csk->fixecouleurs(*this);
    // Borderwidth is in edge units; the drawing strokes in pixels.
    csk->UpdateBorderwidth(csk->BorderWidth() * csk->Scale());
    csk->Paint(g);
}

void Cube::Paintside(Graphics& g, std::int64_t k, double w, const Couleur& c) {
    if (!csk) return;
    // GetCote answers only for the drawing's own edges.
    if (k < 0 || k >= 6 + csk->Count() - 1) return;
    CurveShape* side = csk->GetCote(k);
    if (!side) return;
    side->BorderWidth(w * Borderwidth * csk->Scale());
    side->BorderColor(c.col);
    side->Scale(csk->Scale());
    side->Rotation(csk->Rotation());
    g.DrawObject(*side, csk->ref.x, csk->ref.y);
}

void Cube::Updateskull() {
    if (!csk) return;
    csk->updatesize(Scaling() * stdsize);
    if (!Points.empty() && Points[0]) csk->update(Points[0]->Bpt, csk->Rotation());
    // The first inner edge of the diagonal view ends on vertex 0.
    if (!rod && forme == 1)
        if (CurveShape* edge = csk->GetCote(6)) {
            // A rod of forme 1 is excluded: it is two units long and drawn obliquely, where edge 6
            // ends on vertex 1.
            edge->X2(0);
            edge->Y2(0);
        }
}

void Cube::UpdateCube(std::int64_t kind, double x) {
    if (csk) csk->update(kind, x);
}
