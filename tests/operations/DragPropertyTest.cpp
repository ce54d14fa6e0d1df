// The drag keeps what every construction promises, on figures built at
// random from every construction the engine has: each figure is saved,
// opened as the window opens a file, and its points are dragged with the
// mouse on the canvas with the point-dragging tool.  After every step each
// shape's promise is checked (DragFigures.h); after the drags the document
// is saved, the file opened again and saved again: the places read back
// are those saved and the two texts are equal.  Each figure is dragged
// twice, the drag's short ways on and off, and the places compared at
// every step.
//
// ANIMVORLAS_DRAG_FIGURES sets how many figures (120 by default, so that
// the suite stays quick); ANIMVORLAS_DRAG_SEED runs the one figure of that
// seed and tells what each step did.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "DragFigures.h"
#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Globals.h"
#include "model/DragReadings.h"
#include "model/UnmovedSubfigures.h"
#include "operations/Modifier.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"
#include "platform/Random.h"
#include "render/CustomCanvas1.h"
#include "support/CanvasMouse.h"
#include "support/SavedText.h"
#include "support/TestWorld.h"

namespace {

int FromEnvironment(const char* name, int otherwise) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : otherwise;
}

void ShortWays(bool on) {
  SetUnmovedSubfigureShortcut(on);
  SetUnmovedSubfigureReplay(on);
  drag::SetOrderKept(on);
  drag::SetPointPairsKept(on);
  drag::SetSavesPutOff(on);
}

struct Counts {
  int figures = 0, opened = 0, steps = 0, refusedSteps = 0, presses = 0, refusedPresses = 0, jumps = 0;
  int readBackElsewhere = 0, unequalSaves = 0, shortWayDifferences = 0, brokenAtStart = 0;
  std::map<std::string, int> broken;
  std::map<std::string, int> refusals;
  std::map<std::string, int> checked;
  // The first few of each kind of finding.
  std::map<std::string, std::vector<std::string>> examples;
  void Example(const std::string& kind, const std::string& what) {
    if (examples[kind].size() < 3) examples[kind].push_back(what);
  }
  int Broken() const {
    int n = 0;
    for (const auto& [kind, k] : broken) n += k;
    return n;
  }
};

using Places = std::vector<std::pair<std::int64_t, BasicPoint>>;

// Where a point stands, for the counts of refusals: the kinds of the shapes
// it is a vertex of, then of those it lies on.
std::string Situation(Point* p) {
  std::vector<std::string> of, on;
  for (Shape* s : p->parents) {
    if (!s) continue;
    std::string k = s->GetType();
    if (s->isaparaperp()) k += "(built)";
    if (s->GetIndexPoint(p) != -1) {
      if (auto* a = dynamic_cast<Arc*>(s)) k += "#" + std::to_string(a->GetIndexPoint(p));
      of.push_back(k);
    } else {
      on.push_back(k);
    }
  }
  std::sort(of.begin(), of.end());
  std::sort(on.begin(), on.end());
  std::string out = "vertex of";
  for (const std::string& k : of) out += " " + k;
  if (!on.empty()) out += ", on";
  for (const std::string& k : on) out += " " + k;
  return out;
}

