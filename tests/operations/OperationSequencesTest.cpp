// Random documents changed by random sequences of the engine's operations:
// each document is built from every construction the engine knows (with
// points beside others and on outlines to merge, labels, groups and now and
// then a macro's application), saved and opened as the window opens a
// file; then each step makes an operation current, as the history replay
// makes it, and drives it with the mouse on the document's shapes: merges
// and puttings on shapes, copies, cuts, deletions, colours, fills,
// thicknesses and the other marks, groups, transformations defined,
// applied, hidden and their fixed points, copies and pastes, prolongations,
// centres of gravity, drags, slides and turns.  After each recorded step:
// - every relation holds (DragFigures.h), images and copies included;
// - the document saved, opened and saved again gives the same text;
// - its undo gives back the text before it, its redo the text after it;
// - a step that records nothing changes nothing.
// At the end the undos down to the start give back each text before, the
// redos up to the end each text after; then the last text is opened as the
// window opens a file and a few of its points are dragged with the mouse:
// every relation holds after every step (DragFigures.h).
//
// ANIMVORLAS_SEQUENCES sets how many sequences (30 by default, so that the
// suite stays quick), ANIMVORLAS_SEQUENCE_STEPS their length (10),
// ANIMVORLAS_SEQUENCE_FIRST the first seed (1); ANIMVORLAS_SEQUENCE_SEED
// runs the one sequence of that seed and tells what each step did;
// ANIMVORLAS_SEQUENCE_MOTIONS=1 adds drags, slides and turns as steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DragFigures.h"
#include "OperationMouse.h"
#include "WindowFigureWorld.h"
#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Configuration.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/LabList.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/TransfosList.h"
#include "operations/AppliquerTsf.h"
#include "operations/Coller.h"
#include "operations/ColorChange.h"
#include "operations/Copier.h"
#include "operations/Decouper.h"
#include "operations/Delete.h"
#include "operations/Delier.h"
#include "operations/Duplicate.h"
#include "operations/Epaisseur.h"
#include "operations/FixPConstruction.h"
#include "operations/Flecher.h"
#include "operations/GCConstruction.h"
#include "operations/Glisser.h"
#include "operations/Hide.h"
#include "operations/HideTsf.h"
#include "operations/Identifier.h"
#include "operations/Lier.h"
#include "operations/Modifier.h"
#include "operations/Ouvrir.h"
#include "operations/Pointer.h"
#include "operations/Prolonger.h"
#include "operations/Rigidifier.h"
#include "operations/Tourner.h"
#include "operations/Tracer.h"
#include "operations/TransfoConstruction.h"
#include "operations/TransparencyChange.h"
#include "platform/Color.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"
#include "platform/Random.h"
#include "render/Couleur.h"
#include "render/CustomCanvas1.h"
#include "shapes/Arc.h"
#include "shapes/Circle.h"
#include "shapes/Polygon.h"
#include "support/CanvasMouse.h"
#include "support/Environment.h"
#include "support/MacroFigure.h"
#include "support/SavedText.h"
#include "support/TestWorld.h"
#include "transform/Transformation.h"

namespace {

// What a run found, by operation and by kind of fault, with the shortest
// sequences of each kind.
struct Counts {
  int sequences = 0, opened = 0, recorded = 0, unrecorded = 0, dragSteps = 0, dragsRefused = 0;
  std::map<std::string, int> tried, done;
  std::map<std::string, int> faults;
  std::map<std::string, std::map<std::string, int>> faultsByOperation;
  struct Example {
    std::size_t steps;
    std::string what;
  };
  std::map<std::string, std::vector<Example>> examples;
  // How many of the shortest are kept of each kind.
  int kept = FromEnvironment("ANIMVORLAS_SEQUENCE_EXAMPLES", 3);
  void Found(const std::string& kind, const std::string& operation, std::size_t steps, const std::string& what) {
    ++faults[kind];
    ++faultsByOperation[kind][operation];
    std::vector<Example>& some = examples[kind];
    some.push_back({steps, what});
    std::stable_sort(some.begin(), some.end(), [](const Example& a, const Example& b) { return a.steps < b.steps; });
    if (some.size() > static_cast<std::size_t>(kept)) some.resize(static_cast<std::size_t>(kept));
  }
  int Faults() const {
    int n = 0;
    for (const auto& [kind, k] : faults) n += k;
    return n;
  }
};

std::string Text(WindContent& doc) {
  auto x = doc.MakeXML();
  return x ? savedtext::Undated(x->ToString()) : std::string("(no text)");
}

// The state outside a document that opening one changes, put back after a
// document opened beside the one under test.
class Outside {
public:
  explicit Outside(WindContent* doc) : doc_(doc) {
    if (Globals::Config) config_ = *Globals::Config;
    if (Dictionnaires::Dico) dico_ = *Dictionnaires::Dico;
    etiquette_ = Globals::Etiquette;
    if (Globals::can) view_ = Globals::can->SaveView();
  }
  ~Outside() {
    Globals::CurrentContent = doc_;
    if (config_ && Globals::Config) *Globals::Config = *config_;
    if (dico_ && Dictionnaires::Dico) *Dictionnaires::Dico = *dico_;
    Globals::Etiquette = etiquette_;
    if (view_ && Globals::can) Globals::can->RestoreView(*view_);
  }

private:
  WindContent* doc_;
  std::optional<Configuration> config_;
  std::optional<Dictionnaire> dico_;
  std::int64_t etiquette_ = 0;
  std::optional<CustomCanvas1::ViewState> view_;
};

class OperationSequences : public WindowFigureWorld {
protected:
  void TearDown() override {
    if (Globals::CurrentContent) Globals::CurrentContent->CurrentOperation = nullptr;
    owned.reset();
    WindowFigureWorld::TearDown();
  }

