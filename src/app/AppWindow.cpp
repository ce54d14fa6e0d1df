#include "app/AppWindow.h"

#include "app/Application.h"

#include "app/Dictionnaires.h"
#include "app/FileKWTypes.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "operations/Operation.h"
#include "operations/Ouvrir.h"
#include "platform/Platform.h"
#include "platform/WindowHost.h"

namespace {
std::unique_ptr<AppWindow>& TheWindow() {
  static std::unique_ptr<AppWindow> window;
  return window;
}
}  // namespace

AppWindow& AppWindow::Get() {
  auto& w = TheWindow();
  if (!w) {
    w = std::make_unique<AppWindow>();
    w->Event_Open();
  }
  return *w;
}

void AppWindow::Drop() {
  auto& w = TheWindow();
  if (w && Globals::wnd == w.get()) Globals::wnd = nullptr;
  w.reset();
}

void AppWindow::Event_Open() { Globals::wnd = this; }

void AppWindow::OpenFile(const FolderItem& file) {
  if (FileKWTypes::TypeName(file) != "SAVE") {
    Platform::Current().MsgBox(Dictionnaires::Lookup("MsgNovalidFile"));
    return;
  }
  FkwFile = file.Name();
  if (!Globals::CurrentContent) return;
  // The last open stays the document's current operation.
  static auto* opened = new std::unique_ptr<Ouvrir>();
  auto op = std::make_unique<Ouvrir>(file);
  if (Globals::CurrentContent) Globals::CurrentContent->CurrentOperation = op.get();
  op.swap(*opened);
}

void AppWindow::Restore() {
  if (host_) host_->Restore();
}

void AppWindow::Switchcolors() {
  const Couleur white(255, 255, 255);
  BackgroundColor = BackgroundColor == white ? Couleur(0, 0, 0) : white;
}

void AppWindow::settrace(std::int64_t n) {
  if (Globals::Config) Globals::Config->Trace = n == 1;
}

bool AppWindow::mousedispo() const {
  if (Globals::dret) return false;
  const WindContent* doc = Globals::CurrentContent;
  return !doc || !doc->CurrentOperation || doc->CurrentOperation->Finished;
}

void AppWindow::refreshtitle() {
  std::string title = App ? App->FileName : std::string();
  const WindContent* doc = Globals::CurrentContent;
  std::string tool;
  if (drapanim)
    tool = Dictionnaires::Lookup("Animer");
  else if (doc && doc->CurrentOperation)
    tool = doc->CurrentOperation->GetName();
  if (!tool.empty()) title += " - " + tool;
  if (doc && doc->modified) title += " *";
  Title = title;
}
