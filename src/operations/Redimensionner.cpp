/*
 * Resizes the chosen figures about the gravity centre of the current shape, or zooms the axes
 * about the middle of the canvas. Each drag step scales by the ratio of the mouse's new distance
 * from the centre to its last one, then moves EndPoint on; the release and the record use the
 * whole ratio, from StartPoint to EndPoint. Replay either takes one such step or animates with M1,
 * a small fraction of the zoom. C must outlive the recording, since EndOperation clears it.
 */
#include "operations/Redimensionner.h"

#include <cmath>
#include <memory>
#include <vector>

#include "app/AppWindow.h"
#include "app/Debug.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/TracedException.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "model/Shape.h"
#include "operations/RecordFields.h"
#include "platform/PixmapShape.h"
#include "platform/XmlDocument.h"
#include "render/CustomCanvas1.h"
#include "shapes/Repere.h"
#include "transform/ModifTimer.h"

namespace {

using recordfields::Elements;
using recordfields::Number;

Repere* Axes(Shape* s) { return s && s->IsKindOf(ShapeKind::Repere) ? static_cast<Repere*>(s) : nullptr; }

// q's distance to c over p's, the ratio of a step from p to q; none when p
// lies on c or the ratio is no size.
std::optional<double> Ratio(const BasicPoint& c, const BasicPoint& p, const BasicPoint& q) {
  // With c at (0, 0), p at (3, 4) and q at (6, 8), the distances are 5 and 10 and the ratio is 2.
  // When q lies on c the ratio is 0, which the next test turns away.
  const double from = p.Distance(c);
  if (from == 0) return std::nullopt;
  const double k = q.Distance(c) / from;
  if (!std::isfinite(k) || k <= 0) return std::nullopt;
  return k;
}

}  // namespace

void Redimensionner::Constructor() {
  try {
    SelectAndDragOperation::Constructor();
    OpId = OperationCode::Redimensionner;
    if (Globals::wnd) {
      Globals::wnd->Zoo().Underline = true;
      Globals::wnd->Changed();
    }
  } catch (...) {
    Debug d;
    d.setMethod(GetName(), GetName());
    RethrowWithTrace(d.getString());
  }
}

void Redimensionner::Constructor(const XmlElement& EL) {
  try {
    SelectAndDragOperation::Constructor();
    SelectIdForms(EL);
    ratio = Val(EL.GetAttribute("Ratio"));
    const XmlNodeList centres = EL.Xql(XmlName("Centre"));
    if (centres.Length() > 0) {
      const XmlNode first = centres.Item(0);
      C = BasicPoint(Val(first.GetAttribute("X")), Val(first.GetAttribute("Y")));
    } else {
      C = BasicPoint(0, 0);
    }
    // This takes precedence over the configuration's Trace, so RedoOperation animates whatever the
    // user's setting is.
    trace_ = true;
  } catch (...) {
    Debug d;
    d.setMethod(GetName(), "Redimensionner(EL as XMLElement)");
    d.setVariable("C", C);
    RethrowWithTrace(d.getString());
  }
}

std::string Redimensionner::GetName() { return Dictionnaires::Lookup("Zoom"); }

Shape* Redimensionner::GetShape(const BasicPoint& p) {
  std::int64_t i = -1;
  Shape* s = nullptr;
  try {
    Operation::GetShape(p);
    if (!Visible || Visible->count() == 0) return nullptr;
    nobj = Visible->count();
    const WindContent* doc = Globals::CurrentContent;
    // Walking from the end keeps the places still to be visited unchanged when a shape is removed.
    for (i = Visible->count() - 1; i >= 0; --i) {
      s = Visible->item(i);
      // A shape without a figure is refused first, which also keeps the loop below from following
      // a null Fig. One std shape is enough to refuse its whole figure, since resizing acts on
      // figures and not on single shapes.
      bool refused = (doc && doc->MacroCreation) || s->IsKindOf(ShapeKind::Point) || !s->Fig;
      for (std::int64_t j = 0; !refused && j < s->Fig->Shapes.count(); ++j)
        if (Shape* m = s->Fig->Shapes.item(j); m && m->std) refused = true;
      if (refused || !Choixvalide(s)) Visible->RemoveObject(s);
      nobj = Visible->count();
    }
    return Visible->count() > 0 ? Visible->item(0) : nullptr;
  } catch (...) {
    Debug d;
    d.setMethod("Redimensionner", "getShape");
    d.setVariable("P", p);
    d.setVariable("Visible", Visible ? Visible->count() : std::int64_t{0});
    d.setVariable("i", i);
    d.setVariable("s", s ? s->GetId() : std::int64_t{-1});
    RethrowWithTrace(d.getString());
  }
}