  // --- The document under test

  WindContent& Doc() { return *AppWindow::Get().Content(); }
  ObjectsList& L() { return Doc().TheObjects; }

  template <class T, class... A>
  T& Install(A&&... args) {
    Doc().CurrentOperation = nullptr;
    owned = Operation::Make<T>(std::forward<A>(args)...);
    Doc().CurrentOperation = owned.get();
    return static_cast<T&>(*owned);
  }
  template <class T>
  T& Own(std::unique_ptr<T> op) {
    Doc().CurrentOperation = nullptr;
    T& made = *op;
    owned = std::move(op);
    Doc().CurrentOperation = owned.get();
    return made;
  }
  void Drop() {
    Doc().CurrentOperation = nullptr;
    owned.reset();
  }
  // A press at from, a drag in four steps to to and the release there.
  static void DragOp(Operation& op, BasicPoint from, BasicPoint to) {
    Hover(op, from);
    op.MouseDown(from);
    for (int i = 1; i <= 4; ++i) op.MouseDrag(from + (to - from) * (i / 4.0));
    op.MouseUp(to);
  }

  // --- Drawing at random

  std::mt19937 random;
  double U(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); }
  std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); }
  bool Chance(double p) { return U(0, 1) < p; }
  template <class T>
  T Any(const std::vector<T>& v) {
    return v[Pick(v.size())];
  }

  // The shapes of the document after the axes, listed or held, each once.
  std::vector<Shape*> Shapes() {
    std::vector<Shape*> out;
    std::set<Shape*> seen;
    for (std::int64_t i = 1; i < L().count(); ++i)
      if (Shape* s = L().item(i); s && !s->deleted && seen.insert(s).second) out.push_back(s);
    for (Point* p : dragfig::Points(Doc()))
      if (!p->deleted && seen.insert(p).second) out.push_back(p);
    return out;
  }
  template <class Keep>
  std::vector<Shape*> ShapesWhere(Keep keep) {
    std::vector<Shape*> out;
    for (Shape* s : Shapes())
      if (keep(s)) out.push_back(s);
    return out;
  }
  static bool InView(const BasicPoint& p) { return std::fabs(p.x) < 14 && std::fabs(p.y) < 10; }

  // A place where the document finds s under the mouse: a point's own, or
  // one on a side or an arc of a shape, or inside it near a side.
  std::optional<BasicPoint> Aim(Shape* s) {
    if (!s) return std::nullopt;
    if (Point* p = s->ThisPoint()) return InView(p->Bpt) ? std::optional<BasicPoint>(p->Bpt) : std::nullopt;
    std::vector<BasicPoint> places;
    const std::size_t n = s->Points.size();
    if (n == 0) return std::nullopt;
    const bool round = s->IsKindOf(ShapeKind::Circle) || s->IsKindOf(ShapeKind::Arc);
    if (round && n >= 2) {
      const BasicPoint c = s->Points[0]->Bpt;
      const double r = c.Distance(s->Points[1]->Bpt);
      for (int k = 0; k < 12; ++k) {
        const double a = 2 * std::numbers::pi * (k + 0.5) / 12;
        places.push_back(c + BasicPoint(std::cos(a), std::sin(a)) * r);
        places.push_back(c + BasicPoint(std::cos(a), std::sin(a)) * (0.9 * r));
      }
    } else {
      BasicPoint middle(0, 0);
      for (Point* v : s->Points) middle = middle + v->Bpt * (1.0 / static_cast<double>(n));
      const std::size_t sides = s->IsKindOf(ShapeKind::Droite) ? 1 : n;
      for (std::size_t k = 0; k < sides; ++k) {
        const BasicPoint a = s->Points[k]->Bpt, b = s->Points[(k + 1) % n]->Bpt;
        for (double t : {0.5, 0.3, 0.7}) {
          const BasicPoint on = a + (b - a) * t;
          places.push_back(on);
          places.push_back(on + (middle - on) * 0.05);
        }
      }
      places.push_back(middle);
    }
    std::shuffle(places.begin(), places.end(), random);
    for (const BasicPoint& q : places)
      if (InView(q) && s->SelectShape(q) == s) return q;
    return std::nullopt;
  }
  // A shape of those, with a place to aim at it.
  std::optional<std::pair<Shape*, BasicPoint>> Target(std::vector<Shape*> shapes) {
    std::shuffle(shapes.begin(), shapes.end(), random);
    for (Shape* s : shapes)
      if (const auto at = Aim(s)) return std::make_pair(s, *at);
    return std::nullopt;
  }
  std::optional<std::pair<Shape*, BasicPoint>> AnyTarget() {
    return Target(ShapesWhere([](Shape* s) { return !s->Hidden; }));
  }
  static bool Straight(Shape* s) { return s->IsKindOf(ShapeKind::Droite) && s->Points.size() >= 2; }
  static bool Cuttable(Shape* s) {
    return (s->IsKindOf(ShapeKind::Polygon) || s->IsKindOf(ShapeKind::Circle)) && !s->IsKindOf(ShapeKind::Cube) &&
           !s->IsKindOf(ShapeKind::Arc) && !s->isaellipse() && !s->IsKindOf(ShapeKind::Bande);
  }

  // --- The document each sequence starts from

  // The constructions of seed, with free points beside some points and on
  // some outlines (to merge or put on a shape), labels and a group; with a
  // macro's application now and then.  Saved, then opened in the window.
  bool Start(std::uint32_t seed, std::string& why) {
    AppWindow& window = AppWindow::Get();
    window.NewContent();
    WindContent& built = *window.Content();
    dragfig::Builder b(built);
    const bool macro = seed % 4 == 1;
    macrofigure::Shapes m;
    if (macro) m = macrofigure::Application(built.TheObjects, [&](Shape* s) { built.Addshape(s); }, 0);
    dragfig::Generator(b, seed).Build(3 + static_cast<int>(seed % 7));
    std::vector<Point*> points = dragfig::Points(built);
    for (int k = 0; k < 3 && !points.empty(); ++k) {
      Point* p = points[Pick(points.size())];
      const double a = U(0, 2 * std::numbers::pi);
      if (InView(p->Bpt)) b.Pt(p->Bpt + BasicPoint(std::cos(a), std::sin(a)) * 0.004);
    }
    for (int k = 0; k < 2; ++k) {
      std::vector<Shape*> straight;
      for (std::int64_t i = 1; i < built.TheObjects.count(); ++i)
        if (Shape* s = built.TheObjects.item(i); s && !s->ThisPoint() && s->Points.size() >= 2 &&
                                                 !s->IsKindOf(ShapeKind::Circle) && !s->IsKindOf(ShapeKind::Arc))
          straight.push_back(s);
      if (straight.empty()) break;
      Shape* s = straight[Pick(straight.size())];
      const std::size_t i = s->IsKindOf(ShapeKind::Droite) ? 0 : Pick(s->Points.size());
      const BasicPoint at = s->Points[i]->Bpt + (s->Points[(i + 1) % s->Points.size()]->Bpt - s->Points[i]->Bpt) * U(0.3, 0.7);
      if (InView(at)) b.Pt(at);
    }
    points = dragfig::Points(built);
    static const char* const names[] = {"A", "B", "C", "d", "M"};
    for (int k = 0; k < 2 && !points.empty(); ++k) {
      Point* p = points[Pick(points.size())];
      if (!p->Labs() || p->Labs()->count() == 0) p->Labelliser(names[Pick(5)], false, false, "Arial", 12, p->Bpt, Color(0));
    }
    std::vector<Shape*> tops;
    for (std::int64_t i = 1; i < built.TheObjects.count(); ++i)
      if (Shape* s = built.TheObjects.item(i); s && s->IDGroupe < 0) tops.push_back(s);
    if (tops.size() >= 3 && Chance(0.5)) {
      auto& groups = built.TheObjects.Groupes();
      groups.push_back(std::make_unique<ObjectsList>());
      std::shuffle(tops.begin(), tops.end(), random);
      for (std::size_t k = 0; k < 2; ++k) {
        tops[k]->IDGroupe = static_cast<std::int64_t>(groups.size()) - 1;
        groups.back()->addShape(tops[k]);
      }
    }
    built.Optimize();
    auto x = built.MakeXML();
    if (!x) {
      why = "the built document is not written";
      return false;
    }
    const std::string text = macro ? macrofigure::Document(*x, m) : x->ToString();
    const auto file = testworld::DocumentsFolder() / ("sequence-" + std::to_string(seed) + ".fkw");
    std::ofstream(file, std::ios::binary) << text;
    window.NewContent();
    if (!window.OpenFile(FolderItem(file))) {
      why = "the built document does not open";
      return false;
    }
    can->BackgroundPicture.reset();
    return true;
  }

  // --- The operations, each driven as the pupil would on what it finds

  // Each returns false when the document offers it nothing to work on.
  std::map<std::string, std::function<bool()>> Operations() {
    std::map<std::string, std::function<bool()>> ops;
    ops["merge"] = [this] {
      // Two points within 0.01, or a free point standing on an outline.
      std::vector<BasicPoint> places;
      const std::vector<Point*> points = dragfig::Points(Doc());
      for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j)
          if (points[i]->Bpt.Distance(points[j]->Bpt) < 0.01 && !points[i]->deleted && !points[j]->deleted)
            places.push_back(points[i]->Bpt);
      for (Point* p : points)
        if (!p->deleted && (!p->PointSur() || p->PointSur()->count() == 0) && p->parents.empty() && !p->ConstructedBy)
          places.push_back(p->Bpt);
      if (places.empty()) return false;
      Identifier& op = Install<Identifier>();
      const BasicPoint at = Any(places);
      Hover(op, at);
      if (!op.Remplacement) return false;
      op.MouseDown(at);
      return true;
    };
    ops["duplicate"] = [this] {
      const auto t = AnyTarget();
      if (!t) return false;
      Duplicate& op = Install<Duplicate>();
      const BasicPoint to = t->second + BasicPoint(U(-3, 3), U(-3, 3));
      if (!InView(to)) return false;
      DragOp(op, t->second, to);
      return true;
    };
    ops["cut"] = [this] {
      const auto t = Target(ShapesWhere([](Shape* s) { return Cuttable(s) && !s->Hidden; }));
      if (!t) return false;
      Shape* s = t->first;
      std::vector<Point*> borders;
      for (Point* c : s->Childs)
        if (c && !c->Hidden && !c->deleted && !(s->IsKindOf(ShapeKind::Circle) && c == s->Points[0]))
          borders.push_back(c);
      if (borders.size() < 2) return false;
      std::shuffle(borders.begin(), borders.end(), random);
      Decouper& op = Install<Decouper>();
      Click(op, t->second);
      if (op.CurrentItemToSet != 2) {
        op.EndOperation();
        return false;
      }
      Click(op, borders[0]->Bpt);
      // An inner point now and then.
      if (!s->IsKindOf(ShapeKind::Circle) && Chance(0.3)) {
        BasicPoint middle(0, 0);
        for (Point* v : s->Points) middle = middle + v->Bpt * (1.0 / static_cast<double>(s->Points.size()));
        for (Point* p : dragfig::Points(Doc()))
          if (p->Bpt.Distance(middle) < 0.3 && op.CurrentItemToSet >= 3) Click(op, p->Bpt);
      }
      if (op.ncutpt > 0) Click(op, borders[1]->Bpt);
      // A cut that did not end is given up, as the framework ends it.
      if (op.ncutpt > 0) op.EndOperation();
      return true;
    };
    ops["delete"] = [this] {
      const auto t = AnyTarget();
      if (!t) return false;
      Delete& op = Install<Delete>();
      Click(op, t->second);
      return true;
    };
    ops["colour"] = [this] {
      const auto t = AnyTarget();
      if (!t) return false;
      static const Couleur colours[] = {Couleur(255, 0, 0), Couleur(0, 128, 255), Couleur(20, 160, 40)};
      std::unique_ptr<Operation> made = AppWindow::ColorChangeMaker()(Chance(0.6), colours[Pick(3)]);
      auto* op = dynamic_cast<ColorChange*>(made.get());
      if (!op) return false;
      made.release();
      Click(Own(std::unique_ptr<ColorChange>(op)), t->second);
      return true;
    };
    ops["fill"] = [this] {
      const std::vector<Shape*> s = ShapesWhere([](Shape* k) { return !k->ThisPoint(); });
      if (s.empty()) return false;
      auto op = std::make_unique<TransparencyChange>();
      op->Constructor(static_cast<std::int64_t>(Any(std::vector<int>{0, 30, 50, 100})));
      TransparencyChange& t = Own(std::move(op));
      Select({Any(s)});
      t.ImmediateDoOperation(0);
      return true;
    };
    ops["thickness"] = [this] {
      const std::vector<Shape*> s = Shapes();
      if (s.empty()) return false;
      auto op = std::make_unique<Epaisseur>();
      op->Constructor(Any(std::vector<double>{1, 2.5, 4}));
      Epaisseur& e = Own(std::move(op));
      Select({Any(s), Any(s)});
      e.ImmediateDoOperation();
      return true;
    };
    auto clickOn = [this](auto install) {
      return [this, install] {
        const auto t = AnyTarget();
        if (!t) return false;
        Click(install(), t->second);
        return true;
      };
    };
    ops["hide"] = clickOn([this]() -> Operation& {
      auto op = std::make_unique<Hide>();
      op->Constructor(true);
      return Own(std::move(op));
    });
    ops["vertex marks"] = clickOn([this]() -> Operation& { return Install<Pointer>(); });
    ops["arrow"] = clickOn([this]() -> Operation& { return Install<Flecher>(); });
    ops["rigid"] = clickOn([this]() -> Operation& { return Install<Rigidifier>(); });
    ops["trace"] = clickOn([this]() -> Operation& { return Install<Tracer>(); });
    ops["group"] = [this] {
      const auto a = AnyTarget();
      if (!a) return false;
      Lier& op = Install<Lier>();
      Click(op, a->second);
      if (const auto b = AnyTarget(); b && Chance(0.7)) Click(op, b->second);
      return true;
    };
    ops["ungroup"] = [this] {
      const auto t = Target(ShapesWhere([](Shape* s) { return s->IDGroupe >= 0; }));
      if (!t) return false;
      Click(Install<Delier>(), t->second);
      return true;
    };
    ops["define transformation"] = [this] {
      struct Kind {
        std::int64_t type;
        std::function<bool(Shape*)> on;
      };
      const std::vector<Kind> kinds = {
          {Transformation::Translation, [](Shape* s) { return Straight(s) && s->DroiteKind() == 2; }},
          {Transformation::AxialSymmetry, [](Shape* s) { return Straight(s); }},
          {Transformation::HalfTurn, [](Shape* s) { return s->ThisPoint() != nullptr; }},
          {Transformation::QuarterLeft, [](Shape* s) { return s->ThisPoint() != nullptr; }},
          {Transformation::QuarterRight, [](Shape* s) { return s->ThisPoint() != nullptr; }},
          {Transformation::Rotation, [](Shape* s) { return s->IsKindOf(ShapeKind::Arc); }},
      };
      const Kind& k = Any(kinds);
      const auto t = Target(ShapesWhere([&](Shape* s) { return !s->Hidden && k.on(s); }));
      if (!t) return false;
      auto op = std::make_unique<TransfoConstruction>();
      op->Constructor(k.type);
      TransfoConstruction& d = Own(std::move(op));
      Click(d, t->second);
      return true;
    };
    ops["apply transformation"] = [this] {
      std::vector<Transformation*> tsfs;
      for (std::int64_t i = 0; i < Doc().TheTransfos.count(); ++i)
        if (Transformation* t = Doc().TheTransfos.item(i); t && t->supp && !t->supp->deleted) tsfs.push_back(t);
      if (tsfs.empty()) return false;
      Transformation* t = Any(tsfs);
      const auto on = Aim(t->supp);
      const auto what = AnyTarget();
      if (!on || !what) return false;
      AppliquerTsf& op = Install<AppliquerTsf>();
      Hover(op, *on);
      if (!op.CurrentHighlightedTsf) return false;
      op.MouseDown(*on);
      if (op.CurrentItemToSet != 2) return false;
      Click(op, what->second);
      return true;
    };
    // A place on the support of one of the document's transformations.
    const auto onSupport = [this]() -> std::optional<BasicPoint> {
      std::vector<Transformation*> tsfs;
      for (std::int64_t i = 0; i < Doc().TheTransfos.count(); ++i)
        if (Transformation* t = Doc().TheTransfos.item(i); t && t->supp && !t->supp->deleted) tsfs.push_back(t);
      if (tsfs.empty()) return std::nullopt;
      return Aim(Any(tsfs)->supp);
    };
    ops["hide transformation"] = [this, onSupport] {
      const auto on = onSupport();
      if (!on) return false;
      HideTsf& op = Install<HideTsf>();
      Hover(op, *on);
      op.MouseDown(*on);
      return true;
    };
    // The document's transformations that have a fixed point to make.
    const auto withFixedPoint = [this] {
      std::vector<Transformation*> out;
      for (std::int64_t i = 0; i < Doc().TheTransfos.count(); ++i)
        if (Transformation* t = Doc().TheTransfos.item(i);
            t && t->supp && !t->supp->deleted && !t->supp->Hidden && !t->FixPt && FixPConstruction::Offered(*t))
          out.push_back(t);
      return out;
    };
    ops["fixed point"] = [this, withFixedPoint] {
      // One defined first when the document has none, and now and then
      // besides, as the pupil would before asking for its fixed point.
      if (withFixedPoint().empty() || Chance(0.3)) DefineWithFixedPoint();
      const std::vector<Transformation*> tsfs = withFixedPoint();
      if (tsfs.empty()) return false;
      Transformation* t = Any(tsfs);
      const auto on = Aim(t->supp);
      if (!on) return false;
      // Over its support, the wheel turned to it, and the click.
      FixPConstruction& op = Install<FixPConstruction>();
      Hover(op, *on);
      for (std::int64_t k = 0; k < op.ntsf && op.CurTsf[static_cast<std::size_t>(op.itsf)].get() != t; ++k)
        op.MouseWheel();
      op.MouseDown(*on);
      return true;
    };
    ops["copy and paste"] = [this] {
      const auto t = AnyTarget();
      if (!t) return false;
      Click(Install<Copier>(), t->second);
      const BasicPoint at(U(-8, 8), U(-6, 6));
      Coller& op = Install<Coller>();
      Hover(op, at);
      op.MouseDown(at);
      return true;
    };
    ops["prolong"] = [this] {
      const auto t = Target(ShapesWhere([](Shape* s) {
        return !s->Hidden && (s->IsKindOf(ShapeKind::Polygon) || (Straight(s) && s->DroiteKind() == 2));
      }));
      if (!t) return false;
      Click(Install<Prolonger>(), t->second);
      return true;
    };
    ops["centre"] = [this] {
      const auto t = Target(ShapesWhere([](Shape* s) { return !s->Hidden && s->IsKindOf(ShapeKind::Polygon); }));
      if (!t) return false;
      Click(Install<GCConstruction>(), t->second);
      return true;
    };
    ops["drag"] = [this] {
      const auto t = Target(ShapesWhere([](Shape* s) { return s->ThisPoint() && !s->Hidden; }));
      if (!t) return false;
      const BasicPoint to = t->second + BasicPoint(U(-1, 1), U(-1, 1));
      DragOp(Install<Modifier>(), t->second, to);
      return true;
    };
    ops["slide"] = [this] {
      const auto t = AnyTarget();
      if (!t) return false;
      DragOp(Install<Glisser>(), t->second, t->second + BasicPoint(U(-2, 2), U(-2, 2)));
      return true;
    };
    ops["turn"] = [this] {
      const auto t = AnyTarget();
      if (!t) return false;
      DragOp(Install<Tourner>(), t->second, t->second + BasicPoint(U(-1, 1), U(-1, 1)));
      return true;
    };
    return ops;
  }
  // A similarity, a displacement or a homothety defined as the pupil
  // would: a quadrilateral of the document picked whole (a trapezoid for a
  // homothety), or four clicks on its points, the third now and then the
  // first or the second again.
  void DefineWithFixedPoint() {
    const std::int64_t kind =
        Any(std::vector<std::int64_t>{Transformation::Similarity, Transformation::Displacement, Transformation::Homothety});
    auto made = std::make_unique<TransfoConstruction>();
    made->Constructor(kind);
    TransfoConstruction& op = Own(std::move(made));
    const ShapeKind whole = kind == Transformation::Homothety ? ShapeKind::Trap : ShapeKind::Polygon;
    const auto quad = Target(ShapesWhere([&](Shape* s) { return !s->Hidden && s->npts == 4 && s->IsKindOf(whole); }));
    if (quad && Chance(0.5)) {
      Click(op, quad->second);
      return;
    }
    std::vector<Point*> points;
    for (Point* p : dragfig::Points(Doc()))
      if (!p->deleted && !p->Hidden && InView(p->Bpt)) points.push_back(p);
    if (points.size() < 4) return;
    std::shuffle(points.begin(), points.end(), random);
    std::vector<Point*> picks{points[0], points[1], points[2], points[3]};
    if (kind == Transformation::Homothety || Chance(0.3)) picks[2] = kind == Transformation::Homothety || Chance(0.5) ? picks[0] : picks[1];
    for (Point* p : picks) Click(op, p->Bpt);
    // A definition that did not end is given up, as the framework ends it.
    if (op.CurrentItemToSet != 1) op.EndOperation();
  }

  // The motions, which a run takes only when asked.
  static bool Motion(const std::string& name) { return name == "drag" || name == "slide" || name == "turn"; }
  bool motions = false;

  void Select(const std::vector<Shape*>& shapes) {
    L().unselectAll();
    for (Shape* s : shapes) L().selectObject(s);
  }

  // --- The checks

  // The text of text opened as a document beside the one under test and
  // saved again; empty when the open refuses it, the reason in why.
  std::string Reread(const std::string& text, std::string& why) {
    const auto file = testworld::DocumentsFolder() / "sequence-step.fkw";
    std::ofstream(file, std::ios::binary) << text;
    const Outside keep(&Doc());
    WindContent again;
    Globals::CurrentContent = &again;
    std::string out;
    {
      Ouvrir op{FolderItem(file)};
      if (!op.Opened) why = op.Refusal + ": " + op.Reason;
      else out = Text(again);
    }
    again.CurrentOperation = nullptr;
    return out;
  }

  // The steps of one sequence: their names, for the examples.
  std::vector<std::string> done;
  std::string Sequence(std::uint32_t seed) const {
    std::string out = "seed " + std::to_string(seed) + ":";
    for (const std::string& d : done) out += " " + d + ",";
    if (!done.empty()) out.pop_back();
    return out;
  }

  // The relations found broken, each kind once a sequence: a relation
  // broken stays broken.
  std::set<std::string> brokenKinds;
  void Report(const std::vector<dragfig::Break>& broken, const std::string& when, const std::string& operation,
              std::uint32_t seed, Counts& c, bool tell) {
    for (const dragfig::Break& k : broken) {
      if (tell) std::cout << "  broken " << when << ": " << k.kind << " of " << k.id << " by " << k.by << "\n";
      if (!brokenKinds.insert(k.kind).second) continue;
      c.Found("relation broken " + when + ": " + k.kind, operation, done.size(),
              Sequence(seed) + " (shape " + std::to_string(k.id) + " by " + std::to_string(k.by) + ")");
    }
  }

  // The last text opened in the window, and a few drags of its points with
  // the mouse: every relation after every step.
  void DragAfterReopen(const std::string& text, std::uint32_t seed, Counts& c, bool tell) {
    const auto file = testworld::DocumentsFolder() / "sequence-last.fkw";
    std::ofstream(file, std::ios::binary) << text;
    AppWindow& window = AppWindow::Get();
    Drop();
    window.NewContent();
    if (!window.OpenFile(FolderItem(file))) {
      c.Found("the last text does not open", "open", done.size(), Sequence(seed));
      return;
    }
    WindContent& doc = *window.Content();
    can->BackgroundPicture.reset();
    const std::vector<dragfig::Break> opened = dragfig::Broken(doc);
    Report(opened, "as opened", "open", seed, c, tell);
    if (!opened.empty()) return;
    window.Modif_Action();
    auto* op = dynamic_cast<Modifier*>(doc.CurrentOperation);
    if (!op) return;
    for (int drag = 0; drag < 2; ++drag) {
      std::vector<Point*> takeable;
      for (Point* p : dragfig::Points(doc)) {
        const testmouse::Pixel at = testmouse::At(*can, p->Bpt);
        if (at.x <= 10 || at.y <= 10 || at.x >= 790 || at.y >= 590 || !op->choixvalid(p)) continue;
        if (doc.TheObjects.FindPoint(p->Bpt)->GetPosition(p) != -1) takeable.push_back(p);
      }
      if (takeable.empty()) break;
      Point* aimed = Any(takeable);
      testmouse::Pixel at = testmouse::At(*can, aimed->Bpt);
      can->Event_MouseMove(2, 2);
      can->Event_MouseMove(at.x, at.y);
      can->BackgroundPicture.reset();
      can->Event_MouseDown(at.x, at.y);
      if (!op->pointmobile) {
        can->Event_MouseUp(at.x, at.y);
        continue;
      }
      const double heading = U(0, 2 * std::numbers::pi);
      for (int step = 0; step < 4; ++step) {
        const double a = heading + U(-0.7, 0.7), px = U(4, 10);
        at = {at.x + static_cast<int>(std::lround(px * std::cos(a))), at.y + static_cast<int>(std::lround(px * std::sin(a)))};
        can->BackgroundPicture.reset();
        can->Event_MouseDrag(at.x, at.y);
        ++c.dragSteps;
        if (op->stepRefused) ++c.dragsRefused;
        Report(dragfig::Broken(doc), "by a drag", "drag", seed, c, tell);
      }
      can->Event_MouseUp(at.x, at.y);
    }
    doc.CurrentOperation = nullptr;
  }

  // One sequence: the start, then the steps with their checks, the walk
  // back and forth through the history, the drags after a reopen.
  void Run(std::uint32_t seed, int steps, Counts& c, bool tell) {
    random.seed(seed);
    done.clear();
    brokenKinds.clear();
    ++c.sequences;
    std::string why;
    if (!Start(seed, why)) {
      c.Found("the start", "start", 0, "seed " + std::to_string(seed) + ": " + why);
      return;
    }
    ++c.opened;
    Report(dragfig::Broken(Doc()), "as built", "start", seed, c, tell);
    App->r->Seed(seed);
    const std::map<std::string, std::function<bool()>> ops = Operations();
    std::vector<std::string> names;
    for (const auto& [name, op] : ops)
      if (motions || !Motion(name)) names.push_back(name);
    std::vector<std::string> texts{Text(Doc())};
    const std::int64_t base = Doc().TotalOperation;
    std::size_t messages = Headless().Messages().size();
    const auto tellPlans = [&] {
      if (!tell || !std::getenv("ANIMVORLAS_SEQUENCE_PLANS")) return;
      for (std::int64_t id : Doc().plans) std::cout << " " << id;
      std::cout << "\n";
    };
    // A fault ends the sequence: what follows it would count it again.
    auto fault = [&](const std::string& kind, const std::string& operation, const std::string& detail = "") {
      c.Found(kind, operation, done.size(), Sequence(seed) + detail);
      if (tell) std::cout << "  fault: " << kind << detail << "\n";
      if (tell && std::getenv("ANIMVORLAS_SEQUENCE_TEXTS")) std::cout << texts.back() << "\n" << Text(Doc()) << "\n";
      if (tell && std::getenv("ANIMVORLAS_SEQUENCE_RECORDS") && Doc().Oplist) std::cout << Doc().Oplist->ToString() << "\n";
    };
    for (int step = 0; step < steps; ++step) {
      const std::string name = Any(names);
      ++c.tried[name];
      const std::string before = texts.back();
      const std::int64_t records = Doc().TotalOperation;
      bool offered = false;
      try {
        offered = ops.at(name)();
      } catch (const std::exception& e) {
        Drop();
        done.push_back(name);
        fault("an operation raised", name, std::string(": ") + e.what());
        return;
      }
      Drop();
      const std::int64_t made = Doc().TotalOperation - records;
      const std::string after = Text(Doc());
      if (Headless().Messages().size() != messages) {
        done.push_back(name);
        fault("a message", name, ": " + Headless().Messages().back());
        return;
      }
      if (made == 0) {
        ++c.unrecorded;
        if (after != before) {
          done.push_back(name);
          fault("a change no record covers", name, ": " + savedtext::FirstDifference(after, before));
          return;
        }
        if (tell) std::cout << name << (offered ? ": nothing recorded\n" : ": nothing offered\n");
        continue;
      }
      done.push_back(name);
      ++c.recorded;
      ++c.done[name];
      if (tell) std::cout << name << ": " << made << " step(s) recorded\n";
      tellPlans();
      // The step keeps every relation it found kept.
      Report(dragfig::Broken(Doc()), "by a step", name, seed, c, tell);
      // The step's records undone, or redone, one by one.
      const auto walk = [&](bool undo) {
        for (std::int64_t k = 0; k < made; ++k) {
          if (undo)
            Doc().UndoLastOperation();
          else
            Doc().RedoLastOperation();
          if (tell)
            std::cout << (undo ? "  undo " : "  redo ") << k << ": " << Headless().Messages().size() - messages
                      << " messages\n";
          tellPlans();
        }
      };
      std::string refusal;
      const std::string again = Reread(after, refusal);
      if (again.empty()) {
        fault("the saved text does not open", name, ": " + refusal);
        return;
      }
      if (again != after) {
        fault("unequal round trip", name, ": " + savedtext::FirstDifference(again, after));
        return;
      }
      walk(true);
      if (const std::string undone = Text(Doc()); undone != before) {
        fault("undo differs", name, ": " + savedtext::FirstDifference(undone, before));
        return;
      }
      walk(false);
      if (const std::string redone = Text(Doc()); redone != after) {
        fault("redo differs", name, ": " + savedtext::FirstDifference(redone, after));
        return;
      }
      if (Headless().Messages().size() != messages) {
        fault("a message", name, ": " + Headless().Messages().back());
        return;
      }
      texts.push_back(after);
    }
    // Back to the start, then forth to the end.
    const std::int64_t total = Doc().TotalOperation - base;
    std::vector<std::string> walked;
    for (std::int64_t k = 0; k < total; ++k) Doc().UndoLastOperation();
    if (const std::string start = Text(Doc()); start != texts.front()) {
      fault("undo to the start differs", "history", ": " + savedtext::FirstDifference(start, texts.front()));
      return;
    }
    for (std::int64_t k = 0; k < total; ++k) Doc().RedoLastOperation();
    if (const std::string end = Text(Doc()); end != texts.back()) {
      fault("redo to the end differs", "history", ": " + savedtext::FirstDifference(end, texts.back()));
      return;
    }
    messages = Headless().Messages().size();
    DragAfterReopen(texts.back(), seed, c, tell);
    if (Headless().Messages().size() != messages) fault("a message", "drag", ": " + Headless().Messages().back());
  }

  std::unique_ptr<Operation> owned;
};

