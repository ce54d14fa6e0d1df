/*
 * Turns an activity name and item position into what is on screen: a game, a figure file, a
 * picture, a built graph page or an HTML page. ChargerPGD fills Globals::PGD and must run before
 * the methods that look up a file code there, since an unfilled table gives an empty code and so a
 * wrong file name. The loading methods share drapjeu, drapfkw and drappicture: a game, figure or
 * picture turns its own flag on and the other two off, while graph and HTML pages clear all three.
 */
#include "app/Application.h"

#include "activities/CustomHTML.h"
#include "activities/Data.h"
#include "activities/Jeu.h"
#include "app/AppWindow.h"
#include "app/CaseFold.h"
#include "app/Configuration.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "platform/StringShape.h"
#include "render/CustomCanvas1.h"

namespace {

// The code of the item's file; the empty text outside the table.
std::string Code(std::int64_t n, std::int64_t k) {
  // The signed indexes are checked before the casts, because a negative value would turn into a
  // huge unsigned index. With the filled table, Code(5, 3) gives "7", while Code(3, 1) gives the
  // empty text of a blank cell.
  if (n < 0 || k < 0 || n >= static_cast<std::int64_t>(Globals::PGD.size())) return std::string();
  const auto& row = Globals::PGD[static_cast<std::size_t>(n)];
  return k < static_cast<std::int64_t>(row.size()) ? row[static_cast<std::size_t>(k)] : std::string();
}

}  // namespace

bool Application::fullpage(const std::string& name) {
  // The last character takes in names such as "Vorlas5_0" and also "Vorlas10". The empty check
  // must come first, since back() on an empty string is undefined.
  const bool endsIn0 = !name.empty() && name.back() == '0';
  return EqualsNoCase(name, "TDM") || EqualsNoCase(name, "PageTitre") || endsIn0 || EqualsNoCase(name, "Vorlas0_4") ||
         EqualsNoCase(name, "Vorlas14_1");
}

FolderItem Application::ActivityFolder(const std::string& activity) const {
  if (activity.empty()) return resfolder;
  return resfolder.IsNull() ? FolderItem() : resfolder.Child(activity);
}

void Application::ChargerPGD() {
  Globals::PGD.assign(19, std::vector<std::string>(9));
  // An activity's name, then the file codes of its items 1, 2, ...  The
  // number games (3, 4, 8, 17) and the full page of activity 14 have none.
  static const std::vector<std::vector<const char*>> rows = {
      {"Vorlas0", "1", "2", "3"},
      {"Vorlas1", "2", "3", "3"},
      {"Vorlas2", "2", "3", "4", "6"},
      {},
      {},
      {"Vorlas5", "3", "4", "7", "8", "9"},
      {"Vorlas6", "2", "3"},
      {"Vorlas7", "2", "5"},
      {},
      {"Vorlas9", "1", "2", "3"},
      {"Vorlas10", "1"},
      {"Vorlas11", "1", "2", "3", "4", "5", "6"},
      {"Vorlas12", "2", "2"},
      {"Vorlas13", "1", "2", "3", "6", "7"},
      {},
      {"Vorlas15", "2", "4", "5", "6", "8", "9", "10", "11"},
      {"Vorlas16", "2", "3", "5", "6"},
      {},
      {"Vorlas18", "2"},
  };
  // Column 0 holds the activity name, so item numbers index the row directly. The row for
  // "Vorlas15" fills all nine columns; a longer one needs a larger size in the assign above, as
  // these writes are unchecked.
  for (std::size_t n = 0; n < rows.size(); ++n)
    for (std::size_t i = 0; i < rows[n].size(); ++i) Globals::PGD[n][i] = rows[n][i];
}

void Application::ChargerJeu(const std::string& activity, const std::string& item) {
  drapjeu = true;
  drapfkw = false;
  drappicture = false;
  struct Row {
    const char* activity;
    const char* item;  // none: any item
    const char* game;
    std::int64_t size;
  };
  // The first matching row wins, so the "Vorlas4" row for item 3 must stay ahead of the one for
  // any item: item "3" starts JeuInterdit, item "2" goes on to JeuCompTre.
  static const Row rows[] = {
      {"Vorlas3", nullptr, "JeuPrCro", 3},     {"Vorlas4", "3", "JeuInterdit", 2},
      {"Vorlas4", nullptr, "JeuCompTre", 2},   {"Vorlas8", nullptr, "JeuOrga", 0},
      {"Vorlas17", nullptr, "JeuPrCub", 3},
  };
  for (const Row& row : rows) {
    if (!EqualsNoCase(activity, row.activity) || (row.item && item != row.item)) continue;
    if (EqualsNoCase(activity, "Vorlas17")) Globals::Niv = 0;
    const auto& makers = AppWindow::GameMakers();
    const auto maker = makers.find(row.game);
    // With no registered maker the method ends here, with the flags already changed and CurrentJeu
    // still holding what it held before.
    if (maker == makers.end() || !maker->second) return;
    CurrentJeu = maker->second(row.size);
    if (!CurrentJeu) return;
    CurrentJeu->Jouer();
    if (Globals::can) Globals::can->Invalidate(false);
    return;
  }
}

