#pragma once
// The divisor game against the computer.  A target with two or three prime
// factors is drawn; its lattice of divisors is the board.  In turn, the
// pupil first, each player chooses a divisor that divides none of the
// numbers chosen before; the target itself is never chosen.  The game is
// over when only the target is left: whoever moved last has won.  Every
// position of the game is built when the game is made; the computer plays
// by Grundy numbers and never misses a win.
//
// The pupil's move is a press and release on a node; the computer answers
// inside that release.  The messages and the nodes' colours (red for the
// pupil, yellow for the computer) are drawn into the game's picture.
#include <cstdint>
#include <memory>

#include "activities/EtatJeuInterdit.h"
#include "activities/JeuGrundy.h"
#include "activities/Rect1.h"
#include "activities/Treillis.h"
#include "platform/StringShape.h"

namespace ProdCro {

class JeuInterdit final : public JeuGrundy {
public:
  // size 2, 3 or 4 (Globals::Tai takes it); another size throws
  // std::invalid_argument, since no target would ever be accepted.
  explicit JeuInterdit(std::int64_t size);

  std::string ClassName() const override { return "JeuInterdit"; }

  std::int64_t Cible = 0;
  std::shared_ptr<Naturel> Inter;  // the target with its decomposition
  std::unique_ptr<Treillis> T;
  std::unique_ptr<Rect1> R1;  // the message box
  // "A vous de jouer", "Vous avez gagné", "Ordi  joue", "Ordi a gagné !!".
  std::unique_ptr<StringShape> s1, s2, s3, s4;

  // Takes back the colour of the node in hand (nothing calls it).
  void annulercoup() override;
  // The lattice with every divisor in its colour, and the message box.
  void CreateGril() override;
  // Draws targets until one suits the size, then builds the lattice.
  void engendrergrille() override;
  // Back to the starting position with white nodes; the pupil to move.
  void Jouer() override;
  void layout() override;
  // The divisor under the press; true when a node was hit.
  bool MouseDown(std::int64_t x, std::int64_t y) override;
  // The pupil's move with the divisor of the press, when it is allowed and
  // is not the target; then the computer's answer.
  void MouseUp(std::int64_t x, std::int64_t y) override;
  // Starting position, players' colours, every node white.
  void Reset() override;
  // The window's validation: the pupil's move with a divisor picked on
  // this turn that may be taken, as a release would make it; nothing
  // otherwise (no divisor picked, a forbidden one, the game over).
  void Valider() override;
  // Hands the turn over and shows whose it is; the computer moves at once.
  void Coupsuivant() override;
  // The computer's choice, coloured on the lattice; Valider applies it.
  void OrdiJoue() override;

  // The verdict when only the target is left, else the next turn.
  void AfficherResultat();
  // Every position, each once, shared by the positions that lead to it.
  void CreerEtats();

  EtatJeuInterdit* Current() const { return static_cast<EtatJeuInterdit*>(Actuel); }

private:
  // Actuel moves to the position that holds Prop, then the verdict or the
  // next turn; nothing when no reachable position holds it.
  void Appliquer();
  // The pupil's move with Prop, when it is allowed.
  void JouerProp();
  // The message box with one message, then the picture onto the canvas.
  void Message(const StringShape& s);
  // Prop is a divisor the pupil pressed on this turn.
  bool picked_ = false;
};

}  // namespace ProdCro