TEST_F(OperationSequences, EveryStepReadsBackAndIsUndoneAndRedoneToItsTexts) {
  Globals::Config->Trace = false;
  const int one = FromEnvironment("ANIMVORLAS_SEQUENCE_SEED", -1);
  const int sequences = one >= 0 ? 1 : FromEnvironment("ANIMVORLAS_SEQUENCES", 30);
  const int steps = FromEnvironment("ANIMVORLAS_SEQUENCE_STEPS", 10);
  const int first = FromEnvironment("ANIMVORLAS_SEQUENCE_FIRST", 1);
  motions = FromEnvironment("ANIMVORLAS_SEQUENCE_MOTIONS", 0) == 1;
  Counts c;
  for (int k = 0; k < sequences; ++k) {
    const auto seed = static_cast<std::uint32_t>(one >= 0 ? one : first + k);
    // The seed of a run that stops short.
    if (std::getenv("ANIMVORLAS_SEQUENCE_PROGRESS")) std::cerr << "seed " << seed << std::endl;
    Run(seed, steps, c, one >= 0);
  }
  std::ostringstream by;
  for (const auto& [name, n] : c.tried) by << " " << name << " " << (c.done.count(name) ? c.done.at(name) : 0) << "/" << n << ";";
  std::ostringstream kinds;
  for (const auto& [kind, n] : c.faults) {
    kinds << " " << kind << " " << n << " (";
    for (const auto& [op, k] : c.faultsByOperation.at(kind)) kinds << op << " " << k << ", ";
    kinds.seekp(-2, std::ios_base::cur);
    kinds << ");";
  }
  std::cout << "operation sequences: " << c.sequences << " sequences of " << steps << " steps, " << c.opened
            << " opened, " << c.recorded << " steps recorded, " << c.unrecorded << " recorded nothing, "
            << c.dragSteps << " drag steps after a reopen (" << c.dragsRefused << " refused), " << c.Faults()
            << " faults\n  recorded/tried by operation:" << by.str() << "\n  faults by kind:" << kinds.str() << std::endl;
  for (const auto& [kind, some] : c.examples)
    for (const Counts::Example& e : some) std::cout << "  " << kind << " after " << e.steps << " steps: " << e.what << "\n";
  EXPECT_EQ(c.Faults(), 0);
  EXPECT_GT(c.recorded, c.sequences);
}

