// Plane maps built on the points of a tuple.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "geometry/Matrix.h"
#include "geometry/nBpoint.h"

namespace {

constexpr double Tol = 1e-9;

nBpoint Tuple(std::vector<BasicPoint> pts) { return nBpoint(std::move(pts)); }

// One row of the table: a tuple, the builder to call on it and some points with their expected
// images.
struct MapCase {
    std::string name;
    std::vector<BasicPoint> tuple;
    // Holds member pointers and lambdas alike. HomothetyMatrix goes through a lambda because a
    // member pointer does not carry its default argument.
    std::function<Matrix(const nBpoint&)> build;
    std::vector<std::pair<BasicPoint, BasicPoint>> images;  // point, image
};

class TupleMap : public ::testing::TestWithParam<MapCase> {};

TEST_P(TupleMap, SendsPointsToTheirImages) {
    const MapCase& c = GetParam();
    const nBpoint t = Tuple(c.tuple);
    const Matrix m = c.build(t);
    // Stops here for a null map, whose images would mean nothing.
    ASSERT_FALSE(m.Null()) << c.name;
    for (const auto& [p, q] : c.images) {
        const BasicPoint r = m * p;
        EXPECT_NEAR(r.x, q.x, Tol) << c.name << " image of " << p.getString();
        EXPECT_NEAR(r.y, q.y, Tol) << c.name << " image of " << p.getString();
    }
    EXPECT_EQ(t.Tab, c.tuple) << "the tuple is not changed";
}

// The four-point maps send T0 to T3 and T1 to T2, so the tuple runs round a quadrilateral instead
// of listing pair after pair. In the similarity row (0, 0) goes to (2, 0) and (1, 0) to (2, 2), a
// quarter turn with ratio 2, which takes (0, 1) to (0, 0). EtirCisailMatrix keeps the line T0T1
// fixed and sends T2 to T3: the shear moves height 1 by 2 and so height 2 by 4. With T2 on that
// line no such map is determined, and the identity is returned.
INSTANTIATE_TEST_SUITE_P(
    Table, TupleMap,
    ::testing::Values(
        MapCase{"translation", {{1, 2}, {4, 6}}, &nBpoint::TranslationMatrix,
                {{{0, 0}, {3, 4}}, {{1, 2}, {4, 6}}}},
        MapCase{"symmetry", {{0, 0}, {1, 1}}, &nBpoint::SymmetryMatrix,
                {{{1, 0}, {0, 1}}, {{2, 2}, {2, 2}}}},
        MapCase{"rotation", {{0, 0}, {1, 0}, {0, 1}}, &nBpoint::RotationMatrix,
                {{{2, 0}, {0, 2}}, {{0, 0}, {0, 0}}}},
        MapCase{"rotation_scaled", {{0, 0}, {1, 0}, {0, 2}}, &nBpoint::RotationMatrix,
                {{{1, 0}, {0, 2}}}},
        MapCase{"similarity", {{0, 0}, {1, 0}, {2, 2}, {2, 0}},
                [](const nBpoint& t) { return t.SimilarityMatrix(); },
                {{{0, 0}, {2, 0}}, {{1, 0}, {2, 2}}, {{0, 1}, {0, 0}}}},
        MapCase{"isometry", {{0, 0}, {1, 0}, {2, 2}, {2, 0}}, &nBpoint::IsometryMatrix,
                {{{0, 0}, {2, 0}}, {{1, 0}, {2, 1}}}},
        MapCase{"homothety_one_centre", {{0, 0}, {2, 0}, {3, 5}, {0, 0}},
                [](const nBpoint& t) { return t.HomothetyMatrix(true); },
                {{{2, 0}, {3, 0}}, {{0, 2}, {0, 3}}}},
        // T3 a point of its own at T0's place: the similarity.
        MapCase{"homothety_distinct_centre", {{0, 0}, {2, 0}, {3, 5}, {0, 0}},
                [](const nBpoint& t) { return t.HomothetyMatrix(); },
                {{{2, 0}, {3, 5}}, {{0, 0}, {0, 0}}}},
        MapCase{"shear", {{0, 0}, {1, 0}, {0, 1}, {2, 1}}, &nBpoint::EtirCisailMatrix,
                {{{0, 1}, {2, 1}}, {{0, 2}, {4, 2}}, {{1, 0}, {1, 0}}}},
        MapCase{"stretch", {{0, 0}, {1, 0}, {0, 1}, {0, 3}}, &nBpoint::EtirCisailMatrix,
                {{{1, 1}, {1, 3}}}},
        MapCase{"stretch_aligned_is_identity", {{0, 0}, {1, 0}, {2, 0}, {5, 5}},
                &nBpoint::EtirCisailMatrix, {{{3, 7}, {3, 7}}, {{5, 5}, {5, 5}}}}),
    [](const auto& info) { return info.param.name; });

TEST(TupleMaps, KindsOfTheMapsBuilt) {
    const nBpoint t = Tuple({{0, 0}, {1, 0}, {2, 2}, {2, 0}});
    // Rotation reads only the first three points, and the fourth is ignored. Here it also scales,
    // since T2 is sqrt(8) from the centre and T1 only 1.
    EXPECT_TRUE(t.RotationMatrix().IsKindOf(MatrixKind::Similarity));
    // The kind is the same with and without the flag, even though the unflagged map may turn.
    EXPECT_EQ(t.HomothetyMatrix().Kind(), MatrixKind::Homothety);
    EXPECT_EQ(t.HomothetyMatrix(true).Kind(), MatrixKind::Homothety);
    EXPECT_TRUE(t.EtirCisailMatrix().IsKindOf(MatrixKind::Affinity));
}

TEST(TupleMaps, DegenerateSupportsGiveNullMaps) {
    // First side or image side shorter than 0.01.
    const nBpoint shortFirst = Tuple({{0, 0}, {0.005, 0}, {3, 3}, {1, 1}});
    // The image side runs from T3 to T2 and is 0.005 long, while the first side is 1. Both sides
    // are therefore checked, each on its own.
    const nBpoint shortImage = Tuple({{0, 0}, {1, 0}, {3, 3}, {3.005, 3}});
    for (const nBpoint* t : {&shortFirst, &shortImage}) {
        EXPECT_TRUE(t->SimilarityMatrix().Null());
        EXPECT_TRUE(t->IsometryMatrix().Null());
        EXPECT_TRUE(t->HomothetyMatrix().Null());
    }
    // A rotation whose start or end lies on its centre.
    EXPECT_TRUE(Tuple({{0, 0}, {0.001, 0}, {0, 1}}).RotationMatrix().Null());
    // Here the end is the short arm, which would give a ratio of 0.001; it is refused like a short
    // start.
    EXPECT_TRUE(Tuple({{0, 0}, {1, 0}, {0, 0.001}}).RotationMatrix().Null());
    // The homothety of a centre with T1 on the centre has no ratio.
    EXPECT_TRUE(Tuple({{0, 0}, {0, 0}, {3, 5}, {0, 0}}).HomothetyMatrix(true).Null());
}

TEST(TupleMaps, TooShortATupleGivesANullMap) {
    // The least sizes are two points for a translation or a symmetry, three for a rotation and
    // four for the others. One point fewer must give a null map, without reading past the end of
    // the tuple.
    const nBpoint one = Tuple({{1, 1}});
    const nBpoint three = Tuple({{0, 0}, {1, 0}, {0, 1}});
    EXPECT_TRUE(one.TranslationMatrix().Null());
    EXPECT_TRUE(one.SymmetryMatrix().Null());
    EXPECT_TRUE(Tuple({{0, 0}, {1, 0}}).RotationMatrix().Null());
    EXPECT_TRUE(three.SimilarityMatrix().Null());
    EXPECT_TRUE(three.IsometryMatrix().Null());
    // The flag does not lower the requirement: four entries are needed even when T3 stands for the
    // same centre as T0.
    EXPECT_TRUE(three.HomothetyMatrix(true).Null());
    EXPECT_TRUE(three.EtirCisailMatrix().Null());
}

}  // namespace
