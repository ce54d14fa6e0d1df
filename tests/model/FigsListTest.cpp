// The figure list: identifiers, lookups, text form, the drag step's update,
// the calls passed on, the precedence order and the merging of figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "support/FakeOperation.h"
#include "support/FakeShapes.h"
#include "support/TestWorld.h"
#include "geometry/MatrixnD.h"
#include "model/FigsList.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "transform/Transformation.h"
#include "shapes/Droite.h"

namespace {

// A figure whose update answer and precedences the test chooses, and which
// records its updates.
class ProbeFigure : public Figure {
public:
  using Figure::Figure;
  // What update1 answers; false plays a figure that could not be updated.
  bool answer = true;
  // Shared by the probes of a test, so the tags in it tell the order in which they were updated.
  std::vector<int>* log = nullptr;
  int tag = 0;
  std::set<const Figure*> before;  // the figures this one precedes
  // Logs before answering, so a failed update is recorded like any other.
  bool update1(Point*) override {
    if (log) log->push_back(tag);
    return answer;
  }
  // Answers the direct precedences only. What follows from them through a third figure is left to
  // the list's closure pass.
  bool precede(Figure* g) override { return before.count(g) > 0; }
};

class FigsListTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    testworld::InstallCanvas();
    doc = &testworld::NewDocument();
  }
  Point* Pt(double x, double y) { return doc->TheObjects.make<Point>(BasicPoint(x, y)); }
  Shape* Seg(Point* a, Point* b) { return doc->TheObjects.make<Droite>(a, b, std::int64_t{2}); }
  std::shared_ptr<ProbeFigure> Probe(int tag = 0) {
    auto f = Figure::Make<ProbeFigure>();
    f->tag = tag;
    f->log = &log;
    return f;
  }
  // Makes the document's current operation a point drag of p.
  void Drag(Point* p) {
    // The document is given the address of the fixture's own operation, which lives as long as the
    // test.
    drag.moving = p;
    doc->CurrentOperation = &drag;
  }
  static std::vector<Figure*> Of(const FigsList& l) {
    std::vector<Figure*> v;
    for (std::int64_t i = 0; i < l.count(); ++i) v.push_back(l.item(i));
    return v;
  }

  WindContent* doc = nullptr;
  std::vector<int> log;
  fakes::ToldOperation drag;
};

// --- Identifiers

TEST_F(FigsListTest, TheDocumentsListNumbersFromOneAndNeverReusesAnIdentifier) {
  auto a = Figure::Constructor(), b = Figure::Constructor(), c = Figure::Constructor();
  doc->TheFigs.AddObject(a.get());
  doc->TheFigs.AddObject(b.get());
  // Adding a figure again neither lists it twice nor gives it a new number.
  doc->TheFigs.AddObject(a.get());
  EXPECT_EQ(a->idfig, 1);
  EXPECT_EQ(b->idfig, 2);
  EXPECT_EQ(doc->TheFigs.count(), 2);
  doc->TheFigs.RemoveFigure(b.get());
  doc->TheFigs.AddObject(c.get());
  // The number 2 left with b and is not handed out again.
  EXPECT_EQ(c->idfig, 3);

  // A figure that comes with an identifier keeps it. Only the document's list hands out numbers:
  // in any other list a new figure stays at -1.
  auto numbered = Figure::Constructor();
  numbered->idfig = 4;
  doc->TheFigs.AddObject(numbered.get());
  EXPECT_EQ(numbered->idfig, 4);
  FigsList other;
  auto loose = Figure::Constructor();
  other.AddObject(loose.get());
  EXPECT_EQ(loose->idfig, -1);
  EXPECT_EQ(other.count(), 1);
}

TEST_F(FigsListTest, AfterLoadingTheNextIdentifierFollowsTheLargest) {
  doc->TheFigs.SetIdFig(7);
  auto f = Figure::Constructor();
  doc->TheFigs.AddObject(f.get());
  EXPECT_EQ(f->idfig, 8);
}

TEST_F(FigsListTest, EachSubFigureNamingAnotherParentRaisesOneMessage) {
  // Its messages told by their keys.
  testworld::NoLanguage();
  auto f = Figure::Constructor(), elsewhere = Figure::Constructor();
  auto s1 = Figure::Constructor(), s2 = Figure::Constructor(), good = Figure::Constructor();
  // One sub-figure names another parent and one names none; the third is right and raises nothing.
  // The two messages do not stop f from being numbered and filed.
  s1->Supfig = elsewhere.get();
  s2->Supfig = nullptr;
  good->Supfig = f.get();
  f->Subs.AddObject(s1.get());
  f->Subs.AddObject(good.get());
  f->Subs.AddObject(s2.get());
  doc->TheFigs.AddObject(f.get());
  EXPECT_EQ(Headless().Messages(), (std::vector<std::string>{"InconsistFigs", "InconsistFigs"}));
  EXPECT_EQ(f->idfig, 1);
  EXPECT_EQ(doc->TheFigs.GetPosition(f.get()), 0);
}

