// The structure of a figure's sub-figures: their deformation kinds, the
// points they share, their merging, their precedence and update order, and
// the regrouping of a figure after deletions.
#include "model/Figure.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "macros/Macro.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/DeformationKinds.h"
#include "model/DragReadings.h"
#include "model/Point.h"
#include "model/PrecedencePairs.h"
#include "model/Shape.h"
#include "model/SubfigureVertices.h"
#include "model/TransfosList.h"
#include "transform/Transformation.h"

// The deformation kind of a sub-figure, from the kinds of its shapes.

namespace {

// A free triangle counts as affine whatever its own kind.
std::int64_t CountedKind(Shape* s) {
  if (s->IsKindOf(ShapeKind::Polyqcq) && s->npts == 3) return DeformationKind::Affine;
  return s->Auto;
}

// The classes the special (3) and trapezoid (5) updates work on: they take
// the sub-figure's first shape as one of them.
bool CarriesKind(Shape* s, std::int64_t kind) {
  if (kind == DeformationKind::Trapezoid) return s->IsKindOf(ShapeKind::Trap);
  if (kind == DeformationKind::Special)
    return s->IsKindOf(ShapeKind::TriangIso) || s->IsKindOf(ShapeKind::TriangRect) ||
           s->IsKindOf(ShapeKind::Rect) || s->IsKindOf(ShapeKind::Losange) ||
           s->IsKindOf(ShapeKind::Arc) || s->IsKindOf(ShapeKind::DSect);
  return true;
}

void PutFirst(ObjectsList& shapes, std::size_t at) {
  auto& v = shapes.Objects;
  if (at >= v.size()) return;
  Shape* s = v[at];
  v.erase(v.begin() + static_cast<std::ptrdiff_t>(at));
  v.insert(v.begin(), s);
}

// A special or trapezoid sub-figure starts with a shape that carries its
// kind: the first such shape is put first.  Without one a special
// sub-figure keeps its kind (its rules then answer through the first shape
// as it is), while a trapezoid one, whose rules need a trapezoid first, is
// updated by the general rule.
void EnsureCarrierFirst(Figure& f, const std::vector<std::int64_t>& counted) {
  if (f.Auto != DeformationKind::Special && f.Auto != DeformationKind::Trapezoid) return;
  const std::size_t n = std::min(counted.size(), f.Shapes.Objects.size());
  if (n > 0 && counted[0] == f.Auto && CarriesKind(f.Shapes.Objects[0], f.Auto)) return;
  for (std::size_t i = 0; i < n; ++i) {
    Shape* s = f.Shapes.Objects[i];
    if (s && counted[i] == f.Auto && CarriesKind(s, f.Auto)) {
      PutFirst(f.Shapes, i);
      return;
    }
  }
  if (f.Auto == DeformationKind::Trapezoid) f.Auto = DeformationKind::General;
}

std::int64_t Decide(Figure& f, const std::vector<std::int64_t>& counted, std::int64_t previous) {
  const auto& shapes = f.Shapes.Objects;
  // 1. One shape: its own kind.
  if (shapes.size() == 1) return shapes[0]->Auto;
  const std::size_t n = counted.size();
  // 2. One kind for all.
  for (std::int64_t k = DeformationKind::Standard; k <= DeformationKind::ParaPerp; ++k) {
    if (std::all_of(counted.begin(), counted.end(), [k](std::int64_t c) { return c == k; }))
      return (k == DeformationKind::Special || k == DeformationKind::Trapezoid) ? previous : k;
  }
  auto allIn = [&](std::int64_t a, std::int64_t b) {
    return std::all_of(counted.begin(), counted.end(), [&](std::int64_t c) { return c == a || c == b; });
  };
  // 3. Similarities and affinities: affine when the similar shapes are only
  // lines and free circles.
  if (allIn(DeformationKind::Similarity, DeformationKind::Affine)) {
    for (std::size_t i = 0; i < n; ++i)
      if (counted[i] == DeformationKind::Similarity && !shapes[i]->IsKindOf(ShapeKind::Bipoint) &&
          !shapes[i]->IsKindOf(ShapeKind::FreeCircle))
        return DeformationKind::Similarity;
    return DeformationKind::Affine;
  }
  // 4. Similarities and parallels or perpendiculars.
  if (allIn(DeformationKind::Similarity, DeformationKind::ParaPerp)) return DeformationKind::ParaPerp;
  // 5. Lines around shapes of one kind: that kind, its first shape first.
  // Lines alone of mixed kinds have no shape of the kind at hand; the walk
  // then goes on, and step 6 decides.
  for (std::int64_t k = DeformationKind::Affine; k <= DeformationKind::ParaPerp; ++k) {
    bool every = true;
    std::size_t firstOfKind = n;
    for (std::size_t i = 0; i < n; ++i) {
      if (counted[i] == k) {
        if (firstOfKind == n) firstOfKind = i;
      } else if (!shapes[i]->IsKindOf(ShapeKind::Bipoint)) {
        every = false;
        break;
      }
    }
    if (every && firstOfKind < n) {
      PutFirst(f.Shapes, firstOfKind);
      return k;
    }
  }
  // 6. The smallest kind other than standard; general leaves it unchanged.
  std::int64_t m = 0;
  bool found = false;
  for (std::int64_t c : counted)
    if (c != DeformationKind::Standard && (!found || c < m)) {
      m = c;
      found = true;
    }
  if (!found || m == DeformationKind::General) return previous;
  return m;
}

}  // namespace

