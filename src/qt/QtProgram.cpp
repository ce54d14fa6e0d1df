#include "qt/QtProgram.h"

#include <cstdio>
#include <exception>
#include <memory>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/StartUp.h"
#include "platform/FolderItem.h"
#include "platform/Platform.h"
#include "qt/QtMainWindow.h"
#include "qt/QtPlatform.h"

int RunQtProgram(const char* name, const std::function<int()>& handOver,
                 const std::function<int(QtMainWindow&)>& run) {
  Platform::Install(std::make_unique<QtPlatform>());
  int status = 0;
  try {
    StartUp::Early();
    App->Event_Open();
    App->CheckProcess();
    if (App->ipctransfert) {
      status = handOver();
    } else {
      QtMainWindow window;
      window.show();
      status = run(window);
      App->Event_Close();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", name, e.what());
    status = 1;
  }
  AppWindow::Drop();
  App.reset();
  Platform::Install(nullptr);
  return status;
}

void OpenFromCommandLine(QtMainWindow& window, const std::string& file) {
  window.WhenShown([file] {
    if (App) App->Event_OpenDocument(FolderItem(file));
  });
}
