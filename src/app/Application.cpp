#include "app/Application.h"

#include <cstdlib>

#include "activities/GameTable.h"
#include "activities/Jeu.h"
#include "activities/ProdCro.h"
#include "app/AppWindow.h"
#include "app/Configuration.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/IPC.h"
#include "document/WindContent.h"
#include "macros/MacrosList.h"
#include "model/ObjectsList.h"
#include "operations/Operation.h"
#include "platform/NamedMutex.h"
#include "platform/NumberText.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/Timer.h"

Application::Application() : Tampon(std::make_unique<ObjectsList>()) {}

Application::~Application() = default;

void Application::Event_Open() {
  FileName = "PageTitre";
  Name = "AnimVorlas";
  r = std::make_unique<Random>();
  r->Seed(static_cast<double>(Platform::Current().TickCount()));
  // A fixed seed plays the same games again (tests, demonstrations).
  if (const char* seed = std::getenv("ANIMVORLAS_SEED"); seed && *seed) r->Seed(Val(seed));
  CheckSystem();
  InitFolders();
  // French from the start, so that no message shown before a document
  // sets the language is a bare key; a document of another language still
  // loads its own.
  Dictionnaires::Dico = std::make_unique<Dictionnaire>();
  Globals::Config = std::make_unique<Configuration>();
  Globals::Config->SetLangue("Francais");
  Globals::Config->ChargerConfig();
  Platform::Current().QuitOnLastWindowClosed(true);
  TheMacros = std::make_unique<MacrosList>();
  ChargerPGD();
  ProdCro::RegisterGames();
  Globals::Tai = ProdCro::Taille;
  Globals::Niv = ProdCro::Niveau;
}

void Application::Event_OpenDocument(const FolderItem& item) { AppWindow::Get().ShowFigure(item); }

bool Application::Event_UnhandledException(const std::exception& e) {
  (void)e;
  return false;
}

void Application::abortread() {
  Platform::Current().MsgBox(Dictionnaires::Lookup("MsgNovalidFile") + Dictionnaires::Lookup("Noread"));
  if (Globals::CurrentContent) Globals::CurrentContent->CurrentOperation = nullptr;
  readaborted = true;
  Platform::Current().Quit(0);
}

std::string Application::StageCodeToString() const {
  switch (StageCode) {
    case 0: return "Dev";
    case 1: return "Alpha";
    case 2: return "Beta";
    default: return "";
  }
}

std::string Application::FullVersion() const {
  return LongVersion + " " + StageCodeToString() + (sizeof(void*) == 8 ? " (64 bits)" : " (32 bits)");
}

void Application::CheckProcess() {
  mut = std::make_unique<NamedMutex>("KW2");
  ipctransfert = !mut->TryEnter() && mut->HeldElsewhere();
  ipc = std::make_unique<IPC>();
}

void Application::HandOver(const std::string& text) {
  handovers_.push_back(text);
  if (!handoverTimer_) {
    handoverTimer_ = Platform::Current().NewTimer();
    handoverTimer_->Period(50);
    handoverTimer_->Action = [this] { TakeHandOvers(); };
  }
  handoverTimer_->Mode(Timer::ModeMultiple);
}

void Application::TakeHandOvers() {
  // A box's own event loop ticks this timer too: the message waits until
  // the box is closed, and is not acted on inside the handler that showed
  // it.
  while (!handovers_.empty() && !Platform::Current().ModalShown()) {
    const std::string text = std::move(handovers_.front());
    handovers_.pop_front();
    if (handovers_.empty()) handoverTimer_->Mode(Timer::ModeOff);
    IPC::Received(text);
  }
}
