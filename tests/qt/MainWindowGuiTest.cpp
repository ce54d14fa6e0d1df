// The real main window, off screen: its widgets follow the engine's
// controls, and its keys, buttons, drops and close reach the engine.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QLocale>
#include <QTranslator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QStyle>
#include <QTextBrowser>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <vector>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "operations/Operation.h"
#include "qt/QtApplication.h"
#include "qt/QtCanvasWidget.h"
#include "qt/QtMainWindow.h"
#include "qt/QtPlatform.h"
#include "support/TestWorld.h"

namespace {

// The tests work in both directions: they change the engine behind the window and read the Qt
// widgets, or send events to the widgets and read the engine, the document and the globals. The
// fixture prepares the shared test world and the table of operation makers before it builds the
// window, and takes them down in the reverse order. The font tests compare the program's quick
// size search with a plain one that goes down by half points. The operation here only supplies a
// name for the window title to show.
struct NamedOperation : Operation {
  std::string GetName() override { return "Drag"; }
};

class MainWindowGui : public ::testing::Test {
protected:
  void SetUp() override {
    testworld::ResetWorld();
    // The button test expects this operation's name after the page title, as in "Vorlas1_1--Drag".
    AppWindow::OperationMakers()[21] = []() -> std::unique_ptr<Operation> {
      return std::make_unique<NamedOperation>();
    };
    window = std::make_unique<QtMainWindow>();
    window->show();
    // A maximised or full-screen window need not keep the size given to resize, so the state is
    // cleared first.
    window->setWindowState(Qt::WindowNoState);
    // The odd width brings out the rounding: the 640 wide canvas starts at 641 and ends at 1281,
    // while the row of buttons starts at 640.
    window->resize(1281, 800);
    QApplication::processEvents();
  }
  void TearDown() override {
    // The window goes first, while the world its engine works on still stands.
    window.reset();
    AppWindow::OperationMakers().clear();
    testworld::ClearWorld();
    // The test program installs its platform once for the whole run, so a Qt one is put back for
    // the tests that follow.
    Platform::Install(std::make_unique<QtPlatform>());
  }
  void Key(const QString& text, int key = 0, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    // Sent straight to the window and handled before the call returns; keyboard focus plays no
    // part.
    QApplication::sendEvent(window.get(), &press);
  }
  std::unique_ptr<QtMainWindow> window;
};

TEST_F(MainWindowGui, WidgetsStandWhereTheEngineLaysThemOut) {
  AppWindow& e = window->Engine();
  EXPECT_EQ(e.Width, 1281);
  EXPECT_EQ(window->windowTitle(), "PageTitre");
  EXPECT_FALSE(window->CanvasWidget()->isVisible());
  EXPECT_FALSE(window->Html2()->isVisible());
  EXPECT_FALSE(window->AnswerField()->isVisible());

  e.HTML_TitleChanged("Vorlas5_3");
  testworld::NewDocument();
  // The window's size has not changed since the document came, so the layout is asked for by hand.
  e.Event_Resized();
  EXPECT_EQ(window->windowTitle(), "Vorlas5_3");
  EXPECT_EQ(window->CanvasWidget()->geometry(), QRect(641, 30, 640, 770));
  EXPECT_TRUE(window->CanvasWidget()->isVisible());
  QPushButton* anim = window->Button("Anim");
  EXPECT_TRUE(anim->isVisible());
  EXPECT_EQ(anim->text(), "Animer");
  EXPECT_EQ(anim->geometry(), QRect(640, 0, 100, 30));
  // The sixth place in the row: 640 + 5 * 100 = 1140.
  EXPECT_EQ(window->Button("Zoo")->geometry(), QRect(1140, 0, 100, 30));
  EXPECT_FALSE(window->Button("Fig")->isVisible());

  // The widget shows the engine's one canvas, the one the figures draw with.
  EXPECT_EQ(&window->CanvasWidget()->Canvas(), &e.Canvas());
  EXPECT_EQ(Globals::can, &e.Canvas());
  EXPECT_EQ(e.Canvas().Width, 640);
  // The canvas shows its own background colour.
  QImage shot = window->CanvasWidget()->grab().toImage();
  // The document is new and empty, so a pixel near the corner shows nothing but background.
  EXPECT_EQ(shot.pixelColor(10, 10), QColor(247, 247, 229));

  e.HTML_TitleChanged("Vorlas4_2");
  EXPECT_TRUE(window->AnswerField()->isVisible());
  EXPECT_EQ(window->AnswerField()->text(), "x = ?");
  EXPECT_EQ(window->Button("Modif")->text(), "Dimension");
}

TEST_F(MainWindowGui, ButtonsAndKeysReachTheEngine) {
  AppWindow& e = window->Engine();
  e.HTML_TitleChanged("Vorlas1_1");
  WindContent& doc = testworld::NewDocument();
  App->drapfkw = true;
  window->Button("Modif")->click();
  EXPECT_EQ(window->windowTitle(), "Vorlas1_1--Drag");

  Key("c", Qt::Key_C);
  EXPECT_EQ(window->palette().color(QPalette::Window), QColor(255, 255, 255));
  Key("*", Qt::Key_Asterisk);
  EXPECT_EQ(doc.ndec, 3);
  // Control-G carries the control character 7 as its text, G being the seventh letter.
  Key("\x07", Qt::Key_G, Qt::ControlModifier);
  EXPECT_TRUE(e.drapg);
  Key("+", Qt::Key_Plus);
  EXPECT_EQ(window->Button("Modif")->font().pointSizeF(), 13);
}

TEST_F(MainWindowGui, AButtonsFontFollowsItsCaptionWidthAndSize) {
  // The font a button gets, worked out afresh: its control's size, made
  // smaller by half points until the caption fits.
  auto fitted = [](const QPushButton& b, const WindowControl& c) {
    // Starting from the button's own font keeps its family and weight, so only the size is worked
    // out again.
    QFont f = b.font();
    f.setPointSizeF(c.TextSize);
    // The caption's room is the width less the style's margin and frame on both sides.
    const int room = c.Width - 2 * (b.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &b) +
                                    b.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &b));
    // The search stops at 6 points even if the caption is still too wide.
    while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(QString::fromStdString(c.Caption)) > room)
      f.setPointSizeF(f.pointSizeF() - 0.5);
    return f.pointSizeF();
  };
  AppWindow& e = window->Engine();
  // A reference to the engine's own control: the edits below reach the button only through
  // Changed().
  WindowControl& c = *e.Control("Modif");
  QPushButton* b = window->Button("Modif");
  struct Step {
    const char* caption;
    int width;
    double size;
  };
  // Each step changes one thing: the caption, the size, the width.
  const Step steps[] = {{"Modifier", 100, 20}, {"Rapetisser tout", 100, 20}, {"Modifier", 100, 20},
                        {"Modifier", 100, 14}, {"Modifier", 70, 14},         {"Rapetisser tout", 70, 14}};
  std::vector<double> sizes;
  for (const Step& s : steps) {
    c.Caption = s.caption;
    c.Width = s.width;
    c.TextSize = s.size;
    e.Changed();
    EXPECT_EQ(b->font().pointSizeF(), fitted(*b, c)) << s.caption << " " << s.width << " " << s.size;
    sizes.push_back(b->font().pointSizeF());
  }
  // The steps make the font smaller and larger again.
  EXPECT_LT(sizes[1], sizes[0]);
  // The same caption, width and size as the first step must give the same font back. A search that
  // began at the size last shown, not the control's, would stay small here.
  EXPECT_EQ(sizes[2], sizes[0]);
  EXPECT_LT(sizes[3], sizes[2]);
  EXPECT_LT(sizes[4], sizes[3]);
  EXPECT_LT(sizes[5], sizes[4]);
}

