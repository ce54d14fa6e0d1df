#pragma once
// The canvas widget: it owns the engine's canvas, hands it the widget's
// pointer, wheel and key events in canvas pixels, and shows what the canvas
// paints.  The engine decides the canvas's place, size, visibility and
// cursor; the widget follows.
#include <QWidget>

#include "render/CustomCanvas1.h"

class QtCanvasWidget : public QWidget, public CustomCanvas1::Host {
public:
  explicit QtCanvasWidget(QWidget* parent = nullptr);
  ~QtCanvasWidget() override;

  CustomCanvas1& Canvas() { return canvas_; }

  // CustomCanvas1::Host
  void Refresh() override;
  void LayoutChanged() override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  CustomCanvas1 canvas_;
  // The canvas took the press under way: its drag and release follow.
  bool pressTaken_ = false;
};
