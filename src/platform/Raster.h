#pragma once
// The headless drawing surface: a plain array of 0x00RRGGBB pixels.  It
// draws lines, rectangles, polygons, ovals, pictures and retained outlines
// without smoothing (a pixel is painted when its centre is inside), keeps
// text to its record only, and, while asked to, records every drawing call
// as one readable line, e.g. "FillRect 0 0 10 10 #FF0000" or
// "Path fill #FFFFFF 100 stroke #000000 100 2 M 0,0 L 10,0 ... Z".
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Graphics.h"
#include "platform/VectorPath.h"

class Raster : public Graphics {
public:
  // A surface of the given size (negative sizes count as 0) in one colour.
  Raster(int width, int height, Color background = Color(0xFFFFFFu));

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
  // 0.6 of the text size per character, 1.2 of it per line.
  double StringWidth(const std::string& text) override;
  double StringHeight(const std::string& text) override;

  using Graphics::DrawPicture;
  void DrawPicture(const Picture& pic, double x, double y, double w, double h, double sx,
                   double sy, double sw, double sh) override;

  void DrawObject(const Object2D& obj, double x, double y) override;
  void DrawVectorPath(const VectorPath& path) override;
  void DrawTextObject(const StringShape& text, const Affine2D& m) override;
  void DrawPictureObject(const Picture& pic, const Affine2D& m) override;

  // The drawing calls, one line each, kept only while recording is on: on
  // for a surface its user makes and reads, off for the surfaces the
  // headless platform makes unless a test asks (HeadlessPlatform::
  // RecordDrawing), so that a canvas painted at every drag step does not
  // grow without bound.
  const std::vector<std::string>& Records() const { return records_; }
  void ClearRecords() { records_.clear(); }
  void Record(bool on) { recording_ = on; }
  bool Recording() const { return recording_; }

  // The headless text width of a text at a size.
  static double TextWidth(const std::string& text, double size);

private:
  using Polygon = std::vector<VectorPath::Point>;

  // The pixels one drawing call paints, over the whole surface, with the
  // rows and columns it touched: blending and clearing visit only those,
  // so a small shape costs its own size, not the surface's.
  struct Mask {
    std::vector<std::uint8_t> bits;
    int stride = 0;
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // touched, inclusive
    void Span(int y, int xa, int xb);      // marks [xa, xb) of row y
  };

  // Marks the pixels of the polygons (even-odd rule) in a mask of the
  // surface, or the pixels of the stroked polylines.
  void MarkFill(const std::vector<Polygon>& polys, Mask& mask) const;
  void MarkStroke(const std::vector<Polygon>& lines, bool closed, double width, Mask& mask) const;
  // Blends the marked pixels and leaves the mask clear for the next call.
  void BlendMask(Mask& mask, Color c, double opacity);
  Mask& FreshMask();
  void FillPolys(const std::vector<Polygon>& polys, Color c, double opacity);
  void StrokePolys(const std::vector<Polygon>& lines, bool closed, Color c, double opacity,
                   double width);
  static std::vector<Polygon> OvalPolygon(double x, double y, double w, double h);
  static Polygon Points(const std::vector<double>& xy);

  int width_, height_;
  std::vector<std::uint32_t> pixels_;
  std::vector<std::string> records_;
  bool recording_ = true;
  Mask mask_;
};
