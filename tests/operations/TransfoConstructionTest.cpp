// Defining a transformation: the candidates of each kind and item, the
// supports built from picked points with their sub-kinds, the records, and
// the undo and redo through the history.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "OperationMouse.h"
#include "TsfOperationFixtures.h"
#include "app/XmlNames.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "operations/AppliquerTsf.h"
#include "operations/Duplicate.h"
#include "operations/TransfoConstruction.h"
#include "shapes/Polyqcq.h"
#include "shapes/Supphom.h"
#include "shapes/Trap.h"
#include "shapes/Triangle.h"

namespace {

using K = Transformation::Kind;

// Lays out one shape of every sort the definitions tell apart, far enough apart that a probe point
// meets a single one. Tests make an operation with Op, ask GetShape what it would offer at a
// place, and feed picks to it; the results are then read from op->tsf, from the document's lists
// and from the last record. Moving a shape here can change what the probe coordinates in the tests
// below hit.
class TransfoConstructionTest : public TsfOperationWorld {
protected:
  void SetUp() override {
    TsfOperationWorld::SetUp();
    seg = Seg({-9, 9}, {-5, 9});
    // The third argument 0 makes this unlimited: its points are at y 3 and 4, yet the tests find
    // it at (-9.5, 0), three units below them.
    line = Seg({-9.5, 3}, {-9.5, 4}, 0);
    half = Seg({1, -1.5}, {-1, -1.5}, 1);
    // Sides are numbered from the first vertex: side 0 is the bottom at y 5, side 1 the right at x
    // 4, side 2 the top at y 9. So the probes (2, 5.05), (3.95, 7) and (2, 8.95), each 0.05
    // inside, mean sides 0, 1 and 2.
    square = Quad({{0, 5}, {4, 5}, {4, 9}, {0, 9}});
    general = Quad({{5, 5}, {9, 4}, {9, 9}, {6, 8}});
    trap = Support(3, 1, {{-9, 0}, {-5, 0}, {-6, 2}, {-8, 2}});
    para = Support(3, 4, {{1, -9}, {4, -9}, {5, -6}});
    // Side 1 runs from (-5, -9) to (-5, -5) and is an arc centred on its middle, (-5, -7), with
    // radius 2. It therefore reaches x -3 if it bulges outwards and x -7 if it bulges inwards. A
    // point just inside the polygon is then at x -3.05 or x -7.05, which is why several candidates
    // are tried below.
    hybrid = Chain({{-9, -9}, {-5, -9}, {-5, -5}, {-9, -5}}, {{1, {-5, -7}}});
    // A quarter of the circle of radius 2 around (6, -3), from (8, -3) to (6, -1), so its middle
    // lies at 45 degrees.
    arc = MakeArc({6, -3}, {8, -3}, {6, -1});
    circle = Support(5, 0, {{6, 1.5}, {7, 1.5}});
    point = Placed(Pt(0, -3));
    // A polygon is found from inside, near its side.  The arc side bulges
    // one way or the other with the chain's turn.
    for (BasicPoint p : {BasicPoint(-3.05, -7), BasicPoint(-6.95, -7), BasicPoint(-7.05, -7)})
      if (hybrid->PointOnSide(p) == 1 && hybrid->pInShape(p)) onArcSide = p;
    // The three Droite pointers are cast because a braced list in a range-for needs a single
    // element type, and the other pointers are Shape already.
    for (Shape* s : {static_cast<Shape*>(seg), static_cast<Shape*>(line), static_cast<Shape*>(half), square, general,
                     trap, para, hybrid, arc, circle}) {
      // Checked before the shape is placed. A fatal failure in SetUp also keeps the test body from
      // running, so no test works with a half-built figure.
      ASSERT_NE(s, nullptr);
      Placed(s);
    }
  }
  // The caller owns the operation while the document gets its bare address. The result has to be
  // kept as long as the document may use CurrentOperation, or CurrentOperation has to be cleared
  // first. A second call makes the newer operation the current one and leaves the older one alive
  // in its own variable.
  std::unique_ptr<TransfoConstruction> Op(std::int64_t type) {
    auto op = std::make_unique<TransfoConstruction>();
    op->Constructor(type);
    doc->CurrentOperation = op.get();
    return op;
  }
  Droite *seg = nullptr, *line = nullptr, *half = nullptr;
  Shape *square = nullptr, *general = nullptr, *trap = nullptr, *para = nullptr;
  Shape *hybrid = nullptr, *arc = nullptr, *circle = nullptr;
  Point* point = nullptr;
  // Stays at the origin when no candidate of SetUp fits, so a test that uses it first asserts that
  // it lies on side 1.
  BasicPoint onArcSide{0, 0};
};

TEST_F(TransfoConstructionTest, EachKindOffersItsShapesAtTheFirstItemWithTheSideMeant) {
  BasicPoint onArc(6 + 2 * std::cos(M_PI / 4), -3 + 2 * std::sin(M_PI / 4));
  // A point computed to lie exactly on the curve can miss by rounding, so a radius of 1.95 instead
  // of 2 is the second attempt.
  if (!arc->pInShape(onArc)) onArc = BasicPoint(6 + 1.95 * std::cos(M_PI / 4), -3 + 1.95 * std::sin(M_PI / 4));
  ASSERT_TRUE(arc->pInShape(onArc));
  ASSERT_EQ(hybrid->PointOnSide(onArcSide), 1);
  // Each row gives the kind, the place probed, the shape expected there and its side. A null shape
  // means that nothing is offered, and the side in such a row is a filler. Side -1 stands for a
  // shape taken whole, as with the trapezoid of a homothety, where a translation or symmetry names
  // one side.
  const std::vector<std::tuple<const char*, std::int64_t, BasicPoint, Shape*, std::int64_t>> cases = {
      {"translation: a segment", K::Translation, {-7, 9}, seg, 0},
      {"translation: a line is not", K::Translation, {-9.5, 0}, nullptr, 0},
      {"translation: a half-line is not", K::Translation, {0, -1.5}, nullptr, 0},
      {"translation: a polygon's straight side", K::Translation, {3.95, 7}, square, 1},
      {"translation: an arc side is not", K::Translation, onArcSide, nullptr, 0},
      {"translation: a straight side of a hybrid", K::Translation, {-7, -8.95}, hybrid, 0},
      {"translation: a circle is not", K::Translation, {6, 2.5}, nullptr, 0},
      {"translation: a point", K::Translation, {0, -3}, point, 0},
      {"rotation: an arc", K::Rotation, onArc, arc, 0},
      {"rotation: an arc side", K::Rotation, onArcSide, hybrid, 1},
      {"rotation: a straight side is not", K::Rotation, {-7, -8.95}, nullptr, 0},
      {"rotation: a segment is not", K::Rotation, {-7, 9}, nullptr, 0},
      {"rotation: a point is not", K::Rotation, {0, -3}, nullptr, 0},
      {"half-turn: a point", K::HalfTurn, {0, -3}, point, 0},
      {"quarter-turn: a segment is not", K::QuarterLeft, {-7, 9}, nullptr, 0},
      {"symmetry: a segment", K::AxialSymmetry, {-7, 9}, seg, 0},
      {"symmetry: a line", K::AxialSymmetry, {-9.5, 0}, line, 0},
      {"symmetry: a half-line", K::AxialSymmetry, {0, -1.5}, half, 0},
      {"symmetry: a polygon's side", K::AxialSymmetry, {2, 8.95}, square, 2},
      {"symmetry: a circle is not", K::AxialSymmetry, {6, 2.5}, nullptr, 0},
      {"symmetry: an arc is not", K::AxialSymmetry, onArc, nullptr, 0},
      {"symmetry: a point is not", K::AxialSymmetry, {0, -3}, nullptr, 0},
      {"homothety: a trapezoid", K::Homothety, {-7, 0.05}, trap, -1},
      {"homothety: a parallelogram is not", K::Homothety, {2.5, -8.95}, nullptr, 0},
      {"homothety: a quadrilateral is not", K::Homothety, {2, 5.05}, nullptr, 0},
      {"homothety: a point", K::Homothety, {0, -3}, point, -1},
      {"similarity: a quadrilateral", K::Similarity, {2, 5.05}, square, -1},
      {"similarity: a trapezoid", K::Similarity, {-7, 0.05}, trap, -1},
      {"displacement: a segment is not", K::Displacement, {-7, 9}, nullptr, 0},
      {"stretch: a general quadrilateral", K::Stretch, {7, 4.55}, general, -1},
      {"stretch: a square, sides 0 and 2 parallel, is not", K::Stretch, {2, 5.05}, nullptr, 0},
      {"stretch: a parallelogram is not", K::Stretch, {2.5, -8.95}, nullptr, 0},
      {"shear: a trapezoid", K::Shear, {-7, 0.05}, trap, -1},
      {"shear: a parallelogram", K::Shear, {2.5, -8.95}, para, -1},
      {"shear: a general quadrilateral is not", K::Shear, {7, 4.55}, nullptr, 0},
  };
  for (const auto& [what, type, at, expected, side] : cases) {
    SCOPED_TRACE(what);
    // A new operation for each row, so that GetShape answers for the first item and nothing picked
    // earlier plays a part.
    auto op = Op(type);
    Shape* got = op->GetShape(at);
    EXPECT_EQ(got, expected);
    if (got && expected) {
      EXPECT_EQ(got->side, side);
    }
  }
}

TEST_F(TransfoConstructionTest, ASideThatCarriesTheKindAlreadyIsNotOfferedAgain) {
  // One side gets a translation and another a symmetry, which shows that the exclusion goes by
  // side and kind together: side 2 is refused to a new translation but still offered to a
  // symmetry, and a shape that carries a transformation is not shut out as a whole.
  On(square, K::Translation, 2);
  On(square, K::AxialSymmetry, 1);
  auto tr = Op(K::Translation);
  EXPECT_EQ(tr->GetShape({2, 8.95}), nullptr);
  EXPECT_EQ(tr->GetShape({2, 5.05}), square);
  // GetShape leaves the side it found on the shape itself, so this must be read before another
  // lookup changes it.
  EXPECT_EQ(square->side, 0);
  auto sy = Op(K::AxialSymmetry);
  EXPECT_EQ(sy->GetShape({3.95, 7}), nullptr);
  EXPECT_EQ(sy->GetShape({2, 8.95}), square);
}

TEST_F(TransfoConstructionTest, TheLaterItemsOfferPointsButNotThoseAlreadyPicked) {
  Point* a = Pt(-2, -1);
  Point* b = Pt(0, -1);
  Point* c = Pt(-2, 0);
  Point* d = Pt(1, 0);
  // Slightly off the parallel on purpose. The first two points give the vector (2, 0) and c to e
  // gives (6, 0.01), so the cross product is 0.02, above the 0.01 allowed. For d the vector is (3,
  // 0) and the product is 0.
  Point* e = Pt(4, 0.01);
  Point* f = Pt(1, 2);
  for (Point* p : {a, b, c, d, e, f}) Placed(p);
  auto op = Op(K::Homothety);
  Pick(*op, a);
  ASSERT_EQ(op->CurrentItemToSet, 2);
  EXPECT_EQ(op->GetShape(a->Bpt), nullptr) << "the first point again";
  EXPECT_EQ(op->GetShape(b->Bpt), b);
  Pick(*op, b);
  EXPECT_EQ(op->GetShape(a->Bpt), a) << "the third item may be the first point";
  // The third pick is away from the line of the first two and repeats neither, so the homothety
  // goes on to a fourth item instead of ending here.
  Pick(*op, c);
  ASSERT_EQ(op->CurrentItemToSet, 4);
  for (Point* p : {a, b, c}) EXPECT_EQ(op->GetShape(p->Bpt), nullptr);
  // On the parallel to the first two through the third, within 0.01 of
  // the cross product.
  EXPECT_EQ(op->GetShape(d->Bpt), d);
  EXPECT_EQ(op->GetShape(e->Bpt), nullptr);

  // The second point of a translation is its support's side 0, as the
  // side lookup of shapes reads it from the operation.
  auto tr = Op(K::Translation);
  Pick(*tr, a);
  ASSERT_EQ(tr->GetShape(b->Bpt), b);
  // The lookup depends on tr being the document's current operation, which Op made it. The
  // candidate for the second item answers 0, while the point already picked as the first answers
  // -1.
  EXPECT_EQ(b->oldGetIndexSide(), 0);
  EXPECT_EQ(a->oldGetIndexSide(), -1);

  // A stretch never takes a fourth point making sides 0 and 2 parallel.
  auto st = Op(K::Stretch);
  Pick(*st, a);
  Pick(*st, b);
  Pick(*st, c);
  EXPECT_EQ(st->GetShape(d->Bpt), nullptr);
  // From c to f the vector is (3, 2), whose cross product with (2, 0) is 4, so sides 0 and 2 are
  // clearly not parallel and the point is allowed.
  EXPECT_EQ(st->GetShape(f->Bpt), f);
}

// One definition made purely of point picks, with the support it must build. The order of the
// picks and the order of the support's vertices are given apart because they differ when four
// points are picked.
struct PointsCase {
  const char* what;
  std::int64_t type;
  std::vector<int> picks;  // indices into the points
  ShapeKind support;
  std::vector<int> vertices;  // the support's, by the same indices
  std::int64_t recorded;      // the kind the transformation and the record take
  // Compared with the record's Index when the support is a Lacet; for other supports this value is
  // not read.
  std::int64_t side;
};

class SupportFromPoints : public TransfoConstructionTest, public testing::WithParamInterface<PointsCase> {};

// Clicks through a row's points one by one and then checks the same definition in four places: the
// operation, the support, the document's lists and the record.
TEST_P(SupportFromPoints, TheClicksBuildTheSupportAndTheSubKind) {
  const PointsCase& c = GetParam();
  // Points 0, 1 and 3 share the line y -3, which gives the aligned homothety its case. Points 2
  // and 4 lie above that line and serve as the second pair.
  std::vector<Point*> pts = {Pt(-3, -3), Pt(-1, -3), Pt(-2, -1), Pt(-1.5, -3), Pt(-3, -1.5)};
  for (Point* p : pts) Placed(p);
  auto op = Op(c.type);
  for (std::size_t i = 0; i < c.picks.size(); ++i) {
    // The item counter starts at 1 and goes up by one with each accepted pick, so a refused pick
    // shows up here at the next turn of the loop.
    EXPECT_EQ(op->CurrentItemToSet, static_cast<std::int64_t>(i) + 1);
    Pick(*op, pts[static_cast<std::size_t>(c.picks[i])]);
  }
  // The definition is over: back at the first item with its base kind.
  EXPECT_EQ(op->CurrentItemToSet, 1);
  EXPECT_EQ(op->type, c.type);
  EXPECT_EQ(op->fp, nullptr);
  EXPECT_EQ(op->ori, 1);
  // The finished transformation stays reachable through tsf although the picks are already cleared
  // for the next definition; the checks below start from it.
  ASSERT_NE(op->tsf, nullptr);
  Shape* s = op->tsf->supp;
  ASSERT_NE(s, nullptr);
  EXPECT_GE(doc->TheObjects.GetPosition(s), 0);
  EXPECT_TRUE(s->IsKindOf(c.support));
  std::vector<Point*> want;
  for (int v : c.vertices) want.push_back(pts[static_cast<std::size_t>(v)]);
  // Compares as many leading points as the row names, so a support may hold further ones after
  // them. It must hold at least that many, or the range would run past its end.
  EXPECT_EQ(std::vector<Point*>(s->Points.begin(), s->Points.begin() + static_cast<long>(want.size())), want);
  EXPECT_EQ(op->tsf->type, c.recorded);
  // The support is new, so its first transformation takes place 0, the same place the record must
  // give as NumTSF.
  EXPECT_EQ(s->tsfi()->GetPosition(op->tsf.get()), 0);
  EXPECT_GE(doc->TheTransfos.GetPosition(op->tsf.get()), 0);
  const XmlElement r = LastOwn();
  EXPECT_EQ(r.Name(), "Transformation");
  EXPECT_EQ(r.GetAttribute("TsfType"), std::to_string(c.recorded));
  // Every support built from points is named so, whichever pick built it.
  EXPECT_EQ(r.GetAttribute("NewSupp"), "1");
  EXPECT_EQ(r.GetAttribute("Index"), s->IsKindOf(ShapeKind::Lacet) ? std::to_string(c.side) : "");
  EXPECT_EQ(r.GetAttribute("NumTSF"), "0");
}

// Four picks are two pairs, a point and its image twice over. Picks 0, 1, 4, 2 therefore give the
// vertices 0, 1, 2, 4: the third pick becomes the last vertex and the outline goes round without
// crossing. Repeating a point chooses the sub-kind: the same triangle 0, 1, 2 is recorded as 81
// when the third pick is the first point and as 82 when it is the second, while four different
// points give 8.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SupportFromPoints,
    testing::Values(PointsCase{"TranslationSegment", K::Translation, {0, 1}, ShapeKind::Droite, {0, 1}, 1, 0},
                    PointsCase{"HomothetyAligned", K::Homothety, {0, 1, 3}, ShapeKind::Supphom, {0, 1, 3}, 71, 0},
                    PointsCase{"HomothetyThirdIsSecond", K::Homothety, {0, 1, 1}, ShapeKind::Supphom, {0, 1, 1}, 71, 0},
                    PointsCase{"HomothetyThirdIsFirst", K::Homothety, {0, 1, 0, 2}, ShapeKind::Supphom, {0, 1, 2}, 71, 0},
                    PointsCase{"HomothetyFourPoints", K::Homothety, {0, 1, 4, 2}, ShapeKind::Polyqcq, {0, 1, 2, 4}, 72, -1},
                    PointsCase{"SimilarityThirdIsFirst", K::Similarity, {0, 1, 0, 2}, ShapeKind::Triangle, {0, 1, 2}, 81, 0},
                    PointsCase{"SimilarityThirdIsSecond", K::Similarity, {0, 1, 1, 2}, ShapeKind::Triangle, {0, 1, 2}, 82, 0},
                    PointsCase{"SimilarityFourPoints", K::Similarity, {0, 1, 4, 2}, ShapeKind::Polyqcq, {0, 1, 2, 4}, 8, 0},
                    PointsCase{"Stretch", K::Stretch, {0, 1, 4, 2}, ShapeKind::Polyqcq, {0, 1, 2, 4}, 9, 0},
                    PointsCase{"Displacement", K::Displacement, {0, 1, 4, 2}, ShapeKind::Polyqcq, {0, 1, 2, 4}, 10, 0},
                    PointsCase{"Shear", K::Shear, {0, 1, 4, 2}, ShapeKind::Trap, {0, 1, 2, 4}, 11, 0}),
    [](const testing::TestParamInfo<PointsCase>& i) { return std::string(i.param.what); });

