/*
 * Maps the address of each shape and point held by a parent's sub-figures to the first sub-figure
 * that holds it, in one pass at construction. Live indexes form a chain per thread through outer_,
 * so they must end in the reverse order of their making.
 */
#include "model/SubFigureIndex.h"

#include <cstdint>

#include "model/Figure.h"
#include "model/Shape.h"

namespace {

thread_local const SubFigureIndex* gInScope = nullptr;

std::uint64_t Key(const void* p) { return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)); }

}  // namespace

SubFigureIndex::SubFigureIndex(Figure& parent) : parent_(parent), outer_(gInScope) {
  for (std::int64_t i = 0; i < parent.Subs.count(); ++i) {
    Figure* sf = parent.Subs.item(i);
    if (!sf) continue;
    // try_emplace keeps an entry already there: a shape held by sub-figures 1 and 3 stays with 1.
    for (const ObjectsList* l : {static_cast<const ObjectsList*>(&sf->Shapes), static_cast<const ObjectsList*>(&sf->Somm),
                                 static_cast<const ObjectsList*>(&sf->PtsSur()),
                                 static_cast<const ObjectsList*>(&sf->PtsConsted())})
      for (std::int64_t k = 0; k < l->count(); ++k)
        if (const Shape* s = l->item(k)) first_.try_emplace(Key(s), sf);
  }
  gInScope = this;
}

SubFigureIndex::~SubFigureIndex() { gInScope = outer_; }

const SubFigureIndex* SubFigureIndex::For(const Figure* parent) {
  for (const SubFigureIndex* x = gInScope; x; x = x->outer_)
    if (&x->parent_ == parent) return x;
  return nullptr;
}

Figure* SubFigureIndex::Of(const Shape* s) const {
  Figure* const* f = first_.find(Key(s));
  return f ? *f : nullptr;
}
