#pragma once
// Reading the records of the construction operations: their child elements
// by position and the identifiers they hold, read as the history reads
// them (decimal text cut to a whole number, 0 when absent or spoilt), and
// the refiling of their figures and their shapes' points.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/DocumentRead.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "operations/RecordFields.h"
#include "platform/XmlElement.h"
#include "platform/XmlNode.h"

namespace records {

// The child element at position n; null when there is none.
inline XmlElement ChildElement(const XmlNode& e, std::size_t n) {
  for (XmlNode c = e.IsNull() ? XmlNode() : e.FirstChild(); !c.IsNull(); c = c.NextSibling())
    if (c.Type() == XmlNodeType::Element && n-- == 0) return c.AsElement();
  return XmlElement();
}

inline std::int64_t Int(const XmlNode& e, std::string_view name) { return docread::IntOr0(e, name); }

// The shapes of a history record's figure list ("Created_Figures" or
// "Deleted_Figures") forget their figure.  They are filed again from the
// record, as a loaded document's shapes are; a figure the replay's work
// made aside, or one about to leave the document, must not be taken for
// the one they are filed into.
inline void ForgetFigures(const XmlElement& record, const char* which, ObjectsList& objects) {
  for (const XmlElement& container : recordfields::Elements(record.FirstElement(which)))
    for (const XmlElement& e : recordfields::Elements(container))
      if (Shape* s = objects.GetShape(Int(e, "Id"))) s->Fig = nullptr;
}

// The shapes of a history record's figure list that hold the very points
// it wrote for them take back their order: a point put back on a shape is
// filed last, and the points' order is written and read back by position.
inline void ChildsAsWritten(const XmlElement& record, const char* which, ObjectsList& objects) {
  for (const XmlElement& container : recordfields::Elements(record.FirstElement(which)))
    for (const XmlElement& e : recordfields::Elements(container)) {
      Shape* s = objects.GetShape(Int(e, "Id"));
      const XmlElement childs = e.FirstElement("Childs");
      if (!s || childs.IsNull() || s->IsKindOf(ShapeKind::Point)) continue;
      std::vector<Point*> order;
      for (const XmlElement& c : recordfields::Elements(childs)) {
        const auto it = std::find_if(s->Childs.begin(), s->Childs.end(),
                                     [&](const Point* p) { return p && p->id == Int(c, "Id"); });
        if (it == s->Childs.end() || std::find(order.begin(), order.end(), *it) != order.end()) break;
        order.push_back(*it);
      }
      if (order.size() == s->Childs.size()) s->Childs = std::move(order);
    }
}

// p takes back the coordinates at and the places on its shapes that sur
// (a "PointSur" element, or none) wrote; a point on other shapes than
// those written keeps its own.
inline void PlaceAsWritten(Point& p, const BasicPoint& at, const XmlElement& sur) {
  std::vector<XmlElement> on;
  if (!sur.IsNull()) on = recordfields::Elements(sur);
  const std::int64_t n = p.PointSur() ? p.PointSur()->count() : 0;
  if (static_cast<std::int64_t>(on.size()) != n) return;
  for (std::int64_t k = 0; k < n; ++k) {
    const Shape* s = p.PointSur()->item(k);
    if (!s || s->id != Int(on[static_cast<std::size_t>(k)], "Id")) return;
  }
  p.MoveTo(at);
  if (n == 0) return;
  p.Surseg = Int(sur, "Surseg") == 1;
  auto& rare = p.EditRare();
  for (std::size_t k = 0; k < on.size(); ++k) {
    if (k < rare.location.size() && on[k].HasAttribute("Location"))
      rare.location[k] = docread::RealOr0(on[k], "Location");
    if (k < rare.Numside.size() && on[k].HasAttribute("NrCote") && Int(on[k], "NrCote") != -1)
      rare.Numside[k] = Int(on[k], "NrCote");
  }
}

// The points of a history record's figure list take back the coordinates
// and the places on their shapes it wrote: an undo that puts a point back
// on a shape works its place out again, a last digit off what was written.
inline void PointsAsWritten(const XmlElement& record, const char* which, ObjectsList& objects) {
  auto put = [&objects](const XmlElement& e) {
    auto* p = dynamic_cast<Point*>(objects.GetShape(Int(e, "Id")));
    const XmlElement c = e.FirstElement("Coord");
    if (!p || c.IsNull() || !c.HasAttribute("X") || !c.HasAttribute("Y")) return;
    PlaceAsWritten(*p, BasicPoint(docread::Place(c, "X"), docread::Place(c, "Y")), e.FirstElement("PointSur"));
  };
  for (const XmlElement& container : recordfields::Elements(record.FirstElement(which)))
    for (const XmlElement& e : recordfields::Elements(container)) {
      put(e);
      for (const XmlElement& c : recordfields::Elements(e.FirstElement("Childs"))) put(c);
    }
}

}  // namespace records
