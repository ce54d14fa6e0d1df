// The figure document file: its top level as written, the preferences and
// units read back, and saving with its refusals and failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "activities/Jeu.h"
#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/XmlNames.h"
#include "document/DocumentFixtures.h"
#include "macros/Macro.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "operations/Modifier.h"
#include "platform/XmlNodeList.h"
#include "render/HexGrid.h"
#include "support/SavedText.h"

namespace {

namespace fs = std::filesystem;

// Names come in the order the element holds them, so comparing the whole vector checks the order
// as well as the presence of each attribute.
std::vector<std::string> AttributeNames(const XmlElement& e) {
  std::vector<std::string> v;
  for (std::int64_t i = 0; i < e.AttributeCount(); ++i) v.push_back(e.AttributeName(i));
  return v;
}

// Direct children only, in document order; deeper levels need a call of their own.
std::vector<std::string> ChildNames(const XmlElement& e) {
  std::vector<std::string> v;
  for (std::int64_t i = 0; i < e.ChildCount(); ++i) v.push_back(e.Child(i).Name());
  return v;
}

// The root element of a text.
XmlElement Root(XmlDocument& holder, const std::string& text) {
  // The parsed document stays in the caller's holder, which must live as long as the returned
  // element is used.
  EXPECT_TRUE(holder.LoadXml(text).Ok()) << text;
  return holder.DocumentElement();
}

class DocumentFileTest : public DocumentWorld {
protected:
  // The caller owns the document through out, and the element returned belongs to it. When MakeXML
  // gives nothing, an empty element comes back, so the test fails on its comparisons instead of
  // reading an empty optional.
  XmlElement Written(std::optional<XmlDocument>& out) {
    out = doc->MakeXML();
    EXPECT_TRUE(out.has_value());
    return out ? out->DocumentElement() : XmlElement();
  }
  fs::path Folder() { return testworld::DocumentsFolder(); }
};

// --- The top level as written

TEST_F(DocumentFileTest, RootAttributesInOrder) {
  // Axes come first in every test that writes: without them as first object MakeXML gives no
  // document.
  Axes();
  Config().Langue = "Francais";
  Config().Menu = "Menu_AC";
  std::optional<XmlDocument> x;
  XmlElement root = Written(x);
  EXPECT_EQ(root.Name(), "KW");
  EXPECT_EQ(AttributeNames(root),
            (std::vector<std::string>{"Creation_Date", "Creator", "Langage", "Config", "Plans", "PrefsPolyg",
                                      "PrefsTrace", "PrefsFleches", "PrefsBiface", "Area", "NbrDec"}));
  EXPECT_EQ(root.GetAttribute("Creation_Date"), "17/12/2026");
  // The creator is the name of the folder that holds the documents folder: for /home/eve/docs it
  // would be "eve".
  EXPECT_EQ(root.GetAttribute("Creator"), Folder().parent_path().filename().string());
  EXPECT_EQ(root.GetAttribute("Langage"), "Francais");
  EXPECT_EQ(root.GetAttribute("Config"), "Menu_AC");
  EXPECT_EQ(root.GetAttribute("Plans"), "1");
  EXPECT_EQ(root.GetAttribute("NbrDec"), "2");
  EXPECT_EQ(root.GetAttribute("Area"), "0");
  EXPECT_EQ(ChildNames(root), std::vector<std::string>{"Objects"});
}

TEST_F(DocumentFileTest, OptionalRootAttributesTakeTheirPlaces) {
  Axes();
  Droite* line = Segment({0, 0}, {3, 4});
  // A black background is what makes BkCol appear; the plain document of the test before has no
  // such attribute.
  AppWindow::Get().BackColor = Color(0x000000u);
  doc->SHUL = line;
  doc->PolygFleches = true;
  doc->PolygPointes = false;
  Config().Trace = true;
  Config().stdbiface = false;
  // The fraction does not survive writing: 0.5 is saved as "1", although a file that says 0.5 is
  // read back as 0.5.
  Config().Area = 0.5;
  doc->ndec = 4;
  std::optional<XmlDocument> x;
  XmlElement root = Written(x);
  EXPECT_EQ(AttributeNames(root),
            (std::vector<std::string>{"Creation_Date", "Creator", "Langage", "Config", "Plans", "BkCol", "SHUL",
                                      "IcotUL", "PrefsPolyg", "PrefsTrace", "PrefsFleches", "PrefsBiface", "Area",
                                      "NbrDec"}));
  EXPECT_EQ(root.GetAttribute("BkCol"), "noir");
  EXPECT_EQ(root.GetAttribute("SHUL"), std::to_string(line->id));
  // A segment has no side to choose, yet IcotUL is written next to SHUL with its unset value, -1.
  EXPECT_EQ(root.GetAttribute("IcotUL"), "-1");
  EXPECT_EQ(root.GetAttribute("PrefsPolyg"), "0");
  EXPECT_EQ(root.GetAttribute("PrefsTrace"), "1");
  EXPECT_EQ(root.GetAttribute("PrefsFleches"), "1");
  EXPECT_EQ(root.GetAttribute("PrefsBiface"), "0");
  EXPECT_EQ(root.GetAttribute("Area"), "1");
  EXPECT_EQ(root.GetAttribute("NbrDec"), "4");

  // Swapping the unit of length for a unit of area shows that SHUL and IcotUL go together: once
  // SHUL is null neither is written, and SHUA stands alone.
  Polygon* g = Poly({{0, 0}, {10, 0}, {0, 10}});
  doc->SHUA = g;
  doc->SHUL = nullptr;
  XmlElement again = Written(x);
  EXPECT_TRUE(again.HasAttribute("SHUA"));
  EXPECT_FALSE(again.HasAttribute("SHUL"));
  EXPECT_FALSE(again.HasAttribute("IcotUL"));
}

TEST_F(DocumentFileTest, PreferenceNamesFollowTheDictionary) {
  Axes();
  // The translation holds a space, which an XML name cannot, so the attribute is expected with an
  // underscore in its place. PrefsFleches gets no entry below and keeps its key as name.
  Dico().Set("PrefsPolyg", "Sommets pointes");
  Dico().Set("PrefsTrace", "Trace");
  Dico().Set("Objects", "Objets");
  std::optional<XmlDocument> x;
  XmlElement root = Written(x);
  EXPECT_TRUE(root.HasAttribute("Sommets_pointes"));
  EXPECT_TRUE(root.HasAttribute("Trace"));
  EXPECT_TRUE(root.HasAttribute("PrefsFleches"));
  EXPECT_EQ(ChildNames(root), std::vector<std::string>{"Objets"});
}

TEST_F(DocumentFileTest, ChildrenOfTheRoot) {
  Repere* r = Axes();
  Point* a = Pt(1, 1);
  Point* loose = Pt(2, 2);
  // Taking the point out of the document and then adding it to the list alone leaves it without a
  // plan, which the save must write as -1 instead of failing or dropping the point.
  doc->removeobject(loose);
  list().addShape(loose);  // listed without an entry
  doc->FEFile = "fond.png";
  doc->FEAlign = "centre";
  XmlDocument macroDoc;
  ASSERT_TRUE(macroDoc.LoadXml("<Macro Name=\"m1\"><Step/></Macro>").Ok());
  doc->TheMacros.AddMac(std::make_unique<Macro>(macroDoc));
  // Selected on purpose: making the XML is expected to clear the selection, as the last check of
  // this test shows.
  a->selected = true;
  list().selectObject(a);

  std::optional<XmlDocument> x;
  XmlElement root = Written(x);
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"FondEcran", "Macros", "Objects"}));
  XmlElement fond = root.Child(0).AsElement();
  EXPECT_EQ(AttributeNames(fond), (std::vector<std::string>{"File", "Align"}));
  EXPECT_EQ(fond.GetAttribute("Align"), "centre");
  // The macro's history, then its lists of objects.
  const XmlElement written = root.Child(1).Child(0).AsElement();
  EXPECT_EQ(written.GetAttribute("Name"), "m1");
  EXPECT_EQ(ChildNames(written), (std::vector<std::string>{"Step", "Initial", "Final", "Interm"}));
  XmlElement objects = root.Child(2).AsElement();
  // Stops the test here if a shape is absent, because the lines below index the children: the
  // axes, then a, then the loose point.
  ASSERT_EQ(objects.ChildCount(), 3);
  EXPECT_EQ(objects.Child(0).GetAttribute("Id"), std::to_string(r->id));
  EXPECT_EQ(objects.Child(1).GetAttribute("Plan"), "1");
  EXPECT_EQ(objects.Child(2).GetAttribute("Plan"), "-1");
  EXPECT_EQ(loose->plan, -1);
  EXPECT_FALSE(a->selected);
}

