// Transformations on the real canvas widget: a saved document with several
// transformations on one support, images of images, the sub-kinds of the
// homothety and the similarity and a hidden transformation opens as the
// window opens one, paints the markers of the shown ones over their
// supports, and is written back as it was read.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/Point.h"
#include "model/TransfosList.h"
#include "operations/Ouvrir.h"
#include "platform/FolderItem.h"
#include "qt/CanvasGuiWorld.h"
#include "qt/QtCanvasWidget.h"
#include "shapes/Droite.h"
#include "shapes/Polygon.h"
#include "transform/Transformation.h"

namespace {

class TransformationMarkersGui : public CanvasGuiWorld {
protected:
  void SetUp() override {
    CanvasGuiWorld::SetUp();
    widget_ = std::make_unique<QtCanvasWidget>();
    // A canvas of 400 x 300: origin at pixel (200, 150), 25 pixels a unit.
    widget_->Canvas().resize(801, 330);
  }
  void TearDown() override {
    if (doc_) doc_->CurrentOperation = nullptr;
    widget_.reset();
    Globals::CurrentContent = nullptr;
    doc_.reset();
    CanvasGuiWorld::TearDown();
  }

  Polygon* Poly(const std::vector<BasicPoint>& v, std::int64_t form) {
    std::vector<Point*> points;
    for (const BasicPoint& b : v) points.push_back(Pt(b.x, b.y));
    auto* s = list().make<Polygon>(std::move(points));
    s->fam = 6;
    s->forme = form;
    return File(s);
  }
  Transformation* On(Shape* s, std::int64_t type, std::int64_t index, bool hidden = false) {
    std::shared_ptr<Transformation> t = Transformation::Make(s, type, index, 1);
    t->Hidden2 = hidden;
    s->EditRare().tsfi.edit().AddObject(t);
    return t.get();
  }
  // The image of point p by t, filed and placed as applying t makes it.
  Point* ImageOf(Transformation* t, Point* p) {
    if (!p->Fig) p->AddToFigure();
    Point* c = Pt(p->Bpt.x, p->Bpt.y);
    c->AddToFigure();
    t->setconstructioninfos(p, c);
    t->Appliquer(p, c);
    // The deformation kind of an image, as a document read back gives it.
    c->Autos();
    return c;
  }

  // The document built in code and saved by the program, then opened as
  // the window opens one; the text it was saved with.
  std::string BuildAndOpen() {
    BeginBuilt(*widget_);
    // A triangle carrying a translation along its side 0, a similarity of
    // its centre and one taking each vertex to the next.
    Polygon* t = Poly({{-6, -4}, {-2, -4}, {-6, -1}}, 0);
    Transformation* along = On(t, 1, 0);
    On(t, 81, 0);
    On(t, 82, 0);
    // A quadrilateral with a homothety of two pairs and one of no side.
    Polygon* q = Poly({{1, -4}, {3, -4}, {7, -2}, {3, -2}}, 1);
    On(q, 7, 0);
    On(q, 72, -1);
    // A segment carrying a homothety of a centre, and one with a hidden
    // translation.
    Droite* shown = File(list().make<Droite>(Pt(1, 2), Pt(5, 2), std::int64_t{2}));
    Transformation* along2 = On(shown, 1, 0);
    Droite* hidden = File(list().make<Droite>(Pt(-6, 3), Pt(-2, 3), std::int64_t{2}));
    On(hidden, 1, 0, true);
    // A point, its image by the triangle's translation, and the image of
    // that image by the segment's.
    Point* p = Pt(-5, 1);
    Point* image = ImageOf(along, p);
    ImageOf(along2, image);

    saved_ = WriteBuilt("transformations.fkw");
    path_ = root_ / "docs" / "transformations.fkw";
    doc_ = std::make_unique<WindContent>();
    Globals::CurrentContent = doc_.get();
    Ouvrir open{FolderItem(path_)};
    EXPECT_TRUE(open.Opened) << open.Refusal << ": " << open.Reason;
    CustomCanvas1& can = widget_->Canvas();
    can.Visible = true;
    can.Left = can.Top = 0;
    widget_->LayoutChanged();
    widget_->show();
    return saved_;
  }

  // The marker-green pixels within 2 pixels of the image of document point at.
  int GreenNear(const QImage& shot, BasicPoint at) {
    const int cx = static_cast<int>(200 + 25 * at.x + 0.5), cy = static_cast<int>(150 - 25 * at.y + 0.5);
    int n = 0;
    for (int y = cy - 2; y <= cy + 2; ++y)
      for (int x = cx - 2; x <= cx + 2; ++x) {
        const QColor c = shot.pixelColor(x, y);
        if (c.green() > 200 && c.red() < 80 && c.blue() < 80) ++n;
      }
    return n;
  }
  QImage Shot() { return widget_->grab().toImage(); }

  std::filesystem::path path_;
  std::string saved_;
  std::unique_ptr<WindContent> doc_;
  std::unique_ptr<QtCanvasWidget> widget_;
};

TEST_F(TransformationMarkersGui, TheDocumentOpensPaintsItsMarkersAndIsWrittenBackAsItWasRead) {
  const std::string saved = BuildAndOpen();
  ASSERT_EQ(doc_->TheTransfos.count(), 7);
  Globals::can->PaintFkw();
  const QImage shot = Shot();
  ASSERT_EQ(shot.width(), 400);
  // Over the supports of the shown transformations.
  for (BasicPoint at : {BasicPoint(-4, -4), BasicPoint(2, -4), BasicPoint(5, -3), BasicPoint(3, 2)})
    EXPECT_GT(GreenNear(shot, at), 0) << at.x << ", " << at.y;
  // Not over the segment whose only transformation is hidden, nor away
  // from every support.
  EXPECT_EQ(GreenNear(shot, {-4, 3}), 0);
  EXPECT_EQ(GreenNear(shot, {0, 0}), 0);

  auto again = doc_->MakeXML();
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->ToString(), saved);
}

}  // namespace