TEST_F(FigsListTest, LookupsRemovalAndAppendStayInsideTheList) {
  FigsList l;
  auto a = Figure::Constructor(), b = Figure::Constructor(), c = Figure::Constructor();
  a->idfig = 5;
  // Two figures with the same identifier: the lookup answers the one listed first.
  b->idfig = 5;
  for (auto* f : {a.get(), b.get(), c.get()}) l.AddObject(f);
  EXPECT_EQ(l.GetFigure(5), a.get());
  // -1 is searched like any other number and finds c, the one figure here without an identifier.
  EXPECT_EQ(l.GetFigure(-1), c.get());
  EXPECT_EQ(l.GetFigure(9), nullptr);
  EXPECT_EQ(l.item(-1), nullptr);
  EXPECT_EQ(l.item(3), nullptr);

  // Appending a list to itself adds nothing, since its figures are already listed.
  l.appendlist(l);
  EXPECT_EQ(l.count(), 3);
  FigsList strangers;
  auto d = Figure::Constructor();
  strangers.AddObject(d.get());
  l.RemoveFigures(strangers);
  EXPECT_EQ(l.count(), 3);
  // The list to remove is the list being emptied; every figure must still go although both sides
  // are the same object.
  l.RemoveFigures(l);
  EXPECT_EQ(l.count(), 0);
}

TEST_F(FigsListTest, RemovingManyFiguresKeepsTheOthersInOrder) {
  std::vector<std::shared_ptr<Figure>> made;
  FigsList l, gone;
  for (int i = 0; i < 40; ++i) {
    made.push_back(Figure::Constructor());
    l.AddObject(made.back().get());
    // Takes out the positions 0, 3, ... 39, which is 14 of the 40 figures and leaves 26.
    if (i % 3 == 0) gone.AddObject(made.back().get());
  }
  auto stranger = Figure::Constructor();
  gone.AddObject(stranger.get());
  l.RemoveFigures(gone);
  ASSERT_EQ(l.count(), 26);
  for (int i = 0, k = 0; i < 40; ++i)
    if (i % 3 != 0) {
      EXPECT_EQ(l.item(k), made[static_cast<std::size_t>(i)].get()) << i;
      // k is the expected place among the figures that stay and advances only here, after item(k)
      // has been checked with the same value.
      EXPECT_EQ(l.GetPosition(made[static_cast<std::size_t>(i)].get()), k++);
    } else {
      EXPECT_EQ(l.GetPosition(made[static_cast<std::size_t>(i)].get()), -1) << i;
    }
  l.RemoveFigures(l);
  EXPECT_EQ(l.count(), 0);
}

