#pragma once
// The turn: the figures of the pressed shape turn about a centre the press
// fixes (the pressed point itself, or the centre of gravity of any other
// shape) by the angle the mouse sweeps about it; a press on an empty place
// turns the axes, and so the view, about the middle of the canvas.  A turn
// gives the history its record and is undone and redone from it.
#include <optional>

#include "operations/OperationCodes.h"
#include "operations/SelectAndDragOperation.h"

class Tourner : public SelectAndDragOperation {
public:
  Tourner() { OpId = OperationCode::Tourner; }

  // The centre of the turn in progress: document coordinates for figures,
  // canvas pixels for the axes; none before a press and after the end.
  std::optional<BasicPoint> c;

  int MotionKind() const override { return Turn; }
  const Point* TurnCentre() const override { return centrePoint_; }
  // A press and release in place is a turn by 0, recorded.
  bool RecordsStillPress() const override { return true; }

  void Constructor() override;
  void EndOperation() override;
  std::string GetName() override;
  Shape* GetShape(const BasicPoint& p) override;
  void MouseDown(const BasicPoint& p) override;
  void MouseUp(const BasicPoint& p) override;
  void Paint(Graphics& g) override;
  void RedoOperation(const XmlElement& entry) override;
  XmlElement ToXML(XmlDocument& doc) override;
  void UndoOperation(const XmlElement& entry) override;
  void CompleteOperation(const BasicPoint& p) override;
  void EndReplay() override { RedoneAsRecorded(replayed_); }

private:
  // The centre as the turn reads it: the pressed point's own position
  // while a point is the centre, else c.
  std::optional<BasicPoint> Centre() const;
  // The pressed point whose own position is the centre (the turn follows
  // that very position); none when the centre is a mere position.
  Point* centrePoint_ = nullptr;
};
