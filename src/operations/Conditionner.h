#pragma once
// The condition operation: a shape is made to exist only while an
// intersection point exists (it is invalid while the point is), or loses
// that condition when it has one.  The point is chosen under the mouse; a
// shape already conditioned loses its condition at the first mouse move.
//
// Its record: the shape's identity element, "Condi" (1 a condition was set,
// 0 one was removed) and "Point", the conditioning point's identifier.
#include <string>

#include "operations/OperationCodes.h"
#include "operations/SelectOperation.h"

class Point;
class Shape;

class Conditionner : public SelectOperation {
public:
  Conditionner() = default;

  // The point whose condition the step removed; none when it set one.
  Point* oldcondby = nullptr;
  // The shape whose condition is set or removed.
  Shape* sctxt = nullptr;

  // The replay's: the selection operation alone.
  using SelectOperation::Constructor;
  // The tools': the shape to condition.
  virtual void Constructor(Shape* s);

  // Sets or removes the condition, then ends the operation and leaves the
  // document without a current operation.
  void DoOperation() override;
  std::string GetName() override;
  // The points lying on two shapes under p, but sctxt and a point on it.
  Shape* GetShape(const BasicPoint& p) override;
  // A step that changes nothing is not recorded.
  bool ClickChanged() override { return changed_; }
  // Removes a condition at once, with its record; else looks for points.
  void MouseMove(const BasicPoint& p) override;
  void Paint(Graphics& g) override;
  void RedoOperation(const XmlElement& record) override;
  XmlElement ToXML(XmlDocument& doc) override;
  void UndoOperation(const XmlElement& record) override;

private:
  // The step set or removed a condition.
  bool changed_ = false;
  // The shape and the point a record names, checked; sets sctxt.
  Point* ReadRecord(const XmlElement& h, std::int64_t& condi);
  void Set(Point* p);
  void Remove(Point* p);
};