void Redimensionner::CompleteOperation(const BasicPoint& p0) {
  try {
    // The last test compares addresses, not coordinates: a caller handing over EndPoint itself
    // asks for no step, while another point at the same place goes on with a ratio of 1.
    if (!tempshape || tempshape->count() == 0 || &p0 == &EndPoint) return;
    WindContent* doc = Globals::CurrentContent;
    if (Axes(CurrentShape)) {
      if (!Globals::can) return;
      C = BasicPoint(Globals::can->Width / 2.0, Globals::can->Height / 2.0);
      // The axes are zoomed from the mouse's place on the canvas, not from p0, so that it is
      // measured in the same terms as the centre above.
      const BasicPoint p = Globals::can->MouseCan();
      const std::optional<double> e = Ratio(*C, EndPoint, p);
      // A refused step leaves EndPoint alone, so the next ratio is measured from the last step
      // that was applied.
      if (!e || *e < 0.01) return;
      // A view the document could not be read back in is not given.
      if (const Repere* R = Axes(CurrentShape); R && !R->UsableZoom(*C, *e)) return;
      NewRep(*C, *e);
      if (Objects) Objects->updatecubes(0, *e);
      if (doc) doc->zoomlabels(*e);
      EndPoint = p;
      SelectAndDragOperation::CompleteOperation(p);
      if (Globals::can->Pix) Globals::can->Pix->Scale(Globals::can->Pix->Scale() * *e);
      return;
    }
    // Without a gravity centre nothing is scaled, but the common end of the step below still runs.
    C = CurrentShape ? CurrentShape->GetGravityCenter() : std::nullopt;
    if (C) {
      // A step from the centre itself, or onto it, has no ratio: it is no
      // step.
      if (const std::optional<double> k = Ratio(*C, EndPoint, p0)) {
        Figs.Bouger(HomothetyMatrix(*C, *k));
        // Moving EndPoint on makes the step ratios multiply up to the whole one: about a fixed
        // centre, distances 100, 150 and 300 give 1.5, then 2, and MouseUp finds 3.
        EndPoint = p0;
        // The units are measured again from their shapes, and only after Bouger, so that they take
        // the resized values.
        if (doc && drapUL && doc->SHUL) doc->UL = doc->SHUL->longueur(doc->IcotUL);
        if (doc && drapUA && doc->SHUA) doc->UA = doc->SHUA->aire();
      }
    }
    if (doc) doc->TheObjects.EnableModifyAll();
    SelectAndDragOperation::CompleteOperation(p0);
  } catch (...) {
    Debug d;
    d.setMethod(GetName(), "CompleteOperation");
    d.setVariable("C", C);
    RethrowWithTrace(d.getString());
  }
}

void Redimensionner::NewRep(const BasicPoint& c, double k) {
  Repere* R = Axes(CurrentShape);
  if (!R) return;
  // The origin moves away from or towards c, while the unit vectors only change length. With c at
  // (400, 300), an origin at (500, 300) and k = 2, the origin goes to (600, 300) and an Idx of
  // (40, 0) becomes (80, 0). The canvas is given the axes once all three are changed.
  R->origine = c + (R->origine - c) * k;
  R->Idx = R->Idx * k;
  R->Idy = R->Idy * k;
  if (Globals::can) Globals::can->Setrepere(*R);
  if (WindContent* doc = Globals::CurrentContent) doc->TheObjects.updatelabels(k);
}

void Redimensionner::MouseUp(const BasicPoint& p) {
  if (!CurrentShape) {
    SetArrowCursor();
    if (Oldvisible) Oldvisible->tspfalse();
    return;
  }
  // A click without a drag step resized nothing: it ends all the same, as
  // a release does, rather than leave the operation unfinished, which
  // would keep Modifier and Glisser from starting until the next drag.
  if (const std::optional<double> r = C ? Ratio(*C, StartPoint, EndPoint) : std::nullopt) {
    // This is the ratio of the whole drag, not of its last step: a start 50 from C and an end 125
    // from it give 2.5.
    ratio = *r;
    if (std::fabs(ratio) > 0.01) {
      if (WindContent* doc = Globals::CurrentContent) doc->TheFigs.enablemodifyall();
      Figs.updatematrixduplicatedshapes(HomothetyMatrix(*C, ratio));
    }
  }
  SelectAndDragOperation::MouseUp(p);
}

void Redimensionner::EndOperation() {
  try {
    SelectOperation::EndOperation();
    // From here on ToXML gives a null element and DoOper does nothing, so the step must be
    // recorded and played before this.
    C.reset();
    M1.reset();
  } catch (...) {
    Debug d;
    d.setMethod(GetName(), "EndOperation");
    d.setVariable("CurrentShape", CurrentShape ? CurrentShape->GetId() : std::int64_t{-1});
    d.setVariable("C", C);
    RethrowWithTrace(d.getString());
  }
}

