#include "shapes/Polyqcq.h"

#include "model/ObjectsList.h"
#include "model/Point.h"

Polyqcq::Polyqcq(ObjectsList& list) : Polygon(list, OneVertex{}) { pending_ = Pending::Empty; }

// The polygon's own interactive start and common constructor are the any
// polygon's.
Polyqcq::Polyqcq(ObjectsList& list, const BasicPoint& p) : Polygon(list, p) {}

Polyqcq::Polyqcq(ObjectsList& list, std::int64_t n) : Polygon(list, n, n) {}

Polyqcq::Polyqcq(ObjectsList& list, std::int64_t n, const BasicPoint& p) : Polygon(list, n, p) {
    pending_ = Pending::CountAtPosition;
}

Polyqcq::Polyqcq(ObjectsList& list, Point* p0, Point* p1, Point* p2, Point* p3) : Polygon(list, p0, p1, p2, p3) {
    pending_ = Pending::OnFourPoints;
}

Polyqcq::Polyqcq(ObjectsList& list, Polyqcq* source, const BasicPoint& v) : Polygon(list, source, v) {}

Polyqcq::Polyqcq(ObjectsList& list, FromElement tag) : Polygon(list, tag) {}

void Polyqcq::Init() {
    Polygon::Init();
    const Pending step = pending_;
    pending_ = Pending::None;
    switch (step) {
    case Pending::None:
        break;
    case Pending::Empty:
        npts = 0;
        ncpts = 0;
        fam = 6;
        break;
    case Pending::CountAtPosition:
        // Vertex 0 stands at the start position.
        if (!Points.empty()) createskull(Points[0]->Bpt);
        break;
    case Pending::OnFourPoints:
        // The polygon's steps built it as a quadrilateral; it reads back as
        // any polygon of four vertices.
        fam = 6;
        forme = npts - 3;
        ncpts = npts;
        break;
    }
}

void Polyqcq::XMLRead(const XmlElement& element) {
    Polygon::XMLRead(element);
    GivenPointsAsRead();
}

bool Polyqcq::IsKindOf(ShapeKind k) const { return k == ShapeKind::Polyqcq || Polygon::IsKindOf(k); }

Shape* Polyqcq::Paste(ObjectsList& list, const BasicPoint& v) { return list.make<Polyqcq>(this, v); }
