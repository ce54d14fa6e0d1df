/*
 * Checks the state the engine is in after it starts, and how the application object answers a few
 * events. A start has three steps that must run in order: StartUp::InitModule, StartUp::Early,
 * which leaves App and the file types in place, and App->Event_Open, after which the dictionary,
 * the configuration and the activity table are there. Tests that need a start of their own clear
 * the world, install a new HeadlessPlatform and set the environment before these steps. The others
 * work in the world that TestWorld gives them.
 */
#include "app/StartUp.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Cursors.h"
#include "app/Dictionnaires.h"
#include "app/FileKWTypes.h"
#include "app/Globals.h"
#include "macros/MacrosList.h"
#include "model/ObjectsList.h"
#include "operations/Operation.h"
#include "platform/Random.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

class StartUpTest : public TestWorld {
protected:
  // Starts the engine again as the program does, in a home whose documents
  // folder holds nothing yet.
  void StartInFreshHome() {
    testworld::ClearWorld();
    // A new platform has no messages on record, so a later check that none were shown speaks of
    // this start alone.
    Platform::Install(std::make_unique<HeadlessPlatform>());
    testworld::DocumentsFolder() = testworld::FreshDocumentsFolder();
    ::setenv("ANIMVORLAS_DOCUMENTS", testworld::DocumentsFolder().c_str(), 1);
    // The documents and runtime folders, and the variables that name them, have to be set before
    // the three start steps, since the start places its own folders under them.
    testworld::RuntimeFolder() = testworld::FreshRuntimeFolder();
    ::setenv("XDG_RUNTIME_DIR", testworld::RuntimeFolder().c_str(), 1);
    StartUp::InitModule();
    StartUp::Early();
    App->Event_Open();
  }
  fs::path Docs() const { return testworld::DocumentsFolder(); }
};

TEST_F(StartUpTest, FreshHomeGetsItsFoldersAndTheStartState) {
  StartInFreshHome();
  EXPECT_TRUE(fs::is_directory(Docs() / "Tessaline"));
  EXPECT_TRUE(fs::is_directory(Docs() / "Tessaline" / "StdFiles"));
  EXPECT_TRUE(fs::is_directory(Docs() / "Tessaline" / "Dictionaries"));
  EXPECT_EQ(App->DocFolder.FsPath(), Docs() / "Tessaline");
  EXPECT_EQ(App->appfolder.FsPath(), testworld::SourceDir());

  EXPECT_EQ(App->FileName, "PageTitre");
  EXPECT_EQ(App->Name, "AnimVorlas");
  EXPECT_EQ(App->sys, "Mac");
  ASSERT_NE(App->TheMacros, nullptr);
  EXPECT_EQ(App->TheMacros->count(), 0);
  ASSERT_NE(App->Tampon, nullptr);
  EXPECT_EQ(App->Tampon->count(), 0);
  EXPECT_EQ(Globals::Tai, 0);
  EXPECT_EQ(Globals::Niv, 0);
  EXPECT_EQ(Globals::CurrentContent, nullptr);
  EXPECT_EQ(App->CurrentJeu, nullptr);
  EXPECT_FALSE(App->drapfkw || App->drapjeu || App->drappicture || App->draphelp || App->draphtmlopen);
  EXPECT_TRUE(Headless().QuitsOnLastWindowClosed());

  // The dictionary holds the French texts before any document is opened:
  // what a pupil reads is never a key.
  ASSERT_NE(Dictionnaires::Dico, nullptr);
  EXPECT_EQ(Dictionnaires::Lookup("MsgNovalidFile"), "Fichier non valide.");
  EXPECT_EQ(Globals::Config->Langue, "Francais");
  // The configuration has its defaults and the shipped standard shapes.
  ASSERT_NE(Globals::Config, nullptr);
  EXPECT_EQ(Globals::Config->MagneticDist, 8);
  EXPECT_EQ(Globals::Config->stdfile, "Rovirurer.std");
  EXPECT_GT(Globals::Config->Nstdfam, 0);
  EXPECT_TRUE(Headless().Messages().empty());

  // The activity table: 19 rows of 9 texts.
  ASSERT_EQ(Globals::PGD.size(), 19u);
  for (const auto& row : Globals::PGD) EXPECT_EQ(row.size(), 9u);
  EXPECT_EQ(Globals::PGD[0][0], "Vorlas0");
  EXPECT_EQ(Globals::PGD[1][3], "3");
  EXPECT_EQ(Globals::PGD[15][8], "11");
  EXPECT_EQ(Globals::PGD[18][1], "2");
  EXPECT_EQ(Globals::PGD[18][2], "");
  // These rows hold no text but still have their nine cells, as checked above, so row numbers and
  // column numbers stay valid across the whole table.
  for (int empty : {3, 4, 8, 14, 17})
    for (const auto& cell : Globals::PGD[static_cast<std::size_t>(empty)]) EXPECT_EQ(cell, "") << empty;
}

