/*
 * Turns figures about a centre, or the axes about the middle of the canvas, as the mouse moves,
 * and repeats or reverses a turn from its record. The press settles c and centrePoint_, which the
 * later steps read through Centre(). Each move applies just the angle swept since EndPoint and
 * then sets EndPoint to the mouse, while the release measures the whole sweep from StartPoint and
 * keeps it in Angle for ToXML. Redo and undo read that record back, turning the axes directly
 * through TurnAxes.
 */
#include "operations/Tourner.h"

#include <memory>
#include <vector>

#include "app/AppWindow.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "geometry/GlobalGeometry.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "operations/RecordFields.h"
#include "platform/XmlDocument.h"
#include "render/CustomCanvas1.h"
#include "shapes/Repere.h"
#include "transform/ModifTimer.h"

namespace {

using recordfields::Elements;
using recordfields::Number;

Repere* Axes(Shape* s) { return s && s->IsKindOf(ShapeKind::Repere) ? static_cast<Repere*>(s) : nullptr; }

BasicPoint CanvasMiddle() {
  if (!Globals::can) return BasicPoint(0, 0);
  return BasicPoint(Globals::can->Width / 2.0, Globals::can->Height / 2.0);
}

// The axes turned by a about c, in canvas pixels: their origin about c,
// their unit vectors about (0, 0), then installed as the view.
void TurnAxes(Repere& R, const BasicPoint& c, double a) {
  R.origine = RotationMatrix(c, a) * R.origine;
  R.Transform(RotationMatrix(BasicPoint(0, 0), a));
}

}  // namespace

void Tourner::Constructor() {
  SelectAndDragOperation::Constructor();
  OpId = OperationCode::Tourner;
  c.reset();
  centrePoint_ = nullptr;
  if (Globals::wnd) {
    Globals::wnd->Rot().Underline = true;
    Globals::wnd->Changed();
  }
}

std::string Tourner::GetName() { return Dictionnaires::Lookup("Tourner"); }

std::optional<BasicPoint> Tourner::Centre() const {
  if (centrePoint_) return centrePoint_->Bpt;
  return c;
}

Shape* Tourner::GetShape(const BasicPoint& p) {
  Operation::GetShape(p);
  if (!Visible) return nullptr;
  const bool waiting = tempshape && tempshape->count() > 1;
  // With several shapes already chosen, candidates are kept only while no centre is set, and then
  // only selected ones. The loop runs from the end so that a removal does not shift the places
  // still to visit.
  for (std::int64_t i = Visible->count() - 1; i >= 0; --i) {
    Shape* s = Visible->item(i);
    if ((waiting && (c || !s->selected)) || !Choixvalide(s)) Visible->RemoveObject(s);
    nobj = Visible->count();
  }
  nobj = Visible->count();
  return nobj > 0 ? Visible->item(0) : nullptr;
}

void Tourner::MouseDown(const BasicPoint& p) {
  SelectAndDragOperation::MouseDown(p);
  Shape* s = CurrentHighlightedShape;
  if (!s) return;
  // The centre is set first: the figure test compares it with the centres
  // of the rotations that carry images.
  centrePoint_ = dynamic_cast<Point*>(s);
  c = centrePoint_ ? std::optional<BasicPoint>(centrePoint_->Bpt) : s->GetGravityCenter();
  if (!c) centrePoint_ = nullptr;
  if (Choixvalide(s)) return;
  // A refused shape cancels the press: with c and centrePoint_ cleared, Centre() is empty again
  // and MouseUp returns without recording an angle.
  CurrentHighlightedShape = nullptr;
  c.reset();
  centrePoint_ = nullptr;
  if (WindContent* doc = Globals::CurrentContent) doc->TheObjects.unselectAll();
  Finished = true;
}

void Tourner::CompleteOperation(const BasicPoint& p) {
  // The address is tested, not the value: only a call that hands over EndPoint itself stops here,
  // whereas a different point at the same place goes on as a turn by 0.
  if (&p == &EndPoint) return;
  Shape* first = tempshape && tempshape->count() > 0 ? tempshape->item(0) : nullptr;
  if (Repere* R = Axes(first)) {
    c = CanvasMiddle();
    centrePoint_ = nullptr;
    // The angle is the difference from the last position: with EndPoint at 0.5 and p at 0.7 the
    // axes turn by 0.2, and the next move starts from 0.7.
    const double a = Globals::Getangle(*c, p) - Globals::Getangle(*c, EndPoint);
    TurnAxes(*R, *c, a);
    // The list takes the opposite of the axes' angle. RedoOperation repeats this sign and
    // UndoOperation reverses it, so the three have to change together.
    if (Objects) Objects->updateangles(-a);
    EndPoint = p;
    SelectAndDragOperation::CompleteOperation(p);
    return;
  }
  if (!first) return;
  const std::optional<BasicPoint> centre = Centre();
  if (centre) {
    const double a = Globals::Getangle(*centre, p) - Globals::Getangle(*centre, EndPoint);
    Figs.Bouger(RotationMatrix(*centre, a));
    tempshape->updateangles(a);
  }
  EndPoint = p;
  SelectAndDragOperation::CompleteOperation(p);
}

