#pragma once
// The zoom: the figures of the pressed shape grow or shrink about its
// centre of gravity by the ratio of the mouse's distances to that centre,
// step after step; a press on an empty place zooms the axes, and so the
// view, about the middle of the canvas.  A zoom gives the history its
// record and is undone and redone from it.
#include <optional>

#include "geometry/Matrix.h"
#include "operations/OperationCodes.h"
#include "operations/SelectAndDragOperation.h"

class Redimensionner : public SelectAndDragOperation {
public:
  Redimensionner() { OpId = OperationCode::Redimensionner; }

  // The centre of the zoom in progress (document coordinates for figures,
  // canvas pixels for the axes); none between drags.
  std::optional<BasicPoint> C;
  double k0 = 0;
  // The step of a replay: the homothety of centre C by the sixtieth root
  // of ratio.
  std::optional<Matrix> M1;
  double ratio = 0;

  int MotionKind() const override { return Resize; }

  void Constructor() override;
  // The zoom of a record element: its shapes selected, its "Ratio" and its
  // "Centre"; a replay that follows is animated.  Nothing calls it.
  virtual void Constructor(const XmlElement& EL);
  void EndOperation() override;
  std::string GetName() override;
  Shape* GetShape(const BasicPoint& p) override;
  void MouseUp(const BasicPoint& p) override;
  void Paint(Graphics& g) override;
  void RedoOperation(const XmlElement& entry) override;
  XmlElement ToXML(XmlDocument& doc) override;
  void UndoOperation(const XmlElement& entry) override;
  void DoOper(const BasicPoint& v) override;
  using SelectAndDragOperation::DoOper;
  void CompleteOperation(const BasicPoint& p) override;
  void EndReplay() override { C.reset(); }

  // The axes in CurrentShape resized by k about the canvas point c, then
  // installed as the view.
  virtual void NewRep(const BasicPoint& c, double k);

private:
  // The replay's own animation switch, set by Constructor(EL); the
  // configuration's Trace otherwise.
  std::optional<bool> trace_;
};
