// The covered area of a self-crossing polygon, adding its loops to the
// document as polygons when the main window asks for it.
#include <cmath>

#include "document/WindContent.h"
#include "geometry/nBpoint.h"
#include "model/ConstructionCodes.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "shapes/Polygon.h"

double nBpoint::airearithpolygon(bool drapg, WindContent* content) {
    autointer.emplace(*this);
    if (autointer->combien() == 0) return std::abs(airealgepolygon());

    std::vector<std::int64_t> sides;
    std::vector<std::int64_t> partners;
    const std::optional<std::vector<BasicPoint>> points = completesides(sides, partners);
    std::optional<std::vector<nBpoint>> loops;
    if (points) loops = ComponentsCreation(*points, sides, partners);
    // A walk that cannot close gives no loops, and nothing to add.
    if (!loops) return std::abs(airealgepolygon());
    const double a = compomesurer(*loops);

    if (drapg && !decomp && content) {
        for (const nBpoint& loop : *loops) {
            Polygon* piece = content->TheObjects.make<Polygon>(loop);
            piece->EndConstruction();
            // Filed once, whether or not finishing it filed it already.
            if (content->TheObjects.GetPosition(piece) == -1) content->Addshape(piece);
        }
        decomp = true;
    }
    return a;
}

void nBpoint::CrossingTable::CreatePoints(Polygon& polygon) {
    ObjectsList* list = polygon.objects;
    if (!list) return;
    for (const Crossing& c : crossings) {
        if (c.vertex) continue;
        const std::int64_t i = c.i, j = c.j;
        const BasicPoint X = c.at;
        Point* p = list->make<Point>(X);
        p->forme = 2;
        p->SetConstructedBy(&polygon, ConstructionCode::SelfIntersection);
        p->EditRare().Numside.push_back(i);
        p->EditRare().Numside.push_back(j);
        p->EditRare().location.push_back(X.location(polygon, i));
        p->EditRare().location.push_back(X.location(polygon, j));
        p->EndConstruction();
        pts.push_back(p);
    }
}
