#include "render/CustomCanvas1.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "activities/Data.h"
#include "activities/Jeu.h"
#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/FileKWTypes.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/FigsList.h"
#include "model/Figure.h"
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

void CustomCanvas1::NoteLayout() {
  if (host_) host_->LayoutChanged();
}

void CustomCanvas1::NotePointer(int x, int y) {
  // Each pointer event may change what is shown.
  current_ = false;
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
  return ViewState{Rep, CTM, INVCTM, scaling, MagneticDist, csg, csd, cig, cid};
}

void CustomCanvas1::RestoreView(const ViewState& v) {
  Rep = v.Rep;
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
      g.DrawPicture(*game->G1, 0, 0);
      // What the mouse carries floats over the game's picture.
      if (game->G1->st && !game->G1->st->Text().empty()) g.DrawObject(*game->G1->st, 0, 0);
    }
    return;
  }
  if (!Globals::wnd || !BackgroundPicture) return;
  // The picture a step rendered is what a render now would give: nothing
  // has changed the document or the view since.
  if (!current_) {
    Raised painting(painting_);
    PaintFkw();
  }
  current_ = false;
  g.DrawPicture(*BackgroundPicture, 0, 0);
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
  // The first object is the axes, which are never drawn alone.
  const bool objects = doc->TheObjects.count() > 1;
  // A graph figure's circuit moves shapes no dragged point reaches: those
  // pages, with their few shapes, are painted whole.
  const bool graphs = !Data::Fonc.empty();
  const std::vector<Shape*> moving = objects && !graphs ? DragMoving() : std::vector<Shape*>();
  // During a drag the frame before the operation's marks is kept: a step
  // mends it where shapes moved, or paints it afresh when it cannot.
  PaintCache::View view;
  view.grid = doc->TheGrid.get();
  if (CTM) view.map = {CTM->v1.x, CTM->v1.y, CTM->v2.x, CTM->v2.y, CTM->v3.x, CTM->v3.y};
  mended_ = !moving.empty() && cache_.Repaint(*BackgroundPicture, doc->TheObjects, moving, view);
  if (!mended_) {
    EraseBackground();
    if (doc->TheGrid) doc->TheGrid->Paint(g);
    if (objects && moving.empty())
      doc->TheObjects.Paint(g);
    else if (objects)
      cache_.Record(*BackgroundPicture, doc->TheObjects, moving, view);
  }
  for (const auto& f : Data::Fonc)
    if (f) f->Paint(g, Width, Height);
  if (doc->CurrentOperation) doc->CurrentOperation->Paint(g);
  ++paints_;
  RequestRefresh();
}

namespace {

// The share of the document's shapes beyond which a step is painted in
// full, one in kMostMoving, when they are more than kFewMoving.
constexpr std::size_t kMostMoving = 8;
constexpr std::size_t kFewMoving = 128;

}  // namespace

