#include "operations/Retourner.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_set>

#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "geometry/nBpoint.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "operations/RecordFields.h"
#include "platform/Graphics.h"
#include "platform/XmlDocument.h"
#include "render/CustomCanvas1.h"
#include "shapes/Circle.h"
#include "shapes/StandardPolygon.h"
#include "transform/RetTimer.h"

namespace {

using recordfields::Elements;
using recordfields::Number;

constexpr double kEighth = 0.39269908169872414;  // pi / 8
// The vertical axis is kept a hair above pi/2 and 3pi/2.
constexpr double kUp = 1.5707963267949967;
constexpr double kDown = 4.71238898038499;

}  // namespace

bool Retourner::TurnsFill(const Shape& s) {
  if (Globals::Config && Globals::Config->stdbiface) return true;
  return s.Ti && s.Fillcolor && (s.Fillcolor->equal(Globals::poscolor()) || s.Fillcolor->equal(Globals::negcolor()));
}

void Retourner::Constructor() {
  SelectOperation::Constructor();
  OpId = OperationCode::Retourner;
}

void Retourner::Constructor(const BasicPoint& c, const BasicPoint& p) {
  Constructor();
  C = c;
  P = p;
}

std::string Retourner::GetName() { return Dictionnaires::Lookup("Flip"); }

Shape* Retourner::GetShape(const BasicPoint& p) {
  Operation::GetShape(p);
  if (!Visible) return nullptr;
  for (std::int64_t i = 0; i < Visible->count();) {
    Shape* s = Visible->item(i);
    auto* q = dynamic_cast<Point*>(s);
    if (s->IsKindOf(ShapeKind::Cube) || (q && q->pointoncube()) || !Choixvalide(s)) {
      Visible->RemoveObject(s);
      nobj = Visible->count();
    } else {
      ++i;
    }
  }
  return Visible->count() > 0 ? Visible->item(0) : nullptr;
}

namespace {

// The view's map of document vectors to pixels, y up as in the document:
// none while it is the plain one (no turn, equal scales), in which the
// document's directions are the pupil's.
std::optional<Matrix> TurnedView() {
  const CustomCanvas1* can = Globals::can;
  if (!can || !can->CTM || !can->INVCTM) return std::nullopt;
  const Matrix& m = *can->CTM;
  if (m.v1.y == 0 && m.v2.x == 0 && m.v1.x == -m.v2.y) return std::nullopt;
  return Matrix(BasicPoint(m.v1.x, -m.v1.y), BasicPoint(m.v2.x, -m.v2.y), BasicPoint(0, 0));
}

}  // namespace

void Retourner::choisiraxe() {
  P.reset();
  if (!C) return;
  // The axis snaps to what the pupil sees as horizontal, vertical or
  // diagonal: after a turn of the view, directions are taken on the canvas
  // and brought back into the document.
  const std::optional<Matrix> view = TurnedView();
  const BasicPoint toMouse = Muser() - *C;
  const double a = (view ? *view * toMouse : toMouse).Anglepolaire();
  const double pi = M_PI;
  BasicPoint seen;
  if (std::fabs(a) <= kEighth || std::fabs(a - pi) <= kEighth || std::fabs(a - 2 * pi) <= kEighth) {
    angle = 0;
    seen = BasicPoint(2, 0);
  } else if (std::fabs(a - kUp) <= kEighth || std::fabs(a - kDown) <= kEighth) {
    angle = kUp;
    seen = BasicPoint(0, 2);
  } else if (std::fabs(a - pi / 4) < kEighth || std::fabs(a - 5 * pi / 4) < kEighth) {
    angle = pi / 4;
    seen = BasicPoint(std::sqrt(2.0), std::sqrt(2.0));
  } else if (std::fabs(a - 3 * pi / 4) < kEighth || std::fabs(a - 7 * pi / 4) < kEighth) {
    angle = -pi / 4;
    seen = BasicPoint(std::sqrt(2.0), -std::sqrt(2.0));
  } else {
    return;
  }
  if (!view) {
    P = seen;
    return;
  }
  const std::optional<Matrix> back = view->inv();
  if (!back) return;
  BasicPoint d = *back * seen;
  const double n = std::hypot(d.x, d.y);
  if (!(n > 0) || !std::isfinite(n)) return;
  P = d * (2 / n);
  angle = RetTimer::Fold(P->Anglepolaire());
}

