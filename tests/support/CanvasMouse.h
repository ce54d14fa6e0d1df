#pragma once
// The mouse on the canvas as the pupil moves it: document points are placed
// in pixels by the canvas's own view and rounded as a mouse position is.
#include <cmath>

#include "geometry/BasicPoint.h"
#include "render/CustomCanvas1.h"

namespace testmouse {

struct Pixel {
  int x = -1, y = -1;
};

// Where the canvas shows p, in whole pixels; (-1, -1) without a view.
inline Pixel At(const CustomCanvas1& can, const BasicPoint& p) {
  const auto q = can.transform(p);
  if (!q) return {};
  return {static_cast<int>(std::lround(q->x)), static_cast<int>(std::lround(q->y))};
}

// The mouse comes from a corner where nothing lies (a move that stays within
// the magnetic distance of the last one looks for nothing), rests on from,
// presses, moves to `to` in n equal steps and is released there.
inline void DragPixels(CustomCanvas1& can, Pixel from, Pixel to, int n = 5) {
  can.Event_MouseMove(2, 2);
  can.Event_MouseMove(from.x, from.y);
  can.Event_MouseDown(from.x, from.y);
  for (int i = 1; i <= n; ++i)
    can.Event_MouseDrag(from.x + (to.x - from.x) * i / n, from.y + (to.y - from.y) * i / n);
  can.Event_MouseUp(to.x, to.y);
}

// The same between two document points, each step taken at its own point of
// the way.
inline void Drag(CustomCanvas1& can, const BasicPoint& from, const BasicPoint& to, int n = 5) {
  const Pixel start = At(can, from), end = At(can, to);
  can.Event_MouseMove(2, 2);
  can.Event_MouseMove(start.x, start.y);
  can.Event_MouseDown(start.x, start.y);
  for (int i = 1; i <= n; ++i) {
    const Pixel q = At(can, from + (to - from) * (static_cast<double>(i) / n));
    can.Event_MouseDrag(q.x, q.y);
  }
  can.Event_MouseUp(end.x, end.y);
}

}  // namespace testmouse