TEST_F(TransfoConstructionTest, FourthPointsAreMovedOntoTheirLinesAndBadPicksRefused) {
  Point* a = Pt(-3, -3);
  Point* b = Pt(-1, -3);
  Point* c = Pt(-2, -1);
  Point* d = Pt(-1.5, -2.5);
  for (Point* p : {a, b, c, d}) Placed(p);
  // A homothety whose third pick is the first: the fourth goes onto the
  // line of the first two.
  auto h = Op(K::Homothety);
  for (Point* p : {a, b, a, d}) Pick(*h, p);
  // The line of a and b is y -3, so the point picked at (-1.5, -2.5) goes down by 0.5 and keeps
  // its x.
  ExpectAt(d->Bpt, {-1.5, -3});
  // A shear: onto the parallel to the first two through the third.
  d->MoveTo(BasicPoint(-1.5, -2.5));
  auto s = Op(K::Shear);
  for (Point* p : {a, b, c, d}) Pick(*s, p);
  // The parallel passes through c at y -1, so from the same starting place the point now goes up
  // by 1.5.
  ExpectAt(d->Bpt, {-1.5, -1});
  // A fourth point held on a segment, off the line, is refused and keeps
  // its place on the segment.
  Point* held = Placed(Pt(-7, 9));
  held->PutOn(seg);
  held->Mobility();
  auto off = Op(K::Homothety);
  for (Point* p : {a, b, a, held}) Pick(*off, p);
  // A refusal leaves the operation waiting for the same item with its slot empty, so another point
  // can still be picked.
  EXPECT_EQ(off->CurrentItemToSet, 4);
  EXPECT_EQ(off->qp, nullptr);
  ExpectAt(held->Bpt, {-7, 9});

  // The first point again as the second is refused; so is a fourth point
  // of a similarity that repeats one outside the triangles, and a
  // displacement without two pairs.
  auto sim = Op(K::Similarity);
  Pick(*sim, a);
  Pick(*sim, a);
  EXPECT_EQ(sim->CurrentItemToSet, 2);
  EXPECT_EQ(sim->sp, nullptr);
  // The refused pick did not spoil the definition: b is accepted as the second point and the
  // counter moves on from 2.
  Pick(*sim, b);
  Pick(*sim, c);
  Pick(*sim, a);
  EXPECT_EQ(sim->CurrentItemToSet, 4);
  EXPECT_EQ(sim->qp, nullptr);
  auto dep = Op(K::Displacement);
  // The second pair would be c and c, with no length to set against the distance from a to b, so
  // the last pick is refused and no transformation is made.
  for (Point* p : {a, b, c, c}) Pick(*dep, p);
  EXPECT_EQ(dep->CurrentItemToSet, 4);
  EXPECT_EQ(dep->tsf, nullptr);
}

