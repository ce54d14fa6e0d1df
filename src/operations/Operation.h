#pragma once
// An operation of the user on the document: the part the shapes read while
// it runs.  The operations themselves are built on it.
class Point;
class Shape;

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
};
