#include "transform/ModifTimer.h"

#include <cstdint>
#include <memory>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "operations/SelectOperation.h"
#include "render/CustomCanvas1.h"
#include "transform/RunningTimer.h"

namespace {

void Cursor(CustomCanvas1::Cursor c) {
  if (Globals::can) Globals::can->SetCursor(c);
}

}  // namespace

ModifTimer::ModifTimer(SelectOperation* op) : oper(op), doc_(Globals::CurrentContent) {
  Cursor(CustomCanvas1::Cursor::Wait);
  niter = 60;
  pas = 60;
  if (oper)
    if (auto v = oper->VectInter(niter)) BPInter = *v;
  Mode(ModeMultiple);
  Period(50);
  Enabled(true);
}

ModifTimer::~ModifTimer() {
  if (ended_) return;
  if (doc_) doc_->isaundoredo = false;
  Cursor(CustomCanvas1::Cursor::Arrow);
}

void ModifTimer::Event_Action() {
  Cursor(CustomCanvas1::Cursor::Wait);
  // Set at the last step: drops this timer when the tick returns.
  std::unique_ptr<Timer> self;
  // The step's render and the one for what ending the replay changes make
  // one.
  RunningTimer::Frame([&] {
    RunningTimer::Guarded(*this, oper, doc_, [&] {
      if (oper) oper->DoOper(BPInter);
      if (--pas != 0) return;
      if (oper) oper->EndReplay();
      ended_ = true;
      Enabled(false);
      self = RunningTimer::Release(this);
      if (doc_) doc_->isaundoredo = false;
      Cursor(CustomCanvas1::Cursor::Arrow);
    });
    if (Globals::can) Globals::can->PaintFkw();
  });
}
