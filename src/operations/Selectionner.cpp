/*
 * Changes the selection of the document, either as a whole or one shape at a time. A press takes
 * the highlighted candidate, which the wheel can change, toggles it through DoOperation, adds the
 * step to the history and ends. The record holds either a list of shape identities or a single
 * one, and UndoOperation tells them apart by the list element. Because a toggle is its own
 * inverse, redo runs the same code as undo.
 */
#include "operations/Selectionner.h"

#include <cmath>

#include "app/Dictionnaires.h"
#include "model/ObjectsList.h"
#include "model/Shape.h"
#include "platform/NumberText.h"
#include "platform/XmlDocument.h"
#include "platform/XmlNodeList.h"

void Selectionner::Constructor() {
  Operation::Constructor();
  OpId = OperationCode::Selectionner;
  if (!keepSelection_ && Objects) Objects->unselectAll();
}

void Selectionner::DoOperation() {
  if (!Objects) return;
  if (all) {
    Objects->unselectAll();
    Objects->selectall();
  } else if (CurrentShape) {
    if (CurrentShape->selected)
      Objects->unSelectObject(CurrentShape);
    else
      Objects->selectObject(CurrentShape);
  }
}

void Selectionner::EndOperation() {
  Finished = true;
  SetArrowCursor();
}

std::string Selectionner::GetName() {
  return Dictionnaires::Lookup(all ? "EditSelectall" : "EditSelection");
}

void Selectionner::MouseDown(const BasicPoint&) {
  CurrentShape = CurrentHighlightedShape;
  Finished = false;
  SetWaitCursor();
  try {
    DoOperation();
  } catch (...) {
    // The operation is ended before the exception goes on, so the wait cursor does not stay.
    EndOperation();
    throw;
  }
  // Recorded after the step, since for a select-all toXML lists the selection as it stands then.
  AddToHistory();
  EndOperation();
}

void Selectionner::MouseWheel() {
  if (!Visible) return;
  nobj = Visible->count();
  if (nobj == 0) return;
  // Steps from the last index and wraps: with 3 candidates, 2 is followed by 0.
  iobj = (iobj + 1) % nobj;
  if (CurrentHighlightedShape) CurrentHighlightedShape->UnHighLight();
  CurrentHighlightedShape = Visible->item(iobj);
  if (CurrentHighlightedShape) CurrentHighlightedShape->HighLight();
  RepaintCanvas();
}

void Selectionner::Paint(Graphics& g) {
  Operation::Paint(g);
  using Dictionnaires::Lookup;
  if (CurrentHighlightedShape && !CurrentHighlightedShape->selected)
    display = Lookup("click") + Lookup("pour") + Lookup("select");
  else if (CurrentHighlightedShape)
    display = Lookup("click") + Lookup("pour") + " " + Lookup("unselect");
  else
    display = Lookup("Choose") + Lookup("aform");
  Help(g, display);
}

XmlElement Selectionner::toXML(XmlDocument& doc) {
  if (all) {
    // An empty selection gives a null element, not an empty list.
    if (!Objects || !Objects->selection() || Objects->selection()->count() == 0) return XmlElement();
    XmlElement F = doc.CreateElement(Dictionnaires::Lookup("Forms"));
    for (std::int64_t i = 0; i < Objects->selection()->count(); ++i)
      if (Shape* s = Objects->selection()->item(i)) F.AppendChild(s->XMLPutIdINContainer(doc));
    return F;
  }
  if (!CurrentShape) return XmlElement();
  return CurrentShape->XMLPutIdINContainer(doc);
}

void Selectionner::UndoOperation(const XmlElement& record) {
  XmlNodeList L = record.Xql(Dictionnaires::Lookup("Forms"));
  // No list in the record means that it names a single shape.
  if (L.Length() == 0) {
    CurrentShape = SelectForm(record);
    DoOperation();
    return;
  }
  if (!Objects) return;
  for (XmlNode c = L.Item(0).FirstChild(); !c.IsNull(); c = c.NextSibling()) {
    if (c.Type() != XmlNodeType::Element) continue;
    CurrentShape = Objects->GetShape(static_cast<std::int64_t>(std::trunc(Val(c.GetAttribute("Id")))));
    DoOperation();
  }
}
