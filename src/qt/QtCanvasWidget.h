#pragma once
// The canvas widget: it owns the engine's canvas, hands it the widget's
// pointer, wheel and key events in canvas pixels, and shows what the canvas
// paints.  The engine decides the canvas's place, size, visibility and
// cursor; the widget follows.  The main window's canvas belongs to the
// engine window, so the widget can show a canvas it does not own.
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "render/CustomCanvas1.h"

class QtGraphics;

class QtCanvasWidget : public QWidget, public CustomCanvas1::Host {
public:
  explicit QtCanvasWidget(QWidget* parent = nullptr);
  // Shows a canvas that is opened and owned elsewhere and outlives the widget.
  QtCanvasWidget(CustomCanvas1& canvas, QWidget* parent);
  ~QtCanvasWidget() override;

  CustomCanvas1& Canvas() { return canvas_; }
  // How many times the widget has shown the canvas.
  std::uint64_t Frames() const { return frames_; }
  // What the widget showed last: the picture of its last paint, none
  // before the first, nor after a paint of the canvas's picture unless
  // the frames are kept.
  QImage LastFrame() const;
  // Whether each paint keeps a copy of what it showed (for LastFrame):
  // the canvas's picture goes to the window without one.
  void KeepFrames(bool keep) { keepFrames_ = keep; }

  // CustomCanvas1::Host
  void Refresh() override;
  void LayoutChanged() override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  std::unique_ptr<CustomCanvas1> own_;
  CustomCanvas1& canvas_;
  // The canvas took the press under way: its drag and release follow.
  bool pressTaken_ = false;
  // The surface a paint of a game is drawn on, kept from one paint to the
  // next while the size stays; none after a paint that copied the
  // canvas's picture straight to the window.
  std::unique_ptr<QtGraphics> screen_;
  std::uint64_t frames_ = 0;
  bool keepFrames_ = false;
  QImage kept_;
};
