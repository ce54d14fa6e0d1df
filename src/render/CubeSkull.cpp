/*
 * Lays out a cube or rod once as line segments in edge units, then recolours, places and paints
 * that group without rebuilding it. The update methods set ref, Rotation and Scale, fixecouleurs
 * sets the state's colours and widths, and Paint hands the group's settings to the items just
 * before drawing. Item order ties it together: the constructor appends the outline, the inner
 * edges and then view 2's hidden edges, and GetCote and Updatebordercolors match side numbers to
 * items on that basis.
 */
#include "render/CubeSkull.h"

#include <cmath>
#include <memory>

#include "app/Globals.h"
#include "geometry/Matrix.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "platform/CurveShape.h"
#include "platform/FigureShape.h"
#include "platform/Graphics.h"
#include "render/NSkull.h"

CubeSkull::CubeSkull(const BasicPoint& at, std::int64_t view, std::int64_t length) : ref(at), view_(view) {
  X(0);
  Y(0);
  BorderWidth(1);
  Border(100);
  // A new drawing is opaque until the cube's colours reach it.
  Fill(100);
  const double a = static_cast<double>(length);
  std::vector<BasicPoint> p{BasicPoint(0, 0)};
  // Points 0 to 5 must be the outline in drawing order and point 6 the inner corner, since the
  // loops below pick them by index. The hexagon turns (0, 0) about (0, -1) five times, the first
  // giving about (0.87, -0.5); length plays no part in it.
  if (view == 1) {
    const BasicPoint centre(0, -1);
    for (int i = 1; i <= 5; ++i) {
      const BasicPoint& q = p.back();
      // The rotation about the centre by -pi/3.
      const double t = -1.0471975511965976;
      const BasicPoint v = q - centre;
      p.push_back(centre + BasicPoint(v.x * std::cos(t) - v.y * std::sin(t), v.x * std::sin(t) + v.y * std::cos(t)));
    }
    p.push_back(centre);
  } else {
    p.insert(p.end(), {BasicPoint(a, 0), BasicPoint(a + 0.5, -0.2), BasicPoint(a + 0.5, -1.2), BasicPoint(0.5, -1.2),
                       BasicPoint(0, -1), BasicPoint(a, -1), BasicPoint(0.5, -0.2)});
  }
  auto outline = std::make_shared<FigureShape>();
  for (int i = 0; i < 6; ++i) {
    const BasicPoint& s = p[i];
    const BasicPoint& e = p[(i + 1) % 6];
    outline->Append(std::make_shared<CurveShape>(s.x, s.y, e.x, e.y));
  }
  Append(outline);
  // The inner corner joins every other outline point: 1, 3 and 5 in views 0 and 2, but 0, 2 and 4
  // in view 1.
  const int shift = static_cast<int>(view % 2);
  for (int j = 0; j < 3; ++j) {
    const BasicPoint& e = p[2 * j + 1 - shift];
    Append(std::make_shared<CurveShape>(p[6].x, p[6].y, e.x, e.y));
  }
  if (view == 2)
    for (int k = 0; k < 3; ++k) {
      const BasicPoint& e = p[2 * k];
      Append(std::make_shared<CurveShape>(p[7].x, p[7].y, e.x, e.y));
    }
}

FigureShape* CubeSkull::Outline() const { return dynamic_cast<FigureShape*>(Item(0)); }

CurveShape* CubeSkull::GetCote(std::int64_t k) const {
  if (k < 0) return nullptr;
  if (k < 6) {
    FigureShape* o = Outline();
    return o ? o->Item(static_cast<int>(k)) : nullptr;
  }
  return dynamic_cast<CurveShape*>(Item(static_cast<int>(k - 5)));
}

