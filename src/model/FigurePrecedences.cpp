#include "model/FigurePrecedences.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/DeformationKinds.h"
#include "model/FigsList.h"
#include "model/Figure.h"
#include "model/IdMap.h"
#include "model/KeyTable.h"
#include "model/MacConstructionInfo.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/TransfosList.h"
#include "transform/Transformation.h"

namespace {

using Key = std::uint64_t;
constexpr std::uint32_t kNone = ~std::uint32_t{0};

Key KeyOf(const void* p) { return static_cast<Key>(reinterpret_cast<std::uintptr_t>(p)); }

// A sub-figure of more points than this is reached from the vertices it
// holds; a smaller one lists its points for the shapes it holds.
constexpr std::int64_t kListedPoints = 8;

// Values grouped by key, each value of a figure: the keys put, then the
// groups read.  Only a group of two figures or more asks anything, and
// most keys are reached from one figure alone: each is grouped as it is
// put, in one probe, and only the groups that come to span two figures
// are laid out.  A slot is two words, so that the table of a large drag's
// keys stays small: a group's values form a ring whose last links to its
// first, and the slot holds the last and the figure, with the spanning mark
// in the figure's top bit.
class Groups {
public:
  // Room for about this many values, of about half as many keys.
  explicit Groups(std::size_t values) {
    std::size_t n = 16;
    while (3 * n < 2 * values) n *= 2;
    Room(n);
    Links(values);
  }
  // (Put a few times for every shape, written in place.)  The figures of
  // a key's values are put in increasing order, each below kSpans.
  [[gnu::always_inline]] void Put(Key key, std::uint32_t value, std::uint32_t figure) {
    if (!key) return;
    if (4 * (used_ + 1) > 3 * mask_) Room(2 * (mask_ + 1));
    if (size_ == room_) Links(2 * room_);
    const auto k = static_cast<std::uint32_t>(size_++);
    for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
      Slot& slot = slots_[i];
      if (slot.key == key) {
        Link& last = links_[slot.last];
        links_[k] = {value, last.next};
        last.next = k;
        slot.last = k;
        if (slot.figure != figure && !(slot.figure & kSpans)) {
          slot.figure |= kSpans;
          spanning_.push_back(links_[k].next);
        }
        return;
      }
      if (!slot.key) {
        links_[k] = {value, k};
        slot = {key, k, figure};
        ++used_;
        return;
      }
    }
  }
  // Each group of two figures or more, as visit(first, last) over its
  // values in the order they were put.
  template <class Visit>
  void Each(Visit visit) {
    std::unique_ptr<std::uint32_t[]> values(new std::uint32_t[size_]);
    for (const std::uint32_t first : spanning_) {
      std::uint32_t* end = values.get();
      std::uint32_t k = first;
      do {
        *end++ = links_[k].value;
        k = links_[k].next;
      } while (k != first);
      visit(values.get(), static_cast<const std::uint32_t*>(end));
    }
  }
  static constexpr std::uint32_t kSpans = std::uint32_t{1} << 31;

private:
  struct Slot {
    Key key;  // 0: free
    std::uint32_t last, figure;
  };
  // A value and the next of its key's (the last's: the first).
  struct Link {
    std::uint32_t value, next;
  };
  std::size_t Home(Key key) const { return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_); }
  // n slots, a power of two, the keys placed anew.
  void Room(std::size_t n) {
    std::unique_ptr<Slot[]> old = std::move(slots_);
    const std::size_t had = old ? mask_ + 1 : 0;
    slots_.reset(new Slot[n]());
    mask_ = n - 1;
    shift_ = 64 - std::countr_zero(n);
    for (std::size_t j = 0; j < had; ++j) {
      const Slot& slot = old[j];
      if (!slot.key) continue;
      std::size_t i = Home(slot.key);
      while (slots_[i].key) i = (i + 1) & mask_;
      slots_[i] = slot;
    }
  }
  void Links(std::size_t n) {
    n = std::max<std::size_t>(n, 64);
    std::unique_ptr<Link[]> more(new Link[n]);
    std::copy(links_.get(), links_.get() + size_, more.get());
    links_ = std::move(more);
    room_ = n;
  }
  std::unique_ptr<Slot[]> slots_;
  std::size_t used_ = 0, mask_ = 0;
  int shift_ = 64;
  std::unique_ptr<Link[]> links_;
  std::size_t size_ = 0, room_ = 0;
  // The first value of each group spanning two figures.
  std::vector<std::uint32_t> spanning_;
};

