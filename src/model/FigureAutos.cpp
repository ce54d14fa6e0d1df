// The deformation kind of a sub-figure, from the kinds of its shapes.
#include <algorithm>
#include <vector>

#include "model/Figure.h"
#include "model/Shape.h"

namespace {

// A free triangle counts as affine whatever its own kind.
std::int64_t CountedKind(Shape* s) {
  if (s->IsKindOf(ShapeKind::Polyqcq) && s->npts == 3) return 2;
  return s->Auto;
}

// The classes the special (3) and trapezoid (5) updates work on: they take
// the sub-figure's first shape as one of them.
bool CarriesKind(Shape* s, std::int64_t kind) {
  if (kind == 5) return s->IsKindOf(ShapeKind::Trap);
  if (kind == 3)
    return s->IsKindOf(ShapeKind::TriangIso) || s->IsKindOf(ShapeKind::TriangRect) ||
           s->IsKindOf(ShapeKind::Rect) || s->IsKindOf(ShapeKind::Losange) ||
           s->IsKindOf(ShapeKind::Arc) || s->IsKindOf(ShapeKind::DSect);
  return true;
}

void PutFirst(ObjectsList& shapes, std::size_t at) {
  auto& v = shapes.Objects;
  if (at >= v.size()) return;
  std::rotate(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(at),
              v.begin() + static_cast<std::ptrdiff_t>(at) + 1);
}

// A special or trapezoid sub-figure must start with a shape that carries its
// kind: the first such shape is put first; without one the sub-figure is
// updated by the general rule.
void EnsureCarrierFirst(Figure& f, const std::vector<std::int64_t>& counted) {
  if (f.Auto != 3 && f.Auto != 5) return;
  const std::size_t n = std::min(counted.size(), f.Shapes.Objects.size());
  if (n > 0 && counted[0] == f.Auto && CarriesKind(f.Shapes.Objects[0], f.Auto)) return;
  for (std::size_t i = 0; i < n; ++i) {
    Shape* s = f.Shapes.Objects[i];
    if (s && counted[i] == f.Auto && CarriesKind(s, f.Auto)) {
      PutFirst(f.Shapes, i);
      return;
    }
  }
  f.Auto = 4;
}

std::int64_t Decide(Figure& f, const std::vector<std::int64_t>& counted, std::int64_t previous) {
  const std::size_t n = counted.size();
  const std::vector<Shape*>& shapes = f.Shapes.Objects;
  // 1. One shape: its own kind.
  if (n == 1) return shapes[0]->Auto;
  // 2. One kind for all.
  for (std::int64_t k = 0; k <= 6; ++k) {
    if (std::all_of(counted.begin(), counted.end(), [k](std::int64_t c) { return c == k; }))
      return (k == 3 || k == 5) ? previous : k;
  }
  auto allIn = [&](std::int64_t a, std::int64_t b) {
    return std::all_of(counted.begin(), counted.end(), [&](std::int64_t c) { return c == a || c == b; });
  };
  // 3. Similarities and affinities: affine when the similar shapes are only
  // lines and free circles.
  if (allIn(1, 2)) {
    for (std::size_t i = 0; i < n; ++i)
      if (counted[i] == 1 && !shapes[i]->IsKindOf(ShapeKind::Bipoint) &&
          !shapes[i]->IsKindOf(ShapeKind::FreeCircle))
        return 1;
    return 2;
  }
  // 4. Similarities and parallels or perpendiculars.
  if (allIn(1, 6)) return 6;
  // 5. Lines around shapes of one kind: that kind, its first shape first.
  // Lines alone of mixed kinds have no shape of the kind at hand; the walk
  // then goes on, and step 6 decides.
  for (std::int64_t k = 2; k <= 6; ++k) {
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
    if (c != 0 && (!found || c < m)) {
      m = c;
      found = true;
    }
  if (!found || m == 4) return previous;
  return m;
}

}  // namespace

void Figure::AdapterAutos(Figure* f) {
  if (!f) return;
  std::vector<std::int64_t> counted;
  counted.reserve(f->Shapes.Objects.size());
  for (Shape* s : f->Shapes.Objects) counted.push_back(s ? CountedKind(s) : -1);
  // A list that holds no object where a shape is expected keeps its kind.
  if (std::find(f->Shapes.Objects.begin(), f->Shapes.Objects.end(), nullptr) != f->Shapes.Objects.end())
    return;
  f->Auto = Decide(*f, counted, f->Auto);
  // Step 5 may have reordered the shapes: count again in the new order.
  counted.clear();
  for (Shape* s : f->Shapes.Objects) counted.push_back(CountedKind(s));
  EnsureCarrierFirst(*f, counted);
}
