#include "app/Dictionnaire.h"

#include <stdexcept>

#include "app/Application.h"
#include "app/Debug.h"
#include "app/Dictionnaires.h"
#include "app/FileInFolder.h"
#include "app/ResourceText.h"
#include "app/TracedException.h"
#include "platform/Platform.h"
#include "platform/XmlDocument.h"

namespace {
bool IsFrench(const std::string& language) { return EqualsNoCase(language, "Francais"); }

void ShowNotValid(const std::string& file) {
  Platform::Notice(Dictionnaires::Lookup("MsgNovalidFile") + " " + file);
}

// Every child of the root and of each group must be an element.
void RequireElement(const XmlNode& node) {
  if (node.Type() != XmlNodeType::Element) throw std::invalid_argument("a dictionary holds a node that is no element");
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
      // The text may bring its own blank: the standard-shape file's
      // message joins it to the name directly.
      const std::string missing = Dictionnaires::Lookup("Introuvable");
      Platform::Notice(Dictionnaires::Lookup("FileMenu") + " " + name + (missing.starts_with(' ') ? "" : " ") +
                       missing);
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
  // A node that is no element (a comment, a text) ends the loading there:
  // the entries before it stay, and the error goes on to the caller.
  std::int64_t group = 0, entry = 0;
  try {
    for (group = 0; group < root.ChildCount(); ++group) {
      XmlNode g = root.Child(group);
      RequireElement(g);
      for (entry = 0; entry < g.ChildCount(); ++entry) {
        XmlNode e = g.Child(entry);
        RequireElement(e);
        Set(e.Name(), e.GetAttribute("Name"));
      }
    }
  } catch (...) {
    Debug trace;
    trace.setMethod("Dictionnaire", "load");
    trace.setVariable("language", language);
    trace.setVariable("group", group);
    trace.setVariable("entry", entry);
    RethrowWithTrace(trace.getString());
  }
  return true;
}
