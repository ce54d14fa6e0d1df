// The divisor game on its largest target, 1440 = 2^5 * 3^2 * 5 (2,520
// positions): building every position when the game is made, and the
// computer's reply, both its choice alone and the whole release of the
// pupil's move that holds it (the pupil's node coloured, the choice, the
// lattice drawn again, the picture put on the canvas).  The reply is timed
// the first time, when the Grundy numbers are still to be computed, and
// later, when they are kept.  The pictures are the window system's, as in
// the program.
#include <benchmark/benchmark.h>

#include "QtApp.h"

#include <memory>
#include <stdexcept>

#include "activities/JeuInterdit.h"
#include "activities/ProdCro.h"
#include "app/Application.h"
#include "platform/Random.h"
#include "qt/QtPlatform.h"
#include "render/CustomCanvas1.h"
#include "support/TestWorld.h"

namespace {

// A seed whose first target drawn is v.
int SeedDrawingFirst(std::int64_t v) {
  for (int seed = 1;; ++seed) {
    Random r;
    r.Seed(seed);
    if (r.InRange(4, 1500) == v) return seed;
  }
}

struct World {
  World() {
    GuiApp();
    testworld::ResetWorld();
    Platform::Install(std::make_unique<QtPlatform>());
    CustomCanvas1& c = testworld::InstallCanvas(800, 600);
    c.BackgroundPicture = Platform::Current().NewPicture(800, 600);
    App->r->Seed(SeedDrawingFirst(1440));
    App->CurrentJeu = std::make_unique<ProdCro::JeuInterdit>(4);
    App->drapjeu = true;
    game = static_cast<ProdCro::JeuInterdit*>(App->CurrentJeu.get());
    if (game->Cible != 1440) throw std::logic_error("the target is not 1440");
    game->Jouer();
  }
  ~World() {
    App->CurrentJeu.reset();
    testworld::ClearWorld();
  }
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  void ForgetNumbers() {
    for (auto& p : game->Etats) p->Grun = -2;
  }
  ProdCro::JeuInterdit* game = nullptr;
};

void BM_DivisorGamePositions1440(benchmark::State& state) {
  World w;
  for (auto _ : state) w.game->CreerEtats();
  state.counters["positions"] = static_cast<double>(w.game->Etats.size());
}
BENCHMARK(BM_DivisorGamePositions1440)->Unit(benchmark::kMillisecond);

// The computer's choice after the pupil took 1.
void BM_ComputerChoice1440(benchmark::State& state) {
  World w;
  const bool first = state.range(0) == 1;
  auto* after = w.game->Current()->Update(1);
  for (auto _ : state) {
    if (first) {
      state.PauseTiming();
      w.ForgetNumbers();
      state.ResumeTiming();
    }
    w.game->Actuel = after;
    w.game->JeuGrundy::OrdiJoue();
    benchmark::DoNotOptimize(w.game->Suivant);
  }
  state.SetLabel(first ? "numbers to compute" : "numbers kept");
}
BENCHMARK(BM_ComputerChoice1440)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The pupil's press and release on 1, the computer's reply inside it.
void BM_PupilReleaseWithReply1440(benchmark::State& state) {
  World w;
  const bool first = state.range(0) == 1;
  const auto x = static_cast<std::int64_t>(ProdCro::x0), y = static_cast<std::int64_t>(ProdCro::y0);
  for (auto _ : state) {
    state.PauseTiming();
    w.game->Jouer();
    if (first) w.ForgetNumbers();
    state.ResumeTiming();
    w.game->MouseDown(x, y);
    w.game->MouseUp(x, y);
  }
  if (w.game->Actuel == w.game->Etats.front().get() || w.game->Jo != 0) state.SkipWithError("the moves were not played");
  state.SetLabel(first ? "numbers to compute" : "numbers kept");
}
BENCHMARK(BM_PupilReleaseWithReply1440)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
