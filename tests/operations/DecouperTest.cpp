// The cut: the shapes and points each stage offers, the two pieces of a
// square and of a circle with their places, records and side colours, the
// pieces following the cut shape, and the record of a cut with its undo
// and redo.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Dictionnaires.h"
#include "geometry/nBpoint.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "operations/Decouper.h"
#include "operations/DragFigures.h"
#include "operations/Delete.h"
#include "operations/Duplicate.h"
#include "operations/EditingFixtures.h"
#include "operations/Identifier.h"
#include "operations/Modifier.h"
#include "operations/RecordFields.h"
#include "platform/HeadlessPlatform.h"
#include "render/Couleur.h"
#include "shapes/Polyqcq.h"
#include "shapes/StandardPolygon.h"
#include "support/GeometryExpect.h"

namespace {

using testgeo::ExpectPoint;

class DecouperTest : public EditingWorld {
protected:
  void SetUp() override {
    EditingWorld::SetUp();
    Globals::Config->Trace = false;
    Globals::Config->Bordercolor = Couleur(1, 2, 3);
  }
  // The square (0,0), (4,0), (4,4), (0,4), each side a colour of its own.
  Polygon* Square() {
    Polygon* s = Poly({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    s->colcotes.resize(4);
    for (std::int64_t k = 0; k < 4; ++k) s->colcotes[static_cast<std::size_t>(k)] = Couleur(10 * (k + 1), 0, 0);
    return s;
  }
  static void ExpectVertices(Shape* s, const std::vector<BasicPoint>& at) {
    ASSERT_EQ(s->npts, static_cast<std::int64_t>(at.size()));
    for (std::size_t k = 0; k < at.size(); ++k) {
      SCOPED_TRACE(k);
      ExpectPoint(s->Points[k]->Bpt, at[k].x, at[k].y, 1e-9);
    }
  }
  static Shape* Source(Shape* s) { return s->ConstructedBy ? s->ConstructedBy->Shape : nullptr; }
  static BasicPoint Shift(Shape* s) { return std::get<Matrix>(s->ConstructedBy->Data.at(0)) * BasicPoint(0, 0); }
};

TEST_F(DecouperTest, ASquareCutAcrossTwoSidesGivesTwoQuadrilateralsSetApart) {
  Polygon* sq = Square();
  ASSERT_EQ(sq->Ori, 1);
  Point* c0 = On(Pt(2, 0), sq);
  Point* c1 = On(Pt(2, 4), sq);
  Decouper& op = CutAlong(sq, {c0, c1});
  Shape* p0 = op.Cut[0];
  Shape* p1 = op.Cut[1];
  ASSERT_NE(dynamic_cast<Polyqcq*>(p0), nullptr);
  ASSERT_NE(dynamic_cast<Polyqcq*>(p1), nullptr);
  ExpectVertices(p0, {{1.8, 0}, {1.8, 4}, {-0.2, 4}, {-0.2, 0}});
  ExpectVertices(p1, {{2.2, 4}, {2.2, 0}, {4.2, 0}, {4.2, 4}});
  for (Shape* p : {p0, p1}) {
    EXPECT_EQ(p->ncpts, 2);
    EXPECT_EQ(p->fam, 6);
    EXPECT_EQ(p->forme, 2);
    EXPECT_EQ(Source(p), sq);
    EXPECT_EQ(p->ConstructedBy->Oper, ConstructionCode::Cut);
  }
  ExpectPoint(Shift(p0), -0.2, 0, 1e-12);
  ExpectPoint(Shift(p1), 0.2, 0, 1e-12);
  // The vertices name the cut points and the square's vertices they were
  // made at, with the piece's own map.
  const std::vector<Shape*> sources{c1, c0, sq->Points[1], sq->Points[2]};
  for (std::size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Source(p1->Points[k]), sources[k]);
    ExpectPoint(Shift(p1->Points[k]), 0.2, 0, 1e-12);
  }
  // The cut side takes the configuration's border colour, the others the
  // colour of the square's side they follow.
  const Couleur border = Globals::Config->Bordercolor;
  EXPECT_EQ(p0->colcotes[0], border);
  EXPECT_EQ(p0->colcotes[1], sq->colcotes[2]);
  EXPECT_EQ(p0->colcotes[2], sq->colcotes[3]);
  EXPECT_EQ(p0->colcotes[3], sq->colcotes[0]);
  EXPECT_EQ(p1->colcotes[1], sq->colcotes[0]);
  EXPECT_EQ(p1->colcotes[2], sq->colcotes[1]);
  EXPECT_EQ(p1->colcotes[3], sq->colcotes[2]);
  // The square stays, at the back.
  EXPECT_EQ(Get(sq->id), sq);
}

TEST_F(DecouperTest, TheCutsThatMeetFewOrNoBorderVertices) {
  struct Case {
    const char* what;
    BasicPoint a, b;
    std::vector<BasicPoint> piece0, piece1;
  };
  const std::vector<Case> cases{
      {"two points on one side", {1, 0}, {3, 0},
       {{1, 0.2}, {3, 0.2}, {4, 0.2}, {4, 4.2}, {0, 4.2}, {0, 0.2}}, {{3, -0.2}, {1, -0.2}}},
      {"two points 0.005 apart", {0, 0}, {0.005, 0},
       {{0, 0.001}, {0.005, 0.001}, {4, 0.001}, {4, 4.001}, {0, 4.001}}, {{0.005, -0.001}, {0, -0.001}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartBuilding();
    Polygon* sq = Square();
    Point* a = c.a == BasicPoint(0, 0) ? sq->Points[0] : On(Pt(c.a.x, c.a.y), sq);
    Point* b = On(Pt(c.b.x, c.b.y), sq);
    Decouper& op = CutAlong(sq, {a, b});
    ExpectVertices(op.Cut[0], c.piece0);
    ExpectVertices(op.Cut[1], c.piece1);
    EXPECT_EQ(op.Cut[1]->ncpts, 2);
  }
}

TEST_F(DecouperTest, ACircleCutThroughItsCentreGivesTwoHalvesWithTheirArc) {
  Circle* c = Circ({0, 0}, {2, 0});
  c->Bordercolor = Couleur(7, 8, 9);
  Point* left = On(Pt(-2, 0), c);
  Decouper& op = CutAlong(c, {c->Points[1], c->Points[0], left});
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    Shape* p = op.Cut[i];
    ASSERT_TRUE(p->IsKindOf(ShapeKind::Lacet));
    EXPECT_FALSE(p->IsKindOf(ShapeKind::Polygon));
    EXPECT_EQ(p->npts, 3);
    EXPECT_EQ(p->narcs, 1);
    const double dy = i == 0 ? -0.2 : 0.2;
    ASSERT_TRUE(p->coord);
    ASSERT_EQ(p->coord->curved.size(), 3u);
    EXPECT_EQ(p->coord->curved, (std::vector<std::int64_t>{0, 0, 1}));
    ASSERT_TRUE(p->coord->centres[2]);
    ExpectPoint(*p->coord->centres[2], 0, dy, 1e-9);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(p->colcotes[k], *c->Bordercolor);
  }
  ExpectVertices(op.Cut[0], {{2, -0.2}, {0, -0.2}, {-2, -0.2}});
  ExpectVertices(op.Cut[1], {{-2, 0.2}, {0, 0.2}, {2, 0.2}});
}

// A piece of a circle with two vertices, a chord and an arc, whose
// skeleton is a pair as a circle's is: the points that cut its arc in
// three lie on its arc as the cut leaves it and as a document reads it,
// and a centre of gravity built on it, which counts them, stays its centre
// through a drag of the circle.
TEST_F(DecouperTest, APieceWithTwoVerticesKeepsItsArcOnItsCircleAndItsCentreOfGravity) {
  Circle* c = Circ({0, 0}, {2, 0});
  Decouper& op = CutAlong(c, {c->Points[1], On(Pt(0, 2), c)});
  doc->CurrentOperation = nullptr;
  std::int64_t id = -1;
  for (Shape* p : op.Cut)
    if (p && p->npts == 2 && p->narcs == 1) id = p->id;
  ASSERT_NE(id, -1);
  auto onItsArc = [&] {
    Shape* p = Get(id);
    ASSERT_TRUE(p && p->coord);
    for (std::size_t k = 0; k < p->coord->curved.size(); ++k) {
      if (p->coord->curved[k] != 1) continue;
      ASSERT_TRUE(p->coord->centres[k]);
      const BasicPoint centre = *p->coord->centres[k];
      const double radius = centre.Distance(p->coord->Tab[k]);
      ASSERT_EQ(p->coord->extre.size(), 2u);
      for (const auto& e : p->coord->extre) {
        ASSERT_TRUE(e);
        EXPECT_NEAR(e->Distance(centre), radius, 1e-9);
      }
    }
  };
  onItsArc();
  dragfig::Builder(*doc).Centre(Get(id));
  SaveAndReopen();
  onItsArc();
  EXPECT_TRUE(dragfig::Broken(*doc).empty());
  Modifier& m = Install<Modifier>();
  const BasicPoint from = Get<Circle>(c->id)->Points[0]->Bpt;
  Hover(m, from);
  m.MouseDown(from);
  for (int i = 1; i <= 4; ++i) {
    m.MouseDrag(from + BasicPoint(0.3 * i, -0.2 * i));
    for (const dragfig::Break& b : dragfig::Broken(*doc)) ADD_FAILURE() << b.kind << " of " << b.id << " by " << b.by;
  }
  m.MouseUp(from + BasicPoint(1.2, -0.8));
  EXPECT_NE(Get<Circle>(c->id)->Points[0]->Bpt, from);
}

TEST_F(DecouperTest, TheHalvesOfAStandardPolygonAreStandardPolygonsWhoseListsGiveBackTheirVertices) {
  // A standard polygon of the merged pieces' family, whose lists come from
  // its vertices: a square tilted so that no side lies along an axis.
  auto* sq = list().make<StandardPolygon>();
  for (BasicPoint v : {BasicPoint(0, 0), BasicPoint(3, 1), BasicPoint(2, 4), BasicPoint(-1, 3)}) sq->addpoint(v);
  sq->fam = 14;
  sq->stdsize = 2;
  sq->ListsFromVertices();
  File(sq);
  Point* c0 = On(Pt(1.5, 0.5), sq);
  Point* c1 = On(Pt(0.5, 3.5), sq);
  Decouper& op = CutAlong(sq, {c0, c1});
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    auto* piece = dynamic_cast<StandardPolygon*>(op.Cut[i]);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->fam, 14);
    ASSERT_EQ(piece->npts, 4);
    std::vector<BasicPoint> at;
    for (Point* v : piece->Points) at.push_back(v->Bpt);
    // Rebuilt from its lists, the piece keeps its place and shape.
    piece->ConstructShape();
    ExpectVertices(piece, at);
  }
}

TEST_F(DecouperTest, WhatEachStageOffersAndAccepts) {
  Polygon* sq = Square();
  Circle* circle = Circ({20, 0}, {23, 0});
  Line({0, -10}, {4, -10});
  MakeCube({-20, 0});
  Decouper& op = Install<Decouper>();
  struct Case {
    const char* what;
    BasicPoint at;
    Shape* offered;
  };
  for (const Case& c : {Case{"a square", {1, 3}, sq}, Case{"a full circle", {21, 0}, circle},
                        Case{"a segment", {2, -10}, nullptr}, Case{"a cube", {-18, 0}, nullptr}}) {
    SCOPED_TRACE(c.what);
    Hover(op, c.at);
    EXPECT_EQ(op.CurrentHighlightedShape, c.offered);
  }

  // The square, then a point lying on its side that is none of its own:
  // the cut starts at a new point put on the square.
  Click(op, {1, 3});
  ASSERT_EQ(op.CurrentShape, sq);
  Point* loose = Pt(2, 0);
  Click(op, {2, 0});
  ASSERT_EQ(op.ncutpt, 1);
  EXPECT_NE(op.CutPts[0], loose);
  EXPECT_TRUE(op.CutPts[0]->IsChildOf(sq));
  ExpectPoint(op.CutPts[0]->Bpt, 2, 0);
  // The mouse looking for cut points keeps the square chosen.
  Hover(op, {30, 30});
  EXPECT_EQ(op.CurrentShape, sq);
  // The first cut point is offered no more; a point outside is refused; a
  // point inside goes on the cut line.
  Hover(op, {2, 0});
  EXPECT_NE(op.CurrentHighlightedShape, op.CutPts[0]);
  Pt(9, 9);
  Click(op, {9, 9});
  EXPECT_EQ(op.ncutpt, 1);
  Point* inner = Pt(2, 2);
  Click(op, {2, 2});
  ASSERT_EQ(op.ncutpt, 2);
  EXPECT_EQ(op.CutPts[1], inner);
  EXPECT_EQ(op.Cut[0], nullptr);
  // A vertex ends the cut.
  Click(op, {4, 4});
  EXPECT_EQ(op.ncutpt, 0);
  EXPECT_EQ(op.CurrentItemToSet, 1);
  EXPECT_TRUE(op.CutPts.empty());
  Shape* piece = nullptr;
  for (Shape* s : sq->ConstructedShapes)
    if (s->ConstructedBy && s->ConstructedBy->Oper == ConstructionCode::Cut && !s->IsKindOf(ShapeKind::Point))
      piece = s;
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->ncpts, 3);
}

