// The program as it is started: a figure document named on the command line
// shows its figure in the window, and without a display the program says so
// in one line.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QMimeData>
#include <QSize>
#include <QUrl>
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Globals.h"
#include "app/IPC.h"
#include "document/WindContent.h"
#include "geometry/nBpoint.h"
#include "model/ObjectsList.h"
#include "qt/QtCanvasWidget.h"
#include "qt/QtMainWindow.h"
#include "qt/QtPlatform.h"
#include "qt/QtProgram.h"
#include "render/Couleur.h"
#include "shapes/Polygon.h"
#include "shapes/Repere.h"
#include "support/SavedText.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

class CommandLineGui : public ::testing::Test {
protected:
  void SetUp() override { testworld::ResetWorld(); }
  void TearDown() override {
    window.reset();
    testworld::ClearWorld();
    Platform::Install(std::make_unique<QtPlatform>());
  }
  std::unique_ptr<QtMainWindow> window;
};

// A triangle filled in pure red, written by the program.
fs::path RedTriangle(const fs::path& path) {
  WindContent scratch;
  Globals::CurrentContent = &scratch;
  scratch.Addshape(scratch.TheObjects.make<Repere>());
  auto* t = scratch.TheObjects.make<Polygon>(nBpoint({BasicPoint(-4, -3), BasicPoint(4, -3), BasicPoint(0, 4)}));
  t->FixeCouleurFond(Couleur(255, 0, 0), 100);
  scratch.Addshape(t);
  std::ofstream(path) << scratch.MakeXML()->ToString();
  Globals::CurrentContent = nullptr;
  return path;
}

int RedPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == qRgb(255, 0, 0)) ++n;
  return n;
}

TEST_F(CommandLineGui, AFigureNamedOnTheCommandLineIsShown) {
  // As the program starts: the window, then the file it was given (written
  // by the program for a canvas of this window's size).
  window = std::make_unique<QtMainWindow>();
  window->show();
  window->setWindowState(Qt::WindowNoState);
  window->resize(1281, 800);
  QApplication::processEvents();
  const fs::path file = RedTriangle(testworld::DocumentsFolder() / "Triangle.fkw");
  ASSERT_FALSE(window->CanvasWidget()->isVisible()) << "the title page first";
  App->Event_OpenDocument(FolderItem(file));
  QApplication::processEvents();
  EXPECT_EQ(window->windowTitle(), "Triangle.fkw");
  ASSERT_TRUE(window->CanvasWidget()->isVisible());
  const QImage shot = window->CanvasWidget()->grab().toImage();
  // The triangle, 8 by 7 units at the axes' 25 pixels a unit: about 17,500
  // pixels, all of them red inside.
  EXPECT_GT(RedPixels(shot), 15000);
  EXPECT_LT(RedPixels(shot), 20000);
  EXPECT_EQ(shot.pixel(5, 5), qRgb(247, 247, 229));
}

// The file's text, its save date left out: runs on either side of
// midnight write the same figure.
std::string Text(const fs::path& path) { return savedtext::Undated(savedtext::FileText(path)); }

// How a figure document reaches the program.
enum class Route { CommandLine, Drop, RunningProgram, ActivityPage };

