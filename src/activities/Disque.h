#pragma once
// The games' disk: white with a black border, centred on where it is drawn.
// rayon is the size it was made with, which is its diameter.
#include <cstdint>
#include <string>

#include "platform/Graphics.h"
#include "platform/OvalShape.h"

namespace ProdCro {

class Disque : public OvalShape {
public:
  explicit Disque(double x) {
    Height(x);
    Width(x);
    rayon = x;
    FillColor(Color(0xFFFFFFu));
    Fill(100);
    Border(100);
    BorderColor(Color(0x000000u));
  }

  double rayon = 0;

  virtual void Paint(Graphics& g, std::int64_t x, std::int64_t y) {
    g.DrawObject(*this, static_cast<double>(x), static_cast<double>(y));
  }
  // The disk with n written in it, in the graphics' own font, size and
  // colour: one digit begins a quarter of the diameter left of the centre,
  // more (or a minus sign) a third; the baseline lies a third below.
  virtual void Paint(Graphics& g, std::int64_t n, std::int64_t x, std::int64_t y) {
    Paint(g, x, y);
    const double left = n < 10 ? x - rayon / 4 : x - rayon / 3;
    g.DrawString(std::to_string(n), left, y + rayon / 3);
  }
};

}  // namespace ProdCro
