// The number games in the real main window, off screen, as a pupil meets
// them: each game page reached by its title, the mouse on the canvas
// widget, the panel's buttons and lists clicked, the verdicts read from the
// dialogs that pop up.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "activities/JeuCompTre.h"
#include "activities/JeuInterdit.h"
#include "activities/JeuOrga.h"
#include "activities/JeuPrCro.h"
#include "activities/JeuPrCub.h"
#include "activities/ProdCro.h"
#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Globals.h"
#include "platform/Random.h"
#include "platform/Raster.h"
#include "qt/QtCanvasWidget.h"
#include "qt/QtMainWindow.h"
#include "qt/QtPlatform.h"
#include "support/TestWorld.h"

namespace {

using Point = std::pair<std::int64_t, std::int64_t>;

// Compared for exact equality, so a pixel blended with a neighbouring colour does not count as
// background.
const QColor kBackground(247, 247, 229);

// A seed whose first target drawn in 4..1500 is v.
int SeedDrawingFirst(std::int64_t v) {
  // The search has no upper bound: a v outside 4..1500 would keep it running for ever. Each seed
  // gets a fresh generator, so only its very first draw counts.
  for (int seed = 1;; ++seed) {
    Random r;
    r.Seed(seed);
    if (r.InRange(4, 1500) == v) return seed;
  }
}

// Input goes in through synthetic events and button clicks, and results come back by three ways:
// the fields of the current game, grabbed pictures of the canvas, and the texts of the dialogs. A
// test calls Start once, then ShowPage, and only then asks for its game with Game.
class GamesGui : public ::testing::Test {
protected:
  // The world started with the seed, and the window shown.  With
  // realPictures the games draw on the window system's pictures and the
  // verdicts come in real dialogs; without, the pictures record what is
  // drawn into them.
  void Start(int seed, bool realPictures) {
    ::setenv("ANIMVORLAS_SEED", std::to_string(seed).c_str(), 1);
    // The seed is already in the environment when the world is reset and the window made, and the
    // platform is chosen before the window exists, so the window is built entirely on the one the
    // test asked for.
    testworld::ResetWorld();
    testworld::Headless().RecordDrawing = true;
    if (realPictures) Platform::Install(std::make_unique<QtPlatform>());
    window = std::make_unique<QtMainWindow>();
    window->show();
    // Any maximised state is dropped first so that the size asked for next is the one the window
    // takes; the tests count on a canvas large enough for their fixed coordinates.
    window->setWindowState(Qt::WindowNoState);
    window->resize(1281, 800);
    QApplication::processEvents();
  }
  // The window goes first, while the world it works on still stands. The seed is removed so that
  // it does not reach a later test, and the Qt platform is put back for the tests that ran on
  // recording pictures.
  void TearDown() override {
    window.reset();
    testworld::ClearWorld();
    ::unsetenv("ANIMVORLAS_SEED");
    Platform::Install(std::make_unique<QtPlatform>());
  }
  AppWindow& Engine() { return window->Engine(); }
  // The title is handed straight to the engine's handler. The events queued by the change of page
  // are then run, so that visibility and layout are settled before a test reads them.
  void ShowPage(const std::string& title) {
    Engine().HTML_TitleChanged(title);
    QApplication::processEvents();
  }
  // Throws rather than asserts, since a gtest ASSERT cannot leave a function that returns a value.
  // The reference is to the game App holds now: after a new game or a choice in a list, call this
  // again.
  template <class G>
  G& Game() {
    G* g = App->CurrentJeu ? dynamic_cast<G*>(App->CurrentJeu.get()) : nullptr;
    if (!g) throw std::runtime_error("not the game expected");
    return *g;
  }
  // The buttons keep their internal names while their captions follow the page. On the game pages
  // Glis is "Nouveau Jeu", Rot is "Valider" and Ret is "Recommencer", which is why the tests click
  // those names. The captions come out in the order of the names below, and hidden buttons are
  // left out.
  std::vector<std::string> ShownButtons() {
    std::vector<std::string> out;
    for (const char* name : {"Fig", "Modif", "Glis", "Rot", "Ret", "Zoo", "Anim"})
      if (window->Button(name)->isVisible()) out.push_back(window->Button(name)->text().toStdString());
    return out;
  }
  // The mouse on the canvas widget at a point of the game's board, which
  // the canvas may show scaled down.
  void Mouse(QEvent::Type type, Point at, Qt::MouseButtons held) {
    // Only the horizontal direction has an offset. With left 10 and scale 0.5, the board point
    // (100, 60) lands on the widget at (60, 30). Without a game the default view is used.
    const ProdCro::Jeu::BoardView v = App->CurrentJeu ? App->CurrentJeu->View() : ProdCro::Jeu::BoardView{};
    const QPointF local(v.left + v.scale * static_cast<double>(at.first), v.scale * static_cast<double>(at.second));
    QMouseEvent e(type, local, window->CanvasWidget()->mapToGlobal(local), Qt::LeftButton, held, Qt::NoModifier);
    // Sent, not posted: the widget has handled the event when this returns, so a test may read the
    // game's fields at once.
    QApplication::sendEvent(window->CanvasWidget(), &e);
  }
  void Press(Point at) { Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton); }
  void Move(Point at) { Mouse(QEvent::MouseMove, at, Qt::LeftButton); }
  void Release(Point at) { Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton); }
  // The stop half way gives the game a move between the two ends, as a real mouse would, and the
  // second move puts the pointer on the target before the button is let go.
  void Drag(Point from, Point to) {
    Press(from);
    Move({(from.first + to.first) / 2, (from.second + to.second) / 2});
    Move(to);
    Release(to);
  }
  void Click(Point at) {
    Press(at);
    Release(at);
  }
  // Grabbing renders the widget there and then, so no pass through the event loop is needed before
  // a comparison.
  QImage Screen() { return window->CanvasWidget()->grab().toImage(); }
  // QRect's right and bottom are the last column and row inside it, hence the <=: a 40 by 40 area
  // compares 1600 pixels. The area must lie within both pictures.
  static int Differing(const QImage& a, const QImage& b, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (a.pixel(x, y) != b.pixel(x, y)) ++n;
    return n;
  }
  // Runs the action; each dialog that opens meanwhile is read and closed
  // with its button.  The texts of the dialogs, in order.
  std::vector<std::string> Dialogs(const std::function<void()>& action) {
    std::vector<std::string> texts;
    QTimer timer;
    timer.setInterval(5);
    // A modal dialog holds the action inside its own event loop, so the code after action() cannot
    // close it; the timer fires within that loop and does. If no dialog opens, the returned list
    // is empty, which fails a comparison with an expected verdict.
    QObject::connect(&timer, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || box->buttons().isEmpty()) return;
      // The text is read before the click, because the click closes the box.
      texts.push_back(box->text().toStdString());
      box->buttons().front()->click();
    });
    timer.start();
    action();
    timer.stop();
    return texts;
  }
  std::unique_ptr<QtMainWindow> window;
};

