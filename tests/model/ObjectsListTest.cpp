// The generic list and the object list: identity, identifiers, membership,
// lookup, groups and upkeep.
#include <gtest/gtest.h>

#include <vector>

#include "model/ConstructionInfo.h"
#include "model/LabList.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "support/FakeShapes.h"
#include "support/TestWorld.h"
#include "shapes/Droite.h"

namespace {

// Tests the list mostly on its own, with one list serving as both store and container: P builds a
// point that the list keeps, but the point becomes an element only once it is added. Adding,
// lookup and removal go by identity, never by position in the plane. Lookups by identifier also
// reach into the elements, and the bulk forms IdIndex and ShapesOf are held to the answers of
// GetShape. The group tests bring in a document, because removal updates groups only on the
// current document's list.
class ObjectsListTest : public TestWorld {
protected:
  ObjectsList list;
  Point* P(double x = 0, double y = 0) { return list.make<Point>(BasicPoint(x, y)); }
  std::vector<Shape*> Elements(const ObjectsList& l) const { return {l.Objects.begin(), l.Objects.end()}; }
};

TEST_F(ObjectsListTest, ElementAnswersNothingOutsideItsPositions) {
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.element(0), nullptr);
  Point* a = P();
  list.AddObject(a);
  EXPECT_EQ(list.element(-1), nullptr);
  EXPECT_EQ(list.element(1), nullptr);
  EXPECT_EQ(list.item(1), nullptr);
  EXPECT_EQ(list.element(0), a);
  // A point built by the list is not an element until it is added.
  EXPECT_EQ(list.GetPosition(P()), -1);
}

TEST_F(ObjectsListTest, AddAndRemoveKeepPlacesAndIdentity) {
  Point *a = P(), *b = P(), *c = P(), *d = P(), *e = P();
  for (Shape* s : {a, b, c, d, e}) list.AddObject(s);
  // Neither null nor an element already present is added, so the count stays at five.
  list.AddObject(nullptr);
  list.AddObject(c);
  EXPECT_EQ(Elements(list), (std::vector<Shape*>{a, b, c, d, e}));
  // Another point at the very same position is another element.
  EXPECT_EQ(list.GetPosition(P(0, 0)), -1);
  // Removing a shape that is not an element changes nothing.
  list.RemoveObject(P());
  EXPECT_EQ(list.count(), 5);
  list.RemoveObject(c);
  EXPECT_EQ(Elements(list), (std::vector<Shape*>{a, b, d, e}));
  list.RemoveAll();
  EXPECT_EQ(list.count(), 0);
}

TEST_F(ObjectsListTest, ConcatAppendsTheAbsentInOrder) {
  Point *a = P(), *b = P(), *c = P(), *d = P();
  ObjectsList other;
  for (Shape* s : {b, c, d}) other.AddObject(s);
  list.AddObject(a);
  list.AddObject(c);
  // Of b, c and d only c is already there, so b and d follow in their own order and c keeps its
  // place.
  list.Concat(other);
  EXPECT_EQ(Elements(list), (std::vector<Shape*>{a, c, b, d}));
  EXPECT_EQ(other.count(), 3);
  // Joining a list to itself finds nothing absent, so it must end without growing.
  list.Concat(list);
  EXPECT_EQ(Elements(list), (std::vector<Shape*>{a, c, b, d}));
}

TEST_F(ObjectsListTest, LabelListAddsWithoutMembershipTest) {
  LabList labs;
  auto lab = std::make_shared<Etiq>();
  labs.AddObject(lab);
  // Unlike the object list, the label list takes the same label twice; null is still refused,
  // which makes the count two.
  labs.AddObject(lab);
  labs.AddObject(nullptr);
  EXPECT_EQ(labs.count(), 2);
  EXPECT_EQ(labs.item(1), lab.get());
  EXPECT_EQ(labs.item(2), nullptr);
  EXPECT_EQ(labs.item(-1), nullptr);
}

TEST_F(ObjectsListTest, IdentifiersCountFromTheConstructorsStart) {
  EXPECT_EQ(list.NewId(), 0);
  EXPECT_EQ(list.NewId(), 1);
  EXPECT_EQ(list.NewId(), 2);
  // CheckId only ever raises the counter: 5 lifts it from 2, and 3 then leaves it at 5. SetId
  // stores what it is given, so -1 makes 0 the next identifier.
  list.CheckId(5);
  EXPECT_EQ(list.PrevId(), 5);
  list.CheckId(3);
  EXPECT_EQ(list.PrevId(), 5);
  list.SetId(-1);
  EXPECT_EQ(list.NewId(), 0);

  // A list built with false has no selection and counts from 1. The selection of an ordinary list
  // has none of its own either, which ends the nesting after one level.
  ObjectsList bare(false);
  EXPECT_EQ(bare.NewId(), 1);
  EXPECT_EQ(bare.selection(), nullptr);
  EXPECT_NE(list.selection(), nullptr);
  EXPECT_EQ(list.selection()->selection(), nullptr);
}

