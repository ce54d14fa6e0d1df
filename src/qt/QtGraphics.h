#pragma once
// The Qt drawing surface of a picture: a QImage painted with QPainter.
#include <QImage>

#include "platform/Graphics.h"

class QPainter;

class QtGraphics : public Graphics {
public:
  QtGraphics(int width, int height);        // white
  explicit QtGraphics(QImage image);         // converted to 32 bits

  const QImage& Image() const { return image_; }
  // Any picture's pixels as an image (a copy for non-Qt surfaces).
  static QImage ToImage(const Picture& pic);

  int Width() const override { return image_.width(); }
  int Height() const override { return image_.height(); }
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

  void DrawVectorPath(const VectorPath& path) override;
  void DrawTextObject(const StringShape& text, const Affine2D& m) override;
  void DrawPictureObject(const Picture& pic, const Affine2D& m) override;

private:
  QImage image_;
};
