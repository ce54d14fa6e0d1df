#include "model/PrecedencePairs.h"

#include <algorithm>
#include <functional>
#include <span>
#include <typeinfo>
#include <utility>
#include <unordered_map>

#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/DeformationKinds.h"
#include "model/Figure.h"
#include "model/KeyTable.h"
#include "model/MacConstructionInfo.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/TransfosList.h"
#include "transform/Transformation.h"

namespace {

std::uint64_t Key(const void* p) { return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)); }

// The elements of a list, its word decoded once.
template <class L>
std::span<const typename L::Reference> Elements(const L& l) {
  return {l.Objects.data(), l.Objects.size()};
}

// An object a sub-figure reaches.  A weak key is a point reached only as
// a vertex of the sub-figure's shapes or as one of its listed vertices:
// the cases that read such points (the kinds and the common vertices of
// two sub-figures, a shape sitting on the vertices of another's
// sub-figure) need two or three of them in common, unless a shape or the
// list makes them strong.  A hub shared by many sub-figures ties none of
// them by itself, nor does a side two triangles share.
struct Reach {
  const void* key;
  bool strong;
};

// The keys of the points some vertex's parents were built from, by vertex:
// a hub lists every shape on it, and is walked once per ordering.
class ParentSources {
public:
  template <class Visit>
  void Each(Point* v, Visit visit) {
    // A vertex of a few shapes is read in place, in the same order.
    const CompactVector<Shape*>& parents = v->parents;
    if (parents.size() <= kReadInPlace) {
      for (Shape* p : parents)
        if (p)
          if (const ConstructionInfo* c = p->ConstructedBy.get()) visit(c->Shape);
      return;
    }
    // The shapes around one hub follow each other.
    const std::uint64_t* at = v == last_ ? &lastAt_ : index_.find(Key(v));
    if (!at) {
      const std::uint64_t start = keys_.size();
      for (Shape* p : v->parents)
        if (p && p->ConstructedBy) keys_.push_back(p->ConstructedBy->Shape);
      index_.assign(Key(v), start << 32 | (keys_.size() - start));
      at = index_.find(Key(v));
    }
    last_ = v;
    lastAt_ = *at;
    const std::size_t start = static_cast<std::size_t>(*at >> 32), n = static_cast<std::size_t>(*at & 0xFFFFFFFFu);
    for (std::size_t k = start; k < start + n; ++k) visit(keys_[k]);
  }

private:
  static constexpr std::size_t kReadInPlace = 4;
  KeyTable<std::uint64_t> index_;
  std::vector<const void*> keys_;
  // The vertex read last through the table, and its entry there.
  const Point* last_ = nullptr;
  std::uint64_t lastAt_ = 0;
};

// Shape::GetSousFigure(parent) for the shapes of the sub-figures taken in
// order: the first one holding a shape is the one asking, or one before it.
// Only the shapes (and whatever is no point in the point lists) of those
// before are marked, so the figure's index of every member is not built.
class FirstHolders {
public:
  explicit FirstHolders(Figure& parent) : parent_(parent), walk_(++walks_) {}
  // The first sub-figure holding s, a shape of own.
  Figure* Of(Shape* s, Figure* own) const {
    if (s->Fig != &parent_) return s->GetSousFigure(s->Fig);
    return s->holderMark.walk == walk_ ? parent_.Subs.item(s->holderMark.at) : own;
  }
  // The shapes of sub-figure i, once its keys are taken.
  void Add(std::int64_t i, std::span<Shape* const> shapes) const {
    for (const Shape* x : shapes)
      if (x) AddOther(i, x);
  }
  // What is no point in the point lists of sub-figure i, as its keys are
  // taken (no shape of i is asked for after them but i's own).
  void AddOther(std::int64_t i, const Shape* x) const {
    if (x->holderMark.walk != walk_) x->holderMark = {walk_, i};
  }

private:
  static inline std::uint64_t walks_ = 0;
  Figure& parent_;
  const std::uint64_t walk_;
};

// A key as a kept list holds it: the address, its lowest bit set when
// strong (every key is the address of an object of several words).  kEnd
// closes a kept list, and no key reads as it.
std::uint64_t Packed(const Reach& k) { return Key(k.key) | (k.strong ? 1u : 0u); }
constexpr std::uint64_t kEnd = ~std::uint64_t{0};

