// The figure record, its constructors and its small queries.
#include "model/Figure.h"

#include <algorithm>
#include <string>

#include "model/Point.h"
#include "model/Shape.h"
#include "platform/NumberText.h"

Figure::Figure() : Mmove(1.0) {}

Figure::~Figure() = default;

std::shared_ptr<Figure> Figure::Constructor() { return std::make_shared<Figure>(); }

std::shared_ptr<Figure> Figure::Constructor(Figure* g) {
  std::shared_ptr<Figure> n = Constructor();
  if (!g) return n;
  if (g->Supfig) {
    n->Subs.AddObject(g);
    g->Supfig = n.get();
  } else {
    for (std::int64_t i = 0; i <= g->Subs.count() - 1; ++i) {
      Figure* sub = g->Subs.item(i);
      if (!sub) continue;
      n->Subs.AddObject(sub);
      sub->Supfig = n.get();
    }
  }
  for (std::int64_t i = 0; i <= g->Shapes.count() - 1; ++i) {
    Shape* s = g->Shapes.item(i);
    if (!s) continue;
    n->Shapes.addShape(s);
    s->Fig = n.get();
  }
  for (std::int64_t i = 0; i <= g->Somm.count() - 1; ++i) {
    Point* p = g->Somm.item(i);
    if (!p) continue;
    n->Somm.AddObject(p);
    p->Fig = n.get();
  }
  for (std::int64_t i = 0; i <= g->PtsConsted.count() - 1; ++i) {
    Point* p = g->PtsConsted.item(i);
    if (!p) continue;
    n->PtsConsted.addShape(p);
    p->Fig = n.get();
  }
  for (std::int64_t i = 0; i <= g->PtsSur.count() - 1; ++i) {
    Point* p = g->PtsSur.item(i);
    if (!p) continue;
    n->PtsSur.addShape(p);
    p->Fig = n.get();
  }
  return n;
}

std::shared_ptr<Figure> Figure::Constructor(Shape* s) {
  std::shared_ptr<Figure> n = Constructor();
  if (!s) return n;
  std::shared_ptr<Figure> u = Constructor();
  u->Supfig = n.get();
  u->Shapes.addShape(s);
  u->InsererPoints(s);
  u->Auto = s->Auto;
  n->Subs.AddObject(u.get());
  n->Shapes.addShape(s);
  n->InsererPoints(s);
  s->Fig = n.get();
  return n;
}

void Figure::InsererPoints(Shape* s) {
  if (!s) return;
  if (auto* p = dynamic_cast<Point*>(s)) {
    Somm.AddObject(p);
    p->Fig = this;
  } else {
    for (Point* v : s->Points) {
      if (!v) continue;
      Somm.AddObject(v);
      v->Fig = this;
    }
  }
  const std::size_t first = s->npts < 0 ? 0 : static_cast<std::size_t>(s->npts);
  for (std::size_t i = first; i < s->Childs.size(); ++i) {
    Point* c = s->Childs[i];
    if (!c) continue;
    PtsSur.addShape(c);
    c->Fig = this;
  }
  for (std::size_t i = 0; i < s->ConstructedShapes.size(); ++i) {
    Shape* c = s->ConstructedShapes[i];
    // Only points answer centerordivpoint true.
    if (!c || !c->centerordivpoint()) continue;
    PtsConsted.addShape(c);
    c->Fig = this;
  }
}

Point* Figure::IsaPoint() {
  if (Shapes.count() != 1) return nullptr;
  return dynamic_cast<Point*>(Shapes.item(0));
}

bool Figure::isempty() { return Shapes.count() == 0; }

std::int64_t Figure::NbShapes(Point* p) {
  std::int64_t n = 0;
  for (std::int64_t i = 0; i <= Shapes.count() - 1; ++i)
    if (Shape* s = Shapes.item(i); s && s->GetIndexPoint(p) != -1) ++n;
  return n;
}

void Figure::constructshapes() {
  for (std::int64_t i = 0; i <= Shapes.count() - 1; ++i)
    if (Shape* s = Shapes.item(i)) s->ConstructShape();
}

BiBPoint Figure::ComputeBoundingBox() {
  const BiBPoint boxes[] = {Somm.ComputeBoundingBox(), PtsSur.ComputeBoundingBox(),
                            PtsConsted.ComputeBoundingBox(), Shapes.ComputeBoundingBox()};
  double a = 10000, b = 10000, c = -10000, d = -10000;
  for (const BiBPoint& box : boxes) {
    a = std::min(a, box.First().x);
    b = std::min(b, box.First().y);
    c = std::max(c, box.Second().x);
    d = std::max(d, box.Second().y);
  }
  return BiBPoint(BasicPoint(a, b), BasicPoint(c, d));
}

std::string Figure::getString() {
  return "Figure " + Str(idfig) + " (" + Str(Shapes.count()) + " shapes, " + Str(Subs.count()) +
         " sub-figures)";
}
