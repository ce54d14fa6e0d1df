#include "platform/Graphics.h"

#include <algorithm>

#include "platform/Object2D.h"
#include "platform/Picture.h"

Graphics::~Graphics() = default;

void Graphics::DrawPicture(const Picture& pic, double x, double y) {
  DrawPicture(pic, x, y, pic.Width(), pic.Height(), 0, 0, pic.Width(), pic.Height());
}

void Graphics::DrawObject(const Object2D& obj, double x, double y) {
  obj.Render(*this, Affine2D::Translate(x, y));
}

void Graphics::SetClip(int x, int y, int w, int h) { clip_ = ClipArea{x, y, std::max(w, 0), std::max(h, 0)}; }

void Graphics::ResetClip() { clip_.reset(); }

double Graphics::AlignedStart(int alignment, double width) {
  switch (alignment) {
    case 2: return -width / 2;
    case 3: return -width;
    default: return 0;
  }
}
