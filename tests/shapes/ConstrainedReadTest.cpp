// Constrained polygons read from their document elements by their tool
// codes, and built by their own constructors: counts, degrees of freedom,
// per-side flags and kinds.
#include <gtest/gtest.h>

#include <string>

#include "app/Globals.h"
#include "platform/XmlDocument.h"
#include "render/CustomCanvas1.h"
#include "render/NSkull.h"
#include "shapes/Losange.h"
#include "shapes/Rect.h"
#include "shapes/ShapeFixtures.h"
#include "shapes/TrapIso.h"
#include "shapes/TrapRect.h"
#include "shapes/TriangIso.h"
#include "shapes/TriangRect.h"
#include "shapes/TriangRectIso.h"
#include "support/GeometryExpect.h"

namespace {

// Creates constrained polygons by three routes and compares the bookkeeping each leaves: from a
// document element, from a single position as at the start of interactive drawing, and from four
// existing points. Element writes a small XML form with its vertices as children, loads it and
// returns the root, which CreateShape turns into a shape according to its two codes. The fixture
// keeps the loaded documents and a running Id counter, so Ids do not repeat within a test. The
// same field can differ by route, so expected values belong to the route and not to the class
// alone.
class ConstrainedRead : public ShapeWorld {
protected:
  XmlElement Element(std::int64_t fam, std::int64_t form, int n) {
    std::string vertices;
    // Vertex i lies at (10i, i * i): (0, 0), (10, 1), (20, 4), (30, 9). These places satisfy none
    // of the constraints, and the children take their Ids before the parent does.
    for (int i = 0; i < n; ++i)
      vertices += "<Form Id=\"" + std::to_string(next++) + "\" NrFam=\"0\" NrForm=\"0\"><Coord X=\"" +
                  std::to_string(10 * i) + "\" Y=\"" + std::to_string(i * i) + "\"/></Form>";
    xml.emplace_back();
    const std::string text = "<Form Id=\"" + std::to_string(next++) + "\" NrFam=\"" + std::to_string(fam) +
                             "\" NrForm=\"" + std::to_string(form) + "\" Npts=\"" + std::to_string(n) +
                             "\"><Childs>" + vertices + "</Childs></Form>";
    EXPECT_TRUE(xml.back().LoadXml(text)) << text;
    return xml.back().DocumentElement();
  }
  std::vector<XmlDocument> xml;
  int next = 100;
};

TEST_F(ConstrainedRead, EachClassIsReadByItsCodes) {
  const struct {
    std::int64_t fam, form, n;
    ShapeKind kind;
    const char* type;
    // Given points can be fewer than vertices, as in 2 of 3 for TriangRectIso. For the triangles
    // and trapezoids freedom is two per vertex less one per condition: Trap 8 - 1 = 7, TrapRect 8
    // - 2 = 6, TriangRectIso 6 - 2 = 4.
    std::int64_t given, freedom, deformation;
  } rows[] = {
      {2, 1, 3, ShapeKind::TriangIso, "TriangIso", 3, 5, 3},
      {2, 3, 3, ShapeKind::TriangRect, "TriangRect", 3, 5, 3},
      {2, 4, 3, ShapeKind::TriangRectIso, "TriangRectIso", 2, 4, 1},
      {3, 1, 4, ShapeKind::Trap, "Trap", 4, 7, 5},
      {3, 2, 4, ShapeKind::TrapRect, "TrapRect", 3, 6, 5},
      {3, 3, 4, ShapeKind::TrapIso, "TrapIso", 3, 6, 5},
      {3, 4, 4, ShapeKind::Parallelogram, "Parallelogram", 3, 0, 2},  // its reading sets no freedom
      {3, 5, 4, ShapeKind::Rect, "Rect", 3, 5, 3},
      {3, 6, 4, ShapeKind::Losange, "Losange", 3, 5, 3},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.type);
    Shape* s = list().CreateShape(Element(r.fam, r.form, static_cast<int>(r.n)));
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->IsKindOf(r.kind));
    EXPECT_EQ(s->GetType(), r.type);
    EXPECT_EQ(s->ncpts, r.given);
    EXPECT_EQ(s->npts, r.n);
    EXPECT_EQ(s->Liberte, r.freedom);
    EXPECT_EQ(s->Auto, r.deformation);
    ASSERT_EQ(s->Points.size(), static_cast<std::size_t>(r.n));
    // Vertex 1 is still where the element put it, although the three or four places do not form
    // the constrained shape.
    testgeo::ExpectPoint(s->Points[1]->Bpt, 10, 1);
    auto* p = dynamic_cast<Polygon*>(s);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->prol, std::vector<bool>(static_cast<std::size_t>(r.n), false));
  }
}

