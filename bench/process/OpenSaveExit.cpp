// For timing the whole process: runs as the program runs (the same start-up,
// the single-instance guard and the main window, drawn off screen), opens
// the figure document it is given as the program opens one named on its
// command line, shows it, saves it by the document's save and ends.  Exit
// code 0 when the document was opened and saved.
#include <cstdio>

#include <QCoreApplication>

#include "app/AppWindow.h"
#include "app/StartUp.h"
#include "document/WindContent.h"
#include "platform/FolderItem.h"
#include "qt/QtApplication.h"
#include "qt/QtMainWindow.h"
#include "qt/QtProgram.h"

namespace {

int OpenShowSave(const char* file) {
  AppWindow& w = AppWindow::Get();
  if (!w.ShowFigure(FolderItem(file))) {
    std::fputs("open_save_exit: the document was not opened\n", stderr);
    return 4;
  }
  // The figure painted in the window, as the user sees it.
  QCoreApplication::processEvents();
  WindContent* doc = w.Content();
  if (!doc || !doc->Save()) {
    std::fputs("open_save_exit: the document was not saved\n", stderr);
    return 5;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: open_save_exit FILE.fkw\n", stderr);
    return 2;
  }
  StartUp::InitModule();
  QtApplication qapp(argc, argv);
  return RunQtProgram(
      "open_save_exit",
      [] {
        std::fputs("open_save_exit: another instance of the program is running\n", stderr);
        return 3;
      },
      [&](QtMainWindow& window) {
        // The document comes once the window is on screen, as the program
        // opens the one named on its command line.
        window.WhenShown([&] { QCoreApplication::exit(OpenShowSave(argv[1])); });
        return qapp.exec();
      });
}