// Sequences the long runs found, each undone to its texts since its mend:
// a merge's undo working out again the places of points put back on
// shapes (1272: ungroup, merge, merge; 230), dropping a point's hold on a
// polygon's side (487), and leaving a macro's finals where the replay from
// the moved initial point put them (2589: one merge), or a copy built from
// the absorbed point where its source's return put it (2716); a prolong's
// undo dropping the hold too (2778); a merge's undo and redo working out
// again the places of what follows the survivor further than the shapes
// built on either point (665: a copy of a macro's final; 390); a copy of a
// macro's final that the start put off its macro's crossing, left behind
// when the first drag placed that final again (253); a rigid copy whose
// source a definition's undo read again, left on the source taken out, so
// that the rigid step's undo missed the source read (4921); a merge leaving
// behind what stands on the shapes the survivor moves: the copy of the
// fixed point of a map its quadrilateral supports (2600), a point on a
// line its macro built (557), the image by a map on its macro's final
// point (2877), and its undo giving a quadrilateral back a turn the move
// changed (4802); a deletion's undo reading back a map's support as a new
// shape while an image outside the figures read still named its old map
// (3887); a definition's undo leaving a macro's finals off the initial
// point it read back (2045); a point merged with the image of its image,
// given that image's record, built from itself (1153); an undo reading a
// segment back while a parallel or perpendicular to it, in a figure of its
// own, kept naming the segment taken out (205: its vertex marks written
// apart; 1144); a macro's initial point put on a quadrilateral whose
// vertex is that macro's final, which the replay moved off the point
// (9049); merges where the survivor goes to the absorbed point and not
// the other way round (a segment's end, the midpoint ending an arc: 4750)
// or stays (the survivor's own image about an axis through it: 1912); a
// definition's undo reading back a joined figure with a point the reading
// leaves out of the list, which put the shapes after it one place further
// in the list and the drawing order (14432, 14750: a fixed point's step);
// a merge's undo working out again the place of a point on a triangle's
// side whose other vertex is a macro's final the merge moved (13773).
TEST_F(OperationSequences, FoundSequencesReadBackAndAreUndoneToTheirTexts) {
  Globals::Config->Trace = false;
  for (const std::uint32_t seed : {1272u, 230u, 487u, 2589u, 2716u, 2778u, 665u, 390u, 253u, 4921u, 2600u, 557u,
                                   2877u, 4802u, 3887u, 2045u, 1153u, 205u, 1144u, 9049u, 4750u, 1912u, 7749u, 9564u,
                                   10379u, 14432u, 14750u, 13773u}) {
    Counts c;
    Run(seed, 20, c, false);
    EXPECT_EQ(c.Faults(), 0) << "seed " << seed;
    EXPECT_GT(c.recorded, 0) << "seed " << seed;
    for (const auto& [kind, some] : c.examples)
      for (const Counts::Example& e : some) ADD_FAILURE() << kind << ": " << e.what;
  }
}

