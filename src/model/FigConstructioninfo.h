#pragma once
// The record that a figure was built from another figure by a
// transformation.  The record watches its source without owning it, so that
// an image and its source, which lists it, form no reference cycle: the
// source is owned by the document's figure list or the figure tree, and
// reads as none once they let it go.
#include <cstdint>
#include <memory>

class Figure;
class Transformation;

class FigConstructioninfo {
public:
  FigConstructioninfo() = default;
  FigConstructioninfo(const std::shared_ptr<Figure>& source, Transformation* t) : sourcefig(source), tsf(t) {}

  // The source figure; none when it is gone.
  Figure* Source() const { return sourcefig.lock().get(); }
  // Whether both records name the same source, gone or not.
  bool SameSource(const FigConstructioninfo& o) const {
    return !sourcefig.owner_before(o.sourcefig) && !o.sourcefig.owner_before(sourcefig);
  }

  // Always 0.
  std::int64_t oper = 0;
  std::weak_ptr<Figure> sourcefig;
  // Owned by the document's transformation list.
  Transformation* tsf = nullptr;
};
