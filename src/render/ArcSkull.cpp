/*
 * Turns the arc data of a shape's skeleton into three joined cubic curves and draws them. Each
 * paint first pulls the geometry from skullof, except while a flip is animated, when the curves
 * are drawn as last set. Refresh does the work for both update and scale; the colour and width
 * methods touch only the three strokes.
 */
#include "render/ArcSkull.h"

#include <memory>

#include "geometry/nBpoint.h"
#include "model/Shape.h"
#include "platform/CurveShape.h"
#include "platform/Graphics.h"

ArcSkull::ArcSkull(const BasicPoint& p) : NSkull(p) {
  for (int i = 0; i < 3; ++i) {
    auto c = std::make_shared<CurveShape>();
    c->Order(2);
    Append(c);
  }
}

void ArcSkull::update(Shape& s) { Refresh(s, 1); }

void ArcSkull::scale(Shape& s, double k) { Refresh(s, k); }

// The place is set before the skeleton is checked: X and Y move even when it is missing or too
// short, while the curves then keep their previous ends and controls.
void ArcSkull::Refresh(Shape& s, double k) {
  const BasicPoint C = s.GetGravityCenter().value_or(BasicPoint(0, 0));
  const BasicPoint R = CanvasPoint(C);
  ref = R;
  X(R.x * k);
  Y(R.y * k);
  const nBpoint* coord = s.coord.get();
  if (!coord) return;
  auto off = [&](const BasicPoint& p) { return CanvasVector(p - C) * k; };
  auto opt = [](const std::vector<std::optional<BasicPoint>>& v, std::size_t i) -> const BasicPoint* {
    return i < v.size() && v[i] ? &*v[i] : nullptr;
  };
  const BasicPoint* e0 = opt(coord->extre, 0);
  const BasicPoint* e1 = opt(coord->extre, 1);
  const bool arc = s.IsKindOf(ShapeKind::Arc);
  // A circle closes on Tab[1], its own start; an arc ends at Tab[2]. The size test below uses the
  // same index, so Tab[last] is in range.
  const std::size_t last = arc ? 2 : 1;
  if (coord->Tab.size() <= last || !e0 || !e1) return;
  const BasicPoint pts[4] = {off(coord->Tab[1]), off(*e0), off(*e1), off(coord->Tab[last])};
  for (int i = 0; i < 3; ++i)
    if (CurveShape* c = Item(i)) {
      c->X(pts[i].x);
      c->Y(pts[i].y);
      c->X2(pts[i + 1].x);
      c->Y2(pts[i + 1].y);
    }
  for (std::size_t i = 0; i < 6; ++i)
    if (const BasicPoint* q = opt(coord->ctrl, i)) updatectrl(static_cast<std::int64_t>(i), off(*q));
}

void ArcSkull::paint(Graphics& g) {
  if (!FlipAnimated() && skullof) update(*skullof);
  if (skullof && (skullof->IsKindOf(ShapeKind::FreeCircle) || skullof->IsKindOf(ShapeKind::StdCircle)))
    g.DrawObject(*this, 0, 0);
  for (int i = 0; i < Count(); ++i)
    if (CurveShape* c = Item(i)) g.DrawObject(*c, X(), Y());
}

void ArcSkull::updatebordercolor(Color c, double opacity) {
  for (int i = 0; i < 3; ++i)
    if (CurveShape* k = Item(i)) {
      k->BorderColor(c);
      k->Border(opacity);
    }
}

void ArcSkull::updateborderwidth(double w) {
  for (int i = 0; i < 3; ++i)
    if (CurveShape* k = Item(i)) k->BorderWidth(w);
}

void ArcSkull::updatectrl(std::int64_t i, const BasicPoint& v) {
  if (i < 0 || i > 5) return;
  // Two controls per curve: i = 3 gives curve 1, control 1.
  if (CurveShape* k = Item(static_cast<int>(i / 2))) {
    k->ControlX(static_cast<int>(i % 2), v.x);
    k->ControlY(static_cast<int>(i % 2), v.y);
  }
}

void ArcSkull::updatecurvecolor(Shape&, Color c) {
  for (int i = 0; i < 3; ++i)
    if (CurveShape* k = Item(i)) k->BorderColor(c);
}
