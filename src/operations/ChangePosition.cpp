#include "operations/ChangePosition.h"

#include <algorithm>
#include <cmath>

#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Shape.h"
#include "operations/RecordForms.h"
#include "platform/NumberText.h"
#include "platform/XmlDocument.h"
#include "platform/XmlNodeList.h"

namespace {

// The identifier to index k of the drawing order (the end for -1), the
// others keeping their order.
void MoveTo(WindContent& doc, std::int64_t id, std::int64_t k) {
  const std::int64_t from = doc.PlanOf(id);
  if (from == -1) return;
  doc.plans.erase(doc.plans.begin() + from);
  // k counts places after the removal. With plans 1, 5, 7, 9, moving 5 to index 2 leaves 1, 7, 9
  // and then gives 1, 7, 5, 9. A negative or too large k means the end.
  if (k < 0 || k > static_cast<std::int64_t>(doc.plans.size())) k = static_cast<std::int64_t>(doc.plans.size());
  doc.plans.insert(doc.plans.begin() + k, id);
}

// Skips text and other nodes that are not elements, so indexes count elements only. A null node
// gives an empty list.
std::vector<XmlElement> ChildElements(const XmlNode& e) {
  std::vector<XmlElement> out;
  for (XmlNode c = e.IsNull() ? XmlNode() : e.FirstChild(); !c.IsNull(); c = c.NextSibling())
    if (c.Type() == XmlNodeType::Element) out.push_back(c.AsElement());
  return out;
}

}  // namespace

void ChangePosition::Constructor() {
  SelectOperation::Constructor();
  // An operation made without a direction keeps the base set-up and the current selection.
  if (!directed_) return;
  OpId = OperationCode::ChangePosition;
  if (Objects) Objects->unselectAll();
}

void ChangePosition::DoOperation() {
  WindContent* doc = Globals::CurrentContent;
  if (!doc || !tempshape) return;
  for (std::int64_t i = 0; i < tempshape->count(); ++i) {
    Shape* s = tempshape->item(i);
    if (!s) continue;
    const std::int64_t at = doc->PlanOf(s->id);
    // Noted even when it is -1, so that Pos stays in step with the shapes. Each index already
    // reflects the earlier moves: with plans 1, 5, 7, 9, bringing 5 and then 7 to the front notes
    // 1 and 1, and leaves 1, 9, 5, 7.
    Pos.push_back(at);
    if (at == -1) continue;
    // Sent to the back, a shape stays in front of the axes at index 0.
    MoveTo(*doc, s->id, foreground != 0 ? -1 : std::min<std::int64_t>(1, static_cast<std::int64_t>(doc->plans.size()) - 1));
    doc->UpdatePlans();
  }
}

void ChangePosition::EndOperation() {
  SelectOperation::EndOperation();
  Pos.clear();
}

std::string ChangePosition::GetName() {
  return Dictionnaires::Lookup(foreground != 0 ? "ToolsAVPlan" : "ToolsARPlan");
}

void ChangePosition::paint(Graphics& g) {
  SelectOperation::paint(g);
  using Dictionnaires::Lookup;
  if (CurrentHighlightedShape)
    display = Lookup("click");
  else
    display = Lookup("Choose") + Lookup("aform") + Lookup(foreground != 0 ? "toputatforeground" : "toputatbackground");
  Help(g, display);
}

XmlElement ChangePosition::ToXML(XmlDocument& doc) {
  XmlElement E = SelectOperation::ToXML(doc);
  if (E.IsNull()) return E;
  XmlElement P = doc.CreateElement(Dictionnaires::Lookup("Positions"));
  for (std::int64_t old : Pos) {
    XmlElement c = doc.CreateElement(Dictionnaires::Lookup("Position"));
    c.SetAttribute(Dictionnaires::Lookup("Old"), Str(old));
    P.AppendChild(c);
  }
  // UndoOperation looks for the positions in the second child element, so they must follow the
  // shapes.
  E.AppendChild(P);
  return E;
}

XmlElement ChangePosition::ToMac(XmlDocument& doc) {
  XmlElement F = doc.CreateElement(Dictionnaires::Lookup("Forms"));
  if (tempshape)
    for (std::int64_t i = 0; i < tempshape->count(); ++i)
      if (Shape* s = tempshape->item(i)) F.AppendChild(s->XMLPutIdINContainer(doc));
  // The direction goes in as a number, and no old places are kept.
  F.SetAttribute("Foreground", Str(foreground));
  return F;
}

void ChangePosition::UndoOperation(const XmlElement& record) {
  WindContent* doc = Globals::CurrentContent;
  if (!doc || !tempshape || !Objects) return;
  const std::vector<XmlElement> parts = ChildElements(record);
  const XmlElement E = parts.empty() ? XmlElement() : parts[0];
  SelectIdForms(E);
  const std::vector<XmlElement> kids = ChildElements(ChildElements(E).size() > 1 ? ChildElements(E)[1] : XmlElement());
  const std::int64_t n = tempshape->count();
  // The old places are checked before any shape moves: a record that does
  // not give one valid place per shape leaves the order as it was.
  std::vector<std::int64_t> old;
  bool ok = !E.IsNull() && static_cast<std::int64_t>(kids.size()) >= n;
  for (std::int64_t i = 0; ok && i < n; ++i) {
    const std::string text = kids[static_cast<std::size_t>(i)].GetAttribute(Dictionnaires::Lookup("Old"));
    const double v = Val(text);
    const std::int64_t k = static_cast<std::int64_t>(std::trunc(v));
    if (text.empty() || k < -1 || k >= static_cast<std::int64_t>(doc->plans.size())) ok = false;
    old.push_back(k);
  }
  if (!ok) {
    Objects->unselectAll();
    records::Refuse();
    return;
  }
  Pos = old;
  for (std::int64_t i = n - 1; i >= 0; --i) {
    Shape* s = tempshape->item(i);
    // A shape that was not in the drawing order was not moved.
    if (s && Pos[static_cast<std::size_t>(i)] != -1) MoveTo(*doc, s->id, Pos[static_cast<std::size_t>(i)]);
  }
  doc->UpdatePlans();
  Objects->unselectAll();
}

void ChangePosition::RedoOperation(const XmlElement& record) {
  // Any other Type, even a missing one, brings to the front.
  foreground = record.GetAttribute(Dictionnaires::Lookup("Type")) == Dictionnaires::Lookup("ToolsARPlan") ? 0 : 1;
  const std::vector<XmlElement> parts = ChildElements(record);
  SelectIdForms(parts.empty() ? XmlElement() : parts[0]);
  DoOperation();
  if (Objects) Objects->unselectAll();
}
