// The history: the operations of its records, its files, undo and redo.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Application.h"
#include "document/DocumentFixtures.h"
#include "document/OperationFactory.h"
#include "macros/MacrosList.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "operations/AppliquerTsf.h"
#include "operations/FixPConstruction.h"
#include "operations/HideTsf.h"
#include "operations/TransfoConstruction.h"
#include "operations/ChangePosition.h"
#include "operations/Coller.h"
#include "operations/ColorChange.h"
#include "operations/Conditionner.h"
#include "operations/Copier.h"
#include "operations/CreateGrid.h"
#include "operations/Decouper.h"
#include "operations/Delete.h"
#include "operations/Delier.h"
#include "operations/Duplicate.h"
#include "operations/Epaisseur.h"
#include "operations/Flecher.h"
#include "operations/GCConstruction.h"
#include "operations/Glisser.h"
#include "operations/Hide.h"
#include "operations/Identifier.h"
#include "operations/Lier.h"
#include "operations/Modifier.h"
#include "operations/Redimensionner.h"
#include "operations/Tourner.h"
#include "operations/OperationCodes.h"
#include "operations/Ouvrir.h"
#include "operations/Pointer.h"
#include "operations/Prolonger.h"
#include "operations/Retourner.h"
#include "operations/Rigidifier.h"
#include "operations/Selectionner.h"
#include "operations/Tracer.h"
#include "operations/TransparencyChange.h"
#include "operations/Unit.h"
#include "platform/NumberText.h"
#include "platform/Timer.h"

