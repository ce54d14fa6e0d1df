// The canvas's painting: the layers rendered into the off-screen picture,
// the paint handler, activity pictures and the layout over the window.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "activities/Jeu.h"
#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "geometry/nBpoint.h"
#include "shapes/Polygon.h"
#include "operations/Operation.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "platform/Raster.h"
#include "render/CustomCanvas1.h"
#include "render/LSkull.h"
#include "render/SquareGrid.h"
#include "shapes/Repere.h"
#include "support/TestWorld.h"

namespace {

const Color kBackground(0xF7F7E5u), kMagenta(0xFF00FFu), kRed(0xFF0000u), kWhite(0xFFFFFFu);

struct CountingHost : CustomCanvas1::Host {
  int refreshes = 0;
  void Refresh() override { ++refreshes; }
  void LayoutChanged() override {}
};

class Marks : public Operation {
public:
  void Paint(Graphics& g) override {
    g.ForeColor(kRed);
    g.FillRect(10, 10, 3, 3);
  }
};

class CanvasPaint : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    // The window opens its own canvas first; the test's canvas replaces it.
    AppWindow::Get();
    can = &testworld::InstallCanvas(800, 600, 25);
    can->SetHost(&host);
  }
  void TearDown() override {
    if (Globals::CurrentContent) Globals::CurrentContent->CurrentOperation = nullptr;
    TestWorld::TearDown();
  }
  // A document with its axes (origin at the canvas centre, 25 pixels a
  // unit) and one point at (2, 1), pixel (450, 275).
  WindContent& Figure() {
    WindContent& doc = testworld::NewDocument();
    auto* axes = doc.TheObjects.make<Repere>();
    doc.Addshape(axes);
    can->Setrepere(*axes);
    doc.Addshape(doc.TheObjects.make<Point>(BasicPoint(2, 1)));
    return doc;
  }
  Color At(int x, int y) { return can->BackgroundPicture->Pixel(x, y); }

  CountingHost host;
  CustomCanvas1* can = nullptr;
};

TEST_F(CanvasPaint, NothingIsRenderedWithoutAPictureOrADocument) {
  Figure();
  can->PaintFkw();
  EXPECT_EQ(host.refreshes, 0);
  Globals::CurrentContent = nullptr;
  can->BackgroundPicture = Platform::Current().NewPicture(800, 600);
  can->PaintFkw();
  EXPECT_EQ(At(400, 300), kWhite);  // kept as it was
  EXPECT_EQ(host.refreshes, 0);
}

TEST_F(CanvasPaint, LayersBackgroundGridShapesAndOperation) {
  WindContent& doc = Figure();
  doc.TheGrid = std::make_unique<SquareGrid>(2);
  Marks marks;
  doc.CurrentOperation = &marks;
  can->BackgroundPicture = Platform::Current().NewPicture(800, 600);
  can->PaintFkw();
  EXPECT_EQ(host.refreshes, 1);
  EXPECT_EQ(At(405, 310), kBackground);
  EXPECT_EQ(At(424, 324), kMagenta);  // the node (1, -1) at pixel (425, 325)
  EXPECT_NE(At(450, 275), kBackground);
  EXPECT_NE(At(450, 275), kMagenta);
  EXPECT_EQ(At(11, 11), kRed);
  doc.CurrentOperation = nullptr;
}

// A drag whose marks follow the dragged point, as a drag's marks do.
class DragMarks : public Operation {
public:
  Point* dragged = nullptr;
  Point* MovingPoint() const override { return dragged; }
  void MouseDown(const BasicPoint&) override {}
  void Paint(Graphics& g) override {
    const BasicPoint at = *Globals::can->transform(dragged->Bpt);
    g.ForeColor(kMagenta);
    g.FillRect(at.x + 8, at.y + 8, 6, 6);
  }
};

