/*
 * Provides the turn step and the computer's choice for games played on a graph of positions.
 */
#include "activities/JeuGrundy.h"

#include "app/AppWindow.h"
#include "app/Globals.h"

namespace ProdCro {

void JeuGrundy::Reset() {
  Col[0] = Color(0xFF0000u);
  Col[1] = Color(0xFFFF00u);
}

void JeuGrundy::Coupsuivant() {
  if (Jo == 1) {
    OrdiJoue();
    Valider();
  } else {
    montrerboutons();
  }
}

void JeuGrundy::OrdiJoue() {
  if (!Actuel) return;
  // Leaving the opponent on a position numbered 0 wins with correct play. From a 0 no such move
  // exists, hence the other choice.
  Suivant = Actuel->GetGrundy() == 0 ? Actuel->GetGrundyMax() : Actuel->GetGrundyNul();
}

void JeuGrundy::placerboutons() {
  AppWindow* w = Globals::wnd;
  if (!w) return;
  WindowControl& f = w->EditF();
  f.Top = w->Height - 60;
  f.Left = static_cast<int>(w->Width * 3.0 / 4.0 - 260);
  f.Width = 200;
  f.Height = 30;
  w->Changed();
}

}  // namespace ProdCro
