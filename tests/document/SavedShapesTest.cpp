// Shapes built by the program's own constructors, saved and opened again:
// each carries the tool codes its class is read back by, nothing it did not
// make goes into the document, and what the reader took in is written out
// again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/DocumentFixtures.h"
#include "model/ShapeFactory.h"
#include "shapes/Losange.h"
#include "shapes/Rect.h"
#include "shapes/TrapIso.h"
#include "shapes/TrapRect.h"
#include "shapes/TriangIso.h"
#include "shapes/TriangRect.h"
#include "shapes/TriangRectIso.h"
#include "shapes/Triangle.h"
#include "support/WriteAndOpen.h"

namespace {

class SavedShapesTest : public DocumentWorld {
protected:
  std::vector<Point*> Free(const std::vector<BasicPoint>& at) {
    std::vector<Point*> v;
    for (const BasicPoint& b : at) v.push_back(list().make<Point>(b));
    return v;
  }
  ObjectsList& SavedAndOpened() {
    fresh_ = std::make_unique<ClockedDocument>();
    testworld::WriteAndOpen(*doc, *fresh_, "saved.fkw");
    return fresh_->TheObjects;
  }
  std::size_t PointsListed(const ObjectsList& l) {
    std::size_t n = 0;
    for (std::int64_t i = 0; i < l.count(); ++i)
      if (l.item(i) && l.item(i)->IsKindOf(ShapeKind::Point)) ++n;
    return n;
  }
  std::unique_ptr<ClockedDocument> fresh_;
};

TEST_F(SavedShapesTest, PolygonsOnExistingPointsReadBackAsTheirClass) {
  Axes();
  const std::vector<BasicPoint> tri{{0, 0}, {4, 0}, {2, 3}};
  const std::vector<BasicPoint> quad{{10, 0}, {14, 0}, {15, 3}, {11, 3}};
  const struct {
    const char* reader;
    ShapeKind kind;
    std::function<Shape*()> build;
  } rows[] = {
      // The plain triangle's codes are read as the any polygon's.
      {"Polyqcq", ShapeKind::Polygon, [&] { return list().make<Triangle>(Free(tri)); }},
      {"TriangIso", ShapeKind::TriangIso, [&] { return list().make<TriangIso>(Free(tri)); }},
      {"TriangRect", ShapeKind::TriangRect, [&] { return list().make<TriangRect>(Free(tri)); }},
      {"TriangRectIso", ShapeKind::TriangRectIso, [&] { return list().make<TriangRectIso>(Free(tri)); }},
      {"Parallelogram", ShapeKind::Parallelogram, [&] { return list().make<Parallelogram>(Free(quad)); }},
      {"Rect", ShapeKind::Rect, [&] { return list().make<Rect>(Free(quad)); }},
      {"Losange", ShapeKind::Losange, [&] { return list().make<Losange>(Free(quad)); }},
      {"TrapIso", ShapeKind::TrapIso, [&] { return list().make<TrapIso>(Free(quad)); }},
      {"Polyqcq", ShapeKind::Polygon,
       [&] { return list().make<Polygon>(Free({{20, 0}, {24, 0}, {25, 3}, {22, 5}, {19, 3}})); }},
  };
  std::vector<Shape*> made;
  for (const auto& r : rows) {
    Shape* s = r.build();
    doc->Addshape(s);
    EXPECT_EQ(ShapeFactory::ReaderClass(s->fam, s->forme), std::optional<std::string>(r.reader)) << r.reader;
    made.push_back(s);
  }

  ObjectsList& read = SavedAndOpened();
  for (std::size_t i = 0; i < made.size(); ++i) {
    SCOPED_TRACE(rows[i].reader);
    Shape* back = read.GetShape(made[i]->id);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->IsKindOf(rows[i].kind));
    EXPECT_EQ(back->npts, made[i]->npts);
    ASSERT_EQ(back->Points.size(), made[i]->Points.size());
    for (std::size_t k = 0; k < back->Points.size(); ++k)
      EXPECT_EQ(back->Points[k]->Bpt, made[i]->Points[k]->Bpt) << "vertex " << k;
  }
}

// The interactive starts carry their codes too: the construction completes
// the shape by them.
TEST_F(SavedShapesTest, InteractiveStartsCarryTheirClassCodes) {
  const BasicPoint at(3, 4);
  const struct {
    const char* reader;
    Shape* s;
  } rows[] = {
      {"TriangIso", list().make<TriangIso>(at)},         {"TriangRect", list().make<TriangRect>(at)},
      {"TriangRectIso", list().make<TriangRectIso>(at)}, {"Parallelogram", list().make<Parallelogram>(at)},
      {"Rect", list().make<Rect>(at)},                   {"Losange", list().make<Losange>(at)},
      {"Trap", list().make<Trap>(at)},                   {"TrapIso", list().make<TrapIso>(at)},
      {"TrapRect", list().make<TrapRect>(at)},
  };
  for (const auto& r : rows)
    EXPECT_EQ(ShapeFactory::ReaderClass(r.s->fam, r.s->forme), std::optional<std::string>(r.reader)) << r.reader;
}

// A shape on given points takes them as its vertices and leaves no other
// point behind in the document.
TEST_F(SavedShapesTest, ShapesOnGivenPointsLeaveNoStrayPoint) {
  Axes();
  Point* a = Pt(0, 0);
  Point* b = Pt(4, 0);
  Point* c = Pt(2, 3);
  Triangle* t = list().make<Triangle>(a, b, c);
  EXPECT_EQ(t->Points, (std::vector<Point*>{a, b, c}));
  EXPECT_EQ(t->npts, 3);
  EXPECT_EQ(t->Childs.size(), 3u);

  Point* p = Pt(10, 0);
  Point* q = Pt(14, 0);
  Point* r = Pt(14, 3);
  Point* s = Pt(10, 3);
  Shape* g = list().make<Polygon>(p, q, r, s);
  EXPECT_EQ(g->Points, (std::vector<Point*>{p, q, r, s}));

  // Two of three given points the same: a two-vertex triangle.
  Point* u = Pt(20, 0);
  Point* v = Pt(24, 0);
  Triangle* flat = list().make<Triangle>(u, v, u);
  EXPECT_EQ(flat->Points, (std::vector<Point*>{u, v}));
  EXPECT_EQ(flat->npts, 2);

  EXPECT_EQ(PointsListed(list()), 0u);
  ObjectsList& read = SavedAndOpened();
  EXPECT_EQ(PointsListed(read), 0u);
  EXPECT_EQ(read.count(), list().count());
}

}  // namespace
