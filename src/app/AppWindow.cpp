#include "app/AppWindow.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>

#include "activities/CustomHTML.h"
#include "activities/Data.h"
#include "activities/Jeu.h"
#include "activities/JeuCompTre.h"
#include "app/Application.h"
#include "app/CaseFold.h"
#include "app/Dictionnaires.h"
#include "app/FileKWTypes.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/Figure.h"
#include "model/LabList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "operations/ColorChange.h"
#include "operations/Glisser.h"
#include "operations/Modifier.h"
#include "operations/Operation.h"
#include "operations/OperationCodes.h"
#include "operations/Ouvrir.h"
#include "operations/Redimensionner.h"
#include "operations/Retourner.h"
#include "operations/Tourner.h"
#include "platform/AppFolders.h"
#include "platform/PlainFile.h"
#include "platform/Platform.h"
#include "platform/WindowHost.h"
#include "render/Etiq.h"
#include "shapes/Repere.h"

namespace {

std::unique_ptr<AppWindow>& TheWindow() {
  static std::unique_ptr<AppWindow> window;
  return window;
}

const std::string& PageName() {
  static const std::string none;
  return App ? App->FileName : none;
}

bool PageIs(std::initializer_list<const char*> names) {
  const std::string& page = PageName();
  for (const char* n : names)
    if (EqualsNoCase(page, n)) return true;
  return false;
}

// The code of a key's first character (UTF-8 decoded); 0 for no key.
std::uint32_t FirstCode(const std::string& key) {
  if (key.empty()) return 0;
  const auto c0 = static_cast<unsigned char>(key[0]);
  if (c0 < 0x80) return c0;
  int extra = c0 >= 0xF0 ? 3 : c0 >= 0xE0 ? 2 : c0 >= 0xC0 ? 1 : 0;
  std::uint32_t code = c0 & (0x3Fu >> extra);
  for (int i = 1; i <= extra && i < static_cast<int>(key.size()); ++i)
    code = (code << 6) | (static_cast<unsigned char>(key[static_cast<std::size_t>(i)]) & 0x3Fu);
  return code;
}

void Complement(Couleur& c) { c = c.comp(); }
void Complement(std::optional<Couleur>& c) {
  if (c) c = c->comp();
}
void ComplementLabels(LabList* labs) {
  if (!labs) return;
  for (std::int64_t i = 0; i < labs->count(); ++i)
    if (Etiq* e = labs->item(i)) e->SetColor(Couleur(e->FillColor()).comp().col);
}

const char* const kPlaceholder = "x = ?";

// The lattice-completion game shown, if that is the game.
ProdCro::JeuCompTre* LatticeGame() {
  return App ? dynamic_cast<ProdCro::JeuCompTre*>(App->CurrentJeu.get()) : nullptr;
}

// Runs save with its folder made for it when there was none; a folder made
// so is taken away again when nothing was saved in it.  An empty path makes
// nothing.
template <class F>
void SaveInFolder(const std::filesystem::path& folder, F save) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const bool made = !folder.empty() && !fs::exists(folder, ec) && fs::create_directories(folder, ec);
  save();
  if (made && fs::is_empty(folder, ec)) fs::remove(folder, ec);
}

}  // namespace

AppWindow::AppWindow() {
  MakeControls();
  html1View_ = std::make_unique<CustomHTML>(*this, HTML1());
  html2View_ = std::make_unique<CustomHTML>(*this, HTML2());
}

AppWindow::~AppWindow() {
  // A running animation may tick on the window's operations.
  Globals::dret.reset();
  if (Globals::can == &canvas_) Globals::can = nullptr;
  if (content_ && Globals::CurrentContent == content_.get()) Globals::CurrentContent = nullptr;
  operations_.clear();
  content_.reset();
}

std::map<std::int64_t, AppWindow::OperationMaker>& AppWindow::OperationMakers() {
  static std::map<std::int64_t, OperationMaker> table;
  return table;
}

void AppWindow::FillOperationMakers() {
  auto& table = OperationMakers();
  table[OperationCode::Modifier] = []() -> std::unique_ptr<Operation> { return Operation::Make<Modifier>(); };
  table[OperationCode::Glisser] = []() -> std::unique_ptr<Operation> { return Operation::Make<Glisser>(); };
  table[OperationCode::Tourner] = []() -> std::unique_ptr<Operation> { return Operation::Make<Tourner>(); };
  table[OperationCode::Redimensionner] = []() -> std::unique_ptr<Operation> {
    return Operation::Make<Redimensionner>();
  };
  table[OperationCode::Retourner] = []() -> std::unique_ptr<Operation> { return Operation::Make<Retourner>(); };
}

namespace {

std::unique_ptr<Operation> MakeColorChange(bool bord, const Couleur& c) {
  auto op = std::make_unique<ColorChange>();
  op->Constructor(bord, c);
  return op;
}

}  // namespace

AppWindow::ColourOperationMaker& AppWindow::ColorChangeMaker() {
  static ColourOperationMaker maker = MakeColorChange;
  return maker;
}

std::map<std::string, AppWindow::GameMaker>& AppWindow::GameMakers() {
  static std::map<std::string, GameMaker> table;
  return table;
}

AppWindow& AppWindow::Get() {
  auto& w = TheWindow();
  if (!w) {
    w = std::make_unique<AppWindow>();
    AppWindow& win = *w;
    win.Modif_Open();
    win.Rot_Open();
    win.Ret_Open();
    win.Zoo_Open();
    win.Glis_Open();
    win.Fig_Open();
    win.Anim_Open();
    win.EditF_Open();
    // The canvas's own open handler: it becomes the module's canvas.
    win.canvas_.Event_Open();
    win.HTML1_Open();
    win.Event_Open();
  }
  return *w;
}

void AppWindow::Drop() {
  auto& w = TheWindow();
  if (w && Globals::wnd == w.get()) Globals::wnd = nullptr;
  w.reset();
}

