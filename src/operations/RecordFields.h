#pragma once
// Reading the fields of a history record, checked as anything read from a
// file is: the element children of a node, numbers that must be finite,
// identifiers; and writing the start and end points of a drag.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "geometry/BasicPoint.h"
#include "platform/NumberText.h"
#include "platform/XmlElement.h"

namespace recordfields {

// The element children of e, in order; none for a null node.
inline std::vector<XmlElement> Elements(const XmlNode& e) {
  std::vector<XmlElement> out;
  for (XmlNode c = e.IsNull() ? XmlNode() : e.FirstChild(); !c.IsNull(); c = c.NextSibling())
    if (c.Type() == XmlNodeType::Element) out.push_back(c.AsElement());
  return out;
}

// The number of an attribute, 0 when it is absent; none when it is not
// finite.
inline std::optional<double> Number(const XmlNode& e, std::string_view name) {
  const double v = Val(e.GetAttribute(name));
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

// The whole number of "Id"; -1 for one no identifier can be.
inline std::int64_t Id(const XmlNode& e) {
  const double v = std::trunc(Val(e.GetAttribute("Id")));
  return std::isfinite(v) && std::fabs(v) < 9.0e15 ? static_cast<std::int64_t>(v) : -1;
}

// "startx", "starty", "endx" and "endy" of a drag from start to end.
inline void SetEnds(XmlElement& e, const BasicPoint& start, const BasicPoint& end) {
  e.SetAttribute("startx", start.x);
  e.SetAttribute("starty", start.y);
  e.SetAttribute("endx", end.x);
  e.SetAttribute("endy", end.y);
}

inline void SetFromTo(XmlElement& e, const BasicPoint& from, const BasicPoint& to) {
  e.SetAttribute("FromX", from.x);
  e.SetAttribute("FromY", from.y);
  e.SetAttribute("ToX", to.x);
  e.SetAttribute("ToY", to.y);
}

// The place before ("FromX", "FromY") or after ("ToX", "ToY") that a
// record's element holds; none when one is no number.
inline std::optional<BasicPoint> FromOrTo(const XmlNode& e, bool from) {
  const auto x = Number(e, from ? "FromX" : "ToX"), y = Number(e, from ? "FromY" : "ToY");
  if (!x || !y) return std::nullopt;
  return BasicPoint(*x, *y);
}

}  // namespace recordfields
