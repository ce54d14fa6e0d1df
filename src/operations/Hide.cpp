/*
 * Swaps the hidden state of one highlighted point or of the chosen shapes, and replays that swap
 * from a record. DoOperation brackets the swap of chosen shapes with marks_.Before and
 * marks_.After, ToXML adds what marks_ noted to the record, and Replay runs the same DoOperation
 * before marks_.Restore.
 */
#include "operations/Hide.h"

#include "app/Dictionnaires.h"
#include "model/ObjectsList.h"
#include "model/Shape.h"
#include "operations/OperationCodes.h"
#include "operations/RecordForms.h"

void Hide::Constructor() {
  SelectOperation::Constructor();
  OpId = OperationCode::Hide;
}

void Hide::Constructor(bool) { Constructor(); }

std::string Hide::GetName() { return Dictionnaires::Lookup("ToolsHide"); }

void Hide::DoOperation() {
  Shape* h = CurrentHighlightedShape;
  if (h && h->IsKindOf(ShapeKind::Point)) {
    marks_.Before({});
    h->Swap();
    return;
  }
  if (!tempshape) return;
  // A copy, so that Before and the swaps work on the same shapes whatever happens to tempshape
  // meanwhile.
  const std::vector<Shape*> chosen(tempshape->Objects.begin(), tempshape->Objects.end());
  marks_.Before(chosen);
  for (Shape* s : chosen)
    if (s) s->Swap();
  marks_.After();
}

XmlElement Hide::ToXML(XmlDocument& doc) {
  XmlElement E = SelectOperation::ToXML(doc);
  marks_.Write(doc, E);
  return E;
}

XmlElement Hide::ToMac(XmlDocument& doc) { return SelectOperation::ToXML(doc); }

void Hide::Paint(Graphics& g) {
  paint(g);
  using namespace Dictionnaires;
  if (Shape* s = CurrentHighlightedShape) {
    // A hidden candidate shows while the mouse is on it.
    s->HighLight();
    s->paint(g);
    s->UnHighLight();
    display = click() + pour() + montreroucacher();
  } else {
    display = choose() + aform();
  }
  Help(g, display);
}

void Hide::Replay(const XmlElement& entry, bool redo) {
  std::vector<Shape*> chosen;
  if (!records::SelectRecorded(*this, entry, chosen)) return;
  DoOperation();
  if (!Objects) return;
  // The swap is the same in both directions; only the marks need to know whether this is an undo
  // or a redo.
  marks_.Restore(entry, *Objects, redo);
  Objects->unselectAll();
}

void Hide::UndoOperation(const XmlElement& entry) { Replay(entry, false); }

void Hide::RedoOperation(const XmlElement& entry) { Replay(entry, true); }
