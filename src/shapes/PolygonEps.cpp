// The EPS definition of a polygon, and the mark of its written vertices.
#include "model/Point.h"
#include "platform/TextJoin.h"
#include "shapes/Polygon.h"

std::string Polygon::makedefeps() {
    std::string def = "[ ";
    for (std::int64_t i = 0; i < npts && i < static_cast<std::int64_t>(Points.size()); ++i) {
        def += Join({" ", Points[static_cast<std::size_t>(i)]->etiquet(), " "});
        if (Ti) def += "0.5 ";
    }
    return def + "]";
}

void Polygon::dejaexporte() {
    for (std::int64_t i = 0; i < npts && i < static_cast<std::int64_t>(Points.size()); ++i)
        if (Point* p = Points[static_cast<std::size_t>(i)]) p->dejaexporte = true;
}