TEST_F(MainWindowGui, TheFittedFontIsTheOneTheFullSearchFinds) {
  // Every caption the program gives its buttons, every width it gives them
  // and the sizes the user can reach: the search that starts near its
  // answer gives the size the search from the top, half point by half
  // point, gives.
  const char* const captions[] = {"Modifier", "Tourner", "Retourner", "Zoomer",      "Glisser", "Figures", "Animer",
                                  "Niveau",   "Taille",  "Valider",   "Recommencer", "Aide",    "Noeud",   "Dimension",
                                  "Nouveau Jeu", "Modify", "Slide",   "Turn",        "Flip",    "Zoom",    "Rapetisser tout"};
  const int widths[] = {186, 150, 110, 106, 100, 80, 73, 70};
  const QPushButton& b = *window->Button("Modif");
  const int margins = 2 * (b.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &b) +
                           b.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &b));
  // Both searches measure this one font, so the result does not hang on which face the system puts
  // in for Arial.
  QFont font("Arial");
  font.setBold(true);
  // Counts the cases where the caption did not fit at first, out of 21 captions * 8 widths * 40
  // sizes = 6720.
  int smaller = 0;
  for (const char* caption : captions) {
    const QString text = QString::fromUtf8(caption);
    // A width depends on the caption and size alone, so the measures are kept for all the button
    // widths of one caption.
    std::map<qreal, int> measured;
    auto width = [&](qreal size) {
      auto [at, made] = measured.try_emplace(size, 0);
      if (made) {
        QFont f = font;
        f.setPointSizeF(size);
        at->second = QFontMetrics(f).horizontalAdvance(text);
      }
      return at->second;
    };
    for (int w : widths) {
      for (int size = 1; size <= 40; ++size) {
        // A size of 6 or less is left as it is, even when the caption is too wide: 3 stays 3.
        qreal full = size;
        while (full > 6 && width(full) > w - margins) full -= 0.5;
        QFont start = font;
        start.setPointSizeF(size);
        const QFont fitted = QtMainWindow::FitToWidth(start, text, w - margins);
        EXPECT_EQ(fitted.pointSizeF(), full) << caption << " " << w << " " << size;
        EXPECT_EQ(fitted.family(), start.family());
        EXPECT_TRUE(fitted.bold());
        if (full < size) ++smaller;
      }
    }
  }
  // Thousands of the cases make the font smaller: the search is tried
  // beyond its first measure.
  EXPECT_GT(smaller, 2000);
}

