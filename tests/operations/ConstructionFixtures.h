#pragma once
// The construction operations' world: a figure built in code with the
// document's axes first, saved by the program and opened again as the
// window opens a document (canvas of 800 x 600 at 25 pixels a unit, so the
// magnetic distance is 0.32 units); clicks routed the way the canvas routes
// them; and the written document before and after a step, to check that its
// undo and redo through the history give each back.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "document/OperationFactory.h"
#include "document/WindContent.h"
#include "geometry/nBpoint.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "operations/DragFigures.h"
#include "operations/Operation.h"
#include "operations/OperationMouse.h"
#include "platform/XmlDocument.h"
#include "render/CustomCanvas1.h"
#include "shapes/Circle.h"
#include "shapes/Droite.h"
#include "shapes/FreeCircle.h"
#include "shapes/Polygon.h"
#include "shapes/Repere.h"
#include "support/TestWorld.h"
#include "support/WriteAndOpen.h"

class ConstructionWorld : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    testworld::InstallCanvas(800, 600, 25);
    StartBuilding();
  }
  void TearDown() override {
    if (doc) doc->CurrentOperation = nullptr;
    Globals::CurrentContent = nullptr;
    OperationFactory::Reset();
    again_.reset();
    opened_.reset();
    building_.reset();
    TestWorld::TearDown();
  }

  // A fresh document to build in, with its axes.
  void StartBuilding() {
    if (doc) doc->CurrentOperation = nullptr;
    Globals::CurrentContent = nullptr;
    again_.reset();
    opened_.reset();
    building_ = std::make_unique<WindContent>();
    doc = building_.get();
    Globals::CurrentContent = doc;
    list().SetId(-1);
    doc->Addshape(list().make<Repere>());
  }
  // The built figure saved and opened again: doc is then the opened one.
  // complete, when given, makes the file's text from the written document
  // (a macro and its records added, for instance).
  void Reopen(const std::function<std::string(const XmlDocument&)>& complete = nullptr) {
    opened_ = std::make_unique<WindContent>();
    if (complete) {
      const auto x = building_->MakeXML();
      ASSERT_TRUE(x.has_value());
      testworld::WriteAndOpen(complete(*x), *opened_, "construction.fkw");
    } else {
      testworld::WriteAndOpen(*building_, *opened_, "construction.fkw");
    }
    doc = opened_.get();
    Globals::CurrentContent = doc;
  }

  // The current document saved and opened again: doc is then the new one.
  void SaveAndReopen() {
    auto next = std::make_unique<WindContent>();
    testworld::WriteAndOpen(*doc, *next, "again.fkw");
    doc->CurrentOperation = nullptr;
    doc = next.get();
    Globals::CurrentContent = doc;
    again_ = std::move(next);
  }

  ObjectsList& list() { return doc->TheObjects; }
  Point* Pt(double x, double y) {
    Point* p = list().make<Point>(BasicPoint(x, y));
    if (list().GetPosition(p) == -1) doc->Addshape(p);
    return p;
  }
  template <class S>
  S* File(S* s) {
    s->EndConstruction();
    if (list().GetPosition(s) == -1) doc->Addshape(s);
    s->AddToFigure();
    doc->Optimize();
    return s;
  }
  // A line (kind 0), half-line (1) or segment (2) on two new points.
  Droite* Line(BasicPoint a, BasicPoint b, std::int64_t kind = 2) {
    return File(list().make<Droite>(Pt(a.x, a.y), Pt(b.x, b.y), kind));
  }
  Droite* LineOn(Point* a, Point* b, std::int64_t kind = 2) { return File(list().make<Droite>(a, b, kind)); }
  // An any polygon on new points or on given ones: written with the any
  // polygon's family, it reads back as one.
  Polygon* Poly(const std::vector<BasicPoint>& vertices) {
    std::vector<Point*> points;
    for (const BasicPoint& v : vertices) points.push_back(Pt(v.x, v.y));
    return PolyOn(std::move(points));
  }
  Polygon* PolyOn(std::vector<Point*> vertices) {
    Polygon* s = list().make<Polygon>(std::move(vertices));
    s->fam = 6;
    s->forme = s->npts - 3;
    return File(s);
  }
  Circle* Circ(BasicPoint c, BasicPoint r) { return File(list().make<FreeCircle>(Pt(c.x, c.y), Pt(r.x, r.y))); }
  // p put on a shape, or at the crossing of two, and filed with them into
  // one figure, as the tools leave it.
  Point* On(Point* p, Shape* s, Shape* t = nullptr) { return dragfig::Builder(*doc).On(p, s, t); }
  // The point k n-ths of the way from a to b, built on s (on a circle,
  // a = b divides the whole circle).
  Point* Divide(Shape* s, Point* a, Point* b, double n, double k) {
    return dragfig::Builder(*doc).Divide(s, a, b, n, k);
  }
  // The shape of the opened document with that identifier, of class T.
  template <class T = Shape>
  T* Get(std::int64_t id) {
    return dynamic_cast<T*>(list().GetShape(id));
  }

  // The operation made current, as a tool would make it.
  template <class T, class... A>
  T& Install(A&&... args) {
    op_ = Operation::Make<T>(std::forward<A>(args)...);
    doc->CurrentOperation = op_.get();
    return static_cast<T&>(*op_);
  }
  // An operation built by the caller made current.
  template <class T>
  T& Own(std::unique_ptr<T> op) {
    T& made = *op;
    op_ = std::move(op);
    doc->CurrentOperation = op_.get();
    return made;
  }

  // The written document, then the document's figures, in the order of
  // their identifiers, with the identifiers of their shapes: a figure left
  // behind in the list shows.
  std::string Written() {
    std::string out = Saved();
    std::map<std::int64_t, std::string> figures;
    for (std::int64_t k = 0; k < doc->TheFigs.count(); ++k) {
      Figure* f = doc->TheFigs.item(k);
      if (!f) continue;
      std::string& line = figures[f->idfig];
      line += "figure " + std::to_string(f->idfig) + ":";
      for (std::int64_t i = 0; i < f->Shapes.count(); ++i) line += " " + std::to_string(f->Shapes.item(i)->id);
      line += "\n";
    }
    for (const auto& [id, line] : figures) out += line;
    return out;
  }
  // The text the document is saved as.
  std::string Saved() {
    auto x = doc->MakeXML();
    EXPECT_TRUE(x.has_value());
    return x ? x->ToString() : std::string();
  }
  // The step recorded last: its record's first child, the operation's own.
  XmlElement LastRecord() {
    if (doc->Histo.IsNull() || doc->CurrentOp < 1) return XmlElement();
    return doc->Histo.Child(doc->CurrentOp).AsElement();
  }
  // Runs a step that records itself, then checks that its undo gives the
  // written document back as before it, its redo as after it, twice.
  void ExpectUndoRedo(const std::function<void()>& step) {
    const std::string before = Written();
    const std::int64_t done = doc->TotalOperation;
    step();
    ASSERT_EQ(doc->TotalOperation, done + 1) << "the step was not recorded";
    const std::string after = Written();
    ASSERT_NE(after, before);
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      doc->UndoLastOperation();
      EXPECT_EQ(Written(), before);
      doc->RedoLastOperation();
      EXPECT_EQ(Written(), after);
    }
  }

  WindContent* doc = nullptr;

private:
  std::unique_ptr<WindContent> building_;
  std::unique_ptr<WindContent> opened_;
  std::unique_ptr<WindContent> again_;
  std::unique_ptr<Operation> op_;
};
