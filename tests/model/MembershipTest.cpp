// Joining the figure tree: interactively, from a document's stored figure
// identifiers and for cut pieces; locating a shape in the tree and taking it
// out; the tie test between shapes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/XmlNames.h"
#include "model/FigureFixtures.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"

namespace {

// Checks how shapes join, share and leave the figures listed in doc->TheFigs. AddToFigure without
// arguments finds the neighbouring figures itself and numbers the result from a counter, while the
// form with a figure and an identifier follows stored data; cut pieces and the XML reader have
// their own entry points. Joining can replace a Figure object by a merged one and move the Fig
// pointers of its shapes, so the tests fetch figures again after such a call. The later tests
// build sub-figures by hand to check look-up, removal and the tie test that decides whether a
// shape belongs to a figure.
class MembershipTest : public FigureWorld {
protected:
  // A shape filed into the tree as a finished shape is.
  Shape* Filed(Shape* s) {
    s->AddToFigure();
    return s;
  }
  // List order is kept because several tests use it to see which figure was put back at the end.
  std::vector<Figure*> Figs() const {
    std::vector<Figure*> v;
    for (const auto& f : doc->TheFigs.Objects) v.push_back(f.get());
    return v;
  }
  std::vector<std::int64_t> Ids() const {
    std::vector<std::int64_t> v;
    for (const auto& f : doc->TheFigs.Objects) v.push_back(f->idfig);
    return v;
  }
  // Looks only at the figure's own four lists and does not go down into Subs, so a parent and its
  // sub-figure have to be asked separately.
  static bool Lists(const Figure& f, Shape* s) {
    return f.Shapes.GetPosition(s) != -1 || f.Somm.GetPosition(s) != -1 || f.PtsSur().GetPosition(s) != -1 ||
           f.PtsConsted().GetPosition(s) != -1;
  }
};

// --- Joining interactively

TEST_F(MembershipTest, ShapeOnFreePointsGetsAFigureOfItsOwnUnderTheNextIdentifier) {
  Filed(Segment(Pt(0, 0), Pt(1, 0)));  // figure 1
  Point* a = Pt(5, 5);
  Point* b = Pt(6, 5);
  Shape* s = Filed(Segment(a, b));
  ASSERT_NE(s->Fig, nullptr);
  EXPECT_EQ(Figs().back(), s->Fig);
  EXPECT_EQ(Ids(), (std::vector<std::int64_t>{1, 2}));
  ASSERT_EQ(s->Fig->Subs.count(), 1);
  EXPECT_EQ(ShapesOf(*s->Fig->Subs.item(0)), std::vector<Shape*>{s});
  EXPECT_EQ(SommOf(*s->Fig), (std::vector<Shape*>{a, b}));
  EXPECT_EQ(a->Fig, s->Fig);

  // A second call changes nothing.
  Figure* before = s->Fig;
  s->AddToFigure();
  EXPECT_EQ(s->Fig, before);
  EXPECT_EQ(Ids(), (std::vector<std::int64_t>{1, 2}));
}

TEST_F(MembershipTest, ShapeJoiningTwoFiguresReplacesThemByOneMergedFigure) {
  Point* a = Pt(0, 0);
  Point* b = Pt(1, 0);
  Point* c = Pt(5, 0);
  Point* d = Pt(6, 0);
  Shape* s1 = Filed(Segment(a, b));
  Shape* s2 = Filed(Segment(c, d));
  ASSERT_EQ(Ids(), (std::vector<std::int64_t>{1, 2}));
  // The bridge shares b with figure 1 and c with figure 2, which is what brings the two together.
  Shape* bridge = Filed(Segment(b, c));
  // One figure under a new identifier: the two it replaces are listed no more.
  ASSERT_EQ(doc->TheFigs.count(), 1);
  Figure* F = Figs()[0];
  EXPECT_EQ(Ids(), (std::vector<std::int64_t>{3}));
  for (Shape* x : std::vector<Shape*>{s1, s2, bridge, a, b, c, d}) EXPECT_EQ(x->Fig, F);
  // The shapes of the replaced figures come first, in their old order, and the joining shape comes
  // last.
  EXPECT_EQ(ShapesOf(*F), (std::vector<Shape*>{s1, s2, bridge}));
}

TEST_F(MembershipTest, ShapeInsideOneFigureReplacesItUnderANewIdentifier) {
  Point* a = Pt(0, 0);
  Point* b = Pt(1, 0);
  Point* c = Pt(0, 1);
  Filed(Segment(a, b));
  Filed(Segment(b, c));
  // The second segment shares b with the first, so figure 1 has already been replaced by figure 2.
  // Joining a single figure uses up an identifier too, which is why the triangle leads to 3.
  ASSERT_EQ(Ids(), (std::vector<std::int64_t>{2}));
  Shape* t = Filed(Triangle(a, b, c));
  EXPECT_EQ(Ids(), (std::vector<std::int64_t>{3}));
  EXPECT_EQ(Figs()[0], t->Fig);
}

TEST_F(MembershipTest, NeighboursComeThroughPointsParentsAndCentres) {
  Point* a = Pt(0, 0);
  Point* b = Pt(1, 0);
  Shape* other = Filed(Segment(Pt(3, 3), Pt(4, 3)));
  Shape* third = Filed(Segment(Pt(7, 7), Pt(8, 7)));
  Shape* fourth = Filed(Segment(Pt(9, 7), Pt(9, 8)));

  // A vertex without figure whose other parent has one.
  Point* v = Pt(2, 2);
  // The vertex is attached after other was filed, so the search can reach that figure only through
  // the parent, not through v->Fig.
  other->SetPoint(v);
  // A vertex constructed as the centre of another shape.
  Point* centre = Pt(7.5, 7);
  Construct(centre, third, 0);
  Shape* s = Segment(v, centre);
  // A centre constructed from the shape, filed in a figure of its own.
  Point* mid = Pt(1, 1);
  Construct(mid, s, 0);
  s->ConstructedShapes.push_back(mid);
  // Fig is set by hand, so mid points to fourth's figure without standing in any of its lists.
  mid->Fig = fourth->Fig;
  // A parallel built from the shape is no neighbour.
  Shape* parallel = Filed(Segment(a, b));
  Construct(parallel, s, 1);
  s->ConstructedShapes.push_back(parallel);

  FigsList n = s->Listerfigsneighbour();
  std::vector<Figure*> got;
  for (const auto& f : n.Objects) got.push_back(f.get());
  // The order counts as well: v leads to other, centre to third and mid to fourth, so the vertices
  // are followed before the constructed shapes. The figure of parallel is absent although it
  // stands in ConstructedShapes, because its record has code 1 and not 0.
  EXPECT_EQ(got, (std::vector<Figure*>{other->Fig, third->Fig, fourth->Fig}));
}

TEST_F(MembershipTest, AFigureReachedThroughSeveralPointsIsMergedOnce) {
  Point* a = Pt(0, 0);
  Point* b = Pt(1, 0);
  Point* c = Pt(0, 1);
  Shape* base = Filed(Triangle(a, b, c));
  // This triangle is not filed. Its three vertices all lead to base's figure, which must still be
  // listed only once, or a merge would take it in several times.
  Shape* s = Triangle(a, b, c);
  FigsList n = s->Listerfigsneighbour();
  ASSERT_EQ(n.count(), 1);
  EXPECT_EQ(n.item(0), base->Fig);
}

// --- Joining from stored identifiers

TEST_F(MembershipTest, StoredIdentifierStartsAFigureThenMergesLaterShapesIntoIt) {
  Point* a = Pt(0, 0);
  Point* b = Pt(1, 0);
  Point* c = Pt(2, 0);
  Shape* s1 = Segment(a, b);
  // No figure 7 exists yet, so the look-up gives null and the call starts a figure under the
  // identifier passed beside it.
  s1->AddToFigure(doc->TheFigs.GetFigure(7), 7);
  ASSERT_NE(s1->Fig, nullptr);
  EXPECT_EQ(Ids(), std::vector<std::int64_t>{7});
  Figure* first = s1->Fig;

  Shape* s2 = Segment(b, c);
  s2->AddToFigure(doc->TheFigs.GetFigure(7), 7);
  ASSERT_EQ(Ids(), std::vector<std::int64_t>{7});
  Figure* F = Figs()[0];
  // Merging keeps the number 7 but puts it on a new Figure object, so a pointer taken before the
  // call is out of date. Here first serves only for comparing addresses and is not dereferenced.
  EXPECT_NE(F, first);
  for (Shape* x : std::vector<Shape*>{s1, s2, a, b, c}) EXPECT_EQ(x->Fig, F);

  // A point already filed in figure 7 changes nothing.
  b->AddToFigure(F, 7);
  EXPECT_EQ(Figs(), std::vector<Figure*>{F});
  EXPECT_EQ(b->Fig, F);
}

TEST_F(MembershipTest, StoredIdentifierLeavesTheShapesFormerFigureInTheList) {
  Shape* other = Filed(Segment(Pt(0, 0), Pt(1, 0)));  // figure 1
  Shape* s7 = Segment(Pt(5, 0), Pt(6, 0));
  s7->AddToFigure(nullptr, 7);
  Shape* moved = Segment(Pt(8, 0), Pt(9, 0));
  moved->AddToFigure(nullptr, 4);
  ASSERT_EQ(Ids(), (std::vector<std::int64_t>{1, 7, 4}));
  Figure* former = moved->Fig;
  moved->AddToFigure(doc->TheFigs.GetFigure(7), 7);
  // Figure 7 is replaced and its successor goes to the end, turning 1, 7, 4 into 1, 4, 7. Figure 4
  // stays listed although its shape has moved on; joining by stored identifier does not clear it
  // away.
  EXPECT_EQ(Ids(), (std::vector<std::int64_t>{1, 4, 7}));
  EXPECT_EQ(Figs()[1], former);
  EXPECT_EQ(moved->Fig, s7->Fig);
  EXPECT_EQ(other->Fig, Figs()[0]);
}

// Sets up one filed triangle, the cut shape, as figure 1. Pieces refer to it through a record with
// code 5, and each piece vertex refers in the same way to the point it was made from.
// AddToFigureCutInfos is tested on how it uses these two levels of records to decide which figures
// belong together.
class CutPieceTest : public MembershipTest {
protected:
  void SetUp() override {
    MembershipTest::SetUp();
    cut = Filed(Triangle(Pt(0, 0), Pt(4, 0), Pt(0, 4)));  // figure 1
    G = cut->Fig;
  }
  // A piece of the cut whose vertices were made from the given points.
  Shape* Piece(std::vector<Point*> from) {
    std::vector<Point*> vertices;
    for (Point* e : from) {
      // Each vertex is a new point at the same coordinates, not the source point itself. It has no
      // figure, so its record is the only way back to the figure of its origin.
      Point* v = Pt(e->Bpt.x, e->Bpt.y);
      Construct(v, e, 5);
      vertices.push_back(v);
    }
    Shape* p = Make(vertices, 2);
    Construct(p, cut, 5);
    return p;
  }
  Shape* cut = nullptr;
  Figure* G = nullptr;
};

TEST_F(CutPieceTest, PieceFromTheCutShapesOwnPointsChangesNoFigure) {
  Shape* piece = Piece({cut->Points[0], cut->Points[1], cut->Points[2]});
  piece->AddToFigureCutInfos();
  EXPECT_EQ(Figs(), std::vector<Figure*>{G});
  EXPECT_EQ(cut->Fig, G);
  // The call works on the figures of the cut and of the source points; the piece itself is not
  // filed by it.
  EXPECT_EQ(piece->Fig, nullptr);
}

TEST_F(CutPieceTest, PieceWithAVertexFromAnotherFigureMergesBothUnderTheNextIdentifier) {
  Shape* h = Filed(Segment(Pt(9, 9), Pt(10, 9)));  // figure 2
  Shape* piece = Piece({cut->Points[0], h->Points[0], cut->Points[2]});
  piece->AddToFigureCutInfos();
  // Figures 1 and 2 are both gone and the merged one takes 3, the next number of the counter.
  ASSERT_EQ(Ids(), std::vector<std::int64_t>{3});
  EXPECT_EQ(cut->Fig, Figs()[0]);
  EXPECT_EQ(h->Fig, Figs()[0]);
}

TEST_F(CutPieceTest, PieceWithAVertexFromAPointWithoutFigurePutsTheCutFigureBackLast) {
  Shape* later = Filed(Segment(Pt(9, 9), Pt(10, 9)));  // figure 2
  Point* loose = Pt(1, 1);
  Piece({cut->Points[0], loose, cut->Points[2]})->AddToFigureCutInfos();
  // The loose point brings no second figure to merge, so G stays the same object with identifier
  // 1. It is still taken out and appended again, which moves it behind figure 2.
  EXPECT_EQ(Figs(), (std::vector<Figure*>{later->Fig, G}));
  EXPECT_EQ(Ids(), (std::vector<std::int64_t>{2, 1}));
}

TEST_F(CutPieceTest, PieceWhoseVerticesHaveNoRecordOrWhoseCutShapeHasNoFigureIsLeftAlone) {
  // Two separate cases follow. The vertices of bare have no record, so nothing leads to a source
  // point. The second piece has a vertex made from a point in G, but its own record names orphan,
  // which has no figure to start from.
  Shape* bare = Make({Pt(0, 0), Pt(1, 1)}, 2);
  Construct(bare, cut, 5);
  bare->AddToFigureCutInfos();
  Shape* orphan = Triangle(Pt(0, 0), Pt(1, 0), Pt(0, 1));
  Shape* piece = Make({Pt(5, 5)}, 2);
  Construct(piece, orphan, 5);
  Construct(piece->Points[0], cut->Points[0], 5);
  piece->AddToFigureCutInfos();
  EXPECT_EQ(Figs(), std::vector<Figure*>{G});
  EXPECT_EQ(orphan->Fig, nullptr);
}

// --- The reader's pass

class ReadFigIdsTest : public MembershipTest {
protected:
  // Appends one stored shape element; the order of the calls is the order in which the reader
  // takes the shapes. The identifier is passed as text so that malformed values can be stored, and
  // the attribute is left out altogether when the text is empty.
  XmlElement Form(std::int64_t id, const std::string& figId, std::int64_t fam = 0) {
    XmlElement e = xml.CreateElement(XmlName("Form"));
    e.SetAttribute("Id", id);
    e.SetAttribute(XmlName("NrFam"), fam);
    if (!figId.empty()) e.SetAttribute("FigId", figId);
    objects.AppendChild(e);
    return e;
  }
  // Runs the reader over all elements added so far. The elements carry only shape ids, so the
  // points have to exist in the document before this call.
  void Read() { doc->TheObjects.XMLLireIdFigs(objects); }

