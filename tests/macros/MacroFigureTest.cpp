// The test figure opened as a user opens it: the shapes the macro built
// follow its initial points, become invalid where the construction fails,
// and behave the same once saved and opened again.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <set>
#include <utility>

#include "app/AppWindow.h"
#include "app/Configuration.h"
#include "macros/InfoMac.h"
#include "macros/MacroFixtures.h"
#include "model/MacConstructionInfo.h"
#include "operations/Delete.h"
#include "operations/Modifier.h"
#include "render/CustomCanvas1.h"
#include "shapes/Droite.h"
#include "shapes/FreeCircle.h"
#include "shapes/Repere.h"
#include "support/DragStep.h"
#include "support/RoundTrip.h"
#include "support/SavedText.h"

namespace {

class MacroFigureTest : public MacroWorld {
protected:
  struct Real {
    Point *A, *B, *C, *D, *X, *P, *C2, *F;
    Droite* parallel;
  };
  // Opens text and finds the figure's shapes by the ids they were built with.
  Real OpenFigure(const std::string& text, const std::string& file = "figure.fkw") {
    auto op = Open(Write(text, file));
    EXPECT_TRUE(op->Opened) << op->Refusal << ": " << op->Reason;
    return Find();
  }
  Real Find() {
    auto pt = [this](std::int64_t id) { return dynamic_cast<Point*>(doc->TheObjects.GetShape(id)); };
    Real r{pt(ids.A), pt(ids.B), pt(ids.C), pt(ids.D), pt(ids.X), pt(ids.P), pt(ids.C2), pt(ids.F),
           dynamic_cast<Droite*>(doc->TheObjects.GetShape(ids.parallel))};
    EXPECT_TRUE(r.A && r.B && r.C && r.D && r.X && r.P && r.C2 && r.F && r.parallel);
    return r;
  }
  std::string Figure() {
    const std::string text = FigureText();
    const macrofigure::Shapes& b = built;
    ids = {b.A->id, b.B->id, b.C->id, b.D->id, b.X->id, b.P->id, b.C2->id, b.F->id, b.parallel->id};
    return text;
  }
  static void Drag(Point* p, double x, double y) {
    p->MoveTo(BasicPoint(x, y));
    p->UpdateShape();
  }
  // The crossing of the lines (a, b) and (c, d).
  static BasicPoint Crossing(BasicPoint a, BasicPoint b, BasicPoint c, BasicPoint d) {
    const BasicPoint u = b - a, v = d - c;
    const double t = (c - a).Vect(v) / u.Vect(v);
    return a + u * t;
  }
  static void Near(const BasicPoint& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
  }
  // Every final shape where the macro puts it for the current A, B, C, D.
  static void FollowsTheMacro(const Real& r) {
    const BasicPoint a = r.A->Bpt, b = r.B->Bpt, c = r.C->Bpt, d = r.D->Bpt;
    const BasicPoint x = Crossing(a, b, c, d);
    Near(r.X->Bpt, x.x, x.y);
    // The parallel through C: its second point one unit along AB.
    const BasicPoint w = (b - a) / (b - a).norme();
    Near(r.parallel->Points[0]->Bpt, c.x, c.y);
    Near(r.parallel->Points[1]->Bpt, c.x + w.x, c.y + w.y);
    // A quarter-turn from B about A.
    const BasicPoint ab = b - a;
    Near(r.P->Bpt, a.x - ab.y, a.y + ab.x);
    Near(r.C2->Bpt, c.x + ab.x, c.y + ab.y);
    Near(r.F->Bpt, b.x, b.y);
  }

