// The covered area of a self-crossing polygon, adding its loops to the
// document as polygons when the main window asks for it.
#include <cmath>

#include "document/WindContent.h"
#include "geometry/nBpoint.h"
#include "shapes/Polygon.h"

double nBpoint::airearithpolygon(bool drapg, WindContent* content) {
    // A polygon that does not cross itself has no loops: no table is kept.
    if (!CrossesItself()) {
        autointer.reset();
        return std::abs(airealgepolygon());
    }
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
