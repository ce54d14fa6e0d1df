#pragma once
// The first sub-figure of a parent that holds each shape or point, as
// Shape::GetSousFigure finds it by walking the parent's sub-figures, looked
// up instead while an index is in scope: listing the precedences of a
// figure of many sub-figures asks it for every pair it compares.  The
// parent's sub-figures and their lists must not change while the index
// lives.
#include <cstdint>

#include "model/KeyTable.h"

class Figure;
class Shape;

class SubFigureIndex {
public:
  explicit SubFigureIndex(Figure& parent);
  ~SubFigureIndex();
  SubFigureIndex(const SubFigureIndex&) = delete;
  SubFigureIndex& operator=(const SubFigureIndex&) = delete;

  // The index in scope for parent; none.
  static const SubFigureIndex* For(const Figure* parent);
  // s->GetSousFigure(parent).
  Figure* Of(const Shape* s) const;

private:
  Figure& parent_;
  KeyTable<Figure*> first_;
  const SubFigureIndex* outer_;
};
