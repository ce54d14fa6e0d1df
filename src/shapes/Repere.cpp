/*
 * Builds, changes, saves and restores the axes that the canvas takes its view from. Code that
 * changes origine, Idx or Idy on existing axes ends by calling Install, or the canvas would not be
 * told of the change; of the constructors, only the one from three points leads to an
 * installation, through Init. Saving writes the pixel values together with the canvas size, and
 * reading uses that size to scale the unit vectors to the present canvas. Elements are checked
 * before the axes take their values. The labels are painted, measured and searched separately from
 * the view.
 */
#include "shapes/Repere.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/Configuration.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "geometry/Matrix.h"
#include "geometry/TriBPoint.h"
#include "model/LabList.h"
#include "model/ObjectsList.h"
#include "platform/Graphics.h"
#include "platform/NumberText.h"
#include "platform/Picture.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "platform/XmlNodeList.h"
#include "render/CustomCanvas1.h"
#include "render/Etiq.h"

namespace {

BasicPoint CanvasCentre() {
    // Without a canvas the origin falls back to (0, 0), so axes can still be constructed.
    const CustomCanvas1* can = Globals::can;
    return can ? BasicPoint(can->Width / 2.0, can->Height / 2.0) : BasicPoint(0, 0);
}

XmlElement FirstChild(const XmlElement& e, const std::string& name) {
    XmlNodeList l = e.Xql(name);
    // A null element stands for a missing child; AxesPart::Of relies on this to refuse incomplete
    // axes.
    return l.Length() > 0 ? l.Item(0).AsElement() : XmlElement();
}

BasicPoint ReadXY(const XmlElement& e) { return BasicPoint(Val(e.GetAttribute("X")), Val(e.GetAttribute("Y"))); }

// No canvas the program is shown on is wider or higher.
constexpr double kMaxCanvas = 100000;

// The axes' own part of their element: the canvas size it was written on
// (whole pixels), the origin and the two unit vectors.  None when a part is
// missing or the size has no width or height: the view cannot be scaled.
struct AxesPart {
    BasicPoint o, x, y;
    double W = 0, H = 0;

    static std::optional<AxesPart> Of(const XmlElement& element) {
        const XmlElement size = FirstChild(element, "Taille_Can");
        const XmlElement o = FirstChild(element, "Origine");
        const XmlElement x = FirstChild(element, "IdX");
        const XmlElement y = FirstChild(element, "IdY");
        if (size.IsNull() || o.IsNull() || x.IsNull() || y.IsNull()) return std::nullopt;
        AxesPart p;
        p.W = std::trunc(Val(size.GetAttribute("W")));
        p.H = std::trunc(Val(size.GetAttribute("H")));
        // The negated test also refuses NaN, and since the sizes are truncated first, a width of
        // 0.7 counts as 0.
        if (!(p.W > 0) || !(p.H > 0)) return std::nullopt;
        p.o = ReadXY(o);
        p.x = ReadXY(x);
        p.y = ReadXY(y);
        return p;
    }
};

XmlElement XY(XmlDocument& doc, const std::string& name, const BasicPoint& p) {
    XmlElement e = doc.CreateElement(name);
    e.SetAttribute("X", p.x);
    e.SetAttribute("Y", p.y);
    return e;
}

}  // namespace

Repere::Repere(ObjectsList& list) : Shape(list, 0, 0) {
    origine = CanvasCentre();
    Idx = BasicPoint(25, 0);
    // Negative because pixel rows count downwards while the document's y axis points up.
    Idy = BasicPoint(0, -25);
    // Read back as axes: the reader knows them by this family.
    fam = -1;
}

Repere::Repere(ObjectsList& list, FromElement tag) : Shape(list, tag) {}

Repere::Repere(ObjectsList& list, const TriBPoint& T) : Shape(list, 0, 0) {
    origine = T.Tab.at(0);
    // The unit points become vectors from the origin: T0 (100, 200) and T1 (150, 200) give Idx
    // (50, 0).
    Idx = T.Tab.at(1) - T.Tab.at(0);
    Idy = T.Tab.at(2) - T.Tab.at(0);
    fam = -1;
    fromPoints_ = true;
}

