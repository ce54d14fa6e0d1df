// Chains of duplicated, cut and merged points: the steps along a chain and
// the map composed along it, the degrees of freedom handed down a chain,
// and the guide that a drag moves in a chain's place.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "model/ConstructionCodes.h"
#include "model/FigureFixtures.h"
#include "model/MacConstructionInfo.h"
#include "support/GeometryExpect.h"

namespace {

using testgeo::ExpectMap;

// ASSERT_TRUE leaves this helper alone, so an empty map fails here before it is dereferenced,
// while the calling test goes on to its next check.
void ExpectSameMap(const std::optional<Matrix>& a, const Matrix& b) {
  ASSERT_TRUE(a.has_value());
  ExpectMap(*a, b.v1, b.v2, b.v3);
}

class Chains : public FigureWorld {
protected:
  // A point built from source by code oper with map D.
  Point* From(Point* source, std::int64_t oper, const Matrix& D) {
    // The point sits at the origin whatever D says, because these tests compare maps, links and
    // freedoms and do not check that the point lies at D times its source.
    Point* p = Pt(0, 0);
    // SetConstructedBy has to run first: it makes the record whose Data the next line fills, and
    // it files p with the source so that walks down the chain can find it.
    p->SetConstructedBy(source, oper);
    p->ConstructedBy->Data = {D};
    return p;
  }
  // Merged without a source from a (map D) and b (map E).
  Point* MergedFrom(Point* a, const Matrix& D, Point* b, const Matrix& E) {
    Point* p = Pt(0, 0);
    p->ConstructedBy = std::make_unique<ConstructionInfo>(nullptr, ConstructionCode::Merge);
    // Data alternates source and map, so the first pair is at 0 and 1 and the second at 2 and 3.
    // The record names no single source, which is why both points must be told of p by hand below;
    // otherwise p would know them but they would not know p.
    p->ConstructedBy->Data = {a, D, b, E};
    a->AddConstructedShape(p);
    b->AddConstructedShape(p);
    return p;
  }
  // Each call adds one new segment as a support and returns p, so it can wrap Pt() or From() in
  // place. Calling it and then PutOn again gives a point on two shapes.
  Point* OnShape(Point* p) {
    p->PutOn(Segment(Pt(-5, 7), Pt(5, 7)));
    return p;
  }

