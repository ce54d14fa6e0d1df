/*
 * Keeps the drawing of a polygon-like shape as a list of curves: one for a straight side, three
 * cubic ones for an arc. The update methods turn the shape's skeleton into canvas offsets from its
 * gravity centre, fixecouleurs and fixeepaisseurs give the curves their look, and paint draws them
 * at the centre's canvas image. They all depend on the same numbering, from a side to its first
 * curve and from an arc to its slots in extre and ctrl. Bands and sectors have a fixed layout of
 * their own and are drawn from their clipped outline.
 */
#include "render/LSkull.h"

#include <cmath>
#include <memory>

#include "app/Globals.h"
#include "app/StdPolygonSpecifications.h"
#include "document/WindContent.h"
#include "geometry/TriBPoint.h"
#include "geometry/nBpoint.h"
#include "model/Shape.h"
#include "operations/Operation.h"
#include "platform/CurveShape.h"
#include "platform/Graphics.h"

namespace {

bool IsBand(const Shape* s) { return s && s->IsKindOf(ShapeKind::Bande); }
bool IsSector(const Shape* s) { return s && s->IsKindOf(ShapeKind::Secteur); }

// A missing skeleton, or a side beyond the flags, counts as straight, so callers need no check of
// their own.
bool Curved(const nBpoint* coord, std::int64_t n) {
  return coord && n >= 0 && n < static_cast<std::int64_t>(coord->curved.size()) &&
         coord->curved[static_cast<std::size_t>(n)] != 0;
}

// How many curves side i adds before the next side's first, for runs over
// every side: the shape's kind is asked once, not once a side.
struct SideSteps {
  explicit SideSteps(const Shape* s)
      : fixed(IsBand(s) ? 1 : IsSector(s) ? 2 : 0), coord(s ? s->coord.get() : nullptr) {}
  // For a sector the step of 2 brings the straight sides 0 and 2 to curves 0 and 4, the arc's
  // three curves lying between them. For other chains each side is asked for its flag.
  std::int64_t operator()(std::int64_t i) const { return fixed != 0 ? fixed : Curved(coord, i) ? 3 : 1; }
  // 0 means that the step depends on the side's own flag.
  std::int64_t fixed;
  const nBpoint* coord;
};

// Whether side i counts in the arc ordinals: flagged 1.
bool CountsAsArc(const nBpoint& coord, std::int64_t i) {
  // Stricter than Curved: a side with another nonzero flag takes three curves in the drawing but
  // no slots in extre and ctrl.
  return i >= 0 && i < static_cast<std::int64_t>(coord.curved.size()) && coord.curved[static_cast<std::size_t>(i)] == 1;
}

// The arc ordinal of side n: the sides before it flagged 1.
std::int64_t ArcIndex(const nBpoint& coord, std::int64_t n) {
  std::int64_t d = 0;
  for (std::int64_t i = 0; i < n; ++i) d += CountsAsArc(coord, i) ? 1 : 0;
  return d;
}

void SetStart(CurveShape& c, const BasicPoint& v) {
  c.X(v.x);
  c.Y(v.y);
}

void SetEnd(CurveShape& c, const BasicPoint& v) {
  c.X2(v.x);
  c.Y2(v.y);
}

void SetControl(CurveShape& c, int j, const BasicPoint& v) {
  c.ControlX(j, v.x);
  c.ControlY(j, v.y);
}

// The pointer leads into the vector and is good only until the vector is resized.
template <class T>
const T* At(const std::vector<T>& v, std::int64_t i) {
  return i >= 0 && i < static_cast<std::int64_t>(v.size()) ? &v[static_cast<std::size_t>(i)] : nullptr;
}

// Null both for an index out of range and for an entry that holds no point.
const BasicPoint* OptAt(const std::vector<std::optional<BasicPoint>>& v, std::int64_t i) {
  const auto* p = At(v, i);
  return p && *p ? &**p : nullptr;
}

}  // namespace

LSkull::LSkull(std::int64_t n, const BasicPoint& p) : NSkull(p) {
  for (std::int64_t i = 0; i < n; ++i) Append(std::make_shared<CurveShape>());
}

