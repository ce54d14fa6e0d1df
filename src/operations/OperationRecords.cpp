// The figures a history record holds: those an operation created and those
// it deleted, taken out of the document or loaded back for an undo or a
// redo.
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "operations/Operation.h"
#include "operations/RecordForms.h"
#include "platform/NumberText.h"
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
  const XmlElement container = set.FirstElement(XmlName("Objects"));
  if (container.IsNull()) return;
  // Read as a document is read, with every link; a record that would not
  // read is refused before anything changes (or was, by the replay that
  // took shapes out first).
  if (!doc->TriedAfterDrop(container) && !doc->ReloadReads(container)) {
    records::Refuse();
    return;
  }
  Objects->XMLReloadObjects(container);
}

void Operation::RedeleteFigures(std::int64_t n, const XmlElement& record) {
  WindContent* doc = Globals::CurrentContent;
  XmlElement set = FigureSet(n, record);
  if (set.IsNull() || !doc) return;
  XmlElement container = FirstElement(set);
  std::vector<Figure*> gone;
  for (XmlNode c = container.IsNull() ? XmlNode() : container.FirstChild(); !c.IsNull(); c = c.NextSibling()) {
    if (c.Type() != XmlNodeType::Element) continue;
    Figure* f = doc->TheFigs.GetFigure(FigIdOf(c));
    if (f && std::find(gone.begin(), gone.end(), f) == gone.end()) gone.push_back(f);
  }
  records::TakeOutFigures(*doc, gone);
}
