// What the pupil sees after each event in the real window, off screen, on
// the shipped pages: the canvas's last frame is what a fresh render of the
// document gives after a drop, a resize, a contextual click, a drag step;
// the colour scheme of canvas and figure stays one from page to page; a
// first press takes the point the pointer crept onto; the flip's axis is
// snapped on the canvas after a turn of the view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "activities/CustomHTML.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/LabList.h"
#include "model/Point.h"
#include "operations/Retourner.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "qt/ImageDifference.h"
#include "qt/QtApplication.h"
#include "qt/MainWindowGuiWorld.h"
#include "qt/WhatIsShownGuiWorld.h"
#include "qt/QtCanvasWidget.h"
#include "qt/QtGraphics.h"
#include "qt/QtPlatform.h"
#include "render/CustomCanvas1.h"
#include "render/Etiq.h"
#include "support/SourceDir.h"

namespace {

TEST_F(WhatIsShownGui, AFigureDroppedOnAChangedOneIsWhatTheCanvasShows) {
  Page("Vorlas1_1");
  window->Engine().Modif_Action();
  Point* A = Named("A");
  ASSERT_NE(A, nullptr);
  Drag(Px(A->Bpt), QPoint(30, 0), 6);
  ASSERT_TRUE(doc->modified);
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString((testworld::SourceDir() / "resources/Vorlas0/Vorlas0_1.fkw").string()))});
  answers->answer = 1;  // "Ne pas enregistrer"
  window->Drop(data);
  ASSERT_EQ(answers->asked, std::vector<std::string>{"Enregistrer les modifications de la figure ?"});
  EXPECT_EQ(answers->buttons, (std::vector<std::string>{"Enregistrer", "Ne pas enregistrer", "Annuler"}));
  ASSERT_EQ(window->Engine().FkwFile, "Vorlas0_1.fkw");
  doc = Globals::CurrentContent;
  ExpectShownIsTheDocument("after the drop");
}

// A figure dropped on a page of the graphs, of a game or of a picture is
// shown as a figure, with its tools: a drag moves its point (on the graphs'
// page it once moved the circuit of the document dropped, whose points were
// gone).
TEST_F(WhatIsShownGui, AFigureDroppedOnAGraphGameOrPicturePageIsDraggedAsAFigure) {
  for (const char* page : {"Vorlas9_3", "Vorlas9_1", "Vorlas3_1", "Vorlas13_5"}) {
    SCOPED_TRACE(page);
    Page(page);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString((testworld::SourceDir() / "resources/Vorlas1/Vorlas1_2.fkw").string()))});
    window->Drop(data);
    doc = Globals::CurrentContent;
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(answers->told, std::vector<std::string>{});
    EXPECT_TRUE(window->Engine().Glis().Visible && window->Engine().Zoo().Visible);
    ExpectShownIsTheDocument("after the drop");
    window->Engine().Modif_Action();
    Point* A = Named("A");
    ASSERT_NE(A, nullptr);
    const BasicPoint before = A->Bpt;
    Drag(Px(before), QPoint(30, -18), 6);
    EXPECT_GT(A->Bpt.Distance(before), 0.3) << "A did not follow the mouse";
    ExpectShownIsTheDocument("after the drag");
    doc->modified = false;
  }
}

// A link followed from a changed figure asks the drop's question; its
// "Annuler" keeps the pupil on the page with the figure as it was.
TEST_F(WhatIsShownGui, LeavingAChangedPageAsksTheDropsQuestionAndMayBeCalledOff) {
  Page("Vorlas1_1");
  const std::string figure = window->Engine().FkwFile;
  window->Engine().Modif_Action();
  Drag(Px(Named("A")->Bpt), QPoint(20, 0), 4);
  ASSERT_TRUE(doc->modified);
  const BasicPoint moved = Named("A")->Bpt;
  answers->answer = 2;  // "Annuler"
  const std::string next = (testworld::SourceDir() / "resources/Vorlas1/Vorlas1_2.html").string();
  EXPECT_FALSE(window->Engine().HTML1View().Follow(next));
  EXPECT_EQ(answers->asked, std::vector<std::string>{"Enregistrer les modifications de la figure ?"});
  EXPECT_EQ(answers->buttons, (std::vector<std::string>{"Enregistrer", "Ne pas enregistrer", "Annuler"}));
  EXPECT_EQ(Globals::CurrentContent, doc);
  EXPECT_EQ(window->Engine().FkwFile, figure);
  EXPECT_TRUE(doc->modified);
  EXPECT_EQ(Named("A")->Bpt.Distance(moved), 0);
  doc->modified = false;
}

