// The identify operation: which points it offers and which one stays, the
// merge and the putting on a shape, its record, undo and redo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/Intersec.h"
#include "model/LabList.h"
#include "operations/ConstructionFixtures.h"
#include "model/DeformationKinds.h"
#include "model/MacConstructionInfo.h"
#include "model/TransfosList.h"
#include "operations/AppliquerTsf.h"
#include "operations/Delete.h"
#include "operations/Duplicate.h"
#include "operations/FixPConstruction.h"
#include "operations/Glisser.h"
#include "operations/Identifier.h"
#include "operations/Modifier.h"
#include "platform/Color.h"
#include "platform/Graphics.h"
#include "platform/HeadlessPlatform.h"
#include "support/CanvasMouse.h"
#include "support/GeometryExpect.h"
#include "support/MacroFigure.h"
#include "transform/Transformation.h"

namespace {

using testgeo::ExpectPoint;

class IdentifierTest : public ConstructionWorld {
protected:
  // The text drawn beside the mouse by the operation's paint.
  std::string HelpLine(Identifier& op) {
    op.Paint(*Headless().NewSurface(8, 8));
    return op.display;
  }
  bool Gone(std::int64_t id) { return Get(id) == nullptr; }
  void Label(Point* p, const std::string& text) {
    p->Labelliser(text, false, false, "Arial", 12, p->Bpt, Color(0));
  }
};

// --- Candidates

TEST_F(IdentifierTest, WhatIsOfferedAndWhichPointStays) {
  // Its help lines told by their keys.
  testworld::NoLanguage();
  struct Case {
    const char* what;
    // Builds the figure; returns the identifiers the case names.
    std::function<std::vector<std::int64_t>()> build;
    BasicPoint at;
    int stays, gone, support;  // indices into the identifiers; -1 for none
    std::string help;
  };
  const std::string merge = "Identify thesetwopoints ?";
  const std::string put = "put  thepoint  ontheline";
  const std::string none = "Chooseapoint";
  const std::vector<Case> cases = {
      {"two free points: the one in front stays",
       [&] { return std::vector<std::int64_t>{Pt(1, 1)->id, Pt(1, 1.005)->id}; }, {1, 1}, 1, 0, -1, merge},
      {"a free point and a point on a line: the free one stays",
       [&] {
         Droite* d = Line({-2, 0}, {2, 0});
         Point* on = Pt(0.5, 0);
         On(on, d);
         return std::vector<std::int64_t>{Pt(0.5, 0.005)->id, on->id};
       },
       {0.5, 0}, 0, 1, -1, merge},
      {"a line under the mouse with two points still gives two candidates",
       [&] {
         Line({-2, -2}, {2, 2});
         return std::vector<std::int64_t>{Pt(0, 0)->id, Pt(0, 0)->id};
       },
       {0, 0}, 1, 0, -1, merge},
      {"two bound points",
       [&] {
         Droite* d = Line({-2, 0}, {2, 0});
         Droite* e = Line({-2, 1}, {2, -1});
         Point* a = Pt(1, 0);
         On(a, d);
         Point* b = Pt(1, 0);
         On(b, e);
         return std::vector<std::int64_t>{};
       },
       {1, 0}, -1, -1, -1, ""},
      {"two points 0.01 apart", [&] { return std::vector<std::int64_t>{Pt(1, 1)->id, Pt(1.01, 1)->id}; }, {1, 1},
       -1, -1, -1, ""},
      {"three points", [&] { return std::vector<std::int64_t>{Pt(1, 1)->id, Pt(1, 1)->id, Pt(1, 1)->id}; }, {1, 1},
       -1, -1, -1, ""},
      {"a free point standing on a circle",
       [&] {
         Circle* c = Circ({0, 0}, {2, 0});
         return std::vector<std::int64_t>{Pt(0, 2)->id, c->id};
       },
       {0, 2}, 0, -1, 1, put},
      {"a point lying on a shape already",
       [&] {
         Circle* c = Circ({0, 0}, {2, 0});
         Point* p = Pt(0, 2);
         On(p, c);
         return std::vector<std::int64_t>{p->id};
       },
       {0, 2}, -1, -1, -1, ""},
      {"a free point on a hidden circle",
       [&] {
         Circle* c = Circ({0, 0}, {2, 0});
         c->Hidden = true;
         return std::vector<std::int64_t>{Pt(0, 2)->id};
       },
       {0, 2}, -1, -1, -1, ""},
      {"nothing but a line", [&] { return std::vector<std::int64_t>{Line({-2, 3}, {2, 3})->id}; }, {0, 3}, -1, -1,
       -1, none},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StartBuilding();
    const std::vector<std::int64_t> ids = k.build();
    Reopen();
    Identifier& op = Install<Identifier>();
    Hover(op, k.at);
    auto id = [&](int i) { return i < 0 ? std::int64_t{-1} : ids[static_cast<std::size_t>(i)]; };
    EXPECT_EQ(op.Remplacement ? op.Remplacement->id : -1, id(k.stays));
    EXPECT_EQ(op.CurrentHighlightedShape, op.Remplacement);
    if (k.stays >= 0) {
      EXPECT_EQ(op.Remplace ? op.Remplace->id : -1, id(k.gone));
      EXPECT_EQ(op.support ? op.support->id : -1, id(k.support));
    }
    if (!k.help.empty()) {
      EXPECT_EQ(HelpLine(op), k.help);
    }
    // A click without a candidate changes nothing.
    if (k.stays < 0) {
      const std::string before = Written();
      op.MouseDown(k.at);
      EXPECT_EQ(Written(), before);
      EXPECT_EQ(doc->TotalOperation, 0);
    }
  }
}

TEST_F(IdentifierTest, ARefusedMergeDropsNoFigure) {
  const std::int64_t a = Pt(1, 1)->id;
  const std::int64_t b = Pt(1, 1)->id;
  Reopen();
  const std::int64_t figures = doc->TheFigs.count();
  Identifier& op = Install<Identifier>();
  Hover(op, {1, 1});
  ASSERT_TRUE(op.Remplacement && op.Remplace);
  // Control alone held: the merge is refused.
  Headless().SetModifiers(false, false, true);
  const std::string before = Written();
  op.MouseDown({1, 1});
  EXPECT_EQ(doc->TheFigs.count(), figures);
  EXPECT_EQ(Written(), before);
  EXPECT_TRUE(Get(a) && Get(b));
}

// --- Performing, undo and redo

TEST_F(IdentifierTest, TwoFreePointsBecomeOne) {
  const std::int64_t a = Pt(1, 1)->id;
  const std::int64_t b = Pt(1, 1.005)->id;
  Reopen();
  const std::int64_t figA = Get(a)->Fig->idfig, figB = Get(b)->Fig->idfig;
  ExpectUndoRedo([&] {
    Identifier& op = Install<Identifier>();
    Click(op, {1, 1});
    EXPECT_TRUE(Gone(a));
    ASSERT_TRUE(Get(b));
    // The survivor keeps its own figure, in the document's list.
    EXPECT_EQ(Get(b)->Fig, doc->TheFigs.GetFigure(figB));
    const XmlElement rec = LastRecord().FirstChild().AsElement();
    EXPECT_EQ(rec.Name(), "OperaIdentify");
    const XmlElement absorbed = rec.Child(1).AsElement();
    EXPECT_EQ(absorbed.GetAttribute("Ident"), "Point");
    EXPECT_EQ(absorbed.GetAttribute("FigId"), std::to_string(figA));
    EXPECT_EQ(absorbed.FirstElement("Parents").GetAttribute("Nb"), "-1");
    EXPECT_TRUE(absorbed.FirstElement("Csted").IsNull());
  });
}

TEST_F(IdentifierTest, TheAbsorbedVertexOfTwoPolygonsComesBackInBoth) {
  Point* v = Pt(0, 0);
  Polygon* p1 = PolyOn({v, Pt(2, 0), Pt(0, 2)});
  Polygon* p2 = PolyOn({v, Pt(-2, 0), Pt(0, -2)});
  const std::int64_t vid = v->id, g1 = p1->id, g2 = p2->id;
  const std::int64_t f = Pt(0.004, 0.004)->id;
  Reopen();
  const std::int64_t held = Get(vid)->Fig->idfig;
  ExpectUndoRedo([&] {
    Identifier& op = Install<Identifier>();
    Click(op, {0, 0});
    EXPECT_TRUE(Gone(vid));
    Point* stays = Get<Point>(f);
    ASSERT_TRUE(stays);
    EXPECT_EQ(Get(g1)->GetIndexPoint(stays), 0);
    EXPECT_EQ(Get(g2)->GetIndexPoint(stays), 0);
    // The record names the figure the absorbed vertex was in.
    EXPECT_EQ(LastRecord().FirstChild().Child(1).AsElement().GetAttribute("FigId"), std::to_string(held));
    const XmlElement parents = LastRecord().FirstChild().Child(1).FirstElement("Parents");
    EXPECT_EQ(parents.GetAttribute("Nb"), "1");
    EXPECT_EQ(parents.GetAttribute("Id0"), std::to_string(g1));
    EXPECT_EQ(parents.GetAttribute("Id1"), std::to_string(g2));
  });
  // After the last redo, one undo more: both polygons hold the old vertex.
  doc->UndoLastOperation();
  EXPECT_EQ(Get(g1)->GetIndexPoint(Get<Point>(vid)), 0);
  EXPECT_EQ(Get(g2)->GetIndexPoint(Get<Point>(vid)), 0);
}

TEST_F(IdentifierTest, TheFreePointTakesTheLineOfTheAbsorbedOne) {
  Droite* d = Line({-2, 0}, {2, 0});
  Point* on = Pt(0.5, 0);
  On(on, d);
  const std::int64_t line = d->id, q = on->id;
  const std::int64_t p = Pt(0.5, 0.005)->id;
  Reopen();
  ExpectUndoRedo([&] {
    Identifier& op = Install<Identifier>();
    Click(op, {0.5, 0});
    Point* stays = Get<Point>(p);
    ASSERT_TRUE(stays && stays->PointSur());
    EXPECT_EQ(stays->PointSur()->item(0), Get(line));
    EXPECT_EQ(stays->forme, 1);
  });
  doc->UndoLastOperation();
  Point* back = Get<Point>(q);
  ASSERT_TRUE(back && back->PointSur());
  EXPECT_EQ(back->PointSur()->item(0), Get(line));
  EXPECT_TRUE(!Get<Point>(p)->PointSur() || Get<Point>(p)->PointSur()->count() == 0);
}

TEST_F(IdentifierTest, TheFreePointTakesTheCrossingOfTheAbsorbedOne) {
  Droite* d = Line({-2, 0}, {2, 0});
  Droite* e = Line({0, -2}, {0, 2});
  Point* x = Pt(0, 0);
  On(x, d, e);
  const std::int64_t q = x->id;
  const std::int64_t p = Pt(0.003, 0.003)->id;
  Reopen();
  ExpectUndoRedo([&] {
    Identifier& op = Install<Identifier>();
    Click(op, {0, 0});
    Point* stays = Get<Point>(p);
    ASSERT_TRUE(stays);
    EXPECT_EQ(stays->forme, 2);
    std::shared_ptr<Intersec> rec = stays->GetInter();
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->pts, std::vector<Point*>{stays});
    EXPECT_EQ(rec->ids[0][0], p);
  });
  doc->UndoLastOperation();
  Point* back = Get<Point>(q);
  ASSERT_TRUE(back);
  std::shared_ptr<Intersec> rec = back->GetInter();
  ASSERT_TRUE(rec);
  EXPECT_EQ(rec->pts, std::vector<Point*>{back});
  EXPECT_EQ(rec->ids[0][0], q);
  EXPECT_FALSE(back->Invalid);
}

