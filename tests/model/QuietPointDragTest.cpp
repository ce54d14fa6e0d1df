// A point whose own update would change nothing is only carried by its
// sub-figure's map.  The same drags of the same generated figures, once as
// they are and once with a label on every point (a labelled point always
// runs its whole update), leave every point and every skeleton at the same
// place to the bit, and succeed or fail alike.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "document/WindContent.h"
#include "model/FigsList.h"
#include "model/Figure.h"
#include "model/FigureFiling.h"
#include "model/LabList.h"
#include "model/Point.h"
#include "platform/XmlDocument.h"
#include "render/Etiq.h"
#include "shapes/Triangle.h"
#include "support/DragStep.h"
#include "support/GeneratedFigures.h"
#include "support/TestWorld.h"

namespace {

struct Outcome {
  std::vector<BasicPoint> before;
  std::vector<BasicPoint> points;
  std::vector<std::vector<BasicPoint>> skeletons;
  std::vector<bool> steps;
  std::int64_t quiet = 0;
};

bool SameBits(const BasicPoint& a, const BasicPoint& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A fan of triangles of the given kind on a hub and a half-circle of rim
// points, filed as the reader files a stored figure.
Point* Fan(WindContent& doc, int triangles, std::int64_t kind, const BasicPoint& at) {
  std::vector<Shape*> filed;
  Point* hub = testworld::FinishedPoint(doc, at);
  filed.push_back(hub);
  std::vector<Point*> rim;
  for (int i = 0; i <= triangles; ++i) {
    const double a = M_PI * i / triangles;
    rim.push_back(testworld::FinishedPoint(doc, at + BasicPoint(10 * std::cos(a), 10 * std::sin(a))));
    filed.push_back(rim.back());
  }
  for (int i = 0; i < triangles; ++i) {
    auto* t = doc.TheObjects.make<Triangle>(hub, rim[static_cast<std::size_t>(i)], rim[static_cast<std::size_t>(i) + 1]);
    t->EndConstruction();
    t->Auto = kind;
    filed.push_back(t);
  }
  FigureFiling filing(doc);
  for (Shape* s : filed) filing.File(s, 1);
  return hub;
}

class QuietPointDragTest : public TestWorld {
protected:
  // A new document holding the mix of segments and midpoints, built
  // without history.
  static WindContent& Mix() {
    testworld::ResetWorld();
    testworld::InstallCanvas();
    WindContent& doc = testworld::NewDocument();
    doc.isaundoredo = true;
    testworld::BuildSegmentMix(doc, 600);
    return doc;
  }
  // The mix, then fans of affine and general triangles; a vertex of the
  // largest figure, a vertex of a segment that has a midpoint, and each hub
  // are dragged in two steps.
  Outcome Drag(bool labelled) {
    WindContent& doc = Mix();
    doc.isaundoredo = true;
    Point* affine = Fan(doc, 30, 2, BasicPoint(100, 0));
    Point* general = Fan(doc, 30, 4, BasicPoint(100, 50));
    doc.isaundoredo = false;
    std::vector<Point*> all;
    for (const auto& s : doc.TheObjects.Store())
      if (auto* p = dynamic_cast<Point*>(s.get())) all.push_back(p);
    Outcome out;
    for (Point* p : all) {
      if (labelled) p->EditRare().Labs.edit().AddObject(std::make_shared<Etiq>());
      out.quiet += p->UpdateChangesNothing() ? 1 : 0;
      out.before.push_back(p->Bpt);
    }
    Figure* largest = nullptr;
    Point* ended = nullptr;
    for (std::int64_t k = 0; k < doc.TheFigs.count(); ++k) {
      Figure* f = doc.TheFigs.item(k);
      if (f->Subs.count() > 0 && (!largest || f->Subs.count() > largest->Subs.count())) largest = f;
    }
    for (Point* p : all)
      if (p->ConstructedBy && !ended) ended = p->ConstructedBy->ShapeAt(0)->ThisPoint();
    EXPECT_TRUE(largest && ended);
    if (!largest || !ended) return out;
    for (Point* v : {largest->Somm.item(0), ended, affine, general}) {
      const BasicPoint from = v->Bpt;
      for (const BasicPoint& d : {BasicPoint(0.3, -0.2), BasicPoint(1.1, 0.7)})
        out.steps.push_back(testdrag::DragStep(v, from + d));
    }
    for (Point* p : all) out.points.push_back(p->Bpt);
    for (const auto& s : doc.TheObjects.Store()) out.skeletons.push_back(s->coord ? s->coord->Tab : std::vector<BasicPoint>{});
    return out;
  }
};

TEST_F(QuietPointDragTest, CarriedPointsLandWhereTheirWholeUpdatePutsThem) {
  const Outcome quiet = Drag(false);
  const Outcome full = Drag(true);
  // The first world takes the short way for most points, the second never.
  EXPECT_GT(quiet.quiet, static_cast<std::int64_t>(quiet.points.size()) / 2);
  EXPECT_EQ(full.quiet, 0);
  EXPECT_EQ(quiet.steps, full.steps);
  ASSERT_EQ(quiet.points.size(), full.points.size());
  std::size_t moved = 0;
  for (std::size_t i = 0; i < quiet.points.size(); ++i) {
    EXPECT_TRUE(SameBits(quiet.points[i], full.points[i])) << "point " << i;
    moved += SameBits(quiet.points[i], quiet.before[i]) ? 0 : 1;
  }
  // The drags moved more than the four dragged points.
  EXPECT_GT(moved, 4u);
  ASSERT_EQ(quiet.skeletons.size(), full.skeletons.size());
  for (std::size_t i = 0; i < quiet.skeletons.size(); ++i) {
    ASSERT_EQ(quiet.skeletons[i].size(), full.skeletons[i].size()) << "shape " << i;
    for (std::size_t k = 0; k < quiet.skeletons[i].size(); ++k)
      EXPECT_TRUE(SameBits(quiet.skeletons[i][k], full.skeletons[i][k])) << "shape " << i << " entry " << k;
  }
}

// Trial steps put back, as a hover's trial move and a failed step put
// them back, over every sub-figure of the largest figure of a mix: after
// each one every point, skeleton entry and snapshot is as before, and the
// document writes the same text.  Real steps between them move the figure
// on, so that each trial starts from a new place.
TEST_F(QuietPointDragTest, TrialStepsPutBackLeaveTheMixAsItWas) {
  WindContent& doc = Mix();
  doc.isaundoredo = false;
  Figure* largest = nullptr;
  for (std::int64_t k = 0; k < doc.TheFigs.count(); ++k) {
    Figure* f = doc.TheFigs.item(k);
    if (!largest || f->Subs.count() > largest->Subs.count()) largest = f;
  }
  ASSERT_TRUE(largest && largest->Subs.count() > 20 && largest->Somm.count() > 3);
  struct State {
    std::vector<BasicPoint> points;
    std::vector<std::vector<BasicPoint>> skeletons;
    std::string text;
  };
  const auto state = [&doc] {
    State st;
    for (const auto& s : doc.TheObjects.Store()) {
      if (Point* p = s->ThisPoint()) st.points.push_back(p->Bpt);
      st.skeletons.push_back(s->coord ? s->coord->Tab : std::vector<BasicPoint>{});
    }
    auto x = doc.MakeXML();
    st.text = x ? x->ToString() : std::string();
    return st;
  };
  const auto same = [](const State& a, const State& b) {
    if (a.points.size() != b.points.size() || a.skeletons.size() != b.skeletons.size() || a.text != b.text)
      return false;
    for (std::size_t i = 0; i < a.points.size(); ++i)
      if (!SameBits(a.points[i], b.points[i])) return false;
    for (std::size_t i = 0; i < a.skeletons.size(); ++i) {
      if (a.skeletons[i].size() != b.skeletons[i].size()) return false;
      for (std::size_t k = 0; k < a.skeletons[i].size(); ++k)
        if (!SameBits(a.skeletons[i][k], b.skeletons[i][k])) return false;
    }
    return true;
  };
  const auto noSnapshot = [largest] {
    if (!largest->Oldbpts().empty()) return false;
    for (std::int64_t i = 0; i < largest->Subs.count(); ++i)
      if (!largest->Subs.item(i)->Oldbpts().empty()) return false;
    return true;
  };
  ASSERT_FALSE(state().text.empty());
  for (std::int64_t round = 0; round < 6; ++round) {
    Point* v = largest->Somm.item(round * 3 % largest->Somm.count());
    SCOPED_TRACE(round);
    FigsList figs;
    figs.AddObject(v->Fig);
    figs.Ordonner();
    const State before = state();
    figs.enablemodifyall();
    figs.save();
    figs.Update(v, v->Bpt + BasicPoint(0.7, -0.4));
    figs.restore();
    figs.canceloldbpts();
    EXPECT_TRUE(noSnapshot());
    EXPECT_TRUE(same(before, state()));
    // A real step, and its figure moves on.
    EXPECT_TRUE(testdrag::DragStep(v, v->Bpt + BasicPoint(0.3, 0.2)));
    EXPECT_TRUE(noSnapshot());
    EXPECT_FALSE(same(before, state()));
  }
}

}  // namespace
