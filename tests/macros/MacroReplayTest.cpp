// The replay of each kind of step on the positions of the steps before it,
// and the driver that runs the steps and marks the real final shapes.
#include <cmath>
#include <numbers>

#include "geometry/nBpoint.h"
#include "macros/InfoMac.h"
#include "macros/MacroFixtures.h"
#include "model/MacConstructionInfo.h"
#include "model/TransfosList.h"
#include "transform/Transformation.h"

namespace {

using P = std::optional<BasicPoint>;
using Tab = std::vector<P>;

// Holds one macro with an empty document and one record, linked both ways. The operations find the
// steps they name by MacId, in the record's IfMacs or among the childs of those steps.
class MacroReplayTest : public MacroWorld {
protected:
  void SetUp() override {
    MacroWorld::SetUp();
    mac = MacroOf("<H Name=\"m\"/>");
    record = std::make_unique<MacConstructionInfo>(mac);
    // The macro gets a plain pointer, so the record must stay alive for as long as operations run
    // on mac.
    mac->MacInf = record.get();
  }
  // A step of the record with the positions given.
  std::shared_ptr<InfoMac> Step(std::int64_t id, std::int64_t fa, std::int64_t fo, const Tab& at = {}) {
    auto s = std::make_shared<InfoMac>(fa, fo);
    s->MacId = id;
    s->MacInfo = record.get();
    // A point step declares no vertices even though it holds one position; the other families
    // count their positions, empty ones included.
    s->Npts = fa == 0 ? 0 : static_cast<std::int64_t>(at.size());
    // With no positions given, coord stays unset, which is not the same as a table with an empty
    // entry.
    if (!at.empty()) s->coord = Coords(at);
    record->IfMacs.push_back(s);
    return s;
  }
  static MacCoords Coords(const Tab& at) {
    MacCoords c;
    c.Tab = at;
    return c;
  }
  // A child is not added to the record; another step can find it only once it is in the childs of
  // a recorded step.
  static std::shared_ptr<InfoMac> Child(std::int64_t id, const P& at) {
    auto s = std::make_shared<InfoMac>(0, 0);
    s->MacId = id;
    s->coord = MacCoords(at);
    return s;
  }
  static void Same(const Tab& got, const Tab& want, double eps = 1e-9) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(i);
      // Presence is compared before the values, because reading an empty optional is undefined.
      // Two empty entries count as equal and are skipped.
      ASSERT_EQ(got[i].has_value(), want[i].has_value());
      if (!got[i]) continue;
      EXPECT_NEAR(got[i]->x, want[i]->x, eps);
      EXPECT_NEAR(got[i]->y, want[i]->y, eps);
    }
  }
  // Calls one Macro operation through a member pointer. The start table is what the operation
  // finds in its output, so a case can show whether old positions are replaced or kept.
  template <class Op>
  Tab Run(InfoMac& step, Op op, Tab start = {}) {
    MacCoords c = Coords(start);
    (mac.get()->*op)(step, c);
    return c.Tab;
  }
  std::shared_ptr<Macro> mac;
  std::unique_ptr<MacConstructionInfo> record;
};

const BasicPoint O(0, 0), E(4, 0);

