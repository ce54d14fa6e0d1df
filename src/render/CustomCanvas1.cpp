#include "render/CustomCanvas1.h"

#include <algorithm>
#include <cmath>

#include "activities/Data.h"
#include "activities/Jeu.h"
#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/FileKWTypes.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "operations/Operation.h"
#include "operations/SelectAndDragOperation.h"
#include "operations/SelectOperation.h"
#include "platform/FolderItem.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/PixmapShape.h"
#include "platform/Platform.h"
#include "platform/StringShape.h"
#include "render/Grid.h"
#include "shapes/Repere.h"

namespace {

// A flag raised for the length of a scope, lowered again on an exception.
class Raised {
public:
  explicit Raised(bool& flag) : flag_(flag) { flag_ = true; }
  ~Raised() { flag_ = false; }
  Raised(const Raised&) = delete;
  Raised& operator=(const Raised&) = delete;

private:
  bool& flag_;
};

WindContent* Doc() { return Globals::CurrentContent; }

Operation* CurrentOperation() {
  WindContent* doc = Doc();
  return doc ? doc->CurrentOperation : nullptr;
}

bool GameShown() { return App && App->drapjeu; }

ProdCro::Jeu* Game() { return App && App->drapjeu ? App->CurrentJeu.get() : nullptr; }

// Runs one handler of an operation.  An exception leaves the operation
// ended and the standard cursor back, so that the tools never stay blocked;
// the exception goes on to the application's report.
template <class F>
void Guarded(Operation* op, F&& f) {
  try {
    f();
  } catch (...) {
    op->Finished = true;
    if (Globals::can) Globals::can->SetCursor(CustomCanvas1::Cursor::Arrow);
    throw;
  }
}

}  // namespace

CustomCanvas1::CustomCanvas1() = default;
CustomCanvas1::CustomCanvas1(int width, int height) : Width(width), Height(height) {}
CustomCanvas1::~CustomCanvas1() {
  if (Globals::can == this) Globals::can = nullptr;
}

void CustomCanvas1::SetCursor(Cursor c) {
  MouseCursor = c;
  NoteLayout();
}

void CustomCanvas1::RequestRefresh() {
  if (host_ && !painting_) host_->Refresh();
}

void CustomCanvas1::Invalidate(bool) {
  current_ = false;
  RequestRefresh();
}

template <class F>
void CustomCanvas1::Step(F&& step) {
  current_ = false;
  stepRender_ = false;
  {
    Raised stepping(stepping_);
    step();
  }
  if (!stepRender_) return;
  const std::uint64_t before = paints_;
  PaintFkw();
  current_ = paints_ != before;
}

void CustomCanvas1::Tick(const std::function<void()>& tick) { Step(tick); }

void CustomCanvas1::HoldFrames(bool held) {
  framesHeld_ = held;
  cache_.Hold(held, held);
}

void CustomCanvas1::NoteLayout() {
  if (host_) host_->LayoutChanged();
}

void CustomCanvas1::NotePointer(int x, int y) {
  // Each pointer event may change what is shown.
  current_ = false;
  pointerOn_ = true;
  MouseX = Left + x;
  MouseY = Top + y;
  // The operations read the pointer between events too (help text, drag
  // steps); a position outside the view keeps the last one.
  if (auto p = MouseUser()) Operation::MouseUser = *p;
}

// --- View transform.

bool CustomCanvas1::SetView(const BasicPoint& origine, const BasicPoint& Idx, const BasicPoint& Idy) {
  const Matrix M(Idx, Idy, origine);
  // A singular frame has no inverse: no pixel would have a document
  // position and the magnetic distance would be infinite.
  if (M.det() == 0 || !std::isfinite(M.det())) return false;
  current_ = false;
  CTM = M;
  INVCTM = CTM->inv();
  computescaling();
  SetMagneticDist();
  calculcoins();
  return true;
}

void CustomCanvas1::Setrepere(Repere& R) {
  if (SetView(R.origine, R.Idx, R.Idy)) Rep = &R;
}

void CustomCanvas1::DeleteRepere() {
  if (Rep) Rep->Delete();
}

