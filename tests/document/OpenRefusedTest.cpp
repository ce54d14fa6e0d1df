// A file refused while it is read, through the window as the user opens
// it: one message, the reader's own, in the document's language; and
// nothing outside the document changed, at the first opening and with a
// document already shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "app/AppWindow.h"
#include "app/Configuration.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "operations/Ouvrir.h"
#include "platform/XmlDocument.h"
#include "platform/XmlNodeList.h"
#include "render/CustomCanvas1.h"
#include "render/Etiq.h"
#include "model/LabList.h"
#include "shapes/Droite.h"
#include "shapes/Repere.h"
#include "support/TestWorld.h"

namespace {

class OpenRefusedTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    // Written on the world before any language: messages told by their
    // keys.
    testworld::NoLanguage();
    w = &AppWindow::Get();
    // A white window: a file asking for a black one switches it.
    w->Switchcolors();
    ASSERT_EQ(w->BackColor.value, 0xFFFFFFu);
    std::filesystem::copy_file(testworld::DataFile("app/English.dct"), testworld::DctFolder() / "English.dct");
  }

  // A figure written by the program: axes of their own view, two points,
  // the language and configuration named, a black window, area mode on,
  // no trace; edit changes it before it is written.
  std::string Figure(const std::string& language,
                     const std::function<void(XmlDocument&, XmlElement& objects)>& edit = {}) {
    WindContent* current = Globals::CurrentContent;
    const std::int64_t letter = Globals::Etiquette;
    std::string text;
    {
      WindContent scratch;
      Globals::CurrentContent = &scratch;
      Repere* axes = scratch.TheObjects.make<Repere>();
      axes->origine = BasicPoint(100, 80);
      axes->Idx = BasicPoint(40, 0);
      axes->Idy = BasicPoint(0, -40);
      scratch.Addshape(axes);
      scratch.Addshape(scratch.TheObjects.make<Point>(BasicPoint(1, 2)));
      scratch.Addshape(scratch.TheObjects.make<Point>(BasicPoint(-3, 1)));
      scratch.Addshape(scratch.TheObjects.make<Droite>(scratch.TheObjects.make<Point>(BasicPoint(0, 0)),
                                                       scratch.TheObjects.make<Point>(BasicPoint(2, 0)),
                                                       std::int64_t{2}));
      XmlDocument x = *scratch.MakeXML();
      XmlElement root = x.DocumentElement();
      root.SetAttribute(XmlName("Langage"), language);
      root.SetAttribute(XmlName("Config"), "Menu_Test");
      root.SetAttribute("BkCol", "noir");
      root.SetAttribute("Area", "1");
      root.SetAttribute("PrefsTrace", "0");
      XmlElement objects = x.DocumentElement().Xql(XmlName("Objects")).Item(0).AsElement();
      if (edit) edit(x, objects);
      text = x.ToString();
    }
    Globals::CurrentContent = current;
    Globals::Etiquette = letter;
    return text;
  }
  // The figure with one element that names no kind of shape, last.
  std::string Damaged(const std::string& language) {
    return Figure(language, [](XmlDocument&, XmlElement& objects) {
      XmlElement e = objects.Child(objects.ChildCount() - 1).AsElement();
      e.SetAttribute(XmlName("NrFam"), "1");
      e.SetAttribute(XmlName("NrForm"), "9");
    });
  }
  FolderItem File(const std::string& text, const std::string& name) {
    const auto path = testworld::DocumentsFolder() / name;
    std::ofstream(path, std::ios::binary) << text;
    return FolderItem(path);
  }

  // Everything outside the document that a refused file must leave alone,
  // and the document's own text.
  std::map<std::string, std::string> State() {
    std::map<std::string, std::string> s;
    auto hex = [](const Couleur& c) {
      std::ostringstream o;
      o << std::hex << c.col.value;
      return o.str();
    };
    const Configuration& c = Config();
    s["window"] = std::to_string(w->BackColor.value);
    s["border"] = hex(c.Bordercolor);
    s["fill"] = hex(c.Fillcolor);
    s["hidden"] = hex(c.Hidecolor);
    s["highlight"] = hex(c.HighlightColor);
    s["weightless"] = hex(c.Weightlesscolor);
    s["transformation"] = hex(c.TransfoColor);
    for (int i = 0; i < Configuration::FamilySlots; ++i)
      s["standard " + std::to_string(i)] = c.Stdcolor[static_cast<std::size_t>(i)]
                                               ? hex(*c.Stdcolor[static_cast<std::size_t>(i)])
                                               : "none";
    s["Area"] = std::to_string(c.Area);
    s["Trace"] = std::to_string(c.Trace);
    s["Menu"] = c.Menu;
    s["label letter"] = std::to_string(Globals::Etiquette);
    s["language"] = c.Langue;
    s["dictionary entries"] = std::to_string(Dico().Count());
    s["dictionary MsgNovalidFile"] = Dico().value("MsgNovalidFile");
    s["dictionary this"] = Dico().value("this");
    const CustomCanvas1& can = w->Canvas();
    WindContent* doc = Globals::CurrentContent;
    s["canvas axes"] = can.Rep == nullptr                         ? "none"
                       : doc && can.Rep == doc->GetRepere() ? "the document's"
                                                             : "other";
    if (can.Rep) {
      std::ostringstream o;
      for (Etiq* e : {can.Rep->Labs()->item(0)})
        if (e) o << e->FillColor().value;
      s["axes label"] = o.str();
    }
    std::ostringstream view;
    if (can.CTM) view << can.CTM->v1.x << " " << can.CTM->v1.y << " " << can.CTM->v2.x << " " << can.CTM->v2.y << " "
                      << can.CTM->v3.x << " " << can.CTM->v3.y;
    view << " / " << can.MagneticDist << " " << can.csg.x << " " << can.cid.y;
    s["canvas view"] = view.str();
    s["document"] = doc ? std::to_string(doc->TheObjects.count()) + " objects" : "none";
    if (doc && doc->GetRepere()) s["document text"] = doc->MakeXML()->ToString();
    return s;
  }

  AppWindow* w = nullptr;
};

