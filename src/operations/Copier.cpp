/*
 * Fills the application's clipboard from the selection and raises the clicked shape in the drawing
 * order. MouseDown settles the selection, notes the shape's old place, moves it to the front, then
 * copies, records and ends, in that order. The undo needs only the record: it empties the
 * clipboard and puts the shape back in its place.
 */
#include "operations/Copier.h"

#include <algorithm>
#include <vector>

#include "app/Application.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Shape.h"
#include "operations/OperationCodes.h"
#include "operations/RecordElements.h"
#include "operations/RecordForms.h"
#include "platform/Platform.h"
#include "platform/XmlDocument.h"

namespace {

// Null when there is no application object or it has no clipboard; the callers test for it.
ObjectsList* Clipboard() { return App ? App->Tampon.get() : nullptr; }

}  // namespace

void Copier::Constructor() {
  SelectOperation::Constructor();
  if (ObjectsList* t = Clipboard()) t->RemoveAll();
  OpId = OperationCode::Copier;
}

std::string Copier::GetName() { return Dictionnaires::Lookup("EditCopy"); }

void Copier::MouseDown(const BasicPoint&) {
  Shape* C = CurrentHighlightedShape;
  if (!C || !Objects) {
    if (Objects) Objects->unselectAll();
    return;
  }
  if (!C->selected) {
    Objects->unselectAll();
    Objects->selectObject(C);
    if (ObjectsList* t = Clipboard()) t->RemoveAll();
  }
  Finished = false;
  SetWaitCursor();
  // A shape with a plane of its own comes to the front; a point a shape
  // holds, drawn with that shape, has none to leave.
  front_ = 0;
  oldPlan_ = -1;
  if (WindContent* doc = Globals::CurrentContent; doc && doc->PlanOf(C->id) > 0) {
    front_ = C->id;
    // Read before MoveFront, which changes it. With front_ left at 0, ToXML writes neither
    // attribute and the undo only empties the clipboard.
    oldPlan_ = doc->PlanOf(C->id);
    doc->MoveFront(C->id);
  }
  C->SelectNeighboor();
  RefreshTitle();
  GuardedDoOperation();
  // The record lists the selection, which the end empties.
  AddToHistory();
  EndOperation();
}

void Copier::DoOperation() {
  ObjectsList* t = Clipboard();
  if (!t || !tempshape) return;
  for (std::int64_t i = 0; i < tempshape->count(); ++i) t->addShape(tempshape->item(i));
}

XmlElement Copier::ToXML(XmlDocument& doc) {
  XmlElement e = SelectOperation::ToXML(doc);
  if (!e.IsNull() && front_ > 0) {
    e.SetAttribute("Front", front_);
    e.SetAttribute("OldPlan", oldPlan_);
  }
  return e;
}

void Copier::UndoOperation(const XmlElement& h) {
  WindContent* doc = Globals::CurrentContent;
  const XmlElement R = records::ChildElement(h, 0);
  Shape* s = nullptr;
  std::int64_t place = -1;
  if (doc && Objects && !R.IsNull() && !R.GetAttribute("Front").empty()) {
    const std::int64_t id = records::Int(R, "Front");
    // Accepted places run from 1 to one less than the size of plans: with 5 entries, 1 to 4. The
    // check comes before the clipboard is emptied, so a refused record leaves both the clipboard
    // and the order untouched.
    place = records::Int(R, "OldPlan");
    s = id > 0 ? Objects->GetShape(id) : nullptr;
    // A record that names no shape, or a place outside the order, changes
    // nothing.
    if (!s || doc->PlanOf(id) == -1 || place < 1 || place >= static_cast<std::int64_t>(doc->plans.size())) {
      records::Refuse();
      return;
    }
  }
  if (ObjectsList* t = Clipboard()) t->RemoveAll();
  if (!s) return;
  doc->SetPosition(s, place);
  doc->UpdatePlans();
}

void Copier::RedoOperation(const XmlElement& h) {
  const XmlElement R = records::ChildElement(h, 0);
  WindContent* doc = Globals::CurrentContent;
  std::vector<Shape*> chosen;
  if (!Objects || !doc || R.IsNull()) return;
  const std::int64_t id = records::Int(R, "Front");
  // Front matters only when positive, but it must then name an existing shape.
  if (!records::FormsShapes(R, *Objects, chosen) || (id > 0 && !Objects->GetShape(id))) {
    records::Refuse();
    return;
  }
  SelectIdForms(R);
  // Appends to what the clipboard holds, and needs the selection made just above, since it copies
  // tempshape.
  DoOperation();
  Objects->unselectAll();
  if (id > 0) doc->MoveFront(id);
}