TEST_F(DocumentFileTest, TheGridFollowsTheObjects) {
  Axes();
  // The argument comes back as PointSize, and the kind of grid as Type, 2 for this class.
  doc->TheGrid = std::make_unique<HexGrid>(3);
  std::optional<XmlDocument> x;
  XmlElement root = Written(x);
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"Objects", XmlName("ToolsGrid")}));
  XmlElement grid = root.Child(1).AsElement();
  EXPECT_EQ(grid.GetAttribute("Type"), "2");
  EXPECT_EQ(grid.GetAttribute("PointSize"), "3");
}

TEST_F(DocumentFileTest, NoAxesFirstGivesNoDocumentAndOneMessage) {
  // A point without axes is enough to be refused. The message list is compared whole, so a second
  // message would fail the test too.
  Pt(1, 1);
  EXPECT_FALSE(doc->MakeXML().has_value());
  EXPECT_EQ(Headless().Messages(), std::vector<std::string>{"Absence de repère"});
  // An empty document is refused as well, not written as an empty list of objects.
  doc->removeall();
  EXPECT_FALSE(doc->MakeXML().has_value());
}

// --- Reading the preferences and units

TEST_F(DocumentFileTest, NumberOfDecimals) {
  // Zero, an absent attribute and a text that is no number all fall back to 2. A fraction is cut,
  // not rounded: 3.9 gives 3.
  const std::vector<std::pair<std::string, std::int64_t>> cases = {
      {"NbrDec=\"0\"", 2}, {"", 2}, {"NbrDec=\"deux\"", 2}, {"NbrDec=\"3.9\"", 3}, {"NbrDec=\"5\"", 5}};
  for (const auto& [attr, expected] : cases) {
    XmlDocument x;
    doc->ChargerPrefs(Root(x, "<KW " + attr + "/>"), FolderItem());
    EXPECT_EQ(doc->ndec, expected) << attr;
  }
}

