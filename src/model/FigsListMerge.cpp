// Merging the figures of a list into one, merging the figures on a
// precedence cycle, dropping absorbed lone-point figures, and handing the
// construction links of merged figures over to the figure replacing them.
#include <algorithm>
#include <functional>
#include <vector>

#include "app/Globals.h"
#include "document/HistoryEntry.h"
#include "document/WindContent.h"
#include "model/FigsList.h"
#include "model/Figure.h"
#include "model/FigureFiling.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "transform/Transformation.h"

namespace {

// Whether l holds each element once, as a copy of it into an empty list
// would hold it.
bool Distinct(const ObjectsList& l) {
  if (l.Objects.KnownDistinct()) return true;
  // A lookup of the last element makes the index exact again from where a
  // removal left it.
  if (const Shape* last = l.item(l.count() - 1); last && l.GetPosition(last) == l.count() - 1 &&
                                                 l.Objects.KnownDistinct())
    return true;
  for (std::int64_t i = 0; i < l.count(); ++i)
    if (!l.item(i) || l.GetPosition(l.item(i)) != i) return false;
  return true;
}

}  // namespace

std::shared_ptr<Figure> FigsList::Concat(bool growFirst) {
  if (count() == 1) return ref(0);
  static std::uint64_t merges = 0;
  std::uint64_t merge = ++merges;
  // The first figure is grown in place when nothing could tell it from the
  // new figure: this list is its only owner, no link names it or any other
  // figure merged (links are handed over by address), no history entry
  // tells figures apart by address, and its lists and sub-figures are each
  // there once, so that the new figure would start with them as they are.
  Figure* grown = nullptr;
  if (growFirst && growInPlace && !watches_ && HistoryEntry::NamingFigures() == 0) {
    Figure* f = item(0);
    const std::shared_ptr<Figure> first = ref(0);
    bool fits = f && !f->Supfig && !f->IsaPoint() && first.use_count() == 2;
    for (std::int64_t i = 0; i < count() && fits; ++i)
      if (const Figure* g = item(i)) fits = !g->HasLinkState();
    if (fits) {
      const Figure& c = *f;
      fits = Distinct(c.Shapes) && Distinct(c.Somm) && Distinct(c.PtsSur()) && Distinct(c.PtsConsted());
    }
    for (std::int64_t k = 0; fits && k < f->Subs.count(); ++k) {
      Figure* s = f->Subs.item(k);
      fits = s && s->takenMark != merge;
      if (fits) s->takenMark = merge;
    }
    if (fits)
      grown = f;
    else
      merge = ++merges;
  }
  // What the merge of the kept precedence keys below reads of the first
  // figure, as it was.
  const std::int64_t grownSubs = grown ? grown->Subs.count() : 0;
  FigsList replaced;
  for (std::int64_t i = count() - 1; i >= 0; --i)
    if (item(i) != grown) replaced.AddObject(item(i));
  std::shared_ptr<Figure> F = grown ? grown->Shared() : Figure::Constructor();
  if (grown) grown->ClearForGrowth();
  // The figures whose lists are appended to F's.
  const std::int64_t from = grown ? 1 : 0;
  std::size_t subs = 0;
  {
    // The merged lists are sized once: a figure joins all its members at
    // every shape filed into it.
    std::size_t shapes = 0, somm = 0, sur = 0, consted = 0;
    for (std::int64_t i = 0; i < count(); ++i)
      if (Figure* f = item(i)) {
        shapes += static_cast<std::size_t>(f->Shapes.count());
        somm += static_cast<std::size_t>(f->Somm.count());
        sur += static_cast<std::size_t>(f->PtsSur().count());
        consted += static_cast<std::size_t>(f->PtsConsted().count());
        subs += static_cast<std::size_t>(f->Subs.count());
      }
    F->Shapes.Objects.reserve(shapes);
    F->Somm.Objects.reserve(somm);
    F->PtsSur().Objects.reserve(sur);
    F->PtsConsted().Objects.reserve(consted);
  }
  for (std::int64_t i = from; i < count(); ++i)
    if (Figure* f = item(i)) F->Shapes.Concat(f->Shapes);
  for (std::int64_t i = from; i < count(); ++i)
    if (Figure* f = item(i)) F->Somm.Concat(f->Somm);
  for (std::int64_t i = from; i < count(); ++i)
    if (Figure* f = item(i)) F->PtsSur().Concat(f->PtsSur());
  for (std::int64_t i = from; i < count(); ++i)
    if (Figure* f = item(i)) F->PtsConsted().Concat(f->PtsConsted());
  {
    // Each sub-figure once, at its first place, as AddObject would keep
    // it; told by the mark of this merge rather than searched for in the
    // growing list.  A grown figure's own are marked already.
    std::vector<FigureRef> gathered;
    gathered.reserve(grown ? 0 : subs);
    for (std::int64_t i = from; i < count(); ++i) {
      Figure* f = item(i);
      if (!f || f->IsaPoint()) continue;
      for (std::int64_t k = 0; k < f->Subs.count(); ++k) {
        Figure* s = f->Subs.item(k);
        if (!s || s->takenMark == merge) continue;
        // Only a figure being dropped has no shared reference: no list takes it.
        std::shared_ptr<Figure> held = s->Shared();
        if (!held) continue;
        s->takenMark = merge;
        // A new figure's list owns its sub-figures.
        if (grown)
          F->Subs.Objects.push_back(FigureRef(std::move(held)));
        else
          gathered.emplace_back(std::move(held));
      }
    }
    if (!grown) F->Subs.Objects = gathered;
    for (std::int64_t k = 0; k < F->Subs.count(); ++k) F->Subs.item(k)->Supfig = F.get();
  }
  for (const ObjectsList* l : {static_cast<const ObjectsList*>(&F->Shapes), static_cast<const ObjectsList*>(&F->Somm),
                               static_cast<const ObjectsList*>(&F->PtsSur()),
                               static_cast<const ObjectsList*>(&F->PtsConsted())})
    for (std::int64_t k = 0; k < l->count(); ++k)
      if (Shape* s = l->item(k)) s->Fig = F.get();
  // Only lone-point figures list their point among the shapes: the other
  // vertices are not searched for there.
  std::vector<const Shape*> pointShapes;
  for (const Shape* s : F->Shapes.Objects)
    if (s && s->ThisPoint()) pointShapes.push_back(s);
  std::sort(pointShapes.begin(), pointShapes.end(), std::less<const Shape*>());
  for (std::int64_t k = 0; k < F->Somm.count(); ++k) {
    Point* p = F->Somm.item(k);
    if (!p || p->MacConstructedby) continue;
    if (std::binary_search(pointShapes.begin(), pointShapes.end(), static_cast<const Shape*>(p),
                           std::less<const Shape*>()))
      F->Shapes.RemoveObject(p);
    if (p->PointSur() && p->PointSur()->count() > 0) {
      F->PtsSur().addShape(p);
      for (std::int64_t j = 0; j < p->PointSur()->count(); ++j) {
        Shape* s = p->PointSur()->item(j);
        if (!s) continue;
        if (Figure* sub = s->GetSousFigure(F.get())) sub->PtsSur().addShape(p);
      }
    }
    if (p->centerordivpoint()) {
      F->PtsConsted().addShape(p);
      Shape* src = p->ConstructedBy ? p->ConstructedBy->Shape : nullptr;
      if (src)
        if (Figure* sub = src->GetSousFigure(F.get())) sub->PtsConsted().addShape(p);
    }
  }
  // The first figure with sub-figures leads the merged ones (a grown one
  // is the first).
  Figure* lead = nullptr;
  for (std::int64_t i = 0; i < count() && !lead; ++i)
    if (Figure* f = item(i); f && !f->IsaPoint()) lead = f;
  FigureFiling::FuseInclusions(*F, lead);
  // The kept precedence keys of the figure of most sub-figures go on.
  Figure::FilingState* widest = nullptr;
  std::int64_t widestSubs = 0;
  for (std::int64_t i = 0; i < count(); ++i) {
    Figure* f = item(i);
    Figure::FilingState* kept = f ? f->FilingIfAny() : nullptr;
    const std::int64_t n = f == grown ? grownSubs : f ? f->Subs.count() : 0;
    if (kept && kept->precedence && (!widest || n > widestSubs)) {
      widest = kept;
      widestSubs = n;
    }
  }
  if (widest && widest != &F->Filing()) F->Filing().precedence = std::move(widest->precedence);
  replaced.adjustconstructioninfos(F.get());
  replaced.adjustconstructedinfos(F.get());
  if (WindContent* doc = Globals::CurrentContent) doc->TheFigs.optimize(F.get());
  return F;
}

