// Drags of several steps through the figure update, the shapes and points
// moving and finishing their moves by their own rules: a similarity figure
// stays similar to itself, an affine one stays the affine image of itself.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/DeformationKinds.h"
#include "model/FigsList.h"
#include "model/FigureFixtures.h"
#include "shapes/Arc.h"
#include "support/GeometryExpect.h"

namespace {

using testgeo::ExpectPoint;

struct Step {
  int dragged;  // index of the vertex dragged
  BasicPoint to;
  std::vector<BasicPoint> expected;  // every vertex after the step
};

class FigureDrag : public FigureWorld {
protected:
  // The shapes join their figure as a finished shape does.
  Figure* Filed(std::vector<Shape*> shapes) {
    for (Shape* s : shapes) s->AddToFigure();
    return shapes.front()->Fig;
  }
  // One step of a point drag on the dragged point's figure.
  bool DragStep(Point* p, const BasicPoint& to) {
    FigsList figs;
    figs.AddObject(p->Fig);
    figs.Ordonner();
    figs.enablemodifyall();
    figs.canceloldbpts();
    figs.save();
    return figs.Update(p, to);
  }
  void Run(const std::vector<Point*>& v, const std::vector<Shape*>& shapes, const std::vector<Step>& steps) {
    for (std::size_t k = 0; k < steps.size(); ++k) {
      SCOPED_TRACE("step " + std::to_string(k + 1));
      const Step& st = steps[k];
      EXPECT_TRUE(DragStep(v[static_cast<std::size_t>(st.dragged)], st.to));
      for (std::size_t i = 0; i < v.size(); ++i) ExpectPoint(v[i]->Bpt, st.expected[i].x, st.expected[i].y, 1e-9);
      // Every shape's skeleton follows its vertices.
      for (Shape* s : shapes)
        for (std::size_t i = 0; i < s->Points.size(); ++i)
          ExpectPoint(s->coord->Tab[i], s->Points[i]->Bpt.x, s->Points[i]->Bpt.y);
    }
  }
};

// The ratio of the sides at A and the angle between them.
void ExpectSimilar(const BasicPoint& A, const BasicPoint& B, const BasicPoint& C, double ratio, double angle) {
  const BasicPoint u = B - A, w = C - A;
  EXPECT_NEAR(w.norme() / u.norme(), ratio, 1e-9);
  EXPECT_NEAR(testgeo::Turn(u, w), angle, 1e-9);
}

TEST_F(FigureDrag, ASimilarityTriangleTurnsAndScalesAboutItsFixedVertex) {
  std::vector<Point*> v{Pt(0, 0), Pt(4, 0), Pt(0, 3)};
  Shape* t = Triangle(v[0], v[1], v[2], DeformationKind::Similarity);
  Figure* F = Filed({t});
  ASSERT_EQ(F->Subs.count(), 1);
  EXPECT_EQ(F->Subs.item(0)->Auto, DeformationKind::Similarity);
  // B is dragged; A, the first free vertex, holds.
  Run(v, {t},
      {
          {1, {0, 4}, {{0, 0}, {0, 4}, {-3, 0}}},    // a quarter turn
          {1, {0, 8}, {{0, 0}, {0, 8}, {-6, 0}}},    // twice as large
          {1, {4, 4}, {{0, 0}, {4, 4}, {-3, 3}}},    // back an eighth, 0.707 times
          {2, {-6, 6}, {{0, 0}, {8, 8}, {-6, 6}}},   // now C, twice again
      });
  ExpectSimilar(v[0]->Bpt, v[1]->Bpt, v[2]->Bpt, 0.75, std::acos(-1.0) / 2);
}

TEST_F(FigureDrag, AnAffineParallelogramStaysAParallelogram) {
  std::vector<Point*> v{Pt(0, 0), Pt(4, 0), Pt(5, 2), Pt(1, 2)};
  Shape* q = Make(v, DeformationKind::Affine, {ShapeKind::Parallelogram, ShapeKind::Quadri, ShapeKind::Polygon});
  Figure* F = Filed({q});
  EXPECT_EQ(F->Subs.item(0)->Auto, DeformationKind::Affine);
  // The two vertices after the dragged one hold; the fourth follows.
  Run(v, {q},
      {
          {2, {6, 3}, {{0, 0}, {5, 1}, {6, 3}, {1, 2}}},
          {1, {5, -1}, {{0, -2}, {5, -1}, {6, 3}, {1, 2}}},
          {3, {2, 4}, {{0, -2}, {5, -1}, {7, 5}, {2, 4}}},
      });
  const BasicPoint d = (v[0]->Bpt + v[2]->Bpt) - (v[1]->Bpt + v[3]->Bpt);
  EXPECT_NEAR(d.norme(), 0, 1e-9);
}

TEST_F(FigureDrag, TwoShapesOfOneFigureHoldTheirSharedVertex) {
  // A similarity triangle and an affine triangle share C, the vertex of most
  // shapes, which the similarity turns about; the affine one stays.
  Point* A = Pt(4, 0);
  Point* B = Pt(4, 2);
  Point* C = Pt(0, 0);
  Point* D = Pt(-4, 0);
  Point* E = Pt(-4, -3);
  Shape* s = Triangle(C, A, B, DeformationKind::Similarity);
  Shape* a = Triangle(C, D, E, DeformationKind::Affine);
  Figure* F = Filed({s, a});
  ASSERT_EQ(F->Subs.count(), 2);
  Run({A, B, C, D, E}, {s, a},
      {
          {0, {0, 4}, {{0, 4}, {-2, 4}, {0, 0}, {-4, 0}, {-4, -3}}},
          {1, {-4, 8}, {{0, 8}, {-4, 8}, {0, 0}, {-4, 0}, {-4, -3}}},
      });
}

TEST_F(FigureDrag, AnArcKeepsItsEndOnItsCircleByItsOwnRules) {
  std::vector<Point*> v{Pt(0, 0), Pt(4, 0), Pt(0, 4)};
  Arc* arc = doc->TheObjects.make<Arc>(v[0], v[1], v[2]);
  Figure* F = Filed({arc});
  EXPECT_EQ(F->Subs.item(0)->Auto, DeformationKind::Special);
  const double h = 3 / std::sqrt(2.0);
  Run(v, {arc},
      {
          // The centre: the arc turns and scales with its first point.
          {0, {1, 0}, {{1, 0}, {4, 0}, {1, 3}}},
          // The end: brought back to the radius along its ray.
          {2, {4, 3}, {{1, 0}, {4, 0}, {1 + h, h}}},
          // The first point: a quarter turn about the centre.
          {1, {1, 3}, {{1, 0}, {1, 3}, {1 - h, h}}},
      });
  arc->computearcangle();
  EXPECT_NEAR(arc->ArcAngle, std::acos(-1.0) / 4, 1e-9);
}

// A point lying on an arc goes where it is dragged, brought onto the arc's
// circle, and no further than the arc's ends; the arc itself stays.
TEST_F(FigureDrag, APointOnAnArcFollowsTheDragBetweenTheArcsEnds) {
  std::vector<Point*> v{Pt(0, 0), Pt(4, 0), Pt(0, 4)};
  Arc* arc = doc->TheObjects.make<Arc>(v[0], v[1], v[2]);
  Filed({arc});
  Point* m = Pt(4 * std::cos(0.5), 4 * std::sin(0.5));
  m->PutOn(arc);
  m->AddToFigure();
  ASSERT_EQ(m->Fig, arc->Fig);
  const double quarter = std::acos(-1.0) / 2;
  const auto onArc = [](double angle) { return BasicPoint(4 * std::cos(angle), 4 * std::sin(angle)); };
  const struct {
    BasicPoint to, expected;
    double location;
  } steps[] = {
      {{3, 3}, onArc(quarter / 2), 0.5},                                   // outside the circle
      {{0.5, 2}, onArc(std::atan2(2, 0.5)), std::atan2(2, 0.5) / quarter},  // inside it
      {{-3, 5}, {0, 4}, 1},                                                // past the end: at the end
      {{5, -2}, {4, 0}, 0},                                                // past the start: at the start
      {{1, 0.2}, onArc(std::atan2(0.2, 1)), std::atan2(0.2, 1) / quarter},
  };
  for (const auto& st : steps) {
    SCOPED_TRACE(testing::Message() << "to " << st.to.x << ", " << st.to.y);
    EXPECT_TRUE(DragStep(m, st.to));
    ExpectPoint(m->Bpt, st.expected.x, st.expected.y, 1e-9);
    ASSERT_EQ(m->location().size(), 1u);
    EXPECT_NEAR(m->location()[0], st.location, 1e-9);
    ExpectPoint(v[0]->Bpt, 0, 0);
    ExpectPoint(v[1]->Bpt, 4, 0);
    ExpectPoint(v[2]->Bpt, 0, 4);
  }
}

}  // namespace
