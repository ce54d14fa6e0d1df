// The drawing of circles and arcs: three cubic curves kept in canvas
// pixels, refreshed from the shape at every paint.
#include <algorithm>
#include <cmath>
#include <memory>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "geometry/Matrix.h"
#include "model/ConstructionCodes.h"
#include "model/LabList.h"
#include "model/Point.h"
#include "operations/Retourner.h"
#include "platform/CurveShape.h"
#include "platform/Graphics.h"
#include "render/CustomCanvas1.h"
#include "render/Etiq.h"
#include "render/NSkull.h"
#include "shapes/Circle.h"
#include "transform/RetTimer.h"
#include "transform/Transformation.h"
#include "transform/TsfTimer.h"

namespace {

bool FlipRunning() { return dynamic_cast<RetTimer*>(Globals::dret.get()) != nullptr; }

// Curve 0 runs from the radius (or start) point to the first Bezier
// extremity, curve 1 between the extremities, curve 2 from the second back
// to the radius point, or on to the end point of an arc.
class CircleDrawing : public NSkull {
public:
    explicit CircleDrawing(const BasicPoint& p) : NSkull(p) {
        for (int i = 0; i < 3; ++i) {
            auto c = std::make_shared<CurveShape>();
            c->Order(2);
            Append(std::move(c));
        }
    }

    void update(Shape& s) override {
        const CustomCanvas1* can = Globals::can;
        const std::optional<BasicPoint> centre = s.GetGravityCenter();
        if (!can || !centre || !s.coord) return;
        const std::optional<BasicPoint> at = can->transform(*centre);
        if (!at) return;
        ref = *at;
        NSkull::update(*at);
        const nBpoint& k = *s.coord;
        if (k.Tab.size() < 2 || k.extre.size() < 2 || k.ctrl.size() < 6) return;
        for (const auto& e : k.extre)
            if (!e) return;
        for (const auto& c : k.ctrl)
            if (!c) return;
        const bool arc = s.IsKindOf(ShapeKind::Arc) && k.Tab.size() >= 3;
        // An arc ends on its circle, on the ray of its end point, also when
        // that point lies off the circle (the mark of an angle between sides
        // of two lengths).
        BasicPoint end = arc ? k.Tab[2] : k.Tab[1];
        if (arc) {
            const BasicPoint& c = k.Tab[0];
            const double r = c.Distance(k.Tab[1]), d = c.Distance(end);
            if (d > 0 && std::abs(d - r) > 1e-9 * std::max(1.0, r)) end = c + (end - c) * (r / d);
        }
        const BasicPoint ends[4] = {k.Tab[1], *k.extre[0], *k.extre[1], end};
        auto pixel = [&](const BasicPoint& p) { return can->dtransform(p - *centre).value_or(BasicPoint(0, 0)); };
        for (int i = 0; i < 3; ++i) {
            CurveShape* c = Item(i);
            if (!c) continue;
            const BasicPoint a = pixel(ends[i]), b = pixel(ends[i + 1]);
            const BasicPoint c0 = pixel(*k.ctrl[static_cast<std::size_t>(2 * i)]);
            const BasicPoint c1 = pixel(*k.ctrl[static_cast<std::size_t>(2 * i + 1)]);
            c->X(a.x);
            c->Y(a.y);
            c->X2(b.x);
            c->Y2(b.y);
            c->ControlX(0, c0.x);
            c->ControlY(0, c0.y);
            c->ControlX(1, c1.x);
            c->ControlY(1, c1.y);
        }
    }

    void paint(Graphics& g) override {
        if (!skullof) return;
        // A flip moves the drawing itself while it runs.
        WindContent* doc = Globals::CurrentContent;
        const bool flipping = Globals::dret && doc && dynamic_cast<Retourner*>(doc->CurrentOperation);
        if (!flipping) update(*skullof);
        if (skullof->IsKindOf(ShapeKind::FreeCircle) || skullof->IsKindOf(ShapeKind::StdCircle)) {
            g.DrawObject(*this, 0, 0);
            return;
        }
        for (int i = 0; i < Count(); ++i)
            if (CurveShape* c = Item(i)) g.DrawObject(*c, X(), Y());
    }

    void updatebordercolor(Color c, double x) override {
        NSkull::updatebordercolor(c, x);
        for (int i = 0; i < Count(); ++i)
            if (CurveShape* k = Item(i)) {
                k->BorderColor(c);
                k->Border(x);
            }
    }

    void updatecurvecolor(Shape& s, Color c) override {
        updatebordercolor(c, static_cast<double>(s.Border));
    }

    void updateborderwidth(double w) override {
        NSkull::updateborderwidth(w);
        for (int i = 0; i < Count(); ++i)
            if (CurveShape* k = Item(i)) k->BorderWidth(w);
    }
};

}  // namespace

std::shared_ptr<NSkull> Circle::NewCircleSkull(const BasicPoint& p, Shape* owner) {
    auto skull = std::make_shared<CircleDrawing>(p);
    skull->skullof = owner;
    return skull;
}

bool Circle::Animated() const {
    if (FlipRunning()) return true;
    const auto* t = dynamic_cast<TsfTimer*>(Globals::dret.get());
    return t && (t->type == 6 || t->type == 9 || t->type == 11);
}

bool Circle::SkullPlaced() const {
    if (!nsk || Points.empty() || !Points[0]) return false;
    const CurveShape* c = nsk->Item(0);
    return c && (c->X() != 0 || c->Y() != 0);
}

void Circle::fixeepaisseurs() {
    if (nsk) nsk->fixeepaisseurs(*this);
}

void Circle::PaintOrientationTip(Graphics& g, const BasicPoint& x, const BasicPoint& c, const Couleur& k) {
    const BasicPoint n = (x - c).VecNorPerp();
    const BasicPoint tail = x - n * (0.1 * static_cast<double>(Ori));
    PaintTip(tail, x, k, 0.5, g);
}

void Circle::paint(Graphics& g) {
    computeradius();
    if (Radius < 0.01 || !nsk) return;
    const bool bezier = coord && coord->Tab.size() >= 2 && coord->extre.size() >= 2 && coord->ctrl.size() >= 6;
    if (Animated()) {
        // The animation moves the curves' data itself.
    } else if (!isaellipse()) {
        if (bezier) coord->CreateExtreAndCtrlPoints(Ori);
    } else if (ConstructedBy && ConstructedBy->Oper == ConstructionCode::Image && ConstructedBy->Shape &&
               ConstructedBy->Shape != this) {
        // An ellipse is always the image of its source's round outline.
        Transformation* t = ConstructedBy->TransformationAt(0);
        if (t && !t->M.Null() && bezier) t->Appliquer(ConstructedBy->Shape, this);
    }
    nsk->update(*this);
    if (!SkullPlaced()) return;
    nsk->fixecouleurs(*this);
    nsk->fixeepaisseurs(*this);
    nsk->paint(g);
    if (Hidden || !Labs()) return;
    for (std::int64_t i = 0; i < Labs()->count(); ++i)
        if (Etiq* e = Labs()->item(i)) e->Paint(g);
}

void Circle::paint(Graphics& g, const Couleur& c) {
    if (!nsk) return;
    nsk->updatebordercolor(c.col, 100);
    nsk->paint(g);
}
