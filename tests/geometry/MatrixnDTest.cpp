/*
 * Checks square matrices used as directed graphs, then rotations in space. A nonzero entry (i, j)
 * is an edge from i to j, so the entries of the k-th power show the walks of k edges: a positive
 * trace reveals a cycle, and a power with no entries left bounds the longest chain. The random
 * test computes that chain from the powers and compares it with the direct answer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <numbers>
#include <optional>
#include <random>
#include <vector>
#include <stdexcept>

#include "geometry/Matrix3D.h"
#include "geometry/MatrixnD.h"

namespace {

MatrixnD Graph(std::int64_t n, std::initializer_list<std::pair<int, int>> edges) {
    MatrixnD m(n);
    for (auto [i, j] : edges) m.Set(i, j, 1);
    return m;
}

TEST(MatrixnDTest, ConstructorsNullAndTrace) {
    EXPECT_TRUE(MatrixnD(3).Null());
    EXPECT_EQ(MatrixnD(3).Trace(), 0);
    EXPECT_FALSE(MatrixnD(3, 1).Null());
    EXPECT_EQ(MatrixnD(3, 1).Trace(), 3);
    // Null here means that no entry differs from zero, so an empty matrix is null too, and a
    // negative size becomes 0.
    EXPECT_TRUE(MatrixnD(3, 0).Null());
    EXPECT_TRUE(MatrixnD(0).Null());
    EXPECT_EQ(MatrixnD(-2).nc, 0);
}

TEST(MatrixnDTest, PowersRevealCyclesAndChains) {
    const MatrixnD cycle = Graph(3, {{0, 1}, {1, 2}, {2, 0}});
    const MatrixnD square = *(cycle * cycle);
    // No walk of two edges closes on a cycle of three, so the trace is 0. After three edges each
    // of the three vertices is back at itself, so the trace is 3.
    EXPECT_EQ(square.Trace(), 0);
    EXPECT_EQ((*(cycle * square)).Trace(), 3);

    const MatrixnD chain = Graph(3, {{0, 1}, {1, 2}});
    const MatrixnD chain2 = *(chain * chain);
    EXPECT_EQ(chain2.At(0, 2), 1);
    MatrixnD rest = chain2;
    rest.Set(0, 2, 0);
    EXPECT_TRUE(rest.Null());
    EXPECT_TRUE((*(chain * chain2)).Null());
    // Column 2 adds up the edges that arrive at vertex 2, here only the one from 1; nothing
    // arrives at vertex 0.
    EXPECT_EQ(chain.SommCol(2), 1);
    EXPECT_EQ(chain.SommCol(0), 0);
    EXPECT_THROW(chain.SommCol(3), std::out_of_range);
    EXPECT_THROW(chain.SommCol(-1), std::out_of_range);
    // Sizes that differ give an empty product, but make the sum throw.
    EXPECT_FALSE(chain * MatrixnD(2));
    EXPECT_THROW(chain + MatrixnD(2), std::out_of_range);
}

TEST(MatrixnDTest, TransitiveClosure) {
    const MatrixnD chain = Graph(3, {{0, 1}, {1, 2}});
    const MatrixnD closure = chain.FermetureTransitive();
    const double expected[3][3] = {{0, 1, 1}, {0, 0, 1}, {0, 0, 0}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(closure.At(i, j), expected[i][j]) << i << j;
    EXPECT_EQ(chain.At(0, 2), 0);  // the receiver is unchanged

    // Each vertex reaches itself by way of the other, so the diagonal is filled as well.
    const MatrixnD two = Graph(2, {{0, 1}, {1, 0}}).FermetureTransitive();
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) EXPECT_EQ(two.At(i, j), 1);

    MatrixnD one(1);
    one.Set(0, 0, 5);
    // A matrix of size 1 comes back as it is, with its 5, while from size 2 on an entry of 3
    // becomes 1.
    EXPECT_EQ(one.FermetureTransitive().At(0, 0), 5);
    MatrixnD heavy(2);
    heavy.Set(0, 1, 3);
    EXPECT_EQ(heavy.FermetureTransitive().At(0, 1), 1);
}

// The longest chain is the last power not null, and none is given where a
// power's trace shows a cycle, on random graphs with and without cycles.
TEST(MatrixnDTest, TheLongestChainIsTheLastPowerNotNull) {
    std::mt19937 rng(58);
    int acyclic = 0, cyclic = 0;
    for (int round = 0; round < 300; ++round) {
        const std::int64_t n = 1 + static_cast<std::int64_t>(rng() % 12);
        // Mostly edges forwards in a shuffled order, some backwards.
        std::vector<std::int64_t> order(static_cast<std::size_t>(n));
        for (std::int64_t i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
        std::shuffle(order.begin(), order.end(), rng);
        MatrixnD m(n);
        for (std::int64_t a = 0; a < n; ++a)
            for (std::int64_t b = 0; b < n; ++b) {
                const unsigned roll = rng() % 100;
                // Positions in the shuffled order with a < b get an edge in 30% of cases. Edges
                // back, or from a vertex to itself, come only in every third round, at 4%, so the
                // other rounds cannot hold a cycle.
                if ((a < b && roll < 30) || (a >= b && roll < (round % 3 == 0 ? 4u : 0u)))
                    m.Set(order[static_cast<std::size_t>(a)], order[static_cast<std::size_t>(b)], 1 + rng() % 2);
            }
        std::int64_t last = 0;
        bool cycle = false;
        MatrixnD power = m;
        // Powers of a graph with a cycle never become null, so k <= n ends the loop. That is
        // enough: a simple cycle has at most n edges, and a chain without a cycle at most n - 1.
        for (std::int64_t k = 1; k <= n && !power.Null(); ++k) {
            // Entries are never negative, so nothing cancels and a positive trace means a closed
            // walk.
            if (power.Trace() > 0) cycle = true;
            last = k;
            power = *(m * power);
        }
        if (m.Null()) last = 0;
        const std::optional<std::int64_t> chain = m.LongestChain();
        if (cycle) {
            ++cyclic;
            EXPECT_FALSE(chain) << round;
        } else {
            ++acyclic;
            ASSERT_TRUE(chain) << round;
            EXPECT_EQ(*chain, last) << round;
        }
    }
    std::printf("longest chains: %d graphs without a cycle, %d with\n", acyclic, cyclic);
    // These floors keep the comparison from passing with one of the two outcomes hardly tried.
    EXPECT_GT(acyclic, 50);
    EXPECT_GT(cyclic, 20);

    // An entry below 1 could vanish in a product: no answer.
    MatrixnD small(2);
    small.Set(0, 1, 0.5);
    EXPECT_FALSE(small.LongestChain());
    // No edges is a known answer of 0, not an absent one; the loop on vertex 1 below is a cycle of
    // one edge and gives none.
    EXPECT_EQ(MatrixnD(3).LongestChain(), 0);
    MatrixnD loop(2);
    loop.Set(1, 1, 1);
    EXPECT_FALSE(loop.LongestChain());
}

void ExpectTri(const TriDPoint& p, double x, double y, double z) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
    EXPECT_NEAR(p.z, z, 1e-9);
}

TEST(Matrix3DTest, RotationsAboutAnAxisOfThePlane) {
    // The first angle places the axis in the xy plane and the second is the turn about it. With no
    // turn, the axis does not matter.
    const Matrix3D still(0.7, 0);
    ExpectTri(still * TriDPoint(1, 2, 3), 1, 2, 3);
    const Matrix3D half(0, std::numbers::pi);
    ExpectTri(half * TriDPoint(0, 1, 0), 0, -1, 0);
    ExpectTri(half * TriDPoint(1, 2, 3), 1, -2, -3);
    // The axis at a quarter turn is the y axis; turning about it by a quarter takes z to x and x
    // to -z.
    const Matrix3D quarter(std::numbers::pi / 2, std::numbers::pi / 2);
    ExpectTri(quarter * TriDPoint(0, 0, 1), 1, 0, 0);
    ExpectTri(quarter * TriDPoint(1, 0, 0), 0, 0, -1);
}

}  // namespace
