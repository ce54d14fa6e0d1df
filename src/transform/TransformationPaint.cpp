// The marker of a transformation over its support: the support, or its
// side, redrawn in the marker's colour, and arrow heads showing how the map
// acts, all in canvas pixels.
#include "app/Configuration.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "platform/Graphics.h"
#include "render/Couleur.h"
#include "render/LSkull.h"
#include "render/NSkull.h"
#include "render/OvalSkull.h"
#include "render/Tip.h"
#include "transform/Transformation.h"

namespace {

// The canvas point of vertex k of s; none when s has no such vertex.
std::optional<BasicPoint> CanvasVertex(const Shape& s, std::int64_t k) {
  if (k < 0 || k >= static_cast<std::int64_t>(s.Points.size()) || !s.Points[static_cast<std::size_t>(k)])
    return std::nullopt;
  return NSkull::CanvasPoint(s.Points[static_cast<std::size_t>(k)]->Bpt);
}

}  // namespace

// Hidden stops the marker outright, while Hidden2 gives way when the current document's show-all
// flag is on. These tests precede any skull work.
void Transformation::Paint(Graphics& g) {
  if (type == None || Hidden || !supp) return;
  if (!supp->noinvalidpoints()) return;
  WindContent* doc = Globals::CurrentContent;
  if (Hidden2 && !(doc && doc->TheTransfos.DrapShowALL())) return;
  if (supp->Invalid || supp->deleted) return;
  const Configuration* config = Globals::Config.get();
  if (!config) return;
  // Highlighting takes precedence over the hidden colour, which therefore appears only on
  // unhighlighted markers displayed by show-all.
  const Couleur& colour = Highlighted ? config->HighlightColor : Hidden2 ? config->Hidecolor : config->TransfoColor;
  // A point support is drawn by its own skull, refreshed and recoloured here; the early return
  // means DrawTip is never reached for it.
  if (auto* p = dynamic_cast<Point*>(supp)) {
    if (!p->rsk) return;
    p->rsk->Update(p->Bpt, p->Borderwidth);
    p->rsk->updatecolor(colour.col, 100);
    p->rsk->paint(g);
    return;
  }
  if (!supp->nsk) supp->createskull();
  if (!supp->nsk) return;
  supp->nsk->update(*supp);
  // Only a chain's skull receives the side index and the kind; other skulls redraw the support
  // with the colour alone.
  if (auto* chain = dynamic_cast<LSkull*>(supp->nsk.get()); chain && supp->IsKindOf(ShapeKind::Lacet))
    chain->paint(g, index, colour, type);
  else
    supp->nsk->paint(g, colour);
  DrawTip(g, colour);
}

void Transformation::DrawTip(Graphics& g, const Couleur& c) {
  if (!T || !supp) return;
  const Shape& s = *supp;
  // The head lands on vertex to, directed from vertex from. A missing vertex silently drops that
  // one arrow, where ToEps throws instead.
  auto arrow = [&](std::int64_t from, std::int64_t to) {
    const std::optional<BasicPoint> p1 = CanvasVertex(s, from), p2 = CanvasVertex(s, to);
    if (!p1 || !p2) return;
    T->updatetip(*p1, *p2, c.col);
    g.DrawObject(*T, p2->x, p2->y);
  };
  const std::int64_t n = s.npts;
  switch (type) {
  case Translation: {
    if (n <= 0) return;
    // Wraps past the last vertex and keeps a negative index in range: with n = 4, index 3 gives 0
    // and -2 gives 3.
    const std::int64_t next = ((index + 1) % n + n) % n;
    if (ori == 1) arrow(index, next);
    else arrow(next, index);
    break;
  }
  case Rotation: {
    if (s.Points.size() < 3 || !s.Points[0] || !s.Points[2]) return;
    // The head follows the arc's tangent at vertex 2: perpendicular to the line from vertex 0,
    // turned by the support's own Ori rather than this transformation's ori.
    const BasicPoint normal = (s.Points[2]->Bpt - s.Points[0]->Bpt).VecNorPerp();
    const BasicPoint D = NSkull::CanvasVector(normal) * static_cast<double>(s.Ori);
    const BasicPoint end = NSkull::CanvasPoint(s.Points[2]->Bpt);
    T->updatetip(end - D, end, c.col);
    g.DrawObject(*T, end.x, end.y);
    break;
  }
  case Homothety:
  case Similarity:
  case HomothetyOfPairs:
    // Vertices run A, B, B', A', so the map's pairs are 0 to 3 and 1 to 2.
    arrow(0, 3);
    arrow(1, 2);
    break;
  case HomothetyOfCentre:
  case SimilarityOfCentre: arrow(1, 2); break;
  case SimilarityChained:
    arrow(0, 1);
    arrow(1, 2);
    break;
  case Stretch:
  case Shear: arrow(3, 2); break;
  case Displacement: arrow(0, 3); break;
  default: break;
  }
}