TEST_F(GamesGui, EachGamePageShowsItsGameAndButtons) {
  Start(5, true);
  struct Case {
    const char* title;
    const char* game;
    std::vector<std::string> buttons;
  };
  for (const Case& c : {Case{"Vorlas3_1", "JeuPrCro", {"Nouveau Jeu", "Valider", "Recommencer"}},
                        Case{"Vorlas3_2", "JeuPrCro", {"Taille", "Nouveau Jeu", "Valider", "Recommencer", "Aide"}},
                        Case{"Vorlas4_1", "JeuCompTre", {"Noeud", "Nouveau Jeu", "Recommencer"}},
                        Case{"Vorlas4_3", "JeuInterdit", {}},
                        Case{"Vorlas8_1", "JeuOrga", {"Valider"}},
                        Case{"Vorlas17_1", "JeuPrCub", {"Nouveau Jeu", "Valider", "Recommencer"}},
                        Case{"Vorlas17_2", "JeuPrCub", {"Niveau", "Taille", "Nouveau Jeu", "Valider", "Recommencer", "Aide"}}}) {
    ShowPage(c.title);
    ASSERT_NE(App->CurrentJeu, nullptr) << c.title;
    EXPECT_EQ(App->CurrentJeu->ClassName(), c.game);
    // rfind with position 0 tests for a prefix: the window title may go on after the page's name.
    EXPECT_EQ(window->windowTitle().toStdString().rfind(c.title, 0), 0u) << c.title;
    // An empty list means that the buttons are not compared in this pass; Vorlas4_3 has its own
    // check after the loop.
    if (!c.buttons.empty()) {
      EXPECT_EQ(ShownButtons(), c.buttons) << c.title;
    }
    ASSERT_TRUE(window->CanvasWidget()->isVisible()) << c.title;
    // The game's picture is on the canvas: its background and its white
    // squares, disks or boxes.
    const QImage shot = Screen();
    // Every fourth pixel in both directions is sampled, a sixteenth of the picture, and a third of
    // the samples must be background. On a canvas of 800 by 600 that is 30000 samples and more
    // than 10000 of them.
    int white = 0, background = 0;
    for (int y = 0; y < shot.height(); y += 4)
      for (int x = 0; x < shot.width(); x += 4) {
        const QColor p = shot.pixelColor(x, y);
        if (p == QColor(255, 255, 255)) ++white;
        if (p == kBackground) ++background;
      }
    EXPECT_GT(white, 100) << c.title;
    EXPECT_GT(background, shot.width() * shot.height() / 16 / 3) << c.title;
  }
  ShowPage("Vorlas4_3");
  EXPECT_EQ(ShownButtons(), (std::vector<std::string>{"Niveau", "Nouveau Jeu", "Recommencer", "Aide"}));
  EXPECT_FALSE(window->AnswerField()->isVisible());
  ShowPage("Vorlas4_1");
  EXPECT_TRUE(window->AnswerField()->isVisible());
  EXPECT_EQ(window->AnswerField()->text(), "x = ?");
}

