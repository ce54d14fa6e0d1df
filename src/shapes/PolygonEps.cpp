// The EPS definition and lines of a polygon, and the mark of its written
// vertices.
#include <algorithm>

#include "model/ConstructionInfo.h"
#include "model/Point.h"
#include "platform/TextJoin.h"
#include "platform/TextOutputStream.h"
#include "shapes/Polygon.h"

std::string Polygon::makedefeps() {
    std::string def = "[ ";
    // Bounded by both counts, so a polygon still under construction lists just the vertices it
    // has. With Ti set, vertices named A and B give "[  A 0.5  B 0.5 ]".
    for (std::int64_t i = 0; i < npts && i < static_cast<std::int64_t>(Points.size()); ++i) {
        def += Join({" ", Points[static_cast<std::size_t>(i)]->etiquet(), " "});
        if (Ti) def += "0.5 ";
    }
    return def + "]";
}

void Polygon::ToEps(TextOutputStream& out) {
    if (ConstructedBy && ConstructedBy->Shape && ConstructedBy->Shape->IsKindOf(ShapeKind::Circle)) {
        Lacet::ToEps(out);
        return;
    }
    const std::int64_t n = std::min<std::int64_t>(npts, static_cast<std::int64_t>(Points.size()));
    // A hidden polygon leaves before childstoeps, so its children are not written from here
    // either. The circle case above is handed over before this test.
    if (Hidden || n < 2) return;
    std::string outline = "[ ";
    for (std::int64_t i = 0; i < n; ++i) outline += Join({" ", Points.at(static_cast<std::size_t>(i))->etiquet(), " "});
    // The filled form starts at exactly 50; a Fill of 49 still writes the plain outline.
    outline += Fill >= 50 ? "] polygonerempli" : "] polygone";
    out.WriteLine(outline);
    childstoeps(out);
}

void Polygon::dejaexporte() {
    for (std::int64_t i = 0; i < npts && i < static_cast<std::int64_t>(Points.size()); ++i)
        if (Point* p = Points[static_cast<std::size_t>(i)]) p->dejaexporte = true;
}