TEST_F(DecouperTest, TheCentreOfACircleIsNoBorderPoint) {
  Circle* c = Circ({0, 0}, {2, 0});
  Decouper& op = Install<Decouper>();
  op.CurrentShape = c;
  EXPECT_FALSE(op.ValidPointOnSide(c->Points[0]));
  EXPECT_TRUE(op.ValidPointOnSide(c->Points[1]));
}

TEST_F(DecouperTest, ThePiecesFollowTheSquareWhenAVertexIsDragged) {
  Polygon* sq = Square();
  Decouper& op = CutAlong(sq, {On(Pt(2, 0), sq), On(Pt(2, 4), sq)});
  Shape* p1 = op.Cut[1];
  doc->CurrentOperation = nullptr;
  Modifier& m = Install<Modifier>();
  // The square's own vertex, away from the piece's beside it.
  Hover(m, {3.85, 4.05});
  ASSERT_EQ(m.CurrentHighlightedShape, sq->Points[2]);
  m.MouseDown({3.85, 4.05});
  for (int i = 1; i <= 4; ++i) m.MouseDrag(BasicPoint(4 + i * 0.25, 4 + i * 0.25));
  m.MouseUp({5, 5});
  ExpectPoint(sq->Points[2]->Bpt, 5, 5, 1e-9);
  ExpectPoint(p1->Points[3]->Bpt, 5.2, 5, 1e-9);
  ExpectPoint(p1->Points[2]->Bpt, 4.2, 0, 1e-9);
}

