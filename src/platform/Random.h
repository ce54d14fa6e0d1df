#pragma once
// A generator of random numbers that a seed starts again: the same seed
// gives the same numbers.
#include <cstdint>
#include <random>

class Random {
public:
  Random() = default;
  // Any finite seed; its fraction counts too.
  void Seed(double seed);
  // A whole number from lo to hi, both included (the bounds in either order).
  std::int64_t InRange(std::int64_t lo, std::int64_t hi);
  // A number from 0 included to 1 excluded.
  double Number();

private:
  std::mt19937_64 gen_;
};