TEST_F(DocumentFileTest, FlagsAreSetByOneAlone) {
  // Only the whole part counts, and it must be exactly 1: 1.5 is cut to 1 and sets the flag, 0.5
  // is cut to 0 and does not, and 2 does not either.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"1", true}, {"1.5", true}, {"2", false}, {"0.5", false}, {"0", false}, {"oui", false}};
  for (const auto& [value, expected] : cases) {
    XmlDocument x;
    doc->ChargerPrefs(Root(x, "<KW PrefsPolyg=\"" + value + "\" PrefsTrace=\"" + value + "\" PrefsFleches=\"" +
                                  value + "\"/>"),
                      FolderItem());
    EXPECT_EQ(doc->PolygPointes, expected) << value;
    EXPECT_EQ(Config().Trace, expected) << value;
    EXPECT_EQ(doc->PolygFleches, expected) << value;
  }
  XmlDocument x;
  doc->ChargerPrefs(Root(x, "<KW/>"), FolderItem());
  EXPECT_FALSE(doc->PolygPointes);
  // False because the last case, "oui", left it so; an absent PrefsTrace changes nothing, as the
  // end of this test shows.
  EXPECT_FALSE(Config().Trace);
  EXPECT_EQ(Config().Area, 0);
  // A file that does not name the trace setting leaves it as it was.
  Config().Trace = true;
  doc->ChargerPrefs(Root(x, "<KW/>"), FolderItem());
  EXPECT_TRUE(Config().Trace);
}

