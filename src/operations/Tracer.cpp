/*
 * Switches the trace flag of the highlighted shape, and undoes or redoes by switching it again:
 * the replay finds the recorded shape, makes it the highlighted one and runs the same DoOperation.
 */
#include "operations/Tracer.h"

#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Shape.h"
#include "operations/OperationCodes.h"
#include "operations/RecordForms.h"

void Tracer::Constructor() {
  SelectOperation::Constructor();
  OpId = OperationCode::Tracer;
}

std::string Tracer::GetName() { return Dictionnaires::Lookup("Tracer"); }

void Tracer::DoOperation() {
  Shape* s = CurrentHighlightedShape;
  if (!s) return;
  s->TracePt = !s->TracePt;
  // Switching off leaves the document's mark alone, since other shapes may still trace.
  if (s->TracePt)
    if (WindContent* doc = Globals::CurrentContent) doc->TheObjects.tracept() = true;
}

void Tracer::UndoOperation(const XmlElement& entry) {
  std::vector<Shape*> chosen;
  if (!records::SelectRecorded(*this, entry, chosen)) return;
  CurrentHighlightedShape = chosen[0];
  DoOperation();
}

void Tracer::RedoOperation(const XmlElement& entry) { UndoOperation(entry); }
