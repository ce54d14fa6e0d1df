#pragma once
// The base of every number game: the part the application holds while a
// game runs.  The games themselves are built on it.
#include <string>

class Jeu {
public:
  Jeu() = default;
  Jeu(const Jeu&) = delete;
  Jeu& operator=(const Jeu&) = delete;
  virtual ~Jeu() = default;

  // The game's class, as the pages name it ("JeuCompTre", "JeuInterdit"...).
  virtual std::string ClassName() const { return "Jeu"; }
  // Starts the game afresh.
  virtual void Jouer() {}
  // Checks the pupil's answer and shows the verdict.
  virtual void Valider() {}
  // The lattice game: one more divisor on a free node; its lattice no
  // longer counts as filled.
  virtual void EngendrerDiviseur() {}
  virtual void ClearFilled() {}
};
