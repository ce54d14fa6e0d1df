/*
 * Four lines, each starting where the last ended, close the arrow head; updatetip only turns and
 * recolours it.
 */
#include "render/Tip.h"

Tip::Tip() {
  AddLine(0, 0, -20, -10);
  AddLine(-20, -10, -8, 0);
  AddLine(-8, 0, -20, 10);
  AddLine(-20, 10, 0, 0);
  Border(100);
  Fill(100);
}

void Tip::updatetip(const BasicPoint& p1, const BasicPoint& p2, Color c) {
  Rotation((p2 - p1).Anglepolaire());
  BorderColor(c);
  FillColor(c);
}
