/*
 * Holds the parts of a drawing context that need no pixels of their own: shorthand calls that
 * forward to the surface's virtual ones, the clip state, and plain defaults a surface may
 * override.
 */
#include "platform/Graphics.h"

#include <algorithm>

#include "platform/Object2D.h"
#include "platform/Picture.h"
#include "platform/VectorPath.h"

Graphics::~Graphics() = default;

void Graphics::DrawPicture(const Picture& pic, double x, double y) {
  DrawPicture(pic, x, y, pic.Width(), pic.Height(), 0, 0, pic.Width(), pic.Height());
}

void Graphics::DrawObject(const Object2D& obj, double x, double y) {
  obj.Render(*this, Affine2D::Translate(x, y));
}

void Graphics::DrawSegment(double ax, double ay, double bx, double by, Color colour, double opacity, double width) {
  const VectorPath::Scratch scratch;
  VectorPath::Subpath& side = scratch.Only();
  side.start = {ax, ay};
  side.segments.push_back({false, {}, {}, {bx, by}});
  scratch->strokeColor = colour;
  scratch->strokeOpacity = opacity;
  scratch->strokeWidth = width;
  scratch->fillOpacity = 0;
  DrawVectorPath(*scratch);
}

// A negative size becomes 0, giving a clip that admits no pixel, which differs from having no
// clip.
void Graphics::SetClip(int x, int y, int w, int h) { clip_ = ClipArea{x, y, std::max(w, 0), std::max(h, 0)}; }

void Graphics::ResetClip() { clip_.reset(); }

// The default draws everything in one call on this surface and never asks for the row work.
void Graphics::DrawShared(std::size_t, const RowWork&, const Banded& draw) { draw(*this, 0, Height()); }

// For a width of 10, alignment 2 starts at -5 and 3 at -10.
double Graphics::AlignedStart(int alignment, double width) {
  switch (alignment) {
    case 2: return -width / 2;
    case 3: return -width;
    default: return 0;
  }
}