  struct Ids {
    std::int64_t A, B, C, D, X, P, C2, F, parallel;
  } ids{};
};

TEST_F(MacroFigureTest, OpensWithItsMacroInTheDocumentAndTheApplication) {
  const Real r = OpenFigure(Figure());
  ASSERT_NE(App->TheMacros->GetMacro("figures"), nullptr);
  ASSERT_EQ(doc->TheMacros.count(), 1);
  EXPECT_EQ(doc->TheMacros.Shared(0), App->TheMacros->GetMacro("Figures"));
  for (Shape* s : std::initializer_list<Shape*>{r.X, r.parallel, r.P, r.C2, r.F}) {
    ASSERT_NE(s->MacConstructedby, nullptr);
    EXPECT_EQ(s->MacConstructedby->Mac, doc->TheMacros.Shared(0));
    EXPECT_EQ(s->MacConstructedby->IfMacs.size(), 14u);
  }
  // Every initial point replays the five records built on it.
  EXPECT_EQ(r.A->MacConstructedShapes().size(), 5u);
  EXPECT_EQ(r.D->MacConstructedShapes().size(), 5u);
  ASSERT_NE(r.A->ifmac, nullptr);
  EXPECT_EQ(r.A->ifmac->MacId, 1);
}

TEST_F(MacroFigureTest, DraggingInitialPointsMovesTheFinalShapes) {
  const Real r = OpenFigure(Figure());
  Drag(r.A, 0, 1);
  FollowsTheMacro(r);
  Drag(r.B, 3, -2);
  FollowsTheMacro(r);
  Drag(r.C, -2, 3);
  FollowsTheMacro(r);
  Drag(r.D, 6, 1);
  FollowsTheMacro(r);
  for (Shape* s : std::initializer_list<Shape*>{r.X, r.parallel, r.P, r.C2, r.F}) EXPECT_FALSE(s->Invalid);
  // One copy of the record was replayed; every copy holds its results.
  XmlDocument d;
  const std::string first = r.X->MacConstructedby->XMLPutInContainer(d).ToString();
  EXPECT_NE(first.find("Coords"), std::string::npos);
  for (Shape* s : std::initializer_list<Shape*>{r.parallel, r.P, r.C2, r.F})
    EXPECT_EQ(s->MacConstructedby->XMLPutInContainer(d).ToString(), first);
}

TEST_F(MacroFigureTest, ParallelLinesMakeTheirCrossingInvalidUntilDraggedBack) {
  const Real r = OpenFigure(Figure());
  Drag(r.D, 5, 2);  // CD parallel to AB
  EXPECT_TRUE(r.X->Invalid);
  // Only the crossing fails: the other finals keep their own verdicts.
  for (Shape* s : std::initializer_list<Shape*>{r.parallel, r.P, r.C2, r.F}) EXPECT_FALSE(s->Invalid);
  Drag(r.D, 3, 5);
  EXPECT_FALSE(r.X->Invalid);
  FollowsTheMacro(r);
}

TEST_F(MacroFigureTest, SavedAndReopenedBehavesTheSameAlsoInAFreshProgram) {
  const Real first = OpenFigure(Figure());
  Drag(first.A, 1, 1);
  auto x = doc->MakeXML();
  ASSERT_TRUE(x.has_value());
  const std::string saved = x->ToString();
  for (bool fresh : {false, true}) {
    SCOPED_TRACE(fresh ? "fresh program" : "same program");
    // A fresh program knows no macro but those its documents carry.
    if (fresh) App->TheMacros = std::make_unique<MacrosList>();
    const Real r = OpenFigure(saved, "saved.fkw");
    Near(r.A->Bpt, 1, 1);
    FollowsTheMacro(r);
    Drag(r.D, 7, 0);  // CD parallel to AB again
    EXPECT_TRUE(r.X->Invalid);
    Drag(r.D, 2, 6);
    EXPECT_FALSE(r.X->Invalid);
    FollowsTheMacro(r);
    ASSERT_NE(App->TheMacros->GetMacro("Figures"), nullptr);
  }
}

// One final object deleted: the others' records still name it and place
// it no more; the document saved opens as saved, the others follow the
// macro, and no new shape takes the identifier the records name.
TEST_F(MacroFigureTest, AFinalObjectDeletedLeavesADocumentThatOpensAsSaved) {
  const Real first = OpenFigure(Figure());
  auto del = Operation::Make<Delete>();
  doc->CurrentOperation = del.get();
  Operation::MouseUser = first.P->Bpt;
  del->oldp = BasicPoint(1e6, 1e6);
  del->MouseMove(first.P->Bpt);
  del->MouseDown(first.P->Bpt);
  doc->CurrentOperation = nullptr;
  ASSERT_EQ(doc->TheObjects.GetShape(ids.P), nullptr);
  auto x = doc->MakeXML();
  ASSERT_TRUE(x.has_value());
  const std::string saved = x->ToString();
  ASSERT_NE(saved.find("RF2=\"" + std::to_string(ids.P) + "\""), std::string::npos);
  auto op = Open(Write(saved, "deleted.fkw"));
  ASSERT_TRUE(op->Opened) << op->Refusal << ": " << op->Reason;
  EXPECT_EQ(doc->MakeXML()->ToString(), saved);
  Point* a = dynamic_cast<Point*>(doc->TheObjects.GetShape(ids.A));
  Point* xs = dynamic_cast<Point*>(doc->TheObjects.GetShape(ids.X));
  Point* c = dynamic_cast<Point*>(doc->TheObjects.GetShape(ids.C));
  Point* d = dynamic_cast<Point*>(doc->TheObjects.GetShape(ids.D));
  Point* b = dynamic_cast<Point*>(doc->TheObjects.GetShape(ids.B));
  ASSERT_TRUE(a && xs && b && c && d);
  Drag(a, 1, 1);
  const BasicPoint at = Crossing(a->Bpt, b->Bpt, c->Bpt, d->Bpt);
  Near(xs->Bpt, at.x, at.y);
  EXPECT_GT(Pt(9, 9)->id, ids.P);
}

TEST_F(MacroFigureTest, ASecondDocumentKeepsItsOwnMacroOfTheSameName) {
  OpenFigure(Figure());
  const std::shared_ptr<Macro> firstMacro = App->TheMacros->GetMacro("Figures");
  auto x = doc->MakeXML();
  ASSERT_TRUE(x.has_value());
  const Real r = OpenFigure(x->ToString(), "second.fkw");
  const std::shared_ptr<Macro> own = doc->TheMacros.GetMacro("Figures");
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, firstMacro);
  EXPECT_EQ(r.X->MacConstructedby->Mac, own);
  // The application's list keeps the first macro of the name.
  EXPECT_EQ(App->TheMacros->GetMacro("Figures"), firstMacro);
  EXPECT_EQ(App->TheMacros->count(), 1);
}

