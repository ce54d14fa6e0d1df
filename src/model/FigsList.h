#pragma once
// The list of figures.  Figures are shared: a shape's figure stays alive
// after the figure leaves the document's list.
#include <cstdint>
#include <memory>

#include "model/Liste.h"

class Figure;

class FigsList : public Liste<Figure, std::shared_ptr<Figure>> {
public:
  FigsList() = default;

  using Liste<Figure, std::shared_ptr<Figure>>::AddObject;
  // Appends the figure when absent; on the current document's figure list a
  // figure without identifier (-1) receives the next one.  The figure must
  // be owned by a shared reference.
  void AddObject(Figure* f);
  Figure* item(std::int64_t i) const { return element(i); }
  // Removes the figure when it is in the list.
  void RemoveFigure(Figure* f) { RemoveObject(f); }
  std::int64_t NewIdFig() { return ++PrevIdFig; }
  void SetIdFig(std::int64_t n) { PrevIdFig = n; }

  // The last figure identifier handed out.
  std::int64_t PrevIdFig = -1;
};
