// The document itself: what a new one holds, its title, its switches, its
// label zoom, emptying it and losing a unit shape.
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "document/DocumentFixtures.h"
#include "model/LabList.h"
#include "operations/Modifier.h"
#include "render/Etiq.h"

namespace {

// Checks how a document keeps its own state by changing it directly and reading it back. Each test
// starts from the fixture's empty document, which is also the current content, and files shapes in
// it through the fixture's builders. Label letters and settings live outside the document, so the
// first test spoils them before it builds another. Operations are lent to the document by plain
// pointer and stay owned by the test.
class DocumentTest : public DocumentWorld {};

TEST_F(DocumentTest, NewDocumentHasItsDefaultsWhateverCameBefore) {
  Globals::Etiquette = 70;  // letters given in an earlier document
  Config().PolPointes = false;
  WindContent fresh;
  // Building a document resets this global counter, here from 70 back to 64.
  EXPECT_EQ(Globals::Etiquette, 64);
  EXPECT_EQ(fresh.TheObjects.count(), 0);
  EXPECT_EQ(fresh.TheFigs.count(), 0);
  EXPECT_EQ(fresh.TheLabs.count(), 0);
  EXPECT_EQ(fresh.TheTransfos.count(), 0);
  EXPECT_EQ(fresh.TheMacros.count(), 0);
  EXPECT_TRUE(fresh.plans.empty());
  EXPECT_EQ(fresh.CurrentOperation, nullptr);
  EXPECT_TRUE(fresh.Currentfile.IsNull());
  EXPECT_EQ(fresh.ndec, 2);
  EXPECT_EQ(fresh.UA, 1.0);
  EXPECT_EQ(fresh.UL, 1.0);
  EXPECT_EQ(fresh.IcotUL, -1);
  EXPECT_EQ(fresh.SHUA, nullptr);
  EXPECT_EQ(fresh.SHUL, nullptr);
  EXPECT_FALSE(fresh.PolygFleches);
  EXPECT_FALSE(fresh.PolygPointes);
  EXPECT_FALSE(fresh.modified);
  EXPECT_EQ(fresh.CurrentOp, 0);
  EXPECT_TRUE(fresh.ForHisto());
  // The setting is read when a document is built, so it takes a new one to show the change.
  Config().PolPointes = true;
  EXPECT_TRUE(WindContent().PolygPointes);
}

TEST_F(DocumentTest, TitleNamesTheFileAndTheOperation) {
  EXPECT_EQ(doc->GetWindTitle(), "AnimVorlas");
  Modifier m;
  doc->CurrentOperation = &m;
  // The operation's name is its dictionary key while the dictionary lacks it.
  struct Named : Modifier {
    std::string GetName() override { return "ToolsModifier"; }
  } named;
  doc->CurrentOperation = &named;
  EXPECT_EQ(doc->GetWindTitle(), "AnimVorlas - ToolsModifier");
  doc->Currentfile = FolderItem(std::filesystem::path("/tmp/Vorlas2/Vorlas2_1.fkw"));
  EXPECT_EQ(doc->GetWindTitle(), "AnimVorlas - Vorlas2_1.fkw - ToolsModifier");
  doc->CurrentOperation = nullptr;
  EXPECT_EQ(doc->GetWindTitle(), "AnimVorlas - Vorlas2_1.fkw");
}

TEST_F(DocumentTest, SwitchesTakeOnlyOne) {
  // The 1 comes last, after values that must all leave the switches off, 2 and -1 included.
  for (std::int64_t v : {-1, 0, 2, 1}) {
    doc->setfleches(v);
    doc->setpolygpointes(v);
    EXPECT_EQ(doc->PolygFleches, v == 1) << v;
    EXPECT_EQ(doc->PolygPointes, v == 1) << v;
  }
}

TEST_F(DocumentTest, ZoomScalesTheLabelsOfListedObjectsOnly) {
  Axes();
  Polygon* g = Poly({{0, 0}, {10, 0}, {0, 10}});
  doc->Optimize();
  // The label is shared between the shape's list and the test, which can then read the scale the
  // zoom left on it.
  auto label = [](Shape* s) {
    s->EditRare().Labs = std::make_unique<LabList>();
    auto l = std::make_shared<Etiq>();
    s->EditRare().Labs.edit().AddObject(l);
    return l;
  };
  auto own = label(g);
  auto vertex = label(g->Points[0]);
  // Zooms multiply: 1 × 0.5 × 0.5 gives 0.25. The vertex is reached only through its polygon, so
  // its label stays at 1.
  doc->zoomlabels(0.5);
  doc->zoomlabels(0.5);
  EXPECT_DOUBLE_EQ(own->Scale(), 0.25);
  EXPECT_DOUBLE_EQ(vertex->Scale(), 1.0);
}

TEST_F(DocumentTest, RemoveAllEmptiesObjectsAndPlanesOnly) {
  Repere* r = Axes();
  Point* p = Pt(1, 1);
  Point* q = Pt(2, 2);
  ASSERT_EQ(q->plan, 2);
  doc->removeall();
  EXPECT_EQ(list().count(), 0);
  EXPECT_TRUE(doc->plans.empty());
  // A removed shape keeps its old plane number, which is stale until the planes are built again.
  EXPECT_EQ(q->plan, 2);
  list().addShape(r);
  list().addShape(q);
  // Planes are renumbered from the list as it now stands: r gets 0 and q drops from 2 to 1.
  doc->CreatePlans();
  EXPECT_EQ(doc->plans, Ids({r, q}));
  EXPECT_EQ(q->plan, 1);
  (void)p;
}

TEST_F(DocumentTest, AbortDropsTheOperationAndTheAbortMark) {
  doc->drapabort = true;
  doc->abortConstruction();
  EXPECT_FALSE(doc->drapabort);
  // The operation is on the stack, so aborting may only let go of it, not delete it.
  Modifier m;
  doc->CurrentOperation = &m;
  doc->abortConstruction();
  EXPECT_EQ(doc->CurrentOperation, nullptr);
}

TEST_F(DocumentTest, AxesAreTheDocumentsOnlyAsFirstObject) {
  EXPECT_EQ(doc->GetRepere(), nullptr);
  Pt();
  Repere* r = list().make<Repere>();
  doc->Addshape(r);
  EXPECT_EQ(doc->GetRepere(), nullptr);
  // The same axes count once the list is emptied and they are filed first.
  doc->removeall();
  doc->Addshape(r);
  EXPECT_EQ(doc->GetRepere(), r);
}

TEST_F(DocumentTest, AUnitShapeThatLeavesIsNoUnit) {
  Axes();
  Droite* s = Segment({0, 0}, {3, 4});
  Polygon* g = Poly({{0, 0}, {10, 0}, {0, 10}});
  doc->SHUL = s;
  doc->SHUA = g;
  // Only the unit whose shape leaves is cleared, whether shapes go as a list or singly.
  doc->removeobjects({g});
  EXPECT_EQ(doc->SHUA, nullptr);
  EXPECT_EQ(doc->SHUL, s);
  doc->removeobject(s);
  EXPECT_EQ(doc->SHUL, nullptr);
}

}  // namespace