// A shape of a figure of the list, and what it asks of every other one.
struct Holder {
  std::uint32_t figure;
  Shape* shape;
  bool point = false;
  // It may follow any point (a vertex of it an image or a cut of a point,
  // an image by a transformation on a point, a macro result on a point).
  bool afterPoints = false;
  // It may precede any point (a parallel or a perpendicular ending on a
  // vertex, an image of a point of it).
  bool beforePoints = false;
  // It may precede any shape (no vertices: it sits on any sub-figure's).
  bool beforeAll = false;
  // It may follow any shape (a point of the similarity kind).
  bool afterAll = false;
};

// A pair of shapes s and t of figures x < y to ask, one way or both;
// shapes kNone: the two figures reach a common point, their points and
// kinds are to be asked both ways.  One record serves both ways: most
// pairs are asked both ways.  (Held as two words, x y and s t with the
// ways in its low bits, which sort by x, y, s, t: a large drag asks tens
// of thousands, sorted twice.)
struct Ask {
  // Whether s may precede t, t precede s.
  static constexpr std::uint8_t kForth = 1, kBack = 2, kBoth = 3;
  // The bits of a shape's holder; all set: kNone.
  static constexpr std::uint32_t kShape = (std::uint32_t{1} << 31) - 1;
  Ask() = default;
  Ask(std::uint32_t x, std::uint32_t y, std::uint32_t s, std::uint32_t t, std::uint8_t ways)
      : figures((std::uint64_t{x} << 32) | y),
        shapes((std::uint64_t{s & kShape} << 33) | (std::uint64_t{t & kShape} << 2) | ways) {}
  // (Left unset by default: the sort's buffer is written whole.)
  std::uint64_t figures, shapes;
  std::uint8_t ways() const { return static_cast<std::uint8_t>(shapes & kBoth); }
  void AddWays(std::uint8_t w) { shapes |= w; }
  std::uint32_t x() const { return static_cast<std::uint32_t>(figures >> 32); }
  std::uint32_t y() const { return static_cast<std::uint32_t>(figures); }
  static std::uint32_t Holder(std::uint64_t bits) {
    const auto h = static_cast<std::uint32_t>(bits & kShape);
    return h == kShape ? kNone : h;
  }
  std::uint32_t s() const { return Holder(shapes >> 33); }
  std::uint32_t t() const { return Holder(shapes >> 2); }
  bool operator<(const Ask& o) const { return figures != o.figures ? figures < o.figures : shapes < o.shapes; }
  bool Same(const Ask& o) const { return figures == o.figures && (shapes >> 2) == (o.shapes >> 2); }
};

// The shapes built from vertex v's shapes as parallels or perpendiculars,
// read once for a vertex of many shapes.
class ParaperpSources {
public:
  template <class Visit>
  void Each(Point* v, Visit visit) {
    const CompactVector<Shape*>& parents = v->parents;
    // (A shape built from nothing is no parallel nor perpendicular: most
    // parents are not asked.)
    if (parents.size() <= 8) {
      for (Shape* p : parents)
        if (p && p->ConstructedBy && p->isaparaperp()) visit(p->ConstructedBy->Shape);
      return;
    }
    const std::uint64_t* at = index_.find(KeyOf(v));
    if (!at) {
      const std::uint64_t start = keys_.size();
      for (Shape* p : parents)
        if (p && p->ConstructedBy && p->isaparaperp()) keys_.push_back(p->ConstructedBy->Shape);
      index_.assign(KeyOf(v), start << 32 | (keys_.size() - start));
      at = index_.find(KeyOf(v));
    }
    const std::size_t start = static_cast<std::size_t>(*at >> 32), n = static_cast<std::size_t>(*at & 0xFFFFFFFFu);
    for (std::size_t k = start; k < start + n; ++k) visit(keys_[k]);
  }

private:
  KeyTable<std::uint64_t> index_;
  std::vector<const Shape*> keys_;
};

}  // namespace