// The window's own texts, where they reach the pupil, read as French.
TEST_F(WhatIsShownGui, TheWindowsMessagesAndSaveDialogSpeakFrench) {
  Page("Vorlas1_1");
  QMimeData text;
  text.setText("un texte");
  window->Drop(text);
  ASSERT_FALSE(answers->told.empty());
  EXPECT_EQ(answers->told.back(), "Fichier introuvable ou fichier non valide.");
  doc->SaveAs();
  ASSERT_EQ(answers->offered.size(), 1u);
  EXPECT_EQ(answers->offered[0].name, "Figure");
  EXPECT_EQ(answers->offered[0].extensions, std::vector<std::string>{"fkw"});
  QtApplication::Report("the test's own error");
  EXPECT_EQ(answers->told.back(), "Une erreur inattendue s'est produite. Le programme continue.");
}

TEST_F(WhatIsShownGui, AWindowMadeLargerShowsTheWholeCanvas) {
  Resize(900, 650);
  Page("Vorlas1_1");
  ExpectShownIsTheDocument("at 900 x 650");
  Resize(1280, 870);
  ASSERT_EQ(Can().Width, 640);
  ASSERT_EQ(Can().Height, 840);
  ExpectShownIsTheDocument("at 1280 x 870");
}

// After "c" the canvas is dark and every figure then opened comes in the
// complements of its colours: the frame is the plain frame complemented.
TEST_F(WhatIsShownGui, TheInvertedSchemeHoldsForCanvasAndFigureOnEveryLaterPage) {
  Page("Vorlas0_2");
  const QImage plain = Afresh();
  Page("Vorlas0_1");
  Key("c");
  Page("Vorlas0_2");
  ASSERT_NE(Can().Background, CustomCanvas1::PlainBackground);
  const QImage inverted = Afresh();
  ASSERT_EQ(inverted.size(), plain.size());
  int off = 0;
  for (int y = 0; y < plain.height(); ++y)
    for (int x = 0; x < plain.width(); ++x) {
      const QRgb p = plain.pixel(x, y), q = inverted.pixel(x, y);
      off += ChannelDifference(qRgb(255 - qRed(p), 255 - qGreen(p), 255 - qBlue(p)), q) > 2;
    }
  EXPECT_EQ(off, 0);
  // Twice is plain again, for both.
  Key("c");
  EXPECT_EQ(Differing(Afresh(), plain), 0);
}

// Animer chosen, the pointer on the canvas, then a contextual click: with an
// animation running and without.
TEST_F(WhatIsShownGui, AContextualClickThatEndsAnimerTakesItsHelpLineAway) {
  for (const bool running : {false, true}) {
    SCOPED_TRACE(running ? "while a point runs" : "before a point is chosen");
    Page("Vorlas0_1");
    window->Engine().Anim_Action();
    Point* M = Named("M");
    ASSERT_NE(M, nullptr);
    Hover(Px(M->Bpt) + QPoint(-60, 40));
    if (running) {
      Hover(Px(M->Bpt));
      Press(Px(M->Bpt));
      Release(Px(M->Bpt));
      ASSERT_TRUE(Globals::dret);
      for (int i = 0; i < 5; ++i) Globals::dret->Event_Action();
    }
    QApplication::processEvents();
    RightClick();
    ASSERT_EQ(doc->CurrentOperation, nullptr);
    ExpectShownIsTheDocument("after the contextual click");
  }
}

// A Zoomer drag from a point, which it does not take, moves nothing; its
// help line goes with the pointer.
TEST_F(WhatIsShownGui, ADragThatTakesNothingShowsItsHelpLineWhereThePointerIs) {
  Page("Vorlas0_1");
  window->Engine().Zoo_Action();
  const QPoint at = Px(Named("A")->Bpt);
  Hover(at);
  Press(at);
  for (int i = 1; i <= 4; ++i) {
    Step(at + QPoint(-15 * i, 20 * i));
    ExpectShownIsTheDocument("drag step " + std::to_string(i));
  }
  Release(at + QPoint(-60, 80));
}

// Each second step of a drag is compared: a comparison renders into a
// picture of its own, which makes the next step paint in full.
TEST_F(WhatIsShownGui, EachStepOfADragShowsWhatAFullPaintShows) {
  struct Drag {
    const char* page;
    const char* point;  // none: each free point in turn
    BasicPoint toward;  // where the drag goes, in document units from the point
  };
  // 15_8: a vertex of the square dragged onto the circle, whose
  // highlight also changes its centre's and radius point's.
  for (const Drag& d : {Drag{"Vorlas5_1", "M", {0.3, -6}}, Drag{"Vorlas5_1", "M", {2, 3}},
                        Drag{"Vorlas15_8", nullptr, {0, 0}}}) {
    SCOPED_TRACE(d.page);
    Page(d.page);
    window->Engine().Modif_Action();
    std::vector<Point*> points;
    if (d.point) {
      points.push_back(Named(d.point));
    } else {
      for (std::int64_t i = 0; i < doc->TheObjects.count(); ++i)
        if (Shape* s = doc->TheObjects.item(i); s && s->IsKindOf(ShapeKind::Polygon))
          for (Point* p : s->Points)
            if (p && !p->ConstructedBy) points.push_back(p);
    }
    ASSERT_FALSE(points.empty());
    for (Point* p : points) {
      const BasicPoint from = p->Bpt;
      // Onto the circle's leftmost point when none is given.
      const BasicPoint to = d.point ? from + d.toward : BasicPoint(1.1, 0);
      Hover(Px(from));
      Press(Px(from));
      for (int i = 1; i <= 16; ++i) {
        Step(Px(from + (to - from) * (i / 16.0)));
        if (i % 2 == 0) ExpectShownIsTheDocument("step " + std::to_string(i));
      }
      Release(Px(to));
      ExpectShownIsTheDocument("released");
      if (HasFailure()) return;
    }
    doc->modified = false;
  }
}