TEST_F(MacroFigureTest, SavingWritesTheMacroOfEveryRecordOnce) {
  const std::string text = Figure();
  OpenFigure(text);
  auto x = doc->MakeXML();
  ASSERT_TRUE(x.has_value());
  XmlNodeList macros = x->DocumentElement().Xql("Macros");
  ASSERT_EQ(macros.Length(), 1);
  const XmlNode m = macros.Item(0);
  ASSERT_EQ(m.ChildCount(), 1);
  EXPECT_EQ(m.Child(0).GetAttribute("Name"), "Figures");
  // Written back, a record is the one read.
  const Real r = Find();
  XmlDocument d;
  XmlElement written = r.X->MacConstructedby->XMLPutInContainer(d);
  EXPECT_EQ(written.GetAttribute("NRI"), "4");
  EXPECT_EQ(written.GetAttribute("NRF"), "5");
  EXPECT_EQ(written.GetAttribute("RI3"), std::to_string(ids.D));
  EXPECT_EQ(written.FirstElement("IfMacs").ChildCount(), 14);
  // Each final shape writes back the record it was read with.
  XmlDocument before;
  ASSERT_TRUE(before.LoadXml(text).Ok());
  auto recordOf = [](const XmlDocument& d, std::int64_t id) {
    const XmlNode shapes = d.DocumentElement().Xql(XmlName("Objects")).Item(0);
    for (std::int64_t i = 0; i < shapes.ChildCount(); ++i)
      if (shapes.Child(i).GetAttribute("Id") == std::to_string(id))
        return shapes.Child(i).FirstElement("MacConstructedBy").ToString();
    return std::string();
  };
  for (std::int64_t id : {ids.X, ids.parallel, ids.P, ids.C2, ids.F}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(recordOf(*x, id).empty());
    EXPECT_EQ(recordOf(*x, id), recordOf(before, id));
  }
}