void Figure::AdapterAutos(Figure* f) {
  if (!f) return;
  // A lone shape gives its own kind; only a special or trapezoid kind
  // wants the steps below.
  if (f->Shapes.Objects.size() == 1)
    if (const Shape* s = f->Shapes.Objects[0];
        s && s->Auto != DeformationKind::Special && s->Auto != DeformationKind::Trapezoid) {
      f->TakeKind(s->Auto);
      return;
    }
  // A list that holds no object where a shape is expected keeps its kind.
  if (std::find(f->Shapes.Objects.begin(), f->Shapes.Objects.end(), nullptr) != f->Shapes.Objects.end())
    return;
  // Every sub-figure is decided at each filing: one buffer serves them
  // all, and the counts are taken only where they are read (a lone shape
  // gives its own kind; only a special or trapezoid kind wants a carrier).
  static thread_local std::vector<std::int64_t> counted;
  counted.clear();
  if (f->Shapes.Objects.size() != 1)
    for (Shape* s : f->Shapes.Objects) counted.push_back(CountedKind(s));
  f->TakeKind(Decide(*f, counted, f->Auto));
  if (f->Auto != DeformationKind::Special && f->Auto != DeformationKind::Trapezoid) return;
  // Step 5 may have reordered the shapes: count again in the new order.
  counted.clear();
  for (Shape* s : f->Shapes.Objects) counted.push_back(CountedKind(s));
  EnsureCarrierFirst(*f, counted);
}

// Points shared by two figures, and the precedence between two sub-figures.

namespace {

std::int64_t SupportCount(Point* p) { return p->PointSur() ? p->PointSur()->count() : 0; }

// p lies on exactly two shapes, both found first in owner within owner's
// parent.
bool CarriedByTwoShapesOf(Point* p, Figure* owner) {
  if (SupportCount(p) != 2) return false;
  Shape* a = p->PointSur()->item(0);
  Shape* b = p->PointSur()->item(1);
  if (!a || !b || !owner->Supfig) return false;
  if (a->GetSousFigure(owner->Supfig) != owner) return false;
  return b->GetSousFigure(owner->Supfig) == owner;
}

// Vertices of a that lie on two shapes of b and are no vertex or
// constructed point of b.
std::int64_t CountIntersections(Figure* a, Figure* b) {
  std::int64_t n = 0;
  for (std::int64_t j = 0; j <= a->Somm.count() - 1; ++j) {
    Point* v = a->Somm.item(j);
    for (std::int64_t k = 0; k <= b->PtsSur().count() - 1; ++k) {
      Point* p = b->PtsSur().item(k);
      if (!p || p != v) continue;
      if (b->Somm.GetPosition(p) != -1) continue;
      if (b->PtsConsted().GetPosition(p) != -1) continue;
      if (CarriedByTwoShapesOf(p, b)) ++n;
    }
  }
  return n;
}

}  // namespace

namespace {

// The entries of l that are p: none without a lookup hit, else counted from
// the first one on.  Merging sub-figures compares every pair of them, so the
// common points are counted without a walk over each list.
std::int64_t Occurrences(const PointsList& l, const Point* p) {
  const std::int64_t first = l.GetPosition(p);
  if (first == -1) return 0;
  std::int64_t n = 0;
  for (std::int64_t k = first; k <= l.count() - 1; ++k)
    if (l.element(k) == p) ++n;
  return n;
}

}  // namespace

std::int64_t Figure::NbTrueSommCommuns(Figure* b) {
  std::int64_t n = 0;
  for (std::int64_t i = 0; i <= Somm.count() - 1; ++i) {
    Point* p = Somm.item(i);
    if (!p || p->forme >= 2) continue;
    n += Occurrences(b->Somm, p);
  }
  return n;
}

std::int64_t Figure::NbSommCommuns(Figure* b) {
  std::int64_t n = NbTrueSommCommuns(b);
  for (std::int64_t i = 0; i <= Somm.count() - 1; ++i) {
    Point* p = Somm.item(i);
    if (!p || b->Somm.GetPosition(p) != -1) continue;
    n += Occurrences(b->PtsConsted(), p);
  }
  for (std::int64_t j = 0; j <= PtsConsted().count() - 1; ++j) {
    Point* p = PtsConsted().item(j);
    if (!p || Somm.GetPosition(p) != -1) continue;
    n += Occurrences(b->Somm, p);
  }
  return n;
}

std::int64_t Figure::NbPtsCommuns(Figure* b) {
  std::int64_t n = NbSommCommuns(b);
  if (!Supfig || !b->Supfig) return n;
  n += CountIntersections(this, b);
  n += CountIntersections(b, this);
  return n;
}

std::int64_t Figure::NbSubFig(Point* p) {
  std::int64_t n = 0;
  for (std::int64_t i = 0; i <= Subs.count() - 1; ++i) {
    Figure* s = Subs.item(i);
    if (!s) continue;
    if (s->Somm.GetPosition(p) != -1 || s->PtsConsted().GetPosition(p) != -1 ||
        s->PtsSur().GetPosition(p) != -1)
      ++n;
  }
  return n;
}

