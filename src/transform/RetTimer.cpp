/*
 * Animates a half-turn of a set of shapes about an axis in the plane. Each constructor settles the
 * centre fp, the axis angle beta and the step angle alpha, then Initialisation lifts the shapes
 * into TriDcopies and notes their places in before_. Each call of agir turns the lifted data,
 * writes the projections into the shapes and counts pas down; the call that reaches zero runs
 * LastStep, which hands over to the operation. A timer destroyed while ended_ is still false goes
 * through PutBack instead.
 */
#include "transform/RetTimer.h"

#include <cmath>
#include <exception>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "geometry/Matrix.h"
#include "geometry/TriBPoint.h"
#include "geometry/nBpoint.h"
#include "model/FigsList.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "operations/AppliquerTsf.h"
#include "operations/Retourner.h"
#include "render/CustomCanvas1.h"
#include "render/NSkull.h"
#include "shapes/Secteur.h"
#include "shapes/StandardPolygon.h"
#include "transform/Transformation.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
// A hair above pi/2, the flip's own vertical.
constexpr double kUp = 1.5707963267949967;

// The moved points of a shape: itself for a point, else its child points.
template <class F>
void EachPoint(Shape& s, F&& f) {
  if (auto* p = dynamic_cast<Point*>(&s)) {
    f(p, std::size_t{0});
    return;
  }
  for (std::size_t l = 0; l < s.Childs.size(); ++l)
    if (s.Childs[l]) f(s.Childs[l], l);
}

}  // namespace

// Opposite directions describe the same axis, so half turns are taken off: 5pi/4 becomes pi/4, and
// 3pi/4, being above kUp, becomes -pi/4. Comparing with kUp rather than pi/2 keeps 3pi/2, which
// folds to pi/2, from tipping over to -pi/2 by rounding.
double RetTimer::Fold(double a) {
  double b = a;
  if (a > kPi && a < kTwoPi) b = a - kPi;
  if (b > kUp) b -= kPi;
  return b;
}

RetTimer::RetTimer(const ObjectsList& list, AppliquerTsf* oper) : TsfTimer(list), apply_(oper) {
  curoper = oper;
  type = 1;
  curtsf = oper ? oper->Tsf : nullptr;
  if (curtsf) {
    fp = curtsf->fp.value_or(BasicPoint(0, 0));
    sp = curtsf->sp.value_or(fp + BasicPoint(2, 0));
  }
  beta = Fold((sp - fp).Anglepolaire());
  alpha = kPi / static_cast<double>(niter);
  Initialisation();
  Enabled(true);
}

ObjectsList& RetTimer::WithBuiltPoints(ObjectsList& list) {
  // count() is read again on each pass, so a point added here has its own built points looked at
  // too; a count taken beforehand would miss them.
  for (std::int64_t i = 0; i <= list.count() - 1; ++i) {
    Shape* s = list.item(i);
    for (std::size_t k = 0; s && k < s->ConstructedShapes.size(); ++k)
      if (Shape* c = s->ConstructedShapes[k]; c && c->centerordivpoint()) list.addShape(c);
  }
  return list;
}

RetTimer::RetTimer(ObjectsList& list, Retourner* oper) : TsfTimer(WithBuiltPoints(list)), flip_(oper) {
  curoper = oper;
  if (oper) {
    fp = oper->C.value_or(BasicPoint(0, 0));
    // Here sp is a direction from fp, not a second point as in the other constructor, which is why
    // LastStep passes fp + sp to SymmetryMatrix.
    sp = oper->P.value_or(BasicPoint(2, 0));
    beta = oper->angle;
    figs = &oper->Figs;
  }
  alpha = kPi / static_cast<double>(niter);
  Initialisation();
  Enabled(true);
  copies.unhighlightall();
  // Its frames move the flipped shapes alone, as a slide's steps do.
  if (flip_ && Globals::can) Globals::can->HoldFrames(true);
}

RetTimer::~RetTimer() {
  if (!ended_) {
    try {
      PutBack();
      // The application ends as an immediate one.
      if (apply_) apply_->AnimationStopped();
    } catch (const std::exception&) {
      // A destructor reports nothing.
    }
    if (doc_) doc_->isaundoredo = false;
    if (Globals::can) {
      if (flip_) Globals::can->HoldFrames(false);
      Globals::can->SetCursor(CustomCanvas1::Cursor::Arrow);
    }
  }
  if (RestoreTrace && Globals::Config) Globals::Config->Trace = *RestoreTrace;
}

void RetTimer::Initialisation() {
  M3D = Matrix3D(beta, alpha);
  pas = niter;
  TriDcopies.clear();
  // ncop is the index of the last shape, not their number, hence the <= here and in the later
  // loops.
  for (std::int64_t i = 0; i <= ncop; ++i) {
    Shape* s = copies.item(i);
    s->tsp = false;
    TriDcopies.emplace_back(*s, fp);
    EachPoint(*s, [&](Point* p, std::size_t) { before_.emplace_back(p, p->Bpt); });
  }
}

