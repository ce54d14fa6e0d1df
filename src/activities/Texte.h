#pragma once
// A text of the games, "Helvetica" at size 20; its owner sets the words.
#include "platform/StringShape.h"

namespace ProdCro {

class Texte : public StringShape {
public:
  Texte() {
    Scale(1);
    TextSize(20);
    TextFont("Helvetica");
  }
};

}  // namespace ProdCro