TEST_F(DocumentFileTest, BlackBackgroundOnlyTurnsAWhiteWindowBlack) {
  AppWindow& w = AppWindow::Get();
  w.BackColor = Color(0xFFFFFFu);
  XmlDocument x;
  doc->ChargerPrefs(Root(x, "<KW BkCol=\"noir\"/>"), FolderItem());
  EXPECT_EQ(w.BackColor.value, 0x000000u);
  // The same file read again on a window already black: the colour must not flip back to white.
  doc->ChargerPrefs(Root(x, "<KW BkCol=\"noir\"/>"), FolderItem());
  EXPECT_EQ(w.BackColor.value, 0x000000u);
  // A file without BkCol does not restore white either, so the window keeps the colour of the
  // document before.
  doc->ChargerPrefs(Root(x, "<KW/>"), FolderItem());
  EXPECT_EQ(w.BackColor.value, 0x000000u);
}

TEST_F(DocumentFileTest, AreaModeAndBackgroundPictureNames) {
  XmlDocument x;
  Axes();
  doc->ChargerPrefs(Root(x, "<KW Area=\"0.5\"><FondEcran File=\"fond.png\"/></KW>"), FolderItem());
  EXPECT_EQ(Config().Area, 0.5);
  EXPECT_EQ(doc->FEFile, "fond.png");
  EXPECT_EQ(doc->FEAlign, "");
  EXPECT_EQ(list().count(), 0);  // emptied first
  // The read has removed the earlier axes with all other shapes, and nothing can be written
  // without new ones.
  Axes();
  std::optional<XmlDocument> out;
  XmlElement fond = Written(out).Child(0).AsElement();
  EXPECT_EQ(fond.Name(), "FondEcran");
  // Align is written even when empty, so its presence is checked apart from its value.
  EXPECT_TRUE(fond.HasAttribute("Align"));
  EXPECT_EQ(fond.GetAttribute("Align"), "");
}

TEST_F(DocumentFileTest, MacrosReadWithTheDocumentAreSavedAgain) {
  const std::string macros = "<Macros><Macro Name=\"m1\"><Step N=\"1\"/></Macro></Macros>";
  XmlDocument x;
  doc->ChargerPrefs(Root(x, "<KW>" + macros + "</KW>"), FolderItem());
  // Made after the read and not before, since ChargerPrefs empties the list of objects.
  Axes();
  std::optional<XmlDocument> out;
  XmlElement root = Written(out);
  ASSERT_EQ(ChildNames(root), (std::vector<std::string>{"Macros", "Objects"}));
  // The macros read are the document's own, written with their lists.
  ASSERT_EQ(doc->TheMacros.count(), 1);
  const XmlElement written = root.Child(0).Child(0).AsElement();
  EXPECT_EQ(written.GetAttribute("Name"), "m1");
  EXPECT_EQ(ChildNames(written), (std::vector<std::string>{"Step", "Initial", "Final", "Interm"}));
  // The step is carried through as read, attribute included; the three lists are added after it.
  EXPECT_EQ(written.Child(0).ToString(), "<Step N=\"1\"/>");
  // A document read without macros writes none.
  doc->ChargerPrefs(Root(x, "<KW/>"), FolderItem());
  Axes();
  EXPECT_EQ(ChildNames(Written(out)), std::vector<std::string>{"Objects"});
}