TEST_F(TransfoConstructionTest, AShapePickedWholeEndsTheDefinitionAndAPointSupportIsMarked) {
  auto tr = Op(K::Translation);
  ASSERT_EQ(tr->GetShape({-7, 9}), seg);
  Pick(*tr, seg);
  ASSERT_NE(tr->tsf, nullptr);
  EXPECT_EQ(tr->tsf->supp, seg);
  EXPECT_EQ(LastOwn().GetAttribute("NewSupp"), "");
  auto ht = Op(K::HalfTurn);
  ASSERT_EQ(ht->GetShape(point->Bpt), point);
  Pick(*ht, point);
  // Carrying a transformation shows on a point as a border width of 2.5. The undo tests further
  // down rely on this value.
  EXPECT_EQ(point->Borderwidth, 2.5);
  ASSERT_NE(ht->tsf, nullptr);
  EXPECT_EQ(ht->tsf->supp, point);
  // A side of a polygon: the record names it.
  auto sy = Op(K::AxialSymmetry);
  // The lookup has to come before the pick: it leaves side 1 on the square, and that side then
  // appears as the transformation's index and in the record.
  ASSERT_EQ(sy->GetShape({3.95, 7}), square);
  Pick(*sy, square);
  EXPECT_EQ(sy->tsf->index, 1);
  EXPECT_EQ(LastOwn().GetAttribute("Index"), "1");
}

