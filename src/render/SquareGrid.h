#pragma once
// The square grid: a node at every point with integer coordinates.
#include "render/Grid.h"

class SquareGrid : public Grid {
public:
  explicit SquareGrid(std::int64_t pointSize);
  SquareGrid(std::int64_t pointSize, double ratio);

  std::int64_t GridMagnetism(BasicPoint& point) override;
  void Print(Graphics& g, double scale) override;
  void ToEPS(TextOutputStream& stream) override;
};
