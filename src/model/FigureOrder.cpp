// The order in which the sub-figures are re-solved at a drag step: first
// those that hold the dragged point, the deepest first, then the others,
// each after the sub-figures it depends on.
//
// The precedence data may not match Subs (it is rebuilt only when the
// callers ask): an entry outside the matrices reads as no precedence.
#include <algorithm>
#include <vector>

#include "model/Figure.h"
#include "model/Point.h"

namespace {

double MatEntry(const Figure& f, std::int64_t i, std::int64_t j) {
  if (!f.Mat) return 0;
  const MatrixnD& m = *f.Mat;
  if (i < 0 || j < 0 || i >= m.nc || j >= m.nc) return 0;
  return m.Col[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
}

double PowerEntry(const Figure& f, std::int64_t k, std::int64_t i, std::int64_t j) {
  if (k < 0 || k >= static_cast<std::int64_t>(f.MP.size())) return 0;
  const MatrixnD& m = f.MP[static_cast<std::size_t>(k)];
  if (i < 0 || j < 0 || i >= m.nc || j >= m.nc) return 0;
  return m.Col[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
}

double SommesEntry(const Figure& f, std::int64_t k, std::int64_t l) {
  if (k < 0 || k >= static_cast<std::int64_t>(f.Sommes.size())) return 0;
  const auto& row = f.Sommes[static_cast<std::size_t>(k)];
  if (l < 0 || l >= static_cast<std::int64_t>(row.size())) return 0;
  return row[static_cast<std::size_t>(l)];
}

bool InRang(const Figure& f, std::int64_t i) {
  return std::find(f.Rang.begin(), f.Rang.end(), i) != f.Rang.end();
}

// The number of steps of the longest chain of predecessors ending at i;
// n on a cycle or past one.
std::int64_t Depth(const Figure& f, std::int64_t i, std::int64_t n) {
  for (std::int64_t k = 0; k <= n - 1; ++k)
    if (SommesEntry(f, k, i) == 0) return k;
  return n;
}

bool HoldsPoint(Figure* s, Point* p) {
  return s && (s->Somm.GetPosition(p) != -1 || s->PtsSur.GetPosition(p) != -1);
}

// The predecessors of a, placed before it.  `open` holds the positions whose
// predecessors are being placed (a and the callers above it): on a cycle
// they are neither descended into again nor appended here, their own frame
// appends them, so each position is placed once and the descent ends.
void PlacePredecessors(Figure& f, std::int64_t a, std::vector<std::int64_t>& open) {
  open.push_back(a);
  const std::int64_t m = f.Mat ? f.Mat->nc - 1 : -1;
  Figure* sa = f.Subs.item(a);
  // Rang names sub-figures only, whatever the size of the matrix.
  const std::int64_t top = std::min(m, f.Subs.count() - 1);
  for (std::int64_t i = 0; i <= top; ++i) {
    if (InRang(f, i) || MatEntry(f, i, a) != 1) continue;
    if (std::find(open.begin(), open.end(), i) != open.end()) continue;
    Figure* si = f.Subs.item(i);
    // A similarity sub-figure holding two vertices of an affine one is
    // placed after it, by a later pass.
    if (sa && si && sa->Auto == 2 && si->Auto == 1 && sa->NbTrueSommCommuns(si) >= 2) continue;
    std::int64_t s = 0;
    for (std::int64_t k = 1; k <= m; ++k) s = static_cast<std::int64_t>(s + PowerEntry(f, k, i, a));
    if (s == 0) PlacePredecessors(f, i, open);
    if (!InRang(f, i)) f.Rang.push_back(i);
  }
  open.pop_back();
}

}  // namespace

void Figure::listersubfigs(Point* p) {
  Rang.clear();
  if (Subs.count() == 1) {
    Rang.push_back(0);
    return;
  }
  std::int64_t w = 0;
  ChoixSubfig(p, w);
}

void Figure::ChoixSubfig(Point* p, std::int64_t& w) {
  const std::int64_t n = Subs.count() - 1;
  std::int64_t cur = -1;
  for (int stage = 1; stage <= 2; ++stage) {
    std::int64_t last = -2;
    while (cur != last && cur != n) {
      last = cur;
      w = 0;
      std::int64_t chosen = -1;
      for (std::int64_t i = 0; i <= n; ++i) {
        if (GetRang(i) != -1) continue;
        if (stage == 1 && !HoldsPoint(Subs.item(i), p)) continue;
        const std::int64_t d = Depth(*this, i, n);
        if (w <= d) {
          w = d;
          chosen = i;
        }
      }
      if (chosen != -1) {
        if (w != 0) InsertPreceding(chosen);
        if (GetRang(chosen) == -1) Rang.push_back(chosen);
      }
      cur = static_cast<std::int64_t>(Rang.size()) - 1;
    }
    if (cur == n) return;
  }
}

void Figure::InsertPreceding(std::int64_t a) {
  std::vector<std::int64_t> open;
  PlacePredecessors(*this, a, open);
}

std::int64_t Figure::GetRang(std::int64_t a) {
  for (std::size_t k = 0; k < Rang.size(); ++k)
    if (Rang[k] == a) return static_cast<std::int64_t>(k);
  return -1;
}

bool Figure::OKToInsert(std::int64_t a) {
  bool result = true;
  const std::int64_t nc = Mat ? Mat->nc : 0;
  for (std::int64_t i = 0; i <= nc - 1; ++i)
    if (MatEntry(*this, i, a) == 1) result = result && InRang(*this, i);
  return result;
}

bool Figure::HasCommonPointWithPreceding(std::int64_t n) {
  Figure* parent = Supfig;
  if (!parent) return false;
  // Positions past the parent's order are not compared.
  const std::int64_t last = std::min<std::int64_t>(n, static_cast<std::int64_t>(parent->Rang.size()) - 1);
  for (std::int64_t k = 0; k <= last; ++k) {
    Figure* f = parent->Subs.item(parent->Rang[static_cast<std::size_t>(k)]);
    if (!f) continue;
    if (NbPtsCommuns(f) > 0) return true;
    for (std::int64_t i = 0; i <= f->PtsSur.count() - 1; ++i)
      if (Somm.GetPosition(f->PtsSur.item(i)) != -1) return true;
    for (std::int64_t i = 0; i <= PtsSur.count() - 1; ++i) {
      Point* q = PtsSur.item(i);
      if (f->Somm.GetPosition(q) != -1 || f->PtsSur.GetPosition(q) != -1) return true;
    }
  }
  return false;
}
