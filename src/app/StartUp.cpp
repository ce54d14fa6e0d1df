/*
 * Puts the module state and dictionary back to their start values, then registers file types and
 * operation makers before creating App.
 */
#include "app/StartUp.h"

#include <memory>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Dictionnaires.h"
#include "app/FileKWTypes.h"
#include "app/Globals.h"

namespace StartUp {

void InitModule() {
  Globals::InitModule();
  Dictionnaires::Dico.reset();
}

void Early() {
  FileKWTypes::Initialize();
  AppWindow::FillOperationMakers();
  App = std::make_unique<Application>();
}

}  // namespace StartUp
