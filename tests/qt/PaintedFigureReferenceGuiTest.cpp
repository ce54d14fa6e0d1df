// A figure of every kind of outline the surface draws its own way or leaves
// to Qt (filled triangles with their sides and vertex markers, thin and
// thick sides, translucent and opaque fills, circles small and large, an
// arc, shapes over the canvas's edges, a side far longer than the canvas),
// painted with the view moved by fractions of a pixel.  The pictures are
// compared with reference pictures of the same paints kept with the tests:
// a faster filler must still paint what the figure looked like.
//
// ANIMVORLAS_WRITE_PAINT_REFERENCE=1 writes the reference picture anew
// instead of comparing with it.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "geometry/nBpoint.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "render/ArcSkull.h"
#include "render/CustomCanvas1.h"
#include "render/LSkull.h"
#include "shapes/Circle.h"
#include "shapes/Lacet.h"
#include "shapes/Polygon.h"
#include "ImageDifference.h"
#include "QtPaintFixture.h"
#include "support/SourceDir.h"

namespace {

class PaintedFigureReferenceGuiTest : public QtPaintFixture {
protected:
  Point* Pt(double x, double y) { return doc->TheObjects.make<Point>(BasicPoint(x, y)); }
  Polygon* Poly(const std::vector<BasicPoint>& v, double border, std::int64_t fill, Couleur colour, bool marked) {
    auto* p = doc->TheObjects.make<Polygon>(nBpoint(v));
    doc->Addshape(p);
    auto k = std::make_shared<LSkull>(p->npts, v[0]);
    k->skullof = p;
    p->nsk = k;
    p->Borderwidth = border;
    p->Bordercolor = Couleur(0, 0, 0);
    p->colcotes.assign(static_cast<std::size_t>(p->npts), Couleur(20, 30, 140));
    p->Fill = fill;
    p->Fillcolor = colour;
    p->nonpointed = !marked;
    return p;
  }
  void Ring(BasicPoint centre, double radius, double border, Couleur colour) {
    auto* c = doc->TheObjects.make<Circle>(std::vector<Point*>{Pt(centre.x, centre.y), Pt(centre.x + radius, centre.y)});
    doc->Addshape(c);
    auto k = std::make_shared<ArcSkull>(centre);
    k->skullof = c;
    c->nsk = k;
    c->Borderwidth = border;
    c->Bordercolor = colour;
    c->coord->CreateExtreAndCtrlPoints(c->Ori);
  }
  void HalfDisc(BasicPoint from, BasicPoint to, std::int64_t fill) {
    QtPaintFixture::HalfDisc(from, to, (from + to) * 0.5, Couleur(120, 0, 60), Couleur(255, 160, 0), fill);
  }
  void Build() {
    // Rows of small marked triangles, translucent, with thin sides.
    for (int i = 0; i < 6; ++i) {
      const double x = -9.3 + i * 2.45, y = 6.1 + 0.17 * i;
      Poly({{x, y}, {x + 2.1, y + 0.3}, {x + 1.05, y + 2.4}}, 1.5, 30, Couleur(40 + 30 * i, 120, 240 - 25 * i), true);
    }
    Poly({{-8.7, -1.2}, {-2.05, -0.4}, {-5.9, 4.8}}, 4, 100, Couleur(200, 40, 40), false);  // thick sides, opaque
    Poly({{-1.6, -2.3}, {4.35, 3.9}, {-0.8, 4.2}}, 1, 60, Couleur(40, 180, 90), true);     // hairline sides
    Poly({{2.2, -6.3}, {8.9, -5.1}, {7.7, 1.4}, {3.1, 0.2}}, 2.25, 45, Couleur(90, 60, 200), true);
    // Over the canvas's left and bottom edges.
    Poly({{-11.5, -3.2}, {-8.4, -7.3}, {-6.1, -11.9}}, 1.5, 70, Couleur(10, 10, 10), true);
    // A thin sliver nearly level, and a side about 20,000 pixels long.
    Poly({{-9.5, -8.2}, {9.6, -8.05}, {9.7, -7.9}}, 1.5, 80, Couleur(0, 90, 160), false);
    Poly({{-1000.3, 9.1}, {1000.6, 9.3}, {0, 9.6}}, 1.5, 0, Couleur(0, 0, 0), false);
    Ring({5.3, 5.2}, 0.35, 1.5, Couleur(0, 0, 200));  // as small as a marker
    Ring({4.9, -2.6}, 3.1, 2, Couleur(180, 0, 0));
    HalfDisc({-4.6, -7.1}, {1.7, -6.2}, 50);
  }
};

TEST_F(PaintedFigureReferenceGuiTest, TheFigureLooksAsItsReferenceAtEverySubpixelView) {
  Build();
  // The view's origin moved by nothing, a thousandth, and fractions of a
  // pixel on each axis; each paint stacked below the one before.
  const BasicPoint moves[] = {{0, 0}, {0.001, 0}, {0.25, 0.5}, {0.37, 0.81}, {0.5, 0.999}, {-0.63, -0.125}};
  const int n = static_cast<int>(std::size(moves));
  QImage painted(200, 200 * n, QImage::Format_RGB32);
  for (int i = 0; i < n; ++i) {
    Globals::can->SetView(BasicPoint(100, 100) + moves[i], BasicPoint(10, 0), BasicPoint(0, -10));
    Graphics& g = pic->Graphics();
    g.ForeColor(Color(0xF7F7E5u));
    g.FillRect(0, 0, 200, 200);
    doc->TheObjects.Paint(g);
    const QImage one = QtGraphics::ToImage(*pic);
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) painted.setPixel(x, 200 * i + y, one.pixel(x, y));
  }
  const std::string file = (testworld::SourceDir() / "tests/data/qt/PaintedFigure.png").string();
  if (const char* write = std::getenv("ANIMVORLAS_WRITE_PAINT_REFERENCE"); write && std::string(write) == "1") {
    ASSERT_TRUE(painted.save(QString::fromStdString(file)));
    GTEST_SKIP() << "reference written";
  }
  const QImage reference = QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(reference.size(), painted.size()) << file;
  // Within the levels the surface's own filler may differ from Qt's path
  // filler by; each paint on its own, so that a failure names its view.
  for (int i = 0; i < n; ++i)
    EXPECT_LE(MaxChannelDifference(painted.copy(0, 200 * i, 200, 200), reference.copy(0, 200 * i, 200, 200)), 4)
        << "view moved by " << moves[i].x << ", " << moves[i].y;
  // The figure is there: most of the pixels a blank canvas would show are
  // painted over somewhere.
  int touched = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) touched += (painted.pixel(x, y) & 0xFFFFFFu) != 0xF7F7E5u ? 1 : 0;
  EXPECT_GT(touched, 6000);
}

}  // namespace
