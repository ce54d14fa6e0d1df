// Validity of a point: invalidation carried to what depends on it,
// validation once what it depends on is valid again, the ordered
// validation of a list, the re-seating of an intersection point; and the
// per-pass mark that holds a vertex in place, cleared down its copies.
#include "model/Point.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ConstructionInfo.h"
#include "model/Intersec.h"
#include "model/ObjectsList.h"
#include "model/StepPromises.h"
#include "model/TransfosList.h"
#include "model/WalkGuard.h"
#include "operations/Modifier.h"
#include "transform/Transformation.h"

namespace {

// Validating is cleared however the validation ends.
struct ValidatingScope {
  explicit ValidatingScope(Shape& s) : s_(s) { s_.Validating = true; }
  ~ValidatingScope() { s_.Validating = false; }
  ValidatingScope(const ValidatingScope&) = delete;
  ValidatingScope& operator=(const ValidatingScope&) = delete;
  Shape& s_;
};

// The cell of an intersection point in its record's table, freed for
// another point; a side outside the table frees nothing.
void FreeCell(Intersec& rec, const Point& p) {
  if (p.Numside().size() < 2 || p.Numside()[0] < 0 || p.Numside()[1] < 0) return;
  const auto i = static_cast<std::size_t>(p.Numside()[0]);
  const auto j = static_cast<std::size_t>(p.Numside()[1]);
  if (i < rec.bezet.size() && j < rec.bezet[i].size()) rec.bezet[i][j] = false;
}

struct HoldWalk {};
// The spreading of invalidity along the construction links.
struct InvalidWalk {};

void ClearUnmodifiable(Point& x) {
  WalkGuard<HoldWalk> walk(&x);
  if (!walk.First()) return;
  x.unmodifiable = false;
  for (std::size_t i = 0; i < x.ConstructedShapes.size(); ++i) {
    auto* c = dynamic_cast<Point*>(x.ConstructedShapes[i]);
    if (c && c->duplicateorcut()) ClearUnmodifiable(*c);
  }
}

}  // namespace

void Point::Invalider() {
  // The point the drag moves stays valid while the drag runs.
  if (const WindContent* doc = Globals::CurrentContent)
    if (const auto* drag = dynamic_cast<const Modifier*>(doc->CurrentOperation); drag && drag->pointmobile == this)
      return;
  WalkGuard<InvalidWalk> walk(this);
  if (!walk.First() || Invalid) return;
  StepPromises::Validity(*this, Invalid);
  Invalid = true;
  if (forme == 2) {
    if (std::shared_ptr<Intersec> rec = GetInter()) FreeCell(*rec, *this);
    if (conditioned())
      for (std::int64_t i = 0; i < conditioned()->count(); ++i)
        if (Shape* s = conditioned()->item(i)) s->Invalider();
  }
  // The shapes the point is a vertex of; those it only lies on stay.
  const std::vector<Shape*> holders = parents;
  for (Shape* s : holders)
    if (s && s->GetIndexPoint(this) != -1) s->Invalider();
  const std::vector<Shape*> built = ConstructedShapes.vector();
  for (Shape* s : built)
    if (s) s->Invalider();
  if (tsfi())
    for (std::int64_t i = 0; i < tsfi()->count(); ++i) {
      const Transformation* t = tsfi()->item(i);
      if (!t) continue;
      const std::vector<Shape*> images = t->Constructedshapes;
      for (Shape* s : images)
        if (s) s->Invalider();
    }
}

void Point::Valider() {
  if (!Invalid || Validating) return;
  if (conditionedby && conditionedby->Invalid) return;
  // Only the source is looked at, also for an image by a transformation.
  if (ConstructedBy && ConstructedBy->Shape && ConstructedBy->Shape->Invalid) return;
  StepPromises::Validity(*this, Invalid);
  Invalid = false;
  ValidatingScope scope(*this);
  ValiderCondiEtConstruc();
}

void Point::ValiderCondiEtConstruc() {
  const std::int64_t n = conditioned() ? conditioned()->count() : 0;
  if (n > 1) {
    std::vector<Shape*> list(conditioned()->Objects.begin(), conditioned()->Objects.end());
    Valider(list);
  } else if (n == 1) {
    Shape* s = conditioned()->item(0);
    auto* q = dynamic_cast<Point*>(s);
    if (q && q->PointSur() && q->PointSur()->count() >= 2)
      q->UpdateInter();
    else if (s)
      s->Valider();
  }
  const std::vector<Shape*> holders = parents;
  for (Shape* p : holders)
    if (p && p->Invalid && !p->Validating && !(p->conditionedby && p->conditionedby->Invalid)) p->Valider();
  const std::vector<Shape*> built = ConstructedShapes.vector();
  for (Shape* s : built)
    if (s) s->Valider();
  if (tsfi())
    for (std::int64_t i = 0; i < tsfi()->count(); ++i) {
      Transformation* t = tsfi()->item(i);
      if (!t) continue;
      t->ModifyImages();
      const std::vector<Shape*> images = t->Constructedshapes;
      for (Shape* s : images)
        if (s) s->Valider();
    }
}

void Point::Valider(std::vector<Shape*>& list) {
  // A shape waits at the end of the list while its construction source is
  // still in it.  Sources that wait for each other would wait for ever: once
  // every shape left has waited in a row, the first one goes without
  // waiting.  A shape listed twice is validated once.
  std::unordered_set<const Shape*> done;
  std::size_t waited = 0;
  while (!list.empty()) {
    Shape* s = list.front();
    list.erase(list.begin());
    if (!s || done.count(s)) continue;
    Shape* source = s->ConstructedBy ? s->ConstructedBy->Shape : nullptr;
    const bool waits = source && std::find(list.begin(), list.end(), source) != list.end();
    if (waits && waited <= list.size()) {
      list.push_back(s);
      ++waited;
      continue;
    }
    waited = 0;
    done.insert(s);
    s->Valider();
  }
}

void Point::UpdateInter() {
  if (forme != 2) return;
  std::shared_ptr<Intersec> rec = GetInter();
  if (!rec) return;
  rec->update(this);
  // Validating marks a point whose dependents are being validated: points
  // that condition each other in a cycle come back here and stop.
  if (Invalid || Validating) return;
  ValidatingScope scope(*this);
  ValiderCondiEtConstruc();
}

void Point::EnableCstedShapesModify() { ClearUnmodifiable(*this); }

void Point::EnableAllCstedShapesModify() {
  // A point outside any chain is its own guide.
  (Guide() ? Guide() : this)->EnableCstedShapesModify();
}
