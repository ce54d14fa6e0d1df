// The shape factory: the table of families and forms, and building through
// the makers the shape classes register.
#include <gtest/gtest.h>

#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/ShapeFactory.h"
#include "support/FakeShapes.h"
#include "support/TestWorld.h"

namespace {

// One expected row: the two codes looked up, then what the table must answer for them. In the rows
// below, Kind is -1 for every class but Droite, whose forms answer 0, 1 or 2.
struct RowCase {
  std::int64_t fam, forme;
  const char* cls;
  std::int64_t given, vertices, kind;
};

class FactoryTableTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(FactoryTableTest, NamesTheClassAndCounts) {
  const RowCase& c = GetParam();
  const auto row = ShapeFactory::Row(c.fam, c.forme);
  // An ASSERT, because the checks below dereference row; the codes are printed so that a failure
  // names its case.
  ASSERT_TRUE(row) << c.fam << "," << c.forme;
  EXPECT_EQ(row->ClassName, c.cls);
  EXPECT_EQ(row->Given, c.given);
  EXPECT_EQ(row->Vertices, c.vertices);
  EXPECT_EQ(row->Kind, c.kind);
}

// The vertex count may depend on the form within one class: in family 4, form 0 gives a Polreg of
// 3 vertices and form 3 one of 6, and in family 6 forms 0 and 2 give a Polyqcq of 3 and 5. Given
// differs from Vertices where the class works out the rest: a Rect takes 3 points and has 4
// vertices.
INSTANTIATE_TEST_SUITE_P(
    Rows, FactoryTableTest,
    ::testing::Values(RowCase{0, 0, "Point", 0, 0, -1}, RowCase{0, 9, "Point", 0, 0, -1},
                      RowCase{1, 0, "Droite", 2, 2, 2}, RowCase{1, 1, "Droite", 2, 2, 2},
                      RowCase{1, 3, "Droite", 2, 2, 0}, RowCase{1, 4, "Droite", 2, 2, 0},
                      RowCase{1, 5, "Droite", 2, 2, 0}, RowCase{1, 6, "Droite", 2, 2, 1},
                      RowCase{1, 7, "Bande", 0, 0, -1}, RowCase{1, 8, "Secteur", 0, 0, -1},
                      RowCase{2, 0, "Triangle", 3, 3, -1}, RowCase{2, 1, "TriangIso", 3, 3, -1},
                      RowCase{2, 2, "Polreg", 2, 3, -1}, RowCase{2, 3, "TriangRect", 3, 3, -1},
                      RowCase{2, 4, "TriangRectIso", 2, 3, -1}, RowCase{3, 0, "Polyqcq", 4, 4, -1},
                      RowCase{3, 1, "Trap", 4, 4, -1}, RowCase{3, 2, "TrapRect", 3, 4, -1},
                      RowCase{3, 3, "TrapIso", 3, 4, -1}, RowCase{3, 4, "Parallelogram", 3, 4, -1},
                      RowCase{3, 5, "Rect", 3, 4, -1}, RowCase{3, 6, "Losange", 3, 4, -1},
                      RowCase{3, 7, "Polreg", 2, 4, -1}, RowCase{4, 0, "Polreg", 2, 3, -1},
                      RowCase{4, 3, "Polreg", 2, 6, -1}, RowCase{5, 0, "FreeCircle", 2, 2, -1},
                      RowCase{5, 1, "Arc", 3, 3, -1}, RowCase{6, 0, "Polyqcq", 3, 3, -1},
                      RowCase{6, 2, "Polyqcq", 5, 5, -1}));

TEST(FactoryTable, CodesOutsideTheTableNameNoClass) {
  // Both sides of the limits are tried: negative codes, a family past 6, and forms past the last
  // of a family, such as 9 where form 8 of family 1 still names Secteur. Family 4 is tried just
  // above kMaxForm.
  const std::pair<std::int64_t, std::int64_t> outside[] = {
      {-1, 0}, {7, 0}, {1, -1}, {1, -2}, {1, 9}, {2, -1}, {2, 5}, {3, 8},
      {4, -1}, {5, 2}, {5, 3}, {6, -3}, {4, ShapeFactory::kMaxForm + 1}};
  for (auto [fam, forme] : outside) EXPECT_FALSE(ShapeFactory::Row(fam, forme)) << fam << "," << forme;
}

class FactoryTest : public TestWorld {
protected:
  ObjectsList list;
};

TEST_F(FactoryTest, BuildsAPointAtTheOriginWithItsCodes) {
  // The list numbers on from the value set here, so the next shape takes 5.
  list.SetId(4);
  Shape* s = list.CreateShape(0, 3);
  auto* p = dynamic_cast<Point*>(s);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Bpt, BasicPoint(0, 0));
  EXPECT_EQ(p->id, 5);
  EXPECT_EQ(p->fam, 0);
  EXPECT_EQ(p->forme, 3);
  // Building does not list the shape: it has its identifier, its codes and its link back to the
  // list, while count() stays 0.
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(p->objects, &list);
}

