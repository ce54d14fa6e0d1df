#include <gtest/gtest.h>

#include <numbers>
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
    EXPECT_TRUE(MatrixnD(3, 0).Null());
    EXPECT_TRUE(MatrixnD(0).Null());
    EXPECT_EQ(MatrixnD(-2).nc, 0);
}

TEST(MatrixnDTest, PowersRevealCyclesAndChains) {
    const MatrixnD cycle = Graph(3, {{0, 1}, {1, 2}, {2, 0}});
    const MatrixnD square = *(cycle * cycle);
    EXPECT_EQ(square.Trace(), 0);
    EXPECT_EQ((*(cycle * square)).Trace(), 3);

    const MatrixnD chain = Graph(3, {{0, 1}, {1, 2}});
    const MatrixnD chain2 = *(chain * chain);
    EXPECT_EQ(chain2.At(0, 2), 1);
    MatrixnD rest = chain2;
    rest.Set(0, 2, 0);
    EXPECT_TRUE(rest.Null());
    EXPECT_TRUE((*(chain * chain2)).Null());
    EXPECT_EQ(chain.SommCol(2), 1);
    EXPECT_EQ(chain.SommCol(0), 0);
    EXPECT_THROW(chain.SommCol(3), std::out_of_range);
    EXPECT_THROW(chain.SommCol(-1), std::out_of_range);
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

    const MatrixnD two = Graph(2, {{0, 1}, {1, 0}}).FermetureTransitive();
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) EXPECT_EQ(two.At(i, j), 1);

    MatrixnD one(1);
    one.Set(0, 0, 5);
    EXPECT_EQ(one.FermetureTransitive().At(0, 0), 5);
    MatrixnD heavy(2);
    heavy.Set(0, 1, 3);
    EXPECT_EQ(heavy.FermetureTransitive().At(0, 1), 1);
}

void ExpectTri(const TriDPoint& p, double x, double y, double z) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
    EXPECT_NEAR(p.z, z, 1e-9);
}

TEST(Matrix3DTest, RotationsAboutAnAxisOfThePlane) {
    const Matrix3D still(0.7, 0);
    ExpectTri(still * TriDPoint(1, 2, 3), 1, 2, 3);
    const Matrix3D half(0, std::numbers::pi);
    ExpectTri(half * TriDPoint(0, 1, 0), 0, -1, 0);
    ExpectTri(half * TriDPoint(1, 2, 3), 1, -2, -3);
    const Matrix3D quarter(std::numbers::pi / 2, std::numbers::pi / 2);
    ExpectTri(quarter * TriDPoint(0, 0, 1), 1, 0, 0);
    ExpectTri(quarter * TriDPoint(1, 0, 0), 0, 0, -1);
}

}  // namespace