void AppWindow::DropAtExit() {
  if (auto& w = TheWindow(); w && w->content_) {
    // Nothing runs on the document from here: its animation stops and it
    // is shown no more, as when it is dropped.
    Globals::dret.reset();
    if (Globals::CurrentContent == w->content_.get()) Globals::CurrentContent = nullptr;
    w->operations_.clear();
    // Reachable from here, so leak checks see no leak; volatile keeps the
    // store, which nothing reads.
    [[maybe_unused]] static WindContent* volatile left;
    left = w->content_.release();
  }
  Drop();
}

void AppWindow::MakeControls() {
  auto make = [&](const char* name, const char* parent, int l, int t, int w, int h, const char* caption) {
    WindowControl c;
    c.Name = name;
    c.Parent = parent;
    c.Left = l;
    c.Top = t;
    c.Width = w;
    c.Height = h;
    c.Caption = caption;
    controls_.push_back(c);
    return &controls_.back();
  };
  controls_.reserve(13);
  make("HTML1", "", 67, 61, 490, 565, "");
  make("HTML2", "HTML1", 267, 100, 200, 200, "");
  for (auto [n, l, cap] : {std::tuple{"Modif", 359, "Modifier"}, {"Rot", 527, "Tourner"}, {"Ret", 649, "Retourner"},
                           {"Zoo", 725, "Zoomer"}, {"Glis", 371, "Glisser"}}) {
    WindowControl* b = make(n, "", l, 0, 186, 30, cap);
    b->Font = "Arial";
    b->TextSize = 20;
    b->Bold = true;
  }
  for (auto [n, l, w, cap] : {std::tuple{"Fig", 249, 110, "Figures"}, {"Anim", 146, 106, "Animer"}}) {
    WindowControl* b = make(n, "", l, 0, w, 30, cap);
    b->Font = "Arial";
    b->TextSize = 20;
    b->Bold = true;
  }
  make("MyCanvas1", "", 493, 42, 398, 565, "")->Enabled = false;
  for (auto [n, l, h] : {std::tuple{"Listbox2", 493, 48}, {"Listbox1", 553, 50}}) {
    WindowControl* b = make(n, "MyCanvas1", l, 42, 60, h, "");
    b->Font = "Arial";
    b->TextSize = 20;
    b->Bold = true;
  }
  WindowControl* e = make("EditF", "", 381, 27, 100, 22, kPlaceholder);
  e->Font = "System";
  e->Bold = true;
  e->Visible = false;
}

WindowControl* AppWindow::Control(const std::string& name) {
  for (WindowControl& c : controls_)
    if (c.Name == name) return &c;
  return nullptr;
}

void AppWindow::SetHost(WindowHost* host) {
  host_ = host;
  Changed();
}

void AppWindow::Changed() {
  // The canvas control is the record of the canvas's place and visibility;
  // the canvas follows it.
  const WindowControl& c = MyCanvas1();
  canvas_.Left = c.Left;
  canvas_.Top = c.Top;
  canvas_.Width = c.Width;
  canvas_.Height = c.Height;
  canvas_.Visible = c.Visible;
  if (host_) host_->Sync();
}

void AppWindow::InvalidateCanvas() { canvas_.Invalidate(); }

WindContent* AppWindow::Content() const { return content_ ? content_.get() : nullptr; }

Operation* AppWindow::Install(std::unique_ptr<Operation> op) {
  Operation* installed = op.get();
  operations_.push_back(std::move(op));
  if (Globals::CurrentContent) Globals::CurrentContent->CurrentOperation = installed;
  // The others go once no document has them as its current operation,
  // unless an animation runs: it ticks on the operation that started it,
  // which may have been replaced since.  They go with the first tool
  // chosen after it.
  if (!Globals::dret) {
    const auto current = [this](const Operation* o) {
      return (Globals::CurrentContent && Globals::CurrentContent->CurrentOperation == o) ||
             (content_ && content_->CurrentOperation == o);
    };
    std::erase_if(operations_, [&](const std::unique_ptr<Operation>& o) { return !current(o.get()); });
  }
  return installed;
}

bool AppWindow::FigurePage() const { return App && App->drapfkw; }

WindContent* AppWindow::ShownDocument() const {
  WindContent* doc = Globals::CurrentContent;
  if (!doc || !App) return doc;
  if (App->drapjeu || App->drappicture || Application::fullpage(App->FileName)) return nullptr;
  return doc;
}

std::string AppWindow::SaveAsProposal() const {
  WindContent* doc = Globals::CurrentContent;
  const FolderItem from = doc ? SilentSaveTarget(doc->Currentfile) : FolderItem();
  const std::string name = !FkwFile.empty() ? FkwFile : from.IsNull() ? std::string() : from.Name();
  FolderItem folder = from.IsNull() ? AppFolders::DocumentsFolder() : from.Parent();
  if (folder.IsNull()) return name;
  return name.empty() ? folder.Path() + "/" : folder.Child(name).Path();
}

void AppWindow::SaveShownAs(WindContent& doc) {
  // The dialog opens in the folder of its proposal.
  SaveInFolder(std::filesystem::path(SaveAsProposal()).parent_path(), [&] { InPlainColours(doc, [&] { doc.SaveAs(); }); });
  refreshtitle();
}

// --- Open handlers of the controls.

namespace {
void PlaceButton(WindowControl& b, int left) {
  b.Top = 0;
  b.Width = 100;
  b.Height = 30;
  b.Left = left;
}
}  // namespace

void AppWindow::Modif_Open() { PlaceButton(Modif(), 101); }
void AppWindow::Glis_Open() { PlaceButton(Glis(), 101); }
void AppWindow::Rot_Open() { PlaceButton(Rot(), Glis().Left + 101); }
void AppWindow::Ret_Open() { PlaceButton(Ret(), 303); }
void AppWindow::Zoo_Open() { PlaceButton(Zoo(), 404); }
void AppWindow::Fig_Open() { PlaceButton(Fig(), 504); }
void AppWindow::Anim_Open() { PlaceButton(Anim(), 504); }

