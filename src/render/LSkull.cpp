#include "render/LSkull.h"

#include <cmath>
#include <memory>

#include "app/Globals.h"
#include "geometry/TriBPoint.h"
#include "model/Shape.h"
#include "platform/CurveShape.h"
#include "platform/Graphics.h"
#include "render/Couleur.h"
#include "render/CustomCanvas1.h"
#include "shapes/Secteur.h"

namespace {

BasicPoint Canvas(const BasicPoint& p) {
  if (Globals::can)
    if (auto q = Globals::can->transform(p)) return *q;
  return p;
}

bool Curved(const Shape& s, std::int64_t i) {
  return s.coord && i >= 0 && static_cast<std::size_t>(i) < s.coord->curved.size() &&
         s.coord->curved[static_cast<std::size_t>(i)] != 0;
}

}  // namespace

LSkull::LSkull(std::int64_t n, const BasicPoint& p) : NSkull(p) {
  for (std::int64_t i = 0; i < n; ++i) Append(std::make_shared<CurveShape>());
}

void LSkull::addpoint(const BasicPoint& v) {
  if (Count() > 0) {
    CurveShape* last = Item(Count() - 1);
    last->X2(v.x);
    last->Y2(v.y);
  }
  auto c = std::make_shared<CurveShape>(v.x, v.y, v.x, v.y);
  c->Border(100);
  Append(c);
}

std::int64_t LSkull::ItemsOfSide(const Shape& s, std::int64_t i) { return Curved(s, i) ? 3 : 1; }

std::int64_t LSkull::FirstItem(const Shape& s, std::int64_t i) const {
  std::int64_t k = 0;
  for (std::int64_t j = 0; j < i; ++j) k += ItemsOfSide(s, j);
  return k;
}

void LSkull::PositionnerCotesCourbes() {
  if (!skullof || !skullof->coord) return;
  std::int64_t k = 0;
  for (std::int64_t i = 0; i < skullof->npts; ++i) {
    if (Curved(*skullof, i)) {
      for (int d = 0; d < 3; ++d)
        if (CurveShape* c = Item(static_cast<int>(k + d))) c->Order(2);
      k += 3;
    } else {
      ++k;
    }
  }
}

void LSkull::Paintside(Graphics& g, std::int64_t i, double w, const Couleur& c) {
  if (!skullof) return;
  const std::int64_t first = FirstItem(*skullof, i);
  const std::int64_t n = ItemsOfSide(*skullof, i);
  for (std::int64_t k = first; k < first + n; ++k) {
    CurveShape* item = Item(static_cast<int>(k));
    if (!item) continue;
    item->BorderWidth(BorderWidth() * w);
    item->BorderColor(c.col);
    g.DrawObject(*item, X(), Y());
  }
}

BasicPoint LSkull::Px(const BasicPoint& p) const { return Canvas(p) - BasicPoint(X(), Y()); }

void LSkull::Straight(std::int64_t k, const BasicPoint& a, const BasicPoint& b) {
  CurveShape* c = Item(static_cast<int>(k));
  if (!c) return;
  const BasicPoint pa = Px(a), pb = Px(b);
  c->Order(0);
  c->X(pa.x);
  c->Y(pa.y);
  c->X2(pb.x);
  c->Y2(pb.y);
}

void LSkull::Cubic(std::int64_t k, const BasicPoint& a, const BasicPoint& c1, const BasicPoint& c2,
                   const BasicPoint& b) {
  CurveShape* c = Item(static_cast<int>(k));
  if (!c) return;
  const BasicPoint pa = Px(a), p1 = Px(c1), p2 = Px(c2), pb = Px(b);
  c->Order(2);
  c->X(pa.x);
  c->Y(pa.y);
  c->ControlX(0, p1.x);
  c->ControlY(0, p1.y);
  c->ControlX(1, p2.x);
  c->ControlY(1, p2.y);
  c->X2(pb.x);
  c->Y2(pb.y);
}

