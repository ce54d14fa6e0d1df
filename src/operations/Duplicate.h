#pragma once
// The duplication: a press copies the shape under the mouse (or its whole
// group, or the selection it belongs to) where it lies, the drag carries
// the copies, which are attracted like any dragged figure, and the end
// records each copy as built from the shape it copies by the map of the
// move, so that from then on it follows that shape.  A point lying on one
// shape is copied apart: its copy sits under the mouse and must be dropped
// on a shape, which then carries it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry/BasicPoint.h"
#include "geometry/Matrix.h"
#include "operations/OperationCodes.h"
#include "operations/SelectAndDragOperation.h"
#include "platform/XmlElement.h"

class Duplicate : public SelectAndDragOperation {
public:
  Duplicate();
  ~Duplicate() override;

  // The copy of a point put on a shape; kept after the end.
  Point* cop = nullptr;
  // A point lying on one shape is being copied onto another.
  bool CopyPtSur = false;
  std::int64_t icot = 0;
  // The chosen shapes while a replay moves the copies in tempshape.
  ObjectsList* oldtempshape = nullptr;
  // The source of the last constructed point setconstedpoint examined.
  Shape* s1 = nullptr;
  XmlElement TMP;
  // The move of the copies, set at the end.
  BasicPoint Vect{0, 0};

  // --- The bases' virtual operations it replaces.
  void Constructor() override;
  void EndOperation() override;
  std::string GetName() override;
  Shape* GetShape(const BasicPoint& p) override;
  void MouseDown(const BasicPoint& p) override;
  void MouseUp(const BasicPoint& p) override;
  void Paint(Graphics& g) override;
  void RedoOperation(const XmlElement& record) override;
  XmlElement ToMac(XmlDocument& doc, XmlElement& step) override;
  using SelectOperation::ToMac;
  XmlElement ToXml(XmlDocument& doc) override;
  void UndoOperation(const XmlElement& record) override;
  void CompleteOperation(const BasicPoint& p) override;
  // The replay timer's last step.
  void EndReplay() override { EndOper2(); }

  // --- Its own, in their order.
  virtual void abort();
  // The snap and the records of the copies for the move M.
  virtual void EndOper1(Matrix M);
  // The end of a replayed duplication: the lists given back, then the
  // records for the recorded move.
  virtual void EndOper2();
  // Copy i built on the copy of the shape chosen shape i is built on.
  virtual void setconstedpoint(std::int64_t i, Shape* s);
  // The duplicate records of copy i and of its vertices.
  virtual void setconstructioninfo(std::int64_t i, const Matrix& M);
  virtual void SetCopies(const BasicPoint& p);

private:
  // A point copy refiled with the shapes it now lies on.
  static void Refile(Point* q);
  // The end proper, after the copies are in place: records, groups, the
  // history record and the common end.
  void Finish();
  // Each point of the copies where the record of a replayed step has it.
  void PlaceAsRecorded(const XmlElement& copies);
  // The copies of the record an animated replay places at its end.
  XmlElement recorded_;
  // The drawing order before the copies, which a copy's construction
  // changes (the transformations' supports come to the front): an
  // abandoned duplication gives it back.
  std::vector<std::int64_t> plansBefore_;
};
