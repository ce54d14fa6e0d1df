#pragma once
// The Qt drawing surface of a picture: a QImage painted with QPainter.
#include <QImage>
#include <QPointF>
#include <QRect>
#include <memory>
#include <mutex>

#include "platform/Graphics.h"

class QPainter;
class QPainterPath;
class QtCurveRaster;
class QtPolygonRaster;

class QtGraphics : public Graphics {
public:
  QtGraphics(int width, int height);        // white
  explicit QtGraphics(QImage image);         // converted to 32 bits
  ~QtGraphics() override;

  // The pixels, with every drawing call so far in them.
  const QImage& Image() const;
  // Any picture's pixels as an image (a copy for non-Qt surfaces).
  static QImage ToImage(const Picture& pic);

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  Color Pixel(int x, int y) const override;

  void DrawLine(double x1, double y1, double x2, double y2) override;
  void FillRect(double x, double y, double w, double h) override;
  void DrawRect(double x, double y, double w, double h) override;
  void FillOval(double x, double y, double w, double h) override;
  void DrawOval(double x, double y, double w, double h) override;
  void FillPolygon(const std::vector<double>& xy) override;
  void DrawPolygon(const std::vector<double>& xy) override;

  void DrawString(const std::string& text, double x, double y) override;
  double StringWidth(const std::string& text) override;
  double StringHeight(const std::string& text) override;

  using Graphics::DrawPicture;
  void DrawPicture(const Picture& pic, double x, double y, double w, double h, double sx,
                   double sy, double sw, double sh) override;

  void SetClip(int x, int y, int w, int h) override;
  void ResetClip() override;
  // From `ShareFrom()` calls, on the rows of one band per thread.
  void DrawShared(std::size_t calls, const RowWork& work, const Banded& draw) override;
  // The calls from which a frame is shared (for tests: a smaller number
  // shares smaller frames).
  static std::size_t ShareFrom();
  static void ShareFrom(std::size_t calls);

  void DrawObject(const Object2D& obj, double x, double y) override;
  void DrawVectorPath(const VectorPath& path) override;
  void DrawSegment(double ax, double ay, double bx, double by, Color colour, double opacity, double width) override;
  void DrawTextObject(const StringShape& text, const Affine2D& m) override;
  void DrawPictureObject(const Picture& pic, const Affine2D& m) override;

private:
  struct Tools;
  // A band's surface: the rows top <= y < bottom of another's pixels.
  QtGraphics(uchar* bits, int width, int height, qsizetype stride, int top, int bottom, Tools& tools);
  bool InBand() const { return top_ != 0 || bottom_ != height_; }

  // The painter stays open from one drawing call to the next (opening one
  // per call costs more than drawing a small shape); each call sets the
  // pen and brush it draws with, and Painter the transform (none) and the
  // antialiasing asked for.  It is closed before the pixels are read or
  // copied, so that no copy shares pixels a painter still writes.
  QPainter& Painter(bool antialias);
  // Straight-edged faces and sides drawn by the fast filler; false, with
  // nothing drawn, for any other path.
  bool DrawStraight(QtPolygonRaster& raster, const VectorPath& vp);
  // A curve larger than a marker, filled and stroked by the curve filler;
  // false, with nothing drawn, when it is not.
  bool DrawCurved(QtCurveRaster& curves, const QPainterPath& outline, const VectorPath& vp);
  // The side a-b with a pen: drawn by the fast filler as far as it may
  // reach the image, or by Qt.
  void StrokeSide(QtPolygonRaster& raster, QPointF a, QPointF b, Color colour, double opacity, double width);
  // Whether the box lies wholly off the image: what is drawn within it
  // leaves every pixel as it is.
  bool OffImage(double left, double top, double right, double bottom) const;
  // The clip in `rect`, or null when there is none.
  const QRect* ClipRect(QRect& rect) const;
  // Every drawing call so far in the pixels: the painter ended.
  void Flush() const;

  QImage image_;
  // Its size, fixed with it: asked for by every shape drawn.
  const int width_, height_;
  // The rows a band's surface changes (all for another).
  const int top_ = 0, bottom_ = height_;
  Tools* tools_;
  mutable std::unique_ptr<QPainter> painter_;
  // A picture drawn by several bands at once is flushed by one.
  mutable std::mutex flushing_;
  // The painter's antialiasing, and whether a call left a transform on it.
  bool antialias_ = false;
  bool transformed_ = false;
};