// The trapezoids start with vertex 0 at the position; the parallelograms
// and the special triangles with no vertex at all; each has its drawing
// there, one straight item a side.
TEST_F(ConstrainedRead, TheInteractiveStartsGiveTheirCounts) {
  const BasicPoint at(3, 4);
  Trap* t = list().make<Trap>(at);
  TrapIso* i = list().make<TrapIso>(at);
  TrapRect* r = list().make<TrapRect>(at);
  Rect* q = list().make<Rect>(at);
  Parallelogram* pa = list().make<Parallelogram>(at);
  Losange* lo = list().make<Losange>(at);
  TriangIso* a = list().make<TriangIso>(at);
  TriangRect* b = list().make<TriangRect>(at);
  TriangRectIso* c = list().make<TriangRectIso>(at);
  const struct {
    Shape* s;
    std::int64_t given, vertices, freedom;
    std::size_t made;
  } rows[] = {{t, 4, 4, 7, 1},  {i, 3, 4, 6, 1},  {r, 3, 4, 6, 1}, {q, 3, 4, 5, 0}, {pa, 3, 4, 5, 0},
              {lo, 3, 4, 5, 0}, {a, 3, 3, 5, 0}, {b, 3, 3, 5, 0}, {c, 2, 3, 4, 0}};
  // The drawing's reference is in canvas coordinates, so the position is transformed before the
  // comparison.
  const BasicPoint px = *Globals::can->transform(at);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.s->GetType());
    EXPECT_EQ(row.s->ncpts, row.given);
    EXPECT_EQ(row.s->npts, row.vertices);
    EXPECT_EQ(row.s->Liberte, row.freedom);
    // An ASSERT, because the next line indexes vertex 0 when one is expected.
    ASSERT_EQ(row.s->Points.size(), row.made);
    if (row.made) testgeo::ExpectPoint(row.s->Points[0]->Bpt, 3, 4);
    EXPECT_EQ(dynamic_cast<Polygon*>(row.s)->prol, std::vector<bool>(static_cast<std::size_t>(row.vertices), false));
    ASSERT_TRUE(row.s->nsk);
    EXPECT_EQ(row.s->nsk->skullof, row.s);
    testgeo::ExpectPoint(row.s->nsk->ref, px.x, px.y);
    // The drawing already has an item for each final side, though at most one vertex exists yet.
    ASSERT_EQ(row.s->nsk->Count(), row.vertices);
    for (int k = 0; k < row.s->nsk->Count(); ++k) EXPECT_EQ(row.s->nsk->Item(k)->Order(), 0);
  }
  EXPECT_EQ(r->Ori, 1);
}

// Built as the polygon on four points is: filed in the current document,
// drawn, and its points off the list's top level.
TEST_F(ConstrainedRead, ATrapezoidOnFourPoints) {
  Point* a = Pt(0, 0);
  Point* b = Pt(4, 0);
  Point* c3 = Pt(3, 2);
  Point* d = Pt(1, 2);
  // The points are put at the top level first, so that finding them absent from it later shows the
  // constructor took them off.
  for (Point* p : {a, b, c3, d}) list().AddObject(p);
  Trap* t = list().make<Trap>(a, b, c3, d);
  EXPECT_EQ(t->Points, (std::vector<Point*>{a, b, c3, d}));
  EXPECT_NE(list().GetPosition(t), -1);
  EXPECT_NE(t->plan, -1);
  ASSERT_TRUE(t->nsk);
  EXPECT_EQ(t->nsk->Count(), 4);
  for (Point* p : {a, b, c3, d}) EXPECT_EQ(list().GetPosition(p), -1);
  EXPECT_EQ(t->fam, 3);
  EXPECT_EQ(t->forme, 1);
  EXPECT_EQ(t->ncpts, 4);
  // This constructor leaves the freedom at 0, where reading and the interactive start give a Trap
  // 7.
  EXPECT_EQ(t->Liberte, 0);
  EXPECT_FALSE(t->Stab1);
  EXPECT_EQ(t->dist, 0);
  Shape* c = t->Paste(list(), BasicPoint(1, 0));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->GetType(), "Trap");
  // The paste vector (1, 0) carries vertex 2 from (3, 2) to (4, 2).
  testgeo::ExpectPoint(c->Points[2]->Bpt, 4, 2);
}

}  // namespace
