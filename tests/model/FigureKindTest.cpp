// The deformation kind a sub-figure takes from its shapes, and the shape put
// first for the special and trapezoid updates.
#include <gtest/gtest.h>

#include <string>

#include "model/FigureFixtures.h"

namespace {

// One shape of a case: its own kind, its classes and its vertex count.
struct ShapeSpec {
  std::int64_t kind;
  std::vector<ShapeKind> classes;
  int vertices;
};

const std::vector<ShapeKind> kSegment{ShapeKind::Droite, ShapeKind::Bipoint};
const std::vector<ShapeKind> kFreeTriangle{ShapeKind::Polyqcq, ShapeKind::Polygon};
const std::vector<ShapeKind> kQuad{ShapeKind::Polyqcq, ShapeKind::Polygon};
const std::vector<ShapeKind> kCircle{ShapeKind::Circle, ShapeKind::FreeCircle};
const std::vector<ShapeKind> kRegular{ShapeKind::Polygon, ShapeKind::Polreg};
const std::vector<ShapeKind> kParallelogram{ShapeKind::Polygon, ShapeKind::Quadri, ShapeKind::Parallelogram};
const std::vector<ShapeKind> kIsosceles{ShapeKind::Polygon, ShapeKind::Triangle, ShapeKind::TriangIso};
const std::vector<ShapeKind> kTrapezoid{ShapeKind::Polygon, ShapeKind::Quadri, ShapeKind::Trap};

struct KindCase {
  std::string name;
  std::vector<ShapeSpec> shapes;
  std::int64_t before;
  std::int64_t expected;
  // The shapes' positions in the new order, by their place in the case.
  std::vector<int> order;
};

class FigureKindTest : public FigureWorld, public ::testing::WithParamInterface<KindCase> {};

TEST_P(FigureKindTest, KindAndOrderFollowTheShapes) {
  const KindCase& c = GetParam();
  std::shared_ptr<Figure> parent = Figure::Constructor();
  std::shared_ptr<Figure> f = Figure::Constructor();
  std::vector<Shape*> made;
  for (const ShapeSpec& s : c.shapes) {
    std::vector<Point*> v;
    for (int i = 0; i < s.vertices; ++i) v.push_back(Pt(i, static_cast<double>(made.size())));
    made.push_back(Make(v, s.kind, s.classes));
    f->Shapes.addShape(made.back());
  }
  f->Auto = c.before;
  parent->AdapterAutos(f.get());
  EXPECT_EQ(f->Auto, c.expected);
  std::vector<Shape*> order;
  for (int i : c.order) order.push_back(made[static_cast<std::size_t>(i)]);
  EXPECT_EQ(ShapesOf(*f), order);
  // The receiver takes no part.
  EXPECT_EQ(parent->Auto, 0);
}

const ShapeSpec Seg{1, kSegment, 2};
const ShapeSpec FreeTri{4, kFreeTriangle, 3};
const ShapeSpec Quad{4, kQuad, 4};
const ShapeSpec Iso{3, kIsosceles, 3};
const ShapeSpec Trap{5, kTrapezoid, 4};
const ShapeSpec Regular{1, kRegular, 5};

INSTANTIATE_TEST_SUITE_P(
    Rules, FigureKindTest,
    ::testing::Values(
        KindCase{"Empty", {}, 7, 0, {}},
        KindCase{"OneShapeOwnKind", {{4, kFreeTriangle, 3}}, 0, 4, {0}},
        // A kind read from a file beyond every known one stays unknown.
        KindCase{"OneShapeOfAKindBeyondTheKnown", {{65536 + 3, kFreeTriangle, 3}}, 0, INT16_MAX, {0}},
        KindCase{"TwoIsoscelesUnchanged", {Iso, Iso}, 3, 3, {0, 1}},
        KindCase{"TwoTrapezoidsUnchanged", {Trap, Trap}, 5, 5, {0, 1}},
        KindCase{"TwoGeneral", {Quad, Quad}, 0, 4, {0, 1}},
        KindCase{"SegmentAndFreeTriangle", {Seg, FreeTri}, 0, 2, {0, 1}},
        KindCase{"FreeCircleAndParallelogram", {{1, kCircle, 2}, {2, kParallelogram, 4}}, 0, 2, {0, 1}},
        KindCase{"RegularAndFreeTriangle", {Regular, FreeTri}, 0, 1, {0, 1}},
        KindCase{"SegmentAndPerpendicular", {Seg, {6, kSegment, 2}}, 0, 6, {0, 1}},
        KindCase{"SegmentThenIsosceles", {Seg, Iso}, 0, 3, {1, 0}},
        KindCase{"SegmentAndTwoTrapezoids", {Seg, Trap, Trap}, 0, 5, {1, 0, 2}},
        KindCase{"QuadAndSegment", {Quad, Seg}, 0, 4, {0, 1}},
        KindCase{"QuadAndRegular", {Quad, Regular}, 0, 1, {0, 1}},
        KindCase{"QuadAndTrapezoidUnchanged", {Quad, Trap}, 2, 2, {0, 1}},
        KindCase{"ImageAndRegular", {{0, kQuad, 4}, Regular}, 0, 1, {0, 1}},
        KindCase{"ImageOfSegmentAndFreeTriangle", {{0, kSegment, 2}, FreeTri}, 0, 2, {1, 0}},
        // Lines alone of mixed kinds: the smallest kind other than standard.
        KindCase{"ImageOfSegmentAndSegment", {{0, kSegment, 2}, Seg}, 0, 1, {0, 1}},
        // A special kind by the smallest kind: the carrying shape comes first.
        KindCase{"QuadThenIsosceles", {Quad, Iso}, 0, 3, {1, 0}},
        KindCase{"ImageThenTrapezoid", {{0, kQuad, 4}, Trap}, 0, 5, {1, 0}},
        // A trapezoid kind that no trapezoid carries is updated as general.
        KindCase{"TrapezoidKindOnAQuad", {{5, kQuad, 4}}, 0, 4, {0}},
        KindCase{"SpecialKindOnAQuadThenIsosceles", {{3, kQuad, 4}, Iso}, 3, 3, {1, 0}},
        // A special kind that no special triangle or quadrilateral carries
        // stays special.
        KindCase{"SpecialKindOnAQuad", {{3, kQuad, 4}}, 0, 3, {0}},
        KindCase{"SpecialKindsWithoutSpecialShape", {{3, kQuad, 4}, {3, kQuad, 4}}, 3, 3, {0, 1}},
        KindCase{"QuadThenSpecialKindOnAQuad", {Quad, {3, kQuad, 4}}, 0, 3, {0, 1}}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return info.param.name; });

}  // namespace
