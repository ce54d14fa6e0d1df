#include "geometry/nBpoint.h"

// Tab(0) is the point the line passes through and stays; Tab(1) follows the
// direction of other's first side (turned a quarter for kinds 2 and 5).
void nBpoint::ConstructParaPerp(std::int64_t kind, const nBpoint& other, std::int64_t mode,
                                std::int64_t ori)
{
    BasicPoint u = (other.Tab.at(1) - other.Tab.at(0)).normer();
    if (kind == 2 || kind == 5)
        u = u.VecNorPerp();
    const BasicPoint P0 = Tab.at(0);
    BasicPoint& second = Tab.at(1);

    if (mode == 0) {
        second = ori == 0 ? P0 + u : P0 + u * static_cast<double>(ori);
    } else if (mode == 1) {
        if (kind == 1 || kind == 2)
            second = second.Projection(P0, P0 + u);
        else
            second = ori == 0 ? P0 : P0 + u * static_cast<double>(ori);
    }
}
