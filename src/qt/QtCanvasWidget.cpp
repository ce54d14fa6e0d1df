/*
 * Shows a canvas in a widget and passes input to it, rounded to whole widget pixels. Calls run
 * both ways: the canvas, through its host pointer, asks for repaints and reports layout changes,
 * and the widget follows with its geometry, cursor and visibility. A paint either draws the
 * canvas's ready picture or lets the canvas paint on a surface kept between paints; LastFrame
 * prefers that surface to the kept copy. Whether the canvas took a press decides if its drags and
 * release are passed on.
 */
#include "qt/QtCanvasWidget.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "qt/QtGraphics.h"

QtCanvasWidget::QtCanvasWidget(QWidget* parent)
    : QWidget(parent), own_(std::make_unique<CustomCanvas1>()), canvas_(*own_) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  canvas_.SetHost(this);
  canvas_.Event_Open();
}

QtCanvasWidget::QtCanvasWidget(CustomCanvas1& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  canvas_.SetHost(this);
  LayoutChanged();
}

QtCanvasWidget::~QtCanvasWidget() {
  // Another widget may have become the canvas's host since, and that link must stay; if this one
  // is still the host, the canvas would be left pointing to a destroyed widget.
  if (canvas_.GetHost() == this) canvas_.SetHost(nullptr);
}

void QtCanvasWidget::Refresh() { update(); }

QImage QtCanvasWidget::LastFrame() const { return screen_ ? screen_->Image().copy() : kept_; }

void QtCanvasWidget::LayoutChanged() {
  if (canvas_.Width > 0 && canvas_.Height > 0) setGeometry(canvas_.Left, canvas_.Top, canvas_.Width, canvas_.Height);
  // With this attribute Qt does not clear the background first, so paintEvent has to cover every
  // pixel itself.
  setAttribute(Qt::WA_OpaquePaintEvent, !canvas_.Transparent);
  switch (canvas_.MouseCursor) {
    case CustomCanvas1::Cursor::Wait:
      setCursor(Qt::WaitCursor);
      break;
    case CustomCanvas1::Cursor::Cross:
    case CustomCanvas1::Cursor::WhiteCross:
      setCursor(Qt::CrossCursor);
      break;
    case CustomCanvas1::Cursor::Arrow:
      setCursor(Qt::ArrowCursor);
      break;
  }
  setVisible(canvas_.Visible);
}

void QtCanvasWidget::paintEvent(QPaintEvent*) {
  ++frames_;
  // The canvas's own picture goes straight to the window: one copy of the
  // frame, not two.
  if (const Picture* shown = canvas_.ShownPicture()) {
    const QImage image = QtGraphics::ToImage(*shown);
    QPainter painter(this);
    // A picture smaller than the widget, say 300 pixels wide in 400, leaves a strip that must be
    // painted white.
    if (image.width() < width() || image.height() < height()) painter.fillRect(rect(), Qt::white);
    painter.drawImage(0, 0, image);
    // LastFrame looks at screen_ first, so an old surface left here would hide the frame just
    // shown.
    screen_.reset();
    if (keepFrames_) {
      kept_ = QImage(size(), QImage::Format_RGB32);
      kept_.fill(Qt::white);
      QPainter(&kept_).drawImage(0, 0, image);
    }
    return;
  }
  if (!screen_ || screen_->Width() != width() || screen_->Height() != height()) {
    screen_ = std::make_unique<QtGraphics>(width(), height());
  } else {
    // Each paint starts from white, as on a new surface.
    screen_->ForeColor(Color(0xFFFFFFu));
    screen_->FillRect(0, 0, width(), height());
  }
  canvas_.Event_Paint(*screen_);
  QPainter painter(this);
  painter.drawImage(0, 0, screen_->Image());
}

void QtCanvasWidget::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const bool contextual = event->button() == Qt::RightButton ||
                          (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier));
  pressTaken_ = canvas_.Event_MouseDown(at.x(), at.y(), contextual);
  // A press the canvas declines is ignored, so Qt offers it to the parent widget.
  event->setAccepted(pressTaken_);
}

void QtCanvasWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->buttons() != Qt::NoButton) {
    if (pressTaken_) canvas_.Event_MouseDrag(at.x(), at.y());
  } else {
    canvas_.Event_MouseMove(at.x(), at.y());
  }
}

void QtCanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (pressTaken_) canvas_.Event_MouseUp(at.x(), at.y());
  pressTaken_ = false;
}

void QtCanvasWidget::wheelEvent(QWheelEvent* event) {
  const QPoint at = event->position().toPoint();
  const QPoint delta = event->angleDelta();
  event->setAccepted(canvas_.Event_MouseWheel(at.x(), at.y(), delta.x(), delta.y()));
}

void QtCanvasWidget::enterEvent(QEnterEvent* event) {
  const QPoint at = event->position().toPoint();
  canvas_.Event_MouseEnter(at.x(), at.y());
}

void QtCanvasWidget::leaveEvent(QEvent*) { canvas_.Event_MouseExit(); }

void QtCanvasWidget::keyPressEvent(QKeyEvent* event) {
  // The base class ignores a key it has no use for, and Qt then offers it to the parent.
  if (!canvas_.Event_KeyDown(event->text().toStdString())) QWidget::keyPressEvent(event);
}