CustomCanvas1::ViewState CustomCanvas1::SaveView() const {
  return ViewState{Rep, Background, CTM, INVCTM, scaling, MagneticDist, csg, csd, cig, cid};
}

void CustomCanvas1::RestoreView(const ViewState& v) {
  Rep = v.Rep;
  Background = v.Background;
  CTM = v.CTM;
  INVCTM = v.INVCTM;
  scaling = v.scaling;
  MagneticDist = v.MagneticDist;
  csg = v.csg;
  csd = v.csd;
  cig = v.cig;
  cid = v.cid;
}

std::optional<BasicPoint> CustomCanvas1::transform(const BasicPoint& p) const {
  if (!CTM) return std::nullopt;
  return *CTM * p;
}

std::optional<BasicPoint> CustomCanvas1::itransform(const BasicPoint& p) const {
  if (!INVCTM) return std::nullopt;
  return *INVCTM * p;
}

std::optional<BasicPoint> CustomCanvas1::dtransform(const BasicPoint& v) const {
  if (!CTM) return std::nullopt;
  const double x = std::round(1000 * v.x) / 1000;
  const double y = std::round(1000 * v.y) / 1000;
  return CTM->v1 * x + CTM->v2 * y;
}

std::optional<BasicPoint> CustomCanvas1::idtransform(const BasicPoint& v) const {
  if (!INVCTM) return std::nullopt;
  return INVCTM->v1 * v.x + INVCTM->v2 * v.y;
}

void CustomCanvas1::computescaling() { scaling = CTM ? std::sqrt(std::fabs(CTM->det())) : 0; }

void CustomCanvas1::SetMagneticDist() {
  const double pixels = Globals::Config ? Globals::Config->MagneticDist : 8;
  MagneticDist = scaling > 0 ? std::fabs(pixels / scaling) : 0;
}

void CustomCanvas1::calculcoins() {
  if (!INVCTM) return;
  csg = *itransform(BasicPoint(0, 0));
  csd = *itransform(BasicPoint(Width, 0));
  cig = *itransform(BasicPoint(0, Height));
  cid = *itransform(BasicPoint(Width, Height));
}

void CustomCanvas1::coins(BasicPoint& a, BasicPoint& b, BasicPoint& c, BasicPoint& d) const {
  a = csg;
  b = csd;
  c = cig;
  d = cid;
}

BasicPoint CustomCanvas1::MouseCan() const { return BasicPoint(MouseX - Left, MouseY - Top); }

std::optional<BasicPoint> CustomCanvas1::MouseUser() const { return itransform(MouseCan()); }

// --- Painting.

void CustomCanvas1::Event_Paint(Graphics& g) {
  if (GameShown()) {
    ProdCro::Jeu* game = Game();
    if (game && game->G1) {
      const ProdCro::Jeu::BoardView v = game->View();
      StringShape* carried = game->G1->st && !game->G1->st->Text().empty() ? game->G1->st.get() : nullptr;
      if (v.scale == 1 && v.left == 0) {
        g.DrawPicture(*game->G1, 0, 0);
        // What the mouse carries floats over the game's picture.
        if (carried) g.DrawObject(*carried, 0, 0);
      } else {
        // A board larger than the canvas is shown whole, scaled down.
        const double w = game->G1->Width(), h = game->G1->Height();
        g.DrawPicture(*game->G1, v.left, 0, w * v.scale, h * v.scale, 0, 0, w, h);
        if (carried) {
          const double x = carried->X(), y = carried->Y(), k = carried->Scale();
          carried->X(v.left + x * v.scale);
          carried->Y(y * v.scale);
          carried->Scale(k * v.scale);
          g.DrawObject(*carried, 0, 0);
          carried->X(x);
          carried->Y(y);
          carried->Scale(k);
        }
      }
    }
    return;
  }
  if (const Picture* shown = ShownPicture()) g.DrawPicture(*shown, 0, 0);
}

const Picture* CustomCanvas1::ShownPicture() {
  if (GameShown() || !Globals::wnd || !BackgroundPicture) return nullptr;
  // The picture a step rendered is what a render now would give: nothing
  // has changed the document or the view since.
  if (!current_) {
    Raised painting(painting_);
    PaintFkw();
  }
  current_ = false;
  return BackgroundPicture.get();
}