  XmlDocument xml;
  // Must stay declared after xml, since members are initialised in declaration order and this one
  // is created from the document.
  XmlElement objects = xml.CreateElement("Objects");
};

// A shape without a stored identifier takes the counter's next number at
// its turn; a later shape that stores that number joins its figure.
TEST_F(ReadFigIdsTest, AFigureWithoutStoredIdentifierTakesTheNextNumberAtItsTurn) {
  Point* free = Pt(0, 0);
  Point* p = Pt(1, 0);
  Point* q = Pt(2, 0);
  // A stored 0 counts as no identifier. The counter stands at 0, so this point gets figure 1, and
  // p, which stores 1, then joins it.
  Form(free->id, "0");
  Form(p->id, "1");
  Form(q->id, "3");
  Read();
  ASSERT_NE(free->Fig, nullptr);
  EXPECT_EQ(free->Fig, p->Fig);
  EXPECT_EQ(free->Fig->idfig, 1);
  EXPECT_EQ(q->Fig->idfig, 3);
  EXPECT_EQ(doc->TheFigs.count(), 2);
  // Two figures exist but the counter stands at 3: it follows the highest identifier, not the
  // number of figures. That is what makes the new segment below figure 4.
  EXPECT_EQ(doc->TheFigs.previdfig(), 3);

  // A figure made afterwards gets a fresh identifier.
  Shape* s = Filed(Segment(Pt(5, 5), Pt(6, 5)));
  EXPECT_EQ(s->Fig->idfig, 4);
}

TEST_F(ReadFigIdsTest, CounterEndsAtTheLargestIdentifierInTheList) {
  Point* p = Pt(0, 0);
  Point* q = Pt(1, 0);
  Form(p->id, "12");
  Form(q->id, "");
  Read();
  EXPECT_EQ(p->Fig->idfig, 12);
  // The counter was still at 0 when q's turn came.
  EXPECT_EQ(q->Fig->idfig, 1);
  // The 12 reaches the counter only once the pass is over; raising it at once would have given q
  // the number 13.
  EXPECT_EQ(doc->TheFigs.previdfig(), 12);
}

TEST_F(ReadFigIdsTest, AFigureWithoutStoredIdentifierPassesOverTheNumbersEarlierShapesStored) {
  Point* p = Pt(0, 0);
  Point* q = Pt(1, 0);
  Point* free = Pt(2, 0);
  Point* r = Pt(3, 0);
  Form(p->id, "1");
  Form(q->id, "2");
  Form(free->id, "");
  Form(r->id, "3");
  Read();
  ASSERT_NE(free->Fig, nullptr);
  // The counter is still at 0 here, but 1 and 2 are already taken by p and q, so the first unused
  // number is 3. Taking 1 blindly would have given two separate figures the same identifier.
  EXPECT_EQ(free->Fig->idfig, 3);
  // A later shape that stores its number still joins it.
  EXPECT_EQ(r->Fig, free->Fig);
  EXPECT_NE(p->Fig, q->Fig);
  EXPECT_EQ(doc->TheFigs.count(), 3);
  EXPECT_EQ(doc->TheFigs.GetFigure(1), p->Fig);
  EXPECT_EQ(doc->TheFigs.GetFigure(2), q->Fig);
}

TEST_F(ReadFigIdsTest, BadElementsAreSkippedOrGetAFigureOfTheirOwn) {
  Point* negative = Pt(0, 0);
  Point* fraction = Pt(1, 0);
  Point* skipped = Pt(2, 0);
  // Neither -4 nor 2.5 is usable as an identifier. Both points are treated as having none, and
  // each gets a positive number and a figure of its own.
  Form(negative->id, "-4");
  Form(fraction->id, "2.5");
  // The family number of -1 makes the reader pass over this element, although its stored
  // identifier is valid. The next element is passed over for another reason: its id belongs to no
  // shape.
  Form(skipped->id, "3", -1);
  Form(9999, "3");
  XmlElement text = xml.CreateElement("Junk");
  objects.AppendChild(text);
  Read();
  ASSERT_NE(negative->Fig, nullptr);
  ASSERT_NE(fraction->Fig, nullptr);
  EXPECT_NE(negative->Fig, fraction->Fig);
  EXPECT_GT(negative->Fig->idfig, 0);
  EXPECT_GT(fraction->Fig->idfig, 0);
  EXPECT_EQ(skipped->Fig, nullptr);
  // Both of the skipped shape elements stored 3, so the absence of that figure shows that neither
  // of them started one.
  EXPECT_EQ(doc->TheFigs.GetFigure(3), nullptr);
}

// --- Locating and leaving

TEST_F(MembershipTest, SharedVertexIsFoundInItsFirstSubFigureAndLeavesOnlyThatOne) {
  std::vector<Point*> v = Pts(4);
  Shape* s0 = Segment(v[0], v[1]);
  Shape* s1 = Segment(v[2], v[3]);
  Shape* s2 = Segment(v[1], v[2]);
  // The figure is put together by hand so that v[1] can stand in two sub-figures at once, the
  // first and the third.
  std::shared_ptr<Figure> F = Figure::Constructor();
  Figure* first = Sub(*F, {s0}, {v[0], v[1]}, 1);
  Figure* second = Sub(*F, {s1}, {v[2], v[3]}, 1);
  Figure* third = Sub(*F, {s2}, {v[1], v[2]}, 1);
  // Sub-figures are searched in list order, so the first one wins over the third.
  EXPECT_EQ(v[1]->GetSousFigure(F.get()), first);
  EXPECT_EQ(s1->GetSousFigure(F.get()), second);

  v[1]->RemoveFromFigure();
  EXPECT_EQ(v[1]->Fig, nullptr);
  EXPECT_FALSE(Lists(*first, v[1]));
  EXPECT_FALSE(Lists(*F, v[1]));
  // Removal clears the top level and the one sub-figure the look-up answers with. The third still
  // lists the vertex although its Fig is now null.
  EXPECT_TRUE(third->Somm.GetPosition(v[1]) != -1);

  // A shape that is no point leaves the shape lists only.
  s1->RemoveFromFigure();
  EXPECT_EQ(s1->Fig, nullptr);
  EXPECT_EQ(second->Shapes.count(), 0);
  EXPECT_EQ(F->Shapes.GetPosition(s1), -1);
  EXPECT_NE(F->Somm.GetPosition(v[3]), -1);
  EXPECT_NE(second->Somm.GetPosition(v[3]), -1);
  // The second sub-figure has lost its only shape but is not dropped from Subs.
  EXPECT_EQ(F->Subs.count(), 3);

  // Without a figure nothing changes.
  s1->RemoveFromFigure();
  // Three shapes less s1 leaves two, and the repeated call with a null Fig must not alter that.
  EXPECT_EQ(F->Shapes.count(), 2);
}

TEST_F(MembershipTest, RepeatedLookUpsFollowEditsOfTheSubFigures) {
  std::vector<Point*> v = Pts(3);
  Shape* s0 = Segment(v[0], v[1]);
  Shape* s1 = Segment(v[1], v[2]);
  std::shared_ptr<Figure> F = Figure::Constructor();
  Figure* first = Sub(*F, {s0}, {v[0], v[1]}, 1);
  Figure* second = Sub(*F, {s1}, {v[1], v[2]}, 1);
  // Several asks in a row, so that later ones read a kept index.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(v[1]->GetSousFigure(F.get()), first);
    EXPECT_EQ(s1->GetSousFigure(F.get()), second);
    // The look-up goes through the sub-figures of the figure it is given. The second figure has
    // none here, so the answer is null.
    EXPECT_EQ(v[0]->GetSousFigure(second), nullptr);
  }

