/*
 * Hides distinct numbers in a grid, shows the products of its rows and columns, and checks what
 * the pupil places. MouseDown moves a number from nombres or data into travel; MouseUp puts it in
 * a cell or returns it to nombres, then redraws. CreateGril also computes deb and ng, which both
 * mouse methods use, so a picture has to be made before a press can be located. In the larger
 * size, pdiv and transferer keep a second grid of exponents in step with data.
 */
#include "activities/JeuPrCro.h"

#include <algorithm>
#include <string>

#include "activities/Carre.h"
#include "app/Globals.h"
#include "platform/Graphics.h"
#include "platform/Random.h"

namespace ProdCro {

namespace {

// Five by five holds either grid; cells outside nlig by ncol keep 0 and are not read.
JeuPrCro::Table Table5() { return JeuPrCro::Table(5, std::vector<std::int64_t>(5, 0)); }

std::int64_t Trunc(double v) { return static_cast<std::int64_t>(v); }
double Dbl(std::int64_t v) { return static_cast<double>(v); }

// The exponent of d in n: 12 holds the divisor 2 twice, which gives 2.
std::int64_t ExponentIn(std::int64_t n, std::int64_t d) { return Naturel(n).Exposant(d); }

}  // namespace

JeuPrCro::JeuPrCro(std::int64_t size) : resu(Table5()), data(Table5()), cases(Table5()) {
  // The 3 by 4 grid has its divisor grid below, down to the products under
  // its columns.
  if (size == 4) leastHeight = 630;
  Globals::Tai = size;
  // The order matters from here: the draw needs the bounds, the products need resu, and Reset
  // fills the reserve from nd.
  Fixedim(size);
  cot = 60;
  Q = std::make_unique<Carre>(cot);
  travel = std::int64_t{-1};
  pdiv = -1;
  engendrergrille();
  calculernombres();
  Reset();
}

// Each size has as many numbers as cells, 9 for 1 to 9 and 12 for 2 to 13. engendrergrille depends
// on it: with fewer numbers its search for an unused one would not end.
void JeuPrCro::Fixedim(std::int64_t size) {
  if (size == 3) {
    nlig = 3;
    ncol = 3;
    nd = 1;
    nf = 9;
  } else if (size == 4) {
    nlig = 3;
    ncol = 4;
    nd = 2;
    nf = 13;
  }
}

void JeuPrCro::engendrergrille() {
  Random& r = Hasard();
  std::vector<std::int64_t> drawn{r.InRange(nd, nf)};
  for (std::int64_t k = 1; k < nlig * ncol; ++k) {
    std::int64_t m = 0;
    do {
      m = r.InRange(nd, nf);
    } while (std::find(drawn.begin(), drawn.end(), m) != drawn.end());
    drawn.push_back(m);
  }
  // The numbers are dealt row by row: with 4 columns, cell (1, 2) takes drawn[6].
  for (std::int64_t i = 0; i < nlig; ++i)
    for (std::int64_t j = 0; j < ncol; ++j) resu[i][j] = drawn[static_cast<std::size_t>(i * ncol + j)];
}

void JeuPrCro::calculernombres() {
  for (std::int64_t i = 0; i < nlig; ++i) {
    // A product starts from 1: a row of 2, 4, 12 and 13 gives 1248.
    lig[i] = 1;
    for (std::int64_t j = 0; j < ncol; ++j)
      if (resu[i][j] != -1) lig[i] *= resu[i][j];
  }
  for (std::int64_t j = 0; j < ncol; ++j) {
    col[j] = 1;
    for (std::int64_t i = 0; i < nlig; ++i)
      if (resu[i][j] != -1) col[j] *= resu[i][j];
  }
}

void JeuPrCro::Reset() {
  for (std::int64_t i = 0; i < nlig; ++i)
    for (std::int64_t j = 0; j < ncol; ++j) {
      data[i][j] = -1;
      cases[i][j] = -1;
    }
  // Slot k belongs to the number nd + k, which lets MouseUp find its place again: in the larger
  // size 13 has slot 11.
  for (std::int64_t k = 0; k < nlig * ncol; ++k) nombres[k] = nd + k;
  sol1 = false;
  sol2 = false;
  drapvalid = false;
}

bool JeuPrCro::MouseDown(std::int64_t x, std::int64_t y) {
  // Reserve squares are 36 wide (60 * 0.6), so slot 3 begins at ng + 108.
  for (std::int64_t k = 0; k < nlig * ncol; ++k)
    if (PointInSquare(x, y, Trunc(cot * Dbl(k) * 0.6 + Dbl(ng)), 330, Trunc(cot * 0.6)) && nombres[k] != -1) {
      travel = nombres[k];
      nombres[k] = -1;
      if (G1 && G1->st) G1->st->Text(TravelText());
      break;
    }
  // A placed number is picked up on its white square of 40; MouseUp accepts a drop on the full
  // step of 60, so letting go near the square still counts.
  for (std::int64_t i = 0; i < nlig; ++i)
    for (std::int64_t j = 0; j < ncol; ++j)
      if (PointInSquare(x, y, deb + 60 * j, 60 + 60 * i, 40) && data[i][j] != -1) {
        travel = data[i][j];
        data[i][j] = -1;
        drapret = true;
        if (G1 && G1->st) G1->st->Text(TravelText());
        break;
      }
  return true;
}

void JeuPrCro::MouseUp(std::int64_t x, std::int64_t y) {
  const std::int64_t carried = TravelNumber();
  // Ends once travel is -1, so the number fills one cell. A drop on a filled cell matches nothing
  // here and goes on to the reserve.
  for (std::int64_t i = 0; i < nlig && TravelNumber() != -1; ++i)
    for (std::int64_t j = 0; j < ncol; ++j)
      if (PointInSquare(x, y, Trunc(cot * Dbl(j) + Dbl(deb)), 60 + 60 * i, 60) && data[i][j] == -1) {
        data[i][j] = carried;
        if (pdiv != -1) transferer(pdiv);
        travel = std::int64_t{-1};
        break;
      }
  if (Globals::Tai == 4 && PointInSquare(x, y, deb - 80, 410, Trunc(cot))) {
    // The divisor square copies the number without keeping it: travel still holds it, and the loop
    // below sends it back to the reserve.
    pdiv = TravelNumber();
    transferer(pdiv);
  }
  if (const std::int64_t n = TravelNumber(); n != -1)
    for (std::int64_t k = 0; k < nlig * ncol; ++k)
      if (nd + k == n) nombres[k] = n;
  // Needed after any release, because a number lifted out of the grid has changed data too.
  if (pdiv != -1) transferer(pdiv);
  drapret = false;
  travel = std::int64_t{-1};
  CreateGril();
  PutOnCanvas();
  InvalidateCanvas();
}

// The divisor is read from pdiv, not from the argument, so pdiv has to be set first. For a prime
// divisor the exponents of a full line add up to that of its product: 2, 4, 12 and 13 hold 2 once,
// twice, twice and not at all, and 1248 holds it 5 times.
void JeuPrCro::transferer(std::int64_t) {
  for (std::int64_t i = 0; i < nlig; ++i)
    for (std::int64_t j = 0; j < ncol; ++j)
      cases[i][j] = data[i][j] == -1 || pdiv == -1 ? -1 : ExponentIn(data[i][j], pdiv);
  for (std::int64_t i = 0; i < nlig; ++i) ligp[i] = ExponentIn(lig[i], pdiv);
  for (std::int64_t j = 0; j < ncol; ++j) colp[j] = ExponentIn(col[j], pdiv);
}

void JeuPrCro::Valider() {
  for (std::int64_t i = 0; i < nlig; ++i) {
    Prolig[i] = 1;
    for (std::int64_t j = 0; j < ncol; ++j) Prolig[i] *= data[i][j];
  }
  for (std::int64_t j = 0; j < ncol; ++j) {
    Procol[j] = 1;
    for (std::int64_t i = 0; i < nlig; ++i) Procol[j] *= data[i][j];
  }
  drapvalid = true;
  // sol2 asks that the products match, sol1 that the grid be the hidden one; another arrangement
  // with the same products gets sol2 alone.
  sol2 = true;
  for (std::int64_t i = 0; i < nlig && sol2; ++i) sol2 = Prolig[i] == lig[i];
  for (std::int64_t j = 0; j < ncol && sol2; ++j) sol2 = Procol[j] == col[j];
  sol1 = true;
  for (std::int64_t i = 0; i < nlig && sol1; ++i)
    for (std::int64_t j = 0; j < ncol && sol1; ++j) sol1 = data[i][j] == resu[i][j];
  bravo();
}

void JeuPrCro::CreateGril() {
  Jeu::CreateGril();
  Graphics& g = G1->Graphics();
  const double W = BoardWidth();
  const std::int64_t T = Globals::Tai;
  auto text = [&](std::int64_t v, double x, double y) { g.DrawString(std::to_string(v), x, y); };
  // A number in a box of the given size, from its left edge.
  auto boxed = [&](std::int64_t v, double x, double y, double left, double room) {
    DrawFitted(g, std::to_string(v), x, y, left, room);
  };
  // A width of 640 puts the first white square at 220 in the small size and 195 in the larger.
  deb = Trunc((W - Dbl(T + 1) * 50) / 2);
  g.TextSize(30);
  g.TextFont("Helvetica");
  g.ForeColor(Color(0x000000u));
  // The grid's frame, then the white cells with the placed numbers.
  Q->BorderColor(Color(0x000000u));
  Q->Scale(1);
  Q->Fill(0);
  Q->drawgrille(Dbl(deb - 10), 50, ncol - 1, nlig - 1, g);
  Q->Fill(100);
  Q->FillColor(Color(0xFFFFFFu));
  // Two thirds of 60 is 40: each white square sits 10 pixels inside its framed cell, hence deb
  // here and deb - 10 for the frame.
  Q->Scale(0.6666666666);
  for (std::int64_t i = 0; i < nlig; ++i)
    for (std::int64_t j = 0; j < ncol; ++j) {
      g.DrawObject(*Q, Dbl(deb) + cot * Dbl(j), 60 + cot * Dbl(i));
      if (data[i][j] != -1)
        boxed(data[i][j], Dbl(deb) + cot * Dbl(j) + (data[i][j] > 9 ? 2 : 10), 90 + cot * Dbl(i), Dbl(deb) + cot * Dbl(j),
              cot * 0.6666666666);
    }
  for (std::int64_t i = 0; i < nlig; ++i) text(lig[i], Dbl(deb + ncol * 60 + 5), 100 + cot * Dbl(i));
  // Odd columns are written 20 lower, so that wide neighbours such as 1716 (11 * 12 * 13) do not
  // run into each other.
  for (std::int64_t j = 0; j < ncol; ++j) text(col[j], Dbl(deb) + cot * Dbl(j), Dbl(nlig * 60 + 80 + 20 * (j % 2)));
  if (T > 3) {
    Q->BorderColor(Color(0x000000u));
    Q->Scale(1);
    Q->Fill(0);
    Q->drawgrille(Dbl(deb - 10), 400, ncol - 1, nlig - 1, g);
    Q->FillColor(Color(0xFFFFFFu));
    Q->Fill(100);
    Q->Scale(0.6666666666);
    for (std::int64_t i = 0; i < nlig; ++i)
      for (std::int64_t j = 0; j < ncol; ++j) {
        g.DrawObject(*Q, Dbl(deb) + cot * Dbl(j), 410 + cot * Dbl(i));
        if (cases[i][j] != -1)
          boxed(cases[i][j], Dbl(deb) + cot * Dbl(j) + 10, 440 + cot * Dbl(i), Dbl(deb) + cot * Dbl(j),
                cot * 0.6666666666);
      }
    if (pdiv != -1) {
      for (std::int64_t i = 0; i < nlig; ++i) text(ligp[i], Dbl(deb + ncol * 60 + 5), 440 + cot * Dbl(i));
      for (std::int64_t j = 0; j < ncol; ++j) text(colp[j], Dbl(deb + 5) + cot * Dbl(j), Dbl(nlig * 60 + 440));
    }
  }
  Q->BorderColor(Color(0x000000u));
  Q->Fill(100);
  Q->Scale(0.6);
  if (T != 3) {
    // Twelve squares of 36 take 432 pixels against 324 for nine, so the reserve starts further
    // left in this size.
    ng = deb - 110;
    Q->drawgrille(Dbl(deb - 80), 410, 0, 0, g);
    if (pdiv != -1) boxed(pdiv, Dbl(pdiv < 10 ? deb - 70 : deb - 78), 440, Dbl(deb - 80), 0.6 * cot);
  } else {
    ng = deb - 60;
  }
  Q->drawgrille(Dbl(ng), 330, nlig * ncol - 1, 0, g);
  for (std::int64_t k = 0; k < nlig * ncol; ++k)
    if (nombres[k] != -1)
      boxed(nombres[k], Dbl(ng) + (nombres[k] < 10 ? 10 : 2) + 0.6 * cot * Dbl(k), 359, Dbl(ng) + 0.6 * cot * Dbl(k),
            0.6 * cot);
}

}  // namespace ProdCro
