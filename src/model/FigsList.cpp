// The figure list: identifiers, adding, lookup, removal, its text form, the
// drag step's update and the calls passed on to every figure; moving whole
// figures and the image figures that follow them; the update order.
#include "model/DragReadings.h"
#include "model/FigsList.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <unordered_map>

#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "macros/Macro.h"
#include "model/Figure.h"
#include "model/FigurePrecedences.h"
#include "model/LabList.h"
#include "model/MacConstructionInfo.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/StepPromises.h"
#include "model/TransfosList.h"
#include "operations/Operation.h"
#include "platform/NumberText.h"
#include "platform/Platform.h"
#include "render/Etiq.h"
#include "transform/Transformation.h"

FigureRef FigsList::Held(const FigureRef& e) const {
  if (!watches_) return e.owns() ? e : FigureRef(e.lock());
  return FigureRef::Watching(e.lock());
}

void FigsList::AddObject(const FigureRef& e) {
  if (!e || GetPosition(e.get()) != -1) return;
  Objects.push_back(Held(e));
}

void FigsList::concat(const FigureRef& e) {
  if (GetPosition(e.get()) == -1) Objects.push_back(Held(e));
}

void FigsList::AddObject(Figure* f) {
  if (!f || GetPosition(f) != -1) return;
  // Every figure is made shared; only one that is being dropped has no
  // shared reference left, and no list takes it.
  std::shared_ptr<Figure> ref = f->Shared();
  if (!ref) return;
  // Held as Held holds it, without the copies.
  Objects.push_back(watches_ ? FigureRef::Watching(ref) : FigureRef(std::move(ref)));
  if (!Globals::CurrentContent || &Globals::CurrentContent->TheFigs != this || f->idfig != -1) return;
  f->idfig = NewIdFig();
  for (std::int64_t i = 0; i <= f->Subs.count() - 1; ++i) {
    Figure* s = f->Subs.item(i);
    if (s && s->Supfig != f) {
      const std::string text =
          Dictionnaires::Dico ? Dictionnaires::Dico->value("InconsistFigs") : std::string("InconsistFigs");
      Platform::Current().MsgBox(text);
    }
  }
}

Figure* FigsList::GetFigure(std::int64_t id) const {
  for (std::int64_t i = 0; i < count(); ++i) {
    Figure* f = item(i);
    if (f && f->idfig == id) return f;
  }
  return nullptr;
}

void FigsList::RemoveFigure(Figure* f) {
  const std::int64_t p = GetPosition(f);
  if (p == -1) return;
  // The document's list loses its oldest figures first as a figure grows
  // over them: an owning list's elements read the same while held.
  if (p == 0 && !watches_)
    Objects.erase_front_held();
  else
    Objects.erase(Objects.begin() + p);
}

void FigsList::RemoveFigures(const FigsList& l) {
  // A few figures go one by one, from l's end, so that l may be this very
  // list.
  constexpr std::int64_t kOneByOne = 8;
  if (l.count() < kOneByOne) {
    for (std::int64_t k = l.count() - 1; k >= 0; --k) RemoveFigure(l.item(k));
    return;
  }
  // Many go in one pass, as many times each as l names it: each removal
  // takes the first place left holding that figure.
  std::unordered_map<const Figure*, std::int64_t> gone;
  for (std::int64_t k = 0; k < l.count(); ++k) ++gone[l.item(k)];
  Items kept;
  kept.reserve(Objects.size());
  for (const FigureRef& f : Objects) {
    auto it = gone.find(f.get());
    if (it != gone.end() && it->second > 0)
      --it->second;
    else
      kept.push_back(f);
  }
  Objects = std::move(kept);
}

void FigsList::appendlist(const FigsList& l) {
  for (std::int64_t i = 0; i < l.count(); ++i) AddObject(l.item(i));
}

std::string FigsList::getString() const {
  std::string s = "FigsList{";
  for (std::int64_t i = 0; i < count(); ++i)
    if (Figure* f = item(i)) s += "Figure " + Str(f->idfig) + ",";
  return s + "}";
}

