/*
 * Turns presses, drags and releases into a translation of figures, of the axes or of one label,
 * and writes and replays that motion as a history record. MouseMove and GetShape leave the label
 * they find in LabMod; MouseDown then sets labelSlide_, which sends the drag and the release
 * either to the label or to the base class. MouseUp and ToXml work from the total, EndPoint -
 * StartPoint. RedoOperation and UndoOperation read the record by child position, so they depend on
 * the order in which ToXml writes.
 */
#include "operations/Glisser.h"

#include <memory>
#include <vector>

#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "operations/RecordFields.h"
#include "platform/Graphics.h"
#include "platform/XmlDocument.h"
#include "render/CustomCanvas1.h"
#include "render/Etiq.h"
#include "shapes/Repere.h"
#include "transform/ModifTimer.h"

namespace {

using recordfields::Elements;
using recordfields::Number;

BasicPoint Pixels(const BasicPoint& p) {
  if (Globals::can)
    if (auto q = Globals::can->transform(p)) return *q;
  return p;
}

bool Trace() { return Globals::Config && Globals::Config->Trace; }

}  // namespace

void Glisser::Constructor() {
  SelectAndDragOperation::Constructor();
  OpId = OperationCode::Glisser;
}

std::string Glisser::GetName() { return Dictionnaires::Lookup("Slide"); }

Shape* Glisser::GetShape(const BasicPoint& p) {
  Operation::GetShape(p);
  if (Visible) {
    // Runs from the end because RemoveObject shortens the list under the loop; going upwards would
    // skip the item after each one removed.
    for (std::int64_t i = Visible->count() - 1; i >= 0; --i) {
      Shape* s = Visible->item(i);
      const bool fixedPoint = s->IsKindOf(ShapeKind::Point) && s->Liberte == 0;
      if (fixedPoint || !Choixvalide(s)) Visible->RemoveObject(s);
      nobj = Visible->count();
    }
    if (Visible->count() > 0) return Visible->item(iobj);
  }
  // Reached only when no shape is left to pick, so a shape wins over a label; the label goes into
  // LabMod and the return value stays null.
  LabMod = GetLab(Pixels(p));
  return nullptr;
}

Etiq* Glisser::GetLab(const BasicPoint& q) {
  WindContent* doc = Globals::CurrentContent;
  if (!doc) return nullptr;
  for (std::int64_t i = 0; i < doc->TheLabs.count(); ++i) {
    Etiq* lab = doc->TheLabs.item(i);
    if (!lab || !lab->Re) continue;
    lab->Re->BorderColor(Color(0x000000u));
    if (lab->Re->Contains(q.x, q.y)) {
      if (Globals::Config) lab->Re->BorderColor(Globals::Config->HighlightColor.col);
      return lab;
    }
  }
  return nullptr;
}

void Glisser::MouseMove(const BasicPoint& p) {
  LabMod = GetLab(Pixels(p));
  if (LabMod) {
    LabMod->Highlight();
    return;
  }
  if (WindContent* doc = Globals::CurrentContent) doc->TheLabs.UnhighlightAll();
  Operation::MouseMove(p);
}

void Glisser::MouseExit() {
  // A label being slid stays in LabMod when the pointer leaves the canvas; otherwise the drag
  // would lose it.
  if (!labelSlide_) {
    LabMod = nullptr;
    if (WindContent* doc = Globals::CurrentContent) doc->TheLabs.UnhighlightAll();
  }
  Operation::MouseExit();
}

void Glisser::MouseDown(const BasicPoint& p) {
  RefreshTitle();
  RotationPoint = nullptr;
  labelSlide_ = !CurrentHighlightedShape && LabMod;
  // Kept before the first drag overwrites correction: MouseUp compares against it and ToXml writes
  // it as the starting offset.
  if (labelSlide_) labelFrom_ = LabMod->correction;
  if (!labelSlide_) SelectAndDragOperation::MouseDown(p);
}

void Glisser::MouseDrag(const BasicPoint& p) {
  if (!labelSlide_) {
    SelectAndDragOperation::MouseDrag(p);
    return;
  }
  // A label that has no place is not drawn, so there is nothing to slide.
  if (!LabMod || !LabMod->Position) return;
  // Worked out afresh from the label's Position at each drag, so nothing accumulates: with
  // Position (2, 3) and the mouse at (5, 4), correction is (3, 1). truepos takes the same point in
  // canvas units.
  LabMod->correction = p - *LabMod->Position;
  LabMod->truepos = Pixels(p);
  RepaintCanvas();
}

