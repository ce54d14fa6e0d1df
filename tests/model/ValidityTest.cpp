// Validity of shapes: invalidation carried to what depends on a shape,
// validation when what it depends on is valid, and the guards that end both
// on cycles.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/FigureFixtures.h"
#include "model/Intersec.h"
#include "model/TransfosList.h"
#include "transform/Transformation.h"

namespace {

std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// Records its map's recomputation and the state of its images when it
// moves them.
class LoggedTransformation : public Transformation {
public:
  LoggedTransformation(std::int64_t type, Shape* supp) : Transformation(type, supp) {}
  void computematrix() override { Log().push_back("compute"); }
  void ModifyImages() override {
    // One entry is written per image, with its state at the moment of the call, which shows
    // whether the move came before or after the image's validation.
    for (Shape* s : Constructedshapes) Log().push_back(s->Invalid ? "move invalid image" : "move valid image");
  }
};

class LoggedIntersec : public Intersec {
public:
  using Intersec::Intersec;
  // Nothing but the log changes here: the point keeps its place and its Invalid flag, so a test
  // must clear the flag itself to imitate a successful re-seating.
  void update(Point* p) override { Log().push_back("reseat " + std::to_string(p->id)); }
};

class ValidityTest : public FigureWorld {
protected:
  void SetUp() override {
    FigureWorld::SetUp();
    Log().clear();
  }
  // A shape whose vertices are made after it, so numbered after it.
  Shape* WithYoungerVertices(int n) {
    // The shape is made first because the age of a vertex relative to its shape decides whether
    // validity is carried to it.
    auto* s = doc->TheObjects.make<fakes::Blob>();
    for (int i = 0; i < n; ++i) s->InsertPoint(i, Pt(i, 0));
    return s;
  }
  Transformation* Tsf(Shape* supp, std::int64_t type, std::vector<Shape*> images) {
    auto t = std::make_shared<LoggedTransformation>(type, supp);
    // The support's list shares ownership, which keeps the returned raw pointer valid after the
    // local one goes.
    supp->EditRare().tsfi.edit().AddObject(t);
    t->Constructedshapes = std::move(images);
    return t.get();
  }
};

TEST_F(ValidityTest, InvalidationReachesYoungerVerticesPointsOnTheShapeConstructionsAndImages) {
  Point* older = Pt(9, 9);
  Shape* s = WithYoungerVertices(1);
  Point* younger = s->Points[0];
  // Made before the shape, this vertex must stay valid although it belongs to the shape just as
  // the younger one does.
  s->InsertPoint(1, older);
  Point* on = Pt(0.5, 0);
  on->PutOn(s);
  Shape* built = Segment(Pt(0, 1), Pt(1, 1));
  s->ConstructedShapes.push_back(built);
  Shape* image = Segment(Pt(0, 2), Pt(1, 2));
  Tsf(s, 1, {image});

  s->Invalider();
  EXPECT_TRUE(s->Invalid);
  EXPECT_TRUE(younger->Invalid);
  EXPECT_FALSE(older->Invalid);
  EXPECT_TRUE(on->Invalid);
  EXPECT_TRUE(built->Invalid);
  EXPECT_TRUE(image->Invalid);
}

TEST_F(ValidityTest, CyclesOfDependenceEndInBothDirections) {
  Shape* a = Segment(Pt(0, 0), Pt(1, 0));
  Shape* b = Segment(Pt(0, 1), Pt(1, 1));
  a->ConstructedShapes.push_back(b);
  b->ConstructedShapes.push_back(a);
  // Adds a second way back from b to a, through an image, so the guards must end the walk along
  // both kinds of link.
  Tsf(b, 1, {a});
  a->Invalider();
  EXPECT_TRUE(a->Invalid);
  EXPECT_TRUE(b->Invalid);
  a->Valider();
  EXPECT_FALSE(a->Invalid);
  EXPECT_FALSE(b->Invalid);
  EXPECT_FALSE(a->Validating);
  EXPECT_FALSE(b->Validating);
}

TEST_F(ValidityTest, ValidationBringsBackWhatDependsOnTheShapeAndMovesImagesFirst) {
  Shape* s = WithYoungerVertices(2);
  Point* on = Pt(0.5, 0);
  on->PutOn(s);
  Shape* built = Segment(Pt(0, 1), Pt(1, 1));
  Construct(built, s, 3);
  s->ConstructedShapes.push_back(built);
  Shape* image = Segment(Pt(0, 2), Pt(1, 2));
  Shape* linkImage = Segment(Pt(0, 3), Pt(1, 3));
  Tsf(s, 2, {image});
  Tsf(s, 0, {linkImage});
  s->Invalider();
  // Set by hand, so the last check does not depend on whether invalidation reaches the image of a
  // type 0 transformation.
  linkImage->Invalid = true;

  s->Valider();
  EXPECT_FALSE(s->Invalid);
  EXPECT_FALSE(s->Validating);
  for (Shape* x : std::vector<Shape*>{s->Points[0], s->Points[1], on, built, image}) EXPECT_FALSE(x->Invalid);
  // The map is rebuilt and the image moved while it is still invalid; a
  // transformation without kind is passed over, images included.
  EXPECT_EQ(Log(), (std::vector<std::string>{"compute", "move invalid image"}));
  EXPECT_TRUE(linkImage->Invalid);
}

TEST_F(ValidityTest, ValidatingAValidShapeLeavesItsDependentsAlone) {
  Shape* s = Segment(Pt(0, 0), Pt(1, 0));
  Shape* built = Segment(Pt(0, 1), Pt(1, 1));
  s->ConstructedShapes.push_back(built);
  // The shape itself was never invalidated, so validating it must stop before reaching this
  // dependent.
  built->Invalid = true;
  s->Valider();
  EXPECT_TRUE(built->Invalid);
}

TEST_F(ValidityTest, BlockedShapesStayInvalid) {
  struct Case {
    const char* name;
    // The lambdas capture nothing, so they convert to plain function pointers; each case uses just
    // the arguments it needs.
    void (*block)(Shape* s, Shape* src, Point* cond, Transformation* t);
  };
  const std::vector<Case> cases = {
      {"invalid source",
       [](Shape* s, Shape* src, Point*, Transformation*) {
         s->ConstructedBy = std::make_unique<ConstructionInfo>(src, 3);
         src->Invalid = true;
       }},
      {"invalid condition point",
       [](Shape* s, Shape*, Point* cond, Transformation*) {
         s->conditionedby = cond;
         cond->Invalid = true;
       }},
      {"image whose support is invalid",
       [](Shape* s, Shape* src, Point*, Transformation* t) {
         s->ConstructedBy = std::make_unique<ConstructionInfo>(src, 6);
         // The source stays valid in this case; the refusal has to come from the support, reached
         // through the transformation held in Data.
         s->ConstructedBy->Data = {t};
         t->supp->Invalid = true;
       }},
  };
  for (const Case& k : cases) {
    // Fresh shapes for each case keep the flags set by one block from affecting the next.
    Shape* src = Segment(Pt(0, 0), Pt(1, 0));
    Point* cond = Pt(5, 5);
    Shape* support = Segment(Pt(3, 0), Pt(4, 0));
    Transformation* t = Tsf(support, 1, {});
    Shape* s = WithYoungerVertices(2);
    Shape* built = Segment(Pt(0, 2), Pt(1, 2));
    s->ConstructedShapes.push_back(built);
    s->Invalider();
    k.block(s, src, cond, t);
    s->Valider();
    EXPECT_TRUE(s->Invalid) << k.name;
    EXPECT_FALSE(s->Validating) << k.name;
    // A blocked shape leaves even its younger vertices invalid, unlike the deleted vertex case
    // below, where the other vertices are still validated.
    EXPECT_TRUE(s->Points[0]->Invalid) << k.name;
    EXPECT_TRUE(built->Invalid) << k.name;
  }
}

TEST_F(ValidityTest, DeletedOrOlderInvalidVertexKeepsTheShapeInvalidButTheOthersAreValidated) {
  Shape* s = WithYoungerVertices(3);
  Shape* built = Segment(Pt(0, 2), Pt(1, 2));
  s->ConstructedShapes.push_back(built);
  s->Invalider();
  // The deleted vertex holds back the shape, and with it the segment built on it, but vertices 1
  // and 2 must still become valid.
  s->Points[0]->deleted = true;
  s->Valider();
  EXPECT_TRUE(s->Invalid);
  EXPECT_FALSE(s->Points[1]->Invalid);
  EXPECT_FALSE(s->Points[2]->Invalid);
  EXPECT_TRUE(built->Invalid);

  // A vertex older than the shape is neither invalidated nor validated
  // with it.
  Point* older = Pt(7, 7);
  Shape* t = Segment(older, Pt(8, 7));
  t->Invalider();
  EXPECT_FALSE(older->Invalid);
  // Marked directly, as invalidating the segment did not touch it; validation must then refuse the
  // segment rather than repair the vertex.
  older->Invalid = true;
  t->Valider();
  EXPECT_TRUE(older->Invalid);
  EXPECT_TRUE(t->Invalid);
}

TEST_F(ValidityTest, IntersectionVertexIsReseatedNotValidated) {
  Shape* c1 = Make({Pt(0, 0)}, 4, {ShapeKind::Circle});
  Shape* c2 = Make({Pt(1, 0)}, 4, {ShapeKind::Circle});
  doc->TheIntersecs.AddObject(std::make_shared<LoggedIntersec>(c1, c2));
  Shape* s = WithYoungerVertices(1);
  Point* x = s->Points[0];
  x->PutOn(c1);
  x->PutOn(c2);
  Point* onBoth = Pt(2, 2);
  // This point lies on the shape without being one of its vertices, so its re-seating is expected
  // only once the vertices have let the shape validate.
  s->SetPoint(onBoth);
  onBoth->PutOn(c1);
  onBoth->PutOn(c2);
  s->Invalider();
  ASSERT_TRUE(x->Invalid);
  // Drops whatever the set-up logged, leaving just the calls made by the validation that follows.
  Log().clear();

  s->Valider();
  EXPECT_EQ(Log(), std::vector<std::string>{"reseat " + std::to_string(x->id)});
  EXPECT_TRUE(x->Invalid);
  EXPECT_TRUE(s->Invalid);

  // Once the record has put it back, the shape validates, and an invalid
  // point on two shapes lying on it is re-seated too.
  x->Invalid = false;
  Log().clear();
  s->Valider();
  EXPECT_FALSE(s->Invalid);
  // The vertex is re-seated again even though it is now valid, and it comes before the point lying
  // on the shape.
  EXPECT_EQ(Log(), (std::vector<std::string>{"reseat " + std::to_string(x->id), "reseat " + std::to_string(onBoth->id)}));
}

TEST_F(ValidityTest, EnablemodifyFreesThePointsOnly) {
  Shape* s = Segment(Pt(0, 0), Pt(1, 0));
  s->Modified = true;
  s->Points[0]->Modified = true;
  // Each point carries a different flag, so the call must clear both kinds while the shape's own
  // Modified stays set.
  s->Points[1]->unmodifiable = true;
  s->enablemodify();
  EXPECT_FALSE(s->Points[0]->Modified);
  EXPECT_FALSE(s->Points[1]->unmodifiable);
  EXPECT_TRUE(s->Modified);
}

}  // namespace