  // The list of the sub-figure is edited directly, without going through F, so an index kept for F
  // has to notice changes one level below it. Each question is put twice, to check both the first
  // answer after the edit and a repeated one.
  first->Somm.RemoveObject(v[1]);
  EXPECT_EQ(v[1]->GetSousFigure(F.get()), second);
  EXPECT_EQ(v[1]->GetSousFigure(F.get()), second);
  // Now s1 stands in both sub-figures. The earlier one must win, even though the answers so far
  // were second.
  first->Shapes.addShape(s1);
  EXPECT_EQ(s1->GetSousFigure(F.get()), first);
  EXPECT_EQ(s1->GetSousFigure(F.get()), first);

  // A sub-figure taken out is no longer answered.
  F->Subs.RemoveFigure(first);
  EXPECT_EQ(s0->GetSousFigure(F.get()), nullptr);
  EXPECT_EQ(s0->GetSousFigure(F.get()), nullptr);
  // The second sub-figure never lost s1, so it becomes the answer again once the first is gone.
  EXPECT_EQ(s1->GetSousFigure(F.get()), second);
}

TEST_F(MembershipTest, ShapeHeldByNoSubFigureLeavesOnlyTheTopLevel) {
  Shape* s = Filed(Segment(Pt(0, 0), Pt(1, 0)));
  Figure* F = s->Fig;
  Figure* sub = F->Subs.item(0);
  // Taking out the sub-figure by hand leaves s listed at the top level only. RemoveFromFigure must
  // then cope with a look-up that finds no sub-figure.
  F->Subs.RemoveFigure(sub);
  EXPECT_EQ(s->GetSousFigure(F), nullptr);
  s->RemoveFromFigure();
  EXPECT_EQ(F->Shapes.GetPosition(s), -1);
  EXPECT_EQ(s->Fig, nullptr);
}