// No document read yet: the dictionary is empty and no language set.
TEST_F(OpenRefusedTest, AtTheFirstOpeningNothingChanges) {
  const FolderItem damaged = File(Damaged("Francais"), "damaged.fkw");
  Globals::Etiquette = 70;
  w->NewContent();
  ASSERT_EQ(Config().Langue, "");
  ASSERT_EQ(Dico().Count(), 0);
  const auto before = State();
  const std::size_t shown = Headless().Messages().size();
  w->OpenFile(damaged);
  ASSERT_EQ(Headless().Messages().size(), shown + 1);
  // The generic refusal, in the language the file asked for.
  EXPECT_EQ(Headless().Messages().back(), "Fichier non valide.");
  EXPECT_EQ(State(), before);
  EXPECT_EQ(Config().Langue, "");
}

// The window's new document is read into straight away: a refused file
// leaves it as blank as it was, with its own settings, and it takes the
// next file whole.
TEST_F(OpenRefusedTest, ABlankDocumentStaysBlank) {
  const std::string damaged = Figure("Francais", [](XmlDocument& x, XmlElement& objects) {
    XmlElement root = x.DocumentElement();
    root.SetAttribute("NbrDec", "5");
    XmlElement picture = x.CreateElement("FondEcran");
    picture.SetAttribute("File", "fond.png");
    root.InsertBefore(picture, objects);
    XmlElement e = objects.Child(objects.ChildCount() - 1).AsElement();
    e.SetAttribute(XmlName("NrFam"), "1");
    e.SetAttribute(XmlName("NrForm"), "9");
  });
  w->NewContent();
  WindContent* doc = Globals::CurrentContent;
  const bool pointed = doc->PolygPointes;
  const auto before = State();
  w->OpenFile(File(damaged, "damaged.fkw"));
  ASSERT_EQ(Globals::CurrentContent, doc);
  EXPECT_EQ(State(), before);
  EXPECT_EQ(doc->TheObjects.count(), 0);
  EXPECT_EQ(doc->TheFigs.count(), 0);
  EXPECT_EQ(doc->ndec, 2);
  EXPECT_EQ(doc->PolygPointes, pointed);
  EXPECT_EQ(doc->FEFile, "");
  EXPECT_EQ(w->Canvas().Rep, nullptr);

  ASSERT_TRUE(w->OpenFile(File(Figure("Francais"), "good.fkw")));
  EXPECT_EQ(doc->TheObjects.count(), 4);
  EXPECT_EQ(w->Canvas().Rep, doc->GetRepere());
}