TEST_F(CanvasPaint, ADragsStepsShowWhatAFullPaintingShows) {
  // A small canvas: the headless surface fills whole-surface masks.
  can = &testworld::InstallCanvas(240, 180, 25);
  can->SetHost(&host);
  WindContent& doc = testworld::NewDocument();
  doc.Addshape(doc.TheObjects.make<Repere>());
  doc.TheGrid = std::make_unique<SquareGrid>(2);
  std::vector<Polygon*> shapes;
  for (int i = 0; i < 6; ++i) {
    const double x = -3 + i * 0.8;
    auto* p = doc.TheObjects.make<Polygon>(nBpoint(std::vector<BasicPoint>{{x, -1}, {x + 3, -1}, {x + 1, 2}}));
    doc.Addshape(p);
    auto k = std::make_shared<LSkull>(p->npts, BasicPoint(x, -1));
    k->skullof = p;
    p->nsk = k;
    p->Fill = 50;
    p->Fillcolor = Couleur(40 * i, 90, 160);
    p->colcotes.assign(3, Couleur(0, 0, 0));
    shapes.push_back(p);
  }
  DragMarks drag;
  drag.dragged = shapes[2]->Points[2];
  doc.CurrentOperation = &drag;
  can->BackgroundPicture = Platform::Current().NewPicture(240, 180);
  // The same document painted in full on a canvas that does not drag.
  CustomCanvas1 still(240, 180);
  still.BackgroundPicture = Platform::Current().NewPicture(240, 180);
  auto differences = [&] {
    still.PaintFkw();
    int n = 0;
    for (int y = 0; y < 180; ++y)
      for (int x = 0; x < 240; ++x) n += At(x, y) != still.BackgroundPicture->Pixel(x, y);
    return n;
  };
  const BasicPoint press = *can->transform(drag.dragged->Bpt);
  can->Event_MouseDown(static_cast<int>(press.x), static_cast<int>(press.y));
  auto& surface = dynamic_cast<Raster&>(can->BackgroundPicture->Graphics());
  int step = 0;
  for (const BasicPoint by : {BasicPoint(0.4, 0.1), BasicPoint(2, -3), BasicPoint(-0.3, 0.2), BasicPoint(-1.5, 3)}) {
    drag.dragged->MoveTo(drag.dragged->Bpt + by);
    surface.ClearRecords();
    can->PaintFkw();
    EXPECT_EQ(differences(), 0) << by.x << "," << by.y;  // the old marks and the old triangle are gone
    // After the first step, the frame comes whole from the cache, then the marks.
    if (step++ > 0) {
      ASSERT_EQ(surface.Records().size(), 2u);
      EXPECT_EQ(surface.Records()[0].rfind("DrawPicture 240x180", 0), 0u);
    }
  }
  // Released, the canvas still shows what a full painting shows.
  can->Event_MouseUp(static_cast<int>(press.x), static_cast<int>(press.y));
  drag.dragged->MoveTo(drag.dragged->Bpt + BasicPoint(0.5, 0.5));
  can->PaintFkw();
  EXPECT_EQ(differences(), 0);
}

TEST_F(CanvasPaint, TheAxesAloneAreNotDrawn) {
  WindContent& doc = testworld::NewDocument();
  auto* axes = doc.TheObjects.make<Repere>();
  doc.Addshape(axes);
  can->BackgroundPicture = Platform::Current().NewPicture(800, 600);
  can->PaintFkw();
  for (int x = 0; x < 800; x += 7)
    for (int y = 0; y < 600; y += 7) ASSERT_EQ(At(x, y), kBackground) << x << "," << y;
}

TEST_F(CanvasPaint, EraseLeavesTheDefaultPen) {
  can->BackgroundPicture = Platform::Current().NewPicture(800, 600);
  Config().TextSize = 17;
  can->EraseBackground();
  Graphics& g = can->BackgroundPicture->Graphics();
  EXPECT_TRUE(g.Bold());
  EXPECT_EQ(g.TextSize(), 17);
  EXPECT_EQ(g.ForeColor(), Config().Bordercolor.col);
  EXPECT_EQ(At(799, 599), kBackground);
}

TEST_F(CanvasPaint, ThePaintHandlerRendersAndShowsWithoutAnotherCycle) {
  Figure();
  can->BackgroundPicture = Platform::Current().NewPicture(800, 600);
  Raster screen(800, 600);
  can->Event_Paint(screen);
  EXPECT_EQ(host.refreshes, 0);
  EXPECT_EQ(screen.Pixel(405, 310), kBackground);
  EXPECT_NE(screen.Pixel(450, 275), kBackground);
}