Repere::~Repere() {
    // Only the axes the canvas currently refers to are detached, so dropping others leaves its
    // view alone; without this the canvas would keep a dangling pointer.
    if (Globals::can && Globals::can->Rep == this) Globals::can->Rep = nullptr;
}

void Repere::Init() {
    Shape::Init();
    if (!fromPoints_) return;
    // Cleared before the work, so a second Init neither installs the axes nor adds them to the
    // document again.
    fromPoints_ = false;
    Install();
    if (WindContent* doc = Globals::CurrentContent) doc->Addshape(this);
}

bool Repere::IsKindOf(ShapeKind k) const { return k == ShapeKind::Repere || Shape::IsKindOf(k); }

void Repere::Install() {
    if (Globals::can) Globals::can->Setrepere(*this);
}

void Repere::EndConstruction() {
    if (WindContent* doc = Globals::CurrentContent) doc->Addshape(this);
}

std::optional<BasicPoint> Repere::GetGravityCenter() { return BasicPoint(0, 0); }

std::string Repere::GetType() { return XmlName("Repere"); }

void Repere::InitConstruction() {
    origine = CanvasCentre();
    Idx = BasicPoint(50, 0);
    Idy = BasicPoint(0, -50);
    Hidden = true;
    Install();
}

void Repere::Move(const Matrix& M) { Transform(M); }

void Repere::Transform(const Matrix& M) {
    // The two parts never change together: a translation leaves the unit vectors alone, and any
    // other map leaves origine in place. A doubling, for instance, takes Idx (25, 0) to (50, 0).
    if (M.IsKindOf(MatrixKind::Translation)) {
        origine = M * origine;
    } else {
        Idx = M * Idx;
        Idy = M * Idy;
    }
    Install();
}

void Repere::PaintAll(Graphics& g) {
    if (!Labs()) return;
    for (std::int64_t i = 0; i < Labs()->count(); ++i)
        if (Etiq* e = Labs()->item(i)) e->Paint(g);
}

BiBPoint Repere::ComputeBoundingBox() {
    // Starting inverted lets the first label with a box replace all four limits; labels without
    // one are skipped.
    double xmin = 10000, ymin = 10000, xmax = -10000, ymax = -10000;
    if (Labs())
        for (std::int64_t i = 0; i < Labs()->count(); ++i) {
            const Etiq* e = Labs()->item(i);
            if (!e || !e->BB) continue;
            // Truncation is towards zero: 12.9 becomes 12 and -3.7 becomes -3.
            xmin = std::trunc(std::min(xmin, e->BB->First().x));
            ymin = std::trunc(std::min(ymin, e->BB->First().y));
            xmax = std::trunc(std::max(xmax, e->BB->Second().x));
            ymax = std::trunc(std::max(ymax, e->BB->Second().y));
        }
    return BiBPoint(BasicPoint(xmin, ymin), BasicPoint(xmax, ymax));
}

Etiq* Repere::FindEtiq(const BasicPoint& p) {
    CustomCanvas1* can = Globals::can;
    if (!can || !Labs()) return nullptr;
    // The labels are shown in the highlight colour while they are searched;
    // the picture's pen gets its colour back whatever happens.
    struct Pen {
        Graphics* g = nullptr;
        Color fore;
        // g stays null when there is no background picture, and then there is no colour to
        // restore.
        ~Pen() {
            if (g) g->ForeColor(fore);
        }
    } pen;
    if (can->BackgroundPicture) {
        Graphics& g = can->BackgroundPicture->Graphics();
        pen.g = &g;
        pen.fore = g.ForeColor();
        const Color lit = Globals::Config ? Globals::Config->HighlightColor.col : Color(0xFF00FFu);
        g.ForeColor(lit);
        // A label draws in its own colours, so each takes the highlight
        // colour for this painting only.
        for (std::int64_t i = 0; i < Labs()->count(); ++i) {
            Etiq* e = Labs()->item(i);
            if (!e) continue;
            const Color fill = e->FillColor(), border = e->BorderColor();
            e->SetColor(lit);
            e->Paint(g);
            e->FillColor(fill);
            e->BorderColor(border);
        }
    }
    Etiq* found = nullptr;
    // List order decides, not nearness: an earlier label within range wins over a closer later
    // one. A label exactly at the magnetic distance is not found.
    for (std::int64_t i = 0; i < Labs()->count() && !found; ++i) {
        Etiq* e = Labs()->item(i);
        if (e && can->MagneticDist > p.Distance(e->correction)) found = e;
    }
    return found;
}