// The keys of a sub-figure checked, in order, against a kept list.
class KeyCheck {
public:
  explicit KeyCheck(const std::uint64_t* expected) : at_(expected) {}
  void push_back(const Reach& k) {
    if (*at_ == Packed(k))
      ++at_;
    else
      same_ = false;
  }
  // Whether the keys were the kept ones, all of them.
  bool Same() const { return same_ && *at_ == kEnd; }

private:
  const std::uint64_t* at_;
  bool same_ = true;
};

template <class Keys>
void ListMembers(const ObjectsList& l, bool strong, Keys& keys) {
  for (const Shape* x : Elements(l)) keys.push_back({x, strong});
}

// The members of a point list of sub-figure i, listed as held by it when
// they are no points.
template <class Keys>
void OwnMembers(const ObjectsList& l, std::int64_t i, FirstHolders& holders, Keys& keys) {
  for (const Shape* x : Elements(l)) {
    keys.push_back({x, true});
    if (x && !x->ThisPoint()) holders.AddOther(i, x);
  }
}

// How many of its vertices s must share for the cases that read common
// vertices (2 or 3: three different vertices count as three), or 0 when
// one is enough: s is an image, an arc, a parallel or a perpendicular, is
// of a kind that reads one common point, or has a single vertex.
std::uint32_t VerticesToShare(Shape* s, std::span<Point* const> points) {
  if (s->ConstructedBy && s->ConstructedBy->Oper == ConstructionCode::Image) return 0;
  if (s->IsArcKind() || s->isaparaperp()) return 0;
  if (s->Auto == DeformationKind::Special || s->Auto == DeformationKind::Trapezoid) return 0;
  // Most shapes lead with three different vertices.
  if (points.size() >= 3 && points[0] && points[1] && points[2] && points[0] != points[1] &&
      points[0] != points[2] && points[1] != points[2])
    return 3;
  const Point* first = nullptr;
  const Point* second = nullptr;
  for (const Point* v : points) {
    if (!v || v == first || v == second) continue;
    if (!first)
      first = v;
    else if (!second)
      second = v;
    else
      return 3;
  }
  return second ? 2 : 0;
}

// How many common vertices a sub-figure of the given kind needs to precede
// another by its kind (three at most is asked).
std::uint32_t KindToShare(std::int64_t kind) {
  return kind == DeformationKind::Similarity || kind == DeformationKind::Special ? 2 : 3;
}

// What shape s of a sub-figure reaches; false when the precedence cases do
// not tie s to the shapes it precedes or follows by such objects.
// share: lowered to what s needs.
// Flattened, so that the key pushes of each shape are inline.
template <class Keys>
[[gnu::flatten]] bool ShapeKeys(Shape* s, Figure* own, ObjectsList*& objects, ParentSources& sources,
                                FirstHolders& holders, Keys& keys, std::uint32_t& share) {
  // A point answers every vertex question yes; a shape without vertices
  // sits on the vertices of any sub-figure.
  const std::span<Point* const> points(s->Points);
  if (s->IsPointClass() || points.empty()) return false;
  // A macro's results are named by identifiers in the list of the shape
  // they follow.
  if (objects != s->objects) {
    if (objects) return false;
    objects = s->objects;
  }
  const std::uint32_t needs = VerticesToShare(s, points);
  const bool vertexStrong = needs == 0;
  if (!vertexStrong) share = std::min(share, needs);
  keys.push_back({s, true});
  for (Point* v : points) {
    if (!v) continue;
    keys.push_back({v, vertexStrong});
    if (const ConstructionInfo* c = v->ConstructedBy.get()) {
      keys.push_back({c->Shape, true});
      if (const Transformation* t = c->TransformationAt(0)) {
        keys.push_back({t->supp, true});
        if (t->supp && t->supp->ConstructedBy) keys.push_back({t->supp->ConstructedBy->Shape, true});
      }
    }
    if (const ObjectsList* on = v->PointSur().get())
      for (const Shape* x : Elements(*on)) keys.push_back({x, true});
    sources.Each(v, [&keys](const void* k) { keys.push_back({k, true}); });
  }
  const std::span<Point* const> childs(s->Childs);
  for (std::size_t i = 0; i < childs.size(); ++i) {
    Point* c = childs[i];
    if (!c) continue;
    // The vertices lead the points of a shape: those are listed already.
    if (i >= points.size() || points[i] != c) keys.push_back({c, vertexStrong});
    for (Shape* d : c->ConstructedShapes) keys.push_back({d, true});
  }
  if (const TransfosList* l = s->tsfi().get())
    for (std::int64_t j = 0; j < l->count(); ++j) keys.push_back({l->item(j), true});
  if (const ConstructionInfo* r = s->ConstructedBy.get()) {
    keys.push_back({r->Shape, true});
    keys.push_back({r->ShapeAt(0), true});
    keys.push_back({r->ShapeAt(2), true});
    keys.push_back({r->TransformationAt(0), true});
  }
  if (s->MacConstructedby && s->objects)
    for (std::int64_t n : s->MacConstructedby->RealInit) keys.push_back({s->objects->GetShape(n), true});
  // The cases that read the shape's own sub-figure read the first one
  // holding it.
  Figure* sub = holders.Of(s, own);
  if (sub && sub != own) {
    ListMembers(sub->Somm, false, keys);
    // Read through a const figure: a sub-figure without such points is
    // not given an empty list of them.
    ListMembers(std::as_const(*sub).PtsConsted(), true, keys);
  }
  return true;
}

