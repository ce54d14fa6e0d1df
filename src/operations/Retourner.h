#pragma once
// The flip: while the mouse moves over a shape, its centre is marked and an
// axis through it follows the mouse, snapped to the horizontal, the
// vertical or a diagonal; a click turns the shape and the shapes linked to
// it over in space about that axis (RetTimer), after which DoOper moves
// their figures by the reflection for good and sets orientations, fills,
// arcs and drawing order right.  A flip is its own inverse: its undo and
// its redo flip again over the recorded axis.
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

#include "operations/OperationCodes.h"
#include "operations/SelectOperation.h"

class Shape;

class Retourner : public SelectOperation {
public:
  Retourner() { OpId = OperationCode::Retourner; }

  // The direction of the axis: 0, 1.5707963267949967, pi/4 or -pi/4.
  double angle = 0;
  // The centre, a point of the axis: the highlighted shape's centre of
  // gravity.
  std::optional<BasicPoint> C;
  // The axis direction, of length 2; none while no direction is chosen.
  std::optional<BasicPoint> P;

  void Constructor() override;
  virtual void Constructor(const BasicPoint& c, const BasicPoint& p);
  void DoOperation() override;
  std::string GetName() override;
  Shape* GetShape(const BasicPoint& p) override;
  // A click that starts no animation flipped nothing: it ends at once and
  // writes no step (a flip is recorded when its animation ends).
  bool ClickChanged() override { return false; }
  void Paint(Graphics& g) override;
  void RedoOperation(const XmlElement& entry) override { UndoOperation(entry); }
  XmlElement ToXML(XmlDocument& doc) override;
  void UndoOperation(const XmlElement& entry) override;

  // The axis from the mouse's direction seen from C.
  virtual void choisiraxe();
  // The end of the flip, run by the animation at its last step.
  virtual void DoOper();

  // The fill rule of a flipped shape, the trace switch aside: it shows its
  // other face (every shape with two-faced standard shapes on, else an
  // oriented shape filled with an orientation colour).
  static bool TurnsFill(const Shape& s);

  // The flipped shapes whose fill the animation complemented at its middle
  // step; DoOper complements the others only.
  std::unordered_set<const Shape*> complemented;

  // The animation's end: DoOper, then, outside an undo or a redo, the
  // record and the end of the operation.
  void FlipDone();

  // The reflection of the flipped figures: opened by the last step of the
  // animation before it puts their points in place, or by DoOper when none
  // is open, and closed when the flip is done.
  std::uint64_t Reflection() const override { return reflection_; }
  void BeginReflection();
  void EndReflection() {
    if (running_ == reflection_) running_ = 0;
    reflection_ = 0;
  }
  // The reflection a flip is making now, the current operation or one an
  // undo or a redo replays; 0 while none is.
  static std::uint64_t Running() { return running_; }
  ~Retourner() override { EndReflection(); }

private:
  static inline std::uint64_t running_ = 0;
  std::uint64_t reflection_ = 0;
  // The shapes the flip acts on, as chosen when it started: a replay may
  // empty the selection while the animation runs.
  std::vector<Shape*> flipped_;
};
