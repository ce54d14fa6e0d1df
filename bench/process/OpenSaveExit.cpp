// For timing the whole process: starts as the program starts (the same
// start-up, the single-instance guard and the main window, drawn off
// screen), opens the figure document it is given as the desktop hands one
// to the program, shows it, saves it by the document's save and ends.
// Exit code 0 when the document was opened and saved.
#include <cstdio>
#include <exception>
#include <memory>

#include <QCoreApplication>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/IPC.h"
#include "app/StartUp.h"
#include "document/WindContent.h"
#include "platform/FolderItem.h"
#include "platform/Platform.h"
#include "qt/QtApplication.h"
#include "qt/QtMainWindow.h"
#include "qt/QtPlatform.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: open_save_exit FILE.fkw\n", stderr);
    return 2;
  }
  StartUp::InitModule();
  QtApplication qapp(argc, argv);
  Platform::Install(std::make_unique<QtPlatform>());
  int status = 0;
  try {
    StartUp::Early();
    App->Event_Open();
    App->CheckProcess();
    if (App->ipctransfert) {
      std::fputs("open_save_exit: another instance of the program is running\n", stderr);
      status = 3;
    } else {
      QtMainWindow window;
      window.show();
      // The window laid out at its size before the document comes, as
      // when a document is handed to the running program.
      QCoreApplication::processEvents();
      AppWindow& w = AppWindow::Get();
      if (!w.ShowFigure(FolderItem(argv[1]))) {
        std::fputs("open_save_exit: the document was not opened\n", stderr);
        status = 4;
      } else {
        // The figure painted in the window, as the user sees it.
        QCoreApplication::processEvents();
        WindContent* doc = w.Content();
        if (!doc || !doc->Save()) {
          std::fputs("open_save_exit: the document was not saved\n", stderr);
          status = 5;
        }
      }
      App->Event_Close();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "open_save_exit: %s\n", e.what());
    status = 1;
  }
  AppWindow::Drop();
  App.reset();
  Platform::Install(nullptr);
  return status;
}