TEST_F(FactoryTest, BuildsThroughTheRegisteredMakerOfTheRowsClass) {
  FactoryRow seen;
  // The maker copies the row it is handed, so the test can read what CreateShape looked up. It
  // sets no family or form itself; the values checked on the shape must come from outside the
  // maker.
  ShapeFactory::Register("Polreg", [&seen](ObjectsList& l, const FactoryRow& row) -> Shape* {
    seen = row;
    return l.make<fakes::Blob>();
  });
  list.SetId(4);
  Shape* s = list.CreateShape(4, 3);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->id, 5);
  EXPECT_EQ(s->fam, 4);
  EXPECT_EQ(s->forme, 3);
  EXPECT_EQ(seen.Vertices, 6);
  EXPECT_EQ(seen.Given, 2);
  // Another family whose row names the same class: the one registered maker serves both, and only
  // the row tells it 4 vertices instead of 6.
  EXPECT_EQ(list.CreateShape(3, 7)->id, 6);
  EXPECT_EQ(seen.Vertices, 4);
  EXPECT_EQ(list.count(), 0);
}

TEST_F(FactoryTest, AnswersNoneForUnregisteredClassesAndCodesOutsideTheTable) {
  // A null maker counts as none, so the codes 5, 0 answer null although the table has a row for
  // them.
  ShapeFactory::Register("FreeCircle", nullptr);
  EXPECT_EQ(list.CreateShape(5, 0), nullptr);
  EXPECT_EQ(list.CreateShape(9, 0), nullptr);
  EXPECT_EQ(list.CreateShape(1, 42), nullptr);
  // Nothing was built and no identifier was used up.
  EXPECT_TRUE(list.Store().empty());
  // A list's first identifier is 0, so getting it here shows that the three refused calls took
  // none.
  EXPECT_EQ(list.NewId(), 0);
  // A maker may itself answer null; CreateShape must pass that on before it writes codes into the
  // shape.
  ShapeFactory::Register("Arc", [](ObjectsList&, const FactoryRow&) -> Shape* { return nullptr; });
  EXPECT_EQ(list.CreateShape(5, 1), nullptr);
}

TEST_F(FactoryTest, ResetDropsRegisteredMakersButKeepsThePoint) {
  // A class no start-up registers.
  ShapeFactory::Register("Scratch", [](ObjectsList& l, const FactoryRow&) -> Shape* { return l.make<fakes::Blob>(); });
  // Checked first, so that the null answer after Reset is due to Reset and not to a registration
  // that never took.
  ASSERT_NE(ShapeFactory::Find("Scratch"), nullptr);
  ShapeFactory::Reset();
  EXPECT_EQ(ShapeFactory::Find("Scratch"), nullptr);
  EXPECT_NE(ShapeFactory::Find("Point"), nullptr);
}