// The document's list loses its oldest figures as a large figure grows
// over them: every position read after a removal from the head, in the
// middle or at the end, or an append, is the figure's place in the list.
TEST_F(FigsListTest, FiguresLeavingFromTheHeadLeaveEveryOtherPositionRight) {
  // A fixed seed, so a failing step can be run again.
  std::mt19937 pick(7);
  // Keeps the removed figures alive too: they are looked up later and must answer -1, which would
  // mean little if a new figure could take their address.
  std::vector<std::shared_ptr<Figure>> made;
  std::vector<Figure*> model;
  FigsList l;
  auto add = [&] {
    made.push_back(Figure::Constructor());
    l.AddObject(made.back().get());
    model.push_back(made.back().get());
  };
  for (int i = 0; i < 80; ++i) add();
  for (int step = 0; step < 400; ++step) {
    const std::uint32_t what = pick() % 10;
    // Of ten draws, two append, six remove the head, one the end and one any place, so the 80
    // figures run out well before step 400 and the list then hovers near empty. An empty list
    // always appends, which also keeps the remainder by its size from dividing by zero.
    if (model.empty() || what < 2) {
      add();
    } else {
      std::size_t at = 0;
      if (what == 8) at = model.size() - 1;
      if (what == 9) at = pick() % model.size();
      l.RemoveFigure(model[at]);
      model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // Looked up after every step, as the merge that follows a removal does.
    ASSERT_EQ(l.count(), static_cast<std::int64_t>(model.size())) << step;
    for (std::size_t k = 0; k < model.size(); ++k) ASSERT_EQ(l.GetPosition(model[k]), static_cast<std::int64_t>(k)) << step;
    // A sample, every seventh figure made, is enough for the absent ones; those still listed are
    // passed over.
    for (std::size_t k = 0; k < made.size(); k += 7) {
      if (std::find(model.begin(), model.end(), made[k].get()) != model.end()) continue;
      ASSERT_EQ(l.GetPosition(made[k].get()), -1) << step;
    }
  }
}

TEST_F(FigsListTest, TextFormEndsEveryFigureWithAComma) {
  FigsList l;
  // An empty list has no comma at all, as the comma belongs to the figure before it.
  EXPECT_EQ(l.getString(), "FigsList{}");
  auto a = Figure::Constructor(), b = Figure::Constructor();
  a->idfig = 3;
  b->idfig = 5;
  l.AddObject(a.get());
  l.AddObject(b.get());
  EXPECT_EQ(l.getString(), "FigsList{Figure 3,Figure 5,}");
}

// --- The drag step's update

TEST_F(FigsListTest, UpdateRunsEveryFigureInIndexOrderEvenAfterAFailure) {
  Point* p = Pt(0, 0);
  FigsList l;
  auto f0 = Probe(0), f1 = Probe(1), f2 = Probe(2);
  f1->answer = false;
  for (auto* f : {f0.get(), f1.get(), f2.get()}) l.AddObject(f);
  // Set by hand here; Ordonner fills it in normal use. Update follows these positions and not the
  // order of the list.
  l.Index() = {2, 1, 0};
  // The failure of f1 makes the whole answer false, yet f0 after it is still updated and the point
  // still goes to its new place.
  EXPECT_FALSE(l.Update(p, BasicPoint(3, 4)));
  EXPECT_EQ(log, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(p->Bpt.x, 3);
  EXPECT_EQ(p->Bpt.y, 4);

  FigsList empty;
  // With no figure to fail the answer is true, and the point moves all the same. Without a point
  // it is false.
  EXPECT_TRUE(empty.Update(p, BasicPoint(1, 1)));
  EXPECT_EQ(p->Bpt.x, 1);
  EXPECT_FALSE(empty.Update(nullptr, BasicPoint(2, 2)));
}

TEST_F(FigsListTest, UpdateReadsOnlyThePositionsTheListStillHas) {
  Point* p = Pt(0, 0);
  FigsList l;
  auto f0 = Probe(0), f1 = Probe(1);
  l.AddObject(f0.get());
  l.AddObject(f1.get());
  // An order left from a longer list, and one too short for this list.
  l.Index() = {5, 1};
  EXPECT_TRUE(l.Update(p, BasicPoint(1, 0)));
  EXPECT_EQ(log, (std::vector<int>{1}));
  log.clear();
  // Positions missing from the order are not added: f1 gets no update.
  l.Index() = {0};
  l.Update(p, BasicPoint(2, 0));
  EXPECT_EQ(log, (std::vector<int>{0}));
}

// --- Calls passed on

TEST_F(FigsListTest, ChoiceMarksAreClearedOnTheListsOwnFiguresOnly) {
  FigsList l;
  auto f = Figure::Constructor(), sub = Figure::Constructor();
  f->Subs.AddObject(sub.get());
  f->chosen = sub->chosen = true;
  l.AddObject(f.get());
  l.Enablechooseall();
  EXPECT_FALSE(f->chosen);
  // The mark of a sub-figure stays, as the clearing does not go down into Subs.
  EXPECT_TRUE(sub->chosen);
}

TEST_F(FigsListTest, EnableModifyClearsTheFigureAndEveryKindOfPoint) {
  Point *v = Pt(0, 0), *on = Pt(1, 0), *c = Pt(2, 0);
  auto f = Figure::Constructor();
  f->Somm.AddObject(v);
  f->PtsSur().AddObject(on);
  f->PtsConsted().AddObject(c);
  f->Modified = true;
  // Both flags are set on a vertex, a point on something and a constructed point, one from each
  // list of the figure.
  for (Point* p : {v, on, c}) p->Modified = p->unmodifiable = true;
  FigsList l;
  l.AddObject(f.get());
  l.enablemodifyall();
  EXPECT_FALSE(f->Modified);
  for (Point* p : {v, on, c}) {
    EXPECT_FALSE(p->Modified);
    EXPECT_FALSE(p->unmodifiable);
  }
}

// --- Precedence order

TEST_F(FigsListTest, ShortListsAreOrderedWithoutPrecedenceTests) {
  FigsList empty;
  EXPECT_TRUE(empty.Ordonner());
  // Even an empty list gets the order {0}. Update passes over a position the list does not have,
  // as tested above.
  EXPECT_EQ(empty.Index(), (std::vector<std::int64_t>{0}));
  FigsList one;
  auto f = Probe();
  one.AddObject(f.get());
  EXPECT_TRUE(one.Ordonner());
  EXPECT_EQ(one.Index(), (std::vector<std::int64_t>{0}));
  // No matrix is made for a single figure, so precede was not asked.
  EXPECT_FALSE(one.Mat().has_value());
}

TEST_F(FigsListTest, TheDraggedPointsFigureComesFirstUnlessAnotherPrecedesIt) {
  Point* p = Pt(0, 0);
  auto f0 = Probe(0), f1 = Probe(1);
  FigsList l;
  l.AddObject(f0.get());
  l.AddObject(f1.get());
  // The point was made in a figure of its own; this puts it in the second figure of the list,
  // which must then come first.
  p->Fig = f1.get();
  Drag(p);
  EXPECT_TRUE(l.Ordonner());
  EXPECT_TRUE(l.Mat()->Null());
  EXPECT_EQ(l.Index(), (std::vector<std::int64_t>{1, 0}));

  // A precedence outweighs the drag: f0 has to be updated before f1 even though f1 holds the
  // dragged point.
  f0->before.insert(f1.get());
  EXPECT_TRUE(l.Ordonner());
  EXPECT_EQ(l.Index(), (std::vector<std::int64_t>{0, 1}));

  // A guide is what the drag moves.
  Point* guide = Pt(1, 1);
  f0->before.clear();
  // The dragged point still belongs to f1, but its guide belongs to f0. The precedences were
  // cleared, so f0 can come first only through the guide.
  p->EditRare().Guide = guide;
  guide->Fig = f0.get();
  l.Ordonner();
  EXPECT_EQ(l.Index(), (std::vector<std::int64_t>{0, 1}));
}

TEST_F(FigsListTest, WithoutAPointDragTheOrderStillHoldsEveryPositionOnce) {
  auto f0 = Probe(0), f1 = Probe(1), f2 = Probe(2);
  f2->before.insert(f0.get());
  FigsList l;
  for (auto* f : {f0.get(), f1.get(), f2.get()}) l.AddObject(f);
  EXPECT_TRUE(l.Ordonner());
  // f2 comes before f0, as its precedence asks, and f1, tied to neither, still has its place.
  EXPECT_EQ(l.Index(), (std::vector<std::int64_t>{2, 0, 1}));
}

TEST_F(FigsListTest, OneClosurePassLeavesALongChainOpen) {
  std::vector<std::shared_ptr<ProbeFigure>> f;
  FigsList l;
  for (int i = 0; i < 4; ++i) {
    f.push_back(Probe(i));
    l.AddObject(f.back().get());
  }
  // The chain is 0, 2, 1, 3. The pass reads each row once by rising column: row 0 meets column 2
  // and gains 1 from it, but 1 is already behind, so what 1 precedes is not fetched and the entry
  // (0, 3) stays 0. Row 2 meets column 1 and does gain 3.
  f[0]->before.insert(f[2].get());
  f[2]->before.insert(f[1].get());
  f[1]->before.insert(f[3].get());
  l.CreerMatricePrecedences(4);
  const MatrixnD& c = *l.Mat();
  EXPECT_EQ(c.At(0, 1), 1);
  EXPECT_EQ(c.At(2, 3), 1);
  EXPECT_EQ(c.At(0, 3), 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(c.At(i, i), 0);
  std::int64_t k = 0;
  // An open chain is no cycle, even with its closure incomplete.
  EXPECT_FALSE(l.bouclesasupprimer(k));
}

// The matrix of a list's precedences and the search of its cycles, on
// random precedences with and without cycles, against their plain forms:
// the closure pass entry by entry, the powers of the matrix until one
// shows a cycle or is null.
TEST_F(FigsListTest, TheClosureAndTheCycleSearchAreThoseOfThePlainPowers) {
  std::mt19937 rng(58);
  int withCycle = 0, without = 0, denseLists = 0;
  for (int round = 0; round < 200; ++round) {
    // Some lists longer than a word of bits, some of them dense.
    const bool dense = round % 20 == 10;
    const int n = dense ? 100 + static_cast<int>(rng() % 50)
                        : round % 10 == 0 ? 60 + static_cast<int>(rng() % 90) : 2 + static_cast<int>(rng() % 11);
    std::vector<std::shared_ptr<ProbeFigure>> f;
    FigsList l;
    for (int i = 0; i < n; ++i) {
      f.push_back(Probe(i));
      l.AddObject(f.back().get());
    }
    MatrixnD plain(n);
    for (int a = 0; a < n; ++a)
      for (int b = 0; b < n; ++b) {
        const unsigned roll = rng() % 100;
        // Chances in percent. Forward precedences go from a lower to a higher position and can
        // form no cycle alone; only the backward ones, drawn in even rounds, can close one.
        const unsigned forwards = dense ? 80 : n > 20 ? 6 : 25, backwards = round % 2 == 0 ? (n > 20 ? 1 : 5) : 0;
        if (a != b && ((a < b && roll < forwards) || (a > b && roll < backwards))) {
          f[static_cast<std::size_t>(a)]->before.insert(f[static_cast<std::size_t>(b)].get());
          plain.Set(a, b, 1);
        }
      }
    // The closure pass in its plain form: row j gains the entries of each row k it names, for k
    // rising. A column gained to the right of k is visited later in the same row, one to the left
    // is not.
    for (std::int64_t j = 0; j < n; ++j)
      for (std::int64_t k = -1;;) {
        // Looked up again at each step, because Set may have added entries to this row since the
        // last one.
        const std::vector<MatrixnD::Entry>& row = plain.Row(j);
        auto next = std::upper_bound(row.begin(), row.end(), k,
                                     [](std::int64_t v, const MatrixnD::Entry& e) { return v < e.column; });
        while (next != row.end() && (next->column == j || next->value != 1)) ++next;
        if (next == row.end()) break;
        k = next->column;
        for (const MatrixnD::Entry& e : plain.Row(k))
          if (e.column != j && e.column != k && e.value == 1) plain.Set(j, e.column, 1);
      }
    l.CreerMatricePrecedences(n);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) ASSERT_EQ(l.Mat()->At(i, j), plain.At(i, j)) << round << " " << i << " " << j;
    // (The powers of a dense list take long: its closure is what is asked.)
    if (dense) {
      ++denseLists;
      continue;
    }
    // With no precedence at all there is no power to compare, and the round counts for neither
    // side.
    if (plain.Null()) continue;
    std::int64_t power = 1;
    MatrixnD m1 = plain;
    // m1 is the matrix raised to power. A positive trace means that some figure comes back to
    // itself in that many steps; a null matrix means that no path is that long. The bound n ends
    // the search in any case.
    while (m1.Trace() == 0 && !m1.Null() && power < n) {
      m1 = *(plain * m1);
      ++power;
    }
    std::int64_t k = 0;
    const bool cycle = l.bouclesasupprimer(k);
    ASSERT_EQ(cycle, m1.Trace() > 0) << round;
    // k tells the power at which the search stopped, with or without a cycle.
    EXPECT_EQ(k, power) << round;
    ++(cycle ? withCycle : without);
    if (!cycle) continue;
    // Compared only after a cycle, since the merge reads the diagonal of this matrix to choose its
    // figures.
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) EXPECT_EQ(l.M1()->At(i, j), m1.At(i, j)) << round;
  }
  std::printf("precedence orders: %d with a cycle, %d without, %d dense lists\n", withCycle, without, denseLists);
  // Guards the test itself: the draws must have produced enough lists of both sorts for the
  // comparison to mean something.
  EXPECT_GT(withCycle, 20);
  EXPECT_GT(without, 50);
  EXPECT_EQ(denseLists, 10);
}

TEST_F(FigsListTest, FiguresOnAPrecedenceCycleAreMergedAndFiledWithANewIdentifier) {
  struct Case {
    int figures;
    std::vector<std::pair<int, int>> precedences;
    std::int64_t power;
    double trace;
  };
  // In the ring the closure pass fills every entry off the diagonal.
  const Case cases[] = {
      {2, {{0, 1}, {1, 0}}, 2, 2},
      {3, {{0, 1}, {1, 2}, {2, 0}}, 2, 6},
  };
  for (const Case& cs : cases) {
    std::vector<std::shared_ptr<ProbeFigure>> f;
    FigsList l;
    for (int i = 0; i < cs.figures; ++i) {
      f.push_back(Probe(i));
      Shape* s = Seg(Pt(i, 0), Pt(i, 1));
      f.back()->Shapes.AddObject(s);
      s->Fig = f.back().get();
      l.AddObject(f.back().get());
      doc->TheFigs.AddObject(f.back().get());
    }
    for (auto [a, b] : cs.precedences) f[a]->before.insert(f[b].get());
    // Read after all figures are filed, so the merged figure must take exactly the next number.
    const std::int64_t last = doc->TheFigs.previdfig();
    l.CreerMatricePrecedences(cs.figures);
    std::int64_t k = 0;
    EXPECT_TRUE(l.bouclesasupprimer(k));
    EXPECT_EQ(k, cs.power);
    EXPECT_EQ(l.M1()->Trace(), cs.trace);
    // Ordonner builds the matrix again and merges by itself; the calls above only let the test
    // read the steps in between.
    EXPECT_TRUE(l.Ordonner());
    ASSERT_EQ(l.count(), 1);
    EXPECT_EQ(l.Index(), (std::vector<std::int64_t>{0}));
    Figure* merged = l.item(0);
    EXPECT_EQ(merged->Shapes.count(), cs.figures);
    EXPECT_NE(doc->TheFigs.GetPosition(merged), -1);
    // The probes are kept alive by f, so these lookups are of figures that exist but are no longer
    // filed.
    for (auto& g : f) EXPECT_EQ(doc->TheFigs.GetPosition(g.get()), -1);
    EXPECT_EQ(merged->idfig, last + 1);
  }
}

// --- Merging

TEST_F(FigsListTest, ConcatOfOneFigureGivesThatFigureUntouched) {
  Point* p = Pt(0, 0);
  // A new point already has a figure of its own, filed in the document.
  Figure* lone = p->Fig;
  ASSERT_NE(lone, nullptr);
  const std::vector<Figure*> filed = Of(doc->TheFigs);
  FigsList l;
  l.AddObject(lone);
  // The same figure comes back, not a copy, and neither the document's list nor the point's link
  // changes.
  EXPECT_EQ(l.Concat().get(), lone);
  EXPECT_EQ(Of(doc->TheFigs), filed);
  EXPECT_EQ(p->Fig, lone);

  FigsList none;
  // An empty list gives a new empty figure that is not filed and has no identifier.
  auto fresh = none.Concat();
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->idfig, -1);
  EXPECT_EQ(fresh->Shapes.count() + fresh->Somm.count() + fresh->Subs.count(), 0);
  EXPECT_EQ(Of(doc->TheFigs), filed);
}

