/*
 * Passes text to Graphics with its placement; empty text draws nothing.
 */
#include "platform/StringShape.h"

#include "platform/Graphics.h"

void StringShape::Render(Graphics& g, const Affine2D& place) const {
  if (text_.empty()) return;
  g.DrawTextObject(*this, Placement(place));
}
