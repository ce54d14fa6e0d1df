// The replay of an application of a macro on the current positions of its
// real initial shapes.  A position that cannot be computed, or that a step
// names outside the positions it reads, is left empty: the step is then
// invalid, and so are the real final shapes it makes.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "geometry/BiBPoint.h"
#include "geometry/Matrix.h"
#include "geometry/TriBPoint.h"
#include "geometry/nBpoint.h"
#include "macros/InfoMac.h"
#include "macros/MacCoords.h"
#include "macros/Macro.h"
#include "model/IdMap.h"
#include "model/DragReadings.h"
#include "model/MacConstructionInfo.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/TransfosList.h"
#include "operations/OperationCodes.h"
#include "transform/Transformation.h"

namespace {

constexpr double kQuarter = 1.5707963267949967;
constexpr double kHalf = 3.141592653589793;

ReplayLookups* gLookups = nullptr;

Shape* RealShape(std::int64_t id) { return ReplayLookups::RealShape(id); }

// Within a drag step no shape is added or removed, and until the readings
// are forgotten no record changes but by replays, which write positions
// only: what a step's replay looks up by identifier is looked up once.
bool Kept(std::uint64_t readings) { return ReplayStep::Current() != 0 && readings == drag::ReadingsGeneration(); }

[[gnu::noinline]] const InfoMac::ReplayFacts& FindFacts(const Macro& m, const InfoMac& s) {
  InfoMac::ReplayFacts& f = s.replayFacts;
  f.readings = ReplayStep::Current() != 0 ? drag::ReadingsGeneration() : 0;
  f.mac = &m;
  f.id = s.MacId;
  f.oper = s.oper;
  f.init = m.IsInit(s.MacId);
  f.interm = m.IsInterm(s.MacId);
  f.final = m.IsFinal(s.MacId);
  f.computed = std::find(m.codesoper.begin(), m.codesoper.end(), s.oper) != m.codesoper.end();
  f.finalAt = -1;
  for (std::size_t k = 0; k < m.ObFinal.size(); ++k)
    if (m.ObFinal[k] == s.MacId) f.finalAt = f.finalAt == -1 ? static_cast<std::int64_t>(k) : -2;
  return f;
}

inline const InfoMac::ReplayFacts& FactsOf(const Macro& m, const InfoMac& s) {
  const InfoMac::ReplayFacts& f = s.replayFacts;
  if (Kept(f.readings) && f.mac == &m && f.id == s.MacId && f.oper == s.oper) [[likely]]
    return f;
  return FindFacts(m, s);
}

// RealShape(s.RealId); a shape not found is looked up again.
[[gnu::noinline]] Shape* FindReal(const InfoMac& s, const void* list) {
  Shape* found = RealShape(s.RealId);
  s.replayReal = {ReplayStep::Current() != 0 ? drag::ReadingsGeneration() : 0, list, s.RealId, found};
  return found;
}

inline Shape* RealOf(const InfoMac& s) {
  const InfoMac::ReplayReal& r = s.replayReal;
  const WindContent* doc = Globals::CurrentContent;
  const void* list = doc ? &doc->TheObjects : nullptr;
  if (r.shape && Kept(r.readings) && r.list == list && r.id == s.RealId) [[likely]]
    return r.shape;
  return FindReal(s, list);
}

// What dynamic_cast<Point*> gives, without its cost on every step.
Point* AsPoint(Shape* s) { return s ? s->ThisPoint() : nullptr; }

std::optional<BasicPoint> Pos(const InfoMac* s, std::int64_t i) {
  return (s && s->coord) ? s->coord->At(i) : std::nullopt;
}

// The replays write the positions of every step at each drag step: they
// are written into the storage the step already has.
void SetPosition(std::optional<MacCoords>& c, const std::optional<BasicPoint>& p) {
  if (!c) c.emplace();
  c->Tab.assign(1, p);
}

// c = the skeleton of a real shape as its points hold it now.
void SetCoordsOf(std::optional<MacCoords>& c, Shape& R) {
  if (auto* p = AsPoint(&R)) return SetPosition(c, p->Bpt);
  if (!c) c.emplace();
  c->Tab.clear();
  if (nBpoint* sk = R.GetCoord()) c->Tab.assign(sk->Tab.begin(), sk->Tab.end());
}

// b as nBpoint() makes it, its storage kept.
void Empty(nBpoint& b) {
  b.Tab.clear();
  b.autointer = std::nullopt;
  b.centres.clear();
  b.ctrl.clear();
  b.curved.clear();
  b.decomp = false;
  b.extre.clear();
}

// Positions 0 .. n - 1 of c as a plain skeleton, in one kept from replay
// to replay (the maps read it, and keep nothing of it); none when one is
// missing.
const nBpoint* Plain(const MacCoords* c, std::int64_t n) {
  if (!c || c->Taille() < n) return nullptr;
  thread_local nBpoint plain;
  Empty(plain);
  for (std::int64_t i = 0; i < n; ++i) {
    const std::optional<BasicPoint> p = c->At(i);
    if (!p) return nullptr;
    plain.Tab.push_back(*p);
  }
  return &plain;
}

// BiBPoint(p, q) in b's storage: every replay of a crossing, a parallel or
// a point on a shape reads sides, which need not be made and dropped.
BiBPoint& Fresh(BiBPoint& b, const BasicPoint& p, const BasicPoint& q) {
  Empty(b);
  b.Tab.push_back(p);
  b.Tab.push_back(q);
  b.nextre = 0;
  b.type = 0;
  b.Setlongueur();
  return b;
}

// c.Pair(i, j) and c.GetBibSide(i) into b; false where they give none.
bool PairInto(const MacCoords& c, std::int64_t i, std::int64_t j, BiBPoint& b) {
  const std::optional<BasicPoint> x = c.At(i), y = c.At(j);
  if (!x || !y) return false;
  Fresh(b, *x, *y);
  return true;
}

bool SideInto(const MacCoords& c, std::int64_t i, BiBPoint& b) {
  if (i < 0 || i >= c.Taille()) return false;
  return PairInto(c, i, (i + 1) % c.Taille(), b);
}

// The positions a step computes, in storage kept from the replays before
// at the same depth (a replay may set off another): every drag step
// replays every step of every application.
std::vector<std::unique_ptr<MacCoords>> gScratch;
std::size_t gScratchDepth = 0;

class ScratchCoords {
public:
  ScratchCoords() {
    if (gScratch.size() == gScratchDepth) gScratch.push_back(std::make_unique<MacCoords>());
    c_ = gScratch[gScratchDepth++].get();
    c_->Tab.clear();
  }
  ~ScratchCoords() { --gScratchDepth; }
  ScratchCoords(const ScratchCoords&) = delete;
  ScratchCoords& operator=(const ScratchCoords&) = delete;
  MacCoords& get() { return *c_; }

private:
  MacCoords* c_;
};

}  // namespace