void RetTimer::agir() {
  // pas is tested before it is counted down: with niter at 60 the test holds when pas is 30, on
  // the 31st call. An odd niter would give a half that no whole pas equals.
  const bool middle = static_cast<double>(pas) == static_cast<double>(niter) / 2;
  for (std::int64_t i = 0; i <= ncop; ++i) {
    Shape& Z = *copies.item(i);
    TriDshape& V = TriDcopies[static_cast<std::size_t>(i)];
    // The turn accumulates in TriDpts: 60 steps of pi/60 add up to pi. The projected shapes could
    // not serve as the start of a step, having lost their depth.
    for (auto& q : V.TriDpts)
      if (q) q = M3D * *q;
    EachPoint(Z, [&](Point* p, std::size_t l) {
      if (l < V.npoints && V.TriDpts[l]) p->MoveTo(Image(*V.TriDpts[l]));
    });
    Z.updatecoord();
    auto* sector = dynamic_cast<Secteur*>(&Z);
    if (sector) sector->Computeextre();
    // The curves take the turned data, by the counts lifted: the
    // extremities after the points, then the control points.
    const auto place = [&](std::vector<std::optional<BasicPoint>>& to, std::size_t from, std::size_t count) {
      for (std::size_t j = 0; j < count && j < to.size(); ++j) {
        const auto& q = V.TriDpts[from + j];
        to[j] = q ? std::optional<BasicPoint>(Image(*q)) : std::nullopt;
      }
    };
    if (TriDshape::Curved(Z) && Z.coord) {
      place(Z.coord->extre, V.npoints, V.nextre);
      place(Z.coord->ctrl, V.npoints + V.nextre, V.nctrl);
      // Circles draw from these data while the flip runs.
      if (Z.IsKindOf(ShapeKind::Circle) && Z.nsk) Z.nsk->update(Z);
    }
    if (sector && sector->skullcoord) {
      place(sector->skullcoord->extre, V.npoints, V.nextre);
      place(sector->skullcoord->ctrl, V.npoints + V.nextre, V.nctrl);
    }
    if (middle && Retourner::TurnsFill(Z) && Z.Fillcolor) {
      Z.FixeCouleurFond(Z.Fillcolor->comp(), Z.Fill);
      complemented_.insert(&Z);
    }
  }
  if (middle) {
    halfway_ = true;
    Reorder();
  }
  if (--pas != 0) {
    if (Globals::can) Globals::can->PaintFkw();
    return;
  }
  LastStep();
}

void RetTimer::Reorder() {
  // Reversing twice restores the order, so the same call serves to undo the middle step in
  // LastStep and PutBack.
  if (copies.count() >= 2) copies.inverserordre();
}

void RetTimer::LastStep() {
  for (std::int64_t i = 0; i <= ncop; ++i) {
    Shape* s = copies.item(i);
    // An applied image keeps this opposite orientation; for a flip it is negated back below,
    // before the flip takes over.
    s->Ori = -s->Ori;
    s->UnHighLight();
    if (auto* q = dynamic_cast<Point*>(s); q && q->PointSur()->count() == 1) {
      q->PutOn(q->PointSur()->item(0));
      q->Mobility();
    }
    if (auto* st = dynamic_cast<StandardPolygon*>(s)) st->updateangle();
  }
  Stop();
  // The last frame is a full painting, in the drawing order.
  if (flip_ && Globals::can) Globals::can->HoldFrames(false);
  WindContent* doc = Globals::CurrentContent;
  if (flip_) {
    // The flip finds the shapes as they were, their fills aside.
    for (std::int64_t i = 0; i <= ncop; ++i) copies.item(i)->Ori = -copies.item(i)->Ori;
    Reorder();
    flip_->BeginReflection();
    if (figs) figs->movepoints(SymmetryMatrix(fp, fp + sp));
    flip_->complemented = complemented_;
    flip_->FlipDone();
  } else if (apply_ && doc && doc->ForHisto()) {
    apply_->AddToHistory();
    apply_->EndOperation();
  }
  if (objects) objects->unselectAll();
  if (doc_) doc_->isaundoredo = false;
  if (Globals::can) {
    Globals::can->SetCursor(CustomCanvas1::Cursor::Arrow);
    Globals::can->PaintFkw();
  }
}

void RetTimer::PutBack() {
  // The points go back first, since the coordinates and curve data below are rebuilt from them.
  for (auto& [p, at] : before_) p->MoveTo(at);
  for (std::int64_t i = 0; i <= ncop; ++i) {
    Shape* s = copies.item(i);
    s->updatecoord();
    if (TriDshape::Curved(*s) && s->coord) s->coord->CreateExtreAndCtrlPoints(s->Ori);
    if (auto* sector = dynamic_cast<Secteur*>(s)) sector->Computeextre();
    if (complemented_.count(s) && s->Fillcolor) s->FixeCouleurFond(s->Fillcolor->comp(), s->Fill);
    // The flip's start turned the standard polygons' vertex order.
    if (auto* st = dynamic_cast<StandardPolygon*>(s); st && flip_) {
      st->InverserOri();
      st->updatecoord();
    }
  }
  // Stopped before the middle step, the order was never reversed, and this call would reverse it.
  if (halfway_) Reorder();
}