TEST_F(ObjectsListTest, UpdateidsRaisesToTheLargestIdentifierInUse) {
  list.updateids();
  // On an empty list the counter is left at 0, so the next identifier is 1 and not 0.
  EXPECT_EQ(list.NewId(), 1);

  ObjectsList doc;
  Point* axes = doc.make<Point>(BasicPoint(0, 0));
  Point* a = doc.make<Point>(BasicPoint(1, 0));
  Point* b = doc.make<Point>(BasicPoint(2, 0));
  auto* seg = doc.make<Droite>(a, b, std::int64_t{2});
  axes->id = 0;
  seg->id = 3;
  // The largest identifier sits on a vertex that is not an element, so it is found only by looking
  // inside the segment.
  b->id = 7;
  doc.AddObject(axes);
  doc.AddObject(seg);
  // Starting above the identifiers in use shows that the counter is recomputed and can come down,
  // here from 100 to 7.
  doc.SetId(100);
  doc.updateids();
  EXPECT_EQ(doc.PrevId(), 7);
}

TEST_F(ObjectsListTest, AddShapeKeepsOutTheVerticesOfItsShapes) {
  Point *a = P(), *b = P(), *on = P(), *early = P(), *other = P();
  auto* seg = list.make<Droite>(a, b, std::int64_t{2});
  ObjectsList l;
  l.addShape(seg);
  // The segment is already in the list and holds this point as a vertex, so the point is refused.
  l.addShape(a);
  l.addShape(nullptr);
  EXPECT_EQ(l.count(), 1);
  // A point lying on the segment, not one of its vertices, is added.
  seg->SetPoint(on);
  l.addShape(on);
  EXPECT_EQ(l.GetPosition(on), 1);
  // A vertex added before its shape stays.
  auto* seg2 = list.make<Droite>(early, other, std::int64_t{2});
  // The vertex rule looks only at shapes already present when one is added. The segment that
  // follows does not push its vertex out.
  l.addShape(early);
  l.addShape(seg2);
  EXPECT_EQ(Elements(l), (std::vector<Shape*>{seg, on, early, seg2}));
  // concat has no vertex rule.
  l.concat(b);
  EXPECT_EQ(l.GetPosition(b), 4);
}

TEST_F(ObjectsListTest, GetShapeSearchesLiveElementsOneLevelDeep) {
  Point *a = P(), *b = P(), *c = P(), *d = P();
  auto* seg = list.make<Droite>(a, b, std::int64_t{2});
  auto* gone = list.make<Droite>(c, d, std::int64_t{2});
  Point* mid = P();
  // The two constructed points differ in their construction code alone: the one with 4 is found
  // through the segment, the one with 6 is not.
  mid->ConstructedBy = std::make_unique<ConstructionInfo>(seg, 4);
  seg->ConstructedShapes.push_back(mid);
  Point* image = P();
  image->ConstructedBy = std::make_unique<ConstructionInfo>(seg, 6);
  seg->ConstructedShapes.push_back(image);
  // A point of a point is not searched.
  Point* grand = P();
  a->Childs.push_back(grand);
  // A deleted element is skipped together with its vertices, so neither its own identifier nor
  // that of c is found.
  gone->deleted = true;
  list.AddObject(gone);
  list.AddObject(seg);

  EXPECT_EQ(list.GetShape(seg->id), seg);
  EXPECT_EQ(list.GetShape(b->id), b);
  EXPECT_EQ(list.GetShapeIn(seg, mid->id), mid);
  EXPECT_EQ(list.GetShape(mid->id), mid);
  EXPECT_EQ(list.GetShape(image->id), nullptr);
  EXPECT_EQ(list.GetShape(grand->id), nullptr);
  EXPECT_EQ(list.GetShape(gone->id), nullptr);
  EXPECT_EQ(list.GetShape(c->id), nullptr);
  EXPECT_EQ(list.GetShapeIn(nullptr, seg->id), nullptr);
  // A deleted child point of a live shape is found.
  b->deleted = true;
  EXPECT_EQ(list.GetShape(b->id), b);

  // The one-pass index answers as GetShape does for every identifier, the
  // first match winning when two shapes share one.
  Point* twin = P();
  // The twin is filed after the segment whose identifier it takes, so the segment must keep
  // winning.
  twin->id = seg->id;
  list.AddObject(twin);
  Point* late = P();
  late->id = mid->id;
  list.AddObject(late);
  const auto index = list.IdIndex();
  // The bounds take in -1 and one identifier past mid's, since late now carries mid's. Identifiers
  // that lead to null are compared too.
  for (std::int64_t id = -1; id <= late->id + 1; ++id) {
    EXPECT_EQ(index.find(id), list.GetShape(id)) << "id " << id;
  }
  EXPECT_EQ(index.find(seg->id), seg);
  EXPECT_EQ(index.find(mid->id), mid);
}

