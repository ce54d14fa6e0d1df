#pragma once
// The engine started as the program starts it, for tests of the real canvas
// widget: its documents folder and program folder set, its window made; a
// drag operation for a test, and synthetic mouse events.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Dictionnaires.h"
#include "app/FileKWTypes.h"
#include "app/Globals.h"
#include "app/StartUp.h"
#include "model/Point.h"
#include "operations/SelectAndDragOperation.h"
#include "qt/QtCanvasWidget.h"
#include "render/CustomCanvas1.h"
#include "support/SourceDir.h"

inline constexpr QRgb kCanvasBackground = 0xFFF7F7E5u;

// Drags the point under the press and repaints at each step.  With an
// owner, the owner ends each move as a moved shape does (its labels
// follow).
class PointDrag : public SelectAndDragOperation {
public:
  explicit PointDrag(Point* p, Shape* owner = nullptr) : point_(p), owner_(owner) {}
  Point* MovingPoint() const override { return held_ ? point_ : nullptr; }
  void MouseDown(const BasicPoint& p) override { held_ = point_->Bpt.Distance(p) <= Globals::can->MagneticDist; }
  void MouseDrag(const BasicPoint& p) override {
    if (!held_) return;
    point_->MoveTo(p);
    if (owner_) owner_->EndMove();
    Globals::can->PaintFkw();
  }
  void MouseUp(const BasicPoint& p) override {
    MouseDrag(p);
    held_ = false;
    EndOperation();
  }

private:
  Point* point_;
  Shape* owner_;
  bool held_ = false;
};

class CanvasGuiWorld : public ::testing::Test {
protected:
  void SetUp() override {
    root_ = std::filesystem::path("/tmp") / ("avcanvas-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "docs");
    ::setenv("ANIMVORLAS_DOCUMENTS", (root_ / "docs").c_str(), 1);
    ::setenv("ANIMVORLAS_HOME", testworld::SourceDir().c_str(), 1);
    StartUp::InitModule();
    StartUp::Early();
    App->Event_Open();
    AppWindow::Get();
  }
  void TearDown() override {
    AppWindow::Drop();
    App.reset();
    FileKWTypes::Reset();
    Dictionnaires::Dico.reset();
    Globals::InitModule();
    std::filesystem::remove_all(root_);
  }

  // The real canvas widget shown, its canvas 800 x 600 pixels.
  static std::unique_ptr<QtCanvasWidget> ShownCanvas() {
    auto widget = std::make_unique<QtCanvasWidget>();
    CustomCanvas1& can = widget->Canvas();
    can.resize(1601, 630);
    can.Visible = true;
    can.Left = can.Top = 0;
    widget->LayoutChanged();
    widget->show();
    return widget;
  }

  static void Send(CustomCanvas1& can, QPoint at) { can.Event_MouseDown(at.x(), at.y()); }
  static void Send(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), QPointF(w.mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
  }

  std::filesystem::path root_;
};