TEST_F(FigsListTest, TwoFiguresSharingAVertexBecomeOne) {
  Point *a = Pt(0, 0), *b = Pt(1, 0), *c = Pt(2, 0);
  Shape* s1 = Seg(a, b);
  Shape* s2 = Seg(b, c);
  auto f1 = Figure::Constructor(s1), f2 = Figure::Constructor(s2);
  Figure* sub1 = f1->Subs.item(0);
  Figure* sub2 = f2->Subs.item(0);
  FigsList l;
  l.AddObject(f1.get());
  l.AddObject(f2.get());
  auto m = l.Concat();
  // Concat leaves the merged figure without an identifier and unfiled; that is done by the merge
  // of a cycle, tested further down.
  EXPECT_EQ(m->idfig, -1);
  EXPECT_EQ(m->Shapes.count(), 2);
  // Each figure has two vertices and b is in both, so 3 remain, in the order a, b, c.
  EXPECT_EQ(m->Somm.count(), 3);
  EXPECT_EQ(m->Somm.GetPosition(b), 1);
  EXPECT_EQ(Of(m->Subs), (std::vector<Figure*>{sub1, sub2}));
  EXPECT_EQ(sub1->Supfig, m.get());
  // The shapes and the vertices must all point to the merged figure, or later lookups through Fig
  // would reach a figure that is no longer in use.
  for (Shape* s : std::vector<Shape*>{s1, s2, a, b, c}) EXPECT_EQ(s->Fig, m.get());
  // The merged figures keep their lists.
  EXPECT_EQ(f1->Shapes.count(), 1);
}

