// Changes passed to every shape of a list, or to the shapes of one class.
#include "geometry/Matrix.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/ShapeClasses.h"

void ObjectsList::updateangles(double x) {
  for (std::int64_t i = 0; i <= count() - 1; ++i) {
    Shape* s = item(i);
    if (!s) continue;
    std::vector<double>* angles = ShapeClasses::Angles(*s);
    if (angles && !angles->empty()) (*angles)[0] -= x;
  }
}

void ObjectsList::updatecubes(std::int64_t mode, double x) {
  for (std::int64_t i = 0; i <= count() - 1; ++i)
    if (Shape* s = item(i)) ShapeClasses::Cube(*s, mode, x);
}

void ObjectsList::updatelabels(double x) {
  for (std::int64_t i = 0; i <= count() - 1; ++i)
    if (Shape* s = item(i)) s->updatelabel(x);
}

void ObjectsList::UpdateUserCoord(const Matrix& M) {
  // The first element, the axes in the document's list, is left out.
  for (std::int64_t i = 1; i <= count() - 1; ++i)
    if (Shape* s = item(i)) s->UpdateUserCoord(M);
}

void ObjectsList::AugmenteFont() {
  for (std::int64_t i = 0; i <= count() - 1; ++i)
    if (Shape* s = item(i)) s->AugmenteFont();
}

void ObjectsList::canceldejaexporte() {
  for (std::int64_t i = 0; i <= count() - 1; ++i) {
    Shape* s = item(i);
    if (!s) continue;
    for (Point* c : s->Childs)
      if (c) c->dejaexporte = false;
  }
}

void ObjectsList::enabletoupdatelabels() {
  for (std::int64_t i = 0; i <= count() - 1; ++i)
    if (Shape* s = item(i)) s->enabletoupdatelabel();
}