TEST_F(StartUpTest, ANewUserGetsADocumentsFolder) {
  testworld::ClearWorld();
  Platform::Install(std::make_unique<HeadlessPlatform>());
  testworld::DocumentsFolder() = testworld::FreshDocumentsFolder();
  // This folder is named but not made, so the start has to create Documents itself as well as the
  // levels below it.
  const fs::path documents = testworld::DocumentsFolder() / "Documents";
  ::setenv("ANIMVORLAS_DOCUMENTS", documents.c_str(), 1);
  StartUp::InitModule();
  StartUp::Early();
  App->Event_Open();
  EXPECT_TRUE(fs::is_directory(documents / "Tessaline" / "StdFiles"));
  EXPECT_TRUE(fs::is_directory(documents / "Tessaline" / "Dictionaries"));
}

TEST_F(StartUpTest, LaterStartFindsTheFoldersAndLeavesThem) {
  StartInFreshHome();
  const fs::path kept = Docs() / "Tessaline" / "StdFiles" / "Mine.std";
  std::ofstream(kept) << "kept";
  // Runs the folder step a second time, over folders that exist. The file written above would be
  // gone if the step emptied or replaced them.
  App->InitFolders();
  EXPECT_TRUE(fs::exists(kept));
  EXPECT_EQ(App->StdFolder.FsPath(), Docs() / "Tessaline" / "StdFiles");
}

TEST_F(StartUpTest, WithoutDocumentsFolderTheFoldersStayNull) {
  testworld::ClearWorld();
  Platform::Install(std::make_unique<HeadlessPlatform>());
  const char* home = std::getenv("HOME");
  // Copied into a string because the pointer from getenv may no longer be valid once the
  // environment has been changed.
  const std::string savedHome = home ? home : "";
  ::unsetenv("ANIMVORLAS_DOCUMENTS");
  ::unsetenv("XDG_DOCUMENTS_DIR");
  ::unsetenv("HOME");
  StartUp::InitModule();
  StartUp::Early();
  App->Event_Open();
  // The environment belongs to the whole process and outlives this test, so HOME is put back as
  // soon as the start is over.
  if (!savedHome.empty()) ::setenv("HOME", savedHome.c_str(), 1);
  EXPECT_TRUE(App->DocFolder.IsNull());
  EXPECT_TRUE(App->StdFolder.IsNull());
  // The rest of the start went on.
  EXPECT_EQ(App->Name, "AnimVorlas");
  EXPECT_EQ(Globals::PGD.size(), 19u);
}

TEST_F(StartUpTest, FileTypesComeBeforeTheApplicationObject) {
  testworld::ClearWorld();
  EXPECT_EQ(FileKWTypes::SAVE(), nullptr);
  EXPECT_TRUE(FileKWTypes::All().empty());
  StartUp::InitModule();
  StartUp::Early();
  ASSERT_NE(App, nullptr);
  ASSERT_NE(FileKWTypes::SAVE(), nullptr);
  // The application's open handler has not run: that is the framework's.
  EXPECT_EQ(App->FileName, "");
  // Both are still null after the first two steps; they are filled once Event_Open has run, so
  // code called from the early steps cannot look up texts or settings.
  EXPECT_EQ(Dictionnaires::Dico, nullptr);
  EXPECT_EQ(Globals::Config, nullptr);
}

