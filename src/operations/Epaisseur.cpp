/*
 * Sets one line thickness on the chosen shapes and their child points, and can put the old ones
 * back. DoOperation saves the present thicknesses in two parallel lists before it overwrites them,
 * and ToXml writes those lists into the record. RedoOperation takes just the new value from the
 * record, while UndoOperation pairs old values with shapes by position, so forms and old
 * thicknesses must stay in the same order.
 */
#include "operations/Epaisseur.h"

#include <optional>

#include "app/Dictionnaires.h"
#include "app/XmlNames.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "operations/OperationCodes.h"
#include "operations/RecordElements.h"
#include "operations/RecordForms.h"
#include "platform/NumberText.h"
#include "platform/Platform.h"
#include "platform/XmlDocument.h"

namespace {

// Overwrites the children's own values too, so whoever needs them must have read them first.
void Thicken(Shape* s, double w) {
  s->Borderwidth = w;
  for (Point* p : s->Childs)
    if (p) p->Borderwidth = w;
}

// The old thickness an element holds, under the name the writer used or
// under the plain name; none when it holds neither.
std::optional<double> OldValue(const XmlElement& e) {
  // An empty attribute counts as missing, while a thickness of zero is a real value as long as it
  // is written out.
  std::string text = e.GetAttribute(XmlName("Old"));
  if (text.empty()) text = e.GetAttribute("Old");
  if (text.empty()) return std::nullopt;
  return Val(text);
}

}  // namespace

void Epaisseur::Constructor() {
  SelectOperation::Constructor();
  OpId = OperationCode::Epaisseur;
}

void Epaisseur::Constructor(double thickness) {
  Constructor();
  Thickness = thickness;
}

std::string Epaisseur::GetName() { return Dictionnaires::Lookup("Thickness"); }

void Epaisseur::SetOldThicknesses() {
  if (!tempshape) return;
  const std::int64_t n = tempshape->count();
  for (std::int64_t i = 0; i < n; ++i) {
    Shape* s = tempshape->item(i);
    Oldthicknesses.push_back(s->Borderwidth);
    std::vector<double> points;
    // A null child still gets an entry, 0, so that entry k belongs to Childs[k] and the counts
    // agree at undo.
    for (Point* p : s->Childs) points.push_back(p ? p->Borderwidth : 0);
    oldPoints_.push_back(std::move(points));
  }
}

void Epaisseur::DoOperation() {
  // SetOldThicknesses appends, so a second run without this clearing would put its values behind
  // the first run's and the record would pair shapes with the wrong ones.
  Oldthicknesses.clear();
  oldPoints_.clear();
  if (!tempshape) return;
  SetOldThicknesses();
  for (std::int64_t i = 0; i < tempshape->count(); ++i) {
    Shape* s = tempshape->item(i);
    // A cube is skipped here although its thickness was saved, which keeps index i on the same
    // shape in tempshape and in both lists.
    if (!s->IsKindOf(ShapeKind::Cube)) Thicken(s, Thickness);
  }
}

XmlElement Epaisseur::ToXml(XmlDocument& doc) {
  if (!tempshape || tempshape->count() == 0) return XmlElement();
  XmlElement e = doc.CreateElement(GetName());
  e.SetAttribute("NewThickness", Str(Thickness));
  e.AppendChild(FormsOf(doc, *tempshape));
  XmlElement old = doc.CreateElement(Dictionnaires::Lookup("OldThicknesses"));
  for (std::size_t i = 0; i < Oldthicknesses.size(); ++i) {
    XmlElement o = doc.CreateElement("OldThickness");
    o.SetAttribute(XmlName("Old"), Str(Oldthicknesses[i]));
    // The child points' own thicknesses, which may differ from the shape's.
    if (i < oldPoints_.size())
      for (double w : oldPoints_[i]) {
        XmlElement p = doc.CreateElement("Point");
        p.SetAttribute(XmlName("Old"), Str(w));
        o.AppendChild(p);
      }
    old.AppendChild(o);
  }
  e.AppendChild(old);
  return e;
}

XmlElement Epaisseur::ToMac(XmlDocument& doc) {
  XmlElement e = doc.CreateElement(Dictionnaires::Lookup("Forms"));
  e.SetAttribute("NewThickness", Str(Thickness));
  if (tempshape)
    for (std::int64_t i = 0; i < tempshape->count(); ++i) e.AppendChild(tempshape->item(i)->XMLPutIdINContainer(doc));
  return e;
}

void Epaisseur::RedoOperation(const XmlElement& entry) {
  std::vector<Shape*> chosen;
  if (!records::SelectRecorded(*this, entry, chosen)) return;
  // The value comes from the record and not from Thickness, which may hold another step's value.
  const double w = Val(records::ChildElement(entry, 0).GetAttribute("NewThickness"));
  for (Shape* s : chosen)
    if (!s->IsKindOf(ShapeKind::Cube)) Thicken(s, w);
  Objects->unselectAll();
}

void Epaisseur::UndoOperation(const XmlElement& entry) {
  const XmlElement R = records::ChildElement(entry, 0);
  std::vector<Shape*> chosen;
  if (!Objects || R.IsNull()) return;
  const std::vector<XmlElement> olds = recordfields::Elements(records::ChildElement(R, 1));
  std::vector<double> values;
  // Three shapes with two old values are refused. All shape values are read before the first shape
  // changes, so a misfit leaves every thickness as it was.
  bool fits = records::FormsShapes(R, *Objects, chosen) && olds.size() >= chosen.size();
  for (std::size_t i = 0; fits && i < chosen.size(); ++i) {
    const std::optional<double> old = OldValue(olds[i]);
    fits = old.has_value();
    if (fits) values.push_back(*old);
  }
  if (!fits) {
    records::Refuse();
    return;
  }
  SelectIdForms(R);
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    Shape* s = chosen[i];
    Thicken(s, values[i]);
    // A record that kept every child point's thickness gives it back.
    const std::vector<XmlElement> points = recordfields::Elements(olds[i]);
    // With four children and four recorded points each child gets its own value; with no recorded
    // points they keep the shape's old value that Thicken just gave them.
    if (points.size() != s->Childs.size()) continue;
    for (std::size_t k = 0; k < points.size(); ++k)
      if (const std::optional<double> w = OldValue(points[k]); w && s->Childs[k]) s->Childs[k]->Borderwidth = *w;
  }
  Objects->unselectAll();
}