void Glisser::CompleteOperation(const BasicPoint& p) {
  // A step handed the end point itself is no step.
  if (&p == &EndPoint) return;
  const Matrix T = Translationmatrix(p - EndPoint);
  if (CurrentShape && CurrentShape->IsKindOf(ShapeKind::Repere)) {
    static_cast<Repere*>(CurrentShape)->Transform(T);
    EndPoint = p;
  } else if (tempshape && tempshape->count() > 0) {
    Glissement(p);
    if (WindContent* doc = Globals::CurrentContent) doc->TheTransfos.EnableModifyall();
  }
  SelectAndDragOperation::CompleteOperation(p);
}

void Glisser::MouseUp(const BasicPoint& p) {
  if (labelSlide_) {
    // A label slid to another place is a step of the history: its undo
    // puts the label back.
    if (LabMod && LabMod->chape && LabMod->correction != labelFrom_) AddToHistory();
    // These two are cleared after the history call, since ToXml recognises a label slide by them.
    labelSlide_ = false;
    LabMod = nullptr;
    SelectAndDragOperation::MouseUp(p);
    return;
  }
  if (CurrentAttractingShape && MagneticD) {
    Figs.Bouger(Translationmatrix(*MagneticD));
    // EndPoint takes the same correction as the figures, so that EndPoint - StartPoint is still
    // the whole motion, here and in ToXml. From (1, 1) to (4, 2) with a MagneticD of (0.5, -0.5),
    // EndPoint becomes (4.5, 1.5) and M starts as a translation by (3.5, 0.5).
    EndPoint = EndPoint + *MagneticD;
  }
  Matrix M = Translationmatrix(EndPoint - StartPoint);
  if (Globals::Config && Globals::Config->Ajust) {
    if (const std::optional<Matrix> L = Ajustement(); L && !L->Null()) {
      M = *L * M;
      // The snap, as the record replays it: its turn about the attracted
      // point and, for a similarity that scaled, its ratio.
      Angle = L->angle();
      AjustRatio = L->Rapport();
    }
  }
  if (WindContent* doc = Globals::CurrentContent) doc->TheFigs.enablemodifyall();
  Figs.updatematrixduplicatedshapes(M);
  SelectAndDragOperation::MouseUp(p);
}

void Glisser::EndOperation() {
  SelectOperation::EndOperation();
  // Back to no turn and no scaling: RedoOperation starts from these fields when a record has no
  // snap, and would otherwise replay the snap of an earlier slide.
  Angle = 0;
  AjustRatio = 1;
}

void Glisser::Paint(Graphics& g) {
  paint(g);
  WindContent* doc = Globals::CurrentContent;
  if (LabMod && doc) {
    bool known = false;
    // LabMod is a bare pointer and the list may have changed since it was set, so it is only
    // compared by address until found here.
    for (std::int64_t i = 0; i < doc->TheLabs.count() && !known; ++i) known = doc->TheLabs.item(i) == LabMod;
    if (known) {
      LabMod->Paint(g);
      if (LabMod->Re) {
        LabMod->Re->X(LabMod->truepos.x);
        LabMod->Re->Y(LabMod->truepos.y);
        g.DrawObject(*LabMod->Re, 0, -5);
      }
    }
  }
  if (!CurrentHighlightedShape && !CurrentShape && !LabMod)
    display = Dictionnaires::choose() + Dictionnaires::aform();
  else
    display = Dictionnaires::drag() + Dictionnaires::pour() + Dictionnaires::letslide() + Dictionnaires::aform();
  Help(g, display);
}

// --- History.

XmlElement Glisser::ToXml(XmlDocument& doc) {
  XmlElement E = doc.CreateElement(GetName());
  if (labelSlide_ && LabMod && LabMod->chape) {
    // The label by its shape and its rank among the shape's labels, with
    // its offsets before and after.
    const BasicPoint d = LabMod->correction - labelFrom_;
    E.SetAttribute("DX", d.x);
    E.SetAttribute("DY", d.y);
    XmlElement L = doc.CreateElement("Label");
    L.SetAttribute("Id", LabMod->chape->id);
    std::int64_t rank = 0;
    const auto& labs = LabMod->chape->Labs();
    for (std::int64_t i = 0; labs && i < labs->count(); ++i)
      if (labs->item(i) == LabMod) rank = i;
    L.SetAttribute("Rank", rank);
    recordfields::SetFromTo(L, labelFrom_, LabMod->correction);
    E.AppendChild(L);
    return E;
  }
  E.SetAttribute("DX", EndPoint.x - StartPoint.x);
  E.SetAttribute("DY", EndPoint.y - StartPoint.y);
  // The forms are appended before the snap because both replays look for the snap in kids[1], and
  // only when the element has exactly two children.
  if (tempshape) {
    XmlElement F = FormsOf(doc, *tempshape);
    if (!F.IsNull()) E.AppendChild(F);
  }
  AppendSnap(doc, E);
  return E;
}