void FigsList::fusionner() {
  FigsList cycle;
  std::vector<std::int64_t> positions;
  if (!M1()) return;
  // M1 was built for the list as it was ordered: only positions both have
  // are read.
  const std::int64_t n = std::min<std::int64_t>(M1()->nc, count());
  for (std::int64_t i = 0; i < n; ++i) {
    if (M1()->At(i, i) > 0) {
      cycle.AddObject(item(i));
      positions.push_back(i);
    }
  }
  if (cycle.count() == 0) return;
  std::shared_ptr<Figure> merged = cycle.Concat();
  if (!merged) return;
  merged->ListerPrecedences();
  WindContent* doc = Globals::CurrentContent;
  for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
    if (doc) doc->TheFigs.RemoveFigure(item(*it));
    RemoveFigure(item(*it));
  }
  AddObject(merged.get());
  if (doc) doc->TheFigs.AddObject(merged.get());
}

void FigsList::optimize(Figure* F) {
  if (!F) return;
  FigsList gone;
  for (std::int64_t i = 0; i < count(); ++i) {
    Figure* f = item(i);
    if (!f) continue;
    Point* p = f->IsaPoint();
    // Concat files every vertex of F in F: a point filed elsewhere is none.
    if (p && p->Fig == F && F->Somm.GetPosition(p) != -1) gone.AddObject(f);
  }
  if (gone.count() > 0) {
    gone.adjustconstructioninfos(F);
    gone.adjustconstructedinfos(F);
  }
  RemoveFigures(gone);
}

