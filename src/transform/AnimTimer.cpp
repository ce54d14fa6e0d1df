#include "transform/AnimTimer.h"

#include <cmath>

#include "app/AppWindow.h"
#include "app/Globals.h"
#include "geometry/GlobalGeometry.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "operations/Modifier.h"
#include "render/CustomCanvas1.h"
#include "shapes/Arc.h"
#include "shapes/Droite.h"
#include "transform/RunningTimer.h"

namespace {

BasicPoint Position(const Modifier* op) { return op && op->pointmobile ? op->pointmobile->Bpt : BasicPoint(0, 0); }

}  // namespace

BasicPoint AnimTimer::Centre() const {
  return s && !s->Points.empty() && s->Points[0] ? s->Points[0]->Bpt : BasicPoint(0, 0);
}

AnimTimer::AnimTimer(Modifier* op) : oper(op), doc_(Globals::CurrentContent) {
  niter = 60;
  Mode(ModeMultiple);
  Period(100);
  Enabled(true);
  Point* P = oper ? oper->pointmobile : nullptr;
  s = P && P->PointSur() ? P->PointSur()->item(0) : nullptr;
  if (!oper || !s) return;
  oper->StartPoint = P->Bpt;
  if (s->IsKindOf(ShapeKind::FreeCircle)) {
    niter = 188;
    M = RotationMatrix(Centre(), 2 * M_PI * static_cast<double>(s->Ori) / 188);
    BPInter = *M * oper->StartPoint - oper->StartPoint;
  } else if (auto* a = dynamic_cast<Arc*>(s)) {
    // The way left to the end, in the arc's own sense: polar angles alone
    // would send a point past 0 the long way round, off the arc.
    double left = a->endangle - Globals::Getangle(Centre(), oper->StartPoint);
    const double turn = 2 * M_PI;
    if (a->ArcAngle >= 0)
      left = std::fmod(std::fmod(left, turn) + turn, turn);
    else
      left = -std::fmod(std::fmod(-left, turn) + turn, turn);
    M = RotationMatrix(Centre(), left / 60);
    BPInter = *M * oper->StartPoint - oper->StartPoint;
    // A point at the end already (where the last run left it) would stand
    // still for a whole pass: the next one starts at once.
    if (BPInter.norme() < 0.01) restart();
  } else if (auto* d = dynamic_cast<Droite*>(s)) {
    oper->EndPoint = d->SecondP();
    niter = static_cast<std::int64_t>(std::trunc(30 * oper->StartPoint.Distance(oper->EndPoint)));
    if (niter < 1) {
      // The point stands on the line's second point already: the next pass
      // starts at once.
      restart();
    } else if (auto v = oper->VectInter(niter)) {
      BPInter = *v;
    }
  }
  pas = niter;
  oper->EndPoint = oper->StartPoint;
  if (Globals::can) Globals::can->SetCursor(CustomCanvas1::Cursor::Wait);
}

AnimTimer::~AnimTimer() {
  if (Globals::can) Globals::can->SetCursor(CustomCanvas1::Cursor::Arrow);
}

void AnimTimer::Event_Action() {
  if (!Globals::wnd || !Globals::wnd->drapanim || !oper) return;
  RunningTimer::Frame([this] {
    RunningTimer::Guarded(*this, oper, doc_, [this] {
      // The step goes on from the last step's target, which a step the
      // figures refused leaves ahead of the point: from the point itself,
      // a refused step would be asked again at every tick.
      if (M) BPInter = *M * oper->EndPoint - oper->EndPoint;
      oper->DoOper(BPInter);
      if (--pas == 0) {
        oper->Figs.updateoldM();
        restart();
      }
    });
    if (Globals::can) Globals::can->PaintFkw();
  });
}

void AnimTimer::restart() {
  pas = niter = 60;
  if (!oper || !s) return;
  if (auto* d = dynamic_cast<Droite*>(s)) {
    oper->StartPoint = d->FirstP();
    oper->EndPoint = d->SecondP();
    if (auto v = oper->VectInter(60)) BPInter = *v;
  } else if (s->IsKindOf(ShapeKind::Arc)) {
    oper->StartPoint = s->Points.size() > 1 && s->Points[1] ? s->Points[1]->Bpt : Position(oper);
    M = RotationMatrix(Centre(), s->ArcAngle / 60);
    BPInter = *M * oper->StartPoint - oper->StartPoint;
  } else if (M) {
    // The turn goes on from where the run stands, as each step does.
    oper->StartPoint = oper->EndPoint;
    BPInter = *M * oper->StartPoint - oper->StartPoint;
  }
  oper->EndPoint = oper->StartPoint;
  pas = niter;
}
