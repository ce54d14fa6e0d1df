/*
 * Turns curved outlines into polygons and lends each thread one reusable path to build outlines
 * in. A Scratch claims that path through a flag, resets it to the defaults and gives it back when
 * destroyed.
 */
#include "platform/VectorPath.h"

#include <algorithm>
#include <cmath>

std::vector<std::vector<VectorPath::Point>> VectorPath::Flatten(double tolerance) const {
  std::vector<std::vector<Point>> out;
  for (const Subpath& sp : subpaths) {
    std::vector<Point> poly{sp.start};
    Point cur = sp.start;
    for (const Segment& s : sp.segments) {
      if (s.cubic) {
        // Enough pieces that the chord error stays under the tolerance.
        const double len = std::hypot(s.c1.x - cur.x, s.c1.y - cur.y) +
                           std::hypot(s.c2.x - s.c1.x, s.c2.y - s.c1.y) +
                           std::hypot(s.to.x - s.c2.x, s.to.y - s.c2.y);
        // The length of the control polygon sets the count: 100 pixels at tolerance 0.25 give
        // sqrt(400) = 20 pieces. The 0.01 floor avoids a division by zero.
        const int n = std::clamp(static_cast<int>(std::sqrt(len / std::max(tolerance, 0.01))), 4, 256);
        // Starts at 1 because cur is already in poly; i = n gives t = 1, which is s.to.
        for (int i = 1; i <= n; ++i) {
          const double t = static_cast<double>(i) / n, u = 1 - t;
          const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
          poly.push_back({a * cur.x + b * s.c1.x + c * s.c2.x + d * s.to.x,
                          a * cur.y + b * s.c1.y + c * s.c2.y + d * s.to.y});
        }
      } else {
        poly.push_back(s.to);
      }
      cur = s.to;
    }
    out.push_back(std::move(poly));
  }
  return out;
}

namespace {
thread_local VectorPath shared;
thread_local bool sharedInUse = false;
}  // namespace

VectorPath::Scratch::Scratch() {
  if (sharedInUse) {
    own_ = std::make_unique<VectorPath>();
    path_ = own_.get();
  } else {
    sharedInUse = true;
    path_ = &shared;
  }
  VectorPath& p = *path_;
  // resize keeps the first subpath and the room of its segments.
  p.subpaths.resize(1);
  Subpath& sp = p.subpaths.front();
  sp.segments.clear();
  sp.start = {};
  sp.closed = false;
  p.strokeColor = Color();
  p.strokeOpacity = 1;
  p.strokeWidth = 1;
  p.fillColor = Color();
  p.fillOpacity = 0;
  p.ellipse.reset();
}

VectorPath::Scratch::~Scratch() {
  // A Scratch with its own path leaves the flag set, since an outer one still holds the shared
  // path.
  if (!own_) sharedInUse = false;
}
