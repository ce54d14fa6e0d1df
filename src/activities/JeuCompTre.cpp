/*
 * Runs a game in which a hidden number is guessed from its divisor lattice. The constructor draws
 * the number and hands it to the lattice T, which shares it; presses and the button then uncover
 * nodes in G1, and Valider compares the typed answer with the number. T must exist before Reset or
 * CreateGril runs, since both use it untested.
 */
#include "activities/JeuCompTre.h"

#include <stdexcept>
#include <vector>

#include "app/AppWindow.h"
#include "app/Globals.h"
#include "platform/NumberText.h"
#include "platform/Random.h"

namespace ProdCro {

JeuCompTre::JeuCompTre(std::int64_t size) {
  if (size != 2 && size != 3) throw std::invalid_argument("JeuCompTre: the size is 2 or 3");
  Globals::Tai = size;
  // The limits set here and Globals::Tai are read by engendrergrille, so both must be set before
  // the draw.
  Fixedim(size);
  cot = 60;
  Globals::Niv = 1;
  engendrergrille();
  cible->Ordonner();
  T = std::make_unique<Treillis>(cible);
  layout();
  Reset();
}

void JeuCompTre::Fixedim(std::int64_t size) {
  nfac = size;
  if (size == 2) {
    nexp = 4;
    pmax = 29;
  } else if (size == 3) {
    nexp = 3;
    pmax = 29;
  }
}

void JeuCompTre::engendrergrille() {
  const std::int64_t size = Globals::Tai;
  Random& r = Hasard();
  std::vector<std::int64_t> exps{r.InRange(1, nexp)};
  auto holds = [&](std::int64_t v) {
    for (std::int64_t e : exps)
      if (e == v) return true;
    return false;
  };
  while (static_cast<std::int64_t>(exps.size()) < size) {
    const std::int64_t t = r.InRange(1, nexp);
    bool take = true;
    // An exponent of 1 is always accepted, so the loop can end. After 3 and 2 only 1 may follow,
    // which keeps the number at or below 29^3 * 23^2 * 19 = 245133839.
    if (size == 3) {
      if (t == 3)
        take = !holds(3) && !(exps.size() == 2 && exps[0] == 2 && exps[1] == 2);
      else if (t == 2)
        take = !(holds(3) && holds(2));
    }
    if (take) exps.push_back(t);
  }
  const std::vector<std::int64_t> primes = EngendrerNPremiers(pmax, size);
  Naturel value(1);
  // The i-th prime takes the i-th exponent, and the same pairing is stored in fact and expo below.
  for (std::size_t i = 0; i < primes.size(); ++i) value = value * Naturel(primes[i]).Operator_Power(exps[i]);
  cible = std::make_shared<Naturel>(value.Val);
  cible->expo = exps;
  cible->fact = primes;
  cible->expo.resize(primes.size());
  cible->nfact = static_cast<std::int64_t>(primes.size());
}

void JeuCompTre::layout() {
  Jeu::layout();
  if (T) T->layout();
}

void JeuCompTre::Reset() {
  T->Init();
  sol1 = false;
  sol2 = false;
  drapvalid = false;
}

void JeuCompTre::CreateGril() {
  Jeu::CreateGril();
  Graphics& g = G1->Graphics();
  T->Paint(g);
  // Pos holds one exponent per prime, so all zeros select the node of the divisor 1.
  T->Pos = {0, 0, 0};
  T->RemplirDisque(g);
  T->Placerx(g);
}

bool JeuCompTre::MouseDown(std::int64_t x, std::int64_t y) {
  if (T->IdentifierNoeud(x, y) != -1 && G1) T->RemplirDisque(G1->Graphics());
  return true;
}

void JeuCompTre::ExecuterActionBut(std::int64_t) {
  if (G1) T->EngendrerDiviseur(G1->Graphics());
}

void JeuCompTre::Valider() {
  const std::string answer = Globals::wnd ? Globals::wnd->EditF().Caption : std::string();
  // The range is tested before the cast, because converting a double that does not fit an integer
  // is undefined.
  const double v = Val(answer);
  // A number out of the integers' range is no answer at all.
  const bool right = v > -9.2e18 && v < 9.2e18 && static_cast<std::int64_t>(v) == cible->Val;
  sol1 = sol2 = right;
  if (right && G1) {
    T->rempli = true;
    T->Remplir(G1->Graphics());
    InvalidateCanvas();
  }
  bravo();
}

}  // namespace ProdCro