// --- Lookups of real shapes

ReplayLookups::ReplayLookups() : outer_(gLookups) {
  if (!outer_) gLookups = this;
}

ReplayLookups::~ReplayLookups() {
  if (gLookups == this) gLookups = outer_;
}

Shape* ReplayLookups::RealShape(std::int64_t id) {
  WindContent* doc = Globals::CurrentContent;
  if (!doc) return nullptr;
  const ObjectsList& list = doc->TheObjects;
  // A document being read has its own index, kept up to date as it reads.
  if (ReplayLookups* scope = gLookups; scope && !list.LoadIndex()) {
    if (!scope->index_ || scope->list_ != &list) {
      scope->index_ = std::make_unique<IdMap>(list.IdIndex());
      scope->list_ = &list;
    }
    if (Shape* s = scope->index_->find(id); s && !s->deleted) return s;
  }
  return list.GetShape(id);
}

// --- The driver

void Macro::MacExe(MacConstructionInfo& info) {
  // The record's real shapes, looked up once within the drag's readings.
  const std::vector<Shape*>* real = ReplayStep::Current() != 0 ? info.RealShapes() : nullptr;
  // The record is held for the whole run: marking a shape can replay
  // another application of this macro, which sets MacInf to its own.
  for (std::size_t i = 0; i < info.IfMacs.size(); ++i) {
    MacInf = &info;
    const std::shared_ptr<InfoMac> step = info.IfMacs[i];
    if (!step) continue;
    InfoMac& mac = *step;
    if (FactsOf(*this, mac).computed)
      ComputeObject(mac);
    else if (mac.oper == OperationCode::TransfoConstruction)
      ComputeMatrix(mac);
    if (mac.oper == OperationCode::TransfoConstruction) continue;
    // A real final shape takes the verdict of its own step.
    const bool valid = Validation(mac);
    auto mark = [&](std::size_t k) {
      Shape* R = real ? (*real)[info.RealInit.size() + k] : RealShape(info.RealFinal[k]);
      if (!R) return;
      if (valid)
        R->Valider();
      else
        R->Invalider();
    };
    // (The facts are read again: the replay of the step may have set off
    // another replay of it.)
    if (const std::int64_t at = FactsOf(*this, mac).finalAt; at != -2) {
      if (at >= 0 && static_cast<std::size_t>(at) < info.RealFinal.size()) mark(static_cast<std::size_t>(at));
      continue;
    }
    for (std::size_t k = 0; k < ObFinal.size() && k < info.RealFinal.size(); ++k)
      if (ObFinal[k] == mac.MacId) mark(k);
  }
  MacInf = &info;
}