bool Glisser::ReplayLabel(const XmlElement& E, bool undo) {
  const XmlElement label = E.FirstElement("Label");
  if (label.IsNull()) return false;
  // A record naming no label, or an offset that is no number, changes
  // nothing.
  WindContent* doc = Globals::CurrentContent;
  if (doc && LabelAsRecorded(*doc, label, undo)) {
    doc->TheLabs.UpdateLabs();
    RepaintCanvas();
  }
  // True even when nothing could be put back: the record is still a label's, and the callers must
  // not go on to read its DX and DY as a motion of shapes.
  return true;
}

void Glisser::RedoOperation(const XmlElement& entry) {
  const std::vector<XmlElement> top = Elements(entry);
  if (top.empty() || !tempshape) return;
  const XmlElement& E = top.front();
  if (ReplayLabel(E, false)) return;
  const std::vector<XmlElement> kids = Elements(E);
  const auto dx = Number(E, "DX"), dy = Number(E, "DY");
  std::optional<double> angle = Angle, ratio = AjustRatio;
  std::int64_t id = fid;
  if (kids.size() == 2) {
    angle = Number(kids[1], "angle");
    ratio = kids[1].GetAttribute("Ratio").empty() ? std::optional<double>(1) : Number(kids[1], "Ratio");
    const std::vector<XmlElement> point = Elements(kids[1]);
    id = point.empty() ? -1 : recordfields::Id(point.front());
  }
  // A record with a displacement or a snap that is no number, or a ratio
  // that is no size, changes nothing.
  if (!dx || !dy || !angle || !ratio || *ratio <= 0) return;
  SelectIdForms(E);
  if (tempshape->count() == 0) return;
  CurrentShape = tempshape->item(0);
  EndPoint = BasicPoint(*dx, *dy);
  // With StartPoint at the origin, EndPoint is itself the displacement: DX 3 and DY -1 give a
  // translation by (3, -1).
  StartPoint = BasicPoint(0, 0);
  Angle = *angle;
  AjustRatio = *ratio;
  fid = id;
  const Matrix S = Translationmatrix(EndPoint);
  WindContent* doc = Globals::CurrentContent;
  if (CurrentShape->IsKindOf(ShapeKind::Repere)) {
    if (Trace())
      Globals::dret = std::make_unique<ModifTimer>(this);
    else
      static_cast<Repere*>(CurrentShape)->Transform(S);
  } else {
    for (std::int64_t i = 0; i < tempshape->count(); ++i)
      if (Shape* s = tempshape->item(i); s && s->Fig) Figs.AddObject(s->Fig);
    Figs.creerlistesfigures();
    // With the trace on, a timer plays the motion only when norme() exceeds 0.6 (0.01 times 60); a
    // shorter one is applied at once. The entry is kept because EndReplay needs it after its own
    // call to ajuster.
    if (Trace() && EndPoint.norme() / 60 > 0.01) {
      replayed_ = entry;
      Globals::dret = std::make_unique<ModifTimer>(this);
    } else {
      Figs.Bouger(S);
      ajuster();
    }
    updateangles(Angle);
    // With a timer pending the shapes are not at their end yet, so this step is left to EndReplay.
    if (!Globals::dret) RedoneAsRecorded(entry);
  }
  if (doc) {
    doc->TheTransfos.EnableModifyall();
    doc->TheFigs.enablemodifyall();
  }
}

void Glisser::UndoOperation(const XmlElement& entry) {
  const std::vector<XmlElement> top = Elements(entry);
  if (top.empty() || !tempshape) return;
  const XmlElement& E = top.front();
  if (ReplayLabel(E, true)) return;
  const std::vector<XmlElement> kids = Elements(E);
  const auto dx = Number(E, "DX"), dy = Number(E, "DY");
  const auto angle = kids.size() == 2 ? Number(kids[1], "angle") : std::optional<double>(0);
  if (!dx || !dy || !angle) return;
  SelectIdForms(E);
  Shape* first = tempshape->count() > 0 ? tempshape->item(0) : nullptr;
  if (first && first->IsKindOf(ShapeKind::Repere)) {
    CurrentShape = first;
    static_cast<Repere*>(first)->Transform(Translationmatrix(BasicPoint(-*dx, -*dy)));
    return;
  }
  SelectAndDragOperation::UndoOperation(entry);
  // RedoOperation gave updateangles the snap's angle; the undo gives it the opposite, -30 for a
  // recorded 30.
  if (kids.size() == 2) tempshape->updateangles(-*angle);
}