TEST_F(DecouperTest, TheRecordOfACutAndItsMacroForm) {
  Polygon* sq = Square();
  Decouper& op = CutAlong(sq, {On(Pt(2, 0), sq), Pt(2, 2), On(Pt(2, 4), sq)});
  XmlDocument x;
  XmlElement r = op.ToXML(x);
  EXPECT_EQ(r.Name(), Dictionnaires::Lookup("OperaCut"));
  EXPECT_EQ(r.FirstChild().GetAttribute("Id"), std::to_string(sq->id));
  XmlNode forms = r.FirstChild().NextSibling();
  EXPECT_EQ(forms.Name(), Dictionnaires::Lookup("Forms"));
  EXPECT_EQ(forms.GetAttribute("NCutPoints"), "3");
  EXPECT_EQ(forms.FirstChild().GetAttribute("Id"), std::to_string(op.Cut[0]->id));
  EXPECT_EQ(forms.FirstChild().NextSibling().GetAttribute("Id"), std::to_string(op.Cut[1]->id));
  XmlElement mac = op.ToMac(x);
  EXPECT_EQ(mac.GetAttribute("NCutPoints"), "3");
  std::vector<std::string> ids;
  for (XmlNode c = mac.FirstChild(); !c.IsNull(); c = c.NextSibling()) ids.push_back(c.GetAttribute("Id"));
  EXPECT_EQ(ids, (std::vector<std::string>{std::to_string(op.Cut[0]->id), std::to_string(op.Cut[1]->id),
                                           std::to_string(sq->id)}));
}