// --- The axes element

XmlElement Repere::XMLPutInContainer(XmlDocument& doc) {
    XmlElement e = XMLPutIdINContainer(doc);
    XmlElement size = doc.CreateElement("Taille_Can");
    const CustomCanvas1* can = Globals::can;
    size.SetAttribute("W", static_cast<std::int64_t>(can ? can->Width : 0));
    size.SetAttribute("H", static_cast<std::int64_t>(can ? can->Height : 0));
    e.AppendChild(size);
    // These child names must match the ones AxesPart::Of looks up, or the saved axes cannot be
    // read back.
    e.AppendChild(XY(doc, "Origine", origine));
    e.AppendChild(XY(doc, "IdX", Idx));
    e.AppendChild(XY(doc, "IdY", Idy));
    e.AppendChild(doc.CreateElement(XmlName("Hidden")));
    if (Labs())
        for (std::int64_t i = 0; i < Labs()->count(); ++i)
            if (Etiq* lab = Labs()->item(i)) {
                XmlElement l = lab->ToXml(doc);
                if (!l.IsNull()) e.AppendChild(l);
            }
    return e;
}

bool Repere::UsableView(const BasicPoint& origin, const BasicPoint& x, const BasicPoint& y) {
    const double lx = x.norme(), ly = y.norme();
    auto unit = [](double l) { return l >= 1e-3 && l <= 1e5; };
    // The cross product equals lx * ly times the sine of the angle between the vectors, so the
    // test below bounds that sine whatever the unit lengths. Vectors (25, 0) and (0, -25) give 625
    // against a threshold of 0.000625. NaN fails these comparisons and is refused.
    const double turn = std::fabs(x.x * y.y - x.y * y.x);
    return unit(lx) && unit(ly) && turn >= 1e-6 * lx * ly && std::fabs(origin.x) <= 1e8 && std::fabs(origin.y) <= 1e8;
}

bool Repere::UsableZoom(const BasicPoint& c, double k) const {
    // Resizing about c also moves the origin: with c (100, 100), origine (300, 100) and k = 2 it
    // would stand at (500, 100). The axes themselves are not changed.
    return UsableView(c + (origine - c) * k, Idx * k, Idy * k);
}

void Repere::XMLReadAxes(const XmlElement& element) {
    const auto part = AxesPart::Of(element);
    if (!part) throw std::invalid_argument("the axes element lacks its canvas size, origin or unit vectors");
    if (part->W > kMaxCanvas || part->H > kMaxCanvas)
        throw std::invalid_argument("the axes were written on a canvas larger than any");
    const CustomCanvas1* can = Globals::can;
    // The smaller ratio keeps the proportions and fits both directions: from 800 x 600 to 1600 x
    // 900 the ratios are 2 and 1.5, so a 25-pixel unit becomes 37.5.
    const double s = can ? std::min(can->Width / part->W, can->Height / part->H) : 1;
    // Points would move at every open and save in a view that cannot tell
    // them apart.  A canvas not laid out yet (no size) refuses nothing.
    const double shown = s > 0 ? s : 1;
    if (!UsableView(part->o, part->x * shown, part->y * shown))
        throw std::invalid_argument("the axes give no usable view");
    // Assignment starts only after the last check that can refuse the element; a new check belongs
    // above this line.
    origine = part->o;
    Idx = part->x * s;
    Idy = part->y * s;
    Install();
    echelle = s;
    Hidden = true;
}

void Repere::XMLRead(const XmlElement& element) {
    // Refused before anything is read.
    if (!AxesPart::Of(element)) throw std::invalid_argument("the axes element lacks its canvas size, origin or unit vectors");
    Shape::XMLRead(element);
    // The canvas limit and the view are checked only here, after the common reading, so a refusal
    // at this point comes with identity and labels already read.
    XMLReadAxes(element);
}
