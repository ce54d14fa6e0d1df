// A shape filed into a large figure grows that figure in place: the same
// constructions, made once with the growth and once merging into a new
// figure at every filing, leave the same figures, identifiers, members,
// sub-figures and kinds, the same written document and the same history,
// and undo and redo alike.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "document/HistoryEntry.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/FigsList.h"
#include "model/Figure.h"
#include "operations/Delete.h"
#include "operations/Duplicate.h"
#include "operations/EditingFixtures.h"
#include "shapes/Arc.h"
#include "shapes/Droite.h"
#include "shapes/FreeCircle.h"
#include "shapes/Polygon.h"
#include "shapes/Rect.h"
#include "shapes/TriangIso.h"
#include "shapes/Triangle.h"

namespace {

class FigureGrowthTest : public EditingWorld {
protected:
  void SetUp() override {
    EditingWorld::SetUp();
    Globals::Config->Trace = false;
    Globals::Config->Ajust = false;
  }
  void TearDown() override {
    FigsList::growInPlace = true;
    EditingWorld::TearDown();
  }

  // A press at `from`, a drag in four steps and the release at `to`.
  void Dup(BasicPoint from, BasicPoint to) { DragOp(Install<Duplicate>(), from, to); }

  static void Members(std::ostringstream& out, const Figure& f) {
    for (const ObjectsList* l : {static_cast<const ObjectsList*>(&f.Shapes), static_cast<const ObjectsList*>(&f.Somm),
                                 static_cast<const ObjectsList*>(&f.PtsSur()),
                                 static_cast<const ObjectsList*>(&f.PtsConsted())}) {
      out << " [";
      for (std::int64_t k = 0; k < l->count(); ++k) out << " " << (l->item(k) ? l->item(k)->id : -1);
      out << " ]";
    }
  }
  // The figures in the document's order with their identifiers, kinds,
  // members and sub-figures, the figure each shape names, then the written
  // document and the history.
  std::string State() {
    std::ostringstream out;
    for (std::int64_t i = 0; i < doc->TheFigs.count(); ++i) {
      const Figure* f = doc->TheFigs.item(i);
      if (!f) {
        out << "none\n";
        continue;
      }
      out << "figure " << f->idfig << " kind " << f->Auto << (f->Supfig ? " with a parent" : "");
      Members(out, *f);
      // What a drag step leaves on the figure.
      out << " work " << f->HasWorkState() << " links " << f->HasLinkState() << " flags " << f->chosen << f->Modified
          << f->invalid << f->tobereconstructed << f->restartsexhausted;
      if (f->HasWorkState())
        out << " moved " << (f->pointmobile() ? f->pointmobile()->id : -1) << " " << f->NbModif() << " "
            << f->Oldbpts().size() << " " << f->Mmove().getString();
      out << "\n";
      for (std::int64_t k = 0; k < f->Subs.count(); ++k) {
        const Figure* s = f->Subs.item(k);
        out << "  sub kind " << s->Auto << (s->Supfig == f ? "" : " of another parent");
        Members(out, *s);
        out << "\n";
      }
    }
    for (std::int64_t i = 0; i < list().count(); ++i) {
      const Shape* s = list().item(i);
      out << s->id << ":" << doc->TheFigs.GetPosition(s->Fig) << " ";
    }
    out << "\n" << Written();
    if (!doc->Histo.IsNull()) out << doc->Histo.ToString();
    return out.str();
  }

