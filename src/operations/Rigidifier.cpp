/*
 * Switches the rigidity of the selected shapes. DoOperation calls rigidifier on each one, and
 * since that call is a toggle, undo and redo both reselect the recorded shapes and run the same
 * step.
 */
#include "operations/Rigidifier.h"

#include "app/Dictionnaires.h"
#include "model/ObjectsList.h"
#include "model/Shape.h"
#include "operations/OperationCodes.h"
#include "operations/RecordForms.h"

void Rigidifier::Constructor() {
  SelectOperation::Constructor();
  OpId = OperationCode::Rigidifier;
}

std::string Rigidifier::GetName() { return Dictionnaires::Lookup("ToolsRigid"); }

Shape* Rigidifier::GetShape(const BasicPoint& p) {
  Shape* s = Operation::GetShape(p);
  // Refusing here, by returning null, keeps such a shape from becoming a candidate at all, so
  // DoOperation needs no family test.
  return s && s->fam >= 10 ? nullptr : s;
}

void Rigidifier::DoOperation() {
  if (!tempshape) return;
  for (std::int64_t i = 0; i < tempshape->count(); ++i)
    if (Shape* s = tempshape->item(i)) s->rigidifier();
}

void Rigidifier::Paint(Graphics& g) {
  using namespace Dictionnaires;
  Shape* s = CurrentHighlightedShape;
  if (!s) {
    display = choose() + aform() + arigidifier() + ou() + aderigidifier();
  } else {
    // The text names the effect of a click: a shape whose std is set is offered derigidifier,
    // another one rigidifier.
    const std::string word = s->IsKindOf(ShapeKind::Point) ? thispoint() : Thisform();
    display = (s->std ? derigidifier() : rigidifier()) + word;
  }
  Help(g, display);
}

void Rigidifier::UndoOperation(const XmlElement& entry) {
  // The selection is cleared before the recorded shapes are chosen.
  std::vector<Shape*> chosen;
  // When the recorded shapes cannot be selected nothing is toggled.
  if (!records::SelectRecorded(*this, entry, chosen)) return;
  DoOperation();
  Objects->unselectAll();
}

void Rigidifier::RedoOperation(const XmlElement& entry) { UndoOperation(entry); }
