// Position snapshots of every figure around a drag step, and the three
// undo elements describing one point ("PtsConsted", "PtSur", "Parents").
#include "model/FigsList.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>
#include <variant>

#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "model/ConstructionCodes.h"
#include "model/DragReadings.h"
#include "model/Figure.h"
#include "model/Intersec.h"
#include "model/LabList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/TransfosList.h"
#include "platform/NumberText.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "platform/XmlNodeList.h"
#include "render/Etiq.h"
#include "transform/Transformation.h"

// --- The list passes each call on, in list order.

namespace {

// A figure of one point and nothing else, without sub-figures when leaf.
bool OnePoint(const Figure& f, const Shape* p, bool leaf) {
  return f.Somm.Objects.size() == 1 && f.Shapes.Objects.size() == 1 && f.Somm.Objects[0] == p &&
         f.Shapes.Objects[0] == p && (!leaf || f.Subs.count() == 0) &&
         (!f.HasPointLists() || (f.PtsConsted().Objects.empty() && f.PtsSur().Objects.empty()));
}

// The one-point sub-figure of a constructed point's own figure (the
// point, its shape, one sub-figure of the same point): the snapshot of such
// a pair is the point's place, nothing else.  Null for any other figure.
Figure* OnePointPair(Figure& f) {
  if (f.Somm.Objects.size() != 1 || f.Subs.count() != 1) return nullptr;
  const Shape* s = f.Somm.Objects[0];
  if (!s || !s->ThisPoint() || !OnePoint(f, s, false)) return nullptr;
  Figure* g = f.Subs.item(0);
  if (!g || g == &f || !OnePoint(*g, s, true)) return nullptr;
  // A figure of its own kind may snapshot more.
  if (typeid(f) != typeid(Figure) || typeid(*g) != typeid(Figure)) return nullptr;
  return g;
}

// What Save writes for a one-point figure: the snapshot of its point at
// place at, unless one is in hand; whether it took one.
bool SaveOnePoint(Figure& f, const BasicPoint& at, bool invalid) {
  if (!f.BeginSnapshot()) return false;
  f.Oldbpts().push_back(at);
  if (invalid) f.invalidpts().push_back(0);
  return true;
}

// What the last list snapshotted held of one-point pairs, by position
// (null for any other figure).  Kinds, shapes and point lists change only
// when shapes enter or leave the document or figures are filed anew, and
// all of those forget the readings, as does a drag's start: a decision
// serves the steps of one drag.  The point and the sub-figure, which the
// snapshot reads, are read again at each step.
//
// A pair's save is put off, too: its snapshot is its point's place and
// whether it was invalid, kept here, and the quiet update of its figure
// (Figure::update1) reads none of it.  Any other update of the figure, a
// restore and a forgetting of the readings write it first, as the save
// would have written it; the drop has nothing to drop of one never
// written.
struct OnePointPairs {
  const FigsList* list = nullptr;
  std::uint64_t generation = 0;
  std::vector<Figure*> figs;
  std::vector<Figure*> subs;
  // The pair's owners' watch: a snapshot is written only for a figure
  // still owned.
  std::vector<std::weak_ptr<Figure>> owners;
  // The saves put off: where the point stood, whether the figure's and the
  // sub-figure's snapshot list it invalid, and whether it was written.
  enum class Save : std::uint8_t { Taken, PutOff, Written };
  std::vector<Save> state;
  std::vector<BasicPoint> at;
  std::vector<std::uint8_t> invalid;
  std::unordered_map<const Figure*, std::size_t> position;
  std::int64_t pending = 0;
};
OnePointPairs pairs;
bool pairsKept = true;
bool pairSavesPutOff = true;
std::int64_t pairSavesPutOffCount = 0;

void Write(OnePointPairs& k, std::size_t i) {
  if (k.state[i] != OnePointPairs::Save::PutOff) return;
  k.state[i] = OnePointPairs::Save::Written;
  --k.pending;
  const std::shared_ptr<Figure> f = k.owners[i].lock();
  if (!f || f.get() != k.figs[i] || f->Subs.count() != 1 || f->Subs.item(0) != k.subs[i]) return;
  SaveOnePoint(*f, k.at[i], (k.invalid[i] & 1) != 0);
  SaveOnePoint(*k.subs[i], k.at[i], (k.invalid[i] & 2) != 0);
}

void WriteAll(OnePointPairs& k) {
  for (std::size_t i = 0; k.pending > 0 && i < k.state.size(); ++i) Write(k, i);
}

OnePointPairs& Pairs(const FigsList& l) {
  const std::uint64_t generation = drag::ReadingsGeneration();
  const auto n = static_cast<std::size_t>(l.count());
  if (pairs.list == &l && pairs.generation == generation && pairs.figs.size() == n) return pairs;
  WriteAll(pairs);
  pairs.list = &l;
  pairs.generation = generation;
  pairs.figs.assign(n, nullptr);
  pairs.subs.assign(n, nullptr);
  pairs.state.assign(n, OnePointPairs::Save::Taken);
  pairs.at.assign(n, BasicPoint());
  pairs.invalid.assign(n, 0);
  pairs.owners.assign(n, {});
  pairs.position.clear();
  for (std::size_t i = 0; i < n; ++i) {
    Figure* f = l.item(static_cast<std::int64_t>(i));
    if (!f) continue;
    pairs.figs[i] = f;
    // A figure that no owner holds takes the general save.
    std::shared_ptr<Figure> owner = f->Shared();
    pairs.subs[i] = owner ? OnePointPair(*f) : nullptr;
    if (!pairs.subs[i]) continue;
    pairs.position.emplace(f, i);
    pairs.owners[i] = owner;
  }
  return pairs;
}

// The kept pair at position i, when f and its sub-figure still hold the
// one point: its point.
const Point* StillPair(const OnePointPairs& k, std::size_t i, const Figure* f) {
  if (!pairsKept) return nullptr;
  Figure* g = i < k.subs.size() ? k.subs[i] : nullptr;
  // Read at each step for every pair: the storage straight.
  if (!g || k.figs[i] != f || f->Subs.Objects.size() != 1 || f->Subs.Objects[0].get() != g) return nullptr;
  if (f->Somm.Objects.size() != 1 || g->Somm.Objects.size() != 1) return nullptr;
  const Shape* s = f->Somm.Objects[0];
  if (!s || g->Somm.Objects[0] != s) return nullptr;
  return s->ThisPoint();
}

// The pair at position i of the list whose drop runs: its save put off
// and never written.
bool NeverWritten(std::size_t i, const Figure* f) {
  if (pairs.pending == 0 || i >= pairs.state.size() || pairs.figs[i] != f) return false;
  const bool none = pairs.state[i] == OnePointPairs::Save::PutOff;
  if (none) --pairs.pending;
  pairs.state[i] = OnePointPairs::Save::Taken;
  return none;
}

}  // namespace