TEST_F(GamesGui, ACarriedNumberFollowsTheMouse) {
  Start(5, true);
  ShowPage("Vorlas3_1");
  auto& game = Game<ProdCro::JeuPrCro>();
  const QImage before = Screen();
  // The numbers stand 36 apart from ng, so the 5 begins at 36 * 4 = 144, and the 10 more puts the
  // press inside it.
  Press({game.ng + 36 * 4 + 10, 340});  // the number 5
  Move({150, 450});
  const QImage carried = Screen();
  // This rectangle is in widget pixels while Move takes board points; the two match only as long
  // as the board is shown unscaled and without a left offset.
  const QRect atMouse(140, 415, 40, 40);
  EXPECT_GT(Differing(before, carried, atMouse), 20) << "the 5 drawn at the mouse";
  Move({600, 450});
  const QImage moved = Screen();
  // An exact match with the first picture: each move has to restore what lay under the number
  // before drawing it at the new place.
  EXPECT_EQ(Differing(before, moved, atMouse), 0) << "and gone from where it was";
  EXPECT_GT(Differing(before, moved, QRect(590, 415, 40, 40)), 20);
  Release({game.deb + 10, 70});
  EXPECT_EQ(game.data[0][0], 5);
  EXPECT_EQ(Differing(before, Screen(), QRect(590, 415, 40, 40)), 0) << "dropped: nothing at the mouse";
  EXPECT_GT(Differing(before, Screen(), QRect(game.deb, 60, 40, 40)), 20) << "the 5 in its cell";
}

TEST_F(GamesGui, TheCrossProductsPuzzleFilledRightAndWrong) {
  Start(5, true);
  ShowPage("Vorlas3_1");
  auto& game = Game<ProdCro::JeuPrCro>();
  // Row i, column c of the grid is a cell 60 wide at (deb + 60c, 60 + 60i), entered 20 from its
  // corner. A 5 for row 1, column 2 is dragged from (ng + 154, 340) to (deb + 140, 140).
  auto fill = [&](const ProdCro::JeuPrCro::Table& grid) {
    for (int i = 0; i < 3; ++i)
      for (int c = 0; c < 3; ++c)
        Drag({game.ng + 36 * (grid[i][c] - 1) + 10, 340}, {game.deb + 60 * c + 20, 60 + 60 * i + 20});
  };
  fill(game.resu);
  EXPECT_EQ(game.data[2][2], game.resu[2][2]);
  EXPECT_EQ(Dialogs([&] { window->Button("Rot")->click(); }),
            (std::vector<std::string>{"Félicitations, tout est correct"}));
  // Started again: the grid empties; rows swapped are wrong.
  window->Button("Ret")->click();
  // -1 marks an empty cell.
  EXPECT_EQ(game.data[0][0], -1);
  // The game's own solution with its first two rows exchanged: the grid is full and each column
  // keeps its numbers, yet the verdict must be the negative one.
  fill({game.resu[1], game.resu[0], game.resu[2]});
  EXPECT_EQ(Dialogs([&] { window->Button("Rot")->click(); }),
            (std::vector<std::string>{"Désolé, la solution n'est pas correcte"}));
}

