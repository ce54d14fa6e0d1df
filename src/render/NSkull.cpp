/*
 * Supplies the shared base for retained shape drawings: document coordinates become canvas pixels,
 * and a shape's state becomes the colour and width handed to virtual update hooks. Many hooks are
 * empty, so a derived skull overrides those its geometry needs. Position lives in X and Y, which
 * the painting code passes as the offset for items.
 */
#include "render/NSkull.h"

#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "operations/Retourner.h"
#include "platform/CurveShape.h"
#include "platform/Graphics.h"
#include "render/CustomCanvas1.h"

NSkull::NSkull(const BasicPoint& p) {
  ref = CanvasPoint(p);
  X(ref.x);
  Y(ref.y);
}

// Falls back to p both without a canvas and when the transform yields no value, so callers get a
// usable point either way.
BasicPoint NSkull::CanvasPoint(const BasicPoint& p) {
  if (Globals::can)
    if (auto q = Globals::can->transform(p)) return *q;
  return p;
}

BasicPoint NSkull::CanvasVector(const BasicPoint& v) {
  if (Globals::can)
    if (auto q = Globals::can->dtransform(v)) return *q;
  return v;
}

bool NSkull::AnimationRuns() { return Globals::dret != nullptr; }

bool NSkull::FlipAnimated() {
  const WindContent* doc = Globals::CurrentContent;
  return AnimationRuns() && doc && dynamic_cast<const Retourner*>(doc->CurrentOperation);
}

// The first matching state wins: a shape both hidden and highlighted gets the hidden colour.
// Without a configuration, the first three states are skipped and tracing or the shape's own
// colour decides.
Color NSkull::CurveColour(const Shape& s) {
  const Configuration* config = Globals::Config.get();
  Color c;
  if (s.Hidden && config)
    c = config->Hidecolor.col;
  else if (s.Highlighted && config)
    c = config->HighlightColor.col;
  else if (s.IsInConstruction && config)
    c = config->Weightlesscolor.col;
  else if (s.TracePt)
    c = Couleur(0, 0, 255).col;
  else if (s.Bordercolor)
    c = s.Bordercolor->col;
  return c;
}

// A selected shape of width 2 gives 3, but 2 while traced; being selected and in construction
// together still scales once.
double NSkull::CurveWidth(const Shape& s) {
  double w = s.Borderwidth;
  if ((s.IsInConstruction || s.selected) && !s.TracePt) w *= 1.5;
  return w;
}

void NSkull::fixecouleurs(Shape& s) {
  updatecurvecolor(s, CurveColour(s));
  if (s.Fillcolor) updatefillcolor(s.Fillcolor->col, static_cast<double>(s.Fill));
}

void NSkull::fixeepaisseurs(Shape& s) { updateborderwidth(CurveWidth(s)); }

void NSkull::InsertPoint(const BasicPoint&, std::int64_t) {}

void NSkull::oldpaint(Shape& s, Graphics& g) {
  if (s.Points.empty() || !s.Points[0]) return;
  update(CanvasPoint(s.Points[0]->Bpt));
  paint(g);
}

void NSkull::paint(Graphics&) {}

void NSkull::paint(Graphics& g, const Couleur& c) {
  // The refresh comes before the loop because it may change the items and X, Y read below. The
  // colour set on items stays after drawing.
  if (!FlipAnimated() && skullof) update(*skullof);
  for (int i = 0; i < Count(); ++i) {
    CurveShape* k = Item(i);
    if (!k) continue;
    k->BorderColor(c.col);
    g.DrawObject(*k, X(), Y());
  }
}

void NSkull::paintside(Graphics&, std::int64_t, double, const Couleur&) {}
void NSkull::removepoint(std::int64_t) {}

void NSkull::update(const BasicPoint& p) {
  X(p.x);
  Y(p.y);
}

void NSkull::update(Shape&) {}

void NSkull::updatebordercolor(Color c, double x) {
  BorderColor(c);
  Border(x);
}

void NSkull::updateborderwidth(double w) { BorderWidth(w); }
void NSkull::updatectrl(std::int64_t, const BasicPoint&) {}
void NSkull::updatecurvecolor(Shape&, Color) {}
void NSkull::updateextre(std::int64_t, const BasicPoint&) {}

void NSkull::updatefillcolor(Color c, double x) {
  FillColor(c);
  Fill(x);
}

void NSkull::updaterotation(double a) { Rotation(a); }
void NSkull::updatesize(double k) { Scale(k); }
void NSkull::updatesommet(std::int64_t, const BasicPoint&) {}