bool FigurePrecedences(FigsList& figs, std::int64_t n, const std::function<void(std::int64_t, std::int64_t)>& found) {
  n = std::clamp<std::int64_t>(n, 0, figs.count());
  // (A figure's position is held below the groups' spanning mark.)
  if (n >= static_cast<std::int64_t>(Groups::kSpans)) return false;
  std::vector<Figure*> figures(static_cast<std::size_t>(n));
  const ObjectsList* list = nullptr;
  bool macros = false;
  std::vector<Holder> holders;
  for (std::int64_t i = 0; i < n; ++i) {
    Figure* f = figs.item(i);
    figures[static_cast<std::size_t>(i)] = f;
    if (!f) continue;
    if (typeid(*f) != typeid(Figure)) return false;
    for (std::int64_t k = 0; k < f->Shapes.count(); ++k) {
      Shape* s = f->Shapes.item(k);
      if (!s) continue;
      // A macro's initial objects are named by identifiers in the list of
      // the shape asking.
      if (s->objects) {
        if (list && s->objects != list) return false;
        list = s->objects;
      }
      macros = macros || s->MacConstructedby;
      holders.push_back({static_cast<std::uint32_t>(i), s});
    }
  }
  if (n < 2) return true;
  // (A shape's holder is held below Ask::kShape.)
  if (holders.size() >= Ask::kShape) return false;
  IdMap ids;
  if (macros && list) ids = list->IdIndex();

  // The sub-figure each shape is read in (Shape::precede's), and the large
  // ones by the points they hold.
  std::vector<Figure*> subOf(holders.size(), nullptr);
  std::vector<Figure*> large;
  {
    KeyTable<char> seen;
    seen.reserve(holders.size());
    for (std::size_t h = 0; h < holders.size(); ++h) {
      Shape* s = holders[h].shape;
      Figure* sub = s->Fig ? s->GetSousFigure(s->Fig) : nullptr;
      subOf[h] = sub;
      if (!sub || seen.find(KeyOf(sub))) continue;
      seen.assign(KeyOf(sub), 1);
      if (sub->Somm.count() + std::as_const(*sub).PtsConsted().count() > kListedPoints) large.push_back(sub);
    }
  }
  // The large sub-figures holding each point.
  KeyTable<std::uint64_t> heldIn;
  std::vector<std::uint32_t> heldList;
  {
    // Grouped without the one-value filter: a point in one sub-figure
    // counts too.
    std::vector<std::pair<Key, std::uint32_t>> pairs;
    for (std::size_t g = 0; g < large.size(); ++g) {
      for (std::int64_t k = 0; k < large[g]->Somm.count(); ++k)
        if (Point* p = large[g]->Somm.item(k)) pairs.push_back({KeyOf(p), static_cast<std::uint32_t>(g)});
      const PointsList& consted = std::as_const(*large[g]).PtsConsted();
      for (std::int64_t k = 0; k < consted.count(); ++k)
        if (Point* p = consted.item(k)) pairs.push_back({KeyOf(p), static_cast<std::uint32_t>(g)});
    }
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    for (std::size_t k = 0; k < pairs.size();) {
      const std::size_t start = heldList.size();
      const Key key = pairs[k].first;
      for (; k < pairs.size() && pairs[k].first == key; ++k) heldList.push_back(pairs[k].second);
      heldIn.assign(key, static_cast<std::uint64_t>(start) << 32 | (heldList.size() - start));
    }
  }
  auto largeHolding = [&](const Shape* p, auto visit) {
    const std::uint64_t* at = heldIn.find(KeyOf(p));
    if (!at) return;
    const std::size_t start = static_cast<std::size_t>(*at >> 32), count = static_cast<std::size_t>(*at & 0xFFFFFFFFu);
    for (std::size_t k = start; k < start + count; ++k) visit(large[heldList[k]]);
  };

  // What every shape reaches.
  Groups reach(holders.size() * 6);
  ParaperpSources paraperps;
  for (std::size_t h = 0; h < holders.size(); ++h) {
    Holder& H = holders[h];
    Shape* s = H.shape;
    const auto id = static_cast<std::uint32_t>(h);
    auto put = [&](const void* k) __attribute__((always_inline)) { reach.Put(KeyOf(k), id, H.figure); };
    H.point = s->IsPointClass();
    put(s);
    for (Point* v : s->Points) {
      if (!v) continue;
      put(v);
      if (const ConstructionInfo* c = v->ConstructedBy.get()) {
        put(c->Shape);
        const Transformation* t = c->TransformationAt(0);
        if (t) {
          put(t->supp);
          if (t->supp && t->supp->ConstructedBy) put(t->supp->ConstructedBy->Shape);
        }
        const bool fromPoint = c->Shape && c->Shape->IsPointClass();
        if ((c->Oper == ConstructionCode::Cut || c->Oper == ConstructionCode::Image) && fromPoint) H.afterPoints = true;
        if (c->Oper == ConstructionCode::Image && t && t->supp && t->supp->IsPointClass()) H.afterPoints = true;
      }
      if (const ObjectsList* on = v->PointSur().get())
        for (std::int64_t k = 0; k < on->count(); ++k) put(on->item(k));
      paraperps.Each(v, put);
      largeHolding(v, put);
    }
    for (Point* c : s->Childs) {
      if (!c) continue;
      put(c);
      for (Shape* d : c->ConstructedShapes) {
        put(d);
        if (c->id > s->id && d && d->IsPointClass() && d->ConstructedBy &&
            d->ConstructedBy->Oper == ConstructionCode::Image)
          H.beforePoints = true;
      }
    }
    if (const TransfosList* l = s->tsfi().get())
      for (std::int64_t k = 0; k < l->count(); ++k) put(l->item(k));
    if (const ConstructionInfo* r = s->ConstructedBy.get()) {
      put(r->Shape);
      put(r->ShapeAt(0));
      put(r->ShapeAt(2));
      put(r->TransformationAt(0));
    }
    if (s->MacConstructedby && list)
      for (const std::int64_t k : s->MacConstructedby->RealInit) {
        Shape* x = ids.find(k);
        put(x);
        if (x && x->IsPointClass()) H.afterPoints = true;
      }
    // The sub-figure it is read in: a small one by the points it holds, a
    // large one by itself (the shapes on its points reach it).
    if (Figure* sub = subOf[h]) {
      if (std::find(large.begin(), large.end(), sub) != large.end()) {
        put(sub);
      } else {
        // Its own vertices, put above, most of the time: the same key
        // twice asks nothing more.
        const bool few = s->Points.size() <= kListedPoints;
        auto putPoint = [&](Shape* p) __attribute__((always_inline)) {
          if (!few || std::find(s->Points.begin(), s->Points.end(), p) == s->Points.end()) put(p);
        };
        for (std::int64_t k = 0; k < sub->Somm.count(); ++k) putPoint(sub->Somm.item(k));
        const PointsList& consted = std::as_const(*sub).PtsConsted();
        for (std::int64_t k = 0; k < consted.count(); ++k) putPoint(consted.item(k));
      }
    }
    if (H.point) {
      largeHolding(s, put);
      H.afterAll = s->Auto == DeformationKind::Similarity;
    } else {
      H.beforeAll = s->Points.empty();
      H.beforePoints = H.beforePoints || (s->isaparaperp() && s->Points.size() > 1 && s->Points[1]);
    }
  }

  std::vector<Ask> asks;
  asks.reserve(holders.size() * 8);
  // Whether shape a may precede shape b.
  auto ask = [&](std::uint32_t a, std::uint32_t b) {
    const std::uint32_t x = holders[a].figure, y = holders[b].figure;
    if (x < y)
      asks.emplace_back(x, y, a, b, Ask::kForth);
    else if (y < x)
      asks.emplace_back(y, x, b, a, Ask::kBack);
  };
  // The shapes of two figures reaching a common object, both ways.
  // (A group lists its shapes by figure, as they were put: a later block's
  // figure is the greater.)
  reach.Each([&](const std::uint32_t* first, const std::uint32_t* last) {
    for (const std::uint32_t* block = first; block != last;) {
      const std::uint32_t* end = block;
      const std::uint32_t x = holders[*block].figure;
      while (end != last && holders[*end].figure == x) ++end;
      for (const std::uint32_t* a = block; a != end; ++a)
        for (const std::uint32_t* b = end; b != last; ++b) asks.emplace_back(x, holders[*b].figure, *a, *b, Ask::kBoth);
      block = end;
    }
  });
  // The cases that reach every point or every shape.
  std::vector<std::uint32_t> points;
  for (std::uint32_t h = 0; h < holders.size(); ++h)
    if (holders[h].point) points.push_back(h);
  for (std::uint32_t h = 0; h < holders.size(); ++h) {
    const Holder& H = holders[h];
    if (H.afterPoints)
      for (const std::uint32_t p : points) ask(p, h);
    if (H.beforePoints)
      for (const std::uint32_t p : points) ask(h, p);
    if (H.beforeAll || H.afterAll)
      for (std::uint32_t o = 0; o < holders.size(); ++o) H.beforeAll ? ask(h, o) : ask(o, h);
  }
  // The figures reaching a common point: a constructed point of one among
  // the other's vertices or their sources, or common vertices.
  Groups points2(figures.size() * 6);
  // Which figures the line's and the arc's cases may concern: asked of a
  // pair only where they may decide it.
  std::vector<char> holdsLine(figures.size(), 0), onLine(figures.size(), 0), holdsArc(figures.size(), 0);
  for (std::size_t i = 0; i < figures.size(); ++i) {
    Figure* f = figures[i];
    if (!f) continue;
    const auto x = static_cast<std::uint32_t>(i);
    for (std::int64_t k = 0; k < f->Somm.count(); ++k)
      if (Point* q = f->Somm.item(k)) {
        points2.Put(KeyOf(q), x, x);
        if (q->ConstructedBy) points2.Put(KeyOf(q->ConstructedBy->Shape), x, x);
      }
    const PointsList& consted = std::as_const(*f).PtsConsted();
    for (std::int64_t k = 0; k < consted.count(); ++k) points2.Put(KeyOf(consted.item(k)), x, x);
    // The line's and the arc's cases: a parallel or perpendicular one holds
    // and a vertex of the other lies on, an arc's end.
    for (Shape* v : f->Somm.Objects)
      if (Point* q = v ? v->ThisPoint() : nullptr; q && q->PointSur())
        for (std::int64_t k = 0; k < q->PointSur()->count(); ++k)
          if (Shape* l = q->PointSur()->item(k); l && l->isaparaperp()) {
            points2.Put(KeyOf(l), x, x);
            onLine[i] = 1;
          }
    for (std::int64_t k = 0; k < f->Shapes.count(); ++k)
      if (Shape* s = f->Shapes.item(k)) {
        if (s->isaparaperp()) {
          points2.Put(KeyOf(s), x, x);
          holdsLine[i] = 1;
        }
        if (s->IsKindOf(ShapeKind::Arc) && s->Points.size() >= 3) {
          points2.Put(KeyOf(s->Points[2]), x, x);
          holdsArc[i] = 1;
        }
      }
  }
  // (A group lists its figures in increasing order, as they were put.)
  points2.Each([&](const std::uint32_t* first, const std::uint32_t* last) {
    for (const std::uint32_t* a = first; a != last; ++a)
      for (const std::uint32_t* b = a + 1; b != last; ++b)
        if (*a != *b) asks.emplace_back(*a, *b, kNone, kNone, Ask::kBoth);
  });
  // Sorted by y then by x by counting (each stable), then each pair's asks
  // by their shapes: short sorts, where a shared initial point of many
  // macro results asks thousands of pairs of one figure.
  {
    // (Written whole by the first pass: not filled before.)
    const std::size_t count = asks.size();
    std::unique_ptr<Ask[]> by(new Ask[count]);
    auto pass = [&](auto figure, const Ask* in, Ask* out) {
      std::vector<std::size_t> next(figures.size() + 1, 0);
      for (const Ask* a = in; a != in + count; ++a) ++next[figure(*a) + 1];
      for (std::size_t i = 1; i < next.size(); ++i) next[i] += next[i - 1];
      for (const Ask* a = in; a != in + count; ++a) out[next[figure(*a)]++] = *a;
    };
    pass([](const Ask& a) { return a.y(); }, asks.data(), by.get());
    pass([](const Ask& a) { return a.x(); }, by.get(), asks.data());
    for (std::size_t k = 0; k < asks.size();) {
      std::size_t end = k + 1;
      while (end < asks.size() && asks[end].figures == asks[k].figures) ++end;
      if (end - k > 1) std::sort(asks.begin() + static_cast<std::ptrdiff_t>(k), asks.begin() + static_cast<std::ptrdiff_t>(end));
      k = end;
    }
  }
  // The same pair of shapes asked the ways each record asks it.
  {
    std::size_t kept = 0;
    for (std::size_t k = 0; k < asks.size(); ++k)
      if (kept && asks[kept - 1].Same(asks[k]))
        asks[kept - 1].AddWays(asks[k].ways());
      else
        asks[kept++] = asks[k];
    asks.resize(kept);
  }
  // Each pair of figures in turn, each way asked: its points (when they
  // share one), its shapes' pairs, its kinds.
  for (std::size_t k = 0; k < asks.size();) {
    std::size_t end = k;
    std::uint8_t ways = 0;
    for (; end < asks.size() && asks[end].figures == asks[k].figures; ++end) ways |= asks[end].ways();
    // (The pair of figures itself sorts after their shapes' pairs.)
    const bool common = asks[end - 1].s() == kNone;
    for (const std::uint8_t way : {Ask::kForth, Ask::kBack}) {
      if (!(ways & way)) continue;
      const bool forth = way == Ask::kForth;
      const std::uint32_t x = forth ? asks[k].x() : asks[k].y(), y = forth ? asks[k].y() : asks[k].x();
      Figure* a = figures[x];
      Figure* b = figures[y];
      const bool lines = (holdsLine[x] && onLine[y]) || (onLine[x] && holdsLine[y]) || holdsArc[x];
      const std::optional<bool> first = common && lines ? a->PrecedesByLines(b) : std::nullopt;
      bool precedes = first ? *first : common && a->PrecedesByPoints(b);
      for (std::size_t j = k; j < (common ? end - 1 : end) && !precedes && !first; ++j)
        if (asks[j].ways() & way) {
          Shape* s = holders[asks[j].s()].shape;
          Shape* t = holders[asks[j].t()].shape;
          precedes = forth ? s->precede(t) : t->precede(s);
        }
      if (!precedes && common && !first) precedes = a->PrecedesByKinds(b);
      if (precedes) found(x, y);
    }
    k = end;
  }
  return true;
}
