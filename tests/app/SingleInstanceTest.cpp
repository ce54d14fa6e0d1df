#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/IPC.h"
#include "platform/LocalSocket.h"
#include "platform/NamedMutex.h"
#include "support/RecordingWindowHost.h"
#include "support/SocketProbes.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

// Counts the requests to come forward, and notes each figure the window
// opens, in order.
struct OpeningHost : RecordingWindowHost {
  std::vector<std::string> opened;
  void Sync() override {
    const std::string& shown = AppWindow::Get().FkwFile;
    if (!shown.empty() && (opened.empty() || opened.back() != shown)) opened.push_back(shown);
  }
};

class SingleInstanceTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    AppWindow::Get().SetHost(&host);
    figure = Figure("Carre.fkw");
  }
  void TearDown() override {
    AppWindow::Get().SetHost(nullptr);
    TestWorld::TearDown();
  }

  static fs::path Figure(const std::string& name) {
    const fs::path path = testworld::DocumentsFolder() / name;
    std::ofstream(path) << testworld::AxesOnlyFigure();
    return path;
  }

  // What a second instance does: its socket, made while the lock is held
  // elsewhere, does not listen, and sends; whether the first took it.
  static bool SendAsSecondInstance(const std::string& text, int connectWait = IPC::ConnectWait) {
    App->ipctransfert = true;
    IPC sender;
    App->ipctransfert = false;
    EXPECT_FALSE(sender.IsListening());
    const bool taken = sender.Send(text, connectWait);
    // The message is acted on from the event loop.
    Headless().AdvanceTimers(100);
    return taken;
  }

  // A later start of the program's own making: connected, its text
  // written and its side ended; its answer comes from the event loop.
  static std::unique_ptr<SocketProbe> Start(const std::string& text) {
    auto start = std::make_unique<SocketProbe>();
    start->Path(IPC::SocketPath());
    start->Connect();
    EXPECT_TRUE(start->IsConnected());
    start->Write(text);
    start->EndWriting();
    return start;
  }

  static void Pump(int times = 4) {
    for (int i = 0; i < times; ++i) Headless().DoEvents();
  }

  OpeningHost host;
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
  EXPECT_FALSE(SendAsSecondInstance("focus", 0));  // nobody to take it
  EXPECT_EQ(host.restores, 0);
}