void CustomCanvas1::PaintFkw() {
  if (stepping_) {
    stepRender_ = true;
    return;
  }
  if (!BackgroundPicture) return;
  WindContent* doc = Doc();
  if (!doc) return;
  Graphics& g = BackgroundPicture->Graphics();
  const PaintCache::Base base = [this, doc](Graphics& on) {
    EraseBackground(on);
    if (doc->TheGrid) doc->TheGrid->Paint(on);
  };
  // The first object is the axes, which are never drawn alone.  Otherwise
  // the kept frame is mended where shapes changed, or painted afresh and
  // kept when it cannot be.
  if (doc->TheObjects.count() <= 1)
    base(g);
  else if (!cache_.Repaint(*BackgroundPicture, doc->TheObjects, base))
    cache_.Record(*BackgroundPicture, doc->TheObjects, base);
  for (const auto& f : Data::Fonc)
    if (f) f->Paint(g, Width, Height);
  if (doc->CurrentOperation) doc->CurrentOperation->Paint(g);
  ++paints_;
  RequestRefresh();
}

void CustomCanvas1::EraseBackground() {
  if (BackgroundPicture) EraseBackground(BackgroundPicture->Graphics());
}

void CustomCanvas1::EraseBackground(Graphics& g) {
  g.ForeColor(Background);
  g.FillRect(0, 0, Width, Height);
  const Configuration* config = Globals::Config.get();
  g.ForeColor(config ? config->Bordercolor.col : Color(0x000000u));
  g.TextSize(static_cast<double>(config ? config->TextSize : 12));
  g.Bold(true);
}

void CustomCanvas1::PaintPicture(const Picture* pic) {
  if (!BackgroundPicture || !pic || pic->Width() <= 0 || pic->Height() <= 0) return;
  // Into the box of 0.9 of the canvas's width and height, one scale for both
  // so that circles stay round, centred in the box: the canvas follows the
  // screen, and no picture's proportions fit every screen.
  const double boxW = 0.9 * Width, boxH = 0.9 * Height;
  const double scale = std::min(boxW / pic->Width(), boxH / pic->Height());
  const double w = scale * pic->Width(), h = scale * pic->Height();
  BackgroundPicture->Graphics().DrawPicture(*pic, 20 + (boxW - w) / 2, (boxH - h) / 2, w, h, 0, 0, pic->Width(),
                                            pic->Height());
}

void CustomCanvas1::CreatePic(const FolderItem& folder, const std::string& name) {
  Pic = Platform::Current().LoadPicture(folder.Child(name).FsPath().string());
}

void CustomCanvas1::resize(int windowWidth, int windowHeight, bool paintFigure) {
  current_ = false;
  Top = 30;
  Width = windowWidth / 2;
  Height = windowHeight - Top;
  Left = Width + 1;
  const bool game = App && App->CurrentJeu;
  const bool picture = App && App->drappicture;
  // A picture of another size would show the figure cut, or beside a band
  // of nothing, until the next page.
  const bool sized = BackgroundPicture && BackgroundPicture->Width() == Width && BackgroundPicture->Height() == Height;
  if (!Doc() && !game && !picture) {
    InstallerBackground();
    LockRight = LockBottom = true;
    Visible = false;
  } else if (GameShown()) {
    // The old picture goes first: the new one takes its memory.
    BackgroundPicture.reset();
    BackgroundPicture = Platform::Current().NewPicture(Width, Height);
    if (ProdCro::Jeu* j = Game(); j && j->G1) j->paint(j->G1->Graphics());
  } else if (picture) {
    if (!sized) InstallerBackground();
    PaintPicture(Pic.get());
  } else {
    if (!sized) InstallerBackground();
    if (paintFigure) PaintFkw();
  }
  NoteLayout();
}

