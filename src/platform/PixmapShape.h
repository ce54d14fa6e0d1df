#pragma once
// A retained picture, centred on its position and drawn at Scale.
#include <memory>

#include "platform/Object2D.h"

class Picture;

class PixmapShape : public Object2D {
public:
  PixmapShape() = default;
  explicit PixmapShape(std::shared_ptr<Picture> image) : image_(std::move(image)) {}

  Picture* Image() const { return image_.get(); }
  void Image(std::shared_ptr<Picture> image) { image_ = std::move(image); }

  void Render(Graphics& g, const Affine2D& place) const override;
  const char* KindName() const override { return "PixmapShape"; }

private:
  std::shared_ptr<Picture> image_;
};
