#pragma once
// An operation of the user on the document: the part the shapes read while
// it runs.  The operations themselves are built on it.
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
};