void CustomCanvas1::InstallerBackground() {
  // The document's bounding box is not kept by the document: the picture
  // takes the canvas's size.  The old picture goes first: the new one
  // takes its memory.  A drag's kept frame was of the old one.
  cache_.Invalidate();
  BackgroundPicture.reset();
  BackgroundPicture = Platform::Current().NewPicture(Width, Height);
  if (!BackgroundPicture) return;
  Graphics& g = BackgroundPicture->Graphics();
  g.ForeColor(Background);
  g.FillRect(0, 0, Width, Height);
  g.ForeColor(Color(0x000000u));
}

void CustomCanvas1::drawzone(const BasicPoint& q) {
  if (CurrentOperation()) zone = q;
}

// --- Event routing.

void CustomCanvas1::Event_Open() {
  Transparent = false;
  AcceptsDocuments = true;
  LockRight = LockBottom = true;
  Globals::can = this;
  NoteLayout();
}

bool CustomCanvas1::Event_KeyDown(const std::string&) { return false; }

namespace {

// A canvas pixel on the game's board, which may be shown scaled down.
int BoardX(const ProdCro::Jeu& game, int x) {
  const ProdCro::Jeu::BoardView v = game.View();
  return static_cast<int>(std::lround((x - v.left) / v.scale));
}
int BoardY(const ProdCro::Jeu& game, int y) { return static_cast<int>(std::lround(y / game.View().scale)); }

}  // namespace

bool CustomCanvas1::Event_MouseDown(int x, int y, bool contextual) {
  NotePointer(x, y);
  const std::optional<BasicPoint> p = MouseUser();
  if (GameShown()) {
    ProdCro::Jeu* game = Game();
    return game ? game->MouseDown(BoardX(*game, x), BoardY(*game, y)) : false;
  }
  if (contextual) {
    // A running animation or replay stops before the operation it drives
    // is ended.
    Globals::dret.reset();
    if (Globals::wnd) Globals::wnd->drapanim = false;
    if (WindContent* doc = Doc(); doc && doc->CurrentOperation) {
      Operation* op = doc->CurrentOperation;
      Guarded(op, [&] { op->EndOperation(); });
      doc->CurrentOperation = nullptr;
      // The operation's marks and help line go with it.
      Invalidate();
    }
    if (Globals::wnd) Globals::wnd->refreshtitle();
    return true;
  }
  if (Globals::dret) return true;
  if (WindContent* doc = Doc(); doc && doc->CurrentOperation) {
    Operation* op = doc->CurrentOperation;
    // A slide, a turn or a zoom moves whole figures at each step of the
    // gesture, over the rest kept still.
    cache_.Hold(true, op->MotionKind() != Operation::NoMotion);
    // What the press took shows at once (a drag's help line goes).
    Step([&] {
      if (p) Guarded(op, [&] { op->MouseDown(*p); });
      PaintFkw();
    });
    doc->modified = true;
  }
  return true;
}

namespace {

// A drag holds its point this many pixels inside the canvas, marker whole.
constexpr int kDragMargin = 3;

}  // namespace

void CustomCanvas1::OnCanvas(int& x, int& y) const {
  if (Width <= 2 * kDragMargin || Height <= 2 * kDragMargin) return;
  x = std::clamp(x, kDragMargin, Width - 1 - kDragMargin);
  y = std::clamp(y, kDragMargin, Height - 1 - kDragMargin);
}

void CustomCanvas1::Event_MouseDrag(int x, int y) {
  // Past the canvas (onto the text pane, out of the window) the drag goes
  // on along its edge: what it moves is never left where it cannot be seen.
  if (!GameShown()) OnCanvas(x, y);
  NotePointer(x, y);
  if (GameShown()) {
    if (ProdCro::Jeu* game = Game()) game->MouseDrag(BoardX(*game, x), BoardY(*game, y));
    return;
  }
  if (Globals::dret) return;
  if (Operation* op = CurrentOperation())
    if (auto p = itransform(BasicPoint(x, y)))
      Step([&] {
        Guarded(op, [&] { op->MouseDrag(*p); });
        // A drag that takes nothing still moves the help line with the
        // pointer; a step that rendered renders no more for this.
        PaintFkw();
      });
}

