// The point's drawing, its state switches, names, box and EPS line.
#include <algorithm>
#include <cctype>

#include "app/XmlNames.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/LabList.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "operations/Operation.h"
#include "platform/NumberText.h"
#include "platform/TextJoin.h"
#include "platform/TextOutputStream.h"
#include "render/CustomCanvas1.h"
#include "render/EpsFile.h"
#include "render/Etiq.h"
#include "render/OvalSkull.h"

namespace {
// Draws a point as a marker with its label, and supplies its bounding box, PostScript name and EPS
// line. Painting creates the marker on first use, brings it to the current position, picks a
// colour from the state flags, then draws it. The switches at the end only set those flags and the
// border colour, so they show at the next paint. The attraction zone and the box use the position
// carried through the global canvas, or the plain position when there is no canvas or no result.
BasicPoint CanvasImage(const BasicPoint& p) {
    if (Globals::can)
        if (auto q = Globals::can->transform(p)) return *q;
    return p;
}
}  // namespace

void Point::paint(Graphics& g) {
    WindContent* doc = Globals::CurrentContent;
    if (doc && doc->CurrentOperation && Globals::can) {
        const Operation& op = *doc->CurrentOperation;
        if (op.CurrentAttractedShape == this) {
            Shape* by = op.CurrentAttractingShape;
            const bool axes = by && by->IsKindOf(ShapeKind::Repere);
            if (!axes) Globals::can->drawzone(CanvasImage(Bpt));
        }
    }
    // The attraction zone comes before this test, so a hidden attracted point still shows its
    // zone.
    if (nonpointed || Hidden) return;
    // The radius is 1 only when the sole parent has std set; no parent, or two, gives 2.
    const double r = parents.size() == 1 && parents[0] && parents[0]->std ? 1 : 2;
    if (!rsk) CreateSkull(CanvasImage(Bpt));
    rsk->Update(Bpt, r);
    if (Invalid || deleted) return;
    const Configuration* config = Globals::Config.get();
    // When this fails, no colour is set and the marker keeps the one it already has. Inside, the
    // order is the priority: trace, highlight, selection, construction, then the point's own
    // colour.
    if (Highlighted || !allparentsnonpointed()) {
        // (Made once: every marker of every paint asks for it.)
        static const Couleur black(0, 0, 0);
        const Couleur own = Bordercolor.value_or(black);
        if (TracePt) {
            rsk->updatecolor(Globals::blue().col, 100);
            rsk->updateborderwidth(Borderwidth);
        } else if (Highlighted) {
            const bool free = !PointSur() || PointSur()->count() == 0;
            if (Globals::gGetSpecialKey() == 4 && (free || multassomm() < 2)) {
                // Each paint in this state flips the flag, so repainting is not neutral here.
                drapmagn = !drapmagn;
                if (config) rsk->updatecolor(config->TransfoColor.col, 100);
            } else if (config) {
                rsk->updatecolor(config->HighlightColor.col, 100);
            }
            rsk->updateborderwidth(2);
        } else if (selected) {
            rsk->updatecolor(own.col, 100);
        } else if (IsInConstruction) {
            if (config) rsk->updatecolor(config->Weightlesscolor.col, 100);
            rsk->updateborderwidth(2.25);
        } else {
            rsk->updatecolor(own.col, 100);
            rsk->updateborderwidth(Borderwidth);
        }
    }
    rsk->paint(g);
    if (Labs() && Labs()->count() == 1)
        if (Etiq* e = Labs()->item(0)) e->Paint(g);
}

// The box joins the canvas position with the first label's box, which is also stored in the label.
// A point at (10,10) with a label box from (12,4) to (30,9) gives (10,4) to (30,10).
BiBPoint Point::ComputeBoundingBox() {
    const BasicPoint p = CanvasImage(Bpt);
    Etiq* lab = Labs() && Labs()->count() > 0 ? Labs()->item(0) : nullptr;
    if (!lab) return BiBPoint(p, p);
    lab->BB = lab->ComputeBoundingBox();
    const BasicPoint& a = lab->BB->First();
    const BasicPoint& b = lab->BB->Second();
    return BiBPoint(BasicPoint(std::min(p.x, a.x), std::min(p.y, a.y)),
                    BasicPoint(std::max(p.x, b.x), std::max(p.y, b.y)));
}

namespace {
// The value of a text's leading integer (optional sign, digits); 0 when it
// begins with none.
long long LeadingInteger(const std::string& t) {
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    long long v = 0;
    bool any = false;
    for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i) {
        any = true;
        // Digits past this limit are read but dropped, so the value stays below 10^18 and cannot
        // overflow.
        if (v < 100000000000000000LL) v = v * 10 + (t[i] - '0');
    }
    if (!any) return 0;
    return negative ? -v : v;
}
}  // namespace

std::string Point::etiquet() {
    if (Labs() && Labs()->count() == 1) {
        const Etiq* e = Labs()->item(0);
        const std::string t = e ? e->Text() : std::string();
        if (!t.empty() && !EpsFile::Renamed(this)) {
            // The text comes from a file: it is made one PostScript name.
            if (t == "0") return "n0";
            if (LeadingInteger(t) != 0) return "n" + EpsFile::Escaped(t);
            return EpsFile::Name(t);
        }
    }
    // Reached without exactly one label, with an empty text, or when the point is renamed: id 7
    // gives "p7" and a space.
    return Join({"p", Str(id), " "});
}

void Point::saveeps(TextOutputStream& s) {
    s.WriteLine(Join({"/", etiquet(), " [", Str(Bpt.x), " ", Str(Bpt.y), "]   store"}));
}

std::string Point::GetLab() {
    if (!Labs() || Labs()->count() == 0) return std::string();
    const Etiq* e = Labs()->item(0);
    return e ? e->Text() : std::string();
}

std::string Point::GetType() { return XmlName("Point"); }
void Point::Hide() { Hidden = true; }
void Point::Swap() { Hidden = !Hidden; }
void Point::Canceltrace() { TracePt = false; }

void Point::fixcouleurtrait(const Couleur& c, std::int64_t) {
    Bordercolor = c;
    Border = 100;
}
