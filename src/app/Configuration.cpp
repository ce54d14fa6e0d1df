/*
 * Changes the language, configuration name and standard-shape file of the settings object, and
 * fills its tool-library table from a constant table and an XML element. setMenu goes through
 * ChargerConfig, which resets stdfile, so a different standard-shape file has to be chosen with
 * SetStdFile after setMenu, not before.
 */
#include "app/Configuration.h"

#include "app/CaseFold.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "platform/NumberText.h"

Configuration::Configuration()
    : Bordercolor(Globals::black()),
      Fillcolor(Globals::white()),
      Hidecolor(Globals::BleuPale()),
      HighlightColor(Globals::magenta()),
      TransfoColor(Globals::Green()),
      Weightlesscolor(Globals::blue()) {}

void Configuration::ChargerConfig() {
  GridPointsSize = 1;
  MagneticDist = 8;
  stdfile = "Rovirurer.std";
  ChargerStdForms();
}

void Configuration::SetLangue(const std::string& name) {
  // With "Francais" current, an empty name still passes this test, so French is loaded again and
  // OldLangue becomes "Francais".
  if (EqualsNoCase(Langue, name)) return;
  OldLangue = Langue;
  Langue = name.empty() ? std::string("Francais") : name;
  if (Dictionnaires::Dico) Dictionnaires::Dico->load(Langue);
}

void Configuration::setMenu(const std::string& name) {
  if (EqualsNoCase(Menu, name)) return;
  OldMenu = Menu;
  Menu = name.empty() ? std::string("Menu_AC") : name;
  ChargerConfig();
}

void Configuration::SetStdFile(const std::string& name) {
  stdfile = name;
  ChargerStdForms();
}

std::string Configuration::TooManyFiles(const std::string& name) const {
  (void)name;
  return Dictionnaires::thefile() + stdfile + Dictionnaires::toomanyfamilies();
}

namespace {
// One family of tools: last is the highest valid index, not a count, so nine names go with 8.
// Columns without a name are null pointers.
struct LibRow {
  std::int64_t last;
  std::array<const char*, Configuration::LibColumns> names;
};

const std::array<LibRow, 7> kToolLibrary = {{
    {0, {"Point"}},
    {8, {"Segment", "SegParall", "SegPerp", "Droite", "DroiteParall", "DroitePerp", "DemiDroite", "Bande",
         "Secteur"}},
    {4, {"Triang", "TriangIso", "TriangEqui", "TriangRect", "TriangRectIso"}},
    {7, {"Quadri", "Trap", "TrapRect", "TrapIso", "Parallelogram", "Rect", "Losange", "Carre"}},
    {9, {"TriangEqui", "Carre", "PentaReg", "HexaReg", "HeptaReg", "OctoReg", "EnneaReg", "DecaReg", "UndecaReg",
         "DodecaReg"}},
    {2, {"FreeCircle", "Arc", "DSect"}},
    {9, {"Triang", "Quadri", "Penta", "Hexa", "Hepta", "Octo", "Ennea", "Deca", "Undeca", "Dodeca"}},
}};
}  // namespace

void Configuration::ChargerLibForms(const XmlElement& library) {
  for (std::size_t r = 0; r < kToolLibrary.size(); ++r) {
    for (int k = 0; k < LibColumns; ++k) {
      // Null must become an empty text here, since a std::string cannot be assigned from a null
      // pointer.
      const char* n = kToolLibrary[r].names[k];
      Libfamilies[r][k] = n ? n : "";
    }
    nlibf[r] = kToolLibrary[r].last;
  }
  for (std::size_t r = 0; r < kToolLibrary.size(); ++r) {
    for (std::int64_t k = 0; k <= nlibf[r]; ++k) Libvisible[r][k] = false;
    nlibvis[r] = false;
  }
  // Names and cleared marks are already in place, so with ShowTools off the listed forms are all
  // hidden.
  if (!ShowTools) return;
  Libvisible[0][0] = true;
  nlibvis[0] = true;
  for (int r = 1; r <= 6; ++r) {
    const std::string name = "Fam" + std::to_string(r);
    for (std::int64_t i = 0; i < library.ChildCount(); ++i) {
      XmlElement child = library.Child(i).AsElement();
      if (child.IsNull() || child.Name() != name) continue;
      // The cast below cuts the value toward zero: 2.7 marks column 2, and -0.5 passes the range
      // test and marks column 0.
      double vis = Val(child.GetAttribute("Vis"));
      // The table has LibColumns columns: other form codes name no form.
      if (vis > -1 && vis < LibColumns) Libvisible[r][static_cast<int>(vis)] = true;
    }
    UpdateNLibVis(r);
  }
}
