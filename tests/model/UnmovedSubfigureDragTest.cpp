// The drag step's short way for the sub-figures whose points did not move
// before their turn leaves everything as the whole update does, and so does
// its writing at once from what an earlier step of the drag kept.  The same
// seeded figures are dragged with the whole update, with the short way
// checked at every step and with the kept readings (the short way's and
// the order of sub-figures, and the saves put off), through real steps,
// trial steps put back and failed steps; after every step the runs must
// agree on every position and skeleton entry to the bit, every mark, every
// sub-figure's rule state (fixed vertices, moved and held vertices), every
// last map and the written document.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "document/WindContent.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/DeformationKinds.h"
#include "model/DragReadings.h"
#include "model/FigsList.h"
#include "model/Figure.h"
#include "model/LabList.h"
#include "model/Point.h"
#include "model/TransfosList.h"
#include "model/UnmovedSubfigures.h"
#include "operations/Modifier.h"
#include "platform/XmlDocument.h"
#include "render/Etiq.h"
#include "shapes/Droite.h"
#include "shapes/Losange.h"
#include "shapes/Parallelogram.h"
#include "shapes/Rect.h"
#include "shapes/TriangIso.h"
#include "shapes/TriangRect.h"
#include "shapes/Triangle.h"
#include "support/GeneratedFigures.h"
#include "support/TestWorld.h"
#include "transform/Transformation.h"

