// The areas of a skeleton: the signed areas of a polygon and of a chain,
// and the arithmetic area of a self-crossing polygon.
#include <algorithm>
#include <map>
#include <cmath>
#include <utility>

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

// The arithmetic area of a self-crossing polygon: its crossings are inserted
// into the chain, a walk that switches sides at every crossing cuts it into
// loops, and the loops' signed areas are combined (holes subtract, nested
// loops of one sense count once).

double nBpoint::airearithpolygon()
{
    // Every request keeps its table, a polygon that does not cross itself
    // too: one pass over the pairs of sides either way.
    autointer.emplace(*this);
    if (autointer->combien() == 0)
        return std::abs(airealgepolygon());

    std::vector<std::int64_t> sides;
    std::vector<std::int64_t> partners;
    const std::optional<std::vector<BasicPoint>> points = completesides(sides, partners);
    std::optional<std::vector<nBpoint>> loops;
    if (points)
        loops = ComponentsCreation(*points, sides, partners);
    // A list the walk cannot close (several crossings at one place, say)
    // gives no loops: the signed area is then the best answer there is.
    if (!loops)
        return std::abs(airealgepolygon());
    return compomesurer(*loops);
}

std::optional<std::vector<BasicPoint>> nBpoint::completesides(std::vector<std::int64_t>& sides,
                                                              std::vector<std::int64_t>& partners) const
{
    if (!autointer)
        return std::nullopt;
    const CrossingTable& table = *autointer;
    const auto n = static_cast<std::int64_t>(Tab.size());
    // A table made before the skeleton changed size cannot be read safely.
    if (table.t != n - 1)
        return std::nullopt;

    std::vector<BasicPoint> result;
    struct Noted {
        double key;
        std::int64_t j;
        BasicPoint point;
    };
    // The crossings away from a vertex of each side, by the other side's
    // number, as asking the table of every other side would find them.
    std::vector<std::vector<std::pair<std::int64_t, const nBpoint::CrossingTable::Crossing*>>> of(
        static_cast<std::size_t>(n));
    for (const nBpoint::CrossingTable::Crossing& c : table.crossings) {
        if (c.vertex || c.i < 0 || c.j >= n)
            continue;
        of[static_cast<std::size_t>(c.i)].emplace_back(c.j, &c);
        of[static_cast<std::size_t>(c.j)].emplace_back(c.i, &c);
    }
    for (std::int64_t i = 0; i < n; ++i) {
        result.push_back(Tab[i]);
        sides.push_back(i);
        partners.push_back(i);

        std::vector<Noted> noted;
        const BasicPoint& from = Tab[i];
        const BasicPoint& to = Tab[(i + 1) % n];
        auto& crossing = of[static_cast<std::size_t>(i)];
        std::sort(crossing.begin(), crossing.end());
        for (const auto& [j, c] : crossing) {
            double key = c->at.Location(from, to);
            if (std::isnan(key))
                key = 0;
            noted.push_back({key, j, c->at});
        }
        std::stable_sort(noted.begin(), noted.end(),
                         [](const Noted& a, const Noted& b) { return a.key < b.key; });
        for (const Noted& c : noted) {
            result.push_back(c.point);
            sides.push_back(i);
            partners.push_back(c.j);
        }
    }
    return result;
}

void nBpoint::CompoGererPile(std::vector<std::int64_t>& stack, std::int64_t k) const
{
    const auto found = std::find(stack.begin(), stack.end(), k);
    if (found != stack.end())
        stack.erase(found);
    else
        stack.push_back(k);
}

std::optional<std::vector<nBpoint>> nBpoint::ComponentsCreation(
    const std::vector<BasicPoint>& points, const std::vector<std::int64_t>& sides,
    const std::vector<std::int64_t>& partners) const
{
    const auto N = static_cast<std::int64_t>(points.size());
    if (static_cast<std::int64_t>(sides.size()) != N ||
        static_cast<std::int64_t>(partners.size()) != N)
        return std::nullopt;

    std::map<std::pair<std::int64_t, std::int64_t>, std::int64_t> first;
    for (std::int64_t i = N - 1; i >= 0; --i)
        first[{sides[i], partners[i]}] = i;
    std::vector<nBpoint> loops;
    std::vector<std::int64_t> stack{0};
    std::int64_t remaining = N;
    while (remaining >= 1) {
        // Entries remain but no walk is left to start: the list does not close.
        if (stack.empty())
            return std::nullopt;
        const std::int64_t u = stack.back();
        stack.pop_back();
        if (u < 0 || u >= N)
            return std::nullopt;
        nBpoint L(points[u]);
        --remaining;
        std::int64_t k = (u + 1) % N;
        while (remaining >= 1 && !(sides[k] == partners[u] && partners[k] == sides[u])) {
            L.Append(points[k]);
            --remaining;
            if (sides[k] == partners[k]) {
                k = (k + 1) % N;
                continue;
            }
            // The first entry of the crossing seen from the other side.
            const auto found = first.find({partners[k], sides[k]});
            const std::int64_t i = found == first.end() ? N : found->second;
            const auto held = std::find(stack.begin(), stack.end(), i);
            if (held != stack.end())
                stack.erase(held);
            else
                CompoGererPile(stack, k);
            k = (i + 1) % N;
        }
        // A loop of one point has no side to measure.
        if (L.Taille() < 2)
            return std::nullopt;
        loops.push_back(std::move(L));
    }
    return loops;
}

double nBpoint::compomesurer(const std::vector<nBpoint>& loops) const
{
    const std::size_t m = loops.size();
    std::vector<double> a(m);
    for (std::size_t k = 0; k < m; ++k)
        a[k] = loops[k].airealgepolygon();

    for (std::size_t j = 0; j < m; ++j) {
        const BasicPoint M = (loops[j].Tab.at(0) + loops[j].Tab.at(1)) / 2;
        for (std::size_t k = 0; k < m; ++k) {
            if (k == j || a[k] == 0)
                continue;
            if (M.indice(loops[k]) != 0) {
                // Loop j lies inside loop k: a hole when they run in opposite
                // senses, covered already when they run alike.
                if (a[k] * a[j] < 0)
                    a[k] = a[j] + a[k];
                a[j] = 0;
            }
        }
    }
    double total = 0;
    for (double v : a)
        total += std::abs(v);
    return total;
}
