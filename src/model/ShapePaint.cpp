// The base painting of a shape through its retained drawing, its arrow tip,
// one side alone and the highlighted preview of a side or a line.
#include <typeinfo>

#include "app/Globals.h"
#include "model/LabList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "platform/Graphics.h"
#include "render/Etiq.h"
#include "render/NSkull.h"
#include "render/SegSkull.h"
#include "render/Tip.h"

void Shape::paint(Graphics& g) {
    // A plain two-point shape has no drawing; a shape with an invalid
    // vertex is not drawn, labels included.
    if (IsKindOf(ShapeKind::Bipoint) && !IsKindOf(ShapeKind::Droite)) return;
    if (!noinvalidpoints()) return;
    // A shape read from a document gets its drawing here.
    if (!nsk) createskull();
    if (nsk) {
        nsk->update(*this);
        // A side's skull takes its colours and widths in its update.
        if (typeid(*nsk) != typeid(SegSkull)) {
            nsk->fixecouleurs(*this);
            nsk->fixeepaisseurs(*this);
        }
        nsk->paint(g);
    }
    if (Hidden || !Labs()) return;
    for (std::int64_t i = 0; i < Labs()->count(); ++i)
        if (Etiq* e = Labs()->item(i)) e->Paint(g);
}

void Shape::PaintTip(const BasicPoint& p, const BasicPoint& q, const Couleur& colour, double scale, Graphics& g) {
    if (!Ti) return;
    const BasicPoint a = NSkull::CanvasPoint(p);
    const BasicPoint b = NSkull::CanvasPoint(q);
    Ti->updatetip(a, b, colour.col);
    Ti->Scale(scale);
    g.DrawObject(*Ti, b.x, b.y);
}

void Shape::nskupdate() {
    if (!nsk) return;
    nsk->update(*this);
    if (TracePt) {
        nsk->updateborderwidth(Borderwidth);
        nsk->updatebordercolor(Globals::blue().col, 100);
    }
}

void Shape::PaintSegment(Graphics& g, std::int64_t i) {
    if (IsKindOf(ShapeKind::Lacet) && i != -1) {
        UnHighLight();
        const Configuration* config = Globals::Config.get();
        Paintside(g, i, 2, config ? config->HighlightColor : Couleur());
    } else if (IsKindOf(ShapeKind::Droite)) {
        HighLight();
        PaintAll(g);
    }
}
