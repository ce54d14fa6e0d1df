// The figures a history record holds: those an operation created and those
// it deleted, taken out of the document or loaded back for an undo or a
// redo.
#include <cmath>
#include <exception>
#include <set>
#include <vector>

#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "model/Shape.h"
#include "operations/Operation.h"
#include "platform/NumberText.h"
#include "platform/Platform.h"
#include "platform/XmlNodeList.h"

namespace {

// The first set element of the selector's name; null when the record has
// none.
XmlElement FigureSet(std::int64_t n, const XmlElement& record) {
  XmlNodeList l = record.Xql(n == 0 ? "Deleted_Figures" : "Created_Figures");
  return l.Length() == 0 ? XmlElement() : l.Item(0).AsElement();
}

XmlElement FirstElement(const XmlNode& e) {
  for (XmlNode c = e.IsNull() ? XmlNode() : e.FirstChild(); !c.IsNull(); c = c.NextSibling())
    if (c.Type() == XmlNodeType::Element) return c.AsElement();
  return XmlElement();
}

std::int64_t FigIdOf(const XmlNode& e) {
  return static_cast<std::int64_t>(std::trunc(Val(e.GetAttribute("FigId"))));
}

}  // namespace

void Operation::ReCreateCreatedFigures(ObjectsList& list, const XmlElement& record) {
  RecreateFigures(1, list, record);
}
void Operation::ReCreateCreatedFigures(const XmlElement& record) { RecreateFigures(1, record); }
void Operation::ReCreateDeletedFigures(const XmlElement& record) { RecreateFigures(0, record); }
void Operation::ReDeleteCreatedFigures(const XmlElement& record) { RedeleteFigures(1, record); }
void Operation::ReDeleteDeletedFigures(const XmlElement& record) { RedeleteFigures(0, record); }

void Operation::RecreateFigures(std::int64_t n, ObjectsList& list, const XmlElement& record) {
  XmlElement set = FigureSet(n, record);
  if (set.IsNull()) return;
  XmlElement container = FirstElement(set);
  if (!container.IsNull()) list.XMLLireIdFigs(container);
}

void Operation::RecreateFigures(std::int64_t n, const XmlElement& record) {
  WindContent* doc = Globals::CurrentContent;
  XmlElement set = FigureSet(n, record);
  if (set.IsNull() || !doc || !Objects) return;
  XmlElement first = FirstElement(set);
  if (!first.IsNull() && (first.Name() == "Creation" || first.Name() == "Deletion")) set = first;
  XmlNodeList l = set.Xql(Dictionnaires::Lookup("Objects"));
  if (l.Length() == 0) return;
  const XmlElement container = l.Item(0).AsElement();
  // Every shape is read before any joins the document, so that a record
  // that does not read leaves the document as it was.
  std::vector<Shape*> read;
  try {
    for (XmlNode c = container.FirstChild(); !c.IsNull(); c = c.NextSibling()) {
      if (c.Type() != XmlNodeType::Element) continue;
      const std::string id = c.GetAttribute("Id");
      if (!id.empty() && Objects->GetShape(static_cast<std::int64_t>(std::trunc(Val(id))))) continue;
      Shape* s = Objects->CreateShape(c.AsElement());
      if (!s) throw std::runtime_error("a shape of the record does not read");
      read.push_back(s);
    }
  } catch (const std::exception&) {
    Platform::Current().MsgBox(Dictionnaires::Lookup("MsgNovalidFile"));
    return;
  }
  for (Shape* s : read) doc->Addshape(s);
  Objects->XMLLireIdFigs(container);
  Objects->updateids();
  doc->UpdatePlans();
}

void Operation::RedeleteFigures(std::int64_t n, const XmlElement& record) {
  WindContent* doc = Globals::CurrentContent;
  XmlElement set = FigureSet(n, record);
  if (set.IsNull() || !doc) return;
  XmlElement container = FirstElement(set);
  for (XmlNode c = container.IsNull() ? XmlNode() : container.FirstChild(); !c.IsNull(); c = c.NextSibling()) {
    if (c.Type() != XmlNodeType::Element) continue;
    if (Figure* f = doc->TheFigs.GetFigure(FigIdOf(c))) doc->TheFigs.RemoveFigure(f);
  }
}
