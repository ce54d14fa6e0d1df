/*
 * Keeps the list of records and an index by pair in step, so that looking up two shapes needs no
 * scan, while looking up one shape still walks the list. Additions pass through Indexed; a removal
 * changes the list first, then the index.
 */
#include "model/IntersecList.h"

#include <algorithm>

std::vector<std::shared_ptr<Intersec>> IntersecList::Find(const Shape* s) const {
  std::vector<std::shared_ptr<Intersec>> found;
  for (const auto& r : Objects)
    if (r && (r->sh1 == s || r->sh2 == s)) found.push_back(r);
  return found;
}

std::shared_ptr<Intersec> IntersecList::Find(const Shape* a, const Shape* b) const {
  const auto it = byPair_.find(Key(a, b));
  if (it == byPair_.end() || it->second.empty()) return nullptr;
  return ref(GetPosition(it->second.front()));
}

void IntersecList::Indexed(const std::shared_ptr<Intersec>& e) {
  const std::int64_t before = count();
  Liste::concat(e);
  // Only a grown count shows that the list took e; indexing it regardless could leave a pair
  // naming a record the list does not hold.
  if (e && count() > before) byPair_[Key(e->sh1, e->sh2)].push_back(e.get());
}

void IntersecList::AddObject(const std::shared_ptr<Intersec>& e) {
  if (e) Indexed(e);
}

void IntersecList::concat(const std::shared_ptr<Intersec>& e) { Indexed(e); }

void IntersecList::RemoveAll() {
  Liste::RemoveAll();
  byPair_.clear();
}

void IntersecList::RemoveObject(const Intersec* e) {
  const std::int64_t before = count();
  Liste::RemoveObject(e);
  if (count() == before) return;
  const auto it = byPair_.find(Key(e->sh1, e->sh2));
  if (it == byPair_.end()) return;
  auto& records = it->second;
  if (const auto r = std::find(records.begin(), records.end(), e); r != records.end()) records.erase(r);
  if (records.empty()) byPair_.erase(it);
}