namespace {

// Some vertex of g lies on a parallel or a perpendicular that line holds.
bool RestsOnLineOf(Figure& g, Figure& line) {
  for (Shape* s : g.Somm.Objects) {
    Point* v = s ? s->ThisPoint() : nullptr;
    if (!v || !v->PointSur()) continue;
    for (std::int64_t k = 0; k < v->PointSur()->count(); ++k)
      if (Shape* l = v->PointSur()->item(k); l && l->isaparaperp() && line.Shapes.GetPosition(l) != -1) return true;
  }
  return false;
}

// arcs holds an arc whose end (its vertex 2) is a vertex of g, which does not
// hold the arc.
bool HoldsArcEndOf(Figure& arcs, Figure& g) {
  for (Shape* a : arcs.Shapes.Objects) {
    if (!a || !a->IsKindOf(ShapeKind::Arc) || a->Points.size() < 3 || !a->Points[2]) continue;
    if (g.Somm.GetPosition(a->Points[2]) != -1 && g.Shapes.GetPosition(a) == -1) return true;
  }
  return false;
}

}  // namespace

bool Figure::precede(Figure* g) {
  if (const std::optional<bool> first = PrecedesByLines(g)) return *first;
  return PrecedesByPoints(g) || PrecedesByShapes(g) || PrecedesByKinds(g);
}

std::optional<bool> Figure::PrecedesByLines(Figure* g) {
  // A parallel or perpendicular goes before the sub-figures with a vertex on
  // it, and they not before it, whatever else ties them: the line turns
  // first and the vertex slides on it before the shapes it belongs to
  // follow.
  if (RestsOnLineOf(*g, *this)) return true;
  if (RestsOnLineOf(*this, *g)) return false;
  // An arc goes before the sub-figures whose vertex its end is: its end,
  // dragged, is put back on the arc's circle before those shapes follow it.
  if (HoldsArcEndOf(*this, *g)) return true;
  return std::nullopt;
}

bool Figure::PrecedesByPoints(Figure* g) {
  // A figure of many constructed points is asked about each vertex of g
  // rather than the other way round.
  const PointsList& consted = PtsConsted();
  // 1. A constructed point of this one is a vertex of g.
  if (consted.count() <= g->Somm.count()) {
    for (std::int64_t i = 0; i <= consted.count() - 1; ++i)
      if (Point* p = consted.item(i); p && g->Somm.GetPosition(p) != -1) return true;
  } else {
    for (std::int64_t j = 0; j <= g->Somm.count() - 1; ++j)
      if (Point* q = g->Somm.item(j); q && consted.GetPosition(q) != -1) return true;
  }
  // 2. A vertex of g is built from a constructed point of this one.
  if (consted.count() == 0) return false;
  for (std::int64_t j = 0; j <= g->Somm.count() - 1; ++j) {
    Point* q = g->Somm.item(j);
    const Point* source = q && q->ConstructedBy && q->ConstructedBy->Shape ? q->ConstructedBy->Shape->ThisPoint() : nullptr;
    if (source && consted.GetPosition(source) != -1) return true;
  }
  return false;
}

bool Figure::PrecedesByShapes(Figure* g) {
  // 3. The shapes' own precedence.
  for (std::int64_t i = 0; i <= Shapes.count() - 1; ++i) {
    Shape* s = Shapes.item(i);
    if (!s) continue;
    for (std::int64_t j = 0; j <= g->Shapes.count() - 1; ++j)
      if (Shape* t = g->Shapes.item(j); t && s->precede(t)) return true;
  }
  return false;
}

bool Figure::PrecedesByKinds(Figure* g) {
  // 4. The kinds and the true common vertices.
  const std::int64_t a = Auto;
  const std::int64_t b = g->Auto;
  if ((a == DeformationKind::Affine || a == DeformationKind::Special || a == DeformationKind::Trapezoid) &&
      b == DeformationKind::General)
    return NbTrueSommCommuns(g) >= 3;
  if (a == DeformationKind::Similarity && b != DeformationKind::Special) return NbTrueSommCommuns(g) >= 2;
  if (a == DeformationKind::Special && b == DeformationKind::Similarity)
    return NbTrueSommCommuns(g) >= 2 && !HasPointOnConstructedShape(g);
  if (a == DeformationKind::Similarity && b == DeformationKind::Special)
    return NbTrueSommCommuns(g) >= 2 && !g->HasPointOnConstructedShape(this);
  return false;
}

bool Figure::HasPointOnConstructedShape(Figure* g) {
  bool result = true;
  for (std::int64_t i = 0; i <= Somm.count() - 1; ++i) {
    Point* p = Somm.item(i);
    if (!p || p->forme != 1 || SupportCount(p) < 1) continue;
    Shape* support = p->PointSur()->item(0);
    if (support && support->ConstructedBy && g->Shapes.GetPosition(support->ConstructedBy->Shape) == -1)
      result = false;
  }
  return result;
}

// Merging the sub-figures of one parent: included ones, and ones of one kind
// sharing enough vertices.  The receiver is the parent.

namespace {

// Appends from's members to into's, each once, in from's order.
void Absorb(Figure& into, Figure& from, bool surBeforeConsted) {
  into.Shapes.Concat(from.Shapes);
  into.Somm.Concat(from.Somm);
  if (surBeforeConsted) {
    into.PtsSur().Concat(from.PtsSur());
    into.PtsConsted().Concat(from.PtsConsted());
  } else {
    into.PtsConsted().Concat(from.PtsConsted());
    into.PtsSur().Concat(from.PtsSur());
  }
}

// p lies on two shapes, both held by b.
bool CarriedByShapesOf(Point* p, Figure& b) {
  if (p->forme != 2 || !p->PointSur() || p->PointSur()->count() < 2) return false;
  if (b.Shapes.GetPosition(p->PointSur()->item(0)) == -1) return false;
  return b.Shapes.GetPosition(p->PointSur()->item(1)) != -1;
}

}  // namespace

