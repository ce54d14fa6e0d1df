#pragma once
// The base of every number game.  One game runs at a time, in
// App->CurrentJeu.  A game draws all it shows into its own picture G1,
// which the canvas shows with the floating text G1->st over it; the canvas
// hands it the pointer events in canvas pixels, the window's game panel
// calls Jouer and Valider, and the verdict of a validation is a modal
// dialog.  The base does nothing in most operations; each game replaces
// what it needs.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "activities/Carre.h"
#include "activities/Disque.h"
#include "activities/Gril.h"
#include "activities/Losange.h"
#include "activities/Naturel.h"
#include "activities/Rect1.h"

class Graphics;
class Random;

namespace ProdCro {

class Jeu {
public:
  // What the mouse carries: nothing yet, a number (-1 for nothing) or a
  // letter.
  using Travel = std::variant<std::monostate, std::int64_t, std::string>;

  Jeu() = default;
  Jeu(const Jeu&) = delete;
  Jeu& operator=(const Jeu&) = delete;
  virtual ~Jeu() = default;

  // The game's class, as the window's table of games names it.
  virtual std::string ClassName() const { return "Jeu"; }

  double coeff = 0;   // scale of a game's drawing; layout sets 1.1
  double cot = 0;     // side of a game's cell square, in pixels
  std::unique_ptr<Disque> D;
  bool drapret = false;    // the carried item was taken out of the board
  bool drapvalid = false;  // the solution has been validated
  std::unique_ptr<Gril> G1;
  std::int64_t hauteur = 0;  // the canvas's size, from layout
  std::int64_t largeur = 0;
  std::unique_ptr<Losange> Lo;
  std::vector<std::int64_t> Procol = std::vector<std::int64_t>(5);  // the pupil's column products
  std::vector<std::int64_t> Prolig = std::vector<std::int64_t>(5);  // the pupil's row products
  std::unique_ptr<Carre> Q;
  std::unique_ptr<Rect1> R;
  std::vector<std::int64_t> rep = std::vector<std::int64_t>(5);
  // The verdict: the program's own solution; a correct one; two proposed
  // numbers equal.
  bool sol1 = false;
  bool sol2 = false;
  bool sol3 = false;
  Travel travel;

  virtual void annulercoup() {}
  // The verdict dialog, chosen by sol3, sol2 and sol1; then the picture is
  // shown again.
  virtual void bravo();
  virtual void calculernombres() {}
  // A new picture of the canvas's size in the background colour, with an
  // empty floating text.
  virtual void CreateGril();
  virtual void engendrergrille() {}
  // count different primes up to largest, in the order drawn; all of them
  // when there are fewer.
  virtual std::vector<std::int64_t> EngendrerNPremiers(std::int64_t largest, std::int64_t count);
  // A random prime from 2 to largest, each equally likely; the number 0
  // when largest is below 2.
  virtual Naturel EngendrerPremier(std::int64_t largest);
  // Paints the picture over with the background colour.
  virtual void EraseGril();
  virtual void ExecuterActionBut(std::int64_t) {}
  virtual void Fixedim(std::int64_t) {}
  // Reset, a new picture, and the picture onto the canvas's; the caller
  // repaints the canvas.
  virtual void Jouer();
  // The drawing area from the canvas; coeff 1.1.
  virtual void layout();
  virtual void lirerepo(std::int64_t) {}
  // True when the game takes the press (then the drag and release follow).
  virtual bool MouseDown(std::int64_t, std::int64_t) { return false; }
  // The floating text follows the mouse, unless nothing is carried (-1).
  virtual void MouseDrag(std::int64_t x, std::int64_t y);
  virtual void MouseMove(std::int64_t, std::int64_t) {}
  virtual void MouseUp(std::int64_t, std::int64_t) {}
  // After a resize of the canvas: the floating text shows what is carried,
  // and the picture with it goes onto the canvas's.  g is not used.
  virtual void paint(Graphics& g);
  virtual void passer() {}
  // Edges belong to the rectangle and to the square.
  virtual bool PointInRect(std::int64_t x, std::int64_t y, std::int64_t left, std::int64_t top,
                           std::int64_t right, std::int64_t bottom);
  virtual bool PointInSquare(std::int64_t x, std::int64_t y, std::int64_t left, std::int64_t top,
                             std::int64_t side);
  virtual void printfullgame() {}
  virtual void Recommencer() {}
  virtual void Reset() {}
  virtual void transferer(std::int64_t) {}
  virtual void Valider() {}

  // The text of what is carried: a number in decimal, a letter as it is;
  // empty when nothing is (-1 or no value yet).
  std::string TravelText() const;
  // The number carried; -1 when none is.
  std::int64_t TravelNumber() const;

  // The game's background colour.
  static constexpr Color kFond = Color(0xF7F7E5u);

  // G1 drawn whole at (0, 0) into the canvas's off-screen picture.
  void PutOnCanvas() const;
  // The canvas repaints when the current event is over.
  static void InvalidateCanvas();
  // The application's random numbers, through which every draw of the
  // games goes (a generator of its own when there is no application).
  static Random& Hasard();
  // The canvas's size in pixels; 0 without a canvas.
  static int CanvasWidth();
  static int CanvasHeight();
  // The size of the board the game lays out and draws, in pixels: the
  // canvas's, or the least its layout needs to show whole when the canvas
  // is smaller (a small screen's); 0 without a canvas.
  int BoardWidth() const;
  int BoardHeight() const;
  // How the board is shown on the canvas: scaled down to fit it (1 when it
  // is the canvas's size), from the left edge `left`, at the top.
  struct BoardView {
    double scale = 1;
    double left = 0;
  };
  BoardView View() const;
  // text drawn at (x, y) as the layout places it, unless it is wider than
  // its box, from left and room wide, less a margin of 3 on each side:
  // then in the size that fits, centred in the box.
  static void DrawFitted(Graphics& g, const std::string& text, double x, double y, double left, double room);
  // The square test without a game.
  static bool InSquare(std::int64_t x, std::int64_t y, std::int64_t left, std::int64_t top, std::int64_t side) {
    return left <= x && x <= left + side && top <= y && y <= top + side;
  }

protected:
  // The least board the game's layout needs, set by its constructor before
  // its layout: none by default.
  int leastWidth = 0;
  int leastHeight = 0;
  // The fill-in puzzles' redrawing drag step (the canvas does not use it):
  // the picture made again and shown with the carried item at (x, y).
  void RedrawWithTravel(double x, double y);
};

}  // namespace ProdCro