void Macro::ExeOper(InfoMac& mac, MacCoords& coords) {
  switch (mac.oper) {
  case 0: Construction(mac, coords); break;
  case 1: paraperp(mac, coords); break;
  case 14: centre(mac, coords); break;
  case 19: dupliquerpoint(mac, coords); break;
  case 24: Transformer(mac, coords); break;
  case 26: divide(mac, coords); break;
  case 28: extend(mac, coords); break;
  case 37: ComputeFix(mac, coords); break;
  case 45: Inter(mac, coords); break;
  case 46: PointSur(mac, coords); break;
  default: break;
  }
}

bool Macro::Validation(const InfoMac& mac) const {
  if (mac.fa == 0) return Pos(&mac, 0).has_value();
  for (std::int64_t i = 0; i < mac.Npts; ++i)
    if (!Pos(&mac, i)) return false;
  return true;
}

void Macro::ComputeObject(InfoMac& mac) {
  ScratchCoords scratch;
  MacCoords& S = scratch.get();
  const InfoMac::ReplayFacts& facts = FactsOf(*this, mac);
  const bool init = facts.init, interm = facts.interm, final = facts.final;
  if (init) {
    if (Shape* R = RealOf(mac)) {
      if (mac.seg && R->npts > 0) {
        std::optional<MacCoords> whole;
        SetCoordsOf(whole, *R);
        MacCoords side;
        side.Append(whole->At(mac.RealSide));
        side.Append(whole->At((mac.RealSide + 1) % R->npts));
        mac.coord = std::move(side);
      } else {
        SetCoordsOf(mac.coord, *R);
      }
      if (auto* p = AsPoint(R); p && p->forme == 1 && !p->location().empty()) mac.location = p->location()[0];
      for (std::int64_t i = 0; i < mac.Npts && i < static_cast<std::int64_t>(mac.childs.size()); ++i)
        SetPosition(mac.childs[static_cast<std::size_t>(i)]->coord, mac.coord->At(i));
    }
  }
  if (interm) {
    ExeOper(mac, S);
    mac.coord = S;
    for (std::int64_t i = 0; i < mac.Npts && i < static_cast<std::int64_t>(mac.childs.size()); ++i)
      SetPosition(mac.childs[static_cast<std::size_t>(i)]->coord, S.At(i));
  }
  if (!final) return;
  ExeOper(mac, S);
  if (S.Taille() == 0) return;
  mac.coord = S;
  for (std::int64_t i = 0; i < mac.Npts; ++i)
    if (!S.At(i)) return;
  Shape* R = RealOf(mac);
  if (!R) return;
  if (auto* p = AsPoint(R)) {
    if (!S.At(0)) return;
    p->MoveTo(S.At(0));
    if (p->forme == 1) {
      if (p->HasRare()) p->EditRare().location.clear();
      if (p->HasRare()) p->EditRare().Numside.clear();
      p->EditRare().location.push_back(mac.location);
      p->EditRare().Numside.push_back(mac.numside0);
      mac.RealSide = mac.numside0;
    }
    return;
  }
  // The real shape's vertices move themselves: their skeletons follow.
  for (std::int64_t i = 0; i < R->npts && i < static_cast<std::int64_t>(R->Points.size()); ++i) {
    Point* v = R->Points[static_cast<std::size_t>(i)];
    const std::optional<BasicPoint> at = S.At(i);
    if (!v || !at) continue;
    v->MoveTo(at);
    if (v->forme == 1 && i < static_cast<std::int64_t>(mac.childs.size())) {
      InfoMac& c = *mac.childs[static_cast<std::size_t>(i)];
      if (v->HasRare()) v->EditRare().location.clear();
      if (v->HasRare()) v->EditRare().Numside.clear();
      v->EditRare().location.push_back(c.location);
      v->EditRare().Numside.push_back(c.numside0);
      c.RealSide = c.numside0;
    }
  }
}

