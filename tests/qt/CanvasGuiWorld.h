#pragma once
// The engine started as the program starts it, for tests of the real canvas
// widget: its documents folder and program folder set, its window made; a
// drag operation for a test, synthetic mouse events, and a figure document
// built in code and written to the documents folder as a saved one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Dictionnaires.h"
#include "app/FileKWTypes.h"
#include "app/Globals.h"
#include "app/StartUp.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "operations/SelectAndDragOperation.h"
#include "qt/QtCanvasWidget.h"
#include "render/CustomCanvas1.h"
#include "shapes/Repere.h"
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
    Globals::CurrentContent = nullptr;
    built_.reset();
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

  // --- The document built in code: begun with its axes, the canvas of
  // widget set to them; its points and shapes filed as the tools file them.
  void BeginBuilt(QtCanvasWidget& widget) {
    built_ = std::make_unique<WindContent>();
    Globals::CurrentContent = built_.get();
    auto* axes = list().make<Repere>();
    built_->Addshape(axes);
    widget.Canvas().Setrepere(*axes);
  }
  ObjectsList& list() { return built_->TheObjects; }
  Point* Pt(double x, double y) {
    Point* p = list().make<Point>(BasicPoint(x, y));
    built_->Addshape(p);
    return p;
  }
  template <class S>
  S* File(S* s) {
    s->EndConstruction();
    if (list().GetPosition(s) == -1) built_->Addshape(s);
    s->AddToFigure();
    built_->Optimize();
    return s;
  }
  // Saved as the program saves it, under name in the documents folder; the
  // text written.
  std::string WriteBuilt(const std::string& name) {
    auto x = built_->MakeXML();
    EXPECT_TRUE(x.has_value());
    const std::string text = x ? x->ToString() : std::string();
    std::ofstream(root_ / "docs" / name, std::ios::binary) << text;
    return text;
  }

  std::filesystem::path root_;
  std::unique_ptr<WindContent> built_;
};
