#pragma once
// An operation of the user on the document: the part the shapes read while
// it runs, and the life cycle that the canvas drives (mouse events, wheel,
// painting, end) with the history hooks.  The operations themselves are
// built on it.
#include <cstdint>
#include <string>

#include "geometry/BasicPoint.h"
#include "platform/XmlElement.h"

class Graphics;
class Point;
class Shape;
class XmlDocument;

class Operation {
public:
  Operation() = default;
  Operation(const Operation&) = delete;
  Operation& operator=(const Operation&) = delete;
  virtual ~Operation() = default;

  // The shape attracted by the operation's magnetism and the shape
  // attracting it; none without attraction.
  Shape* CurrentAttractedShape = nullptr;
  Shape* CurrentAttractingShape = nullptr;
  // The operation points at one side of a shape at a time: a highlighted
  // shape then shows only that side in the highlight colour.
  bool colsep = false;

  // --- What the figure code asks of the running operation.  The base
  // answers as an operation that neither drags a point nor moves figures.
  // The motions that move whole figures, as MotionKind answers them.
  enum Motion : int { NoMotion = 0, Slide = 1, Turn = 2, Resize = 3 };
  // The point the point drag drags; none for any other operation.
  virtual Point* MovingPoint() const { return nullptr; }
  // Slide, Turn or Resize for those operations and the classes derived from
  // them; NoMotion for any other.
  virtual int MotionKind() const { return NoMotion; }
  // The point whose own position is the centre a turn rotates about; none
  // when the centre is a mere position, and for any other operation.
  virtual const Point* TurnCentre() const { return nullptr; }

  // --- Life cycle.  The operation's code in the history.
  std::int64_t OpId = 0;
  // No action of the operation is under way (true once built and after its
  // end; false while its work runs), so the tools may start another one.
  bool Finished = true;

  // Mouse events in document coordinates, as the canvas hands them on; the
  // base ignores them.
  virtual void MouseDown(const BasicPoint&) {}
  virtual void MouseDrag(const BasicPoint&) {}
  virtual void MouseMove(const BasicPoint&) {}
  virtual void MouseUp(const BasicPoint&) {}
  // One wheel step.
  virtual void MouseWheel() {}
  // The operation's marks over the figure (help line, highlights).
  virtual void Paint(Graphics&) {}
  // Runs the operation once what it needs is known.
  virtual void DoOperation() {}
  // The common end: Finished, and the standard cursor on the canvas.
  virtual void EndOperation();
  // The operation's name for the user, as a dictionary text.
  virtual std::string GetName() { return "Operation"; }
  // The operation's own part of its history record; the base has none (a
  // null element).
  virtual XmlElement ToXml(XmlDocument&) { return XmlElement(); }
  // Undo and redo from the history record whose first child ToXml wrote.
  virtual void UndoOperation(const XmlElement&) {}
  virtual void RedoOperation(const XmlElement&) {}
};
