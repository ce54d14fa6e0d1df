#pragma once
// What a window test reads off the real canvas widget: the pixel showing a
// document point, mouse events sent to the widget, and whether something
// is drawn near a point.
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <cmath>
#include <optional>

#include "app/Globals.h"
#include "geometry/BasicPoint.h"
#include "render/CustomCanvas1.h"

namespace canvasprobe {

inline const QColor kBackground(247, 247, 229);

// The canvas pixel showing document point p.
inline QPoint Px(BasicPoint p) {
  const std::optional<BasicPoint> q = Globals::can->transform(p);
  return q ? QPoint(static_cast<int>(std::lround(q->x)), static_cast<int>(std::lround(q->y))) : QPoint(-1, -1);
}

inline void Send(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
  QMouseEvent event(type, QPointF(at), QPointF(w.mapToGlobal(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(&w, &event);
  QApplication::processEvents();
}

// Something is drawn within 2 pixels of the canvas image of p.
inline bool Drawn(const QImage& img, BasicPoint p) {
  const QPoint c = Px(p);
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      const QPoint q = c + QPoint(dx, dy);
      if (img.rect().contains(q) && img.pixelColor(q) != kBackground) return true;
    }
  return false;
}

// Nothing is, on the canvas.
inline bool Blank(const QImage& img, BasicPoint p) { return img.rect().contains(Px(p)) && !Drawn(img, p); }

}  // namespace canvasprobe
