// Moving a shape by a map and finishing the move, the change of user
// coordinates, putting vertices on the skeleton, the attraction of a dragged
// shape by the others, the drag test of a transformation's support and the
// rigidity of a family of copies.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/DeformationKinds.h"
#include "model/Figure.h"
#include "model/PointFixtures.h"
#include "model/ReachGrid.h"
#include "model/TransfosList.h"
#include "shapes/Circle.h"
#include "support/GeometryExpect.h"
#include "transform/Transformation.h"

namespace {

using testgeo::ExpectPoint;

class ShapeMotion : public PointWorld {
protected:
  const Matrix shift = Translationmatrix(BasicPoint(1, 2));
  static bool IsShift(const std::optional<Matrix>& M) {
    return M && !M->Null() && M->Equal(Translationmatrix(BasicPoint(1, 2)));
  }
};

TEST_F(ShapeMotion, MoveCarriesEveryPointAndRecordsTheMap) {
  Point* a = Pt(0, 0);
  Point* b = Pt(4, 0);
  Droite* s = Seg(a, b);
  Point* on = Pt(2, 0);
  on->PutOn(s);
  s->Move(shift);
  ExpectPoint(a->Bpt, 1, 2);
  ExpectPoint(b->Bpt, 5, 2);
  ExpectPoint(on->Bpt, 3, 2);
  for (Shape* x : std::vector<Shape*>{s, a, b, on}) EXPECT_TRUE(IsShift(x->Mmove()));
  // The skeleton follows.
  ExpectPoint(s->coord->Tab[1], 5, 2);
}

TEST_F(ShapeMotion, TransformCarriesTheVerticesOnly) {
  Point* a = Pt(0, 0);
  Point* b = Pt(4, 0);
  Droite* s = Seg(a, b);
  Point* on = Pt(2, 0);
  on->PutOn(s);
  s->Transform(shift);
  ExpectPoint(a->Bpt, 1, 2);
  ExpectPoint(b->Bpt, 5, 2);
  ExpectPoint(on->Bpt, 2, 0);
  EXPECT_FALSE(s->Mmove());
  ExpectPoint(s->coord->Tab[0], 1, 2);

  // A map without columns: nothing moves, the skeleton stays.
  s->Transform(Matrix(MatrixKind::Similarity));
  ExpectPoint(a->Bpt, 1, 2);
  ExpectPoint(s->coord->Tab[0], 1, 2);
}

TEST_F(ShapeMotion, TransformLeavesAVertexTheUpdateMovedUnlessItMayStillSlide) {
  Point* a = Pt(0, 0);
  Point* b = Pt(4, 0);
  Droite* s = Seg(a, b);
  a->Modified = true;
  s->Transform(shift);
  ExpectPoint(a->Bpt, 0, 0);
  ExpectPoint(b->Bpt, 5, 2);
  // On one shape, and every shape it is a vertex of general: it moves.
  a->PutOn(Seg(Pt(-9, 0), Pt(9, 0)));
  s->Auto = DeformationKind::Similarity;
  s->Transform(shift);
  ExpectPoint(a->Bpt, 0, 0);
  s->Auto = DeformationKind::General;
  s->Transform(shift);
  ExpectPoint(a->Bpt, 1, 2);
}

TEST_F(ShapeMotion, EndMoveRefreshesTheSkeletonAndTheSupportedTransformations) {
  Point* a = Pt(0, 0);
  Droite* s = Seg(a, Pt(4, 0));
  auto turn = std::make_shared<Transformation>(2, s);
  auto none = std::make_shared<Transformation>(0, s);
  turn->M = Matrix(2.0);
  none->M = Matrix(3.0);
  s->EditRare().tsfi.edit().AddObject(turn);
  s->EditRare().tsfi.edit().AddObject(none);
  a->MoveTo(BasicPoint(1, 1));
  s->EndMove();
  ExpectPoint(s->coord->Tab[0], 1, 1);
  // The former map becomes the old one; an empty transformation keeps its.
  EXPECT_TRUE(turn->OldM.Equal(Matrix(2.0)));
  EXPECT_TRUE(none->OldM.Equal(Matrix(1.0)));
}

TEST_F(ShapeMotion, UserCoordinatesMoveThePointsAndScaleACircle) {
  Point* a = Pt(0, 0);
  Point* b = Pt(4, 0);
  fakes::Polygon* t = Tri(a, b, Pt(0, 3));
  t->updatecoord();
  Point* on = Pt(2, 0);
  on->PutOn(t);
  const Matrix k = HomothetyMatrix(BasicPoint(0, 0), 2);
  t->UpdateUserCoord(k);
  ExpectPoint(b->Bpt, 8, 0);
  ExpectPoint(on->Bpt, 4, 0);
  // The skeleton follows its vertices; no move is recorded.
  ExpectPoint(t->coord->Tab[1], 8, 0);
  EXPECT_FALSE(t->Mmove());

  // A line also draws its ends again.
  Droite* d = Seg(Pt(1, 0), Pt(3, 0));
  d->Extre1 = d->Extre2 = BasicPoint(99, 99);
  d->UpdateUserCoord(k);
  ExpectPoint(d->Extre1, 2, 0);
  ExpectPoint(d->Extre2, 6, 0);

  auto* c = list().make<Circle>(std::vector<Point*>{Pt(1, 1), Pt(4, 5)});
  c->UpdateUserCoord(k);
  EXPECT_DOUBLE_EQ(c->Radius, 10);
  ExpectPoint(c->Points[1]->Bpt, 8, 10);
}

TEST_F(ShapeMotion, VerticesGoToTheSkeletonAsFarAsItReaches) {
  std::vector<Point*> v{Pt(0, 0), Pt(1, 0), Pt(1, 1), Pt(0, 1)};
  auto* q = list().make<fakes::Polygon>(v);
  q->coord = std::make_unique<nBpoint>(std::vector<BasicPoint>{{5, 5}, {6, 5}});
  q->repositionnerpoints();
  ExpectPoint(v[0]->Bpt, 5, 5);
  ExpectPoint(v[1]->Bpt, 6, 5);
  ExpectPoint(v[2]->Bpt, 1, 1);
  ExpectPoint(v[3]->Bpt, 0, 1);
  // A point goes to its skeleton's only position.
  Point* p = Pt(0, 0);
  p->coord = std::make_unique<nBpoint>(BasicPoint(7, 7));
  p->repositionnerpoints();
  ExpectPoint(p->Bpt, 7, 7);
}

// --- Magnetism of a dragged shape.  The canvas shows one pixel a unit: the
// attraction distance is 8 and a point at d attracts with 10000 - d.

// A vertex that counts the times it is asked for its attraction.
class AskedPoint : public Point {
public:
  using Point::Point;
  int asked = 0;
  std::int64_t Magnetism2(Shape* s, BasicPoint& position, Shape*& attracting) override {
    ++asked;
    return Point::Magnetism2(s, position, attracting);
  }
  using Point::Magnetism2;
};

class DraggedShape : public ShapeMotion {
protected:
  void SetUp() override {
    ShapeMotion::SetUp();
    // The first entry stands for the coordinate axes: never a candidate.
    axes = Pt(100, 0);
  }
  // A dragged triangle with its first vertex at `at`.
  fakes::Chain* Dragged(BasicPoint at) {
    v0 = list().make<AskedPoint>(at);
    auto* s = list().make<fakes::Chain>(std::vector<Point*>{v0, Pt(at.x + 30, at.y), Pt(at.x, at.y + 30)});
    doc->Addshape(s);
    // Its vertices leave the document's top level.
    doc->OptimizeChanged();
    return s;
  }
  // A lone point: an entry of the document's list.
  Point* Entry(double x, double y) { return Pt(x, y); }
  // The search over the whole list; a step's search through the grid of
  // reaches must find the same.
  std::int64_t Ask(Shape* s) {
    BasicPoint at(-1, -1);
    Shape* a = nullptr;
    Shape* b = nullptr;
    Shape* c = nullptr;
    std::int64_t near = 0;
    {
      const ReachGrid::Scope step;
      near = s->Magnetisme(at, a, b, c);
    }
    position = BasicPoint(-1, -1);
    attracted = attracting = second = nullptr;
    const std::int64_t score = s->Magnetisme(position, attracted, attracting, second);
    EXPECT_EQ(near, score);
    EXPECT_EQ(a, attracted);
    EXPECT_EQ(b, attracting);
    EXPECT_EQ(c, second);
    EXPECT_EQ(at.x, position.x);
    EXPECT_EQ(at.y, position.y);
    return score;
  }
  Point* axes = nullptr;
  AskedPoint* v0 = nullptr;
  BasicPoint position;
  Shape* attracted = nullptr;
  Shape* attracting = nullptr;
  Shape* second = nullptr;
};

TEST_F(DraggedShape, NothingElseInTheDocumentAttractsNothing) {
  fakes::Chain* s = Dragged({100, 3});
  EXPECT_EQ(Ask(s), 0);
  ExpectPoint(position, -1, -1);
  EXPECT_EQ(attracting, nullptr);
  EXPECT_EQ(second, nullptr);
}

TEST_F(DraggedShape, ANearerPointWinsAndAnEqualLaterOnePassesTheFirstOnAsSecond) {
  fakes::Chain* s = Dragged({0, 0});
  Point* far = Entry(5, 0);
  EXPECT_EQ(Ask(s), 9995);
  EXPECT_EQ(attracting, far);
  EXPECT_EQ(attracted, v0);
  ExpectPoint(position, 5, 0);
  Point* near = Entry(0, 3);
  Point* twin = Entry(-3, 0);
  EXPECT_EQ(Ask(s), 9997);
  EXPECT_EQ(attracting, twin);
  EXPECT_EQ(second, near);
}

TEST_F(DraggedShape, OneShapeNamedByTwoWinnersIsNoSecond) {
  fakes::Chain* s = Dragged({0, 0});
  Point* p = Pt(3, 0);
  Seg(p, Pt(3, 40));
  doc->OptimizeChanged();
  list().addShape(p);
  EXPECT_EQ(Ask(s), 9997);
  EXPECT_EQ(attracting, p);
  EXPECT_EQ(second, nullptr);
}

TEST_F(DraggedShape, CandidatesLeftOutByGroupVisibilityAndState) {
  fakes::Chain* s = Dragged({0, 0});
  Point* p = Entry(3, 0);
  s->IDGroupe = 2;
  p->IDGroupe = 2;
  EXPECT_EQ(Ask(s), 0);
  // Without a group of its own, every other shape is a candidate.
  s->IDGroupe = -1;
  p->IDGroupe = -1;
  EXPECT_EQ(Ask(s), 9997);
  const auto dropped = [&](bool& flag, bool value) {
    flag = value;
    EXPECT_EQ(Ask(s), 0);
    flag = !value;
  };
  dropped(p->Hidden, true);
  dropped(p->Invalid, true);
  dropped(p->deleted, true);
  dropped(p->Attracting, false);
  EXPECT_EQ(Ask(s), 9997);
}

TEST_F(DraggedShape, APointBeatsAnOutlineWhateverTheOrder) {
  fakes::Chain* s = Dragged({0, 0});
  Point* p = Entry(30, 3);
  fakes::Polygon* outline = Tri(Pt(-20, 2), Pt(20, 2), Pt(0, 20));
  EXPECT_EQ(Ask(s), 9997);
  EXPECT_EQ(attracting, p);
  EXPECT_EQ(second, nullptr);
  // Listed after the outline, the point wins over it.
  list().RemoveObject(p);
  list().addShape(p);
  EXPECT_EQ(Ask(s), 9997);
  EXPECT_EQ(attracting, p);
  EXPECT_EQ(second, outline);
  list().RemoveObject(p);
  EXPECT_EQ(Ask(s), 10);
  EXPECT_EQ(attracting, outline);
  ExpectPoint(position, 0, 2);
}

TEST_F(DraggedShape, EqualScoresOfTwoVerticesKeepTheFirst) {
  Point* a = Pt(3, 0);
  Point* b = Pt(-3, 0);
  auto* s = list().make<fakes::Chain>(std::vector<Point*>{a, b});
  doc->Addshape(s);
  Point* p = Entry(0, 0);
  Shape* vertex = nullptr;
  Shape* att = nullptr;
  EXPECT_EQ(s->Magnetism2(p, position, vertex, att), 9997);
  EXPECT_EQ(vertex, a);
  EXPECT_EQ(att, p);
}

TEST_F(DraggedShape, FarBoundingDiscsAreNotAskedVertexByVertex) {
  fakes::Chain* s = Dragged({0, 0});
  // Gravity centres 70 apart, radii about 21 and 21, reach 8.
  fakes::Chain* other = list().make<fakes::Chain>(std::vector<Point*>{Pt(70, 0), Pt(100, 0), Pt(70, 30)});
  Shape* vertex = nullptr;
  Shape* att = nullptr;
  EXPECT_FALSE(s->PossibleAttractionWith(other));
  EXPECT_EQ(s->Magnetism2(other, position, vertex, att), 0);
  EXPECT_EQ(v0->asked, 0);
  EXPECT_FALSE(s->PossibleAttractionWith(nullptr));
  // A shape without gravity centre neither attracts nor is attracted.
  auto* blank = list().make<fakes::Kinded>(std::vector<Point*>{Pt(1, 1), Pt(2, 2)});
  EXPECT_FALSE(s->PossibleAttractionWith(blank));
  EXPECT_FALSE(blank->PossibleAttractionWith(s));
  // Overlapping discs widened by the reach.
  fakes::Chain* close = list().make<fakes::Chain>(std::vector<Point*>{Pt(45, 0), Pt(75, 0), Pt(45, 30)});
  EXPECT_TRUE(s->PossibleAttractionWith(close));
}

// --- Drag test of a transformation's support.

class SupportDrag : public ShapeMotion {
protected:
  void SetUp() override {
    ShapeMotion::SetUp();
    support = Seg(Pt(0, 0), Pt(1, 0));
    image = Figure::Constructor();
    own = Figure::Constructor();
    support->Fig = own.get();
  }
  Transformation* Supporting(std::int64_t type, bool recorded = true) {
    auto t = std::make_shared<Transformation>(type, support);
    support->EditRare().tsfi.edit().AddObject(t);
    t->constructedfigs.AddObject(image);
    if (recorded) image->Constructioninfos().emplace_back(image, t.get());
    return t.get();
  }
  Shape* support = nullptr;
  std::shared_ptr<Figure> image;
  std::shared_ptr<Figure> own;
};

TEST_F(SupportDrag, ASupportOfAFigureItsOwnImageForbidsTheDrag) {
  EXPECT_TRUE(support->PossibleDrag(nullptr));
  Supporting(1);
  EXPECT_TRUE(support->PossibleDrag(nullptr));
  Supporting(2);
  EXPECT_FALSE(support->PossibleDrag(nullptr));
  // Unless the support lies in that figure.
  support->Fig = image.get();
  EXPECT_TRUE(support->PossibleDrag(nullptr));
}

TEST_F(SupportDrag, RecordsOfOtherTransformationsOrSourcesDoNotForbid) {
  Transformation* t = Supporting(2, false);
  Transformation other(2, support);
  image->Constructioninfos().emplace_back(image, &other);
  image->Constructioninfos().emplace_back(Figure::Constructor(), t);
  EXPECT_TRUE(support->PossibleDrag(nullptr));
  // A transformation that built no figure.
  auto lone = std::make_shared<Transformation>(6, support);
  support->EditRare().tsfi.edit().AddObject(lone);
  EXPECT_TRUE(support->PossibleDrag(nullptr));
}

// --- Rigidity.

TEST_F(ShapeMotion, RigidityTogglesTheWholeFamilyOfCopies) {
  Point* a = Pt(0, 0);
  Point* b = Pt(4, 0);
  Droite* root = Seg(a, b);
  Point* c = Pt(0, 5);
  Point* d = Pt(4, 5);
  Droite* copy = Seg(c, d);
  copy->SetConstructedBy(root, ConstructionCode::Duplicate);
  Droite* cutCopy = Seg(Pt(0, 9), Pt(2, 9));
  cutCopy->SetConstructedBy(copy, ConstructionCode::Cut);
  Droite* merged = Seg(Pt(0, 12), Pt(1, 12));
  merged->SetConstructedBy(copy, ConstructionCode::Merge);
  Droite* image = Seg(Pt(0, 15), Pt(1, 15));
  image->SetConstructedBy(root, ConstructionCode::Image);

  cutCopy->rigidifier();
  for (Shape* s : std::vector<Shape*>{root, copy, cutCopy}) EXPECT_TRUE(s->std);
  EXPECT_FALSE(merged->std);
  EXPECT_FALSE(image->std);
  EXPECT_EQ(a->Liberte, 0);
  EXPECT_EQ(d->Liberte, 0);
  copy->rigidifier();
  for (Shape* s : std::vector<Shape*>{root, copy, cutCopy}) EXPECT_FALSE(s->std);
  EXPECT_EQ(a->Liberte, 2);
  EXPECT_EQ(d->Liberte, 2);

  // A shape with no copies toggles alone; a point recomputes its own freedom.
  Point* lone = Pt(9, 9);
  lone->rigidifier();
  EXPECT_TRUE(lone->std);
  EXPECT_EQ(lone->Liberte, 0);
}

TEST_F(ShapeMotion, RigidityEndsOnACycleOfCopies) {
  Droite* s = Seg(Pt(0, 0), Pt(1, 0));
  Droite* t = Seg(Pt(0, 1), Pt(1, 1));
  s->SetConstructedBy(t, ConstructionCode::Duplicate);
  t->SetConstructedBy(s, ConstructionCode::Duplicate);
  s->rigidifier();
  EXPECT_TRUE(s->std);
  EXPECT_TRUE(t->std);
}

}  // namespace