TEST_F(FigsListTest, ASubFigureHeldByTwoMergedFiguresIsListedOnceAtItsFirstPlace) {
  Point *a = Pt(0, 0), *b = Pt(1, 0), *c = Pt(2, 0), *d = Pt(3, 0);
  auto f1 = Figure::Constructor(Seg(a, b)), f2 = Figure::Constructor(Seg(b, c)), f3 = Figure::Constructor(Seg(c, d));
  Figure* sub1 = f1->Subs.item(0);
  Figure* sub2 = f2->Subs.item(0);
  Figure* sub3 = f3->Subs.item(0);
  // The sub-figures now read sub1, then sub2 and sub3, then sub3 and sub1. Taking each at its
  // first appearance gives sub1, sub2, sub3.
  f2->Subs.AddObject(sub3);
  f3->Subs.AddObject(sub1);
  FigsList l;
  for (auto* f : {f1.get(), f2.get(), f3.get()}) l.AddObject(f);
  auto m = l.Concat();
  EXPECT_EQ(Of(m->Subs), (std::vector<Figure*>{sub1, sub2, sub3}));
  for (Figure* s : {sub1, sub2, sub3}) EXPECT_EQ(s->Supfig, m.get());
}

TEST_F(FigsListTest, ALonePointJoinsTheSegmentDrawnFromItAndLeavesTheDocument) {
  // A new point is filed alone in the document.
  Point* a = Pt(0, 0);
  // Holds the figure beyond its removal from the document, so the lookup at the end uses a live
  // pointer.
  std::shared_ptr<Figure> lone = a->Fig->Shared();
  Point* b = Pt(1, 0);
  Point* far = Pt(5, 5);
  Figure* other = far->Fig;
  ASSERT_NE(doc->TheFigs.GetPosition(lone.get()), -1);
  Shape* s = Seg(a, b);
  auto segfig = Figure::Constructor(s);
  Figure* segsub = segfig->Subs.item(0);
  FigsList l;
  l.AddObject(lone.get());
  l.AddObject(segfig.get());
  auto m = l.Concat();
  // The point counts as a vertex of the segment and not as a shape beside it, and its old figure
  // does not become a sub-figure.
  EXPECT_EQ(m->Shapes.count(), 1);
  EXPECT_EQ(m->Shapes.item(0), s);
  EXPECT_EQ(m->Somm.count(), 2);
  EXPECT_EQ(Of(m->Subs), (std::vector<Figure*>{segsub}));
  // The absorbed lone point left; the unrelated one stays.
  EXPECT_EQ(doc->TheFigs.GetPosition(lone.get()), -1);
  EXPECT_NE(doc->TheFigs.GetPosition(other), -1);
}