// Walks the outline from the origin, turning by one angle before each step. With angles 0, pi/2,
// pi/2 and distances of 1 the vertices are (0,0), (1,0), (1,-1) and (0,-1), and a fourth curve
// closes the square. An empty specification leaves one curve of length 0.
LSkull::LSkull(const StdPolygonSpecifications& spec) {
  ref = BasicPoint(0, 0);
  X(0);
  Y(0);
  Rotation(spec.Angles.empty() ? 0 : spec.Angles[0]);
  Scale(1);
  const std::size_t N = spec.Angles.size() + 1;
  std::vector<BasicPoint> v(N, BasicPoint(0, 0));
  double a = spec.Angles.empty() ? 0 : -spec.Angles[0];
  for (std::size_t i = 1; i < N; ++i) {
    // A distance the specification lacks counts as 0 and repeats the vertex before.
    const double d = i - 1 < spec.Distances.size() ? spec.Distances[i - 1] : 0;
    v[i] = v[i - 1] + BasicPoint(d * std::cos(a), d * std::sin(a));
    // There are N - 1 angles, so the last vertex has none to turn by; without the test the index
    // would run past the end.
    if (i < N - 1) a -= spec.Angles[i];
  }
  for (std::size_t j = 0; j < N; ++j) {
    const BasicPoint& s = v[j];
    const BasicPoint& e = v[(j + 1) % N];
    Append(std::make_shared<CurveShape>(s.x, s.y, e.x, e.y));
  }
}

LSkull::LSkull(std::int64_t n, const BasicPoint& p, Shape& s) : LSkull(n, p) {
  // k runs over curves while i runs over sides, so n has to be the number of curves, three for
  // each arc, and not the number of sides.
  int k = 0;
  for (std::int64_t i = 0; i < s.npts; ++i) {
    const bool arc = Curved(s.coord.get(), i);
    for (int j = 0; j < (arc ? 3 : 1); ++j, ++k)
      if (CurveShape* c = Item(k)) c->Order(arc ? 2 : 0);
  }
  Fill(0);
}

// --- Layout

std::int64_t LSkull::GetSide(std::int64_t n) const {
  // Meant for one side at a time, as the general case counts from side 0. With flags 0, 1, 0, side
  // 2 starts at curve 1 + 3 = 4. Loops over every side carry the sum along with SideSteps instead.
  if (IsBand(skullof)) return n;
  if (IsSector(skullof)) return 2 * n;
  const SideSteps step(skullof);
  std::int64_t k = 0;
  for (std::int64_t i = 0; i < n; ++i) k += step(i);
  return k;
}


CurveShape* LSkull::GetCurve(std::int64_t i) const { return Item(static_cast<int>(i)); }

// Makes the curves of sides flagged 1 cubic again; their ends and control points are left as they
// are.
void LSkull::PositionnerCotesCourbes() {
  if (!skullof) return;
  for (std::int64_t i = 0; i < skullof->npts; ++i) {
    if (!skullof->coord || !At(skullof->coord->curved, i) || skullof->coord->curved[static_cast<std::size_t>(i)] != 1)
      continue;
    const std::int64_t k = GetSide(i);
    for (std::int64_t j = 0; j < 3; ++j)
      if (CurveShape* c = GetCurve(k + j)) c->Order(2);
  }
}

void LSkull::addpoint(const BasicPoint& v) {
  // The new curve has length 0 until the next point arrives and pulls its end along. After points
  // A, B and C the curves are A-B, B-C and C-C.
  auto c = std::make_shared<CurveShape>(v.x, v.y, v.x, v.y);
  c->Order(0);
  c->Border(100);
  Append(c);
  const int n = Count();
  if (n != 1)
    if (CurveShape* prev = Item(n - 2)) SetEnd(*prev, v);
}

// Kind 0 appends a straight curve, 1 the three cubic curves of an arc and 2 a single cubic one;
// another kind appends nothing.
void LSkull::addcurve(std::int64_t kind) {
  if (kind == 0) {
    Append(std::make_shared<CurveShape>());
  } else if (kind == 1) {
    for (int i = 0; i < 3; ++i) {
      auto c = std::make_shared<CurveShape>();
      c->Order(2);
      Append(c);
    }
  } else if (kind == 2) {
    auto c = std::make_shared<CurveShape>();
    c->Order(2);
    Append(c);
  }
}

