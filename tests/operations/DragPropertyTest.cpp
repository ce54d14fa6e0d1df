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
// The figures of two seeds in three hold besides images by every kind of
// transformation and copies made with the duplicate operation, made by
// those operations (DragFigures.h); ANIMVORLAS_DRAG_IMAGES (0 or 1) says
// otherwise for every seed.
//
// ANIMVORLAS_DRAG_FIGURES sets how many figures (120 by default, so that
// the suite stays quick) and ANIMVORLAS_DRAG_FIRST the first seed (1000),
// so that a long run can be split over processes; ANIMVORLAS_DRAG_SEED
// runs the one figure of that seed and tells what each step did;
// ANIMVORLAS_DRAG_REFUSALS runs each refused step or press again with the
// guard off and counts it by what refuses it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DragFigures.h"
#include "WindowFigureWorld.h"
#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Globals.h"
#include "model/DragReadings.h"
#include "model/StepPromises.h"
#include "model/UnmovedSubfigures.h"
#include "operations/Modifier.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"
#include "platform/Random.h"
#include "render/CustomCanvas1.h"
#include "support/CanvasMouse.h"
#include "support/Environment.h"
#include "support/SavedText.h"
#include "support/TestWorld.h"

namespace {

void ShortWays(bool on) {
  SetUnmovedSubfigureShortcut(on);
  SetUnmovedSubfigureReplay(on);
  drag::SetOrderKept(on);
  drag::SetPointPairsKept(on);
  drag::SetSavesPutOff(on);
}

// Each point's place, and whether it exists (an invalid point keeps a
// place it is not shown at).
struct Place {
  std::int64_t id;
  BasicPoint at;
  bool exists;
};
using Places = std::vector<Place>;

struct Counts {
  int figures = 0, opened = 0, steps = 0, refusedSteps = 0, presses = 0, refusedPresses = 0, jumps = 0, levers = 0;
  int readBackElsewhere = 0, unequalSaves = 0, shortWayDifferences = 0, brokenAtStart = 0;
  // The figures that hold an image or a copy.
  int withImages = 0;
  std::map<std::string, int> broken;
  std::map<std::string, int> refusals;
  // With ANIMVORLAS_DRAG_REFUSALS: the refusals of the figure being run,
  // then by what refused them.
  struct Refused {
    int drag, step;
    std::string situation;
  };
  std::vector<Refused> toExplain;
  std::map<std::string, int> causes;
  std::map<std::string, int> checked;
  // The first few of each kind of finding.
  std::map<std::string, std::vector<std::string>> examples;
  void Example(const std::string& kind, const std::string& what) {
    if (examples[kind].size() < (kind == "jump" ? 20u : 3u)) examples[kind].push_back(what);
  }
  // The steps of the figure being run that moved a point more than 3 units
  // and 20 times the mouse's step.
  struct Large {
    int drag, step;
    double moved;
    Places landed;
    std::vector<std::string> who;
  };
  std::vector<Large> large;
  int Broken() const {
    int n = 0;
    for (const auto& [kind, k] : broken) n += k;
    return n;
  }
};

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

// Whether the circle about c of radius r meets the straight shape or the
// circle t: "meets", "misses", or "" for another shape.
std::string Meets(Shape* t, const BasicPoint& c, double r) {
  bool meets = false;
  if (auto* d = dynamic_cast<Droite*>(t); d && d->Points.size() >= 2) {
    const BasicPoint a = d->Points[0]->Bpt, b = d->Points[1]->Bpt;
    const double far = d->DroiteKind() == 2 ? std::max(c.Distance(a), c.Distance(b)) : 1e300;
    meets = dragfig::detail::Dist(c, a, b, d->DroiteKind()) <= r + 1e-9 && r <= far + 1e-9;
  } else if (auto* f = dynamic_cast<FreeCircle*>(t); f && f->Points.size() >= 2) {
    const double R = f->Points[0]->Bpt.Distance(f->Points[1]->Bpt), d = c.Distance(f->Points[0]->Bpt);
    meets = std::fabs(R - r) <= d + 1e-9 && d <= R + r + 1e-9;
  } else {
    return "";
  }
  return meets ? "meets" : "misses";
}

// Whether the line of the points at one distance from a and b meets the
// straight shape t: "meets", "misses", or "" for another shape.
std::string BisectorMeets(Shape* t, const BasicPoint& a, const BasicPoint& b) {
  auto* d = dynamic_cast<Droite*>(t);
  if (!d || d->Points.size() < 2) return "";
  const BasicPoint p = d->Points[0]->Bpt, u = d->Points[1]->Bpt - p, w = b - a;
  // (p + u x - (a + b) / 2) . w = 0
  const double den = u * w;
  if (std::fabs(den) < 1e-12) return "misses";
  const double x = (((a + b) / 2 - p) * w) / den;
  const bool in = d->DroiteKind() == 0 || (x >= -1e-9 && (d->DroiteKind() == 1 || x <= 1 + 1e-9));
  return in ? "meets" : "misses";
}

// A broken promise, for the causes of refusals: its kind; an arc's ends
// and centre each on a shape (o), at a crossing (x), built (b), a vertex of
// another shape (v) or free (f), the held one starred; a point's place.
std::string Describe(const WindContent& doc, const dragfig::Break& k, Point* held) {
  Shape* s = doc.TheObjects.GetShape(k.id);
  std::string out = k.kind;
  if (auto* a = dynamic_cast<Arc*>(s)) {
    out += " ";
    for (Point* v : a->Points) {
      out += !v ? '?' : v->forme == 1 ? 'o' : v->forme > 1 ? 'x' : v->ConstructedBy ? 'b' : v->parents.size() > 1 ? 'v' : 'f';
      if (v == held) out += '*';
    }
    // Whether a place exists for the end on its support, or for the centre
    // on its own, where the rule left the other two.
    const BasicPoint c = a->Points[0]->Bpt, st = a->Points[1]->Bpt;
    auto support = [](Point* v) { return v->forme == 1 && v->PointSur() ? v->PointSur()->item(0) : nullptr; };
    if (Shape* t = support(a->Points[2]); t && !Meets(t, c, c.Distance(st)).empty())
      out += ", its circle " + Meets(t, c, c.Distance(st)) + " the end's support";
    if (Shape* t = support(a->Points[0]); t && !BisectorMeets(t, st, a->Points[2]->Bpt).empty())
      out += ", the ends' bisector " + BisectorMeets(t, st, a->Points[2]->Bpt) + " the centre's support";
  } else if (auto* p = dynamic_cast<Point*>(s); p && k.kind.rfind("on a", 0) == 0) {
    out += " (" + (p == held ? std::string("the held point") : Situation(p)) + ")";
  }
  return out;
}

Places PlacesOf(const WindContent& doc) {
  Places out;
  for (Point* p : dragfig::Points(doc)) out.push_back({p->id, p->Bpt, !p->Invalid});
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  return out;
}

// The farthest a point stands in b from where it stood in a; with shown,
// only among the points that exist in both (a point that comes back after
// it stopped to exist does not move there).
double Farthest(const Places& a, const Places& b, bool shown = false) {
  if (a.size() != b.size()) return 1e300;
  double d = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].id != b[i].id) return 1e300;
    if (!shown || (a[i].exists && b[i].exists)) d = std::max(d, a[i].at.Distance(b[i].at));
  }
  return d;
}