TEST_F(OpenRefusedTest, WithADocumentShownNothingChanges) {
  w->NewContent();
  w->OpenFile(File(Figure("Francais"), "shown.fkw"));
  WindContent* doc = Globals::CurrentContent;
  ASSERT_EQ(doc->TheObjects.count(), 4);
  ASSERT_EQ(Config().Langue, "Francais");
  ASSERT_EQ(w->Canvas().Rep, doc->GetRepere());
  // The reading set the window black; back to white, so that the next file
  // switches it again, and the label letter moved on.
  w->Switchcolors();
  // The axes carry a label, whose colour a switch would complement.
  auto label = std::make_shared<Etiq>();
  label->SetColor(Couleur(10, 20, 30).col);
  doc->GetRepere()->EditRare().Labs.edit().AddObject(label);
  Globals::Etiquette = 75;
  Config().Area = 0;
  Config().Trace = true;
  // The canvas scrolled since.
  w->Canvas().SetView(BasicPoint(300, 200), BasicPoint(30, 0), BasicPoint(0, -30));
  doc->GetRepere()->origine = BasicPoint(300, 200);
  doc->GetRepere()->Idx = BasicPoint(30, 0);
  doc->GetRepere()->Idy = BasicPoint(0, -30);

  const auto before = State();
  for (const char* language : {"English", "Francais"}) {
    SCOPED_TRACE(language);
    const std::size_t shown = Headless().Messages().size();
    w->OpenFile(File(Damaged(language), "damaged.fkw"));
    ASSERT_EQ(Headless().Messages().size(), shown + 1);
    EXPECT_EQ(Globals::CurrentContent, doc);
    EXPECT_EQ(State(), before);
  }
  // And the canvas still acts on the document's own axes.
  w->Switchcolors();
  EXPECT_EQ(label->FillColor().value, Couleur(245, 235, 225).col.value);
}

// A page of an activity whose figure is damaged: one message, the page
// is shown with an empty figure, and the settings the previous page's
// figure left stay.
TEST_F(OpenRefusedTest, AnActivityPageWithADamagedFigureChangesNoSetting) {
  const auto content = testworld::DocumentsFolder() / "content";
  std::filesystem::create_directories(content / "Vorlas1");
  std::ofstream(content / "Vorlas1" / "Vorlas1_2.fkw", std::ios::binary) << Figure("Francais");
  std::ofstream(content / "Vorlas1" / "Vorlas1_3.fkw", std::ios::binary) << Damaged("English");
  App->resfolder = FolderItem(content);
  w->HTML_TitleChanged("Vorlas1_1");
  ASSERT_EQ(w->FkwFile, "Vorlas1_2.fkw");
  ASSERT_EQ(Globals::CurrentContent->TheObjects.count(), 4);
  auto settings = [this] {
    auto s = State();
    for (const char* key : {"canvas axes", "axes label", "document", "document text"}) s.erase(key);
    return s;
  };
  const auto before = settings();
  const std::size_t shown = Headless().Messages().size();
  w->HTML_TitleChanged("Vorlas1_2");
  ASSERT_EQ(Headless().Messages().size(), shown + 1);
  EXPECT_EQ(Headless().Messages().back(), "Fichier non valide.");
  EXPECT_EQ(settings(), before);
  EXPECT_EQ(App->FileName, "Vorlas1_2");
  EXPECT_TRUE(App->drapfkw);
  ASSERT_NE(Globals::CurrentContent, nullptr);
  EXPECT_LE(Globals::CurrentContent->TheObjects.count(), 1);
  EXPECT_EQ(Globals::CurrentContent->CurrentOperation, nullptr);
  const CustomCanvas1& can = w->Canvas();
  EXPECT_TRUE(can.Rep == nullptr || can.Rep == Globals::CurrentContent->GetRepere());
  // The page is usable: its figure takes the next good page's file.
  w->HTML_TitleChanged("Vorlas1_1");
  EXPECT_EQ(Headless().Messages().size(), shown + 1);
  EXPECT_EQ(Globals::CurrentContent->TheObjects.count(), 4);
}

