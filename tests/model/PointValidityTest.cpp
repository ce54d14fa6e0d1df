// Validity of points: invalidation carried to what depends on a point,
// validation once what it depends on is back, ordered validation of a
// list, the re-seating of intersection points, and the per-pass marks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/ConstructionCodes.h"
#include "model/FigureFixtures.h"
#include "model/Intersec.h"
#include "model/TransfosList.h"
#include "operations/Modifier.h"
#include "transform/Transformation.h"

namespace {

// These tests build small figures in a document, set or clear the Invalid flags by hand, call one
// operation on a point and compare the flags of its neighbours afterwards. Where the order of
// calls matters, the flags are not enough, so named points and a replaced intersection record
// write to one shared log, which is compared as a whole. That log is static and outlives each
// test, so the fixture empties it during set-up. Links between shapes are made before the flags
// are touched, because the walks under test follow those links.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// A point that logs its validations and re-seatings by name.
class NamedPoint : public Point {
public:
  NamedPoint(ObjectsList& list, const BasicPoint& p, std::string n) : Point(list, p), name(std::move(n)) {}
  void Valider() override {
    // The entry is written before the base class runs, so a validation that spreads shows its
    // origin first, and a call that changes nothing is still logged.
    Log().push_back("validate " + name);
    Point::Valider();
  }
  std::string name;
};

// Replaces the re-seating itself: no crossing is computed and no coordinates change, so a log
// entry is the only trace that update was reached.
class ReseatingIntersec : public Intersec {
public:
  using Intersec::Intersec;
  void update(Point* p) override {
    auto* n = dynamic_cast<NamedPoint*>(p);
    // A plain Point has no name, so the cast gives null and the identifier is logged instead.
    Log().push_back("reseat " + (n ? n->name : std::to_string(p->id)));
  }
};

class PointValidity : public FigureWorld {
protected:
  void SetUp() override {
    FigureWorld::SetUp();
    Log().clear();
  }
  void TearDown() override {
    // A test may have set this to an operation on its own stack, which is gone by now. It is reset
    // before the base tear-down so that nothing there can follow it.
    doc->CurrentOperation = nullptr;
    FigureWorld::TearDown();
  }
  NamedPoint* Named(const std::string& name) {
    return doc->TheObjects.make<NamedPoint>(BasicPoint(0, 0), name);
  }
  // p put on two crossing segments whose record is in the document; the
  // record is returned.
  std::shared_ptr<Intersec> AtCrossing(Point* p) {
    Shape* a = Segment(Pt(-1, 0), Pt(1, 0));
    Shape* b = Segment(Pt(0, -1), Pt(0, 1));
    auto rec = std::make_shared<ReseatingIntersec>(a, b);
    // The logging record is filed before the point is put on the two segments, so it is already
    // the record of that pair when the point becomes their intersection point.
    doc->TheIntersecs.AddObject(rec);
    p->PutOn(a);
    p->PutOn(b);
    return rec;
  }
  // The link has two ends: the list of what cond conditions, and the pointer back from s. Both are
  // written here, since a walk starting at cond needs the first and a check made from s needs the
  // second.
  static void Conditions(Point* cond, Shape* s) {
    cond->EditRare().conditioned.edit().addShape(s);
    s->conditionedby = cond;
  }
};

TEST_F(PointValidity, TheDraggedPointStaysValidWhileItsDragRuns) {
  Modifier drag;
  SelectOperation other;
  Point* p = Pt();
  Shape* seg = Segment(p, Pt(1, 0));
  // Two things must agree for the exemption: the running operation is the drag, and its
  // pointmobile is this very point.
  drag.pointmobile = p;
  doc->CurrentOperation = &drag;
  p->Invalider();
  EXPECT_FALSE(p->Invalid);
  // The segment has p as a vertex, yet it stays valid too, because the call stops before passing
  // anything on.
  EXPECT_FALSE(seg->Invalid);
  // With another operation current, or none, the same point is no longer exempt although drag
  // still names it.
  for (Operation* op : std::vector<Operation*>{&other, nullptr}) {
    // Cleared in each round, otherwise the second expectation would pass on the flag left by the
    // first.
    p->Invalid = false;
    doc->CurrentOperation = op;
    p->Invalider();
    EXPECT_TRUE(p->Invalid);
  }
}

TEST_F(PointValidity, InvalidationReachesVerticesOfItsShapesItsCopiesAndItsImages) {
  Point* p = Pt();
  Shape* polygon = Triangle(p, Pt(1, 0), Pt(0, 1));
  Shape* support = Segment(Pt(-1, -1), Pt(1, 1));
  // Here p depends on support and not the reverse, so this is the one neighbour that must stay
  // valid.
  p->PutOn(support);
  Point* copy = Pt(3, 3);
  copy->SetConstructedBy(p, ConstructionCode::Duplicate);
  auto tsf = std::make_shared<Transformation>(1, p);
  p->EditRare().tsfi.edit().AddObject(tsf);
  Shape* image = Segment(Pt(5, 5), Pt(6, 6));
  // The image is entered by hand and its vertices are unrelated points, so the transformation held
  // by p is the only path that can reach it.
  tsf->Constructedshapes = {image};

  p->Invalider();
  EXPECT_TRUE(polygon->Invalid);
  EXPECT_FALSE(support->Invalid);
  EXPECT_TRUE(copy->Invalid);
  EXPECT_TRUE(image->Invalid);

  // Already invalid: nothing is passed on again.
  copy->Invalid = false;
  // The copy was made valid by hand while p kept its flag. A second call that still walked the
  // dependents would set the copy's flag again.
  p->Invalider();
  EXPECT_FALSE(copy->Invalid);
}

TEST_F(PointValidity, AnIntersectionPointFreesItsCellAndInvalidatesWhatItConditions) {
  Point* x = Pt();
  std::shared_ptr<Intersec> rec = AtCrossing(x);
  // The two side numbers select the cell: row 0, column 1 of the record's table.
  x->EditRare().Numside = {0, 1};
  // Every cell starts taken, so freeing a wrong cell or more than one would show.
  rec->bezet = {{true, true}, {true, true}};
  Point* cond = Pt(4, 4);
  Conditions(x, cond);
  x->Invalider();
  // Only the cell at [0][1] has turned false; the other three still read true.
  EXPECT_EQ(rec->bezet, (std::vector<std::vector<bool>>{{true, false}, {true, true}}));
  EXPECT_TRUE(cond->Invalid);

  // Only an intersection point passes its invalidity to what it conditions.
  Point* y = Pt();
  // One support only, so y has no crossing, while its conditioning link is made just as for x.
  y->PutOn(Segment(Pt(-1, 3), Pt(1, 3)));
  Point* held = Pt(7, 7);
  Conditions(y, held);
  y->Invalider();
  EXPECT_FALSE(held->Invalid);
}

TEST_F(PointValidity, ValidationWaitsForWhatThePointDependsOn) {
  struct Case {
    const char* name;
    bool condInvalid;
    bool sourceInvalid;
    // The expected outcome, used for both the point and its copy: the copy can only come back
    // through the point.
    bool validated;
  };
  for (const Case& c : {Case{"nothing in the way", false, false, true},
                        Case{"conditioning point invalid", true, false, false},
                        Case{"source invalid", false, true, false}}) {
    SCOPED_TRACE(c.name);
    Point* source = Pt();
    Point* cond = Pt();
    Point* p = Pt();
    p->SetConstructedBy(source, ConstructionCode::Duplicate);
    Conditions(cond, p);
    Point* copy = Pt();
    copy->SetConstructedBy(p, ConstructionCode::Duplicate);
    // Invalidation comes first and through the real call, so the copy becomes invalid by way of p;
    // the ASSERT makes sure the later check has something to undo.
    p->Invalider();
    ASSERT_TRUE(copy->Invalid);
    // The flags are written directly, not through Invalider, so that nothing spreads and each
    // round has just the obstacle its row names.
    cond->Invalid = c.condInvalid;
    source->Invalid = c.sourceInvalid;
    p->Valider();
    // In the second row cond is invalid and the source valid: validated is false, so p and its
    // copy must both still be invalid.
    EXPECT_EQ(p->Invalid, !c.validated);
    EXPECT_EQ(copy->Invalid, !c.validated);
    // The mark must be down whether the validation went through or was refused, or a later pass
    // would take the point for one still being worked on.
    EXPECT_FALSE(p->Validating);
  }
  // A valid point validates nothing.
  Point* p = Pt();
  Point* copy = Pt();
  copy->SetConstructedBy(p, ConstructionCode::Duplicate);
  // An inconsistent state on purpose: the copy is invalid under a valid source, and the call on p
  // must not repair it.
  copy->Invalid = true;
  p->Valider();
  EXPECT_TRUE(copy->Invalid);
}

TEST_F(PointValidity, AnImageComesBackWithItsSourceWhateverItsTransformationsSupport) {
  Shape* support = Segment(Pt(), Pt(1, 0));
  support->Invalid = true;
  auto tsf = std::make_shared<Transformation>(1, support);
  Point* source = Pt();
  Point* image = Pt(1, 1);
  image->SetConstructedBy(source, ConstructionCode::Image);
  // The record holds a bare pointer; the local shared pointer keeps the transformation alive until
  // the test ends.
  image->ConstructedBy->Data = {tsf.get()};
  image->Invalid = true;
  image->Valider();
  // The source point is valid, and that suffices: the invalid segment supporting the
  // transformation does not hold the image back.
  EXPECT_FALSE(image->Invalid);
}

TEST_F(PointValidity, ValidationRestoresParentsCopiesAndImagesAfterMovingThem) {
  struct Images : Transformation {
    using Transformation::Transformation;
    void ModifyImages() override {
      // Logs the flag at the moment of the move, which tells whether the images are moved before
      // or after they are validated.
      for (Shape* s : Constructedshapes) Log().push_back(s->Invalid ? "move invalid" : "move valid");
    }
  };
  Point* p = Pt();
  Shape* polygon = Triangle(p, Pt(1, 0), Pt(0, 1));
  Shape* blocked = Segment(p, Pt(2, 2));
  blocked->conditionedby = Pt();
  // Blocks the segment on its own account: p is one of its vertices and comes back, but the point
  // conditioning it does not.
  blocked->conditionedby->Invalid = true;
  Point* copy = Pt();
  copy->SetConstructedBy(p, ConstructionCode::Duplicate);
  auto tsf = std::make_shared<Images>(1, p);
  p->EditRare().tsfi.edit().AddObject(tsf);
  Shape* image = Segment(Pt(5, 5), Pt(6, 6));
  tsf->Constructedshapes = {image};
  p->Invalider();
  // Set explicitly, so the segment starts invalid whatever the preceding call did with it.
  blocked->Invalid = true;
  p->Valider();
  EXPECT_FALSE(polygon->Invalid);
  EXPECT_TRUE(blocked->Invalid);
  EXPECT_FALSE(copy->Invalid);
  EXPECT_FALSE(image->Invalid);
  // A single entry: the images are moved once, while still invalid, and only then made valid.
  EXPECT_EQ(Log(), std::vector<std::string>{"move invalid"});
}

TEST_F(PointValidity, AListIsValidatedSourcesFirst) {
  Point* host = Pt();
  NamedPoint* A = Named("A");
  NamedPoint* B = Named("B");
  NamedPoint* C = Named("C");
  // A record alone, so that A's own validation does not reach B.
  B->ConstructedBy = std::make_unique<ConstructionInfo>(A, ConstructionCode::Duplicate);
  // B stands before its source A, so validating in list order would be wrong.
  std::vector<Shape*> list = {B, A, C};
  for (Shape* s : list) s->Invalid = true;
  host->Valider(list);
  EXPECT_TRUE(list.empty());
  // B finds its source A still waiting in the list and goes to the back, leaving A, C, B. A and C
  // have no source and go at once; B follows last.
  EXPECT_EQ(Log(), (std::vector<std::string>{"validate A", "validate C", "validate B"}));
  for (Shape* s : {static_cast<Shape*>(A), static_cast<Shape*>(B), static_cast<Shape*>(C)}) EXPECT_FALSE(s->Invalid);

  std::vector<Shape*> none;
  // An empty list adds nothing: the three entries from before are still the whole log.
  host->Valider(none);
  EXPECT_EQ(Log().size(), 3u);
}

TEST_F(PointValidity, AListWhoseSourcesWaitForEachOtherEnds) {
  Point* host = Pt();
  NamedPoint* A = Named("A");
  NamedPoint* B = Named("B");
  NamedPoint* C = Named("C");
  A->ConstructedBy = std::make_unique<ConstructionInfo>(B, ConstructionCode::Duplicate);
  B->ConstructedBy = std::make_unique<ConstructionInfo>(A, ConstructionCode::Duplicate);
  C->ConstructedBy = std::make_unique<ConstructionInfo>(B, ConstructionCode::Duplicate);
  // A and B are each other's source, C waits for B, and A is entered twice. Waiting for a source
  // to leave the list would therefore never end.
  std::vector<Shape*> list = {C, A, B, A};
  // No flag was set invalid here; the entries appear all the same because a named point logs
  // before its base class decides.
  host->Valider(list);
  EXPECT_TRUE(list.empty());
  // Once all have waited in a row the first goes; each is looked at once.
  EXPECT_EQ(Log(), (std::vector<std::string>{"validate C", "validate A", "validate B"}));
}

TEST_F(PointValidity, WhatAPointConditionsIsReseatedOrValidated) {
  // One conditioned point on two shapes is re-seated.
  Point* cond = Pt();
  NamedPoint* x = Named("x");
  AtCrossing(x);
  Conditions(cond, x);
  cond->Invalid = true;
  x->Invalid = true;
  cond->Valider();
  // The log has no "validate x": a single conditioned intersection point is handled by re-seating
  // and its own Valider is not called.
  EXPECT_EQ(Log(), std::vector<std::string>{"reseat x"});

  // Two are validated without re-seating.
  Log().clear();
  Point* cond2 = Pt();
  NamedPoint* y = Named("y");
  NamedPoint* z = Named("z");
  AtCrossing(y);
  AtCrossing(z);
  Conditions(cond2, y);
  Conditions(cond2, z);
  cond2->Invalid = true;
  y->Invalid = true;
  z->Invalid = true;
  cond2->Valider();
  // The entries follow the order in which the two were added to cond2, and neither record was
  // asked to re-seat.
  EXPECT_EQ(Log(), (std::vector<std::string>{"validate y", "validate z"}));
}

TEST_F(PointValidity, ReseatingAnIntersectionPointValidatesItsDependentsOnlyWhenValid) {
  NamedPoint* x = Named("x");
  AtCrossing(x);
  Point* copy = Pt();
  copy->SetConstructedBy(x, ConstructionCode::Duplicate);
  copy->Invalid = true;
  x->Invalid = true;
  x->UpdateInter();
  EXPECT_EQ(Log(), std::vector<std::string>{"reseat x"});
  // Re-seating happens even for an invalid point, but its copy must wait, since its source is not
  // back yet.
  EXPECT_TRUE(copy->Invalid);
  x->Invalid = false;
  // The same call on a valid point now also brings the copy back.
  x->UpdateInter();
  EXPECT_FALSE(copy->Invalid);

  // A point on one shape is not re-seated.
  Log().clear();
  NamedPoint* y = Named("y");
  y->PutOn(Segment(Pt(-1, 5), Pt(1, 5)));
  y->UpdateInter();
  EXPECT_TRUE(Log().empty());
}

TEST_F(PointValidity, IntersectionPointsConditioningEachOtherEnd) {
  NamedPoint* x = Named("x");
  NamedPoint* y = Named("y");
  AtCrossing(x);
  AtCrossing(y);
  Conditions(x, y);
  Conditions(y, x);
  x->UpdateInter();
  // x is re-seated again from y, but its dependents are not walked twice.
  EXPECT_EQ(Log(), (std::vector<std::string>{"reseat x", "reseat y", "reseat x"}));
  // Both marks are lowered once the walk round the cycle has ended, so a later pass can start from
  // either point.
  EXPECT_FALSE(x->Validating);
  EXPECT_FALSE(y->Validating);
}

TEST_F(PointValidity, TheHoldOnVerticesIsLiftedDownCopiesAndCuts) {
  Point* head = Pt();
  Point* copy = Pt();
  copy->SetConstructedBy(head, ConstructionCode::Duplicate);
  Point* cut = Pt();
  cut->SetConstructedBy(copy, ConstructionCode::Cut);
  Point* merged = Pt();
  merged->SetConstructedBy(copy, ConstructionCode::Merge);
  Point* image = Pt();
  image->SetConstructedBy(copy, ConstructionCode::Image);
  for (Point* p : {head, copy, cut, merged, image}) {
    p->unmodifiable = true;
    p->Modified = true;
  }
  // Gives the cut its guide, the copy, from which the hold is lifted although the call is made on
  // the cut.
  cut->EditRare().Guide = copy;
  cut->EnableAllCstedShapesModify();
  // The head lies above the copy in the chain and keeps its hold: the walk goes down from the
  // guide, not up to the guide's own source.
  EXPECT_TRUE(head->unmodifiable);
  EXPECT_FALSE(copy->unmodifiable);
  EXPECT_FALSE(cut->unmodifiable);
  // Merged and image hang on the same copy as the cut does, but their construction codes stop the
  // walk.
  EXPECT_TRUE(merged->unmodifiable);
  EXPECT_TRUE(image->unmodifiable);
  for (Point* p : {head, copy, cut, merged, image}) EXPECT_TRUE(p->Modified);
  // Called on a single point, this clears both flags; the walk above lifted the hold and left
  // Modified standing.
  head->enablemodify();
  EXPECT_FALSE(head->unmodifiable);
  EXPECT_FALSE(head->Modified);
}

}  // namespace