TEST_F(GamesGui, TheCubePuzzleFilledRight) {
  Start(5, true);
  ShowPage("Vorlas17_1");
  auto& game = Game<ProdCro::JeuPrCub>();
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j)
      for (int k = 0; k < 2; ++k) {
        const std::int64_t v = game.resu[i][j][k];
        // The place of the number in the bar, whose slots are 40 wide: the third entry has s = 2
        // and is picked up at depbarx + 100. For a number that occurs twice this finds its first
        // slot both times.
        const auto s = std::find(game.facteurs.begin(), game.facteurs.end(), v) - game.facteurs.begin();
        Drag({game.depbarx + 40 * s + 20, game.depbary + 20}, {game.absci[i][j][k], game.Ordo[i][j][k]});
      }
  EXPECT_EQ(game.data, game.resu);
  EXPECT_EQ(Dialogs([&] { window->Button("Rot")->click(); }),
            (std::vector<std::string>{"Félicitations, tout est correct"}));
  // One number taken off: wrong.
  Drag({game.absci[0][0][0], game.Ordo[0][0][0]}, {5, 5});
  // An incomplete cube gets the same verdict as a wrong one.
  EXPECT_EQ(Dialogs([&] { window->Button("Rot")->click(); }),
            (std::vector<std::string>{"Désolé, la solution n'est pas correcte"}));
}

TEST_F(GamesGui, TheFlowchartPuzzleFilledWrongThenRight) {
  Start(5, true);
  ShowPage("Vorlas8_1");
  auto& game = Game<ProdCro::JeuOrga>();
  // The letters wait in a row of slots 50 wide, and 25 more gives the middle of one: slot 2 is
  // entered at startgrille.x + 125.
  auto row = [&](int i) -> Point {
    return {static_cast<std::int64_t>(game.startgrille.x) + 50 * i + 25, static_cast<std::int64_t>(game.startgrille.y) + 25};
  };
  auto answer = [&](int k) -> Point {
    return {static_cast<std::int64_t>(game.cg[k].x) + 25, static_cast<std::int64_t>(game.cg[k].y) + 25};
  };
  // A and B crossed.
  Drag(row(0), answer(1));
  // Now A lies in answer 1 and B in answer 0; the other three go to their own places, so the
  // exchange is the only mistake.
  Drag(row(1), answer(0));
  for (int k = 2; k < 5; ++k) Drag(row(k), answer(k));
  EXPECT_EQ(Dialogs([&] { window->Button("Rot")->click(); }),
            (std::vector<std::string>{"Désolé, la solution n'est pas correcte"}));
  // Put right through the row.
  Drag(answer(0), {5, 5});
  // B has just been dropped outside and is back in the row, which leaves answer 0 free for A. That
  // in turn frees answer 1 for B, taken again from its slot in the row. Another order would drop a
  // letter on an occupied place.
  Drag(answer(1), answer(0));
  Drag(row(1), answer(1));
  EXPECT_EQ(game.enig, (std::array<std::string, 5>{"A", "B", "C", "D", "E"}));
  EXPECT_EQ(Dialogs([&] { window->Button("Rot")->click(); }),
            (std::vector<std::string>{"Félicitations, tout est correct"}));
}

