// Game pages through the window: a page's title starts its game, and the
// game panel's buttons and lists act on the real games.
#include <gtest/gtest.h>

#include "activities/GameFixtures.h"
#include "activities/GameTable.h"
#include "activities/JeuCompTre.h"
#include "activities/JeuInterdit.h"
#include "activities/JeuOrga.h"
#include "activities/JeuPrCro.h"
#include "activities/JeuPrCub.h"
#include "activities/ProdCro.h"
#include "app/AppWindow.h"
#include "app/Globals.h"

namespace {

// Shows a page by its title and checks which game the window starts, then works that game through
// the window's own handlers. ShowPage sends the title, the window leaves the game in
// App->CurrentJeu, and Game reads it back as the type expected. Size and level travel through
// Globals::Tai and Globals::Niv, which tests set before a page or read after a press. Results are
// read from the game's fields, its drawing records and the verdicts, so records are cleared where
// just the next press matters.
class GamePages : public GameWorld {
protected:
  void SetUp() override {
    GameWorld::SetUp();
    AppWindow::ScreenWidth = 1281;
    AppWindow::ScreenHeight = 800;
    w = &AppWindow::Get();
    ProdCro::RegisterGames();
  }
  void TearDown() override {
    // The table of makers is reached without a window and outlives a test. Emptying it here lets
    // SetUp fill it afresh, even after a test has erased an entry.
    AppWindow::GameMakers().clear();
    GameWorld::TearDown();
  }
  // The title goes first. The picture is added just where the canvas has none, so one that already
  // holds a drawing is kept.
  void ShowPage(const std::string& title) {
    w->HTML_TitleChanged(title);
    // The window's canvas, with a picture for the games to draw on.
    if (Globals::can && !Globals::can->BackgroundPicture)
      Globals::can->BackgroundPicture = Platform::Current().NewPicture(Globals::can->Width, Globals::can->Height);
  }
  // Null means either no game or a game of another type. The pointer belongs to App->CurrentJeu
  // and must not be followed once another game has taken its place.
  template <class G>
  G* Game() {
    return App->CurrentJeu ? dynamic_cast<G*>(App->CurrentJeu.get()) : nullptr;
  }
  AppWindow* w = nullptr;
};

TEST_F(GamePages, EachGamePageStartsItsGame) {
  struct Case {
    const char* title;
    const char* game;
  };
  for (const Case& c : {Case{"Vorlas3_1", "JeuPrCro"}, Case{"Vorlas3_3", "JeuPrCro"}, Case{"Vorlas4_1", "JeuCompTre"},
                        Case{"Vorlas4_2", "JeuCompTre"}, Case{"Vorlas4_3", "JeuInterdit"}, Case{"Vorlas8_1", "JeuOrga"},
                        Case{"Vorlas8_2", "JeuOrga"}, Case{"Vorlas17_1", "JeuPrCub"}, Case{"vorlas17_2", "JeuPrCub"}}) {
    // Both flags are raised in each round, so finding them false below shows that this page
    // lowered them.
    App->drapfkw = true;
    App->drappicture = true;
    // Set again for each title, since starting a game may change the level, as the cube puzzle
    // does further down.
    Globals::Niv = 2;
    ShowPage(c.title);
    ASSERT_NE(App->CurrentJeu, nullptr) << c.title;
    EXPECT_EQ(App->CurrentJeu->ClassName(), c.game) << c.title;
    EXPECT_TRUE(App->drapjeu);
    EXPECT_FALSE(App->drapfkw);
    EXPECT_FALSE(App->drappicture);
    EXPECT_NE(App->CurrentJeu->G1, nullptr) << c.title << ": started";
  }
  // The sizes the loader gives, and the cube puzzle's level 0.
  ShowPage("Vorlas3_2");
  EXPECT_EQ(Game<ProdCro::JeuPrCro>()->ncol, 3);
  ShowPage("Vorlas4_2");
  EXPECT_EQ(Game<ProdCro::JeuCompTre>()->nfac, 2);
  ShowPage("Vorlas4_3");
  EXPECT_EQ(Globals::Tai, 2);
  EXPECT_FALSE(w->EditF().Visible) << "the divisor game needs no answer";
  // Starting from 1 makes the 0 below the page's own doing.
  Globals::Niv = 1;
  ShowPage("Vorlas17_2");
  EXPECT_EQ(Globals::Niv, 0);
  EXPECT_EQ(Game<ProdCro::JeuPrCub>()->facteurs.front(), 2);
  // Other pages start none.
  ShowPage("Vorlas1_1");
  EXPECT_EQ(App->CurrentJeu, nullptr);
}

TEST_F(GamePages, AGamePageWithoutItsGameStartsNothing) {
  AppWindow::GameMakers().erase("JeuOrga");
  ShowPage("Vorlas8_1");
  EXPECT_EQ(App->CurrentJeu, nullptr);
  // The title still counts as a game page although no maker answers for it.
  EXPECT_TRUE(App->drapjeu);
}

TEST_F(GamePages, TheNodeButtonUncoversTheLatticeUntilNothingIsLeft) {
  ShowPage("Vorlas4_1");
  auto* game = Game<ProdCro::JeuCompTre>();
  ASSERT_NE(game, nullptr);
  ProdCro::Treillis& t = *game->T;
  const std::int64_t nodes = t.ndiv + 1;
  // A press on the target first: it counts, but shows nothing.
  const std::int64_t counted = t.nbusy;
  // The target sits tdim[1] steps to the right of the origin and tdim[0] steps up, and up means a
  // smaller y.
  game->MouseDown(static_cast<std::int64_t>(ProdCro::x0 + static_cast<double>(t.tdim[1] * t.w)),
                  static_cast<std::int64_t>(ProdCro::y0 - static_cast<double>(t.tdim[0] * t.w)));
  // From here nbusy runs one ahead of the nodes shown, so the button cannot rely on that count to
  // know when it is done.
  ASSERT_EQ(t.nbusy, counted + 1);
  // The node of 1 is shown from the start and x stays hidden, which leaves two nodes out. With
  // tdim 2 and 1 there are 3 * 2 = 6 nodes, so four presses.
  for (std::int64_t n = 0; n < nodes - 2; ++n) w->Fig_Action();
  for (std::int64_t i = 0; i <= t.tdim[0]; ++i)
    for (std::int64_t j = 0; j <= t.tdim[1]; ++j)
      if (i + j < t.tdim[0] + t.tdim[1]) {
        EXPECT_EQ(t.Busy(i, j, 0), 1) << i << "," << j;
      }
  // Every divisor but x shown: the button does nothing more.
  ClearRecords(*game);
  w->Fig_Action();
  EXPECT_TRUE(Records(*game).empty());
  EXPECT_EQ(t.Busy(t.tdim[0], t.tdim[1], 0), 0);
}

TEST_F(GamePages, RestartingTheLatticeGameKeepsItsNumber) {
  ShowPage("Vorlas4_1");
  auto* game = Game<ProdCro::JeuCompTre>();
  // Copied out, because the restart below works on this same game object.
  const std::int64_t x = game->cible->Val;
  w->EditF().Caption = std::to_string(x);
  // Return in the answer field hands the answer in.
  EXPECT_TRUE(w->EditF_KeyDown("\r"));
  EXPECT_EQ(Verdicts().back(), "Félicitations, tout est correct");
  ASSERT_TRUE(game->T->rempli);
  w->Ret_Action();
  EXPECT_EQ(Game<ProdCro::JeuCompTre>(), game);
  EXPECT_FALSE(game->T->rempli);
  EXPECT_EQ(game->cible->Val, x);
  EXPECT_EQ(w->EditF().Caption, "x = ?");
  // Back to the starting count, in which the node of 1 is included and x is not.
  EXPECT_EQ(game->T->nbusy, 1);
  // A new game at size 3.
  Globals::Tai = 3;
  w->Glis_Action();
  ASSERT_NE(Game<ProdCro::JeuCompTre>(), nullptr);
  EXPECT_EQ(Game<ProdCro::JeuCompTre>()->nfac, 3);
}

TEST_F(GamePages, TheDivisorGamesListsAndButtons) {
  ShowPage("Vorlas4_3");
  w->Fig_Action();
  EXPECT_TRUE(w->Listbox2().Visible);
  EXPECT_EQ(w->Listbox2().Rows, (std::vector<std::string>{"1", "2", "3"}));
  // Rows count from 0, so this picks "3". It gives three dimensions and Tai 4, one more than the
  // dimension.
  w->Listbox2_CellClick(2, 0, 0, 0);
  auto* game = Game<ProdCro::JeuInterdit>();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(Globals::Tai, 4);
  EXPECT_EQ(game->T->ndim, 3);
  EXPECT_FALSE(w->Listbox2().Visible);
  EXPECT_NE(game->G1, nullptr) << "started";
  // Recommencer on the same game, Nouveau Jeu for another one.
  game->Actuel = game->Etats.back().get();
  w->Ret_Action();
  EXPECT_EQ(game->Actuel, game->Etats.front().get());
  w->Glis_Action();
  EXPECT_NE(Game<ProdCro::JeuInterdit>(), game);
}

TEST_F(GamePages, PuzzlePagesChooseSizeAndLevel) {
  ShowPage("Vorlas3_2");
  w->Modif_Action();
  EXPECT_EQ(w->Listbox1().Rows, (std::vector<std::string>{"3x3", "3x4"}));
  // Row 1 is "3x4", hence the four columns.
  w->Listbox1_CellClick(1, 0, 0, 0);
  EXPECT_EQ(Game<ProdCro::JeuPrCro>()->ncol, 4);
  // Nothing has been placed since the size was chosen, so the check must refuse the puzzle.
  w->Rot_Action();
  EXPECT_EQ(Verdicts().back(), "Désolé, la solution n'est pas correcte");

  ShowPage("Vorlas17_2");
  w->Fig_Action();
  w->Listbox2_CellClick(0, 0, 0, 0);
  // The page itself opens at level 0, so row 0 of the list leads to level 1, where the factors end
  // at 8.
  EXPECT_EQ(Globals::Niv, 1);
  EXPECT_EQ(Game<ProdCro::JeuPrCub>()->facteurs.back(), 8);
  w->Modif_Action();
  w->Listbox1_CellClick(1, 0, 0, 0);
  EXPECT_EQ(Globals::Tai, 6);
  // Fetched after the choice of size, so that the count is taken from the game now current.
  auto* cube = Game<ProdCro::JeuPrCub>();
  EXPECT_EQ(CountStarting(*cube, "DrawString"), 8 + 6) << "six products shown";
  EXPECT_FALSE(w->Listbox1().Visible);

  ShowPage("Vorlas8_1");
  w->Rot_Action();
  EXPECT_EQ(Verdicts().back(), "Désolé, la solution n'est pas correcte");
}

}  // namespace