// One run of the program in a world of its own: the window made and shown
// as the program makes it (to be maximized, so its first size is not the
// one it is laid out to), a figure document holding text given to it by
// route (on the command line as soon as the window is shown, the others
// once it is laid out), then saved in place as soon as it is shown.  Gives
// the text saved and the size of the canvas shown.
std::pair<std::string, QSize> OpenAndSave(Route route, const std::string& text) {
  testworld::ResetWorld();
  // The page "Vorlas5_3" shows the figure "Vorlas5_7.fkw", read from the
  // pupil's copy once there is one.
  const fs::path file = route == Route::ActivityPage ? testworld::DocumentsFolder() / "Vorlas5" / "Vorlas5_7.fkw"
                                                     : testworld::DocumentsFolder() / "Mesures.fkw";
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
  QtMainWindow window;
  window.show();
  if (route == Route::CommandLine) {
    OpenFromCommandLine(window, file.string());
  } else {
    QApplication::processEvents();
    if (route == Route::Drop) {
      QMimeData data;
      data.setUrls({QUrl::fromLocalFile(QString::fromStdString(file.string()))});
      window.Drop(data);
    } else if (route == Route::RunningProgram) {
      IPC::Received(file.string());
    } else {
      window.Engine().HTML_TitleChanged("Vorlas5_3");
    }
  }
  auto opened = [&] {
    const WindContent* doc = window.Engine().Content();
    return doc && doc->Currentfile.FsPath() == file;
  };
  for (int i = 0; i < 200 && !opened(); ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
  QApplication::processEvents();
  EXPECT_TRUE(opened());
  WindContent* doc = window.Engine().Content();
  EXPECT_TRUE(doc && doc->Save());
  return {Text(file), window.CanvasWidget()->size()};
}

// What the axes' element of a saved text holds.
struct Axes {
  int w = 0, h = 0;
  double idx = 0;
};

Axes AxesOf(const std::string& text) {
  std::smatch size, idx;
  EXPECT_TRUE(std::regex_search(text, size, std::regex(R"re(<Taille_Can W="(\d+)" H="(\d+)"/>)re")));
  EXPECT_TRUE(std::regex_search(text, idx, std::regex(R"re(<IdX X="([^"]+)" Y="0"/>)re")));
  if (size.empty() || idx.empty()) return {};
  return {std::stoi(size[1]), std::stoi(size[2]), std::stod(idx[1])};
}

TEST_F(CommandLineGui, OpeningAndSavingAFigureKeepsItsAxesWhereverItComesFrom) {
  // Written for an 800 x 600 canvas at 40 pixels a unit.
  const std::string written = Text(testworld::DataFile("figures/Mesures.fkw"));
  ASSERT_EQ(AxesOf(written).idx, 40);
  for (auto [route, name] : {std::pair{Route::CommandLine, "command line"}, {Route::Drop, "drop"},
                             {Route::RunningProgram, "running program"}, {Route::ActivityPage, "activity page"}}) {
    SCOPED_TRACE(name);
    const auto [first, canvas] = OpenAndSave(route, written);
    // Fitted to the canvas the window shows once laid out, and stored with
    // it.
    const Axes fitted = AxesOf(first);
    EXPECT_EQ(fitted.w, canvas.width());
    EXPECT_EQ(fitted.h, canvas.height());
    EXPECT_DOUBLE_EQ(fitted.idx, 40 * std::min(canvas.width() / 800.0, canvas.height() / 600.0));
    // Opened and saved again the same way without a change: the same text.
    for (int run = 2; run <= 3; ++run) {
      SCOPED_TRACE(run);
      EXPECT_EQ(OpenAndSave(route, first).first, first);
    }
  }
}

// The program's own binary, beside this one.
fs::path Program() {
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).parent_path() / "animvorlas";
}

// Runs the program with the given environment settings before it, and gives
// its exit status and what it wrote on its error output.
std::pair<int, std::string> RunProgram(const std::string& env) {
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + env + " '" +
                              Program().string() + "' 2>&1 >/dev/null";
  FILE* out = ::popen(command.c_str(), "r");
  if (!out) return {-1, ""};
  std::string text;
  std::array<char, 256> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), out)) text += buffer.data();
  const int status = ::pclose(out);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

// A display number no X server on this machine serves (none has its lock
// or its socket), or -1.
int UnservedDisplay() {
  for (int n = 90; n < 200; ++n) {
    const std::string number = std::to_string(n);
    if (!fs::exists("/tmp/.X" + number + "-lock") && !fs::exists("/tmp/.X11-unix/X" + number)) return n;
  }
  return -1;
}

TEST_F(CommandLineGui, WithoutADisplayTheProgramSaysSoInOneLine) {
  if (!fs::exists(Program())) GTEST_SKIP() << "the program is not built beside the tests";
  const int unserved = UnservedDisplay();
  ASSERT_GE(unserved, 0);
  const std::string line =
      "animvorlas: no display to show the window on (set DISPLAY, or QT_QPA_PLATFORM=offscreen)\n";
  // No display named, and one named that nobody serves.
  for (const std::string& env : {std::string(), "DISPLAY=:" + std::to_string(unserved)}) {
    SCOPED_TRACE(env);
    const auto [status, text] = RunProgram(env);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(text, line);
  }
}

}  // namespace