TEST_F(DecouperTest, ACutIsUndoneAndRedoneThroughTheHistory) {
  Polygon* sq = Square();
  On(Pt(2, 0), sq);
  On(Pt(2, 4), sq);
  // A cut point of another figure: its figure and the square's become one.
  Point* inner = Pt(2, 2);
  ExpectUndoRedo([&] {
    Decouper& op = Install<Decouper>();
    Click(op, {1, 3});
    Click(op, {2, 0});
    Click(op, {2, 2});
    Click(op, {2, 4});
    ASSERT_EQ(op.CutPts.size(), 0u);
  });
  EXPECT_EQ(inner->Fig, sq->Fig);

  // A record whose pieces are gone, or that names the axes, changes nothing.
  const std::string after = Written();
  for (const char* id : {"999", "0"}) {
    SCOPED_TRACE(id);
    XmlElement own = doc->Histo.Child(doc->CurrentOp).FirstChild().AsElement();
    own.FirstChild().NextSibling().FirstChild().AsElement().SetAttribute("Id", id);
    const std::size_t messages = Headless().Messages().size();
    doc->UndoLastOperation();
    EXPECT_EQ(Written(), after);
    EXPECT_EQ(Headless().Messages().size(), messages + 1);
    doc->CurrentOp = doc->Histo.ChildCount() - 1;
  }
}

