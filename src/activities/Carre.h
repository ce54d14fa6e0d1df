#pragma once
// The games' square: an outline of side cot whose top-left corner is where
// it is drawn (three segments, the closed outline giving the fourth side).
// Not filled until a game says so; Scale sizes it about that corner.
#include <cstdint>

#include "platform/FigureShape.h"
#include "platform/Graphics.h"

namespace ProdCro {

class Carre : public FigureShape {
public:
  explicit Carre(double x) : cot(x) {
    const float c = static_cast<float>(cot);
    AddLine(0, 0, c, 0);
    AddLine(c, 0, c, c);
    AddLine(c, c, 0, c);
    Border(100);
    BorderColor(Color::RGB(0, 0, 0));
    Scale(1);
    Fill(0);
  }

  double cot = 0;

  // n + 1 columns by m + 1 rows of touching squares from (x, y), drawn
  // column by column, each column from the top.
  virtual void drawgrille(double x, double y, std::int64_t n, std::int64_t m, Graphics& g) {
    for (std::int64_t i = 0; i <= n; ++i)
      for (std::int64_t j = 0; j <= m; ++j) {
        const double step = cot * Scale();
        g.DrawObject(*this, x + static_cast<double>(i) * step, y + static_cast<double>(j) * step);
      }
  }
};

}  // namespace ProdCro
