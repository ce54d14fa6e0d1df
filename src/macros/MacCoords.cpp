/*
 * Turns a step's positions into their mean and into XML, and back again. The index of an entry in
 * Tab carries its meaning, so a missing position keeps its place as an empty entry in both
 * directions.
 */
#include "macros/MacCoords.h"

#include <cmath>

#include "geometry/nBpoint.h"
#include "platform/NumberText.h"

MacCoords::MacCoords(const nBpoint& skeleton) {
  Tab.reserve(skeleton.Tab.size());
  for (const BasicPoint& p : skeleton.Tab) Tab.emplace_back(p);
}

std::optional<BasicPoint> MacCoords::Centre() const {
  if (Tab.empty()) return std::nullopt;
  BasicPoint sum(0, 0);
  for (const std::optional<BasicPoint>& p : Tab) {
    // One empty entry voids the mean, rather than giving the mean of the rest.
    if (!p) return std::nullopt;
    sum = sum + *p;
  }
  return sum / static_cast<double>(Tab.size());
}

XmlElement MacCoords::XMLPutInContainer(const XmlDocument& doc) const {
  XmlElement coords = doc.CreateElement("Coords");
  for (const std::optional<BasicPoint>& p : Tab) {
    XmlElement c = doc.CreateElement("Coord");
    if (p) {
      c.SetAttribute("X", p->x);
      c.SetAttribute("Y", p->y);
    }
    coords.AppendChild(c);
  }
  return coords;
}

MacCoords MacCoords::Read(const XmlElement& coords) {
  MacCoords m;
  for (std::int64_t i = 0; i < coords.ChildCount(); ++i) {
    const XmlNode c = coords.Child(i);
    // Text between elements takes no index.
    if (c.Type() != XmlNodeType::Element) continue;
    if (!c.AsElement().HasAttribute("X") && !c.AsElement().HasAttribute("Y")) {
      m.Append(std::nullopt);
      continue;
    }
    const double x = Val(c.AttributeView("X")), y = Val(c.AttributeView("Y"));
    // A value that is not finite becomes an empty entry, so the entries after it keep their
    // indexes.
    if (std::isfinite(x) && std::isfinite(y))
      m.Append(BasicPoint(x, y));
    else
      m.Append(std::nullopt);
  }
  return m;
}
