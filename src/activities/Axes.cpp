#include "activities/Axes.h"

#include <stdexcept>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "shapes/Droite.h"
#include "shapes/Repere.h"

namespace AN {

namespace {

// A line through o and a new point at p, filed into a figure of its own:
// the line's construction files it into none.
Droite* Axis(ObjectsList& list, Point* o, const BasicPoint& p) {
  Droite* d = list.make<Droite>(o, p, std::int64_t{0});
  std::shared_ptr<Figure> f = Figure::Constructor(d);
  d->Fig = f.get();
  Globals::CurrentContent->TheFigs.AddObject(f);
  return d;
}

}  // namespace

Axes::Axes(const TriBPoint& p) {
  WindContent* doc = Globals::CurrentContent;
  if (!doc || !Globals::can) throw std::logic_error("a graph frame needs a document and the canvas");
  ol = &doc->TheObjects;
  // The axes install themselves as the canvas's view and join the document.
  ol->make<Repere>(p);
  Point* o = ol->make<Point>(BasicPoint(0, 0));
  OX = Axis(*ol, o, BasicPoint(1, 0));
  OY = Axis(*ol, o, BasicPoint(0, 1));
}

}  // namespace AN
