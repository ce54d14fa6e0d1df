#pragma once
// The one Qt application object of the benchmarks, made on first use: Qt
// allows a single one per process, and some benchmarks show widgets.  Qt
// draws off screen here, whatever display the machine has.
#include <QApplication>

inline QApplication& GuiApp() {
  static int argc = 1;
  static char name[] = "benchmarks";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}
