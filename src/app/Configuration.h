#pragma once
// The one settings object: attributes of new shapes, the colours of shape
// states, switches read by operations, the current language and
// configuration names, and the standard-shape families of the last
// standard-shape file read.  Fields are read and written directly.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "app/StdPolygonSpecifications.h"
#include "platform/XmlElement.h"
#include "render/Couleur.h"

class Configuration {
public:
  static constexpr int FamilyCount = 4;   // families read from a file
  static constexpr int FamilySlots = 5;   // rows of Stdcolor, nstdf, StdFamilies
  static constexpr int FormSlots = 13;    // forms kept per family
  static constexpr int MaxSidesPerForm = 1000;
  static constexpr int LibRows = 8;
  static constexpr int LibColumns = 11;

  bool Ajust = true;
  double Area = 0;
  std::int64_t Border = 100;
  Couleur Bordercolor;
  std::int64_t Fill = 0;
  Couleur Fillcolor;
  std::int64_t GridPointsSize = 0;
  Couleur Hidecolor;
  Couleur HighlightColor;
  std::string Langue;
  std::string LastInfo;
  std::array<std::array<std::string, LibColumns>, LibRows> Libfamilies{};
  std::array<std::array<bool, LibColumns>, LibRows> Libvisible{};
  double MagneticDist = 0;
  std::string Menu;
  std::array<bool, 5> MvBt{};
  std::array<std::string, FamilyCount> NamesStdFamilies{};
  std::array<std::int64_t, LibRows> nlibf{};
  std::array<bool, LibRows> nlibvis{};
  std::array<std::int64_t, FamilySlots> nstdf{};
  std::int64_t Nstdfam = 0;
  std::string OldLangue;
  std::string OldMenu;
  std::string Password;
  bool PolPointes = true;
  bool pwok = false;
  bool ShowHelp = true;
  bool ShowStdTools = false;
  bool ShowTools = false;
  bool stdbiface = false;
  std::array<std::optional<Couleur>, FamilySlots> Stdcolor{};
  std::array<std::array<std::optional<StdPolygonSpecifications>, FormSlots>, FamilySlots> StdFamilies{};
  std::string stdfile;
  std::int64_t StdSize = 1;
  std::int64_t TextSize = 12;
  double Thickness = 1.5;
  bool Trace = true;
  Couleur TransfoColor;
  std::string user;
  Couleur Weightlesscolor;

  // The start values: default colours, opacities, thickness and switches.
  Configuration();

  // GridPointsSize 1, MagneticDist 8, stdfile "Rovirurer.std", then the
  // families of that file.  Nothing else is reset.
  void ChargerConfig();

  // Changes the language (an empty name selects French once a language was
  // set) and adds that language's entries to the dictionary; nothing
  // happens when the name is the current one, letter case ignored.
  void SetLangue(const std::string& name);
  // Changes the configuration name (empty gives "Menu_AC" once one was set)
  // and reloads the defaults; nothing happens for the current name.
  void setMenu(const std::string& name);
  // Makes the named file the standard-shape file and reads it; the name is
  // kept even when the file cannot be read.
  void SetStdFile(const std::string& name);

  // Reads the standard-shape file named by stdfile into the family tables:
  // "Rovirurer.std" (any case) from the resources, any other bare name from
  // the application's standard-file folder.  A missing, malformed or absurd
  // file shows its message and leaves every table as it was; returns
  // whether the tables were read.
  bool ChargerStdForms();
  // The first line of the too-many-families message; it names stdfile
  // whatever the argument.
  std::string TooManyFiles(const std::string& name) const;

  // Fills the tool-library table and marks the forms that the library
  // element shows (only while ShowTools is on).
  void ChargerLibForms(const XmlElement& library);
  void UpdateNLibVis(std::int64_t row) { (void)row; }

  // Writes the init file "KW_Init.xml" in the application's documents
  // folder: the language, the configuration name and the size of standard
  // shapes, with an empty "Password" (the file never holds one) and
  // LastInfo.  When the file cannot be written, the message
  // "KWInitNotUpdatable" and the earlier file is left as it was.
  void oldSave();
  void OldSaveToFile() {}
};