void AppWindow::EditF_Open() {
  WindowControl& e = EditF();
  e.Mask = "######################";
  e.Font = "Arial";
  e.TextSize = 20;
  e.Caption = kPlaceholder;
}

void AppWindow::HTML1_Open() {
  // HTML1 is made first, so it is the view that loads the title page.
  html1View_->Event_Open();
  html2View_->Event_Open();
}

// --- The window's open and resized handlers.

void AppWindow::Event_Open() {
  Globals::wnd = this;
  Height = ScreenHeight;
  Event_Resized();
  Width = ScreenWidth;
  Event_Resized();
  HTML2().Visible = false;
  ResizeButtons();
  Maximized = true;
  Event_Resized();
}

void AppWindow::Event_Resized() { LayOut(true); }

void AppWindow::LayOut(bool paintFigure) {
  // The canvas, right half below the button row.
  canvas_.resize(Width, Height, paintFigure);
  WindowControl& c = MyCanvas1();
  c.Top = canvas_.Top;
  c.Width = canvas_.Width;
  c.Height = canvas_.Height;
  c.Left = canvas_.Left;
  // Without a document, a game or a picture the canvas hides itself.
  if (!canvas_.Visible) c.Visible = false;
  html1View_->Resize();
  Refresh();
}

// --- Title, refresh and window state.

void AppWindow::refreshtitle() {
  std::string t = PageName();
  const Operation* op = nullptr;
  if (WindContent* doc = Globals::CurrentContent) {
    op = doc->CurrentOperation;
    if (op) t += drapanim ? std::string("-- Animer") : "--" + doc->CurrentOperation->GetName();
    if (doc->modified) t += "*";
  }
  Title = t;
  // The underline Tourner and Zoomer give their button marks the tool in
  // use: it goes when another tool, or none, takes its place.
  if (!op || op->MotionKind() != Operation::Turn) Rot().Underline = false;
  if (!op || op->MotionKind() != Operation::Resize) Zoo().Underline = false;
  Changed();
}

void AppWindow::PaintFkw() { InvalidateCanvas(); }

void AppWindow::Refresh() {
  refreshtitle();
  if (!App) return;
  if (App->drapfkw)
    PaintFkw();
  else if (App->drapjeu)
    return;
  else if (App->drappicture)
    InvalidateCanvas();
}

void AppWindow::RevoirConfig(const std::string& name) {
  if (Application::fullpage(name)) {
    HTML1().Width = ScreenWidth;
    MyCanvas1().Visible = false;
    CacherBoutons();
  } else {
    HTML1().Width = static_cast<int>(ScreenWidth / 2.0);
    MyCanvas1().Visible = true;
    MyCanvas1().Enabled = true;
  }
  Changed();
}

void AppWindow::setcross() {
  // Neither cursor resource holds an image: the canvas keeps the standard one.
  CanvasCursor = BackColor.value == 0 ? "whitecross" : "cross";
  Changed();
}

void AppWindow::settrace(std::int64_t value) {
  if (Globals::Config) Globals::Config->Trace = value == 1;
}

void AppWindow::PointerPolyg() {
  // The program has no menu bar, so there is no item to tick.
  if (Globals::CurrentContent) Globals::CurrentContent->PolygPointes = true;
  Refresh();
}

void AppWindow::endselect() {
  WindContent* doc = Globals::CurrentContent;
  if (doc && doc->CurrentOperation && doc->CurrentOperation->OpId == 4) doc->CurrentOperation->EndOperation();
}

bool AppWindow::mousedispo() const {
  if (Globals::dret) return false;
  WindContent* doc = Globals::CurrentContent;
  if (!doc || !doc->CurrentOperation) return true;
  return doc->CurrentOperation->Finished;
}

// --- The page change as far as the window goes.

std::int64_t AppWindow::LayoutKind(const std::string& title) {
  // The prefix is what stands before the first "_": none without one.
  const std::size_t cut = title.find('_');
  const std::string act = cut == std::string::npos ? std::string() : title.substr(0, cut);
  for (const char* g : {"Vorlas3", "Vorlas4", "Vorlas8", "Vorlas17"})
    if (EqualsNoCase(act, g)) return 0;
  if (EqualsNoCase(act, "Vorlas9")) return 3;
  if (EqualsNoCase(act, "Vorlas13")) {
    const char last = title.empty() ? '0' : title.back();
    const int value = last >= '0' && last <= '9' ? last - '0' : 0;
    return value < 4 ? 1 : 2;
  }
  return 1;
}

void AppWindow::HTML_TitleChanged(const std::string& title) { html1View_->Event_TitleChanged(title); }

// --- Button row layout.

void AppWindow::CacherBoutons() {
  for (WindowControl* c : {&Anim(), &EditF(), &Fig(), &Glis(), &Listbox1(), &Listbox2(), &Modif(), &Ret(), &Rot(), &Zoo()})
    c->Visible = false;
  Changed();
}

void AppWindow::MontrerBoutons() {
  for (WindowControl* c : {&Anim(), &Fig(), &Modif(), &Glis(), &Rot(), &Ret(), &Zoo()}) c->Visible = true;
  Listbox1().Visible = false;
  Listbox2().Visible = false;
  Changed();
}

int AppWindow::RowStep() const {
  // Six places of 100 from the middle; a window narrower than the row
  // gets narrower places, so that Zoomer still shows whole.
  const int m = Width / 2;
  return std::clamp((Width - m) / 6, 1, 100);
}

void AppWindow::ResizeButtons() {
  const int m = Width / 2;
  const int step = RowStep();
  if (Anim().Visible) {
    Anim().Left = m;
    Anim().Width = step;
    Anim().Height = 30;
  }
  int left = m + step;
  for (WindowControl* c : {&Modif(), &Glis(), &Rot(), &Ret(), &Zoo()}) {
    c->Width = step;
    c->Height = 30;
    c->Left = left;
    left += step;
  }
  Changed();
}

