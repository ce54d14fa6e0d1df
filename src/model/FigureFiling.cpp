#include "model/FigureFiling.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <utility>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ConstructionInfo.h"
#include "model/DeformationKinds.h"
#include "model/FigsList.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "model/Shape.h"

namespace {

constexpr std::uint32_t kNone = ~std::uint32_t{0};

std::uint64_t Key(const void* p) { return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)); }

// A sub-figure's mark for a vertex lying on two shapes, set apart from the
// first shape itself: a sub-figure holding both shapes includes such a
// vertex of another.
std::uint64_t Mark(const Shape* support) { return Key(support) | 1; }

// The first support of a vertex that a sub-figure holding both its
// supports counts as its own (Figure::FuseSubfigs).
Shape* CarriedOn(const Point* p) {
  if (p->forme != 2 || !p->PointSur() || p->PointSur()->count() < 2) return nullptr;
  return p->PointSur()->item(0);
}

struct Sizes {
  std::int64_t shapes = 0, somm = 0, sur = 0, consted = 0;
};

Sizes SizesOf(const Figure& f) { return {f.Shapes.count(), f.Somm.count(), f.PtsSur().count(), f.PtsConsted().count()}; }

bool SpecialPair(const Figure& a, const Figure& b) {
  const auto sim = DeformationKind::Similarity, spe = DeformationKind::Special;
  return (a.Auto == sim && b.Auto == spe) || (a.Auto == spe && b.Auto == sim);
}

}  // namespace

struct FigureFiling::Sub {
  std::shared_ptr<Figure> fig;
  bool alive = true;
  // Not compared with every other sub-figure since it last changed.
  bool dirty = true;
  // Changed while the sub-figures were compared: it stays dirty and its
  // kind is decided again.
  bool changed = false;
  // Counts of the last search for the sub-figures sharing points with one.
  std::uint32_t seen = 0, hits = 0;
  // Dirty sub-figures ranked after it, to compare with in its turn.
  std::vector<std::uint32_t> pending;
  // Where its last Related answers are kept, and when they were taken.
  std::uint64_t linkedAt = 0;
  std::size_t linkFrom = 0, linkTo = 0;
};

struct FigureFiling::Grown {
  Figure* F = nullptr;
  // Not grown yet: every vertex is filed and every sub-figure compared.
  bool first = true;
  // F.Somm's first vertices, whose filing ran.
  std::int64_t filed = 0;
  // The sub-figures, ranked in the order of F.Subs.
  std::vector<Sub> subs;
  std::vector<std::uint32_t> dirty;
  std::vector<std::uint32_t> changed;
  // Merged into others since the last growth: let go at its end.
  std::vector<std::uint32_t> gone;
  std::uint32_t seen = 0;

  // Sub-figures by the points and shapes they hold (and by marks): for
  // each key its latest node, how many nodes, the fewest vertices a
  // holder had when it was listed (a sub-figure's vertices only grow while
  // it lives), and whether a sub-figure may be listed twice under it.
  struct Node {
    std::uint32_t item;
    std::uint32_t next;
  };
  struct Head {
    std::uint32_t first = kNone;
    std::uint32_t count = 0;
    std::int64_t fewestVertices = 0;
    bool repeated = false;
  };
  KeyTable<Head> heads;
  std::vector<Node> nodes;
  // Scratch lists of Related.
  std::vector<std::uint64_t> visited;
  std::vector<const Head*> visitedHeads;
  std::vector<std::uint32_t> met;
  // The (key, sub-figure) pairs listed, hashed: a collision only marks a
  // key as repeated.
  KeyTable<bool> listed;
  // Filed vertices that lie on shapes or were built from one, by those
  // shapes; when one of them joins, their filing runs again.  Those that
  // depend on a point are filed again each time: a point's first
  // sub-figure changes as others merge.
  KeyTable<std::uint32_t> keyedHeads;
  std::vector<std::pair<Point*, std::uint32_t>> keyed;
  std::vector<Point*> onPoints;

