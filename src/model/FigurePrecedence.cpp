// The precedence matrix of a figure's sub-figures, its powers and column
// sums, and the merging of the sub-figures that lie on a precedence cycle.
#include <algorithm>
#include <vector>

#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/Shape.h"

namespace {

// Reads zero outside the matrix or past the end of a short row, so a stale position counts as no
// precedence.
double Entry(const MatrixnD& m, std::int64_t i, std::int64_t j) {
  if (i < 0 || j < 0 || i >= m.nc || j >= m.nc) return 0;
  const auto& row = m.Col[static_cast<std::size_t>(i)];
  return static_cast<std::size_t>(j) < row.size() ? row[static_cast<std::size_t>(j)] : 0;
}

// s is a duplicate (code 3) of t.
bool DuplicateOf(Shape* s, Shape* t) {
  return s && s->ConstructedBy && s->ConstructedBy->Oper == 3 && s->ConstructedBy->Shape == t;
}

}  // namespace

// With fewer than two sub-figures it returns early and leaves Mat, MP and Sommes as they were.
void Figure::ListerPrecedences() {
  const std::int64_t n = Subs.count();
  if (n < 2) return;
  CreerMatricePrecedences(n);
  if (!Mat->Null()) bouclesasupprimer();
  // Read after the merging, which may have left fewer positions than n.
  const std::int64_t m = Mat->nc;
  MP.clear();
  MP.push_back(*Mat);
  // MP[k] is Mat to the power k + 1: its entry (i, j) counts the chains of k + 1 steps from i to
  // j.
  for (std::int64_t k = 1; k <= m - 1; ++k) {
    std::optional<MatrixnD> next = *Mat * MP.back();
    if (!next) break;
    MP.push_back(std::move(*next));
  }
  // Sommes[k][l] counts the chains of k + 1 steps ending at l. For 0 before 1 before 2, the rows
  // are 0 1 1, then 0 0 1, then zeros, so position 2 has depth 2. Rows of powers that could not be
  // computed stay zero.
  Sommes.assign(static_cast<std::size_t>(m), std::vector<double>(static_cast<std::size_t>(m), 0.0));
  for (std::size_t k = 0; k < MP.size(); ++k)
    for (std::int64_t l = 0; l <= m - 1; ++l)
      Sommes[k][static_cast<std::size_t>(l)] = MP[k].SommCol(l);
}

void Figure::CreerMatricePrecedences(std::int64_t n) {
  Mat = MatrixnD(n);
  // Positions beyond the sub-figures hold no sub-figure and no precedence.
  const std::int64_t last = std::min(n, Subs.count()) - 1;
  for (std::int64_t i = 0; i <= last - 1; ++i) {
    for (std::int64_t j = i + 1; j <= last; ++j) {
      Figure* a = Subs.item(i);
      Figure* b = Subs.item(j);
      if (!a || !b) continue;
      // Row precedes column. Both tests may hold, which makes a cycle of two steps.
      if (a->precede(b)) Mat->Col[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = 1.0;
      if (b->precede(a)) Mat->Col[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] = 1.0;
    }
  }
}

// A positive trace of the k-th power means that some chain of k steps returns to its start. Powers
// are tried upwards from the square, so short cycles merge first; the diagonal of Mat is never
// set, so k = 1 has nothing to find.
void Figure::bouclesasupprimer() {
  bool merged = true;
  while (merged) {
    merged = false;
    if (!Mat) return;
    M1 = Mat;
    if (Mat->Null()) return;
    for (std::int64_t k = 2; k <= Subs.count(); ++k) {
      std::optional<MatrixnD> power = *Mat * *M1;
      if (!power) return;
      M1 = std::move(power);
      if (M1->Trace() > 0 && SupprimerBoucles(k)) {
        // A merge rebuilt Mat: a new pass from the square.
        merged = true;
        break;
      }
    }
  }
}

// Expects M1 to be the k-th power of the current Mat. True means that Subs was merged and Mat
// rebuilt, so M1 is out of date.
bool Figure::SupprimerBoucles(std::int64_t k) {
  if (!Mat || !M1 || k < 1) return false;
  std::vector<std::int64_t> candidates;
  for (std::int64_t j = 0; j <= Mat->nc - 1; ++j)
    if (Entry(*M1, j, j) > 0) candidates.push_back(j);
  if (candidates.empty()) return false;

  std::vector<std::int64_t> cycle{candidates[0]};
  for (std::int64_t step = 1; step <= k - 1; ++step) {
    const std::int64_t last = cycle.back();
    // The search skips the first candidate, so the walk cannot come back to its start early.
    auto next = std::find_if(candidates.begin() + 1, candidates.end(),
                             [&](std::int64_t c) { return Entry(*Mat, last, c) != 0; });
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
  // The merge shifts positions in Subs, so the old matrix no longer matches them.
  CreerMatricePrecedences(Subs.count());
  return true;
}

// The sub-figure at list[0] absorbs the others; the caller's list loses that first entry.
void Figure::FusionnerSubfigs(std::vector<std::int64_t>& list) {
  if (list.empty()) return;
  Figure* g = Subs.item(list[0]);
  if (!g) return;
  for (std::size_t i = 1; i < list.size(); ++i) {
    Figure* h = Subs.item(list[i]);
    if (!h || h == g) continue;
    g->Shapes.Concat(h->Shapes);
    g->Somm.Concat(h->Somm);
    g->PtsConsted.Concat(h->PtsConsted);
    g->PtsSur.Concat(h->PtsSur);
  }
  list.erase(list.begin());
  const std::int64_t top = Subs.count() - 1;
  // From the highest position down, so that a removal does not shift those still to come: for 1
  // and 3, 3 goes first.
  for (std::int64_t x = top; x >= 0; --x) {
    if (std::find(list.begin(), list.end(), x) == list.end()) continue;
    Figure* h = Subs.item(x);
    if (h && h != g) Subs.RemoveFigure(h);
  }
  AdapterAutos(g);
}