TEST_F(GamesGui, ADivisorGameWithAFixedSeedPlayedToTheEnd) {
  // The seed makes 12 the target; the pictures record their messages.
  Start(SeedDrawingFirst(12), false);
  // The game draws its target when the page is shown. The seed works only if that is the first
  // number drawn, which the assertion on Cible confirms before any move is made.
  ShowPage("Vorlas4_3");
  auto& game = Game<ProdCro::JeuInterdit>();
  ASSERT_EQ(game.Cible, 12);
  const ProdCro::Treillis& t = *game.T;
  // Powers of 2 go up the lattice and the factor 3 goes one step to the right: 12 = 2 * 2 * 3
  // gives i = 2, j = 1, the node at (x0 + w, y0 - 2w). Meant for the divisors of 12 alone; 0 would
  // never leave the loop.
  auto node = [&](std::int64_t d) -> Point {
    std::int64_t i = 0, j = 0;
    for (; d % 2 == 0; d /= 2) ++i;
    if (d == 3) j = 1;
    return {static_cast<std::int64_t>(ProdCro::x0) + j * t.w, static_cast<std::int64_t>(ProdCro::y0) - i * t.w};
  };
  // The picture keeps a record of each thing drawn, so the last text is the message now showing. A
  // record begins with Text and a quote, six characters, and the message runs to the next quote.
  // The cast needs the recording pictures, hence the false given to Start.
  auto message = [&] {
    std::string last;
    for (const std::string& r : dynamic_cast<const Raster&>(game.G1->Graphics()).Records())
      if (r.rfind("Text \"", 0) == 0) last = r.substr(6, r.find('"', 6) - 6);
    return last;
  };
  // The lists expected below hold the numbers taken that divide no other number taken: after 1, 2,
  // 3 and 6 only 6 is left, and 4 then joins it because it does not divide 6.
  auto chosen = [&] { return game.Current()->Div; };
  EXPECT_EQ(message(), "A vous de jouer");
  const QImage start = Screen();
  // The pupil 1, the computer 2; a press on 2 is ignored; the pupil 3, the
  // computer 6; the pupil 4 leaves only 12.
  Click(node(1));
  EXPECT_EQ(chosen(), (std::vector<std::int64_t>{2}));
  EXPECT_EQ(message(), "A vous de jouer");
  EXPECT_GT(Differing(start, Screen(), QRect(static_cast<int>(node(1).first) - 15,
                                            static_cast<int>(node(1).second) - 15, 30, 30)),
            100)
      << "the pupil's node turns red on the canvas";
  // 2 already belongs to the computer, so the press changes nothing and brings no answering move.
  Click(node(2));
  EXPECT_EQ(chosen(), (std::vector<std::int64_t>{2}));
  Click(node(3));
  EXPECT_EQ(chosen(), (std::vector<std::int64_t>{6}));
  Click(node(4));
  EXPECT_EQ(chosen(), (std::vector<std::int64_t>{4, 6}));
  EXPECT_EQ(message(), "Vous avez gagné");
  // Recommencer: the same target; 4 first loses to 6.
  window->Button("Ret")->click();
  EXPECT_EQ(game.Actuel, game.Etats.front().get());
  EXPECT_EQ(message(), "A vous de jouer");
  Click(node(4));
  // With 4 and 6 taken, the numbers 1, 2 and 3 are barred as their divisors. Only 12 remains for
  // the pupil, who therefore loses.
  EXPECT_EQ(chosen(), (std::vector<std::int64_t>{4, 6}));
  EXPECT_EQ(message(), "Ordi a gagné !!");
  // Over: the board stays.
  Click(node(1));
  EXPECT_EQ(chosen(), (std::vector<std::int64_t>{4, 6}));
  // Niveau: the list gives a game of size 3.
  window->Button("Fig")->click();
  ASSERT_TRUE(window->List2()->isVisible());
  // The signal is emitted directly, without a mouse click. Row 1 is the second row, captioned 2,
  // and stands for size 3: on this page the size is one more than the caption.
  emit window->List2()->itemClicked(window->List2()->item(1));
  EXPECT_EQ(Globals::Tai, 3);
  // Only the address of the earlier game is used here; it is no longer the current one and its
  // fields must not be read.
  EXPECT_NE(&Game<ProdCro::JeuInterdit>(), &game);
}

