#include "operations/Operation.h"

#include "app/Globals.h"
#include "render/CustomCanvas1.h"

void Operation::EndOperation() {
  Finished = true;
  if (Globals::can) Globals::can->SetCursor(CustomCanvas1::Cursor::Arrow);
}
