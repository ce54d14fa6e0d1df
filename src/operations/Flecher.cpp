/*
 * Switches the tip of the highlighted shape on or off; the step is its own inverse, so undo and
 * redo both simply run it again.
 */
#include "operations/Flecher.h"

#include <memory>

#include "app/Dictionnaires.h"
#include "model/ObjectsList.h"
#include "model/Shape.h"
#include "operations/OperationCodes.h"
#include "operations/RecordForms.h"
#include "render/Tip.h"

void Flecher::Constructor() {
  SelectOperation::Constructor();
  OpId = OperationCode::Flecher;
}

std::string Flecher::GetName() { return Dictionnaires::Lookup("Flecher"); }

void Flecher::DoOperation() {
  Shape* s = CurrentHighlightedShape;
  if (!s) return;
  if (s->Ti)
    s->Ti.reset();
  else
    s->Ti = std::make_shared<Tip>();
}

void Flecher::UndoOperation(const XmlElement& entry) {
  std::vector<Shape*> chosen;
  if (!records::SelectRecorded(*this, entry, chosen)) return;
  // DoOperation acts on the highlighted shape and not on the selection, so the recorded shape is
  // put there first.
  CurrentHighlightedShape = chosen[0];
  DoOperation();
}

void Flecher::RedoOperation(const XmlElement& entry) { UndoOperation(entry); }
