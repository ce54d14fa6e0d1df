#pragma once
// The timer that animates the application of a transformation: the copies
// made by the applying operation start at their shapes' places and move by
// the step map M1, whose niter-th power is the transformation's map, one
// step every 50 ms, 60 steps in all, so that they end on the images.  The
// last step puts points back onto the shape they lie on, recomputes the
// angles of standard polygons, stops the timer, takes it out of
// Globals::dret and ends the operation, which records itself.
//
// It is the base of the flip timer (RetTimer): its tick runs the flip's own
// step, agir, and nothing else for it.  A third constructor prepares the
// replay of a turn or a zoom; nothing uses it.
//
// A tick that fails stops the timer, takes it out of Globals::dret and ends
// the operation.  A timer stopped before its last step (a contextual click,
// a page change, a dropped document) ends the application at once.
#include <cstdint>
#include <memory>
#include <optional>

#include "geometry/Matrix.h"
#include "model/ObjectsList.h"
#include "platform/Timer.h"

class AppliquerTsf;
class Operation;
class SelectAndDragOperation;
class Transformation;
class WindContent;

class TsfTimer : public Timer {
public:
  // The shapes of list to animate: the document's objects, the copies and
  // their last index, the curve data of circles made afresh, 60 steps,
  // repeating every 50 ms, not started; pas is the caller's to set.
  explicit TsfTimer(const ObjectsList& list);
  // The application of oper's transformation to its copies in list:
  // started at once, with the wait cursor.
  TsfTimer(const ObjectsList& list, AppliquerTsf* oper);
  // The replay of a turn (by its Angle) or a zoom (by its ratio) about the
  // origin; any other operation gets no step map and no start.
  TsfTimer(const ObjectsList& list, SelectAndDragOperation* oper);
  ~TsfTimer() override;

  // The step map of an n-step animation of t: the stretch's and the
  // shear's own, the root of the map for the others; none when it has
  // none.
  static std::optional<Matrix> StepMap(Transformation& t, std::int64_t n);

  // The shapes moved, as the constructor took them.
  ObjectsList copies{false};
  Operation* curoper = nullptr;
  std::shared_ptr<Transformation> curtsf;
  // Made by the replay constructor.
  bool drap = false;
  std::optional<Matrix> M1;
  std::int64_t ncop = -1;
  std::int64_t niter = 60;
  ObjectsList* objects = nullptr;
  // The steps still to do; the tick that brings it to 0 is the last.
  std::int64_t pas = 0;
  // The kind of the animated transformation, which circles read while it
  // runs; 0 for a flip, 1 for an applied symmetry.
  std::int64_t type = 0;

  void Event_Action() override;

protected:
  // The timer stopped and out of Globals::dret: it stays alive until the
  // tick that ends it returns.
  void Stop();
  // Ended by its last step, as opposed to stopped before it.
  bool ended_ = false;
  WindContent* doc_ = nullptr;

private:
  // One step of the copies.
  void Step();
  void LastStep();
  // The owner of the running tick's timer, once Stop took it out of
  // Globals::dret.
  std::unique_ptr<Timer>* holder_ = nullptr;
};