TEST_F(TransfoConstructionTest, NamesAndItemCountsOfTheKinds) {
  // Pairs of a kind and the number of items it asks for, from a single pick up to four; kind 12
  // asks for none.
  const std::vector<std::pair<std::int64_t, std::int64_t>> items = {{1, 2}, {4, 1}, {6, 1}, {9, 4}, {11, 4}, {12, 0}};
  for (auto [type, n] : items) {
    auto op = Op(type);
    EXPECT_EQ(op->NumberOfItemsToSelect, n) << type;
    EXPECT_EQ(op->OpId, 17);
    EXPECT_EQ(op->ori, 1);
  }
  auto op = Op(1);
  EXPECT_EQ(op->GetType(11), "");
  EXPECT_EQ(op->GetType(71), "");
  // Both sub-kinds of a similarity that chain on a shared point go by the one name of the
  // similarity in the dictionary.
  EXPECT_EQ(op->GetType(81), Dictionnaires::Lookup("Similitude"));
  EXPECT_EQ(op->GetType(82), Dictionnaires::Lookup("Similitude"));
}

// --- Undo and redo through the history.

struct HistoryCase {
  const char* what;
  // The kind the operation is started with; the transformation recorded may be a sub-kind of it.
  std::int64_t type;
  // Indices into the points, the square's first vertex being 4; none: the
  // square's side 1.
  std::vector<int> picks;
  // The point the definition moves onto its line, with where it was picked.
  int moved = -1;
  // Read when moved is not negative, so rows without a moved point leave it at the origin.
  BasicPoint pickedAt{0, 0};
};

