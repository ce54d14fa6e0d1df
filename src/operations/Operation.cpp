/*
 * Carries the behaviour operations share: finding and highlighting the shape under the mouse,
 * pulling a dragged point or figure toward a shape or the grid, and writing or looking up recorded
 * steps. A mouse move goes through MouseMove and Search to GetShape, which fills Visible and nobj;
 * Paint then turns nobj and iobj into the text that Help appends to its line. Both forms of
 * Magnetisme leave what they found in the attraction fields, and ReinitAttraction takes those
 * highlights off again. Document, canvas and window are reached through Globals and may be absent,
 * so each use tests for null first.
 */
#include "operations/Operation.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/AppWindow.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "geometry/nBpoint.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "operations/Duplicate.h"
#include "operations/Prolonger.h"
#include "operations/Selectionner.h"
#include "platform/Graphics.h"
#include "platform/NumberText.h"
#include "platform/XmlDocument.h"
#include "platform/XmlNodeList.h"
#include "render/CustomCanvas1.h"
#include "shapes/Lacet.h"
#include "shapes/Polygon.h"
#include "shapes/Repere.h"
#include "transform/Transformation.h"

Operation::Operation() = default;
Operation::~Operation() = default;

namespace {

// Takes the first match only, and answers a null element when there is none, so callers must test
// IsNull before reading attributes.
XmlElement FirstChildNamed(const XmlElement& e, const std::string& name) {
  XmlNodeList l = e.Xql(name);
  if (l.Length() == 0) return XmlElement();
  return l.Item(0).AsElement();
}

// Truncates toward zero: a value of 2.9 gives 2, and -2.9 gives -2.
std::int64_t IntAttr(const XmlElement& e, const std::string& name) {
  return static_cast<std::int64_t>(std::trunc(Val(e.GetAttribute(name))));
}

}  // namespace

// --- Construction and end.

void Operation::Constructor() {
  WindContent* doc = Globals::CurrentContent;
  // Points into the document and is not owned here. It stays null without a document, which is why
  // the searches below test it.
  Objects = doc ? &doc->TheObjects : nullptr;
  // MouseMove does nothing while oldp is empty, so it needs a start value before the first move
  // can search.
  oldp = BasicPoint(0, 0);
  if (doc) {
    // The transformations an earlier operation hid while it picked one are
    // shown again.
    for (std::int64_t i = 0; i < doc->TheTransfos.count(); ++i)
      if (Transformation* t = doc->TheTransfos.item(i)) {
        t->Highlighted = false;
        t->Hidden = false;
      }
    doc->curoper = nullptr;
  }
  Finished = true;
}

// Neither Finished nor the cursor: the subclasses' ends see to them.
void Operation::EndOperation() {
  display.clear();
  if (Oldvisible) Oldvisible->tspfalse();
}

void Operation::AddToHistory() {
  if (WindContent* doc = Globals::CurrentContent)
    doc->RecordOperation(*this);
  else
    Entry.Clear();
}

// --- Canvas and window services.

void Operation::SetWaitCursor() {
  if (Globals::can) Globals::can->SetCursor(CustomCanvas1::Cursor::Wait);
}

void Operation::SetArrowCursor() {
  if (Globals::can) Globals::can->SetCursor(CustomCanvas1::Cursor::Arrow);
}

void Operation::RefreshTitle() {
  if (Globals::wnd) Globals::wnd->refreshtitle();
}

void Operation::RepaintCanvas() {
  if (Globals::can) Globals::can->PaintFkw();
}

void Operation::endselect() {
  WindContent* doc = Globals::CurrentContent;
  // A Selectionner must not end itself through this call; any other operation ends the selection
  // only if that is still the document's current operation.
  if (!doc || dynamic_cast<Selectionner*>(this)) return;
  if (auto* sel = dynamic_cast<Selectionner*>(doc->CurrentOperation)) sel->EndOperation();
}

// --- Candidates under the mouse.

Shape* Operation::GetShape(const BasicPoint& p) {
  index.clear();
  // The marks of the earlier candidates come off before new ones are set. Visible is replaced just
  // below, so the copy kept in Oldvisible is what still reaches those shapes.
  if (Oldvisible) Oldvisible->tspfalse();
  if (!Objects) return nullptr;
  Visible = Objects->findObject(p);
  const std::int64_t n = Visible->count();
  // The chosen place iobj survives as long as the number of candidates stays the same, and
  // restarts at 0 when it changes. With three candidates and iobj 2, finding only one next would
  // otherwise read past the end of Visible.
  if (n != nobj) {
    Oldvisible = std::make_unique<ObjectsList>();
    for (std::int64_t i = 0; i < n; ++i) Oldvisible->addShape(Visible->item(i));
    iobj = 0;
  }
  nobj = n;
  if (nobj == 0) {
    Objects->tspfalse();
    return nullptr;
  }
  for (std::int64_t i = 0; i < n; ++i) {
    Shape* s = Visible->item(i);
    s->tsp = true;
    // Each candidate stores its own side under p, not just the one returned.
    s->side = s->PointOnSide(p);
  }
  return Visible->item(iobj);
}