TEST_F(ObjectsListTest, ShapesOfAnswersAsGetShapeForAnyIdentifiers) {
  // An extra element's identifier: none, negative or far off (as read from
  // a file) changes the way the table is built, never its answers.
  for (const std::int64_t odd : {std::int64_t{0}, std::int64_t{-7}, std::int64_t{1} << 40}) {
    ObjectsList l(true);
    auto Pt = [&l] { return l.make<Point>(BasicPoint(0, 0)); };
    Point *a = Pt(), *b = Pt();
    auto* seg = l.make<Droite>(a, b, std::int64_t{2});
    Point* mid = Pt();
    mid->ConstructedBy = std::make_unique<ConstructionInfo>(seg, 4);
    seg->ConstructedShapes.push_back(mid);
    Point* twin = Pt();
    // The vertex is met inside the segment, which is filed before the twin, so a wins although it
    // is not an element itself.
    twin->id = a->id;  // found after a, the vertex
    auto* gone = l.make<Droite>(Pt(), Pt(), std::int64_t{2});
    gone->deleted = true;
    for (Shape* s : std::vector<Shape*>{gone, seg, twin}) l.AddObject(s);
    std::vector<std::int64_t> ids;
    // The range begins below -7 and ends one past the last identifier given, so both ends ask for
    // identifiers that no shape has.
    for (std::int64_t id = -8; id <= l.PrevId() + 1; ++id) ids.push_back(id);
    if (odd != 0) {
      Point* far = Pt();
      far->id = odd;
      l.AddObject(far);
      ids.push_back(odd);
      ids.push_back(odd + 1);
    }
    const std::vector<Shape*> shapes = l.ShapesOf(ids);
    // Answers are matched to requests by index, so there must be one for each request, null
    // included.
    ASSERT_EQ(shapes.size(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(shapes[i], l.GetShape(ids[i])) << "id " << ids[i];
    // Only identifiers of the table's range, twice and out of order.
    std::vector<std::int64_t> near;
    // The list still holds the odd element while only ordinary identifiers are asked for, in
    // descending order and each one twice.
    for (std::int64_t id = l.PrevId() + 1; id >= 0; --id) near.insert(near.end(), {id, id});
    const std::vector<Shape*> nearShapes = l.ShapesOf(near);
    ASSERT_EQ(nearShapes.size(), near.size());
    for (std::size_t i = 0; i < near.size(); ++i) EXPECT_EQ(nearShapes[i], l.GetShape(near[i])) << "id " << near[i];
    EXPECT_EQ(l.ShapesOf(std::vector<std::int64_t>{a->id, mid->id}), (std::vector<Shape*>{a, mid}));
  }
}

class GroupsTest : public ObjectsListTest {
protected:
  // Groups 0, 1 and 2 of the given sizes in list l, members numbered.
  std::vector<std::vector<Shape*>> MakeGroups(ObjectsList& l, std::vector<int> sizes) {
    std::vector<std::vector<Shape*>> members;
    for (std::size_t g = 0; g < sizes.size(); ++g) {
      l.Groupes().push_back(std::make_unique<ObjectsList>());
      members.emplace_back();
      for (int i = 0; i < sizes[g]; ++i) {
        Point* s = l.make<Point>(BasicPoint(0, 0));
        // Membership is recorded on both sides: the member carries the index of its group, and the
        // group lists the member.
        s->IDGroupe = static_cast<std::int64_t>(g);
        l.AddObject(s);
        l.Groupes()[g]->AddObject(s);
        members.back().push_back(s);
      }
    }
    return members;
  }
};

TEST_F(GroupsTest, RemovingTheLastMemberOfAGroupOnTheDocumentsListRenumbers) {
  WindContent& doc = testworld::NewDocument();
  auto members = MakeGroups(doc.TheObjects, {2, 1, 1});
  // Group 1 loses its only member and disappears, so group 2 moves down to index 1 and its member
  // must be renumbered from 2 to 1. Group 0 is untouched.
  doc.TheObjects.RemoveObject(members[1][0]);
  ASSERT_EQ(doc.TheObjects.Groupes().size(), 2u);
  EXPECT_EQ(doc.TheObjects.Groupes()[1]->item(0), members[2][0]);
  EXPECT_EQ(members[2][0]->IDGroupe, 1);
  EXPECT_EQ(members[0][1]->IDGroupe, 0);
  EXPECT_EQ(doc.TheObjects.GetPosition(members[1][0]), -1);
}

TEST_F(GroupsTest, RemovalOnAnotherListLeavesTheGroups) {
  // A document exists, but the list used below is not its list, so removal takes out the element
  // and leaves groups and numbers alone.
  testworld::NewDocument();
  auto members = MakeGroups(list, {2, 1, 1});
  list.RemoveObject(members[1][0]);
  EXPECT_EQ(list.Groupes().size(), 3u);
  EXPECT_EQ(list.Groupes()[1]->count(), 1);
  EXPECT_EQ(members[2][0]->IDGroupe, 2);
}

TEST_F(GroupsTest, RemovalWithAGroupNumberThatIndexesNoGroupIsSafe) {
  WindContent& doc = testworld::NewDocument();
  auto members = MakeGroups(doc.TheObjects, {1});
  // With one group, 9 is no valid index. The element must still be removed, and the group stays as
  // it was.
  members[0][0]->IDGroupe = 9;
  doc.TheObjects.RemoveObject(members[0][0]);
  EXPECT_EQ(doc.TheObjects.count(), 0);
  EXPECT_EQ(doc.TheObjects.Groupes().size(), 1u);
}

TEST_F(GroupsTest, OptimizeGroupsClosesUpEmptyAndMissingEntries) {
  auto members = MakeGroups(list, {2, 0, 1});
  // Of the four entries, index 1 is empty and index 3 is null. The survivors close up, so the
  // member of the old group 2 now carries 1.
  list.Groupes().push_back(nullptr);
  list.OptimizeGroups();
  ASSERT_EQ(list.Groupes().size(), 2u);
  EXPECT_EQ(list.Groupes()[0]->count(), 2);
  EXPECT_EQ(members[2][0]->IDGroupe, 1);
}

TEST_F(ObjectsListTest, OptimizeDropsThePointsTheirShapesRepresent) {
  Point* axes = P();
  Point *a = P(), *b = P(), *c = P(), *m = P(), *dup = P();
  auto* seg = list.make<Droite>(a, b, std::int64_t{2});
  m->ConstructedBy = std::make_unique<ConstructionInfo>(seg, 4);
  seg->SetPoint(m);
  // Both points lie on the segment and are built from it, but only the one with code 10 is
  // dropped; the one with code 4 stays.
  dup->ConstructedBy = std::make_unique<ConstructionInfo>(seg, 10);
  seg->SetPoint(dup);
  // Filing goes through concat because addShape would refuse a and b once the segment is in the
  // list.
  for (Shape* s : std::vector<Shape*>{axes, seg, a, b, c, m, dup}) list.concat(s);
  list.Optimize();
  EXPECT_EQ(Elements(list), (std::vector<Shape*>{axes, seg, c, m}));
  // The dropped points live on in the list's store.
  EXPECT_EQ(a->Bpt, BasicPoint(0, 0));
}

TEST_F(ObjectsListTest, IsSameWalksThisListsLengthOnly) {
  Point *a = P(), *b = P(), *c = P();
  auto of = [](std::vector<Shape*> v) {
    auto l = std::make_unique<ObjectsList>();
    for (Shape* s : v) l->AddObject(s);
    return l;
  };
  // The comparison runs over the left list in order, so a longer right list still matches, a
  // shorter one does not, and an empty left list matches anything.
  EXPECT_TRUE(of({a, b})->IsSame(*of({a, b, c})));
  EXPECT_FALSE(of({a, b, c})->IsSame(*of({a, b})));
  EXPECT_FALSE(of({a, b})->IsSame(*of({b, a})));
  EXPECT_TRUE(of({})->IsSame(*of({a})));
}

TEST_F(ObjectsListTest, MakeKeepsEveryShapeBuiltForTheListsLife) {
  Point* a = P(1, 2);
  list.AddObject(a);
  list.RemoveObject(a);
  // Removal ends membership only: the list still owns the point, and the point still refers back
  // to the list.
  ASSERT_EQ(list.Store().size(), 1u);
  EXPECT_EQ(list.Store()[0].get(), a);
  EXPECT_EQ(a->objects, &list);
}

}  // namespace