void Retourner::Paint(Graphics& g) {
  paint(g);
  Shape* h = CurrentHighlightedShape;
  if (Globals::dret || !h) return;
  auto* q = dynamic_cast<Point*>(h);
  if (q && q->IsPointOnCube()) return;
  if (q)
    if (Circle* circle = q->IsCenterOfACircle()) {
      q->UnHighLight();
      CurrentHighlightedShape = h = circle;
      h->HighLight();
    }
  // A shape without a centre of gravity gets no axis: a click flips
  // nothing.
  C = h->GetGravityCenter();
  if (!C) {
    P.reset();
    return;
  }
  C->Paint(g);
  choisiraxe();
  if (!P || !Globals::can) return;
  if (Globals::Config) g.ForeColor(Globals::Config->TransfoColor.col);
  const auto a = Globals::can->transform(*C + *P * 5.0), b = Globals::can->transform(*C - *P * 5.0);
  if (a && b) g.DrawLine(a->x, a->y, b->x, b->y);
  display = Dictionnaires::choose() + Dictionnaires::anaxis() + Dictionnaires::puis() + Dictionnaires::click();
  Help(g, display);
}

void Retourner::DoOperation() {
  if (!C || !P || !tempshape || tempshape->count() == 0) return;
  CurrentShape = tempshape->item(0);
  if (auto* q = dynamic_cast<Point*>(CurrentShape)) {
    if (q->parents.empty() || !q->parents[0]) return;
    CurrentShape = q->parents[0];
    if (CurrentShape->MacConstructedby) return;
  }
  CurrentShape->SelectNeighboor();
  complemented.clear();
  for (std::int64_t i = 0; i < tempshape->count(); ++i)
    if (Shape* s = tempshape->item(i); s && s->Fig) Figs.AddObject(s->Fig);
  // The timer adds to the selection the points built from its shapes.
  Globals::dret = std::make_unique<RetTimer>(*tempshape, this);
  flipped_.clear();
  for (std::int64_t i = 0; i < tempshape->count(); ++i)
    if (Shape* s = tempshape->item(i)) flipped_.push_back(s);
  for (Shape* s : flipped_)
    if (auto* sp = dynamic_cast<StandardPolygon*>(s)) {
      sp->InverserOri();
      sp->updatecoord();
    }
}

void Retourner::BeginReflection() {
  static std::uint64_t serial = 0;
  reflection_ = ++serial;
  running_ = reflection_;
}