// The hover searches again only once the pointer has gone past the magnetic
// distance: a pointer that crept onto a vertex in short moves, from a place
// where it found nothing, takes it at the press all the same.
TEST_F(WhatIsShownGui, TheFirstDragAfterShortMovesOntoAPointMovesIt) {
  struct Case {
    const char* page;
    bool afterAnimation;
  };
  for (const Case& c : {Case{"Vorlas11_1", false}, Case{"Vorlas11_2", false}, Case{"Vorlas11_3", false},
                        Case{"Vorlas11_6", false}, Case{"Vorlas15_4", false}, Case{"Vorlas15_8", false},
                        Case{"Vorlas2_3", true}, Case{"Vorlas15_1", true}}) {
    SCOPED_TRACE(c.page);
    Page(c.page);
    Point* p = nullptr;
    for (std::int64_t i = 0; i < doc->TheObjects.count() && !p; ++i)
      if (Shape* s = doc->TheObjects.item(i); s && !s->IsKindOf(ShapeKind::Repere))
        for (Point* q : s->Points)
          if (q && !q->ConstructedBy && !q->Hidden && (!c.afterAnimation || q->forme == 1)) p = q;
    if (c.afterAnimation) {
      p = Named("M");
      window->Engine().Anim_Action();
      Hover(Px(p->Bpt));
      Press(Px(p->Bpt));
      Release(Px(p->Bpt));
      ASSERT_TRUE(Globals::dret);
      for (int i = 0; i < 10; ++i) Globals::dret->Event_Action();
      RightClick();
    }
    ASSERT_NE(p, nullptr);
    window->Engine().Modif_Action();
    const QPoint at = Px(p->Bpt);
    // 12 pixels off, where nothing is found, then 5: within 8 of the last
    // search, so no search there.
    Send(QEvent::MouseMove, at + QPoint(12, 0), Qt::NoButton, Qt::NoButton);
    Send(QEvent::MouseMove, at + QPoint(5, 0), Qt::NoButton, Qt::NoButton);
    const BasicPoint before = p->Bpt;
    Press(at + QPoint(5, 0));
    for (int i = 1; i <= 5; ++i) Step(at + QPoint(5 + 6 * i, -4 * i));
    Release(at + QPoint(35, -20));
    EXPECT_GT(p->Bpt.Distance(before), 0.2);
    doc->modified = false;
  }
}

// The view turned by a Tourner drag on the empty canvas: the flip's axis
// still lies along the canvas's horizontal, vertical or a diagonal.
TEST_F(WhatIsShownGui, AfterATurnOfTheViewTheFlipsAxisIsSnappedOnTheCanvas) {
  Page("Vorlas1_1");
  window->Engine().Rot_Action();
  const QPoint from(600, 100);
  Hover(from);
  Press(from);
  for (int i = 1; i <= 4; ++i) Step(from + QPoint(-12 * i, 8 * i));
  Release(from + QPoint(-48, 32));
  ASSERT_NE(Can().CTM->v1.y, 0) << "the view did not turn";
  window->Engine().Ret_Action();
  auto* flip = dynamic_cast<Retourner*>(doc->CurrentOperation);
  ASSERT_NE(flip, nullptr);
  Point* A = Named("A");
  Point* B = Named("B");
  const QPoint on = Px((A->Bpt + B->Bpt) * 0.5);
  for (const QPoint toward : {QPoint(40, 0), QPoint(0, -40), QPoint(40, -40), QPoint(-40, -40)}) {
    Hover(on);
    ASSERT_NE(flip->CurrentHighlightedShape, nullptr);
    // The pointer moved within the magnetic distance, the shape still
    // highlighted: the axis follows it.
    const QPoint c = Px(*flip->C);
    Send(QEvent::MouseMove, c + toward / 8, Qt::NoButton, Qt::NoButton);
    Can().PaintFkw();
    ASSERT_TRUE(flip->C && flip->P);
    const BasicPoint a = *Can().transform(*flip->C), b = *Can().transform(*flip->C + *flip->P);
    const double angle = std::atan2(-(b.y - a.y), b.x - a.x) * 180 / M_PI;
    const double snapped = std::round(angle / 45) * 45;
    EXPECT_NEAR(angle, snapped, 1e-6) << toward.x() << "," << toward.y();
  }
}

}  // namespace