namespace {

// One walk of a step: the dragged point put at np, then each figure in
// the list's order.
bool Walk(FigsList& figs, Point* p, const BasicPoint& np, bool supports) {
  drag::BeginWalk();
  p->updatefirstpoint(np);
  bool result = true;
  std::size_t followed = 0;
  for (std::int64_t i = 0; i < figs.count(); ++i) {
    // The order comes from the last ordering: a position it lacks, or one
    // the list no longer has, updates nothing.
    if (i >= static_cast<std::int64_t>(figs.Index().size())) break;
    Figure* f = figs.item(figs.Index()[static_cast<std::size_t>(i)]);
    if (!f) continue;
    const bool ok = f->update1(p);
    result = ok && result;
    if (supports && StepPromises::Noted().size() > followed) Transformation::FollowMovedSupports(followed);
  }
  return result;
}

}  // namespace

bool FigsList::Update(Point* p, const BasicPoint& np) {
  if (!p) return false;
  ReplayStep step;
  // The step stands only when everything it moved keeps its promises.
  StepPromises promises;
  // The macro replays of the step find the shapes in one index: the
  // updates move shapes, they add and remove none.
  ReplayLookups lookups;
  // The supports moved by each figure give their images the new map
  // before the next figure reads them; a document without
  // transformations has none to give.
  const WindContent* doc = Globals::CurrentContent;
  const bool supports = doc && doc->TheTransfos.count() > 0;
  const auto walk = [this, p, &np, supports] { return Walk(*this, p, np, supports); };
  // (The snapshot in hand stays: a save now would drop which points did
  // not exist.)
  const auto fromTheStart = [&] {
    restore();
    enablemodifyall();
    promises.Again();
  };
  bool result = walk();
  bool kept = result && promises.Kept();
  // A sub-figure that could not follow what an earlier one placed, or that
  // moved it after and left it broken, goes before that one, and the step
  // is walked again from where it started.
  constexpr int kWalksAgain = 3;
  for (int again = 0; !kept && again < kWalksAgain && drag::MayReorder(!result); ++again) {
    fromTheStart();
    drag::Watch(true);
    walk();
    drag::Watch(false);
    if (!drag::Reordered()) break;
    fromTheStart();
    result = walk();
    kept = result && promises.Kept();
  }
  drag::EndStep();
  return kept;
}

// --- Calls passed on to every figure.  The count is read before each step,
// so figures added by a call are visited too.

void FigsList::cancelfixedpoints() {
  for (std::int64_t i = 0; i < count(); ++i)
    if (Figure* f = item(i)) f->CancelfixedPoints();
}

void FigsList::Canceltrace() {
  for (std::int64_t i = 0; i < count(); ++i)
    if (Figure* f = item(i)) f->Canceltrace();
}

void FigsList::Enablechooseall() {
  for (std::int64_t i = 0; i < count(); ++i)
    if (Figure* f = item(i)) f->chosen = false;
}

void FigsList::enablemodifyall() {
  // A drag lifts the marks of its thousand figures at each step, and the
  // lifting adds no figure: the storage is read once.
  for (const FigureRef& r : Objects)
    if (Figure* f = r.get()) f->enablemodifyall();
}

void FigsList::fx1cancel() {
  for (std::int64_t i = 0; i < count(); ++i)
    if (Figure* f = item(i)) f->fx1cancel();
}

void FigsList::restructurer() {
  for (std::int64_t i = 0; i < count(); ++i)
    if (Figure* f = item(i)) f->restructurer();
}

void FigsList::updatematrixduplicatedshapes(const Matrix& M) {
  for (std::int64_t i = 0; i < count(); ++i)
    if (Figure* f = item(i)) f->updatematrixduplicatedshapes(M);
}

// Moving whole figures by an affine map, and the image figures that follow
// them.

namespace {

// The first record of f that names t; none when f carries none.
const FigConstructioninfo* RecordOf(const Figure& f, const Transformation* t) {
  for (const FigConstructioninfo& c : f.Constructioninfos())
    if (c.tsf == t) return &c;
  return nullptr;
}

}  // namespace

