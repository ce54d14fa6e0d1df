#pragma once
// One standard form of a standard-shape family: its sides as turning angles
// (radians) and lengths (in units of the standard size), its colour, names
// and the flag for unmarked vertices.  Angles and Distances of a form read
// from a file always have the same length.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "render/Couleur.h"

class StdPolygonSpecifications {
public:
  std::vector<double> Angles;
  std::optional<Couleur> Coul;
  std::vector<double> Distances;
  std::string Family;
  std::string Name;
  std::int64_t NonPointed = 0;
};