// Cut points the pick puts on the shape, for free points lying on its
// border: the entry covers them from the first pick, so that the undo gives
// back the document before the cut, and the redo the one after it.
TEST_F(DecouperTest, ACutWhoseCutPointsThePickMadeIsUndoneAndRedone) {
  struct Case {
    const char* what;
    // Builds the shape and the free points; gives the clicks.
    std::function<std::vector<BasicPoint>()> build;
    // Cut points the pick made.
    std::size_t made;
  };
  const std::vector<Case> cases{
      {"a square across two sides",
       [&] {
         Square();
         Pt(2, 0);
         Pt(2, 4);
         return std::vector<BasicPoint>{{1, 3}, {2, 0}, {2, 4}};
       },
       2},
      {"a square from a side to a vertex",
       [&] {
         Square();
         Pt(2, 0);
         return std::vector<BasicPoint>{{1, 3}, {2, 0}, {4, 4}};
       },
       1},
      {"a circle along a diameter",
       [&] {
         Circ({20, 0}, {23, 0});
         Pt(20, 3);
         Pt(20, -3);
         return std::vector<BasicPoint>{{21, 1}, {20, 3}, {20, 0}, {20, -3}};
       },
       2},
  };
  const auto run = [&](const Case& k) {
    StartBuilding();
    const std::vector<BasicPoint> clicks = k.build();
    // The document as the window opens it.
    SaveAndReopen();
    const std::int64_t shapes = list().count();
    const std::size_t messages = Headless().Messages().size();
    ExpectUndoRedo([&] {
      Decouper& op = Install<Decouper>();
      Shape* cut = nullptr;
      for (const BasicPoint& at : clicks) {
        Click(op, at);
        if (!cut) cut = op.CurrentShape;
      }
      ASSERT_EQ(op.ncutpt, 0) << "the cut was not made";
      ASSERT_NE(cut, nullptr);
      // The cut points the pick put on the shape.
      std::size_t on = 0;
      for (Point* c : cut->Childs)
        if (c && c->PointSur() && c->PointSur()->GetPosition(cut) != -1) ++on;
      EXPECT_EQ(on, k.made);
    });
    doc->UndoLastOperation();
    EXPECT_EQ(list().count(), shapes);
    doc->RedoLastOperation();
    EXPECT_EQ(Headless().Messages().size(), messages);
    const std::string after = Written();
    SaveAndReopen();
    EXPECT_EQ(Written(), after);
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    run(k);
  }

  // A redo whose record does not read back changes nothing: the points it
  // would have put on the square go again.
  StartBuilding();
  Square();
  Pt(2, 0);
  Pt(2, 4);
  Decouper& op = Install<Decouper>();
  for (const BasicPoint& at : {BasicPoint(1, 3), BasicPoint(2, 0), BasicPoint(2, 4)}) Click(op, at);
  XmlElement created = LastRecord().FirstElement("Created_Figures");
  ASSERT_FALSE(created.IsNull());
  doc->UndoLastOperation();
  const std::string undone = Written();
  for (XmlElement& e : recordfields::Elements(created.FirstChild().AsElement()))
    if (XmlElement by = e.FirstElement("ConstructedBy"); !by.IsNull()) by.SetAttribute("Id", "999");
  const std::size_t messages = Headless().Messages().size();
  doc->RedoLastOperation();
  EXPECT_EQ(Headless().Messages().size(), messages + 1);
  EXPECT_EQ(Written(), undone);
}

