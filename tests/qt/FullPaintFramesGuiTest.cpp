// One state, one picture: the frame a hover renders, and the frame after a
// gesture ends, are what a full paint of the same state gives, on the
// shipped pages and on a document large enough for its frames to be kept
// in layers.  A drag off the canvas leaves its point on the canvas.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "app/AppWindow.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "operations/MotionFigures.h"
#include "operations/Operation.h"
#include "operations/OperationCodes.h"
#include "platform/FolderItem.h"
#include "platform/XmlDocument.h"
#include "qt/WhatIsShownGuiWorld.h"
#include "shapes/Droite.h"

namespace {

class FullPaintFramesGui : public WhatIsShownGui, public MotionFigures {
protected:
  // The motion figures and two zigzags above them, of 300 and 170
  // segments, a figure each, crossing where both are, shown as a figure
  // handed to the program: more calls than a frame is mended from in a
  // few rectangles, and a zoom of the first zigzag moves more than a third
  // of them and less than two thirds, so that it is drawn in layers, the
  // first zigzag over the second.
  void ShowLarge() {
    const std::filesystem::path path = testworld::DocumentsFolder() / "Grand.fkw";
    {
      WindContent written;
      Globals::CurrentContent = &written;
      Build(written);
      ObjectsList& l = written.TheObjects;
      for (const auto& [x, n] : {std::pair{-9.0, 300}, std::pair{-8.97, 170}}) {
        Point* from = l.make<Point>(BasicPoint(x, 7));
        for (int i = 1; i <= n; ++i) {
          Point* to = l.make<Point>(BasicPoint(x + 0.06 * i, i % 2 ? 9 : 7));
          Shape* s = l.make<Droite>(from, to, std::int64_t{2});
          s->EndConstruction();
          s->AddToFigure();
          if (i == 250 && zigzag == -1) zigzag = s->id;
          from = to;
        }
      }
      written.Optimize();
      auto x = written.MakeXML();
      Globals::CurrentContent = nullptr;
      ASSERT_TRUE(x);
      std::ofstream(path, std::ios::binary) << x->ToString();
    }
    ASSERT_TRUE(window->Engine().ShowFigure(FolderItem(path)));
    QApplication::processEvents();
    doc = Globals::CurrentContent;
  }
  Shape* S(std::int64_t id) const { return doc->TheObjects.GetShape(id); }
  std::int64_t zigzag = -1;
  // Half way from the middle of shape s's vertices to its first one.
  QPoint Inside(const Shape* s) const {
    BasicPoint g(0, 0);
    for (std::int64_t i = 0; i < s->npts; ++i) g = g + s->Points[static_cast<std::size_t>(i)]->Bpt;
    g = g / static_cast<double>(s->npts);
    return Px(g + (s->Points[0]->Bpt - g) * 0.5);
  }
  Shape* First(const std::function<bool(Shape*)>& which) const {
    for (std::int64_t i = 0; i < doc->TheObjects.count(); ++i)
      if (Shape* s = doc->TheObjects.item(i); s && which(s)) return s;
    return nullptr;
  }
};

// The pointer onto a shape: the hover's frame is the full paint's.
TEST_F(FullPaintFramesGui, AHoverOntoAShapeShowsWhatAFullPaintShows) {
  struct Case {
    const char* page;  // none: the large document
    const char* tool;
  };
  for (const Case& c : {Case{"Vorlas11_4", "Ret"}, Case{"Vorlas11_4", "Zoo"}, Case{"Vorlas15_2", "Zoo"},
                        Case{"Vorlas15_2", "Ret"}, Case{nullptr, "Ret"}, Case{nullptr, "Zoo"}}) {
    SCOPED_TRACE(std::string(c.page ? c.page : "the large document") + " " + c.tool);
    if (c.page)
      Page(c.page);
    else
      ShowLarge();
    // A polygon or a circle of the page; on the large document a segment.
    const Shape* target =
        c.page ? First([](Shape* s) { return s->IsKindOf(ShapeKind::Polygon) || s->IsKindOf(ShapeKind::Circle); })
               : S(segment);
    ASSERT_NE(target, nullptr);
    window->Button(c.tool)->click();
    const QPoint at = c.page ? Inside(target) : Px(target->Points[0]->Bpt * 0.75 + target->Points[1]->Bpt * 0.25);
    Hover(at);
    ASSERT_NE(doc->CurrentOperation->CurrentHighlightedShape, nullptr);
    ExpectShownIsTheDocument("the pointer onto the shape");
    // And off it again.
    Send(QEvent::MouseMove, at + QPoint(0, 40), Qt::NoButton, Qt::NoButton);
    ExpectShownIsTheDocument("the pointer off the shape");
  }
}

// A Zoomer click on the zigzag, no drag: it ends as a drag does, so that
// every tool may start after it; the frame after the release is a full
// one, and so is the next tool's.
TEST_F(FullPaintFramesGui, AZoomerClickWithoutADragEndsInAFullFrame) {
  ShowLarge();
  window->Button("Zoo")->click();
  Shape* s = S(zigzag);
  const QPoint at = Px(s->Points[0]->Bpt * 0.5 + s->Points[1]->Bpt * 0.5);
  Hover(at);
  ASSERT_NE(doc->CurrentOperation->CurrentHighlightedShape, nullptr);
  const std::int64_t records = doc->CurrentOp;
  Press(at);
  Release(at);
  EXPECT_TRUE(doc->CurrentOperation->Finished);
  EXPECT_EQ(doc->CurrentOp, records) << "a click that resized nothing is recorded";
  ExpectShownIsTheDocument("after the release");
  window->Button("Modif")->click();
  EXPECT_EQ(doc->CurrentOperation->OpId, OperationCode::Modifier);
  ExpectShownIsTheDocument("after the next tool");
  doc->modified = false;
}

// On 1_1 a vertex dragged onto the text pane, or out of the window on the
// right, and released there stays on the canvas, at its edge.
TEST_F(FullPaintFramesGui, APointDraggedOffTheCanvasStaysAtItsEdge) {
  for (const QPoint off : {QPoint(-300, 0), QPoint(2000, 0)}) {
    SCOPED_TRACE(std::to_string(off.x()) + "," + std::to_string(off.y()));
    Page("Vorlas1_1");
    window->Engine().Modif_Action();
    Point* A = Named("A");
    ASSERT_NE(A, nullptr);
    Drag(Px(A->Bpt), off, 8);
    const QPoint now = Px(A->Bpt);
    EXPECT_TRUE(QRect(0, 0, Can().Width, Can().Height).contains(now)) << now.x() << "," << now.y();
    // At the edge the pointer went past.
    const int gap = off.x() < 0 ? now.x() : Can().Width - 1 - now.x();
    EXPECT_LE(gap, 6);
    doc->modified = false;
  }
}

}  // namespace
