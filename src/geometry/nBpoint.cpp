#include "geometry/nBpoint.h"

#include <algorithm>

#include "geometry/BiBPoint.h"

nBpoint::nBpoint(std::vector<BasicPoint> points) : Tab(std::move(points)) {}

nBpoint::nBpoint(const BasicPoint& p) : Tab{p} {}

void nBpoint::Append(const BasicPoint& p) { Tab.push_back(p); }

std::optional<BasicPoint> nBpoint::Centre() const
{
    const auto n = static_cast<std::int64_t>(Tab.size());
    if (n <= 0)
        return std::nullopt;
    BasicPoint sum(0, 0);
    for (const BasicPoint& p : Tab)
        sum = sum + p;
    return sum / static_cast<double>(n);
}

double nBpoint::BoundingRadius() const
{
    const std::optional<BasicPoint> c = Centre();
    if (!c)
        return 0;
    double r = 0;
    for (const BasicPoint& p : Tab)
        r = std::max(r, c->Distance(p));
    return r;
}

double nBpoint::computeangle(const BasicPoint& P, std::int64_t ori) const
{
    const double alpha = (P - Tab.at(0)).Anglepolaire() - startangle();
    return Normalize(alpha, ori);
}

// The self-crossing table.  Every pair of sides is compared as two segments,
// neighbours included: their meeting point is their common vertex, which the
// vertex marks then set aside.
nBpoint::CrossingTable::CrossingTable(const nBpoint& skeleton) : t(skeleton.Taille() - 1)
{
    const auto size = static_cast<std::size_t>(t + 1);
    bptinters.assign(size * size, std::nullopt);
    val.assign(size * size, false);
    bezet.assign(size * size, false);

    std::vector<std::optional<BiBPoint>> sides;
    sides.reserve(size);
    for (std::int64_t i = 0; i <= t; ++i)
        sides.push_back(skeleton.GetBibSide(i));

    for (std::int64_t i = 0; i <= t; ++i) {
        std::optional<BiBPoint>& si = sides[i];
        if (!si)
            continue;
        for (std::int64_t j = i + 1; j <= t; ++j) {
            const std::optional<BiBPoint>& sj = sides[j];
            if (!sj)
                continue;
            double t1 = 0, t2 = 0;
            const std::optional<BasicPoint> p = si->BibInterdroites(*sj, 2, 2, t1, t2);
            bptinters[cell(i, j)] = p;
            bptinters[cell(j, i)] = p;
            val[cell(i, j)] = p.has_value();
            val[cell(j, i)] = p.has_value();
        }
    }

    for (std::int64_t i = 0; i <= t; ++i)
        for (std::int64_t j = 0; j <= t; ++j) {
            const std::optional<BasicPoint>& p = bptinters[cell(i, j)];
            if (!p)
                continue;
            for (const BasicPoint& vertex : skeleton.Tab)
                if (vertex.Distance(*p) < 0.01)
                    bezet[cell(i, j)] = true;
        }
}

std::size_t nBpoint::CrossingTable::cell(std::int64_t i, std::int64_t j) const
{
    return static_cast<std::size_t>(i * (t + 1) + j);
}

std::int64_t nBpoint::CrossingTable::combien() const
{
    std::int64_t count = 0;
    for (std::int64_t i = 0; i <= t; ++i)
        for (std::int64_t j = i + 1; j <= t; ++j)
            if (val[cell(i, j)] && !bezet[cell(i, j)])
                ++count;
    return count;
}