namespace {

namespace fs = std::filesystem;

// Checks how the document turns the records of its history into operations, where it keeps that
// history on disk, and how undo and redo walk through it. Records are written as XML text: Record
// loads one into a document supplied by the caller and returns the root, which CreerOperation
// turns into an operation through OperationFactory. The undo tests register a logging class in the
// factory, load a made-up history and compare the log, the position CurrentOp and the Undone
// marks. Factory registrations and the timer in Globals::dret outlive a test, so the fixtures that
// change them put them back in TearDown.
XmlElement Record(XmlDocument& holder, const std::string& text) {
  EXPECT_TRUE(holder.LoadXml(text).Ok()) << text;
  return holder.DocumentElement();
}

// --- The operation factory

class OperationFactoryTest : public DocumentWorld {
protected:
  // Reset brings back the classes of the built-in table, so a class registered by one test does
  // not reach the next.
  void TearDown() override {
    OperationFactory::Reset();
    DocumentWorld::TearDown();
  }
  // Splices opid into the record unescaped, so it must be plain attribute text. The result is null
  // when the code gives no operation.
  Operation* Made(const std::string& opid) {
    XmlDocument x;
    return doc->CreerOperation(Record(x, "<Rec OpId=\"" + opid + "\"><Op/></Rec>"));
  }
};

TEST_F(OperationFactoryTest, EveryRowOfTheTable) {
  OperationFactory::Reset();
  // The loop starts below -1, the code of Ouvrir, and codes without a class fall into the default
  // case. A class added to the factory for another code up to 50 fails here until it gets its own
  // case.
  for (std::int64_t code = -3; code <= 50; ++code) {
    Operation* op = Made(std::to_string(code));
    SCOPED_TRACE(code);
    switch (code) {
      case OperationCode::Ouvrir: EXPECT_NE(dynamic_cast<Ouvrir*>(op), nullptr); break;
      case OperationCode::Retourner: EXPECT_NE(dynamic_cast<Retourner*>(op), nullptr); break;
      case OperationCode::Duplicate: EXPECT_NE(dynamic_cast<Duplicate*>(op), nullptr); break;
      case OperationCode::Decouper: EXPECT_NE(dynamic_cast<Decouper*>(op), nullptr); break;
      case OperationCode::Modifier: EXPECT_NE(dynamic_cast<Modifier*>(op), nullptr); break;
      case OperationCode::Glisser: EXPECT_NE(dynamic_cast<Glisser*>(op), nullptr); break;
      case OperationCode::Redimensionner: EXPECT_NE(dynamic_cast<Redimensionner*>(op), nullptr); break;
      case OperationCode::Tourner: EXPECT_NE(dynamic_cast<Tourner*>(op), nullptr); break;
      case OperationCode::Prolonger: EXPECT_NE(dynamic_cast<Prolonger*>(op), nullptr); break;
      case OperationCode::Identifier: EXPECT_NE(dynamic_cast<Identifier*>(op), nullptr); break;
      case OperationCode::Conditionner: EXPECT_NE(dynamic_cast<Conditionner*>(op), nullptr); break;
      case OperationCode::GCConstruction: EXPECT_NE(dynamic_cast<GCConstruction*>(op), nullptr); break;
      case OperationCode::Selectionner: EXPECT_NE(dynamic_cast<Selectionner*>(op), nullptr); break;
      case OperationCode::ChangePosition: EXPECT_NE(dynamic_cast<ChangePosition*>(op), nullptr); break;
      case OperationCode::CreateGrid: EXPECT_NE(dynamic_cast<CreateGrid*>(op), nullptr); break;
      case OperationCode::Lier: EXPECT_NE(dynamic_cast<Lier*>(op), nullptr); break;
      case OperationCode::Copier: EXPECT_NE(dynamic_cast<Copier*>(op), nullptr); break;
      case OperationCode::Coller: EXPECT_NE(dynamic_cast<Coller*>(op), nullptr); break;
      case OperationCode::Delete: EXPECT_NE(dynamic_cast<Delete*>(op), nullptr); break;
      case OperationCode::Delier: EXPECT_NE(dynamic_cast<Delier*>(op), nullptr); break;
      case OperationCode::ColorChange: EXPECT_NE(dynamic_cast<ColorChange*>(op), nullptr); break;
      case OperationCode::TransparencyChange: EXPECT_NE(dynamic_cast<TransparencyChange*>(op), nullptr); break;
      case OperationCode::Epaisseur: EXPECT_NE(dynamic_cast<Epaisseur*>(op), nullptr); break;
      case OperationCode::Hide: EXPECT_NE(dynamic_cast<Hide*>(op), nullptr); break;
      case OperationCode::Rigidifier: EXPECT_NE(dynamic_cast<Rigidifier*>(op), nullptr); break;
      case OperationCode::Tracer: EXPECT_NE(dynamic_cast<Tracer*>(op), nullptr); break;
      case OperationCode::Pointer: EXPECT_NE(dynamic_cast<Pointer*>(op), nullptr); break;
      case OperationCode::Flecher: EXPECT_NE(dynamic_cast<Flecher*>(op), nullptr); break;
      case OperationCode::Unit: EXPECT_NE(dynamic_cast<Unit*>(op), nullptr); break;
      case OperationCode::TransfoConstruction: EXPECT_NE(dynamic_cast<TransfoConstruction*>(op), nullptr); break;
      case OperationCode::AppliquerTsf: EXPECT_NE(dynamic_cast<AppliquerTsf*>(op), nullptr); break;
      case OperationCode::FixPConstruction: EXPECT_NE(dynamic_cast<FixPConstruction*>(op), nullptr); break;
      case OperationCode::HideTsf: EXPECT_NE(dynamic_cast<HideTsf*>(op), nullptr); break;
      // The continue belongs to the for loop, so a code without a class skips the checks below,
      // which need an operation.
      default: EXPECT_EQ(op, nullptr); continue;
    }
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->OpId, code);
    EXPECT_TRUE(op->Finished);
  }
  // The codes of operations still to come name their class in the table.
  for (std::int64_t code : {4, 29, 44}) EXPECT_TRUE(OperationFactory::ClassOf(code)) << code;
  // 43 is listed although records use it: a macro step yields no operation, and CreerOperation
  // looks for its macro instead.
  for (std::int64_t code : {0, 1, 2, 8, 9, 26, 27, 31, 34, 42, 43, 45, 46, -2})
    EXPECT_FALSE(OperationFactory::ClassOf(code)) << code;
}