// No runtime folder of the system's, and the usual name in the temporary
// folder taken: by another user's folder, or by one others may enter.  The
// program makes a private folder of its own under the next name, runs
// guarded there, and a later start finds it.
TEST_F(SingleInstanceTest, AFallbackFolderTakenByAnotherUserIsPassedOver) {
  ::unsetenv("XDG_RUNTIME_DIR");
  const fs::path tmp = testworld::RuntimeFolder() / "tmp";
  fs::create_directory(tmp);
  const testworld::ScopedEnv tmpdir("TMPDIR", tmp.string());
  const std::string usual = "animvorlas-" + std::to_string(::geteuid());
  fs::create_directory(tmp / usual);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown((tmp / usual).c_str(), 4242, 4242), 0);  // another user's, private to them
    ::chmod((tmp / usual).c_str(), 0700);
  } else {
    ::chmod((tmp / usual).c_str(), 0755);
  }
  // And the second name a link to a folder of the user's own.
  fs::create_directory(tmp / "own");
  ::chmod((tmp / "own").c_str(), 0700);
  fs::create_directory_symlink(tmp / "own", tmp / (usual + "-2"));

  App->CheckProcess();
  EXPECT_FALSE(App->ipctransfert);
  ASSERT_TRUE(App->ipc->IsListening()) << "guarded";
  const fs::path dir = tmp / (usual + "-3");
  EXPECT_EQ(fs::path(IPC::SocketPath()).parent_path(), dir);
  struct stat st{};
  ASSERT_EQ(::lstat(dir.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(st.st_uid, ::geteuid());
  EXPECT_FALSE(fs::exists(tmp / "own" / "KW2.socket"));

  // A later start finds the lock held and hands its figure over.
  NamedMutex later("KW2");
  EXPECT_FALSE(later.TryEnter());
  EXPECT_TRUE(later.HeldElsewhere());
  EXPECT_TRUE(SendAsSecondInstance(figure.string()));
  EXPECT_EQ(AppWindow::Get().FkwFile, "Carre.fkw");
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
  const IPC* listener = App->ipc.get();
  int restores = 0;
  for (const Case& c : cases) {
    const std::string label = c.text.substr(0, 60);
    Headless().ClearRecords();
    AppWindow::Get().FkwFile.clear();
    // Taken, whatever it holds: the sender learns its message arrived.
    EXPECT_TRUE(SendAsSecondInstance(c.text)) << label;
    // Every message brings the window forward, once.
    EXPECT_EQ(host.restores, ++restores) << label;
    EXPECT_EQ(AppWindow::Get().FkwFile, c.opens ? "Carre.fkw" : "") << label;
    if (c.refused) {
      ASSERT_EQ(Headless().Messages().size(), 1u) << label;
      EXPECT_EQ(Headless().Messages()[0], "Impossible d'ouvrir ce fichier.") << label;
    } else {
      EXPECT_TRUE(Headless().Messages().empty()) << label;
    }
    // The same socket listens for the next message.
    EXPECT_EQ(App->ipc.get(), listener) << label;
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

TEST_F(SingleInstanceTest, AConnectionThatSendsNothingChangesNothing) {
  App->CheckProcess();
  {
    LocalSocket raw;
    raw.Path(IPC::SocketPath());
    raw.Connect();
  }
  Pump();
  EXPECT_EQ(host.restores, 0);
  EXPECT_TRUE(Headless().Messages().empty());
  EXPECT_TRUE(App->ipc->IsListening());
}

// Twenty starts at once, as when a pupil opens twenty files together: the
// listener takes every one, each start gets its answer, and the figures are
// opened in the order the starts came.
TEST_F(SingleInstanceTest, ManyStartsAtOnceAreEachTakenAndOpenedInTurn) {
  App->CheckProcess();
  std::vector<std::string> names;
  std::vector<std::unique_ptr<SocketProbe>> starts;
  for (int i = 0; i < 20; ++i) {
    names.push_back("Figure" + std::to_string(i) + ".fkw");
    starts.push_back(Start(Figure(names.back()).string()));
  }
  const auto answered = [&] {
    for (const auto& start : starts)
      if (start->errors.empty()) return false;
    return true;
  };
  for (int i = 0; i < 20 && (host.opened.size() < names.size() || !answered()); ++i) {
    Pump(1);
    Headless().AdvanceTimers(100);
  }
  EXPECT_EQ(host.opened, names);
  EXPECT_EQ(host.restores, 20);
  for (const auto& start : starts) {
    EXPECT_EQ(start->received, "ok");
    EXPECT_EQ(start->errors, std::vector<int>{LocalSocket::LostConnection}) << "closed after the answer";
  }
  EXPECT_TRUE(Headless().Messages().empty());
  EXPECT_TRUE(App->ipc->IsListening());
}

// A connection that stays open without a word keeps nobody out.
TEST_F(SingleInstanceTest, AStartWhileAConnectionIsHeldIsTaken) {
  App->CheckProcess();
  SocketProbe held;
  held.Path(IPC::SocketPath());
  held.Connect();
  held.Write(figure.string().substr(0, 4));
  Pump();
  const fs::path other = Figure("Autre.fkw");
  EXPECT_TRUE(SendAsSecondInstance(other.string()));
  EXPECT_EQ(AppWindow::Get().FkwFile, "Autre.fkw");
  // The held one is still served once it ends.
  held.Write(figure.string().substr(4));
  held.EndWriting();
  for (int i = 0; i < 10 && held.received.empty(); ++i) Pump(1);
  Headless().AdvanceTimers(100);
  EXPECT_EQ(held.received, "ok");
  EXPECT_EQ(host.opened, (std::vector<std::string>{"Autre.fkw", "Carre.fkw"}));
}

// A start whose message nobody takes says so, in bounded time: nobody
// listens, or something listens and never answers.
TEST_F(SingleInstanceTest, AStartNobodyAnswersLearnsItWasNotTaken) {
  EXPECT_FALSE(SendAsSecondInstance(figure.string(), 50));
  SocketProbe mute;
  mute.Path(IPC::SocketPath());
  mute.Listen();
  ASSERT_TRUE(mute.IsListening());
  App->ipctransfert = true;
  IPC sender;
  App->ipctransfert = false;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(sender.Send(figure.string(), 50, 200));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ(host.restores, 0);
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
  EXPECT_EQ(Headless().Messages()[0], "Impossible d'ouvrir ce fichier.");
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


}  // namespace