void LSkull::update(Shape& s) {
  if (auto* sector = dynamic_cast<Secteur*>(&s)) {
    UpdateSecteur(*sector);
  } else if (s.coord && !s.coord->Tab.empty()) {
    const auto& tab = s.coord->Tab;
    const std::int64_t n = std::min<std::int64_t>(s.npts, static_cast<std::int64_t>(tab.size()));
    const BasicPoint place = Canvas(tab[0]);
    X(place.x);
    Y(place.y);
    // A chain that gained sides since its drawing was made gets their items.
    std::int64_t items = 0;
    for (std::int64_t i = 0; i < n; ++i) items += ItemsOfSide(s, i);
    while (Count() < items) Append(std::make_shared<CurveShape>());
    std::int64_t k = 0;
    std::size_t arc = 0;
    for (std::int64_t i = 0; i < n; ++i) {
      const BasicPoint& a = tab[static_cast<std::size_t>(i)];
      const BasicPoint& b = tab[static_cast<std::size_t>((i + 1) % n)];
      const auto& ex = s.coord->extre;
      const auto& ct = s.coord->ctrl;
      if (Curved(s, i) && 2 * arc + 1 < ex.size() && 6 * arc + 5 < ct.size() && ex[2 * arc] && ex[2 * arc + 1] &&
          ct[6 * arc] && ct[6 * arc + 5]) {
        const BasicPoint pts[4] = {a, *ex[2 * arc], *ex[2 * arc + 1], b};
        for (std::size_t d = 0; d < 3; ++d) {
          const auto& c1 = ct[6 * arc + 2 * d];
          const auto& c2 = ct[6 * arc + 2 * d + 1];
          Cubic(k + static_cast<std::int64_t>(d), pts[d], c1 ? *c1 : pts[d], c2 ? *c2 : pts[d + 1], pts[d + 1]);
        }
        k += 3;
        ++arc;
      } else if (Curved(s, i)) {
        // Arc data not built yet: the chord stands for the arc.
        for (int d = 0; d < 3; ++d) Straight(k + d, a, b);
        k += 3;
        ++arc;
      } else {
        Straight(k, a, b);
        ++k;
      }
    }
  }
  fixecouleurs(s);
  fixeepaisseurs(s);
}

void LSkull::UpdateSecteur(Secteur& s) {
  s.GetGravityCenter();
  if (!s.skullcoord) s.Computeextre();
  TriBPoint* t = s.skullcoord.get();
  if (!t || t->Tab.size() < 3) return;
  // While an animation runs, its steps keep the arc data themselves.
  if (!Globals::dret) t->CreateExtreAndCtrlPoints(s.Ori);
  const BasicPoint& c = t->Tab[0];
  const BasicPoint& a = t->Tab[1];
  const BasicPoint& b = t->Tab[2];
  const BasicPoint place = Canvas(c);
  X(place.x);
  Y(place.y);
  Straight(0, c, a);
  const auto& ex = t->extre;
  const auto& ct = t->ctrl;
  if (ex.size() >= 2 && ct.size() >= 6 && ex[0] && ex[1]) {
    // The arc runs at the first far point's distance, up to the second
    // half-line's direction.
    const BasicPoint pts[4] = {a, *ex[0], *ex[1], t->Subdiv(s.Ori, 1, 1)};
    for (std::size_t d = 0; d < 3; ++d)
      Cubic(1 + static_cast<std::int64_t>(d), pts[d], ct[2 * d] ? *ct[2 * d] : pts[d],
            ct[2 * d + 1] ? *ct[2 * d + 1] : pts[d + 1], pts[d + 1]);
  } else {
    for (int d = 1; d <= 3; ++d) Straight(d, a, b);
  }
  Straight(4, b, c);
}

void LSkull::paint(Graphics& g) { g.DrawObject(*this, 0, 0); }

void LSkull::updateborderwidth(double w) {
  BorderWidth(w);
  for (int i = 0; i < Count(); ++i) Item(i)->BorderWidth(w);
}

void LSkull::updatebordercolor(Color c, double x) {
  NSkull::updatebordercolor(c, x);
  for (int i = 0; i < Count(); ++i) Item(i)->BorderColor(c);
}

void LSkull::updatecurvecolor(Shape& s, Color c) {
  BorderColor(c);
  Border(static_cast<double>(s.Border));
  const bool plain = !(s.Hidden || s.Highlighted || s.IsInConstruction || s.TracePt);
  std::int64_t k = 0;
  for (std::int64_t i = 0; i < s.npts; ++i) {
    Color side = c;
    if (plain && static_cast<std::size_t>(i) < s.colcotes.size()) side = s.colcotes[static_cast<std::size_t>(i)].col;
    for (const std::int64_t end = k + ItemsOfSide(s, i); k < end; ++k)
      if (CurveShape* item = Item(static_cast<int>(k))) item->BorderColor(side);
  }
}
