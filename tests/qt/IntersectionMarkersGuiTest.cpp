// Intersection points on the real canvas widget: a saved document opened
// as the window opens one shows a marker on each crossing; after a vertex
// moves through the figure update and the canvas repaints, the markers
// stand on the new crossings, vanish while the crossing is gone and come
// back with it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Dictionnaires.h"
#include "app/FileKWTypes.h"
#include "app/Globals.h"
#include "app/StartUp.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "operations/Ouvrir.h"
#include "platform/Color.h"
#include "platform/FolderItem.h"
#include "qt/QtCanvasWidget.h"
#include "shapes/Arc.h"
#include "shapes/Droite.h"
#include "shapes/FreeCircle.h"
#include "shapes/Polygon.h"
#include "shapes/Repere.h"
#include "support/DragStep.h"
#include "support/SourceDir.h"

namespace fs = std::filesystem;

namespace {

class IntersectionMarkersGui : public ::testing::Test {
protected:
  void SetUp() override {
    root_ = fs::path("/tmp") / ("avinter-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "docs");
    ::setenv("ANIMVORLAS_DOCUMENTS", (root_ / "docs").c_str(), 1);
    ::setenv("ANIMVORLAS_HOME", testworld::SourceDir().c_str(), 1);
    StartUp::InitModule();
    StartUp::Early();
    App->Event_Open();
    AppWindow::Get();
    widget_ = std::make_unique<QtCanvasWidget>();
    // A canvas of 400 x 300: origin at pixel (200, 150), 25 pixels a unit.
    widget_->Canvas().resize(801, 330);
  }
  void TearDown() override {
    if (doc_) doc_->CurrentOperation = nullptr;
    widget_.reset();
    Globals::CurrentContent = nullptr;
    doc_.reset();
    built_.reset();
    AppWindow::Drop();
    App.reset();
    FileKWTypes::Reset();
    Dictionnaires::Dico.reset();
    Globals::InitModule();
    fs::remove_all(root_);
  }

  // --- The document built in code and saved by the program.
  ObjectsList& list() { return built_->TheObjects; }
  Point* Pt(double x, double y) {
    Point* p = list().make<Point>(BasicPoint(x, y));
    built_->Addshape(p);
    return p;
  }
  template <class S>
  S* File(S* s) {
    s->EndConstruction();
    built_->Addshape(s);
    s->AddToFigure();
    built_->Optimize();
    return s;
  }
  // An intersection point in red, filed with its two shapes.
  void Crossing(BasicPoint at, Shape* a, Shape* b) {
    Point* p = Pt(at.x, at.y);
    p->Bordercolor = Couleur(255, 0, 0);
    p->adjustinter(a, b);
    p->placerptsursurfigure();
    p->Mobility();
  }
  // The figure, saved, then opened as the window opens a document.
  Point* BuildAndOpen() {
    built_ = std::make_unique<WindContent>();
    Globals::CurrentContent = built_.get();
    auto* axes = list().make<Repere>();
    built_->Addshape(axes);
    widget_->Canvas().Setrepere(*axes);
    // Two circles crossing at (-4, 3 +- 1.118).
    auto* c1 = File(list().make<FreeCircle>(Pt(-5, 3), Pt(-3.5, 3)));
    auto* c2 = File(list().make<FreeCircle>(Pt(-3, 3), Pt(-1.5, 3)));
    Crossing({-4, 4.118}, c1, c2);
    Crossing({-4, 1.882}, c1, c2);
    // A triangle and the line y = -0.5 across it.
    auto* t = list().make<Polygon>(std::vector<Point*>{Pt(2, -1), Pt(6, -1), Pt(4, 0.5)});
    t->fam = 6;
    t->forme = 0;
    File(t);
    auto* line = File(list().make<Droite>(Pt(0, -0.5), Pt(7, -0.5), std::int64_t{0}));
    Crossing({2.667, -0.5}, t, line);
    Crossing({5.333, -0.5}, t, line);
    // A quarter arc about (-4, -3) from angle 0 to a right angle, and the
    // upright line x = -3.5 across it.
    auto* arc = File(list().make<Arc>(Pt(-4, -3), Pt(-2.5, -3), Pt(-4, -1.5)));
    auto* upright = File(list().make<Droite>(Pt(-3.5, -5), Pt(-3.5, -1), std::int64_t{0}));
    Crossing({-3.5, -1.586}, arc, upright);
    const std::int64_t apex = t->Points[2]->id;

    auto x = built_->MakeXML();
    EXPECT_TRUE(x.has_value());
    const fs::path path = root_ / "docs" / "crossings.fkw";
    std::ofstream(path, std::ios::binary) << (x ? x->ToString() : std::string());
    doc_ = std::make_unique<WindContent>();
    Globals::CurrentContent = doc_.get();
    Ouvrir open{FolderItem(path)};
    EXPECT_TRUE(open.Opened) << open.Refusal << ": " << open.Reason;
    CustomCanvas1& can = widget_->Canvas();
    can.Visible = true;
    can.Left = can.Top = 0;
    widget_->LayoutChanged();
    widget_->show();
    return dynamic_cast<Point*>(doc_->TheObjects.GetShape(apex));
  }

  // One drag step of v to `to` through the figure update, then the repaint
  // a drag makes.
  static void Step(Point* v, const BasicPoint& to) {
    testdrag::DragStep(v, to);
    Globals::can->PaintFkw();
  }

  // The red pixels within 4 pixels of the image of the document point at.
  int RedNear(const QImage& shot, BasicPoint at) {
    const int cx = static_cast<int>(200 + 25 * at.x + 0.5), cy = static_cast<int>(150 - 25 * at.y + 0.5);
    int n = 0;
    for (int y = cy - 4; y <= cy + 4; ++y)
      for (int x = cx - 4; x <= cx + 4; ++x) {
        const QColor c = shot.pixelColor(x, y);
        if (c.red() > 150 && c.green() < 100 && c.blue() < 100) ++n;
      }
    return n;
  }
  QImage Shot() { return widget_->grab().toImage(); }

  fs::path root_;
  std::unique_ptr<WindContent> built_;
  std::unique_ptr<WindContent> doc_;
  std::unique_ptr<QtCanvasWidget> widget_;
};

TEST_F(IntersectionMarkersGui, TheMarkersStandOnTheCrossingsAndFollowThem) {
  Point* apex = BuildAndOpen();
  ASSERT_TRUE(apex);
  QImage shot = Shot();
  ASSERT_EQ(shot.width(), 400);
  for (BasicPoint at : {BasicPoint(-4, 4.118), BasicPoint(-4, 1.882), BasicPoint(2.667, -0.5), BasicPoint(5.333, -0.5),
                        BasicPoint(-3.5, -1.586)})
    EXPECT_GT(RedNear(shot, at), 0) << at.x << ", " << at.y;
  // Away from the crossings there is no marker.
  EXPECT_EQ(RedNear(shot, {4, -0.5}), 0);
  EXPECT_EQ(RedNear(shot, {-3.5, -4.414}), 0);

  // The apex raised: the crossings move outwards along the line.
  Step(apex, {4, 2});
  shot = Shot();
  EXPECT_GT(RedNear(shot, {2.333, -0.5}), 0);
  EXPECT_GT(RedNear(shot, {5.667, -0.5}), 0);
  EXPECT_EQ(RedNear(shot, {2.667, -0.5}), 0);
  EXPECT_EQ(RedNear(shot, {5.333, -0.5}), 0);

  // The apex below the line: the triangle misses it and the markers go.
  Step(apex, {4, -2});
  shot = Shot();
  for (double x : {2.333, 2.667, 3.0, 4.0, 5.0, 5.333, 5.667}) EXPECT_EQ(RedNear(shot, {x, -0.5}), 0) << x;
  // The other crossings are still marked.
  EXPECT_GT(RedNear(shot, {-4, 4.118}), 0);
  EXPECT_GT(RedNear(shot, {-3.5, -1.586}), 0);

  // Back up, the markers come back on the crossings.
  Step(apex, {4, 0.5});
  shot = Shot();
  EXPECT_GT(RedNear(shot, {2.667, -0.5}), 0);
  EXPECT_GT(RedNear(shot, {5.333, -0.5}), 0);
}

}  // namespace
