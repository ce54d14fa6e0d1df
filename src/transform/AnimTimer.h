#pragma once
// The run of a point along the shape that carries it (the window's
// Animer): every 100 ms the point drag takes one step along the support,
// pass after pass, in one direction, until the animation mode ends.  Held
// in Globals::dret while it runs.
#include <cstdint>
#include <optional>

#include "geometry/BasicPoint.h"
#include "geometry/Matrix.h"
#include "platform/Timer.h"

class Modifier;
class Shape;
class WindContent;

class AnimTimer : public Timer {
public:
  // Sets the first pass up from where the point stands and starts.
  explicit AnimTimer(Modifier* oper);
  // However it is stopped, the canvas gets the standard pointer back.
  ~AnimTimer() override;

  // The operation whose point moves, whatever the document's current
  // operation becomes.
  Modifier* oper = nullptr;
  // The support: a free circle, an arc or a line.
  Shape* s = nullptr;
  // The turn of one step about the centre of a free circle or an arc; none
  // on a line.
  std::optional<Matrix> M;
  BasicPoint BPInter{0, 0};
  std::int64_t niter = 60;
  std::int64_t pas = 60;

  void Event_Action() override;
  // The next pass.
  virtual void restart();

private:
  BasicPoint Centre() const;
  WindContent* doc_ = nullptr;
};