void FigsList::Move(const Matrix& M) {
  for (std::int64_t i = 0; i < count(); ++i)
    if (Figure* f = item(i)) f->Move(M);
}

void FigsList::movepoints(const Matrix& M) {
  for (std::int64_t i = 0; i < count(); ++i)
    if (Figure* f = item(i)) f->Movepoints(M);
}

// --- Image figures following their sources.

void FigsList::creerlistesfigures() {
  listesources().clear();
  listetsf().clear();
  listebuts().clear();
  figs0() = std::make_shared<FigsList>();
  WindContent* doc = Globals::CurrentContent;
  if (doc) {
    doc->TheFigs.Enablechooseall();
    for (std::int64_t i = 0; i < doc->TheTransfos.count(); ++i)
      if (Transformation* t = doc->TheTransfos.item(i)) t->constructedfigs.Enablechooseall();
  }
  for (std::int64_t i = 0; i < count(); ++i)
    if (Figure* f = item(i)) {
      figs0()->AddObject(f);
      f->chosen = true;
    }
  if (!doc || doc->TheTransfos.count() == 0) return;
  std::int64_t from = -1;
  bool more = true;
  while (more) {
    more = false;
    const std::int64_t last = figs0()->count() - 1;
    for (std::int64_t i = 0; i < doc->TheTransfos.count(); ++i) {
      Transformation* tsf = doc->TheTransfos.item(i);
      if (!tsf) continue;
      for (std::int64_t j = 0; j < tsf->constructedfigs.count(); ++j) {
        Figure* img = tsf->constructedfigs.item(j);
        if (!img || img->chosen) continue;
        // An image figure is followed through its record of this very
        // transformation; one that carries none is not followed.
        const FigConstructioninfo* rec = RecordOf(*img, tsf);
        if (!rec) continue;
        // A source figure that is gone no longer moves: its image follows
        // the transformation's support alone.
        std::shared_ptr<Figure> src = rec->sourcefig.lock();
        const std::int64_t ps = src ? figs0()->GetPosition(src.get()) : -1;
        const std::int64_t pt = tsf->supp ? figs0()->GetPosition(tsf->supp->Fig) : -1;
        if ((from < ps && ps <= last) || (from < pt && pt <= last)) {
          listesources().push_back(std::move(src));
          listetsf().push_back(tsf);
          listebuts().push_back(tsf->constructedfigs.ref(j));
          figs0()->AddObject(img);
          img->chosen = true;
          more = true;
        }
      }
    }
    from = last;
  }
  for (std::size_t i = 0; i < listesources().size(); ++i) {
    if (listesources()[i]) listesources()[i]->Mmove() = Matrix(1.0);
    listetsf()[i]->OldM = listetsf()[i]->M;
  }
}

void FigsList::Bouger(const Matrix& M) {
  Move(M);
  const std::size_t n = std::min({listesources().size(), listetsf().size(), listebuts().size()});
  for (std::size_t i = 0; i < n; ++i) {
    // A source that is gone stays still.
    Figure* S = listesources()[i].get();
    Transformation* T = listetsf()[i];
    Figure* I = listebuts()[i].get();
    if (!T || !I) continue;
    const Matrix sourceMove = S ? S->Mmove() : Matrix(1.0);
    Shape* s = nullptr;
    std::optional<Matrix> R;
    if (I->isafigprp(s) && s && !s->Points.empty() && s->Points[0] && !T->M.Null() &&
        T->M.Equal(Matrix(1.0))) {
      R = M.TranslaterOrigine().Translater(s->Points[0]->Bpt);
    } else if (!T->M.Null() && !T->OldM.Null() && !sourceMove.Null()) {
      // An old map without inverse gives no product: the image waits for
      // the next step.
      if (std::optional<Matrix> back = T->OldM.inv()) R = (T->M * sourceMove) * *back;
    }
    if (R) I->Move(*R);
  }
}

// The update order of a figure list: its precedence matrix, the search for
// a precedence cycle (whose figures are merged) and the order itself.
//
// Mat, M1 and Index are indexed by list position and describe the list as
// it was ordered; every entry is read only when both the matrix and the
// list have it.

