/*
 * Builds and draws the grid of a number's divisors and tracks which ones are placed. The
 * constructor turns the target's exponents into axis lengths and Init sizes the marks; layout must
 * then run before drawing or hit testing, since the steps and origin come from it.
 * IdentifierNoeud, Remplir and EngendrerDiviseur move the current node Pos, which
 * CalculerDiviseur, Occupe, Fill and EffacerDisque read, so Pos must be right before these are
 * called. The origin x0, y0 is shared by the whole namespace, so the lattice laid out last owns
 * it.
 */
#include "activities/Treillis.h"

#include <algorithm>
#include <cmath>

#include "activities/Jeu.h"
#include "activities/JeuInterdit.h"
#include "activities/ProdCro.h"
#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Globals.h"
#include "platform/Graphics.h"
#include "platform/Random.h"
#include "render/CustomCanvas1.h"

namespace ProdCro {

namespace {

// The angle of the third axis from the vertical: 2 pi / 7.
constexpr double kAlpha = 0.8975979010256552;

const Color kWhite(0xFFFFFFu);
const Color kBlack(0x000000u);
const Color kRed(0xFF0000u);
const Color kBlue(0x0000FFu);

std::int64_t Trunc(double v) { return static_cast<std::int64_t>(v); }
double Dbl(std::int64_t v) { return static_cast<double>(v); }

Jeu* Running() { return App && App->CurrentJeu ? App->CurrentJeu.get() : nullptr; }
bool DivisorGame() { return dynamic_cast<JeuInterdit*>(Running()) != nullptr; }

bool InSquare(std::int64_t x, std::int64_t y, std::int64_t left, std::int64_t top, std::int64_t side) {
  if (Jeu* game = Running()) return game->PointInSquare(x, y, left, top, side);
  return Jeu::InSquare(x, y, left, top, side);
}

std::int64_t IntPower(std::int64_t base, std::int64_t e) {
  std::int64_t v = 1;
  for (std::int64_t i = 0; i < e; ++i) v *= base;
  return v;
}

}  // namespace

Treillis::Treillis(std::shared_ptr<Naturel> n) : Cible(std::move(n)) {
  Busy.Redim(5, 5, 5, 0);
  col.Redim(5, 5, 5, kWhite);
  if (Cible) {
    // Another count of factors leaves ndim at 0 and tdim empty, so tdim must not be indexed
    // without checking for axes first.
    switch (Cible->nfact) {
      case 1: Axes(Cible->expo.at(0)); break;
      case 2: Axes(Cible->expo.at(0), Cible->expo.at(1)); break;
      case 3: Axes(Cible->expo.at(0), Cible->expo.at(1), Cible->expo.at(2)); break;
      default: break;
    }
  }
  D = std::make_unique<Disque>(40);
  R = std::make_unique<Rect1>(40, 40);
  // The divisor count is the product of each exponent plus one: 12 has exponents 2 and 1, so ndiv
  // is 3 * 2 - 1 = 5. A single axis of length a holds a + 1 divisors, hence a.
  switch (ndim) {
    case 1: ndiv = tdim[0]; break;
    case 2: ndiv = (tdim[0] + 1) * (tdim[1] + 1) - 1; break;
    case 3: ndiv = (tdim[0] + 1) * (tdim[1] + 1) * (tdim[2] + 1) - 1; break;
    default: break;
  }
  Init();
}

void Treillis::Axes(std::int64_t a) {
  ndim = 1;
  tdim = {a, 0, 0, 0};
}

void Treillis::Axes(std::int64_t a, std::int64_t b) {
  ndim = 2;
  // The first axis carries the larger exponent; a tie keeps the order.
  if (a < b) {
    // Factor and exponent are swapped in Cible itself so that axis 0 still matches fact[0] when
    // CalculerDiviseur multiplies; 18 decomposed as 2, 3 becomes 3, 2.
    std::swap(Cible->fact[0], Cible->fact[1]);
    std::swap(Cible->expo[0], Cible->expo[1]);
    std::swap(a, b);
  }
  tdim = {a, b, 0, 0};
}

void Treillis::Axes(std::int64_t a, std::int64_t b, std::int64_t c) {
  ndim = 3;
  // The exponents are taken in the order they come, so a descending order depends on Ordonner
  // having been run on the target beforehand.
  tdim = {a, b, c, 0};
}

void Treillis::Init() {
  expmax = 0;
  if (Cible && Cible->nfact >= 1 && !Cible->expo.empty()) {
    expmax = Cible->expo[0];
    for (std::int64_t j = 1; j < Cible->nfact && j < static_cast<std::int64_t>(Cible->expo.size()); ++j)
      expmax = std::max(expmax, Cible->expo[static_cast<std::size_t>(j)]);
  }
  // All three dimensions take the largest exponent, so every node has a valid index whatever its
  // axis; cells beyond an axis's own length are spare.
  Busy.Redim(expmax, expmax, expmax, 0);
  col.Redim(expmax, expmax, expmax, kWhite);
  Busy(0, 0, 0) = 1;
  nbusy = 1;
}

void Treillis::layout() {
  const double Wd = Jeu::CanvasWidth(), Ht = Jeu::CanvasHeight();
  switch (Cible ? Cible->nfact : 0) {
    case 2: {
      w = Trunc(Wd / Dbl(tdim[1] + 2));
      h = Trunc(Ht / Dbl(tdim[0] + 2));
      // The origin is fixed from the separate quotients before w shrinks to the smaller one, which
      // keeps the cells square. With exponents 2 and 1 on a 600 by 400 canvas, w is 200 and h 100,
      // the origin is (200, 300) and the step ends at 100.
      x0 = Dbl(w);
      y0 = Ht - Dbl(h);
      w = std::min(w, h);
      break;
    }
    case 3: {
      // The third axis leans by kAlpha, so each of its steps adds a cosine share to the height and
      // a sine share to the width; the extra 2 leaves a margin around the solid.
      h = Trunc(Ht / (Dbl(tdim[2]) * std::cos(kAlpha) + Dbl(tdim[0]) + 2));
      w = Trunc(Wd / (Dbl(tdim[2]) * std::sin(kAlpha) + Dbl(tdim[1]) + 2));
      w = std::min(w, h);
      dex = Trunc(Dbl(w) * std::sin(kAlpha));
      dey = Trunc(Dbl(w) * std::cos(kAlpha));
      x0 = (Wd - Dbl(tdim[1] * w) - Dbl(tdim[2] * dex)) / 2;
      y0 = Ht - Dbl(h) / 2;
      break;
    }
    case 1: {
      // tdim[2] is 0 with one axis, so the cosine term vanishes and the width is divided by the
      // exponent plus 2.
      w = Trunc(Wd / (Dbl(tdim[0]) + 2 + Dbl(tdim[2]) * std::cos(kAlpha)));
      // The single axis runs across the middle of the canvas, its first
      // node being the origin.
      h = Trunc(Ht / 2);
      x0 = Dbl(w);
      y0 = Dbl(h);
      break;
    }
    default: break;
  }
}

// Hit testing and labels rely on this agreeing with the lines and disks, which work out the same
// positions themselves; change them together.
double Treillis::NodeX(std::int64_t p0, std::int64_t p1, std::int64_t p2) const {
  switch (ndim) {
    case 1: return Dbl((p0 + 1) * w);
    case 2: return x0 + Dbl(p1 * w);
    default: return x0 + Dbl(p1 * w) + Dbl(p2 * dex);
  }
}

double Treillis::NodeY(std::int64_t p0, std::int64_t, std::int64_t p2) const {
  switch (ndim) {
    case 1: return Dbl(h);
    case 2: return y0 - Dbl(p0 * w);
    default: return y0 - Dbl(p0 * w) - Dbl(p2 * dey);
  }
}

// The sum returned is 0 for the divisor 1, so a caller must compare with -1 rather than test for
// zero.
std::int64_t Treillis::IdentifierNoeud(std::int64_t x, std::int64_t y) {
  const std::int64_t e = Trunc(D->Height() / 2);
  auto hit = [&](std::int64_t p0, std::int64_t p1, std::int64_t p2) {
    return InSquare(x, y, Trunc(NodeX(p0, p1, p2) - Dbl(e)), Trunc(NodeY(p0, p1, p2) - Dbl(e)), 2 * e);
  };
  switch (ndim) {
    case 1:
      for (std::int64_t p0 = 0; p0 <= tdim[0]; ++p0)
        if (hit(p0, 0, 0)) {
          Pos[0] = p0;
          return p0;
        }
      break;
    case 2:
      for (std::int64_t p0 = 0; p0 <= tdim[0]; ++p0)
        for (std::int64_t p1 = 0; p1 <= tdim[1]; ++p1)
          if (hit(p0, p1, 0)) {
            Pos[0] = p0;
            Pos[1] = p1;
            return p0 + p1;
          }
      break;
    case 3:
      // The front plane is scanned first, so where squares of different depths overlap, the node
      // with the smaller p2 wins.
      for (std::int64_t p2 = 0; p2 <= tdim[2]; ++p2)
        for (std::int64_t p0 = 0; p0 <= tdim[0]; ++p0)
          for (std::int64_t p1 = 0; p1 <= tdim[1]; ++p1)
            if (hit(p0, p1, p2)) {
              Pos = {p0, p1, p2};
              return p0 + p1 + p2;
            }
      break;
    default: break;
  }
  return -1;
}

std::int64_t Treillis::CalculerDiviseur() const {
  if (ndim < 1 || ndim > 3 || !Cible) return 0;
  std::int64_t v = 1;
  // With factors 2, 3 and Pos (1, 1) this gives 2 * 3 = 6; a coordinate of 0 contributes a factor
  // of 1.
  for (std::int64_t i = 0; i < ndim; ++i) v *= IntPower(Cible->fact.at(static_cast<std::size_t>(i)), Pos[static_cast<std::size_t>(i)]);
  return v;
}

bool Treillis::Occupe() const {
  switch (ndim) {
    case 2: return Busy(Pos[0], Pos[1], 0) == 1;
    case 3: return Busy(Pos[0], Pos[1], Pos[2]) == 1;
    default: return false;
  }
}

void Treillis::Occupertout() {
  // The marks cover the whole cube of cells, spare ones included; nothing is drawn and nbusy stays
  // as it was.
  for (std::int64_t i = 0; i <= expmax; ++i)
    for (std::int64_t j = 0; j <= expmax; ++j)
      for (std::int64_t k = 0; k <= expmax; ++k) Busy(i, j, k) = 1;
  rempli = true;
}

bool Treillis::IsTarget() const {
  switch (ndim) {
    case 1: return Pos[0] == tdim[0];
    // Comparing sums is enough because no coordinate exceeds its axis: the total is reached only
    // when each one is at its end.
    case 2: return Pos[0] + Pos[1] == tdim[0] + tdim[1];
    case 3: return Pos[0] + Pos[1] + Pos[2] == tdim[0] + tdim[1] + tdim[2];
    default: return false;
  }
}

// --- Drawing.

void Treillis::Paint(Graphics& g) {
  // Only the one-axis line is drawn in this colour; the grid and the solid set their own.
  g.ForeColor(kWhite);
  switch (ndim) {
    case 2: DrawPlanFront(g, tdim[0], tdim[1], Trunc(x0), Trunc(y0)); break;
    case 3: DrawPolyedre(g, tdim[0], tdim[1], tdim[2], Trunc(x0), Trunc(y0)); break;
    case 1: DrawLigneHori(g, tdim[0], w, h); break;
    default: break;
  }
  PlacerDisques(g);
}

void Treillis::DrawPlanFront(Graphics& g, std::int64_t a, std::int64_t b, std::int64_t x, std::int64_t y) {
  g.ForeColor(kBlue);
  for (std::int64_t i = 0; i <= a; ++i) g.DrawLine(Dbl(x), Dbl(y - i * w), Dbl(x + b * w), Dbl(y - i * w));
  g.ForeColor(kRed);
  for (std::int64_t j = 0; j <= b; ++j) g.DrawLine(Dbl(x + j * w), Dbl(y), Dbl(x + j * w), Dbl(y - a * w));
}

void Treillis::DrawPolyedre(Graphics& g, std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t x,
                            std::int64_t y) {
  // The front plane is drawn c + 1 times, each shifted by one third-axis step, then (a + 1)(b + 1)
  // slanted lines join the matching nodes.
  for (std::int64_t i = 0; i <= c; ++i) DrawPlanFront(g, a, b, x + i * dex, y - i * dey);
  g.ForeColor(kRed);
  for (std::int64_t j = 0; j <= a; ++j)
    for (std::int64_t k = 0; k <= b; ++k)
      g.DrawLine(Dbl(x + k * w), Dbl(y - j * w), Dbl(x + k * w + c * dex), Dbl(y - j * w - c * dey));
}

void Treillis::DrawLigneHori(Graphics& g, std::int64_t n, std::int64_t x, std::int64_t y) {
  g.DrawLine(Dbl(x), Dbl(y), Dbl(x + n * w), Dbl(y));
}

void Treillis::DrawLigneVerti(Graphics& g, std::int64_t n, std::int64_t x, std::int64_t y) {
  g.DrawLine(Dbl(x), Dbl(y), Dbl(x), Dbl(y + n * h));
}

void Treillis::PlacerDisques(Graphics& g) {
  switch (ndim) {
    case 2:
      for (std::int64_t i = 0; i <= tdim[1]; ++i)
        for (std::int64_t j = 0; j <= tdim[0]; ++j) g.DrawObject(*D, x0 + Dbl(i * w), y0 - Dbl(j * w));
      break;
    case 3:
      for (std::int64_t i = 0; i <= tdim[2]; ++i)
        for (std::int64_t j = 0; j <= tdim[0]; ++j)
          for (std::int64_t k = 0; k <= tdim[1]; ++k)
            g.DrawObject(*D, x0 + Dbl(k * w) + Dbl(i * dex), y0 - Dbl(j * w) - Dbl(i * dey));
      break;
    default: break;
  }
  // Drawn last so that the box lies over the origin's disk; with one axis it is the only thing
  // drawn here.
  PlacerInfo(g, "1", col(0, 0, 0), Trunc(x0), Trunc(y0));
}

void Treillis::PlacerInfo(Graphics& g, const std::string& s, Color c, std::int64_t x, std::int64_t y) {
  g.TextSize(30);
  g.ForeColor(kBlack);
  g.TextFont("Helvetica");
  // An empty s still measures the current node's divisor, so Pos must already be on the node to be
  // blanked.
  const std::string shown = s.empty() ? std::to_string(CalculerDiviseur()) : s;
  std::int64_t e = Trunc(g.StringWidth(shown));
  // The number stands inside its box, clear of the rounded border; a box
  // never reaches the next node: a longer number is written smaller.
  const double margin = 12;
  const double room = std::max(D->Height(), Dbl(w) - 10);
  // With w = 100 the room is 90, so a text 120 wide is written at size 30 * 78 / 120 = 19.5 and
  // measured again for centring.
  if (Dbl(e) + margin > room && e > 0) {
    g.TextSize(30 * (room - margin) / Dbl(e));
    e = Trunc(g.StringWidth(shown));
  }
  R->Width(std::max(Dbl(e) + margin, D->Height()));
  R->FillColor(c);
  g.DrawObject(*R, Dbl(x), Dbl(y));
  if (!s.empty()) g.DrawString(s, Dbl(x) - Dbl(e) / 2, Dbl(y + 10));
  // A reduced size must not carry over to whatever is drawn next.
  g.TextSize(30);
}

void Treillis::Placerx(Graphics& g) {
  if (rempli) return;
  switch (ndim) {
    case 2:
      PlacerInfo(g, "x", kWhite, Trunc(x0 + Dbl(tdim[1] * w)), Trunc(y0 - Dbl(tdim[0] * w)));
      break;
    case 3:
      PlacerInfo(g, "x", kWhite, Trunc(x0 + Dbl(tdim[1] * w) + Dbl(tdim[2] * dex)),
                 Trunc(y0 - Dbl(tdim[0] * w) - Dbl(tdim[2] * dey)));
      break;
    case 1: PlacerInfo(g, "x", kWhite, (tdim[0] + 1) * w, h); break;
    default: break;
  }
  if (Globals::wnd) Globals::wnd->Refresh();
}

bool Treillis::Fill(Graphics& g, bool copy) {
  const bool divisorGame = DivisorGame();
  if (Occupe() && !divisorGame) return false;
  const std::string text = Naturel(CalculerDiviseur()).Espacer();
  const Color box = divisorGame ? col(Pos[0], Pos[1], Pos[2]) : kWhite;
  if ((ndim == 2 || ndim == 3) && (!IsTarget() || rempli)) {
    PlacerInfo(g, text, box, Trunc(NodeX(Pos[0], Pos[1], Pos[2])), Trunc(NodeY(Pos[0], Pos[1], Pos[2])));
    Busy(Pos[0], Pos[1], ndim == 3 ? Pos[2] : 0) = 1;
  }
  ++nbusy;
  if (copy) {
    if (Jeu* game = Running()) game->PutOnCanvas();
    Jeu::InvalidateCanvas();
  }
  return true;
}

void Treillis::RemplirDisque(Graphics& g) { Fill(g, true); }

void Treillis::Remplir(Graphics& g) {
  // Each node's copy onto the canvas would be covered by the next one
  // before the canvas could show it: the picture is copied once, at the
  // end.
  bool filled = false;
  switch (ndim) {
    case 2:
      for (std::int64_t i = 0; i <= tdim[0]; ++i)
        for (std::int64_t j = 0; j <= tdim[1]; ++j) {
          Pos[0] = i;
          Pos[1] = j;
          // Fill stands to the left of || so that it runs for every node; the other way round, the
          // first success would short-circuit all the later calls.
          filled = Fill(g, false) || filled;
        }
      // Fill passes over the target while rempli is false, so its mark is set here.
      Busy(tdim[0], tdim[1], 0) = 1;
      break;
    case 3:
      for (std::int64_t i = 0; i <= tdim[0]; ++i)
        for (std::int64_t j = 0; j <= tdim[1]; ++j)
          for (std::int64_t k = 0; k <= tdim[2]; ++k) {
            Pos = {i, j, k};
            filled = Fill(g, false) || filled;
          }
      Busy(tdim[0], tdim[1], tdim[2]) = 1;
      break;
    case 1:
      for (std::int64_t i = 0; i <= tdim[0]; ++i) {
        Pos[0] = i;
        filled = Fill(g, false) || filled;
      }
      col(tdim[0], 0, 0) = Color(0x808080u);
      PlacerInfo(g, Cible->Espacer(), kWhite, (tdim[0] + 1) * w, h);
      Busy(tdim[0], 0, 0) = 1;
      break;
    default: break;
  }
  if (filled)
    if (Jeu* game = Running()) game->PutOnCanvas();
  // Set only after the loops, since Fill treats the target differently once this is true; from
  // here on Placerx draws nothing.
  rempli = true;
  Jeu::InvalidateCanvas();
}

void Treillis::EngendrerDiviseur(Graphics& g) {
  // A node may be drawn when it is free and neither the target nor, with
  // two axes, the divisor 1 (with three, 1 is rejected by its mark).  The
  // draws go on until one fits, so there must be one: the count of marked
  // nodes cannot say, since a press on the target counts without marking.
  auto drawable = [&](std::int64_t p0, std::int64_t p1, std::int64_t p2) {
    switch (ndim) {
      case 1: return p0 < tdim[0] && Busy(p0, 0, 0) != 1;
      case 2: return Busy(p0, p1, 0) != 1 && p0 + p1 != tdim[0] + tdim[1] && p0 + p1 != 0;
      case 3: return Busy(p0, p1, p2) != 1 && p0 + p1 + p2 != tdim[0] + tdim[1] + tdim[2];
      default: return false;
    }
  };
  // Without axes tdim is empty, so the scan that indexes it is skipped. Axes not in use have
  // length 0 and are passed through once. For 12 the candidates are at first 2, 3, 4 and 6.
  bool any = ndim < 1 || ndim > 3;
  if (!any)
    for (std::int64_t i = 0; i <= tdim[0] && !any; ++i)
      for (std::int64_t j = 0; j <= tdim[1] && !any; ++j)
        for (std::int64_t k = 0; k <= tdim[2] && !any; ++k) any = drawable(i, j, k);
  if (!any) return;
  Random& r = Jeu::Hasard();
  switch (ndim) {
    case 2:
      do {
        Pos[0] = r.InRange(0, tdim[0]);
        Pos[1] = r.InRange(0, tdim[1]);
      } while (!drawable(Pos[0], Pos[1], 0));
      break;
    case 3:
      do {
        Pos[0] = r.InRange(0, tdim[0]);
        Pos[1] = r.InRange(0, tdim[1]);
        Pos[2] = r.InRange(0, tdim[2]);
      } while (!drawable(Pos[0], Pos[1], Pos[2]));
      break;
    case 1:
      do {
        // The range ends one short of the target. With exponent 1 no node is drawable and the
        // method has already returned, so the upper bound is at least 1 here.
        Pos[0] = r.InRange(0, tdim[0] - 1);
      } while (!drawable(Pos[0], 0, 0));
      break;
    default: break;
  }
  RemplirDisque(g);
}

void Treillis::EffacerDisque(Graphics& g) {
  if (ndim < 1 || ndim > 3 || IsTarget()) return;
  // The blank box covers the node's label, where RemplirDisque drew it.
  PlacerInfo(g, "", kWhite, Trunc(NodeX(Pos[0], Pos[1], Pos[2])), Trunc(NodeY(Pos[0], Pos[1], Pos[2])));
  // The index of an axis that does not exist is 0, whatever Pos holds there.
  Busy(Pos[0], ndim >= 2 ? Pos[1] : 0, ndim == 3 ? Pos[2] : 0) = 0;
}

}  // namespace ProdCro