// A replayed selection record acts on the document's shapes without first
// dropping the selection the user has.
TEST_F(OperationFactoryTest, AReplayedSelectionTogglesTheShapesItsRecordNames) {
  Point* p = doc->TheObjects.make<Point>(BasicPoint(1, 0));
  Point* q = doc->TheObjects.make<Point>(BasicPoint(2, 0));
  doc->TheObjects.AddObject(p);
  doc->TheObjects.AddObject(q);
  // Only q is selected and the record names only p, so a toggle of p can be told from a change to
  // the whole selection.
  doc->TheObjects.selectObject(q);
  XmlDocument x;
  XmlElement record = Record(x, "<Rec OpId=\"4\"><Form Id=\"" + std::to_string(p->id) + "\"/></Rec>");
  Operation* op = doc->CreerOperation(record);
  ASSERT_NE(dynamic_cast<Selectionner*>(op), nullptr);
  EXPECT_TRUE(q->selected);
  // Undo comes first, on an unselected p, and selects it; redo then deselects it. Both flip the
  // state they find rather than set a fixed one.
  op->UndoOperation(record);
  EXPECT_TRUE(p->selected);
  op->RedoOperation(record);
  EXPECT_FALSE(p->selected);
  EXPECT_TRUE(q->selected);
}

TEST_F(OperationFactoryTest, CodesAreCutTowardZero) {
  // 21.9 becomes 21, where rounding would give 22. Further down, -1.5 becomes -1, the code of
  // Ouvrir, where rounding down would give -2, which has no class.
  EXPECT_NE(dynamic_cast<Modifier*>(Made("21.9")), nullptr);
  // Cleared first, so that the check below proves that making the Ouvrir operation also makes it
  // the current one.
  doc->CurrentOperation = nullptr;
  Operation* open = Made("-1.5");
  EXPECT_NE(dynamic_cast<Ouvrir*>(open), nullptr);
  EXPECT_EQ(doc->CurrentOperation, open);
  XmlDocument x;
  EXPECT_EQ(doc->CreerOperation(Record(x, "<Rec/>")), nullptr);
  EXPECT_EQ(Made("vingt"), nullptr);
  EXPECT_NE(Made("21"), Made("21"));
}

TEST_F(OperationFactoryTest, AClassRegisteredLaterIsBuiltFromItsCode) {
  // This local type hides the included Unit, so the dynamic_cast below succeeds only for an object
  // made by the registered function.
  struct Unit : Operation {
    std::int64_t type = -1;
  };
  // The key is the class name the table gives for code 41, not the code itself. The function
  // receives the whole record and has to find the operation's element in it.
  OperationFactory::Register("Unit", [](const XmlElement& record) -> std::unique_ptr<Operation> {
    auto u = std::make_unique<Unit>();
    for (std::int64_t i = 0; i < record.ChildCount(); ++i)
      if (record.Child(i).Type() == XmlNodeType::Element) {
        u->type = static_cast<std::int64_t>(Val(record.Child(i).GetAttribute("Type")));
        break;
      }
    return u;
  });
  XmlDocument x;
  auto* u = dynamic_cast<Unit*>(doc->CreerOperation(Record(x, "<Rec OpId=\"41\"><Unit Type=\"3\"/></Rec>")));
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->type, 3);
  // The registered function sets only the type; the code is filled in after it returns.
  EXPECT_EQ(u->OpId, 41);
}

