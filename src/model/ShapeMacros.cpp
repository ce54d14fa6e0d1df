// A shape's macro application record in its document.
#include <memory>

#include "app/Application.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "macros/Macro.h"
#include "macros/MacrosList.h"
#include "model/DocumentRead.h"
#include "model/MacConstructionInfo.h"
#include "model/Shape.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "platform/XmlNodeList.h"

XmlElement Shape::XMLPutMacConstructionInfoInContainer(XmlDocument& doc) {
  if (!MacConstructedby || !MacConstructedby->Mac) return XmlElement();
  XmlElement e = doc.CreateElement("MacConstructedBy");
  e.SetAttribute("Macro", MacConstructedby->Mac->Caption);
  e.AppendChild(MacConstructedby->XMLPutInContainer(doc));
  return e;
}

void Shape::XMLReadMacConstructionInfo(const XmlElement& element) {
  const XmlElement by = docread::MacroRecord(element);
  if (by.IsNull()) return;
  const std::string name = by.GetAttribute("Macro");
  // The document's own macro of that name first: another document's macro
  // of the same name may be another construction.  A macro found only in
  // the application's list joins the document's, which writes it.
  WindContent* doc = Globals::CurrentContent;
  std::shared_ptr<Macro> mac = doc ? doc->TheMacros.GetMacro(name) : nullptr;
  if (!mac && App && App->TheMacros) {
    mac = App->TheMacros->GetMacro(name);
    if (mac && doc) doc->TheMacros.AddMac(mac);
  }
  XmlElement record;
  for (std::int64_t i = 0; i < by.ChildCount() && record.IsNull(); ++i)
    if (by.Child(i).Type() == XmlNodeType::Element) record = by.Child(i).AsElement();
  if (record.IsNull()) throw DocumentReadError("a macro record without its element");
  auto info = std::make_shared<MacConstructionInfo>(std::move(mac), record);
  SetMacConstructedBy(std::move(info));
  Auto = 0;
}