// --- Lookups of the record under replay

InfoMac* Macro::Find(std::int64_t id, std::int64_t& k) const {
  k = 0;
  return MacInf ? MacInf->ReplayInfoMac(id, k) : nullptr;
}

std::optional<BasicPoint> Macro::ObjectPosition(std::int64_t id, bool pointStep) const {
  std::int64_t k = 0;
  const InfoMac* S = Find(id, k);
  if (!S) return std::nullopt;
  if (S->MacId == id) return Pos(S, 0);
  if (pointStep || k < S->Npts) return Pos(S, k);
  return Pos(S->childs[static_cast<std::size_t>(k)].get(), 0);
}

// --- The replay operations

void Macro::Construction(InfoMac& mac, MacCoords& coords) {
  coords.Tab.clear();
  if (mac.fa == 0) {
    coords.Tab.push_back(ObjectPosition(mac.Forme1, true));
    return;
  }
  coords.Tab.assign(static_cast<std::size_t>(std::max<std::int64_t>(mac.Npts, 0)), std::nullopt);
  const std::int64_t given = std::min<std::int64_t>({mac.Ncpts, mac.Npts, static_cast<std::int64_t>(mac.childs.size())});
  for (std::int64_t i = 0; i < given; ++i) {
    InfoMac& c = *mac.childs[static_cast<std::size_t>(i)];
    if (c.init) {
      auto* p = AsPoint(RealOf(c));
      if (!p) continue;
      SetPosition(c.coord, p->Bpt);
      coords.Tab[static_cast<std::size_t>(i)] = p->Bpt;
      if (p->forme == 1 && !p->location().empty()) c.location = p->location()[0];
    } else {
      coords.Tab[static_cast<std::size_t>(i)] = ObjectPosition(c.MacId, false);
    }
  }
  // The completion reads the given points: without all of them, the
  // positions it would compute stay empty.
  if (given < mac.Ncpts) return;
  for (std::int64_t i = 0; i < given; ++i)
    if (!coords.Tab[static_cast<std::size_t>(i)]) return;
  // The positions to compute are held as not-a-number: those the rule of
  // the family and form leaves alone stay empty.
  const double none = std::numeric_limits<double>::quiet_NaN();
  // The completion writes the positions alone: one skeleton serves them all.
  thread_local nBpoint skeleton;
  skeleton.Tab.clear();
  for (const auto& p : coords.Tab) skeleton.Tab.push_back(p.value_or(BasicPoint(none, none)));
  skeleton.ConstructShape(mac.fa, mac.fo);
  for (std::size_t i = 0; i < coords.Tab.size() && i < skeleton.Tab.size(); ++i) {
    const BasicPoint& p = skeleton.Tab[i];
    coords.Tab[i] = (std::isfinite(p.x) && std::isfinite(p.y)) ? std::optional<BasicPoint>(p) : std::nullopt;
  }
}

void Macro::dupliquerpoint(InfoMac& mac, MacCoords& coords) {
  if (mac.ptsur != 1) return;
  const InfoMac* source = MacInf ? MacInf->ReplayStepOf(mac.Forme2) : nullptr;
  std::int64_t k = 0;
  const InfoMac* carrier = Find(mac.Forme0, k);
  if (!source || !carrier) {
    coords.Append(std::nullopt);
    return;
  }
  mac.location = source->location;
  std::int64_t n = mac.num + mac.numside1;
  n = carrier->Npts != 0 ? n % carrier->Npts : 0;
  mac.numside0 = n;
  const std::int64_t m = carrier->coord ? carrier->coord->Taille() : 0;
  const std::optional<BasicPoint> a = Pos(carrier, n);
  const std::optional<BasicPoint> b = m > 0 ? Pos(carrier, (n + 1) % m) : std::nullopt;
  if (!a || !b) {
    coords.Append(std::nullopt);
    return;
  }
  coords.Append(BiBPoint(*a, *b).BptOnBiBpt(mac.location));
}