// How far two outcomes of one step are apart: the places of the points
// that exist in both; a point that exists in only one is a world apart.
double Apart(const Places& a, const Places& b) {
  if (a.size() != b.size()) return 1e300;
  double d = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].id != b[i].id || a[i].exists != b[i].exists) return 1e300;
    if (a[i].exists) d = std::max(d, a[i].at.Distance(b[i].at));
  }
  return d;
}

// One step of a run done again from the same state along the mouse's way:
// the places before it, then after each point of the way, given as
// fractions of the step.
struct Probe {
  int drag = -1, step = -1;
  std::vector<double> way;
  std::vector<Places> places;
  // Or what refused the step (with step -1, the trial of the press): the
  // step taken with its own guard asking nothing, and what it breaks.
  bool cause = false;
  std::string found;
};

class DragProperty : public WindowFigureWorld {
protected:
  void TearDown() override {
    ShortWays(true);
    WindowFigureWorld::TearDown();
  }

  // The figure of seed built, saved and opened; then dragged: the places
  // after every step.
  Places Run(std::uint32_t seed, bool shortWays, Counts& c, bool tell, Probe* probe = nullptr) {
    ShortWays(shortWays);
    const bool explain = !probe && std::getenv("ANIMVORLAS_DRAG_REFUSALS");
    AppWindow& window = AppWindow::Get();
    const auto file = [&](const char* what) {
      return testworld::DocumentsFolder() / ("drag-" + std::to_string(seed) + "-" + what + ".fkw");
    };
    window.NewContent();
    {
      WindContent& built = *window.Content();
      dragfig::Builder b(built);
      dragfig::Generator g(b, seed, images_);
      g.Build(2 + static_cast<int>(seed % 24));
      if (!g.Images().empty() || !g.Copies().empty()) ++c.withImages;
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
    if (tell) Tell(doc);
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
      if (probe && probe->cause && probe->drag == drag && probe->step == -1) {
        probe->found = PressCause(doc, *op, aimed);
        return {};
      }
      can->Event_MouseDown(at.x, at.y);
      Point* held = op->pointmobile;
      if (!held) {
        if (explain) c.toExplain.push_back({drag, -1, "press: " + Situation(aimed)});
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
        if (probe && probe->cause && probe->drag == drag && probe->step == step) {
          Point* g = op->ptguide(held);
          probe->found = Cause(doc, *op, g, g ? op->decal(held, *can->itransform(BasicPoint(to.x, to.y))) : std::nullopt, held);
          return {};
        }
        if (probe && probe->drag == drag && probe->step == step) {
          // The step as the tool takes it, without the least distance a
          // mouse step must pass, along the way of the held point: from
          // where it stands (not where the mouse took it, which a press
          // a little off the point leaves apart) to where the mouse goes.
          const BasicPoint from = held->Bpt, end = *can->itransform(BasicPoint(to.x, to.y));
          probe->places.push_back(before);
          for (const double t : probe->way) {
            op->EndPoint = from + (end - from) * t;
            op->Figs.enablemodifyall();
            op->UpdateFigs(op->EndPoint);
            probe->places.push_back(PlacesOf(doc));
          }
          can->Event_MouseUp(at.x, at.y);
          return {};
        }
        can->BackgroundPicture.reset();
        can->Event_MouseDrag(at.x, at.y);
        const Places after = PlacesOf(doc);
        ++c.steps;
        const double moved = Farthest(before, after, true);
        // The program's own answer: a point held at its support's end
        // moves nothing on a step that is taken.
        if (op->stepRefused) {
          if (explain) c.toExplain.push_back({drag, step, "step: " + Situation(held)});
          ++c.refusedSteps;
          ++c.refusals["step: " + Situation(held)];
          c.Example("step: " + Situation(held), "seed " + std::to_string(seed) + " point " + std::to_string(held->id) +
                                                    " drag " + std::to_string(drag) + " step " + std::to_string(step));
        }
        if (moved > 3 && moved > 20 * mouse) {
          // Looked at once the run is over (Continuous).
          Counts::Large large{drag, step, moved, after, {}};
          for (std::size_t i = 0; i < after.size(); ++i)
            if (after[i].exists && before[i].exists && after[i].at.Distance(before[i].at) > 3)
              if (Point* j = dynamic_cast<Point*>(doc.TheObjects.GetShape(after[i].id)))
                large.who.push_back("jumped: " + Situation(j) + (j->forme == 2 ? " (crossing)" : ""));
          c.large.push_back(std::move(large));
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
                  std::cout << " " << t->id << (t->OnOutline(q->Bpt, false) ? "" : "(off)")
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
    if (const Places read = PlacesOf(again); Farthest(dragged, read) > 1e-9) {
      ++c.readBackElsewhere;
      c.Example("read back elsewhere", "seed " + std::to_string(seed));
      for (std::size_t i = 0; tell && i < dragged.size() && i < read.size(); ++i)
        if (dragged[i].at.Distance(read[i].at) > 1e-9)
          std::cout << "  read back elsewhere: " << dragged[i].id << (dragged[i].exists ? "" : " (not shown)") << " at ("
                    << dragged[i].at.x << ", " << dragged[i].at.y << "), read at (" << read[i].at.x << ", "
                    << read[i].at.y << ")" << (read[i].exists ? "" : " (not shown)") << "\n";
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

  // The figure, shape by shape, when the test tells a seed.
  static void Tell(const WindContent& doc) {
    auto tell = [](Shape* s) {
      std::cout << "  " << s->id << " " << s->GetType();
      if (Point* p = s->ThisPoint()) {
        std::cout << " (" << p->Bpt.x << ", " << p->Bpt.y << ") forme " << p->forme;
        for (std::int64_t k = 0; p->PointSur() && k < p->PointSur()->count(); ++k)
          if (Shape* t = p->PointSur()->item(k)) std::cout << " on " << t->id;
      }
      for (Point* v : s->Points) std::cout << " v" << (v ? v->id : -1);
      if (s->ConstructedBy && s->ConstructedBy->Shape)
        std::cout << " built " << s->ConstructedBy->Oper << " on " << s->ConstructedBy->Shape->id;
      std::cout << "\n";
    };
    const ObjectsList& l = doc.TheObjects;
    for (std::int64_t i = 0; i < l.count(); ++i)
      if (Shape* s = l.item(i); s && !s->ThisPoint()) tell(s);
    for (Point* p : dragfig::Points(doc)) tell(p);
  }

  // What refuses the step of g to target: the guide had no place, or a rule
  // gave no map, or the promises the step breaks when nothing refuses it.
  static std::string Cause(WindContent& doc, Modifier& op, Point* g, const std::optional<BasicPoint>& target,
                           Point* held) {
    if (!g || !target) return "the guide has no place";
    op.Figs.enablemodifyall();
    op.Figs.save();
    // The step's own guard, inside this one, refuses nothing.
    StepPromises outer;
    std::set<std::string> what;
    if (!op.Figs.Update(g, *target)) what.insert("a rule gave no map");
    for (const dragfig::Break& k : dragfig::Broken(doc)) what.insert(Describe(doc, k, held));
    std::string out;
    for (const std::string& w : what) out += (out.empty() ? "" : "; ") + w;
    return out.empty() ? "nothing (the step passes)" : out;
  }
  // The trial of the press on p, with the draws the press takes.
  std::string PressCause(WindContent& doc, Modifier& op, Point* p) {
    op.pointmobile = p;
    op.CurrentShape = p;
    op.InitFigs();
    if (op.cancel) return "the figures have no order";
    Point* g = op.ptguide(p);
    const double r1 = App->r->Number(), r2 = App->r->Number();
    const BasicPoint offset = BasicPoint(2 * r1 - 1, 2 * r2 - 1) * (2 * can->MagneticDist);
    return Cause(doc, op, g, g ? std::optional<BasicPoint>(g->Bpt + offset) : std::nullopt, p);
  }

  // The places after the step of a run done again from the same state:
  // the way up to `done`, then `parts` equal parts from lo to hi.
  std::vector<Places> InParts(std::uint32_t seed, int drag, int step, const std::vector<double>& done, double lo,
                              double hi, int parts) {
    Probe probe{drag, step, done, {}, false, {}};
    for (int i = 1; i <= parts; ++i) probe.way.push_back(lo + (hi - lo) * i / parts);
    Counts scratch;
    Run(seed, true, scratch, false, &probe);
    if (probe.places.size() != probe.way.size() + 1) return {};
    return probe.places;
  }

  // Whether a large step of the run of seed is the figure's own motion:
  // done again from the same state in sixteen parts, it lands where it
  // landed, and no part carries more than half of the move; where one
  // does, that part is done again in sixteen, down to a millionth of the
  // step.  A discontinuity (a rule or a branch that changes) stays in one
  // part however small; a lever's move spreads over its parts.  Two more
  // motions are the figure's own:
  // - a lever whose rules place a point by projecting it at each step (the
  //   apex of an isosceles triangle on the new bisector, a trapezoid's
  //   vertex on the new parallel) lands where the size of the steps leads
  //   it: its move spreads over the parts, and done in 16, 64 and 256
  //   parts its landings come together;
  // - a place that goes out of reach and comes back from the other side
  //   (a vertex at the crossing of two lines that turn parallel): the
  //   steps out there are refused, and the first one taken after them
  //   lands on the other side; the way in parts goes out well beyond
  //   where the step lands, and lands there too.
  bool Continuous(std::uint32_t seed, int drag, int step, const Places& landed, bool tell) {
    std::vector<double> done;  // the way up to the part looked at
    double lo = 0, hi = 1, share = -1, moved = 0;
    bool lands = true, afterRefused = false;
    for (int level = 0; level < 5; ++level) {
      const std::vector<Places> at = InParts(seed, drag, step, done, lo, hi, 16);
      if (at.empty()) return false;
      const std::size_t base = done.size();
      if (level == 0) {
        share = Farthest(at[base], at.back(), true);
        const double off = Apart(at.back(), landed);
        lands = off <= 1e-6 * (1 + share);
        if (tell) {
          std::cout << "  in parts: moved " << share << ", lands " << off << " from the step";
          for (std::size_t i = 0; i < landed.size() && i < at.back().size(); ++i)
            if (landed[i].at.Distance(at.back()[i].at) > 1e-6 * (1 + share))
              std::cout << "; " << landed[i].id << " at (" << landed[i].at.x << ", " << landed[i].at.y << ") or ("
                        << at.back()[i].at.x << ", " << at.back()[i].at.y << ")";
          std::cout << "\n";
        }
      }
      int worst = 1;
      double most = 0;
      for (int i = 1; i <= 16; ++i)
        if (const double m = Farthest(at[base + i - 1], at[base + i], true); m > most) {
          most = m;
          worst = i;
        }
      if (tell) {
        std::cout << "  level " << level << ": the largest part moved " << most << " of " << share << "; parts:";
        for (int i = 1; i <= 16; ++i) std::cout << " " << Farthest(at[base + i - 1], at[base + i], true);
        std::cout << "\n";
      }
      if (level == 0 && !lands) {
        // Cut finer, the landings come together.
        const std::vector<Places> finer = InParts(seed, drag, step, {}, 0, 1, 64);
        const std::vector<Places> finest = InParts(seed, drag, step, {}, 0, 1, 256);
        if (finer.empty() || finest.empty()) return false;
        const double a = Apart(finer.back(), at.back()), b = Apart(finest.back(), finer.back());
        if (tell)
          std::cout << "  in 64 parts: lands " << a << " from 16 parts; in 256: " << b << " from 64\n";
        // Landings already equal to rounding have nothing left to come
        // together: a line whose second point turns the short way (less
        // than a quarter turn) lands half a turn from where it turns with
        // its reference in parts, the same in 16, 64 and 256.
        if (!(b <= a / 2 || std::max(a, b) <= 1e-9 * (1 + share))) return false;
        // The landing is the way's own; whether the way is continuous is
        // asked as for any step, a part carrying most of it cut finer.
        lands = true;
      }
      if (level == 0 && worst > 1 && Farthest(at[worst - 2], at[worst - 1]) == 0) {
        afterRefused = true;
        moved = share;
      }
      // The first part taken after the refused ones may land far out only
      // in its first millionth: the way is measured at every level.
      if (afterRefused) {
        double out = 0;
        for (const Places& p : at) out = std::max(out, Farthest(at[0], p, true));
        if (tell) std::cout << "  after refused parts; the way goes out " << out << " for a move of " << moved << "\n";
        if (out > 3 * moved) return true;
      }
      if (most <= share / 2) return lands;
      if (tell && level == 4)
        for (std::size_t i = 0; i < at[base + worst].size(); ++i)
          if (const double d = at[base + worst - 1][i].at.Distance(at[base + worst][i].at); d > 1e-9)
            std::cout << "  in that part " << at[base + worst][i].id << " moved " << d << " from ("
                      << at[base + worst - 1][i].at.x << ", " << at[base + worst - 1][i].at.y << ") to ("
                      << at[base + worst][i].at.x << ", " << at[base + worst][i].at.y << ")\n";
      share = most;
      for (int i = 1; i < worst; ++i) done.push_back(lo + (hi - lo) * i / 16);
      const double width = (hi - lo) / 16;
      lo += width * (worst - 1);
      hi = lo + width;
    }
    return false;
  }

  // Whether the figure being run holds images and copies.
  bool images_ = false;
};

TEST_F(DragProperty, EveryStepKeepsEveryPromiseOrIsRefused) {
  const int one = FromEnvironment("ANIMVORLAS_DRAG_SEED", -1);
  const int figures = one >= 0 ? 1 : FromEnvironment("ANIMVORLAS_DRAG_FIGURES", 120);
  // A long run split over processes: each starts at its own seed.
  const int first = FromEnvironment("ANIMVORLAS_DRAG_FIRST", 1000);
  // Two seeds in three give figures with images and copies besides;
  // ANIMVORLAS_DRAG_IMAGES (0 or 1) says otherwise for every seed.
  const int images = FromEnvironment("ANIMVORLAS_DRAG_IMAGES", -1);
  const auto withImages = [images](std::uint32_t seed) { return images >= 0 ? images > 0 : seed % 3 != 0; };
  std::vector<std::pair<std::uint32_t, bool>> seeds;
  if (one >= 0) seeds.push_back({static_cast<std::uint32_t>(one), withImages(static_cast<std::uint32_t>(one))});
  for (int k = 0; one < 0 && k < figures; ++k)
    seeds.push_back({static_cast<std::uint32_t>(first + k), withImages(static_cast<std::uint32_t>(first + k))});
  // Figures of long runs that once broke a relation, jumped or saved
  // otherwise at the second save; a long run counts only its own.
  if (one < 0 && !std::getenv("ANIMVORLAS_DRAG_FIGURES") && !std::getenv("ANIMVORLAS_DRAG_FIRST")) {
    // Without images or copies.
    for (const std::uint32_t s : {16523u, 1306u, 5937u, 2445u, 6925u, 5442u, 6858u, 12211u, 20061u, 6660u, 7004u, 11230u,
                                  33136u, 36730u, 34522u,
                                  44228u,
                                  60901u, 51859u,
                                  1630u, 2466u, 4791u, 10220u, 13966u, 14720u, 14896u, 17446u, 26302u,
                                  32419u, 34811u, 37929u})
      seeds.push_back({s, false});
  }
  Counts c, off;
  for (const auto& [seed, withThem] : seeds) {
    images_ = withThem;
    ++c.figures;
    const Places on = Run(seed, true, c, one >= 0);
    for (const Counts::Refused& r : c.toExplain) {
      Probe probe{r.drag, r.step, {}, {}, true, {}};
      Counts scratch;
      Run(seed, true, scratch, false, &probe);
      const std::string key = r.situation + " | " + probe.found;
      ++c.causes[key];
      const std::string at = "seed " + std::to_string(seed) + " drag " + std::to_string(r.drag);
      if (const auto& some = c.examples["cause " + key]; std::find(some.begin(), some.end(), at) == some.end())
        c.Example("cause " + key, at);
    }
    c.toExplain.clear();
    const Places without = Run(seed, false, off, false);
    // A large move is a jump unless it is the figure's own.
    for (const Counts::Large& l : c.large) {
      if (Continuous(seed, l.drag, l.step, l.landed, one >= 0)) {
        ++c.levers;
        continue;
      }
      ++c.jumps;
      for (const std::string& w : l.who) c.Example(w, "seed " + std::to_string(seed));
      c.Example("jump", "seed " + std::to_string(seed) + ": " + std::to_string(l.moved) + " at drag " +
                            std::to_string(l.drag) + " step " + std::to_string(l.step));
    }
    c.large.clear();
    if (Farthest(on, without) > 1e-9) {
      ++c.shortWayDifferences;
      c.Example("short ways", "seed " + std::to_string(seed));
    }
  }
  std::ostringstream kinds;
  for (const auto& [kind, n] : c.broken) kinds << " " << kind << " " << n << ";";
  std::ostringstream held;
  for (const auto& [kind, n] : c.checked) held << " " << kind << " " << n << ";";
  std::cout << "drag property: " << c.figures << " figures (" << c.withImages << " with images or copies), " << c.opened
            << " opened, " << c.steps << " steps, "
            << c.refusedSteps << " steps refused, " << c.presses << " presses, " << c.refusedPresses
            << " presses refused, " << c.Broken() << " relations broken (" << kinds.str() << " ), " << c.jumps
            << " jumps (" << c.levers << " large moves that are the figure's own), " << c.readBackElsewhere << " read back elsewhere, " << c.unequalSaves << " unequal saves, "
            << c.shortWayDifferences << " differences with the short ways off, " << c.brokenAtStart
            << " broken as built\n  shapes checked at the end:" << held.str() << std::endl;
  std::cout << "  refused, by where the point stands:\n";
  for (const auto& [kind, n] : c.refusals) std::cout << "  " << n << " " << kind << "\n";
  for (const auto& [kind, n] : c.causes) std::cout << "  " << n << " refused by cause: " << kind << "\n";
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
