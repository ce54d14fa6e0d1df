#pragma once
// The flip shown as a half-turn in space: the chosen shapes are lifted about
// a point of the axis, turned about it by pi/60 at each of 60 ticks of
// 50 ms and projected back onto the plane; at the middle step the oriented
// shapes show their other face and the drawing order of the shapes is
// reversed; the last step puts orientations and order back, returns the
// points to their places and hands over to the flip itself (Retourner's
// DoOper).  Held in Globals::dret while it runs.
//
// Only the flip of existing shapes is animated here: the points built on
// the shapes do not join the turn, and sectors turn as plain chains.
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "geometry/BasicPoint.h"
#include "geometry/Matrix3D.h"
#include "geometry/TriDPoint.h"
#include "transform/TsfTimer.h"

class FigsList;
class ObjectsList;
class Point;
class Retourner;
class Shape;
class WindContent;

class RetTimer : public TsfTimer {
public:
  // Shapes of the list turned over the operation's axis: its centre C, its
  // direction P and angle, its figures.  Starts at once and unhighlights
  // the shapes.
  RetTimer(const ObjectsList& list, Retourner* oper);
  // A flip stopped before its end puts the shapes back as they were.
  ~RetTimer() override;

  double alpha = 0;
  double beta = 0;
  FigsList* figs = nullptr;
  BasicPoint fp{0, 0};
  Matrix3D M3D{0, 0};
  BasicPoint sp{0, 0};
  Retourner* curoper = nullptr;
  std::int64_t niter = 60;
  std::int64_t pas = 60;
  // The pupil's Trace switch, given back when the flip ends: a replay of a
  // recorded flip runs under the record's.
  std::optional<bool> RestoreTrace;

  void Event_Action() override;
  // One step of the turn.
  virtual void agir();

private:
  // The plane image of a lifted point: its projection moved by the centre.
  BasicPoint Image(const TriDPoint& q) const { return BasicPoint(q.x, q.y) + fp; }
  void LastStep();
  void PutBack();

  std::vector<Shape*> copies_;
  // One list of lifted points per shape of copies_: its child points (its
  // position for a point), then the extremities and the control points of
  // its curves.
  std::vector<std::vector<TriDPoint>> lifted_;
  // Where every moved point stood, for a flip stopped before its end.
  std::vector<std::pair<Point*, BasicPoint>> before_;
  std::unordered_set<const Shape*> complemented_;
  bool halfway_ = false;
  bool ended_ = false;
  WindContent* doc_ = nullptr;
};