TEST_F(DocumentFileTest, UnitsOfLengthAndArea) {
  Axes();
  Droite* line = Segment({0, 0}, {3, 4});
  Polygon* g = Poly({{0, 0}, {6, 0}, {0, 8}});
  Point* p = Pt(1, 1);
  // Resets the units before each read, so that a value left by the case before cannot pass for one
  // just read. The text has no objects: its identifiers are looked up among the shapes already in
  // the document.
  auto read = [&](const std::string& attrs) {
    doc->SHUA = doc->SHUL = nullptr;
    doc->UA = doc->UL = 1;
    doc->IcotUL = -1;
    XmlDocument x;
    doc->ChargerObjets(Root(x, "<KW " + attrs + "/>"));
  };
  // The segment from (0, 0) to (3, 4) has length 5. The side number 1 is ignored, since only a
  // polygon has sides to choose from, and IcotUL stays at -1.
  read("SHUL=\"" + std::to_string(line->id) + "\" IcotUL=\"1\"");
  EXPECT_EQ(doc->SHUL, line);
  EXPECT_DOUBLE_EQ(doc->UL, 5);
  EXPECT_EQ(doc->IcotUL, -1);

  read("SHUL=\"" + std::to_string(g->id) + "\" IcotUL=\"2\"");
  EXPECT_EQ(doc->SHUL, g);
  EXPECT_EQ(doc->IcotUL, 2);
  EXPECT_DOUBLE_EQ(doc->UL, 8);  // from vertex 2 back to vertex 0

  // A point is accepted as the shape of the unit, but it has no length to give, so UL keeps its
  // value of 1.
  read("SHUL=\"" + std::to_string(p->id) + "\"");
  EXPECT_EQ(doc->SHUL, p);
  EXPECT_EQ(doc->UL, 1);

  read("SHUA=\"" + std::to_string(g->id) + "\"");
  EXPECT_EQ(doc->SHUA, g);
  // The right triangle with legs 6 and 8 has area 6 * 8 / 2 = 24. The absolute value leaves aside
  // the sign that the order of the vertices may give.
  EXPECT_DOUBLE_EQ(std::fabs(doc->UA), 24);

  // Odd values leave the unit unset.
  for (const std::string& odd : {std::string("SHUA=\"999\" SHUL=\"999\""), std::string("SHUL=\"") +
                                                                               std::to_string(g->id) +
                                                                               "\" IcotUL=\"7\"",
                                 std::string("SHUA=\"0\" SHUL=\"x\"")}) {
    // The odd values are identifiers that no shape bears, a side 7 on a polygon of three sides, a
    // zero and a text that is no number. A bad side drops the whole unit, not just the side.
    read(odd);
    EXPECT_EQ(doc->SHUA, nullptr) << odd;
    EXPECT_EQ(doc->SHUL, nullptr) << odd;
    EXPECT_EQ(doc->UL, 1) << odd;
    EXPECT_EQ(doc->IcotUL, -1) << odd;
  }
  // Reading must not take the last identifier back below one in use, or a new shape could get the
  // identifier of an existing one.
  EXPECT_GE(list().PrevId(), p->id);
}

TEST_F(DocumentFileTest, PreferencesComeBackFromASavedFile) {
  Axes();
  doc->ndec = 3;
  doc->PolygFleches = true;
  doc->PolygPointes = false;
  doc->FEFile = "fond.jpg";
  doc->FEAlign = "haut";
  Config().Trace = false;
  Config().Area = 1;
  doc->Currentfile = FolderItem(Folder() / "prefs.fkw");
  ASSERT_TRUE(doc->Save());

  // Config is shared by both documents, so its two settings are turned round after the save;
  // otherwise the checks below would pass without anything being read.
  Config().Trace = true;
  Config().Area = 0;
  ClockedDocument other;
  XmlDocument file;
  ASSERT_TRUE(file.LoadFile(Folder() / "prefs.fkw").Ok());
  other.ChargerPrefs(file.DocumentElement(), FolderItem(Folder() / "prefs.fkw"));
  EXPECT_EQ(other.ndec, 3);
  EXPECT_TRUE(other.PolygFleches);
  EXPECT_FALSE(other.PolygPointes);
  EXPECT_EQ(other.FEFile, "fond.jpg");
  EXPECT_EQ(other.FEAlign, "haut");
  EXPECT_FALSE(Config().Trace);
  EXPECT_EQ(Config().Area, 1);
}

// --- Saving

TEST_F(DocumentFileTest, SaveWritesTheFileAndMarksTheDocumentSaved) {
  Axes();
  Point* a = Pt(1, 1);
  list().selectObject(a);
  // The operation belongs to the test and the document only points to it; the save is expected to
  // end it and clear the pointer.
  Modifier m;
  doc->CurrentOperation = &m;
  doc->modified = true;
  doc->Currentfile = FolderItem(Folder() / "fig.fkw");
  EXPECT_TRUE(doc->Save());
  XmlDocument back;
  ASSERT_TRUE(back.LoadFile(Folder() / "fig.fkw").Ok());
  EXPECT_EQ(back.DocumentElement().Name(), "KW");
  EXPECT_FALSE(doc->modified);
  EXPECT_TRUE(doc->CurrentfileUpToDate);
  EXPECT_EQ(doc->CurrentOperation, nullptr);
  EXPECT_FALSE(a->selected);
  // The name with ".saving" must not outlast a save that succeeded.
  EXPECT_FALSE(fs::exists(Folder() / "fig.fkw.saving"));
}

