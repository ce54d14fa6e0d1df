/*
 * Flips the vertex marks of the highlighted shape through nonpointed, with one routine for doing,
 * undoing and redoing: the last two only look up the recorded shape and make it the highlighted
 * one first.
 */
#include "operations/Pointer.h"

#include "app/Dictionnaires.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "operations/OperationCodes.h"
#include "operations/RecordForms.h"

void Pointer::Constructor() {
  SelectOperation::Constructor();
  OpId = OperationCode::Pointer;
}

std::string Pointer::GetName() { return Dictionnaires::Lookup("Pointer"); }

void Pointer::DoOperation() {
  Shape* s = CurrentHighlightedShape;
  if (!s) return;
  const bool marks = s->nonpointed;
  s->nonpointed = !marks;
  // The children take the shape's new value instead of each flipping its own.
  for (Point* p : s->Childs)
    if (p) p->nonpointed = !marks;
  // An arc keeps the mark of its first point.
  if (!marks && s->IsKindOf(ShapeKind::Arc) && !s->Childs.empty() && s->Childs[0]) s->Childs[0]->nonpointed = false;
}

void Pointer::UndoOperation(const XmlElement& entry) {
  std::vector<Shape*> chosen;
  if (!records::SelectRecorded(*this, entry, chosen)) return;
  CurrentHighlightedShape = chosen[0];
  DoOperation();
}

void Pointer::RedoOperation(const XmlElement& entry) { UndoOperation(entry); }
