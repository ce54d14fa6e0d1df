#include "app/Dictionnaire.h"

#include "app/Application.h"
#include "app/Dictionnaires.h"
#include "app/FileInFolder.h"
#include "app/ResourceText.h"
#include "platform/Platform.h"
#include "platform/XmlDocument.h"

namespace {
bool IsFrench(const std::string& language) { return EqualsNoCase(language, "Francais"); }

void ShowNotValid(const std::string& file) {
  Platform::Current().MsgBox(Dictionnaires::Lookup("MsgNovalidFile") + " " + file);
}

// Every child of the root and of each group must be an element.
bool WellFormedDictionary(const XmlElement& root) {
  for (std::int64_t i = 0; i < root.ChildCount(); ++i) {
    XmlNode group = root.Child(i);
    if (group.Type() != XmlNodeType::Element) return false;
    for (std::int64_t j = 0; j < group.ChildCount(); ++j) {
      if (group.Child(j).Type() != XmlNodeType::Element) return false;
    }
  }
  return true;
}
}  // namespace

XmlElement Dictionnaire::getXML(const std::string& language) const {
  XmlDocument doc;
  if (IsFrench(language)) {
    const std::string text = Dictionnaires::Francais();
    if (text.empty()) return XmlElement();
    if (!doc.LoadXml(text)) {
      ShowNotValid("Francais.dct");
      return XmlElement();
    }
  } else {
    const std::string name = language + ".dct";
    FolderItem file = App ? FileInFolder(App->DctFolder, name) : FolderItem();
    XmlResult res;
    if (!file.IsNull() && file.Exists() && !file.IsFolder()) res = doc.LoadFile(file);
    if (file.IsNull() || !file.Exists() || file.IsFolder() || res.status == XmlStatus::Unreadable) {
      Platform::Current().MsgBox(Dictionnaires::Lookup("FileMenu") + " " + name + " " +
                                 Dictionnaires::Lookup("Introuvable"));
      return XmlElement();
    }
    if (!res) {
      ShowNotValid(name);
      return XmlElement();
    }
  }
  // The root element keeps its subtree alive on its own.
  return doc.DocumentElement();
}

bool Dictionnaire::load(const std::string& language) {
  XmlElement root = getXML(language);
  if (root.IsNull()) return false;
  if (!WellFormedDictionary(root)) {
    ShowNotValid(IsFrench(language) ? std::string("Francais.dct") : language + ".dct");
    return false;
  }
  for (std::int64_t i = 0; i < root.ChildCount(); ++i) {
    XmlNode group = root.Child(i);
    for (std::int64_t j = 0; j < group.ChildCount(); ++j) {
      XmlNode entry = group.Child(j);
      Set(entry.Name(), entry.GetAttribute("Name"));
    }
  }
  return true;
}
