#include "render/SegSkull.h"

#include <memory>

#include "app/Globals.h"
#include "model/Shape.h"
#include "platform/CurveShape.h"
#include "platform/Graphics.h"
#include "render/CustomCanvas1.h"
#include "shapes/Droite.h"

SegSkull::SegSkull(const BasicPoint&) {
  X(0);
  Y(0);
  Append(std::shared_ptr<CurveShape>(std::shared_ptr<CurveShape>(), &seg_));
  Scale(1);
  BorderWidth(1);
}

void SegSkull::paint(Graphics& g) {
  g.DrawObject(seg_, X(), Y());
}

namespace {

// Places the skull at the canvas image of the anchor a and runs its segment
// between the images of the vectors from a to p and to q.
void Place(SegSkull& k, CurveShape* c, const BasicPoint& a, const BasicPoint& p, const BasicPoint& q) {
  const CustomCanvas1* can = Globals::can;
  if (!can) return;
  const auto at = can->transform(a);
  const auto from = can->dtransform(p - a);
  const auto to = can->dtransform(q - a);
  if (!at || !from || !to || !c) return;
  k.ref = *at;
  k.X(at->x);
  k.Y(at->y);
  c->X(from->x);
  c->Y(from->y);
  c->X2(to->x);
  c->Y2(to->y);
}

}  // namespace

void SegSkull::update(Shape& s) {
  // fixecouleurs and fixeepaisseurs on the one segment, fetched once.
  CurveShape* c = &seg_;
  c->BorderColor(CurveColour(s));
  if (s.Fillcolor) updatefillcolor(s.Fillcolor->col, static_cast<double>(s.Fill));
  c->BorderWidth(CurveWidth(s));
  // (The kind, not a cast: only a Droite or a class of its own is one.)
  if (s.IsKindOf(ShapeKind::Droite)) {
    auto* d = static_cast<Droite*>(&s);
    const auto m = d->GetGravityCenter();
    if (m && d->Extre1 && d->Extre2) Place(*this, c, *m, *d->Extre1, *d->Extre2);
  } else if (s.IsKindOf(ShapeKind::Supphom)) {
    if (s.coord && s.coord->Tab.size() >= 3) Place(*this, c, s.coord->Tab[0], s.coord->Tab[1], s.coord->Tab[2]);
  }
}

void SegSkull::updatebordercolor(Color c, double x) {
  seg_.BorderColor(c);
  seg_.Border(x);
}

void SegSkull::updateborderwidth(double w) { seg_.BorderWidth(w); }

void SegSkull::updatecurvecolor(Shape&, Color c) { seg_.BorderColor(c); }
