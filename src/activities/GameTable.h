#pragma once
// The games the window and the activity loader can make, by class name.
namespace ProdCro {

// Fills the main window's table of game makers (AppWindow::GameMakers):
// "JeuPrCro", "JeuCompTre", "JeuInterdit", "JeuPrCub" and "JeuOrga".  A
// maker given a size its game cannot take makes nothing.
void RegisterGames();

}  // namespace ProdCro