// A homothety step whose support's ends a drag brings together: the replay
// stores a null map, which the step writes as no map and reads back as
// none, which the images take for a null one; the document saves, and
// saves the same once opened again.
TEST_F(MacroFigureTest, ADegenerateTransformationStepSavesAfterADrag) {
  XmlDocument x;
  ASSERT_TRUE(x.LoadXml(Figure()).Ok());
  std::vector<XmlElement> all{x.DocumentElement()};
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (std::int64_t k = 0; k < all[i].ChildCount(); ++k)
      if (XmlElement c = all[i].Child(k).AsElement(); !c.IsNull()) all.push_back(c);
    if (all[i].Name() == "IfMac" && all[i].GetAttribute("Oper") == "17" && all[i].GetAttribute("Type") == "1")
      all[i].SetAttribute("Type", "7");
  }
  const Real r = OpenFigure(x.ToString());
  Drag(r.A, 4, 0.001);  // onto B
  std::string saved;
  for (int n = 0; n < 2; ++n) {
    SCOPED_TRACE(n);
    const auto file = testworld::DocumentsFolder() / ("dragged" + std::to_string(n) + ".fkw");
    doc->Currentfile = FolderItem(file);
    ASSERT_TRUE(doc->Save());
    EXPECT_TRUE(Headless().Messages().empty()) << Headless().Messages().front();
    const std::string text = savedtext::Undated(savedtext::FileText(file));
    if (n == 1) {
      EXPECT_EQ(text, saved);
    }
    saved = text;
    const Real again = OpenFigure(savedtext::FileText(file), "again.fkw");
    // The image has no place to go.
    EXPECT_TRUE(again.C2->Invalid);
  }
}

}  // namespace

