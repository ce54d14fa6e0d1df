/*
 * Expands a position of the divisor game by one move: the target's divisors are enumerated, the
 * forbidden ones dropped, and each remaining one yields a new position sharing the same target.
 * New positions come without their own moves. Those have to be listed before GetGrundy is called,
 * since it stores -1 for an empty list and keeps it.
 */
#include "activities/EtatJeuInterdit.h"

#include <algorithm>

namespace ProdCro {

EtatJeuInterdit::EtatJeuInterdit(std::shared_ptr<Naturel> target) : Inter(std::move(target)) { Grun = -2; }

bool EtatJeuInterdit::Valable(std::int64_t a) {
  if (a == -1 || a == 0) return false;
  return std::none_of(Div.begin(), Div.end(), [a](std::int64_t x) { return x % a == 0; });
}

std::shared_ptr<EtatJeuInterdit> EtatJeuInterdit::CreerEtataccessible(std::int64_t a) const {
  auto next = std::make_shared<EtatJeuInterdit>(Inter);
  next->Div.reserve(Div.size() + 1);
  // With {4, 9} chosen, taking 12 drops 4 and gives {9, 12}. The zero test keeps the remainder
  // from dividing by zero.
  for (std::int64_t x : Div)
    if (x == 0 || a % x != 0) next->Div.push_back(x);
  next->Div.push_back(a);
  // Equal compares the lists element by element, so the order must not depend on the order of
  // play.
  next->Ordonner();
  return next;
}

void EtatJeuInterdit::Ordonner() { std::stable_sort(Div.begin(), Div.end()); }

void EtatJeuInterdit::ListerAccessibles() {
  if (!Inter) return;
  const Naturel& n = *Inter;
  if ((n.nfact != 2 && n.nfact != 3) || n.fact.size() < static_cast<std::size_t>(n.nfact) ||
      n.expo.size() < static_cast<std::size_t>(n.nfact))
    return;
  const std::int64_t f0 = n.fact[0], f1 = n.fact[1];
  const std::int64_t f2 = n.nfact == 3 ? n.fact[2] : 1;
  const std::int64_t e2 = n.nfact == 3 ? n.expo[2] : 0;
  std::int64_t p0 = 1;
  // For primes 2, 3 with exponents 2, 1 the divisors come as 1, 3, 2, 6, 4, 12; with two primes
  // the innermost loop runs once.
  for (std::int64_t i = 0; i <= n.expo[0]; ++i, p0 *= f0) {
    std::int64_t p1 = p0;
    for (std::int64_t j = 0; j <= n.expo[1]; ++j, p1 *= f1) {
      std::int64_t d = p1;
      for (std::int64_t k = 0; k <= e2; ++k, d *= f2)
        if (Valable(d)) Accessibles.push_back(CreerEtataccessible(d));
    }
  }
}

std::int64_t EtatJeuInterdit::Complement(const EtatJeuInterdit& other) const {
  for (std::int64_t x : Div)
    if (std::find(other.Div.begin(), other.Div.end(), x) == other.Div.end()) return x;
  return 0;
}

EtatJeuInterdit* EtatJeuInterdit::Update(std::int64_t a) const {
  for (const auto& next : Accessibles) {
    auto* p = dynamic_cast<EtatJeuInterdit*>(next.get());
    if (!p) continue;
    if (std::find(p->Div.begin(), p->Div.end(), a) != p->Div.end()) return p;
  }
  return nullptr;
}

}  // namespace ProdCro