void LSkull::ComputeSkull(const nBpoint& sk) {
  // The skeleton's last point is left out: with five points, four curves are set and the fourth
  // returns to point 0. The coordinates are taken as they are, without the offset from a centre
  // that update applies.
  const std::int64_t m = sk.Taille() - 1;
  for (std::int64_t i = 0; i < m; ++i) {
    CurveShape* c = GetCurve(i);
    if (!c) continue;
    SetStart(*c, sk.Tab[static_cast<std::size_t>(i)]);
    SetEnd(*c, sk.Tab[static_cast<std::size_t>((i + 1) % m)]);
  }
}

// --- Refresh

void LSkull::update(Shape& s) {
  const BasicPoint g = s.GetGravityCenter().value_or(BasicPoint(0, 0));
  // ref and the figure's own position must stay equal, since some paint methods draw at ref and
  // others at X(), Y().
  ref = CanvasPoint(g);
  X(ref.x);
  Y(ref.y);
  if (IsBand(&s)) {
    if (const nBpoint* outline = s.ClippedOutline()) updateBande(s, *outline);
    return;
  }
  if (IsSector(&s)) {
    if (nBpoint* outline = s.ClippedOutline()) UpdateSecteur(s, *outline);
    return;
  }
  if (!s.coord) return;
  // A chain that gained sides or arcs since its drawing was made gets their
  // curves, cubic for an arc.
  for (std::int64_t i = 0, k = 0; i < s.npts; ++i) {
    const bool arc = Curved(s.coord.get(), i);
    // Curves are only ever added here; a chain that lost sides keeps the surplus ones.
    for (int j = 0; j < (arc ? 3 : 1); ++j, ++k)
      if (k >= Count()) {
        auto c = std::make_shared<CurveShape>();
        c->Order(arc ? 2 : 0);
        Append(c);
      }
  }
  // While an animation runs, the arc points already in the skeleton are drawn as they stand
  // instead of being computed again from the centres.
  const bool still = AnimationRuns();
  // The first curve and the arc ordinal of each side run along, rather than
  // being counted again from side 0 for every side.
  const SideSteps step(skullof);
  for (std::int64_t i = 0, k = 0, d = 0; i < s.npts; ++i) {
    // Has to come before updateside, which reads the extre and ctrl entries written here.
    if (!still) ComputeExtreCtrl(i, d, *s.coord);
    updateside(i, k, d, *s.coord, g);
    k += step(i);
    d += CountsAsArc(*s.coord, i) ? 1 : 0;
  }
}

void LSkull::ComputeExtreCtrl(std::int64_t n, nBpoint& sk) {
  if (Curved(&sk, n)) ComputeExtreCtrl(n, ArcIndex(sk, n), sk);
}

// Fills the slots of arc number d: two points in extre from 2d and six in ctrl from 6d. The second
// arc, d = 1, thus owns extre 2 and 3 and ctrl 6 to 11. A side without a centre leaves the
// skeleton untouched.
void LSkull::ComputeExtreCtrl(std::int64_t n, std::int64_t d, nBpoint& sk) {
  if (!Curved(&sk, n)) return;
  const std::int64_t size = sk.Taille();
  if (size <= 0 || n >= size) return;
  const BasicPoint* centre = OptAt(sk.centres, n);
  if (!centre) return;
  TriBPoint arc(*centre, sk.Tab[static_cast<std::size_t>(n)], sk.Tab[static_cast<std::size_t>((n + 1) % size)]);
  // The orientation is that of the drawn shape, or 0 when the drawing has none.
  arc.CreateExtreAndCtrlPoints(skullof ? skullof->Ori : 0);
  // A skeleton sized short for its arcs grows rather than being written
  // past its end.
  if (sk.extre.size() < static_cast<std::size_t>(2 * d + 2)) sk.extre.resize(2 * d + 2);
  if (sk.ctrl.size() < static_cast<std::size_t>(6 * d + 6)) sk.ctrl.resize(6 * d + 6);
  for (std::int64_t j = 0; j < 2; ++j)
    if (const auto* e = At(arc.extre, j)) sk.extre[static_cast<std::size_t>(2 * d + j)] = *e;
  for (std::int64_t i = 0; i < 6; ++i)
    if (const auto* c = At(arc.ctrl, i)) sk.ctrl[static_cast<std::size_t>(6 * d + i)] = *c;
}