Shape* Operation::GetBiPoint(const BasicPoint& p) {
  index.clear();
  if (!Objects) return nullptr;
  Visible = dynamic_cast<Prolonger*>(this) ? Objects->findbipoint(p) : Objects->findObject(p);
  // Walking from the last item down lets RemoveObject drop a shape without shifting those still to
  // be visited. Inserting at the front of index then keeps index[i] matched to Visible's item i:
  // for A on side 2, B rejected and C on side 0, index grows from {0} to {2, 0} while Visible ends
  // as A, C.
  for (std::int64_t i = Visible->count() - 1; i >= 0; --i) {
    Shape* s = Visible->item(i);
    bool keep = false;
    if (s->IsKindOf(ShapeKind::Droite) || s->IsKindOf(ShapeKind::Lacet)) {
      const std::int64_t k = s->PointOnSide(p);
      keep = k != -1;
      if (keep && s->IsKindOf(ShapeKind::Lacet) && s->coord) {
        const auto& curved = s->coord->curved;
        // A Lacet's side is turned down when its curved entry is 1; a side number beyond the end
        // of curved is kept.
        if (k >= 0 && static_cast<std::size_t>(k) < curved.size() && curved[static_cast<std::size_t>(k)] == 1)
          keep = false;
      }
      if (keep) index.insert(index.begin(), k);
    }
    if (!keep) Visible->RemoveObject(s);
  }
  nobj = Visible->count();
  if (nobj == 0) return nullptr;
  return Visible->item(iobj);
}

Shape* Operation::ReverseGetShape(const BasicPoint& p) {
  return Objects ? Objects->ReverseFindObject(p) : nullptr;
}

void Operation::ResetVisible() {
  if (Visible) Visible->RemoveAll();
  // A zero count also makes the next GetShape that finds something differ from nobj, and so start
  // again at the first candidate.
  nobj = 0;
  index.clear();
}

void Operation::MouseMove(const BasicPoint& p) {
  if (!KeepsCurrentShape()) CurrentShape = nullptr;
  const double reach = Globals::can ? Globals::can->MagneticDist : 0;
  // oldp is the place of the last search, not of the last move, so small steps add up. With a
  // reach of 10, a move to 6 away is skipped and a further one to 12 away searches.
  if (!oldp || (!searchAnew_ && p.Distance(*oldp) <= reach)) return;
  Search(p);
}

void Operation::MouseExit() {
  searchAnew_ = true;
  if (Objects) Objects->unhighlightall();
  CurrentHighlightedShape = nullptr;
  ResetVisible();
}

void Operation::Search(const BasicPoint& p) {
  oldp = p;
  searchAnew_ = false;
  if (Objects) Objects->unhighlightall();
  // GetShape is virtual, so a subclass that overrides it decides here what counts as a candidate.
  CurrentHighlightedShape = GetShape(p);
  if (CurrentHighlightedShape) {
    CurrentHighlightedShape->HighLight();
    side = CurrentHighlightedShape->PointOnSide(p);
  }
}

void Operation::Paint(Graphics&) {
  info.clear();
  // The total comes first, then the place counted from 1: three candidates with iobj 1 give "
  // (3,2)". A single candidate leaves info empty.
  if (nobj > 1) info = " (" + Str(nobj) + "," + Str(iobj + 1) + ")";
}

void Operation::Help(Graphics& g, const std::string& s) {
  if (canceling) return;
  // A help line stands beside the pointer: none while it is off the canvas.
  if (Globals::can && !Globals::can->PointerOn()) return;
  if (Globals::Config && !Globals::Config->ShowHelp) return;
  if (Globals::Config) g.ForeColor(Globals::Config->Bordercolor.col);
  std::string text = Dictionnaires::HelpLine(s + info);
  // The lambda takes an unsigned char because tolower is undefined for negative values, which a
  // plain char can hold for accented letters.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Where the line would run past the canvas's right edge it stands to the
  // left of the pointer, so that it is read whole.
  double x = static_cast<double>(Mcanx() + 8);
  const double wide = g.StringWidth(text);
  // On a canvas 200 wide with the pointer at 150, a text 60 wide would run from 158 to 218, so it
  // starts at 142 - 60 = 82 instead. The floor of 2 keeps the beginning readable when the text is
  // wider than the room on the left.
  if (x + wide > g.Width() - 2) x = std::max(2.0, static_cast<double>(Mcanx() - 8) - wide);
  g.DrawString(text, x, static_cast<double>(Mcany() + 3));
}

