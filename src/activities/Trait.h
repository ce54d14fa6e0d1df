#pragma once
// A black stroke of width 2 from (x1, y1) to (x2, y2), offsets from where it
// is drawn.  Its one control point is never set, so it draws straight.
#include "platform/CurveShape.h"

namespace ProdCro {

class Trait : public CurveShape {
public:
  Trait(double x1, double y1, double x2, double y2) {
    Order(1);
    X(x1);
    Y(y1);
    X2(x2);
    Y2(y2);
    Border(100);
    BorderColor(Color(0x000000u));
    BorderWidth(2);
  }
};

}  // namespace ProdCro
