/*
 * Saves part of the settings as an XML file: oldSave builds a document with one child element per
 * field under a single root, writes it to the application's documents folder and shows a message
 * if that fails.
 */
#include "app/Application.h"
#include "app/Configuration.h"
#include "app/Dictionnaires.h"
#include "platform/NumberText.h"
#include "platform/Platform.h"
#include "platform/XmlDocument.h"

void Configuration::oldSave() {
  XmlDocument doc;
  XmlElement root = doc.CreateElement("KW_Init");
  doc.AppendChild(root);
  // The password stays out: the file is plain text in the user's folder.
  const std::pair<const char*, std::string> fields[] = {
      {"Password", ""},   {"Language", Langue},    {"Configuration", Menu},
      {"StdSize", Str(StdSize)}, {"LastInfo", LastInfo},
  };
  for (const auto& [name, text] : fields) {
    XmlElement e = doc.CreateElement(name);
    root.AppendChild(e);
    e.AppendChild(doc.CreateTextNode(text));
  }
  // Without an application object the file is null, since DocFolder belongs to that object.
  FolderItem file = App ? App->DocFolder.Child("KW_Init.xml") : FolderItem();
  const XmlResult r = doc.SaveXml(file);
  if (!r) Platform::Current().MsgBox(Dictionnaires::Lookup("KWInitNotUpdatable") + " " + Dictionnaires::FaultText(r.fault));
}
