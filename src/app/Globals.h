#pragma once
// The program-wide module state, the named colours and the modifier keys.
// Everything runs on the event loop's one thread, so nothing is guarded.
// The geometric functions of the module live in the geometry folder.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Configuration.h"
#include "app/Cursors.h"
#include "platform/Platform.h"
#include "platform/Timer.h"
#include "render/Couleur.h"

class AppWindow;
class CustomCanvas1;
class WindContent;

namespace Globals {

inline AppWindow* wnd = nullptr;
inline CustomCanvas1* can = nullptr;
// Created and loaded by the application's open handler; never replaced.
inline std::unique_ptr<Configuration> Config;
inline WindContent* CurrentContent = nullptr;
// The running animation or drag-replay timer, while it runs.  It owns the
// timer: clearing it stops and releases the timer.  A timer that ends
// itself from its own tick moves it into a local first, so that it lives
// until the tick returns.
inline std::unique_ptr<Timer> dret;
// Code of the character of the next automatic label, less one.
inline std::int64_t Etiquette = 64;
inline std::int64_t SizeLabel = 18;

// The metrics of character code c in units of the font size: its advance
// width w, height h above the baseline and depth d below it, from the bold
// italic Times face (codes 32 to 255, Windows-1252 from 130 on).  A code
// without an entry, and what an entry does not give, leave w, h and d as
// they were.
void TMBI(std::int64_t c, double& w, double& h, double& d);
// The activity table.
inline std::vector<std::vector<std::string>> PGD;
inline std::int64_t Tai = 0;
inline std::int64_t Niv = 0;

// The module's start values: none for the window, canvas, configuration,
// document and timer; Etiquette 64, SizeLabel 18, an empty table, 0 for the
// games' size and level; neither cursor loaded.
inline void InitModule() {
  // The timer first: its end may still read the rest of the module state.
  dret.reset();
  wnd = nullptr;
  can = nullptr;
  Config.reset();
  CurrentContent = nullptr;
  Etiquette = 64;
  SizeLabel = 18;
  PGD.clear();
  Tai = 0;
  Niv = 0;
  Cursors::crossLoaded = false;
  Cursors::whitecrossLoaded = false;
}

// Each call makes a new colour.
inline Couleur black() { return Couleur(0, 0, 0); }
inline Couleur white() { return Couleur(255, 255, 255); }
inline Couleur BleuPale() { return Couleur(0, 255, 255); }  // pure cyan
inline Couleur magenta() { return Couleur(255, 0, 255); }
inline Couleur Green() { return Couleur(0, 255, 0); }
inline Couleur blue() { return Couleur(0, 0, 255); }
inline Couleur red() { return Couleur(255, 0, 0); }
// Fill of a shape seen from its front, and from its back.
inline Couleur poscolor() { return Couleur(33, 127, 199); }
inline Couleur negcolor() { return poscolor().comp(); }

// The modifier keys held now: 1 shift, 2 option, 4 control.
inline std::int64_t gGetSpecialKey() {
  Platform& p = Platform::Current();
  std::int64_t keys = 0;
  if (p.ShiftKey()) keys += 1;
  if (p.OptionKey()) keys += 2;
  if (p.ControlKey()) keys += 4;
  return keys;
}

}  // namespace Globals