void FigsList::adjustconstructioninfos(Figure* target) {
  if (!target) return;
  for (std::int64_t m = count() - 1; m >= 0; --m) {
    Figure* F = item(m);
    if (!F) continue;
    for (std::int64_t n = static_cast<std::int64_t>(F->Constructioninfos().size()) - 1; n >= 0; --n) {
      // The record is copied: SetConstructedBy may grow F's records when
      // the target is F itself.
      if (n >= static_cast<std::int64_t>(F->Constructioninfos().size())) continue;
      const FigConstructioninfo rec = F->Constructioninfos()[static_cast<std::size_t>(n)];
      Figure* S = rec.Source();
      Transformation* T = rec.tsf;
      if (S) {
        S->constructedfigs().RemoveFigure(F);
        target->SetConstructedBy(GetPosition(S) == -1 ? S : target, T);
      } else if (std::none_of(target->Constructioninfos().begin(), target->Constructioninfos().end(),
                              [&](const FigConstructioninfo& r) { return r.tsf == T && r.SameSource(rec); })) {
        // A source that is gone: the record goes over as it is, and the
        // target, as F did, follows T's support alone.
        target->Constructioninfos().push_back(rec);
      }
      if (T) {
        T->constructedfigs.RemoveFigure(F);
        T->constructedfigs.AddObject(target);
      }
      if (n < static_cast<std::int64_t>(F->Constructioninfos().size()))
        F->Constructioninfos().erase(F->Constructioninfos().begin() + n);
    }
  }
}

void FigsList::adjustconstructedinfos(Figure* target) {
  if (!target) return;
  for (std::int64_t m = 0; m < count(); ++m) {
    Figure* F = item(m);
    if (!F) continue;
    for (std::int64_t g = F->constructedfigs().count() - 1; g >= 0; --g) {
      Figure* G = F->constructedfigs().item(g);
      if (!G) continue;
      if (GetPosition(G) == -1) {
        bool moved = false;
        for (FigConstructioninfo& rec : G->Constructioninfos())
          if (rec.Source() == F) {
            rec.sourcefig = target->Shared();
            moved = true;
          }
        // The target lists its new image, so that a later merge of the
        // target hands the link on again.
        if (moved) target->constructedfigs().AddObject(G);
      } else {
        for (std::int64_t n = static_cast<std::int64_t>(G->Constructioninfos().size()) - 1; n >= 0; --n) {
          if (n >= static_cast<std::int64_t>(G->Constructioninfos().size())) continue;
          const FigConstructioninfo rec = G->Constructioninfos()[static_cast<std::size_t>(n)];
          if (rec.Source() != F) continue;
          target->SetConstructedBy(target, rec.tsf);
          if (rec.tsf) {
            rec.tsf->constructedfigs.RemoveFigure(G);
            rec.tsf->constructedfigs.AddObject(target);
          }
          if (n < static_cast<std::int64_t>(G->Constructioninfos().size()))
            G->Constructioninfos().erase(G->Constructioninfos().begin() + n);
        }
      }
    }
  }
}
