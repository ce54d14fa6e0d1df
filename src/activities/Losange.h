#pragma once
// The games' lozenge, white with a black border of width 2: diagonals a
// (across) and b (up), its left vertex where it is drawn, so its centre
// lies a / 2 to the right of that point.
#include "platform/FigureShape.h"

namespace ProdCro {

class Losange : public FigureShape {
public:
  Losange(double a, double b) {
    const double ha = a / 2, hb = b / 2;
    AddLine(0, 0, static_cast<float>(ha), static_cast<float>(hb));
    AddLine(static_cast<float>(ha), static_cast<float>(hb), static_cast<float>(a), 0);
    AddLine(static_cast<float>(a), 0, static_cast<float>(ha), static_cast<float>(-hb));
    FillColor(Color(0xFFFFFFu));
    Fill(100);
    Border(100);
    BorderColor(Color(0x000000u));
    BorderWidth(2);
  }
};

}  // namespace ProdCro
