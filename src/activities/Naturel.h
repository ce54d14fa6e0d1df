#pragma once
// A natural number with its prime decomposition, for the number games.  A
// negative value cannot be held: it is stored as -1.  The decomposition
// fields are public because the games read them, and sometimes write them,
// directly; nfact counts the meaningful entries at the front of fact and
// expo (a game may leave expo longer).
//
// Arithmetic is 64-bit two's complement and wraps on overflow; a result
// below zero is stored as -1.  Division and remainder truncate toward zero
// and give 0 for a zero divisor.
#include <cstdint>
#include <string>
#include <vector>

namespace ProdCro {

class Naturel {
public:
  explicit Naturel(std::int64_t v = 0);

  std::int64_t Val = 0;
  std::vector<std::int64_t> fact;  // distinct prime factors
  std::vector<std::int64_t> expo;  // the exponent of each, same order
  std::int64_t nfact = 0;
  // The primes this number has found so far: 2, 3, 5, ... with none
  // missing; it only grows.
  std::vector<std::int64_t> premiers;

  // fact ascending with expo beside it; nothing for a value below 2.
  void Decomposer();
  // Val mod d = 0; for d = 0 only when Val is 0.
  bool divisibleby(std::int64_t d) const;
  // The decimal text with the digits grouped by three: "1 000 000".
  std::string Espacer() const;
  // How many times in succession d divides Val: 72 and 4 give 1, and a
  // negative d at most 1.  0 when Val is below 2, for d = 0, and for d = 1,
  // which would divide for ever.
  std::int64_t Exposant(std::int64_t d) const;
  // The prime after p when p is a cached prime but the last; otherwise the
  // prime after the largest one cached, found by trial division.
  std::int64_t nextpremier(std::int64_t p);
  // The first nfact factors by descending exponent, ties keeping their order.
  void Ordonner();
  std::int64_t PGCD(const Naturel& other) const;
  // Runs Decomposer: one factor with exponent 1.
  bool Premier();

  Naturel operator+(const Naturel& other) const;
  Naturel operator-(const Naturel& other) const;
  Naturel operator*(const Naturel& other) const;
  Naturel operator/(const Naturel& other) const;
  Naturel operator%(const Naturel& other) const;
  // Val to the power n by repeated squaring: 1 when n is 0 or Val is 1, a
  // copy of this number (its decomposition with it) when n is 1.  A
  // negative n gives the whole part of the fraction: 0, or 1 for the
  // number 1.
  Naturel Operator_Power(std::int64_t n) const;
};

}  // namespace ProdCro