TEST_F(DocumentFileTest, RefusedAndFailedSavesLeaveEverythingAsItWas) {
  // Its messages told by their keys.
  testworld::NoLanguage();
  doc->modified = true;
  // No file at all.
  EXPECT_FALSE(doc->Save());
  EXPECT_TRUE(doc->modified);

  // No axes: the former file stays, the document stays modified.
  const fs::path file = Folder() / "fig.fkw";
  { std::ofstream(file) << "former"; }
  doc->Currentfile = FolderItem(file);
  Pt(1, 1);
  EXPECT_FALSE(doc->Save());
  EXPECT_EQ(savedtext::FileText(file), "former");
  EXPECT_TRUE(doc->modified);
  EXPECT_FALSE(doc->CurrentfileUpToDate);
  EXPECT_EQ(Headless().Messages(), std::vector<std::string>{"Absence de repère"});

  // A write that cannot be made: nothing half written, a message.
  Headless().ClearRecords();
  // The lone point has to go before the axes are made, since the axes must be the first object.
  // The failures that follow then come from the path alone.
  doc->removeall();
  Axes();
  // Two paths that fail in different ways: a file in a folder that does not exist, and a folder
  // given as the file. The messages below are expected in this same order.
  for (const fs::path& bad : {Folder() / "missing" / "fig.fkw", Folder()}) {
    doc->Currentfile = FolderItem(bad);
    EXPECT_FALSE(doc->Save()) << bad;
    EXPECT_TRUE(doc->modified);
  }
  // Each says what failed.
  EXPECT_EQ(Headless().Messages(), (std::vector<std::string>{"ErrorOnSave Nofolder", "ErrorOnSave Nowriting"}));
  // A save does not create the folder it lacks.
  EXPECT_FALSE(fs::exists(Folder() / "missing"));
  // Goes through the whole folder, so that a partial file is caught whatever its name.
  for (const auto& entry : fs::directory_iterator(Folder()))
    if (!entry.is_directory()) {
      EXPECT_EQ(entry.path().filename(), "fig.fkw") << "left behind: " << entry.path();
    }
  EXPECT_EQ(savedtext::FileText(file), "former");

  // A record its writer cannot write (an image that lost its
  // transformation): the save says so and raises nothing.
  Headless().ClearRecords();
  doc->Currentfile = FolderItem(file);
  Point* image = Pt(2, 2);
  // Marked as an image but given no transformation, which its writer needs. The error must stay
  // inside Save and come out as false and one message.
  image->SetConstructedBy(Pt(3, 3), ConstructionCode::Image);
  // Starts as true so that the check for false can only pass if Save returned and gave false.
  bool saved = true;
  EXPECT_NO_THROW(saved = doc->Save());
  EXPECT_FALSE(saved);
  EXPECT_EQ(Headless().Messages(), std::vector<std::string>{"ErrorOnSave"});
  EXPECT_EQ(savedtext::FileText(file), "former");
  EXPECT_TRUE(doc->modified);
  for (const auto& entry : fs::directory_iterator(Folder()))
    if (!entry.is_directory()) {
      EXPECT_EQ(entry.path().filename(), "fig.fkw") << "left behind: " << entry.path();
    }
}

TEST_F(DocumentFileTest, SaveAsWritesTheConfirmedName) {
  Axes();
  // The extension is added only to a name that has none. "a.b.c" already ends in one and is kept,
  // while the leading dot of ".cache" does not count as one.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"fig", "fig.fkw"}, {"fig.fkw", "fig.fkw"}, {"a.b.c", "a.b.c"}, {".cache", ".cache.fkw"}};
  for (const auto& [chosen, written] : cases) {
    // The answer must be queued before SaveAs, which takes it as the name chosen in the dialog.
    Headless().ScriptAnswer((Folder() / chosen).string());
    doc->modified = true;
    doc->SaveAs();
    EXPECT_EQ(doc->Currentfile.Name(), written) << chosen;
    EXPECT_TRUE(fs::exists(Folder() / written)) << chosen;
    EXPECT_FALSE(doc->modified) << chosen;
  }
}