TEST(StandardShapeRules, CompleteTheGivenPoints) {
  struct Case {
    std::int64_t fa, fo;
    std::vector<BasicPoint> given, want;
  };
  // In family 2 the third point (1, 3) moves to x = 2, midway between O and E, for form 1, to x =
  // 4 above E for form 3, and to half the base's height, (2, 2), for form 4. In family 3, form 4
  // gives P3 = P0 + P2 - P1 = (1, 3), and form 7 ignores both (9, 9) points. The arc end (0, 2) is
  // pushed out to the radius 4. Form 0 changes nothing.
  const std::vector<Case> cases = {
      {2, 1, {O, E, {1, 3}}, {O, E, {2, 3}}},
      {2, 3, {O, E, {1, 3}}, {O, E, {4, 3}}},
      {2, 4, {O, E, {1, 3}}, {O, E, {2, 2}}},
      {3, 4, {O, E, {5, 3}, {9, 9}}, {O, E, {5, 3}, {1, 3}}},
      {3, 5, {O, E, {5, 3}, {9, 9}}, {O, E, {4, 3}, {0, 3}}},
      {3, 6, {O, E, {4, 3}, {9, 9}}, {O, E, {4, 4}, {0, 4}}},
      {3, 7, {O, E, {9, 9}, {9, 9}}, {O, E, {4, 4}, {0, 4}}},
      {5, 1, {O, E, {0, 2}}, {O, E, {0, 4}}},
      {2, 0, {O, E, {1, 3}}, {O, E, {1, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fa) + "," + std::to_string(c.fo));
    nBpoint s(c.given);
    s.ConstructShape(c.fa, c.fo);
    ASSERT_EQ(s.Tab.size(), c.want.size());
    for (std::size_t i = 0; i < c.want.size(); ++i) {
      EXPECT_NEAR(s.Tab[i].x, c.want[i].x, 1e-9);
      EXPECT_NEAR(s.Tab[i].y, c.want[i].y, 1e-9);
    }
  }
}

TEST_F(MacroReplayTest, ConstructionGathersGivenPointsAndCompletesTheShape) {
  Point* a = Pt(0, 0);
  Point* b = Pt(4, 0);
  Point* c = Pt(0, 3);
  // Makes a child that stands for a point of the drawing: it has no position of its own, only the
  // id of the real point to take it from.
  auto initial = [&](std::int64_t id, Point* p) {
    auto s = Child(id, std::nullopt);
    s->init = true;
    s->RealId = p->id;
    return s;
  };
  // A triangle on three real points: their own positions, the children
  // pointed at them.
  auto tri = std::make_shared<InfoMac>(2, 0);
  tri->Npts = tri->Ncpts = 3;
  tri->childs = {initial(1, a), initial(2, b), initial(3, c)};
  // The start entry (9, 9) must vanish, as the table is rebuilt from the children.
  Same(Run(*tri, &Macro::Construction, {BasicPoint(9, 9)}), {O, E, BasicPoint(0, 3)});
  EXPECT_EQ(tri->childs[1]->coord->At(0), b->Bpt);
  // A square from two given points.
  auto square = std::make_shared<InfoMac>(3, 7);
  square->Npts = 4;
  // Only the first two of the four positions are gathered from children; the square rule computes
  // the other two from them.
  square->Ncpts = 2;
  square->childs = {initial(1, a), initial(2, b)};
  Same(Run(*square, &Macro::Construction), {O, E, BasicPoint(4, 4), BasicPoint(0, 4)});

  // Given points named by earlier steps: an entry, a vertex, a point
  // attached beyond the vertices.
  auto quad = Step(8, 3, 0, {O, E, BasicPoint(4, 4), BasicPoint(0, 4)});
  // Children 20 to 23 are the vertices, in the order of the table. Child 22 holds (7, 7) while the
  // table has (4, 4) at that vertex, which shows which one is used: a vertex is read from the
  // shape's table. Child 24 comes after the four vertices and so gives its own position.
  quad->childs = {Child(20, O), Child(21, E), Child(22, BasicPoint(7, 7)), Child(23, O), Child(24, BasicPoint(1, 1))};
  Step(9, 0, 0, {BasicPoint(5, 5)});
  auto seg = std::make_shared<InfoMac>(1, 0);
  seg->Npts = seg->Ncpts = 2;
  seg->childs = {Child(9, std::nullopt), Child(22, std::nullopt)};
  Same(Run(*seg, &Macro::Construction), {BasicPoint(5, 5), BasicPoint(4, 4)});
  seg->childs = {Child(24, std::nullopt), Child(77, std::nullopt)};
  // A point no step names leaves its place, and the shape, incomplete.
  Same(Run(*seg, &Macro::Construction), {BasicPoint(1, 1), std::nullopt});
  auto point = std::make_shared<InfoMac>(0, 0);
  // A point step without children takes the position of the point named in Forme1, here vertex 1
  // of the square.
  point->Forme1 = 21;
  Same(Run(*point, &Macro::Construction), {E});
  // A square whose given point is missing computes none of the others.
  square->childs = {initial(1, a), Child(77, std::nullopt)};
  Same(Run(*square, &Macro::Construction), {O, std::nullopt, std::nullopt, std::nullopt});
}

TEST_F(MacroReplayTest, ParallelsAndPerpendicularsFollowTheirBaseSide) {
  // The base runs along the x axis and step 11 is the same side reversed. Step 12 is a circle of
  // radius 5 about O; steps 13 to 15 carry ends on straight sides.
  auto base = Step(10, 1, 0, {O, E});
  Step(11, 1, 0, {E, O});
  Step(12, 5, 0, {O, BasicPoint(5, 0)});
  Step(13, 1, 0, {BasicPoint(4.005, -1), BasicPoint(4.005, 1)});
  Step(14, 1, 0, {BasicPoint(4.02, -1), BasicPoint(4.02, 1)});
  Step(15, 3, 5, {BasicPoint(8, -1), BasicPoint(8, 1), BasicPoint(9, 1), BasicPoint(9, -1)});
  Step(16, 5, 0, {BasicPoint(0, 10), BasicPoint(1, 10)});
  (void)base;
  struct Case {
    const char* what;
    std::int64_t fo, baseId;
    P through, end;
    std::int64_t carrier;  // 0: a free end
    P before;
    Tab want;
  };
  // Forms 4 and 5 put the end at distance 1 from the first point, whatever the base's length. The
  // perpendicular is the base direction turned counter-clockwise, so reversing the base sends the
  // end from (1, 2) to (1, 0). A free end is projected on the support: (5, 3) becomes (5, 1). On
  // the circle, y = 3 crosses at x = -4 and x = 4, and the end's earlier position chooses between
  // them. With form 2 through O the support is x = 0, parallel to the carrier at x = 4.005, so
  // there is no crossing.
  const std::vector<Case> cases = {
      {"parallel line", 4, 10, BasicPoint(1, 1), {}, 0, {}, {BasicPoint(1, 1), BasicPoint(2, 1)}},
      {"perpendicular line", 5, 10, BasicPoint(1, 1), {}, 0, {}, {BasicPoint(1, 1), BasicPoint(1, 2)}},
      {"reversed base", 5, 11, BasicPoint(1, 1), {}, 0, {}, {BasicPoint(1, 1), BasicPoint(1, 0)}},
      {"free end", 1, 10, BasicPoint(1, 1), BasicPoint(5, 3), 0, BasicPoint(5, 3), {BasicPoint(1, 1), BasicPoint(5, 1)}},
      {"end on a circle, recorded at the first crossing", 1, 10, BasicPoint(0, 3), {}, 12, BasicPoint(-4, 3),
       {BasicPoint(0, 3), BasicPoint(-4, 3)}},
      {"end on a circle, recorded at the other crossing", 1, 10, BasicPoint(0, 3), {}, 12, BasicPoint(4, 3),
       {BasicPoint(0, 3), BasicPoint(4, 3)}},
      {"end on a circle the support misses", 1, 10, BasicPoint(0, 7), {}, 12, BasicPoint(0, 5),
       {BasicPoint(0, 7), std::nullopt}},
      {"end on a segment just beyond its end", 2, 10, BasicPoint(0, 0), {}, 13, {}, {O, std::nullopt}},
      {"end on a segment, crossing 0.005 past the end", 1, 10, BasicPoint(0, 1.005), {}, 13, {},
       {BasicPoint(0, 1.005), BasicPoint(4.005, 1.005)}},
      {"end on a segment, crossing 0.02 past the end", 1, 10, BasicPoint(0, 1.02), {}, 14, {},
       {BasicPoint(0, 1.02), std::nullopt}},
      {"end on a rectangle's side: an unbounded line", 1, 10, BasicPoint(0, 5), {}, 15, {},
       {BasicPoint(0, 5), BasicPoint(8, 5)}},
      {"no first position", 4, 10, std::nullopt, {}, 0, {}, {std::nullopt, std::nullopt}},
      {"no base step", 4, 99, BasicPoint(1, 1), {}, 0, {}, {BasicPoint(1, 1), std::nullopt}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto s = std::make_shared<InfoMac>(1, c.fo);
    s->Forme0 = c.baseId;
    auto end = Child(32, c.before);
    // An id of 0 means no carrier, which works because no step here has that id. The end's earlier
    // position is set in both cases.
    if (c.carrier) {
      end->ptsur = 1;
      end->Forme0 = c.carrier;
    }
    s->childs = {Child(31, c.through), end};
    // Three old positions go in and two come out in each case, a missing one as an empty entry, so
    // the table is replaced and never shortened.
    Same(Run(*s, &Macro::paraperp, {O, O, O}), c.want, 1e-6);
  }
  // The result is how many ends limit the object: 0 for a line or a circle, 1 for a half-line, 2
  // for a segment or a rectangle's side.
  EXPECT_EQ(mac->NextreDroite(1, 3), 0);
  EXPECT_EQ(mac->NextreDroite(1, 6), 1);
  EXPECT_EQ(mac->NextreDroite(1, 1), 2);
  EXPECT_EQ(mac->NextreDroite(3, 5), 2);
  EXPECT_EQ(mac->NextreDroite(5, 0), 0);
  EXPECT_EQ(mac->NextreDroite(7, 0), 0);
}

TEST_F(MacroReplayTest, DivisionPointsCentresAndProlongations) {
  // The children give the ends their ids, since a division names its ends by id and not by their
  // place in the object.
  Step(1, 1, 0, {O, BasicPoint(6, 0)})->childs = {Child(2, O), Child(3, BasicPoint(6, 0))};
  Step(4, 1, 0, {O, BasicPoint(0.005, 0)})->childs = {Child(5, O), Child(6, BasicPoint(0.005, 0))};
  // A quarter arc of radius 1 from (1, 0) to (0, 1); its orientation is set anew for each case
  // below.
  auto arc = Step(7, 5, 1, {O, BasicPoint(1, 0), BasicPoint(0, 1)});
  arc->childs = {Child(8, O), Child(9, BasicPoint(1, 0)), Child(10, BasicPoint(0, 1))};
  Step(11, 7, 0, {O, E});
  Step(12, 2, 0, {O, BasicPoint(3, 0), BasicPoint(0, 3)});
  Step(13, 5, 0, {BasicPoint(2, 2), BasicPoint(5, 2)});
  Step(14, 1, 0, {O, BasicPoint(4, 2)});
  Step(15, 2, 0, {O, E, BasicPoint(0, 3)});
  const double r = std::sqrt(0.5);
  struct Div {
    const char* what;
    std::int64_t object, first, second, ndiv, idiv, ori;
    Tab want;
  };
  // The point lies idiv / ndiv of the way from the first end: 1/3 of 6 is 2. The clockwise arc is
  // the long way round, 270 degrees, and half of it, 135 degrees, ends at (-r, -r). With the same
  // point as both ends the full circle is divided counter-clockwise, even with orientation -1. An
  // object that can't be divided gives no entry at all, while a missing end gives one empty entry.
  for (const Div& c : std::vector<Div>{
           {"a third of a segment", 1, 2, 3, 3, 1, 0, {BasicPoint(2, 0)}},
           {"the first end", 1, 2, 3, 3, 0, 0, {O}},
           {"the second end", 1, 2, 3, 3, 3, 0, {BasicPoint(6, 0)}},
           {"ends closer than 0.01", 4, 5, 6, 3, 2, 0, {O}},
           {"half an arc, counter-clockwise", 7, 9, 10, 2, 1, 1, {BasicPoint(r, r)}},
           {"half an arc, orientation 0", 7, 9, 10, 2, 1, 0, {BasicPoint(r, r)}},
           {"half an arc, clockwise", 7, 9, 10, 2, 1, -1, {BasicPoint(-r, -r)}},
           {"a whole circle from one point", 7, 9, 9, 4, 1, -1, {BasicPoint(0, 1)}},
           {"a curvilinear polygon", 11, 2, 3, 2, 1, 0, {}},
           {"an end of no step", 1, 2, 99, 2, 1, 0, {std::nullopt}},
       }) {
    SCOPED_TRACE(c.what);
    // The orientation is read from the divided arc, not from the dividing step, so it is changed
    // on the shared step 7.
    arc->ori = c.ori;
    InfoMac s(0, 0);
    s.Forme0 = c.object;
    s.Forme1 = c.first;
    s.Forme2 = c.second;
    s.ndiv = c.ndiv;
    s.idiv = c.idiv;
    Same(Run(s, &Macro::divide), c.want);
  }
  InfoMac centre(0, 0);
  // The triangle's centre is the mean of its vertices, (0 + 3 + 0) / 3 = 1 on each axis; a circle
  // gives its first position and a segment its middle. An unknown step still yields one entry, an
  // empty one.
  for (auto [object, want] : {std::pair<std::int64_t, P>{12, BasicPoint(1, 1)}, {13, BasicPoint(2, 2)},
                              {14, BasicPoint(2, 1)}, {99, std::nullopt}}) {
    centre.Forme0 = object;
    Same(Run(centre, &Macro::centre), {want});
  }
  InfoMac extend(1, 3);
  extend.Forme0 = 15;
  // Side 2 of the triangle runs from P2 back to P0, so the new line starts at (0, 3) and passes
  // through O.
  extend.numside0 = 2;
  Same(Run(extend, &Macro::extend), {BasicPoint(0, 3), O});
  extend.Forme0 = 14;
  // Side 1 of a segment is the same segment taken backwards. Side 2 does not exist, and the result
  // is then two empty positions.
  extend.numside0 = 1;
  Same(Run(extend, &Macro::extend), {BasicPoint(4, 2), O});
  extend.numside0 = 2;
  Same(Run(extend, &Macro::extend), {std::nullopt, std::nullopt});
}

TEST_F(MacroReplayTest, PointsOnObjectsKeepTheirParameter) {
  struct Case {
    const char* what;
    std::int64_t fa, fo, ori;
    Tab support;
    std::int64_t side;
    double location;
    P want;
  };
  // On a straight side the location is a fraction of its length and is not clamped: 1.5 on a
  // length of 4 gives x = 6. Both sector sides start at the centre. The band's second line starts
  // at P2 and takes the direction of P0P1: (1, 2) + 0.5 * (4, 0) = (3, 2). On circles and arcs the
  // location is a fraction of a whole turn, not of the arc: 0.125 is 45 degrees, and 0.5 passes
  // the end of the quarter arc. The sign of the orientation gives the direction of the turn, so 0
  // gives no position.
  const std::vector<Case> cases = {
      {"segment, a quarter", 1, 0, 0, {O, E}, 0, 0.25, BasicPoint(1, 0)},
      {"segment, beyond its end", 1, 0, 0, {O, E}, 0, 1.5, BasicPoint(6, 0)},
      {"segment, before its start", 1, 0, 0, {O, E}, 0, -0.5, BasicPoint(-2, 0)},
      {"segment, side 1 runs back", 1, 0, 0, {O, E}, 1, 0.25, BasicPoint(3, 0)},
      {"square, last side", 3, 7, 0, {O, E, BasicPoint(4, 4), BasicPoint(0, 4)}, 3, 0.25, BasicPoint(0, 3)},
      {"sector, side 1", 1, 8, 0, {O, BasicPoint(2, 0), BasicPoint(0, 2)}, 1, 0.5, BasicPoint(0, 1)},
      {"sector, side 0", 1, 8, 0, {O, BasicPoint(2, 0), BasicPoint(0, 2)}, 0, 0.5, BasicPoint(1, 0)},
      {"band, first line", 1, 7, 0, {O, E, BasicPoint(1, 2)}, 0, 0.5, BasicPoint(2, 0)},
      {"band, second line", 1, 7, 0, {O, E, BasicPoint(1, 2)}, 1, 0.5, BasicPoint(3, 2)},
      {"circle, start", 5, 0, 1, {O, BasicPoint(2, 0)}, 0, 0, BasicPoint(2, 0)},
      {"circle, a quarter-turn", 5, 0, 1, {O, BasicPoint(2, 0)}, 0, 0.25, BasicPoint(0, 2)},
      {"circle, a quarter-turn clockwise", 5, 0, -1, {O, BasicPoint(2, 0)}, 0, 0.25, BasicPoint(0, -2)},
      {"circle without orientation", 5, 0, 0, {O, BasicPoint(2, 0)}, 0, 0.25, std::nullopt},
      {"arc", 5, 1, 1, {O, BasicPoint(2, 0), BasicPoint(0, 2)}, 0, 0.125, BasicPoint(std::sqrt(2), std::sqrt(2))},
      {"arc, past its end", 5, 1, 1, {O, BasicPoint(2, 0), BasicPoint(0, 2)}, 0, 0.5, BasicPoint(-2, 0)},
      {"a circle of another form", 5, 2, 1, {O, BasicPoint(2, 0)}, 0, 0.25, std::nullopt},
      {"a side outside the support", 1, 0, 0, {O, E}, 5, 0.5, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case reuses id 1, so the steps of the case before must go first or a lookup could find
    // the old support.
    record->IfMacs.clear();
    auto support = Step(1, c.fa, c.fo, c.support);
    support->ori = c.ori;
    auto on = Child(2, std::nullopt);
    // This list is what ties the point to its support; the test sets no Forme0 on the point.
    support->childs = {on};
    on->numside0 = c.side;
    on->location = c.location;
    Same(Run(*on, &Macro::PointSur, {O, O}), {c.want}, 1e-6);
  }
}

TEST_F(MacroReplayTest, IntersectionsOfLinesAndCircles) {
  struct Obj {
    std::int64_t fa, fo;
    Tab at;
  };
  struct Case {
    const char* what;
    Obj first, second;
    std::int64_t side0, side1;
    P want;
  };
  const Obj segment{1, 0, {O, E}};
  const Obj circle{5, 0, {O, BasicPoint(5, 0)}};
  // The line y = 3 meets the circle of radius 5 at x = -4 and x = 4, since 3 * 3 + 4 * 4 = 25.
  const Obj line3{1, 3, {BasicPoint(-10, 3), BasicPoint(10, 3)}};
  // The circle's own side number picks the crossing, counted along the line's direction, so
  // reversing the line exchanges the two. The slack behind a half-line's start scales with the
  // distance between its two points: 0.02 is too much for a length of 1 but accepted for 10. A
  // line passing 0.000001 outside the circle still counts as tangent. Circles of radius 5 with
  // centres 6 apart meet at (3, 4) and (3, -4), and their order decides which is crossing 0. The
  // quarter arc does not hold (-4, 3), yet the point is given.
  const std::vector<Case> cases = {
      {"segment and line", segment, {1, 3, {BasicPoint(2, -1), BasicPoint(2, 1)}}, 0, 0, BasicPoint(2, 0)},
      {"short segment misses", {1, 0, {O, BasicPoint(1, 0)}}, {1, 3, {BasicPoint(2, -1), BasicPoint(2, 1)}}, 0, 0,
       std::nullopt},
      {"within 0.01 of the end", {1, 0, {O, BasicPoint(1, 0)}}, {1, 3, {BasicPoint(1.005, -1), BasicPoint(1.005, 1)}},
       0, 0, BasicPoint(1.005, 0)},
      {"half-line just behind its start", {1, 6, {O, BasicPoint(1, 0)}},
       {1, 3, {BasicPoint(-0.005, -1), BasicPoint(-0.005, 1)}}, 0, 0, BasicPoint(-0.005, 0)},
      {"half-line too far behind", {1, 6, {O, BasicPoint(1, 0)}}, {1, 3, {BasicPoint(-0.02, -1), BasicPoint(-0.02, 1)}},
       0, 0, std::nullopt},
      {"long half-line", {1, 6, {O, BasicPoint(10, 0)}}, {1, 3, {BasicPoint(-0.02, -1), BasicPoint(-0.02, 1)}}, 0, 0,
       BasicPoint(-0.02, 0)},
      {"parallel lines", {1, 3, {O, E}}, {1, 3, {BasicPoint(0, 1), BasicPoint(4, 1)}}, 0, 0, std::nullopt},
      {"line and circle, first", line3, circle, 0, 0, BasicPoint(-4, 3)},
      {"line and circle, second", line3, circle, 0, 1, BasicPoint(4, 3)},
      {"reversed line", {1, 3, {BasicPoint(10, 3), BasicPoint(-10, 3)}}, circle, 0, 0, BasicPoint(4, 3)},
      {"circle first: index in Numside0", circle, line3, 1, 0, BasicPoint(4, 3)},
      {"segment met as its line", {1, 0, {BasicPoint(-10, 3), BasicPoint(-8, 3)}}, circle, 0, 1, BasicPoint(4, 3)},
      {"tangent", {1, 3, {BasicPoint(-10, 5.000001), BasicPoint(10, 5.000001)}}, circle, 0, 1, BasicPoint(0, 5.000001)},
      {"two circles", circle, {5, 0, {BasicPoint(6, 0), BasicPoint(11, 0)}}, 0, 0, BasicPoint(3, 4)},
      {"two circles exchanged", {5, 0, {BasicPoint(6, 0), BasicPoint(11, 0)}}, circle, 0, 0, BasicPoint(3, -4)},
      {"centres 0.005 apart", circle, {5, 0, {BasicPoint(0.005, 0), BasicPoint(5, 1)}}, 0, 0, std::nullopt},
      {"arc as its whole circle", line3, {5, 1, {O, BasicPoint(5, 0), BasicPoint(0, 5)}}, 0, 0, BasicPoint(-4, 3)},
      {"triangle side 2", {2, 0, {O, E, BasicPoint(0, 4)}}, {1, 3, {BasicPoint(-1, 2), BasicPoint(1, 2)}}, 2, 0,
       BasicPoint(0, 2)},
      {"index outside 0 and 1", line3, circle, 0, 2, std::nullopt},
      {"side outside the object", segment, line3, 4, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    record->IfMacs.clear();
    Step(1, c.first.fa, c.first.fo, c.first.at);
    Step(2, c.second.fa, c.second.fo, c.second.at);
    InfoMac s(0, 0);
    // The order of the two ids matters: side0 belongs to the first object and side1 to the second,
    // and for two circles it chooses the crossing.
    s.Forme0 = 1;
    s.Forme1 = 2;
    s.numside0 = c.side0;
    s.numside1 = c.side1;
    Same(Run(s, &Macro::Inter), {c.want}, 1e-6);
  }
}

TEST_F(MacroReplayTest, DuplicatedPointsGoToTheShiftedSide) {
  Step(1, 3, 0, {O, E, BasicPoint(4, 4), BasicPoint(0, 4)});
  auto triangle = Step(2, 2, 0, {O, E, BasicPoint(0, 4)});
  auto source = Child(5, O);
  source->location = 0.25;
  // The source is the fourth child, after the three vertices, so it is a point attached to the
  // triangle.
  triangle->childs = {Child(6, O), Child(7, E), Child(8, BasicPoint(0, 4)), source};
  struct Case {
    std::int64_t numside1, num;
    double location;
    P want;
    std::int64_t side;
  };
  // The side is numside1 + num, wrapped at the square's four sides: 2 + 3 = 5 becomes side 1, from
  // (4, 0) to (4, 4), where 0.25 gives (4, 1). A negative sum is not wrapped: -2 + 1 stays -1 and
  // the point has no position.
  for (const Case& c : std::vector<Case>{{1, 0, 0.25, BasicPoint(4, 1), 1},
                                         {2, 3, 0.25, BasicPoint(4, 1), 1},
                                         {3, 0, 0.25, BasicPoint(0, 3), 3},
                                         {0, 0, 1.5, BasicPoint(6, 0), 0},
                                         {-2, 1, 0.25, std::nullopt, -1}}) {
    SCOPED_TRACE(c.numside1 + c.num);
    source->location = c.location;
    InfoMac s(0, 0);
    s.ptsur = 1;
    s.Forme0 = 1;
    s.Forme2 = 5;
    s.numside1 = c.numside1;
    s.num = c.num;
    // Here the result is added after the (9, 9) already in the table instead of replacing it.
    Same(Run(s, &Macro::dupliquerpoint, {BasicPoint(9, 9)}), {BasicPoint(9, 9), c.want});
    EXPECT_EQ(s.numside0, c.side);
    // The location is copied from the source even when the side is not valid.
    EXPECT_DOUBLE_EQ(s.location, c.location);
  }
  // Without ptsur set the step adds no position and keeps its side number.
  InfoMac free(0, 0);
  free.numside0 = 7;
  Same(Run(free, &Macro::dupliquerpoint), {});
  EXPECT_EQ(free.numside0, 7);
}

TEST_F(MacroReplayTest, TransformationsMapTheirSourcesAndGiveFixedPoints) {
  Step(1, 0, 0, {O});
  Step(2, 1, 0, {BasicPoint(1, 1), BasicPoint(3, 2)});
  // The hole in the middle must reach the image as a hole, so the later positions keep their
  // places.
  Step(3, 1, 0, {BasicPoint(1, 0), std::nullopt, BasicPoint(2, 0)});
  // A homothety of centre (1, 1) and ratio 2: (P0, P1) onto (P3, P2).
  Step(4, 3, 0, {BasicPoint(2, 1), BasicPoint(2, 2), BasicPoint(3, 3), BasicPoint(3, 1)});
  auto vertex = Child(6, BasicPoint(2, 2));
  auto tri = Step(5, 2, 0, {BasicPoint(2, 2), BasicPoint(3, 2), BasicPoint(2, 3)});
  tri->childs = {vertex, Child(7, BasicPoint(3, 2)), Child(8, BasicPoint(2, 3))};
  // The map is stored on the support step named by Forme0, not on t, which is gone when the lambda
  // returns. This is why image and fixed must come after it.
  auto map = [&](std::int64_t support, std::int64_t type, std::int64_t num = 0) {
    InfoMac t(0, 0);
    t.oper = 17;
    t.Forme0 = support;
    t.type = type;
    t.num = num;
    mac->ComputeMatrix(t);
  };
  // Applies the support's map number num to the positions of the source step. The start entry (9,
  // 9) appears in none of the results, so the table is replaced.
  auto image = [&](std::int64_t support, std::int64_t source, std::int64_t num = 0) {
    InfoMac s(0, 0);
    s.Forme0 = support;
    s.Forme1 = source;
    s.num = num;
    return Run(s, &Macro::Transformer, {BasicPoint(9, 9)});
  };
  auto fixed = [&](std::int64_t support, std::int64_t num = 0) {
    InfoMac s(0, 0);
    s.Forme0 = support;
    s.num = num;
    return Run(s, &Macro::ComputeFix);
  };
  // No map yet: as many empty positions as the source has.
  Same(image(1, 3), {std::nullopt, std::nullopt, std::nullopt});
  // Without a map there is no entry at all, unlike a map without a fixed point, which gives one
  // empty entry.
  Same(fixed(1), {});
  map(1, 4);
  // A quarter-turn about O takes (1, 0) to (0, 1). The tolerance 1e-15 is finer than the small x
  // of about -1e-13, so that rounding is part of the expected result and an exact 0 would fail.
  Same(image(1, 3), {BasicPoint(-1.0008e-13, 1.0), std::nullopt, BasicPoint(-2.0016e-13, 2.0)}, 1e-15);
  map(1, 5);
  Same(image(1, 3), {BasicPoint(-1.0008e-13, -1.0), std::nullopt, BasicPoint(-2.0016e-13, -2.0)}, 1e-15);
  map(1, 3);
  // The sine of pi in double precision is about 1.2246e-16, not 0. With a tolerance of 1e-19 the
  // half-turn has to keep this remainder.
  Same(image(1, 3), {BasicPoint(-1.0, 1.2246e-16), std::nullopt, BasicPoint(-2.0, 2.4492e-16)}, 1e-19);
  Same(fixed(1), {O});
  map(2, 1);
  // The translation goes from the support's first position to its second, (3, 2) - (1, 1) = (2,
  // 1), and has no fixed point.
  Same(image(2, 1), {BasicPoint(2, 1)});
  Same(fixed(2), {std::nullopt});
  map(4, 7);
  Same(fixed(4), {BasicPoint(1, 1)});
  // A support step keeps one map per transformation of it.
  map(2, 6, 1);
  Same(image(2, 1, 0), {BasicPoint(2, 1)});
  // O is mirrored in the line through (1, 1) and (3, 2). Its foot on that line is (-0.2, 0.4), and
  // twice that is the image. Map 0 is checked first to show that adding map 1 did not overwrite
  // it.
  Same(image(2, 1, 1), {BasicPoint(-0.4, 0.8)}, 1e-12);
  // A vertex as the support holds its own map.
  map(6, 3);
  EXPECT_TRUE(vertex->M.has_value());
  EXPECT_FALSE(tri->M.has_value());
  // The half-turn is about the vertex's own position (2, 2), so O goes to (4, 4).
  Same(image(6, 1), {BasicPoint(4, 4)});
  // The similarity of centre P0 taking P1 to P2, and the chained one.
  map(5, 81);
  Same(fixed(5), {BasicPoint(2, 2)});
  // Taking P1 (3, 2) to P2 (2, 3) about P0 (2, 2) is a counter-clockwise quarter-turn with ratio
  // 1, so the offset (-2, -2) of O becomes (2, -2).
  Same(image(5, 1), {BasicPoint(4, 0)});
  map(5, 82);
  // The chained map takes P0 to P1 and P1 to P2. Its linear part turns (1, 0) into (-1, 1), so the
  // offset (-2, -2) of O from P0 becomes (4, 0), added to P1 (3, 2).
  Same(image(5, 1), {BasicPoint(7, 2)}, 1e-12);
  // The homothety given by centre, point and image.
  Step(9, 2, 0, {BasicPoint(1, 1), BasicPoint(2, 1), BasicPoint(4, 1)});
  map(9, 71);
  // The centre is (1, 1) and the point at distance 1 goes to distance 3, so the ratio is 3 and O
  // goes to 1 - 3 = -2 on each axis.
  Same(image(9, 1), {BasicPoint(-2, -2)}, 1e-12);
  // Degenerate points make a null map: the image has no position.
  Step(10, 3, 0, {O, BasicPoint(0.001, 0), E, BasicPoint(0, 4)});
  map(10, 8);
  Same(image(10, 1), {std::nullopt});
}

TEST_F(MacroReplayTest, AFinalSupportHandsItsMapToTheRealTransformation) {
  Point* real = Pt(2, 3);
  auto first = std::make_shared<Transformation>(1, real);
  auto second = std::make_shared<Transformation>(4, real);
  // The order of adding gives the transformations their numbers: first is 0 and second is 1, the
  // one t.num picks below.
  real->EditRare().tsfi.edit().AddObject(first);
  real->EditRare().tsfi.edit().AddObject(second);
  auto support = Step(1, 0, 0, {BasicPoint(2, 3)});
  // This flag lets the map go on to the drawing; RealId then says which shape owns the real
  // transformation.
  support->final = true;
  InfoMac t(0, 0);
  t.oper = 17;
  t.Forme0 = 1;
  t.type = 4;
  t.num = 1;
  t.RealId = real->id;
  mac->ComputeMatrix(t);
  ASSERT_TRUE(support->M.has_value());
  EXPECT_TRUE(second->M.Equal(*support->M));
  // The neighbour must keep its identity matrix, which shows that only the numbered transformation
  // is written.
  EXPECT_TRUE(first->M.Equal(Matrix(1.0)));
  // The quarter-turn about the support.
  EXPECT_NEAR((second->M * BasicPoint(3, 3)).x, 2, 1e-9);
  EXPECT_NEAR((second->M * BasicPoint(3, 3)).y, 4, 1e-9);
  // A support that is no final object leaves the real transformation alone.
  support->final = false;
  t.type = 3;
  mac->ComputeMatrix(t);
  // Had the half-turn reached the real transformation, (3, 3) would go to (1, 3) and y would be 3.
  EXPECT_NEAR((second->M * BasicPoint(3, 3)).y, 4, 1e-9);
  // A transformation number the real shape does not have changes nothing.
  support->final = true;
  t.num = 5;
  EXPECT_NO_THROW(mac->ComputeMatrix(t));
}

TEST_F(MacroReplayTest, EachRealFinalShapeTakesTheVerdictOfItsOwnStep) {
  Point* a = Pt(0, 0);
  Point* x = Pt(7, 7);
  Point* y = Pt(8, 8);
  auto m = MacroOf("<H><Initial><O Id=\"1\"/></Initial><Final><O Id=\"2\"/><O Id=\"3\"/></Final></H>");
  MacConstructionInfo info(m);
  info.RealInit = {a->id};
  // The order matches the Final entries of the document: x belongs to id 2 and y to id 3.
  info.RealFinal = {x->id, y->id};
  auto init = std::make_shared<InfoMac>(0, 0);
  init->MacId = 1;
  init->RealId = a->id;
  init->init = true;
  // x follows A; y is the first vertex of a step no construction fills.
  auto first = std::make_shared<InfoMac>(0, 0);
  first->MacId = 2;
  // The step takes its position from the initial step 1, so it must come after it in the record.
  first->Forme1 = 1;
  first->RealId = x->id;
  auto second = std::make_shared<InfoMac>(0, 0);
  second->oper = 45;
  second->MacId = 3;
  second->Forme0 = 1;
  second->Forme1 = 1;
  second->RealId = y->id;
  info.IfMacs = {init, first, second};
  // The steps need the way back to their record to look up others; unlike Step in the fixture,
  // this test sets it by hand.
  for (auto& s : info.IfMacs) s->MacInfo = &info;
  m->MacExe(info);
  EXPECT_EQ(x->Bpt, BasicPoint(0, 0));
  EXPECT_FALSE(x->Invalid);
  EXPECT_TRUE(y->Invalid);
  // A shape that fails is marked invalid but keeps its last position. The valid x next to it shows
  // that one failure does not spread.
  EXPECT_EQ(y->Bpt, BasicPoint(8, 8));
  EXPECT_EQ(m->MacInf, &info);
  // A step of a code that computes nothing is judged on what it holds.
  second->oper = 2;
  second->coord = MacCoords(BasicPoint(1, 1));
  m->MacExe(info);
  // The verdict is taken anew on each run, so a shape marked invalid before becomes valid again.
  EXPECT_FALSE(y->Invalid);
  // Transformation steps are not judged; a record without steps marks
  // nothing.
  info.IfMacs = {};
  // y is made invalid by hand so that a run which wrongly marked it valid would be seen.
  y->Invalider();
  m->MacExe(info);
  EXPECT_TRUE(y->Invalid);
  EXPECT_TRUE(m->Validation(InfoMac(1, 0)));
  InfoMac shape(2, 0);
  shape.Npts = 3;
  shape.coord = MacCoords();
  shape.coord->Tab = {O, std::nullopt};
  // The step wants three positions, but its table has only two entries and one of them is empty.
  EXPECT_FALSE(m->Validation(shape));
}

}  // namespace