void LSkull::updateside(std::int64_t n, const nBpoint& coord, const BasicPoint& r) {
  const std::int64_t size = coord.Taille();
  if (size <= 0 || n < 0 || n >= size) return;
  updateside(n, GetSide(n), ArcIndex(coord, n), coord, r);
}

// c is the side's first curve and d its arc ordinal. Both must follow the counts of GetSide and
// ArcIndex, or the side is written over another one's curves.
void LSkull::updateside(std::int64_t n, std::int64_t c, std::int64_t d, const nBpoint& coord, const BasicPoint& r) {
  const std::int64_t size = coord.Taille();
  if (size <= 0 || n < 0 || n >= size) return;
  const BasicPoint& from = coord.Tab[static_cast<std::size_t>(n)];
  const BasicPoint& to = coord.Tab[static_cast<std::size_t>((n + 1) % size)];
  // Offsets are the canvas images of the vectors from r; the drawing itself
  // stands at the image of r.
  auto off = [&r](const BasicPoint& p) { return CanvasVector(p - r); };
  const std::int64_t* flag = At(coord.curved, n);
  if (!flag || *flag == 0) {
    if (CurveShape* k = GetCurve(c)) {
      SetStart(*k, off(from));
      SetEnd(*k, off(to));
    }
    return;
  }
  const BasicPoint* e0 = OptAt(coord.extre, 2 * d);
  const BasicPoint* e1 = OptAt(coord.extre, 2 * d + 1);
  // Without both dividing points the three curves keep their former geometry.
  if (!e0 || !e1) return;
  // The arc is cut at its two extre points, and each pair of neighbours here bounds one cubic
  // curve.
  const BasicPoint pts[4] = {off(from), off(*e0), off(*e1), off(to)};
  for (std::int64_t k = 0; k < 3; ++k) {
    CurveShape* curve = GetCurve(c + k);
    if (!curve) continue;
    SetStart(*curve, pts[k]);
    SetEnd(*curve, pts[k + 1]);
    // Each curve takes two control points: for d = 1 and the last curve, k = 2, these are ctrl 10
    // and 11.
    for (int j = 0; j < 2; ++j)
      if (const BasicPoint* q = OptAt(coord.ctrl, 6 * d + 2 * k + j)) SetControl(*curve, j, off(*q));
  }
}

void LSkull::updateBande(Shape& b, const nBpoint& outline) {
  const BasicPoint g = b.GetGravityCenter().value_or(BasicPoint(0, 0));
  for (std::int64_t i = 0; i < 4; ++i) updatesideBande(i, outline, g);
}

// A band has one curve a side, so the side number serves directly as the curve number.
void LSkull::updatesideBande(std::int64_t i, const nBpoint& coord, const BasicPoint& r) {
  const std::int64_t size = coord.Taille();
  CurveShape* c = GetCurve(i);
  if (!c || size <= 0 || i < 0 || i >= size) return;
  SetStart(*c, CanvasVector(coord.Tab[static_cast<std::size_t>(i)] - r));
  SetEnd(*c, CanvasVector(coord.Tab[static_cast<std::size_t>((i + 1) % size)] - r));
}

void LSkull::UpdateSecteur(Shape& s, nBpoint& outline) {
  const BasicPoint g = s.GetGravityCenter().value_or(BasicPoint(0, 0));
  // Side 1 is the sector's arc. UpdateSideSecteur reads extre and ctrl from entry 0, which relies
  // on side 0 not being flagged as an arc.
  if (!AnimationRuns()) ComputeExtreCtrl(1, outline);
  for (std::int64_t part = 0; part < 3; ++part) UpdateSideSecteur(part, outline, g);
}