void Tourner::MouseUp(const BasicPoint& p) {
  const std::optional<BasicPoint> centre = Centre();
  // Without a centre the selection waits for a press that gives one.
  if (!centre) return;
  // Only the two ends count, not the path: a full circle back to StartPoint gives 0, as does a
  // release in place.
  Angle = Globals::Getangle(*centre, EndPoint) - Globals::Getangle(*centre, StartPoint);
  if (WindContent* doc = Globals::CurrentContent) doc->TheFigs.enablemodifyall();
  Figs.updatematrixduplicatedshapes(RotationMatrix(*centre, Angle));
  SelectAndDragOperation::MouseUp(p);
}

void Tourner::EndOperation() {
  SelectOperation::EndOperation();
  c.reset();
  centrePoint_ = nullptr;
}

void Tourner::Paint(Graphics& g) {
  paint(g);
  const bool chosen = tempshape && tempshape->count() > 0;
  Shape* h = CurrentHighlightedShape;
  if (!h && !chosen)
    display = Dictionnaires::choose() + Dictionnaires::aform();
  else if (chosen && (!c || (h && h->IsKindOf(ShapeKind::Point))))
    display = Dictionnaires::choose() + Dictionnaires::lecentre();
  else
    display = Dictionnaires::drag() + Dictionnaires::pour() + Dictionnaires::letturn();
  Help(g, display);
  if (h && h->Hidden) {
    h->Show();
    h->WhileHighlighted([&] { h->paint(g); });
    h->Hide();
  }
  if (const std::optional<BasicPoint> centre = Centre()) centre->Paint(g);
}

// --- History.

XmlElement Tourner::ToXML(XmlDocument& doc) {
  XmlElement E = doc.CreateElement("Tourner");
  if (tempshape) {
    XmlElement F = FormsOf(doc, *tempshape);
    if (!F.IsNull()) E.AppendChild(F);
  }
  // A missing centre is written as (0, 0), since redo and undo drop a record without CX or CY.
  const BasicPoint centre = Centre().value_or(BasicPoint(0, 0));
  E.SetAttribute("CX", centre.x);
  E.SetAttribute("CY", centre.y);
  E.SetAttribute(XmlName("Angle"), Angle);
  recordfields::SetEnds(E, StartPoint, EndPoint);
  return E;
}

void Tourner::RedoOperation(const XmlElement& entry) {
  const std::vector<XmlElement> top = Elements(entry);
  if (top.empty() || !tempshape) return;
  const XmlElement& e = top.front();
  const auto cx = Number(e, "CX"), cy = Number(e, "CY"), sx = Number(e, "startx"), sy = Number(e, "starty");
  const auto ex = Number(e, "endx"), ey = Number(e, "endy"), R = Number(e, XmlName("Angle"));
  // All seven numbers are checked before the selection or a field changes, so an incomplete record
  // has no effect.
  if (!cx || !cy || !sx || !sy || !ex || !ey || !R) return;
  SelectIdForms(e);
  if (tempshape->count() == 0) return;
  CurrentShape = tempshape->item(0);
  centrePoint_ = nullptr;
  c = BasicPoint(*cx, *cy);
  StartPoint = BasicPoint(*sx, *sy);
  EndPoint = BasicPoint(*ex, *ey);
  if (Repere* axes = Axes(CurrentShape)) {
    if (Objects) Objects->updateangles(-*R);
    TurnAxes(*axes, *c, *R);
  } else {
    for (std::int64_t i = 0; i < tempshape->count(); ++i)
      if (Shape* s = tempshape->item(i); s && s->Fig) Figs.AddObject(s->Fig);
    Figs.creerlistesfigures();
    if (Globals::Config && Globals::Config->Trace) {
      replayed_ = entry;
      Globals::dret = std::make_unique<ModifTimer>(this);
    } else {
      // CompleteOperation turns from EndPoint to its argument, so EndPoint goes back to StartPoint
      // and the whole sweep is made in one call. The copy is needed: passing EndPoint itself would
      // return at the address test.
      const BasicPoint end = EndPoint;
      EndPoint = StartPoint;
      CompleteOperation(end);
      RedoneAsRecorded(entry);
    }
  }
  if (Objects) Objects->EnableModifyAll();
}

void Tourner::UndoOperation(const XmlElement& entry) {
  const std::vector<XmlElement> top = Elements(entry);
  if (top.empty() || !tempshape) return;
  const XmlElement& e = top.front();
  const auto A = Number(e, XmlName("Angle")), cx = Number(e, "CX"), cy = Number(e, "CY");
  if (!A || !cx || !cy) return;
  SelectIdForms(e);
  Shape* first = tempshape->count() > 0 ? tempshape->item(0) : nullptr;
  if (Repere* axes = Axes(first)) {
    // A recorded 0.3 turned the axes by 0.3 and the list by -0.3; here they take -0.3 and 0.3,
    // about the same centre.
    TurnAxes(*axes, BasicPoint(*cx, *cy), -*A);
    if (Objects) Objects->updateangles(*A);
    return;
  }
  SelectAndDragOperation::UndoOperation(entry);
  tempshape->updateangles(-*A);
}
