// The activity pane's page changes, through the window: how a title names an
// activity and an item, which titles are pages of the program, what each
// kind of page loads beside the pane (the figure document or the picture
// its cell of the activity table names), what the pupil is told when that
// file is missing or unreadable, and the offered save of a changed figure.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "activities/CustomHTML.h"
#include "activities/Jeu.h"
#include "activities/GameTable.h"
#include "activities/ProdCro.h"
#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "platform/Picture.h"
#include "render/CustomCanvas1.h"
#include "activities/WindowWorld.h"
#include "support/SavedText.h"

namespace fs = std::filesystem;

namespace {

using savedtext::FileText;

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

class ActivityPages : public WindowWorld {
protected:
  std::size_t Messages() const { return Headless().Messages().size(); }
  fs::path Shipped(const std::string& relative) const { return App->resfolder.FsPath() / relative; }
};

TEST_F(ActivityPages, ATitleNamesAnActivityAndAnItem) {
  struct Case {
    const char* title;
    std::int64_t activity, item;
  };
  const auto most = std::numeric_limits<std::int64_t>::max();
  for (const Case& c : {Case{"Vorlas5_3", 5, 3}, Case{"vorlas12_2", 12, 2}, Case{"VORLAS9_10", 9, 10},
                        Case{"Vorlas_1", 0, 1}, Case{"Vorlas3_2b", 3, 2}, Case{"Vorlas-2_1", -2, 1},
                        Case{"TDM", 0, 0}, Case{"Vorlas99999999999999999999_1", most, 1},
                        Case{"AnimVorlas", 0, 1}, Case{"animvorlas", 0, 1}}) {
    std::int64_t n = -7, k = -7;
    CustomHTML::newDossier(c.title, n, k);
    EXPECT_EQ(n, c.activity) << c.title;
    EXPECT_EQ(k, c.item) << c.title;
  }
}

TEST_F(ActivityPages, FullPagesAreTheContentsTheTitlePageAndTheActivityPages) {
  for (const char* page : {"TDM", "pagetitre", "Vorlas6_0", "Vorlas0_4", "VORLAS14_1", "Vorlas1_10"})
    EXPECT_TRUE(Application::fullpage(page)) << page;
  for (const char* page : {"Vorlas1_1", "Vorlas14_2", "Vorlas0_3", "TDMx", ""})
    EXPECT_FALSE(Application::fullpage(page)) << page;
}

TEST_F(ActivityPages, AFigurePageOpensTheDocumentItsCellNames) {
  struct Case {
    const char* title;
    const char* file;
  };
  for (const Case& c : {Case{"Vorlas1_2", "Vorlas1_3.fkw"}, Case{"Vorlas1_3", "Vorlas1_3.fkw"},
                        Case{"Vorlas12_1", "Vorlas12_2.fkw"}, Case{"Vorlas5_1", "Vorlas5_3.fkw"},
                        Case{"Vorlas15_8", "Vorlas15_11.fkw"}, Case{"Vorlas0_1", "Vorlas0_1.fkw"}}) {
    const auto before = Messages();
    Show(c.title);
    EXPECT_EQ(Messages(), before) << c.title;
    EXPECT_EQ(App->FileName, c.title);
    EXPECT_EQ(w->FkwFile, c.file) << c.title;
    EXPECT_TRUE(App->drapfkw) << c.title;
    EXPECT_FALSE(App->drappicture);
    EXPECT_FALSE(App->drapjeu);
    EXPECT_EQ(App->CurrentJeu, nullptr);
    ASSERT_NE(Globals::CurrentContent, nullptr) << c.title;
    EXPECT_GT(Globals::CurrentContent->TheObjects.count(), 1) << c.title;
    // The opening is over: no operation is left current.
    EXPECT_EQ(Globals::CurrentContent->CurrentOperation, nullptr) << c.title;
    EXPECT_TRUE(w->MyCanvas1().Visible);
    EXPECT_EQ(w->HTML1().Width, 640);
  }
}

TEST_F(ActivityPages, APicturePageShowsItsPictureWithoutADocument) {
  Show("Vorlas1_1");
  Show("Vorlas13_4");
  EXPECT_TRUE(App->drappicture);
  EXPECT_FALSE(App->drapfkw);
  EXPECT_EQ(Globals::CurrentContent, nullptr);
  CustomCanvas1& can = *Globals::can;
  ASSERT_NE(can.Pic, nullptr);
  EXPECT_EQ(can.Pic->Width(), 640);
  EXPECT_EQ(can.Pic->Height(), 770);
  ASSERT_NE(can.BackgroundPicture, nullptr);
  // Drawn over 90 % of the canvas, 20 pixels from its left edge.
  Graphics& g = can.BackgroundPicture->Graphics();
  const Color background = g.Pixel(5, 5);
  EXPECT_NE(g.Pixel(320, 385).value, background.value);
  EXPECT_NE(g.Pixel(25, 5).value, background.value);
  EXPECT_EQ(g.Pixel(10, 385).value, background.value);
  EXPECT_EQ(g.Pixel(320, 0.9 * 770 + 5).value, background.value);
  EXPECT_TRUE(Headless().Messages().empty());
}

TEST_F(ActivityPages, AMissingOrUnreadableFileIsNamedToThePupil) {
  // A content folder of this test: activity 13 with a picture that is no
  // picture and another one missing, activity 1 without its documents, no
  // folder for activity 5.
  const fs::path res = testworld::DocumentsFolder() / "content";
  fs::create_directories(res / "Vorlas13");
  fs::create_directories(res / "Vorlas1");
  std::ofstream(res / "Vorlas13" / "Vorlas13_6.png") << "not a picture";
  App->resfolder = FolderItem(res);
  struct Case {
    const char* title;
    const char* message;  // what is wrong, then the file's name
  };
  for (const Case& c : {Case{"Vorlas13_4", "Fichier non valide. Vorlas13_6.png"},
                        Case{"Vorlas13_5", "Fichier introuvable Vorlas13_7.png"},
                        Case{"Vorlas1_1", "Fichier introuvable Vorlas1_2.fkw"},
                        // No folder at all for activity 5.
                        Case{"Vorlas5_1", "Fichier introuvable Vorlas5_3.fkw"},
                        // Item 2 of activity 14 has no file in the table.
                        Case{"Vorlas14_2", "Fichier introuvable Vorlas14_.fkw"}}) {
    const auto before = Messages();
    Show(c.title);
    ASSERT_EQ(Messages(), before + 1) << c.title;
    EXPECT_EQ(Headless().Messages().back(), c.message) << c.title;
  }
  // An unshown picture leaves the canvas empty.
  Show("Vorlas13_4");
  EXPECT_EQ(Globals::can->Pic, nullptr);
  Graphics& g = Globals::can->BackgroundPicture->Graphics();
  EXPECT_EQ(g.Pixel(320, 385).value, g.Pixel(5, 5).value);
}

TEST_F(ActivityPages, TitlesOutsideTheTableChangeNothing) {
  Show("Vorlas1_1");
  WindContent* doc = Globals::CurrentContent;
  for (const char* title : {"Vorlas19_1", "Vorlas2_9", "Vorlas2_-1", "Vorlas-1_1", "x/Vorlas1_2", "Vorlas1/_2",
                            "Vorlas99999999999999999999_1"}) {
    Show(title);
    EXPECT_EQ(App->FileName, "Vorlas1_1") << title;
    EXPECT_EQ(Globals::CurrentContent, doc) << title;
    EXPECT_EQ(w->Title, "Vorlas1_1") << title;
  }
}

TEST_F(ActivityPages, AFullPageKeepsTheGameAndAnotherPageEndsIt) {
  ProdCro::RegisterGames();
  Show("Vorlas3_1");
  ASSERT_NE(App->CurrentJeu, nullptr);
  ProdCro::Jeu* game = App->CurrentJeu.get();
  Show("TDM");
  EXPECT_EQ(App->CurrentJeu.get(), game);
  EXPECT_FALSE(w->MyCanvas1().Visible);
  EXPECT_EQ(w->HTML1().Width, 1281);
  EXPECT_EQ(w->Title, "TDM");
  Show("Vorlas1_1");
  EXPECT_EQ(App->CurrentJeu, nullptr);
  EXPECT_TRUE(w->MyCanvas1().Visible);
}

TEST_F(ActivityPages, AChangedFigureIsOfferedOnceAndSavedAsThePupilsCopy) {
  const fs::path shipped = Shipped("Vorlas1/Vorlas1_2.fkw");
  const fs::path copy = testworld::DocumentsFolder() / "Vorlas1" / "Vorlas1_2.fkw";
  const std::string original = FileText(shipped);

  // "Non": nothing is written, and no folder is left behind.
  Show("Vorlas1_1");
  Globals::CurrentContent->modified = true;
  Headless().ScriptAnswer(1);
  const auto asked = Headless().Prompts().size();
  Show("Vorlas1_2");
  EXPECT_EQ(Headless().Prompts().size(), asked + 1);
  EXPECT_FALSE(fs::exists(copy.parent_path()));

  // "Oui": the copy is written into the documents folder.
  Show("Vorlas1_1");
  Globals::CurrentContent->modified = true;
  Headless().ScriptAnswer(0);
  Show("Vorlas1_2");
  EXPECT_EQ(Headless().Prompts().size(), asked + 2);
  ASSERT_TRUE(fs::exists(copy));
  EXPECT_EQ(FileText(shipped), original);
  // Unchanged, the figure is not offered again.
  Show("Vorlas1_3");
  EXPECT_EQ(Headless().Prompts().size(), asked + 2);

  // Back on the page, the pupil's copy is what opens.
  Show("Vorlas1_1");
  ASSERT_NE(Globals::CurrentContent, nullptr);
  EXPECT_EQ(fs::weakly_canonical(Globals::CurrentContent->Currentfile.FsPath()), fs::weakly_canonical(copy));
  EXPECT_TRUE(EndsWith(w->FkwFile, "Vorlas1_2.fkw"));
}

// Left for a figure handed over from outside, a changed activity figure
// is saved as the pupil's copy too.
TEST_F(ActivityPages, AChangedFigureLeftForAHandedOverOneIsSavedAsThePupilsCopy) {
  const fs::path shipped = Shipped("Vorlas1/Vorlas1_2.fkw");
  const fs::path copy = testworld::DocumentsFolder() / "Vorlas1" / "Vorlas1_2.fkw";
  const std::string original = FileText(shipped);
  const fs::path handed = testworld::DocumentsFolder() / "Autre.fkw";
  fs::copy_file(Shipped("Vorlas1/Vorlas1_3.fkw"), handed);
  Show("Vorlas1_1");
  Globals::CurrentContent->modified = true;
  Headless().ScriptAnswer(0);
  ASSERT_TRUE(w->ShowFigure(FolderItem(handed)));
  EXPECT_TRUE(fs::exists(copy));
  EXPECT_EQ(FileText(shipped), original);
  EXPECT_EQ(w->FkwFile, "Autre.fkw");
}

TEST_F(ActivityPages, TheFullPageLoadersShowOnlyPagesOfTheContentFolder) {
  Show("Vorlas1_1");
  App->ChargerFullPageHTML("TDM.html");
  EXPECT_EQ(fs::path(w->HTML1().Page), Shipped("TDM.html"));
  EXPECT_FALSE(w->MyCanvas1().Visible);
  EXPECT_FALSE(App->drapfkw);
  for (const char* page : {"../README.md", "Manquante.html", "Vorlas1/Vorlas1_1.html", "activites.css"}) {
    App->ChargerFullPageHTML(page);
    EXPECT_EQ(fs::path(w->HTML1().Page), Shipped("TDM.html")) << page;
  }
  App->ChargerPageTitre();
  EXPECT_EQ(fs::path(w->HTML1().Page), Shipped("PageTitre.html"));
  EXPECT_EQ(w->HTML1().Width, 1281);
}

}  // namespace