void Figure::concat1(Figure* a, Figure* b, std::int64_t n) {
  if (!a || !b || a == b) return;
  if (a->NbSommCommuns(b) < n) return;
  Absorb(*a, *b, false);
  // b may be owned by Subs alone: it goes last.
  Subs.RemoveFigure(b);
}

Figure::SubFusion Figure::FuseSubfigs(Figure* a, Figure* b) {
  if (!a || !b || a == b) return SubFusion::None;
  if (a->Auto == DeformationKind::Similarity && b->Auto == DeformationKind::Special) {
    // concat1(a, b, 3).
    if (a->NbSommCommuns(b) < 3) return SubFusion::None;
    Absorb(*a, *b, false);
    return SubFusion::SecondLeaves;
  }
  if (a->Auto != DeformationKind::Similarity &&
      (a->Supfig != b->Supfig || a->Auto != b->Auto || a->Auto == DeformationKind::Special ||
       b->Auto == DeformationKind::Special))
    return SubFusion::None;
  bool included = true;
  for (std::int64_t i = 0; i <= a->Somm.count() - 1; ++i) {
    Point* p = a->Somm.item(i);
    if (!p) continue;
    if (b->Somm.GetPosition(p) == -1 && !CarriedByShapesOf(p, *b)) included = false;
  }
  if (!included) {
    if (a->NbSommCommuns(b) == a->Somm.count())
      included = true;
    else if (b->NbSommCommuns(a) == b->Somm.count())
      included = true;
  }
  if (!included) return SubFusion::None;
  Absorb(*b, *a, true);
  return SubFusion::FirstLeaves;
}

bool Figure::fusionsubfigs(Figure* a, Figure* b) {
  const SubFusion f = FuseSubfigs(a, b);
  // A similarity absorbing a special sub-figure reports no merge.
  if (f == SubFusion::SecondLeaves) Subs.RemoveFigure(b);
  return f == SubFusion::FirstLeaves;
}

void Figure::fusionnerinclusions() {
  std::int64_t i = 0;
  while (i <= Subs.count() - 2) {
    // Held for the pass: a merge may drop p from Subs.
    std::shared_ptr<Figure> p = Subs.ref(i);
    if (!p) break;
    std::int64_t j = Subs.count() - 1;
    bool pGone = false;
    while (j >= i + 1) {
      std::shared_ptr<Figure> s = Subs.ref(j);
      if (s) {
        if (fusionsubfigs(s.get(), p.get()))
          Subs.RemoveFigure(s.get());
        else if (fusionsubfigs(p.get(), s.get()))
          Subs.RemoveFigure(p.get());
      }
      if (Subs.GetPosition(p.get()) == -1) {
        pGone = true;
        break;
      }
      --j;
    }
    if (!pGone) ++i;
  }
}

void Figure::fusionnerautosimaff() {
  for (std::int64_t i = 0; i <= Subs.count() - 2; ++i) {
    Figure* p = Subs.item(i);
    if (!p) continue;
    for (std::int64_t j = Subs.count() - 1; j >= i + 1; --j) {
      Figure* s = Subs.item(j);
      if (!s || s->Auto != p->Auto) continue;
      if (p->Auto == DeformationKind::Similarity)
        concat1(p, s, 2);
      else if (p->Auto == DeformationKind::Affine)
        concat1(p, s, 3);
    }
  }
}

// The precedence matrix of a figure's sub-figures, its powers and column
// sums, and the merging of the sub-figures that lie on a precedence cycle.

namespace {

double Entry(const MatrixnD& m, std::int64_t i, std::int64_t j) { return m.At(i, j); }

// s is a duplicate (code 3) of t.
bool DuplicateOf(Shape* s, Shape* t) {
  return s && s->ConstructedBy && s->ConstructedBy->Oper == ConstructionCode::Duplicate &&
         s->ConstructedBy->Shape == t;
}

}  // namespace

void Figure::ListerPrecedences() {
  // Sub-figures filed anew: what drag steps kept of them no longer serves.
  drag::ForgetReadings();
  const std::int64_t n = Subs.count();
  if (n < 2) return;
  CreerMatricePrecedences(n);
  if (!Mat()->Null()) bouclesasupprimer();
  const std::int64_t m = Mat()->nc;
  MP().clear();
  MP().reserve(static_cast<std::size_t>(m));
  MP().push_back(*Mat());
  // Once a power is null (the longest precedence chain is shorter than m),
  // every later one is: they are kept as empty matrices, which read as 0
  // everywhere, so that a figure of many sub-figures costs neither m
  // products nor m full matrices.
  bool null = Mat()->Null();
  for (std::int64_t k = 1; k <= m - 1; ++k) {
    if (null) {
      MP().emplace_back(0);
      continue;
    }
    std::optional<MatrixnD> next = *Mat() * MP().back();
    if (!next) break;
    null = next->Null();
    MP().push_back(std::move(*next));
  }
  // The sums of an empty power are left empty: they read as 0.
  Sommes().assign(static_cast<std::size_t>(m), std::vector<double>());
  for (std::size_t k = 0; k < MP().size(); ++k)
    if (MP()[k].nc == m) Sommes()[k] = MP()[k].ColumnSums();
}