bool HasRepeats(const ObjectsList& l, std::span<Shape* const> d) {
  const std::size_t n = d.size();
  if (n <= 3) return n >= 2 && (d[0] == d[1] || (n == 3 && (d[2] == d[0] || d[2] == d[1])));
  if (n < 8) {
    // A few elements: compared with those before them.
    for (std::size_t k = 1; k < n; ++k)
      for (std::size_t j = 0; j < k; ++j)
        if (d[j] == d[k]) return true;
    return false;
  }
  for (std::int64_t k = 0; k < l.count(); ++k)
    if (l.GetPosition(l.item(k)) != k) return true;
  return false;
}

// Sorted by key, the strong first; each key once, strong when any of its
// roles is; no null key.  Returns the new end.
std::vector<Reach>::iterator SortKeys(std::vector<Reach>::iterator first, std::vector<Reach>::iterator last) {
  std::sort(first, last, [](const Reach& a, const Reach& b) {
    return a.key != b.key ? std::less<const void*>()(a.key, b.key) : a.strong > b.strong;
  });
  auto end = std::unique(first, last, [](const Reach& a, const Reach& b) { return a.key == b.key; });
  if (first != end && !first->key) end = std::move(first + 1, end, first);
  return end;
}

// The keys of sub-figure i, f, into keys; needs lowered to the common weak
// keys it needs.  False when every pair is to be compared.  Run twice on a
// sub-figure, it reads and marks the same.
template <class Keys>
[[gnu::flatten]] bool SubKeys(std::int64_t i, Figure* f, std::span<Shape* const> shapes, ObjectsList*& objects,
                              ParentSources& sources, FirstHolders& holders, Keys& keys, std::uint32_t& needs) {
  needs = KindToShare(f->Auto);
  for (Shape* s : shapes)
    if (s && !ShapeKeys(s, f, objects, sources, holders, keys, needs)) return false;
  // A vertex listed twice counts twice among the common vertices.
  const std::span<Shape* const> somm = Elements(f->Somm);
  const bool repeats = HasRepeats(f->Somm, somm);
  for (const Shape* x : somm) {
    const Point* p = x ? x->ThisPoint() : nullptr;
    if (!p) {
      if (x) holders.AddOther(i, x);
      continue;
    }
    keys.push_back({p, repeats});
    if (p->ConstructedBy) keys.push_back({p->ConstructedBy->Shape, true});
  }
  OwnMembers(std::as_const(*f).PtsSur(), i, holders, keys);
  OwnMembers(std::as_const(*f).PtsConsted(), i, holders, keys);
  return true;
}