TEST(FittedSize, GivesWhatTheSearchFromTheTopGivesForWidthsThatGrowWithTheSize) {
  // Widths the first measure foretells, and widths it foretells too large
  // or too small, by whole pixels or in steps.
  const qreal dpi = 96;
  // Rounding to whole pixels makes neighbouring sizes measure alike: 6.5 and 7 points both give 9
  // pixels at 96 dpi.
  auto pixels = [dpi](qreal size) { return std::round(size * dpi / 72); };
  // In turn: in proportion to the size, with a fixed part, growing ever more slowly, in jumps,
  // growing with the square, and a constant 1000 that fits no room, which drives the search to its
  // floor.
  const std::function<int(qreal)> kinds[] = {
      [&](qreal s) { return static_cast<int>(4 * pixels(s)); },
      [&](qreal s) { return static_cast<int>(60 + 2 * pixels(s)); },
      [&](qreal s) { return static_cast<int>(30 * std::sqrt(pixels(s))); },
      [&](qreal s) { return static_cast<int>(12 * std::floor(pixels(s) / 5)); },
      [&](qreal s) { return static_cast<int>(3 * s * s); },
      [](qreal) { return 1000; },
  };
  for (std::size_t k = 0; k < std::size(kinds); ++k) {
    // From 20.25 the half steps pass 6.25, still above 6, and end at 5.75. The quick search must
    // keep to the steps counted from its start, not round to whole halves or stop at exactly 6.
    for (qreal start : {6.0, 6.5, 7.0, 12.0, 20.0, 20.25, 33.5}) {
      for (int room = 20; room <= 160; room += 7) {
        // With the first kind, start 12 and room 62: 12 points are 16 pixels, 64 wide, too much;
        // 11.5 points round to 15 pixels, 60 wide, so the answer is 11.5.
        qreal full = start;
        while (full > 6 && kinds[k](full) > room) full -= 0.5;
        // The width at the starting size is handed in already measured, and the function serves
        // for further sizes.
        EXPECT_EQ(QtMainWindow::FittedSize(start, kinds[k](start), room, dpi, kinds[k]), full)
            << k << " " << start << " " << room;
      }
    }
  }
}