TEST_F(DocumentFileTest, CancelledOrFailedSaveAsChangesNothing) {
  Axes();
  // This file is never written, so finding it on disk after the cancel would mean that SaveAs had
  // saved anyway.
  const FolderItem former(Folder() / "former.fkw");
  doc->Currentfile = former;
  doc->modified = true;
  Headless().ScriptCancel();
  doc->SaveAs();
  EXPECT_EQ(doc->Currentfile, former);
  EXPECT_TRUE(doc->modified);
  EXPECT_FALSE(fs::exists(former.FsPath()));

  // Here a name is chosen but its folder does not exist: the save fails, and the former file must
  // again be the current one.
  Headless().ScriptAnswer((Folder() / "nowhere" / "fig").string());
  doc->SaveAs();
  EXPECT_EQ(doc->Currentfile, former);
  EXPECT_TRUE(doc->modified);
}

TEST_F(DocumentFileTest, QuestionBeforeLeavingThePage) {
  // Its messages told by their keys.
  testworld::NoLanguage();
  Axes();
  const fs::path file = Folder() / "fig.fkw";
  // No file: no question.
  doc->modified = true;
  // Even a modified document is left without a question when it has no current file.
  doc->PreSave();
  EXPECT_TRUE(Headless().Prompts().empty());
  EXPECT_TRUE(doc->modified);

  doc->Currentfile = FolderItem(file);
  Headless().ScriptAnswer(1);  // "Ne pas enregistrer"
  doc->PreSave();
  EXPECT_EQ(Headless().Prompts(), std::vector<std::string>{"MsgSaveChanges"});
  // Declining to save also clears the mark, so the changes are given up and no file appears.
  EXPECT_FALSE(doc->modified);
  EXPECT_FALSE(fs::exists(file));

  // The question the pupil may cancel: the figure stays, unsaved, and the
  // leaving is called off.
  doc->modified = true;
  Headless().ScriptAnswer(2);  // "Annuler"
  // With true the question can be cancelled, and the result tells the caller whether to go on
  // leaving: false after a cancel, true once the changes are saved or given up.
  EXPECT_FALSE(doc->PreSave(true));
  EXPECT_TRUE(doc->modified);
  EXPECT_FALSE(fs::exists(file));
  Headless().ScriptCancel();
  EXPECT_FALSE(doc->PreSave(true)) << "a closed question cancels";
  // The document is still modified after the two cancels, so the question is asked again, and this
  // time the changes are dropped.
  Headless().ScriptAnswer(1);
  EXPECT_TRUE(doc->PreSave(true));
  EXPECT_FALSE(doc->modified);

  doc->modified = true;
  Headless().ScriptAnswer(0);  // "Enregistrer"
  doc->PreSave();
  EXPECT_FALSE(doc->modified);
  EXPECT_TRUE(fs::exists(file));

  // "Enregistrer" and a save that cannot be written: still modified, and
  // the pupil stays on it when the leaving can wait.
  doc->Currentfile = FolderItem(Folder() / "missing" / "fig.fkw");
  doc->modified = true;
  Headless().ScriptAnswer(0);
  doc->PreSave();
  // The failed save must not clear the mark, or the changes would be lost without notice.
  EXPECT_TRUE(doc->modified);
  Headless().ScriptAnswer(0);
  EXPECT_FALSE(doc->PreSave(true));
  EXPECT_TRUE(doc->modified);

  // A game is running: no question.
  Headless().ClearRecords();
  // The document is still modified and has a current file from the step above, so the running game
  // alone accounts for the absence of a question.
  App->CurrentJeu = std::make_unique<ProdCro::Jeu>();
  doc->PreSave();
  EXPECT_TRUE(Headless().Prompts().empty());
  EXPECT_TRUE(doc->modified);
}

}  // namespace