void AppWindow::ReadNomsMouvBut() {
  const std::pair<WindowControl*, const char*> keys[] = {
      {&Modif(), "Modify"}, {&Glis(), "Slide"}, {&Rot(), "Turn"}, {&Ret(), "Flip"}, {&Zoo(), "Zoom"}};
  for (auto [c, k] : keys) {
    c->Caption = Dictionnaires::Lookup(k);
    c->HelpTag = Dictionnaires::Lookup(k);
  }
  Changed();
}

void AppWindow::PlaceInRow(const std::vector<WindowControl*>& row, int m) {
  // A row that would run past the window's right edge is narrowed, each
  // button in proportion, so that the last control still shows whole; the
  // answer field keeps its width, for the number typed to be read whole.
  int wide = 0, kept = 0;
  for (const WindowControl* c : row) (c == &EditF() ? kept : wide) += c->Width;
  const int gaps = static_cast<int>(row.size()) - 1;
  const int room = Width - m - gaps - kept;
  if (wide > 0 && room > 0 && wide > room)
    for (WindowControl* c : row)
      if (c != &EditF()) c->Width = std::max(1, c->Width * room / wide);
  int left = m;
  for (WindowControl* c : row) {
    c->Visible = true;
    c->Left = left;
    left = c->Left + c->Width + 1;
  }
}

void AppWindow::FixerBoutons(std::int64_t kind, const std::string& last) {
  (void)last;
  const std::string& page = PageName();
  const std::string item = page.size() > 6 ? page.substr(6) : std::string();
  const int m = Width / 2;
  switch (kind) {
    case 0: {
      CacherBoutons();
      for (WindowControl* l : {&Listbox1(), &Listbox2()}) {
        l->Width = 50;
        l->Height = 50;
        l->TextSize = 20;
      }
      Fig().Caption = "Niveau";
      Modif().Caption = "Taille";
      Glis().Caption = "Nouveau Jeu";
      Rot().Caption = "Valider";
      Ret().Caption = "Recommencer";
      Zoo().Caption = "Aide";
      Fig().Width = 73;
      Modif().Width = 70;
      Glis().Width = 150;
      Rot().Width = 100;
      Ret().Width = 150;
      Zoo().Width = 80;
      auto answerField = [&] {
        EditF().Top = 0;
        EditF().Height = 30;
        EditF().Width = 150;
        EditF().Caption = kPlaceholder;
      };
      if (PageIs({"Vorlas3_1", "Vorlas17_1"})) {
        PlaceInRow({&Glis(), &Rot(), &Ret()}, m);
      } else if (PageIs({"Vorlas3_2"})) {
        PlaceInRow({&Modif(), &Glis(), &Rot(), &Ret(), &Zoo()}, m);
      } else if (PageIs({"Vorlas17_2", "Vorlas17_3"})) {
        Fig().Caption = "Niveau";
        Modif().Caption = "Taille";
        PlaceInRow({&Fig(), &Modif(), &Glis(), &Rot(), &Ret(), &Zoo()}, m);
      } else if (PageIs({"Vorlas4_1"})) {
        Fig().Caption = "Noeud";
        answerField();
        PlaceInRow({&Fig(), &Glis(), &Ret(), &EditF()}, m);
      } else if (PageIs({"Vorlas4_2"})) {
        Modif().Caption = "Dimension";
        Modif().Width = 110;
        Fig().Caption = "Noeud";
        answerField();
        PlaceInRow({&Modif(), &Fig(), &Glis(), &Ret(), &EditF()}, m);
      } else if (PageIs({"Vorlas4_3"})) {
        PlaceInRow({&Fig(), &Glis(), &Ret(), &Zoo()}, m);
      } else if (PageIs({"Vorlas8_1"})) {
        const int canvasWidth = Globals::can ? Globals::can->Width : MyCanvas1().Width;
        PlaceInRow({&Rot()}, static_cast<int>(canvasWidth / 2.0 + m - 75));
      }
      break;
    }
    case 1: {
      MontrerBoutons();
      ResizeButtons();
      Anim().Visible = false;
      Modif().Caption = "Modifier";
      Glis().Caption = "Glisser";
      Rot().Caption = "Tourner";
      Ret().Caption = "Retourner";
      Zoo().Caption = "Zoomer";
      for (WindowControl* c : {&Fig(), &Listbox1(), &Listbox2(), &EditF()}) c->Visible = false;
      static const char* const animated[] = {"0_1", "0_2", "0_3", "7_1", "7_2", "2_3", "2_4", "15_1",
                                             "15_2", "5_3", "5_4", "5_5", "16_2", "16_4", "18_1"};
      const bool anim = std::any_of(std::begin(animated), std::end(animated),
                                    [&](const char* code) { return EqualsNoCase(item, code); });
      if (anim) {
        Anim().Visible = true;
        Anim().Caption = "Animer";
        Anim().Left = m;
      } else if (EqualsNoCase(item, "10_1")) {
        Modif().Visible = false;
      }
      break;
    }
    case 2:
      CacherBoutons();
      break;
    case 3:
      MontrerBoutons();
      ResizeButtons();
      Fig().Visible = false;
      Modif().Visible = true;
      Modif().Caption = "Modifier";
      for (WindowControl* c : {&Glis(), &Rot(), &Ret(), &Zoo(), &Anim()}) c->Visible = false;
      Modif().Left = m;
      break;
    default:
      return;
  }
  Changed();
}

// --- Movement tools and the game panel.

void AppWindow::InstallTool(std::int64_t code, bool clearFirst) {
  WindContent* doc = Globals::CurrentContent;
  if (!doc) return;
  auto it = OperationMakers().find(code);
  if (it == OperationMakers().end() || !it->second) return;
  if (clearFirst) doc->CurrentOperation = nullptr;
  std::unique_ptr<Operation> op = it->second();
  if (!op) return;
  // The tool replaced leaves no highlight behind: its end step is not run.
  doc->TheObjects.unhighlightall();
  doc->CurrentOperation = Install(std::move(op));
  refreshtitle();
  CanvasCursor = "standard";
  Changed();
  // Whatever the tool, the canvas shows it at once: its help line and
  // candidate under the pointer, none of the last tool's.
  canvas_.Hover();
}