// Carries out one whole definition and keeps the written document from just before and just after
// it. The history tests compare those two texts with what undo and redo produce, which covers the
// whole document without checking shapes one by one.
class DefinitionWorld : public TransfoConstructionTest {
protected:
  // Returns nothing because gtest's fatal assertions need a void function; the results are handed
  // over in before, after and movedId.
  void Define(const HistoryCase& c) {
    std::vector<Point*> pts = {Pt(-3, -3), Pt(-1, -3), Pt(-2, -1), Pt(-3, -1.6)};
    for (Point* p : pts) Placed(p);
    Placed(square);
    pts.push_back(square->Points[0]);
    // Runs ahead of the first snapshot, so whatever it does to the figure belongs to both texts
    // and has to survive the undo of the definition.
    if (first) first();
    before = Written();
    auto op = Op(c.type);
    if (c.picks.empty()) {
      ASSERT_EQ(op->GetShape({3.95, 7}), square);
      Pick(*op, square);
    }
    for (int i : c.picks) Pick(*op, pts[static_cast<std::size_t>(i)]);
    ASSERT_NE(op->tsf, nullptr);
    // The identifier is kept and not the pointer, since undo and redo read figures back as new
    // objects.
    if (c.moved >= 0) movedId = pts[static_cast<std::size_t>(c.moved)]->id;
    // The operation ends with this function, so the document must let go of its address before
    // undo or redo are called.
    doc->CurrentOperation = nullptr;
    after = Written();
    // Without a difference between the two texts, the later comparisons would succeed even if undo
    // and redo did nothing.
    ASSERT_NE(before, after);
  }
  std::string before, after;
  std::int64_t movedId = 0;
  // Done to the figure before the definition, recorded before it.
  std::function<void()> first;
};

class DefinitionHistory : public DefinitionWorld, public testing::WithParamInterface<HistoryCase> {};

TEST_P(DefinitionHistory, UndoAndRedoGiveBackTheWrittenDocument) {
  const HistoryCase& c = GetParam();
  Define(c);
  EXPECT_EQ(LastRecord().GetAttribute("OpId"), "17");
  Shape* supp = doc->TheTransfos.item(0)->supp;
  // Identifiers and places are copied out now, because the support and its points may be other
  // objects once the undo has run.
  const std::int64_t id = supp->id;
  std::vector<std::int64_t> vertices;
  std::vector<BasicPoint> at;
  for (Point* p : supp->Points) {
    vertices.push_back(p->id);
    at.push_back(p->Bpt);
  }
  doc->UndoLastOperation();
  EXPECT_EQ(doc->TheTransfos.count(), 0);
  // A built support's points back in their own figures, places and planes,
  // with their identifiers; a moved fourth point where it was picked.
  EXPECT_EQ(Written(), before) << "undone";
  if (!c.picks.empty()) {
    EXPECT_EQ(list().GetShape(id), nullptr);
    for (std::int64_t v : vertices) EXPECT_NE(list().GetShape(v), nullptr) << v;
  }
  if (c.moved >= 0) {
    ASSERT_NE(list().GetShape(movedId), nullptr);
    ExpectAt(static_cast<Point*>(list().GetShape(movedId))->Bpt, c.pickedAt);
  }
  doc->RedoLastOperation();
  Shape* again = list().GetShape(id);
  ASSERT_NE(again, nullptr);
  ASSERT_EQ(doc->TheTransfos.count(), 1);
  EXPECT_EQ(doc->TheTransfos.item(0)->supp, again);
  // A redo that added the transformation to the support twice would show here as a count of 2.
  EXPECT_EQ(again->tsfi()->count(), 1);
  for (std::size_t i = 0; i < at.size(); ++i) ExpectAt(again->Points[i]->Bpt, at[i]);
  EXPECT_EQ(Written(), after) << "redone";
  // The second round works on what the redo left behind, so it fails if the redone step can be
  // shown but no longer taken back.
  doc->UndoLastOperation();
  EXPECT_EQ(doc->TheTransfos.count(), 0);
  EXPECT_EQ(Written(), before) << "undone again";
  if (!c.picks.empty()) {
    EXPECT_EQ(list().GetShape(id), nullptr);
  }
  doc->RedoLastOperation();
  EXPECT_EQ(Written(), after) << "redone again";
}