TEST_F(OperationFactoryTest, MacroStepMakesItsMacroKnown) {
  auto step = [&](const std::string& name) {
    XmlDocument x;
    return doc->CreerOperation(Record(x, "<Rec OpId=\"43\"><Step Name=\"" + name + "\"/></Rec>"));
  };
  XmlDocument m;
  ASSERT_TRUE(m.LoadXml("<Histo Name=\"Milieu\"/>").Ok());
  App->TheMacros->AddMac(std::make_unique<Macro>(m));
  // Milieu is found under the name milieu, so the lookup ignores case. A step returns null even
  // when its macro is known, so only the messages tell success from failure.
  EXPECT_EQ(step("milieu"), nullptr);
  EXPECT_TRUE(Headless().Messages().empty());

  // No macro folder: the macro cannot be found.
  EXPECT_EQ(step("Bissectrice"), nullptr);
  EXPECT_EQ(Headless().Messages(), std::vector<std::string>{"Macro Bissectrice.xmkw introuvable"});
  EXPECT_EQ(App->TheMacros->count(), 1);

  // From the macro folder; a name never leads out of it.
  const fs::path folder = testworld::DocumentsFolder() / "Macros";
  fs::create_directories(folder);
  App->MacFolder = FolderItem(folder);
  { std::ofstream(folder / "Bissectrice.xmkw") << "<Histo Name=\"Bissectrice\"/>"; }
  { std::ofstream(testworld::DocumentsFolder() / "Dehors.xmkw") << "<Histo Name=\"Dehors\"/>"; }
  { std::ofstream(folder / "Casse.xmkw") << "<Histo"; }
  // Drops the message of the failed search above, so that the last comparison sees only those of
  // the three steps that follow.
  Headless().ClearRecords();
  EXPECT_EQ(step("Bissectrice"), nullptr);
  EXPECT_NE(App->TheMacros->GetMacro("Bissectrice"), nullptr);
  // Dehors.xmkw does exist one level above the macro folder, so this step would find it if the
  // name were simply joined to the path.
  EXPECT_EQ(step("../Dehors"), nullptr);
  // A file that is there but does not parse is reported in the same words as a missing one.
  EXPECT_EQ(step("Casse"), nullptr);
  EXPECT_EQ(Headless().Messages(),
            (std::vector<std::string>{"Macro ../Dehors.xmkw introuvable", "Macro Casse.xmkw introuvable"}));
  EXPECT_EQ(App->TheMacros->count(), 2);
}

// --- History files

class HistoryFilesTest : public DocumentWorld {
protected:
  fs::path Day() { return testworld::DocumentsFolder() / "Tessaline" / "Historiques" / "17-12-2026"; }
  fs::path Docs() { return App->DocFolder.FsPath(); }
};

TEST_F(HistoryFilesTest, NamesOfHistoryFiles) {
  // The name is cut at its first dot, so a.b.fkw gives a.hkw. The figure's own folder plays no
  // part: the history goes into a folder for the day, which CreateHisto makes.
  doc->Currentfile = FolderItem(fs::path("/somewhere/a.b.fkw"));
  doc->CreateHisto();
  EXPECT_EQ(doc->TitreHisto, "a.hkw");
  EXPECT_EQ(doc->FiHisto.FsPath(), Docs() / "Historiques" / "17-12-2026" / "a.hkw");
  EXPECT_TRUE(fs::is_directory(Docs() / "Historiques" / "17-12-2026"));

  doc->Currentfile = FolderItem(fs::path("/somewhere/plain"));
  doc->CreateHisto();
  EXPECT_EQ(doc->TitreHisto, "plain.hkw");

  doc->Currentfile = FolderItem();
  // Without a file the name comes from the clock: the folder is 1-3-2024 and the title ends in
  // 9-5, with no zeros put in front.
  doc->now = {1, 3, 2024, 9, 5};
  doc->CreateHisto();
  EXPECT_EQ(doc->TitreHisto, "Figure-0 9-5.hkw");
  EXPECT_EQ(doc->FiHisto.Parent().Name(), "1-3-2024");
}

TEST_F(HistoryFilesTest, AnEarlierHistoryIsNeverReplaced) {
  const fs::path day = Docs() / "Historiques" / "17-12-2026";
  fs::create_directories(day);
  { std::ofstream(day / "a.hkw") << "earlier"; }
  doc->Currentfile = FolderItem(fs::path("/x/a.fkw"));
  doc->CreateHisto();
  EXPECT_EQ(doc->TitreHisto, "a 2.hkw");
  std::ifstream in(day / "a.hkw");
  std::string text;
  in >> text;
  EXPECT_EQ(text, "earlier");
}

