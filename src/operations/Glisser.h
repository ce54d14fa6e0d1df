#pragma once
// The slide: the pupil drags figures and they follow the mouse by a pure
// translation; a press on a label alone slides that label, a press on an
// empty place slides the axes and with them the view.  The release applies
// the last magnetic correction and the final snap.  A slide gives the
// history its record and is undone and redone from it.
#include <cstdint>

#include "operations/OperationCodes.h"
#include "operations/SelectAndDragOperation.h"

class Etiq;

class Glisser : public SelectAndDragOperation {
public:
  Glisser() { OpId = OperationCode::Glisser; }

  // The label under the mouse at the last move or pick, or the label being
  // slid.
  Etiq* LabMod = nullptr;

  int MotionKind() const override { return Slide; }

  void Constructor() override;
  void EndOperation() override;
  std::string GetName() override;
  Shape* GetShape(const BasicPoint& p) override;
  void MouseDown(const BasicPoint& p) override;
  void MouseDrag(const BasicPoint& p) override;
  void MouseMove(const BasicPoint& p) override;
  // The label under the pointer goes with the shapes.
  void MouseExit() override;
  void MouseUp(const BasicPoint& p) override;
  void Paint(Graphics& g) override;
  void RedoOperation(const XmlElement& entry) override;
  XmlElement ToXml(XmlDocument& doc) override;
  void UndoOperation(const XmlElement& entry) override;
  void CompleteOperation(const BasicPoint& p) override;
  void EndReplay() override {
    ajuster();
    RedoneAsRecorded(replayed_);
  }

  // The label whose frame holds the canvas point q; the frames are drawn
  // black on the way, the one found in the highlight colour.
  virtual Etiq* GetLab(const BasicPoint& q);

private:
  // The press took a label and no shape: the drag and the release belong
  // to the label.
  bool labelSlide_ = false;
  // The slid label's offset at the press, for its record.
  BasicPoint labelFrom_{0, 0};
  // A record of a label slide puts the label's offset back, or forth;
  // false for a record of another slide.
  bool ReplayLabel(const XmlElement& E, bool undo);
};
