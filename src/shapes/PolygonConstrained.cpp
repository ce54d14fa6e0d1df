// The polygon constructors the constrained polygons build on: common,
// started at a position, on existing points, pasted and read.
#include <cstddef>

#include "geometry/Matrix.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "shapes/Polygon.h"

Polygon::Polygon(ObjectsList& list, std::int64_t nc, std::int64_t n) : Lacet(list, nc, n, Counts{}), built_(Built::Common) {}

Polygon::Polygon(ObjectsList& list, std::int64_t n, const BasicPoint& p)
    : Lacet(list, n, n, Counts{}), built_(Built::Start) {
    // shift_ serves two purposes: here it is the position of the first vertex, in a copy it is the
    // vector to move by.
    shift_ = p;
}

Polygon::Polygon(ObjectsList& list, std::vector<Point*> vertices)
    : Lacet(list, static_cast<std::int64_t>(vertices.size()), static_cast<std::int64_t>(vertices.size()), Counts{}),
      built_(Built::Vertices),
      given_(std::move(vertices)) {}

Polygon::Polygon(ObjectsList& list, Polygon* src, const BasicPoint& v)
    : Lacet(list, static_cast<Shape*>(src), Counts{}), built_(Built::Copy), source_(src), shift_(v) {}

Polygon::Polygon(ObjectsList& list, FromElement tag) : Lacet(list, tag), built_(Built::Read) {}

// Finishes what the constructor recorded in built_: the switch supplies vertices or degrees of
// freedom, then the common tail sizes prol and sets up the sides. The tail must come last, as a
// copy is moved there.
void Polygon::InitBuilt() {
    switch (built_) {
    case Built::Skeleton:
    case Built::Common:
    case Built::Read:
        break;
    case Built::Start: {
        Point* first = objects->make<Point>(shift_);
        Points.push_back(first);
        SetPoint(first);
        break;
    }
    case Built::Vertices:
        for (Point* p : given_) {
            Points.push_back(p);
            SetPoint(p);
        }
        given_.clear();
        // Called after the loop, so the coordinates are computed from the full set of vertices.
        updatecoord();
        break;
    case Built::Copy:
        if (source_) Liberte = source_->Liberte;
        break;
    }
    prol.assign(static_cast<std::size_t>(npts > 0 ? npts : 0), false);
    // A polygon read from a document is left out, so the side colours it already holds are not
    // reset.
    if (built_ != Built::Read) initcolcotes();
    if (built_ == Built::Copy) {
        updatecoord();
        // The vector is applied by moving the whole copy, after its coordinates have been brought
        // up to date.
        Move(Translationmatrix(shift_));
        source_ = nullptr;
    }
}

void Polygon::XMLRead(const XmlElement& element) {
    Shape::XMLRead(element);
    // The length follows the vertices really read, not npts.
    prol.assign(Points.size(), false);
}
