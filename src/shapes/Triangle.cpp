#include "shapes/Triangle.h"

Triangle::Triangle(ObjectsList& list, Point* a, Point* b, Point* c) : Polygon(list, std::vector<Point*>{a, b, c}) {}

Triangle::Triangle(ObjectsList& list, const nBpoint& S) : Polygon(list, S) {}

bool Triangle::IsKindOf(ShapeKind k) const { return k == ShapeKind::Triangle || Polygon::IsKindOf(k); }

void Triangle::XMLRead(const XmlElement& element) {
    Polygon::XMLRead(element);
    ncpts = 3;
}