// Two rows have a point that moves. The homothety puts point 2 from (-2, -1) onto the line y -3,
// at (-2, -3). The shear puts point 3 from (-3, -1.6) onto the parallel y -1 through its third
// pick, at (-3, -1).
INSTANTIATE_TEST_SUITE_P(
    Supports, DefinitionHistory,
    testing::Values(HistoryCase{"SymmetryOnASide", K::AxialSymmetry, {}},
                    HistoryCase{"TranslationSegment", K::Translation, {0, 1}},
                    HistoryCase{"HomothetyOnThreePoints", K::Homothety, {0, 1, 1}},
                    HistoryCase{"HomothetyFourPoints", K::Homothety, {0, 1, 2, 3}},
                    HistoryCase{"HomothetyFourthMoved", K::Homothety, {0, 1, 0, 2}, 2, {-2, -1}},
                    HistoryCase{"SimilarityQuadrilateral", K::Similarity, {0, 1, 2, 3}},
                    HistoryCase{"SimilarityOfCentre", K::Similarity, {0, 1, 0, 2}},
                    HistoryCase{"SimilarityChained", K::Similarity, {0, 1, 1, 2}},
                    HistoryCase{"Stretch", K::Stretch, {0, 1, 2, 3}},
                    HistoryCase{"Displacement", K::Displacement, {0, 1, 2, 3}},
                    HistoryCase{"Shear", K::Shear, {0, 1, 2, 3}, 3, {-3, -1.6}},
                    // The square's figure joins the support's and comes back
                    // apart, the square with it.
                    HistoryCase{"SimilarityOnAVertexOfTheSquare", K::Similarity, {4, 0, 1, 2}}),
    [](const testing::TestParamInfo<HistoryCase>& i) { return std::string(i.param.what); });

// Calls RedoOperation directly on the last record, without an undo before it, so the redo meets a
// document in which the support already exists.
TEST_F(DefinitionWorld, ARedoWhoseBuiltSupportIsStillThereUsesItAndBuildsNoSecond) {
  Define(HistoryCase{"SimilarityQuadrilateral", K::Similarity, {0, 1, 2, 3}});
  ASSERT_EQ(LastOwn().GetAttribute("NewSupp"), "1");
  const XmlElement entry = LastRecord();
  Shape* supp = doc->TheTransfos.item(0)->supp;
  const std::int64_t shapes = list().count();
  for (bool carries : {true, false}) {
    SCOPED_TRACE(carries ? "carrying its transformation" : "without it");
    if (!carries) {
      // The second pass takes the transformation out of both lists that hold it, the document's
      // and the support's. The redo must then put back exactly one on the same support.
      Transformation* t = supp->tsfi()->item(0);
      doc->TheTransfos.RemoveObject(t);
      supp->EditRare().tsfi.edit().RemoveObject(t);
    }
    testworld::Headless().ClearRecords();
    // The operation is started with kind 0, so the kind of the restored transformation has to come
    // from the record. It is a temporary that is gone at the end of this statement, hence the
    // clearing of CurrentOperation on the next line.
    Op(0)->RedoOperation(entry);
    doc->CurrentOperation = nullptr;
    EXPECT_TRUE(testworld::Headless().Messages().empty());
    EXPECT_EQ(list().count(), shapes);
    ASSERT_EQ(doc->TheTransfos.count(), 1);
    EXPECT_EQ(doc->TheTransfos.item(0)->supp, supp);
    EXPECT_EQ(supp->tsfi()->count(), 1);
    EXPECT_EQ(Written(), after);
  }
}

// A vertex of the square carries a half turn with an image outside the
// square's figure: the definition's undo and redo read that vertex again,
// and the image follows the half turn of the vertex read, so that the
// application's own undo still takes it away.
TEST_F(DefinitionWorld, AnImageOfAVertexReadAgainFollowsItsTransformation) {
  std::vector<Point*> pts = {Pt(-3, -3), Pt(-1, -3), Pt(-2, -1)};
  for (Point* p : pts) Placed(p);
  // The half turn about the vertex at (0, 5) sends this point to (2, 7).
  Point* source = Placed(Pt(-2, 3));
  Point* centre = square->Points[0];
  const std::int64_t centreId = centre->id;
  auto ht = Op(K::HalfTurn);
  ht->MouseMove(centre->Bpt);
  ASSERT_EQ(ht->CurrentHighlightedShape, centre);
  ht->MouseDown(centre->Bpt);
  doc->CurrentOperation = nullptr;
  // Taken with the half turn defined but no image made yet: the state that undoing the application
  // must return to.
  const std::string unapplied = Written();
  auto apply = Operation::Make<AppliquerTsf>();
  doc->CurrentOperation = apply.get();
  apply->MouseMove(centre->Bpt);
  // The click is at the origin, away from the vertex at (0, 5); reaching item 2 shows that it
  // takes the shape found by the move before it.
  apply->MouseDown(BasicPoint(0, 0));
  ASSERT_EQ(apply->CurrentItemToSet, 2);
  Pick(*apply, source);
  doc->CurrentOperation = nullptr;
  const std::string applied = Written();
  ASSERT_NE(applied, unapplied);
  auto sim = Op(K::Similarity);
  for (Point* p : {centre, pts[0], pts[1], pts[2]}) Pick(*sim, p);
  ASSERT_NE(sim->tsf, nullptr);
  doc->CurrentOperation = nullptr;
  // Each pass starts with both the application and the similarity done; the two redos at the end
  // of the loop restore that. The second pass sends the vertex through one more redo and undo
  // before the same checks.
  for (const bool redone : {false, true}) {
    SCOPED_TRACE(redone ? "undone, redone and undone" : "undone");
    doc->UndoLastOperation();
    if (redone) {
      doc->RedoLastOperation();
      doc->UndoLastOperation();
    }
    ASSERT_EQ(Written(), applied);
    // Looked up again by identifier, because centre still points to the vertex as it was before
    // the undo.
    auto* read = dynamic_cast<Point*>(list().GetShape(centreId));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->tsfi()->count(), 1);
    const Transformation* t = read->tsfi()->item(0);
    ASSERT_EQ(t->Constructedshapes.size(), 1u);
    const Shape* image = t->Constructedshapes[0];
    ASSERT_TRUE(image->ConstructedBy);
    // The link is needed in both directions: the transformation lists the image, and the image's
    // construction names this very transformation and not the one replaced.
    EXPECT_EQ(image->ConstructedBy->TransformationAt(0), t);
    testworld::Headless().ClearRecords();
    doc->UndoLastOperation();
    EXPECT_TRUE(testworld::Headless().Messages().empty());
    EXPECT_EQ(Written(), unapplied);
    doc->RedoLastOperation();
    doc->RedoLastOperation();
  }
}

