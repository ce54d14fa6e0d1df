#pragma once
// The record that a figure was built from another figure by a
// transformation.  The source figure is held by a shared reference: a figure
// merged away while an image still names it stays alive, and the link is
// followed as before.
#include <cstdint>
#include <memory>

class Figure;
class Transformation;

class FigConstructioninfo {
public:
  FigConstructioninfo() = default;
  FigConstructioninfo(std::shared_ptr<Figure> source, Transformation* t)
      : sourcefig(std::move(source)), tsf(t) {}

  // Always 0.
  std::int64_t oper = 0;
  std::shared_ptr<Figure> sourcefig;
  // Owned by the document's transformation list.
  Transformation* tsf = nullptr;
};