TEST_F(StartUpTest, VersionTexts) {
  EXPECT_EQ(App->StageCodeToString(), "Beta");
  EXPECT_EQ(App->FullVersion(), "1.0.0 Beta (64 bits)");
  // Codes 0 to 2 have a name. The 3 and the -1 try both sides of that range and give an empty
  // text, not an error.
  const std::pair<int, const char*> stages[] = {{0, "Dev"}, {1, "Alpha"}, {2, "Beta"}, {3, ""}, {-1, ""}};
  for (const auto& [code, name] : stages) {
    App->StageCode = code;
    EXPECT_EQ(App->StageCodeToString(), name) << code;
  }
  App->StageCode = 3;
  // The spaces around the stage name stay when the name is empty, which is why two of them stand
  // before the bracket.
  EXPECT_EQ(App->FullVersion(), "1.0.0  (64 bits)");
}

TEST_F(StartUpTest, TwoStartsDrawDifferentNumbers) {
  auto draws = [](std::int64_t ticks) {
    testworld::ResetWorld();
    // Set after the reset and before Event_Open, so the tick count is in place when the generator
    // is made and is the one thing that differs between two draws. Equal counts, 100 and 100, must
    // repeat the same numbers.
    Headless().SetTickCount(ticks);
    App->Event_Open();
    std::vector<std::int64_t> v;
    // Eight numbers out of a million make it practically impossible for two different sequences to
    // agree by chance.
    for (int i = 0; i < 8; ++i) v.push_back(App->r->InRange(1, 1000000));
    return v;
  };
  EXPECT_NE(draws(100), draws(101));
  EXPECT_EQ(draws(100), draws(100));
}

TEST_F(StartUpTest, AbortReadShowsItsMessageAndQuitsWithoutSaving) {
  WindContent& doc = testworld::NewDocument();
  Operation op;
  doc.CurrentOperation = &op;
  App->abortread();
  ASSERT_EQ(Headless().Messages().size(), 1u);
  EXPECT_EQ(Headless().Messages()[0], "Fichier non valide. Le document ne peut pas être lu.");
  // The document pointed at a local object of this test; abortread drops that pointer, so nothing
  // refers to the operation once the test ends.
  EXPECT_EQ(doc.CurrentOperation, nullptr);
  EXPECT_EQ(Headless().QuitStatus(), 0);
  EXPECT_TRUE(App->readaborted);
}

TEST_F(StartUpTest, OpenDocumentRequests) {
  const fs::path figure = Docs() / "Triangle.fkw";
  const fs::path shapes = Docs() / "Shapes.std";
  std::ofstream(figure) << testworld::AxesOnlyFigure();
  std::ofstream(shapes) << "x";

  // A file that does not exist, named at the start (no document has set a
  // language yet): its message in words, nothing opened.
  App->Event_OpenDocument(FolderItem(Docs() / "Gone.fkw"));
  ASSERT_EQ(Headless().Messages().size(), 1u);
  EXPECT_EQ(Headless().Messages()[0], "Fichier introuvable Gone.fkw");
  EXPECT_EQ(AppWindow::Get().FkwFile, "");
  EXPECT_EQ(Globals::CurrentContent, nullptr);

  // Another kind of file: the window's message, nothing opened.
  App->Event_OpenDocument(FolderItem(shapes));
  ASSERT_EQ(Headless().Messages().size(), 2u);
  EXPECT_EQ(Headless().Messages()[1], "Fichier non valide.");
  EXPECT_EQ(AppWindow::Get().FkwFile, "");

  App->Event_OpenDocument(FolderItem(figure));
  EXPECT_EQ(AppWindow::Get().FkwFile, "Triangle.fkw");
  // Still the two messages from the refused files above: opening the figure added none.
  EXPECT_EQ(Headless().Messages().size(), 2u);
  EXPECT_EQ(Globals::wnd, &AppWindow::Get());
  EXPECT_TRUE(App->drapfkw);
}

TEST_F(StartUpTest, CursorsGiveNoneAndNoteTheirFirstUse) {
  EXPECT_FALSE(Cursors::crossLoaded);
  EXPECT_EQ(Cursors::cross(), nullptr);
  EXPECT_TRUE(Cursors::crossLoaded);
  EXPECT_FALSE(Cursors::whitecrossLoaded);
  EXPECT_EQ(Cursors::whitecross(), nullptr);
  EXPECT_EQ(Cursors::whitecross(), nullptr);
  EXPECT_TRUE(Cursors::whitecrossLoaded);
  StartUp::InitModule();
  // InitModule takes back both notes, so a new start begins as if no cursor had been asked for.
  EXPECT_FALSE(Cursors::crossLoaded || Cursors::whitecrossLoaded);
}

}  // namespace
