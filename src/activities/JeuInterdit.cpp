/*
 * Plays the forbidden-divisor game on a graph of positions built once by the constructor. A
 * release leads through JouerProp and Appliquer, which moves Actuel, to AfficherResultat, which
 * ends the game or calls Coupsuivant. For the computer's turn Coupsuivant calls OrdiJoue and
 * Appliquer again, so its answer and the return of the turn happen in nested calls before the
 * release is over. Prop carries the chosen divisor between these steps, and Jo tells whose colour
 * and verdict apply.
 */
#include "activities/JeuInterdit.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Globals.h"
#include "platform/Graphics.h"
#include "platform/Random.h"

namespace ProdCro {

namespace {

const Color kWhite(0xFFFFFFu);

// The hash depends on the order of the numbers, as does the comparison of vectors: the same
// numbers in another order would count as another position.
struct DivHash {
  std::size_t operator()(const std::vector<std::int64_t>& v) const {
    std::uint64_t h = 1469598103934665603ull;
    for (std::int64_t x : v) h = (h ^ static_cast<std::uint64_t>(x)) * 1099511628211ull;
    return static_cast<std::size_t>(h);
  }
};

std::unique_ptr<StringShape> MakeMessage(const char* text, Color border) {
  auto s = std::make_unique<StringShape>();
  s->Text(text);
  s->BorderColor(border);
  s->Border(100);
  s->TextSize(30);
  return s;
}

}  // namespace

JeuInterdit::JeuInterdit(std::int64_t size) {
  if (size < 2 || size > 4) throw std::invalid_argument("JeuInterdit: the size is 2, 3 or 4");
  Globals::Tai = size;
  engendrergrille();
  layout();
  CreerEtats();
  // Etats owns the positions; Actuel only points into them and must be set again whenever Etats is
  // rebuilt.
  Actuel = Etats.front().get();
  // Made before the first Reset: the colours copied are still black.
  s1 = MakeMessage("A vous de jouer", Col[0]);
  s2 = MakeMessage("Vous avez gagné", Col[0]);
  s3 = MakeMessage("Ordi  joue", Col[1]);
  s4 = MakeMessage("Ordi a gagné !!", Col[1]);
}

void JeuInterdit::engendrergrille() {
  const std::int64_t s = Globals::Tai;
  // The products of three primes drawn in this call: only the first may
  // be taken, at size 3.
  int threePrimes = 0;
  // OK is a member and stays true once a target is accepted, so a later call would keep the target
  // and only rebuild the lattice.
  while (!OK) {
    Cible = Hasard().InRange(4, 1500);
    Inter = std::make_shared<Naturel>(Cible);
    Inter->Decomposer();
    Inter->Ordonner();
    const std::int64_t n = Inter->nfact;
    auto e = [&](std::size_t i) { return i < Inter->expo.size() ? Inter->expo[i] : 0; };
    if (s == 2) {
      // For instance, exponents 4 and 1 are accepted here, while 1 and 1 are refused.
      OK = n == 2 && e(0) >= 2 && e(0) <= 5 && e(1) == 1;
    } else if (s == 3) {
      // 36 = 2^2 * 3^2 is accepted. The counter below also rises for a refused product: if 60 is
      // drawn first, a later 30 is refused too.
      if (n == 2 && e(0) < 6)
        OK = e(0) > 1 && e(1) > 1;
      else if (n != 3)
        OK = false;
      else if (++threePrimes > 1)
        OK = false;
      else
        OK = e(0) == 1 && e(1) == 1 && e(2) == 1;
    } else if (s == 4) {
      // 60 = 2^2 * 3 * 5 has exponents that add up to 4 and is accepted; 30 adds up to 3 and is
      // not.
      OK = n == 3 && e(0) + e(1) + e(2) > 3;
    } else {
      return;  // no target suits another size
    }
  }
  T = std::make_unique<Treillis>(Inter);
  // A missing third prime gets exponent 0, so the colours can be indexed by three exponents for
  // each target. Exponents 4, 1 and 0 give 5 * 2 * 1 = 10 nodes.
  if (Inter->expo.size() < 3) Inter->expo.resize(3, 0);
  T->col.Redim(Inter->expo[0], Inter->expo[1], Inter->expo[2], kWhite);
}

void JeuInterdit::layout() {
  Jeu::layout();
  if (T) T->layout();
}

void JeuInterdit::CreerEtats() {
  // Positions are found again by their chosen numbers; Etats and every
  // list of moves keep the order of a plain scan, so the computer's
  // choices are the same.
  Etats.clear();
  std::unordered_map<std::vector<std::int64_t>, std::size_t, DivHash> index;
  Etats.push_back(std::make_shared<EtatJeuInterdit>(Inter));
  index.emplace(std::vector<std::int64_t>(), 0);
  // Etats grows while it is walked, hence the index instead of an iterator. The reference p stays
  // valid, since it names the position itself and not its slot in the vector.
  for (std::size_t i = 0; i < Etats.size(); ++i) {
    EtatJeu& p = *Etats[i];
    p.ListerAccessibles();
    for (auto& next : p.Accessibles) {
      const auto& div = static_cast<const EtatJeuInterdit&>(*next).Div;
      // Etats.size() is the slot the position will take if it is new. A position already known is
      // replaced in the list of moves by the first one built, so each is expanded once.
      auto [at, added] = index.try_emplace(div, Etats.size());
      if (added)
        Etats.push_back(next);
      else
        next = Etats[at->second];
    }
  }
  if (Globals::wnd) {
    Globals::wnd->EditF().Visible = false;
    Globals::wnd->Changed();
  }
}

void JeuInterdit::Reset() {
  // The graph is kept across restarts; only the place in it goes back to the start.
  Actuel = Etats.empty() ? nullptr : Etats.front().get();
  JeuGrundy::Reset();
  if (T && Inter && Inter->expo.size() >= 3)
    for (std::int64_t i = 0; i <= Inter->expo[0]; ++i)
      for (std::int64_t j = 0; j <= Inter->expo[1]; ++j)
        for (std::int64_t k = 0; k <= Inter->expo[2]; ++k) T->col(i, j, k) = kWhite;
  // A restart is a new game on the same target.
  finished = false;
  picked_ = false;
}

void JeuInterdit::CreateGril() {
  Jeu::CreateGril();
  Graphics& g = G1->Graphics();
  if (T) {
    T->Paint(g);
    T->Remplir(g);
  }
  R1 = std::make_unique<Rect1>(500, 60);
  g.DrawObject(*R1, CanvasWidth() / 2.0, 45);
}

void JeuInterdit::Jouer() {
  Reset();
  CreateGril();
  // Coupsuivant flips Jo before anything else, so 1 here gives the first move to the pupil.
  Jo = 1;
  Coupsuivant();
}

void JeuInterdit::Message(const StringShape& s) {
  if (!G1) return;
  Graphics& g = G1->Graphics();
  // The box is drawn again under each message to cover the former one. Only G1 changes here; the
  // callers put it on the canvas.
  if (R1) g.DrawObject(*R1, CanvasWidth() / 2.0, 45);
  g.DrawObject(s, CanvasWidth() / 2.0, 60);
}

void JeuInterdit::Coupsuivant() {
  Jo = 1 - Jo;
  if (Jo == 1) {
    Message(*s3);
    OrdiJoue();
    Appliquer();
  } else {
    Message(*s1);
  }
  PutOnCanvas();
  InvalidateCanvas();
}

bool JeuInterdit::MouseDown(std::int64_t x, std::int64_t y) {
  Prop = -1;
  if (T && T->IdentifierNoeud(x, y) != -1) Prop = T->CalculerDiviseur();
  // A press during the computer's turn still sets Prop but does not count as picked, so Valider
  // ignores it.
  picked_ = Prop != -1 && Jo == 0;
  return Prop != -1;
}

void JeuInterdit::MouseUp(std::int64_t, std::int64_t) { JouerProp(); }

void JeuInterdit::Valider() {
  if (finished || Jo != 0 || !picked_) return;
  JouerProp();
}

void JeuInterdit::JouerProp() {
  EtatJeuInterdit* here = Current();
  if (!here || !T || !G1 || !here->Valable(Prop) || Prop == Inter->Val) return;
  // Pos still names the node of the press. It must be coloured before Appliquer, whose nested
  // computer move changes both Pos and Jo.
  T->col(T->Pos[0], T->Pos[1], T->Pos[2]) = Col[static_cast<std::size_t>(Jo)];
  T->RemplirDisque(G1->Graphics());
  InvalidateCanvas();
  picked_ = false;
  Appliquer();
}

void JeuInterdit::Appliquer() {
  EtatJeuInterdit* here = Current();
  EtatJeuInterdit* next = here ? here->Update(Prop) : nullptr;
  if (!next) return;
  Actuel = next;
  AfficherResultat();
}

void JeuInterdit::AfficherResultat() {
  // The target always remains among the moves though it may not be played, so one move left, not
  // zero, means the end. Jo has not been flipped yet and still names the player who moved last,
  // the winner.
  if (Actuel && Actuel->Accessibles.size() == 1) {
    Message(Jo == 0 ? *s2 : *s4);
    finished = true;
  } else {
    Coupsuivant();
  }
  PutOnCanvas();
  InvalidateCanvas();
}

void JeuInterdit::OrdiJoue() {
  JeuGrundy::OrdiJoue();
  auto* chosen = static_cast<EtatJeuInterdit*>(Suivant);
  if (!chosen || !Current() || !T || !G1) {
    Prop = -1;
    return;
  }
  // The move is the number that the chosen position has and the current one lacks.
  Prop = chosen->Complement(*Current());
  Naturel n(Prop);
  n.Decomposer();
  // Exponents are matched by prime, because the divisor may lack some of the target's primes. With
  // target primes 2 and 3, 12 gives exponents 2 and 1, and 4 gives 2 and 0.
  for (std::int64_t i = 0; i < Inter->nfact && i < 3; ++i) {
    std::int64_t e = 0;
    for (std::int64_t f = 0; f < n.nfact; ++f)
      if (n.fact[static_cast<std::size_t>(f)] == Inter->fact[static_cast<std::size_t>(i)]) e = n.expo[static_cast<std::size_t>(f)];
    T->Pos[static_cast<std::size_t>(i)] = e;
  }
  T->col(T->Pos[0], T->Pos[1], T->Pos[2]) = Col[static_cast<std::size_t>(Jo)];
  T->Remplir(G1->Graphics());
}

void JeuInterdit::annulercoup() {
  if (!T || !G1) return;
  T->col(T->Pos[0], T->Pos[1], T->Pos[2]) = kWhite;
  T->RemplirDisque(G1->Graphics());
  JeuGrundy::annulercoup();
}

}  // namespace ProdCro
