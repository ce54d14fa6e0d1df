/*
 * Puts eight numbers on the corners of a cube, shows products of its faces on a flat net, and has
 * the pupil place the numbers again. resu, data, absci and Ordo share the indices [i][j][k]: left
 * or right, front or back, bottom or top. layout works out the positions that CreateGril draws and
 * the mouse methods test; CreateGril also sets cot, which the reserve's hit test needs. A press
 * moves a number into travel, and a release puts it on a free corner or back in nombres. Valider
 * applies FaceProducts to the pupil's cube as calculernombres does to the hidden one.
 */
#include "activities/JeuPrCub.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/CaseFold.h"
#include "app/Globals.h"
#include "platform/Graphics.h"
#include "platform/Random.h"

namespace ProdCro {

namespace {

// Truncation toward zero of a position.  The layout's factors (1.1, 0.05,
// 0.15) are not exact in binary, so a position whole in decimal can come
// out a hair below: such a hair does not cost a pixel.
std::int64_t Int(double v) {
  // Within 1e-9 of a whole number, that number is taken: 28.999999999999996 gives 29, while 28.99
  // gives 28.
  const double near = std::round(v);
  if (std::fabs(v - near) < 1e-9) return static_cast<std::int64_t>(near);
  return static_cast<std::int64_t>(v);
}

double Dbl(std::int64_t v) { return static_cast<double>(v); }

constexpr double kPi = 3.14159265358979323846;

// The products of the four numbers of each face: left and right, front
// and back, bottom and top.
void FaceProducts(const JeuPrCub::Cube& c, JeuPrCub::Pair& lat, JeuPrCub::Pair& front, JeuPrCub::Pair& horiz) {
  // Each number enters three products, one per direction: the one at [1][0][1] counts in lat[1],
  // front[0] and horiz[1].
  lat = {1, 1};
  front = {1, 1};
  horiz = {1, 1};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j)
      for (int k = 0; k < 2; ++k) {
        lat[i] *= c[i][j][k];
        front[j] *= c[i][j][k];
        horiz[k] *= c[i][j][k];
      }
}

}  // namespace

JeuPrCub::JeuPrCub(std::int64_t) {
  // The net above the cube, the reserve row below it.
  leastWidth = 640;
  leastHeight = 800;
  cot = 80;
  cotecube = 200;
  rayonD = 50;
  Q = std::make_unique<Carre>(cot);
  D = std::make_unique<Disque>(rayonD);
  T = std::make_unique<Tip>();
  // The factors have to exist before the draw, and the hidden cube before its products.
  Fixerfacteurs();
  travel = std::int64_t{-1};
  engendrergrille();
  calculernombres();
  layout();
  Reset();
}

void JeuPrCub::Fixerfacteurs() {
  // With primes the answer is unique, as a product tells which four numbers lie on its face. With
  // 1 to 8 it need not, since 2 * 6 = 3 * 4.
  if (Globals::Niv == 1)
    facteurs = {1, 2, 3, 4, 5, 6, 7, 8};
  else
    facteurs = {2, 3, 5, 7, 11, 13, 17, 19};
}

void JeuPrCub::engendrergrille() {
  Random& r = Hasard();
  // p becomes a random order of the ranks 1 to 8. Eight are wanted out of eight, so an unused rank
  // remains at each search.
  std::vector<std::int64_t> p{r.InRange(1, 8)};
  for (int n = 1; n <= 7; ++n) {
    std::int64_t v = 0;
    do {
      v = r.InRange(1, 8);
    } while (std::find(p.begin(), p.end(), v) != p.end());
    p.push_back(v);
  }
  // Ranks are dealt with i changing fastest, then j, then k: corner [1][0][1] takes p[5]. The - 1
  // turns a rank into an index of facteurs.
  for (int k = 0; k < 2; ++k)
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i) resu[i][j][k] = facteurs[static_cast<std::size_t>(p[static_cast<std::size_t>(4 * k + 2 * j + i)] - 1)];
}

void JeuPrCub::calculernombres() { FaceProducts(resu, lat, front, horiz); }