// A drag step replays an application once, although the step updates the
// dragged point three times: what it leaves must be what replaying every
// application again from its current initial points gives, bit for bit,
// and the document written must not change under that replay.
class SharedPointDragTest : public MacroFigureTest {
protected:
  void SetUp() override {
    MacroFigureTest::SetUp();
    std::vector<macrofigure::Shapes> apps;
    auto add = [this](Shape* sh) { doc->Addshape(sh); };
    apps.push_back(macrofigure::Build(doc->TheObjects, add));
    for (int i = 1; i < 4; ++i)
      apps.push_back(macrofigure::Application(doc->TheObjects, add, 10.0 * i, &apps.front()));
    if (carried) {
      // The second application's C on a circle about the shared A: a drag
      // of A moves C in the same step, after A's own replays.
      Point* q = doc->TheObjects.make<Point>(BasicPoint(0, -3));
      Shape* k = doc->TheObjects.make<FreeCircle>(apps.front().A, q);
      k->EndConstruction();
      k->AddToFigure();
      doc->Optimize();
      apps[1].C->PutOn(k);
      apps[1].C->EndConstruction();
      doc->Optimize();
    }
    std::vector<Ids> appIds;
    for (const macrofigure::Shapes& b : apps)
      appIds.push_back({b.A->id, b.B->id, b.C->id, b.D->id, b.X->id, b.P->id, b.C2->id, b.F->id, b.parallel->id});
    auto x = doc->MakeXML();
    ASSERT_TRUE(x.has_value());
    if (unnumbered) {
      // The lines as a hand-written document may give them: no figure
      // identifier, so that the reader numbers their figures.
      const XmlNode list = x->DocumentElement().Xql(XmlName("Objects")).Item(0);
      for (std::int64_t i = 0; i < list.ChildCount(); ++i)
        if (XmlElement e = list.Child(i).AsElement(); !e.IsNull() && e.GetAttribute("Type") == "Droite") {
          e.RemoveAttribute("FigId");
          const XmlNode kids = e.FirstElement("Childs");
          for (std::int64_t k = 0; k < kids.ChildCount(); ++k) kids.Child(k).AsElement().RemoveAttribute("FigId");
        }
    }
    ASSERT_TRUE(Open(Write(macrofigure::Document(*x, apps)))->Opened);
    for (const Ids& i : appIds) {
      ids = i;
      real.push_back(Find());
    }
    // The undo of a drag finds its figures by identifier: each is held once.
    std::set<std::int64_t> figIds;
    for (std::int64_t k = 0; k < doc->TheFigs.count(); ++k)
      ASSERT_TRUE(figIds.insert(doc->TheFigs.item(k)->idfig).second) << doc->TheFigs.item(k)->idfig;
  }
  bool carried = false;
  bool unnumbered = false;
  struct State {
    std::vector<std::uint64_t> places;
    std::string document;
  };
  State Now() {
    State s;
    for (const Real& r : real)
      for (const Point* p : {r.X, r.P, r.C2, r.F, r.parallel->Points[0], r.parallel->Points[1]}) {
        s.places.push_back(std::bit_cast<std::uint64_t>(p->Bpt.x));
        s.places.push_back(std::bit_cast<std::uint64_t>(p->Bpt.y));
        s.places.push_back(p->Invalid ? 1 : 0);
      }
    auto x = doc->MakeXML();
    EXPECT_TRUE(x.has_value());
    if (x) s.document = x->ToString();
    return s;
  }
  // A taken to (-6, -6), away from the shapes built on it so that the mouse
  // picks it alone, then dragged with the tool to (-5, -7). Gives the state
  // before the tool's drag.
  State DragWithTheTool() {
    EXPECT_TRUE(testdrag::DragStep(real.front().A, {-6, -6}));
    Globals::can->Rep = dynamic_cast<Repere*>(doc->TheObjects.GetShape(0));
    // The figure as a figure page shows it, where the drag tool is offered.
    App->FileName = "Vorlas1_1";
    App->drapfkw = true;
    doc->isaundoredo = false;
    AppWindow::Get().Modif_Action();
    const State before = Now();
    Operation* tool = doc->CurrentOperation;
    EXPECT_NE(dynamic_cast<Modifier*>(tool), nullptr);
    if (!tool) return before;
    const BasicPoint from(-6, -6), to(-5, -7);
    tool->MouseMove(from);
    tool->MouseDown(from);
    for (int i = 1; i <= 10; ++i) tool->MouseDrag(from + (to - from) * (i / 10.0));
    tool->MouseUp(to);
    return before;
  }
  // Undo gives back the document before the tool's drag, redo the one after,
  // both as a full replay leaves them.
  void ExpectUndoRedoOfTheToolsDrag() {
    // The redo is replayed at once, without its animation.
    Globals::Config->Trace = false;
    const State before = DragWithTheTool();
    const State after = Now();
    ASSERT_NE(after.document, before.document);
    ASSERT_EQ(doc->CurrentOp, 1);
    doc->CurrentOperation = nullptr;
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      doc->UndoLastOperation();
      const State undone = Now();
      EXPECT_EQ(undone.places, before.places);
      EXPECT_EQ(undone.document, before.document);
      Near(real.front().A->Bpt, -6, -6);
      ExpectAsAFullReplay();
      doc->RedoLastOperation();
      const State redone = Now();
      if (carried) {
        // The redo takes A there in one step, the drag took ten: the point
        // the circle carries lands within rounding of where the drag left it.
        ASSERT_EQ(redone.places.size(), after.places.size());
        for (std::size_t k = 0; k < after.places.size(); k += 3) {
          EXPECT_NEAR(std::bit_cast<double>(redone.places[k]), std::bit_cast<double>(after.places[k]), 1e-9);
          EXPECT_NEAR(std::bit_cast<double>(redone.places[k + 1]), std::bit_cast<double>(after.places[k + 1]), 1e-9);
          EXPECT_EQ(redone.places[k + 2], after.places[k + 2]);
        }
      } else {
        EXPECT_EQ(redone.places, after.places);
        EXPECT_EQ(redone.document, after.document);
      }
      Near(real.front().A->Bpt, -5, -7);
      ExpectAsAFullReplay();
    }
  }
  void ExpectAsAFullReplay() {
    const State dragged = Now();
    for (const Real& r : real)
      for (Point* p : {r.A, r.B, r.C, r.D}) p->updateMacConstructedShapes();
    const State replayed = Now();
    EXPECT_EQ(dragged.places, replayed.places);
    EXPECT_EQ(dragged.document, replayed.document);
    for (const Real& r : real) FollowsTheMacro(r);
  }
  std::vector<Real> real;
};