namespace {

void Put(std::string& o, double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%a,", v);
  o += b;
}
void Put(std::string& o, const BasicPoint& p) {
  Put(o, p.x);
  Put(o, p.y);
}
template <class V>
void PutInts(std::string& o, char tag, const V& v) {
  o += tag;
  for (const auto x : v) o += std::to_string(x) + ',';
}
void PutMap(std::string& o, const std::optional<Matrix>& m) {
  if (!m) {
    o += "m-";
    return;
  }
  o += m->Null() ? "mN" : "m";
  Put(o, m->v1);
  Put(o, m->v2);
  Put(o, m->v3);
}

// Everything a drag step writes that a later step, an undo or the saved
// document can read.
std::string State(WindContent& doc) {
  std::string o;
  for (const auto& s : doc.TheObjects.Store()) {
    o += "\n#" + std::to_string(s->id) + (s->Modified ? "M" : "") + (s->unmodifiable ? "U" : "") +
         (s->Invalid ? "I" : "") + " sg" + std::to_string(s->signaire) + ' ';
    if (const Point* p = s->ThisPoint()) {
      Put(o, p->Bpt);
      o += p->first ? "f" : "";
    }
    PutMap(o, s->Mmove());
    if (s->coord)
      for (const BasicPoint& b : s->coord->Tab) Put(o, b);
  }
  const auto figure = [&o](const Figure& f) {
    o += "\nfig" + std::to_string(f.idfig) + (f.Modified ? "M" : "") + (f.tobereconstructed ? "R" : "") +
         (f.restartsexhausted ? "X" : "") + (f.HasPointLists() ? "P" : "");
    if (!f.HasWorkState()) return;
    o += " fx" + std::to_string(f.fx1()) + ',' + std::to_string(f.fx2()) + " n" + std::to_string(f.NbModif()) +
         ',' + std::to_string(f.NbUnModif()) + (f.Oldbpts().empty() ? "" : " snapshot");
    PutInts(o, 'L', f.ListPtsModifs());
    PutInts(o, 'F', f.PointsFixes());
    PutInts(o, 'C', f.ptfx0());
    PutInts(o, 'N', f.nff());
    PutInts(o, 'S', f.ListSommSur());
    o += f.pointmobile() ? " d" + std::to_string(f.pointmobile()->id) : " d-";
  };
  for (std::int64_t k = 0; k < doc.TheFigs.count(); ++k) {
    const Figure* f = doc.TheFigs.item(k);
    if (!f) continue;
    figure(*f);
    for (std::int64_t i = 0; i < f->Subs.count(); ++i)
      if (const Figure* s = f->Subs.item(i)) figure(*s);
  }
  auto x = doc.MakeXML();
  o += "\n" + (x ? x->ToString() : std::string("no text"));
  return o;
}

Point* At(WindContent& doc, double x, double y) { return testworld::FinishedPoint(doc, BasicPoint(x, y)); }

template <class T>
Shape* Finished(WindContent& doc, std::vector<Point*> v) {
  Shape* s = doc.TheObjects.make<T>(std::move(v));
  s->EndConstruction();
  return s;
}

// The mix of segments and midpoints, with constrained shapes, points on
// segments, labelled points, a point fixed by its form and triangles of
// several kinds tied to its points.
void Varied(WindContent& doc, std::uint32_t seed) {
  testworld::Generated(doc, testworld::Filing::Reader, [&] {
    std::mt19937 random(seed);
    std::vector<Point*> grid;
    const int side = 14;
    for (int i = 0; i < side * side; ++i) {
      const double jitter = static_cast<double>(random() % 1000) / 4000.0;
      grid.push_back(At(doc, 3.0 * (i % side) + jitter, 3.0 * (i / side) - jitter));
    }
    const auto any = [&] { return grid[random() % grid.size()]; };
    std::vector<Droite*> segments;
    while (segments.size() < 160) {
      Point* a = any();
      Point* b = any();
      if (a == b || a->Bpt.Distance(b->Bpt) > 12) continue;
      auto* s = doc.TheObjects.make<Droite>(a, b, std::int64_t{random() % 5 == 0 ? 0 : 2});
      s->EndConstruction();
      segments.push_back(s);
    }
    for (std::size_t i = 0; i < segments.size(); i += 2) testworld::Midpoint(doc, segments[i]);
    for (std::size_t i = 1; i < segments.size(); i += 9) {
      Point* p = At(doc, 0, 0);
      p->PutOn(segments[i]);
    }
    for (int k = 0; k < 24; ++k) {
      Point* a = grid[static_cast<std::size_t>(k * 7 % grid.size())];
      const double x = a->Bpt.x, y = a->Bpt.y;
      const auto up = [&](double dx, double dy) { return At(doc, x + dx, y + dy); };
      Shape* t = nullptr;
      switch (k % 8) {
        case 0: t = Finished<TriangIso>(doc, {a, up(2, 0), up(1, 1.5)}); break;
        case 1: t = Finished<TriangRect>(doc, {a, up(2, 0), up(2, 1.5)}); break;
        case 2: t = Finished<Rect>(doc, {a, up(2, 0), up(2, 1), up(0, 1)}); break;
        case 3: t = Finished<Losange>(doc, {a, up(2, 0), up(3, 1.7), up(1, 1.7)}); break;
        case 4: t = Finished<Parallelogram>(doc, {a, up(2, 0), up(2.5, 1), up(0.5, 1)}); break;
        default: {
          Point* b = grid[static_cast<std::size_t>((k * 7 + 1) % grid.size())];
          auto* tr = doc.TheObjects.make<Triangle>(a, b, up(0.5, 1.2));
          tr->EndConstruction();
          tr->Auto = k % 8 == 5 ? DeformationKind::Similarity : (k % 8 == 6 ? DeformationKind::Affine : DeformationKind::General);
          t = tr;
        }
      }
      (void)t;
    }
    for (std::size_t i = 3; i < grid.size(); i += 17) grid[i]->EditRare().Labs.edit().AddObject(std::make_shared<Etiq>());
    for (std::size_t i = 5; i < grid.size(); i += 23) grid[i]->Liberte = 0;
  });
}

// A fan of triangles of the given kind on a hub, filed as the reader files
// a stored figure.
void Fan(WindContent& doc, std::int64_t kind) {
  testworld::Generated(doc, testworld::Filing::Reader, [&] {
    Point* hub = At(doc, 0, 0);
    std::vector<Point*> rim;
    for (int i = 0; i <= 40; ++i) {
      const double a = M_PI * i / 40;
      rim.push_back(At(doc, 10 * std::cos(a), 10 * std::sin(a)));
    }
    for (std::size_t i = 0; i + 1 < rim.size(); ++i) {
      auto* t = doc.TheObjects.make<Triangle>(hub, rim[i], rim[i + 1]);
      t->EndConstruction();
      t->Auto = kind;
    }
  });
}

// A chain of segments, each with its midpoint, sharing their ends.
void Chain(WindContent& doc) {
  testworld::Generated(doc, testworld::Filing::Reader, [&] {
    Point* last = At(doc, 0, 0);
    for (int i = 1; i <= 60; ++i) {
      Point* next = At(doc, i, (i % 3) * 0.5);
      auto* s = doc.TheObjects.make<Droite>(last, next, std::int64_t{2});
      s->EndConstruction();
      if (i % 2) testworld::Midpoint(doc, s);
      last = next;
    }
  });
}

// A segment with its midpoint, and the image of a free point by a
// half-turn about that midpoint: a lone point of its own figure, which a
// press on the segment gathers.  The image's source stands outside the
// drag, and the image's update marks it.
void HalfTurnImage(WindContent& doc) {
  Point* centre = nullptr;
  Point* source = nullptr;
  testworld::Generated(doc, testworld::Filing::Reader, [&] {
    auto* s = doc.TheObjects.make<Droite>(At(doc, 0, 0), At(doc, 4, 0), std::int64_t{2});
    s->EndConstruction();
    centre = testworld::Midpoint(doc, s);
    source = At(doc, 6, 2);
  });
  const std::shared_ptr<Transformation> half = Transformation::Make(centre, Transformation::HalfTurn, 0, 1);
  centre->EditRare().tsfi.edit().AddObject(half);
  Point* image = doc.TheObjects.make<Point>(source->Bpt);
  image->EndConstruction();
  half->setconstructioninfos(source, image);
  half->Appliquer(source, image);
}

// The first point made in a figure: the end of a chain.
Point* FirstPoint(WindContent& doc) {
  for (const auto& s : doc.TheObjects.Store())
    if (Point* p = s->ThisPoint(); p && p->Fig) return p;
  return nullptr;
}

using Builder = std::function<void(WindContent&)>;
// The point every drag takes; none: a point drawn at random.
using Picker = std::function<Point*(WindContent&)>;

struct Drag {
  // The states after every step.
  std::vector<std::string> states;
  // The sub-figures that took the short way.
  std::int64_t shortened = 0;
  // Those of them that wrote at once from what an earlier step kept.
  std::int64_t replayed = 0;
  // The steps that took the order of sub-figures an earlier step made.
  std::int64_t orders = 0;
  // The saves of sub-figures put off.
  std::int64_t putOff = 0;
};

// Lone: as Kept, the steps put back taken as a trial takes them, keeping
// nothing for the steps after.
enum class Way { Whole, Short, Kept, Lone };

// The same drags of the same figure.  gathered: each drag updates what a
// press of the point-dragging operation gathers (the point's figure and
// its associated figures, such as its midpoints' own), else the point's
// figure alone.
Drag Drags(const Builder& build, std::uint32_t seed, Way way, bool gathered, const Picker& pick = {}) {
  SetUnmovedSubfigureShortcut(way != Way::Whole);
  const bool kept = way == Way::Kept || way == Way::Lone;
  SetUnmovedSubfigureReplay(kept);
  drag::SetOrderKept(kept);
  drag::SetPointPairsKept(way != Way::Whole);
  drag::SetSavesPutOff(kept);
  const std::int64_t ordersBefore = drag::OrdersKept();
  const std::int64_t putOffBefore = drag::SavesPutOff();
  const std::int64_t before = UnmovedSubfiguresShortened();
  const std::int64_t replayedBefore = UnmovedSubfiguresReplayed();
  testworld::ResetWorld();
  testworld::InstallCanvas();
  WindContent& doc = testworld::NewDocument();
  build(doc);
  doc.isaundoredo = false;
  std::vector<Point*> points;
  for (const auto& s : doc.TheObjects.Store())
    if (Point* p = s->ThisPoint(); p && p->Fig) points.push_back(p);
  Drag run;
  std::vector<std::string>& states = run.states;
  states.push_back(State(doc));
  std::mt19937 random(seed);
  const auto delta = [&](double r) {
    return BasicPoint(r * (static_cast<double>(random() % 2001) / 1000 - 1), r * (static_cast<double>(random() % 2001) / 1000 - 1));
  };
  Point* last = nullptr;
  for (int drag = 0; drag < 8 && !points.empty(); ++drag) {
    // Now and then the same point is dragged again.
    Point* v = pick ? pick(doc) : drag % 4 == 2 && last ? last : points[random() % points.size()];
    last = v;
    FigsList own;
    std::unique_ptr<Modifier> press;
    if (gathered) {
      press = Operation::Make<Modifier>();
      press->pointmobile = v;
      press->InitFigs();
      // As while the operation runs: the images of a transformation follow it.
      doc.CurrentOperation = press.get();
    } else {
      own.AddObject(v->Fig);
      own.Ordonner();
    }
    FigsList& figs = press ? press->Figs : own;
    // Fixed vertices are mostly kept from one drag to the next.
    if (drag % 3 == 2) figs.cancelfixedpoints();
    // Between drags a point near the dragged one gains a label, and
    // another is fixed by its form: what was read of them before is stale.
    if (drag % 2 == 1 && !v->parents.empty() && v->parents[0]) {
      Shape* s = v->parents[0];
      if (Point* q = s->Points.back(); q && q != v) q->EditRare().Labs.edit().AddObject(std::make_shared<Etiq>());
      if (Point* q = s->Points.front(); q && q != v) q->Liberte = 0;
    }
    // Or a midpoint of the figure becomes the first of two division points
    // of its segment: the next step puts it there.
    if (drag % 2 == 0)
      for (Point* c : points)
        if (ConstructionInfo* r = c->ConstructedBy.get();
            r && c->Fig == v->Fig && r->Oper == ConstructionCode::DivisionPoint && r->IntAt(2) == 2) {
          r->Data[2] = 3.0;
          break;
        }
    for (int step = 0; step < 6; ++step) {
      // Small moves, a large one that may fail, and trial steps that are
      // always put back.
      const BasicPoint to = v->Bpt + delta(step == 4 ? 6 : 0.4);
      // Between two steps another free point of the figure moves, as when
      // its place is set anew: what the kept readings hold of it is stale.
      if (step == 2) {
        Point* q = points[random() % points.size()];
        if (q != v && !q->ConstructedBy && (!q->PointSur() || q->PointSur()->count() == 0)) q->MoveTo(q->Bpt + delta(0.3));
      }
      // And before a step that is put back, a point picked without a draw,
      // so that the drags stay those above: a save taken or put off
      // before it must give its old place back.
      if (step == 4) {
        Point* q = points[(static_cast<std::size_t>(drag) * 31 + 7) % points.size()];
        if (q != v && !q->ConstructedBy && (!q->PointSur() || q->PointSur()->count() == 0))
          q->MoveTo(q->Bpt + BasicPoint(0.05, -0.03));
      }
      // A point built on the figure, with a figure of its own, turns
      // invalid between two steps: the snapshot holds it so, and a step put
      // back leaves it so.  A trial step saves twice, the point moved in
      // between: the snapshot in hand stays.
      Point* built = nullptr;
      for (Point* c : points)
        if (c->ConstructedBy && c->Fig && c->Fig != v->Fig && c->Fig->Subs.count() == 1) {
          built = c;
          break;
        }
      if (built && step == 3) built->Invalider();
      figs.enablemodifyall();
      figs.save();
      if (built && step == 1) {
        built->MoveTo(built->Bpt + delta(0.1));
        figs.save();
      }
      const bool ok = [&] {
        std::optional<LoneStep> lone;
        if (way == Way::Lone && step % 3 == 1) lone.emplace();
        return figs.Update(v, to);
      }();
      if (!ok || step % 3 == 1) figs.restore();
      figs.canceloldbpts();
      states.push_back(State(doc));
    }
    doc.CurrentOperation = nullptr;
  }
  SetUnmovedSubfigureShortcut(true);
  SetUnmovedSubfigureReplay(true);
  drag::SetOrderKept(true);
  drag::SetPointPairsKept(true);
  drag::SetSavesPutOff(true);
  run.orders = drag::OrdersKept() - ordersBefore;
  run.putOff = drag::SavesPutOff() - putOffBefore;
  run.shortened = UnmovedSubfiguresShortened() - before;
  run.replayed = UnmovedSubfiguresReplayed() - replayedBefore;
  return run;
}

class UnmovedSubfigureDragTest : public TestWorld {};

TEST_F(UnmovedSubfigureDragTest, TheShortWayLeavesWhatTheWholeUpdateLeaves) {
  struct Case {
    const char* name;
    Builder build;
    // Whether its sub-figures can take the short way.
    bool shortened;
    bool gathered = false;
    Picker pick = {};
    // Whether its figure has sub-figures enough for their order to be kept.
    bool ordered = true;
  };
  const std::vector<Case> cases{
      {"segment mix", [](WindContent& d) { testworld::BuildSegmentMix(d, 900, testworld::Filing::Reader, 11); }, true},
      {"segment mix, gathered by a press",
       [](WindContent& d) { testworld::BuildSegmentMix(d, 900, testworld::Filing::Reader, 11); }, true, true},
      {"varied 1, gathered by a press", [](WindContent& d) { Varied(d, 1); }, true, true},
      {"chain, gathered by a press", Chain, true, true},
      {"the image by a half-turn about a midpoint, an end of its segment dragged", HalfTurnImage, false, true,
       FirstPoint, false},
      {"varied 1", [](WindContent& d) { Varied(d, 1); }, true},
      {"varied 2", [](WindContent& d) { Varied(d, 2); }, true},
      {"chain", Chain, true},
      {"similarity fan", [](WindContent& d) { Fan(d, DeformationKind::Similarity); }, false},
      {"affine fan", [](WindContent& d) { Fan(d, DeformationKind::Affine); }, false},
      {"general fan", [](WindContent& d) { Fan(d, DeformationKind::General); }, false},
  };
  for (const Case& c : cases)
    for (std::uint32_t seed : {3u, 8u}) {
      SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
      const Drag wholeRun = Drags(c.build, seed, Way::Whole, c.gathered, c.pick);
      EXPECT_EQ(wholeRun.shortened, 0);
      for (const Way way : {Way::Short, Way::Kept, Way::Lone}) {
        SCOPED_TRACE(way == Way::Short  ? "checked at every step"
                     : way == Way::Kept ? "kept from step to step"
                                        : "kept but over the steps put back");
        const Drag quickRun = Drags(c.build, seed, way, c.gathered, c.pick);
        const bool kept = way != Way::Short;
        EXPECT_EQ(quickRun.replayed > 0, kept && c.shortened);
        EXPECT_EQ(quickRun.orders > 0, kept && c.ordered);
        // The saves of the sub-figures that replay are put off.
        EXPECT_EQ(quickRun.putOff > 0, kept && c.shortened);
        // Else the comparison below would compare the whole update with itself.
        if (c.shortened) {
          EXPECT_GT(quickRun.shortened, 0);
        }
        const std::vector<std::string>& whole = wholeRun.states;
        const std::vector<std::string>& quick = quickRun.states;
        ASSERT_EQ(whole.size(), quick.size());
        for (std::size_t k = 0; k < whole.size(); ++k) {
          if (whole[k] == quick[k]) continue;
          std::size_t at = 0;
          while (at < whole[k].size() && at < quick[k].size() && whole[k][at] == quick[k][at]) ++at;
          const std::size_t from = at > 300 ? at - 300 : 0;
          ADD_FAILURE() << "after step " << k << ", whole update:\n"
                        << whole[k].substr(from, 400) << "\nshort way:\n"
                        << quick[k].substr(from, 400);
          break;
        }
      }
    }
}

}  // namespace
