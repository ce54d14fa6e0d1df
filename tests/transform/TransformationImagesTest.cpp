// Images of a transformation: put onto the image by its map of their
// source with what each class derives from its points, their construction
// links at the shape and figure levels and their removal, and the image
// figures kept to those that hold images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "shapes/Arc.h"
#include "shapes/Circle.h"
#include "shapes/FreeCircle.h"
#include "transform/TransformFixtures.h"

namespace {

using testgeo::ExpectPoint;

// Builds sources and images by hand or with ImageOf, then checks positions, derived data and the
// links kept by shapes, figures and the transformation.
class TransformationImages : public TransformWorld {
protected:
  Circle* Circ(BasicPoint c, BasicPoint r) {
    auto* k = list().make<FreeCircle>(Pt(c.x, c.y), Pt(r.x, r.y));
    doc->Addshape(k);
    // Its curves, as its first painting makes them.
    k->coord->extre.resize(2);
    k->coord->ctrl.resize(6);
    k->coord->CreateExtreAndCtrlPoints(k->Ori);
    return k;
  }
  static bool Lists(const Shape* source, const Shape* s) {
    return std::find(source->ConstructedShapes.begin(), source->ConstructedShapes.end(), s) !=
           source->ConstructedShapes.end();
  }
  static bool Registered(const Transformation* t, const Shape* s) {
    // Exactly one entry is asked for, so a shape registered twice fails as a missing one does.
    return std::count(t->Constructedshapes.begin(), t->Constructedshapes.end(), s) == 1;
  }
};

TEST_F(TransformationImages, APolygonImageTakesTheImagesOfItsSourcesVerticesAndEndsItsMove) {
  Shape* tri = Tri({{0, 0}, {2, 0}, {0, 1}});
  Point* on = Pt(1, 0);
  on->PutOn(tri);
  // The segment gives the vector (1, 2), so (2, 0) must land on (3, 2); the image starts at
  // unrelated places, which shows that its old vertices play no part.
  Transformation* t = On(Seg({0, 0}, {1, 2}), 1);
  Shape* image = Tri({{5, 5}, {6, 6}, {7, 7}});
  Point* onImage = Pt(5.5, 5.5);
  onImage->PutOn(image);
  // setconstructioninfos is not called in this test, so the record is set by hand.
  image->ConstructedBy = std::make_unique<ConstructionInfo>(tri, ConstructionCode::Image);
  t->Appliquer(tri, image);
  const BasicPoint expected[] = {{1, 2}, {3, 2}, {1, 3}};
  for (int k = 0; k < 3; ++k) {
    ExpectPoint(image->Points[static_cast<std::size_t>(k)]->Bpt, expected[k].x, expected[k].y);
    ExpectPoint(image->coord->Tab[static_cast<std::size_t>(k)], expected[k].x, expected[k].y);
    EXPECT_TRUE(image->Points[static_cast<std::size_t>(k)]->Modified);
  }
  // The points lying on the source are not the map's to place.
  ExpectPoint(onImage->Bpt, 5.5, 5.5);
  EXPECT_FALSE(onImage->Modified);
  ExpectPoint(tri->Points[1]->Bpt, 2, 0);

  Point* p = Pt(9, 9);
  t->Appliquer(tri->Points[1], p);
  ExpectPoint(p->Bpt, 3, 2);
  EXPECT_TRUE(p->Modified);
}

TEST_F(TransformationImages, AMismatchedImageIsRefusedWhole) {
  Shape* tri = Tri({{0, 0}, {2, 0}, {0, 1}});
  Transformation* t = On(Seg({0, 0}, {1, 2}), 1);
  Droite* pair = Seg({5, 5}, {6, 6});
  // Three vertices against two: the refusal must come before the first point is written, as the
  // unmoved (5, 5) shows.
  EXPECT_THROW(t->Appliquer(tri, pair), std::out_of_range);
  ExpectPoint(pair->Points[0]->Bpt, 5, 5);
  // std::out_of_range derives from std::logic_error, so this check accepts either.
  EXPECT_THROW(t->Appliquer(tri, Pt(3, 3)), std::logic_error);
}

TEST_F(TransformationImages, WhatEachClassDerivesFromItsPointsFollows) {
  // A reflection turns the orientation over, a translation leaves it.
  Shape* tri = Tri({{0, 0}, {2, 0}, {0, 1}});
  tri->Ori = 1;
  // Reflection in the line x = -1, which sends x to -2 - x: vertex (2, 0) goes to (-4, 0).
  Transformation* mirror = On(Seg({-1, -5}, {-1, 5}, 0), 6);
  Shape* flipped = ImageOf(mirror, tri);
  EXPECT_EQ(flipped->Ori, -1);
  ExpectPoint(flipped->Points[1]->Bpt, -4, 0);
  Transformation* shift = On(Seg({0, 0}, {1, 0}), 1);
  Shape* moved = ImageOf(shift, tri);
  // 5 differs from the source's 1, so a translation that copied the orientation over would be
  // noticed.
  moved->Ori = 5;
  shift->Appliquer(tri, moved);
  EXPECT_EQ(moved->Ori, 5);

  // A circle by a similarity of ratio 2: its radius and its curves.
  Circle* c = Circ({0, 0}, {1, 0});
  // Seen from the first vertex, (1, 0) at distance 1 goes to (0, 2) at distance 2: ratio 2 with a
  // quarter-turn, hence the radius 2.
  Transformation* sim = On(Tri({{0, 0}, {1, 0}, {0, 2}}), 81);
  auto* big = dynamic_cast<Circle*>(ImageOf(sim, c));
  ASSERT_NE(big, nullptr);
  EXPECT_NEAR(big->Radius, 2, 1e-12);
  for (std::size_t j = 0; j < c->coord->ctrl.size(); ++j) {
    ASSERT_TRUE(c->coord->ctrl[j] && big->coord->ctrl[j]);
    const BasicPoint want = sim->M * *c->coord->ctrl[j];
    ExpectPoint(*big->coord->ctrl[j], want.x, want.y);
  }

  // An arc image freezes its orientation.
  Arc* arc = dynamic_cast<Arc*>(MakeArc({0, 0}, {1, 0}, {0, 1}));
  ASSERT_NE(arc, nullptr);
  Shape* arcImage = ImageOf(shift, arc);
  // Cleared after ImageOf, so the true found below can come only from ModifyImages.
  arcImage->drapori = false;
  shift->ModifyImages();
  EXPECT_TRUE(arcImage->drapori);
}

TEST_F(TransformationImages, ACircleByAStretchBecomesAnEllipseDrawnFromItsSourcesCurves) {
  Circle* c = Circ({0, 0}, {1, 0});
  // The first two vertices give the axis y = 0 and the fourth, (0, 1), goes to the third, (0, 3):
  // y is tripled and x kept.
  Transformation* stretch = On(Quad({{-5, 0}, {5, 0}, {0, 3}, {0, 1}}), 9);
  auto* image = dynamic_cast<Circle*>(ImageOf(stretch, c));
  ASSERT_NE(image, nullptr);
  // Its curves are the source's mapped, not rebuilt round its own points:
  // an ellipse three times as tall as wide.
  ExpectTakes(stretch->M, {{0, 1}, {1, 0}}, {{0, 3}, {1, 0}});
  ASSERT_EQ(image->coord->extre.size(), c->coord->extre.size());
  for (std::size_t j = 0; j < c->coord->extre.size(); ++j) {
    const BasicPoint want = stretch->M * *c->coord->extre[j];
    ExpectPoint(*image->coord->extre[j], want.x, want.y);
  }
  for (std::size_t j = 0; j < c->coord->ctrl.size(); ++j) {
    const BasicPoint want = stretch->M * *c->coord->ctrl[j];
    ExpectPoint(*image->coord->ctrl[j], want.x, want.y);
  }
  // Re-applying gives the same data again.
  const std::vector<std::optional<BasicPoint>> once = image->coord->ctrl;
  // Compared below without tolerance: were the image mapped from its own last state instead of the
  // source, each pass would triple y again.
  stretch->ModifyImages();
  stretch->ModifyImages();
  for (std::size_t j = 0; j < once.size(); ++j) EXPECT_EQ(image->coord->ctrl[j], once[j]);
}

TEST_F(TransformationImages, EveryImageIsPlacedAgainHiddenInvalidOrDeletedButNotByKind0OrANullMap) {
  Transformation* t = On(Seg({0, 0}, {1, 0}), 1);
  Point* a = Pt(0, 0);
  Shape* hidden = ImageOf(t, a);
  Shape* invalid = ImageOf(t, a);
  hidden->Hidden = true;
  invalid->Invalid = true;
  // Displaced first, so that a return to (1, 0) proves the map ran in spite of the flags.
  for (Shape* s : {hidden, invalid}) static_cast<Point*>(s)->MoveTo(BasicPoint(9, 9));
  t->ModifyImages();
  for (Shape* s : {hidden, invalid}) ExpectPoint(static_cast<Point*>(s)->Bpt, 1, 0);

  // With the source at (4, 4) a working map would put the images at (5, 4); staying at (1, 0)
  // shows that nothing was applied.
  a->MoveTo(BasicPoint(4, 4));
  t->M = Matrix(MatrixKind::Translation);
  t->ModifyImages();
  ExpectPoint(static_cast<Point*>(hidden)->Bpt, 1, 0);
  // The map is made good again so that only type 0 can hold the images back.
  t->M = Translationmatrix(BasicPoint(1, 0));
  t->type = 0;
  t->ModifyImages();
  ExpectPoint(static_cast<Point*>(hidden)->Bpt, 1, 0);
}

// --- Construction links

TEST_F(TransformationImages, AnImageIsRecordedShapeByShapeAndFigureByFigureOnce) {
  Shape* tri = Tri({{0, 0}, {2, 0}, {0, 1}});
  Transformation* t = On(Seg({0, 0}, {1, 0}), 1);
  Shape* image = ImageOf(t, tri);
  ASSERT_TRUE(image->ConstructedBy);
  EXPECT_EQ(image->ConstructedBy->Shape, tri);
  EXPECT_EQ(image->ConstructedBy->Oper, ConstructionCode::Image);
  ASSERT_EQ(image->ConstructedBy->Data.size(), 1u);
  // The single entry in Data is the transformation, so an image leads back to its map as well as
  // to its source.
  EXPECT_EQ(image->ConstructedBy->TransformationAt(0), t);
  EXPECT_TRUE(Lists(tri, image));
  for (std::size_t k = 0; k < 3; ++k) {
    Point* v = image->Points[k];
    ASSERT_TRUE(v->ConstructedBy);
    EXPECT_EQ(v->ConstructedBy->Shape, tri->Points[k]);
    EXPECT_EQ(v->ConstructedBy->TransformationAt(0), t);
    EXPECT_EQ(v->Liberte, 0);
    EXPECT_TRUE(Lists(tri->Points[k], v));
  }
  EXPECT_TRUE(Registered(t, image));
  // GetPosition gives the index, or -1 when absent. The figure link is kept in three places: the
  // transformation's list, the source figure's list and the image figure's construction records.
  EXPECT_EQ(t->constructedfigs.GetPosition(image->Fig), 0);
  EXPECT_EQ(tri->Fig->constructedfigs().GetPosition(image->Fig), 0);
  ASSERT_EQ(image->Fig->Constructioninfos().size(), 1u);
  EXPECT_EQ(image->Fig->Constructioninfos()[0].Source(), tri->Fig);

  // Recorded again: fresh shape records, no second link.
  t->setconstructioninfos(tri, image);
  EXPECT_EQ(image->ConstructedBy->Data.size(), 1u);
  EXPECT_EQ(image->Fig->Constructioninfos().size(), 1u);
  EXPECT_TRUE(Registered(t, image));
  EXPECT_EQ(t->constructedfigs.count(), 1);
}

TEST_F(TransformationImages, APointImageAndAnImageOutsideFiguresGetTheirShapeRecordsOnly) {
  Transformation* t = On(Seg({0, 0}, {1, 0}), 1);
  Point* a = Pt(0, 0);
  Shape* image = ImageOf(t, a);
  EXPECT_EQ(image->Liberte, 0);
  EXPECT_EQ(image->ConstructedBy->Shape, a);
  EXPECT_TRUE(Registered(t, image));

  Shape* free1 = Tri({{0, 0}, {2, 0}, {0, 1}});
  Shape* free2 = Tri({{0, 0}, {2, 0}, {0, 1}});
  // Neither triangle is in a figure: the record is written, but the transformation's list does not
  // take the image.
  t->setconstructioninfos(free1, free2);
  EXPECT_EQ(free2->ConstructedBy->Shape, free1);
  EXPECT_FALSE(Registered(t, free2));
}

TEST_F(TransformationImages, AVertexOfAListedImageIsNotListedItself) {
  Transformation* t = On(Seg({0, 0}, {1, 0}), 1);
  Shape* image = ImageOf(t, Tri({{0, 0}, {2, 0}, {0, 1}}));
  // The vertex has a record of its own, but the triangle it belongs to is already listed, so the
  // list keeps one entry.
  t->updateconstructioninfos(image->Points[0]);
  EXPECT_EQ(t->Constructedshapes.size(), 1u);
}

TEST_F(TransformationImages, RemovingAnImageUndoesTheLinksOthersHoldOfIt) {
  Shape* tri = Tri({{0, 0}, {2, 0}, {0, 1}});
  Transformation* t = On(Seg({0, 0}, {1, 0}), 1);
  Shape* image = ImageOf(t, tri);
  Figure* F = image->Fig;
  // Cuts the links held by the sources, the transformation and the source figure, and clears the
  // records of the vertices.
  t->removeconstructioninfos(image);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_FALSE(image->Points[k]->ConstructedBy);
    EXPECT_FALSE(Lists(tri->Points[k], image->Points[k]));
  }
  EXPECT_FALSE(Lists(tri, image));
  EXPECT_TRUE(t->Constructedshapes.empty());
  EXPECT_EQ(t->constructedfigs.GetPosition(F), -1);
  EXPECT_EQ(tri->Fig->constructedfigs().GetPosition(F), -1);
  // What goes with the image stays: its record and its figure's entry.
  EXPECT_TRUE(image->ConstructedBy);
  EXPECT_EQ(F->Constructioninfos().size(), 1u);
  // An image without a record keeps everything.
  Shape* other = ImageOf(t, tri);
  other->ConstructedBy.reset();
  t->removeconstructioninfos(other);
  EXPECT_TRUE(Registered(t, other));
}