TEST_F(FigsListTest, LonePointsMergedBetweenFiguresLeaveOnlyTheirShapes) {
  Point *a = Pt(0, 0), *b = Pt(1, 0), *c = Pt(2, 0);
  std::shared_ptr<Figure> loneA = a->Fig->Shared(), loneC = c->Fig->Shared();
  Shape* s1 = Seg(a, b);
  Shape* s2 = Seg(b, c);
  auto f1 = Figure::Constructor(s1), f2 = Figure::Constructor(s2);
  FigsList l;
  // The lone points stand first and between the segments, so their absorption must not disturb the
  // order of the shapes around them.
  for (Figure* f : {loneC.get(), f1.get(), loneA.get(), f2.get()}) l.AddObject(f);
  auto m = l.Concat();
  ASSERT_EQ(m->Shapes.count(), 2);
  EXPECT_EQ(m->Shapes.item(0), s1);
  EXPECT_EQ(m->Shapes.item(1), s2);
  for (Point* p : {a, b, c}) EXPECT_NE(m->Somm.GetPosition(p), -1);
}

TEST_F(FigsListTest, CycleMergeKeepsTheOtherFiguresInOrder) {
  std::vector<std::shared_ptr<Figure>> f;
  FigsList l;
  for (int i = 0; i < 4; ++i) {
    f.push_back(Figure::Constructor(Seg(Pt(i, 0), Pt(i, 1))));
    l.AddObject(f.back().get());
    doc->TheFigs.AddObject(f.back().get());
  }
  // The matrix is written by hand to name the figures to merge: a positive diagonal entry at 1 and
  // at 3 selects those two positions.
  l.M1() = MatrixnD(4);
  l.M1()->Set(1, 1, 2);
  l.M1()->Set(3, 3, 2);
  const std::int64_t last = doc->TheFigs.previdfig();
  const std::int64_t before = doc->TheFigs.count();
  l.fusionner();
  ASSERT_EQ(l.count(), 3);
  EXPECT_EQ(l.item(0), f[0].get());
  EXPECT_EQ(l.item(1), f[2].get());
  // The merged figure goes to the end, after the two that were not on the cycle, and not to the
  // place of either member.
  Figure* merged = l.item(2);
  EXPECT_EQ(merged->Shapes.count(), 2);
  // The two segments' figures leave, the merge comes, and the lone-point
  // figures of its four vertices are absorbed.
  EXPECT_EQ(doc->TheFigs.count(), before - 2 + 1 - 4);
  EXPECT_EQ(doc->TheFigs.GetPosition(f[1].get()), -1);
  EXPECT_EQ(doc->TheFigs.GetPosition(f[3].get()), -1);
  EXPECT_EQ(doc->TheFigs.item(doc->TheFigs.count() - 1), merged);
  EXPECT_EQ(merged->idfig, last + 1);

  // Without a positive diagonal, or with a matrix of another list, nothing
  // outside the list is read and nothing changes.
  l.M1() = MatrixnD(9);
  l.fusionner();
  EXPECT_EQ(l.count(), 3);
  l.M1() = MatrixnD(1);
  // The entry is positive, but a matrix of size 1 does not belong to a list of 3, so not even
  // position 0 is merged.
  l.M1()->Set(0, 0, 1);
  l.fusionner();
  EXPECT_EQ(l.count(), 3);
}