// A cut sends the cut shape to the back of the drawing order; its undo
// gives every shape its plane back, and its redo the planes the cut gave.
TEST_F(DecouperTest, ACutIsUndoneToTheDrawingOrderItFound) {
  // The square cut along its diagonal: the piece above it.
  auto diagonal = [&](std::int64_t square) -> Shape* {
    Decouper& op = Install<Decouper>();
    for (const BasicPoint& at : {BasicPoint(1, 3), BasicPoint(0, 0), BasicPoint(4, 4)}) Click(op, at);
    for (Shape* c : Get(square)->ConstructedShapes)
      if (c->ConstructedBy->Oper == ConstructionCode::Cut && !c->IsKindOf(ShapeKind::Point)) return c;
    return nullptr;
  };
  struct Case {
    const char* what;
    // Builds and opens the figure; gives the clicks of the cut.
    std::function<std::vector<BasicPoint>()> build;
  };
  const std::vector<Case> cases{
      {"a square above a triangle",
       [&] {
         Poly({{10, 0}, {12, 0}, {10, 2}});
         Square();
         Reopen();
         return std::vector<BasicPoint>{{1, 3}, {0, 0}, {4, 4}};
       }},
      {"a square whose vertex is a half turn's centre, under a translation's support",
       [&] {
         Polygon* sq = Square();
         dragfig::Builder b(*doc);
         b.Define(Transformation::HalfTurn, {{sq->Points[2], -1}});
         Droite* support = b.Line(b.Pt({10, 0}), b.Pt({12, 1}));
         b.Define(Transformation::Translation, {{support, 0}});
         Reopen();
         // The square under the support, as a document may have it.
         doc->PutBackOrder({0, sq->id, support->id});
         SaveAndReopen();
         return std::vector<BasicPoint>{{1, 3}, {0, 0}, {4, 4}};
       }},
      {"a piece of it cut again",
       [&] {
         Poly({{10, 0}, {12, 0}, {10, 2}});
         const std::int64_t square = Square()->id;
         Reopen();
         Shape* piece = diagonal(square);
         if (!piece) return std::vector<BasicPoint>{};
         // Free points at the middles of two of its sides.
         const BasicPoint a = (piece->Points[2]->Bpt + piece->Points[0]->Bpt) * 0.5;
         const BasicPoint b = (piece->Points[0]->Bpt + piece->Points[1]->Bpt) * 0.5;
         Pt(a.x, a.y);
         Pt(b.x, b.y);
         doc->CurrentOperation = nullptr;
         SaveAndReopen();
         return std::vector<BasicPoint>{{1, 3}, a, b};
       }},
  };
  // Each case in a call of its own: a case that stops ends only itself.
  auto run = [&](const Case& c) {
    SCOPED_TRACE(c.what);
    StartBuilding();
    const std::vector<BasicPoint> clicks = c.build();
    ASSERT_EQ(clicks.size(), 3u);
    ExpectUndoRedo([&] {
      Decouper& op = Install<Decouper>();
      for (const BasicPoint& at : clicks) Click(op, at);
      ASSERT_EQ(op.ncutpt, 0) << "the cut was not made";
    });
    doc->CurrentOperation = nullptr;
    const std::string after = Written();
    SaveAndReopen();
    EXPECT_EQ(Written(), after);
  };
  for (const Case& c : cases) run(c);
}

