#pragma once
// The triangular grid: the nodes a (1, 0) + b (1/2, sqrt(3)/2) for integers
// a and b, six neighbours at distance 1 around each.
#include "render/Grid.h"

class HexGrid : public Grid {
public:
  explicit HexGrid(std::int64_t pointSize);
  HexGrid(std::int64_t pointSize, double ratio);

  std::int64_t GridMagnetism(BasicPoint& point) override;
  void Print(Graphics& g, double scale) override;
  void ToEPS(TextOutputStream& stream) override;
};
