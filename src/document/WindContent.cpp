#include "document/WindContent.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "shapes/Repere.h"

void WindContent::Addshape(Shape* s) {
  if (!s) return;
  TheObjects.addShape(s);
  if (auto* p = dynamic_cast<Point*>(s)) NoteTidyCandidate(p);
  if (s->plan < 0) {
    AddPlan(s);
  } else if (s->plan >= static_cast<std::int64_t>(plans.size())) {
    plans.push_back(s->id);
  } else {
    plans[static_cast<std::size_t>(s->plan)] = s->id;
  }
}

void WindContent::AddPlan(Shape* s) {
  if (!s) return;
  if (auto* p = dynamic_cast<Point*>(s); p && p->PointSur && p->PointSur->count() > 0) return;
  if (std::find(plans.begin(), plans.end(), s->id) != plans.end()) return;
  plans.push_back(s->id);
  s->plan = static_cast<std::int64_t>(plans.size()) - 1;
}

void WindContent::removeobject(Shape* s) {
  if (!s) return;
  auto it = std::find(plans.begin(), plans.end(), s->id);
  if (it != plans.end()) plans.erase(it);
  TheObjects.RemoveObject(s);
  UpdatePlans();
}

void WindContent::MoveBack(std::int64_t id) {
  auto it = std::find(plans.begin(), plans.end(), id);
  if (it == plans.end()) return;
  plans.erase(it);
  plans.insert(plans.begin() + std::min<std::size_t>(1, plans.size()), id);
  UpdatePlans();
}

void WindContent::MoveFront(std::int64_t id) {
  auto it = std::find(plans.begin(), plans.end(), id);
  if (it == plans.end()) return;
  plans.erase(it);
  plans.push_back(id);
  UpdatePlans();
}

void WindContent::UpdatePlans() {
  // One pass over the planes instead of a search per object.
  std::unordered_map<std::int64_t, std::int64_t> first;
  first.reserve(plans.size());
  for (std::size_t i = 0; i < plans.size(); ++i) first.emplace(plans[i], static_cast<std::int64_t>(i));
  for (std::int64_t i = 0; i < TheObjects.count(); ++i) {
    Shape* s = TheObjects.item(i);
    if (!s) continue;
    auto f = first.find(s->id);
    s->plan = f == first.end() ? -1 : f->second;
  }
}

namespace {
// A point that a shape holds and that its shapes write and paint.
bool Tidied(const Point& p) {
  return !p.parents.empty() &&
         (!p.ConstructedBy || p.ConstructedBy->Oper == ConstructionCode::DuplicatedPoint);
}
}  // namespace

void WindContent::Optimize() {
  for (std::int64_t n = TheObjects.count() - 1; n >= 0; --n) {
    auto* p = dynamic_cast<Point*>(TheObjects.item(n));
    if (p && Tidied(*p)) removeobject(p);
  }
}

void WindContent::NoteTidyCandidate(Point* p) {
  // Only points of this document's own store: they live as long as it does.
  if (p && p->objects == &TheObjects) tidyCandidates_.push_back(p);
}

void WindContent::OptimizeChanged() {
  std::vector<Point*> pending;
  pending.swap(tidyCandidates_);
  std::unordered_set<Point*> seen, due;
  for (Point* p : pending) {
    if (!seen.insert(p).second) continue;
    if (Tidied(*p)) {
      due.insert(p);
    } else if (!p->parents.empty()) {
      // A constructed point that shapes hold: it is due once its record
      // goes or becomes a duplicated point's, so it stays watched.
      tidyCandidates_.push_back(p);
    }
  }
  if (due.empty()) return;
  // One walk from the last object, as the whole clean-up walks.
  for (std::int64_t n = TheObjects.count() - 1; n >= 0; --n) {
    auto* p = dynamic_cast<Point*>(TheObjects.item(n));
    if (p && due.count(p)) removeobject(p);
  }
}

void WindContent::RemettreTsfAvantPlan() {
  for (std::int64_t i = 0; i < TheTransfos.count(); ++i) {
    Transformation* t = TheTransfos.item(i);
    if (!t || !t->supp) continue;
    Shape* s = t->supp;
    if (auto* p = dynamic_cast<Point*>(s); p && !p->parents.empty() && p->parents[0]) s = p->parents[0];
    s->MoveToFront();
  }
}

WindContent::~WindContent() = default;

Repere* WindContent::GetRepere() const {
  Shape* first = TheObjects.item(0);
  return first && first->IsKindOf(ShapeKind::Repere) ? static_cast<Repere*>(first) : nullptr;
}