// The picks of a cut change the document (the shape comes to the front, a
// point put on its border joins its figure).  A cut the framework ends
// before its last pick takes those changes back; one dropped for another
// tool, without its end, leaves them as a step of their own, which undo
// and redo take back and give again.
TEST_F(DecouperTest, ACutGivenUpBeforeItsLastPickLeavesNoChangeThatNoUndoCovers) {
  struct Case {
    const char* what;
    std::vector<BasicPoint> picks;
    bool ended;  // ended by the framework, else dropped for another tool
  };
  const std::vector<Case> cases{
      {"the square picked, then ended", {{1, 3}}, true},
      {"the square and a point on its side picked, then ended", {{1, 3}, {2, 0}}, true},
      {"the square picked, then dropped", {{1, 3}}, false},
      {"the square and a point on its side picked, then dropped", {{1, 3}, {2, 0}}, false},
  };
  auto run = [&](const Case& c) {
    SCOPED_TRACE(c.what);
    StartBuilding();
    Square();
    Pt(2, 0);
    Poly({{10, 0}, {12, 0}, {10, 2}});
    Reopen();
    const std::string start = Written();
    // One step before: the triangle duplicated by (0, 5).
    Duplicate& dup = Install<Duplicate>();
    Hover(dup, {10.5, 0.5});
    dup.MouseDown({10.5, 0.5});
    for (int i = 1; i <= 4; ++i) dup.MouseDrag({10.5, 0.5 + 1.25 * i});
    dup.MouseUp({10.5, 5.5});
    doc->CurrentOperation = nullptr;
    ASSERT_EQ(doc->TotalOperation, 1);
    const std::string duplicated = Written();
    Decouper& op = Install<Decouper>();
    for (const BasicPoint& at : c.picks) Click(op, at);
    ASSERT_EQ(op.CurrentItemToSet, static_cast<std::int64_t>(c.picks.size()) + 1);
    const std::string picked = Written();
    ASSERT_NE(picked, duplicated);
    if (c.ended) {
      op.EndOperation();
      doc->CurrentOperation = nullptr;
      EXPECT_EQ(Written(), duplicated);
      EXPECT_EQ(doc->TotalOperation, 1);
    } else {
      Install<Modifier>();
      doc->CurrentOperation = nullptr;
      ASSERT_EQ(doc->TotalOperation, 2);
      for (int round = 0; round < 2; ++round) {
        doc->UndoLastOperation();
        EXPECT_EQ(Written(), duplicated);
        doc->RedoLastOperation();
        EXPECT_EQ(Written(), picked);
      }
      doc->UndoLastOperation();
    }
    doc->UndoLastOperation();
    EXPECT_EQ(Written(), start);
    // Done again, the document saved opens as it was.
    doc->RedoLastOperation();
    if (!c.ended) doc->RedoLastOperation();
    const std::string again = Written();
    EXPECT_EQ(again, c.ended ? duplicated : picked);
    SaveAndReopen();
    EXPECT_EQ(Written(), again);
  };
  for (const Case& c : cases) run(c);
}

}  // namespace