void CustomCanvas1::Event_MouseMove(int x, int y) {
  NotePointer(x, y);
  if (GameShown()) {
    if (ProdCro::Jeu* game = Game()) game->MouseMove(BoardX(*game, x), BoardY(*game, y));
    return;
  }
  const std::optional<BasicPoint> p = itransform(BasicPoint(x, y));
  sctxt = nullptr;
  if (Globals::dret) return;
  if (Operation* op = CurrentOperation()) {
    Step([&] {
      if (p) Guarded(op, [&] { op->MouseMove(*p); });
      PaintFkw();
    });
  }
}

void CustomCanvas1::Event_MouseUp(int x, int y) {
  if (!GameShown()) OnCanvas(x, y);
  NotePointer(x, y);
  // The click that starts a flip is released while its frames run.
  if (!framesHeld_) cache_.Hold(false);
  if (GameShown()) {
    if (ProdCro::Jeu* game = Game()) game->MouseUp(BoardX(*game, x), BoardY(*game, y));
    return;
  }
  Operation* current = CurrentOperation();
  if (!current) return;
  // A release reaches only a drag, also while an animation runs.  Whatever
  // it did, the frame is rendered after it: a full one where the gesture's
  // frames were layered, since the hold's end let the kept frame go.
  auto* op = dynamic_cast<SelectAndDragOperation*>(current);
  Step([&] {
    if (auto p = itransform(BasicPoint(x, y)); p && op) Guarded(op, [&] { op->MouseUp(*p); });
    PaintFkw();
  });
}

bool CustomCanvas1::Event_MouseWheel(int x, int y, int, int) {
  NotePointer(x, y);
  if (GameShown() || (App && App->drappicture)) return true;
  // The help line follows the pointer whether the wheel changed the
  // candidate or not.
  if (Operation* op = CurrentOperation())
    Step([&] {
      Guarded(op, [&] { op->MouseWheel(); });
      PaintFkw();
    });
  return true;
}

void CustomCanvas1::Event_MouseEnter(int x, int y) {
  if (Operation* op = GameShown() ? nullptr : CurrentOperation()) op->SearchAnew();
  Event_MouseMove(x, y);
}

void CustomCanvas1::Event_MouseExit() {
  pointerOn_ = false;
  if (GameShown()) return;
  if (Operation* op = CurrentOperation(); op && !Globals::dret) Guarded(op, [&] { op->MouseExit(); });
  Invalidate();
}

void CustomCanvas1::Hover() {
  Operation* op = CurrentOperation();
  if (!op || !pointerOn_ || Globals::dret || GameShown()) {
    Invalidate();
    return;
  }
  op->SearchAnew();
  const BasicPoint at = MouseCan();
  Event_MouseMove(static_cast<int>(at.x), static_cast<int>(at.y));
}

// --- The context choice.

Shape* CustomCanvas1::GetShape(const BasicPoint& p) {
  iobj = 0;
  WindContent* doc = Doc();
  vis = doc ? doc->TheObjects.findObject(p) : nullptr;
  if (!vis || vis->count() == 0) return nullptr;
  nobj = vis->count();
  Shape* s = vis->item(iobj);
  if (!s) return nullptr;
  if (s->IsKindOf(ShapeKind::Lacet) || s->IsKindOf(ShapeKind::Bande) || s->IsKindOf(ShapeKind::Secteur)) {
    icot = s->PointOnSide(p);
    s->HighLight();
  } else {
    icot = -2;
  }
  return s;
}

void CustomCanvas1::AfficherChoixContext() {
  if (!currenthighlightedshape) return;
  currenthighlightedshape->HighLight();
  sctxt = currenthighlightedshape;
  if (nobj > 1) info += " (" + std::to_string(nobj) + "," + std::to_string(iobj + 1) + ")";
  PaintFkw();
}

void CustomCanvas1::EndOperMenuContext() {
  if (!currentoper) return;
  currentoper->CurrentHighlightedShape = sctxt;
  currentoper->selection();
  currentoper->ImmediateDoOperation();
}

void CustomCanvas1::DropObject(const FolderItem* f) {
  if (f && Globals::wnd) Globals::wnd->OpenFile(*f);
}
