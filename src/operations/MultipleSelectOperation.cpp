/*
 * CurrentItemToSet carries the selection from press to press: MouseDown moves it on,
 * RunDoOperation sets it back when DoOperation throws, and EndOperation returns it to 1.
 */
#include "operations/MultipleSelectOperation.h"

#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Shape.h"

void MultipleSelectOperation::Constructor() {
  SelectOperation::Constructor();
  CurrentItemToSet = 1;
}

void MultipleSelectOperation::MouseDown(const BasicPoint&) {
  Shape* s = CurrentHighlightedShape;
  if (!s) return;
  if (!SetItem(s)) return;
  NextItem();
  s->UnHighLight();
  CurrentHighlightedShape = nullptr;
  if (!FinishedSelecting()) return;
  RunDoOperation(1);
  AddToHistory();
  EndOperation();
}

void MultipleSelectOperation::RunDoOperation(std::int64_t retry) {
  Finished = false;
  SetWaitCursor();
  try {
    DoOperation();
  } catch (...) {
    Finished = true;
    SetArrowCursor();
    CurrentItemToSet = retry;
    // Passing the failure on keeps MouseDown from recording or ending an operation that did not
    // succeed.
    throw;
  }
}

void MultipleSelectOperation::EndOperation() {
  WindContent* doc = Globals::CurrentContent;
  // While drapabort is set the base's end is skipped, but the count still restarts.
  if (!doc || !doc->drapabort) SelectOperation::EndOperation();
  CurrentItemToSet = 1;
}

void MultipleSelectOperation::Visremove(Shape* s) {
  if (!s) return;
  s->tsp = false;
  if (Visible) Visible->RemoveObject(s);
}
