// Reading of standard-shape files into the configuration's family tables.
#include <cmath>
#include <numbers>
#include <vector>

#include "app/Application.h"
#include "app/CaseFold.h"
#include "app/Configuration.h"
#include "app/Dictionnaires.h"
#include "app/FileInFolder.h"
#include "app/ResourceText.h"
#include "platform/NumberText.h"
#include "platform/Platform.h"
#include "platform/XmlDocument.h"

namespace {

// A number of a file truncated toward zero; huge values are kept far from
// the limits of the integer type (Val never gives NaN or infinity).
std::int64_t TruncatedInt(const std::string& text) {
  double v = std::trunc(Val(text));
  if (v > 1e15) return static_cast<std::int64_t>(1e15);
  if (v < -1e15) return static_cast<std::int64_t>(-1e15);
  return static_cast<std::int64_t>(v);
}

std::vector<XmlElement> ChildrenNamed(const XmlNode& parent, const std::string& name) {
  std::vector<XmlElement> out;
  for (std::int64_t i = 0; i < parent.ChildCount(); ++i) {
    XmlElement e = parent.Child(i).AsElement();
    if (!e.IsNull() && e.Name() == name) out.push_back(e);
  }
  return out;
}

struct FamilyRead {
  std::string name;
  std::optional<Couleur> colour;
  struct Form {
    std::optional<Couleur> colour;
    StdPolygonSpecifications spec;
  };
  std::vector<Form> forms;
};

void ShowNotValid(const std::string& file) {
  Platform::Notice(Dictionnaires::Lookup("MsgNovalidFile") + " " + file);
}

}  // namespace

bool Configuration::ChargerStdForms() {
  XmlDocument doc;
  if (EqualsNoCase(stdfile, "Rovirurer.std")) {
    const std::string text = Rovirurer();
    // No resource: the tables keep what they hold.
    if (text.empty()) return false;
    if (!doc.LoadXml(text)) {
      ShowNotValid(stdfile);
      return false;
    }
  } else {
    FolderItem file = App ? FileInFolder(App->StdFolder, stdfile) : FolderItem();
    XmlResult res;
    if (!file.IsNull() && file.Exists() && !file.IsFolder()) res = doc.LoadFile(file);
    if (file.IsNull() || !file.Exists() || file.IsFolder() || res.status == XmlStatus::Unreadable) {
      Platform::Notice(Dictionnaires::Lookup("FileMenu") + " " + stdfile +
                                 Dictionnaires::Lookup("Introuvable"));
      return false;
    }
    if (!res) {
      ShowNotValid(stdfile);
      return false;
    }
  }
  XmlElement root = doc.DocumentElement();
  if (root.IsNull()) return false;

  // Everything is read and checked first, so that a refused file leaves
  // the tables as they were.
  std::vector<XmlElement> families = ChildrenNamed(root, "Famille");
  const std::int64_t familiesInFile = static_cast<std::int64_t>(families.size());
  if (families.size() > static_cast<std::size_t>(FamilyCount)) families.resize(FamilyCount);
  std::vector<FamilyRead> read;
  for (const XmlElement& f : families) {
    FamilyRead fam;
    fam.name = f.GetAttribute("Nom");
    std::vector<XmlElement> colours = ChildrenNamed(f, "Couleur");
    if (!colours.empty()) fam.colour = Couleur(colours.front());
    std::vector<XmlElement> forms = ChildrenNamed(f, "Forme");
    // Forms beyond the table's columns are not read.
    if (forms.size() > static_cast<std::size_t>(FormSlots)) forms.resize(FormSlots);
    for (const XmlElement& g : forms) {
      FamilyRead::Form form;
      form.spec.NonPointed = TruncatedInt(g.GetAttribute("NonPointed"));
      form.spec.Family = fam.name;
      form.spec.Name = g.GetAttribute("Nom");
      std::vector<XmlElement> own = ChildrenNamed(g, "Couleur");
      if (!own.empty()) form.colour = Couleur(own.front());
      std::int64_t sides = 0;
      for (const XmlElement& a : ChildrenNamed(g, "Arete")) {
        std::int64_t r = TruncatedInt(a.GetAttribute("Repete"));
        if (r == 0) r = 1;
        // A negative count adds no side; an absurd one refuses the file.
        if (r < 0) continue;
        sides += r;
        if (sides > MaxSidesPerForm) {
          ShowNotValid(stdfile);
          return false;
        }
        const double length = Val(a.GetAttribute("Longueur"));
        const double angle = Val(a.GetAttribute("Angle")) * std::numbers::pi / 180;
        for (std::int64_t k = 0; k < r; ++k) {
          form.spec.Distances.push_back(length);
          form.spec.Angles.push_back(angle);
        }
      }
      fam.forms.push_back(std::move(form));
    }
    read.push_back(std::move(fam));
  }

  if (familiesInFile > FamilyCount) {
    Platform::Notice(TooManyFiles(stdfile) + "\n" + Dictionnaires::only4());
  }
  Nstdfam = static_cast<std::int64_t>(read.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    FamilyRead& fam = read[i];
    NamesStdFamilies[i] = fam.name;
    if (fam.colour) Stdcolor[i] = fam.colour;
    nstdf[i] = static_cast<std::int64_t>(fam.forms.size());
    for (std::size_t j = 0; j < fam.forms.size(); ++j) {
      StdPolygonSpecifications& spec = fam.forms[j].spec;
      // A form without a colour of its own takes its family's colour.
      spec.Coul = fam.forms[j].colour ? fam.forms[j].colour : Stdcolor[i];
      StdFamilies[i][j] = std::move(spec);
    }
  }
  return true;
}
