#pragma once
// The flip shown as a half-turn in space: the shapes are lifted about a
// centre on the axis (TriDshape), turned about the axis by pi/60 at each of
// 60 ticks of 50 ms and projected back onto the plane; at the middle step
// the oriented shapes show their other face and the drawing order of the
// shapes is reversed.  Two operations start it:
//   - the flip (Retourner), on the chosen shapes and the centres, division,
//     fixed and self-crossing points built from them, which would not
//     follow otherwise: the last step puts orientations, order and points
//     back and hands over to the flip itself (Retourner's DoOper);
//   - the application of an axial symmetry (AppliquerTsf), on the copies
//     that become the images: they stay at their mirror places, with the
//     opposite orientation.
// Held in Globals::dret while it runs.  A flip stopped before its end puts
// the shapes back as they were; a stopped application ends at once.
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "geometry/BasicPoint.h"
#include "geometry/Matrix3D.h"
#include "transform/TriDshape.h"
#include "transform/TsfTimer.h"

class AppliquerTsf;
class FigsList;
class Point;
class Retourner;
class Shape;

class RetTimer : public TsfTimer {
public:
  // The copies of list turned over oper's axis of symmetry.
  RetTimer(const ObjectsList& list, AppliquerTsf* oper);
  // The shapes of list turned over oper's axis: its centre C, its direction
  // P and angle, its figures.  Unhighlights the shapes.  list itself gains
  // the points built from its shapes (WithBuiltPoints): the flip records
  // them and reverses their drawing order with the shapes'.
  RetTimer(ObjectsList& list, Retourner* oper);
  ~RetTimer() override;

  double alpha = 0;
  double beta = 0;
  FigsList* figs = nullptr;
  BasicPoint fp{0, 0};
  Matrix3D M3D{0, 0};
  BasicPoint sp{0, 0};
  std::vector<TriDshape> TriDcopies;
  // The pupil's Trace switch, given back when the flip ends: a replay of a
  // recorded flip runs under the record's.
  std::optional<bool> RestoreTrace;

  // The turn and the lifted copies.
  virtual void Initialisation();
  // One step of the turn; run by the tick.
  virtual void agir();

  // The axis angle of an applied symmetry from its direction a (in
  // [0, 2 pi)): folded into (-pi/2, pi/2], which changes only the side the
  // shapes pass over.
  static double Fold(double a);

private:
  // list with the centre, division, fixed and self-intersection points
  // built from its shapes, the ones added visited in turn: they follow the
  // shapes only through the figure updates, which the turn does not run.
  static ObjectsList& WithBuiltPoints(ObjectsList& list);
  // The plane image of a lifted point: its projection moved by the centre.
  BasicPoint Image(const TriDPoint& q) const { return q.Projplan() + fp; }
  void LastStep();
  void PutBack();
  void Reorder();
  Retourner* flip_ = nullptr;
  AppliquerTsf* apply_ = nullptr;
  // Where every moved point stood, for an animation stopped before its end.
  std::vector<std::pair<Point*, BasicPoint>> before_;
  std::unordered_set<const Shape*> complemented_;
  bool halfway_ = false;
};
