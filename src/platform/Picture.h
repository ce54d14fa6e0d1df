#pragma once
// An off-screen picture of 32-bit pixels and its drawing context.  A new
// picture is white.  The surface comes from the platform current when the
// picture is made; subclasses (a game's picture) build on the same
// constructor.
#include <memory>

#include "platform/Color.h"
#include "platform/Graphics.h"

class Picture {
public:
  // Sizes are clamped to 0..16384; the depth is always 32 bits.
  Picture(int width, int height, int depth = 32);
  // Wraps a surface (a null one gives an empty picture).
  explicit Picture(std::unique_ptr<class Graphics> surface);
  virtual ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  int Width() const { return surface_->Width(); }
  int Height() const { return surface_->Height(); }
  class Graphics& Graphics() { return *surface_; }
  const class Graphics& Graphics() const { return *surface_; }
  // 0 (black) outside the picture.
  Color Pixel(int x, int y) const { return surface_->Pixel(x, y); }

  static constexpr int kMaxSide = 16384;

private:
  std::unique_ptr<class Graphics> surface_;
};
