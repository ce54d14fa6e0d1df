// For timing the program's start from outside: runs as the program runs
// (the same start-up, the single-instance guard and the main window, drawn
// off screen), and ends once the window is on screen and painted.  Exit
// code 0 when it was.
#include <cstdio>

#include <QCoreApplication>
#include <QWindow>

#include "app/StartUp.h"
#include "qt/QtApplication.h"
#include "qt/QtMainWindow.h"
#include "qt/QtProgram.h"

int main(int argc, char** argv) {
  StartUp::InitModule();
  QtApplication qapp(argc, argv);
  return RunQtProgram(
      "start_paint_exit",
      [] {
        std::fputs("start_paint_exit: another instance of the program is running\n", stderr);
        return 3;
      },
      [&](QtMainWindow& window) {
        window.WhenShown([&] {
          // The paint the exposure asked for.
          QCoreApplication::processEvents();
          const bool shown = window.windowHandle() && window.windowHandle()->isExposed();
          if (!shown) std::fputs("start_paint_exit: the window was not shown\n", stderr);
          QCoreApplication::exit(shown ? 0 : 4);
        });
        return qapp.exec();
      });
}
