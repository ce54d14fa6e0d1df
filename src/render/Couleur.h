#pragma once
// The program's colour value: one platform colour with its channels, its
// cyan/magenta/yellow components, complement, mean, its XML attributes and
// its EPS operand.  A value type: every derived colour is a new value.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Color.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"

class Couleur {
public:
  Color col;

  // Black (channels 0, alpha 0), so that colours can sit in containers.
  Couleur() = default;
  explicit Couleur(Color c) : col(c) {}
  // Channels outside 0..255 are clamped; alpha 0.
  Couleur(std::int64_t red, std::int64_t green, std::int64_t blue);
  // Reads the attributes named by the dictionary's texts for "Rouge",
  // "Vert" and "Bleu", each truncated toward zero; absent or non-numeric
  // attributes (and a null element) read as 0.
  explicit Couleur(const XmlElement& e);

  std::int64_t r() const { return (col.value >> 16) & 255u; }
  std::int64_t g() const { return (col.value >> 8) & 255u; }
  std::int64_t b() const { return col.value & 255u; }
  double c() const { return col.Cyan(); }
  double m() const { return col.Magenta(); }
  double y() const { return col.Yellow(); }

  Couleur comp() const { return Couleur(255 - r(), 255 - g(), 255 - b()); }
  Couleur Moyenne(const Couleur& other) const;
  // All 32 bits count, alpha included.
  bool equal(const Couleur& other) const { return col.value == other.col.value; }
  friend bool operator==(const Couleur& a, const Couleur& b) { return a.equal(b); }

  // A new element of doc named name holding the three channels; the caller
  // appends it where it belongs.
  XmlElement XMLPutInContainer(const XmlDocument& doc, const std::string& name) const;
  std::string ToEPS() const;
};
