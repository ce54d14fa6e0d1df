#pragma once
// An operation of the user on the document: the part the shapes read while
// it runs, and the part the history replays.  The operations themselves are
// built on it.
#include <cstdint>
#include <string>

#include "platform/XmlElement.h"

class Point;
class Shape;
class XmlDocument;

class Operation {
public:
  Operation() = default;
  Operation(const Operation&) = delete;
  Operation& operator=(const Operation&) = delete;
  virtual ~Operation() = default;

  // The operation's history code (OperationCodes.h); 0 for none.
  std::int64_t OpId = 0;
  // True once built and after its end; false while its work runs.
  bool Finished = true;

  // The shape attracted by the operation's magnetism and the shape
  // attracting it; none without attraction.
  Shape* CurrentAttractedShape = nullptr;
  Shape* CurrentAttractingShape = nullptr;

  // --- History.  The base records nothing and replays nothing; every
  // recordable operation answers its own.
  // The dictionary key that names the operation.
  virtual std::string GetName() const { return std::string(); }
  // The operation's own element of its history record; none in the base.
  virtual XmlElement ToXml(XmlDocument& doc) {
    (void)doc;
    return XmlElement();
  }
  // Undoes or redoes the operation from the record it wrote.
  virtual void UndoOperation(const XmlElement& record) { (void)record; }
  virtual void RedoOperation(const XmlElement& record) { (void)record; }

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
};
