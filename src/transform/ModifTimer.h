#pragma once
// The replay of a recorded drag: sixty equal steps of the operation, one
// every 50 ms, from the recorded start to the recorded end, then the end
// of the operation by its kind and the mouse given back.  Held in
// Globals::dret while it runs.
#include <cstdint>

#include "geometry/BasicPoint.h"
#include "platform/Timer.h"

class SelectOperation;
class WindContent;

class ModifTimer : public Timer {
public:
  // Prepares the replay of oper (its step vector, from VectInter) and
  // starts it; the caller stores the timer in Globals::dret.
  explicit ModifTimer(SelectOperation* oper);
  // A replay stopped before its end gives the history and the cursor back.
  ~ModifTimer() override;

  SelectOperation* oper = nullptr;
  BasicPoint BPInter{0, 0};
  std::int64_t niter = 60;
  std::int64_t pas = 60;

  void Event_Action() override;

private:
  // The document of the replay, whose history the replay holds.
  WindContent* doc_ = nullptr;
  bool ended_ = false;
};