void Figure::CreerMatricePrecedences(std::int64_t n) {
  Mat() = MatrixnD(n);
  // Shapes found by id in one index while the pairs are asked.
  ReplayLookups lookups;
  // Positions beyond the sub-figures hold no sub-figure and no precedence.
  const std::int64_t last = std::min(n, Subs.count()) - 1;
  auto compare = [&](std::int64_t i, std::int64_t j) {
    Figure* a = Subs.item(i);
    Figure* b = Subs.item(j);
    if (!a || !b) return;
    if (a->precede(b)) Mat()->Set(i, j, 1.0);
    if (b->precede(a)) Mat()->Set(j, i, 1.0);
  };
  std::vector<std::pair<std::int64_t, std::int64_t>> pairs;
  if (PrecedenceCandidates(*this, last, pairs)) {
    for (const auto& [i, j] : pairs) compare(i, j);
    return;
  }
  for (std::int64_t i = 0; i <= last - 1; ++i)
    for (std::int64_t j = i + 1; j <= last; ++j) compare(i, j);
}

void Figure::bouclesasupprimer() {
  bool merged = true;
  while (merged) {
    merged = false;
    if (!Mat()) return;
    M1() = Mat();
    if (Mat()->Null()) return;
    // Without a cycle the powers run to the first null one and find none.
    if (const std::optional<std::int64_t> chain = Mat()->LongestChain(); chain && *chain + 1 <= Subs.count()) {
      M1() = MatrixnD(Mat()->nc);
      return;
    }
    for (std::int64_t k = 2; k <= Subs.count(); ++k) {
      std::optional<MatrixnD> power = *Mat() * *M1();
      if (!power) return;
      M1() = std::move(power);
      // No cycle: this power and all later ones are null.
      if (M1()->Null()) break;
      if (M1()->Trace() > 0 && SupprimerBoucles(k)) {
        // A merge rebuilt Mat: a new pass from the square.
        merged = true;
        break;
      }
    }
  }
}

bool Figure::SupprimerBoucles(std::int64_t k) {
  if (!Mat() || !M1() || k < 1) return false;
  std::vector<std::int64_t> candidates;
  for (std::int64_t j = 0; j <= Mat()->nc - 1; ++j)
    if (Entry(*M1(), j, j) > 0) candidates.push_back(j);
  if (candidates.empty()) return false;

  std::vector<std::int64_t> cycle{candidates[0]};
  for (std::int64_t step = 1; step <= k - 1; ++step) {
    const std::int64_t last = cycle.back();
    auto next = std::find_if(candidates.begin() + 1, candidates.end(),
                             [&](std::int64_t c) { return Entry(*Mat(), last, c) != 0; });
    // The walk ends at the end of the candidates: no cycle to merge here.
    if (next == candidates.end()) return false;
    cycle.push_back(*next);
  }

  // A lone shape and its lone duplicate stay apart.
  if (k == 2 && candidates.size() >= 2) {
    Figure* a = Subs.item(candidates[0]);
    Figure* b = Subs.item(candidates[1]);
    if (a && b && a->Shapes.count() == 1 && b->Shapes.count() == 1) {
      Shape* s = a->Shapes.item(0);
      Shape* t = b->Shapes.item(0);
      if (DuplicateOf(s, t) || DuplicateOf(t, s)) return false;
    }
  }

  FusionnerSubfigs(cycle);
  CreerMatricePrecedences(Subs.count());
  return true;
}

void Figure::FusionnerSubfigs(std::vector<std::int64_t>& list) {
  if (list.empty()) return;
  Figure* g = Subs.item(list[0]);
  if (!g) return;
  for (std::size_t i = 1; i < list.size(); ++i) {
    Figure* h = Subs.item(list[i]);
    if (!h || h == g) continue;
    g->Shapes.Concat(h->Shapes);
    g->Somm.Concat(h->Somm);
    g->PtsConsted().Concat(h->PtsConsted());
    g->PtsSur().Concat(h->PtsSur());
  }
  list.erase(list.begin());
  const std::int64_t top = Subs.count() - 1;
  for (std::int64_t x = top; x >= 0; --x) {
    if (std::find(list.begin(), list.end(), x) == list.end()) continue;
    Figure* h = Subs.item(x);
    if (h && h != g) Subs.RemoveFigure(h);
  }
  AdapterAutos(g);
}

// The order in which the sub-figures are re-solved at a drag step: first
// those that hold the dragged point, the deepest first, then the others,
// each after the sub-figures it depends on.
//
// The precedence data may not match Subs (it is rebuilt only when the
// callers ask): an entry outside the matrices reads as no precedence.