Places PlacesOf(const WindContent& doc) {
  Places out;
  for (Point* p : dragfig::Points(doc)) out.emplace_back(p->id, p->Bpt);
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

double Farthest(const Places& a, const Places& b) {
  if (a.size() != b.size()) return 1e300;
  double d = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    d = std::max(d, a[i].first != b[i].first ? 1e300 : a[i].second.Distance(b[i].second));
  return d;
}

class DragProperty : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    Headless().RecordDrawing = false;
    // The window first: its canvas is not the one the test drives.
    AppWindow::Get();
    can = &testworld::InstallCanvas(800, 600, 25);
    App->FileName = "Vorlas1_1";
    App->drapfkw = true;
  }
  void TearDown() override {
    ShortWays(true);
    if (Globals::CurrentContent) Globals::CurrentContent->CurrentOperation = nullptr;
    TestWorld::TearDown();
  }

  // The figure of seed built, saved and opened; then dragged: the places
  // after every step.
  Places Run(std::uint32_t seed, bool shortWays, Counts& c, bool tell) {
    ShortWays(shortWays);
    AppWindow& window = AppWindow::Get();
    const auto file = [&](const char* what) {
      return testworld::DocumentsFolder() / ("drag-" + std::to_string(seed) + "-" + what + ".fkw");
    };
    window.NewContent();
    {
      WindContent& built = *window.Content();
      dragfig::Builder b(built);
      dragfig::Generator(b, seed).Build(2 + static_cast<int>(seed % 24));
      built.Currentfile = FolderItem(file("built"));
      if (!built.Save()) {
        ADD_FAILURE() << "seed " << seed << ": the built figure is not saved";
        return {};
      }
    }
    window.NewContent();
    if (!window.OpenFile(FolderItem(file("built")))) {
      ADD_FAILURE() << "seed " << seed << ": the saved figure does not open\n" << savedtext::FileText(file("built"));
      return {};
    }
    WindContent& doc = *window.Content();
    // Painting is no part of what is checked: without a picture the canvas
    // paints nothing.
    can->BackgroundPicture.reset();
    ++c.opened;
    if (!dragfig::Broken(doc).empty()) {
      // The generator's own fault: the figure breaks a promise unmoved.
      ++c.brokenAtStart;
      c.Example("broken as built", "seed " + std::to_string(seed) + ": " + dragfig::Broken(doc)[0].kind);
      return {};
    }
    App->r->Seed(seed);
    std::mt19937 random(seed * 7 + 1);
    window.Modif_Action();
    auto* op = dynamic_cast<Modifier*>(doc.CurrentOperation);
    if (!op) {
      ADD_FAILURE() << "no point-dragging tool";
      return {};
    }
    Places trail;
    for (int drag = 0; drag < 4; ++drag) {
      std::vector<Point*> takeable;
      for (Point* p : dragfig::Points(doc)) {
        const testmouse::Pixel at = testmouse::At(*can, p->Bpt);
        // A point the mouse finds there (shown, under the mouse) that the
        // tool may take.
        if (at.x <= 10 || at.y <= 10 || at.x >= 790 || at.y >= 590 || !op->choixvalid(p)) continue;
        if (doc.TheObjects.FindPoint(p->Bpt)->GetPosition(p) != -1) takeable.push_back(p);
      }
      if (takeable.empty()) break;
      Point* aimed = takeable[random() % takeable.size()];
      testmouse::Pixel at = testmouse::At(*can, aimed->Bpt);
      can->Event_MouseMove(2, 2);
      can->Event_MouseMove(at.x, at.y);
      ++c.presses;
      if (tell)
        std::cout << "hover on " << aimed->id << ": " << dragfig::Broken(doc).size() << " broken, offered "
                  << (op->CurrentHighlightedShape ? op->CurrentHighlightedShape->id : -1) << " of "
                  << (op->Visible ? op->Visible->count() : -1) << (op->cancel ? ", cancelled" : "") << "\n";
      can->BackgroundPicture.reset();
      can->Event_MouseDown(at.x, at.y);
      Point* held = op->pointmobile;
      if (!held) {
        ++c.refusedPresses;
        ++c.refusals["press: " + Situation(aimed)];
        c.Example("press: " + Situation(aimed), "seed " + std::to_string(seed) + " point " + std::to_string(aimed->id));
        if (tell) std::cout << "press on " << aimed->id << " refused\n";
        c.Example("press refused", "seed " + std::to_string(seed) + ": point " + std::to_string(aimed->id));
        can->Event_MouseUp(at.x, at.y);
        continue;
      }
      // Neither the look for a candidate nor the press may break anything.
      for (const dragfig::Break& k : dragfig::Broken(doc)) {
        ++c.broken[k.kind];
        c.Example(k.kind, "seed " + std::to_string(seed) + ": shape " + std::to_string(k.id) + " by " +
                              std::to_string(k.by) + " at the press of drag " + std::to_string(drag) + " on point " +
                              std::to_string(held->id));
      }
      const double heading = std::uniform_real_distribution<double>(0, 2 * M_PI)(random);
      for (int step = 0; step < 6; ++step) {
        const double a = heading + std::uniform_real_distribution<double>(-0.7, 0.7)(random);
        const double px = std::uniform_real_distribution<double>(4, 10)(random);
        const testmouse::Pixel to{at.x + static_cast<int>(std::lround(px * std::cos(a))),
                                  at.y + static_cast<int>(std::lround(px * std::sin(a)))};
        const double mouse = std::hypot(to.x - at.x, to.y - at.y) / 25;
        at = to;
        const Places before = PlacesOf(doc);
        can->BackgroundPicture.reset();
        can->Event_MouseDrag(at.x, at.y);
        const Places after = PlacesOf(doc);
        ++c.steps;
        const double moved = Farthest(before, after);
        if (moved == 0) {
          ++c.refusedSteps;
          ++c.refusals["step: " + Situation(held)];
          c.Example("step: " + Situation(held), "seed " + std::to_string(seed) + " point " + std::to_string(held->id) +
                                                    " drag " + std::to_string(drag) + " step " + std::to_string(step));
        }
        if (moved > 3 && moved > 20 * mouse) {
          ++c.jumps;
          for (std::size_t i = 0; i < after.size(); ++i)
            if (after[i].second.Distance(before[i].second) > 3)
              if (Point* j = dynamic_cast<Point*>(doc.TheObjects.GetShape(after[i].first)))
                c.Example("jumped: " + Situation(j) + (j->forme == 2 ? " (crossing)" : ""), "seed " + std::to_string(seed));
          c.Example("jump", "seed " + std::to_string(seed) + ": " + std::to_string(moved) + " at drag " +
                                std::to_string(drag) + " step " + std::to_string(step));
        }
        const std::vector<dragfig::Break> broken = dragfig::Broken(doc);
        for (const dragfig::Break& k : broken) {
          ++c.broken[k.kind];
          c.Example(k.kind, "seed " + std::to_string(seed) + ": shape " + std::to_string(k.id) + " by " +
                                std::to_string(k.by) + " at drag " + std::to_string(drag) + " step " +
                                std::to_string(step) + " of point " + std::to_string(held->id));
        }
        if (tell)
          for (const dragfig::Break& k : broken)
            if (Shape* b = doc.TheObjects.GetShape(k.id)) {
              std::cout << "  " << k.id << " kept by its own word: " << b->PromiseKept();
              if (auto* q = dynamic_cast<Point*>(b)) {
                std::cout << " forme " << q->forme << " on";
                for (std::int64_t i = 0; q->PointSur() && i < q->PointSur()->count(); ++i) {
                  Shape* t = q->PointSur()->item(i);
                  std::cout << " " << t->id << (t->OnOutline(q->Bpt) ? "" : "(off)")
                            << (std::find(t->Childs.begin(), t->Childs.end(), q) == t->Childs.end() ? "(no child)" : "");
                  for (Point* v : t->Points) std::cout << " v" << v->id;
                }
              }
              std::cout << "\n";
            }
        if (tell)
          std::cout << "drag " << drag << " of " << held->id << " step " << step << ": moved " << moved
                    << (broken.empty() ? "" : ", broken: " + broken[0].kind) << "\n";
        trail.insert(trail.end(), after.begin(), after.end());
      }
      can->Event_MouseUp(at.x, at.y);
    }
    dragfig::Broken(doc, 1e-6, &c.checked);
    // Saved, opened again, saved again.
    const Places dragged = PlacesOf(doc);
    doc.CurrentOperation = nullptr;
    doc.Currentfile = FolderItem(file("dragged"));
    EXPECT_TRUE(doc.Save());
    window.NewContent();
    EXPECT_TRUE(window.OpenFile(FolderItem(file("dragged"))));
    WindContent& again = *window.Content();
    if (Farthest(dragged, PlacesOf(again)) > 1e-9) {
      ++c.readBackElsewhere;
      c.Example("read back elsewhere", "seed " + std::to_string(seed));
    }
    again.Currentfile = FolderItem(file("again"));
    EXPECT_TRUE(again.Save());
    const std::string first = savedtext::Undated(savedtext::FileText(file("dragged")));
    const std::string second = savedtext::Undated(savedtext::FileText(file("again")));
    if (first != second) {
      if (tell) {
        std::size_t at = 0;
        while (at < first.size() && at < second.size() && first[at] == second[at]) ++at;
        const std::size_t from = at > 200 ? at - 200 : 0;
        std::cout << "saved:\n" << first.substr(from, 400) << "\nsaved again:\n" << second.substr(from, 400) << "\n";
      }
      ++c.unequalSaves;
      c.Example("unequal saves", "seed " + std::to_string(seed));
    }
    return trail;
  }

  CustomCanvas1* can = nullptr;
};

