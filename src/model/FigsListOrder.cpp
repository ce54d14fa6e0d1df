// The update order of a figure list: its precedence matrix, the search for
// a precedence cycle (whose figures are merged) and the order itself.
//
// Mat, M1 and Index are indexed by list position and describe the list as
// it was ordered; every entry is read only when both the matrix and the
// list have it.
#include <algorithm>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/FigsList.h"
#include "model/Figure.h"
#include "model/Point.h"

namespace {

double Entry(const std::optional<MatrixnD>& m, std::int64_t i, std::int64_t j) {
  if (!m || i < 0 || j < 0) return 0;
  const auto ii = static_cast<std::size_t>(i);
  const auto jj = static_cast<std::size_t>(j);
  if (ii >= m->Col.size() || jj >= m->Col[ii].size()) return 0;
  return m->Col[ii][jj];
}

}  // namespace

bool FigsList::Ordonner() {
  // Each merge replaces two figures or more by one, so this ends.
  for (;;) {
    Index.clear();
    const std::int64_t n = count();
    if (n < 2) {
      Index.push_back(0);
      return true;
    }
    CreerMatricePrecedences(n);
    if (Mat->Null()) {
      CreerIndex();
      return true;
    }
    std::int64_t k = 0;
    if (!bouclesasupprimer(k)) {
      CreerIndex();
      return true;
    }
    fusionner();
    // A merge that changed nothing would order the same list again.
    if (count() >= n) {
      CreerIndex();
      return true;
    }
  }
}

void FigsList::CreerMatricePrecedences(std::int64_t n) {
  n = std::clamp<std::int64_t>(n, 0, count());
  Mat = MatrixnD(n);
  auto& c = Mat->Col;
  for (std::int64_t i = 0; i <= n - 2; ++i)
    for (std::int64_t j = i + 1; j <= n - 1; ++j) {
      Figure* a = item(i);
      Figure* b = item(j);
      if (!a || !b) continue;
      if (a->precede(b)) c[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = 1;
      if (b->precede(a)) c[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] = 1;
    }
  // One closure pass, not repeated.
  for (std::int64_t j = 0; j < n; ++j)
    for (std::int64_t k = 0; k < n; ++k) {
      if (k == j) continue;
      for (std::int64_t l = 0; l < n; ++l) {
        if (l == j || l == k) continue;
        auto& row = c[static_cast<std::size_t>(j)];
        if (row[static_cast<std::size_t>(k)] == 1 && c[static_cast<std::size_t>(k)][static_cast<std::size_t>(l)] == 1)
          row[static_cast<std::size_t>(l)] = 1;
      }
    }
}

bool FigsList::bouclesasupprimer(std::int64_t& k) {
  k = 1;
  if (!Mat) {
    M1.reset();
    return false;
  }
  M1 = Mat;
  while (M1->Trace() == 0 && !M1->Null() && k < Mat->nc) {
    std::optional<MatrixnD> next = *Mat * *M1;
    if (!next) break;
    M1 = std::move(next);
    ++k;
  }
  return M1->Trace() > 0;
}

Point* FigsList::DraggedPoint() {
  WindContent* doc = Globals::CurrentContent;
  if (!doc || !Operations().PointMobile) return nullptr;
  Operation* op = doc->ForHisto() ? doc->CurrentOperation : doc->curoper;
  Point* p = op ? Operations().PointMobile(op) : nullptr;
  if (p && p->Guide) p = p->Guide;
  return p;
}

void FigsList::CreerIndex() {
  Index.clear();
  if (count() == 1) {
    Index.push_back(0);
    return;
  }
  // The dragged point's figure first; without a point drag, or when that
  // figure is not in the list, the order starts from the precedences alone.
  Point* p = DraggedPoint();
  const std::int64_t first = p ? GetPosition(p->Fig) : -1;
  if (first != -1) Index.push_back(first);
  for (std::int64_t j = 0; j < count(); ++j) InsertByPrecedence(j);
}

void FigsList::InsererIndex(std::int64_t j) {
  if (j < 0 || j >= count()) return;
  InsertByPrecedence(j);
}

void FigsList::InsertByPrecedence(std::int64_t j) {
  if (std::find(Index.begin(), Index.end(), j) != Index.end()) return;
  std::size_t i = 0;
  while (i < Index.size() && Entry(Mat, j, Index[i]) == 0) ++i;
  Index.insert(Index.begin() + static_cast<std::ptrdiff_t>(i), j);
}
