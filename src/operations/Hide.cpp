/*
 * Swaps the visibility of one highlighted point or of all the selected shapes, and shows the
 * candidate while the mouse is on it. Undo and redo both select the recorded shapes and run
 * DoOperation again.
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
  // A highlighted point is swapped alone, whatever tempshape holds.
  if (h && h->IsKindOf(ShapeKind::Point)) {
    h->Swap();
    return;
  }
  if (!tempshape) return;
  for (std::int64_t i = 0; i < tempshape->count(); ++i)
    if (Shape* s = tempshape->item(i)) s->Swap();
}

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

void Hide::UndoOperation(const XmlElement& entry) {
  std::vector<Shape*> chosen;
  // A record that cannot be selected swaps nothing.
  if (!records::SelectRecorded(*this, entry, chosen)) return;
  DoOperation();
  Objects->unselectAll();
}

// Swapping is its own inverse, so one body serves both directions.
void Hide::RedoOperation(const XmlElement& entry) { UndoOperation(entry); }
