#include "transform/TsfTimer.h"

#include <cmath>
#include <exception>

#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "geometry/nBpoint.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "operations/AppliquerTsf.h"
#include "operations/Redimensionner.h"
#include "operations/SelectAndDragOperation.h"
#include "render/CustomCanvas1.h"
#include "shapes/StandardPolygon.h"
#include "transform/RetTimer.h"
#include "transform/RunningTimer.h"
#include "transform/Transformation.h"

namespace {

void Cursor(CustomCanvas1::Cursor c) {
  if (Globals::can) Globals::can->SetCursor(c);
}

void Repaint() {
  if (Globals::can) Globals::can->PaintFkw();
}

}  // namespace

TsfTimer::TsfTimer(const ObjectsList& list) : doc_(Globals::CurrentContent) {
  objects = doc_ ? &doc_->TheObjects : nullptr;
  for (std::int64_t i = 0; i < list.count(); ++i) copies.AddObject(list.item(i));
  ncop = copies.count() - 1;
  // The circles are drawn from their curve data while the animation runs:
  // the data start from the circles as they stand.
  for (std::int64_t i = 0; i <= ncop; ++i)
    if (Shape* s = copies.item(i); s && s->IsKindOf(ShapeKind::Circle) && s->coord)
      s->coord->CreateExtreAndCtrlPoints(s->Ori);
  niter = 60;
  // Its caller starts it: alone it has no steps to take.
  Enabled(false);
  Mode(ModeMultiple);
  Period(50);
}

TsfTimer::TsfTimer(const ObjectsList& list, AppliquerTsf* oper) : TsfTimer(list) {
  curoper = oper;
  curtsf = oper ? oper->Tsf : nullptr;
  Cursor(CustomCanvas1::Cursor::Wait);
  niter = 60;
  if (curtsf) M1 = StepMap(*curtsf, niter);
  pas = niter;
  type = curtsf ? curtsf->type : 0;
  Enabled(true);
}

TsfTimer::TsfTimer(const ObjectsList& list, SelectAndDragOperation* oper) : TsfTimer(list) {
  if (!oper) return;
  const BasicPoint centre(0, 0);
  const std::string name = oper->GetName();
  if (name == Dictionnaires::Lookup("Tourner")) {
    M1 = RotationMatrix(centre, oper->Angle / static_cast<double>(niter));
  } else if (auto* zoom = dynamic_cast<Redimensionner*>(oper); zoom && name == Dictionnaires::Lookup("Zoom")) {
    if (zoom->ratio > 0) M1 = HomothetyMatrix(centre, std::pow(zoom->ratio, 1.0 / static_cast<double>(niter)));
  }
  if (!M1) return;
  curoper = oper;
  pas = niter;
  drap = true;
  Enabled(true);
}

TsfTimer::~TsfTimer() {
  if (ended_ || dynamic_cast<RetTimer*>(this)) return;
  // Stopped before its end: the application ends at once.
  try {
    if (auto* op = dynamic_cast<AppliquerTsf*>(curoper); op && !drap) op->AnimationStopped();
  } catch (const std::exception&) {
    // A destructor reports nothing; the document keeps what was done.
  }
  if (doc_) doc_->isaundoredo = false;
  Cursor(CustomCanvas1::Cursor::Arrow);
}

std::optional<Matrix> TsfTimer::StepMap(Transformation& t, std::int64_t n) {
  if (t.type == Transformation::Stretch || t.type == Transformation::Shear) return t.RacN(n);
  if (t.M.Null()) return std::nullopt;
  return t.M.RacN(n);
}

void TsfTimer::Event_Action() {
  // Set by the last step: drops this timer when the tick returns.
  std::unique_ptr<Timer> self;
  holder_ = &self;
  RunningTimer::Frame([&] {
    RunningTimer::Guarded(*this, curoper, doc_, [&] {
      if (auto* flip = dynamic_cast<RetTimer*>(this)) {
        flip->agir();
        return;
      }
      Step();
    });
  });
  holder_ = nullptr;
}

void TsfTimer::Stop() {
  ended_ = true;
  Enabled(false);
  // Outside a tick nothing may drop it while it runs: it stays where it
  // is, stopped.
  if (holder_) *holder_ = RunningTimer::Release(this);
}

void TsfTimer::Step() {
  for (std::int64_t i = 0; i <= ncop; ++i) {
    Shape* t = copies.item(i);
    if (!t) continue;
    if (M1) t->Transform(*M1);
    // A child point shared by several copies moves with the first only.
    for (Point* c : t->Childs)
      if (c) c->Modified = true;
    if (M1 && (t->Hybrid() || t->IsKindOf(ShapeKind::Circle)) && t->coord) t->coord->MoveExtreCtrl(*M1);
  }
  Repaint();
  copies.EnableModifyAll();
  if (--pas != 0) return;
  LastStep();
}

void TsfTimer::LastStep() {
  for (std::int64_t j = 0; j <= ncop; ++j) {
    Shape* p = copies.item(j);
    if (!p) continue;
    p->UnHighLight();
    if (auto* q = dynamic_cast<Point*>(p); q && q->PointSur()->count() == 1) {
      q->PutOn(q->PointSur()->item(0));
      q->Mobility();
    }
    if (auto* sp = dynamic_cast<StandardPolygon*>(p)) sp->updateangle();
  }
  Stop();
  // A redone application is in the history already: the flag that keeps it
  // from recording again is given back only once the record is passed over.
  if (curoper && !drap) curoper->AddToHistory();
  if (doc_) doc_->isaundoredo = false;
  if (curoper) curoper->EndOperation();
}