void Application::ChargerFkw(const std::string& activity, std::int64_t n, std::int64_t k) {
  const FolderItem folder = ActivityFolder(activity);
  drapfkw = true;
  drapjeu = false;
  drappicture = false;
  AppWindow* w = Globals::wnd;
  if (!w) return;
  w->NewContent();
  // For activity "Vorlas5", n = 5 and k = 3, the code is "7" and the name becomes "Vorlas5_7.fkw".
  const std::string name = activity + "_" + Code(n, k) + ".fkw";
  const FolderItem file = folder.IsNull() ? FolderItem() : folder.Child(name);
  if (file.IsNull()) {
    Platform::Current().MsgBox(Dictionnaires::Lookup("MsgUnfoundable") + " " + name);
    return;
  }
  w->OpenFile(AppWindow::PreferredActivityFile(file));
}

void Application::ChargerPicture(const std::string& activity, std::int64_t n, std::int64_t k) {
  StringShape caption;
  caption.Text("Figure " + std::to_string(n) + "_" + Code(n, k));
  caption.TextFont("Helvetica");
  caption.TextSize(20);
  caption.HorizontalAlignment(2);
  const FolderItem folder = ActivityFolder(activity);
  drapfkw = false;
  drapjeu = false;
  drappicture = true;
  if (Globals::wnd) Globals::wnd->CacherBoutons();
  Globals::CurrentContent = nullptr;
  CustomCanvas1* can = Globals::can;
  if (!can) return;
  if (!can->BackgroundPicture) can->InstallerBackground();
  can->EraseBackground();
  const std::string name = activity + "_" + Code(n, k) + ".png";
  const FolderItem file = folder.IsNull() ? FolderItem() : folder.Child(name);
  // Pic is emptied when the file is missing, so that a picture left from an earlier item is not
  // painted under this caption; the test below relies on it.
  if (file.Exists()) can->CreatePic(folder, name);
  else can->Pic.reset();
  if (!can->Pic) {
    // Nothing to show: the canvas stays empty, and the pupil is told why.
    Platform::Current().MsgBox(Dictionnaires::Lookup(file.Exists() ? "MsgNovalidFile" : "MsgUnfoundable") + " " +
                               name);
  } else if (can->BackgroundPicture) {
    can->PaintPicture(can->Pic.get());
    // The caption is drawn after the picture so that it stays on top, at mid-width and 95 percent
    // of the height: on an 800 by 600 canvas, at (400, 570).
    can->BackgroundPicture->Graphics().DrawObject(caption, 0.5 * can->Width, 0.95 * can->Height);
  }
  if (Globals::wnd) Globals::wnd->InvalidateCanvas();
}

void Application::ChargerData(const std::string& activity, std::int64_t n, std::int64_t k) {
  if (Globals::wnd) Globals::wnd->NewContent();
  const std::string key = activity + "_" + Code(n, k);
  drapjeu = false;
  drapfkw = false;
  drappicture = false;
  // A graph page is built, not read, so no document sets its language:
  // it takes the one the figure documents give, else its tools' help
  // lines show their dictionary keys to a pupil who arrives here first.
  if (Globals::Config) Globals::Config->SetLangue("Francais");
  // The codes in row 9 of the table yield "Vorlas9_1" to "Vorlas9_3"; a key that matches no branch
  // builds nothing.
  if (EqualsNoCase(key, "Vorlas9_1"))
    Data::Vorlas9_1();
  else if (EqualsNoCase(key, "Vorlas9_2"))
    Data::Vorlas9_2();
  else if (EqualsNoCase(key, "Vorlas9_3"))
    Data::Vorlas9_4();
}

void Application::ChargerPageTitre() {
  drapjeu = false;
  drapfkw = false;
  drappicture = false;
  const FolderItem title = resfolder.IsNull() ? FolderItem() : resfolder.Child("PageTitre.html");
  if (!title.Exists() || !Globals::wnd) return;
  Globals::wnd->RevoirConfig("PageTitre");
  Globals::wnd->HTML1View().LoadPage(title);
}

void Application::ChargerFullPageHTML(const std::string& page) {
  const FolderItem file = resfolder.IsNull() ? FolderItem() : resfolder.Child(page);
  if (Globals::can) Globals::can->EraseBackground();
  drapjeu = false;
  drapfkw = false;
  drappicture = false;
  AppWindow* w = Globals::wnd;
  if (!w) return;
  // The canvas is hidden even if the page is then refused; in that case only a Changed call
  // follows.
  w->MyCanvas1().Visible = false;
  // Only a page of the content folder is shown.
  if (CustomHTML::Showable(file))
    w->HTML1View().LoadPage(file);
  else
    w->Changed();
}
