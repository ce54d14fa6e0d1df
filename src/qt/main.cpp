// The program: start-up, the single-instance guard and the main window.  A
// file named on the command line (how the desktop hands a document to the
// program) is shown as a figure; when another instance of the user runs,
// the file (or a request to come forward) goes to it and this one ends, 0
// once that instance has it; when it does not take it, this one says so
// and ends with 1.
// Without a display the program says so in one line and ends.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <QtGlobal>

#include "app/Application.h"
#include "app/Dictionnaires.h"
#include "app/IPC.h"
#include "app/StartUp.h"
#include "qt/QtApplication.h"
#include "qt/QtMainWindow.h"
#include "platform/Platform.h"
#include "qt/QtProgram.h"

namespace {

const char kNoDisplay[] = "animvorlas: no display to show the window on (set DISPLAY, or QT_QPA_PLATFORM=offscreen)\n";

bool DisplayNamed() {
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// While the toolkit starts: a display named but out of reach makes it
// abort with its plugin's messages, which the user is spared for one line.
// Its other messages are given afterwards, as they came.
std::vector<std::string>& StartMessages() {
  static std::vector<std::string> held;
  return held;
}

void HoldStartMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtFatalMsg) {
    std::fputs(kNoDisplay, stderr);
    std::_Exit(1);
  }
  StartMessages().push_back(text.toStdString());
}

std::string AbsolutePath(const char* arg) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(arg, ec);
  return ec ? std::string(arg) : p.lexically_normal().string();
}

}  // namespace

int main(int argc, char** argv) {
  if (!DisplayNamed()) {
    std::fputs(kNoDisplay, stderr);
    return 1;
  }
  StartUp::InitModule();
  // Exceptions escaping an event handler reach the application's report
  // through QtApplication::notify.
  qInstallMessageHandler(HoldStartMessage);
  QtApplication qapp(argc, argv);
  qInstallMessageHandler(nullptr);
  for (const std::string& m : StartMessages()) std::fprintf(stderr, "%s\n", m.c_str());
  StartMessages().clear();
  QGuiApplication::setApplicationDisplayName("AnimVorlas");
  const std::string file = argc > 1 ? AbsolutePath(argv[1]) : std::string();
  return RunQtProgram(
      "animvorlas",
      [&] {
        if (App->ipc->Send(file)) return 0;
        // Nobody took it: said, never left unsaid.
        std::fprintf(stderr, "animvorlas: the running program did not take %s\n",
                     file.empty() ? "the request to come forward" : file.c_str());
        if (!file.empty())
          Platform::Current().MsgBox(Dictionnaires::Lookup("MsgErrOpenFile") + " " +
                                     std::filesystem::path(file).filename().string());
        return 1;
      },
      [&](QtMainWindow& window) {
        if (!file.empty()) OpenFromCommandLine(window, file);
        return qapp.exec();
      });
}
