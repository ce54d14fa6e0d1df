#pragma once
// A document's background point grid: a lattice of nodes in document
// coordinates, drawn as small dots behind every shape, attracting dragged
// points to its nodes, saved with the document and written as EPS.  The
// bare grid draws and attracts nothing; SquareGrid and HexGrid are the two
// kinds.  A grid maps its nodes to pixels through the global canvas.
#include <cstdint>
#include <memory>
#include <optional>

#include "geometry/BasicPoint.h"

class Graphics;
class TextOutputStream;
class XmlDocument;
class XmlElement;

class Grid {
public:
  explicit Grid(std::int64_t pointSize);
  virtual ~Grid() = default;
  Grid(const Grid&) = delete;
  Grid& operator=(const Grid&) = delete;

  // Side in pixels of the square dot at each node.
  double gs = 0;
  // The ratio the grid operation made the grid with; 0 otherwise.  The
  // grid itself never uses it.
  double rapport = 0;
  // 1 square, 2 triangular, 0 bare: the code saved in the document.
  std::int64_t type = 0;
  // The visible part of the plane in document coordinates, as of the last
  // Print.
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;

  // Nodes closer together than this many pixels are not drawn: the dots
  // would fill the canvas, and every node costs a visit.
  static constexpr double kMinNodeSpacing = 2;

  // The bounding rectangle of the canvas corners.
  virtual void computelimits();
  // Replaces point by the nearest node and answers 10000 less the square of
  // the distance to it in pixels, truncated; the bare grid answers 0 and
  // leaves point alone.
  virtual std::int64_t GridMagnetism(BasicPoint& point);
  // The dots in magenta, the pen left black.
  virtual void Paint(Graphics& g);
  // The dots, every pixel position multiplied by scale.
  virtual void Print(Graphics& g, double scale);
  virtual void ToEPS(TextOutputStream& stream);
  // The grid's element of the document (name from the dictionary key
  // "ToolsGrid", "Type", "PointSize"), not attached.
  virtual XmlElement XMLPutInContainer(XmlDocument& doc);

  // The grid a document's grid element asks for: none (no value) when the
  // element's type is not a grid code, so the document keeps its grid; a
  // null grid for type 0, which removes it; a square or triangular grid of
  // the element's point size otherwise.
  static std::optional<std::unique_ptr<Grid>> XMLRead(const XmlElement& element);

protected:
  // The canvas's size and scale as Print needs them; false when there is
  // no canvas with a view, or when the nodes lie too close to be drawn.
  bool Drawable(int& width, int& height) const;
  // The node's score for a point, and the point replaced by the node.
  static std::int64_t Score(BasicPoint& point, const BasicPoint& node);
  // Fills a dot whose corner (X, Y) lies on the canvas.
  void Dot(Graphics& g, double X, double Y, int width, int height, double scale) const;
};
