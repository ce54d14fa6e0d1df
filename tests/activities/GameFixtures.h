#pragma once
// A world for the number games: the test world, a canvas of 800 x 600 with
// its off-screen picture, and the application's random numbers seeded.
// Show() makes a game the running one, as the activity loader does, so that
// the lattice's drawing and hit test find it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/Jeu.h"
#include "app/Application.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/Raster.h"
#include "render/CustomCanvas1.h"
#include "support/TestWorld.h"

class GameWorld : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    Canvas(800, 600);
    App->r->Seed(1);
  }
  void TearDown() override {
    App->CurrentJeu.reset();
    TestWorld::TearDown();
  }
  static CustomCanvas1& Canvas(int width, int height) {
    CustomCanvas1& c = testworld::InstallCanvas(width, height);
    c.BackgroundPicture = Platform::Current().NewPicture(width, height);
    return c;
  }
  template <class G>
  static G& Show(std::unique_ptr<G> game) {
    G& g = *game;
    App->CurrentJeu = std::move(game);
    App->drapjeu = true;
    return g;
  }
  // The drawing calls recorded on a game's picture.
  static const std::vector<std::string>& Records(const ProdCro::Jeu& game) {
    return dynamic_cast<const Raster&>(game.G1->Graphics()).Records();
  }
  static void ClearRecords(ProdCro::Jeu& game) { dynamic_cast<Raster&>(game.G1->Graphics()).ClearRecords(); }
  static bool Recorded(const ProdCro::Jeu& game, const std::string& line) {
    for (const std::string& r : Records(game))
      if (r == line) return true;
    return false;
  }
  // How many recorded lines begin with the text.
  static int CountStarting(const ProdCro::Jeu& game, const std::string& start) {
    int n = 0;
    for (const std::string& r : Records(game))
      if (r.rfind(start, 0) == 0) ++n;
    return n;
  }
  // The verdicts shown so far.
  static const std::vector<std::string>& Verdicts() { return Headless().Prompts(); }
};