std::int64_t Macro::NextreDroite(std::int64_t fa, std::int64_t fo) const {
  switch (fa) {
  case 1:
    if (fo >= 3 && fo <= 5) return 0;
    return fo == 6 ? 1 : 2;
  case 2:
  case 3:
  case 4:
  case 6: return 2;
  default: return 0;
  }
}

void Macro::paraperp(InfoMac& mac, MacCoords& coords) {
  std::int64_t k = 0;
  const InfoMac* base = Find(mac.Forme0, k);
  thread_local BiBPoint side, L, pair;
  const bool sided = base && base->coord && SideInto(*base->coord, mac.numside0, side);
  const std::int64_t kind = (mac.fo == 2 || mac.fo == 5) ? 2 : 1;
  coords.Tab.assign(2, std::nullopt);
  const std::optional<BasicPoint> p0 = mac.childs.empty() ? std::nullopt : Pos(mac.childs[0].get(), 0);
  coords.Tab[0] = p0;
  if (!p0 || !sided) return;
  const BasicPoint w = side.Vecnorparaperp(kind);
  if (mac.fo == 4 || mac.fo == 5) {
    coords.Tab[1] = *p0 + w;
    return;
  }
  Fresh(L, *p0, *p0 + w);
  if (mac.childs.size() < 2) return;
  const InfoMac& end = *mac.childs[1];
  const std::optional<BasicPoint> before = Pos(&end, 0);
  if (end.ptsur != 1) {
    if (before) coords.Tab[1] = before->projection(L);
    return;
  }
  const InfoMac* carrier = Find(end.Forme0, k);
  if (!carrier || !carrier->coord || !SideInto(*carrier->coord, end.numside0, pair)) return;
  if (carrier->fa == 5) {
    BiBPoint::Crossings pts;
    BasicPoint foot, offset;
    const std::int64_t n = L.BibDroiteInterCercle(pair, pts, foot, offset);
    if (n == 1) {
      coords.Tab[1] = foot;
    } else if (n == 2 && pts.size() >= 2 && pts[0] && pts[1]) {
      // The crossing nearer the end's place before this replay: the end
      // stays on its side of the circle.
      const bool second = before && before->Distance(*pts[1]) < before->Distance(*pts[0]);
      coords.Tab[1] = second ? pts[1] : pts[0];
    }
    return;
  }
  double t1 = 0, t2 = 0;
  // (The side is not read again: it serves as the other line itself.)
  coords.Tab[1] = L.BibInterdroites(pair, 0, carrier->fo < 3 ? 2 : 0, t1, t2);
}

void Macro::divide(InfoMac& mac, MacCoords& coords) {
  std::int64_t k0 = 0, k1 = 0, k2 = 0;
  const InfoMac* O = Find(mac.Forme0, k0);
  const InfoMac* E1 = Find(mac.Forme1, k1);
  const InfoMac* E2 = Find(mac.Forme2, k2);
  auto endOf = [](const InfoMac* E, std::int64_t k, std::int64_t id) -> std::optional<BasicPoint> {
    if (!E) return std::nullopt;
    if (E->MacId == id) return Pos(E, 0);
    return Pos(E->childs[static_cast<std::size_t>(k)].get(), 0);
  };
  if (!O || O->fa == 7) {
    if (!O) coords.Append(std::nullopt);
    return;
  }
  const std::optional<BasicPoint> A = endOf(E1, k1, mac.Forme1), B = endOf(E2, k2, mac.Forme2);
  if (!A || !B || mac.ndiv < 1) {
    coords.Append(std::nullopt);
    return;
  }
  if (O->fa != 5) {
    coords.Append(BiBPoint(*A, *B).subdiv(mac.ndiv, mac.idiv));
    return;
  }
  const std::optional<BasicPoint> C = Pos(O, 0);
  if (!C) {
    coords.Append(std::nullopt);
    return;
  }
  // Both ends naming one recorded point make the whole circle.
  const TriBPoint arc = mac.Forme1 == mac.Forme2 ? TriBPoint(*C, *A) : TriBPoint(*C, *A, *B);
  coords.Append(arc.Subdiv(O->ori, mac.ndiv, mac.idiv));
}