TEST_F(HistoryFilesTest, WrittenFromTheSecondRecord) {
  doc->Currentfile = FolderItem(fs::path("/x/h.fkw"));
  doc->Oplist.emplace();
  // The list holds one Rec throughout: SaveHisto goes by TotalOperation, which the test raises by
  // hand.
  ASSERT_TRUE(doc->Oplist->LoadXml("<Historique><Histo><Entete/><Rec OpId=\"21\"/></Histo></Historique>").Ok());
  doc->SaveHisto();  // none recorded
  EXPECT_TRUE(doc->FiHisto.IsNull());
  doc->TotalOperation = 1;
  doc->SaveHisto();
  // With one operation the file is already chosen, but nothing is on disk until the count reaches
  // two.
  ASSERT_FALSE(doc->FiHisto.IsNull());
  EXPECT_FALSE(fs::exists(doc->FiHisto.FsPath()));
  doc->TotalOperation = 2;
  doc->SaveHisto();
  XmlDocument back;
  ASSERT_TRUE(back.LoadFile(doc->FiHisto.FsPath()).Ok());
  EXPECT_EQ(back.DocumentElement().Name(), "Historique");
}

TEST_F(HistoryFilesTest, AFolderThatCannotBeMade) {
  // Its messages told by their keys.
  testworld::NoLanguage();
  { std::ofstream(Docs() / "Historiques") << "a file in the way"; }
  // One operation is enough for SaveHisto to choose a file, and so to meet the obstacle. File and
  // title both stay empty on failure.
  doc->TotalOperation = 1;
  doc->SaveHisto();
  EXPECT_TRUE(doc->FiHisto.IsNull());
  EXPECT_EQ(doc->TitreHisto, "");
  // A file where the folder should be.
  EXPECT_EQ(Headless().Messages(), std::vector<std::string>{"ErrorOnSave Nowriting"});
}

TEST_F(HistoryFilesTest, ActivityFolders) {
  std::string folder = "kept";
  // This name stands for the application folder itself and leaves the second argument untouched,
  // hence the value still being "kept".
  EXPECT_EQ(doc->Dossier("animVORLAS", folder), App->appfolder);
  EXPECT_EQ(folder, "kept");
  // Otherwise the part before the underscore names the folder, and a name without one is used
  // whole. In the last case that part is "..", which would climb out of the application folder, so
  // the result is null.
  EXPECT_EQ(doc->Dossier("Vorlas9_1", folder), App->appfolder.Child("Vorlas9"));
  EXPECT_EQ(folder, "Vorlas9");
  EXPECT_EQ(doc->Dossier("PageTitre", folder), App->appfolder.Child("PageTitre"));
  EXPECT_TRUE(doc->Dossier(".._1", folder).IsNull());
}

// --- Undo and redo

// An operation of the history that notes what it is asked to do.
struct Replay : Operation {
  // Static because the document makes these objects itself from the records. A record without N
  // leaves an entry that ends in a blank.
  static inline std::vector<std::string> log;
  // Shows when the document frees the operations it replayed. It is not reset between tests, so
  // the exact counts rely on earlier objects being gone.
  static inline int alive = 0;
  Replay() { ++alive; }
  ~Replay() override { --alive; }
  void UndoOperation(const XmlElement& r) override { log.push_back("undo " + r.GetAttribute("N")); }
  void RedoOperation(const XmlElement& r) override {
    log.push_back("redo " + r.GetAttribute("N"));
    // A timer in Globals::dret is what marks an animation as running; it need not tick for that.
    if (r.GetAttribute("Animated") == "1") Globals::dret = Platform::Current().NewTimer();
  }
};

class UndoRedoTest : public DocumentWorld {
protected:
  void SetUp() override {
    DocumentWorld::SetUp();
    Replay::log.clear();
    // Tracer is the class name of code 36, the code History writes, so those records are replayed
    // by a Replay.
    OperationFactory::Register("Tracer", [](const XmlElement&) { return std::make_unique<Replay>(); });
  }
  void TearDown() override {
    // A timer left behind would make the next test's replays look animated.
    Globals::dret = nullptr;
    OperationFactory::Reset();
    DocumentWorld::TearDown();
  }
  // Records 1 to n of the replayable class; those listed are undone.
  void History(int n, std::vector<int> undone = {}, const std::string& extra = "") {
    // Entete takes position 0, so record i is child i, and N, Mark and CurrentOp share one
    // numbering from 1.
    std::string text = "<Historique><Histo><Entete/>";
    for (int i = 1; i <= n; ++i) {
      text += "<Rec OpId=\"36\" N=\"" + std::to_string(i) + "\"";
      if (std::find(undone.begin(), undone.end(), i) != undone.end()) text += " Undone=\"1\"";
      text += "/>";
    }
    text += extra + "</Histo></Historique>";
    doc->Oplist.emplace();
    ASSERT_TRUE(doc->Oplist->LoadXml(text).Ok());
    doc->Histo = doc->Oplist->DocumentElement().Child(0).AsElement();
    // Both counters are set to n even if the last records are undone. Records passed in extra are
    // not counted, so a test that uses them moves CurrentOp itself.
    doc->TotalOperation = n;
    doc->CurrentOp = n;
  }
  // Empty means never undone, "1" undone, "0" redone, and "2" left behind by a later operation and
  // closed to redo.
  std::string Mark(int i) { return doc->Histo.Child(i).GetAttribute("Undone"); }
};

