/*
 * Sets up the right isosceles triangle with two given vertices, the third following from them, and
 * tests that its shape still holds. Polygon's reading is called directly, and ncpts is set to 2
 * afterwards.
 */
#include "shapes/TriangRectIso.h"

#include "app/Dictionnaires.h"
#include "app/XmlNames.h"
#include "model/ObjectsList.h"
#include "shapes/ConstrainedGeometry.h"

TriangRectIso::TriangRectIso(ObjectsList& list, const BasicPoint& p) : Triangle(list, 2, 3, p) { forme = 4; }

TriangRectIso::TriangRectIso(ObjectsList& list, std::vector<Point*> vertices) : Triangle(list, std::move(vertices)) {
    forme = 4;
    ncpts = 2;
}

void TriangRectIso::Init() {
    Triangle::Init();
    Liberte = 4;
}

bool TriangRectIso::IsKindOf(ShapeKind k) const { return k == ShapeKind::TriangRectIso || Triangle::IsKindOf(k); }

void TriangRectIso::XMLRead(const XmlElement& element) {
    Polygon::XMLRead(element);
    ncpts = 2;
}

std::string TriangRectIso::GetType() { return XmlName("TriangRectIso"); }

Shape* TriangRectIso::Paste(ObjectsList& list, const BasicPoint& v) { return list.make<TriangRectIso>(this, v); }

bool TriangRectIso::check() { return false; }

// Both tests are needed: legs (3,0) and (0,4) are square but unequal. With too few vertices there
// is nothing to break, so the answer is true.
bool TriangRectIso::PromiseKept() {
    if (!constrained::HasVertices(*this, 3)) return true;
    const BasicPoint& c = Points[2]->Bpt;
    const BasicPoint u = Points[0]->Bpt - c, v = Points[1]->Bpt - c;
    return constrained::Right(u, v) && constrained::SameLength(u, v);
}
