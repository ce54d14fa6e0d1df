// The program: start-up, the single-instance guard and the main window.  A file named on the command line (how the desktop hands a
// document to the program) is opened; when another instance of the user
// runs, the file (or a request to come forward) goes to it and this one
// ends.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/IPC.h"
#include "app/StartUp.h"
#include "platform/FolderItem.h"
#include "platform/Platform.h"
#include "qt/QtApplication.h"
#include "qt/QtMainWindow.h"
#include "qt/QtPlatform.h"

namespace {

std::string AbsolutePath(const char* arg) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(arg, ec);
  return ec ? std::string(arg) : p.lexically_normal().string();
}

}  // namespace

int main(int argc, char** argv) {
  StartUp::InitModule();
  // Exceptions escaping an event handler reach the application's report
  // through QtApplication::notify.
  QtApplication qapp(argc, argv);
  QGuiApplication::setApplicationDisplayName("AnimVorlas");
  Platform::Install(std::make_unique<QtPlatform>());
  int status = 0;
  try {
    StartUp::Early();
    App->Event_Open();
    App->CheckProcess();
    const std::string file = argc > 1 ? AbsolutePath(argv[1]) : std::string();
    if (App->ipctransfert) {
      App->ipc->Send(file);
    } else {
      QtMainWindow window;
      window.show();
      if (!file.empty()) App->Event_OpenDocument(FolderItem(file));
      status = qapp.exec();
      App->Event_Close();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "animvorlas: %s\n", e.what());
    status = 1;
  }
  AppWindow::Drop();
  App.reset();
  Platform::Install(nullptr);
  return status;
}
