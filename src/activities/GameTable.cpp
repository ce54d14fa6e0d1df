/*
 * Fills the shared maker table that turns a class name and a size into a game. Each entry either
 * builds the game or returns null, so the caller must test the result; registering again only
 * replaces the entries.
 */
#include "activities/GameTable.h"

#include <memory>

#include "activities/JeuCompTre.h"
#include "activities/JeuInterdit.h"
#include "activities/JeuOrga.h"
#include "activities/JeuPrCro.h"
#include "activities/JeuPrCub.h"
#include "app/AppWindow.h"

namespace ProdCro {

void RegisterGames() {
  auto& table = AppWindow::GameMakers();
  table["JeuPrCro"] = [](std::int64_t size) -> std::unique_ptr<Jeu> {
    if (size != 3 && size != 4) return nullptr;
    return std::make_unique<JeuPrCro>(size);
  };
  // The constructor throws for the sizes refused here, so this check turns an exception into a
  // null result. Change both together.
  table["JeuCompTre"] = [](std::int64_t size) -> std::unique_ptr<Jeu> {
    if (size != 2 && size != 3) return nullptr;
    return std::make_unique<JeuCompTre>(size);
  };
  table["JeuInterdit"] = [](std::int64_t size) -> std::unique_ptr<Jeu> {
    if (size < 2 || size > 4) return nullptr;
    return std::make_unique<JeuInterdit>(size);
  };
  table["JeuPrCub"] = [](std::int64_t size) -> std::unique_ptr<Jeu> { return std::make_unique<JeuPrCub>(size); };
  table["JeuOrga"] = [](std::int64_t) -> std::unique_ptr<Jeu> { return std::make_unique<JeuOrga>(); };
}

}  // namespace ProdCro
