#pragma once
// The end of a drag step: every shape the step moved still keeps what its
// construction promises (a point lies on its supports, a division point
// or a centre stands where its record puts it, a parallel or a
// perpendicular keeps its direction, a constrained polygon its kind, an
// arc its two ends at one distance from its centre, an image or a copy
// stands at its record's map of its source, an image also when only its
// transformation's support moved), every transformation whose support
// moved keeps a map of its kind (defined, on the side of its singular
// place it was on, turned by less than a quarter turn), and every point it
// moved has a finite place, on each of its supports too.  A step that
// would leave one promise broken is refused and put back as a failed step
// is.
//
// While a StepPromises lives, every point whose place changes is noted
// with the place it had (Point::SetBpt), and every shape that starts or
// stops to exist with its Invalid before; Kept() then asks those points
// and the shapes that came back, the shapes that hold them and what lies
// on or is built on those shapes, each once: a few comparisons per moved
// shape, never a walk of the document.  A promise that did not hold
// before the step either (a figure opened from outside, an angle marked by
// an arc whose ends lie at two distances from its centre) refuses nothing;
// "before" is all the questions read, the places and which shapes exist,
// so a crossing that comes back in the step is asked as a new one.  The
// one of an inner step (none today) leaves the noting to the outer one.
#include <cstdint>
#include <vector>

#include "geometry/BasicPoint.h"

class Point;
class Shape;

class StepPromises {
public:
  StepPromises();
  ~StepPromises();
  StepPromises(const StepPromises&) = delete;
  StepPromises& operator=(const StepPromises&) = delete;

  // Whether every promise of what the step moved holds.
  bool Kept();
  // The step is walked again after Kept(): its moves are noted on, each
  // point still asked from where it stood before the first walk.
  void Again() {
    if (outer_) noting_ = this;
  }

  // p's place changes from `from`.
  static void Moved(Point& p, const BasicPoint& from) {
    if (noting_) noting_->moved_.push_back({&p, from});
  }
  // s stops or starts to exist; `was` is its Invalid before.
  static void Validity(Shape& s, bool was) {
    if (noting_) noting_->validity_.push_back({&s, was});
  }

  // How far a kept relation may be from exact: the rules place points by
  // exact constructions, so what differs by more is broken.
  static constexpr double kTolerance = 1e-6;

  struct Move {
    Point* point;
    BasicPoint from;
  };
  // The moves of the step being noted, in their order (a point once for
  // each move); empty outside a step.
  static const std::vector<Move>& Noted() { return noting_ ? noting_->moved_ : none_; }
  // While the end of a step asks its questions, with every point where it
  // stays while they are asked, a number of those questions of its own:
  // what is worked out from the places for one question serves the
  // others.  0 at any other time.
  static std::uint64_t Asking() { return asking_; }

private:
  static inline StepPromises* noting_ = nullptr;
  static inline std::uint64_t asking_ = 0;
  static inline std::uint64_t questions_ = 0;
  // Asking() for the life of one round of questions.
  struct Round {
    Round() { asking_ = ++questions_; }
    ~Round() { asking_ = 0; }
  };
  static inline const std::vector<Move> none_{};
  struct Change {
    Shape* shape;
    bool invalid;
  };
  bool outer_ = false;
  std::vector<Move> moved_;
  std::vector<Change> validity_;
};
