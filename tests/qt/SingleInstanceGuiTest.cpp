// The single-instance guard between real processes: this test process is
// the first instance (on Qt's sockets and lock files), and the program
// itself, started as a second process, hands its file over and ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Configuration.h"
#include "app/Dictionnaires.h"
#include "app/FileKWTypes.h"
#include "app/Globals.h"
#include "app/IPC.h"
#include "app/StartUp.h"
#include "platform/NamedMutex.h"
#include "support/RecordingWindowHost.h"
#include "support/SocketProbes.h"
#include "support/SourceDir.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

#ifdef ANIMVORLAS_PROGRAM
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

class SingleInstanceGui : public ::testing::Test {
protected:
  void SetUp() override {
    root_ = fs::path("/tmp") / ("avgui-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "run");
    fs::permissions(root_ / "run", fs::perms::owner_all);
    fs::create_directories(root_ / "docs");
    ::setenv("XDG_RUNTIME_DIR", (root_ / "run").c_str(), 1);
    ::setenv("ANIMVORLAS_DOCUMENTS", (root_ / "docs").c_str(), 1);
    ::setenv("ANIMVORLAS_HOME", testworld::SourceDir().c_str(), 1);
    figure_ = root_ / "docs" / "Carre.fkw";
    std::ofstream(figure_) << testworld::AxesOnlyFigure();
  }
  void TearDown() override {
    if (App) {
      AppWindow::Get().SetHost(nullptr);
      AppWindow::Drop();
    }
    App.reset();
    FileKWTypes::Reset();
    Dictionnaires::Dico.reset();
    Globals::InitModule();
    fs::remove_all(root_);
  }

  // This process as the first instance.
  void StartFirstInstance() {
    StartUp::InitModule();
    StartUp::Early();
    App->Event_Open();
    App->CheckProcess();
    ASSERT_FALSE(App->ipctransfert);
    ASSERT_TRUE(App->ipc->IsListening());
    AppWindow::Get().SetHost(&host_);
  }

  QProcess* Program(const QStringList& args, QProcess& p) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(ANIMVORLAS_PROGRAM, args);
    return &p;
  }

  // Starts the program in a fresh home, as the first instance, and waits
  // until it listens.
  void StartFirstProgram(QProcess& p) {
    Program({}, p);
    const fs::path socketFile = root_ / "run" / "animvorlas" / "KW2.socket";
    ASSERT_TRUE(RunUntil([&] { return fs::exists(fs::symlink_status(socketFile)); }))
        << p.readAllStandardError().toStdString();
  }

  // Starts the program as a later start (with file, when not empty) and
  // runs this process's events until it has ended and the window was
  // brought forward; its exit status, -1 when that did not come in time.
  int HandOver(const fs::path& file) {
    const int before = host_.restores;
    QProcess p;
    Program(file.empty() ? QStringList() : QStringList{QString::fromStdString(file.string())}, p);
    if (!RunUntil([&] { return p.state() == QProcess::NotRunning && host_.restores > before; })) {
      ADD_FAILURE() << p.readAllStandardError().toStdString();
      return -1;
    }
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    return p.exitCode();
  }

  // Runs this process's events until done() or ms have passed.
  static bool RunUntil(const std::function<bool()>& done, int ms = 20000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  }

  fs::path Figure(const std::string& name) const {
    const fs::path path = root_ / "docs" / name;
    std::ofstream(path) << testworld::AxesOnlyFigure();
    return path;
  }

  fs::path root_, figure_;
  OpeningHost host_;
};

TEST_F(SingleInstanceGui, SecondProgramHandsItsFileToTheFirst) {
  StartFirstInstance();
  EXPECT_EQ(HandOver(figure_), 0);
  EXPECT_EQ(host_.restores, 1);
  EXPECT_EQ(AppWindow::Get().FkwFile, "Carre.fkw");

  // Started without a file, it only asks the first to come forward.
  AppWindow::Get().FkwFile.clear();
  EXPECT_EQ(HandOver({}), 0);
  EXPECT_EQ(host_.restores, 2);
  EXPECT_EQ(AppWindow::Get().FkwFile, "");
}