// The row of tools shows every caption in one size: the largest in which
// each caption fits its button.
TEST_F(MainWindowGui, TheToolCaptionsShareOneSize) {
  AppWindow& e = window->Engine();
  e.HTML_TitleChanged("Vorlas5_3");
  testworld::NewDocument();
  // The second round presses + three times on the same window, so the shared size is checked again
  // with larger text.
  for (int larger : {0, 3}) {
    for (int i = 0; i < larger; ++i) Key("+", Qt::Key_Plus);
    std::vector<QPushButton*> row;
    for (const char* name : {"Anim", "Modif", "Glis", "Rot", "Ret", "Zoo"}) row.push_back(window->Button(name));
    const qreal size = row.front()->font().pointSizeF();
    // Set when some caption would overflow at half a point more, which shows that the shared size
    // is the largest possible.
    bool oneIsTight = false;
    for (QPushButton* b : row) {
      ASSERT_TRUE(b->isVisible()) << b->text().toStdString();
      EXPECT_EQ(b->font().pointSizeF(), size) << b->text().toStdString();
      const int room = b->width() - 2 * (b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                                         b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b));
      EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()), room) << b->text().toStdString();
      QFont up = b->font();
      up.setPointSizeF(size + 0.5);
      if (QFontMetrics(up).horizontalAdvance(b->text()) > room) oneIsTight = true;
    }
    // Read after the key presses, so it holds the size the user has reached.
    const double own = e.Control("Modif")->TextSize;
    // If no caption is tight, the size must have been held by its limit instead: the control's own
    // size, or 20 points if that is smaller.
    EXPECT_TRUE(oneIsTight || size >= std::min(own, 20.0)) << "a larger size would fit every caption: " << size;
  }
}

// The toolkit's own dialogs speak French once its French translations are
// installed, as the program installs them when it starts.
TEST_F(MainWindowGui, TheToolkitsDialogsSpeakFrench) {
  std::unique_ptr<QTranslator> french = QtApplication::InstallFrench();
  // The default locale belongs to the whole process, so it is set back before the skip below can
  // leave the test.
  QLocale::setDefault(QLocale::c());
  if (!french) GTEST_SKIP() << "the system holds no French translation of the toolkit";
  QDialogButtonBox box(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
  // The & that marks a button's shortcut letter is taken out before the texts are compared.
  EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove('&'), "Annuler");
  EXPECT_EQ(box.button(QDialogButtonBox::Save)->text().remove('&'), "Enregistrer");
  // An installed translator serves the whole application; without this, later tests could meet
  // French texts.
  QCoreApplication::removeTranslator(french.get());
}

TEST_F(MainWindowGui, ListsAndAnswerFieldReachTheEngine) {
  AppWindow& e = window->Engine();
  e.HTML_TitleChanged("Vorlas3_2");
  App->drapjeu = true;
  window->Button("Modif")->click();
  ASSERT_TRUE(window->List1()->isVisible());
  ASSERT_EQ(window->List1()->count(), 2);
  EXPECT_EQ(window->List1()->item(1)->text(), "3x4");
  // The signal is emitted directly in place of a mouse click; choosing "3x4" must set the size to
  // 4 and hide the list.
  emit window->List1()->itemClicked(window->List1()->item(1));
  EXPECT_EQ(Globals::Tai, 4);
  EXPECT_FALSE(window->List1()->isVisible());

  e.HTML_TitleChanged("Vorlas4_1");
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(window->AnswerField(), &enter);
  // The pointer entering the field is enough to empty it, with no click or key.
  EXPECT_EQ(window->AnswerField()->text(), "");
}

TEST_F(MainWindowGui, DropsAndCloseReachTheEngine) {
  const auto dir = testworld::DocumentsFolder();
  std::ofstream(dir / "notes.txt") << "x";
  // The temporary stream closes at the end of the statement, so the whole figure is on disk before
  // it is dropped.
  std::ofstream(dir / "Carre.fkw") << testworld::AxesOnlyFigure();
  WindContent& shown = testworld::NewDocument();
  auto drop = [&](const std::filesystem::path& p) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(p.string()))});
    window->Drop(data);
  };
  drop(dir / "notes.txt");
  // A refused file leaves the very same document current, not a new one like it.
  EXPECT_EQ(Globals::CurrentContent, &shown);
  ASSERT_FALSE(testworld::Headless().Messages().empty());
  // The headless platform records the message instead of showing it, so no dialog waits for an
  // answer.
  EXPECT_EQ(testworld::Headless().Messages().back(), "Fichier non valide.");
  drop(dir / "Carre.fkw");
  EXPECT_EQ(window->Engine().FkwFile, "Carre.fkw");
  EXPECT_NE(Globals::CurrentContent, nullptr);

  // close() returns true only if the close event was accepted. The window object itself lives on
  // until TearDown, but the engine must already have let the document go.
  EXPECT_TRUE(window->close());
  EXPECT_EQ(Globals::CurrentContent, nullptr);
}

}  // namespace
