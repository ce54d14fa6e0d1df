// The maps tying duplicated, cut and merged points to their sources, made
// true again after a slide, turn, resize or flip moved whole figures.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/ConstructionCodes.h"
#include "model/FigureFixtures.h"
#include "operations/Duplicate.h"
#include "operations/Retourner.h"
#include "operations/SelectAndDragOperation.h"
#include "support/GeometryExpect.h"
#include "transform/Transformation.h"

namespace {

using testgeo::ExpectMap;
using testgeo::ExpectPoint;

// The index counts entries of Data, not maps: a merge without a source has its maps at 1 and 3.
// Both at and std::get throw on a wrong index or kind of entry, so a bad record fails the test.
Matrix MapOf(const Shape* p, std::size_t i = 0) { return std::get<Matrix>(p->ConstructedBy->Data.at(i)); }

void ExpectSameMap(const Matrix& a, const Matrix& b) { ExpectMap(a, b.v1, b.v2, b.v3); }

class CopyMaps : public FigureWorld {
protected:
  void SetUp() override {
    FigureWorld::SetUp();
    moved = Figure::Constructor();
    still = Figure::Constructor();
    // The slide drags the figure moved and not still. Which of the two a point belongs to decides
    // whether it counts as having travelled with the motion.
    slide.Figs.AddObject(moved.get());
    doc->CurrentOperation = &slide;
  }
  void TearDown() override {
    // The pointer may refer to an operation local to the test, such as the flip, which is already
    // destroyed by now. It must be cleared before the base class tears the document down.
    doc->CurrentOperation = nullptr;
    FigureWorld::TearDown();
  }

  // A point of figure f at `at`.
  Point* In(Figure* f, BasicPoint at) {
    Point* p = Pt(at.x, at.y);
    p->Fig = f;
    return p;
  }
  Point* Copy(Point* source, const Matrix& D, Figure* f, std::int64_t oper = ConstructionCode::Duplicate) {
    // The copy is placed at D times its source, so its map is true from the start. A source at (2,
    // 1) gives a copy at (5, 1).
    Point* p = In(f, D * source->Bpt);
    p->SetConstructedBy(source, oper);
    p->ConstructedBy->Data = {D};
    return p;
  }

