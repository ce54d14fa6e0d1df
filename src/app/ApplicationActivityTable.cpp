#include "app/Application.h"

#include "activities/Jeu.h"
#include "app/AppWindow.h"
#include "app/CaseFold.h"
#include "app/Globals.h"
#include "render/CustomCanvas1.h"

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
    if (maker == makers.end() || !maker->second) return;
    CurrentJeu = maker->second(row.size);
    if (!CurrentJeu) return;
    CurrentJeu->Jouer();
    if (Globals::can) Globals::can->Invalidate(false);
    return;
  }
}