// The kinds a shape keeps from its first question are those of its class,
// for every class the tools build.
TEST_F(FactoryTest, TheKindsAShapeKeepsAreThoseOfItsClass) {
  // Counts the shapes really built. Codes without a row and classes without a maker are skipped,
  // so without the bound at the end the loop could pass with nothing tested.
  std::int64_t built = 0;
  for (std::int64_t fam = 0; fam <= 6; ++fam)
    for (std::int64_t forme = 0; forme <= ShapeFactory::kMaxForm; ++forme) {
      if (!ShapeFactory::Row(fam, forme)) continue;
      Shape* s = list.CreateShape(fam, forme);
      if (!s) continue;
      ++built;
      SCOPED_TRACE(s->GetType());
      // The one question that covers two kinds: a shape is round when it is a Circle or a DSect.
      // The others each match a single kind.
      EXPECT_EQ(s->IsRoundKind(), s->IsKindOf(ShapeKind::Circle) || s->IsKindOf(ShapeKind::DSect));
      EXPECT_EQ(s->IsSupphomKind(), s->IsKindOf(ShapeKind::Supphom));
      EXPECT_EQ(s->IsTriangRectKind(), s->IsKindOf(ShapeKind::TriangRect));
      EXPECT_EQ(s->IsTriangIsoKind(), s->IsKindOf(ShapeKind::TriangIso));
      EXPECT_EQ(s->IsCircleKind(), s->IsKindOf(ShapeKind::Circle));
      EXPECT_EQ(s->IsArcKind(), s->IsKindOf(ShapeKind::Arc));
      EXPECT_EQ(s->IsLacetKind(), s->IsKindOf(ShapeKind::Lacet));
    }
  // Points, lines, polygons, circles and arcs at least.
  EXPECT_GT(built, 20);
}

}  // namespace

namespace {

// The constrained polygons, built bare from their rows and read from their
// elements by their tool codes.
class ConstrainedFactoryTest : public TestWorld {};

TEST_F(ConstrainedFactoryTest, EachRowBuildsItsClass) {
  const struct {
    std::int64_t fam, forme;
    ShapeKind kind;
    std::int64_t given, vertices, deformation;
  } rows[] = {
      {2, 1, ShapeKind::TriangIso, 3, 3, 3},     {2, 3, ShapeKind::TriangRect, 3, 3, 3},
      {2, 4, ShapeKind::TriangRectIso, 2, 3, 1}, {3, 1, ShapeKind::Trap, 4, 4, 5},
      {3, 2, ShapeKind::TrapRect, 3, 4, 5},      {3, 3, ShapeKind::TrapIso, 3, 4, 5},
      {3, 4, ShapeKind::Parallelogram, 3, 4, 2}, {3, 5, ShapeKind::Rect, 3, 4, 3},
      {3, 6, ShapeKind::Losange, 3, 4, 3},
  };
  ObjectsList list;
  for (const auto& r : rows) {
    SCOPED_TRACE(std::to_string(r.fam) + "," + std::to_string(r.forme));
    Shape* s = list.CreateShape(r.fam, r.forme);
    // Ends the whole test at the first class without a maker, since the checks that follow read
    // the shape.
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->IsKindOf(r.kind));
    EXPECT_EQ(s->fam, r.fam);
    EXPECT_EQ(s->forme, r.forme);
    // The counts come from the row and not from the points, of which a bare shape has none: a
    // TriangRectIso has ncpts 2 and npts 3 while Points is empty.
    EXPECT_EQ(s->ncpts, r.given);
    EXPECT_EQ(s->npts, r.vertices);
    EXPECT_EQ(s->Auto, r.deformation);
    EXPECT_TRUE(s->Points.empty());
    // The same codes must also lead to a reader: ReaderClass gives its name, and FindReader must
    // know that name.
    const auto reader = ShapeFactory::ReaderClass(r.fam, r.forme);
    ASSERT_TRUE(reader);
    EXPECT_TRUE(ShapeFactory::FindReader(*reader)) << *reader;
  }
}

}  // namespace
