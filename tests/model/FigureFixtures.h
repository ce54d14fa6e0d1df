#pragma once
// Small figures built in code for the figure tests: points and shapes of a
// given class and deformation kind in the current document, built while the
// document files nothing into figures, so that each test makes its figures
// itself.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "document/WindContent.h"
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "support/FakeShapes.h"
#include "support/TestWorld.h"

namespace figfix {

// A shape on given vertices that answers the given classes.
class KindShape : public fakes::Chain {
public:
  KindShape(ObjectsList& list, std::vector<Point*> vertices, std::vector<ShapeKind> kinds)
      : Chain(list, std::move(vertices)), kinds_(std::move(kinds)) {}
  bool IsKindOf(ShapeKind k) const override {
    for (ShapeKind c : kinds_)
      if (c == k) return true;
    return false;
  }

private:
  std::vector<ShapeKind> kinds_;
};

}  // namespace figfix

class FigureWorld : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    testworld::InstallCanvas();
    doc = &testworld::NewDocument();
    doc->isaundoredo = true;
  }

  // Points and shapes made from now on are filed into figures by the
  // document, as in normal use.
  void FileNewShapes() { doc->isaundoredo = false; }

  Point* Pt(double x = 0, double y = 0) { return doc->TheObjects.make<Point>(BasicPoint(x, y)); }
  std::vector<Point*> Pts(int n) {
    std::vector<Point*> v;
    for (int i = 0; i < n; ++i) v.push_back(Pt(i, i * i));
    return v;
  }

  Shape* Make(std::vector<Point*> vertices, std::int64_t kind, std::vector<ShapeKind> classes = {}) {
    Shape* s = doc->TheObjects.make<figfix::KindShape>(std::move(vertices), std::move(classes));
    s->Auto = kind;
    doc->TheObjects.addShape(s);
    return s;
  }
  // A segment (a Droite, similarity kind 1 unless said otherwise).
  Shape* Segment(Point* a, Point* b, std::int64_t kind = 1) {
    return Make({a, b}, kind, {ShapeKind::Droite, ShapeKind::Bipoint});
  }
  Shape* Triangle(Point* a, Point* b, Point* c, std::int64_t kind = 2) {
    return Make({a, b, c}, kind, {ShapeKind::Polyqcq, ShapeKind::Polygon});
  }

  // A sub-figure of parent holding the given shapes and vertices, with a
  // kind; appended to parent's Subs and lists.
  Figure* Sub(Figure& parent, std::initializer_list<Shape*> shapes, std::initializer_list<Point*> vertices,
              std::int64_t kind) {
    std::shared_ptr<Figure> f = Figure::Constructor();
    for (Shape* s : shapes) {
      f->Shapes.addShape(s);
      parent.Shapes.addShape(s);
      s->Fig = &parent;
    }
    for (Point* p : vertices) {
      f->Somm.AddObject(p);
      parent.Somm.AddObject(p);
      p->Fig = &parent;
    }
    f->Auto = kind;
    f->Supfig = &parent;
    parent.Subs.AddObject(f.get());
    return f.get();
  }

  // A sub-figure with nothing in it but a kind and vertices.
  std::shared_ptr<Figure> Loose(std::initializer_list<Point*> vertices, std::int64_t kind = 4) {
    std::shared_ptr<Figure> f = Figure::Constructor();
    for (Point* p : vertices) f->Somm.AddObject(p);
    f->Auto = kind;
    return f;
  }

  static void Construct(Shape* s, Shape* source, std::int64_t oper) {
    s->ConstructedBy = std::make_unique<ConstructionInfo>(source, oper);
  }

  static std::vector<Shape*> ShapesOf(const Figure& f) { return {f.Shapes.Objects.begin(), f.Shapes.Objects.end()}; }
  static std::vector<Shape*> SommOf(const Figure& f) { return {f.Somm.Objects.begin(), f.Somm.Objects.end()}; }
  static std::vector<Figure*> SubsOf(const Figure& f) {
    std::vector<Figure*> v;
    for (const auto& s : f.Subs.Objects) v.push_back(s.get());
    return v;
  }

  WindContent* doc = nullptr;
};
