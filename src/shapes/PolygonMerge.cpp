// Merging a polygon with a closed shape that shares a side with it, splitting
// a crossed outline into simple polygons, and the side colours test.
#include <algorithm>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "geometry/BiBPoint.h"
#include "geometry/nBpoint.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "shapes/Polygon.h"
#include "shapes/Polyqcq.h"

namespace {

const BasicPoint& VertexAt(Shape& s, std::int64_t k) {
    const auto n = static_cast<std::int64_t>(s.Points.size());
    return s.Points[static_cast<std::size_t>(((k % n) + n) % n)]->Bpt;
}

std::int64_t Vertices(const Shape& s) {
    return std::min<std::int64_t>(s.npts, static_cast<std::int64_t>(s.Points.size()));
}

}  // namespace

std::vector<BasicPoint> Polygon::MergedOutline(Shape& other, std::int64_t a, std::int64_t b, std::int64_t dir) {
    std::vector<BasicPoint> out;
    const std::int64_t n = Vertices(*this);
    const std::int64_t m = Vertices(other);
    if (n == 0) return out;
    // This polygon from the end of side a around to its start.
    for (std::int64_t k = 1; k <= n - 1; ++k) out.push_back(VertexAt(*this, a + k));
    if (m == 0) return out;
    if (dir == -1) {
        // Side b runs back from the end of side a: the other from the end of
        // side b around to the vertex before its start.
        for (std::int64_t k = 1; k <= m - 1; ++k) out.push_back(VertexAt(other, b + k));
    } else if (dir == 1) {
        // Side b runs the same way: the other backwards from the start of
        // side b, its end standing on the merged polygon's first vertex.
        for (std::int64_t k = 0; k <= m - 2; ++k) out.push_back(VertexAt(other, b - k));
    }
    return out;
}

Polygon* Polygon::Fusionner(Shape* other, std::int64_t a, std::int64_t b, std::int64_t dir) {
    if (!other || (dir != 1 && dir != -1) || !objects || Vertices(*this) == 0 || Vertices(*other) == 0) return nullptr;
    const std::vector<BasicPoint> outline = MergedOutline(*other, a, b, dir);
    if (outline.empty()) return nullptr;
    Polyqcq* R = objects->make<Polyqcq>(outline[0]);
    for (std::size_t k = 1; k < outline.size(); ++k) R->addpoint(outline[k]);
    R->coord = std::make_unique<nBpoint>(*R);
    return R;
}

void Polygon::createcomponents(const std::vector<Point*>& pts) {
    const std::int64_t c = static_cast<std::int64_t>(pts.size());
    if (c == 0 || !objects) return;
    auto position = [&pts](Point* s) { return static_cast<std::int64_t>(std::find(pts.begin(), pts.end(), s) - pts.begin()); };
    std::int64_t left = c;
    std::vector<Point*> starts{pts[0]};
    std::int64_t last = 0;
    // Each step visits one entry: a well-formed outline ends within c steps,
    // and any other input stops there too rather than walking forever.
    std::int64_t budget = 2 * c + 2;
    while (left > 0 && !starts.empty() && budget > 0) {
        Point* s = starts.back();
        starts.pop_back();
        std::int64_t w = position(s);
        if (w >= c) break;
        Polygon* C = objects->make<Polygon>(s->Bpt);
        --left;
        w = (w + 1) % c;
        while (budget-- > 0) {
            Point* q = pts[static_cast<std::size_t>(w)];
            if (q->id == s->id) {
                C->initcolcotes();
                C->EndConstruction();
                break;
            }
            C->addpoint(q->Bpt);
            --left;
            if (GetIndexPoint(q) != -1) {
                w = (w + 1) % c;
            } else {
                auto it = std::find(starts.begin(), starts.end(), q);
                if (it != starts.end())
                    starts.erase(it);
                else
                    starts.push_back(q);
                for (std::int64_t k = c - 1; k >= 0; --k)
                    if (k != w && pts[static_cast<std::size_t>(k)]->id == q->id) {
                        last = k;
                        break;
                    }
                w = (last + 1) % c;
            }
        }
    }
}

bool Polygon::diffcolcotes() {
    if (colcotes.empty()) return false;
    const std::size_t n = std::min(colcotes.size(), static_cast<std::size_t>(std::max<std::int64_t>(npts, 0)));
    for (std::size_t k = 1; k < n; ++k)
        if (!colcotes[k].equal(colcotes[0])) return true;
    return false;
}
