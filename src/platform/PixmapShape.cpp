/*
 * Draws a picture shifted by half its size, so that its middle falls on the shape's position.
 */
#include "platform/PixmapShape.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"

void PixmapShape::Render(Graphics& g, const Affine2D& place) const {
  if (!image_ || image_->Width() == 0 || image_->Height() == 0) return;
  const Affine2D m = Placement(place) *
                     Affine2D::Translate(-image_->Width() / 2.0, -image_->Height() / 2.0);
  g.DrawPictureObject(*image_, m);
}
