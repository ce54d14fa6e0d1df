#include "model/Intersec.h"

#include <algorithm>

#include "app/Globals.h"
#include "document/WindContent.h"

void Intersec::Removepoint(Point* p) {
  auto it = std::find(pts.begin(), pts.end(), p);
  if (it != pts.end()) pts.erase(it);
  if (!pts.empty()) return;
  if (WindContent* doc = Globals::CurrentContent) doc->TheIntersecs.RemoveObject(this);
}
