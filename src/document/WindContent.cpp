#include "document/WindContent.h"

#include "model/Shape.h"

void WindContent::Addshape(Shape* s) {
  if (!s) return;
  TheObjects.addShape(s);
  if (s->plan < 0 || s->plan >= static_cast<std::int64_t>(plans.size()))
    plans.push_back(s->id);
  else
    plans.insert(plans.begin() + s->plan, s->id);
}
