// The triple built from a shape's vertices.  It holds copies of the vertex
// positions, which the vertices keep current as they move.
#include "geometry/TriBPoint.h"
#include "model/Shape.h"
#include "model/VertexCount.h"

// The triple holds copies, so the identity of its two ends is that of the
// shape's vertex points: the same Point at 1 and 2 makes a whole circle.
TriBPoint::TriBPoint(const Shape& S) : nBpoint(S) {
    ori = Tab.size() >= 3 ? orientation() : 0;
    MakeSlots();
    SameEnds = VertexCount(S) >= 3 && S.Points[1] && S.Points[1] == S.Points[2];
}