// The two directions have their own expected values because the tie test is not symmetric for
// every pair.
struct TieCase {
  const char* name;
  bool forward;
  bool backward;
};

TEST_F(MembershipTest, TiesBetweenShapesAndPoints) {
  Point* a = Pt(0, 0);
  Point* b = Pt(1, 0);
  Point* c = Pt(5, 0);
  Point* d = Pt(6, 0);
  Shape* seg = Segment(a, b);
  Shape* far = Segment(c, d);
  Point* centre = Pt(0.5, 0);
  Construct(centre, seg, 0);
  Point* stranger = Pt(9, 9);
  Point* onA = Pt(0, 0);
  // Only onA records that it lies on a; nothing is entered on the side of a. Therefore
  // onA->samefigure(a) is true and the reverse question is false.
  onA->EditRare().PointSur.edit().addShape(a);

  struct Pair {
    TieCase expect;
    Shape* x;
    Shape* y;
  };
  const std::vector<Pair> pairs = {
      {{"constructed point and its segment", true, true}, centre, seg},
      {{"segment and its vertex", true, true}, seg, a},
      {{"shapes sharing no point", false, false}, seg, far},
      {{"segment and an unrelated point", false, false}, seg, stranger},
      {{"two unrelated points", false, false}, stranger, a},
      {{"point lying on a point", true, false}, onA, a},
  };
  // The name is printed with a failure, since the line number alone would not tell which pair it
  // was.
  for (const Pair& p : pairs) {
    EXPECT_EQ(p.x->samefigure(p.y), p.expect.forward) << p.expect.name;
    EXPECT_EQ(p.y->samefigure(p.x), p.expect.backward) << p.expect.name;
  }
}

TEST_F(MembershipTest, MustBeInFigureFollowsTheTiesWithTheFiguresShapes) {
  Point* a = Pt(0, 0);
  Shape* seg = Segment(a, Pt(1, 0));
  std::shared_ptr<Figure> empty = Figure::Constructor();
  // With no shapes in the figure there is nothing to be tied to, so the answer is false rather
  // than true by default.
  EXPECT_FALSE(seg->mustbeinfigure(empty.get()));
  std::shared_ptr<Figure> loneStranger = Figure::Constructor(Pt(7, 7));
  EXPECT_FALSE(seg->mustbeinfigure(loneStranger.get()));
  // The figure holds only the point a, which is a vertex of seg. That single tie is enough,
  // whereas the unrelated point at (7, 7) above was not.
  std::shared_ptr<Figure> withVertex = Figure::Constructor(a);
  EXPECT_TRUE(seg->mustbeinfigure(withVertex.get()));
}

}  // namespace