void JeuPrCub::Reset() {
  nombres.assign(8, 0);
  for (auto& plane : data)
    for (auto& row : plane) row.fill(-1);
  // Slot s belongs to facteurs[s], which is how MouseUp finds a number's place again.
  for (std::size_t s = 0; s < 8; ++s) nombres[s] = facteurs[s];
  sol1 = false;
  sol2 = false;
}

void JeuPrCub::Jouer() {
  // Without a window the lists are left alone and the game starts all the same.
  if (AppWindow* w = Globals::wnd) {
    w->Listbox1().Visible = false;
    w->Listbox2().Visible = false;
    w->Changed();
  }
  Jeu::Jouer();
}

void JeuPrCub::layout() {
  Jeu::layout();
  cotecube = 200 * coeff;
  D = std::make_unique<Disque>(50 * coeff);
  T = std::make_unique<Tip>();
  // With largeur 640, hauteur 800 and coeff 1, the front face starts at (160, 650) and the back
  // one, 100 to the right and 100 higher, at (260, 550).
  depax = Int(Dbl(largeur) * 0.25);
  depay = Int(Dbl(hauteur * 13) / 16);
  depbx = Int(Dbl(depax) + 100 * coeff);
  depby = Int(Dbl(depay) - 100 * coeff);
  // A face's corners from its bottom-left one: bottom-left, bottom-right,
  // top-right, top-left, as x, y pairs from index 1.
  auto corners = [&](std::vector<std::int64_t>& face, std::int64_t x, std::int64_t y) {
    face[1] = x;
    face[2] = y;
    // Later corners reuse earlier coordinates, so the sides stay upright and level after rounding.
    face[3] = Int(Dbl(x) + cotecube);
    face[4] = y;
    face[5] = face[3];
    face[6] = Int(Dbl(face[4]) - cotecube);
    face[7] = face[1];
    face[8] = Int(Dbl(face[2]) - cotecube);
  };
  corners(avant, depax, depay);
  corners(arriere, depbx, depby);
  // j moves a corner right here and up in Ordo, by half an edge. In the same example corner
  // [1][1][0] lands on (460, 550), the back face's bottom-right corner.
  for (int j = 0; j < 2; ++j)
    for (int k = 0; k < 2; ++k) {
      absci[0][j][k] = Int(Dbl(depax) + (j * 100) * coeff);
      absci[1][j][k] = Int(Dbl(depax) + cotecube + (j * 100) * coeff);
    }
  for (int i = 0; i < 2; ++i)
    for (int k = 0; k < 2; ++k) {
      Ordo[i][0][k] = Int(Dbl(depay) - k * cotecube);
      Ordo[i][1][k] = Int(Dbl(depay) - 100 * coeff - k * cotecube);
    }
  const bool cross = App && EqualsNoCase(App->FileName, "Vorlas17_1");
  // For that one file the net is the cross and no random number is drawn; otherwise each call of
  // layout may choose another net.
  const std::int64_t net = cross ? 1 : Hasard().InRange(1, 3);
  cot = 1.1 * cot;
  const double c = cot;
  const double X = Dbl(largeur) * 0.05 * 1.1;
  auto place = [&](int s, std::int64_t x, std::int64_t y) {
    posx[static_cast<std::size_t>(s)] = x;
    posy[static_cast<std::size_t>(s)] = y;
  };
  auto px = [&](int s) { return Dbl(posx[static_cast<std::size_t>(s)]); };
  auto py = [&](int s) { return Dbl(posy[static_cast<std::size_t>(s)]); };
  // Square 0 is the left face, 1 front, 2 right, 3 back, 4 bottom and 5 top, as the products in
  // CreateGril show. This net is a row of the four sides, with the top above the front and the
  // bottom below it.
  if (net == 1) {
    const double Y = Dbl(hauteur) * 0.15 * 1.1;
    for (int s = 0; s <= 3; ++s) place(s, Int(s * c + X), Int(Y));
    place(4, Int(X + c), Int(Y + c));
    place(5, Int(X + c), Int(Y - c));
  } else if (net == 2) {
    const double Y = Dbl(hauteur) * 0.15 * 1.1;
    // Square 0 comes first because 1, 3 and 2 are measured from it, and 5 and 4 from 2. The result
    // is a row 3, 0, 1 and, one step higher, a row 5, 2, 4, with 5 over 1.
    place(0, Int(X + c), Int(Y));
    place(1, Int(px(0) + c), posy[0]);
    place(3, Int(px(0) - c), posy[0]);
    place(2, Int(px(0) + 2 * c), Int(py(0) - c));
    place(5, Int(px(2) - c), posy[2]);
    place(4, Int(px(2) + c), posy[2]);
  } else {
    // Three rows of two squares climb to the right. For hauteur 800 and c = 88 they start at 200,
    // 112 and 24, so the highest stays on the canvas.
    const double Y = Dbl(hauteur) * 0.2;
    place(0, Int(X), Int(1.25 * Y));
    place(1, Int(px(0) + c), posy[0]);
    place(5, Int(px(0) + c), Int(py(0) - c));
    place(2, Int(px(5) + c), posy[5]);
    place(3, posx[2], Int(py(2) - c));
    place(4, Int(px(3) + c), posy[3]);
  }
  depbarx = depax;
  depbary = Int(Dbl(hauteur) * 0.9);
  Q->Scale(1.0);
}