void Macro::centre(InfoMac& mac, MacCoords& coords) {
  std::int64_t k = 0;
  const InfoMac* S = Find(mac.Forme0, k);
  if (!S || !S->coord) {
    coords.Append(std::nullopt);
    return;
  }
  coords.Append(S->fa == 5 ? S->coord->At(0) : S->coord->Centre());
}

void Macro::extend(InfoMac& mac, MacCoords& coords) {
  std::int64_t k = 0;
  const InfoMac* S = Find(mac.Forme0, k);
  const std::int64_t n = (S && S->coord) ? S->coord->Taille() : 0;
  if (n == 0 || mac.numside0 < 0 || mac.numside0 >= n) {
    coords.Append(std::nullopt);
    coords.Append(std::nullopt);
    return;
  }
  coords.Append(Pos(S, mac.numside0));
  coords.Append(Pos(S, (mac.numside0 + 1) % n));
}

void Macro::PointSur(InfoMac& mac, MacCoords& coords) {
  coords.Tab.assign(1, std::nullopt);
  std::int64_t k = 0;
  const InfoMac* S = Find(mac.MacId, k);
  if (!S || S == &mac || !S->coord) return;
  const MacCoords& c = *S->coord;
  const std::int64_t n = mac.numside0;
  thread_local BiBPoint pair;
  if (S->fa == 5) {
    if (S->fo == 1 && c.Taille() < 3) return;
    if (S->fo != 0 && S->fo != 1) return;
    if (PairInto(c, 0, 1, pair)) coords.Tab[0] = pair.PositionOnCircle(mac.location, S->ori);
    return;
  }
  bool paired = false;
  if (S->fa == 1 && S->fo == 8) {
    paired = PairInto(c, 0, n + 1, pair);
  } else if (S->fa == 1 && S->fo == 7) {
    if (n == 0) {
      paired = PairInto(c, 0, 1, pair);
    } else if (const auto p0 = c.At(0), p1 = c.At(1), p2 = c.At(2); p0 && p1 && p2) {
      Fresh(pair, *p2, *p2 + (*p1 - *p0));
      paired = true;
    }
  } else {
    paired = SideInto(c, n, pair);
  }
  if (paired) coords.Tab[0] = pair.BptOnBiBpt(mac.location);
}

void Macro::Inter(InfoMac& mac, MacCoords& coords) {
  std::int64_t k = 0;
  const InfoMac* A = Find(mac.Forme0, k);
  const InfoMac* B = Find(mac.Forme1, k);
  auto pairOf = [](const InfoMac* s, std::int64_t side, BiBPoint& into) {
    if (!s || !s->coord) return false;
    return s->fa == 5 ? PairInto(*s->coord, 0, 1, into) : SideInto(*s->coord, side, into);
  };
  thread_local BiBPoint pairA, pairB;
  BiBPoint* a = pairOf(A, mac.numside0, pairA) ? &pairA : nullptr;
  BiBPoint* b = pairOf(B, mac.numside1, pairB) ? &pairB : nullptr;
  if (!a || !b) {
    coords.Append(std::nullopt);
    return;
  }
  const bool circleA = A->fa == 5, circleB = B->fa == 5;
  if (!circleA && !circleB) {
    double t1 = 0, t2 = 0;
    coords.Append(a->BibInterdroites(*b, NextreDroite(A->fa, A->fo), NextreDroite(B->fa, B->fo), t1, t2));
    return;
  }
  BiBPoint::Crossings pts;
  BasicPoint foot, offset;
  std::int64_t count = 0, index = 0;
  if (circleA && circleB) {
    count = a->BibInterCercles(*b, pts, foot, offset);
    index = mac.numside1;
  } else if (circleB) {
    count = a->BibDroiteInterCercle(*b, pts, foot, offset);
    index = mac.numside1;
  } else {
    count = b->BibDroiteInterCercle(*a, pts, foot, offset);
    index = mac.numside0;
  }
  if (count <= 0 || pts.empty()) {
    coords.Append(std::nullopt);
  } else if (count == 1) {
    coords.Append(pts[0]);
  } else {
    coords.Append((index == 0 || index == 1) && static_cast<std::size_t>(index) < pts.size()
                      ? pts[static_cast<std::size_t>(index)]
                      : std::nullopt);
  }
}

// --- Transformations

