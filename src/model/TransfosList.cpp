/*
 * Runs bulk flag changes and two searches over a list of transformations, stepping over null
 * entries.
 */
#include "model/TransfosList.h"

#include "model/Shape.h"

void TransfosList::CleanConstructedFigs() {
  for (const auto& t : Objects)
    if (t) t->CleanConstructedFigs();
}

void TransfosList::EnableModifyall() {
  for (const auto& t : Objects)
    if (t) t->Modified = false;
}

void TransfosList::GetTsf(const BasicPoint& p, TransfosList& found) const {
  for (const auto& t : Objects) {
    if (!t || !t->supp) continue;
    Shape* s = t->supp;
    if (!s->pInShape(p)) continue;
    // Types from 7 up are designated anywhere in their support. Types 1 to 6 need the exact side,
    // unless the support is a point: with index 2, p must be where PointOnSide gives 2.
    if (t->type >= 7)
      found.AddObject(t);
    else if (t->type >= 1 && (s->IsKindOf(ShapeKind::Point) || s->PointOnSide(p) == t->index))
      found.AddObject(t);
  }
}

void TransfosList::HideAll() {
  for (const auto& t : Objects)
    if (t) t->Hidden = true;
}

std::int64_t TransfosList::OldGetPosition(const Transformation* t) const {
  if (!t) return -1;
  for (std::size_t i = 0; i < Objects.size(); ++i)
    if (Objects[i] && t->Equal(*Objects[i])) return static_cast<std::int64_t>(i);
  return -1;
}

void TransfosList::ShowAll() {
  for (const auto& t : Objects)
    if (t) t->Hidden = false;
}

void TransfosList::Unhighlightall() {
  for (const auto& t : Objects)
    if (t) t->Unhighlight();
}
