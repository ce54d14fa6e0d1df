/*
 * Draws whole and fractional random numbers from one shared generator, so each draw moves the
 * sequence on for both kinds.
 */
#include "platform/Random.h"

#include <bit>
#include <cmath>
#include <utility>

void Random::Seed(double seed) {
  if (!std::isfinite(seed)) seed = 0;
  // The bits of the double are the seed, so 1 and 1.5 start different sequences, which a cast to
  // an integer would merge.
  gen_.seed(std::bit_cast<std::uint64_t>(seed));
}

std::int64_t Random::InRange(std::int64_t lo, std::int64_t hi) {
  if (lo > hi) std::swap(lo, hi);
  return std::uniform_int_distribution<std::int64_t>(lo, hi)(gen_);
}

double Random::Number() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }
