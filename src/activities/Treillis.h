#pragma once
// The lattice of divisors of a target, the board of the two lattice games.
// One axis per prime factor of the target (one, two or three); the node
// (p0, p1, p2) is the divisor fact(0)^p0 fact(1)^p1 fact(2)^p2, node
// (0, 0, 0) being 1 and (tdim(0), tdim(1), tdim(2)) the target.  With two
// axes the nodes form a grid, with three a solid seen in oblique projection
// (the third axis up and to the right).
//
// Node centres, in canvas pixels from the origin ProdCro::x0, y0 that
// layout sets: two axes (x0 + p1 w, y0 - p0 w); three axes
// (x0 + p1 w + p2 dex, y0 - p0 w - p2 dey); one axis ((p0 + 1) w, h).
//
// The drawing goes into the running game's picture; filling a node copies
// that picture onto the canvas's and asks the canvas to repaint.
#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "activities/Disque.h"
#include "activities/Naturel.h"
#include "activities/Rect1.h"
#include "platform/Color.h"

class Graphics;

namespace ProdCro {

class Treillis {
public:
  // A three-dimensional array whose indices run from 0 to their bounds,
  // bounds included.  An index outside throws std::out_of_range.
  template <class T>
  class Array3 {
  public:
    void Redim(std::int64_t a, std::int64_t b, std::int64_t c, const T& fill = T()) {
      n_ = {a + 1, b + 1, c + 1};
      for (auto& n : n_)
        if (n < 0) n = 0;
      cells_.assign(static_cast<std::size_t>(n_[0] * n_[1] * n_[2]), fill);
    }
    // The highest index of dimension i.
    std::int64_t Bound(int i) const { return n_[static_cast<std::size_t>(i)] - 1; }
    T& operator()(std::int64_t i, std::int64_t j, std::int64_t k) { return cells_[Index(i, j, k)]; }
    const T& operator()(std::int64_t i, std::int64_t j, std::int64_t k) const { return cells_[Index(i, j, k)]; }

  private:
    std::size_t Index(std::int64_t i, std::int64_t j, std::int64_t k) const {
      if (i < 0 || j < 0 || k < 0 || i >= n_[0] || j >= n_[1] || k >= n_[2])
        throw std::out_of_range("Treillis: node outside the lattice");
      return static_cast<std::size_t>((i * n_[1] + j) * n_[2] + k);
    }
    std::array<std::int64_t, 3> n_{0, 0, 0};
    std::vector<T> cells_;
  };

  // The target, already decomposed and ordered by exponent, is kept itself
  // (not copied): the swap of the two-axis case is seen by its owner.  A
  // target with no prime factor, or more than three, makes no axis.
  explicit Treillis(std::shared_ptr<Naturel> n);
  Treillis(const Treillis&) = delete;
  Treillis& operator=(const Treillis&) = delete;

  std::shared_ptr<Naturel> Cible;
  std::int64_t ndim = 0;
  // The exponent range of each axis, then zeros: always four entries once
  // there are axes; largest first.
  std::vector<std::int64_t> tdim;
  std::int64_t ndiv = 0;  // the count of divisors less one
  std::int64_t expmax = 0;
  Array3<std::int64_t> Busy;  // 1 where the divisor has been placed
  std::int64_t nbusy = 0;
  Array3<Color> col;  // the fill of each node's label
  std::array<std::int64_t, 3> Pos{0, 0, 0};  // the current node
  bool rempli = false;  // the whole lattice has been filled in
  std::unique_ptr<Disque> D;  // the node disk, 40 across
  std::unique_ptr<Rect1> R;   // the label box, 40 high
  std::int64_t w = 0, h = 0;  // the step along the first two axes; the height quotient
  std::int64_t dex = 0, dey = 0;  // the step of the third axis, right and up

  // --- Structure, layout and hit test.
  // The divisor at Pos; 0 without axes.
  std::int64_t CalculerDiviseur() const;
  // The node whose 40-pixel square holds the pixel (edges included, the
  // first in scan order winning): it becomes Pos and the sum of its
  // coordinates is returned.  -1, and Pos unchanged, for none.
  std::int64_t IdentifierNoeud(std::int64_t x, std::int64_t y);
  // Every node free and white, the divisor 1 placed; nbusy 1.
  void Init();
  // Steps and origin from the canvas's size.
  void layout();
  bool Occupe() const;
  void Occupertout();

  // --- Drawing and filling, on the graphics of the game's picture.
  // The lines, a disk at each node, and the label "1".
  void Paint(Graphics& g);
  void DrawPlanFront(Graphics& g, std::int64_t a, std::int64_t b, std::int64_t x, std::int64_t y);
  void DrawPolyedre(Graphics& g, std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t x, std::int64_t y);
  void DrawLigneHori(Graphics& g, std::int64_t n, std::int64_t x, std::int64_t y);
  void DrawLigneVerti(Graphics& g, std::int64_t n, std::int64_t x, std::int64_t y);
  void PlacerDisques(Graphics& g);
  // A label: text s in "Helvetica" 30 on a box of fill c centred on (x, y),
  // at least 40 wide.  An empty s gives a blank box as wide as the current
  // node's divisor would need.
  void PlacerInfo(Graphics& g, const std::string& s, Color c, std::int64_t x, std::int64_t y);
  // "x" on the target, unless the lattice is filled.
  void Placerx(Graphics& g);
  // Labels the current node with its divisor and marks it.  Outside the
  // divisor game an occupied node is left alone; the target is labelled
  // only once the lattice is filled.
  void RemplirDisque(Graphics& g);
  // RemplirDisque on every node, then the lattice counts as filled.
  void Remplir(Graphics& g);
  // A random node not shown yet, other than the target (and, with two
  // axes, 1), labelled; nothing when none is left.
  void EngendrerDiviseur(Graphics& g);
  // A blank box over the current node's label, its mark cleared; nothing
  // at the target.
  void EffacerDisque(Graphics& g);

private:
  void Axes(std::int64_t a);
  void Axes(std::int64_t a, std::int64_t b);
  void Axes(std::int64_t a, std::int64_t b, std::int64_t c);
  // The centre of a node, in canvas pixels.
  double NodeX(std::int64_t p0, std::int64_t p1, std::int64_t p2) const;
  double NodeY(std::int64_t p0, std::int64_t p1, std::int64_t p2) const;
  bool IsTarget() const;
  // RemplirDisque, with the copy onto the canvas left to the caller when
  // copy is false; true when the node was filled.
  bool Fill(Graphics& g, bool copy);
};

}  // namespace ProdCro
