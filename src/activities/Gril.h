#pragma once
// A game's off-screen picture: 32 bits deep, with the floating text st that
// shows what the mouse carries (the canvas draws it over the picture while
// its text is not empty).  Q, xx and yy are kept for the games; none of the
// games here uses them.
#include <cstdint>
#include <memory>

#include "activities/Carre.h"
#include "platform/Picture.h"
#include "platform/StringShape.h"

namespace ProdCro {

class Gril : public Picture {
public:
  Gril(int width, int height, int depth = 32) : Picture(width, height, depth) {}

  std::unique_ptr<Carre> Q;
  std::unique_ptr<StringShape> st;
  std::int64_t xx = 0;
  std::int64_t yy = 0;
};

}  // namespace ProdCro