// --- Mouse.

void Operation::MouseDown(const BasicPoint&) {
  if (Objects) Objects->unselectAll();
}

void Operation::MouseUp(const BasicPoint&) {
  ReinitAttraction();
  CurrentAttractedShape = nullptr;
  CurrentAttractingShape = nullptr;
}

BasicPoint Operation::Muser() { return MouseUser; }
double Operation::Muserx() { return Muser().x; }
double Operation::Musery() { return Muser().y; }

// The canvas's own pixel, not a round trip through document units.
std::int64_t Operation::Mcanx() {
  return Globals::can ? static_cast<std::int64_t>(std::trunc(Globals::can->MouseCan().x)) : 0;
}

std::int64_t Operation::Mcany() {
  return Globals::can ? static_cast<std::int64_t>(std::trunc(Globals::can->MouseCan().y)) : 0;
}

// --- Attraction.

std::int64_t Operation::Magnetisme(std::optional<BasicPoint>& np, Figure* ff) {
  if (!ff) return 0;
  BasicPoint d(0, 0);
  Shape* a = nullptr;
  Shape* b = nullptr;
  Shape* b2 = nullptr;
  std::int64_t c = ff->Magnetisme(d, a, b, b2);
  CurrentAttractingShape = b;
  NextCurrentAttractingShape = b2;
  CurrentAttractedShape = a;
  // d is a target position, and np becomes the shift that brings the attracted point there: from
  // (3, 4) to (5, 5) it is (2, 1). With no pull np keeps the caller's value, whereas the form for
  // a single shape empties it.
  if (c > 0) {
    if (auto* pa = dynamic_cast<Point*>(a)) np = d - pa->Bpt;
  }
  // A document without a grid answers 0 here.
  BasicPoint d2(0, 0);
  Point* p2 = nullptr;
  const std::int64_t g = ff->GridMagnetism(d2, p2);
  // The grid must be strictly stronger, so a tie stays with the shape already found.
  if (g > c && p2) {
    c = g;
    np = d2 - p2->Bpt;
    CurrentAttractedShape = p2;
    CurrentAttractingShape = Globals::can ? static_cast<Shape*>(Globals::can->GetRepere()) : nullptr;
  }
  return c;
}

std::int64_t Operation::Magnetisme(Shape* s, std::optional<BasicPoint>& np) {
  if (!s) return 0;
  Point* P = dynamic_cast<Point*>(s);
  if (!P) {
    // A shape that is not a Point is attracted through its constructed point. A bad index returns
    // before anything is reset, leaving np and the current highlights as they were.
    const std::int64_t k = s->IndexConstructedPoint;
    if (k < 0 || static_cast<std::size_t>(k) >= s->Points.size()) return 0;
    P = s->Points[static_cast<std::size_t>(k)];
    if (!P) return 0;
  }
  // Must run before the fields are overwritten below, or the shapes they held would keep their
  // highlight with nothing left pointing to them.
  ReinitAttraction();
  BasicPoint d(0, 0);
  Shape* b = nullptr;
  Shape* b2 = nullptr;
  std::int64_t c = P->Magnetisme(d, b, b2);
  // An attracting shape with fam 10 or more is turned down and c goes back to 0, which gives the
  // grid its chance below.
  if (b && b->fam >= 10) {
    b = nullptr;
    d = BasicPoint(0, 0);
    c = 0;
  }
  CurrentAttractingShape = b;
  NextCurrentAttractingShape = b2;
  np = d;
  // Here the grid is asked only when no shape pulls, unlike the form for figures, which compares
  // the two strengths.
  if (c == 0) {
    BasicPoint d2(0, 0);
    const std::int64_t g = P->GridMagnetism(d2);
    if (g > c) {
      c = g;
      np = d2;
      CurrentAttractingShape = Globals::can ? static_cast<Shape*>(Globals::can->GetRepere()) : nullptr;
    }
  }
  if (c < 1)
    np.reset();
  else
    ShowAttraction();
  return c;
}

void Operation::ShowAttraction() {
  if (CurrentAttractedShape) CurrentAttractedShape->HighLight();
  if (CurrentAttractingShape) {
    WindContent* doc = Globals::CurrentContent;
    auto* dup = doc ? dynamic_cast<Duplicate*>(doc->CurrentOperation) : nullptr;
    if (dup && dup->CopyPtSur && CurrentAttractingShape->IsKindOf(ShapeKind::Polygon)) {
      // A copied point on a polygon: the polygon is not highlighted as a
      // whole, only its side under the copy counts.
    } else {
      CurrentAttractingShape->HighLight();
    }
  }
  // The second shape is shown only if neither attracting shape is a Point. It is dropped before
  // being highlighted, so no highlight is left behind.
  if ((CurrentAttractingShape && CurrentAttractingShape->IsKindOf(ShapeKind::Point)) ||
      (NextCurrentAttractingShape && NextCurrentAttractingShape->IsKindOf(ShapeKind::Point)))
    NextCurrentAttractingShape = nullptr;
  if (NextCurrentAttractingShape) NextCurrentAttractingShape->HighLight();
}