TEST_F(TransformationImages, AnImageFigureStaysWhileAnotherImageHoldsIt) {
  Transformation* t = On(Seg({0, 0}, {1, 0}), 1);
  Point* a = Pt(0, 0);
  Point* b = Pt(0, 3);
  Droite* source = Seg({0, 0}, {0, 3});
  // Makes a and b the ends of one segment, so the two sources belong together before ImageOf asks
  // for their figures.
  source->SubstitutePoint(source->Points[0], a);
  source->SubstitutePoint(source->Points[1], b);
  Shape* ia = ImageOf(t, a);
  Shape* ib = ImageOf(t, b);
  // The two images in one figure, as the sources are.
  FigsList both;
  both.AddObject(ia->Fig);
  both.AddObject(ib->Fig);
  // The separate figures leave the document before Concat joins them; the merged one is then added
  // by hand to the document and to the transformation's list.
  doc->TheFigs.RemoveFigures(both);
  std::shared_ptr<Figure> kept = both.Concat();
  Figure* merged = kept.get();
  doc->TheFigs.AddObject(merged);
  t->constructedfigs.AddObject(merged);
  ASSERT_EQ(ia->Fig, ib->Fig);
  // Leaves only the merged figure: the separate ones hold no image any longer.
  t->CleanConstructedFigs();
  ASSERT_EQ(t->constructedfigs.count(), 1);
  // ib still lies in the merged figure, so that stays listed; removing ib takes the last image
  // away and the entry with it.
  t->removeconstructioninfos(ia);
  EXPECT_EQ(t->constructedfigs.GetPosition(merged), 0);
  t->removeconstructioninfos(ib);
  EXPECT_EQ(t->constructedfigs.GetPosition(merged), -1);
}