  // No two of these maps commute, so a product taken in the wrong order fails. T1 after H sends
  // the origin to (-3, -4), while H after T1 sends it to (-1, -4).
  const Matrix T1 = Translationmatrix(BasicPoint(1, 0));
  const Matrix R = RotationMatrix(BasicPoint(0, 0), 0.5);
  const Matrix H = HomothetyMatrix(BasicPoint(2, 2), 3.0);
};

// --- Steps and composed maps.

TEST_F(Chains, StepsBackFollowCopiesCutsAndMergesStepsForwardOnlyCopies) {
  // The points built here stay filed under q for the whole test, in the order they are made. The
  // search forward at the end therefore has to pass the cut, merged, image and other entries
  // before it meets the one real duplicate.
  Point* q = Pt();
  Point* cut = From(q, ConstructionCode::Cut, T1);
  Point* merged = From(q, ConstructionCode::Merge, T1);
  Point* image = From(q, ConstructionCode::Image, T1);
  EXPECT_EQ(cut->predecesseur(), q);
  EXPECT_EQ(merged->predecesseur(), q);
  EXPECT_EQ(MergedFrom(q, T1, Pt(), R)->predecesseur(), q);
  for (std::int64_t code : {ConstructionCode::Centre, ConstructionCode::DivisionPoint, ConstructionCode::Image,
                            ConstructionCode::FixedPoint, ConstructionCode::DuplicatedPoint})
    EXPECT_EQ(From(q, code, T1)->predecesseur(), nullptr) << code;
  EXPECT_EQ(q->predecesseur(), nullptr);
  EXPECT_EQ(image->predecesseur(), nullptr);
  // Forward: the first duplicate, past cut, merged and image points.
  EXPECT_EQ(q->successeur3(), nullptr);
  Point* copy = From(q, ConstructionCode::Duplicate, T1);
  EXPECT_EQ(q->successeur3(), copy);
}

TEST_F(Chains, TheComposedMapRunsFromAnEarlierPointOfTheChain) {
  Point* Q = Pt();
  Point* R1 = From(Q, ConstructionCode::Duplicate, R);
  Point* S = From(R1, ConstructionCode::Cut, H);
  // Maps apply from right to left: R carries Q to R1 and H carries R1 to S, so from Q the product
  // is H * R, and from R1 it is H alone.
  ExpectSameMap(S->GetComposedMatrix(R1), H);
  ExpectSameMap(S->GetComposedMatrix(Q), H * R);
  // The argument must lie earlier in the chain. A later point, the point itself on an open chain
  // and a stranger are answered with an empty optional, not with an identity map.
  EXPECT_FALSE(Q->GetComposedMatrix(S));
  EXPECT_FALSE(S->GetComposedMatrix(S));
  EXPECT_FALSE(S->GetComposedMatrix(Pt()));
  // A merge without a source is followed through its first pair only.
  Point* other = Pt();
  Point* M = MergedFrom(S, T1, other, R);
  ExpectSameMap(M->GetComposedMatrix(Q), T1 * H * R);
  EXPECT_FALSE(M->GetComposedMatrix(other));
}

TEST_F(Chains, AClosedChainAnswersAroundItOrNotAtAll) {
  Point* a = Pt();
  Point* b = From(a, ConstructionCode::Duplicate, T1);
  Point* c = From(b, ConstructionCode::Duplicate, R);
  // The ring can be closed only once c exists, so a gets its record last. From here on a comes
  // from c, c from b and b from a.
  a->SetConstructedBy(c, ConstructionCode::Duplicate);
  a->ConstructedBy->Data = {H};
  // Asked about itself on a ring, a point answers with one full turn: T1 takes a to b, R takes b
  // to c and H takes c back to a. On the open chain above the same question had no answer.
  ExpectSameMap(a->GetComposedMatrix(a), H * R * T1);
  ExpectSameMap(c->GetComposedMatrix(a), R * T1);
  // A chain that runs into the ring without meeting p ends.
  Point* d = From(a, ConstructionCode::Duplicate, T1);
  EXPECT_FALSE(d->GetComposedMatrix(Pt()));
}

// --- Degrees of freedom.

TEST_F(Chains, FreedomBySituation) {
  struct Case {
    const char* name;
    std::int64_t expected;
    std::function<Point*()> make;
  };
  // Each case is a function, so its point is built only when its turn comes. The first three show
  // the plain rule: 2 for a free point, less 1 for each shape it lies on.
  const std::vector<Case> cases = {
      {"free", 2, [this] { return Pt(); }},
      {"on one shape", 1, [this] { return OnShape(Pt()); }},
      {"on two shapes", 0,
       [this] {
         Point* p = OnShape(Pt());
         p->PutOn(Segment(Pt(0, -5), Pt(0, 5)));
         return p;
       }},
      {"standard", 0,
       [this] {
         Point* p = Pt();
         p->std = true;
         return p;
       }},
      {"centre", 0, [this] { return From(Pt(), ConstructionCode::Centre, T1); }},
      {"image", 0, [this] { return From(Pt(), ConstructionCode::Image, T1); }},
      {"a standard parent", 0,
       [this] {
         Point* p = Pt();
         Segment(p, Pt(3, 3))->std = true;
         return p;
       }},
      {"duplicated point of a point on a shape", 1,
       [this] {
         Point* p = From(OnShape(Pt()), 10, T1);
         // The point's own flag does not hold it here: it stays at 1, unlike the plain standard
         // point above, which gets 0. In the next case a standard parent does bring it to 0.
         p->std = true;
         return p;
       }},
      {"duplicated point with a standard parent", 0,
       [this] {
         Point* p = From(OnShape(Pt()), 10, T1);
         Segment(p, Pt(3, 3))->std = true;
         return p;
       }},
      {"vertex of a macro result, not an initial object", 0,
       [this] {
         Point* p = Pt();
         Shape* s = Segment(p, Pt(3, 3));
         s->MacConstructedby = std::make_shared<MacConstructionInfo>();
         return p;
       }},
      {"vertex of a macro result among its initial objects", 2,
       [this] {
         Point* p = Pt();
         Shape* s = Segment(p, Pt(3, 3));
         s->MacConstructedby = std::make_shared<MacConstructionInfo>();
         // RealInit lists identifiers, not pointers. With p's identifier in it the vertex keeps
         // its 2 degrees; with the list left empty, as in the case before, it gets 0.
         s->MacConstructedby->RealInit = {p->id};
         return p;
       }},
      {"macro point on one shape", 1,
       [this] {
         Point* p = OnShape(Pt());
         p->MacConstructedby = std::make_shared<MacConstructionInfo>();
         return p;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Point* p = c.make();
    // Mobility leaves its answer in Liberte, which is why the result is read from the field
    // afterwards.
    p->Mobility();
    EXPECT_EQ(p->Liberte, c.expected);
  }
}

TEST_F(Chains, FreedomIsHandedDownCopiesCutsAndMerges) {
  Point* root = Pt();
  Point* copy = From(root, ConstructionCode::Duplicate, T1);
  Point* cut = From(copy, ConstructionCode::Cut, T1);
  Point* merged = From(cut, ConstructionCode::Merge, T1);
  Point* image = From(cut, ConstructionCode::Image, T1);
  // 7 is a value that Mobility does not produce here, so a point still showing 7 afterwards was
  // not written to. The image keeps it, since freedom does not pass through an image.
  for (Point* p : {copy, cut, merged, image}) p->Liberte = 7;
  root->Mobility();
  for (Point* p : {copy, cut, merged}) EXPECT_EQ(p->Liberte, 2);
  EXPECT_EQ(image->Liberte, 7);
  // A point on two shapes passes nothing on; a copy takes the smaller
  // value when it runs its own.
  root->PutOn(Segment(Pt(-1, 0), Pt(1, 0)));
  root->PutOn(Segment(Pt(0, -1), Pt(0, 1)));
  for (Point* p : {copy, cut, merged}) p->Liberte = 7;
  root->Mobility();
  EXPECT_EQ(root->Liberte, 0);
  for (Point* p : {copy, cut, merged}) EXPECT_EQ(p->Liberte, 7);
  // The copy lies on no shape itself, but its source now has 0, so 0 is what it takes. It then
  // hands that value on, which is how the cut and merged points below it change from 7 to 0.
  copy->Mobility();
  for (Point* p : {copy, cut, merged}) EXPECT_EQ(p->Liberte, 0);
}

TEST_F(Chains, ACopyGuidedAlongAShapeGivesItsFreedomToItsWholeChain) {
  Point* root = Pt();
  Point* pred = OnShape(From(root, ConstructionCode::Duplicate, T1));
  Point* sibling = From(root, ConstructionCode::Duplicate, R);
  Point* p = From(pred, ConstructionCode::Duplicate, T1);
  Point* below = From(p, ConstructionCode::Duplicate, T1);
  // The guide is the predecessor that lies on the segment. That single support gives p its 1, and
  // the value also goes up to the root and across to the sibling, which is neither above nor below
  // p.
  p->EditRare().Guide = pred;
  p->Mobility();
  EXPECT_EQ(p->Liberte, 1);
  for (Point* q : {root, sibling, pred, below}) EXPECT_EQ(q->Liberte, 1);

  // Standard: the root receives 0, and so does the point.
  p->std = true;
  p->Mobility();
  EXPECT_EQ(root->Liberte, 0);
  EXPECT_EQ(p->Liberte, 0);
}

TEST_F(Chains, ACopyOnAClosedChainIsHeldAndChangesNothingElse) {
  // Two points that are each other's predecessors, then a ring of three.
  Point* a = Pt();
  Point* b = From(a, ConstructionCode::Duplicate, T1);
  a->SetConstructedBy(b, ConstructionCode::Duplicate);
  a->ConstructedBy->Data = {T1};
  Point* c = From(b, ConstructionCode::Duplicate, T1);
  // The 5 marks the two ring points. c hangs below them and has no root to reach, so it is given 0
  // and the ring keeps its marks.
  a->Liberte = 5;
  b->Liberte = 5;
  c->Mobility();
  EXPECT_EQ(c->Liberte, 0);
  EXPECT_EQ(a->Liberte, 5);
  EXPECT_EQ(b->Liberte, 5);

  Point* x = Pt();
  Point* y = From(x, ConstructionCode::Duplicate, T1);
  Point* z = From(y, ConstructionCode::Duplicate, T1);
  // The ring is closed by a cut rather than a duplicate, so the check for a closed chain has to
  // follow the mixed codes that predecesseur follows.
  x->SetConstructedBy(z, ConstructionCode::Cut);
  x->ConstructedBy->Data = {T1};
  Point* tail = From(z, ConstructionCode::Duplicate, T1);
  tail->Mobility();
  EXPECT_EQ(tail->Liberte, 0);
  // Here the starting point is on the ring itself and not on a tail leading into it. It is held at
  // 0 in the same way.
  y->Mobility();
  EXPECT_EQ(y->Liberte, 0);
}

TEST_F(Chains, ThePointsOfAFinishedConstructionGetTheirFreedom) {
  Point* a = Pt(0, 0);
  Point* b = Pt(2, 0);
  Shape* seg = Segment(a, b);
  ObjectsList built;
  for (std::int64_t k : {1, 2}) {
    Point* d = Pt(k, 0);
    d->SetConstructedBy(seg, ConstructionCode::DivisionPoint);
    // The division points start at 2, so the 0 found at the end must have been written by
    // EndConstruction, which nothing else in this test would do.
    d->Liberte = 2;
    built.addShape(d);
  }
  built.EndConstruction();
  for (std::int64_t i = 0; i < built.count(); ++i) EXPECT_EQ(built.item(i)->Liberte, 0);
}

// --- Guides.

TEST_F(Chains, TheGuideIsTheFirstPointOfTheChainOnOneShape) {
  struct Case {
    const char* name;
    bool headOnShape;
    bool secondOnShape;
    int guide;  // 0 head, 1 second
  };
  // The second case puts both points on shapes and the head wins, being first. In the third no
  // point is on a shape and the head serves as the guide anyway.
  for (const Case& c : {Case{"second on a segment", false, true, 1}, Case{"head on a shape", true, true, 0},
                        Case{"none on a shape", false, false, 0}}) {
    SCOPED_TRACE(c.name);
    Point* Q = Pt();
    Point* R1 = From(Q, ConstructionCode::Duplicate, T1);
    Point* S = From(R1, ConstructionCode::Duplicate, T1);
    if (c.headOnShape) OnShape(Q);
    if (c.secondOnShape) OnShape(R1);
    Point* expected = c.guide == 0 ? Q : R1;
    for (Point* start : {Q, R1, S}) {
      // The three starts share one chain, so the guides are cleared before each run. Otherwise the
      // values left by the first start would let the later ones pass without doing anything.
      for (Point* p : {Q, R1, S}) p->EditRare().Guide = nullptr;
      start->updateguides();
      for (Point* p : {Q, R1, S}) EXPECT_EQ(p->Guide(), expected);
    }
  }
}

TEST_F(Chains, GuidesGoDownChainMembersOnly) {
  // A point with neither copies nor a record keeps no guide.
  Point* lone = Pt();
  lone->updateguides();
  EXPECT_EQ(lone->Guide(), nullptr);

  // The search follows the first entry only: an image first hides the copy
  // on a shape.
  Point* head = Pt();
  Point* image = From(head, ConstructionCode::Image, T1);
  Point* copy = OnShape(From(head, ConstructionCode::Duplicate, T1));
  Point* merged = From(head, ConstructionCode::Merge, T1);
  Point* belowImage = From(image, ConstructionCode::Duplicate, T1);
  head->updateguides();
  EXPECT_EQ(head->Guide(), head);
  EXPECT_EQ(copy->Guide(), head);
  EXPECT_EQ(merged->Guide(), head);
  // The image stops the walk down, so it gets no guide, and neither does its own duplicate,
  // although that is joined to it by an ordinary copy.
  EXPECT_EQ(image->Guide(), nullptr);
  EXPECT_EQ(belowImage->Guide(), nullptr);
}

TEST_F(Chains, AClosedChainGetsAGuideAndTheWalksEnd) {
  Point* a = Pt();
  Point* b = From(a, ConstructionCode::Duplicate, T1);
  Point* c = From(b, ConstructionCode::Duplicate, T1);
  a->SetConstructedBy(c, ConstructionCode::Duplicate);
  a->ConstructedBy->Data = {T1};
  c->updateguides();
  // A ring has no head, so the test does not say which point is chosen, only that there is one and
  // that the three agree on it.
  EXPECT_NE(a->Guide(), nullptr);
  EXPECT_EQ(a->Guide(), b->Guide());
  EXPECT_EQ(b->Guide(), c->Guide());
  Point* first = nullptr;
  Point* second = nullptr;
  a->GetSucceedingPointOn(first, second, 2);
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(a->searchfollowingpointon(), nullptr);
}

TEST_F(Chains, TheSucceedingPointsOnShapes) {
  Point* p1 = OnShape(Pt());
  Point* p2 = From(p1, ConstructionCode::Duplicate, T1);
  Point* p3 = OnShape(From(p2, ConstructionCode::Duplicate, T1));
  OnShape(From(p3, ConstructionCode::Duplicate, T1));
  Point* first = nullptr;
  Point* second = nullptr;
  p1->GetSucceedingPointOn(first, second, 1);
  EXPECT_EQ(first, p1);
  EXPECT_EQ(second, nullptr);
  // Both results are cleared before the second call, so that what is read afterwards comes from
  // that call and not from the one before.
  first = second = nullptr;
  // The last argument is the number of points wanted. With 2 the walk starts at p1 itself, skips
  // p2, which lies on no shape, and ends at p3; the fourth point also lies on a shape but is not
  // reported.
  p1->GetSucceedingPointOn(first, second, 2);
  EXPECT_EQ(first, p1);
  EXPECT_EQ(second, p3);
}

}  // namespace
