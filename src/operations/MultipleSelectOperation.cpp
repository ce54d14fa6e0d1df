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
  Finished = false;
  SetWaitCursor();
  try {
    DoOperation();
  } catch (...) {
    Finished = true;
    SetArrowCursor();
    CurrentItemToSet = 1;
    throw;
  }
  AddToHistory();
  EndOperation();
}

void MultipleSelectOperation::EndOperation() {
  WindContent* doc = Globals::CurrentContent;
  if (!doc || !doc->drapabort) SelectOperation::EndOperation();
  CurrentItemToSet = 1;
}

void MultipleSelectOperation::Visremove(Shape* s) {
  if (!s) return;
  s->tsp = false;
  if (Visible) Visible->RemoveObject(s);
}
