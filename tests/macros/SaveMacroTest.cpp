// Recording and saving a macro: the pruned history, the sorted lists, the
// file the save dialog names, and the copy of a macro to a new file.

#include "macros/MacroFixtures.h"
#include "platform/XmlNodeList.h"
#include "support/SavedText.h"

namespace {

// Checks how a macro is written to a file and read back, with the save dialog answered by a
// script. The saving tests queue an answer or a cancel first, then call SaveFileMacro or
// CopyMacroToFile, and compare the file, the Caption, the document's Oplist and App->TheMacros
// with what is expected. SetUp provides the point p and the macro mac built on it, which most of
// these tests share. The tests of Elaguer and Trier work on macros in memory and need no dialog.
class SaveMacroTest : public MacroWorld {
protected:
  void SetUp() override {
    MacroWorld::SetUp();
    p = Pt(1, 1);
    mac = SavableMacro(*doc, *p);
  }
  // Ends with a slash, so that a test can append the bare file name.
  std::string Folder() const { return testworld::DocumentsFolder().string() + "/"; }
  Point* p = nullptr;
  std::shared_ptr<Macro> mac;
};

// The extension is added only when the chosen name has none: "Milieu" becomes Milieu.xmkw, while
// "Carre.XMKW" keeps its capitals on disk. The caption stops before the extension, in either case
// of letters, so "a.xmkw.bak" gives the caption "a" although the file keeps its full name.
TEST_F(SaveMacroTest, TheChosenNameGivesTheCaptionAndTheFile) {
  struct Case {
    const char* chosen;
    const char* caption;
    const char* file;
  };
  for (const Case& c : {Case{"Milieu", "Milieu", "Milieu.xmkw"}, Case{"Carre.XMKW", "Carre", "Carre.XMKW"},
                        Case{"a.xmkw.bak", "a", "a.xmkw.bak"}}) {
    SCOPED_TRACE(c.chosen);
    testworld::Headless().ScriptAnswer(Folder() + c.chosen);
    ASSERT_TRUE(mac->SaveFileMacro());
    EXPECT_EQ(mac->Caption, c.caption);
    EXPECT_TRUE(std::filesystem::exists(testworld::DocumentsFolder() / c.file));
  }
}

TEST_F(SaveMacroTest, ASavedMacroReadsBackAndTheHistoryStaysAsItWas) {
  mac->Expli = "Le milieu de deux points.";
  const std::string before = doc->Oplist->ToString();
  testworld::Headless().ScriptAnswer(Folder() + "Milieu");
  ASSERT_TRUE(mac->SaveFileMacro());
  // Saving prunes and rearranges what it writes, so the document's own history is compared as text
  // before and after to show that it was not touched.
  EXPECT_EQ(doc->Oplist->ToString(), before);
  const auto path = testworld::DocumentsFolder() / "Milieu.xmkw";
  const std::string first = savedtext::FileText(path);
  XmlDocument d;
  ASSERT_TRUE(d.LoadFile(path).Ok());
  const XmlElement root = d.DocumentElement();
  std::vector<std::string> names;
  for (std::int64_t i = 0; i < root.ChildCount(); ++i) names.push_back(root.Child(i).Name());
  // The whole list is compared, so the order of the children and the single Operation both matter.
  EXPECT_EQ(names, (std::vector<std::string>{"Operation", "Initial", "Final", "Interm", "Description"}));
  EXPECT_EQ(root.GetAttribute("Name"), "Milieu");
  EXPECT_FALSE(root.GetAttribute("Creation_Date").empty());
  Macro back(d);
  EXPECT_EQ(back.Caption, "Milieu");
  EXPECT_EQ(back.ObFinal, mac->ObFinal);
  EXPECT_EQ(back.Expli, mac->Expli);
  // The application knows it by its name.
  EXPECT_EQ(App->TheMacros->GetMacro("milieu"), mac);
  // Saved again, the same file.
  testworld::Headless().ScriptAnswer(Folder() + "Milieu");
  // The compared text includes Creation_Date, so the second save must write the same value there
  // as the first.
  ASSERT_TRUE(mac->SaveFileMacro());
  EXPECT_EQ(savedtext::FileText(path), first);
}

TEST_F(SaveMacroTest, TheMacroKeepsItsOwnTextAndDescription) {
  auto read = MacroOf("<H Name=\"Ancien\"><Operation OpId=\"0\"/><Final/><Description>avant</Description></H>");
  // A save is refused while ObFinal is empty, so the macro gets one final object; FaFinal and
  // FoFinal run parallel to it and need one entry each.
  read->ObFinal = {2};
  read->FaFinal = {0};
  read->FoFinal = {0};
  read->Expli = "apres";
  // The elements are kept to check that the macro still holds the same nodes, and the text to
  // check that their content did not change either.
  const XmlElement histo = read->Histo, description = read->Description;
  const std::string text = histo.ToString();
  testworld::Headless().ScriptAnswer(Folder() + "Nouveau");
  ASSERT_TRUE(read->SaveFileMacro());
  EXPECT_EQ(read->Histo, histo);
  EXPECT_EQ(read->Description, description);
  EXPECT_EQ(read->Histo.ToString(), text);
  // The file holds the document's history with the new description.
  XmlDocument d;
  ASSERT_TRUE(d.LoadFile(testworld::DocumentsFolder() / "Nouveau.xmkw").Ok());
  EXPECT_EQ(d.DocumentElement().GetAttribute("Name"), "Nouveau");
  EXPECT_EQ(d.DocumentElement().FirstElement("Description").FirstChild().Value(), "apres");
  // The Operation in the macro's own text is empty, so finding the record of p here proves that
  // the history came from the document.
  EXPECT_EQ(d.DocumentElement().FirstElement("Operation").FirstChild().AsElement().GetAttribute("Id"),
            std::to_string(p->id));
}

TEST_F(SaveMacroTest, ACancelledOrFailedSaveChangesNothingAndAFailureSaysSo) {
  const std::string before = doc->Oplist->ToString();
  testworld::Headless().ScriptCancel();
  EXPECT_FALSE(mac->SaveFileMacro());
  EXPECT_EQ(doc->Oplist->ToString(), before);
  EXPECT_EQ(App->TheMacros->count(), 0);
  for (const auto& f : std::filesystem::directory_iterator(testworld::DocumentsFolder()))
    EXPECT_NE(f.path().extension(), ".xmkw") << f.path();

  testworld::Headless().ScriptAnswer(Folder() + "nowhere/Milieu");
  // Counted beforehand, because the failed save must add exactly one message to those already
  // shown.
  const std::size_t shown = testworld::Headless().Messages().size();
  EXPECT_FALSE(mac->SaveFileMacro());
  EXPECT_EQ(testworld::Headless().Messages().size(), shown + 1);
  EXPECT_EQ(App->TheMacros->count(), 0);

  // Without final objects nothing happens, not even the dialog.
  mac->ObFinal.clear();
  testworld::Headless().ScriptAnswer(Folder() + "Milieu");
  EXPECT_FALSE(mac->SaveFileMacro());
  // The scripted answer is still waiting, which shows that the dialog was never asked.
  EXPECT_EQ(testworld::Headless().PendingAnswers(), 1u);
  EXPECT_FALSE(std::filesystem::exists(testworld::DocumentsFolder() / "Milieu.xmkw"));
}

TEST_F(SaveMacroTest, ACopyWritesTheHistoryAsItWasRead) {
  auto read = MacroOf("<H Name=\"Ancien\"><Operation OpId=\"0\"/><Initial/></H>");
  testworld::Headless().ScriptAnswer(Folder() + "Nouveau");
  ASSERT_TRUE(read->CopyMacroToFile());
  EXPECT_EQ(read->Caption, "Nouveau");
  XmlDocument d;
  ASSERT_TRUE(d.LoadFile(testworld::DocumentsFolder() / "Nouveau.xmkw").Ok());
  // Only the Caption takes the new name: the copied text keeps Name="Ancien" and its two children,
  // and the copy is not registered with the application.
  EXPECT_EQ(d.DocumentElement().GetAttribute("Name"), "Ancien");
  EXPECT_EQ(d.DocumentElement().ChildCount(), 2);
  EXPECT_EQ(App->TheMacros->count(), 0);
}

TEST_F(SaveMacroTest, PruningDropsRecordsOfShapesThatAreGone) {
  auto m = MacroOf("<H><Operation><Forme Id=\"" + std::to_string(p->id) + "\"/></Operation>text<Operation/>"
                   "<Operation>x</Operation><Operation><Forme Id=\"999\"/></Operation>"
                   "<Operation><Forme Id=\"" + std::to_string(p->id) + "\"/></Operation>"
                   "<Operation><Forme Id=\"998\"/></Operation></H>");
  // Of the seven children, the records of 999 and 998 go and five stay: four Operations and the
  // loose text. An empty Operation and one holding only text name no shape and are kept.
  m->Elaguer();
  EXPECT_EQ(m->Histo.ChildCount(), 5);
  XmlNodeList kept = m->Histo.Xql("Operation");
  ASSERT_EQ(kept.Length(), 4);
  // This record directly follows a dropped one, so it would be missed if the removal upset the
  // walk through the children.
  EXPECT_EQ(kept.Item(3).FirstChild().GetAttribute("Id"), std::to_string(p->id));
}

TEST_F(SaveMacroTest, SortingKeepsEachObjectWhole) {
  Macro m;
  m.ObInit = {5, 2, 9};
  m.FaInit = {10, 20, 30};
  m.FoInit = {1, 2, 3};
  m.ObFinal = {4, 3};
  m.FaFinal = {7, 8};
  m.FoFinal = {0, 1};
  // Trier orders by the Ob list and moves the entries of Fa and Fo along with it. In the initial
  // lists 2 comes from position 1, so its 20 and 2 move to the front with it.
  m.Trier();
  EXPECT_EQ(m.ObInit, (std::vector<std::int64_t>{2, 5, 9}));
  EXPECT_EQ(m.FaInit, (std::vector<std::int64_t>{20, 10, 30}));
  EXPECT_EQ(m.FoInit, (std::vector<std::int64_t>{2, 1, 3}));
  EXPECT_EQ(m.ObFinal, (std::vector<std::int64_t>{3, 4}));
  EXPECT_EQ(m.FaFinal, (std::vector<std::int64_t>{8, 7}));
  XmlDocument d;
  m.Expli = "Texte";
  XmlElement e = m.DescriptionToMac(d);
  EXPECT_EQ(e.Name(), "Description");
  EXPECT_EQ(e.FirstChild().Value(), "Texte");
}

}  // namespace