TEST_F(IdentifierTest, TheAbsorbedPointsLabelPassesAndComesBack) {
  Point* named = Pt(1, 1);
  Label(named, "A");
  const std::int64_t a = named->id;
  const std::int64_t b = Pt(1, 1.005)->id;
  Reopen();
  ExpectUndoRedo([&] {
    Identifier& op = Install<Identifier>();
    Click(op, {1, 1});
    EXPECT_EQ(Get<Point>(b)->GetLab(), "A");
    EXPECT_TRUE(op.labremplacement.empty());
  });
  doc->UndoLastOperation();
  EXPECT_EQ(Get<Point>(a)->GetLab(), "A");
  EXPECT_EQ(Get<Point>(b)->Labs()->count(), 0);
}

TEST_F(IdentifierTest, ASurvivorKeepsItsOwnLabelThroughTheUndo) {
  Point* other = Pt(1, 1);
  Label(other, "A");
  Point* survivor = Pt(1, 1.005);
  Label(survivor, "B");
  const std::int64_t b = survivor->id;
  Reopen();
  ExpectUndoRedo([&] {
    Identifier& op = Install<Identifier>();
    Click(op, {1, 1});
    EXPECT_EQ(op.labremplacement, "B");
  });
  doc->UndoLastOperation();
  EXPECT_EQ(Get<Point>(b)->GetLab(), "B");
}

TEST_F(IdentifierTest, AFreePointIsPutOnTheCircleItStandsOn) {
  Circle* c = Circ({0, 0}, {2, 0});
  const std::int64_t circle = c->id;
  const std::int64_t p = Pt(0, 2)->id;
  Reopen();
  ExpectUndoRedo([&] {
    Identifier& op = Install<Identifier>();
    Click(op, {0, 2});
    Point* q = Get<Point>(p);
    ASSERT_TRUE(q && q->PointSur());
    EXPECT_EQ(q->PointSur()->item(0), Get(circle));
    EXPECT_EQ(q->forme, 1);
    EXPECT_EQ(q->Fig, Get(circle)->Fig);
    EXPECT_EQ(LastRecord().FirstChild().Child(1).GetAttribute("Ident"), "Shape");
  });
}

TEST_F(IdentifierTest, ABadRecordChangesNothing) {
  const std::int64_t a = Pt(1, 1)->id;
  Pt(1, 1.005);
  Reopen();
  Identifier& op = Install<Identifier>();
  Click(op, {1, 1});
  XmlElement absorbed = LastRecord().FirstChild().Child(1).AsElement();
  const std::string after = Written();
  // "Nb" counts a shape the list does not name.
  absorbed.FirstElement("Parents").SetAttribute("Nb", "3");
  doc->UndoLastOperation();
  EXPECT_EQ(Written(), after);
  EXPECT_TRUE(Gone(a));
}

TEST_F(IdentifierTest, ItsRowOfTheOperationTableMakesIt) {
  XmlDocument x;
  ASSERT_TRUE(x.LoadXml("<Rec OpId=\"35\"><OperaIdentify/></Rec>").Ok());
  Operation* made = doc->CreerOperation(x.DocumentElement());
  ASSERT_TRUE(dynamic_cast<Identifier*>(made));
  EXPECT_EQ(made->OpId, 35);
  EXPECT_EQ(made->GetName(), "OperaIdentify");
  XmlElement step = x.CreateElement("Operation");
  EXPECT_TRUE(made->ToMac(x, step).IsNull());
}

}  // namespace

