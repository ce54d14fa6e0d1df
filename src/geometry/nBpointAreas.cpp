#include <cmath>

#include "geometry/nBpoint.h"

double nBpoint::airealgepolygon() const
{
    const std::size_t n = Tab.size();
    double s = 0;
    for (std::size_t i = 0; i < n; ++i)
        s = s + Tab[i].Vect(Tab[(i + 1) % n]);
    return s / 2;
}

// Each side adds the integral of P x dP along it; an arc side is the arc of
// less than a half turn from its start to its end about its centre.  Missing
// arc data throws (std::out_of_range, std::bad_optional_access).
double nBpoint::airealgelacet() const
{
    const std::size_t n = Tab.size();
    double s = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const BasicPoint& A = Tab[i];
        const BasicPoint& B = Tab[(i + 1) % n];
        if (curved.at(i) == 0) {
            s = s + A.Vect(B);
            continue;
        }
        const BasicPoint C = centres.at(i).value();
        const nBpoint arc(std::vector<BasicPoint>{C, A, B});
        const std::int64_t ori = arc.orientation();
        const double e = Normalize(arc.endangle() - arc.startangle(), ori);
        const double r2 = std::pow(arc.distance01(), 2);
        const BasicPoint w = A - C;
        const BasicPoint u(w.y, -w.x);
        const BasicPoint E = w * std::sin(e) + u * (std::cos(e) - 1);
        s = (r2 * e + s) + C * E;
    }
    return s / 2;
}

double nBpoint::airearithlacet() const { return 0; }
