/*
 * Copies group membership and numbers in the constructor and rebuilds the groups from that copy in
 * Restore; it holds bare shape pointers, so the shapes must outlive it.
 */
#include "operations/GroupState.h"

#include <memory>
#include <unordered_set>

#include "model/ObjectsList.h"
#include "model/Shape.h"

GroupState::GroupState(ObjectsList& objects, const std::vector<Shape*>& others) : objects_(objects) {
  std::unordered_set<Shape*> seen;
  auto keep = [&](Shape* s) {
    // A shape met twice, in a group and in others, is kept once.
    if (s && seen.insert(s).second) shapes_.push_back({s, s->IDGroupe, s->OldIdGroupes().vector()});
  };
  for (const auto& g : std::as_const(objects).Groupes()) {
    groups_.emplace_back();
    // A null group keeps its place as an empty one.
    if (!g) continue;
    for (std::int64_t i = 0; i < g->count(); ++i) {
      groups_.back().push_back(g->item(i));
      keep(g->item(i));
    }
  }
  for (Shape* s : others) keep(s);
}

void GroupState::Restore() {
  auto& groups = objects_.Groupes();
  groups.vec().clear();
  for (const auto& members : groups_) {
    auto g = std::make_unique<ObjectsList>();
    for (Shape* s : members) g->AddObject(s);
    groups.vec().push_back(std::move(g));
  }
  for (const Kept& k : shapes_) {
    k.shape->IDGroupe = k.group;
    k.shape->EditRare().OldIdGroupes = k.former;
  }
}