// What each sub-figure up to n reaches, one after the other (sub-figure
// i's from begin[i] to begin[i + 1]), and the common weak keys each needs
// for a precedence.  A sub-figure for which hooks.Expected(i, f) gives a
// kept list is first checked against it, and hooks.Take(i, needs) may take
// it as kept: its keys are not listed again.  hooks.Done(i, from, keys)
// once the keys of another are listed.  False when every pair is to be
// compared.
template <class Hooks>
[[gnu::flatten]] bool GatherKeys(Figure& parent, std::int64_t n, std::vector<Reach>& keys,
                                 std::vector<std::size_t>& begin, std::vector<std::uint32_t>& share, Hooks& hooks) {
  keys.reserve(static_cast<std::size_t>(n) * 16);
  begin.assign(static_cast<std::size_t>(n) + 1, 0);
  share.assign(static_cast<std::size_t>(n), 3);
  ObjectsList* objects = nullptr;
  // Only the vertices of many shapes are indexed: few, grown as they come.
  ParentSources sources;
  FirstHolders holders(parent);
  const std::span<const FigureRef> subs = Elements(parent.Subs);
  for (std::int64_t i = 0; i < n; ++i) {
    const std::size_t from = keys.size();
    begin[static_cast<std::size_t>(i)] = from;
    Figure* f = static_cast<std::size_t>(i) < subs.size() ? subs[static_cast<std::size_t>(i)].get() : nullptr;
    if (!f) continue;
    if (typeid(*f) != typeid(Figure)) return false;
    std::uint32_t& needs = share[static_cast<std::size_t>(i)];
    const std::span<Shape* const> shapes = Elements(f->Shapes);
    if (const std::uint64_t* expected = hooks.Expected(i, f)) {
      KeyCheck check(expected);
      if (!SubKeys(i, f, shapes, objects, sources, holders, check, needs)) return false;
      if (check.Same() && hooks.Take(i, needs)) {
        holders.Add(i, shapes);
        continue;
      }
    }
    if (!SubKeys(i, f, shapes, objects, sources, holders, keys, needs)) return false;
    hooks.Done(i, from, keys);
    holders.Add(i, shapes);
  }
  begin[static_cast<std::size_t>(n)] = keys.size();
  return true;
}

// Below this many sub-figures the pairs are searched anew at each
// ordering, and nothing is kept.
constexpr std::int64_t kKeptFrom = 16;

bool pairsKept = true;

}  // namespace

// Each sub-figure's keys as they were gathered and as they are compared,
// and the sub-figures it pairs with.  Whether two sub-figures pair depends
// on their two key lists and needs alone, so a sub-figure gathering the
// very same keys again keeps its pairs with every other such one.
struct PrecedenceKept {
  static constexpr std::uint32_t kNone = ~std::uint32_t{0};
  struct Entry {
    const Figure* sub = nullptr;
    // Packed, closed by kEnd.
    std::vector<std::uint64_t> gathered;
    std::vector<Reach> keys;
    std::uint32_t share = 0;
    std::vector<std::uint32_t> partners;
    std::int64_t at = -1;
    std::uint64_t run = 0;
    bool live = false;
  };
  struct Holder {
    std::uint32_t entry;
    bool strong;
  };
  // The entries holding a key, and how many of them hold it strong.
  struct Holders {
    std::vector<Holder> list;
    std::uint32_t strong = 0;
    void Add(std::uint32_t e, bool isStrong) {
      list.push_back({e, isStrong});
      strong += isStrong ? 1 : 0;
    }
  };
  std::vector<Entry> entries;
  std::vector<std::uint32_t> unused;
  // The entry at each position at the last ordering, and by sub-figure.
  std::vector<std::uint32_t> byPosition;
  KeyTable<std::uint32_t> bySub;
  // The entries holding each key.
  std::unordered_map<const void*, Holders> holders;
  // How many entries are living.
  std::size_t living = 0;
  // Whether an entry ever needed fewer than two common keys.
  bool lowShare = false;
  std::uint64_t run = 0;
  // Scratch of the partners' search.
  std::vector<std::uint32_t> hits;
  std::vector<char> tied;

