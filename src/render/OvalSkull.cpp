/*
 * Keeps a point marker's size and canvas position in step with its point; position updates convert
 * document coordinates, while the constructor takes canvas ones.
 */
#include "render/OvalSkull.h"

#include "app/Globals.h"
#include "platform/Graphics.h"
#include "render/CustomCanvas1.h"

OvalSkull::OvalSkull(double r, const BasicPoint& at) : radius(r), ref(at) {
  Width(2 * r);
  Height(2 * r);
  X(0);
  Y(0);
  BorderWidth(1);
}

void OvalSkull::Update(const BasicPoint& p, double r) {
  // With Hauteur 3 and r 5 in trace mode, the width becomes 6 and radius keeps its former value.
  if (trace)
    Update(p, Hauteur, true);
  else
    Updateradius(r);
  BasicPoint q = p;
  if (Globals::can)
    if (auto c = Globals::can->transform(p)) q = *c;
  ref = q;
  X(q.x);
  Y(q.y);
}

void OvalSkull::Update(const BasicPoint&, double h, bool t) {
  Width(2 * h);
  Height(2 * h);
  Hauteur = h;
  trace = t;
}

void OvalSkull::UpdateAngle(double) {}

void OvalSkull::Updateradius(double r) {
  Width(2 * r);
  Height(2 * r);
  radius = r;
}

void OvalSkull::paint(Graphics& g) const { g.DrawObject(*this, 0, 0); }
