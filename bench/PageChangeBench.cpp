// A page change in the real window, drawn off screen: the pupil clicks the
// link from one item page to the next, and the time runs until the window
// is painted with the new page, its tools and what it shows beside it.
// Between two figure pages (the next document read from its file), two
// function-graph pages (the figure and its graphs built) and a figure page
// and a picture page (the picture read from its file).
#include <benchmark/benchmark.h>

#include "QtApp.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextBrowser>
#include <QUrl>

#include <memory>
#include <string>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "qt/QtMainWindow.h"
#include "qt/QtPlatform.h"
#include "support/TestWorld.h"

namespace {

QUrl Page(const std::string& relative) {
  return QUrl::fromLocalFile(QString::fromStdString((App->resfolder.FsPath() / relative).string()));
}

void PageChange(benchmark::State& state, const char* first, const char* second) {
  GuiApp();
  testworld::ResetWorld();
  Platform::Install(std::make_unique<QtPlatform>());
  {
    QtMainWindow window;
    window.show();
    window.setWindowState(Qt::WindowNoState);
    window.resize(1281, 800);
    QApplication::processEvents();
    QImage shot(window.size(), QImage::Format_ARGB32);
    const QUrl pages[] = {Page(first), Page(second)};
    int next = 0;
    for (auto _ : state) {
      Q_EMIT window.Html1()->anchorClicked(pages[next]);
      next = 1 - next;
      QApplication::processEvents();
      QPainter p(&shot);
      window.render(&p);
      p.end();
      benchmark::DoNotOptimize(shot.constBits());
    }
  }
  AppWindow::Drop();
  testworld::ClearWorld();
  Platform::Install(std::make_unique<QtPlatform>());
}

void BM_PageChangeBetweenFigures(benchmark::State& state) {
  PageChange(state, "Vorlas15/Vorlas15_1.html", "Vorlas15/Vorlas15_2.html");
}
BENCHMARK(BM_PageChangeBetweenFigures)->Unit(benchmark::kMillisecond);

void BM_PageChangeBetweenGraphFigures(benchmark::State& state) {
  PageChange(state, "Vorlas9/Vorlas9_1.html", "Vorlas9/Vorlas9_3.html");
}
BENCHMARK(BM_PageChangeBetweenGraphFigures)->Unit(benchmark::kMillisecond);

void BM_PageChangeToAPicture(benchmark::State& state) {
  PageChange(state, "Vorlas13/Vorlas13_3.html", "Vorlas13/Vorlas13_4.html");
}
BENCHMARK(BM_PageChangeToAPicture)->Unit(benchmark::kMillisecond);

}  // namespace