std::vector<Shape*> CustomCanvas1::DragMoving() {
  Operation* op = dragging_ && !whole_ ? CurrentOperation() : nullptr;
  if (!op) return {};
  // A frame where much of the document moves is painted afresh sooner
  // than mended: the walk stops once it has found that many.
  const WindContent* doc = Doc();
  const std::size_t most =
      doc ? std::max(kFewMoving, doc->TheObjects.Store().size() / kMostMoving) : std::numeric_limits<std::size_t>::max();
  std::vector<Shape*> moving;
  std::unordered_set<Shape*> seen;
  auto reach = [&](Shape* s) {
    if (s && moving.size() <= most && seen.insert(s).second) moving.push_back(s);
  };
  auto touch = [&](Shape* s) {
    if (s && std::find(touched_.begin(), touched_.end(), s) == touched_.end()) touched_.push_back(s);
  };
  if (Point* dragged = op->MovingPoint()) {
    reach(dragged);
  } else if (auto* d = dynamic_cast<SelectAndDragOperation*>(op);
             d && d->CurrentShape && !d->CurrentShape->IsKindOf(ShapeKind::Repere)) {
    // Whole figures slid, turned or resized, and the images that follow
    // them; the shapes under the mouse that the step shows through.
    const FigsList& figs = d->Figs.figs0() ? *d->Figs.figs0() : d->Figs;
    for (std::int64_t i = 0; i < figs.count(); ++i)
      if (Figure* f = figs.item(i)) {
        for (std::int64_t k = 0; k < f->Shapes.count(); ++k) reach(f->Shapes.item(k));
        for (std::int64_t k = 0; k < f->Somm.count(); ++k) reach(f->Somm.item(k));
      }
    if (d->visi)
      for (std::int64_t i = 0; i < d->visi->count(); ++i) touch(d->visi->item(i));
  }
  if (moving.empty()) return {};
  for (Shape* s : {op->CurrentAttractedShape, op->CurrentAttractingShape}) touch(s);
  // Everything that moves with them: the shapes holding a moved point, what
  // was built from them, the points lying on them, and so on.
  for (std::size_t i = 0; i < moving.size() && moving.size() <= most; ++i) {
    Shape* s = moving[i];
    if (auto* p = dynamic_cast<Point*>(s))
      for (Shape* h : p->parents) reach(h);
    for (Shape* c : s->ConstructedShapes) reach(c);
    for (Shape* c : s->MacConstructedShapes()) reach(c);
    for (Point* c : s->Childs) reach(c);
  }
  for (Shape* s : touched_) reach(s);
  // The drag moves the same shapes at every step, and attracts more.
  whole_ = moving.size() > most;
  if (whole_) return {};
  return moving;
}

void CustomCanvas1::EraseBackground() {
  if (!BackgroundPicture) return;
  Graphics& g = BackgroundPicture->Graphics();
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
    PaintPicture(Pic.get());
  } else if (paintFigure) {
    PaintFkw();
  }
  NoteLayout();
}

void CustomCanvas1::InstallerBackground() {
  // The document's bounding box is not kept by the document: the picture
  // takes the canvas's size.  The old picture goes first: the new one
  // takes its memory.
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

bool CustomCanvas1::Event_MouseDown(int x, int y, bool contextual) {
  NotePointer(x, y);
  const std::optional<BasicPoint> p = MouseUser();
  if (GameShown()) {
    ProdCro::Jeu* game = Game();
    return game ? game->MouseDown(x, y) : false;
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
    }
    if (Globals::wnd) Globals::wnd->refreshtitle();
    return true;
  }
  if (Globals::dret) return true;
  if (WindContent* doc = Doc(); doc && doc->CurrentOperation) {
    Operation* op = doc->CurrentOperation;
    // The kept frame is taken afresh for each drag.
    cache_.Invalidate();
    touched_.clear();
    whole_ = false;
    dragging_ = true;
    if (p) Guarded(op, [&] { op->MouseDown(*p); });
    doc->modified = true;
  }
  return true;
}

void CustomCanvas1::Event_MouseDrag(int x, int y) {
  NotePointer(x, y);
  if (GameShown()) {
    if (ProdCro::Jeu* game = Game()) game->MouseDrag(x, y);
    return;
  }
  if (Globals::dret) return;
  if (Operation* op = CurrentOperation())
    if (auto p = itransform(BasicPoint(x, y))) Step([&] { Guarded(op, [&] { op->MouseDrag(*p); }); });
}

void CustomCanvas1::Event_MouseMove(int x, int y) {
  NotePointer(x, y);
  if (GameShown()) {
    if (ProdCro::Jeu* game = Game()) game->MouseMove(x, y);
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
  NotePointer(x, y);
  if (GameShown()) {
    if (ProdCro::Jeu* game = Game()) game->MouseUp(x, y);
    return;
  }
  dragging_ = false;
  touched_.clear();
  whole_ = false;
  // A release reaches only a drag, also while an animation runs.
  auto* op = dynamic_cast<SelectAndDragOperation*>(CurrentOperation());
  if (!op) return;
  if (auto p = itransform(BasicPoint(x, y))) Guarded(op, [&] { op->MouseUp(*p); });
}

bool CustomCanvas1::Event_MouseWheel(int x, int y, int, int) {
  NotePointer(x, y);
  if (GameShown() || (App && App->drappicture)) return true;
  if (Operation* op = CurrentOperation()) Guarded(op, [&] { op->MouseWheel(); });
  return true;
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