void Operation::ReinitAttraction() {
  // Goes over the addresses of the fields so that each field itself can be set to null, which also
  // makes a second call harmless.
  for (Shape** f : {&CurrentAttractedShape, &CurrentAttractingShape, &NextCurrentAttractingShape,
                    &CurrentHighlightedShape}) {
    if (*f) {
      (*f)->UnHighLight();
      *f = nullptr;
    }
  }
}

// --- Macro steps and history references.

void Operation::AddOperationToMac(XmlDocument& doc, XmlElement& container) {
  std::string type = GetName();
  if (auto* P = dynamic_cast<Point*>(CurrentShape)) {
    // The number of shapes the point lies on picks the recorded type: none gives FreePoint, one
    // gives PointSur, and two or more leave the type empty with OpId unchanged. The new OpId stays
    // on the operation afterwards.
    const std::int64_t n = P->PointSur() ? P->PointSur()->count() : 0;
    if (n == 0) {
      OpId = OperationCode::FreePoint;
      // Asked again after OpId changes, since an override of GetName may answer according to it.
      type = GetName();
    } else if (n == 1) {
      OpId = OperationCode::PointSur;
      type = "PointSur";
    } else {
      type.clear();
    }
  }
  if (CurrentShape && CurrentShape->IsKindOf(ShapeKind::Repere)) return;
  XmlElement step = doc.CreateElement(Dictionnaires::Lookup("Operation"));
  WindContent* cur = Globals::CurrentContent;
  step.SetAttribute(Dictionnaires::Lookup("Numero"), Str(cur ? cur->TotalOperation : std::int64_t{0}));
  step.SetAttribute(Dictionnaires::Lookup("Type"), type);
  step.SetAttribute("OpId", Str(OpId));
  XmlElement e = ToMac(doc, step);
  // A step of which the operation writes nothing is not recorded.
  if (!e.IsNull()) container.AppendChild(e);
}

Shape* Operation::SelectForm(const XmlElement& e) {
  XmlElement f = FirstChildNamed(e, Dictionnaires::Lookup("Form"));
  if (f.IsNull() || !Objects) return nullptr;
  return Objects->GetShape(IntAttr(f, "Id"));
}

Transformation* Operation::SelectTsf(const XmlElement& e) {
  XmlElement T = FirstChildNamed(e, Dictionnaires::Lookup("Transformation"));
  // A record written under another dictionary names it literally.
  if (T.IsNull()) T = FirstChildNamed(e, "Transformation");
  if (T.IsNull() || !Objects) return nullptr;
  // The support is given by the first element child, so text nodes before it are stepped over.
  XmlNode first = T.FirstChild();
  while (!first.IsNull() && first.Type() != XmlNodeType::Element) first = first.NextSibling();
  if (first.IsNull()) return nullptr;
  Shape* supp = Objects->GetShape(IntAttr(first.AsElement(), "Id"));
  if (!supp || !supp->tsfi()) return nullptr;
  const std::int64_t type = IntAttr(T, "TsfType");
  const std::int64_t ori = IntAttr(T, "Ori");
  const bool lacet = supp->IsKindOf(ShapeKind::Lacet);
  // The index tells transformations apart only on a Lacet; for any other support it is left out of
  // the match.
  const std::int64_t idx = lacet ? IntAttr(T, "Index") : 0;
  const auto named = [&](const Transformation* t) {
    return t && t->type == type && t->ori == ori && (!lacet || t->index == idx);
  };
  // A support may carry two of the same kind: a record that gives the
  // place in the support's list names the one there.
  if (T.HasAttribute("NumTSF")) {
    // The place must be in range and hold a transformation that matches the record; otherwise the
    // answer is null, with no search through the rest of the list.
    const std::int64_t n = IntAttr(T, "NumTSF");
    Transformation* t = n >= 0 && n < supp->tsfi()->count() ? supp->tsfi()->item(n) : nullptr;
    return named(t) ? t : nullptr;
  }
  // Without a recorded place, the first match in the support's list wins.
  for (std::int64_t i = 0; i < supp->tsfi()->count(); ++i)
    if (Transformation* t = supp->tsfi()->item(i); named(t)) return t;
  return nullptr;
}

XmlElement Operation::ToMac(XmlDocument&, XmlElement&) { return XmlElement(); }
XmlElement Operation::ToXml(XmlDocument&) { return XmlElement(); }
