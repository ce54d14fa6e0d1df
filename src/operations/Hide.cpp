#include "operations/Hide.h"

#include "app/Dictionnaires.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "operations/OperationCodes.h"
#include "operations/RecordElements.h"
#include "operations/RecordFields.h"
#include "operations/RecordForms.h"
#include "platform/XmlDocument.h"

void Hide::Constructor() {
  SelectOperation::Constructor();
  OpId = OperationCode::Hide;
}

void Hide::Constructor(bool) { Constructor(); }

std::string Hide::GetName() { return Dictionnaires::Lookup("ToolsHide"); }

void Hide::DoOperation() {
  marks_.clear();
  Shape* h = CurrentHighlightedShape;
  if (h && h->IsKindOf(ShapeKind::Point)) {
    h->Swap();
    return;
  }
  if (!tempshape) return;
  std::vector<Point*> points;
  for (std::int64_t i = 0; i < tempshape->count(); ++i)
    if (Shape* s = tempshape->item(i))
      for (Point* p : s->Childs)
        if (p) {
          points.push_back(p);
          marks_.push_back({p->id, p->Hidden, false});
        }
  for (std::int64_t i = 0; i < tempshape->count(); ++i)
    if (Shape* s = tempshape->item(i)) s->Swap();
  for (std::size_t k = 0; k < points.size(); ++k) marks_[k].after = points[k]->Hidden;
}

XmlElement Hide::ToXML(XmlDocument& doc) {
  XmlElement E = SelectOperation::ToXML(doc);
  if (E.IsNull()) return E;
  XmlElement points = doc.CreateElement("Points");
  for (const Mark& m : marks_) {
    XmlElement p = doc.CreateElement("Point");
    p.SetAttribute("Id", m.id);
    p.SetAttribute("Before", m.before ? 1 : 0);
    p.SetAttribute("After", m.after ? 1 : 0);
    points.AppendChild(p);
  }
  if (!marks_.empty()) E.AppendChild(points);
  return E;
}

XmlElement Hide::ToMac(XmlDocument& doc) { return SelectOperation::ToXML(doc); }

void Hide::PointsAsRecorded(const XmlElement& entry, bool after) {
  const XmlElement points = records::ChildElement(entry, 0).FirstElement("Points");
  for (const XmlElement& p : recordfields::Elements(points))
    if (Shape* s = Objects ? Objects->GetShape(records::Int(p, "Id")) : nullptr; s && s->ThisPoint())
      s->Hidden = records::Int(p, after ? "After" : "Before") == 1;
}

void Hide::Paint(Graphics& g) {
  paint(g);
  using namespace Dictionnaires;
  if (Shape* s = CurrentHighlightedShape) {
    // A hidden candidate shows while the mouse is on it.
    s->HighLight();
    s->paint(g);
    s->UnHighLight();
    display = click() + pour() + montreroucacher();
  } else {
    display = choose() + aform();
  }
  Help(g, display);
}

void Hide::UndoOperation(const XmlElement& entry) {
  std::vector<Shape*> chosen;
  if (!records::SelectRecorded(*this, entry, chosen)) return;
  DoOperation();
  PointsAsRecorded(entry, false);
  Objects->unselectAll();
}

void Hide::RedoOperation(const XmlElement& entry) {
  std::vector<Shape*> chosen;
  if (!records::SelectRecorded(*this, entry, chosen)) return;
  DoOperation();
  PointsAsRecorded(entry, true);
  Objects->unselectAll();
}