namespace {

double MatEntry(const Figure& f, std::int64_t i, std::int64_t j) {
  return f.Mat() ? f.Mat()->At(i, j) : 0;
}

double PowerEntry(const Figure& f, std::int64_t k, std::int64_t i, std::int64_t j) {
  if (k < 0 || k >= static_cast<std::int64_t>(f.MP().size())) return 0;
  return f.MP()[static_cast<std::size_t>(k)].At(i, j);
}

double SommesEntry(const Figure& f, std::int64_t k, std::int64_t l) {
  if (k < 0 || k >= static_cast<std::int64_t>(f.Sommes().size())) return 0;
  const auto& row = f.Sommes()[static_cast<std::size_t>(k)];
  if (l < 0 || l >= static_cast<std::int64_t>(row.size())) return 0;
  return row[static_cast<std::size_t>(l)];
}

bool InRang(const Figure& f, std::int64_t i) {
  return std::find(f.Rang().begin(), f.Rang().end(), i) != f.Rang().end();
}

// The number of steps of the longest chain of predecessors ending at i;
// n on a cycle or past one.
std::int64_t Depth(const Figure& f, std::int64_t i, std::int64_t n) {
  for (std::int64_t k = 0; k <= n - 1; ++k)
    if (SommesEntry(f, k, i) == 0) return k;
  return n;
}

bool HoldsPoint(Figure* s, Point* p) {
  return s && (s->Somm.GetPosition(p) != -1 || (s->PtsSur().count() != 0 && s->PtsSur().GetPosition(p) != -1));
}

// s holds p at the marked corner of one of its shapes: the apex of an
// isosceles triangle, the right angle of a right triangle.
bool HoldsAtCorner(Figure* s, Point* p) {
  if (!s || !p) return false;
  for (Shape* t : s->Shapes.Objects)
    if (drag::MarkedCorner(t, p)) return true;
  return false;
}

// A polygon of t has v as a vertex.
bool PolygonVertexOf(Figure* t, Point* v) {
  for (Shape* b : t->Shapes.Objects)
    if (b && b->IsKindOf(ShapeKind::Polygon) && b->GetIndexPoint(v) != -1) return true;
  return false;
}

// A shape of s has a marked corner at a vertex of a polygon of t, at no
// corner of t's own.
bool CornerOnPlainVertex(Figure* s, Figure* t) {
  if (!s || !t) return false;
  for (Shape* a : s->Shapes.Objects) {
    if (!a || !(a->IsTriangRectKind() || a->IsTriangIsoKind())) continue;
    for (Point* v : a->Points)
      if (drag::MarkedCorner(a, v) && PolygonVertexOf(t, v) && !HoldsAtCorner(t, v)) return true;
  }
  return false;
}

// A similarity sub-figure that holds the dragged point p and shares two
// vertices with a special or trapezoid one that does not hold it: the kinds
// alone put the special one first, which would hold both shared vertices
// and leave the dragged one no place.
bool MovesFirstByKinds(Figure* sa, Figure* si, Point* p) {
  if (!p || sa->Auto != DeformationKind::Similarity ||
      (si->Auto != DeformationKind::Special && si->Auto != DeformationKind::Trapezoid))
    return false;
  return HoldsPoint(sa, p) && !HoldsPoint(si, p) && sa->NbTrueSommCommuns(si) >= 2 && !si->PrecedesByPoints(sa);
}

// The predecessors of a, placed before it.  `open` holds the positions whose
// predecessors are being placed (a and the callers above it): on a cycle
// they are neither descended into again nor appended here, their own frame
// appends them, so each position is placed once and the descent ends.
// With the dragged point p, the sub-figures to place right after a are
// gathered in `after`.
void PlacePredecessors(Figure& f, std::int64_t a, std::vector<std::int64_t>& open, Point* p,
                       std::vector<std::int64_t>* after) {
  open.push_back(a);
  const std::int64_t m = f.Mat() ? f.Mat()->nc - 1 : -1;
  Figure* sa = f.Subs.item(a);
  // Rang names sub-figures only, whatever the size of the matrix.
  const std::int64_t top = std::min(m, f.Subs.count() - 1);
  for (std::int64_t i = 0; i <= top; ++i) {
    if (MatEntry(f, i, a) != 1 || InRang(f, i)) continue;
    if (std::find(open.begin(), open.end(), i) != open.end()) continue;
    Figure* si = f.Subs.item(i);
    // A similarity sub-figure holding two vertices of an affine one is
    // placed after it, by a later pass.
    if (sa && si && sa->Auto == DeformationKind::Affine && si->Auto == DeformationKind::Similarity &&
        sa->NbTrueSommCommuns(si) >= 2)
      continue;
    // A special one that the kinds alone put before a similarity holding
    // the dragged point is placed right after it: the similarity moves
    // first and the special one follows its two vertices.
    if (sa && si && after && MovesFirstByKinds(sa, si, p)) {
      after->push_back(i);
      continue;
    }
    std::int64_t s = 0;
    for (std::int64_t k = 1; k <= m; ++k) s = static_cast<std::int64_t>(s + PowerEntry(f, k, i, a));
    if (s == 0) PlacePredecessors(f, i, open, p, after);
    if (!InRang(f, i)) f.Rang().push_back(i);
  }
  open.pop_back();
}

}  // namespace

void Figure::listersubfigs(Point* p) {
  Rang().clear();
  if (Subs.count() == 1) {
    Rang().push_back(0);
    return;
  }
  std::int64_t w = 0;
  ChoixSubfig(p, w);
}