// Applies one fraction of an animated replay. M1 holds the sixtieth root of the ratio, so sixty
// calls make up the whole resize. The axes also need C; figures need M1 alone.
void Redimensionner::DoOper(const BasicPoint&) {
  if (!M1) return;
  if (Axes(CurrentShape)) {
    if (!C) return;
    const double r = M1->Rapport();
    k0 = 1;
    NewRep(*C, r);
    if (Objects) Objects->updatecubes(0, r);
  } else {
    Figs.Bouger(*M1);
  }
}

void Redimensionner::Paint(Graphics& g) {
  paint(g);
  if (CurrentHighlightedShape)
    display = Dictionnaires::drag() + Dictionnaires::pour() + Dictionnaires::letzoom();
  else
    display = Dictionnaires::choose() + Dictionnaires::aform();
  Help(g, display);
}

// --- History.

XmlElement Redimensionner::ToXML(XmlDocument& doc) {
  if (!C) return XmlElement();
  // A drag with no usable ratio is written as 1, which undo and redo accept and which changes no
  // size.
  ratio = Ratio(*C, StartPoint, EndPoint).value_or(1);
  XmlElement E = doc.CreateElement(GetName());
  if (tempshape) {
    XmlElement F = FormsOf(doc, *tempshape);
    if (!F.IsNull()) E.AppendChild(F);
  }
  E.SetAttribute(XmlName("Ratio"), ratio);
  E.SetAttribute("CX", C->x);
  E.SetAttribute("CY", C->y);
  recordfields::SetEnds(E, StartPoint, EndPoint);
  return E;
}

void Redimensionner::UndoOperation(const XmlElement& entry) {
  const std::vector<XmlElement> top = Elements(entry);
  if (top.empty() || !tempshape) return;
  const XmlElement& E = top.front();
  const std::optional<double> r = Number(E, XmlName("Ratio"));
  // A ratio that is no size undoes nothing.
  if (!r || *r <= 0) return;
  SelectIdForms(E);
  CurrentShape = tempshape->count() > 0 ? tempshape->item(0) : nullptr;
  if (Repere* R = Axes(CurrentShape)) {
    // The inverse of the transform that an unanimated redo applies to the axes: a ratio of 4 is
    // undone by 0.25 about the same point.
    R->Transform(HomothetyMatrix(BasicPoint(0, 0), 1 / *r));
    if (Objects) Objects->updatecubes(0, 1 / *r);
    return;
  }
  SelectAndDragOperation::UndoOperation(entry);
}

void Redimensionner::RedoOperation(const XmlElement& entry) {
  const std::vector<XmlElement> top = Elements(entry);
  if (top.empty() || !tempshape) return;
  const XmlElement& E = top.front();
  const auto r = Number(E, XmlName("Ratio")), cx = Number(E, "CX"), cy = Number(E, "CY");
  const auto sx = Number(E, "startx"), sy = Number(E, "starty"), ex = Number(E, "endx"), ey = Number(E, "endy");
  // All the numbers are checked before the selection or any field changes, so a spoilt record
  // leaves the operation as it was. An absent coordinate counts as 0, but an absent ratio is
  // refused.
  if (!r || *r <= 0 || !cx || !cy || !sx || !sy || !ex || !ey) return;
  SelectIdForms(E);
  if (tempshape->count() == 0) return;
  CurrentShape = tempshape->item(0);
  ratio = *r;
  C = BasicPoint(*cx, *cy);
  StartPoint = BasicPoint(*sx, *sy);
  EndPoint = BasicPoint(*ex, *ey);
  // For a ratio of 8 each fraction is about 1.035, and sixty of them multiplied together give 8
  // again.
  M1 = HomothetyMatrix(*C, std::pow(ratio, 1.0 / 60));
  const bool animated = trace_.value_or(Globals::Config && Globals::Config->Trace);
  if (Repere* R = Axes(CurrentShape)) {
    if (animated) {
      Globals::dret = std::make_unique<ModifTimer>(this);
    } else {
      R->Transform(HomothetyMatrix(BasicPoint(0, 0), ratio));
      if (Objects) Objects->updatecubes(0, ratio);
    }
  } else {
    for (std::int64_t i = 0; i < tempshape->count(); ++i)
      if (Shape* s = tempshape->item(i); s && s->Fig) Figs.AddObject(s->Fig);
    // The lists are built only after every selected shape's figure has been added, and before
    // anything moves.
    Figs.creerlistesfigures();
    if (animated) {
      Globals::dret = std::make_unique<ModifTimer>(this);
    } else {
      // EndPoint goes back to the start so that CompleteOperation sees the whole drag as one step.
      // The copy keeps the end's value and is a separate object, as CompleteOperation ignores a
      // call that passes EndPoint itself.
      const BasicPoint end = EndPoint;
      EndPoint = StartPoint;
      CompleteOperation(end);
    }
    // Figures can do without C here, as DoOper moves them with M1 only; the axes branch keeps it
    // because NewRep needs the centre.
    C.reset();
  }
  if (Objects) Objects->EnableModifyAll();
}
