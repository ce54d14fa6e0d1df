// The part of a segment inside a box: the range of its parameter, and the
// segment cut to it.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "geometry/ClipRange.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The box [0, 10] x [0, 5].
std::optional<ClipRange> InBox(BasicPoint a, BasicPoint b) { return ClipRange::Of(a, b, 0, 0, 10, 5); }

TEST(ClipRangeTest, TheRangeOfTheParameterInsideTheBox) {
    struct Case {
        const char* what;
        BasicPoint a, b;
        bool meets;
        double t0, t1;
    };
    const Case cases[] = {
        {"inside", {1, 1}, {9, 4}, true, 0, 1},
        {"leaving by the right", {5, 2}, {15, 2}, true, 0, 0.5},
        {"coming in from the left", {-10, 2}, {10, 2}, true, 0.5, 1},
        {"across, both ends outside", {-5, -5}, {15, 15}, true, 0.25, 0.5},
        {"an end on the edge", {10, 2}, {20, 2}, true, 0, 0},
        {"parallel to an edge, outside", {-1, 6}, {11, 6}, false, 0, 0},
        {"parallel to an edge, on it", {-1, 5}, {11, 5}, true, 1.0 / 12, 11.0 / 12},
        {"passing a corner by", {8, -4}, {14, 2}, false, 0, 0},
        {"a single point inside", {3, 3}, {3, 3}, true, 0, 1},
        {"a single point outside", {-3, 3}, {-3, 3}, false, 0, 0},
        // Its bounds along x are no numbers: only y bounds the range.
        {"an end at infinity", {kInf, 2}, {5, 2}, true, 0, 1},
    };
    for (const Case& c : cases) {
        const std::optional<ClipRange> r = InBox(c.a, c.b);
        ASSERT_EQ(r.has_value(), c.meets) << c.what;
        if (!r) continue;
        EXPECT_DOUBLE_EQ(r->t0, c.t0) << c.what;
        EXPECT_DOUBLE_EQ(r->t1, c.t1) << c.what;
    }
    // A segment running the other way gets the mirrored range.
    const std::optional<ClipRange> back = InBox({15, 2}, {5, 2});
    ASSERT_TRUE(back);
    EXPECT_DOUBLE_EQ(back->t0, 0.5);
    EXPECT_DOUBLE_EQ(back->t1, 1);
}

TEST(ClipRangeTest, TheCutSegmentKeepsTheEndsInsideExactly) {
    // An end outside is brought to the edge; the one inside is not
    // recomputed, which a + 1 (b - a) would round here.
    BasicPoint a(-3.3, 1), b(0.1, 1);
    ASSERT_NE(a.x + (b.x - a.x), b.x);
    ASSERT_TRUE(ClipRange::ClipToBox(a, b, -2, 0, 10, 5));
    EXPECT_EQ(b, BasicPoint(0.1, 1));
    EXPECT_NEAR(a.x, -2, 1e-12);
    EXPECT_EQ(a.y, 1);

    BasicPoint c(5, 2), d(15, 7);
    ASSERT_TRUE(ClipRange::ClipToBox(c, d, 0, 0, 10, 5));
    EXPECT_EQ(c, BasicPoint(5, 2));
    EXPECT_DOUBLE_EQ(d.x, 10);
    EXPECT_DOUBLE_EQ(d.y, 4.5);

    // Missed, the segment is left as it was.
    BasicPoint e(-1, 6), f(11, 6);
    EXPECT_FALSE(ClipRange::ClipToBox(e, f, 0, 0, 10, 5));
    EXPECT_EQ(e, BasicPoint(-1, 6));
    EXPECT_EQ(f, BasicPoint(11, 6));
}

}  // namespace
