#pragma once
// A position of the divisor game: the numbers chosen so far that divide no
// other chosen number, ascending.  The forbidden numbers are the divisors
// of those; two positions are the same when the lists are equal.  Inter is
// the game's target, shared by every position of a game; it must be
// decomposed and ordered by exponent before any position lists its moves.
#include <cstdint>
#include <memory>
#include <vector>

#include "activities/EtatJeu.h"
#include "activities/Naturel.h"

namespace ProdCro {

class EtatJeuInterdit : public EtatJeu {
public:
  explicit EtatJeuInterdit(std::shared_ptr<Naturel> target);

  std::vector<std::int64_t> Div;
  std::shared_ptr<Naturel> Inter;

  // Appends the position after each allowed divisor of the target, the
  // exponents counted with the first prime outermost.  Only targets with
  // two or three primes have moves.
  void ListerAccessibles() override;
  // a divides no chosen number; false for -1 and 0, which are no divisor.
  bool Valable(std::int64_t a) override;

  // The first chosen number here that other has not; 0 when none.
  std::int64_t Complement(const EtatJeuInterdit& other) const;
  // The position after choosing a: the chosen numbers that do not divide
  // a, and a.
  std::shared_ptr<EtatJeuInterdit> CreerEtataccessible(std::int64_t a) const;
  bool Equal(const EtatJeuInterdit& other) const { return Div == other.Div; }
  void Ordonner();
  // The first reachable position that holds a; none when there is none.
  EtatJeuInterdit* Update(std::int64_t a) const;
};

}  // namespace ProdCro