void Figure::ChoixSubfig(Point* p, std::int64_t& w) {
  const std::int64_t n = Subs.count() - 1;
  if (n < 0) return;
  const auto size = static_cast<std::size_t>(n + 1);
  // Each pass takes, among the sub-figures not yet in the order, the
  // deepest one, the last of equals.  Depths and holders do not change
  // while the order grows, so the candidates are sorted once and each pass
  // goes on from where the last one stopped: a figure of many sub-figures
  // is ordered at every drag step.  The work arrays are kept from one call
  // to the next; nothing below calls back into this function.
  static std::vector<std::int64_t> depth;
  static std::vector<char> holds;
  static std::vector<std::int64_t> byDepth;
  static std::vector<std::size_t> start;
  static std::vector<char> placed;
  depth.resize(size);
  holds.resize(size);
  byDepth.resize(size);
  start.assign(size + 2, 0);
  for (std::int64_t i = 0; i <= n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    depth[k] = Depth(*this, i, n);
    holds[k] = HoldsPoint(Subs.item(i), p) ? (HoldsAtCorner(Subs.item(i), p) ? 3 : 1) : 0;
    ++start[static_cast<std::size_t>(n - depth[k]) + 1];
  }
  // A holder with a marked corner at a plain vertex of another holder goes
  // before that one: its corner is placed first, the other follows it.
  for (std::int64_t i = 0; i <= n; ++i) {
    if (holds[static_cast<std::size_t>(i)] != 1) continue;
    for (std::int64_t j = 0; j <= n && holds[static_cast<std::size_t>(i)] == 1; ++j)
      if (j != i && holds[static_cast<std::size_t>(j)] != 0 && CornerOnPlainVertex(Subs.item(i), Subs.item(j)))
        holds[static_cast<std::size_t>(i)] = 2;
  }
  // Deepest first, higher positions first among equals: depths lie in
  // 0 .. n, so the candidates are placed by counting, depth by depth.
  for (std::size_t d = 1; d < start.size(); ++d) start[d] += start[d - 1];
  for (std::int64_t i = n; i >= 0; --i) byDepth[start[static_cast<std::size_t>(n - depth[static_cast<std::size_t>(i)])]++] = i;
  placed.assign(size, 0);
  LazyVector<std::int64_t>& rang = Rang();
  std::size_t marked = 0;
  auto markPlaced = [&] {
    for (; marked < rang.size(); ++marked)
      if (rang[marked] >= 0 && rang[marked] <= n) placed[static_cast<std::size_t>(rang[marked])] = 1;
  };

  // i after what is placed, unless placing its predecessors placed it.
  auto appendUnplaced = [&](std::int64_t i) {
    markPlaced();
    if (!placed[static_cast<std::size_t>(i)]) {
      rang.push_back(i);
      markPlaced();
    }
  };

  // The holders that keep p at a marked corner come first, then those with
  // a corner at a plain vertex of another holder: a corner is put where its
  // shape allows, and the shapes where it is a plain vertex follow it
  // there.
  std::int64_t cur = -1;
  for (int stage = 0; stage <= 3; ++stage) {
    std::int64_t last = -2;
    std::size_t next = 0;
    while (cur != last && cur != n) {
      last = cur;
      w = 0;
      markPlaced();
      while (next < size) {
        const auto k = static_cast<std::size_t>(byDepth[next]);
        if (!placed[k] && (stage == 3 || holds[k] >= 3 - stage)) break;
        ++next;
      }
      if (next < size) {
        const std::int64_t chosen = byDepth[next];
        w = depth[static_cast<std::size_t>(chosen)];
        std::vector<std::int64_t> after;
        if (w != 0) {
          // The holders of p place their predecessors knowing p.
          std::vector<std::int64_t> open;
          PlacePredecessors(*this, chosen, open, stage < 3 ? p : nullptr, &after);
        }
        appendUnplaced(chosen);
        for (const std::int64_t d : after) {
          if (placed[static_cast<std::size_t>(d)]) continue;
          InsertPreceding(d);
          appendUnplaced(d);
        }
      }
      cur = static_cast<std::int64_t>(rang.size()) - 1;
    }
    if (cur == n) return;
  }
}

void Figure::InsertPreceding(std::int64_t a) {
  std::vector<std::int64_t> open;
  PlacePredecessors(*this, a, open, nullptr, nullptr);
}

bool Figure::PlaceEarlier(std::int64_t k, std::vector<std::int64_t>& order, std::int64_t before) {
  const auto at = std::find(order.begin(), order.end(), k);
  Figure* fk = Subs.item(k);
  if (at == order.end() || !fk) return false;
  // What k depends on, through any chain of precedences that its points,
  // shapes or lines make (the kinds alone only choose an order).
  const std::int64_t n = std::min<std::int64_t>(Subs.count(), Mat() ? Mat()->nc : 0);
  std::vector<char> needed(static_cast<std::size_t>(std::max<std::int64_t>(n, 0)), 0);
  const auto makes = [](Figure* a, Figure* b) {
    if (const std::optional<bool> first = a->PrecedesByLines(b)) return *first;
    DeformationKind::kindsOrderAside = true;
    const bool tied = a->PrecedesByPoints(b) || a->PrecedesByShapes(b);
    DeformationKind::kindsOrderAside = false;
    return tied;
  };
  std::vector<std::int64_t> open{k};
  while (!open.empty()) {
    const std::int64_t j = open.back();
    open.pop_back();
    for (std::int64_t i = 0; i < n; ++i)
      if (!needed[static_cast<std::size_t>(i)] && i != k && MatEntry(*this, i, j) == 1 && Subs.item(i) &&
          Subs.item(j) && makes(Subs.item(i), Subs.item(j))) {
        needed[static_cast<std::size_t>(i)] = 1;
        open.push_back(i);
      }
  }
  const auto depends = [&](std::int64_t i) { return i >= 0 && i < n && needed[static_cast<std::size_t>(i)]; };
  auto to = order.begin();
  for (auto q = order.begin(); q != at; ++q)
    if (depends(*q)) to = q + 1;
  for (; to != at; ++to) {
    Figure* g = Subs.item(*to);
    if (g && !depends(*to) && (before == -1 ? fk->NbSommCommuns(g) > 0 : *to == before)) break;
  }
  if (to == at) return false;
  std::rotate(to, at, at + 1);
  return true;
}

std::int64_t Figure::GetRang(std::int64_t a) {
  for (std::size_t k = 0; k < Rang().size(); ++k)
    if (Rang()[k] == a) return static_cast<std::int64_t>(k);
  return -1;
}

bool Figure::OKToInsert(std::int64_t a) {
  bool result = true;
  const std::int64_t nc = Mat() ? Mat()->nc : 0;
  for (std::int64_t i = 0; i <= nc - 1; ++i)
    if (MatEntry(*this, i, a) == 1) result = result && InRang(*this, i);
  return result;
}

