#include "platform/Picture.h"

#include <algorithm>

#include "platform/Platform.h"
#include "platform/Raster.h"

namespace {
// The surface of a picture that has none: draws nothing, records nothing.
std::unique_ptr<Graphics> NoSurface() {
  auto none = std::make_unique<Raster>(0, 0);
  none->Record(false);
  return none;
}
}  // namespace

Picture::Picture(int width, int height, int /*depth*/)
    : surface_(Platform::Current().NewSurface(std::clamp(width, 0, kMaxSide),
                                              std::clamp(height, 0, kMaxSide))) {
  if (!surface_) surface_ = NoSurface();
}

Picture::Picture(std::unique_ptr<class Graphics> surface) : surface_(std::move(surface)) {
  if (!surface_) surface_ = NoSurface();
}

Picture::~Picture() = default;