// Sequences with drags, slides and turns the long runs found, each undone
// and redone to its texts since its mend: a turn leaving a perpendicular
// behind, its link to its line's figure cut by the undo of a prolongation
// (39) or the redo of a paste (211); a label slid and no record to give its
// place back (63, 80); an undo working out again a point's place on its
// side (35: a slide) or a point's coordinates on a circle and a line (1: a
// turn); a redo replaying the motion a last digit off (54: a slide, 24: a
// turn); an undo leaving the maps of the copies of the moved shapes as the
// motion changed them (6), also of a copy of a line built on a moved
// quadrilateral (41), or a label's offset the turn changed (50); an undo
// replaying a macro built on the slid point, which left its steps'
// positions and placed its final a last digit off (29, 253: a turn).
TEST_F(OperationSequences, FoundMotionSequencesReadBackAndAreUndoneToTheirTexts) {
  Globals::Config->Trace = false;
  motions = true;
  for (const std::uint32_t seed : {39u, 211u, 63u, 80u, 35u, 1u, 54u, 24u, 6u, 41u, 50u, 29u, 253u, 176u, 145u}) {
    Counts c;
    Run(seed, 20, c, false);
    EXPECT_EQ(c.Faults(), 0) << "seed " << seed;
    EXPECT_GT(c.done["drag"] + c.done["slide"] + c.done["turn"], 0) << "seed " << seed;
    for (const auto& [kind, some] : c.examples)
      for (const Counts::Example& e : some) ADD_FAILURE() << kind << ": " << e.what;
  }
}

}  // namespace
