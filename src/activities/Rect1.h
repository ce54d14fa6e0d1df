#pragma once
// The games' rounded box: white, with a black border of width 2, centred on
// where it is drawn.  Its corners keep the platform's rounding.
#include <cstdint>

#include "platform/Graphics.h"
#include "platform/RoundRectShape.h"

namespace ProdCro {

class Rect1 : public RoundRectShape {
public:
  Rect1(std::int64_t width, std::int64_t height) {
    Height(static_cast<double>(height));
    Width(static_cast<double>(width));
    FillColor(Color(0xFFFFFFu));
    Fill(100);
    Border(100);
    BorderColor(Color(0x000000u));
    BorderWidth(2);
  }

  virtual void Paint(Graphics& g, double x, double y) { g.DrawObject(*this, x, y); }
};

}  // namespace ProdCro