TEST_F(SharedPointDragTest, ApplicationsSharingTheirInitialPointsEachFollowTheMacro) {
  // Four applications on A and B, each with its own C and D: a drag of A or
  // B replays all of them in one walk.
  ASSERT_EQ(real[0].A->MacConstructedShapes().size(), 5 * real.size());
  for (const BasicPoint& b : {BasicPoint(3, -2), BasicPoint(1, 4)}) {
    Drag(real[0].A, b.y, b.x);
    Drag(real[0].B, b.x, b.y);
    XmlDocument d;
    std::vector<std::string> records;
    for (std::size_t k = 0; k < real.size(); ++k) {
      SCOPED_TRACE("application " + std::to_string(k));
      const Real& r = real[k];
      FollowsTheMacro(r);
      // Every copy holds the results of its own application.
      const std::string first = r.X->MacConstructedby->XMLPutInContainer(d).ToString();
      for (Shape* s : std::initializer_list<Shape*>{r.parallel, r.P, r.C2, r.F})
        EXPECT_EQ(s->MacConstructedby->XMLPutInContainer(d).ToString(), first);
      EXPECT_EQ(std::find(records.begin(), records.end(), first), records.end());
      records.push_back(first);
    }
  }
}

TEST_F(SharedPointDragTest, EachDragStepLeavesWhatAFullReplayGives) {
  const Real& first = real.front();
  ASSERT_EQ(first.A->MacConstructedShapes().size(), 5 * real.size());
  // Shared A and B, and a point of one application alone, in turns.
  struct Move {
    Point* p;
    BasicPoint to;
  };
  const std::vector<Move> moves = {
      {first.A, {0.5, -1.25}}, {first.A, {0.75, -1.5}}, {first.B, {5, 1}},        {real[2].C, {-2, 23}},
      {first.A, {1, -2}},      {real[1].D, {4, 17}},    {first.B, {6.5, -0.5}}, {first.A, {1, -2}},
  };
  for (std::size_t k = 0; k < moves.size(); ++k) {
    SCOPED_TRACE("move " + std::to_string(k));
    ASSERT_TRUE(testdrag::DragStep(moves[k].p, moves[k].to));
    ExpectAsAFullReplay();
  }
}

TEST_F(SharedPointDragTest, TheDragToolsStepsOfASharedPointLeaveWhatAFullReplayGives) {
  const Real& first = real.front();
  DragWithTheTool();
  EXPECT_NEAR(first.A->Bpt.x, -5, 1e-9);
  EXPECT_NEAR(first.A->Bpt.y, -7, 1e-9);
  ExpectAsAFullReplay();
}

TEST_F(SharedPointDragTest, UndoAndRedoOfTheDragToolGiveBackTheDocumentBeforeAndAfter) {
  ExpectUndoRedoOfTheToolsDrag();
}

class CarriedInitialPointTest : public SharedPointDragTest {
protected:
  CarriedInitialPointTest() { carried = true; }
};

TEST_F(CarriedInitialPointTest, AnInitialPointTheStepMovesAfterTheSharedOneIsReplayedFrom) {
  Point* A = real.front().A;
  Point* C = real[1].C;
  ASSERT_NE(A->Fig, nullptr);
  ASSERT_EQ(A->Fig, C->Fig);
  for (const BasicPoint& to : {BasicPoint(0.5, -0.5), BasicPoint(1, 0.25), BasicPoint(-2, 1)}) {
    const BasicPoint c = C->Bpt;
    ASSERT_TRUE(testdrag::DragStep(A, to));
    // The step carried C with the circle.
    EXPECT_NE(C->Bpt.x, c.x);
    ExpectAsAFullReplay();
  }
}

TEST_F(CarriedInitialPointTest, UndoAndRedoOfTheDragToolGiveBackTheDocumentBeforeAndAfter) {
  ExpectUndoRedoOfTheToolsDrag();
}

class UnnumberedLinesTest : public SharedPointDragTest {
protected:
  UnnumberedLinesTest() { unnumbered = true; }
};

TEST_F(UnnumberedLinesTest, UndoAndRedoOfTheDragToolGiveBackTheDocumentBeforeAndAfter) {
  ExpectUndoRedoOfTheToolsDrag();
}