// Part 0 is curve 0, part 1 the arc in curves 1 to 3, and part 2 is curve 4 back to the first
// point.
void LSkull::UpdateSideSecteur(std::int64_t part, const nBpoint& coord, const BasicPoint& r) {
  if (coord.Taille() < 3) return;
  // Offsets are the canvas images of the vectors from r; the drawing itself
  // stands at the image of r.
  auto off = [&r](const BasicPoint& p) { return CanvasVector(p - r); };
  auto line = [&](int k, const BasicPoint& a, const BasicPoint& b) {
    if (CurveShape* c = GetCurve(k)) {
      SetStart(*c, off(a));
      SetEnd(*c, off(b));
    }
  };
  const auto& T = coord.Tab;
  if (part == 0) {
    line(0, T[0], T[1]);
  } else if (part == 2) {
    line(4, T[2], T[0]);
  } else if (part == 1) {
    const BasicPoint* e0 = OptAt(coord.extre, 0);
    const BasicPoint* e1 = OptAt(coord.extre, 1);
    if (!e0 || !e1) return;
    const BasicPoint pts[4] = {T[1], *e0, *e1, T[2]};
    for (int k = 0; k < 3; ++k) {
      line(1 + k, pts[k], pts[k + 1]);
      if (CurveShape* c = GetCurve(1 + k))
        for (int j = 0; j < 2; ++j)
          if (const BasicPoint* q = OptAt(coord.ctrl, 2 * k + j)) SetControl(*c, j, off(*q));
    }
  }
}

// --- Colours and widths

template <class F>
void LSkull::ForSideCurves(Shape& s, std::int64_t n, std::int64_t k, F f) {
  // The curves come from the drawing s holds, while callers count k from skullof; the two agree
  // only when this is the drawing of s.
  const bool arc = !IsBand(&s) && !IsSector(&s) ? Curved(s.coord.get(), n) : false;
  NSkull* drawing = s.nsk.get();
  if (!drawing) return;
  for (std::int64_t j = 0; j < (arc ? 3 : 1); ++j)
    if (CurveShape* c = drawing->Item(static_cast<int>(k + j))) f(*c);
}

void LSkull::fixecouleurs(Shape& s) {
  double op = static_cast<double>(s.Border);
  // A border opacity of 0 is drawn as 100, so it cannot be used to make a border vanish.
  if (op == 0) op = 100;
  const Color fill = s.Fillcolor ? s.Fillcolor->col : Color();
  if (s.Hidden || s.tsp || s.IsInConstruction)
    updatefillcolor(fill, 0);
  else
    updatefillcolor(fill, static_cast<double>(s.Fill));
  const Configuration* config = Globals::Config.get();
  Color c;
  // The order of the tests is the priority: highlighting beats hiding, and both beat construction
  // and tracing. Without a configuration the first three leave the default colour.
  if (s.Hidden && !s.Highlighted) {
    if (config) c = config->Hidecolor.col;
  } else if (s.Highlighted) {
    if (config) c = config->HighlightColor.col;
  } else if (s.IsInConstruction) {
    if (config) c = config->Weightlesscolor.col;
    op = 100;
  } else if (s.TracePt) {
    c = Couleur(0, 0, 255).col;
    op = 100;
  }
  const auto opacity = static_cast<std::int64_t>(op);
  if (IsBand(&s) || IsSector(&s)) {
    // Only the straight sides 0 and 2 are coloured; a band's other two curves and a sector's arc
    // are not touched.
    updatesidecolor(s, 0, c, opacity);
    updatesidecolor(s, 2, c, opacity);
  } else {
    const SideSteps step(skullof);
    // k has to advance before i, because the step belongs to the side just coloured.
    for (std::int64_t i = 0, k = 0; i < s.npts; k += step(i), ++i) updatesidecolor(s, i, k, c, opacity);
  }
}

void LSkull::updatesidecolor(Shape& s, std::int64_t n, Color col, std::int64_t opacity) {
  updatesidecolor(s, n, GetSide(n), col, opacity);
}

void LSkull::updatesidecolor(Shape& s, std::int64_t n, std::int64_t k, Color col, std::int64_t opacity) {
  const double op = static_cast<double>(opacity);
  // state tells whether the side takes the colour passed in; otherwise it shows its own.
  bool state = s.Hidden || s.IsInConstruction || s.TracePt;
  if (!state && s.Highlighted) {
    const WindContent* doc = Globals::CurrentContent;
    const Operation* current = doc ? doc->CurrentOperation : nullptr;
    // A highlighted shape lights up whole when the current operation has colsep off or when side
    // is -1. Otherwise only the side whose number is s.side lights up, and the rest keep their own
    // colours.
    state = (current && !current->colsep) || s.side == -1 || s.side == n;
  }
  Color colour = col;
  if (!state) {
    // A colour set for this side comes first, then the shape's border colour, then the default
    // one.
    const Couleur* own = At(s.colcotes.vector(), n);
    colour = own ? own->col : (s.Bordercolor ? s.Bordercolor->col : Color());
  }
  updatecurvecolor(s, n, k, colour, op);
}