TEST_F(GamesGui, TheLatticeGamesButtons) {
  Start(5, true);
  ShowPage("Vorlas4_1");
  auto* game = &Game<ProdCro::JeuCompTre>();
  // Both pointers are read again after Recommencer, so that button has to keep the game and its
  // lattice and only reset them. Nouveau Jeu is the one that replaces the game.
  ProdCro::Treillis* t = game->T.get();
  // Noeud uncovers one divisor at a time, on the canvas too.
  const QImage blank = Screen();
  window->Button("Fig")->click();
  // A blank lattice already counts 1, as the check after Recommencer shows, so the first uncovered
  // divisor makes it 2.
  EXPECT_EQ(t->nbusy, 2);
  EXPECT_GT(Differing(blank, Screen(), blank.rect()), 50);
  // A press on x counts without showing it; Noeud still uncovers every
  // other divisor, then does nothing.
  Click({static_cast<std::int64_t>(ProdCro::x0) + t->tdim[1] * t->w,
         static_cast<std::int64_t>(ProdCro::y0) - t->tdim[0] * t->w});
  // More clicks than there are divisors, so that the last ones meet a lattice with nothing left to
  // uncover.
  for (std::int64_t n = 0; n < t->ndiv + 5; ++n) window->Button("Fig")->click();
  // The sum of the indices reaches its maximum only at the far corner, which is x itself. With
  // tdim 2 and 1, the node (2, 1) gives 3 < 3, false, and must stay covered; the other nodes must
  // be uncovered.
  for (std::int64_t i = 0; i <= t->tdim[0]; ++i)
    for (std::int64_t j = 0; j <= t->tdim[1]; ++j) EXPECT_EQ(t->Busy(i, j, 0), i + j < t->tdim[0] + t->tdim[1]);
  const QImage all = Screen();
  window->Button("Fig")->click();
  EXPECT_EQ(Differing(all, Screen(), all.rect()), 0);
  // The answer typed and Return: the congratulation, the lattice filled.
  QEvent enterField(QEvent::Enter);
  // The pointer entering the field clears the prompt; without this the digits would be typed next
  // to "x = ?".
  QApplication::sendEvent(window->AnswerField(), &enterField);
  EXPECT_EQ(window->AnswerField()->text(), "") << "the prompt goes";
  for (const QChar digit : QString::number(game->cible->Val)) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_0 + (digit.unicode() - '0'), Qt::NoModifier, QString(digit));
    QApplication::sendEvent(window->AnswerField(), &key);
  }
  // Return is pressed inside Dialogs because the verdict opens a modal box, which would otherwise
  // hold the test there.
  const auto verdicts = Dialogs([&] {
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(window->AnswerField(), &enter);
  });
  EXPECT_EQ(verdicts, (std::vector<std::string>{"Félicitations, tout est correct"}));
  EXPECT_TRUE(t->rempli);
  // Recommencer: the same number on a blank lattice, "x = ?" again.
  const std::int64_t x = game->cible->Val;
  window->Button("Ret")->click();
  EXPECT_FALSE(t->rempli);
  EXPECT_EQ(t->nbusy, 1);
  EXPECT_EQ(game->cible->Val, x);
  EXPECT_EQ(window->AnswerField()->text(), "x = ?");
  // The canvas must match the first picture to the pixel, so nothing of the filled lattice or of
  // the congratulation may remain.
  EXPECT_EQ(Differing(blank, Screen(), blank.rect()), 0) << "the blank lattice of the start";
  // Nouveau Jeu: another game.
  window->Button("Glis")->click();
  EXPECT_NE(&Game<ProdCro::JeuCompTre>(), game);
}

