#pragma once
// The cross-products puzzle: a grid of 3 rows and 3 or 4 columns holds the
// numbers 1 to 9 (or 2 to 13) in a hidden random order; the products of
// its rows and columns are shown, and the pupil drags the numbers from the
// reserve row below into the cells.  In the 3 x 4 size a second grid shows,
// for a divisor dropped on the divisor square, how many times it goes into
// each placed number and each product.
#include <cstdint>
#include <vector>

#include "activities/Jeu.h"

namespace ProdCro {

class JeuPrCro final : public Jeu {
public:
  // size 3 (3 x 3, numbers 1 to 9) or 4 (3 x 4, numbers 2 to 13); another
  // size makes a puzzle without cells.
  explicit JeuPrCro(std::int64_t size);

  std::string ClassName() const override { return "JeuPrCro"; }

  // A 5 x 5 table of numbers, indices 0 to 4.
  using Table = std::vector<std::vector<std::int64_t>>;

  std::int64_t nlig = 0;
  std::int64_t ncol = 0;
  std::int64_t nd = 0;  // the smallest number
  std::int64_t nf = 0;  // the largest
  Table resu;           // the hidden solution
  Table data;           // the pupil's grid; -1 for an empty cell
  std::vector<std::int64_t> lig = std::vector<std::int64_t>(5);   // row products
  std::vector<std::int64_t> col = std::vector<std::int64_t>(5);   // column products
  std::vector<std::int64_t> nombres = std::vector<std::int64_t>(17);  // the reserve; -1 for a number away
  std::int64_t pdiv = -1;  // the divisor of the exponent grid; -1 for none
  Table cases;             // the exponent grid; -1 for nothing to show
  std::vector<std::int64_t> ligp = std::vector<std::int64_t>(5);
  std::vector<std::int64_t> colp = std::vector<std::int64_t>(5);
  std::int64_t deb = 0;  // x of the grid's first white square
  std::int64_t ng = 0;   // x of the reserve's first square

  void calculernombres() override;
  // The whole picture: grid, products, exponent grid, reserve.
  void CreateGril() override;
  void engendrergrille() override;
  void Fixedim(std::int64_t size) override;
  // Picks the number under the press from the reserve or the grid; always
  // taken.
  bool MouseDown(std::int64_t x, std::int64_t y) override;
  // Drops the number into an empty cell, or onto the divisor square, or
  // back into the reserve; then the picture is made again.
  void MouseUp(std::int64_t x, std::int64_t y) override;
  // An empty grid and a full reserve; the verdict cleared.
  void Reset() override;
  void transferer(std::int64_t p) override;
  void Valider() override;

  // The drag step that makes the whole picture again (the canvas moves the
  // floating text with the base's MouseDrag instead).
  void MouseDragReal(double x, double y) { RedrawWithTravel(x, y); }
};

}  // namespace ProdCro
