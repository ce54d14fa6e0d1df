#pragma once
// The lattice-completion game.  A hidden number x is made of two or three
// different primes up to 29, each to a random power; the pupil sees the
// lattice of its divisors with 1 at the bottom and "x" at the top,
// uncovers divisors by clicking their nodes (or with the window's "Noeud"
// button) and types x into the answer field, validated with Return.  A
// right answer fills the whole lattice.
#include <cstdint>
#include <memory>

#include "activities/Jeu.h"
#include "activities/Naturel.h"
#include "activities/Treillis.h"

namespace ProdCro {

class JeuCompTre final : public Jeu {
public:
  // size 2 or 3, the count of prime factors (Globals::Tai takes it);
  // another size throws std::invalid_argument, since no number could be
  // drawn for it.
  explicit JeuCompTre(std::int64_t size);

  std::string ClassName() const override { return "JeuCompTre"; }

  std::shared_ptr<Naturel> cible;  // x, with its decomposition
  std::int64_t n1 = 0;
  std::int64_t nexp = 0;  // the largest exponent a factor may get
  std::int64_t nfac = 0;  // the count of prime factors
  std::int64_t pmax = 0;  // the largest prime that may be drawn
  std::unique_ptr<Treillis> T;

  // The lattice with 1 and "x".
  void CreateGril() override;
  // Draws x: random exponents (at size 3 never 2, 2 and 3, nor two 3s),
  // distinct random primes.
  void engendrergrille() override;
  // One more divisor shown (the window's "Noeud" does the same on T).
  void ExecuterActionBut(std::int64_t button) override;
  void Fixedim(std::int64_t size) override;
  void layout() override;
  // Uncovers the node under the press; always taken.
  bool MouseDown(std::int64_t x, std::int64_t y) override;
  void MouseUp(std::int64_t, std::int64_t) override {}
  // A blank lattice; the verdict cleared.
  void Reset() override;
  // The answer field's number against x; a right one fills the lattice.
  void Valider() override;
};

}  // namespace ProdCro
