/*
 * Builds the three-vertex polygon in two stages: some constructors only note in pending_ what
 * remains to be done, and Init carries it out after the polygon's own Init. Construction on
 * existing points, the skeleton and the sizing therefore wait for that call. The other
 * constructors leave nothing pending.
 */
#include "shapes/Triangle.h"

#include "geometry/nBpoint.h"
#include "model/ObjectsList.h"
#include "model/Point.h"

Triangle::Triangle(ObjectsList& list) : Polygon(list, 3, 3) { pending_ = Pending::Tools; }

Triangle::Triangle(ObjectsList& list, std::int64_t nc, std::int64_t n, const BasicPoint& p)
    : Polygon(list, nc, n), at_(p) {
    fam = 2;
    forme = 0;
    pending_ = Pending::StartAt;
}

Triangle::Triangle(ObjectsList& list, std::vector<Point*> vertices) : Polygon(list, std::move(vertices)) {
    fam = 2;
    forme = 0;
}

// No placeholder vertex: the given points are the vertices, and a
// placeholder would stay behind in the document once replaced.
Triangle::Triangle(ObjectsList& list, Point* p, Point* q, Point* r) : Polygon(list, NoVertex{}), given_{p, q, r} {
    pending_ = Pending::OnPoints;
}

void Triangle::Init() {
    Polygon::Init();
    // Cleared before the work starts, so a later Init repeats only the polygon's part.
    const Pending step = pending_;
    pending_ = Pending::None;
    switch (step) {
    case Pending::None:
        break;
    case Pending::Tools:
        SizeProl();
        break;
    case Pending::StartAt:
        // The vertices come with the interactive construction.
        createskull(at_);
        break;
    case Pending::OnPoints: {
        Point* p = given_[0];
        Point* q = given_[1];
        Point* r = given_[2];
        fam = 2;
        forme = 0;
        for (Point* v : {p, q, r}) {
            // Looked up among the vertices already added, so a repeated point enters once: P, Q, P
            // gives two vertices, and npts and ncpts become 2. Null points are passed over.
            if (!v || GetIndexPoint(v) != -1) continue;
            Points.push_back(v);
            SetPoint(v);
        }
        npts = static_cast<std::int64_t>(Points.size());
        ncpts = npts;
        initcolcotes();
        SizeProl();
        EndConstruction();
        if (!Points.empty()) createskull(Points[0]->Bpt);
        objects->Optimize();
        break;
    }
    }
}

void Triangle::XMLRead(const XmlElement& element) {
    Polygon::XMLRead(element);
    GivenPointsAsRead();
}

bool Triangle::IsKindOf(ShapeKind k) const { return k == ShapeKind::Triangle || Polygon::IsKindOf(k); }

Shape* Triangle::Paste(ObjectsList& list, const BasicPoint& v) {
    Triangle* copy = list.make<Triangle>(this, v);
    copy->Ori = Ori;
    return copy;
}

void Triangle::Orientation() {
    // Without a skeleton, Ori keeps its value.
    if (nBpoint* skeleton = GetCoord()) Ori = skeleton->orientation();
}

std::int64_t Triangle::TroisiemeSommet(std::int64_t i, std::int64_t j) {
    // Counts down, so equal arguments still give one answer: (0, 1) and (0, 0) give 2, (2, 2)
    // gives 1.
    for (std::int64_t k = 2; k >= 0; --k)
        if (k != i && k != j) return k;
    return -1;
}