// A reader that gives its own message: shown once, in the document's
// dictionary, and the file is refused.
TEST_F(OpenRefusedTest, AReadersOwnMessageIsTheOneShown) {
  // An image record without support on a free point.
  const std::string text = Figure("Francais", [](XmlDocument& x, XmlElement& objects) {
    XmlElement point = objects.Child(1).AsElement();
    XmlElement r = x.CreateElement("ConstructedBy");
    r.SetAttribute("Id", objects.Child(2).AsElement().GetAttribute("Id"));
    r.SetAttribute("Oper", "6");
    r.SetAttribute("SuppTsf", "0");
    point.AppendChild(r);
  });
  w->NewContent();
  const std::size_t shown = Headless().Messages().size();
  w->OpenFile(File(text, "image.fkw"));
  ASSERT_EQ(Headless().Messages().size(), shown + 1);
  EXPECT_EQ(Headless().Messages().back(), "Fichier non valide. Le document ne peut pas être lu.");
  EXPECT_EQ(Globals::CurrentContent->TheObjects.count(), 0);
  // A point on the segment that says it lies on a shape the file does not
  // hold: one box, and the file is refused rather than opened with the
  // point free.
  const std::string onNothing = Figure("Francais", [](XmlDocument& x, XmlElement& objects) {
    XmlElement segment = objects.Child(objects.ChildCount() - 1).AsElement();
    XmlElement childs = segment.Xql("Childs").Item(0).AsElement();
    XmlElement on = x.ImportNode(childs.Child(0), true).AsElement();
    on.SetAttribute("Id", "500");
    XmlElement sur = x.CreateElement("PointSur");
    XmlElement form = x.CreateElement(XmlName("Form"));
    form.SetAttribute("Id", "999");
    sur.AppendChild(form);
    on.AppendChild(sur);
    childs.AppendChild(on);
  });
  w->OpenFile(File(onNothing, "onnothing.fkw"));
  ASSERT_EQ(Headless().Messages().size(), shown + 2);
  EXPECT_EQ(Headless().Messages().back(), "Fichier non valide.");
  EXPECT_EQ(Globals::CurrentContent->TheObjects.count(), 0);
}

// Files no save could keep, or that name a language without dictionary:
// a refused file says one thing, its refusal, and changes nothing; the
// missing dictionary of a file that opens is said once it is open.
TEST_F(OpenRefusedTest, ARefusedFileSaysOneThing) {
  std::filesystem::remove(testworld::DctFolder() / "English.dct");
  auto noAxes = [](XmlDocument&, XmlElement& objects) { objects.RemoveChild(objects.Child(0)); };
  auto damaged = [](XmlDocument&, XmlElement& objects) {
    XmlElement e = objects.Child(objects.ChildCount() - 1).AsElement();
    e.SetAttribute(XmlName("NrFam"), "1");
    e.SetAttribute(XmlName("NrForm"), "9");
  };
  // The refusal is in the file's language: without its dictionary, the
  // key at the first opening.
  const struct {
    const char* what;
    std::string text;
    const char* says;
  } refused[] = {
      {"first object no axes", Figure("Francais", noAxes), "Fichier non valide."},
      {"no objects", "<KW Langage=\"Francais\"/>", "Fichier non valide."},
      {"first object no axes, no dictionary", Figure("English", noAxes), "MsgNovalidFile"},
      {"damaged, no dictionary", Figure("English", damaged), "MsgNovalidFile"},
  };
  for (bool shown : {false, true}) {
    w->NewContent();
    if (shown) {
      ASSERT_TRUE(w->OpenFile(File(Figure("Francais"), "shown.fkw")));
    }
    for (const auto& r : refused) {
      SCOPED_TRACE(std::string(r.what) + (shown ? ", a document shown" : ""));
      const auto before = State();
      const std::size_t messages = Headless().Messages().size();
      EXPECT_FALSE(w->OpenFile(File(r.text, "refused.fkw")));
      ASSERT_EQ(Headless().Messages().size(), messages + 1) << Headless().Messages().back();
      // A language without dictionary leaves the one in force.
      EXPECT_EQ(Headless().Messages().back(), shown ? "Fichier non valide." : r.says);
      EXPECT_EQ(State(), before);
    }
  }
  // Read, the file sets its language and says what it lacks, once.
  const std::size_t messages = Headless().Messages().size();
  EXPECT_TRUE(w->OpenFile(File(Figure("English"), "english.fkw")));
  ASSERT_EQ(Headless().Messages().size(), messages + 1);
  EXPECT_NE(Headless().Messages().back().find("English.dct"), std::string::npos);
  EXPECT_EQ(Config().Langue, "English");
}

}  // namespace