// The first state that holds wins, in the order hidden, highlighted, in construction, selected.
// Only the hidden and plain branches set the fill colour; the side colours are renewed in the
// plain one alone.
void CubeSkull::fixecouleurs(Shape& s) {
  const Configuration* config = Globals::Config.get();
  const Color own = s.Bordercolor ? s.Bordercolor->col : Color();
  const Color fill = s.Fillcolor ? s.Fillcolor->col : Color();
  auto state = [&](Color c) { return config ? c : own; };
  if (s.Hidden) {
    UpdateBorderwidth(s.Borderwidth);
    updatebordercolor(state(config ? config->Hidecolor.col : own), 100);
    updatefillcolor(fill, 0);
  } else if (s.Highlighted) {
    UpdateBorderwidth(s.Borderwidth);
    updatebordercolor(state(config ? config->HighlightColor.col : own), 100);
  } else if (s.IsInConstruction) {
    UpdateBorderwidth(1.5 * s.Borderwidth);
    updatebordercolor(state(config ? config->Weightlesscolor.col : own), 100);
  } else if (s.selected) {
    UpdateBorderwidth(s.Borderwidth);
    updatebordercolor(own, 100);
  } else {
    UpdateBorderwidth(s.Borderwidth);
    Updatebordercolors(s.colcotes.vector(), 100);
    updatebordercolor(own, 100);
    updatefillcolor(fill, static_cast<std::int64_t>(Fill()));
  }
  // Placed last to override the opacity a branch may have just set.
  if (s.forme == 2) Fill(50);
}

void CubeSkull::Updatebordercolors(const std::vector<Couleur>&, double opacity) {
  if (!skullof) return;
  const std::vector<Couleur>& colours = skullof->colcotes.vector();
  // Colours go by side number, the inverse of GetCote: item 4 takes colour 9. A side beyond the
  // list keeps its colour but still gets the opacity.
  auto set = [&](CurveShape* c, std::size_t k) {
    if (!c) return;
    if (k < colours.size()) c->BorderColor(colours[k].col);
    c->Border(opacity);
  };
  if (FigureShape* o = Outline())
    for (int i = 0; i < 6; ++i) set(o->Item(i), static_cast<std::size_t>(i));
  for (int j = 1; j < Count(); ++j) set(dynamic_cast<CurveShape*>(Item(j)), static_cast<std::size_t>(j + 5));
}

void CubeSkull::UpdateBorderwidth(double w) {
  BorderWidth(w);
  if (FigureShape* o = Outline())
    for (int i = 0; i < o->Count(); ++i)
      if (CurveShape* c = o->Item(i)) c->BorderWidth(w);
  for (int j = 1; j < Count(); ++j)
    if (Object2D* c = Item(j)) c->BorderWidth(w);
}

void CubeSkull::updatebordercolor(Color c, std::int64_t opacity) {
  BorderColor(c);
  Border(static_cast<double>(opacity));
}

void CubeSkull::updatefillcolor(Color c, std::int64_t opacity) {
  FillColor(c);
  Fill(static_cast<double>(opacity));
}

void CubeSkull::updatesize(double x) { Scale(x); }

void CubeSkull::update(std::int64_t kind, double x) {
  // Relative, where updatesize is absolute: a scale of 40 with x = 1.5 becomes 60.
  if (kind == 0) Scale(Scale() * x);
  else if (kind == 1) Rotation(Rotation() + x);
}

void CubeSkull::update(const BasicPoint& firstVertex, double angle) {
  ref = NSkull::CanvasPoint(firstVertex);
  Rotation(angle);
}

void CubeSkull::update(Shape& c) {
  const std::vector<double>* angles = c.StdAngles();
  const double angle = angles && !angles->empty() ? (*angles)[0] : Rotation();
  // Without a first vertex ref stays where it was and only the turn is set.
  if (!c.Points.empty() && c.Points[0]) update(c.Points[0]->Bpt, angle);
  else Rotation(angle);
}

void CubeSkull::updatesommet(std::int64_t, const BasicPoint&, std::int64_t) {}

void CubeSkull::Paint(Graphics& g) {
  if (FigureShape* o = Outline()) {
    o->FillColor(FillColor());
    o->Fill(Fill());
    o->BorderColor(BorderColor());
    o->Border(Border());
    o->BorderWidth(BorderWidth());
    o->Scale(Scale());
    o->Rotation(Rotation());
    g.DrawObject(*o, ref.x, ref.y);
  }
  for (int j = 1; j < Count(); ++j)
    if (Object2D* c = Item(j)) {
      // The border colour is not copied here, so each edge keeps the one Updatebordercolors gave
      // it.
      c->BorderWidth(BorderWidth());
      c->Border(Border());
      c->Scale(Scale());
      c->Rotation(Rotation());
      g.DrawObject(*c, ref.x, ref.y);
    }
}
