#include "model/IntersecList.h"

std::vector<std::shared_ptr<Intersec>> IntersecList::Find(const Shape* s) const {
  std::vector<std::shared_ptr<Intersec>> found;
  for (const auto& r : Objects)
    if (r && (r->sh1 == s || r->sh2 == s)) found.push_back(r);
  return found;
}

std::shared_ptr<Intersec> IntersecList::Find(const Shape* a, const Shape* b) const {
  for (const auto& r : Objects)
    if (r && ((r->sh1 == a && r->sh2 == b) || (r->sh1 == b && r->sh2 == a))) return r;
  return nullptr;
}
