// Trapezoids keep their bases parallel: the test of the kind, the
// stability zone near a base partner, the re-placing of a vertex (free, on
// a support, mirrored for the isosceles one) and the update entries; the
// right trapezoid's test and repairs.
#include <cmath>

#include "shapes/ConstrainedFixtures.h"
#include "shapes/TrapIso.h"
#include "shapes/TrapRect.h"

namespace {

const std::vector<BasicPoint> kTrap{{0, 0}, {400, 0}, {300, 200}, {100, 200}};

class TrapWorld : public ConstrainedWorld {
protected:
  void SetUp() override {
    ConstrainedWorld::SetUp();
    // A magnetic distance of 8 document units: the zone's radius is 16.
    testworld::InstallCanvas(800, 600, 1);
  }
  template <class T = Trap>
  T* Make(const std::vector<BasicPoint>& at = kTrap, std::int64_t kind = DeformationKind::Trapezoid) {
    T* t = Build<T>(at);
    Of(t, kind);
    return t;
  }
};

TEST_F(TrapWorld, CheckAcceptsParallelBasesWithinTheTolerance) {
  const struct {
    std::vector<BasicPoint> at;
    bool ok;
  } cases[] = {
      {{{0, 0}, {100, 0}, {100, 11}, {0, 10}}, true},
      {{{0, 0}, {100, 0}, {100, 11.01}, {0, 10}}, false},
      {{{0, 0}, {4, 0}, {1, 2}, {3, 2}}, true},          // parallel, opposite senses
      {{{0, 0}, {0.005, 0}, {5, 7}, {1, 2}}, true},      // base 0 too short to judge
      {{{0, 0}, {4, 0}, {1.01, 2}, {1, 2}}, true},       // base 2 of 0.01 exactly
  };
  for (const auto& c : cases) EXPECT_EQ(Build<Trap>(c.at)->check(), c.ok) << c.at[2].y;
  Trap* bad = Build<Trap>({{0, 0}, {4, 0}, {3, 5}, {0, 2}});
  EXPECT_FALSE(bad->check());
  bad->Invalid = true;
  EXPECT_TRUE(bad->check());
}

struct Replace {
  int P;
  BasicPoint to;
  int Q;
  BasicPoint placed;  // Q's new place (P's own for the pair of base 2)
};

class TrapReplace : public TrapWorld, public ::testing::WithParamInterface<Replace> {};

TEST_P(TrapReplace, TheReplacedVertexRestoresParallelBases) {
  const Replace& c = GetParam();
  Trap* t = Make();
  Point* P = t->Points[static_cast<std::size_t>(c.P)];
  Point* Q = t->Points[static_cast<std::size_t>(c.Q)];
  const BasicPoint before = Q->Bpt;
  Move(P, c.to, true);
  EXPECT_TRUE(t->deplacerpoint2(P, Q));
  if (c.P >= 2 && c.Q >= 2) {
    testgeo::ExpectPoint(P->Bpt, c.placed.x, c.placed.y, 1e-4);
    testgeo::ExpectPoint(Q->Bpt, before.x, before.y);
  } else {
    testgeo::ExpectPoint(Q->Bpt, c.placed.x, c.placed.y, 1e-4);
  }
  ExpectParallelBases(t);
  EXPECT_TRUE(t->check());
}

INSTANTIATE_TEST_SUITE_P(Cases, TrapReplace,
                         ::testing::Values(Replace{0, {100, 100}, 1, {500, 100}},
                                           Replace{1, {400, 100}, 2, {294.0285, 248.5071}},
                                           Replace{2, {350, 270}, 3, {350, 200}},
                                           Replace{3, {0, 300}, 0, {20.5267, 126.4911}}));

TEST_F(TrapWorld, AVertexThatCannotMovePullsTheDraggedOneBack) {
  Trap* t = Make();
  t->Points[1]->Liberte = 0;
  Move(t->Points[0], {50, 30}, true);
  EXPECT_TRUE(t->deplacerpoint2(t->Points[0], t->Points[1]));
  testgeo::ExpectPoint(V(t, 0), 50, 0);
  testgeo::ExpectPoint(V(t, 1), 400, 0);
}

TEST_F(TrapWorld, NearItsPartnerADraggedVertexSlidesOnItsBasesLineOfBeforeTheStep) {
  Trap* t = Make();
  Point* P = t->Points[0];
  // On the entry step too: the base stays parallel to the other one.
  Move(P, {390, 5}, true);
  EXPECT_TRUE(t->deplacerpoint2(P, t->Points[1]));
  testgeo::ExpectPoint(P->Bpt, 390, 0);
  testgeo::ExpectPoint(V(t, 1), 400, 0);
  ASSERT_TRUE(t->Stab1 && t->Stab2);
  testgeo::ExpectPoint(*t->Stab1, 0, 0);
  testgeo::ExpectPoint(*t->Stab2, 800, 0);
  // A drag across the stored line keeps only its part along it.
  Snapshot();
  Move(P, {395, 10}, true);
  EXPECT_TRUE(t->deplacerpoint2(P, t->Points[1]));
  testgeo::ExpectPoint(P->Bpt, 395, 0);
  // Exactly twice the magnetic distance away is outside.
  Move(P, {384, 0}, true);
  EXPECT_FALSE(t->Stability(P, t->Points[1]));
  EXPECT_FALSE(t->Stab1);
  // The end of a drag drops a zone entered.
  Move(P, {390, 5}, true);
  EXPECT_TRUE(t->Stability(P, t->Points[1]));
  t->updateoldM();
  EXPECT_FALSE(t->Stab1);
  EXPECT_FALSE(t->Stab2);
}

TEST_F(TrapWorld, AVertexOnASupportSlidesOnIt) {
  Trap* t = Build<Trap>(kTrap);
  On(t->Points[1], LineThrough({400, -100}, {400, 300}, 2));
  Of(t, DeformationKind::Trapezoid);
  Move(t->Points[0], {100, 100}, true);
  EXPECT_TRUE(t->deplacerpoint2(t->Points[0], t->Points[1]));
  testgeo::ExpectPoint(V(t, 1), 400, 100, 1e-9);
  ExpectParallelBases(t);

  // A support parallel to the other base, off the new base line: refused.
  Trap* u = Build<Trap>(kTrap);
  On(u->Points[1], LineThrough({0, 0}, {10, 0}));
  Of(u, DeformationKind::Trapezoid);
  Move(u->Points[0], {100, 100}, true);
  EXPECT_FALSE(u->deplacerpoint2(u->Points[0], u->Points[1]));
  testgeo::ExpectPoint(V(u, 1), 400, 0);
}

TEST_F(TrapWorld, TheEntriesChooseTheVertexToReplace) {
  // One moved vertex: the one after it in the sub-figure is re-placed.
  Trap* t = Make();
  Move(t->Points[2], {350, 270}, true);
  EXPECT_TRUE(t->trapupdate1(t->Points[2]));
  ExpectAt(t, {{0, 0}, {400, 0}, {350, 200}, {100, 200}});
  Trap* u = Make();
  Move(u->Points[3], {0, 300}, true);
  EXPECT_TRUE(u->trapupdate1(u->Points[3]));
  ExpectAt(u, {{20.5267, 126.4911}, {400, 0}, {300, 200}, {0, 300}});

  // Three moved by a point outside: the unmoved one, after the vertex that
  // follows it.
  Trap* w = Make();
  top->pointmobile() = nullptr;
  Move(w->Points[0], {100, 100});
  Move(w->Points[2], {300, 250});
  Move(w->Points[3], {100, 250});
  EXPECT_TRUE(w->trapupdate3(w->Points[0], w->Points[2], w->Points[3]));
  ExpectParallelBases(w);
  // The dragged point is the unmoved vertex: refused.
  Trap* x = Make();
  Move(x->Points[0], {10, 10});
  Move(x->Points[2], {300, 250});
  Move(x->Points[3], {100, 250});
  top->pointmobile() = x->Points[1];
  EXPECT_FALSE(x->trapupdate3(x->Points[0], x->Points[2], x->Points[3]));
}

TEST_F(TrapWorld, TheIsoscelesTrapezoidMirrorsAcrossTheOtherAxis) {
  const struct {
    int Q;
    BasicPoint placed;
  } cases[] = {{1, {350, 20}}, {2, {370.8299, 184.5240}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Q);
    TrapIso* t = Make<TrapIso>();
    Move(t->Points[0], {50, 20}, true);
    EXPECT_TRUE(t->deplacerpoint2(t->Points[0], t->Points[static_cast<std::size_t>(c.Q)]));
    testgeo::ExpectPoint(V(t, c.Q), c.placed.x, c.placed.y, 1e-4);
    EXPECT_NEAR(D(V(t, 3), V(t, 0)), 186.8154, 1e-4);
    EXPECT_NEAR(D(V(t, 2), V(t, 1)), 186.8154, 1e-4);
    ExpectParallelBases(t);
  }
  TrapIso* stuck = Make<TrapIso>();
  stuck->Points[1]->Liberte = 0;
  Move(stuck->Points[0], {50, 20}, true);
  EXPECT_FALSE(stuck->deplacerpoint2(stuck->Points[0], stuck->Points[1]));
}

TEST_F(TrapWorld, TheIsoscelesCheckComparesTheLegs) {
  EXPECT_TRUE(Build<TrapIso>({{0, 0}, {400, 0}, {300, 200}, {100, 200.01}})->check());
  EXPECT_FALSE(Build<TrapIso>({{0, 0}, {400, 0}, {300, 200}, {100, 200.02}})->check());
  EXPECT_EQ(Build<TrapIso>(kTrap)->GetType(), "TrapIso");
}

TEST_F(TrapWorld, AnIsoscelesVertexOnASupportIsRefusedWhenTheLegsDiffer) {
  TrapIso* t = Build<TrapIso>(kTrap);
  On(t->Points[1], LineThrough({400, -100}, {400, 300}, 2));
  Of(t, DeformationKind::Trapezoid);
  Move(t->Points[0], {100, 100}, true);
  // Vertex 1 slides to (400, 100): bases parallel, legs unequal.
  EXPECT_FALSE(t->deplacerpoint2(t->Points[0], t->Points[1]));
}

TEST_F(TrapWorld, TheRightTrapezoidCheck) {
  const double pi = std::acos(-1.0);
  const auto leaning = [pi](double degrees) {
    const BasicPoint up = BasicPoint(std::cos(degrees * pi / 180), std::sin(degrees * pi / 180)) * 3.0;
    return std::vector<BasicPoint>{{0, 0}, {4, 0}, up + BasicPoint(2, 0), up};
  };
  const struct {
    std::vector<BasicPoint> at;
    bool ok;
  } cases[] = {
      {{{0, 0}, {4, 0}, {2, 3}, {0, 3}}, true},
      {{{0, 0}, {4, 0}, {4, 3}, {1, 3}}, false},  // right angles at 1 and 2
      {leaning(89.5), true},
      {leaning(89), false},
      {{{0, 0}, {0.005, 0}, {2, 3}, {0, 3}}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(Build<TrapRect>(c.at)->check(), c.ok) << c.at[3].x;
  TrapRect* r = Build<TrapRect>({{0, 0}, {4, 0}, {4, 3}, {1, 3}});
  r->Invalid = true;
  EXPECT_TRUE(r->check());
  EXPECT_EQ(r->GetType(), "TrapRect");
}

class RightTrap : public TrapWorld {
protected:
  TrapRect* Make() {
    TrapRect* t = TrapWorld::Make<TrapRect>({{0, 0}, {4, 0}, {2, 3}, {0, 3}});
    return t;
  }
  void Prepared(TrapRect* t) {
    for (std::size_t i = 0; i < 4; ++i) {
      t->p[i] = t->Points[i];
      t->ep[i] = t->GetOldBpt(t->Points[i]).value_or(t->Points[i]->Bpt);
      t->np[i] = t->Points[i]->Bpt;
    }
  }
};

TEST_F(RightTrap, FollowingKeepsTheAngleRightAndTheOldLength) {
  TrapRect* t = Make();
  Move(t->Points[0], {1, 1}, true);
  Prepared(t);
  // Vertex 3 follows vertex 0: perpendicular to side 1-0 at 0, length 3.
  EXPECT_TRUE(t->fairesuivre(1, 0, 3));
  EXPECT_NEAR(D(V(t, 3), V(t, 0)), 3, 1e-9);
  ExpectRightAt(t, 0, 1, 3);
  testgeo::ExpectPoint(t->np[3], V(t, 3).x, V(t, 3).y);
  // On no support the supported form does the same.
  TrapRect* u = Make();
  Move(u->Points[0], {1, 1}, true);
  Prepared(u);
  EXPECT_TRUE(u->fairesuivresur(1, 0, 3));
  testgeo::ExpectPoint(V(u, 3), V(t, 3).x, V(t, 3).y);
}

TEST_F(RightTrap, TwoModifiedVerticesAreRepairedByTheirSum) {
  const struct {
    int a, b;
    BasicPoint ta, tb;
  } cases[] = {{0, 1, {1, 1}, {5, 2}}, {2, 3, {3, 4}, {1, 4}}, {1, 2, {5, 1}, {3, 4}},
               {0, 3, {1, 0}, {0, 3}}, {0, 2, {0, 1}, {2, 4}}, {1, 3, {5, 0}, {0, 4}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + std::to_string(c.b));
    TrapRect* t = Make();
    top->pointmobile() = nullptr;
    Move(t->Points[static_cast<std::size_t>(c.a)], c.ta);
    Move(t->Points[static_cast<std::size_t>(c.b)], c.tb);
    EXPECT_TRUE(t->trapupdate2(t->Points[static_cast<std::size_t>(c.a)], t->Points[static_cast<std::size_t>(c.b)]));
    EXPECT_TRUE(t->check());
  }
}

TEST_F(RightTrap, TheDiagonalSimilarityFailsWhenItCollapses) {
  TrapRect* t = Make();
  Move(t->Points[0], {2, 3}, true);
  Prepared(t);
  t->np[2] = t->np[0];
  EXPECT_FALSE(t->deplacersim(0, 2, 3, 1));
  ExpectAt(t, {{2, 3}, {4, 0}, {2, 3}, {0, 3}});
}

TEST_F(RightTrap, ThreeMovedVertices) {
  // Moved by a point outside, vertex 0 unmoved: it goes to the foot of the
  // perpendicular from vertex 3 on the base through vertex 1.
  TrapRect* t = Make();
  top->pointmobile() = nullptr;
  Move(t->Points[1], {4, 1});
  Move(t->Points[2], {2, 4});
  Move(t->Points[3], {-1, 4});
  EXPECT_TRUE(t->trapupdate3(t->Points[1], t->Points[2], t->Points[3]));
  testgeo::ExpectPoint(V(t, 0), -1, 1);
  EXPECT_TRUE(t->check());
  // The dragged vertex among them: it moves, the two others hold.
  TrapRect* u = Make();
  Move(u->Points[0], {0, 0});
  Move(u->Points[2], {2, 3});
  Move(u->Points[1], {5, 1}, true);
  EXPECT_TRUE(u->trapupdate3(u->Points[0], u->Points[1], u->Points[2]));
  testgeo::ExpectPoint(V(u, 1), 5, 0);
  EXPECT_TRUE(u->check());
}

TEST_F(RightTrap, AMoveWithHeldVerticesEndsWithTheCheck) {
  // Vertex 0 moves, 1 and 3 hold: onto the circle on the diagonal 1-3.
  TrapRect* t = Make();
  Move(t->Points[0], {1, -1}, true);
  Prepared(t);
  EXPECT_TRUE(t->deplacer2fixes(0, 1, 3));
  ExpectRightAt(t, 0, 1, 3);
  EXPECT_TRUE(t->check());
  // Vertex 1 moves, 0 and 2 hold: it slides on its old base line.
  TrapRect* u = Make();
  Move(u->Points[1], {5, 1}, true);
  Prepared(u);
  EXPECT_TRUE(u->deplacer2fixes(1, 0, 2));
  testgeo::ExpectPoint(V(u, 1), 5, 0);
}

}  // namespace
