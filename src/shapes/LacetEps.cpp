// The EPS lines of a closed chain cut from a circle.
#include <cmath>

#include "model/ConstructionInfo.h"
#include "model/Point.h"
#include "platform/NumberText.h"
#include "platform/TextJoin.h"
#include "platform/TextOutputStream.h"
#include "shapes/Lacet.h"

void Lacet::ToEps(TextOutputStream& out) {
    if (!ConstructedBy || !ConstructedBy->Shape || !ConstructedBy->Shape->IsKindOf(ShapeKind::Circle) || Hidden) return;
    const std::int64_t n = std::min<std::int64_t>(npts, static_cast<std::int64_t>(Points.size()));
    // The arc closes the chain on side 2; a skeleton without its centre has
    // no arc to write.
    if (n < 1 || !coord || coord->centres.size() < 3 || !coord->centres[2]) return;
    const BasicPoint G = *coord->centres[2];
    const double r = G.Distance(Points[0]->Bpt);
    std::string first = "[ ";
    for (std::int64_t k = 0; k <= n - 2; ++k) first += Join({" ", Points[static_cast<std::size_t>(k)]->etiquet(), " "});
    first += Join({" [ [ ", Points[static_cast<std::size_t>(n - 1)]->etiquet(), " [ ", Str(G.x), " ", Str(G.y), " ] ",
                   Points[0]->etiquet(), " ] ", Str(static_cast<double>(Ori) * r), " ] arcsecteur ", "]",
                   Fill >= 50 ? " lacetrempli " : "lacet"});
    out.WriteLine(first);
    std::string second = "[ ";
    for (std::int64_t j = 0; j < n; ++j) second += Join({" ", Points[static_cast<std::size_t>(j)]->etiquet(), " "});
    second += " ]  suitepoints ";
    out.WriteLine(second);
}
