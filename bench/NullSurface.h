#pragma once
// A surface that takes the drawing calls and draws nothing: the cost of the
// shapes' own refresh and of building their outlines, without any
// rasteriser's.  It counts the rectangles filled (the grid's dots) and the
// texts drawn.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Graphics.h"

class NullSurface : public Graphics {
public:
  explicit NullSurface(int w = 800, int h = 600) : w_(w), h_(h) {}
  int Width() const override { return w_; }
  int Height() const override { return h_; }
  Color Pixel(int, int) const override { return Color(); }
  void DrawLine(double, double, double, double) override {}
  void FillRect(double, double, double, double) override { ++rects; }
  void DrawRect(double, double, double, double) override {}
  void FillOval(double, double, double, double) override {}
  void DrawOval(double, double, double, double) override {}
  void FillPolygon(const std::vector<double>&) override {}
  void DrawPolygon(const std::vector<double>&) override {}
  void DrawString(const std::string&, double, double) override {}
  double StringWidth(const std::string&) override { return 0; }
  double StringHeight(const std::string&) override { return 0; }
  using Graphics::DrawPicture;
  void DrawPicture(const Picture&, double, double, double, double, double, double, double, double) override {}
  void DrawVectorPath(const VectorPath& path) override { benchmark::DoNotOptimize(&path); }
  void DrawTextObject(const StringShape&, const Affine2D&) override { ++texts; }
  void DrawPictureObject(const Picture&, const Affine2D&) override {}
  std::int64_t rects = 0;
  std::int64_t texts = 0;

private:
  int w_, h_;
};
