// What the user hands the program that is not a plain file (a FIFO named
// ".fkw", a socket, a link to a device, a folder) is refused with one
// message, whichever way it comes; the files the program reads from the
// user's folders (a document's background picture, macro files,
// dictionaries, shape files, preferences) are passed over as missing.
// Each case runs in a child with a time bound: one that would wait on a
// FIFO for ever fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Configuration.h"
#include "app/Dictionnaire.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "platform/XmlDocument.h"
#include "render/CustomCanvas1.h"
#include "support/InChild.h"
#include "support/OddFiles.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

class OpenOddFilesTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    w = &AppWindow::Get();
  }

  // What work leaves shown, run in a child: its messages, one a line.
  static std::string Shown(const std::function<void()>& work) {
    const auto said = inchild::Run([&] {
      Headless().ClearRecords();
      work();
      std::string out;
      for (const std::string& m : Headless().Messages()) out += m + "\n";
      return out;
    });
    return said ? *said : "held";
  }

  AppWindow* w = nullptr;
};

TEST_F(OpenOddFilesTest, EachWayOfOpeningRefusesWhatIsNotAPlainFileWithOneMessage) {
  const fs::path dir = testworld::DocumentsFolder();
  const std::pair<const char*, std::function<void(const FolderItem&)>> ways[] = {
      {"opened", [this](const FolderItem& f) { w->OpenFile(f); }},
      {"shown", [this](const FolderItem& f) { w->ShowFigure(f); }},
      {"dropped", [this](const FolderItem& f) { w->Event_DropObject({f}); }},
      {"handed by the system", [](const FolderItem& f) { App->Event_OpenDocument(f); }},
  };
  for (const oddfiles::Odd& odd : oddfiles::All()) {
    SCOPED_TRACE(odd.kind);
    const fs::path file = dir / "figure.fkw";
    ASSERT_TRUE(odd.make(file));
    for (const auto& [way, open] : ways) {
      SCOPED_TRACE(way);
      testworld::NewDocument();
      EXPECT_EQ(Shown([&] {
                  open(FolderItem(file));
                  if (!w->FkwFile.empty()) Platform::Current().MsgBox("opened as " + w->FkwFile);
                }),
                "Ce fichier n'est pas un document de figures.\n");
    }
    fs::remove_all(file);
  }
}

// A document whose background picture is a FIFO opens without it.
TEST_F(OpenOddFilesTest, ADocumentWhosePictureIsAFifoOpensWithoutIt) {
  testworld::InstallCanvas();
  const fs::path dir = testworld::DocumentsFolder();
  std::string text = testworld::AxesOnlyFigure();
  text.insert(text.find("<Objects>"), "<FondEcran File=\"fond.png\" Align=\"0\"/>");
  std::ofstream(dir / "fond.fkw") << text;
  ASSERT_TRUE(oddfiles::MakeFifo(dir / "fond.png"));
  w->NewContent();
  EXPECT_EQ(Shown([&] {
              if (!w->OpenFile(FolderItem(dir / "fond.fkw"))) Platform::Current().MsgBox("refused");
              if (Globals::can->Pix) Platform::Current().MsgBox("a picture");
            }),
            "");
}

// The files read from the user's folders, each a FIFO: passed over as a
// missing one is.
TEST_F(OpenOddFilesTest, FilesOfTheUsersFoldersThatAreFifosAreMissing) {
  const fs::path dir = testworld::DocumentsFolder();
  struct Case {
    const char* what;
    fs::path file;
    std::function<void()> read;
    const char* shown;
  };
  const Case cases[] = {
      {"a macro file", dir / "Macros" / "Milieu.xmkw",
       [&] {
         App->MacFolder = FolderItem(dir / "Macros");
         XmlDocument x;
         x.LoadXml("<Rec OpId=\"43\"><Step Name=\"Milieu\"/></Rec>");
         testworld::NewDocument().CreerOperation(x.DocumentElement());
       },
       "Macro Milieu.xmkw introuvable\n"},
      {"a dictionary", testworld::DctFolder() / "Deutsch.dct",
       [] {
         if (Dictionnaires::Dico->load("Deutsch")) Platform::Current().MsgBox("loaded");
       },
       "Le fichier Deutsch.dct est introuvable.\n"},
      {"a shape file", testworld::StdFolder() / "Formes.std",
       [] {
         Globals::Config->stdfile = "Formes.std";
         if (Globals::Config->ChargerStdForms()) Platform::Current().MsgBox("loaded");
       },
       "Le fichier Formes.std est introuvable.\n"},
      {"the preferences", dir / "Programme" / "Preferences.txt",
       [&] {
         App->appfolder = FolderItem(dir / "Programme");
         App->drapresol = true;
         App->LirePreferences();
         if (App->drapresol) Platform::Current().MsgBox("read");
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::create_directories(c.file.parent_path());
    ASSERT_TRUE(oddfiles::MakeFifo(c.file));
    EXPECT_EQ(Shown(c.read), c.shown);
  }
}

}  // namespace