TEST_F(DefinitionWorld, ARecordWithoutThePointsFiguresUndoesKeepingEveryPointAndRedoesAsDone) {
  // Written so before the definition named the picked points' figures.
  Define(HistoryCase{"Shear", K::Shear, {0, 1, 2, 3}, 3, {-3, -1.6}});
  // This element stands for the node in the history itself, so emptying it changes what the undo
  // will read.
  XmlElement deleted = LastRecord().FirstElement("Deleted_Figures").FirstElement(XmlName("Objects"));
  ASSERT_FALSE(deleted.IsNull());
  while (deleted.ChildCount() > 0) deleted.RemoveChild(deleted.Child(0));
  Shape* supp = doc->TheTransfos.item(0)->supp;
  const std::int64_t id = supp->id;
  std::vector<std::int64_t> vertices;
  for (Point* p : supp->Points) vertices.push_back(p->id);
  doc->UndoLastOperation();
  EXPECT_EQ(doc->TheTransfos.count(), 0);
  EXPECT_EQ(list().GetShape(id), nullptr);
  for (std::int64_t v : vertices) {
    auto* p = dynamic_cast<Point*>(list().GetShape(v));
    ASSERT_NE(p, nullptr) << v;
    EXPECT_GE(list().GetPosition(p), 0) << v;
  }
  auto* moved = dynamic_cast<Point*>(list().GetShape(movedId));
  ASSERT_NE(moved, nullptr);
  ExpectAt(moved->Bpt, {-3, -1.6});
  doc->RedoLastOperation();
  EXPECT_EQ(Written(), after);
}

TEST_F(DefinitionWorld, ImagesByAMapOfAPickedShapesFigureFollowItThroughUndoAndRedo) {
  // The square carries a symmetry with an image of another shape; picking
  // its vertex joins the square's figure, which the undo and the redo read
  // back as new shapes with new transformations.
  Transformation* symmetry = On(square, K::AxialSymmetry);
  Shape* image = ImageOf(symmetry, general);
  ASSERT_NE(image, nullptr);
  // Both identifiers are saved before the definition, since the pointers must not be used after
  // the undo.
  const std::int64_t squareId = square->id, imageId = image->id;
  Define(HistoryCase{"SimilarityOnAVertexOfTheSquare", K::Similarity, {4, 0, 1, 2}});
  // Looks both shapes up afresh on every call, then checks that the image and each of its vertices
  // name the transformation now on the square.
  const auto linked = [&] {
    Shape* s = list().GetShape(squareId);
    Shape* i = list().GetShape(imageId);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(i, nullptr);
    ASSERT_TRUE(s->tsfi() && s->tsfi()->count() > 0);
    Transformation* t = s->tsfi()->item(0);
    EXPECT_EQ(i->ConstructedBy->TransformationAt(0), t);
    for (Point* v : i->Childs) EXPECT_EQ(v->ConstructedBy->TransformationAt(0), t) << v->id;
    // Listed there, the image follows the square when it moves.
    EXPECT_NE(std::find(t->Constructedshapes.begin(), t->Constructedshapes.end(), i), t->Constructedshapes.end());
  };
  // Ends in the undone state, so the links are checked there first and once more after the redo
  // that follows.
  UndoRedoUndo(before, after);
  linked();
  doc->RedoLastOperation();
  EXPECT_EQ(Written(), after) << "redone again";
  linked();
}

TEST_F(DefinitionWorld, ACopyOfAShapeTheSupportJoinsStaysBuiltOnItThroughTheUndoAndRedo) {
  // The undo and the redo read the square and its vertices back: its copy
  // is built on the square read back, and so are the copy's vertices on
  // its vertices, or the copy would follow a square gone from the document.
  std::int64_t squareId = 0, copyId = 0;
  // Define runs this before its first snapshot, so the copy is part of both texts. The operation
  // lives only inside this function, and the document's pointer to it is cleared before the end.
  first = [&] {
    squareId = square->id;
    Duplicate op;
    op.Constructor();
    doc->CurrentOperation = &op;
    // The drag starts inside the square and goes 10 down, which puts the copy between y -5 and y
    // -1, clear of the original.
    DragOp(op, {2, 7}, {2, -3});
    doc->CurrentOperation = nullptr;
    for (Shape* c : square->ConstructedShapes)
      if (c && c->ConstructedBy && c->ConstructedBy->Oper == ConstructionCode::Duplicate) copyId = c->id;
  };
  Define(HistoryCase{"SimilarityOnAVertexOfTheSquare", K::Similarity, {4, 0, 1, 2}});
  ASSERT_NE(copyId, 0);
  // Checks the link from both ends: the copy names its source, and the source lists the copy among
  // the shapes built on it.
  const auto builtOn = [&](Shape* copy, Shape* source) {
    ASSERT_TRUE(copy && source && copy->ConstructedBy);
    EXPECT_EQ(copy->ConstructedBy->Shape, source) << copy->id;
    EXPECT_NE(std::find(source->ConstructedShapes.begin(), source->ConstructedShapes.end(), copy),
              source->ConstructedShapes.end())
        << copy->id;
  };
  for (const char* when : {"undone", "redone", "undone again"}) {
    SCOPED_TRACE(when);
    if (std::string(when) == "redone")
      doc->RedoLastOperation();
    else
      doc->UndoLastOperation();
    Shape* sq = list().GetShape(squareId);
    Shape* copy = list().GetShape(copyId);
    ASSERT_TRUE(sq && copy);
    builtOn(copy, sq);
    // Equal sizes are asserted first, because the loop pairs the copy's vertices with the square's
    // by index.
    ASSERT_EQ(copy->Points.size(), sq->Points.size());
    for (std::size_t i = 0; i < sq->Points.size(); ++i) builtOn(copy->Points[i], sq->Points[i]);
  }
}

