/*
 * Turns a click on a shape into a centre point, and can take that step back or replay it from its
 * record. The pick filters the shapes under the mouse; the step then fills changes_, one entry per
 * shape really altered, and leaves the last point made in CurrentShape. The history record is
 * written from changes_ and the macro step from CurrentShape, so both must be asked for after the
 * step has run. Undo and redo do not use changes_: they rebuild their own list from the record and
 * check it against the document before touching a shape.
 */
#include "operations/GCConstruction.h"

#include <exception>
#include <memory>

#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "operations/RecordElements.h"
#include "operations/RecordForms.h"
#include "platform/XmlDocument.h"
#include "shapes/Droite.h"

namespace {

bool HasCentre(Shape* s) {
  for (Shape* c : s->ConstructedShapes)
    if (c && c->ConstructedBy && c->ConstructedBy->Oper == ConstructionCode::Centre) return true;
  return false;
}

// The link is tested from the point's side, so an undo deletes a point only if it is still built,
// as a centre, from the very shape the record pairs it with.
bool IsCentreOf(Shape* c, Shape* s) {
  return c && c->ConstructedBy && c->ConstructedBy->Oper == ConstructionCode::Centre && c->ConstructedBy->Shape == s;
}

}  // namespace

void GCConstruction::Constructor() {
  SelectOperation::Constructor();
  OpId = OperationCode::GCConstruction;
}

std::string GCConstruction::GetName() { return Dictionnaires::Lookup("CenterConstruction"); }

Shape* GCConstruction::GetShape(const BasicPoint& p) {
  Operation::GetShape(p);
  if (!Visible) return nullptr;
  // Backwards, so that removing an item does not shift those still to be visited.
  for (std::int64_t i = Visible->count() - 1; i >= 0; --i) {
    Shape* s = Visible->item(i);
    const bool refused = s->IsKindOf(ShapeKind::Point) || s->IsKindOf(ShapeKind::Bande) ||
                         s->IsKindOf(ShapeKind::Secteur) || s->IsKindOf(ShapeKind::Arc) ||
                         s->IsKindOf(ShapeKind::Supphom) ||
                         (s->IsKindOf(ShapeKind::Droite) && static_cast<Droite*>(s)->nextre < 2);
    if (refused) {
      Visible->RemoveObject(s);
      nobj = Visible->count();
    }
  }
  // The filter can leave iobj past the end: with three shapes found, iobj at 2 and one refused,
  // the count is 2 and nothing is picked.
  if (Visible->count() == 0 || iobj >= Visible->count()) return nullptr;
  return Visible->item(iobj);
}

void GCConstruction::Paint(Graphics& g) {
  using Dictionnaires::Lookup;
  paint(g);
  display = CurrentHighlightedShape ? Lookup("click") : Lookup("Choose") + Lookup("aform");
  Help(g, display);
}

void GCConstruction::DoOperation() {
  // Emptied before the early return, so that a step that does nothing does not pass for changed
  // through the entries of an earlier one.
  changes_.clear();
  if (!tempshape || !Objects) return;
  const std::vector<Shape*> chosen(tempshape->Objects.begin(), tempshape->Objects.end());
  for (Shape* s : chosen) {
    if (!s || s->IsKindOf(ShapeKind::Point) || HasCentre(s)) continue;
    if (s->IsKindOf(ShapeKind::Circle)) {
      Point* c = s->Points.empty() ? nullptr : s->Points[0];
      // A circle whose centre already shows yields no entry, hence an undo will not hide it.
      if (!c || !c->Hidden) continue;
      c->Show();
      changes_.push_back({s, c, true});
      continue;
    }
    const std::optional<BasicPoint> at = s->GetGravityCenter();
    if (!at) continue;
    // Filed again, as a centre, with its shape.
    const PointForShape made = MakePointFor(s, *at);
    Point* c = made.point;
    // Only a point made here is noted for the macro step; showing a circle's centre leaves
    // CurrentShape as it was.
    CurrentShape = c;
    c->SetConstructedBy(s, ConstructionCode::Centre);
    c->EndConstruction();
    Entry.Created(c->Fig);
    changes_.push_back({s, c, false});
  }
}

