#pragma once
// The base of every number game: the part the application holds while a
// game runs, and what the canvas hands it (pointer events in canvas pixels,
// painting).  The games themselves are built on it.
#include <cstdint>
#include <memory>
#include <string>

class Graphics;
class Picture;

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

  // The game's own picture, which the canvas shows; none until the game
  // draws one.
  std::shared_ptr<Picture> G1;

  // The press: true when the game takes it (then drag and release follow).
  virtual bool MouseDown(std::int64_t, std::int64_t) { return false; }
  virtual void MouseDrag(std::int64_t, std::int64_t) {}
  virtual void MouseMove(std::int64_t, std::int64_t) {}
  virtual void MouseUp(std::int64_t, std::int64_t) {}
  // Draws the game on g.
  virtual void paint(Graphics&) {}
};
