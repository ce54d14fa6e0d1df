#pragma once
// The cube-products puzzle: eight different numbers (1 to 8, or the primes
// 2 to 19) lie hidden on the vertices of a cube drawn in perspective; a net
// of the cube shows the products of the faces (three of them, or all six)
// and the pupil drags the numbers from the reserve row onto the vertices.
//
// Vertex (i, j, k): i from left to right, j from front to back, k from
// bottom to top.  The net's squares 0 to 5 carry the left, front, right,
// back, bottom and top faces.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "activities/Jeu.h"
#include "render/Tip.h"

namespace ProdCro {

class JeuPrCub final : public Jeu {
public:
  // The size is not read: the drawing takes the count of products shown
  // from Globals::Tai, and the level from Globals::Niv, once, here.
  explicit JeuPrCub(std::int64_t size);

  std::string ClassName() const override { return "JeuPrCub"; }

  using Cube = std::array<std::array<std::array<std::int64_t, 2>, 2>, 2>;
  using Pair = std::array<std::int64_t, 2>;

  std::vector<std::int64_t> facteurs;  // the level's eight numbers, ascending
  Cube resu{};                         // the hidden arrangement
  Pair lat{}, front{}, horiz{};        // the faces' products: left, right; front, back; bottom, top
  Cube data{};                         // the pupil's arrangement; -1 for an empty vertex
  std::vector<std::int64_t> nombres = std::vector<std::int64_t>(8);  // the reserve row; -1 for a number away
  Pair l{}, f{}, h{};                  // the pupil's products at the last verdict
  double rayonD = 0;                   // the side of a vertex's hit square
  double cotecube = 0;                 // the cube's edge
  Cube absci{}, Ordo{};                // the vertices on the canvas
  std::int64_t depbarx = 0, depbary = 0;  // the reserve row's top-left corner
  // The corners of the front and back faces, x, y pairs from index 1.
  std::vector<std::int64_t> avant = std::vector<std::int64_t>(9);
  std::vector<std::int64_t> arriere = std::vector<std::int64_t>(9);
  std::int64_t depax = 0, depay = 0, depbx = 0, depby = 0;  // front and back bottom-left vertices
  std::array<std::int64_t, 6> posx{}, posy{};  // the net's squares' top-left corners
  std::unique_ptr<Tip> T;

  void calculernombres() override;
  // The cube, its vertices and numbers, the reserve row and the net.
  void CreateGril() override;
  void engendrergrille() override;
  // The window's lists hidden, then the puzzle starts over.
  void Jouer() override;
  // The whole geometry, once: cube, vertices, net (the cross on the page
  // "Vorlas17_1", else one of three drawn at random) and reserve row.
  void layout() override;
  // Takes the number under the press; always taken.
  bool MouseDown(std::int64_t x, std::int64_t y) override;
  // Puts the carried number on an empty vertex, else back in its square;
  // the picture is made again.
  void MouseUp(std::int64_t x, std::int64_t y) override;
  void Reset() override;
  // All six faces compared, also those the net does not show.
  void Valider() override;

  // The offset of a product inside its net square, by its size.
  std::int64_t dx(std::int64_t n) const;
  void Fixerfacteurs();
  // The drag step that makes the whole picture again (the canvas moves the
  // floating text with the base's MouseDrag instead).
  void MouseDragReal(double x, double y) { RedrawWithTravel(x, y); }

private:
  // The first vertex, in index order, whose square holds the point and
  // that holds a number (occupied) or none.
  std::int64_t* VertexUnder(std::int64_t x, std::int64_t y, bool occupied);
};

}  // namespace ProdCro