// Twenty files opened at once from the file manager: twenty programs start
// together, each hands its file over, and every one is opened.
TEST_F(SingleInstanceGui, TwentyProgramsStartedAtOnceEachHaveTheirFileOpened) {
  StartFirstInstance();
  std::vector<std::string> names;
  std::vector<std::unique_ptr<QProcess>> starts;
  for (int i = 0; i < 20; ++i) {
    names.push_back("Figure" + std::to_string(i) + ".fkw");
    starts.push_back(std::make_unique<QProcess>());
    Program({QString::fromStdString(Figure(names.back()).string())}, *starts.back());
  }
  const auto allEnded = [&] {
    for (const auto& p : starts)
      if (p->state() != QProcess::NotRunning) return false;
    return true;
  };
  ASSERT_TRUE(RunUntil([&] { return allEnded() && host_.opened.size() >= names.size(); }, 120000))
      << host_.opened.size() << " opened";
  for (const auto& p : starts) {
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
  }
  // Each once; which came first among starts made together is the system's.
  std::vector<std::string> opened = host_.opened;
  std::sort(opened.begin(), opened.end());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(opened, names);
  EXPECT_EQ(host_.restores, 20);
}

// A connection held open by something else keeps no start out.
TEST_F(SingleInstanceGui, AProgramStartedWhileAConnectionIsHeldHasItsFileOpened) {
  StartFirstInstance();
  SocketProbe held;
  held.Path(IPC::SocketPath());
  held.Connect();
  ASSERT_TRUE(held.IsConnected());
  EXPECT_EQ(HandOver(figure_), 0);
  EXPECT_EQ(AppWindow::Get().FkwFile, "Carre.fkw");
  EXPECT_TRUE(held.IsConnected());
}

// A running program that does not take the file (it holds the lock, and
// nothing listens): the later start says so, and does not end as if the
// file had gone over.
TEST_F(SingleInstanceGui, AProgramWhoseFileIsNotTakenSaysSo) {
  NamedMutex lock("KW2");
  ASSERT_TRUE(lock.TryEnter());
  QProcess p;
  Program({QString::fromStdString(figure_.string())}, p);
  std::string said;
  ASSERT_TRUE(RunUntil([&] {
    said += p.readAllStandardError().toStdString();
    return said.find("did not take") != std::string::npos || p.state() == QProcess::NotRunning;
  })) << said;
  EXPECT_NE(said.find("animvorlas: the running program did not take " + figure_.string()), std::string::npos) << said;
  // Its message box is up: it has not ended, and when it does, not with 0.
  if (p.state() == QProcess::NotRunning) {
    EXPECT_NE(p.exitCode(), 0);
  } else {
    p.kill();
    p.waitForFinished(5000);
  }
}

TEST_F(SingleInstanceGui, TwoProgramsRunAsOne) {
  // The first program starts in a fresh home, makes its folders and listens.
  QProcess first;
  ASSERT_NO_FATAL_FAILURE(StartFirstProgram(first));
  EXPECT_TRUE(fs::is_directory(root_ / "docs" / "Tessaline" / "StdFiles"));
  EXPECT_TRUE(fs::is_directory(root_ / "docs" / "Tessaline" / "Dictionaries"));
  EXPECT_EQ(first.state(), QProcess::Running);

  // The second hands its file over and ends; the first goes on.
  QProcess second;
  Program({QString::fromStdString(figure_.string())}, second);
  ASSERT_TRUE(RunUntil([&] { return second.state() == QProcess::NotRunning; }));
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(first.state(), QProcess::Running);

  first.kill();
  first.waitForFinished(5000);
}

TEST_F(SingleInstanceGui, TheLockOfAProgramThatWasKilledIsTakenOver) {
  QProcess first;
  ASSERT_NO_FATAL_FAILURE(StartFirstProgram(first));
  // Killed outright, it leaves its lock file and its socket behind.
  first.kill();
  ASSERT_TRUE(first.waitForFinished(5000));
  ASSERT_TRUE(fs::exists(root_ / "run" / "animvorlas" / "KW2.lock"));

  StartFirstInstance();
  // And a later program hands its file to this one.
  EXPECT_EQ(HandOver(figure_), 0);
  EXPECT_EQ(AppWindow::Get().FkwFile, "Carre.fkw");
}

}  // namespace
#endif
