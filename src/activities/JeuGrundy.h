#pragma once
// The base of the games the pupil plays against the computer, moving in
// turn through a graph of positions: every position (the starting one
// first), the current and the next, whose turn it is, the players' colours
// and the computer's choice by Grundy numbers, which is deterministic (ties
// go to the first position listed).  It draws nothing itself.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "activities/EtatJeu.h"
#include "activities/Jeu.h"
#include "platform/Color.h"

namespace ProdCro {

class JeuGrundy : public Jeu {
public:
  std::string ClassName() const override { return "JeuGrundy"; }

  // Every position, the starting one first; each is shared with the
  // positions that lead to it.
  std::vector<std::shared_ptr<EtatJeu>> Etats;
  EtatJeu* Actuel = nullptr;
  EtatJeu* Suivant = nullptr;  // the computer's choice
  std::int64_t Jo = 0;         // whose move: 0 the pupil, 1 the computer
  // The pupil's colour, then the computer's; black until the first Reset.
  std::array<Color, 2> Col{Color(0x000000u), Color(0x000000u)};
  std::int64_t Prop = 0;  // the move under consideration; -1 after a press on nothing
  bool OK = false;        // the random starting data was accepted
  bool finished = false;  // the verdict is shown

  void annulercoup() override {}
  // The players' colours: red for the pupil, yellow for the computer.
  void Reset() override;

  // The computer's turn: it chooses and the move is applied (Valider);
  // the pupil's: the buttons are shown.  Jo is not changed.
  virtual void Coupsuivant();
  virtual void montrerboutons() {}
  // Suivant: from a position numbered 0, the reachable one of the largest
  // number; from any other, the first reachable one numbered 0 that still
  // has a move.  Actuel is not changed.
  virtual void OrdiJoue();
  // A repaint of the position; nothing here.  (Apart from the base's
  // paint(Graphics&), which the canvas calls.)
  virtual void Repaint() {}
  // The window's answer field placed for a game.
  virtual void placerboutons();
};

}  // namespace ProdCro