TEST_F(FigsListTest, ConstructionLinksMoveToTheMergedFigure) {
  Transformation T(1, nullptr), U(2, nullptr);
  auto src = Figure::Constructor(), a = Figure::Constructor(), b = Figure::Constructor();
  auto outside = Figure::Constructor(), target = Figure::Constructor();
  // a and b are images of src by T, b also of a by U; outside is an image
  // of b by T.
  a->SetConstructedBy(src.get(), &T);
  b->SetConstructedBy(src.get(), &T);
  b->SetConstructedBy(a.get(), &U);
  outside->SetConstructedBy(b.get(), &T);
  T.constructedfigs.AddObject(a.get());
  T.constructedfigs.AddObject(b.get());
  U.constructedfigs.AddObject(b.get());
  FigsList members;
  members.AddObject(a.get());
  members.AddObject(b.get());
  // Two halves of one handover. The first moves the records that the members hold as images; the
  // second rewrites the records of figures built from the members.
  members.adjustconstructioninfos(target.get());
  members.adjustconstructedinfos(target.get());

  EXPECT_TRUE(a->Constructioninfos().empty());
  EXPECT_TRUE(b->Constructioninfos().empty());
  // Three records become two: the pair from src by T was held by both a and b and is kept once,
  // and the one from a by U now names target as its own source.
  ASSERT_EQ(target->Constructioninfos().size(), 2u);
  int fromSrc = 0, fromSelf = 0;
  for (const auto& r : target->Constructioninfos()) {
    if (r.Source() == src.get() && r.tsf == &T) ++fromSrc;
    if (r.Source() == target.get() && r.tsf == &U) ++fromSelf;
  }
  EXPECT_EQ(fromSrc, 1);
  EXPECT_EQ(fromSelf, 1);
  // Both members were listed, and the merged figure takes their place once.
  EXPECT_EQ(Of(T.constructedfigs), (std::vector<Figure*>{target.get()}));
  EXPECT_EQ(Of(U.constructedfigs), (std::vector<Figure*>{target.get()}));
  // The source keeps its own list of what was built from it, which must drop the member and name
  // the merged figure.
  EXPECT_EQ(src->constructedfigs().GetPosition(a.get()), -1);
  EXPECT_NE(src->constructedfigs().GetPosition(target.get()), -1);
  ASSERT_EQ(outside->Constructioninfos().size(), 1u);
  EXPECT_EQ(outside->Constructioninfos()[0].Source(), target.get());
  EXPECT_EQ(outside->Constructioninfos()[0].tsf, &T);
}