void LSkull::updatecurvecolor(Shape& s, std::int64_t n, Color c, double op) {
  updatecurvecolor(s, n, GetSide(n), c, op);
}

void LSkull::updatecurvecolor(Shape& s, std::int64_t n, std::int64_t k, Color c, double op) {
  ForSideCurves(s, n, k, [&](CurveShape& curve) {
    curve.BorderColor(c);
    curve.Border(op);
  });
}

void LSkull::fixeepaisseurs(Shape& s) {
  double w = s.Borderwidth;
  // A border of 2 becomes 3 while the shape is selected or being built, unless it is traced.
  if ((s.IsInConstruction || s.selected) && !s.TracePt) w *= 1.5;
  if (IsBand(&s)) {
    updatecurvewidth(s, 0, w);
    updatecurvewidth(s, 2, w);
  } else if (IsSector(&s)) {
    // Items 0 and 4 are reached directly, so the arc's curves keep their width.
    for (int k : {0, 4})
      if (CurveShape* c = s.nsk ? s.nsk->Item(k) : nullptr) c->BorderWidth(w);
  } else {
    const SideSteps step(skullof);
    for (std::int64_t i = 0, k = 0; i < s.npts; k += step(i), ++i)
      ForSideCurves(s, i, k, [w](CurveShape& curve) { curve.BorderWidth(w); });
  }
}

void LSkull::updatecurvewidth(Shape& s, std::int64_t n, double w) {
  ForSideCurves(s, n, GetSide(n), [w](CurveShape& k) { k.BorderWidth(w); });
}

// --- Painting

void LSkull::paint(Graphics& g) {
  // The filled figure goes first and without its border, so that the curves drawn next lie on top
  // of the filling.
  if (Fill() > 0) {
    Border(0);
    g.DrawObject(*this, 0, 0);
  }
  if (IsSector(skullof)) {
    // A sector shows only its two straight sides; its arc merely bounds the filling.
    for (int k : {0, 4})
      if (CurveShape* c = Item(k)) g.DrawObject(*c, X(), Y());
    return;
  }
  for (int i = 0; i < Count(); ++i)
    if (CurveShape* c = Item(i)) g.DrawObject(*c, X(), Y());
}

// Below kind 7 only curve i is drawn, i being a curve number and not a side; from 7 on, the whole
// outline is drawn thicker. The colour stays on the curves until the next colouring.
void LSkull::paint(Graphics& g, std::int64_t i, const Couleur& c, std::int64_t kind) {
  if (Count() <= 1) return;
  if (kind < 7) {
    if (i == -1) return;
    if (CurveShape* k = GetCurve(i)) {
      k->BorderColor(c.col);
      g.DrawObject(*k, ref.x, ref.y);
    }
    return;
  }
  for (int j = 0; j < Count(); ++j)
    if (CurveShape* k = Item(j)) {
      // Taken from the figure's width and not the curve's, so repeated painting does not thicken
      // the line further.
      k->BorderWidth(1.5 * BorderWidth());
      k->BorderColor(c.col);
      g.DrawObject(*k, ref.x, ref.y);
    }
}

// Draws side n, all three curves for an arc, at f times the figure's width and in the colour the
// curves already have. The new width stays on them until it is set again.
void LSkull::paintside(Graphics& g, std::int64_t n, double f, const Couleur&) {
  const std::int64_t k = GetSide(n);
  const bool arc = skullof && !IsBand(skullof) && !IsSector(skullof) && Curved(skullof->coord.get(), n);
  for (std::int64_t j = 0; j < (arc ? 3 : 1); ++j)
    if (CurveShape* c = GetCurve(k + j)) {
      c->BorderWidth(f * BorderWidth());
      g.DrawObject(*c, ref.x, ref.y);
    }
}
