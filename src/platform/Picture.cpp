#include "platform/Picture.h"

#include <algorithm>

#include "platform/Platform.h"
#include "platform/Raster.h"

Picture::Picture(int width, int height, int /*depth*/)
    : surface_(Platform::Current().NewSurface(std::clamp(width, 0, kMaxSide),
                                              std::clamp(height, 0, kMaxSide))) {
  if (!surface_) {
    auto none = std::make_unique<Raster>(0, 0);
    none->Record(false);
    surface_ = std::move(none);
  }
}

Picture::Picture(std::unique_ptr<class Graphics> surface) : surface_(std::move(surface)) {
  if (!surface_) {
    auto none = std::make_unique<Raster>(0, 0);
    none->Record(false);
    surface_ = std::move(none);
  }
}

Picture::~Picture() = default;