// An image outside two merges in a row names the last merged figure: the
// first merged figure lists it, so the second merge finds it.
TEST_F(FigsListTest, AnImageFollowsTwoMergesOfItsSource) {
  Transformation T(1, nullptr);
  auto a = Figure::Constructor(), b = Figure::Constructor(), c = Figure::Constructor();
  auto image = Figure::Constructor();
  image->SetConstructedBy(a.get(), &T);
  auto first = Figure::Constructor();
  {
    FigsList members;
    members.AddObject(a.get());
    members.AddObject(b.get());
    members.adjustconstructioninfos(first.get());
    members.adjustconstructedinfos(first.get());
  }
  // This link is what lets the second merge find the image, which is a member of neither merge.
  EXPECT_NE(first->constructedfigs().GetPosition(image.get()), -1);
  auto second = Figure::Constructor();
  {
    FigsList members;
    members.AddObject(first.get());
    members.AddObject(c.get());
    members.adjustconstructioninfos(second.get());
    members.adjustconstructedinfos(second.get());
  }
  // Destroying the earlier sources makes any record still naming them answer null, so the checks
  // below can pass only if the record was rewritten.
  a.reset();
  first.reset();
  ASSERT_EQ(image->Constructioninfos().size(), 1u);
  EXPECT_EQ(image->Constructioninfos()[0].Source(), second.get());
  EXPECT_EQ(image->Constructioninfos()[0].tsf, &T);
  EXPECT_NE(second->constructedfigs().GetPosition(image.get()), -1);
}

// A record whose source figure is gone goes over to the merged figure as it
// is, once, and its transformation lists the merged figure instead.
TEST_F(FigsListTest, ARecordWhoseSourceIsGoneIsHandedOverAsItIs) {
  Transformation T(1, nullptr);
  auto a = Figure::Constructor(), b = Figure::Constructor(), target = Figure::Constructor();
  {
    auto gone = Figure::Constructor();
    a->SetConstructedBy(gone.get(), &T);
  }
  // The same record in both members, so the handover meets a duplicate whose source is null.
  b->Constructioninfos().push_back(a->Constructioninfos()[0]);
  T.constructedfigs.AddObject(a.get());
  T.constructedfigs.AddObject(b.get());
  FigsList members;
  members.AddObject(a.get());
  members.AddObject(b.get());
  members.adjustconstructioninfos(target.get());
  EXPECT_TRUE(a->Constructioninfos().empty());
  EXPECT_TRUE(b->Constructioninfos().empty());
  // Records without a source are still compared with each other, so the two become one and the
  // null source is kept.
  ASSERT_EQ(target->Constructioninfos().size(), 1u);
  EXPECT_EQ(target->Constructioninfos()[0].Source(), nullptr);
  EXPECT_EQ(target->Constructioninfos()[0].tsf, &T);
  EXPECT_EQ(Of(T.constructedfigs), std::vector<Figure*>{target.get()});
}

}  // namespace
