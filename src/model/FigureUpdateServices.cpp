// What the figure update asks of shapes and points whose own rules belong
// to the constrained shapes, the lines and the points on shapes: the
// defaults that hold until a class gives its own.
#include "model/ConstructionInfo.h"
#include "model/Point.h"
#include "model/Shape.h"

// --- Shapes.

// The rule for three moved vertices of a quadrilateral: none in general.
std::optional<Matrix> Shape::Modifier3(Point*, Point*, Point*) { return std::nullopt; }

// The maps of a constructed parallel or perpendicular line: none until the
// line gives its own.
std::optional<Matrix> Shape::prppupdate0() { return std::nullopt; }
std::optional<Matrix> Shape::prppupdate1() { return std::nullopt; }
std::optional<Matrix> Shape::prppupdate2() { return std::nullopt; }

// A trapezoid's rules move its other vertices; a shape without them moves
// nothing and answers its own check.
bool Shape::trapupdate1(Point*) { return check(); }
bool Shape::trapupdate2(Point*, Point*) { return check(); }
bool Shape::trapupdate3(Point*, Point*, Point*) { return check(); }

// Division points of a circle are placed by the circle class.
void Shape::UpdatePtsConsted() {}

// --- Points.

// A centre goes to the centre of gravity of its shape; the other
// constructions are placed by their own classes.
void Point::repositioncstedpoint() {
  if (!ConstructedBy || ConstructedBy->Oper != 0 || !ConstructedBy->Shape) return;
  MoveTo(ConstructedBy->Shape->GetGravityCenter());
}

std::int64_t Point::isonasupphom(Shape*& s) {
  s = nullptr;
  return 0;
}

void Point::resetonsupphom(Shape*) {}