  void Hold(std::uint64_t key, std::uint32_t sub) {
    const std::int64_t vertices = subs[sub].fig->Somm.count();
    const std::uint64_t pair = (key ^ (std::uint64_t{sub} * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
    const std::size_t pairs = listed.size();
    listed.try_emplace(pair, true);
    const bool again = listed.size() == pairs;
    nodes.push_back(Node{sub, kNone});
    const auto at = static_cast<std::uint32_t>(nodes.size() - 1);
    if (Head* h = heads.find(key)) {
      nodes.back().next = h->first;
      h->first = at;
      h->fewestVertices = std::min(h->fewestVertices, vertices);
      ++h->count;
      h->repeated = h->repeated || again;
      return;
    }
    Head h;
    h.first = at;
    h.count = 1;
    h.fewestVertices = vertices;
    h.repeated = again;
    heads.assign(key, h);
  }
  // Room for about n more listings.
  void Reserve(std::size_t n) {
    nodes.reserve(nodes.size() + n);
    heads.reserve(heads.size() + n);
    listed.reserve(listed.size() + n);
  }
  template <class Visit>
  void Each(std::uint64_t key, Visit visit) const {
    const Head* h = heads.find(key);
    for (std::uint32_t n = h ? h->first : kNone; n != kNone; n = nodes[n].next) visit(nodes[n].item);
  }
  // The elements of sub-figure r's lists from the given sizes on.
  void HoldFrom(std::uint32_t r, const Sizes& from) {
    const Figure& f = *subs[r].fig;
    for (std::int64_t i = from.shapes; i < f.Shapes.count(); ++i)
      if (Shape* t = f.Shapes.item(i)) Hold(Key(t), r);
    for (std::int64_t i = from.somm; i < f.Somm.count(); ++i) {
      Point* p = f.Somm.item(i);
      if (!p) continue;
      Hold(Key(p), r);
      if (Shape* t = CarriedOn(p)) Hold(Mark(t), r);
    }
    for (std::int64_t i = from.sur; i < f.PtsSur().count(); ++i)
      if (Point* p = f.PtsSur().item(i)) Hold(Key(p), r);
    for (std::int64_t i = from.consted; i < f.PtsConsted().count(); ++i)
      if (Point* p = f.PtsConsted().item(i)) Hold(Key(p), r);
  }
  // Shape::GetSousFigure(F): the first living sub-figure holding t.
  std::uint32_t Holder(const Shape* t) const {
    std::uint32_t best = kNone;
    Each(Key(t), [&](std::uint32_t r) {
      if (subs[r].alive && r < best) best = r;
    });
    return best;
  }
  // found(x, hits) for every other living sub-figure x sharing points,
  // shapes or marks with r, hits counting the shared items (at least the
  // points both hold plus the vertices one carries of the other), for
  // every x that Worth could take.
  template <class Found>
  void Related(std::uint32_t r, Found found) {
    ++seen;
    std::vector<std::uint64_t>& keys = visited;
    keys.clear();
    const Figure& f = *subs[r].fig;
    for (std::int64_t i = 0; i < f.Shapes.count(); ++i)
      if (Shape* t = f.Shapes.item(i)) {
        keys.push_back(Key(t));
        keys.push_back(Mark(t));
      }
    for (std::int64_t i = 0; i < f.Somm.count(); ++i) {
      Point* p = f.Somm.item(i);
      if (!p) continue;
      keys.push_back(Key(p));
      if (Shape* t = CarriedOn(p)) {
        keys.push_back(Key(t));
        keys.push_back(Mark(t));
      }
    }
    for (std::int64_t i = 0; i < f.PtsSur().count(); ++i)
      if (Point* p = f.PtsSur().item(i)) keys.push_back(Key(p));
    for (std::int64_t i = 0; i < f.PtsConsted().count(); ++i)
      if (Point* p = f.PtsConsted().item(i)) keys.push_back(Key(p));
    // The most shared point or shape (a hub) is left out when the
    // sub-figures that share it alone share too few items for Worth:
    // each holds it once, and has at least as many vertices as it had.
    std::uint64_t hub = 0;
    std::uint32_t hubVisits = 0;
    std::vector<const Head*>& headOf = visitedHeads;
    headOf.clear();
    {
      const Head* widest = nullptr;
      for (std::uint64_t k : keys) {
        const Head* h = heads.find(k);
        headOf.push_back(h);
        if (k & 1) continue;
        if (h && (!widest || h->count > widest->count)) {
          widest = h;
          hub = k;
        }
      }
      if (widest && !widest->repeated) {
        for (std::uint64_t k : keys) hubVisits += k == hub ? 1 : 0;
        const std::int64_t need = std::min<std::int64_t>({f.Somm.count(), widest->fewestVertices, 3});
        if (static_cast<std::int64_t>(hubVisits) >= need) hubVisits = 0;
      }
      if (hubVisits == 0) hub = 0;
    }
    std::vector<std::uint32_t>& list = met;
    list.clear();
    for (std::size_t k = 0; k < keys.size(); ++k) {
      if (hub && keys[k] == hub) continue;
      for (std::uint32_t n = headOf[k] ? headOf[k]->first : kNone; n != kNone; n = nodes[n].next) {
        const std::uint32_t x = nodes[n].item;
        if (x == r || !subs[x].alive) continue;
        Sub& X = subs[x];
        if (X.seen != seen) {
          X.seen = seen;
          X.hits = 0;
          list.push_back(x);
        }
        ++X.hits;
      }
    }
    // The hub counted for every one met otherwise, whether it holds the
    // hub or not: Worth may then take one more.
    for (std::uint32_t x : list) found(x, subs[x].hits + hubVisits);
  }
  // Related's answers, kept until a sub-figure merges (the only change of
  // the lists, the sizes or the living sub-figures while they are fused).
  std::uint64_t epoch = 0;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> links;
  template <class Found>
  void Linked(std::uint32_t r, Found found) {
    Sub& S = subs[r];
    if (S.linkedAt != epoch) {
      S.linkFrom = links.size();
      Related(r, [&](std::uint32_t x, std::uint32_t hits) { links.emplace_back(x, hits); });
      S.linkTo = links.size();
      S.linkedAt = epoch;
    }
    for (std::size_t k = S.linkFrom; k < S.linkTo; ++k) found(links[k].first, links[k].second);
  }
  // Whether FuseSubfigs could merge sub-figures a and b either way: one of
  // them included in the other, or a similarity and a special kind sharing
  // three points, takes as many shared items as the smaller has vertices.
  bool Worth(std::uint32_t a, std::uint32_t b, std::uint32_t hits) const {
    const Figure& x = *subs[a].fig;
    const Figure& y = *subs[b].fig;
    std::int64_t need = std::min(x.Somm.count(), y.Somm.count());
    if (SpecialPair(x, y)) need = std::min<std::int64_t>(need, 3);
    return static_cast<std::int64_t>(hits) >= need;
  }
  void MarkDirty(std::uint32_t r) {
    if (subs[r].dirty) return;
    subs[r].dirty = true;
    dirty.push_back(r);
  }
  void Drop(std::uint32_t r) {
    ++epoch;
    subs[r].alive = false;
    gone.push_back(r);
  }
  void MarkChanged(std::uint32_t r) {
    if (subs[r].changed) return;
    subs[r].changed = true;
    changed.push_back(r);
  }
  std::uint32_t Add(std::shared_ptr<Figure> f) {
    const auto r = static_cast<std::uint32_t>(subs.size());
    subs.emplace_back();
    subs.back().fig = std::move(f);
    HoldFrom(r, Sizes());
    dirty.push_back(r);
    return r;
  }

  void FileVertex(Point* p, bool firstTime);
  // Figure::fusionnerinclusions over the sub-figures, comparing only the
  // pairs that could merge and that changed since they were last compared.
  void Fuse();
};

void FigureFiling::Grown::FileVertex(Point* p, bool firstTime) {
  // Concat's filing of one vertex of the merged figure.
  if (!p || p->MacConstructedby) return;
  F->Shapes.RemoveObject(p);
  const bool on = p->PointSur() && p->PointSur()->count() > 0;
  if (on) {
    F->PtsSur().addShape(p);
    for (std::int64_t j = 0; j < p->PointSur()->count(); ++j) {
      Shape* t = p->PointSur()->item(j);
      if (!t) continue;
      const std::uint32_t r = Holder(t);
      if (r == kNone) continue;
      PointsList& l = subs[r].fig->PtsSur();
      const std::int64_t before = l.count();
      l.addShape(p);
      if (l.count() != before) Hold(Key(p), r);
    }
  }
  const bool built = p->centerordivpoint();
  Shape* src = built && p->ConstructedBy ? p->ConstructedBy->Shape : nullptr;
  if (built) {
    F->PtsConsted().addShape(p);
    const std::uint32_t r = src ? Holder(src) : kNone;
    if (r != kNone) {
      PointsList& l = subs[r].fig->PtsConsted();
      const std::int64_t before = l.count();
      l.addShape(p);
      if (l.count() != before) {
        Hold(Key(p), r);
        MarkDirty(r);
      }
    }
  }
  if (!firstTime || (!on && !src)) return;
  bool byPoint = false;
  auto keep = [&](Shape* t) {
    if (!t) return;
    if (t->IsKindOf(ShapeKind::Point)) {
      if (!byPoint) onPoints.push_back(p);
      byPoint = true;
      return;
    }
    std::uint32_t* h = keyedHeads.find(Key(t));
    keyed.emplace_back(p, h ? *h : kNone);
    keyedHeads.assign(Key(t), static_cast<std::uint32_t>(keyed.size() - 1));
  };
  if (on)
    for (std::int64_t j = 0; j < p->PointSur()->count(); ++j) keep(p->PointSur()->item(j));
  keep(src);
}

void FigureFiling::Grown::Fuse() {
  ++epoch;
  links.clear();
  std::priority_queue<std::uint32_t, std::vector<std::uint32_t>, std::greater<>> outer;
  std::vector<std::uint32_t> owing;
  // Pairs (x, d) for the sub-figures x ranked between above and d, which
  // compare with d in their own turn; and d's own turn.
  auto owe = [&](std::uint32_t d, std::int64_t above) {
    Linked(d, [&](std::uint32_t x, std::uint32_t hits) {
      if (static_cast<std::int64_t>(x) <= above || x >= d || !Worth(x, d, hits)) return;
      subs[x].pending.push_back(d);
      owing.push_back(x);
      outer.push(x);
    });
    outer.push(d);
  };
  std::vector<std::uint32_t> start;
  start.swap(dirty);
  for (std::uint32_t d : start)
    if (subs[d].alive) owe(d, -1);

  std::int64_t last = -1;
  while (!outer.empty()) {
    const std::uint32_t r = outer.top();
    outer.pop();
    if (static_cast<std::int64_t>(r) <= last) continue;
    last = r;
    Sub& P = subs[r];
    if (!P.alive) continue;
    // The later sub-figures, the last first, as the walk takes them.
    std::priority_queue<std::uint32_t> inner;
    std::uint32_t cur = kNone;
    auto widen = [&] {
      Linked(r, [&](std::uint32_t x, std::uint32_t hits) {
        if (x > r && x < cur && Worth(r, x, hits)) inner.push(x);
      });
    };
    if (P.dirty || P.changed)
      widen();
    else
      for (std::uint32_t d : P.pending) inner.push(d);
    while (!inner.empty()) {
      const std::uint32_t x = inner.top();
      inner.pop();
      if (x >= cur) continue;
      Sub& S = subs[x];
      if (!S.alive) continue;
      // Two sub-figures unchanged since they were compared stay apart.
      if (!P.dirty && !P.changed && !S.dirty && !S.changed) continue;
      cur = x;
      Figure* p = P.fig.get();
      Figure* s = S.fig.get();
      const Sizes ps = SizesOf(*p), ss = SizesOf(*s);
      using SF = Figure::SubFusion;
      const SF first = Figure::FuseSubfigs(s, p);
      const SF second = first == SF::FirstLeaves ? SF::None : Figure::FuseSubfigs(p, s);
      if (first == SF::FirstLeaves || second == SF::SecondLeaves) {
        // p took s in.
        Drop(x);
        MarkChanged(r);
        HoldFrom(r, ps);
        widen();
      } else if (first == SF::SecondLeaves || second == SF::FirstLeaves) {
        // s took p in: p's turn ends, s compares again with those between.
        Drop(r);
        MarkChanged(x);
        HoldFrom(x, ss);
        owe(x, r);
        break;
      }
    }
  }
  for (std::uint32_t x : owing) subs[x].pending.clear();
  for (std::uint32_t d : start)
    if (subs[d].alive) subs[d].dirty = false;
  for (std::uint32_t c : changed)
    if (subs[c].alive) MarkDirty(c);
}

// What a merge of included sub-figures read of each sub-figure: its
// lists, its kind and parent, and of each vertex what the comparisons and
// the index read (its form and first two supports).  A sub-figure reading
// the same again compares with the others as it did; one whose lists only
// grew is indexed for its new members and compared again.
struct FusionKept {
  struct Vertex {
    std::int64_t forme;
    std::int64_t supports;
    const Shape* first;
    const Shape* second;
    bool operator==(const Vertex&) const = default;
  };
  struct Seen {
    std::vector<const Shape*> shapes, somm, sur, consted;
    std::vector<Vertex> vertices;
    std::int64_t kind = 0;
    // Held by the figure it was kept with, as every sub-figure compared.
    bool held = false;
  };
  enum class Reads { Same, Kind, Grew, Other };

  std::unique_ptr<FigureFiling::Grown> grown;
  std::vector<std::weak_ptr<Figure>> figs;
  // Where each figure of figs stood: while figs[r] has not expired, the
  // figure at raw[r] is the one it watches.
  std::vector<const Figure*> raw;
  std::vector<Seen> seen;

  // Supports are read only of a vertex on two shapes or more.
  static Vertex Of(const Point* p) {
    if (p->forme != 2) return {p->forme, 0, nullptr, nullptr};
    const std::int64_t n = p->PointSur() ? p->PointSur()->count() : 0;
    if (n < 2) return {p->forme, n, nullptr, nullptr};
    return {p->forme, n, p->PointSur()->item(0), p->PointSur()->item(1)};
  }
  // Whether p reads as v, as Of(p) == v without making the record.
  static bool ReadsAs(const Point* p, const Vertex& v) {
    if (p->forme != v.forme) return false;
    if (p->forme != 2) return v.supports == 0 && !v.first && !v.second;
    return Of(p) == v;
  }
  static void Copy(const ObjectsList& l, std::vector<const Shape*>& to) { to.assign(l.Objects.begin(), l.Objects.end()); }
  // Whether l is from, or from followed by more (then grew is set).
  static bool Extends(const ObjectsList& l, const std::vector<const Shape*>& from, bool& grew) {
    const std::size_t n = l.Objects.size();
    if (n < from.size()) return false;
    grew = grew || n > from.size();
    return std::equal(from.begin(), from.end(), l.Objects.data());
  }
  static void Take(Seen& s, const Figure& f, const Figure& parent) {
    Copy(f.Shapes, s.shapes);
    Copy(f.Somm, s.somm);
    Copy(f.PtsSur(), s.sur);
    Copy(f.PtsConsted(), s.consted);
    s.vertices.clear();
    for (std::int64_t i = 0; i < f.Somm.count(); ++i)
      s.vertices.push_back(f.Somm.item(i) ? Of(f.Somm.item(i)) : Vertex{});
    s.kind = f.Auto;
    s.held = f.Supfig == &parent;
  }
  static Reads Compare(const Seen& s, const Figure& f, const Figure& parent) {
    if (!s.held || f.Supfig != &parent) return Reads::Other;
    bool grew = false;
    if (!Extends(f.Shapes, s.shapes, grew) || !Extends(f.Somm, s.somm, grew) || !Extends(f.PtsSur(), s.sur, grew) ||
        !Extends(f.PtsConsted(), s.consted, grew))
      return Reads::Other;
    const Shape* const* somm = f.Somm.Objects.data();
    for (std::size_t i = 0; i < s.vertices.size(); ++i) {
      const Point* p = somm[i] ? somm[i]->ThisPoint() : nullptr;
      if (p ? !ReadsAs(p, s.vertices[i]) : s.vertices[i] != Vertex{}) return Reads::Other;
    }
    if (grew) return Reads::Grew;
    return f.Auto == s.kind ? Reads::Same : Reads::Kind;
  }

  // The kept state made ready for F, whose sub-figures start with the
  // living kept ones in their order; none when F's do not, or when a kept
  // one reads otherwise than a growth.  touched: the ranks to take again.
  FigureFiling::Grown* Resume(Figure& F, std::vector<char>& touched) {
    FigureFiling::Grown& g = *grown;
    std::int64_t at = 0;
    std::size_t alive = 0;
    touched.assign(g.subs.size(), 0);
    for (std::uint32_t r = 0; r < g.subs.size(); ++r) {
      FigureFiling::Sub& x = g.subs[r];
      if (!x.alive) continue;
      ++alive;
      if (at >= F.Subs.count()) return nullptr;
      const FigureRef& held = F.Subs.Objects[static_cast<std::size_t>(at)];
      if (!held || held.get() != raw[r] || figs[r].expired()) return nullptr;
      ++at;
      x.fig = held.lock();
      const Seen& was = seen[r];
      switch (Compare(was, *x.fig, F)) {
        case Reads::Same: break;
        case Reads::Kind:
          g.MarkDirty(r);
          touched[r] = 1;
          break;
        case Reads::Grew: {
          const Sizes from{static_cast<std::int64_t>(was.shapes.size()), static_cast<std::int64_t>(was.somm.size()),
                           static_cast<std::int64_t>(was.sur.size()), static_cast<std::int64_t>(was.consted.size())};
          g.HoldFrom(r, from);
          g.MarkDirty(r);
          touched[r] = 1;
          break;
        }
        case Reads::Other: return nullptr;
      }
    }
    // Many merged-away ranks: indexed anew.
    if (g.subs.size() > 2 * alive + 64) return nullptr;
    for (; at < F.Subs.count(); ++at) {
      g.Add(F.Subs.ref(at));
      touched.push_back(1);
    }
    g.F = &F;
    return &g;
  }
  // Kept for the next merge: what was read of the ranks touched, every
  // sub-figure held weakly.
  void Keep(const Figure& F, const std::vector<char>& touched) {
    FigureFiling::Grown& g = *grown;
    figs.resize(g.subs.size());
    raw.resize(g.subs.size(), nullptr);
    seen.resize(g.subs.size());
    for (std::uint32_t r = 0; r < g.subs.size(); ++r) {
      FigureFiling::Sub& x = g.subs[r];
      if (!x.alive) {
        figs[r].reset();
        raw[r] = nullptr;
        seen[r] = Seen();
        continue;
      }
      if (r >= touched.size() || touched[r] || x.changed) Take(seen[r], *x.fig, F);
      if (raw[r] != x.fig.get() || figs[r].expired()) {
        figs[r] = x.fig;
        raw[r] = x.fig.get();
      }
      x.fig.reset();
    }
  }
};

void FusionKeptDrop::operator()(FusionKept* k) const { delete k; }

namespace {
// Fewer sub-figures are compared anew at each merge, and nothing is kept.
constexpr std::int64_t kFusionKeptFrom = 16;
}  // namespace

void FigureFiling::FuseInclusions(Figure& F, Figure* from) {
  Figure::FilingState* was = from ? from->FilingIfAny() : nullptr;
  std::unique_ptr<FusionKept, FusionKeptDrop> kept = was ? std::move(was->fusion) : nullptr;
  if (Figure::FilingState* own = F.FilingIfAny()) own->fusion.reset();
  for (std::int64_t i = 0; i < F.Subs.count(); ++i) {
    // A gap ends the plain walk, and a sub-figure without vertices is
    // included in any other, sharing nothing with it: both take it.
    const Figure* sf = F.Subs.item(i);
    if (!sf || sf->Somm.count() == 0) return F.fusionnerinclusions();
  }
  if (F.Subs.count() < 2) return;
  std::vector<char> touched;
  Grown* g = kept ? kept->Resume(F, touched) : nullptr;
  if (!g) {
    if (!kept) kept.reset(new FusionKept());
    kept->grown = std::make_unique<Grown>();
    kept->figs.clear();
    kept->raw.clear();
    kept->seen.clear();
    g = kept->grown.get();
    g->F = &F;
    std::size_t listings = 0;
    for (std::int64_t i = 0; i < F.Subs.count(); ++i) {
      const Sizes z = SizesOf(*F.Subs.item(i));
      // One listing per member; the rare marks of carried vertices grow the
      // tables as they come.
      listings += static_cast<std::size_t>(z.shapes + z.somm + z.sur + z.consted);
    }
    g->Reserve(listings);
    for (std::int64_t i = 0; i < F.Subs.count(); ++i) g->Add(F.Subs.ref(i));
    touched.assign(g->subs.size(), 1);
  }
  g->Fuse();
  if (!g->gone.empty()) {
    std::vector<FigureRef> subs;
    for (Sub& x : g->subs)
      if (x.alive) subs.emplace_back(x.fig);
    F.Subs.Objects = subs;
  }
  // As a growth of the document's reader ends: the merged-away let go,
  // the grown ones dirty for the next merge.
  for (std::uint32_t r : g->gone) g->subs[r].fig.reset();
  g->gone.clear();
  if (F.Subs.count() < kFusionKeptFrom) return;
  kept->Keep(F, touched);
  for (std::uint32_t c : g->changed) g->subs[c].changed = false;
  g->changed.clear();
  F.Filing().fusion = std::move(kept);
}

FigureFiling::FigureFiling(WindContent& doc) : doc_(doc) {
  // Figures made before would each need their state examined: only a
  // list that starts empty takes the cheap path.
  fast_ = doc.TheFigs.count() == 0;
}

FigureFiling::~FigureFiling() { Finish(); }

Figure* FigureFiling::GetFigure(std::int64_t n) {
  if (!fast_) return doc_.TheFigs.GetFigure(n);
  Figure** f = byId_.find(static_cast<std::uint64_t>(n));
  return f ? *f : nullptr;
}

void FigureFiling::Filed::Take(Shape* s) {
  somm.clear();
  sur.clear();
  consted.clear();
  Figure::FiledPoints(s, somm, sur, consted);
}

bool FigureFiling::Takes(Shape* s, Figure* F) const {
  if (s->Fig) return false;
  // A sub-figure without vertices would be included in any other.
  if (filed_.somm.empty()) return false;
  for (const std::vector<Shape*>* l : {&filed_.somm, &filed_.sur, &filed_.consted})
    for (Shape* x : *l) {
      if (x->Fig && x->Fig != F) return false;
      // Taken back by its old figure while its own, a lone point, stays in
      // the list: the merge of AddToFigure could drop that one.
      if (takenBack_.find(Key(x))) return false;
    }
  return true;
}

bool FigureFiling::TakesApart(Shape* s) const {
  if (!dynamic_cast<Point*>(s)) return false;
  for (const std::vector<Shape*>* l : {&filed_.somm, &filed_.sur, &filed_.consted})
    for (Shape* x : *l) {
      Figure* G = x->Fig;
      if (!G) continue;
      // Only a figure of the filing, listing x but not among its shapes
      // or vertices: the merge of AddToFigure would otherwise drop the
      // figure x gets here, or the figure is not the filing's to grow.
      if (!orderOf_.find(Key(G)) || G->Shapes.GetPosition(x) != -1 || G->Somm.GetPosition(x) != -1) return false;
    }
  return true;
}

void FigureFiling::StartApart(Shape* s, std::int64_t n) {
  std::vector<std::pair<Shape*, Figure*>> from;
  for (const std::vector<Shape*>* l : {&filed_.somm, &filed_.sur, &filed_.consted})
    for (Shape* x : *l)
      if (x->Fig) from.emplace_back(x, x->Fig);
  Start(s, n);
  for (const auto& [x, G] : from) {
    std::uint32_t* at = takenOf_.find(Key(G));
    if (!at) {
      takenOf_.assign(Key(G), static_cast<std::uint32_t>(taken_.size()));
      taken_.emplace_back();
      at = takenOf_.find(Key(G));
    }
    taken_[*at].push_back(x);
  }
}

void FigureFiling::Stamp(Figure* f) {
  std::uint32_t* at = orderOf_.find(Key(f));
  if (at) {
    order_[*at].stamp = ++clock_;
    return;
  }
  orderOf_.assign(Key(f), static_cast<std::uint32_t>(order_.size()));
  order_.push_back(Entry{f, ++clock_});
}

void FigureFiling::File(Shape* s, std::int64_t n) {
  if (!s) return;
  Figure* F = GetFigure(n);
  if (s->Fig && F && s->Fig == F) return;
  if (fast_ && Globals::CurrentContent == &doc_) {
    // The points both tests and the filing apart read, taken once.
    filed_.Take(s);
    if (Takes(s, F)) {
      if (F)
        Grow(*F, s, n);
      else
        Start(s, n);
      return;
    }
    if (!F && TakesApart(s)) {
      StartApart(s, n);
      return;
    }
  }
  Finish();
  s->AddToFigure(F, n);
}

void FigureFiling::Start(Shape* s, std::int64_t n) {
  // AddToFigure(nullptr, n): the shape's own figure.
  const std::shared_ptr<Figure> N = Figure::Constructor(s);
  s->Fig = N.get();
  N->idfig = n;
  for (std::int64_t i = 0; i < N->Subs.count(); ++i)
    if (Figure* sf = N->Subs.item(i)) N->AdapterAutos(sf);
  doc_.TheFigs.AddObject(N.get());
  byId_.assign(static_cast<std::uint64_t>(n), N.get());
  Stamp(N.get());
}

FigureFiling::Grown& FigureFiling::Adopt(Figure& F) {
  if (std::uint32_t* at = grownOf_.find(Key(&F))) return *grown_[*at];
  grownOf_.assign(Key(&F), static_cast<std::uint32_t>(grown_.size()));
  grown_.push_back(std::make_unique<Grown>());
  Grown& g = *grown_.back();
  g.F = &F;
  for (std::int64_t i = 0; i < F.Subs.count(); ++i) g.Add(F.Subs.ref(i));
  return g;
}

void FigureFiling::Grow(Figure& F, Shape* s, std::int64_t n) {
  Grown& g = Adopt(F);
  // AddToFigure(F, n) merges F with the shape's own figure: F's lists
  // followed by the shape's, F's sub-figures followed by the shape's (a
  // figure of a lone point brings none), every vertex filed, the
  // sub-figures merged when included in one another.  The merged figure
  // ends the document's list.
  const bool wasLone = F.IsaPoint() != nullptr;
  const bool lone = dynamic_cast<Point*>(s) != nullptr;
  std::shared_ptr<Figure> U = Figure::Constructor();
  U->Supfig = &F;
  U->Shapes.addShape(s);
  U->InsererPoints(s);
  U->TakeKind(s->Auto);
  const Figure& u = *U;
  F.Shapes.Concat(u.Shapes);
  F.Somm.Concat(u.Somm);
  F.PtsSur().Concat(u.PtsSur());
  F.PtsConsted().Concat(u.PtsConsted());
  for (const ObjectsList* l : {static_cast<const ObjectsList*>(&u.Shapes), static_cast<const ObjectsList*>(&u.Somm),
                               static_cast<const ObjectsList*>(&u.PtsSur()),
                               static_cast<const ObjectsList*>(&u.PtsConsted())})
    for (std::int64_t k = 0; k < l->count(); ++k)
      if (Shape* x = l->item(k)) x->Fig = &F;
  // The merge names F in every member of F: those taken apart come back.
  if (std::uint32_t* at = takenOf_.find(Key(&F))) {
    for (Shape* x : taken_[*at])
      if (F.Shapes.GetPosition(x) != -1 || F.Somm.GetPosition(x) != -1 || F.PtsSur().GetPosition(x) != -1 ||
          F.PtsConsted().GetPosition(x) != -1) {
        x->Fig = &F;
        takenBack_.assign(Key(x), true);
      }
    taken_[*at].clear();
  }
  if (wasLone)
    for (std::uint32_t r = 0; r < g.subs.size(); ++r)
      if (g.subs[r].alive) g.Drop(r);
  std::uint32_t added = kNone;
  if (!lone) added = g.Add(std::move(U));

  // The vertices: all at the first growth, then the new ones and those
  // whose sub-figures may have changed, in the order of Somm.
  std::vector<std::int64_t> at;
  if (!g.first) {
    for (Point* p : g.onPoints) at.push_back(F.Somm.GetPosition(p));
    const std::uint32_t* h = g.keyedHeads.find(Key(s));
    for (std::uint32_t k = h ? *h : kNone; k != kNone; k = g.keyed[k].second)
      at.push_back(F.Somm.GetPosition(g.keyed[k].first));
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end()), at.end());
  }
  for (std::int64_t i = g.first ? 0 : g.filed; i < F.Somm.count(); ++i) at.push_back(i);
  for (std::int64_t i : at)
    if (i >= 0) g.FileVertex(F.Somm.item(i), i >= g.filed);
  g.filed = F.Somm.count();

