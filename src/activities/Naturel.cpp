/*
 * Does integer arithmetic and factorisation on 64-bit values, a negative result collapsing to -1
 * because the arithmetic operators build their answers through the constructor. Decomposer walks
 * the primes handed out by nextpremier, which keeps them in this object's cache, and Ordonner and
 * Premier work on the lists it fills. The results of + - * / and % start with empty lists, so
 * decompose them before reading factors.
 */
#include "activities/Naturel.h"

#include <algorithm>
#include <utility>

namespace ProdCro {

namespace {

// Wrapping arithmetic: the operands are reinterpreted as unsigned, where
// overflow is defined, and the result back as signed.
std::int64_t Wrap(std::uint64_t v) { return static_cast<std::int64_t>(v); }
std::uint64_t U(std::int64_t v) { return static_cast<std::uint64_t>(v); }

}  // namespace

Naturel::Naturel(std::int64_t v) : Val(v >= 0 ? v : -1) {}

void Naturel::Decomposer() {
  fact.clear();
  expo.clear();
  if (Val < 2) {
    nfact = 0;
    return;
  }
  Naturel m(Val);
  std::int64_t p = 2;
  // Each prime is divided out completely before the next is tried: 72 gives 2 with exponent 3,
  // leaving 9, then 3 with exponent 2, leaving 1.
  while (m.Val != 1) {
    if (m.Val % p == 0) {
      fact.push_back(p);
      const std::int64_t e = m.Exposant(p);
      expo.push_back(e);
      m = m / Naturel(p).Operator_Power(e);
    }
    p = nextpremier(p);
  }
  nfact = static_cast<std::int64_t>(fact.size());
}

bool Naturel::divisibleby(std::int64_t d) const {
  if (d == 0) return Val == 0;
  // -1 divides everything; INT64_MIN % -1 would trap.
  if (d == -1) return true;
  return Val % d == 0;
}

std::string Naturel::Espacer() const {
  const std::string s = std::to_string(Val);
  if (s.size() < 4) return s;
  // The last three digits are cut from the text, so their zeros survive: 1000 gives "1" and "000".
  const std::string tail = s.substr(s.size() - 3);
  const Naturel head(std::stoll(s.substr(0, s.size() - 3)));
  return head.Espacer() + " " + tail;
}

std::int64_t Naturel::Exposant(std::int64_t d) const {
  std::int64_t n = Val;
  if (n < 2 || d == 1) return 0;
  std::int64_t count = 0;
  while (d != 0 && n % d == 0) {
    ++count;
    n /= d;
    // A negative d flips the sign after one division; stopping here gives 72 and -2 the count 1.
    if (n < 0) break;
  }
  return count;
}

std::int64_t Naturel::nextpremier(std::int64_t p) {
  if (premiers.empty()) premiers.push_back(2);
  // The cache is ascending without repeats: a binary search finds the one
  // occurrence.
  auto at = std::lower_bound(premiers.begin(), premiers.end(), p);
  if (at != premiers.end() && *at == p && at + 1 != premiers.end()) return *(at + 1);
  std::int64_t q = premiers.back();
  for (;;) {
    ++q;
    bool divided = false;
    for (std::int64_t d : premiers) {
      if (d * d > q) break;  // every smaller prime is cached, so q is prime
      if (q % d == 0) {
        divided = true;
        break;
      }
    }
    if (!divided) break;
  }
  premiers.push_back(q);
  return q;
}

void Naturel::Ordonner() {
  const std::int64_t n = std::min<std::int64_t>({nfact, static_cast<std::int64_t>(fact.size()),
                                                 static_cast<std::int64_t>(expo.size())});
  for (std::int64_t i = 0; i + 1 < n; ++i)
    for (std::int64_t j = 0; j + 1 < n - i; ++j)
      if (expo[j] < expo[j + 1]) {
        // Both lists move together: 18 goes from 2, 3 with exponents 1, 2 to 3, 2 with exponents
        // 2, 1.
        std::swap(expo[j], expo[j + 1]);
        std::swap(fact[j], fact[j + 1]);
      }
}

std::int64_t Naturel::PGCD(const Naturel& other) const {
  std::int64_t a = std::max(Val, other.Val);
  std::int64_t b = std::min(Val, other.Val);
  std::int64_t r = 0;
  do {
    // Divisors 0 and -1 are handled apart so that % neither divides by zero nor overflows; 5 and 0
    // give 5, and a -1 on either side gives -1.
    r = b == 0 ? a : (b == -1 ? 0 : a % b);
    a = b;
    b = r;
  } while (r != 0);
  return a;
}

bool Naturel::Premier() {
  Decomposer();
  // expo[0] is read only once nfact is known to be 1, since the list may be empty.
  return nfact == 1 && expo[0] == 1;
}

Naturel Naturel::operator+(const Naturel& other) const { return Naturel(Wrap(U(Val) + U(other.Val))); }

Naturel Naturel::operator-(const Naturel& other) const { return Naturel(Wrap(U(Val) - U(other.Val))); }

Naturel Naturel::operator*(const Naturel& other) const { return Naturel(Wrap(U(Val) * U(other.Val))); }

Naturel Naturel::operator/(const Naturel& other) const {
  if (other.Val == 0) return Naturel(0);
  if (other.Val == -1) return Naturel(Wrap(U(0) - U(Val)));
  return Naturel(Val / other.Val);
}

Naturel Naturel::operator%(const Naturel& other) const {
  if (other.Val == 0 || other.Val == -1) return Naturel(0);
  return Naturel(Val % other.Val);
}

Naturel Naturel::Operator_Power(std::int64_t n) const {
  if (Val == 1 || n == 0) return Naturel(1);
  if (n < 0) return Naturel(0);
  if (n == 1) return *this;
  // 3 to the power 5 becomes 3 times 9 squared, so the recursion depth grows with the logarithm of
  // n.
  if (n % 2 == 0) return (*this * *this).Operator_Power(n / 2);
  return *this * Operator_Power(n - 1);
}

}  // namespace ProdCro
