/*
 * Builds the texts that take more than a single lookup: demonstratives, save errors and tidied
 * help lines. Translated parts come through Lookup, so while Dico is null the keys themselves
 * appear in the result.
 */
#include "app/Dictionnaires.h"

#include <array>

#include "app/CaseFold.h"
#include "app/Globals.h"
#include "app/ResourceText.h"

namespace Dictionnaires {

std::string Francais() { return ResourceText::FrancaisDct().Text(); }

std::string This(const std::string& word) {
  // No configuration counts as not French, so both parts are then looked up.
  const bool french = Globals::Config && EqualsNoCase(Globals::Config->Langue, "francais");
  if (!french) return Lookup("this") + " " + Lookup(word);
  if (EqualsNoCase(word, "arc")) return "cet " + word;
  // A listed word takes "cette" whatever its case and keeps the caller's spelling: "Droite" gives
  // "cette Droite".
  static const std::array<const char*, 6> feminine = {"droite",   "bande",    "ellipse",
                                                      "hyperbole", "parabole", "demi-droite"};
  for (const char* f : feminine) {
    if (EqualsNoCase(word, f)) return "cette " + word;
  }
  return "ce " + word;
}

std::string FaultText(FileFault fault) {
  switch (fault) {
    case FileFault::NoPermission: return Lookup("Nowritingpermission");
    case FileFault::DiskFull: return Lookup("Diskfull");
    case FileFault::TooLarge: return Lookup("Toolarge");
    case FileFault::NoFolder: return Lookup("Nofolder");
    default: return Lookup("Nowriting");
  }
}

std::string SaveFailure(FileFault fault) { return Lookup("ErrorOnSave") + " " + FaultText(fault); }

std::string HelpLine(std::string_view joined) {
  std::string line;
  line.reserve(joined.size() + 2);
  for (const char c : joined) {
    if (c == ' ' && (line.empty() || line.back() == ' ')) continue;
    // " Which  point?" becomes "Which point ?"; a blank already before the mark is not doubled.
    if (c == '?' && !line.empty() && line.back() != ' ') line += ' ';
    line += c;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

}  // namespace Dictionnaires