bool AppWindow::NewGame(const std::string& kind, std::int64_t size) {
  auto it = GameMakers().find(kind);
  if (it == GameMakers().end() || !it->second || !App) return false;
  std::unique_ptr<ProdCro::Jeu> g = it->second(size);
  if (!g) return false;
  App->CurrentJeu = std::move(g);
  return true;
}

void AppWindow::PlayGame() {
  if (!App || !App->CurrentJeu) return;
  App->CurrentJeu->Jouer();
  InvalidateCanvas();
}

void AppWindow::PlaceUnder(WindowControl& list, const WindowControl& button) {
  // On the canvas, under the button that opens it: clear of the page text.
  const WindowControl& can = MyCanvas1();
  list.Left = std::max(button.Left, can.Left);
  list.Top = can.Top;
}

void AppWindow::Modif_Action() {
  if ((FigurePage() && mousedispo()) || Data::GraphActivity()) {
    InstallTool(OperationCode::Modifier, true);
    return;
  }
  if (!App || !App->drapjeu) return;
  WindowControl& l = Listbox1();
  l.Rows.clear();
  l.Visible = true;
  l.Height = 50;
  PlaceUnder(l, Modif());
  if (PageIs({"Vorlas4_2"}))
    l.Rows = {"2", "3"};
  else if (PageIs({"Vorlas3_2"}))
    l.Rows = {"3x3", "3x4"};
  else if (PageIs({"Vorlas17_2"}))
    l.Rows = {"3", "6"};
  Changed();
}

void AppWindow::Fig_Action() {
  WindowControl& l = Listbox2();
  l.Rows.clear();
  if (PageIs({"Vorlas4_1", "Vorlas4_2"})) {
    if (ProdCro::JeuCompTre* game = LatticeGame(); game && game->G1) game->T->EngendrerDiviseur(game->G1->Graphics());
  } else if (PageIs({"Vorlas4_3"})) {
    l.Height = 75;
    l.Visible = true;
    l.Rows = {"1", "2", "3"};
    PlaceUnder(l, Fig());
  } else if (PageIs({"Vorlas17_2"})) {
    l.Visible = true;
    l.Height = 50;
    l.Rows = {"1", "2"};
    PlaceUnder(l, Fig());
  }
  Changed();
}

void AppWindow::Glis_Action() {
  const std::int64_t tai = Globals::Tai;
  if (PageIs({"Vorlas3_1", "Vorlas3_2", "Vorlas3_3"})) {
    if (tai == 3 || tai == 4) NewGame("JeuPrCro", tai);
  } else if (PageIs({"Vorlas4_1", "Vorlas4_2"})) {
    if (tai == 2 || tai == 3) {
      NewGame("JeuCompTre", tai);
      EditF().Caption = kPlaceholder;
    }
  } else if (PageIs({"Vorlas4_3"})) {
    if (tai >= 2 && tai <= 4) NewGame("JeuInterdit", tai);
  } else if (PageIs({"Vorlas17_1", "Vorlas17_2"})) {
    NewGame("JeuPrCub", tai);
  }
  if (App && App->CurrentJeu) {
    PlayGame();
    Changed();
    return;
  }
  if (mousedispo()) InstallTool(OperationCode::Glisser, false);
}

void AppWindow::Rot_Action() {
  if (PageIs({"Vorlas3_1", "Vorlas3_2", "Vorlas3_3", "Vorlas4_3", "Vorlas8_1", "Vorlas17_1", "Vorlas17_2"})) {
    if (App && App->CurrentJeu) App->CurrentJeu->Valider();
    return;
  }
  WindContent* doc = Globals::CurrentContent;
  if (!doc || doc->TheObjects.count() == 1) return;
  InstallTool(OperationCode::Tourner, false);
}

void AppWindow::Ret_Action() {
  if (PageIs({"Vorlas3_1", "Vorlas3_2", "Vorlas3_3", "Vorlas17_1", "Vorlas17_2"})) {
    PlayGame();
    return;
  }
  if (PageIs({"Vorlas4_1", "Vorlas4_2"})) {
    if (ProdCro::JeuCompTre* game = LatticeGame()) game->T->rempli = false;
    EditF().Caption = kPlaceholder;
    PlayGame();
    Changed();
    return;
  }
  if (PageIs({"Vorlas4_3"})) {
    if (App && App->CurrentJeu && App->CurrentJeu->ClassName() == "JeuInterdit") PlayGame();
    return;
  }
  WindContent* doc = Globals::CurrentContent;
  if (!doc || doc->TheObjects.count() == 1) return;
  InstallTool(OperationCode::Retourner, false);
}

void AppWindow::Zoo_Action() {
  struct Help {
    const char* page;
    const char* folder;
    const char* file;
  };
  static const Help helps[] = {{"Vorlas3_2", "Vorlas3", "Vorlas3_3.html"},
                               {"Vorlas4_3", "Vorlas4", "Vorlas4_4.html"},
                               {"Vorlas17_2", "Vorlas17", "Vorlas17_3.html"}};
  for (const Help& h : helps) {
    if (!EqualsNoCase(PageName(), h.page)) continue;
    if (App->draphelp) {
      HTML2().Visible = false;
      App->draphelp = false;
      Changed();
      return;
    }
    App->draphelp = true;
    const FolderItem folder = App->ActivityFolder(h.folder);
    const FolderItem file = folder.IsNull() ? FolderItem() : folder.Child(h.file);
    // A missing help file shows an empty pane, which the next press hides.
    HTML2().Page = file.Exists() ? file.Path() : std::string();
    HTML2().Top = 0;
    HTML2().Left = 0;
    HTML2().Width = HTML1().Width;
    HTML2().Height = HTML1().Height;
    HTML2().Visible = true;
    refreshtitle();
    return;
  }
  WindContent* doc = Globals::CurrentContent;
  if (!doc || doc->TheObjects.count() == 1) return;
  InstallTool(OperationCode::Redimensionner, false);
}

