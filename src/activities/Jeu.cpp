/*
 * Supplies what the number games share: the picture G1, its floating text, random primes, the
 * carried item and the verdict dialog. Drawing goes in two steps, first into G1, then through
 * PutOnCanvas into the canvas's background picture; the screen changes only after InvalidateCanvas
 * asks for a repaint. Helpers that need the canvas test Globals::can first, so a game can be built
 * and laid out without one.
 */
#include "activities/Jeu.h"

#include <algorithm>

#include "app/Application.h"
#include "app/Globals.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "render/CustomCanvas1.h"

namespace ProdCro {

// The fallback generator is static, so games without an application share one sequence instead of
// each starting its own.
Random& Jeu::Hasard() {
  if (App && App->r) return *App->r;
  static Random own;
  return own;
}

int Jeu::CanvasWidth() { return Globals::can ? Globals::can->Width : 0; }
int Jeu::CanvasHeight() { return Globals::can ? Globals::can->Height : 0; }

int Jeu::BoardWidth() const { return Globals::can ? std::max(CanvasWidth(), leastWidth) : 0; }
int Jeu::BoardHeight() const { return Globals::can ? std::max(CanvasHeight(), leastHeight) : 0; }

// The size is reduced in proportion to the excess: with room 106 the text may take 100, so a text
// 200 wide at size 30 is drawn at size 15. The width is then measured again for the centring, and
// the old size is put back because g is shared with later drawing. Only x is adjusted; y stays as
// given.
void Jeu::DrawFitted(Graphics& g, const std::string& text, double x, double y, double left, double room) {
  const double wide = g.StringWidth(text);
  const double inside = room - 6;
  if (wide <= inside || inside <= 0 || wide <= 0) {
    g.DrawString(text, x, y);
    return;
  }
  const double size = g.TextSize();
  g.TextSize(size * inside / wide);
  g.DrawString(text, left + (room - g.StringWidth(text)) / 2, y);
  g.TextSize(size);
}

Jeu::BoardView Jeu::View() const {
  BoardView v;
  const CustomCanvas1* can = Globals::can;
  const int w = G1 ? G1->Width() : 0, h = G1 ? G1->Height() : 0;
  if (!can || w <= 0 || h <= 0) return v;
  // The tighter direction decides, and 1.0 in the list prevents enlarging. A board of 800 by 600
  // on a canvas of 800 by 300 gets scale 0.5 and left (800 - 400) / 2 = 200.
  v.scale = std::min({1.0, static_cast<double>(can->Width) / w, static_cast<double>(can->Height) / h});
  // A board scaled down stands in the middle of the canvas's width.
  if (v.scale < 1) v.left = (can->Width - v.scale * w) / 2;
  return v;
}

void Jeu::InvalidateCanvas() {
  if (Globals::can) Globals::can->Invalidate(false);
}

void Jeu::PutOnCanvas() const {
  if (!G1 || !Globals::can || !Globals::can->BackgroundPicture) return;
  Globals::can->BackgroundPicture->Graphics().DrawPicture(*G1, 0, 0);
}

std::string Jeu::TravelText() const {
  if (const auto* n = std::get_if<std::int64_t>(&travel)) return *n == -1 ? std::string() : std::to_string(*n);
  if (const auto* s = std::get_if<std::string>(&travel)) return *s;
  return std::string();
}

std::int64_t Jeu::TravelNumber() const {
  if (const auto* n = std::get_if<std::int64_t>(&travel)) return *n;
  return -1;
}

void Jeu::bravo() {
  std::string message, explanation;
  // The order of the tests matters: sol3 wins over the others, and sol1 is read only when sol2 is
  // true. A game that sets sol1 alone still gets the refusal.
  if (sol3) {
    message = "Votre solution n'est pas valide";
    explanation = "Deux des nombres proposés sont égaux";
  } else if (!sol2) {
    message = "Désolé, la solution n'est pas correcte";
  } else if (sol1) {
    message = "Félicitations, tout est correct";
  } else {
    message = "Félicitations, votre solution est correcte et différente de la mienne!";
  }
  Platform::Current().Ask(message, explanation, {"OK"});
  PutOnCanvas();
  InvalidateCanvas();
}

void Jeu::CreateGril() {
  const int w = BoardWidth(), h = BoardHeight();
  // The former picture is destroyed here together with its floating text, so no pointer to either
  // may be kept across this call.
  G1 = std::make_unique<Gril>(w, h, 32);
  Graphics& g = G1->Graphics();
  g.ForeColor(kFond);
  g.FillRect(0, 0, w, h);
  g.ForeColor(Color(0x000000u));
  G1->st = std::make_unique<StringShape>();
  G1->st->TextSize(30);
  G1->st->TextFont("Helvetica");
  G1->st->FillColor(Color(0x000000u));
  G1->st->X(0);
  G1->st->Y(0);
  G1->st->Text("");
}

std::vector<std::int64_t> Jeu::EngendrerNPremiers(std::int64_t largest, std::int64_t count) {
  // Draws are repeated until a new prime comes: there must be enough
  // primes to draw from.  Count them, stopping as soon as there are.
  Naturel primes(0);
  std::int64_t available = 0;
  for (std::int64_t p = 2; p <= largest && available < count; p = primes.nextpremier(p)) ++available;
  // Without this cap the loop below would never end. For largest 10 and count 6 the primes are 2,
  // 3, 5 and 7, so four are drawn.
  count = std::min(count, available);
  std::vector<std::int64_t> drawn;
  for (std::int64_t i = 0; i < count; ++i) {
    std::int64_t v = 0;
    do {
      v = EngendrerPremier(largest).Val;
    } while (std::find(drawn.begin(), drawn.end(), v) != drawn.end());
    drawn.push_back(v);
  }
  return drawn;
}

Naturel Jeu::EngendrerPremier(std::int64_t largest) {
  if (largest < 2) return Naturel(0);
  // Redrawing until the number is prime keeps the primes equally likely; moving on to the next
  // prime instead would favour those that follow a long gap.
  Naturel n(Hasard().InRange(2, largest));
  while (!n.Premier()) n = Naturel(Hasard().InRange(2, largest));
  return n;
}

void Jeu::EraseGril() {
  if (!G1) return;
  Graphics& g = G1->Graphics();
  g.ForeColor(kFond);
  g.FillRect(0, 0, BoardWidth(), BoardHeight());
  g.ForeColor(Color(0x000000u));
}

// Reset must come first, because a game's CreateGril draws the state that Reset has just put back.
void Jeu::Jouer() {
  Reset();
  CreateGril();
  PutOnCanvas();
}

void Jeu::layout() {
  largeur = BoardWidth();
  hauteur = BoardHeight();
  coeff = 1.1;
}

void Jeu::MouseDrag(std::int64_t x, std::int64_t y) {
  // Only the number -1 stops the drag. A travel that has no value yet passes, and its text is
  // empty.
  if (const auto* n = std::get_if<std::int64_t>(&travel); n && *n == -1) return;
  if (!G1 || !G1->st) return;
  G1->st->X(static_cast<double>(x));
  G1->st->Y(static_cast<double>(y));
  InvalidateCanvas();
}

void Jeu::paint(Graphics&) {
  if (!G1 || !G1->st) return;
  // The running game's item, which is this game's whenever the canvas asks.
  const Jeu* running = App && App->CurrentJeu ? App->CurrentJeu.get() : this;
  G1->st->Text(running->TravelText());
  PutOnCanvas();
  // The text stands at its own X and Y, set by MouseDrag, so the offset here is zero.
  // RedrawWithTravel does the reverse: X and Y are zero and the offset carries the position.
  if (Globals::can && Globals::can->BackgroundPicture) Globals::can->BackgroundPicture->Graphics().DrawObject(*G1->st, 0, 0);
}

bool Jeu::PointInRect(std::int64_t x, std::int64_t y, std::int64_t left, std::int64_t top, std::int64_t right,
                      std::int64_t bottom) {
  return left <= x && x <= right && top <= y && y <= bottom;
}

bool Jeu::PointInSquare(std::int64_t x, std::int64_t y, std::int64_t left, std::int64_t top, std::int64_t side) {
  return InSquare(x, y, left, top, side);
}

void Jeu::RedrawWithTravel(double x, double y) {
  if (const auto* n = std::get_if<std::int64_t>(&travel); n && *n == -1) return;
  // CreateGril leaves a new floating text that is empty, so the text has to be set after it, not
  // before.
  CreateGril();
  G1->st->Text(TravelText());
  G1->st->FillColor(Color(0x000000u));
  G1->st->X(0);
  G1->st->Y(0);
  if (Globals::can && Globals::can->BackgroundPicture) {
    Graphics& g = Globals::can->BackgroundPicture->Graphics();
    g.DrawPicture(*G1, 0, 0);
    g.DrawObject(*G1->st, x, y);
  }
  InvalidateCanvas();
}

}  // namespace ProdCro
