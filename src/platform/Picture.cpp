#include "platform/Picture.h"

#include <algorithm>

#include "platform/Platform.h"
#include "platform/Raster.h"

Picture::Picture(int width, int height, int /*depth*/)
    : surface_(Platform::Current().NewSurface(std::clamp(width, 0, kMaxSide),
                                              std::clamp(height, 0, kMaxSide))) {
  if (!surface_) surface_ = std::make_unique<Raster>(0, 0);
}

Picture::Picture(std::unique_ptr<class Graphics> surface) : surface_(std::move(surface)) {
  if (!surface_) surface_ = std::make_unique<Raster>(0, 0);
}

Picture::~Picture() = default;