void AppWindow::Anim_Action() {
  drapanim = true;
  InstallTool(OperationCode::Modifier, false);
  refreshtitle();
}

bool AppWindow::Listbox1_CellClick(std::int64_t row, std::int64_t, std::int64_t, std::int64_t) {
  bool made = false;
  if (PageIs({"Vorlas3_2"})) {
    Globals::Tai = row == 0 ? 3 : 4;
    made = NewGame("JeuPrCro", Globals::Tai);
  } else if (PageIs({"Vorlas4_2"})) {
    Globals::Tai = row == 0 ? 2 : 3;
    made = NewGame("JeuCompTre", Globals::Tai);
  } else if (PageIs({"Vorlas17_2"})) {
    Globals::Tai = row == 0 ? 3 : 6;
    made = NewGame("JeuPrCub", Globals::Tai);
  }
  if (made && App && App->CurrentJeu) App->CurrentJeu->Jouer();
  InvalidateCanvas();
  Listbox1().Visible = false;
  Changed();
  return false;
}

bool AppWindow::Listbox2_CellClick(std::int64_t row, std::int64_t, std::int64_t, std::int64_t) {
  bool made = false;
  if (PageIs({"Vorlas4_3"})) {
    if (row >= 0 && row <= 2) Globals::Tai = 2 + row;
    made = NewGame("JeuInterdit", Globals::Tai);
  } else if (PageIs({"Vorlas17_2"})) {
    Globals::Niv = row == 0 ? 1 : 2;
    made = NewGame("JeuPrCub", Globals::Tai);
  }
  if (made && App && App->CurrentJeu) App->CurrentJeu->Jouer();
  InvalidateCanvas();
  Listbox2().Visible = false;
  Changed();
  return false;
}

void AppWindow::Listbox1_Close() { Listbox1().Visible = false; }
void AppWindow::Listbox2_Close() { Listbox2().Visible = false; }

void AppWindow::EditF_MouseEnter() {
  if (EditF().Caption != kPlaceholder) return;
  EditF().Caption.clear();
  Changed();
  if (host_) host_->FocusAnswerField();
}

bool AppWindow::EditF_KeyDown(const std::string& key) {
  if (FirstCode(key) == 13 && App && App->drapjeu) {
    if (App->CurrentJeu) App->CurrentJeu->Valider();
    return true;
  }
  return false;
}

// --- Documents.

void AppWindow::DropContent() {
  // A running animation ticks on the document and its operations: it
  // stops first.
  Globals::dret.reset();
  if (Globals::CurrentContent == content_.get()) Globals::CurrentContent = nullptr;
  Globals::CurrentContent = nullptr;
  operations_.clear();
  // A graph figure's circuit names shapes of the document.
  if (content_) Data::Clear();
  content_.reset();
}

void AppWindow::NewContent() {
  Globals::dret.reset();
  auto doc = std::make_unique<WindContent>();
  Globals::CurrentContent = doc.get();
  operations_.clear();
  if (content_) Data::Clear();
  content_ = std::move(doc);
}

namespace {

bool IsFigureFile(const FolderItem& file) { return FileKWTypes::TypeName(file) == "SAVE"; }

// A document is a plain file the user may read; anything else is refused
// with its one message before a reader touches it (a FIFO would hold the
// program for ever).
bool Readable(const FolderItem& file) {
  switch (ReadableKind(file.FsPath())) {
    case FileKind::Plain: return true;
    case FileKind::Folder:
    case FileKind::Odd: Platform::Current().MsgBox(Dictionnaires::Lookup("Nofkwfile")); return false;
    case FileKind::Missing:
    case FileKind::Unreadable: break;
  }
  Platform::Current().MsgBox(Dictionnaires::Lookup("MsgUnfoundable") + " " + file.Name());
  return false;
}

}  // namespace

bool AppWindow::OpenFile(const FolderItem& file) {
  WindContent* doc = Globals::CurrentContent;
  bool opened = false;
  if (!IsFigureFile(file)) {
    Platform::Current().MsgBox(Dictionnaires::Lookup("MsgNovalidFile"));
  } else if (!Readable(file)) {
    // Said plainly; nothing changes.
    return false;
  } else {
    if (!doc) {
      // Handed over by the desktop or another instance on a page without a
      // figure: the file gets a document of its own.
      NewContent();
      doc = Globals::CurrentContent;
    }
    FkwFile = file.Name();
    // The open operation reads the file into the current document; it
    // stays the document's current operation.
    auto op = std::make_unique<Ouvrir>(file);
    opened = op->Opened;
    doc->CurrentOperation = Install(std::move(op));
    // One scheme for canvas and figure: a figure read while the colours
    // are inverted takes the inversion too.
    if (opened && SchemeInverted()) ComplementFigure(doc);
  }
  if (!doc) return false;
  for (std::int64_t i = 0; i < doc->TheFigs.count(); ++i) {
    Figure* f = doc->TheFigs.item(i);
    if (!f) continue;
    f->Shapes.CreateLabBoundingBoxes();
    f->Somm.CreateLabBoundingBoxes();
    if (f->HasPointLists()) {
      f->PtsSur().CreateLabBoundingBoxes();
      f->PtsConsted().CreateLabBoundingBoxes();
    }
  }
  Changed();
  return opened;
}

bool AppWindow::ShowFigure(const FolderItem& file) {
  // Refused before anything shown is touched.
  if (!IsFigureFile(file)) {
    Platform::Current().MsgBox(Dictionnaires::Lookup("MsgNovalidFile"));
    return false;
  }
  if (!Readable(file)) return false;
  // Leaving what is shown, as a page change does: a modified figure is
  // offered for saving (and stays when the pupil cancels).
  if (WindContent* doc = Globals::CurrentContent; doc && doc->modified && !OfferToSave(*doc, true)) return false;
  return ShowRead(file);
}