namespace {

// Several identify steps in a row, then undo to the start, redo to the end
// and undo again: each undo and redo must give back the written document
// (and the figures' shapes in their order) that the step it reaches left.
// After each step no point names a figure other than its shapes' one.
class IdentifierChainTest : public IdentifierTest {
protected:
  // Clicks each place in turn with a fresh identify tool; a place that
  // offers nothing is passed over.  Returns the written document before
  // the first step and after each recorded one.
  std::vector<std::string> Steps(const std::vector<BasicPoint>& places) {
    std::vector<std::string> texts{Written()};
    for (const BasicPoint& at : places) {
      Identifier& op = Install<Identifier>();
      Hover(op, at);
      if (!op.Remplacement) continue;
      const std::int64_t done = doc->TotalOperation;
      op.MouseDown(at);
      if (doc->TotalOperation == done) continue;
      EXPECT_EQ(Misfiled(), std::vector<std::int64_t>()) << "after step " << texts.size();
      texts.push_back(Written());
    }
    doc->CurrentOperation = nullptr;
    return texts;
  }
  // Every point of the document, listed or held by a shape, that names a
  // figure outside the document's list, or another figure than a shape
  // holding it or carrying it.
  std::vector<std::int64_t> Misfiled() {
    std::vector<std::int64_t> out;
    auto check = [&](Point* p) {
      if (!p || std::find(out.begin(), out.end(), p->id) != out.end()) return;
      bool bad = !p->Fig || doc->TheFigs.GetPosition(p->Fig) == -1;
      for (Shape* s : p->parents) bad = bad || (s && s->Fig != p->Fig);
      if (p->PointSur())
        for (std::int64_t k = 0; k < p->PointSur()->count(); ++k)
          if (Shape* s = p->PointSur()->item(k)) bad = bad || s->Fig != p->Fig;
      if (bad) out.push_back(p->id);
    };
    for (std::int64_t k = 0; k < list().count(); ++k) {
      Shape* s = list().item(k);
      check(dynamic_cast<Point*>(s));
      for (Point* v : s->Points) check(v);
      for (Point* c : s->Childs) check(c);
    }
    return out;
  }
  // The document after the clean-up the next construction makes (a
  // survivor now held by a shape leaves the top level, as a reading
  // takes it out), saved, then opened again: the same text comes back,
  // each figure with the same shapes, and no point is misfiled there.
  void ExpectOpenedAsSaved() {
    doc->Optimize();
    const std::string saved = Saved();
    const std::vector<std::vector<std::int64_t>> figures = FigureShapes();
    SaveAndReopen();
    EXPECT_EQ(Saved(), saved);
    EXPECT_EQ(FigureShapes(), figures);
    EXPECT_EQ(Misfiled(), std::vector<std::int64_t>());
  }
  // What in the document still names p: shapes of the list and the points
  // they hold, their records and conditions, and the figures' members.
  std::vector<std::string> Naming(const Point* p) {
    std::vector<std::string> out;
    auto shape = [&](Shape* s, const std::string& at) {
      if (!s) return;
      const std::string who = at + " " + std::to_string(s->id);
      if (s == p) out.push_back(who + " is it");
      for (Point* v : s->Points)
        if (v == p) out.push_back(who + " has it as a vertex");
      for (Point* v : s->Childs)
        if (v == p) out.push_back(who + " has it as a point");
      for (Shape* c : s->ConstructedShapes.vector())
        if (c == p) out.push_back(who + " lists it as built");
      if (s->conditionedby == p) out.push_back(who + " is conditioned by it");
      if (const auto* q = dynamic_cast<const Point*>(s); q && q->conditioned() && q->conditioned()->GetPosition(p) != -1)
        out.push_back(who + " conditions it");
      if (s->ConstructedBy) {
        if (s->ConstructedBy->Shape == p) out.push_back(who + " is built from it");
        for (std::int64_t j = 0; j < 2; ++j)
          if (s->ConstructedBy->ShapeAt(j) == p) out.push_back(who + " names it in its record");
      }
    };
    for (std::int64_t k = 0; k < list().count(); ++k) {
      Shape* s = list().item(k);
      shape(s, "shape");
      if (!s) continue;
      for (Point* v : s->Points) shape(v, "vertex");
      for (Point* v : s->Childs) shape(v, "point");
    }
    std::function<void(Figure*, int)> figure = [&](Figure* f, int depth) {
      if (!f || depth > 8) return;
      const std::string who = "figure " + std::to_string(f->idfig);
      if (f->Shapes.GetPosition(p) != -1) out.push_back(who + " holds it");
      if (f->Somm.GetPosition(p) != -1) out.push_back(who + " has it as a vertex");
      if (f->PtsConsted().GetPosition(p) != -1) out.push_back(who + " has it as built");
      if (f->PtsSur().GetPosition(p) != -1) out.push_back(who + " has it on a shape");
      for (std::int64_t i = 0; i < f->Subs.count(); ++i) figure(f->Subs.item(i), depth + 1);
    };
    for (std::int64_t k = 0; k < doc->TheFigs.count(); ++k) figure(doc->TheFigs.item(k), 0);
    for (std::int64_t k = 0; k < doc->TheTransfos.count(); ++k) {
      const Transformation* t = doc->TheTransfos.item(k);
      if (!t) continue;
      if (std::find(t->Constructedshapes.begin(), t->Constructedshapes.end(), p) != t->Constructedshapes.end())
        out.push_back("a transformation lists it as an image");
      if (t->FixPt == p) out.push_back("a transformation has it as its fixed point");
    }
    return out;
  }
  // The shapes of each figure of the list, by identifier.
  std::vector<std::vector<std::int64_t>> FigureShapes() {
    std::vector<std::vector<std::int64_t>> out;
    for (std::int64_t k = 0; k < doc->TheFigs.count(); ++k) {
      std::vector<std::int64_t> ids;
      if (Figure* f = doc->TheFigs.item(k))
        for (std::int64_t i = 0; i < f->Shapes.count(); ++i) ids.push_back(f->Shapes.item(i)->id);
      std::sort(ids.begin(), ids.end());
      out.push_back(ids);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  // A circle through (2, 0), a segment whose end stands beside that point,
  // and a free point, made after the segment, beside its far end; the
  // segment's identifier.
  std::int64_t FarEndFigure() {
    Circ({0, 0}, {2, 0});
    const std::int64_t segment = Line({2.004, 0}, {2.004, 2.5})->id;
    Pt(2.007, 2.503);
    return segment;
  }
  // A copy made with the duplicate tool, dragged from from to to.
  void Copy(BasicPoint from, BasicPoint to) {
    DragOp(Install<Duplicate>(), from, to);
    doc->CurrentOperation = nullptr;
  }
  void ExpectChain(const std::vector<std::string>& texts) {
    const std::size_t last = texts.size() - 1;
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      for (std::size_t k = last; k > 0; --k) {
        doc->UndoLastOperation();
        ASSERT_EQ(Written(), texts[k - 1]) << "undo of step " << k;
      }
      for (std::size_t k = 1; k <= last; ++k) {
        doc->RedoLastOperation();
        ASSERT_EQ(Written(), texts[k]) << "redo of step " << k;
      }
    }
  }
};

TEST_F(IdentifierChainTest, TheCrossingThenAPointBesideACircle) {
  On(Pt(0, 0), Line({-2, 0}, {2, 0}), Line({0, -2}, {0, 2}));
  Pt(0.003, 0.003);
  Circ({4, 4}, {6, 4});
  Pt(6.003, 4.003);
  Reopen();
  const std::vector<std::string> texts = Steps({{0, 0}, {6, 4}});
  ASSERT_EQ(texts.size(), 3u);
  ExpectChain(texts);
}

// The free point made after the segment absorbs its far end; then the
// segment's other end joins the circle's figure, which takes in the
// earlier survivor too.
TEST_F(IdentifierChainTest, ASegmentsFarEndThenItsOtherEndJoinedToACircle) {
  FarEndFigure();
  Pt(5, 5);
  Pt(5.003, 5.003);
  Reopen();
  const std::vector<std::string> texts = Steps({{2.004, 2.5}, {2, 0}, {5, 5}});
  ASSERT_EQ(texts.size(), 4u);
  ExpectChain(texts);
}

TEST_F(IdentifierChainTest, AfterTheFarEndThenTheOtherEndTheSavedDocumentOpensAsSaved) {
  FarEndFigure();
  Reopen();
  ASSERT_EQ(Steps({{2.004, 2.5}, {2, 0}}).size(), 3u);
  ExpectOpenedAsSaved();
}

// A slide after merges in which a free point absorbed a vertex takes along
// every vertex of the slid shape's figure, the survivor too.
TEST_F(IdentifierChainTest, ASlideAfterAMergeMovesTheSurvivorWithItsFigure) {
  struct Case {
    const char* what;
    // Builds the figure; returns the shape to slide.
    std::function<std::int64_t()> build;
    std::vector<BasicPoint> places;
    BasicPoint grip;  // where the slid shape is taken, clear of its vertices
    std::size_t vertices;
  };
  const std::vector<Case> cases = {
      {"a triangle's vertex",
       [&] {
         const std::int64_t t = Poly({{0, 0}, {3, 0}, {0, 3}})->id;
         Pt(3.004, 0.004);
         return t;
       },
       {{3, 0}}, {0.8, 0.8}, 3},
      {"a segment's far end", [&] { return FarEndFigure(); }, {{2.004, 2.5}}, {2.004, 1.25}, 2},
      {"then its other end joined to a circle", [&] { return FarEndFigure(); }, {{2.004, 2.5}, {2, 0}},
       {2.004, 1.25}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartBuilding();
    const std::int64_t slid = c.build();
    Reopen();
    ASSERT_EQ(Steps(c.places).size(), c.places.size() + 1);
    std::vector<std::pair<Point*, BasicPoint>> before;
    const Figure* f = Get(slid)->Fig;
    for (std::int64_t k = 0; k < f->Shapes.count(); ++k)
      for (Point* p : f->Shapes.item(k)->Points)
        if (p && std::none_of(before.begin(), before.end(), [&](const auto& b) { return b.first == p; }))
          before.emplace_back(p, p->Bpt);
    ASSERT_EQ(before.size(), c.vertices);
    Glisser& slide = Install<Glisser>();
    Hover(slide, c.grip);
    slide.MouseDown(c.grip);
    for (int i = 1; i <= 4; ++i) {
      Operation::MouseUser = c.grip + BasicPoint(0.25 * i, 0.25 * i);
      slide.MouseDrag(Operation::MouseUser);
    }
    slide.MouseUp(Operation::MouseUser);
    for (const auto& [p, at] : before) {
      SCOPED_TRACE("point " + std::to_string(p->id));
      ExpectPoint(p->Bpt, at.x + 1, at.y + 1, 1e-9);
    }
  }
}

// A merge whose absorbed point carries ties that a free point has none of:
// a condition on a shape, a condition of its own, a construction record
// whose source is a shape.  The free point takes them over; nothing in the
// document names the absorbed point any more; undo and redo give back the
// written documents, and the document saved after the merge opens again.
TEST_F(IdentifierChainTest, TheSurvivorTakesOverConditionsAndConstructionRecords) {
  struct Ids {
    std::int64_t gone = 0, stays = 0, other = 0;  // other: the shape tied to the absorbed point
  };
  struct Case {
    const char* what;
    std::function<Ids()> build;
    BasicPoint at;
    // The tie as it must be, between the shape `other` and the point `by`.
    std::function<void(Shape* other, Point* by)> tied;
  };
  // Two segments crossing at (0, 0), and their intersection point.
  auto crossing = [&] { return On(Pt(0, 0), Line({-2, 0}, {2, 0}), Line({0, -2}, {0, 2})); };
  auto condition = [&](Shape* s, Point* by) {
    s->conditionedby = by;
    by->EditRare().conditioned.edit().addShape(s);
    return s;
  };
  // Checked without stopping, so that every case shows.
  // A point never conditions itself: the survivor that the absorbed point
  // conditioned is conditioned by none.
  auto conditioned = [](Shape* s, Point* by) {
    const bool self = s == by;
    EXPECT_EQ(s->conditionedby, self ? nullptr : by);
    EXPECT_EQ(by->conditioned() && by->conditioned()->GetPosition(s) != -1, !self);
  };
  auto built = [&](std::int64_t code) {
    return [&, code](Shape* source, Point* by) {
      EXPECT_TRUE(by->ConstructedBy && by->ConstructedBy->Oper == code && by->ConstructedBy->Shape == source);
      const std::vector<Shape*> made = source->ConstructedShapes.vector();
      EXPECT_EQ(std::count(made.begin(), made.end(), by), 1);
      EXPECT_TRUE(source->Fig && source->Fig->PtsConsted().GetPosition(by) != -1);
    };
  };
  const std::vector<Case> cases = {
      {"a crossing that conditions a circle",
       [&] {
         Point* x = crossing();
         Shape* c = condition(Circ({5, 5}, {6, 5}), x);
         return Ids{x->id, Pt(0.003, 0.003)->id, c->id};
       },
       {0, 0}, conditioned},
      {"a free point that a crossing conditions",
       [&] {
         Point* x = crossing();
         Shape* a = condition(Pt(5, 5), x);
         return Ids{a->id, Pt(5.004, 5)->id, x->id};
       },
       {5, 5}, [&](Shape* x, Point* by) { conditioned(by, static_cast<Point*>(x)); }},
      {"a crossing that conditions the free point beside it",
       [&] {
         Point* x = crossing();
         Shape* f = condition(Pt(0.003, 0.003), x);
         return Ids{x->id, f->id, f->id};
       },
       {0, 0}, conditioned},
      {"the centre of gravity of a triangle",
       [&] {
         Polygon* t = Poly({{0, 0}, {3, 0}, {0, 3}});
         return Ids{t->GetGC()->id, Pt(1.004, 1)->id, t->id};
       },
       {1, 1}, built(ConstructionCode::Centre)},
      {"a division point of a segment",
       [&] {
         Droite* s = Line({0, 0}, {3, 0});
         // The point at a third.
         Point* m = Divide(s, s->Points[0], s->Points[1], 3, 1);
         return Ids{m->id, Pt(1.003, 0.003)->id, s->id};
       },
       {1, 0}, built(ConstructionCode::DivisionPoint)},
  };
  // Each case in a call of its own: a case that stops ends only itself.
  auto run = [&](const Case& c) {
    SCOPED_TRACE(c.what);
    StartBuilding();
    const Ids k = c.build();
    Reopen();
    ASSERT_TRUE(Get<Point>(k.gone) && Get<Point>(k.stays));
    Point* old = Get<Point>(k.gone);
    ExpectUndoRedo([&] {
      Identifier& op = Install<Identifier>();
      Hover(op, c.at);
      ASSERT_EQ(op.Remplace, old);
      op.MouseDown(c.at);
      ASSERT_TRUE(Gone(k.gone));
      c.tied(Get(k.other), Get<Point>(k.stays));
      EXPECT_EQ(Naming(old), std::vector<std::string>());
    });
    // The undo gives the tie back to the absorbed point, and only to it.
    doc->UndoLastOperation();
    Point* back = Get<Point>(k.gone);
    ASSERT_TRUE(back);
    c.tied(Get(k.other), back);
    EXPECT_EQ(Naming(old), std::vector<std::string>());
    Point* survivor = Get<Point>(k.stays);
    EXPECT_TRUE(!survivor->conditioned() || survivor->conditioned()->count() == 0);
    if (k.other != k.stays) {
      EXPECT_EQ(survivor->conditionedby, nullptr);
    }
    EXPECT_EQ(survivor->ConstructedBy, nullptr);
    doc->RedoLastOperation();
    c.tied(Get(k.other), Get<Point>(k.stays));
    EXPECT_EQ(Naming(back), std::vector<std::string>());
    doc->CurrentOperation = nullptr;
    ExpectOpenedAsSaved();
  };
  for (const Case& c : cases) run(c);
}

// A merge whose absorbed point the links of another operation name: an
// image made by the apply tool, a fixed point made by its tool, an initial
// and a final object of a macro application.  The survivor takes the
// absorbed point's place in them: a drag moves it as it moved the absorbed
// point, and the document saved after the drag opens again as saved.  The
// undo gives the absorbed point back with its links, the redo hands them
// over again, and each is followed by the same drag.
TEST_F(IdentifierChainTest, TheSurvivorTakesThePlaceOfTheAbsorbedPointInMapsAndMacros) {
  Globals::Config->Trace = false;
  auto tsf = [&](Shape* supp, std::int64_t kind) {
    std::shared_ptr<Transformation> t = Transformation::Make(supp, kind, 0, 1);
    supp->EditRare().tsfi.edit().AddObject(t);
  };
  // The transformation the shape carries, in the opened document.
  auto on = [&](std::int64_t supp) { return Get(supp)->tsfi()->item(0); };
  struct Ids {
    std::int64_t gone = 0, stays = 0, other = 0;  // other: the support, or a final object
  };
  struct Case {
    const char* what;
    // Builds the figure, opens it, gives the identifiers.
    std::function<Ids()> build;
    BasicPoint at;
    // The link as it must be, between the shape `other` and the point `by`.
    std::function<void(std::int64_t other, Point* by)> tied;
    // The drag that moves the point: from, to, and where the point ends.
    BasicPoint from, to, lands;
    // The point watched is the shape `other`, not the merged point.
    bool watchOther = false;
    // The drag made there and back before the merge too: what its steps
    // kept of the figure (a macro's records and the shapes they name among
    // them) must not serve the drag after the merge.
    bool dragFirst = false;
  };
  macrofigure::Shapes m;
  // The macro figure with a free point beside a point of it, opened; the
  // free point's identifier.
  auto macro = [&](BasicPoint beside) {
    m = macrofigure::Application(list(), [&](Shape* sh) { doc->Addshape(sh); });
    const std::int64_t p = Pt(beside.x, beside.y)->id;
    const macrofigure::Shapes made = m;
    Reopen([made](const XmlDocument& x) { return macrofigure::Document(x, made); });
    return p;
  };
  // The records of the application's final objects name the point.
  auto named = [&](Point* by, bool initial) {
    for (std::int64_t f : {m.X->id, m.parallel->id, m.P->id, m.C2->id, m.F->id}) {
      const Shape* s = f == m.X->id && !initial ? by : Get(f);
      ASSERT_TRUE(s && s->MacConstructedby) << f;
      const auto& l = initial ? s->MacConstructedby->RealInit : s->MacConstructedby->RealFinal;
      EXPECT_EQ(l.at(0), by->id) << f;
    }
  };
  const std::vector<Case> cases = {
      {"an image by a translation",
       [&] {
         Droite* v = Line({0, -4}, {2, -4});
         tsf(v, Transformation::Translation);
         Pt(5, 5);
         AppliquerTsf& apply = Install<AppliquerTsf>();
         Click(apply, {1, -4});
         Click(apply, {5, 5});
         doc->CurrentOperation = nullptr;
         const std::int64_t image = list().item(list().count() - 1)->id;
         const std::int64_t p = Pt(7.003, 5.003)->id;
         Reopen();
         return Ids{image, p, v->id};
       },
       {7, 5},
       [&](std::int64_t supp, Point* by) {
         const auto& images = on(supp)->Constructedshapes;
         EXPECT_EQ(std::count(images.begin(), images.end(), by), 1);
         EXPECT_TRUE(by->ConstructedBy && by->ConstructedBy->Oper == ConstructionCode::Image);
         EXPECT_EQ(by->Auto, DeformationKind::Standard);
       },
       {2, -4}, {3, -4}, {8, 5}},
      // The image stands on its source: the merge leaves the centre free,
      // and the undo gives the image back its record.
      {"the image of a point by the half turn about it",
       [&] {
         Point* c = Pt(3, 3);
         tsf(c, Transformation::HalfTurn);
         AppliquerTsf& apply = Install<AppliquerTsf>();
         Click(apply, {3, 3});
         Click(apply, {3, 3});
         doc->CurrentOperation = nullptr;
         const std::int64_t image = list().item(list().count() - 1)->id;
         Reopen();
         return Ids{image, c->id, c->id};
       },
       {3, 3},
       [&](std::int64_t centre, Point* by) {
         const bool merged = by->id == centre;
         const auto& images = on(centre)->Constructedshapes;
         EXPECT_EQ(std::count(images.begin(), images.end(), by), merged ? 0 : 1);
         EXPECT_EQ(images.size(), merged ? 0u : 1u);
         if (merged) {
           EXPECT_EQ(by->ConstructedBy, nullptr);
         } else {
           EXPECT_TRUE(by->ConstructedBy && by->ConstructedBy->Oper == ConstructionCode::Image &&
                       by->ConstructedBy->Shape == Get(centre));
           EXPECT_EQ(by->Auto, DeformationKind::Standard);
         }
       },
       {3, 3}, {4, 3}, {4, 3}},
      {"the fixed point of a homothety",
       [&] {
         Polygon* q = Poly({{-3, 1}, {-2, 1}, {0, 2}, {-2, 2}});
         tsf(q, Transformation::HomothetyOfPairs);
         FixPConstruction& fix = Install<FixPConstruction>();
         Click(fix, {-1.5, 1.5});
         doc->CurrentOperation = nullptr;
         const std::int64_t f = list().item(list().count() - 1)->id;
         const std::int64_t p = Pt(-4.003, 0.003)->id;
         Reopen();
         return Ids{f, p, q->id};
       },
       {-4, 0}, [&](std::int64_t supp, Point* by) { EXPECT_EQ(on(supp)->FixPt, by); }, {-2, 2}, {-1, 3},
       {-1, -1}},
      {"an initial object of a macro",
       [&] {
         // At A's very place: the merge leaves the survivor where it is.
         const std::int64_t p = macro({0, 0});
         return Ids{m.A->id, p, m.X->id};
       },
       {0, 0}, [&](std::int64_t, Point* by) { named(by, true); }, {4, 0}, {4, 1}, {-0.4, -0.1}, true, true},
      {"a final object of a macro",
       [&] {
         const std::int64_t p = macro({-1.0 / 3 - 0.003, 0.003});
         return Ids{m.X->id, p, m.X->id};
       },
       {-1.0 / 3, 0},
       [&](std::int64_t, Point* by) {
         named(by, false);
         EXPECT_EQ(by->Auto, DeformationKind::Standard);
       },
       {4, 0}, {4, 1}, {-0.4, -0.1}},
  };
  // stage 0: merged; 1: merged, undone; 2: merged, undone, redone.  The
  // point that the drag moves: the survivor, or the absorbed point back.
  auto run = [&](const Case& c, int stage) {
    SCOPED_TRACE(std::string(c.what) + ", stage " + std::to_string(stage));
    StartBuilding();
    const Ids k = c.build();
    if (c.dragFirst) {
      Install<Modifier>();
      testmouse::Drag(*Globals::can, c.from, c.to);
      testmouse::Drag(*Globals::can, c.to, c.from);
      doc->CurrentOperation = nullptr;
    }
    Point* old = Get<Point>(k.gone);
    ASSERT_TRUE(old && Get<Point>(k.stays));
    auto merge = [&] {
      Identifier& op = Install<Identifier>();
      Hover(op, c.at);
      ASSERT_EQ(op.Remplace, old);
      op.MouseDown(c.at);
      ASSERT_TRUE(Gone(k.gone));
      c.tied(k.other, Get<Point>(k.stays));
      EXPECT_EQ(Naming(old), std::vector<std::string>());
    };
    if (stage == 0)
      merge();
    else
      ExpectUndoRedo(merge);
    if (stage == 1) {
      doc->UndoLastOperation();
      ASSERT_TRUE(Get<Point>(k.gone));
      c.tied(k.other, Get<Point>(k.gone));
    }
    doc->CurrentOperation = nullptr;
    Install<Modifier>();
    testmouse::Drag(*Globals::can, c.from, c.to);
    doc->CurrentOperation = nullptr;
    const std::int64_t watched = c.watchOther ? k.other : stage == 1 ? k.gone : k.stays;
    ExpectPoint(Get<Point>(watched)->Bpt, c.lands.x, c.lands.y, 1e-9);
    ExpectOpenedAsSaved();
  };
  for (const Case& c : cases)
    for (int stage = 0; stage < 3; ++stage) run(c, stage);
}

// Small figures made of a few pieces in cells of their own, each with a
// place where an identification can be made: a crossing with a free point
// beside it (and maybe a point on one of its segments), two points on a
// segment with free points beside them, a circle's point with a free point
// beside it, two free points, a vertex of two polygons with a free point
// beside it, a free point on a circle, the image of a point by a
// translation with a free point beside it, a crossing with a grouped free
// point beside it.  The pieces and the order of the steps come from the
// seed.  At the end the document, saved, opens again to the same text.
TEST_F(IdentifierChainTest, GeneratedFiguresGiveBackEachStep) {
  std::int64_t steps = 0, images = 0, grouped = 0;
  for (unsigned seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    StartBuilding();
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto beside = [&](BasicPoint p) {
      const double a = pick(8) * 0.785398;
      return Pt(p.x + 0.004 * std::cos(a), p.y + 0.004 * std::sin(a));
    };
    std::vector<BasicPoint> places;
    const int pieces = 2 + pick(3);
    for (int k = 0; k < pieces; ++k) {
      const BasicPoint o(-10.5 + 7 * (k % 4), k < 4 ? -6 : 6);
      switch (pick(10)) {
        case 0: {
          Droite* d = Line({o.x - 2, o.y}, {o.x + 2, o.y});
          Droite* e = Line({o.x, o.y - 2}, {o.x, o.y + 2});
          On(Pt(o.x, o.y), d, e);
          beside(o);
          places.push_back(o);
          if (pick(2)) {
            On(Pt(o.x + 1, o.y), d);
            beside({o.x + 1, o.y});
            places.push_back({o.x + 1, o.y});
          }
          break;
        }
        case 1: {
          Droite* d = Line({o.x - 2, o.y}, {o.x + 2, o.y});
          for (double x : {-1.0, 1.0}) {
            On(Pt(o.x + x, o.y), d);
            beside({o.x + x, o.y});
            places.push_back({o.x + x, o.y});
          }
          break;
        }
        case 2:
          Circ(o, {o.x + 2, o.y});
          beside({o.x + 2, o.y});
          places.push_back({o.x + 2, o.y});
          break;
        case 3:
          Pt(o.x, o.y);
          beside(o);
          places.push_back(o);
          break;
        case 4: {
          Point* v = Pt(o.x, o.y);
          PolyOn({v, Pt(o.x + 2, o.y), Pt(o.x, o.y + 2)});
          PolyOn({v, Pt(o.x - 2, o.y), Pt(o.x, o.y - 2)});
          beside(o);
          places.push_back(o);
          break;
        }
        case 5:
          Circ(o, {o.x + 2, o.y});
          Pt(o.x, o.y + 2);
          places.push_back({o.x, o.y + 2});
          break;
        case 6: {
          // Two figures become one: a segment's end beside a circle's point;
          // and maybe a free point, made after the segment, beside its other
          // end.
          const bool later = pick(2);
          Circ(o, {o.x + 2, o.y});
          Line({o.x + 2.004, o.y}, {o.x + 2.004, o.y + 2.5});
          if (later) beside({o.x + 2.004, o.y + 2.5});
          places.push_back({o.x + 2, o.y});
          if (later) places.push_back({o.x + 2.004, o.y + 2.5});
          break;
        }
        case 8: {
          // The image of a point by the translation of a segment's vector.
          Droite* v = Line({o.x - 2, o.y - 2}, {o.x - 1, o.y - 2});
          std::shared_ptr<Transformation> t = Transformation::Make(v, Transformation::Translation, 0, 1);
          v->EditRare().tsfi.edit().AddObject(t);
          Point* a = Pt(o.x, o.y + 1);
          Point* image = Pt(o.x + 1, o.y + 1);
          t->setconstructioninfos(a, image);
          t->Appliquer(a, image);
          beside(image->Bpt);
          places.push_back(image->Bpt);
          ++images;
          break;
        }
        case 9: {
          // A crossing beside a free point linked with a circle.
          On(Pt(o.x, o.y), Line({o.x - 2, o.y}, {o.x + 2, o.y}), Line({o.x, o.y - 2}, {o.x, o.y + 2}));
          Point* p = beside(o);
          Shape* c = Circ({o.x + 1, o.y + 1.5}, {o.x + 1.5, o.y + 1.5});
          auto& groups = list().Groupes();
          groups.push_back(std::make_unique<ObjectsList>());
          for (Shape* s : {static_cast<Shape*>(p), c}) {
            s->IDGroupe = static_cast<std::int64_t>(groups.size()) - 1;
            groups.back()->addShape(s);
          }
          places.push_back(o);
          ++grouped;
          break;
        }
        default: {
          // A vertex of a polygon beside a segment's end.
          Poly({{o.x, o.y}, {o.x + 2, o.y}, {o.x, o.y + 2}});
          Line({o.x - 0.003, o.y}, {o.x - 2, o.y - 2});
          places.push_back(o);
          break;
        }
      }
    }
    std::shuffle(places.begin(), places.end(), rng);
    if (places.size() > 4) places.resize(4);
    Reopen();
    const std::vector<std::string> texts = Steps(places);
    ASSERT_GE(texts.size(), 2u);
    steps += static_cast<std::int64_t>(texts.size()) - 1;
    ExpectChain(texts);
    EXPECT_EQ(Misfiled(), std::vector<std::int64_t>()) << "after the last redo";
    ExpectOpenedAsSaved();
  }
  std::cout << "300 figures, " << steps << " steps undone and redone twice; " << images << " images, " << grouped
            << " grouped points beside a crossing\n";
}

}  // namespace

namespace {

// A vertex of a segment, of its image by a translation or of its copy
// merged with a free point beside it: the survivor is a vertex of that
// segment, which writes it among its points, and is written there only.
// The document saved after the merge, after its undo and after its redo
// opens to the text it was saved as.
TEST_F(IdentifierChainTest, AMergedVertexIsWrittenOnceAndReadBackAsWritten) {
  Globals::Config->Trace = false;
  Globals::Config->Ajust = false;
  struct Case {
    const char* what;
    std::function<void()> build;  // the segment whose vertex stands at (7, 5)
  };
  const std::vector<Case> cases = {
      {"a segment", [&] { Line({7, 5}, {8, 7}); }},
      {"the image of a segment by a translation",
       [&] {
         Droite* v = Line({0, -4}, {2, -4});
         v->EditRare().tsfi.edit().AddObject(Transformation::Make(v, Transformation::Translation, 0, 1));
         Line({5, 5}, {6, 7});
         AppliquerTsf& apply = Install<AppliquerTsf>();
         Click(apply, {1, -4});
         Click(apply, {5.5, 6});
       }},
      {"a copy of a segment",
       [&] {
         Line({5, 5}, {6, 7});
         Duplicate& op = Install<Duplicate>();
         Hover(op, {5.5, 6});
         op.MouseDown({5.5, 6});
         for (int i = 1; i <= 4; ++i) op.MouseDrag(BasicPoint(5.5, 6) + BasicPoint(2, 0) * (i / 4.0));
         op.MouseUp({7.5, 6});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartBuilding();
    c.build();
    doc->CurrentOperation = nullptr;
    const std::int64_t free = Pt(7.003, 5.003)->id;
    Reopen();
    const std::vector<std::string> texts = Steps({{7, 5}});
    ASSERT_EQ(texts.size(), 2u);
    for (const char* stage : {"merged", "undone", "redone"}) {
      SCOPED_TRACE(stage);
      if (stage[0] == 'u') doc->UndoLastOperation();
      if (stage[0] == 'r') doc->RedoLastOperation();
      const std::string saved = Saved();
      const std::string element = "<Form Id=\"" + std::to_string(free) + "\" Type=";
      const std::size_t first = saved.find(element);
      ASSERT_NE(first, std::string::npos);
      EXPECT_EQ(saved.find(element, first + 1), std::string::npos) << saved;
      WindContent again;
      testworld::WriteAndOpen(saved, again, "merged.fkw");
      const auto x = again.MakeXML();
      Globals::CurrentContent = doc;
      ASSERT_TRUE(x.has_value());
      EXPECT_EQ(x->ToString(), saved);
    }
  }
}

// A free point merged with a vertex of a square, with its centre and a
// point on one of its sides: it takes the vertex's place, so that the
// square stays one and what is built on it stays where it belongs; the
// undo gives it its own place back.
TEST_F(IdentifierChainTest, AFreePointMergedWithAVertexOfASquareTakesItsPlace) {
  dragfig::Builder b(*doc);
  Shape* square = b.Drawn(3, 7, {{0, 0}, {3, 1}});
  ASSERT_NE(square, nullptr);
  b.Centre(square);
  const BasicPoint vertex = square->Points[1]->Bpt;
  On(Pt(vertex.x * 0.5, vertex.y * 0.5), square);
  const std::int64_t free = Pt(vertex.x + 0.004, vertex.y - 0.003)->id;
  Reopen();
  ASSERT_TRUE(dragfig::Broken(*doc).empty());
  ExpectUndoRedo([&] {
    Click(Install<Identifier>(), vertex);
    doc->CurrentOperation = nullptr;
    ASSERT_TRUE(Get(free));
    EXPECT_EQ(Get<Point>(free)->Bpt, vertex);
    EXPECT_TRUE(dragfig::Broken(*doc).empty());
  });
  doc->UndoLastOperation();
  EXPECT_EQ(Get<Point>(free)->Bpt, BasicPoint(vertex.x + 0.004, vertex.y - 0.003));
}

// What is built on either point follows the survivor, wherever the merge
// leaves it: a copy or an image of either, the shape the absorbed point
// ends with the points on it, the images by a map the survivor supports.
// Each keeps its relation, and the step is undone and redone to its texts.
TEST_F(IdentifierChainTest, WhatIsBuiltOnEitherPointFollowsTheSurvivor) {
  struct Case {
    const char* what;
    // Builds the figure; returns where the merge clicks.
    std::function<BasicPoint(dragfig::Builder&)> build;
  };
  const std::vector<Case> cases = {
      {"a free point with a copy, merged into a segment's end",
       [&](dragfig::Builder& b) {
         Droite* s = Line({0, 0}, {4, 1});
         Point* p = Pt(4.004, 1.003);
         EXPECT_NE(b.Copy(p, {-2, 3}), nullptr);
         return s->Points[1]->Bpt;
       }},
      {"a free point with a copy of its copy, merged into a segment's end",
       [&](dragfig::Builder& b) {
         Droite* s = Line({0, 0}, {4.3, 1.7});
         Point* p = Pt(4.3041, 1.7033);
         Shape* copy = b.Copy(p, {-2.1, 3.7});
         EXPECT_TRUE(copy && b.Copy(copy, {1.3, -2.9}));
         return s->Points[1]->Bpt;
       }},
      {"a free point with an image, merged with an arc's end",
       [&](dragfig::Builder& b) {
         Shape* arc = b.ArcOf(Pt(0, 0), Pt(3, 0), Pt(0, 3));
         Point* p = Pt(0.004, 3.003);
         const std::shared_ptr<Transformation> t = b.Define(Transformation::HalfTurn, {{Pt(-4, -4), -1}});
         EXPECT_TRUE(t && b.Apply(t.get(), p));
         return arc->Points[2]->Bpt;
       }},
      {"the centre of a half turn, merged with a segment's end",
       [&](dragfig::Builder& b) {
         Droite* s = Line({0, 0}, {4, 1});
         Point* o = Pt(4.004, 1.003);
         const std::shared_ptr<Transformation> t = b.Define(Transformation::HalfTurn, {{o, -1}});
         EXPECT_TRUE(t && b.Apply(t.get(), Pt(-3, 2)));
         return s->Points[1]->Bpt;
       }},
      {"a vertex of any quadrilateral, with its centre and a point on a side, merged with a square's vertex",
       [&](dragfig::Builder& b) {
         Shape* square = b.Drawn(3, 7, {{0, 0}, {3, 1}});
         EXPECT_NE(square, nullptr);
         const BasicPoint v = square->Points[2]->Bpt;
         Polygon* q = Poly({{6, 5}, {v.x + 0.004, v.y - 0.003}, {7, -1}, {8, 3}});
         b.Centre(q);
         On(Pt(7.5, 1), q);
         return v;
       }},
      // Neither point moves: the absorbed vertex goes to the survivor.
      {"a segment's end, with a point on the segment, merged with another segment's end beside it",
       [&](dragfig::Builder&) {
         On(Pt(6.002, 2.0015), Line({4.004, 1.003}, {8, 3}));
         return Line({0, 0}, {4, 1})->Points[1]->Bpt;
       }},
      {"a vertex of any quadrilateral, with its centre, merged with a segment's end beside it",
       [&](dragfig::Builder& b) {
         b.Centre(Poly({{6, 5}, {4.004, 1.003}, {7, -1}, {8, 3}}));
         return Line({0, 0}, {4, 1})->Points[1]->Bpt;
       }},
      {"a vertex of any quadrilateral, whose centre ends a segment that defines a translation, merged with a "
       "segment's end",
       [&](dragfig::Builder& b) {
         Point* c = b.Centre(Poly({{6, 5}, {4.004, 1.003}, {7, -1}, {8, 3}}));
         const std::shared_ptr<Transformation> t =
             b.Define(Transformation::Translation, {{LineOn(c, Pt(9, 7)), -1}});
         EXPECT_TRUE(t && b.Apply(t.get(), Pt(-3, 2)));
         return Line({0, 0}, {4, 1})->Points[1]->Bpt;
       }},
      // A survivor whose shapes follow any move of it (any quadrilateral,
      // a segment through two of its vertices) goes to a point that its own
      // shapes or its record place.
      {"a vertex of any quadrilateral that a segment joins, merged with a square's first vertex beside it",
       [&](dragfig::Builder& b) {
         Shape* square = b.Drawn(3, 7, {{0, 0}, {3, 1}});
         EXPECT_NE(square, nullptr);
         On(Pt(1.5, 0.5), square);
         b.Centre(square);
         Polygon* q = Poly({{-4, 1}, {0.004, -0.003}, {1, 3}, {-2, 4}});
         LineOn(q->Points[0], q->Points[1]);
         return square->Points[0]->Bpt;
       }},
      {"a vertex of any quadrilateral that a segment joins, merged with a square's centre beside it",
       [&](dragfig::Builder& b) {
         Shape* square = b.Drawn(3, 7, {{0, 0}, {3, 1}});
         EXPECT_NE(square, nullptr);
         const BasicPoint c = b.Centre(square)->Bpt;
         Polygon* q = Poly({{-4, 1}, {c.x + 0.004, c.y - 0.003}, {1, 5}, {-2, 4}});
         LineOn(q->Points[0], q->Points[1]);
         return c;
       }},
      {"a free point with a copy, put on a segment",
       [&](dragfig::Builder& b) {
         Line({0, 0}, {4, 0});
         Point* p = Pt(2, 0.004);
         EXPECT_NE(b.Copy(p, {1, 3}), nullptr);
         return p->Bpt;
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StartBuilding();
    dragfig::Builder b(*doc);
    const BasicPoint at = k.build(b);
    Reopen();
    ASSERT_TRUE(dragfig::Broken(*doc).empty());
    ExpectUndoRedo([&] {
      Click(Install<Identifier>(), at);
      doc->CurrentOperation = nullptr;
      for (const dragfig::Break& broken : dragfig::Broken(*doc))
        ADD_FAILURE() << broken.kind << " of " << broken.id << " by " << broken.by;
    });
    EXPECT_TRUE(dragfig::Broken(*doc).empty());
  }
}

// A free point beside a segment that moves with it, from a vertex its
// macro builds from it or from its image: put on the segment, it would move
// the segment off itself, so it is not offered and a click changes
// nothing.  Beside a segment from a point of its own, it is put on it.
TEST_F(IdentifierChainTest, APointIsNotPutOnASegmentThatMovesWithIt) {
  Globals::Config->Trace = false;
  struct Case {
    const char* what;
    bool offered;
    // Builds the figure; returns the free point and the segment's first
    // vertex, drawn once the figure is opened, to (end).
    std::function<std::pair<std::int64_t, std::int64_t>(dragfig::Builder&)> build;
    BasicPoint end;
  };
  std::optional<macrofigure::Shapes> m;
  const std::vector<Case> cases = {
      {"from the crossing its macro builds from it", false,
       [&](dragfig::Builder&) {
         m = macrofigure::Application(list(), [&](Shape* sh) { doc->Addshape(sh); });
         return std::make_pair(m->A->id, m->X->id);
       },
       {1, 0.006}},
      {"from its image by a half turn", false,
       [&](dragfig::Builder& b) {
         Point* p = Pt(0, 0);
         const std::shared_ptr<Transformation> t = b.Define(Transformation::HalfTurn, {{Pt(-4, -4), -1}});
         Shape* image = t ? b.Apply(t.get(), p) : nullptr;
         EXPECT_TRUE(image && image->ThisPoint());
         return std::make_pair(p->id, image ? image->id : -1);
       },
       {0.5, 0.503}},
      {"from a point of its own", true,
       [&](dragfig::Builder&) {
         const std::int64_t from = Pt(-1.0 / 3, 0)->id;
         return std::make_pair(Pt(0, 0)->id, from);
       },
       {1, 0.006}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StartBuilding();
    m.reset();
    dragfig::Builder b(*doc);
    const auto [free, from] = k.build(b);
    if (m)
      Reopen([&](const XmlDocument& x) { return macrofigure::Document(x, *m); });
    else
      Reopen();
    ASSERT_TRUE(Get<Point>(free) && Get<Point>(from));
    LineOn(Get<Point>(from), Pt(k.end.x, k.end.y));
    ASSERT_TRUE(dragfig::Broken(*doc).empty());
    const std::string before = Written();
    const std::int64_t done = doc->TotalOperation;
    const BasicPoint at = Get<Point>(free)->Bpt;
    Identifier& op = Install<Identifier>();
    Hover(op, at);
    EXPECT_EQ(op.Remplacement != nullptr && op.support != nullptr, k.offered);
    op.MouseDown(at);
    doc->CurrentOperation = nullptr;
    EXPECT_EQ(doc->TotalOperation, done + (k.offered ? 1 : 0));
    if (!k.offered) {
      EXPECT_TRUE(Written() == before);
    }
    for (const dragfig::Break& broken : dragfig::Broken(*doc))
      ADD_FAILURE() << broken.kind << " of " << broken.id << " by " << broken.by;
  }
}

// A point is neither put on a shape placed from its own place nor merged
// into a point lying on one: moved there, it would move the shape by its
// own move and be left off it.  Such a shape is the image of a square by
// the half turn about the point, or a triangle with a vertex a macro builds
// from the point.  The same putting on a shape placed from elsewhere is
// made.
TEST_F(IdentifierChainTest, APointIsNotPlacedOnAShapePlacedFromIt) {
  struct Case {
    const char* what;
    // Builds the figure; returns where the step clicks.
    std::function<BasicPoint(dragfig::Builder&)> build;
    bool made;
    bool macro = false;
  };
  // A square, a free point beside its lower side, and the square's image by
  // the half turn about the centre given (the free point when none): the
  // image's upper side stands as far from the free point, in front.
  const auto halfTurn = [&](dragfig::Builder& b, double beside, BasicPoint centre) {
    Polygon* square = Poly({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    Point* p = Pt(2, beside);
    Point* o = centre.x < 0 ? p : Pt(centre.x, centre.y);
    const std::shared_ptr<Transformation> t = b.Define(Transformation::HalfTurn, {{o, -1}});
    Shape* image = t ? b.Apply(t.get(), square) : nullptr;
    EXPECT_NE(image, nullptr);
    return std::make_pair(p, image);
  };
  macrofigure::Shapes m;
  std::int64_t triangle = -1;
  // The macro's document; C', held by the triangle, carries the record of
  // the application as the writer puts it there.
  const auto macroDocument = [&](const XmlDocument& written) {
    XmlDocument x;
    x.LoadXml(macrofigure::Document(written, m));
    const auto element = [](const XmlNode& in, std::int64_t id) {
      for (std::int64_t i = 0; i < in.ChildCount(); ++i)
        if (XmlElement e = in.Child(i).AsElement(); !e.IsNull() && Val(e.GetAttribute("Id")) == id) return e;
      return XmlElement();
    };
    const XmlNode objects = x.DocumentElement().FirstElement(XmlName("Objects"));
    const XmlElement by = element(objects, m.parallel->id).FirstElement("MacConstructedBy");
    element(element(objects, triangle).FirstElement("Childs"), m.C2->id).AppendChild(x.ImportNode(by, true));
    return x.ToString();
  };
  const std::vector<Case> cases = {
      {"a free point on the image by the half turn about it",
       [&](dragfig::Builder& b) { return halfTurn(b, 0.05, {-1, 0}).first->Bpt; }, false},
      {"a free point on the image by the half turn about another point",
       [&](dragfig::Builder& b) { return halfTurn(b, 0.05, {2.5, 0.05}).first->Bpt; }, true},
      {"a free point and a point on the image by the half turn about it",
       [&](dragfig::Builder& b) {
         const auto [p, image] = halfTurn(b, 0.004, {-1, 0});
         if (image) On(Pt(2, 0.008), image);
         return p->Bpt;
       },
       false},
      {"a macro's initial point on a triangle whose vertex the macro builds from it",
       [&](dragfig::Builder&) {
         m = macrofigure::Application(list(), [&](Shape* sh) { doc->Addshape(sh); });
         // C' is the image of C (1, 2) by the translation AB: the side from
         // C' (5, 2) passes 0.05 above C.
         triangle = PolyOn({m.C2, Pt(-3, 2.1), Pt(1, -3)})->id;
         return m.C->Bpt;
       },
       false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StartBuilding();
    dragfig::Builder b(*doc);
    const BasicPoint at = k.build(b);
    if (k.macro)
      Reopen(macroDocument);
    else
      Reopen();
    ASSERT_TRUE(dragfig::Broken(*doc).empty());
    const auto step = [&] {
      Click(Install<Identifier>(), at);
      doc->CurrentOperation = nullptr;
      for (const dragfig::Break& broken : dragfig::Broken(*doc))
        ADD_FAILURE() << broken.kind << " of " << broken.id << " by " << broken.by;
    };
    if (k.made) {
      ExpectUndoRedo(step);
      continue;
    }
    Identifier& offer = Install<Identifier>();
    Hover(offer, at);
    EXPECT_EQ(offer.Remplacement, nullptr);
    const std::string before = Written();
    step();
    EXPECT_EQ(doc->TotalOperation, 0);
    EXPECT_EQ(Written(), before);
  }
}

// A free point with its image by a translation merged with a vertex of a
// square beside it: it takes the vertex's place, so that the square stays
// one, and its image follows it there; the undo gives both their places.
TEST_F(IdentifierChainTest, AFreePointTakesAVertexsPlaceWithItsImage) {
  Globals::Config->Trace = false;
  Shape* square = dragfig::Builder(*doc).Drawn(3, 7, {{0, 0}, {3, 1}});
  ASSERT_NE(square, nullptr);
  ExpectPoint(square->Points[1]->Bpt, 3, 1, 1e-12);
  Droite* v = Line({0, -4}, {2, -4});
  v->EditRare().tsfi.edit().AddObject(Transformation::Make(v, Transformation::Translation, 0, 1));
  const std::int64_t free = Pt(3.004, 0.997)->id;
  AppliquerTsf& apply = Install<AppliquerTsf>();
  Click(apply, {1, -4});
  Click(apply, {3.004, 0.997});
  doc->CurrentOperation = nullptr;
  const std::int64_t image = list().item(list().count() - 1)->id;
  Reopen();
  ASSERT_TRUE(Get<Point>(image) && Get<Point>(image)->ConstructedBy);
  ASSERT_EQ(Get<Point>(image)->ConstructedBy->Shape, Get(free));
  const std::vector<std::string> texts = Steps({{3, 1}});
  ASSERT_EQ(texts.size(), 2u);
  ASSERT_TRUE(Get<Point>(free));
  ExpectPoint(Get<Point>(free)->Bpt, 3, 1, 1e-12);
  ExpectPoint(Get<Point>(image)->Bpt, 5, 1, 1e-9);
  EXPECT_TRUE(dragfig::Broken(*doc).empty());
  ExpectChain(texts);
  doc->UndoLastOperation();
  ExpectPoint(Get<Point>(free)->Bpt, 3.004, 0.997, 1e-12);
  ExpectPoint(Get<Point>(image)->Bpt, 5.004, 0.997, 1e-9);
}

// A vertex of a quadrilateral that supports a similarity merged with a
// vertex of a square beside it: the square's vertex keeps its place,
// whichever point stays, so the quadrilateral's map changes; its fixed
// point and its image follow it, and the undo gives the map back with the
// vertex, so that an image made after the redo or the undo stands where
// the map puts it.
TEST_F(IdentifierChainTest, AMapOnAMergedVertexsShapeFollowsItBothWays) {
  Globals::Config->Trace = false;
  for (const bool copied : {true, false}) {
    // With a copy, the quadrilateral's vertex is the one taken away;
    // without, it stays and moves to the square's vertex.
    SCOPED_TRACE(copied ? "the quadrilateral's vertex taken away" : "the quadrilateral's vertex staying");
    StartBuilding();
    dragfig::Builder b(*doc);
    Shape* square = b.Drawn(3, 7, {{0, 0}, {3, 1}});
    ASSERT_NE(square, nullptr);
    const std::int64_t vertex = square->Points[2]->id;
    const BasicPoint at = square->Points[2]->Bpt;
    Polygon* q = Poly({{-3, 5}, {at.x + 0.004, at.y - 0.003}, {5, 6}, {-4, 9}});
    const std::int64_t other = q->Points[1]->id, supp = q->id;
    if (copied) {
      ASSERT_NE(b.Copy(q->Points[1], {1, -2}), nullptr);
    }
    q->EditRare().tsfi.edit().AddObject(Transformation::Make(q, Transformation::Similarity, 0, 1));
    Click(Install<FixPConstruction>(), dragfig::Builder::Clicks(q)[0]);
    doc->CurrentOperation = nullptr;
    ASSERT_NE(q->tsfi()->item(0)->FixPt, nullptr);
    const std::int64_t fixed = q->tsfi()->item(0)->FixPt->id;
    ASSERT_NE(b.Apply(q->tsfi()->item(0), Pt(-6, -2)), nullptr);
    Reopen();
    Transformation* t = Get(supp)->tsfi()->item(0);
    // Every relation, and the fixed point where the map puts it as its
    // support stands.
    const auto expectKept = [&] {
      for (const dragfig::Break& broken : dragfig::Broken(*doc))
        ADD_FAILURE() << broken.kind << " of " << broken.id << " by " << broken.by;
      const std::optional<Matrix> m = t->MapNow();
      const std::optional<BasicPoint> f = m ? m->FixPt() : std::nullopt;
      ASSERT_TRUE(f.has_value());
      ExpectPoint(Get<Point>(fixed)->Bpt, f->x, f->y, 1e-9);
    };
    expectKept();
    const std::vector<std::string> texts = Steps({at});
    ASSERT_EQ(texts.size(), 2u);
    ASSERT_TRUE(Gone(copied ? other : vertex));
    ExpectPoint(Get(supp)->Points[1]->Bpt, at.x, at.y, 1e-12);
    expectKept();
    ExpectChain(texts);
    // A new image after the redo, then after the undo, taken back each time.
    for (const bool undo : {false, true}) {
      SCOPED_TRACE(undo ? "after the undo" : "after the redo");
      if (undo) doc->UndoLastOperation();
      ASSERT_NE(dragfig::Builder(*doc).Apply(t, Pt(7, -3)), nullptr);
      expectKept();
      doc->UndoLastOperation();
    }
  }
}

// A segment's end merged with a free point beside it: the midpoint built
// on the segment ends at the survivor, and the undo gives it its end back.
TEST_F(IdentifierChainTest, TheUndoGivesADivisionPointItsEndBack) {
  Droite* s = Line({0, 0}, {4, 0});
  Divide(s, s->Points[0], s->Points[1], 2, 1);
  Pt(0.003, 0.003);
  Reopen();
  const std::vector<std::string> texts = Steps({{0, 0}});
  ASSERT_EQ(texts.size(), 2u);
  ExpectChain(texts);
}

// A copy of a circle deleted, the deletion undone and redone: the circle's
// point no longer lists the copy's point as built from it, so that its
// merge with a free point beside it is undone and redone.
TEST_F(IdentifierChainTest, AMergeAfterTheRedoOfACopysDeletionIsUndone) {
  Globals::Config->Trace = false;
  const std::int64_t rim = Circ({0, 0}, {2, 0})->Points[1]->id;
  Pt(2.004, 0.003);
  Reopen();
  Copy({0, 2}, {6, 2});
  ASSERT_EQ(Get(rim)->ConstructedShapes.vector().size(), 1u);
  Click(Install<Delete>(), {6, 2});
  doc->CurrentOperation = nullptr;
  doc->UndoLastOperation();
  doc->RedoLastOperation();
  EXPECT_EQ(Get(rim)->ConstructedShapes.vector().size(), 0u);
  const std::vector<std::string> texts = Steps({{2, 0}});
  ASSERT_EQ(texts.size(), 2u);
  ExpectChain(texts);
}

// A free point alone in its group put on a side of a square of another
// group: the point is written inside the square with its group, and the
// reading gives both groups their numbers back.
TEST_F(IdentifierChainTest, APointPutOnASideKeepsItsGroupThroughASave) {
  auto group = [&](const std::vector<Shape*>& members) {
    auto& groups = list().Groupes();
    groups.push_back(std::make_unique<ObjectsList>());
    for (Shape* s : members) {
      s->IDGroupe = static_cast<std::int64_t>(groups.size()) - 1;
      groups.back()->addShape(s);
    }
  };
  Polygon* square = Poly({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  Shape* circle = Circ({5, 5}, {6, 5});
  Point* p = Pt(1, 0);
  group({p});
  group({square, circle});
  Reopen();
  const std::vector<std::string> texts = Steps({{1, 0}});
  ASSERT_EQ(texts.size(), 2u);
  ExpectChain(texts);
  ExpectOpenedAsSaved();
}

// A point carrying a half turn, with the image of a point by it and a copy
// of its own (so that it is bound), merged with a vertex of a triangle
// beside it: the vertex stays where it is and carries the half turn, whose
// image follows it.  The saved document opens as saved; the undo gives the
// half turn back to the absorbed point and the image its place.  (The copy
// keeps its offset from the absorbed point's place: the drag check's copy
// relation is not asked here.)
TEST_F(IdentifierChainTest, TheSurvivorCarriesTheTransformationsOfTheAbsorbedPoint) {
  Globals::Config->Trace = false;
  Point* c = Pt(3, 0);
  c->EditRare().tsfi.edit().AddObject(Transformation::Make(c, Transformation::HalfTurn, 0, 1));
  Pt(5, 1);
  AppliquerTsf& apply = Install<AppliquerTsf>();
  Click(apply, {3, 0});
  Click(apply, {5, 1});
  doc->CurrentOperation = nullptr;
  const std::int64_t image = list().item(list().count() - 1)->id;
  Copy({3, 0}, {3, 3});
  const std::int64_t centre = c->id;
  const std::int64_t vertex = Poly({{3.004, 0.003}, {6, -3}, {6, 3}})->Points[0]->id;
  Reopen();
  ASSERT_TRUE(Get<Point>(image) && Get<Point>(image)->ConstructedBy);
  ExpectPoint(Get<Point>(image)->Bpt, 1, -1, 1e-9);
  const std::vector<std::string> texts = Steps({{3, 0}});
  ASSERT_EQ(texts.size(), 2u);
  ASSERT_TRUE(Gone(centre));
  Point* survivor = Get<Point>(vertex);
  ASSERT_TRUE(survivor && survivor->tsfi());
  EXPECT_EQ(survivor->tsfi()->count(), 1);
  ExpectPoint(survivor->Bpt, 3.004, 0.003, 1e-12);
  ExpectPoint(Get<Point>(image)->Bpt, 1.008, -0.994, 1e-9);
  ExpectChain(texts);
  doc->UndoLastOperation();
  ASSERT_TRUE(Get<Point>(centre) && Get<Point>(centre)->tsfi());
  EXPECT_EQ(Get<Point>(centre)->tsfi()->count(), 1);
  EXPECT_TRUE(!Get<Point>(vertex)->tsfi() || Get<Point>(vertex)->tsfi()->count() == 0);
  ExpectPoint(Get<Point>(image)->Bpt, 1, -1, 1e-12);
  doc->RedoLastOperation();
  doc->CurrentOperation = nullptr;
  ExpectOpenedAsSaved();
  // The image follows the survivor's drag.
  Install<Modifier>();
  testmouse::Drag(*Globals::can, {3.004, 0.003}, {2.004, 0.003});
  doc->CurrentOperation = nullptr;
  const BasicPoint to = Get<Point>(vertex)->Bpt;
  ASSERT_LT(to.x, 2.5);
  ExpectPoint(Get<Point>(image)->Bpt, 2 * to.x - 5, 2 * to.y - 1, 1e-9);
}

// The centre of a half turn merged with a vertex a segment and a triangle
// share: a point built after the merge brings the centre's shapes to the
// front, the same whether the document was saved and opened in between.
TEST_F(IdentifierChainTest, APointBuiltAfterMergingACentreIntoASharedVertexKeepsTheDrawingOrderOfTheOpenedDocument) {
  dragfig::Builder b(*doc);
  Droite* s = Line({0, 0}, {2, 0});
  PolyOn({s->Points[1], Pt(4, 0), Pt(3, 2)});
  Circ({-3, 3}, {-2, 3});
  Point* o = Pt(2.003, 0.003);
  ASSERT_TRUE(b.Define(Transformation::HalfTurn, {{o, -1}}));
  doc->CurrentOperation = nullptr;
  const std::int64_t centre = o->id;
  Reopen();
  Click(Install<Identifier>(), {2, 0});
  doc->CurrentOperation = nullptr;
  ASSERT_EQ(Get<Point>(centre)->parents.size(), 2u);
  const std::string merged = Saved();
  Pt(6, 6);
  const std::string built = Saved();
  WindContent* const first = doc;
  WindContent opened;
  testworld::WriteAndOpen(merged, opened, "merged.fkw");
  doc = &opened;
  Globals::CurrentContent = doc;
  ASSERT_EQ(Saved(), merged);
  Pt(6, 6);
  EXPECT_EQ(Saved(), built);
  doc = first;
  Globals::CurrentContent = doc;
}

// A vertex that its shapes let go anywhere, merged with a point whose
// record sets its place (a midpoint): the vertex takes that place, so that
// it stands where its new record puts it.
TEST_F(IdentifierChainTest, AVertexLetGoTakesTheAbsorbedPointsSetPlace) {
  Globals::Config->Trace = false;
  struct Case {
    const char* what;
    std::function<std::int64_t()> vertex;
  };
  const std::vector<Case> cases{
      {"a vertex of a quadrilateral", [&] { return Poly({{2.004, 0.003}, {5, 3}, {3, 5}, {1, 3}})->Points[0]->id; }},
      {"an end of a segment", [&] { return Line({2.004, 0.003}, {5, -3})->Points[0]->id; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartBuilding();
    Droite* s = Line({0, 0}, {4, 0});
    Divide(s, s->Points[0], s->Points[1], 2, 1);
    const std::int64_t vertex = c.vertex();
    Reopen();
    const std::vector<std::string> texts = Steps({{2, 0}});
    ASSERT_EQ(texts.size(), 2u);
    ASSERT_TRUE(Get<Point>(vertex));
    ExpectPoint(Get<Point>(vertex)->Bpt, 2, 0, 1e-12);
    EXPECT_TRUE(dragfig::Broken(*doc).empty());
    ExpectChain(texts);
    doc->UndoLastOperation();
    ExpectPoint(Get<Point>(vertex)->Bpt, 2.004, 0.003, 1e-12);
  }
}

// Images the tool does not offer, each by the translation a segment
// supports: beside the segment's end, merged, the end would be the image of
// a point by a map its own move changes; standing on a line, put on it, the
// image would be placed by its map and by the line.  No place keeps either:
// nothing is offered and a click leaves the document as it was.
TEST_F(IdentifierChainTest, AnImageItsMapPlacesIsNotOffered) {
  Globals::Config->Trace = false;
  struct Case {
    const char* what;
    BasicPoint from, to, source, image, at;
    bool line;
  };
  const std::vector<Case> cases{
      {"beside an end of its map's support", {0, 0}, {4, 0}, {-3.997, 0.003}, {0.003, 0.003}, {0.0015, 0.0015}, false},
      {"standing on a line", {0, -4}, {2, -4}, {1, 0.998}, {3, 0.998}, {3, 0.998}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartBuilding();
    Droite* v = Line(c.from, c.to);
    v->EditRare().tsfi.edit().AddObject(Transformation::Make(v, Transformation::Translation, 0, 1));
    if (c.line) Line({0, 1}, {6, 1}, 0);
    Pt(c.source.x, c.source.y);
    AppliquerTsf& apply = Install<AppliquerTsf>();
    Click(apply, (c.from + c.to) * 0.5);
    Click(apply, c.source);
    doc->CurrentOperation = nullptr;
    const std::int64_t image = list().item(list().count() - 1)->id;
    Reopen();
    ASSERT_TRUE(Get<Point>(image) && Get<Point>(image)->ConstructedBy);
    ExpectPoint(Get<Point>(image)->Bpt, c.image.x, c.image.y, 1e-12);
    const std::string before = Written();
    Identifier& op = Install<Identifier>();
    Hover(op, c.at);
    EXPECT_EQ(op.Remplacement, nullptr);
    const std::int64_t records = doc->TotalOperation;
    op.MouseDown(c.at);
    doc->CurrentOperation = nullptr;
    EXPECT_EQ(doc->TotalOperation, records);
    EXPECT_EQ(Written(), before);
  }
}

// A free point whose copy carries a half turn, with the image of a point
// by it, merged with a segment's end beside it: the end stays, the copy
// follows it and the image follows the copy, as the merge's redo puts it.
TEST_F(IdentifierChainTest, AnImageByAMapOnACopyFollowsTheCopyThroughAMerge) {
  Globals::Config->Trace = false;
  Pt(3, 0);
  Copy({3, 0}, {3, 3});
  auto* copy = dynamic_cast<Point*>(list().item(list().count() - 1));
  ASSERT_TRUE(copy && copy->ConstructedBy);
  const std::int64_t copied = copy->id;
  copy->EditRare().tsfi.edit().AddObject(Transformation::Make(copy, Transformation::HalfTurn, 0, 1));
  Pt(5, 4);
  AppliquerTsf& apply = Install<AppliquerTsf>();
  Click(apply, copy->Bpt);
  Click(apply, {5, 4});
  doc->CurrentOperation = nullptr;
  const std::int64_t image = list().item(list().count() - 1)->id;
  const std::int64_t end = Line({3.004, 0.003}, {6, -3})->Points[0]->id;
  Reopen();
  ASSERT_TRUE(Get<Point>(image) && Get<Point>(image)->ConstructedBy);
  const BasicPoint was = Get<Point>(copied)->Bpt;
  ExpectPoint(Get<Point>(image)->Bpt, 2 * was.x - 5, 2 * was.y - 4, 1e-9);
  const std::vector<std::string> texts = Steps({{3, 0}});
  ASSERT_EQ(texts.size(), 2u);
  ExpectPoint(Get<Point>(end)->Bpt, 3.004, 0.003, 1e-12);
  const BasicPoint moved = Get<Point>(copied)->Bpt;
  ExpectPoint(moved, was.x + 0.004, was.y + 0.003, 1e-9);
  ExpectPoint(Get<Point>(image)->Bpt, 2 * moved.x - 5, 2 * moved.y - 4, 1e-9);
  EXPECT_TRUE(dragfig::Broken(*doc).empty());
  ExpectChain(texts);
}

// A macro's final point C' merged into a free point beside it, which takes
// its record where it stands, then put on the parallel the macro built,
// then an initial point merged with a bound point beside it: the undo of
// that merge, whose replay works the finals out from the initial points,
// gives C' back its place on the parallel as it stood.
TEST_F(IdentifierChainTest, AMergesUndoGivesAMacrosFinalItsPlaceOnALine) {
  Globals::Config->Trace = false;
  const macrofigure::Shapes m = macrofigure::Application(list(), [&](Shape* sh) { doc->Addshape(sh); });
  Pt(4.9985, 1.9963);
  // Beside D, with a copy of its own: bound, it is the one absorbed.
  Pt(3.003, 5.004);
  Copy({3.003, 5.004}, {6.003, 5.004});
  Reopen([m](const XmlDocument& x) { return macrofigure::Document(x, m); });
  const std::vector<std::string> texts = Steps({{5, 2}, {4.9985, 1.9963}, {3, 5}});
  ASSERT_EQ(texts.size(), 4u);
  // The saved texts: the redo of the putting on leaves the figure list
  // short of the final point, which no text shows.
  const auto text = [](const std::string& written) { return written.substr(0, written.find("</KW>")); };
  doc->UndoLastOperation();
  EXPECT_EQ(text(Written()), text(texts[2]));
  doc->RedoLastOperation();
  EXPECT_EQ(text(Written()), text(texts[3]));
}

}  // namespace