TEST_F(DragProperty, EveryStepKeepsEveryPromiseOrIsRefused) {
  const int one = FromEnvironment("ANIMVORLAS_DRAG_SEED", -1);
  const int figures = one >= 0 ? 1 : FromEnvironment("ANIMVORLAS_DRAG_FIGURES", 120);
  Counts c, off;
  for (int k = 0; k < figures; ++k) {
    const auto seed = static_cast<std::uint32_t>(one >= 0 ? one : 1000 + k);
    ++c.figures;
    const Places on = Run(seed, true, c, one >= 0);
    const Places without = Run(seed, false, off, false);
    if (Farthest(on, without) > 1e-9) {
      ++c.shortWayDifferences;
      c.Example("short ways", "seed " + std::to_string(seed));
    }
  }
  std::ostringstream kinds;
  for (const auto& [kind, n] : c.broken) kinds << " " << kind << " " << n << ";";
  std::ostringstream held;
  for (const auto& [kind, n] : c.checked) held << " " << kind << " " << n << ";";
  std::cout << "drag property: " << c.figures << " figures, " << c.opened << " opened, " << c.steps << " steps, "
            << c.refusedSteps << " steps refused, " << c.presses << " presses, " << c.refusedPresses
            << " presses refused, " << c.Broken() << " relations broken (" << kinds.str() << " ), " << c.jumps
            << " jumps, " << c.readBackElsewhere << " read back elsewhere, " << c.unequalSaves << " unequal saves, "
            << c.shortWayDifferences << " differences with the short ways off, " << c.brokenAtStart
            << " broken as built\n  shapes checked at the end:" << held.str() << std::endl;
  if (std::getenv("ANIMVORLAS_DRAG_REFUSALS"))
    for (const auto& [kind, n] : c.refusals) std::cout << "  " << n << " " << kind << "\n";
  for (const auto& [kind, some] : c.examples)
    for (const std::string& e : some) std::cout << "  " << kind << ": " << e << "\n";
  EXPECT_EQ(c.Broken(), 0);
  EXPECT_EQ(c.jumps, 0);
  EXPECT_EQ(c.readBackElsewhere, 0);
  EXPECT_EQ(c.unequalSaves, 0);
  EXPECT_EQ(c.shortWayDifferences, 0);
  EXPECT_EQ(c.brokenAtStart, 0);
  EXPECT_GT(c.steps, c.refusedSteps);
}

}  // namespace