void drag::SetPointPairsKept(bool on) { pairsKept = on; }

// A press gathers a figure for each point built on the dragged figure
// (most of a large figure's associated figures): their snapshot is taken
// without the walk of sub-figures.
void FigsList::save() {
  OnePointPairs& k = Pairs(*this);
  for (std::int64_t i = 0; i < count(); ++i) {
    Figure* f = item(i);
    if (!f) continue;
    const auto ii = static_cast<std::size_t>(i);
    if (const Point* p = StillPair(k, ii, f)) {
      Figure& g = *f->Subs.item(0);
      if (pairSavesPutOff && k.state[ii] == OnePointPairs::Save::PutOff) {
        // A second save keeps the snapshot in hand and clears the
        // figure's list of invalid points, not the sub-figure's.
        k.invalid[ii] &= 2;
        continue;
      }
      if (pairSavesPutOff && k.state[ii] == OnePointPairs::Save::Taken && std::as_const(*f).Oldbpts().empty() &&
          std::as_const(g).Oldbpts().empty()) {
        k.state[ii] = OnePointPairs::Save::PutOff;
        k.at[ii] = p->Bpt;
        k.invalid[ii] = p->Invalid ? 3 : 0;
        ++k.pending;
        ++pairSavesPutOffCount;
        continue;
      }
      // Save walks down only when it took a snapshot.
      if (SaveOnePoint(*f, p->Bpt, p->Invalid)) SaveOnePoint(g, p->Bpt, p->Invalid);
      continue;
    }
    f->Save();
  }
}