  // One seeded construction, step by step: a fan around a hub with shapes
  // of several kinds on its rim, points on one or two of its shapes,
  // division points, a second figure joined to it, drag steps between the
  // filings, a duplication undone and redone, and a deletion.  Gives the
  // state after each step; counts the filings of a shape on the hub that
  // kept the hub's figure.
  std::vector<std::string> Build(std::uint32_t seed, int& kept) {
    StartBuilding();
    std::mt19937 pick(seed);
    std::vector<std::string> states;
    const int n = 30;
    Point* hub = Pt(0, 0);
    std::vector<Point*> rim;
    for (int i = 0; i <= n; ++i) rim.push_back(Pt(10 * std::cos(M_PI * i / n), 10 * std::sin(M_PI * i / n)));
    std::vector<Shape*> sides;
    std::vector<Point*> far;
    for (int i = 0; i < 4; ++i) far.push_back(Pt(30 + 3 * i, 20 + static_cast<double>(pick() % 5)));
    // One step of a drag of the hub, as a point drag runs it.
    auto nudge = [&] {
      FigsList figs;
      figs.AddObject(hub->Fig);
      figs.Ordonner();
      figs.enablemodifyall();
      figs.save();
      if (!figs.Update(hub, hub->Bpt + BasicPoint(0.01, 0.02))) figs.restore();
      figs.canceloldbpts();
      states.push_back(State());
    };
    auto filed = [&](Shape* s) {
      const Figure* before = hub->Fig;
      const bool onHub = !s->Points.empty() && s->Points[0] == hub;
      File(s);
      if (onHub && before && hub->Fig == before) ++kept;
      states.push_back(State());
    };
    for (int i = 0; i < n; ++i) {
      Point* a = rim[static_cast<std::size_t>(i)];
      Point* b = rim[static_cast<std::size_t>(i) + 1];
      switch (pick() % 13) {
        case 0: filed(list().make<Droite>(hub, b, std::int64_t{2})); break;
        case 1: filed(list().make<TriangIso>(std::vector<Point*>{hub, a, b})); break;
        case 2:
          if (i + 2 <= n) filed(list().make<Rect>(std::vector<Point*>{hub, a, b, rim[static_cast<std::size_t>(i) + 2]}));
          break;
        case 3: filed(list().make<FreeCircle>(hub, a)); break;
        case 4: filed(list().make<Arc>(hub, a, b)); break;
        case 5: {
          auto* side = list().make<Droite>(hub, b, std::int64_t{2});
          filed(side);
          sides.push_back(side);
          Point* p = Pt(b->Bpt.x / 2, b->Bpt.y / 2);
          On(p, side);
          states.push_back(State());
          break;
        }
        case 6: {
          auto* side = list().make<Droite>(hub, a, std::int64_t{2});
          filed(side);
          Point* p = list().make<Point>(BasicPoint(0, 0));
          p->SetConstructedBy(side, ConstructionCode::DivisionPoint);
          for (ConstructionInfo::Datum d : {ConstructionInfo::Datum(static_cast<Shape*>(hub)),
                                            ConstructionInfo::Datum(static_cast<Shape*>(a)),
                                            ConstructionInfo::Datum(3.0), ConstructionInfo::Datum(1.0)})
            p->ConstructedBy->Data.push_back(d);
          p->EndConstruction();
          p->AddToFigure();
          states.push_back(State());
          filed(list().make<Triangle>(hub, b, p));
          break;
        }
        case 8:
          if (sides.size() >= 2) {
            // A point on two sides of the fan.
            Shape* s1 = sides[sides.size() - 2];
            Shape* s2 = sides.back();
            Point* p = Pt(0, 0);
            On(p, s1, s2);
            states.push_back(State());
          }
          filed(list().make<Triangle>(hub, a, b));
          break;
        case 7:
          // Another figure first, then a shape joining it to the fan.
          filed(list().make<Droite>(far[pick() % far.size()], far[pick() % far.size()], std::int64_t{2}));
          filed(list().make<Droite>(far[pick() % far.size()], a, std::int64_t{2}));
          break;
        default: filed(list().make<Triangle>(hub, a, b)); break;
      }
      if (i % 8 == 4) nudge();
      if (HasFatalFailure()) return states;
    }
    // Copies of the fan's shapes, filed into one figure by the drag's
    // press, undone and redone twice.
    const std::int64_t done = doc->TotalOperation;
    Dup({5, 1}, {5, -14});
    EXPECT_EQ(doc->TotalOperation, done + 1);
    states.push_back(State());
    for (int round = 0; round < 2; ++round) {
      doc->UndoLastOperation();
      states.push_back(State());
      doc->RedoLastOperation();
      states.push_back(State());
    }
    Delete& del = Install<Delete>();
    Click(del, {rim[n / 2]->Bpt.x / 2, rim[n / 2]->Bpt.y / 2});
    doc->CurrentOperation = nullptr;
    states.push_back(State());
    for (int i = 0; i < 3; ++i) {
      Point* a = rim[static_cast<std::size_t>(pick() % static_cast<std::uint32_t>(n))];
      filed(list().make<Triangle>(hub, a, far[pick() % far.size()]));
    }
    doc->UndoLastOperation();
    states.push_back(State());
    doc->RedoLastOperation();
    states.push_back(State());
    return states;
  }
};

TEST_F(FigureGrowthTest, AGrownFigureIsTheFigureANewMergeMakes) {
  int grownTotal = 0;
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    int grown = 0, made = 0;
    FigsList::growInPlace = false;
    const std::vector<std::string> plain = [&] {
      SCOPED_TRACE("merged into new figures");
      return Build(seed, made);
    }();
    ASSERT_FALSE(HasFatalFailure());
    FigsList::growInPlace = true;
    const std::vector<std::string> growing = [&] {
      SCOPED_TRACE("grown");
      return Build(seed, grown);
    }();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(growing.size(), plain.size());
    for (std::size_t k = 0; k < plain.size(); ++k) ASSERT_EQ(growing[k], plain[k]) << "step " << k;
    // A new merge never keeps the figure; the growth mostly does.
    EXPECT_EQ(made, 0);
    grownTotal += grown;
  }
  EXPECT_GT(grownTotal, 6 * 15);
}