class UnreadableFigures : public DefinitionWorld, public testing::WithParamInterface<bool> {};

TEST_P(UnreadableFigures, AStepWhoseFiguresWouldNotReadBackChangesNothing) {
  // A point of the figures the step reads back, at a place no figure has:
  // refused before the figures it replaces go.
  const bool undo = GetParam();
  Define(HistoryCase{"SimilarityQuadrilateral", K::Similarity, {0, 1, 2, 3}});
  std::string now = after;
  if (!undo) {
    // A redo needs an undone step, so the text that must stay unchanged is then the one written
    // after this undo.
    doc->UndoLastOperation();
    now = Written();
  }
  // An undo reads back the figures the step deleted and a redo those it created, so the damage
  // goes into the part that the tried direction reads.
  const char* which = undo ? "Deleted_Figures" : "Created_Figures";
  XmlElement form = LastRecord().FirstElement(which).FirstElement(XmlName("Objects")).FirstElement("Form");
  // The created figure holds the points as its support's.
  if (!undo) form = form.FirstElement("Childs").FirstElement("Form");
  XmlElement coord = form.FirstElement("Coord");
  ASSERT_FALSE(coord.IsNull());
  coord.SetAttribute("X", "nan");
  ExpectRefused(now, undo);
  // The refused undo leaves the transformation in place and the refused redo leaves it absent.
  EXPECT_EQ(doc->TheTransfos.count(), undo ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, UnreadableFigures, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return std::string(i.param ? "Undo" : "Redo"); });

TEST_F(TransfoConstructionTest, UndoOfAPointSupportsOnlyTransformationUnmarksItKeepingItsColour) {
  Placed(point);
  point->Bordercolor = Couleur(10, 20, 30);
  // A thickness of its own, which the undo gives back.
  point->Borderwidth = 4;
  auto ht = Op(K::HalfTurn);
  Pick(*ht, point);
  auto ql = Op(K::QuarterLeft);
  Pick(*ql, point);
  doc->CurrentOperation = nullptr;
  doc->UndoLastOperation();
  // Each undo gives back the width its own definition found. The widths went 4, then 2.5, then 2.5
  // again, so the first undo returns 2.5 and the second returns 4.
  EXPECT_EQ(point->Borderwidth, 2.5) << "a transformation is left on it";
  doc->UndoLastOperation();
  EXPECT_EQ(point->Borderwidth, 4);
  ASSERT_TRUE(point->Bordercolor);
  EXPECT_TRUE(point->Bordercolor->equal(Couleur(10, 20, 30)));
  EXPECT_EQ(point->tsfi()->count(), 0);
  EXPECT_EQ(doc->TheTransfos.count(), 0);
}

// A thickness the user gave the point between two definitions comes back
// with the undo of the second.
TEST_F(TransfoConstructionTest, UndoOfAPointsSecondTransformationGivesBackItsThickness) {
  Placed(point);
  auto ht = Op(K::HalfTurn);
  Pick(*ht, point);
  // Changed after the half turn had set 2.5, so the second definition finds 4 and its undo has to
  // return 4, although a transformation is still on the point.
  point->Borderwidth = 4;
  auto ql = Op(K::QuarterLeft);
  Pick(*ql, point);
  ASSERT_EQ(point->Borderwidth, 2.5);
  doc->UndoLastOperation();
  EXPECT_EQ(point->Borderwidth, 4);
  EXPECT_EQ(point->tsfi()->count(), 1);
}

// One record with a single attribute altered, and the direction in which it is then tried.
struct DamagedCase {
  const char* what;
  // Chooses the definition: 1 stands for a symmetry on the square's side 1, any other value for a
  // similarity built from four points.
  int picks;
  const char* attribute;  // on the record, or on its support element for "Id"
  const char* value;
  bool undo;
};

class DamagedDefinition : public DefinitionWorld, public testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedDefinition, ChangesNothingAndSaysSo) {
  const DamagedCase& d = GetParam();
  if (d.picks == 1)
    Define(HistoryCase{d.what, K::AxialSymmetry, {}});
  else
    Define(HistoryCase{d.what, K::Similarity, {0, 1, 2, 3}});
  std::string now = after;
  // For a redo case the definition is undone before the record is altered, so that this step still
  // runs on a sound record.
  if (!d.undo) {
    doc->UndoLastOperation();
    now = Written();
  }
  XmlElement r = LastOwn();
  if (std::string(d.attribute) == "Id")
    r.FirstChild().AsElement().SetAttribute("Id", d.value);
  else
    r.SetAttribute(d.attribute, d.value);
  // The document must still be written as it was before the attempt, whichever direction was
  // tried.
  ExpectRefused(now, d.undo);
}

// The symmetry is the only transformation on the square, at place 0 and on side 1. Places 3 and -1
// therefore lie outside its list, and Index 0 names a side that does not carry it.
INSTANTIATE_TEST_SUITE_P(
    Records, DamagedDefinition,
    testing::Values(DamagedCase{"NoSupport", 1, "Id", "999", true},
                    DamagedCase{"PlaceOutsideTheList", 1, "NumTSF", "3", true},
                    DamagedCase{"NegativePlace", 1, "NumTSF", "-1", true},
                    DamagedCase{"AnotherKind", 1, "TsfType", "2", true},
                    DamagedCase{"AnotherSide", 1, "Index", "0", true},
                    DamagedCase{"NoKind", 1, "TsfType", "0", false},
                    DamagedCase{"RedoWithoutItsSupport", 1, "Id", "999", false},
                    DamagedCase{"BuiltSupportNotAmongTheCreated", 4, "Id", "3", true},
                    DamagedCase{"RedoOfABuiltSupportNamingAnotherShape", 4, "Id", "3", false}),
    [](const testing::TestParamInfo<DamagedCase>& i) { return std::string(i.param.what); });

}  // namespace