bool AppWindow::ShowRead(const FolderItem& file) {
  // No tick runs on what is shown any more and the operation ends.
  Globals::dret = nullptr;
  if (WindContent* doc = Globals::CurrentContent) {
    if (doc->CurrentOperation) doc->CurrentOperation->EndOperation();
    doc->CurrentOperation = nullptr;
  }
  // The figure is read into a new document; the one shown stays until it
  // has been read.
  WindContent* shown = Globals::CurrentContent;
  std::unique_ptr<WindContent> kept = std::move(content_);
  std::vector<std::unique_ptr<Operation>> keptOperations = std::move(operations_);
  const std::string keptName = FkwFile;
  NewContent();
  if (!OpenFile(file)) {
    operations_.clear();
    content_ = std::move(kept);
    operations_ = std::move(keptOperations);
    Globals::CurrentContent = shown;
    FkwFile = keptName;
    Changed();
    return false;
  }
  keptOperations.clear();
  kept.reset();
  // A graph activity's circuit names shapes of the document just dropped.
  Data::Clear();
  if (!App) return true;
  App->drapfkw = true;
  App->drapjeu = false;
  App->drappicture = false;
  App->CurrentJeu.reset();
  // The file's own name stands for the page, with its extension, so that
  // it never reads as a full page, nor as a page of the graphs, a game or
  // a picture.
  App->FileName = file.Name();
  RevoirConfig(App->FileName);
  FixerBoutons(1, App->FileName.substr(App->FileName.size() - 1));
  Globals::CurrentContent->CurrentOperation = nullptr;
  // The canvas is erased and the figure painted by the refresh.
  LayOut(false);
  canvas_.EraseBackground();
  Refresh();
  return true;
}

FolderItem AppWindow::SilentSaveTarget(const FolderItem& file) {
  if (file.IsNull()) return FolderItem();
  if (!App) return file;
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target = fs::weakly_canonical(file.FsPath(), ec);
  // The content folder first: it may lie inside the program's folder.
  for (const FolderItem* shipped : {&App->resfolder, &App->appfolder}) {
    if (shipped->IsNull()) continue;
    const fs::path root = fs::weakly_canonical(shipped->FsPath(), ec);
    const fs::path rel = target.lexically_relative(root);
    if (rel.empty() || *rel.begin() == ".." || rel.is_absolute()) continue;
    FolderItem docs = AppFolders::DocumentsFolder();
    if (docs.IsNull()) return FolderItem();
    return FolderItem(docs.FsPath() / rel);
  }
  return file;
}

bool AppWindow::OfferToSave(WindContent& doc, bool cancellable) {
  doc.Currentfile = SilentSaveTarget(doc.Currentfile);
  const std::filesystem::path folder =
      doc.Currentfile.IsNull() ? std::filesystem::path() : doc.Currentfile.FsPath().parent_path();
  bool leave = true;
  SaveInFolder(folder, [&] { InPlainColours(doc, [&] { leave = doc.PreSave(cancellable); }); });
  return leave;
}

FolderItem AppWindow::PreferredActivityFile(const FolderItem& shipped) {
  FolderItem copy = SilentSaveTarget(shipped);
  if (!copy.IsNull() && copy.FsPath() != shipped.FsPath() && copy.Exists()) return copy;
  return shipped;
}

bool AppWindow::Event_CancelClose(bool appQuitting) {
  (void)appQuitting;
  WindContent* doc = Globals::CurrentContent;
  if (doc && FigurePage() && !doc->Currentfile.IsNull() && !(App && App->readaborted)) {
    FolderItem target = SilentSaveTarget(doc->Currentfile);
    if (!target.IsNull()) {
      std::error_code ec;
      std::filesystem::create_directories(target.FsPath().parent_path(), ec);
      doc->Currentfile = target;
      // A save that fails never keeps the window open, and is said.
      try {
        InPlainColours(*doc, [&] { doc->Save(); });
      } catch (...) {
        Platform::Current().MsgBox(Dictionnaires::Lookup("ErrorOnSave"));
      }
    }
  }
  DropContent();
  return false;
}

