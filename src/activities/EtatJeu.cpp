#include "activities/EtatJeu.h"

namespace ProdCro {

std::int64_t EtatJeu::GetGrundy() {
  if (Grun != -2) return Grun;
  if (Accessibles.empty()) return Grun = -1;
  // A number never exceeds the count of reachable positions, so the table
  // of values seen has room for every one (index g + 1; 0 takes the -1 of
  // positions without moves, which do not count).
  std::vector<bool> seen(Accessibles.size() + 2, false);
  for (const auto& next : Accessibles) {
    const std::int64_t g = next->GetGrundy();
    if (g + 1 >= 0 && g + 1 < static_cast<std::int64_t>(seen.size())) seen[static_cast<std::size_t>(g + 1)] = true;
  }
  Grun = 0;
  while (seen[static_cast<std::size_t>(Grun + 1)]) ++Grun;
  return Grun;
}

EtatJeu* EtatJeu::GetGrundyMax() {
  std::int64_t best = -1;
  EtatJeu* found = nullptr;
  for (const auto& next : Accessibles) {
    const std::int64_t g = next->GetGrundy();
    if (g > best) {
      best = g;
      found = next.get();
    }
  }
  return found;
}

EtatJeu* EtatJeu::GetGrundyNul() {
  for (const auto& next : Accessibles)
    if (next->GetGrundy() == 0 && !next->Accessibles.empty()) return next.get();
  return nullptr;
}

}  // namespace ProdCro