// Whatever could tell the grown figure from a new one keeps the merge into
// a new figure: another owner, a history entry naming a figure (a copy of
// one too), a link.  The holder then still sees the figure it held as it
// was.
TEST_F(FigureGrowthTest, AFigureOthersCouldTellApartIsNotGrown) {
  struct Case {
    const char* what;
    std::function<std::function<void()>(Figure*)> hold;  // gives the release
  };
  const std::vector<Case> cases = {
      {"nothing", [](Figure*) { return [] {}; }},
      {"an operation's list",
       [](Figure* f) {
         auto held = std::make_shared<FigsList>();
         held->AddObject(f);
         return [held] { held->RemoveAll(); };
       }},
      {"a history entry",
       [](Figure* f) {
         auto entry = std::make_shared<HistoryEntry>();
         entry->Created(f);
         return [entry] { entry->Clear(); };
       }},
      {"a copy of a history entry",
       [](Figure* f) {
         auto copy = std::make_shared<HistoryEntry>();
         {
           HistoryEntry entry;
           entry.Moving(f);
           *copy = entry;
         }
         return [copy] { copy->Clear(); };
       }},
      {"a link",
       [](Figure* f) {
         f->constructedfigs();
         return [] {};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartBuilding();
    Point* hub = Pt(0, 0);
    std::vector<Point*> rim;
    for (int i = 0; i < 4; ++i) rim.push_back(Pt(i, 5));
    for (int i = 0; i < 2; ++i) File(list().make<Triangle>(hub, rim[i], rim[i + 1]));
    Figure* before = hub->Fig;
    const std::weak_ptr<Figure> watch = before->weak_from_this();
    const std::int64_t members = before->Shapes.count();
    const std::function<void()> release = c.hold(before);
    File(list().make<Triangle>(hub, rim[2], rim[3]));
    EXPECT_EQ(hub->Fig == before, std::string(c.what) == "nothing");
    if (const std::shared_ptr<Figure> held = watch.lock(); held && hub->Fig != before) {
      EXPECT_EQ(held->Shapes.count(), members);
    }
    EXPECT_EQ(hub->Fig->Shapes.count(), members + 1);
    release();
    ASSERT_EQ(HistoryEntry::NamingFigures(), 0);
  }
}

}  // namespace
