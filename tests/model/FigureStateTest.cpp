// The ordering, snapshot and drag state of a figure, made only when a figure
// is ordered, snapshotted or dragged: a fresh figure reads as empty through
// it, and drags, snapshots and restores work on figures that start without
// it.
#include <gtest/gtest.h>

#include <vector>

#include "model/DeformationKinds.h"
#include "model/FigsList.h"
#include "model/FigureFixtures.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "support/GeometryExpect.h"

namespace {

using testgeo::ExpectPoint;

class FigureState : public FigureWorld {
protected:
  // The figures of one shape, as reading a document makes them.
  Figure* OfShape(Shape* s) {
    held_.push_back(Figure::Constructor(s));
    return held_.back().get();
  }
  static void ExpectFresh(const Figure& f) {
    EXPECT_FALSE(f.Mat().has_value());
    EXPECT_FALSE(f.M1().has_value());
    EXPECT_TRUE(f.MP().empty());
    EXPECT_TRUE(f.Sommes().empty());
    EXPECT_TRUE(f.Rang().empty());
    for (const auto* v : {&f.Oldbpts(), &f.oldptscsted(), &f.oldptssur(), &f.oldcentres()}) EXPECT_TRUE(v->empty());
    for (const auto* v : {&f.invalidpts(), &f.invalidptscsted(), &f.invalidptssur(), &f.ListPtsModifs(),
                          &f.ListSommSur(), &f.PointsFixes(), &f.nff(), &f.ptfx0()})
      EXPECT_TRUE(v->empty());
    EXPECT_TRUE(f.Mmove().Equal(Matrix(1.0)));
    EXPECT_FALSE(f.Mmove().Null());
    EXPECT_EQ(f.pointmobile(), nullptr);
    EXPECT_EQ(f.NbModif(), 0);
    EXPECT_EQ(f.NbUnModif(), 0);
    EXPECT_EQ(f.fx1(), 0);
    EXPECT_EQ(f.fx2(), 0);
  }
  bool DragStep(Figure* F, Point* p, const BasicPoint& to) {
    FigsList figs;
    figs.AddObject(F);
    figs.Ordonner();
    figs.enablemodifyall();
    figs.canceloldbpts();
    figs.save();
    return figs.Update(p, to);
  }
  std::vector<std::shared_ptr<Figure>> held_;
};

TEST_F(FigureState, FiguresOfAShapeStartWithoutStateAndReadAsEmpty) {
  Shape* t = Triangle(Pt(0, 0), Pt(4, 0), Pt(0, 3), DeformationKind::Similarity);
  Figure* F = OfShape(t);
  ASSERT_EQ(F->Subs.count(), 1);
  Figure* sub = F->Subs.item(0);
  for (const Figure* f : {F, sub}) {
    SCOPED_TRACE(f == F ? "top" : "sub");
    EXPECT_FALSE(f->HasWorkState());
    ExpectFresh(*f);
    // Reading through a const figure makes nothing.
    EXPECT_FALSE(f->HasWorkState());
  }
  // Made on the first write, the state holds the same defaults.
  EXPECT_EQ(F->NbModif(), 0);
  EXPECT_TRUE(F->HasWorkState());
  ExpectFresh(*F);
  // Dropping a snapshot that was never taken makes no state either.
  sub->canceloldbpts();
  EXPECT_FALSE(sub->HasWorkState());
}

TEST_F(FigureState, WrittenStateIsKeptAndSeenByConstReaders) {
  Figure* F = OfShape(Segment(Pt(0, 0), Pt(2, 0)));
  F->fx1() = 1;
  F->fx2() = -1;
  F->ListPtsModifs().push_back(0);
  F->Mmove() = Matrix(2.0);
  F->canceloldbpts();
  const Figure& c = *F;
  EXPECT_EQ(c.fx1(), 1);
  EXPECT_EQ(c.fx2(), -1);
  EXPECT_EQ(c.ListPtsModifs().vector(), std::vector<std::int64_t>{0});
  EXPECT_TRUE(c.Mmove().Equal(Matrix(2.0)));
  F->fx1cancel();
  EXPECT_EQ(c.fx1(), -1);
}

TEST_F(FigureState, DragStepsOnAFreshFigureFollowTheirKind) {
  std::vector<Point*> v{Pt(0, 0), Pt(4, 0), Pt(0, 3)};
  Figure* F = OfShape(Triangle(v[0], v[1], v[2], DeformationKind::Similarity));
  // B is dragged; A holds; twice, so that the second step reuses the state
  // the first one made.
  ASSERT_TRUE(DragStep(F, v[1], BasicPoint(0, 4)));
  ExpectPoint(v[2]->Bpt, -3, 0, 1e-9);
  EXPECT_EQ(F->pointmobile(), v[1]);
  ASSERT_TRUE(DragStep(F, v[1], BasicPoint(0, 8)));
  ExpectPoint(v[0]->Bpt, 0, 0, 1e-9);
  ExpectPoint(v[2]->Bpt, -6, 0, 1e-9);
}

TEST_F(FigureState, SnapshotRestoreAndDropOnAFreshFigure) {
  Point *a = Pt(0, 0), *b = Pt(4, 0), *c = Pt(0, 3);
  Figure* F = OfShape(Triangle(a, b, c, DeformationKind::Affine));
  Figure* sub = F->Subs.item(0);
  FigsList figs;
  figs.AddObject(F);

  // Restoring without a snapshot leaves every point where it is.
  b->MoveTo(BasicPoint(5, 5));
  figs.restore();
  ExpectPoint(b->Bpt, 5, 5);

  figs.save();
  EXPECT_EQ(F->Oldbpts().size(), 3u);
  EXPECT_EQ(sub->Oldbpts().size(), 3u);
  for (Point* p : {a, b, c}) p->MoveTo(BasicPoint(9, 9));
  figs.restore();
  ExpectPoint(a->Bpt, 0, 0);
  ExpectPoint(b->Bpt, 5, 5);
  ExpectPoint(c->Bpt, 0, 3);

  // Once dropped, the snapshot no longer puts anything back.
  figs.canceloldbpts();
  EXPECT_TRUE(F->Oldbpts().empty());
  EXPECT_TRUE(sub->Oldbpts().empty());
  a->MoveTo(BasicPoint(1, 1));
  figs.restore();
  ExpectPoint(a->Bpt, 1, 1);
}

TEST_F(FigureState, LinksOfAFreshFigureReadAsEmptyUntilOneIsMade) {
  Point *a = Pt(0, 0), *b = Pt(2, 0);
  Figure* F = OfShape(Segment(a, b));
  const Figure& c = *F;
  EXPECT_EQ(c.AssocFigs(), nullptr);
  EXPECT_EQ(c.constructedfigs().count(), 0);
  EXPECT_EQ(c.figsimages().count(), 0);
  EXPECT_TRUE(c.Constructioninfos().empty());
  EXPECT_TRUE(c.ListeSupportsTsf().empty());
  // Asking, testing and undoing links that were never made makes none.
  EXPECT_TRUE(F->PossibleDrag(0, nullptr));
  F->removeconstructedby(F, nullptr);
  F->Detectertsf();
  EXPECT_FALSE(F->HasLinkState());

  // A link made later is seen from both ends.
  Figure* image = OfShape(Segment(Pt(5, 0), Pt(7, 0)));
  image->SetConstructedBy(F, nullptr);
  ASSERT_EQ(image->Constructioninfos().size(), 1u);
  EXPECT_EQ(image->Constructioninfos()[0].Source(), F);
  ASSERT_EQ(c.constructedfigs().count(), 1);
  EXPECT_EQ(c.constructedfigs().item(0), image);
  image->removeconstructedby(F, nullptr);
  EXPECT_TRUE(image->Constructioninfos().empty());
}

TEST_F(FigureState, AFigureWithoutPointsOnShapesMakesNoPointLists) {
  Figure* F = OfShape(Triangle(Pt(0, 0), Pt(4, 0), Pt(0, 3), DeformationKind::Affine));
  const Figure& c = *F;
  EXPECT_FALSE(F->HasPointLists());
  EXPECT_EQ(c.PtsSur().count() + c.PtsConsted().count(), 0);
  const BiBPoint box = F->ComputeBoundingBox();
  doc->Oplist = XmlDocument();
  XmlElement record = doc->Oplist->CreateElement("MovedFigures");
  F->createState(record);
  const XmlElement e = record.LastChild().AsElement();
  ASSERT_EQ(e.ChildCount(), 2);
  EXPECT_EQ(e.Child(0).Name(), "Shapes");
  EXPECT_EQ(e.Child(1).Name(), "Somm");
  EXPECT_FALSE(F->HasPointLists());

  // Made empty, the lists change neither the box nor the state written.
  EXPECT_EQ(F->PtsSur().count(), 0);
  ASSERT_TRUE(F->HasPointLists());
  const BiBPoint again = F->ComputeBoundingBox();
  EXPECT_EQ(again.First(), box.First());
  EXPECT_EQ(again.Second(), box.Second());
  XmlElement second = doc->Oplist->CreateElement("MovedFigures");
  F->createState(second);
  EXPECT_EQ(second.LastChild().AsElement().ChildCount(), 2);
}

}  // namespace