void Retourner::DoOper() {
  if (!C || !P) return;
  if (reflection_ == 0) BeginReflection();
  const Matrix M = SymmetryMatrix(*C, *C + *P);
  Figs.creerlistesfigures();
  Figs.Bouger(M);
  const bool trace = Globals::Config && Globals::Config->Trace;
  WindContent* doc = Globals::CurrentContent;
  for (Shape* s : flipped_) {
    s->signaire = -s->signaire;
    s->Ori = -s->Ori;
    // An oriented shape shows its other face once per flip: the animation
    // turned the fills it could, this completes the others.
    if (!trace && !complemented.count(s) && TurnsFill(*s) && s->Fillcolor)
      s->FixeCouleurFond(s->Fillcolor->comp(), s->Fill);
    if (auto* sp = dynamic_cast<StandardPolygon*>(s)) {
      sp->updateangle();
      sp->InverserOri();
      sp->updatecoord();
    }
    for (Shape* image : s->ConstructedShapes)
      if (image && image->ConstructedBy && image->ConstructedBy->Oper == ConstructionCode::Image)
        image->Ori = -image->Ori;
    if (s->IsKindOf(ShapeKind::Arc) || s->IsKindOf(ShapeKind::DSect)) s->computearcangle();
    if (s->IsKindOf(ShapeKind::Circle) || s->Hybrid()) s->CreateCurveData();
  }
  if (doc && doc->SHUA && std::find(flipped_.begin(), flipped_.end(), doc->SHUA) != flipped_.end()) doc->UA = -doc->UA;
  // Taken in drawing order, the reversal is its own inverse whatever order
  // the selection of an undo lists the shapes in.
  ObjectsList order;
  if (doc) {
    const std::unordered_set<const Shape*> flipped(flipped_.begin(), flipped_.end());
    for (std::int64_t i = 0; i < doc->TheObjects.count(); ++i)
      if (Shape* s = doc->TheObjects.item(i); flipped.count(s)) order.AddObject(s);
  }
  order.inverserordre();
  if (doc) doc->TheFigs.enablemodifyall();
  Figs.updatematrixduplicatedshapes(M);
}

void Retourner::FlipDone() {
  DoOper();
  EndReflection();
  WindContent* doc = Globals::CurrentContent;
  if (doc && doc->ForHisto()) {
    AddToHistory();
    EndOperation();
  }
}

// --- History.

XmlElement Retourner::ToXML(XmlDocument& doc) {
  XmlElement E = doc.CreateElement(GetName());
  if (tempshape) {
    XmlElement F = FormsOf(doc, *tempshape);
    if (!F.IsNull()) E.AppendChild(F);
  }
  const BasicPoint c = C.value_or(BasicPoint(0, 0)), p = P.value_or(BasicPoint(0, 0));
  E.SetAttribute("CX", c.x);
  E.SetAttribute("CY", c.y);
  E.SetAttribute("PX", p.x);
  E.SetAttribute("PY", p.y);
  E.SetAttribute("Trace", Globals::Config && Globals::Config->Trace ? "true" : "false");
  return E;
}

void Retourner::UndoOperation(const XmlElement& entry) {
  const std::vector<XmlElement> top = Elements(entry);
  if (top.empty() || !tempshape || !Globals::Config) return;
  const XmlElement& E = top.front();
  const auto cx = Number(E, "CX"), cy = Number(E, "CY"), px = Number(E, "PX"), py = Number(E, "PY");
  if (!cx || !cy || !px || !py) return;
  // The axis is one of the four the flip offers, or, after a turn of the
  // view, any direction of the same length.
  const double r = std::sqrt(2.0);
  const BasicPoint p(*px, *py);
  const BasicPoint allowed[] = {{2, 0}, {0, 2}, {r, r}, {r, -r}};
  const double angles[] = {0, kUp, M_PI / 4, -M_PI / 4};
  int k = 0;
  while (k < 4 && allowed[k].Distance(p) > 1e-9) ++k;
  if (k == 4 && !(std::fabs(std::hypot(p.x, p.y) - 2) < 1e-9)) return;
  C = BasicPoint(*cx, *cy);
  P = k < 4 ? allowed[k] : p;
  angle = k < 4 ? angles[k] : RetTimer::Fold(p.Anglepolaire());
  // The recorded switch governs this replay only; the pupil's own comes
  // back when the flip ends.
  const bool own = Globals::Config->Trace;
  Globals::Config->Trace = E.GetAttribute("Trace") == "true";
  SelectIdForms(E);
  DoOperation();
  const bool trace = Globals::Config->Trace;
  if (auto* t = dynamic_cast<RetTimer*>(Globals::dret.get()); t && t->curoper == this)
    t->RestoreTrace = own;
  else
    Globals::Config->Trace = own;
  if (!trace && Objects) Objects->unselectAll();
}