void FigsList::restore() {
  if (pairs.list == this) WriteAll(pairs);
  for (std::int64_t i = 0; i < count(); ++i)
    if (Figure* f = item(i)) f->Restore();
}

void FigsList::canceloldbpts() {
  const bool mine = pairs.list == this;
  for (std::int64_t i = 0; i < count(); ++i)
    if (Figure* f = item(i); f && !(mine && NeverWritten(static_cast<std::size_t>(i), f))) f->canceloldbpts();
}

void drag::WritePairPutOff(const Figure& f) {
  if (pairs.pending == 0) return;
  if (const auto it = pairs.position.find(&f); it != pairs.position.end()) Write(pairs, it->second);
}

void drag::detail::MaterializePendingPairs() { WriteAll(pairs); }

void drag::SetPairSavesPutOff(bool on) { pairSavesPutOff = on; }
std::int64_t drag::PairSavesPutOff() { return pairSavesPutOffCount; }

void FigsList::updateoldM() {
  for (std::int64_t i = 0; i < count(); ++i)
    if (Figure* f = item(i)) f->updateoldM();
}

// --- The undo elements of one point.

namespace {

std::string Number(const ConstructionInfo::Datum& d) {
  if (const auto* i = std::get_if<std::int64_t>(&d)) return Str(*i);
  if (const auto* x = std::get_if<double>(&d)) return Str(*x);
  return Str(std::int64_t{0});
}

std::string IdOf(const ConstructionInfo::Datum& d) {
  const auto* s = std::get_if<Shape*>(&d);
  return Str(s && *s ? (*s)->id : std::int64_t{-1});
}

}  // namespace

XmlElement FigsList::InsertConstedPoints(Point* p, XmlDocument& doc) {
  XmlElement root = doc.CreateElement("PtsConsted");
  XmlElement f = doc.CreateElement("Forme");
  const ConstructionInfo* c = p ? p->ConstructedBy.get() : nullptr;
  if (c) {
    f.SetAttribute("Id", c->Shape ? c->Shape->id : std::int64_t{-1});
    f.SetAttribute("Oper", c->Oper);
    if (c->Oper == ConstructionCode::DivisionPoint && c->Data.size() >= 4) {
      f.SetAttribute("First", IdOf(c->Data[0]));
      f.SetAttribute("Second", IdOf(c->Data[1]));
      f.SetAttribute("NdivP", Number(c->Data[2]));
      f.SetAttribute("DivP", Number(c->Data[3]));
    } else if (c->Oper == ConstructionCode::FixedPoint && !c->Data.empty()) {
      const auto* t = std::get_if<Transformation*>(&c->Data[0]);
      std::int64_t nr = -1;
      if (t && *t && (*t)->supp) nr = (*t)->supp->GetIndexTsf(*t);
      f.SetAttribute("Nr", nr);
    }
  }
  root.AppendChild(f);
  return root;
}

XmlElement FigsList::InsertPointSurInState(Point* p, XmlDocument& doc) {
  XmlElement root = doc.CreateElement("PtSur");
  if (!p || !p->PointSur()) return root;
  for (std::int64_t i = 0; i < p->PointSur()->count(); ++i) {
    Shape* s = p->PointSur()->item(i);
    const auto ii = static_cast<std::size_t>(i);
    XmlElement f = doc.CreateElement("Forme");
    f.SetAttribute("Id", s ? s->id : std::int64_t{-1});
    f.SetAttribute("Location", ii < p->location().size() ? p->location()[ii] : 0.0);
    f.SetAttribute("Numside", ii < p->Numside().size() ? p->Numside()[ii] : std::int64_t{0});
    root.AppendChild(f);
  }
  return root;
}

XmlElement FigsList::InsertTrueParents(Point* p, XmlDocument& doc) {
  XmlElement root = doc.CreateElement("Parents");
  if (!p) return root;
  for (Shape* s : p->parents) {
    if (!s || s->GetIndexPoint(p) == -1) continue;
    XmlElement f = doc.CreateElement("Forme");
    f.SetAttribute("Id", s->id);
    root.AppendChild(f);
  }
  return root;
}