TEST_F(UndoRedoTest, NothingToUndoOrRedo) {
  doc->UndoLastOperation();
  doc->RedoLastOperation();
  EXPECT_EQ(doc->CurrentOp, 0);
  History(2);
  doc->CurrentfileUpToDate = true;
  // At position 2 of 2 there is nothing to redo, and at 0 nothing to undo. Such calls must not
  // mark the file as changed, touch a record or leave the replay flag up.
  doc->RedoLastOperation();
  doc->CurrentOp = 0;
  doc->UndoLastOperation();
  EXPECT_TRUE(Replay::log.empty());
  EXPECT_TRUE(doc->CurrentfileUpToDate);
  EXPECT_FALSE(doc->isaundoredo);
  EXPECT_EQ(Mark(1), "");
}

TEST_F(UndoRedoTest, UndoStepsOverUndoneRecords) {
  History(5, {3, 4});
  doc->CurrentfileUpToDate = true;
  doc->UndoLastOperation();
  EXPECT_EQ(Replay::log, std::vector<std::string>{"undo 5"});
  // From 5 the position passes 4 and 3, both already undone, and stops at 2, the next record undo
  // can take.
  EXPECT_EQ(doc->CurrentOp, 2);
  EXPECT_EQ(Mark(5), "1");
  EXPECT_FALSE(doc->CurrentfileUpToDate);
  EXPECT_FALSE(doc->isaundoredo);
  EXPECT_TRUE(doc->ForHisto());
}

TEST_F(UndoRedoTest, UndoThenRedoWalksBack) {
  History(5);
  doc->UndoLastOperation();
  doc->UndoLastOperation();
  EXPECT_EQ(doc->CurrentOp, 3);
  EXPECT_EQ(doc->OpToCancel().GetAttribute("N"), "3");
  doc->RedoLastOperation();
  doc->RedoLastOperation();
  doc->RedoLastOperation();  // nothing after record 5
  EXPECT_EQ(Replay::log, (std::vector<std::string>{"undo 5", "undo 4", "redo 4", "redo 5"}));
  EXPECT_EQ(doc->CurrentOp, 5);
  EXPECT_EQ(Mark(4), "0");
  EXPECT_EQ(Mark(5), "0");
  EXPECT_NE(doc->curoper, nullptr);
}

// Undo A, do B, undo B: redo brings B back, never A, which B left behind.
TEST_F(UndoRedoTest, RedoNeverTakesARecordALaterOperationLeftBehind) {
  History(1);
  doc->UndoLastOperation();
  ASSERT_EQ(doc->CurrentOp, 0);
  // b plays a new operation by the user. Its record is added as child 2, after the undone record 1
  // and not over it, so the position goes from 0 to 2.
  Replay b;
  b.OpId = 36;
  doc->RecordOperation(b);
  ASSERT_EQ(doc->CurrentOp, 2);
  doc->UndoLastOperation();
  EXPECT_EQ(doc->CurrentOp, 0);
  // From 0, redo passes over record 1 and takes record 2, whose log entries end in a blank because
  // it has no N.
  doc->RedoLastOperation();
  EXPECT_EQ(doc->CurrentOp, 2);
  EXPECT_EQ(Replay::log, (std::vector<std::string>{"undo 1", "undo ", "redo "}));
  doc->RedoLastOperation();  // nothing left to redo
  EXPECT_EQ(Replay::log.size(), 3u);
  EXPECT_EQ(Mark(1), "2");
  EXPECT_EQ(Mark(2), "0");
}

