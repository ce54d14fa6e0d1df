#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/IPC.h"
#include "platform/LocalSocket.h"
#include "platform/NamedMutex.h"
#include "support/RecordingWindowHost.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

class SingleInstanceTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    AppWindow::Get().SetHost(&host);
    figure = testworld::DocumentsFolder() / "Carre.fkw";
    std::ofstream(figure) << testworld::AxesOnlyFigure();
  }
  void TearDown() override {
    AppWindow::Get().SetHost(nullptr);
    TestWorld::TearDown();
  }

  // What a second instance does: its socket, made while the lock is held
  // elsewhere, does not listen, and sends.
  static void SendAsSecondInstance(const std::string& text) {
    App->ipctransfert = true;
    IPC sender;
    App->ipctransfert = false;
    EXPECT_FALSE(sender.IsListening());
    sender.Send(text);
    Headless().DoEvents();
    // The message is acted on from the event loop.
    Headless().AdvanceTimers(100);
  }

  RecordingWindowHost host;
  fs::path figure;
};

TEST_F(SingleInstanceTest, FirstInstanceHoldsTheLockAndListensPrivately) {
  App->CheckProcess();
  EXPECT_FALSE(App->ipctransfert);
  ASSERT_NE(App->ipc, nullptr);
  EXPECT_TRUE(App->ipc->IsListening());
  EXPECT_EQ(App->ipc->getString(), "IPC");
  // The socket lies in a folder only its user may enter.
  const fs::path dir = fs::path(IPC::SocketPath()).parent_path();
  struct stat st{};
  ASSERT_EQ(::lstat(dir.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(st.st_uid, ::geteuid());
}

TEST_F(SingleInstanceTest, SecondInstanceFindsTheLockTakenAndDoesNotListen) {
  NamedMutex first("KW2");
  ASSERT_TRUE(first.TryEnter());
  App->CheckProcess();
  EXPECT_TRUE(App->ipctransfert);
  ASSERT_NE(App->ipc, nullptr);
  EXPECT_FALSE(App->ipc->IsListening());
}

TEST_F(SingleInstanceTest, WithoutAPrivateFolderTheProgramRunsUnguarded) {
  ::setenv("XDG_RUNTIME_DIR", (testworld::RuntimeFolder() / "none").c_str(), 1);
  std::ofstream(testworld::RuntimeFolder() / "none") << "a file, not a folder";
  App->CheckProcess();
  EXPECT_FALSE(App->ipctransfert);
  EXPECT_FALSE(App->ipc->IsListening());
  SendAsSecondInstance("focus");  // gives up at once
  EXPECT_EQ(host.restores, 0);
}

TEST_F(SingleInstanceTest, MessagesTheFirstInstanceTakes) {
  const fs::path shapes = testworld::DocumentsFolder() / "Mes.std";
  std::ofstream(shapes) << "x";
  fs::create_directory(testworld::DocumentsFolder() / "Dossier.fkw");
  const fs::path notUtf8 = testworld::DocumentsFolder() / "\xC3\x28.fkw";
  std::ofstream(notUtf8) << testworld::AxesOnlyFigure();
  struct Case {
    std::string text;
    bool opens;
    bool refused;
  };
  const Case cases[] = {
      {"focus", false, false},
      {"FoCuS", false, false},
      {"", false, false},  // sent as "focus"
      {figure.string(), true, false},
      {(testworld::DocumentsFolder() / "Absent.fkw").string(), false, true},
      {shapes.string(), false, true},                                      // not a figure document
      {(testworld::DocumentsFolder() / "Dossier.fkw").string(), false, true},  // a folder
      {"Carre.fkw", false, true},                                          // relative
      // The system would read this as the figure's path, cut at the NUL.
      {figure.string() + std::string("\0/Autre.fkw", 11), false, true},
      {notUtf8.string(), false, true},
      {"/" + std::string(IPC::MaxMessage + 10, 'a') + ".fkw", false, true},
  };
  App->CheckProcess();
  int restores = 0;
  for (const Case& c : cases) {
    const std::string label = c.text.substr(0, 60);
    Headless().ClearRecords();
    AppWindow::Get().FkwFile.clear();
    const IPC* before = App->ipc.get();
    SendAsSecondInstance(c.text);
    // Every message brings the window forward, once.
    EXPECT_EQ(host.restores, ++restores) << label;
    EXPECT_EQ(AppWindow::Get().FkwFile, c.opens ? "Carre.fkw" : "") << label;
    if (c.refused) {
      ASSERT_EQ(Headless().Messages().size(), 1u) << label;
      EXPECT_EQ(Headless().Messages()[0], "MsgErrOpenFile") << label;
    } else {
      EXPECT_TRUE(Headless().Messages().empty()) << label;
    }
    // A new socket listens for the next message.
    ASSERT_NE(App->ipc, nullptr);
    EXPECT_NE(App->ipc.get(), before) << label;
    EXPECT_TRUE(App->ipc->IsListening()) << label;
  }
}

TEST_F(SingleInstanceTest, APathThatArrivesInPiecesIsTakenWhole) {
  App->CheckProcess();
  LocalSocket raw;
  raw.Path(IPC::SocketPath());
  raw.Connect();
  const std::string path = figure.string();
  raw.Write(path.substr(0, 5));
  Headless().DoEvents();
  raw.Write(path.substr(5));
  Headless().DoEvents();
  EXPECT_EQ(host.restores, 0);  // not yet: the sender has not closed
  raw.Close();
  Headless().DoEvents();
  Headless().AdvanceTimers(100);
  EXPECT_EQ(host.restores, 1);
  EXPECT_EQ(AppWindow::Get().FkwFile, "Carre.fkw");
  EXPECT_TRUE(Headless().Messages().empty());
}

TEST_F(SingleInstanceTest, AConnectionThatSendsNothingOnlyRenewsTheListener) {
  App->CheckProcess();
  const IPC* before = App->ipc.get();
  {
    LocalSocket raw;
    raw.Path(IPC::SocketPath());
    raw.Connect();
  }
  Headless().DoEvents();
  EXPECT_EQ(host.restores, 0);
  EXPECT_TRUE(Headless().Messages().empty());
  EXPECT_NE(App->ipc.get(), before);
  EXPECT_TRUE(App->ipc->IsListening());
}

// A second start while a message box is open: its figure is neither lost
// nor opened inside the handler that showed the box, but shown once the box
// is closed.
TEST_F(SingleInstanceTest, AHandOverDuringAMessageBoxIsShownAfterIt) {
  App->CheckProcess();
  // The box of a first hand-over that names no figure.
  Headless().WhileDialogShown = [this] {
    SendAsSecondInstance(figure.string());
    EXPECT_EQ(AppWindow::Get().FkwFile, "") << "not inside the box";
  };
  SendAsSecondInstance("Carre.fkw");
  ASSERT_EQ(Headless().Messages().size(), 1u);
  EXPECT_EQ(Headless().Messages()[0], "MsgErrOpenFile");
  EXPECT_EQ(AppWindow::Get().FkwFile, "Carre.fkw");
  EXPECT_TRUE(App->drapfkw);
  EXPECT_EQ(host.restores, 2);

  // A box of the window's own: the hand-over waits for it too.
  AppWindow::Get().FkwFile.clear();
  Headless().WhileDialogShown = [this] {
    SendAsSecondInstance(figure.string());
    EXPECT_EQ(AppWindow::Get().FkwFile, "");
  };
  AppWindow::Get().ShowFigure(FolderItem(testworld::DocumentsFolder() / "Absent.fkw"));
  EXPECT_EQ(AppWindow::Get().FkwFile, "");
  Headless().AdvanceTimers(100);
  EXPECT_EQ(AppWindow::Get().FkwFile, "Carre.fkw");
}

TEST_F(SingleInstanceTest, SendingWithNobodyListeningGivesUp) {
  SendAsSecondInstance(figure.string());
  EXPECT_EQ(host.restores, 0);
  EXPECT_TRUE(Headless().Messages().empty());
}

}  // namespace
