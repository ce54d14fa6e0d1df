#include <algorithm>

#include "geometry/BiBPoint.h"
#include "geometry/nBpoint.h"

// Arc sides count by their extremities and control points: the drawn cubic
// pieces lie within their hulls, so the box holds the drawing.
BiBPoint nBpoint::ComputeBoundingBox() const
{
    const BasicPoint& first = Tab.at(0);
    double xmin = first.x, xmax = first.x, ymin = first.y, ymax = first.y;
    auto take = [&](const BasicPoint& p) {
        xmin = std::min(xmin, p.x);
        ymin = std::min(ymin, p.y);
        xmax = std::max(xmax, p.x);
        ymax = std::max(ymax, p.y);
    };
    for (std::size_t i = 1; i < Tab.size(); ++i)
        take(Tab[i]);
    for (const std::optional<BasicPoint>& p : ctrl)
        if (p)
            take(*p);
    for (const std::optional<BasicPoint>& p : extre)
        if (p)
            take(*p);
    return BiBPoint(BasicPoint(xmin, ymin), BasicPoint(xmax, ymax));
}
