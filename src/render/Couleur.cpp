/*
 * Builds colours from channel numbers or XML attributes, averages them, and writes them out as XML
 * or as EPS text. Both constructors here pass their channels through ClampChannel, so whatever a
 * caller or a file gives ends within 0 to 255. The XML reader and writer share the same three keys
 * and must change together.
 */
#include "render/Couleur.h"

#include <algorithm>
#include <cmath>

#include "app/XmlNames.h"
#include "platform/NumberText.h"

namespace {
int ClampChannel(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, 255)); }

// A channel read from a file: decimal text truncated toward zero.  Val never
// gives NaN or infinity; the clamp keeps huge values from an undefined cast.
std::int64_t ChannelText(const XmlElement& e, std::string_view key) {
  double v = std::trunc(Val(e.AttributeView(XmlName(key))));
  return static_cast<std::int64_t>(std::clamp(v, -1.0e9, 1.0e9));
}
}  // namespace

Couleur::Couleur(std::int64_t red, std::int64_t green, std::int64_t blue)
    : col(Color::RGB(ClampChannel(red), ClampChannel(green), ClampChannel(blue))) {}

Couleur::Couleur(const XmlElement& e) {
  std::int64_t red = ChannelText(e, "Rouge");
  std::int64_t green = ChannelText(e, "Vert");
  std::int64_t blue = ChannelText(e, "Bleu");
  col = Color::RGB(ClampChannel(red), ClampChannel(green), ClampChannel(blue));
}

Couleur Couleur::Moyenne(const Couleur& other) const {
  auto mean = [](std::int64_t a, std::int64_t b) {
    // The half is dropped: 0 and 255 give 127.5, hence 127.
    return static_cast<std::int64_t>(std::trunc((a + b) / 2.0));
  };
  return Couleur(mean(r(), other.r()), mean(g(), other.g()), mean(b(), other.b()));
}

// Alpha is not written, so a colour read back from the element has alpha 0.
XmlElement Couleur::XMLPutInContainer(const XmlDocument& doc, const std::string& name) const {
  XmlElement e = doc.CreateElement(name);
  e.SetAttribute(XmlName("Rouge"), r());
  e.SetAttribute(XmlName("Vert"), g());
  e.SetAttribute(XmlName("Bleu"), b());
  return e;
}

std::string Couleur::ToEPS() const {
  struct Named {
    int red, green, blue;
    double cyan, magenta, yellow;
    const char* name;
  };
  static const Named named[] = {
      {0, 0, 0, 1, 1, 1, "noir"},         {255, 255, 0, 0, 0, 1, "jaune"},
      {255, 0, 255, 0, 1, 0, "magenta"},  {0, 255, 255, 1, 0, 0, "cyan"},
      {255, 0, 0, 0, 1, 1, "rouge"},      {0, 255, 0, 1, 0, 1, "vert"},
      {0, 0, 255, 1, 1, 0, "bleu"},       {255, 255, 255, 0, 0, 0, "blanc"},
  };
  // Tried before the numeric forms, and against both ways of building the colour, so that a match
  // with either yields the name.
  for (const Named& n : named) {
    if (col == Color::RGB(n.red, n.green, n.blue) || col == Color::CMY(n.cyan, n.magenta, n.yellow)) {
      return n.name;
    }
  }
  // Built by appending: "literal" + temporary trips a false -Wrestrict.
  std::string eps;
  if (r() == g() && r() == b()) {
    eps = "[ 0 0 0 ";
    // A grey uses the fourth component alone: channels of 51 give 1 - 51/255 = 0.8.
    eps += Str(1.0 - static_cast<double>(r()) / 255.0);
    eps += " ]";
    return eps;
  }
  eps = "[";
  eps += Str(c());
  eps += " ";
  eps += Str(m());
  eps += " ";
  eps += Str(y());
  eps += " 0 ]";
  return eps;
}