namespace {

// The dictionary's text of key, going on a sentence: its first letter is
// small.  A key without text stays as it is.
std::string Continued(const std::string& key) {
  std::string text = Dictionnaires::Lookup(key);
  if (text != key && !text.empty() && text[0] >= 'A' && text[0] <= 'Z')
    text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

}  // namespace

void AppWindow::Event_DropObject(const std::vector<FolderItem>& files) {
  if (files.empty()) {
    Platform::Current().MsgBox(Dictionnaires::Lookup("MsgUnfoundable") + Dictionnaires::ou() +
                               Continued("MsgNovalidFile"));
    return;
  }
  const FolderItem& file = files.front();
  // A file that is not a figure document is refused before the shown one
  // is touched.
  if (FileKWTypes::TypeName(file) != "SAVE") {
    Platform::Current().MsgBox(Dictionnaires::Lookup("MsgNovalidFile"));
    return;
  }
  // The question of a page change; a shipped figure is saved as the
  // pupil's copy, never over the activity's file.  A figure without a file
  // is offered a name.
  if (WindContent* doc = Globals::CurrentContent; doc && doc->modified) {
    if (!doc->Currentfile.IsNull()) {
      if (!OfferToSave(*doc, true)) return;
    } else if (const int answer = WindContent::SaveQuestion(true); answer == 2) {
      return;
    } else if (answer == 0) {
      SaveShownAs(*doc);
    }
  }
  // Shown as a figure handed to the program from outside: on a page of
  // the graphs, a game or a picture too, and a file that cannot be read
  // leaves the figure shown as it was.
  ShowRead(file);
}

bool AppWindow::Event_MouseDown(std::int64_t, std::int64_t) { return true; }

// --- Keys.

bool AppWindow::Event_KeyDown(const std::string& key) {
  WindContent* doc = Globals::CurrentContent;
  switch (FirstCode(key)) {
    case 7:
      drapg = !drapg;
      break;
    case 21:
      if (WindContent* shown = ShownDocument()) SaveShownAs(*shown);
      break;
    case 32:
      if (doc && doc->CurrentOperation) doc->CurrentOperation->MouseWheel();
      break;
    case 36:
      if (doc && doc->ndec > 0) {
        --doc->ndec;
        PaintFkw();
      }
      break;
    case 42:
      if (doc) {
        ++doc->ndec;
        PaintFkw();
      }
      break;
    case 43:
    case 61:
      AugmenteFont();
      Refresh();
      break;
    case 45:
      DiminueFont();
      Refresh();
      break;
    case 48:
    case 224:
      ResetFont();
      break;
    case 99:
      // Nothing to invert where no figure is shown.
      if (ShownDocument()) Switchcolors();
      break;
    default:
      break;
  }
  return true;
}

// --- Fonts.

void AppWindow::updateTextSize() {
  const double size = Globals::Config ? static_cast<double>(Globals::Config->TextSize) : 12;
  for (WindowControl* c : {&Modif(), &Glis(), &Rot(), &Ret(), &Zoo()}) c->TextSize = size;
  Changed();
  PaintFkw();
}

void AppWindow::AugmenteFont() {
  if (!Globals::Config) return;
  Globals::Config->TextSize += 1;
  updateTextSize();
  if (WindContent* doc = Globals::CurrentContent)
    for (std::int64_t i = 0; i < doc->TheObjects.count(); ++i)
      if (Shape* s = doc->TheObjects.item(i)) s->AugmenteFont();
}

void AppWindow::DiminueFont() {
  if (!Globals::Config) return;
  // Never below 1: a caption of size 0 or less shows nothing.
  Globals::Config->TextSize = std::max<std::int64_t>(1, Globals::Config->TextSize - 1);
  updateTextSize();
  if (WindContent* doc = Globals::CurrentContent)
    for (std::int64_t i = 0; i < doc->TheObjects.count(); ++i)
      if (Shape* s = doc->TheObjects.item(i)) s->DiminueFont();
}

void AppWindow::ResetFont() {
  if (!Globals::Config) return;
  Globals::Config->TextSize = 12;
  updateTextSize();
}

// --- Colours.

void AppWindow::Switchcolors() {
  if (Configuration* cfg = Globals::Config.get()) {
    Complement(cfg->Hidecolor);
    Complement(cfg->Fillcolor);
    Complement(cfg->Bordercolor);
    Complement(cfg->HighlightColor);
    Complement(cfg->Weightlesscolor);
    Complement(cfg->TransfoColor);
  }
  BackColor = BackColor.value == 0xFFFFFFu ? Color(0x000000u) : Color(0xFFFFFFu);
  // The canvas's own colour goes with the figure's, which stays as readable
  // on it as before.
  if (CustomCanvas1* can = Globals::can) can->Background = Couleur(can->Background).comp().col;
  ComplementFigure(Globals::CurrentContent);
  if (Configuration* cfg = Globals::Config.get())
    for (std::int64_t m = 0; m < cfg->Nstdfam && m < Configuration::FamilySlots; ++m)
      Complement(cfg->Stdcolor[static_cast<std::size_t>(m)]);
  Changed();
  PaintFkw();
}

bool AppWindow::SchemeInverted() { return Globals::can && Globals::can->Background != CustomCanvas1::PlainBackground; }

void AppWindow::ComplementFigure(WindContent* doc) {
  if (CustomCanvas1* can = Globals::can; can && can->Rep) ComplementLabels(can->Rep->Labs().get());
  if (doc) {
    ObjectsList& objs = doc->TheObjects;
    for (std::int64_t k = 1; k < objs.count(); ++k) {
      Shape* s = objs.item(k);
      if (!s) continue;
      s->colsw = false;
      for (Point* p : s->Childs)
        if (p) p->colsw = false;
    }
    for (std::int64_t l = 1; l < objs.count(); ++l) {
      Shape* s = objs.item(l);
      if (!s || s->colsw) continue;
      Complement(s->Bordercolor);
      Complement(s->Fillcolor);
      ComplementLabels(s->Labs().get());
      for (Point* p : s->Childs) {
        if (!p || p->colsw) continue;
        Complement(p->Bordercolor);
        ComplementLabels(p->Labs().get());
        p->colsw = true;
      }
      // A polygon's sides keep colours of their own; other shapes' side
      // colours are not shown and stay as they are.
      if (s->IsKindOf(ShapeKind::Polygon) && !s->colcotes.empty()) {
        std::vector<Couleur>& sides = s->colcotes.vec();
        for (std::int64_t i = 0; i < s->npts && i < static_cast<std::int64_t>(sides.size()); ++i)
          Complement(sides[static_cast<std::size_t>(i)]);
      }
      s->colsw = true;
    }
  }
}

void AppWindow::InPlainColours(WindContent& doc, const std::function<void()>& save) {
  // A file holds the figure in its plain colours, whatever the scheme it
  // was shown in: opened again, it takes the scheme of that moment.
  const bool inverted = SchemeInverted() && Globals::CurrentContent == &doc;
  if (inverted) ComplementFigure(&doc);
  try {
    save();
  } catch (...) {
    if (inverted) ComplementFigure(&doc);
    throw;
  }
  if (inverted) ComplementFigure(&doc);
}

void AppWindow::colorchange(bool bord) {
  WindContent* doc = Globals::CurrentContent;
  if (!doc || !mousedispo()) return;
  Color chosen(0x000000u);
  if (!Platform::Current().SelectColor("Choisis une couleur", chosen)) return;
  ColourOperationMaker maker = ColorChangeMaker();
  if (!maker) return;
  if (std::unique_ptr<Operation> op = maker(bord, Couleur(chosen))) doc->CurrentOperation = Install(std::move(op));
}

void AppWindow::Restore() {
  if (host_) host_->Restore();
}
