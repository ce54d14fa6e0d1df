#pragma once
// The flowchart puzzle: five small flowcharts (A to E, after the
// operations that draw them; no letter stands beside them), an answer
// square beside each, and a row of the letters "A" to "E" that the pupil
// drags into the squares.  The square beside flowchart j expects letter j.
// The layout is taken from the canvas once, when the puzzle is made.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "activities/Carre.h"
#include "activities/Jeu.h"
#include "activities/Losange.h"
#include "activities/Rect1.h"
#include "activities/Texte.h"
#include "geometry/BasicPoint.h"

namespace ProdCro {

class JeuOrga final : public Jeu {
public:
  JeuOrga();

  std::string ClassName() const override { return "JeuOrga"; }

  std::array<std::string, 5> data;     // the expected letters, "A" to "E"
  std::array<std::string, 5> lettres;  // the letter row; " " for a letter away
  std::array<std::string, 5> enig;     // the answer squares; "" while empty
  std::array<std::unique_ptr<Carre>, 5> cases;
  std::array<BasicPoint, 5> cg;  // the answer squares' top-left corners
  BasicPoint startgrille;        // the letter row's top-left corner
  std::int64_t w = 0, h = 0;     // the canvas when the puzzle was made
  std::int64_t ww = 0;           // w / 8
  std::int64_t hh = 0;           // h / 12 + 5: the step between two boxes
  Texte s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11, s12, s13, s14;

  // The five flowcharts, the letter row and the answer squares.
  void CreateGril() override;
  // Picks the letter under the press, from the row or an answer square;
  // always taken.
  bool MouseDown(std::int64_t x, std::int64_t y) override;
  // Puts the letter into an empty answer square, else back in its own
  // square of the row; the picture is made again.
  void MouseUp(std::int64_t x, std::int64_t y) override;
  // The row full again; the verdict cleared.
  void Reset() override;
  void Valider() override;

  void CreateTextes();
  // One flowchart each: box and lozenge are the shapes CreateGril made;
  // ybox is the y of its reference box, ytext the baseline of its
  // reference text (C places itself from the layout alone).
  void DrawEnigA(Rect1& box, Losange& lozenge, double ybox, double ytext, Graphics& g);
  void DrawEnigB(Rect1& box, Losange& lozenge, double ybox, double ytext, Graphics& g);
  void DrawEnigC(Rect1& box, Losange& lozenge, double ybox, double ytext, Graphics& g);
  void DrawEnigD(Rect1& box, Losange& lozenge, double ybox, double ytext, Graphics& g);
  void DrawEnigE(Rect1& box, Losange& lozenge, double ybox, double ytext, Graphics& g);
  // The drag step that makes the whole picture again (the canvas moves the
  // floating text with the base's MouseDrag instead).
  void MouseDragReal(double x, double y) { RedrawWithTravel(x, y); }
};

}  // namespace ProdCro
