// Identifiers, membership, lookup, groups and upkeep of the object list.
#include "model/ObjectsList.h"

#include <algorithm>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ConstructionInfo.h"
#include "model/Point.h"
#include "model/Shape.h"

ObjectsList::ObjectsList() : PrevId(-1), selection(std::make_unique<ObjectsList>(false)) {}

ObjectsList::ObjectsList(bool withSelection) : PrevId(0) {
  if (withSelection) selection = std::make_unique<ObjectsList>(false);
}

ObjectsList::~ObjectsList() {
  // The lists that refer to shapes go first, then the shapes, newest first.
  Objects.clear();
  Groupes.clear();
  selection.reset();
  OldSelection.reset();
  while (!store_.empty()) store_.pop_back();
}

void ObjectsList::Keep(std::unique_ptr<Shape> s) { store_.push_back(std::move(s)); }

// --- Identifiers.

std::int64_t ObjectsList::NewId() { return ++PrevId; }

void ObjectsList::CheckId(std::int64_t n) {
  if (PrevId < n) PrevId = n;
}

void ObjectsList::SetId(std::int64_t n) { PrevId = n; }

void ObjectsList::updateids() {
  std::int64_t m = 0;
  for (Shape* s : Objects) {
    if (!s) continue;
    m = std::max(m, s->id);
    for (Point* c : s->Childs)
      if (c) m = std::max(m, c->id);
  }
  SetId(m);
}

// --- Membership.

void ObjectsList::addShape(Shape* s) {
  if (!s) return;
  if (auto* p = dynamic_cast<Point*>(s)) {
    for (Shape* h : p->parents)
      if (h && GetPosition(h) >= 0 && h->GetIndexPoint(p) != -1) return;
  }
  Liste<Shape>::AddObject(s);
}

void ObjectsList::Concat(const ObjectsList& other) {
  for (std::int64_t i = 0; i <= other.count() - 1; ++i) concat(other.item(i));
}

Shape* ObjectsList::GetShapeIn(Shape* s, std::int64_t id) const {
  if (!s) return nullptr;
  if (s->id == id) return s;
  for (Point* c : s->Childs)
    if (c && c->id == id) return c;
  for (Shape* c : s->ConstructedShapes)
    if (c && c->IsKindOf(ShapeKind::Point) && c->centerordivpoint() && c->id == id) return c;
  return nullptr;
}

Shape* ObjectsList::GetShape(std::int64_t id) const {
  for (Shape* s : Objects) {
    if (!s || s->deleted) continue;
    if (Shape* r = GetShapeIn(s, id)) return r;
  }
  return nullptr;
}

std::unordered_map<std::int64_t, Shape*> ObjectsList::IdIndex() const {
  // Same walk and priorities as GetShape; emplace keeps the first match.
  std::unordered_map<std::int64_t, Shape*> index;
  index.reserve(Objects.size() * 2);
  for (Shape* s : Objects) {
    if (!s || s->deleted) continue;
    index.emplace(s->id, s);
    for (Point* c : s->Childs)
      if (c) index.emplace(c->id, c);
    for (Shape* c : s->ConstructedShapes)
      if (c && c->IsKindOf(ShapeKind::Point) && c->centerordivpoint()) index.emplace(c->id, c);
  }
  return index;
}

void ObjectsList::RemoveObject(const Shape* e) {
  Liste<Shape>::RemoveObject(e);
  WindContent* doc = Globals::CurrentContent;
  if (!e || !doc || &doc->TheObjects != this) return;
  const std::int64_t g = e->IDGroupe;
  // A group number that indexes no group is left alone.
  if (g < 0 || g >= static_cast<std::int64_t>(Groupes.size()) || !Groupes[g]) return;
  Groupes[g]->RemoveObject(e);
  if (Groupes[g]->count() == 0) OptimizeGroups();
}

void ObjectsList::OptimizeGroups() {
  for (std::int64_t n = static_cast<std::int64_t>(Groupes.size()) - 1; n >= 0; --n)
    if (!Groupes[n] || Groupes[n]->count() == 0) Groupes.erase(Groupes.begin() + n);
  for (std::size_t i = 0; i < Groupes.size(); ++i)
    for (std::int64_t j = 0; j < Groupes[i]->count(); ++j)
      if (Shape* s = Groupes[i]->item(j)) s->IDGroupe = static_cast<std::int64_t>(i);
}

void ObjectsList::Optimize() {
  for (std::int64_t n = count() - 1; n >= 0; --n) {
    auto* p = dynamic_cast<Point*>(Objects[n]);
    if (!p || p->parents.empty()) continue;
    if (!p->ConstructedBy || p->ConstructedBy->Oper == 10) Objects.erase(Objects.begin() + n);
  }
}

bool ObjectsList::IsSame(const ObjectsList& other) const {
  for (std::int64_t i = 0; i < count(); ++i)
    if (item(i) != other.item(i)) return false;
  return true;
}
