/*
 * Flips the nonpointed mark of the highlighted shape, hands the new value to its child points, and
 * has marks_ note the state on both sides of the change. Undo and redo share one path: Replay
 * finds the recorded shape, runs the same flip again, then lets marks_.Restore settle the marks
 * from the entry.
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
  marks_.Before({s});
  if (!s) return;
  // Child points take the shape's new value, not a flip of their own: false with one point at true
  // becomes true throughout.
  const bool marks = s->nonpointed;
  s->nonpointed = !marks;
  for (Point* p : s->Childs)
    if (p) p->nonpointed = !marks;
  // An arc keeps the mark of its first point.
  if (!marks && s->IsKindOf(ShapeKind::Arc) && !s->Childs.empty() && s->Childs[0]) s->Childs[0]->nonpointed = false;
  marks_.After();
}

XmlElement Pointer::ToXML(XmlDocument& doc) {
  XmlElement E = SelectOperation::ToXML(doc);
  marks_.Write(doc, E);
  return E;
}

XmlElement Pointer::ToMac(XmlDocument& doc) { return SelectOperation::ToXML(doc); }

void Pointer::Replay(const XmlElement& entry, bool redo) {
  std::vector<Shape*> chosen;
  if (!records::SelectRecorded(*this, entry, chosen)) return;
  CurrentHighlightedShape = chosen[0];
  DoOperation();
  if (Objects) marks_.Restore(entry, *Objects, redo);
}

void Pointer::UndoOperation(const XmlElement& entry) { Replay(entry, false); }

void Pointer::RedoOperation(const XmlElement& entry) { Replay(entry, true); }