// Both lists are filled in the same pass: the k-th centre belongs to the k-th form, and reading
// the record relies on that pairing alone.
XmlElement GCConstruction::ToXML(XmlDocument& d) {
  XmlElement r = d.CreateElement(GetName());
  if (r.IsNull()) return r;
  XmlElement forms = d.CreateElement(XmlName("Forms"));
  XmlElement centres = d.CreateElement(XmlName("Centres"));
  for (const Change& k : changes_) {
    forms.AppendChild(k.source->XMLPutIdINContainer(d));
    XmlElement c = k.centre->XMLPutInContainer(d);
    if (k.shown) c.SetAttribute("Shown", "1");
    centres.AppendChild(c);
  }
  r.AppendChild(forms);
  r.AppendChild(centres);
  return r;
}

XmlElement GCConstruction::ToMac(XmlDocument& d, XmlElement& step) {
  auto* c = dynamic_cast<Point*>(CurrentShape);
  if (!c || step.IsNull()) return step;
  step.AppendChild(c->XMLPutIdINContainer(d));
  XmlElement built = c->XMLPutConstructionInfoInContainer(d);
  if (!built.IsNull()) step.AppendChild(built);
  return step;
}

// One misfit rejects the whole record, though out may by then hold earlier entries, so callers
// must drop it on false. In a redo the entries not marked shown have a null centre, since the
// point does not exist yet; its element in centres stands in for it.
bool GCConstruction::ReadRecord(const XmlElement& R, bool undone, std::vector<Change>& out,
                                std::vector<XmlElement>& centres) {
  if (!Objects) return false;
  const std::vector<XmlElement> forms = recordfields::Elements(records::ChildElement(R, 0));
  centres = recordfields::Elements(records::ChildElement(R, 1));
  if (forms.size() != centres.size()) return false;
  for (std::size_t k = 0; k < forms.size(); ++k) {
    Shape* s = Objects->GetShape(records::Int(forms[k], "Id"));
    if (!s || s->IsKindOf(ShapeKind::Point)) return false;
    const bool shown = records::Int(centres[k], "Shown") == 1;
    Shape* c = Objects->GetShape(records::Int(centres[k], "Id"));
    if (shown) {
      if (!s->IsKindOf(ShapeKind::Circle) || s->Points.empty() || c != s->Points[0]) return false;
    } else if (undone) {
      // The redo makes the centre again: the undo took it away.
      if (c || HasCentre(s)) return false;
    } else if (!IsCentreOf(c, s)) {
      return false;
    }
    out.push_back({s, dynamic_cast<Point*>(c), shown});
  }
  return true;
}

void GCConstruction::UndoOperation(const XmlElement& h) {
  const XmlElement R = records::ChildElement(h, 0);
  std::vector<Change> changes;
  std::vector<XmlElement> centres;
  if (!ReadRecord(R, false, changes, centres)) return;
  for (const Change& k : changes) {
    // A circle's centre is one of its own points and is only hidden; a made centre is deleted.
    if (k.shown)
      k.centre->Hide();
    else
      k.centre->Delete();
  }
  if (Objects) Objects->unselectAll();
  records::ForgetFigures(h, "Deleted_Figures", *Objects);
  ReDeleteCreatedFigures(h);
  ReCreateDeletedFigures(h);
}

void GCConstruction::RedoOperation(const XmlElement& h) {
  WindContent* doc = Globals::CurrentContent;
  const XmlElement R = records::ChildElement(h, 0);
  std::vector<Change> changes;
  std::vector<XmlElement> centres;
  if (!doc || !ReadRecord(R, true, changes, centres)) return;
  for (std::size_t k = 0; k < changes.size(); ++k) {
    if (changes[k].shown) {
      changes[k].centre->Show();
      continue;
    }
    // The centre the undo deleted comes back with its identifier and data,
    // built from its shape.
    try {
      // The construction data are read before the point joins the document, so it is already tied
      // to its shape when added.
      Shape* c = Objects->XMLLoadObject(centres[k]);
      if (!c) continue;
      c->XMLReadConstructionInfo(centres[k]);
      doc->Addshape(c);
    } catch (const std::exception&) {
      records::Refuse();
      return;
    }
  }
  // The figures come after the points, with the lists of the undo swapped: here the deleted
  // figures go again and the created ones return.
  records::ForgetFigures(h, "Created_Figures", *Objects);
  ReDeleteDeletedFigures(h);
  ReCreateCreatedFigures(h);
}