// The inset of a product in its net square shrinks as the number grows: 1680 (5 * 6 * 7 * 8) gets
// 10, and 46189 (11 * 13 * 17 * 19) gets 3.
std::int64_t JeuPrCub::dx(std::int64_t n) const {
  if (n <= 999) return 15;
  if (n <= 10000) return 10;
  return 3;
}

void JeuPrCub::CreateGril() {
  Jeu::CreateGril();
  Graphics& g = G1->Graphics();
  const Color black(0x000000u);
  // The cube as a wire frame, hidden edges too, and the top face's
  // diagonal with its arrow head two thirds of the way to the back.
  g.DrawPolygon({Dbl(avant[1]), Dbl(avant[2]), Dbl(avant[3]), Dbl(avant[4]), Dbl(avant[5]), Dbl(avant[6]),
                 Dbl(avant[7]), Dbl(avant[8])});
  g.DrawPolygon({Dbl(arriere[1]), Dbl(arriere[2]), Dbl(arriere[3]), Dbl(arriere[4]), Dbl(arriere[5]),
                 Dbl(arriere[6]), Dbl(arriere[7]), Dbl(arriere[8])});
  // Steps over the x, y pairs to join each front corner to the matching back one.
  for (int c = 1; c <= 7; c += 2) g.DrawLine(Dbl(avant[c]), Dbl(avant[c + 1]), Dbl(arriere[c]), Dbl(arriere[c + 1]));
  g.DrawLine(Dbl(avant[7]), Dbl(avant[8]), Dbl(arriere[5]), Dbl(arriere[6]));
  T->Rotation(-kPi / 8);
  T->FillColor(black);
  T->BorderColor(black);
  g.DrawObject(*T, Dbl(avant[7] + 2 * arriere[5]) / 3, Dbl(avant[8] + 2 * arriere[6]) / 3);
  g.TextSize(30);
  g.ForeColor(black);
  g.TextFont("Helvetica");
  D->Scale(1);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j)
      for (int k = 0; k < 2; ++k) {
        const double x = Dbl(absci[i][j][k]), y = Dbl(Ordo[i][j][k]);
        g.DrawObject(*D, x, y);
        if (const std::int64_t v = data[i][j][k]; v != -1)
          DrawFitted(g, std::to_string(v), x - (v < 10 ? 10 : 20), y + 10, x - D->Width() / 2, D->Width());
      }
  // The reserve row.
  g.ForeColor(black);
  Q->BorderColor(black);
  Q->FillColor(Color(0xFFFFFFu));
  Q->Fill(100);
  Q->Scale(0.5);
  // cot takes Q's side before scaling, and MouseDown steps by cot / 2: that half and the scale of
  // 0.5 have to agree.
  cot = Q->cot;
  Q->drawgrille(Dbl(depbarx), Dbl(depbary), 7, 0, g);
  g.TextSize(30);
  const double q = Q->Scale();
  // A single digit starts 0.3 of a square in and a longer number 0.18. With a side of 80, the 3 in
  // slot 2 begins 92 pixels after depbarx.
  for (int i = 0; i < 8; ++i)
    if (const std::int64_t v = nombres[static_cast<std::size_t>(i)]; v != -1)
      DrawFitted(g, std::to_string(v), q * ((i + (v < 10 ? 0.3 : 0.18)) * cot) + Dbl(depbarx), q * cot * 0.8 + Dbl(depbary),
                 q * i * cot + Dbl(depbarx), q * cot);
  // The net, the top face's diagonal again, and the products.
  g.TextSize(30);
  // The same factor as in layout's step c, so that neighbouring squares of the net touch.
  Q->Scale(1.1);
  for (std::size_t s = 0; s < 6; ++s) g.DrawObject(*Q, Dbl(posx[s]), Dbl(posy[s]));
  const double side = Q->cot;
  T->Rotation(-kPi / 4);
  T->FillColor(black);
  g.ForeColor(black);
  // Front left to back right, as on the cube: the line shows which way the top face is turned in
  // the net.
  g.DrawLine(Dbl(posx[5]), Dbl(posy[5]) + side, Dbl(posx[5]) + side, Dbl(posy[5]));
  g.DrawObject(*T, Dbl(posx[5]) + side, Dbl(posy[5]));
  auto product = [&](std::int64_t v, std::size_t s) {
    DrawFitted(g, std::to_string(v), Dbl(posx[s] + dx(v)), 3 * side / 4 + Dbl(posy[s]) - 5, Dbl(posx[s]),
               side * Q->Scale());
  };
  // These three are enough to find the others, because two opposite faces multiply to the product
  // of all eight numbers: with 1 to 8, lat[0] is 40320 / lat[1].
  product(lat[1], 2);
  product(front[0], 1);
  product(horiz[1], 5);
  if (Globals::Tai == 6) {
    product(lat[0], 0);
    product(horiz[0], 4);
    product(front[1], 3);
  }
}

