#pragma once
// The real main window, off screen, on a figure page that shows the
// movement buttons, and a figure document built in code, written to the
// documents folder as a saved one and opened by the window from its file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Configuration.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/Point.h"
#include "platform/FolderItem.h"
#include "platform/XmlDocument.h"
#include "qt/CanvasProbe.h"
#include "qt/QtCanvasWidget.h"
#include "qt/QtMainWindow.h"
#include "qt/QtPlatform.h"
#include "support/TestWorld.h"

class MainWindowGuiWorld : public ::testing::Test {
protected:
  void TearDown() override {
    Globals::dret.reset();
    if (doc) doc->CurrentOperation = nullptr;
    window.reset();
    testworld::ClearWorld();
    Platform::Install(std::make_unique<QtPlatform>());
  }

  // The window of a fresh world shown at 1281 x 800, pictures decoded for
  // real.
  void MakeWindow() {
    testworld::ResetWorld();
    Platform::Install(std::make_unique<QtPlatform>());
    window = std::make_unique<QtMainWindow>();
    window->show();
    window->setWindowState(Qt::WindowNoState);
    window->resize(1281, 800);
    QApplication::processEvents();
  }
  // That window on the page "Vorlas5_3", figure documents allowed, with or
  // without the trace.
  void ShowWindow(bool trace) {
    MakeWindow();
    window->Engine().HTML_TitleChanged("Vorlas5_3");
    App->drapfkw = true;
    if (trace) Globals::Config->Trace = true;
  }

  // build fills the document; text gives what the file holds from its XML
  // (by default the XML as saved).  The window opens the file; doc is the
  // document it opened, null if none.
  void OpenBuilt(const std::string& file, const std::function<void(WindContent&)>& build,
                 const std::function<std::string(const XmlDocument&)>& text = {}) {
    const std::filesystem::path path = testworld::DocumentsFolder() / file;
    {
      WindContent written;
      Globals::CurrentContent = &written;
      build(written);
      auto x = written.MakeXML();
      Globals::CurrentContent = nullptr;
      if (!x) {
        ADD_FAILURE() << "the built document gives no XML";
        return;
      }
      std::ofstream(path, std::ios::binary) << (text ? text(*x) : x->ToString());
    }
    window->Engine().OpenFile(FolderItem(path));
    doc = Globals::CurrentContent;
  }

  // No operation running, the canvas laid out in the window.
  void Settle() {
    doc->CurrentOperation = nullptr;
    window->Engine().Event_Resized();
    QApplication::processEvents();
  }

  // The canvas pixel showing document point p; mouse events sent to the
  // canvas widget.
  static QPoint Px(BasicPoint p) { return canvasprobe::Px(p); }
  void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    canvasprobe::Send(*window->CanvasWidget(), type, at, button, held);
  }
  Point* P(std::int64_t id) const { return dynamic_cast<Point*>(doc->TheObjects.GetShape(id)); }
  QImage Shot() const { return window->CanvasWidget()->grab().toImage(); }

  std::unique_ptr<QtMainWindow> window;
  WindContent* doc = nullptr;
};
