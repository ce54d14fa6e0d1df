#include "render/NSkull.h"

#include "app/Globals.h"
#include "model/Shape.h"
#include "render/CustomCanvas1.h"

NSkull::NSkull(const BasicPoint& p) {
  ref = p;
  if (Globals::can)
    if (auto q = Globals::can->transform(p)) ref = *q;
  X(ref.x);
  Y(ref.y);
}

void NSkull::fixecouleurs(Shape& s) {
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
  updatecurvecolor(s, c);
  if (s.Fillcolor) updatefillcolor(s.Fillcolor->col, static_cast<double>(s.Fill));
}

void NSkull::fixeepaisseurs(Shape& s) {
  double w = s.Borderwidth;
  if ((s.IsInConstruction || s.selected) && !s.TracePt) w *= 1.5;
  updateborderwidth(w);
}

void NSkull::paint(Graphics&) {}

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

void NSkull::updatecurvecolor(Shape&, Color) {}

void NSkull::updatefillcolor(Color c, double x) {
  FillColor(c);
  Fill(x);
}