namespace {

// Units and background come from the file opened, not from the document
// shown before it: a file that names none leaves none, and the document
// written afterwards names no shape of the former one.
TEST_F(OpenRefusedTest, TheNextFileBringsItsOwnUnitsAndBackground) {
  const std::string withUnits = Figure("Francais", [](XmlDocument& x, XmlElement& objects) {
    XmlElement root = x.DocumentElement();
    root.SetAttribute("SHUL", objects.Child(objects.ChildCount() - 1).AsElement().GetAttribute("Id"));
    root.SetAttribute("IcotUL", "-1");
    XmlElement picture = x.CreateElement("FondEcran");
    picture.SetAttribute("File", "fond.png");
    root.InsertBefore(picture, objects);
  });
  w->NewContent();
  ASSERT_TRUE(w->OpenFile(File(withUnits, "units.fkw")));
  WindContent* doc = Globals::CurrentContent;
  ASSERT_NE(doc->SHUL, nullptr);
  ASSERT_DOUBLE_EQ(doc->UL, 2.0);
  ASSERT_EQ(doc->FEFile, "fond.png");

  ASSERT_TRUE(w->OpenFile(File(Figure("Francais"), "plain.fkw")));
  ASSERT_EQ(Globals::CurrentContent, doc);
  EXPECT_EQ(doc->SHUL, nullptr);
  EXPECT_EQ(doc->SHUA, nullptr);
  EXPECT_DOUBLE_EQ(doc->UL, 1.0);
  EXPECT_EQ(doc->FEFile, "");
  const std::string written = doc->MakeXML()->ToString();
  EXPECT_EQ(written.find("SHUL"), std::string::npos);
  EXPECT_EQ(written.find("FondEcran"), std::string::npos);
}

// A document holding only its axes is restored from its own copy when a
// file is refused: the background the refused file named goes with it.
TEST_F(OpenRefusedTest, AnAxesOnlyDocumentTakesNoBackgroundFromARefusedFile) {
  w->NewContent();
  WindContent* doc = Globals::CurrentContent;
  doc->Addshape(doc->TheObjects.make<Repere>());
  const std::string before = doc->MakeXML()->ToString();
  const std::string damaged = Figure("Francais", [](XmlDocument& x, XmlElement& objects) {
    XmlElement picture = x.CreateElement("FondEcran");
    picture.SetAttribute("File", "fond.png");
    x.DocumentElement().InsertBefore(picture, objects);
    XmlElement e = objects.Child(objects.ChildCount() - 1).AsElement();
    e.SetAttribute(XmlName("NrFam"), "1");
    e.SetAttribute(XmlName("NrForm"), "9");
  });
  const std::size_t shown = Headless().Messages().size();
  w->OpenFile(File(damaged, "damaged.fkw"));
  ASSERT_EQ(Headless().Messages().size(), shown + 1);
  EXPECT_EQ(doc->FEFile, "");
  EXPECT_EQ(doc->MakeXML()->ToString(), before);
}

}  // namespace