void Macro::ComputeMatrix(InfoMac& mac) {
  InfoMac* S = MacInf ? MacInf->ReplayStepOf(mac.Forme0) : nullptr;
  if (!S) return;
  const MacCoords* c = S->coord ? &*S->coord : nullptr;
  auto vertex = [c](std::int64_t i) { return c ? c->At(i) : std::nullopt; };
  std::optional<Matrix> m;
  switch (mac.type) {
  case 1:
    if (auto sk = Plain(c, 2)) m = sk->TranslationMatrix();
    break;
  case 2:
    if (auto sk = Plain(c, 3)) m = sk->RotationMatrix();
    break;
  case 3:
    if (auto p = vertex(0)) m = RotationMatrix(*p, kHalf);
    break;
  case 4:
    if (auto p = vertex(0)) m = RotationMatrix(*p, kQuarter);
    break;
  case 5:
    if (auto p = vertex(0)) m = RotationMatrix(*p, -kQuarter);
    break;
  case 6:
    if (auto p = vertex(0), q = vertex(1); p && q) m = SymmetryMatrix(*p, *q);
    break;
  case 7:
  case 8:
    if (auto sk = Plain(c, 4)) m = sk->SimilarityMatrix();
    break;
  case 9:
  case 11:
    if (auto sk = Plain(c, 4)) m = sk->EtirCisailMatrix();
    break;
  case 10:
    if (auto sk = Plain(c, 4)) m = sk->IsometryMatrix();
    break;
  case 71:
    // Centre, point and image of the point: the ratio is the image's
    // abscissa along the centre to the point.
    if (auto u = vertex(0), v = vertex(1), w = vertex(2); u && v && w) {
      const BasicPoint d = *v - *u;
      const double n2 = d * d;
      m = n2 == 0 ? Matrix(MatrixKind::Homothety) : HomothetyMatrix(*u, ((*w - *u) * d) / n2);
    }
    break;
  case 72:
    // The homothety of one centre when vertex 3 is vertex 0 itself.
    if (auto sk = Plain(c, 4)) {
      const bool oneCentre = S->childs.size() >= 4 && S->childs[3] && S->childs[3] == S->childs[0];
      m = sk->HomothetyMatrix(oneCentre);
    }
    break;
  case 81:
    if (auto u = vertex(0), v = vertex(1), w = vertex(2); u && v && w) m = SimilarityMatrix(*u, *v, *u, *w);
    break;
  case 82:
    if (auto u = vertex(0), v = vertex(1), w = vertex(2); u && v && w) m = SimilarityMatrix(*u, *v, *v, *w);
    break;
  default: break;
  }
  // Positions missing from the support make a null map.
  if (!m && mac.type >= 1 && (mac.type <= 11 || mac.type == 71 || mac.type == 72 || mac.type == 81 || mac.type == 82))
    m = Matrix();
  if (m) S->SetMap(mac.num, *m);
  if (!S->final) return;
  Shape* R = RealOf(mac);
  if (!R || !R->tsfi()) return;
  Transformation* T = R->tsfi()->item(mac.num);
  const Matrix* own = S->MapOf(mac.num);
  if (!T || !own) return;
  T->setfpsp(R);
  T->M = *own;
}

void Macro::Transformer(InfoMac& mac, MacCoords& coords) {
  const InfoMac* A = MacInf ? MacInf->ReplayStepOf(mac.Forme0) : nullptr;
  const InfoMac* B = MacInf ? MacInf->ReplayStepOf(mac.Forme1) : nullptr;
  const std::int64_t n = (B && B->coord) ? B->coord->Taille() : 0;
  coords.Tab.assign(static_cast<std::size_t>(n), std::nullopt);
  const Matrix* M = A ? A->MapOf(mac.num) : nullptr;
  if (!M || M->Null()) return;
  for (std::int64_t i = 0; i < n; ++i)
    if (const std::optional<BasicPoint> p = B->coord->At(i)) coords.Tab[static_cast<std::size_t>(i)] = *M * *p;
}

void Macro::ComputeFix(InfoMac& mac, MacCoords& coords) {
  const InfoMac* S = MacInf ? MacInf->ReplayStepOf(mac.Forme0) : nullptr;
  const Matrix* M = S ? S->MapOf(mac.num) : nullptr;
  if (!M || M->Null()) return;
  coords.Append(M->FixPt());
}