namespace {

double Entry(const Boxed<MatrixnD>& m, std::int64_t i, std::int64_t j) { return m ? m->At(i, j) : 0; }

}  // namespace

bool FigsList::Ordonner() {
  // A drag starts: what the short way kept of the last one no longer serves.
  drag::ForgetReadings();
  // Each merge replaces two figures or more by one, so this ends.
  for (;;) {
    Index().clear();
    const std::int64_t n = count();
    if (n < 2) {
      Index().push_back(0);
      return true;
    }
    CreerMatricePrecedences(n);
    if (Mat()->Null()) {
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
  Mat() = MatrixnD(n);
  MatrixnD& c = *Mat();
  // The pairs find the shapes macro results start from by id in one index:
  // asking moves, adds and removes no shape.
  ReplayLookups lookups;
  // Only the pairs reaching a common object are asked, when the list's
  // figures allow it.
  if (!FigurePrecedences(*this, n, [&c](std::int64_t i, std::int64_t j) { c.Set(i, j, 1); }))
    for (std::int64_t i = 0; i <= n - 2; ++i)
      for (std::int64_t j = i + 1; j <= n - 1; ++j) {
        Figure* a = item(i);
        Figure* b = item(j);
        if (!a || !b) continue;
        if (a->precede(b)) c.Set(i, j, 1);
        if (b->precede(a)) c.Set(j, i, 1);
      }
  // One closure pass, not repeated: row j takes the entries 1 of the rows
  // k it holds a 1 for, as it grows, the columns k in increasing order (an
  // entry it takes before its own column is not read again).
  std::size_t entries = 0;
  for (std::int64_t j = 0; j < n; ++j) entries += c.Row(j).size();
  // Rows of a few entries grow in place.
  if (entries < 32 * static_cast<std::size_t>(n)) {
    for (std::int64_t j = 0; j < n; ++j)
      for (std::int64_t k = -1;;) {
        const std::vector<MatrixnD::Entry>& row = c.Row(j);
        auto next = std::upper_bound(row.begin(), row.end(), k,
                                     [](std::int64_t v, const MatrixnD::Entry& e) { return v < e.column; });
        while (next != row.end() && (next->column == j || next->value != 1)) ++next;
        if (next == row.end()) break;
        k = next->column;
        for (const MatrixnD::Entry& e : c.Row(k))
          if (e.column != j && e.column != k && e.value == 1) c.Set(j, e.column, 1);
      }
    return;
  }
  // Longer ones as sets of bits, which row j takes whole: only the other
  // rows are read while it grows.
  const std::size_t words = (static_cast<std::size_t>(n) + 63) / 64;
  std::vector<std::uint64_t> ones(static_cast<std::size_t>(n) * words, 0);
  const auto bit = [](std::uint64_t* set, std::int64_t i) -> std::uint64_t& { return set[i / 64]; };
  for (std::int64_t j = 0; j < n; ++j)
    for (const MatrixnD::Entry& e : c.Row(j))
      if (e.value == 1) bit(&ones[static_cast<std::size_t>(j) * words], e.column) |= std::uint64_t{1} << (e.column % 64);
  // The first column after k whose bit is set; n when none.
  const auto after = [&](const std::uint64_t* set, std::int64_t k) {
    std::int64_t from = k + 1;
    if (from >= n) return n;
    std::size_t w = static_cast<std::size_t>(from / 64);
    std::uint64_t left = set[w] & (~std::uint64_t{0} << (from % 64));
    while (left == 0) {
      if (++w == words) return n;
      left = set[w];
    }
    return std::min<std::int64_t>(n, static_cast<std::int64_t>(w * 64) + std::countr_zero(left));
  };
  for (std::int64_t j = 0; j < n; ++j) {
    std::uint64_t* row = &ones[static_cast<std::size_t>(j) * words];
    bool grown = false;
    for (std::int64_t k = after(row, -1); k < n; k = after(row, k)) {
      if (k == j) continue;
      const std::uint64_t* taken = &ones[static_cast<std::size_t>(k) * words];
      for (std::size_t w = 0; w < words; ++w) {
        std::uint64_t add = taken[w] & ~row[w];
        if (add == 0) continue;
        // Neither row j's own column nor k's.
        for (std::int64_t x : {j, k})
          if (static_cast<std::size_t>(x / 64) == w) add &= ~(std::uint64_t{1} << (x % 64));
        if (add == 0) continue;
        row[w] |= add;
        grown = true;
      }
    }
    if (!grown) continue;
    // Its entries: 1 where a bit is set, as they were elsewhere.
    const std::vector<MatrixnD::Entry>& was = c.Row(j);
    std::vector<MatrixnD::Entry> now;
    auto old = was.begin();
    for (std::int64_t col = after(row, -1);; col = after(row, col)) {
      for (; old != was.end() && old->column < col; ++old) now.push_back(*old);
      if (col >= n) break;
      if (old != was.end() && old->column == col) ++old;
      now.push_back({col, 1});
    }
    c.AssignRow(j, std::move(now));
  }
}

bool FigsList::bouclesasupprimer(std::int64_t& k) {
  k = 1;
  if (!Mat()) {
    M1().reset();
    return false;
  }
  M1() = Mat();
  // Without a cycle the powers only run to the first null one, past the
  // longest chain: that is where the products would stop, none found.
  if (const std::optional<std::int64_t> chain = Mat()->LongestChain(); chain && *chain > 0) {
    k = *chain + 1;
    M1() = MatrixnD(Mat()->nc);
    return false;
  }
  while (M1()->Trace() == 0 && !M1()->Null() && k < Mat()->nc) {
    std::optional<MatrixnD> next = *Mat() * *M1();
    if (!next) break;
    M1() = std::move(next);
    ++k;
  }
  return M1()->Trace() > 0;
}

Point* FigsList::DraggedPoint() {
  WindContent* doc = Globals::CurrentContent;
  if (!doc) return nullptr;
  Operation* op = doc->ForHisto() ? doc->CurrentOperation : doc->curoper;
  Point* p = op ? op->MovingPoint() : nullptr;
  if (p && p->Guide()) p = p->Guide();
  return p;
}

void FigsList::CreerIndex() {
  Index().clear();
  if (count() == 1) {
    Index().push_back(0);
    return;
  }
  // The dragged point's figure first; without a point drag, or when that
  // figure is not in the list, the order starts from the precedences alone.
  Point* p = DraggedPoint();
  const std::int64_t first = p ? GetPosition(p->Fig) : -1;
  if (first != -1) Index().push_back(first);
  // InsertByPrecedence for each position in turn, the figures j precedes
  // marked once instead of asking the matrix about each placed one.
  const std::int64_t n = count();
  std::vector<char> placed(static_cast<std::size_t>(n), 0);
  if (first != -1) placed[static_cast<std::size_t>(first)] = 1;
  std::vector<std::int64_t> mark(static_cast<std::size_t>(n), -1);
  for (std::int64_t j = 0; j < n; ++j) {
    if (placed[static_cast<std::size_t>(j)]) continue;
    placed[static_cast<std::size_t>(j)] = 1;
    std::size_t i = Index().size();
    if (Mat() && j < Mat()->nc) {
      bool any = false;
      for (const MatrixnD::Entry& e : Mat()->Row(j))
        if (e.value != 0 && e.column >= 0 && e.column < n) {
          mark[static_cast<std::size_t>(e.column)] = j;
          any = true;
        }
      if (any)
        for (i = 0; i < Index().size() && mark[static_cast<std::size_t>(Index()[i])] != j; ++i) {
        }
    }
    Index().insert(Index().begin() + static_cast<std::ptrdiff_t>(i), j);
  }
}

void FigsList::InsererIndex(std::int64_t j) {
  if (j < 0 || j >= count()) return;
  InsertByPrecedence(j);
}

void FigsList::InsertByPrecedence(std::int64_t j) {
  if (std::find(Index().begin(), Index().end(), j) != Index().end()) return;
  std::size_t i = 0;
  while (i < Index().size() && Entry(Mat(), j, Index()[i]) == 0) ++i;
  Index().insert(Index().begin() + static_cast<std::ptrdiff_t>(i), j);
}