  // The living entry kept for sub-figure f, last at position i, that no
  // position took in this ordering; kNone when there is none.
  std::uint32_t Candidate(const Figure* f, std::int64_t i) const {
    std::uint32_t e = kNone;
    if (static_cast<std::size_t>(i) < byPosition.size()) e = byPosition[static_cast<std::size_t>(i)];
    if (e == kNone || !entries[e].live || entries[e].sub != f) {
      const std::uint32_t* at = bySub.find(Key(f));
      e = at ? *at : kNone;
    }
    if (e == kNone) return kNone;
    const Entry& x = entries[e];
    return x.live && x.sub == f && x.run != run ? e : kNone;
  }
  // A new entry for sub-figure f at position i, of the keys gathered.
  std::uint32_t Fresh(const Figure* f, std::int64_t i, const Reach* first, const Reach* last, std::uint32_t share) {
    if (unused.empty()) {
      unused.push_back(static_cast<std::uint32_t>(entries.size()));
      entries.emplace_back();
    }
    const std::uint32_t e = unused.back();
    unused.pop_back();
    Entry& x = entries[e];
    x.sub = f;
    x.gathered.clear();
    x.gathered.reserve(static_cast<std::size_t>(last - first) + 1);
    for (const Reach* k = first; k != last; ++k) x.gathered.push_back(Packed(*k));
    x.gathered.push_back(kEnd);
    x.keys.assign(first, last);
    x.keys.erase(SortKeys(x.keys.begin(), x.keys.end()), x.keys.end());
    x.share = share;
    lowShare = lowShare || share < 2;
    x.partners.clear();
    x.at = i;
    x.run = run;
    x.live = false;
    bySub.assign(Key(f), e);
    return e;
  }
  void Drop(std::uint32_t e) {
    Entry& x = entries[e];
    for (const Reach& k : x.keys) {
      Holders& h = holders[k.key];
      auto it = std::find_if(h.list.begin(), h.list.end(), [e](const Holder& y) { return y.entry == e; });
      h.strong -= it->strong ? 1 : 0;
      h.list.erase(it);
      if (h.list.empty()) holders.erase(k.key);
    }
    for (std::uint32_t p : x.partners) {
      std::vector<std::uint32_t>& back = entries[p].partners;
      back.erase(std::find(back.begin(), back.end(), e));
    }
    if (const std::uint32_t* at = bySub.find(Key(x.sub)); at && *at == e) bySub.erase(Key(x.sub));
    --living;
    x = Entry();
    unused.push_back(e);
  }
  // Entry c's pairs with every other living entry: a common key strong in
  // either, or as many common keys as either needs.
  //
  // When every entry needs two common keys or more, the most held key that
  // is weak here and in all its holders (a hub) is not walked: a holder
  // sharing it alone does not pair, and one met through another key is
  // looked up in.
  void Pair(std::uint32_t c) {
    Entry& x = entries[c];
    hits.resize(entries.size(), 0);
    tied.resize(entries.size(), 0);
    const void* hub = nullptr;
    std::size_t hubHolders = 0;
    std::vector<const Holders*> held;
    held.reserve(x.keys.size());
    for (const Reach& k : x.keys) {
      auto it = holders.find(k.key);
      held.push_back(it == holders.end() ? nullptr : &it->second);
      const Holders* h = held.back();
      if (!lowShare && h && !k.strong && h->strong == 0 && h->list.size() > hubHolders) {
        hub = k.key;
        hubHolders = h->list.size();
      }
    }
    std::vector<std::uint32_t> met;
    for (std::size_t i = 0; i < x.keys.size(); ++i) {
      const Reach& k = x.keys[i];
      if (!held[i] || (hub && k.key == hub)) continue;
      for (const Holder& h : held[i]->list) {
        if (h.entry == c) continue;
        if (hits[h.entry]++ == 0) met.push_back(h.entry);
        if (k.strong || h.strong) tied[h.entry] = 1;
      }
    }
    auto holdsHub = [this, hub](std::uint32_t y) {
      const std::vector<Reach>& ks = entries[y].keys;
      auto it = std::lower_bound(ks.begin(), ks.end(), hub,
                                 [](const Reach& a, const void* k) { return std::less<const void*>()(a.key, k); });
      return it != ks.end() && it->key == hub;
    };
    for (std::uint32_t y : met) {
      if (hub && holdsHub(y)) ++hits[y];
      if (tied[y] || hits[y] >= std::min(x.share, entries[y].share)) {
        x.partners.push_back(y);
        entries[y].partners.push_back(c);
      }
      hits[y] = 0;
      tied[y] = 0;
    }
  }
};