  SelectAndDragOperation slide;
  std::shared_ptr<Figure> moved;
  std::shared_ptr<Figure> still;
  const Matrix M = RotationMatrix(BasicPoint(1, 1), 0.7);
  const Matrix D = Translationmatrix(BasicPoint(3, 0));
};

TEST_F(CopyMaps, OnlyFigureMotionsRewriteMaps) {
  Duplicate duplicate;
  SelectOperation select;
  // Neither operation moves figures, and the null stands for no operation at all. In the three
  // cases the maps and the Modified flags must stay untouched.
  for (Operation* op : std::vector<Operation*>{&duplicate, &select, nullptr}) {
    doc->CurrentOperation = op;
    Point* a = In(moved.get(), BasicPoint(0, 0));
    Point* b = Copy(a, D, still.get());
    Point* c = Copy(b, D, still.get());
    b->UpdateMatrixDuplicatedshapes(M);
    ExpectSameMap(MapOf(b), D);
    ExpectSameMap(MapOf(c), D);
    EXPECT_FALSE(b->Modified);
    EXPECT_FALSE(c->Modified);
  }
  // A flip passes, though it drags nothing.
  Retourner flip;
  doc->CurrentOperation = &flip;
  flip.Figs.AddObject(moved.get());
  Point* a = In(moved.get(), BasicPoint(0, 0));
  Point* b = Copy(a, D, still.get());
  a->UpdateMatrixDuplicatedshapes(M);
  // The copy stayed while its source went from a to M * a. Undoing M first and then applying D
  // leads from the new source to the old copy, hence D times the inverse of M.
  ExpectSameMap(MapOf(b), D * *M.inv());
}

TEST_F(CopyMaps, ACopyThatStayedKeepsItsPlaceFromTheMovedSource) {
  Point* a = In(moved.get(), BasicPoint(2, 1));
  Point* b = Copy(a, D, still.get());
  a->MoveTo(M * a->Bpt);
  a->UpdateMatrixDuplicatedshapes(M);
  ExpectPoint(MapOf(b) * a->Bpt, b->Bpt.x, b->Bpt.y);
  EXPECT_TRUE(b->Modified);
  // A is no copy: its own flag stays as it was.
  EXPECT_FALSE(a->Modified);
}

TEST_F(CopyMaps, ACopyMovedWithItsSourceIsRecomposedByWhicheverVisitComesFirst) {
  const Matrix MI = *M.inv();
  {
    Point* a = In(moved.get(), BasicPoint(2, 1));
    Point* b = Copy(a, D, moved.get());
    // Visiting the source first rewrites the copy's map on both sides, since both points moved.
    // The copy's own visit then finds the work done and leaves it; a second rewriting would put
    // another M in front.
    a->UpdateMatrixDuplicatedshapes(M);
    b->UpdateMatrixDuplicatedshapes(M);
    ExpectSameMap(MapOf(b), (M * D) * MI);
  }
  {
    Point* a = In(moved.get(), BasicPoint(2, 1));
    Point* b = Copy(a, D, moved.get());
    // In this order the copy's own record is handled first and gets M on the left alone. The later
    // visit to the source must not add the inverse.
    b->UpdateMatrixDuplicatedshapes(M);
    a->UpdateMatrixDuplicatedshapes(M);
    ExpectSameMap(MapOf(b), M * D);
  }
}

TEST_F(CopyMaps, OwnRecordsOfCutAndMergedPoints) {
  Point* a = In(moved.get(), BasicPoint(0, 0));
  Point* cut = Copy(a, D, moved.get(), ConstructionCode::Cut);
  Point* merged = Copy(a, D, moved.get(), ConstructionCode::Merge);
  Point* both = In(moved.get(), BasicPoint(5, 5));
  both->ConstructedBy = std::make_unique<ConstructionInfo>(nullptr, ConstructionCode::Merge);
  const Matrix E = Translationmatrix(BasicPoint(0, 4));
  // The two pairs are handled separately: the maps at 1 and 3 each get M in front, while the
  // points at 0 and 2 stay as they are.
  both->ConstructedBy->Data = {a, D, Pt(9, 9), E};
  for (Point* p : {cut, merged, both}) p->UpdateMatrixDuplicatedshapes(M);
  ExpectSameMap(MapOf(cut), M * D);
  ExpectSameMap(MapOf(merged), M * D);
  ExpectSameMap(MapOf(both, 1), M * D);
  ExpectSameMap(MapOf(both, 3), M * E);
  // Visited again in the same pass, none is recomposed twice.
  for (Point* p : {cut, merged, both}) p->UpdateMatrixDuplicatedshapes(M);
  ExpectSameMap(MapOf(cut), M * D);
  ExpectSameMap(MapOf(both, 3), M * E);
}

TEST_F(CopyMaps, PointsBuiltOtherwiseAreOnlyFlaggedAndMergedOnesRecomposedAtEveryVisit) {
  const Matrix MI = *M.inv();
  Point* a = In(moved.get(), BasicPoint(0, 0));
  Point* other = In(still.get(), BasicPoint(8, 8));
  Point* onSide = Copy(a, D, still.get(), ConstructionCode::DuplicatedPoint);
  onSide->ConstructedBy->Data = {std::int64_t{1}};
  auto tsf = std::make_shared<Transformation>(1, Pt(4, 4));
  Point* image = Copy(a, D, still.get(), ConstructionCode::Image);
  image->ConstructedBy->Data = {tsf.get()};
  Point* merged = Copy(a, D, still.get(), ConstructionCode::Merge);
  Point* both = In(still.get(), BasicPoint(5, 5));
  const Matrix E = Translationmatrix(BasicPoint(0, 4));
  both->ConstructedBy = std::make_unique<ConstructionInfo>(nullptr, ConstructionCode::Merge);
  both->ConstructedBy->Data = {other, E, a, D};
  a->AddConstructedShape(both);
  other->AddConstructedShape(both);

  a->UpdateMatrixDuplicatedshapes(M);
  for (Point* p : {onSide, image, merged, both}) EXPECT_TRUE(p->Modified);
  EXPECT_EQ(onSide->ConstructedBy->IntAt(0), 1);
  EXPECT_EQ(image->ConstructedBy->TransformationAt(0), tsf.get());
  ExpectSameMap(MapOf(merged), D * MI);
  // Only the pair that names the visited point changes. The first pair belongs to other, which was
  // not visited, so E stays.
  ExpectSameMap(MapOf(both, 1), E);
  ExpectSameMap(MapOf(both, 3), D * MI);
  a->UpdateMatrixDuplicatedshapes(M);
  // For merged points reached from their source there is no mark against repetition: a second
  // visit multiplies by the inverse once more. A caller therefore has to visit the source once per
  // motion.
  ExpectSameMap(MapOf(merged), D * MI * MI);
}

TEST_F(CopyMaps, AMotionWithoutInverseLeavesTheCopiesMaps) {
  // The second vector is zero, so the plane is squashed onto a line and the map cannot be
  // inverted. Putting it in front of a map still works, but the copies below would need its
  // inverse.
  const Matrix flat(BasicPoint(1, 0), BasicPoint(0, 0), BasicPoint(0, 0));
  Point* source = In(moved.get(), BasicPoint(0, 0));
  Point* a = Copy(source, D, moved.get());
  Point* b = Copy(a, D, still.get());
  a->UpdateMatrixDuplicatedshapes(flat);
  // The own record needs no inverse.
  ExpectSameMap(MapOf(a), flat * D);
  ExpectSameMap(MapOf(b), D);
  EXPECT_FALSE(b->Modified);
}

}  // namespace
