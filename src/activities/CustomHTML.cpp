#include "activities/CustomHTML.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include "activities/Data.h"
#include "activities/Jeu.h"
#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/CaseFold.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "operations/Operation.h"
#include "platform/FolderItem.h"
#include "platform/NumberText.h"
#include "platform/Timer.h"
#include "render/CustomCanvas1.h"

namespace fs = std::filesystem;

namespace {

// The numeric value of a text truncated toward zero; a value beyond the
// integers stops at their bounds.
std::int64_t WholeValue(const std::string& text) {
  const double v = std::trunc(Val(text));
  if (std::isnan(v)) return 0;
  if (v >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
  if (v <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(v);
}

std::string Prefix(const std::string& title) {
  const std::size_t u = title.find('_');
  return u == std::string::npos ? std::string() : title.substr(0, u);
}

}  // namespace

CustomHTML::CustomHTML(AppWindow& window, WindowControl& control) : window_(window), control_(control) {}

void CustomHTML::Event_Open() {
  if (!App || App->draphtmlopen) return;
  App->draphtmlopen = true;
  // Laid out for the title page even when its file is missing, so that no
  // tool of a figure page stands over an empty pane.
  window_.RevoirConfig("PageTitre");
  const FolderItem title = App->resfolder.IsNull() ? FolderItem() : App->resfolder.Child("PageTitre.html");
  if (title.Exists()) LoadPage(title);
}

void CustomHTML::newDossier(const std::string& title, std::int64_t& activity, std::int64_t& item) {
  if (App && EqualsNoCase(title, App->Name)) {
    activity = 0;
    item = 1;
    return;
  }
  const std::size_t u = title.find('_');
  const std::string itemText = u == std::string::npos ? title : title.substr(u + 1);
  const std::string prefix = u == std::string::npos ? std::string() : title.substr(0, u);
  const std::size_t s = prefix.find_first_of("sS");
  const std::string number = s == std::string::npos ? prefix : prefix.substr(s + 1);
  activity = WholeValue(number);
  item = WholeValue(itemText);
}

void CustomHTML::Event_TitleChanged(const std::string& title) {
  if (!App || App->draphelp) return;
  // The title names a folder and a cell of the activity table: one outside
  // either is no page of the program's.
  std::int64_t n = 0, k = 0;
  newDossier(title, n, k);
  const std::string prefix = Prefix(title);
  const auto rows = static_cast<std::int64_t>(Globals::PGD.size());
  const auto cols = rows > 0 ? static_cast<std::int64_t>(Globals::PGD[0].size()) : 0;
  if (n < 0 || n >= rows || k < 0 || k >= cols) return;
  if (!prefix.empty() && App->ActivityFolder(prefix).IsNull()) return;

  // No tick may run on the shapes of a document about to be dropped.
  Globals::dret = nullptr;
  if (WindContent* doc = Globals::CurrentContent) {
    if (Operation* op = doc->CurrentOperation) op->EndOperation();
    doc->CurrentOperation = nullptr;
    if (doc->modified) {
      AppWindow::OfferToSave(*doc);
      Globals::CurrentContent = nullptr;
    }
  }
  Data::Clear();
  App->FileName = title;
  window_.RevoirConfig(title);
  if (Application::fullpage(title)) {
    window_.refreshtitle();
    return;
  }
  window_.MyCanvas1().Visible = true;
  const std::int64_t kind = AppWindow::LayoutKind(title);
  const std::string last = title.empty() ? std::string() : title.substr(title.size() - 1);
  App->CurrentJeu.reset();
  window_.FixerBoutons(kind, last);
  switch (kind) {
    case 0:
      App->ChargerJeu(prefix, last);
      break;
    case 1:
      App->ChargerFkw(prefix, n, k);
      // The opening leaves its operation current.
      if (Globals::CurrentContent) Globals::CurrentContent->CurrentOperation = nullptr;
      if (Globals::can) Globals::can->Invalidate(true);
      break;
    case 2:
      App->ChargerPicture(prefix, n, k);
      break;
    case 3:
      App->ChargerData(prefix, n, k);
      if (Globals::can) Globals::can->Invalidate(true);
      break;
    default:
      break;
  }
  window_.refreshtitle();
}

void CustomHTML::Fermer() {
  control_.Visible = false;
  control_.Page.clear();
  window_.Changed();
}

void CustomHTML::Resize() {
  const int screen = AppWindow::ScreenWidth;
  control_.Width = App && Application::fullpage(App->FileName) ? screen : screen / 2;
  control_.Height = window_.Height;
  control_.Top = 0;
  control_.Left = 0;
  control_.Visible = true;
}

void CustomHTML::LoadPage(const FolderItem& file) {
  control_.Page = file.Path();
  window_.Changed();
}

bool CustomHTML::Follow(const std::string& path) {
  const FolderItem file{fs::path(path)};
  if (!Showable(file)) return false;
  if (control_.Page == file.Path()) return true;
  // A changed figure is offered for saving before its page is left, so that
  // the pupil may still stay on it.
  WindContent* doc = Globals::CurrentContent;
  if (&control_ == &window_.HTML1() && App && !App->draphelp && doc && doc->modified &&
      !AppWindow::OfferToSave(*doc, true))
    return false;
  LoadPage(file);
  return true;
}

bool CustomHTML::Showable(const FolderItem& file) {
  if (!App || App->resfolder.IsNull() || file.IsNull()) return false;
  std::error_code ec;
  if (!fs::is_regular_file(file.FsPath(), ec)) return false;
  const std::string ext = FoldCase(file.FsPath().extension().string());
  if (ext != ".html" && ext != ".htm") return false;
  const fs::path root = fs::weakly_canonical(App->resfolder.FsPath(), ec);
  if (ec) return false;
  const fs::path page = fs::weakly_canonical(file.FsPath(), ec);
  if (ec) return false;
  const fs::path rel = page.lexically_relative(root);
  return !rel.empty() && *rel.begin() != ".." && !rel.is_absolute();
}