namespace {

class DecouperAfterMergeTest : public DecouperTest {};

// A cut after a merge: a point on the square's side merged into a free
// point beside it, then a cut from a vertex to the survivor.  Each undo
// gives back the document before its step and each redo the one after it,
// with the square alone or in a group.
TEST_F(DecouperAfterMergeTest, EachStepIsUndoneAndRedoneToItsDocuments) {
  for (const bool grouped : {false, true}) {
    SCOPED_TRACE(grouped ? "in a group" : "alone");
    StartBuilding();
    Polygon* sq = Square();
    On(Pt(4, 2), sq);
    Pt(4.003, 2.003);
    if (grouped) {
      Shape* other = Poly({{10, 0}, {12, 0}, {10, 2}});
      list().Groupes().push_back(std::make_unique<ObjectsList>());
      for (Shape* k : {static_cast<Shape*>(sq), other}) {
        k->IDGroupe = static_cast<std::int64_t>(list().Groupes().size()) - 1;
        list().Groupes().back()->addShape(k);
      }
    }
    Reopen();
    std::vector<std::string> texts{Written()};
    Identifier& merge = Install<Identifier>();
    Hover(merge, {4, 2});
    ASSERT_TRUE(merge.Remplace);
    merge.MouseDown({4, 2});
    doc->CurrentOperation = nullptr;
    texts.push_back(Written());
    Decouper& cut = Install<Decouper>();
    for (const BasicPoint& at : {BasicPoint(1, 3), BasicPoint(0, 0), BasicPoint(4.003, 2.003)}) Click(cut, at);
    ASSERT_EQ(cut.ncutpt, 0) << "the cut was not made";
    doc->CurrentOperation = nullptr;
    texts.push_back(Written());
    ASSERT_EQ(doc->TotalOperation, 2);
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      for (std::size_t k = 2; k > 0; --k) {
        doc->UndoLastOperation();
        EXPECT_EQ(Written(), texts[k - 1]) << "undo of step " << k;
      }
      for (std::size_t k = 1; k <= 2; ++k) {
        doc->RedoLastOperation();
        EXPECT_EQ(Written(), texts[k]) << "redo of step " << k;
      }
    }
  }
}

// A piece of a cut deleted with its vertices: none of them stays listed
// without a figure, the saved document reads back as written, and the
// redo takes out the piece alone, not the shape it was cut from, which its
// record names.
TEST_F(DecouperAfterMergeTest, ACutPieceDeletedLeavesNoVertexBehind) {
  Circle* c = Circ({0, 0}, {3, 0});
  On(Pt(0, 3), c);
  Reopen();
  Decouper& cut = Install<Decouper>();
  for (const BasicPoint& at : {BasicPoint(-1, -1.5), BasicPoint(3, 0), BasicPoint(0, 3)}) Click(cut, at);
  ASSERT_EQ(cut.ncutpt, 0) << "the cut was not made";
  doc->CurrentOperation = nullptr;
  ASSERT_EQ(doc->TotalOperation, 1);
  // The smaller piece, between the two cut points.
  ExpectUndoRedo([&] {
    Click(Install<Delete>(), {1.8, 1.8});
    doc->CurrentOperation = nullptr;
  });
  const std::string saved = Saved();
  WindContent again;
  testworld::WriteAndOpen(saved, again, "deleted.fkw");
  const auto x = again.MakeXML();
  Globals::CurrentContent = doc;
  ASSERT_TRUE(x.has_value());
  EXPECT_EQ(x->ToString(), saved);
}

}  // namespace