  g.Fuse();

  // AddToFigure decides every sub-figure's kind again; a decision is
  // final until the sub-figure's shapes change, so only the new and the
  // grown ones are decided.
  std::vector<std::uint32_t> decide;
  if (g.first) {
    for (std::uint32_t r = 0; r < g.subs.size(); ++r) decide.push_back(r);
  } else {
    decide = g.changed;
    if (added != kNone) decide.push_back(added);
  }
  for (std::uint32_t r : decide) {
    Sub& x = g.subs[r];
    if (!x.alive) continue;
    const std::int64_t kind = x.fig->Auto;
    F.AdapterAutos(x.fig.get());
    if (x.fig->Auto != kind) g.MarkDirty(r);
  }
  for (std::uint32_t c : g.changed) g.subs[c].changed = false;
  g.changed.clear();
  // Sub-figures merged into others are let go now, as the merge lets them
  // go.
  for (std::uint32_t r : g.gone) g.subs[r].fig.reset();
  g.gone.clear();
  g.first = false;
  F.idfig = n;
  Stamp(&F);
}

void FigureFiling::Finish() {
  if (!fast_) return;
  fast_ = false;
  for (const auto& g : grown_) {
    std::vector<FigureRef> subs;
    for (Sub& x : g->subs)
      if (x.alive) subs.emplace_back(x.fig);
    g->F->Subs.Objects = subs;
  }
  std::stable_sort(order_.begin(), order_.end(), [](const Entry& a, const Entry& b) { return a.stamp < b.stamp; });
  std::vector<FigureRef> figs;
  for (const Entry& e : order_) figs.emplace_back(e.figure->Shared());
  if (!order_.empty()) doc_.TheFigs.Objects = figs;
  grown_.clear();
  order_.clear();
}