TEST_F(TransformationImages, CleaningKeepsOnlyTheFiguresThatHoldAnImage) {
  Transformation* t = On(Seg({0, 0}, {1, 0}), 1);
  Shape* image = ImageOf(t, Pt(0, 0));
  Shape* stray = InFigure(Pt(7, 7));
  // Listed by hand, though its shape is no image of t.
  t->constructedfigs.AddObject(stray->Fig);
  t->CleanConstructedFigs();
  ASSERT_EQ(t->constructedfigs.count(), 1);
  EXPECT_EQ(t->constructedfigs.item(0), image->Fig);
  // Emptied directly, which leaves the figure list stale, so the cleaning alone must empty it.
  t->Constructedshapes.clear();
  t->CleanConstructedFigs();
  EXPECT_EQ(t->constructedfigs.count(), 0);
}

TEST_F(TransformationImages, TheSourcesOfAnImageFigure) {
  Transformation* t = On(Seg({0, 0}, {1, 0}), 1);
  Transformation* other = On(Seg({0, 0}, {0, 1}), 1);
  Point* a = Pt(0, 0);
  Shape* image = ImageOf(t, a);
  std::unique_ptr<FigsList> sources = t->GetFigSources(image->Fig);
  ASSERT_TRUE(sources);
  ASSERT_EQ(sources->count(), 1);
  EXPECT_EQ(sources->item(0), a->Fig);
  // Null means the figure is not among this transformation's constructed figures. Once it is
  // listed, the result is an empty list instead, since the figure's record names t and not other.
  EXPECT_FALSE(other->GetFigSources(image->Fig));
  other->constructedfigs.AddObject(image->Fig);
  ASSERT_TRUE(other->GetFigSources(image->Fig));
  EXPECT_EQ(other->GetFigSources(image->Fig)->count(), 0);
  // A source named twice is listed once.
  image->Fig->Constructioninfos().emplace_back(a->Fig->Shared(), t);
  EXPECT_EQ(t->GetFigSources(image->Fig)->count(), 1);
}

}  // namespace
