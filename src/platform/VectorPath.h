#pragma once
// One resolved outline of a retained object, in surface pixels, with the
// stroke and fill it is drawn with.  Graphics::DrawObject turns every
// object into such paths; each surface draws them its own way.
#include <memory>
#include <optional>
#include <vector>

#include "platform/Color.h"

class VectorPath {
public:
  struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
  };
  // A piece from the current point to `to`: straight when `cubic` is false,
  // else a cubic curve through the control points c1 and c2.
  struct Segment {
    bool cubic = false;
    Point c1, c2, to;
    bool operator==(const Segment&) const = default;
  };
  struct Subpath {
    Point start;
    std::vector<Segment> segments;
    bool closed = false;
    bool operator==(const Subpath&) const = default;
  };

  std::vector<Subpath> subpaths;

  // Set when the outline is an ellipse with axes along x and y, centred on
  // (cx, cy) with half-axes rx and ry: a surface may draw such a shape, which
  // comes back thousands of times a paint as point markers, from a cached
  // picture instead of the curves.  The subpaths still describe it.
  struct Ellipse {
    double cx = 0, cy = 0, rx = 0, ry = 0;
    bool operator==(const Ellipse&) const = default;
  };
  std::optional<Ellipse> ellipse;

  // Opacities are 0..1; a stroke or fill with opacity 0 (or a stroke of
  // width 0) is not drawn.
  Color strokeColor;
  double strokeOpacity = 1;
  double strokeWidth = 1;
  Color fillColor;
  double fillOpacity = 0;

  bool Empty() const { return subpaths.empty(); }
  bool operator==(const VectorPath&) const = default;

  // A path for one drawing call, holding one cleared subpath and the
  // default pen, reused from call to call: a paint draws thousands of
  // outlines, and each would otherwise allocate.  A call made while
  // another holds the shared path gets a path of its own.
  class Scratch {
  public:
    Scratch();
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    VectorPath& operator*() const { return *path_; }
    VectorPath* operator->() const { return path_; }
    Subpath& Only() const { return path_->subpaths.front(); }

  private:
    VectorPath* path_;
    std::unique_ptr<VectorPath> own_;
  };

  // The outline as polygons (curves cut into short straight pieces), for
  // surfaces that only draw straight edges.
  std::vector<std::vector<Point>> Flatten(double tolerance = 0.25) const;
};
