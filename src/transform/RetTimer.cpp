#include "transform/RetTimer.h"

#include <cmath>
#include <memory>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "geometry/Matrix.h"
#include "geometry/nBpoint.h"
#include "model/FigsList.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "operations/Retourner.h"
#include "render/CustomCanvas1.h"
#include "render/NSkull.h"
#include "shapes/StandardPolygon.h"
#include "transform/RunningTimer.h"

namespace {

bool Curved(const Shape& s) { return s.IsKindOf(ShapeKind::Circle) || s.narcs > 0; }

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

std::size_t PointCount(const Shape& s) { return s.IsKindOf(ShapeKind::Point) ? 1 : s.Childs.size(); }

}  // namespace

RetTimer::RetTimer(const ObjectsList& list, Retourner* oper) : curoper(oper), doc_(Globals::CurrentContent) {
  for (std::int64_t i = 0; i < list.count(); ++i)
    if (Shape* s = list.item(i)) copies_.push_back(s);
  niter = 60;
  if (oper) {
    fp = oper->C.value_or(BasicPoint(0, 0));
    sp = oper->P.value_or(BasicPoint(2, 0));
    beta = oper->angle;
    figs = &oper->Figs;
  }
  alpha = M_PI / static_cast<double>(niter);
  M3D = Matrix3D(beta, alpha);
  pas = niter;
  for (Shape* s : copies_) {
    s->tsp = false;
    std::vector<TriDPoint> points;
    EachPoint(*s, [&](Point* p, std::size_t) {
      const BasicPoint v = p->Bpt - fp;
      points.emplace_back(v.x, v.y, 0);
      before_.emplace_back(p, p->Bpt);
    });
    if (Curved(*s) && s->coord) {
      for (const auto& e : s->coord->extre) {
        const BasicPoint v = e.value_or(fp) - fp;
        points.emplace_back(v.x, v.y, 0);
      }
      for (const auto& c : s->coord->ctrl) {
        const BasicPoint v = c.value_or(fp) - fp;
        points.emplace_back(v.x, v.y, 0);
      }
    }
    lifted_.push_back(std::move(points));
  }
  Mode(ModeMultiple);
  Period(50);
  Enabled(true);
  for (Shape* s : copies_) s->UnHighLight();
}

RetTimer::~RetTimer() {
  if (!ended_) PutBack();
  if (RestoreTrace && Globals::Config) Globals::Config->Trace = *RestoreTrace;
}

void RetTimer::Event_Action() {
  // Set at the last step: drops this timer when the tick returns.
  std::unique_ptr<Timer> self;
  RunningTimer::Guarded(*this, curoper, doc_, [&] {
    agir();
    if (pas != 0) return;
    ended_ = true;
    Enabled(false);
    self = RunningTimer::Release(this);
    LastStep();
  });
  if (Globals::can) Globals::can->PaintFkw();
}

void RetTimer::agir() {
  const bool middle = static_cast<double>(pas) == static_cast<double>(niter) / 2;
  for (std::size_t i = 0; i < copies_.size(); ++i) {
    Shape& Z = *copies_[i];
    std::vector<TriDPoint>& V = lifted_[i];
    for (TriDPoint& q : V) q = M3D * q;
    EachPoint(Z, [&](Point* p, std::size_t l) {
      if (l < V.size()) p->MoveTo(Image(V[l]));
    });
    Z.updatecoord();
    if (Curved(Z) && Z.coord) {
      // The curves take the turned data: extremity j after the points,
      // then the control points after one arc's or every arc's pair of
      // extremities.
      const std::size_t n = PointCount(Z);
      nBpoint& k = *Z.coord;
      for (std::size_t j = 0; j < k.extre.size(); ++j)
        if (n + j < V.size()) k.extre[j] = Image(V[n + j]);
      const std::size_t ends = Z.IsKindOf(ShapeKind::Circle) ? 2 : 2 * static_cast<std::size_t>(std::max<std::int64_t>(Z.narcs, 0));
      for (std::size_t c = 0; c < k.ctrl.size(); ++c)
        if (n + ends + c < V.size()) k.ctrl[c] = Image(V[n + ends + c]);
      // Circles draw from these data while the flip runs.
      if (Z.IsKindOf(ShapeKind::Circle) && Z.nsk) Z.nsk->update(Z);
    }
    if (middle && Retourner::TurnsFill(Z) && Z.Fillcolor) {
      Z.FixeCouleurFond(Z.Fillcolor->comp(), Z.Fill);
      complemented_.insert(&Z);
    }
  }
  if (middle) {
    halfway_ = true;
    if (copies_.size() >= 2) {
      ObjectsList order;
      for (Shape* s : copies_) order.AddObject(s);
      order.inverserordre();
    }
  }
  --pas;
}

void RetTimer::LastStep() {
  for (Shape* s : copies_) {
    s->Ori = -s->Ori;
    s->UnHighLight();
  }
  if (curoper) {
    for (Shape* s : copies_) s->Ori = -s->Ori;
    if (copies_.size() >= 2) {
      ObjectsList order;
      for (Shape* s : copies_) order.AddObject(s);
      order.inverserordre();
    }
    curoper->BeginReflection();
    if (figs) figs->movepoints(SymmetryMatrix(fp, fp + sp));
    curoper->complemented = complemented_;
    curoper->FlipDone();
  }
  if (doc_) {
    doc_->TheObjects.unselectAll();
    doc_->isaundoredo = false;
  }
  if (Globals::can) Globals::can->SetCursor(CustomCanvas1::Cursor::Arrow);
}

void RetTimer::PutBack() {
  for (auto& [p, at] : before_) p->MoveTo(at);
  for (Shape* s : copies_) {
    s->updatecoord();
    if (Curved(*s) && s->coord) s->coord->CreateExtreAndCtrlPoints(s->Ori);
    if (complemented_.count(s) && s->Fillcolor) s->FixeCouleurFond(s->Fillcolor->comp(), s->Fill);
    // The flip's start turned the standard polygons' vertex order.
    if (auto* sp = dynamic_cast<StandardPolygon*>(s)) {
      sp->InverserOri();
      sp->updatecoord();
    }
  }
  if (halfway_ && copies_.size() >= 2) {
    ObjectsList order;
    for (Shape* s : copies_) order.AddObject(s);
    order.inverserordre();
  }
  if (doc_) doc_->isaundoredo = false;
  if (Globals::can) Globals::can->SetCursor(CustomCanvas1::Cursor::Arrow);
}