TEST_F(CanvasPaint, AGameShowsItsOwnPicture) {
  class Shown : public ProdCro::Jeu {};
  auto game = std::make_unique<Shown>();
  game->G1 = std::make_unique<ProdCro::Gril>(50, 50);
  game->G1->Graphics().ForeColor(kRed);
  game->G1->Graphics().FillRect(0, 0, 50, 50);
  App->CurrentJeu = std::move(game);
  App->drapjeu = true;
  Raster screen(800, 600);
  can->Event_Paint(screen);
  EXPECT_EQ(screen.Pixel(49, 49), kRed);
  EXPECT_EQ(screen.Pixel(51, 51), kWhite);
}

TEST_F(CanvasPaint, ResizeLaysTheCanvasOverTheRightHalf) {
  can->resize(1201, 800);
  EXPECT_EQ(can->Left, 601);
  EXPECT_EQ(can->Top, 30);
  EXPECT_EQ(can->Width, 600);
  EXPECT_EQ(can->Height, 770);
  ASSERT_NE(can->BackgroundPicture, nullptr);
  EXPECT_EQ(can->BackgroundPicture->Width(), 600);
  EXPECT_EQ(can->BackgroundPicture->Height(), 770);
  EXPECT_EQ(At(599, 769), kBackground);
  EXPECT_FALSE(can->Visible);
  // During a figure activity the picture takes the canvas's new size, the
  // figure on it: a larger window shows no band of nothing.
  Figure();
  can->resize(1601, 900);
  EXPECT_EQ(can->Width, 800);
  EXPECT_EQ(can->BackgroundPicture->Width(), 800);
  EXPECT_EQ(can->BackgroundPicture->Height(), 870);
  EXPECT_EQ(At(799, 869), kBackground);
  const BasicPoint at = *can->transform(BasicPoint(2, 1));
  EXPECT_NE(At(static_cast<int>(at.x), static_cast<int>(at.y)), kBackground) << "the point (2, 1)";
}

TEST_F(CanvasPaint, AnActivityPictureKeepsItsProportionsInNinetyPercent) {
  // The box is 0.9 of the canvas from (20, 0); the picture fills it along
  // one side and is centred along the other.
  struct Case {
    const char* name;
    int canvasW, canvasH, picW, picH;
    int left, top, right, bottom;  // the picture's first and last pixels
  };
  for (const Case& c : {Case{"same shape as the box", 800, 600, 400, 300, 20, 0, 739, 539},
                        Case{"square in a wide box", 800, 600, 100, 100, 110, 0, 649, 539},
                        Case{"tall picture in a taller box", 640, 870, 640, 770, 20, 45, 595, 737}}) {
    SCOPED_TRACE(c.name);
    can->Width = c.canvasW;
    can->Height = c.canvasH;
    can->BackgroundPicture = Platform::Current().NewPicture(c.canvasW, c.canvasH);
    can->BackgroundPicture->Graphics().ForeColor(kWhite);
    can->BackgroundPicture->Graphics().FillRect(0, 0, c.canvasW, c.canvasH);
    auto pic = Platform::Current().NewPicture(c.picW, c.picH);
    pic->Graphics().ForeColor(kRed);
    pic->Graphics().FillRect(0, 0, c.picW, c.picH);
    can->PaintPicture(pic.get());
    const int midX = (c.left + c.right) / 2, midY = (c.top + c.bottom) / 2;
    EXPECT_EQ(At(c.left + 1, midY), kRed);
    EXPECT_EQ(At(c.right - 1, midY), kRed);
    EXPECT_EQ(At(midX, c.top + 1), kRed);
    EXPECT_EQ(At(midX, c.bottom - 1), kRed);
    EXPECT_EQ(At(c.left - 2, midY), kWhite);
    EXPECT_EQ(At(c.right + 2, midY), kWhite);
    if (c.top > 1) {
      EXPECT_EQ(At(midX, c.top - 2), kWhite);
    }
    EXPECT_EQ(At(midX, c.bottom + 2), kWhite);
  }
  can->PaintPicture(nullptr);  // an unreadable picture draws nothing
}

}  // namespace