TEST_F(UndoRedoTest, AnAnimatedReplayKeepsTheFlagUntilItEnds) {
  History(1, {1});
  doc->Histo.Child(1).AsElement().SetAttribute("Animated", "1");
  // Puts the position before the undone record, so that redo has something to take.
  doc->CurrentOp = 0;
  doc->RedoLastOperation();
  EXPECT_TRUE(doc->isaundoredo);
  EXPECT_FALSE(doc->ForHisto());
  // The animation's end clears it; the next replay then ends at once.
  Globals::dret = nullptr;
  doc->isaundoredo = false;
  doc->UndoLastOperation();
  EXPECT_FALSE(doc->isaundoredo);
}

TEST_F(UndoRedoTest, RecordsWithoutReplayableOperation) {
  // An open record: the open operation becomes current and undoes nothing;
  // a record of no class is passed over.
  History(1, {}, "<Rec OpId=\"-1\" N=\"2\"/><Rec OpId=\"8\" N=\"3\"/>");
  doc->CurrentOp = 3;
  doc->UndoLastOperation();
  // Code 8 has no class, so nothing is replayed, yet the record is marked and the position moves
  // on; otherwise undo would stay stuck on it.
  EXPECT_EQ(doc->CurrentOp, 2);
  EXPECT_EQ(Mark(3), "1");
  doc->UndoLastOperation();
  EXPECT_NE(dynamic_cast<Ouvrir*>(doc->CurrentOperation), nullptr);
  EXPECT_EQ(doc->CurrentOp, 1);
  EXPECT_EQ(Mark(2), "1");
  EXPECT_TRUE(Replay::log.empty());
}

// Each undo and redo makes the operation it replays; those it is done with
// go at the next one, except the operation redone last, and any while an
// animation, which may tick on one of them, runs.
TEST_F(UndoRedoTest, ReplayedOperationsGoOnceDoneWith) {
  History(3);
  for (int round = 0; round < 10; ++round) {
    // Three undos and three redos bring the position back to 3, so each round starts alike and ten
    // rounds log 60 calls.
    for (int i = 0; i < 3; ++i) doc->UndoLastOperation();
    for (int i = 0; i < 3; ++i) doc->RedoLastOperation();
  }
  ASSERT_EQ(Replay::log.size(), 60u);
  EXPECT_EQ(Replay::alive, 2);  // the two redone last: 60 were made
  // Frees the redo of record 2, keeps that of record 3 and adds an object of its own, so the count
  // stays at 2.
  doc->UndoLastOperation();
  EXPECT_EQ(Replay::alive, 2);  // the one redone last, and this undo's

  // Redone with an animation: kept while it runs, then let go.
  doc->Histo.Child(3).AsElement().SetAttribute("Animated", "1");
  doc->RedoLastOperation();
  ASSERT_NE(Globals::dret, nullptr);
  // Only the flag is lowered: dret still holds the timer, so operations are still kept and the
  // count rises above 2.
  doc->isaundoredo = false;
  doc->UndoLastOperation();
  doc->RedoLastOperation();
  EXPECT_EQ(Replay::alive, 3);
  Globals::dret = nullptr;
  doc->isaundoredo = false;
  doc->UndoLastOperation();
  EXPECT_EQ(Replay::alive, 2);  // the one redone last, and this undo's
}

TEST_F(UndoRedoTest, RecordToCancel) {
  EXPECT_TRUE(doc->OpToCancel().IsNull());
  // Record 3 is undone, so the one to cancel is 2; asking for it does not move the position.
  History(3, {3});
  EXPECT_EQ(doc->OpToCancel().GetAttribute("N"), "2");
  EXPECT_EQ(doc->CurrentOp, 3);
  // While a macro is being created nothing is offered for cancelling, though record 2 still could
  // be.
  doc->MacroCreation = true;
  EXPECT_TRUE(doc->OpToCancel().IsNull());
  doc->MacroCreation = false;
  History(2, {1, 2});
  EXPECT_TRUE(doc->OpToCancel().IsNull());
}

}  // namespace