void PrecedenceKeptDrop::operator()(PrecedenceKept* k) const { delete k; }

namespace {

// The pairs from the kept keys: each sub-figure's keys gathered again and
// checked against its entry's as they come, the pairs of those whose keys
// changed searched again.  False when every pair is to be compared.
bool KeptPairs(Figure& parent, std::int64_t n, std::vector<std::pair<std::int64_t, std::int64_t>>& pairs) {
  auto& kept = parent.Filing().precedence;
  if (!kept) kept.reset(new PrecedenceKept());
  PrecedenceKept& K = *kept;
  constexpr std::uint32_t kNone = PrecedenceKept::kNone;
  ++K.run;
  std::vector<std::uint32_t> at(static_cast<std::size_t>(n), kNone);
  // A sub-figure whose keys and needs are its entry's takes the entry as
  // it is; the others' keys are listed for new entries.
  struct Hooks {
    PrecedenceKept& K;
    std::vector<std::uint32_t>& at;
    std::uint32_t expected = kNone;
    std::size_t taken = 0;
    // The positions whose keys are listed.
    std::vector<std::int64_t> listed;
    const std::uint64_t* Expected(std::int64_t i, const Figure* f) {
      expected = K.Candidate(f, i);
      return expected == kNone ? nullptr : K.entries[expected].gathered.data();
    }
    bool Take(std::int64_t i, std::uint32_t share) {
      PrecedenceKept::Entry& x = K.entries[expected];
      if (x.share != share) return false;
      x.run = K.run;
      x.at = i;
      at[static_cast<std::size_t>(i)] = expected;
      ++taken;
      return true;
    }
    void Done(std::int64_t i, std::size_t, std::vector<Reach>&) { listed.push_back(i); }
  } hooks{K, at, kNone, 0, {}};
  std::vector<Reach> keys;
  std::vector<std::size_t> begin;
  std::vector<std::uint32_t> share;
  if (!GatherKeys(parent, n, keys, begin, share, hooks)) return false;
  std::vector<std::uint32_t> fresh;
  for (const std::int64_t i : hooks.listed) {
    const auto u = static_cast<std::size_t>(i);
    at[u] = K.Fresh(parent.Subs.item(i), i, keys.data() + begin[u], keys.data() + begin[u + 1], share[u]);
    fresh.push_back(at[u]);
  }
  // The living entries no sub-figure took go.
  if (hooks.taken < K.living)
    for (std::uint32_t e = 0; e < K.entries.size(); ++e)
      if (K.entries[e].live && K.entries[e].run != K.run) K.Drop(e);
  // Each new pair once: a new entry searches the holders of its keys
  // before it joins them.
  for (std::uint32_t c : fresh) {
    K.Pair(c);
    PrecedenceKept::Entry& x = K.entries[c];
    x.live = true;
    ++K.living;
    for (const Reach& k : x.keys) K.holders[k.key].Add(c, k.strong);
  }
  K.byPosition.swap(at);
  const std::vector<std::uint32_t>& placed = K.byPosition;
  for (std::int64_t i = 0; i < n; ++i) {
    const std::uint32_t e = placed[static_cast<std::size_t>(i)];
    if (e == kNone) continue;
    for (std::uint32_t p : K.entries[e].partners)
      if (const std::int64_t j = K.entries[p].at; i < j) pairs.emplace_back(i, j);
  }
  std::sort(pairs.begin(), pairs.end());
  return true;
}

}  // namespace
bool PrecedenceCandidates(Figure& parent, std::int64_t last, std::vector<std::pair<std::int64_t, std::int64_t>>& pairs) {
  pairs.clear();
  const std::int64_t n = last + 1;
  if (n <= 0) return true;
  const Figure::FilingState* filing = parent.FilingIfAny();
  if (pairsKept && filing && filing->precedence && n >= kKeptFrom) return KeptPairs(parent, n, pairs);
  std::vector<Reach> keys;
  std::vector<std::size_t> begin;
  // The common weak keys each sub-figure needs for a precedence.
  std::vector<std::uint32_t> share;
  // Each sub-figure's keys sorted once gathered.
  struct Sorted {
    const std::uint64_t* Expected(std::int64_t, const Figure*) { return nullptr; }
    bool Take(std::int64_t, std::uint32_t) { return false; }
    void Done(std::int64_t, std::size_t from, std::vector<Reach>& k) {
      k.erase(SortKeys(k.begin() + static_cast<std::ptrdiff_t>(from), k.end()), k.end());
    }
  } sorted;
  if (!GatherKeys(parent, n, keys, begin, share, sorted)) return false;
  // The sub-figures reaching each object, each once, and how many.
  struct Node {
    std::int64_t sub;
    std::uint32_t next;
  };
  constexpr std::uint32_t kNone = ~std::uint32_t{0};
  struct Head {
    std::uint32_t first;
    std::uint32_t count;
  };
  std::vector<Node> nodes;
  nodes.reserve(keys.size());
  KeyTable<Head> head;
  head.reserve(keys.size());
  for (std::int64_t i = 0; i < n; ++i)
    for (std::size_t k = begin[static_cast<std::size_t>(i)]; k < begin[static_cast<std::size_t>(i) + 1]; ++k) {
      const std::uint64_t key = Key(keys[k].key);
      Head* h = head.find(key);
      nodes.push_back(Node{i, h ? h->first : kNone});
      const Head now{static_cast<std::uint32_t>(nodes.size() - 1), h ? h->count + 1 : 1};
      if (h)
        *h = now;
      else
        head.assign(key, now);
    }
  // Each key's list, now that none is added.
  std::vector<const Head*> headOf(keys.size());
  for (std::size_t k = 0; k < keys.size(); ++k) headOf[k] = head.find(Key(keys[k].key));
  auto holds = [&](std::int64_t j, const void* key) {
    const auto first = keys.begin() + static_cast<std::ptrdiff_t>(begin[static_cast<std::size_t>(j)]);
    const auto last = keys.begin() + static_cast<std::ptrdiff_t>(begin[static_cast<std::size_t>(j) + 1]);
    auto it = std::lower_bound(first, last, key,
                               [](const Reach& a, const void* k) { return std::less<const void*>()(a.key, k); });
    return it != last && it->key == key;
  };
  auto pair = [&](std::int64_t i, std::int64_t j) { pairs.emplace_back(std::min(i, j), std::max(i, j)); };
  // Pairs sharing a strong key, or as many keys as either needs (two or
  // three).  Two keys or more in common: one of them is not i's most
  // shared key, so the lists of the others find the pair, and the most
  // shared key is then looked up in the partner's.
  std::vector<std::uint32_t> hits(static_cast<std::size_t>(n), 0);
  std::vector<char> tied(static_cast<std::size_t>(n), 0);
  std::vector<std::int64_t> met;
  for (std::int64_t i = 0; i < n; ++i) {
    const std::size_t from = begin[static_cast<std::size_t>(i)], to = begin[static_cast<std::size_t>(i) + 1];
    std::size_t widest = to;
    std::uint32_t widestCount = 0;
    for (std::size_t k = from; k < to; ++k)
      if (headOf[k]->count > widestCount) {
        widestCount = headOf[k]->count;
        widest = k;
      }
    met.clear();
    for (std::size_t k = from; k < to; ++k) {
      if (!keys[k].strong && k == widest) continue;
      for (std::uint32_t x = headOf[k]->first; x != kNone; x = nodes[x].next) {
        const std::int64_t j = nodes[x].sub;
        if (j == i) continue;
        std::uint32_t& c = hits[static_cast<std::size_t>(j)];
        if (c == 0) met.push_back(j);
        ++c;
        if (keys[k].strong) tied[static_cast<std::size_t>(j)] = 1;
      }
    }
    for (std::int64_t j : met) {
      const auto at = static_cast<std::size_t>(j);
      std::uint32_t c = hits[at];
      if (widest < to && !keys[widest].strong && holds(j, keys[widest].key)) ++c;
      if (tied[at] || c >= std::min(share[static_cast<std::size_t>(i)], share[at])) pair(i, j);
      hits[at] = 0;
      tied[at] = 0;
    }
  }
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  return true;
}

void KeepPrecedencePairs(Figure& f) {
  if (!pairsKept) return;
  auto& kept = f.Filing().precedence;
  if (!kept) kept.reset(new PrecedenceKept());
}

void SetPrecedencePairsKept(bool kept) { pairsKept = kept; }