bool JeuPrCub::MouseDown(std::int64_t x, std::int64_t y) {
  travel = std::int64_t{-1};
  for (std::size_t s = 0; s < 8; ++s)
    if (PointInSquare(x, y, Int(Dbl(depbarx) + Dbl(static_cast<std::int64_t>(s)) * cot / 2), depbary, Int(cot / 2)) &&
        nombres[s] != -1) {
      travel = nombres[s];
      nombres[s] = -1;
      if (G1 && G1->st) G1->st->Text(TravelText());
      return true;
    }
  // The pointer leads into data itself, so the number is read before -1 overwrites it.
  if (std::int64_t* v = VertexUnder(x, y, true)) {
    travel = *v;
    *v = -1;
    if (G1 && G1->st) G1->st->Text(TravelText());
  }
  return true;
}

std::int64_t* JeuPrCub::VertexUnder(std::int64_t x, std::int64_t y, bool occupied) {
  // The test area is a square of side rayonD centred on the corner. The flag asks for filled
  // corners on a press and free ones on a drop.
  const std::int64_t e = Int(rayonD);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j)
      for (int k = 0; k < 2; ++k)
        if (PointInSquare(x, y, Int(Dbl(absci[i][j][k]) - rayonD / 2), Int(Dbl(Ordo[i][j][k]) - rayonD / 2), e) &&
            (data[i][j][k] != -1) == occupied)
          return &data[i][j][k];
  return nullptr;
}

void JeuPrCub::MouseUp(std::int64_t x, std::int64_t y) {
  if (const std::int64_t n = TravelNumber(); n != -1) {
    // A null pointer means a drop away from the corners or on a filled one; either way the number
    // returns to its slot. facteurs has no duplicates, so one slot matches.
    if (std::int64_t* v = VertexUnder(x, y, false))
      *v = n;
    else
      for (std::size_t s = 0; s < 8; ++s)
        if (facteurs[s] == n) nombres[s] = n;
  }
  travel = std::int64_t{-1};
  CreateGril();
  PutOnCanvas();
  InvalidateCanvas();
}

void JeuPrCub::Valider() {
  // An empty vertex counts as -1.
  FaceProducts(data, l, f, h);
  // The six products are compared, including those the net may leave out; sol1 then asks for the
  // hidden cube itself.
  sol2 = lat == l && front == f && horiz == h;
  sol1 = data == resu;
  bravo();
}

}  // namespace ProdCro