// Each game list, opened by its button, stands on the canvas clear of the
// page text and shows every choice whole in its own font; a click on the
// last row starts that game and closes the list.
TEST_F(GamesGui, EachGameListShowsEveryChoiceWhole) {
  // lastChosen looks at the global setting that a click on the last row must have changed, since
  // the caption of a row is not the value stored.
  struct Case {
    const char* page;
    const char* button;
    bool sizeList;  // Listbox1, else Listbox2
    std::vector<QString> rows;
    std::function<bool()> lastChosen;
  };
  // The caption 3x4 stands for 4, and on Vorlas4_3 the caption 3 stands for 4 as well. The
  // successive sizes expected, 4, 3, 6 and 4, differ from one to the next, so a value left by the
  // case before does not pass for a choice.
  const std::vector<Case> cases = {
      {"Vorlas3_2", "Modif", true, {"3x3", "3x4"}, [] { return Globals::Tai == 4; }},
      {"Vorlas4_2", "Modif", true, {"2", "3"}, [] { return Globals::Tai == 3; }},
      {"Vorlas17_2", "Modif", true, {"3", "6"}, [] { return Globals::Tai == 6; }},
      {"Vorlas17_2", "Fig", false, {"1", "2"}, [] { return Globals::Niv == 2; }},
      {"Vorlas4_3", "Fig", false, {"1", "2", "3"}, [] { return Globals::Tai == 4; }},
  };
  Start(3, true);
  QWidget* canvas = window->CanvasWidget();
  for (const Case& c : cases) {
    ShowPage(c.page);
    QListWidget* list = c.sizeList ? window->List1() : window->List2();
    EXPECT_FALSE(list->isVisible()) << c.page;
    window->Button(c.button)->click();
    QApplication::processEvents();
    ASSERT_TRUE(list->isVisible()) << c.page << " " << c.button;
    EXPECT_EQ(list->parentWidget(), canvas);
    EXPECT_TRUE(QRect(QPoint(0, 0), canvas->size()).contains(list->geometry())) << c.page;
    // The list's geometry is relative to the canvas, its parent, so its corner is mapped to the
    // window before the overlap with the page text is tested.
    const QRect onWindow(list->mapTo(window.get(), QPoint(0, 0)), list->size());
    EXPECT_FALSE(onWindow.intersects(window->Html1()->geometry())) << c.page << ": over the page text";
    EXPECT_TRUE(list->font().bold());
    EXPECT_EQ(list->font().pointSizeF(), 20);
    ASSERT_EQ(list->count(), static_cast<int>(c.rows.size())) << c.page;
    const QFontMetrics metrics(list->font());
    for (int i = 0; i < list->count(); ++i) {
      QListWidgetItem* item = list->item(i);
      EXPECT_EQ(item->text(), c.rows[static_cast<std::size_t>(i)]);
      const QRect r = list->visualItemRect(item);
      // The whole row must lie inside the viewport, so no choice has to be scrolled to.
      EXPECT_TRUE(list->viewport()->rect().contains(r)) << c.page << " row " << i << " is cut";
      EXPECT_GE(r.width(), metrics.horizontalAdvance(item->text())) << c.page << " row " << i << " is elided";
      EXPECT_GE(r.height(), metrics.height()) << c.page << " row " << i;
    }
    // Worked out while the list is still open, in the viewport's coordinates; the events below go
    // to the viewport, which is where an item view receives the mouse.
    const QPoint last = list->visualItemRect(list->item(list->count() - 1)).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(type, QPointF(last), list->viewport()->mapToGlobal(QPointF(last)), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(list->viewport(), &e);
    }
    QApplication::processEvents();
    EXPECT_TRUE(c.lastChosen()) << c.page << ": the last row's game";
    EXPECT_FALSE(list->isVisible()) << c.page;
  }
}

TEST_F(GamesGui, TheCubePuzzlesSizeAndLevelLists) {
  Start(5, true);
  ShowPage("Vorlas17_2");
  // The game is fetched anew after each choice, since a choice of level or size puts another game
  // in its place.
  EXPECT_EQ(Game<ProdCro::JeuPrCub>().facteurs.front(), 2) << "level 0";
  window->Button("Fig")->click();
  ASSERT_TRUE(window->List2()->isVisible());
  ASSERT_EQ(window->List2()->count(), 2);
  emit window->List2()->itemClicked(window->List2()->item(0));
  EXPECT_EQ(Game<ProdCro::JeuPrCub>().facteurs.back(), 8) << "level 1";
  EXPECT_FALSE(window->List2()->isVisible());
  window->Button("Modif")->click();
  ASSERT_TRUE(window->List1()->isVisible());
  const QImage three = Screen();
  emit window->List1()->itemClicked(window->List1()->item(1));
  EXPECT_EQ(Globals::Tai, 6);
  EXPECT_FALSE(window->List1()->isVisible());
  auto* cube = &Game<ProdCro::JeuPrCub>();
  EXPECT_GT(Differing(three, Screen(), three.rect()), 100) << "a new cube, its six products";
  // Nouveau Jeu and Recommencer.
  window->Button("Glis")->click();
  EXPECT_NE(&Game<ProdCro::JeuPrCub>(), cube);
  cube = &Game<ProdCro::JeuPrCub>();
  Drag({cube->depbarx + 20, cube->depbary + 20}, {cube->absci[0][0][0], cube->Ordo[0][0][0]});
  // Stops the test if the drag placed nothing: the check after Recommencer would then pass on a
  // cell that had been empty all along.
  ASSERT_NE(cube->data[0][0][0], -1);
  window->Button("Ret")->click();
  EXPECT_EQ(cube->data[0][0][0], -1);
  // The working list of numbers is equal to the starting one again, so the number placed in the
  // cube is back in the bar.
  EXPECT_EQ(cube->nombres, cube->facteurs);
}

}  // namespace