bool Figure::HasCommonPointWithPreceding(std::int64_t n) {
  Figure* parent = Supfig;
  if (!parent) return false;
  // Positions past the parent's order are not compared.
  const std::int64_t last = std::min<std::int64_t>(n, static_cast<std::int64_t>(parent->Rang().size()) - 1);
  for (std::int64_t k = 0; k <= last; ++k) {
    Figure* f = parent->Subs.item(parent->Rang()[static_cast<std::size_t>(k)]);
    if (!f) continue;
    if (NbPtsCommuns(f) > 0) return true;
    for (std::int64_t i = 0; i <= f->PtsSur().count() - 1; ++i)
      if (Somm.GetPosition(f->PtsSur().item(i)) != -1) return true;
    for (std::int64_t i = 0; i <= PtsSur().count() - 1; ++i) {
      Point* q = PtsSur().item(i);
      if (f->Somm.GetPosition(q) != -1 || f->PtsSur().GetPosition(q) != -1) return true;
    }
  }
  return false;
}

// Regrouping a figure after deletions: what is left is split into connected
// groups, one new figure each, filed in the document with new identifiers.

void Figure::restructurer() {
  drag::ForgetReadings();
  // This figure may leave every list below while it runs.
  const std::shared_ptr<Figure> keep = Shared();
  WindContent* doc = Globals::CurrentContent;
  // The new figures live in the document's figure list: without one there
  // is nowhere to file them.
  if (!doc) return;

  // 1. Empty sub-figures go.
  for (std::int64_t i = Subs.count() - 1; i >= 0; --i)
    if (Figure* s = Subs.item(i); s && s->isempty()) Subs.RemoveFigure(s);

  // 2. Vertices left without shapes: kept as free points when something
  // hangs on them, dropped otherwise.
  for (std::int64_t i = Somm.count() - 1; i >= 0; --i) {
    Point* p = Somm.item(i);
    if (!p || !p->parents.empty()) continue;
    const bool survives = (p->tsfi() && p->tsfi()->count() > 0) || !p->ConstructedShapes.empty() ||
                          (p->ConstructedBy && p->ConstructedBy->Oper == ConstructionCode::Image);
    if (survives) {
      Shapes.addShape(p);
      doc->Addshape(p);
    } else {
      Somm.RemoveObject(p);
      // The point must not name this figure, which may go with the
      // regrouping.
      if (p->Fig == this) p->Fig = nullptr;
    }
  }

  // 3. Nothing left.
  if (Shapes.count() == 0) return;

  // 4. Groups of linked shapes.
  FigsList newfigs;
  if (Shapes.count() == 1) {
    newfigs.AddObject(this);
  } else {
    for (std::int64_t i = 0; i <= Shapes.count() - 1; ++i) {
      Shape* s = Shapes.item(i);
      if (!s) continue;
      bool placed = false;
      for (std::int64_t k = 0; k <= newfigs.count() - 1 && !placed; ++k)
        placed = newfigs.item(k)->Shapes.GetPosition(s) != -1;
      if (placed) continue;
      std::shared_ptr<Figure> n = Constructor(s);
      FigsList group;
      group.AddObject(n.get());
      for (std::int64_t k = newfigs.count() - 1; k >= 0; --k) {
        Figure* g = newfigs.item(k);
        if (g && s->mustbeinfigure(g)) {
          group.AddObject(g);
          newfigs.RemoveFigure(g);
        }
      }
      std::shared_ptr<Figure> m = group.Concat();
      if (!m) continue;
      m->ListerPrecedences();
      newfigs.AddObject(m.get());
    }
  }

  // 5. The transformations' links to this figure move to the new figures.
  {
    for (std::int64_t t = 0; t <= doc->TheTransfos.count() - 1; ++t) {
      Transformation* T = doc->TheTransfos.item(t);
      if (!T) continue;
      bool changed = false;
      const std::vector<FigureRef> images(T->constructedfigs.Objects.begin(), T->constructedfigs.Objects.end());
      for (const FigureRef& h : images) {
        if (!h) continue;
        for (std::int64_t r = static_cast<std::int64_t>(h->Constructioninfos().size()) - 1; r >= 0; --r) {
          const FigConstructioninfo& info = h->Constructioninfos()[static_cast<std::size_t>(r)];
          if (info.tsf == T && info.Source() == this) {
            h->Constructioninfos().erase(h->Constructioninfos().begin() + r);
            changed = true;
          }
        }
        if (h.get() == this) {
          T->constructedfigs.RemoveFigure(this);
          changed = true;
        }
      }
      if (!changed) continue;
      for (std::size_t c = 0; c < T->Constructedshapes.size(); ++c) {
        Shape* image = T->Constructedshapes[c];
        Shape* source = image && image->ConstructedBy ? image->ConstructedBy->Shape : nullptr;
        if (!source || !image->Fig || !source->Fig) continue;
        if (newfigs.GetPosition(source->Fig) == -1 && newfigs.GetPosition(image->Fig) == -1) continue;
        image->Fig->SetConstructedBy(source->Fig, T);
        T->constructedfigs.AddObject(image->Fig);
      }
    }
  }

  // 6. Filing, each under a new identifier.
  for (std::int64_t i = 0; i <= newfigs.count() - 1; ++i) {
    Figure* f = newfigs.item(i);
    if (!f) continue;
    f->idfig = -1;
    doc->TheFigs.AddObject(f);
  }
}
