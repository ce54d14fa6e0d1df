#pragma once
// The positions a macro step computed, any of which may be missing: a step
// whose construction fails somewhere keeps an empty entry there, and an
// empty entry among the positions it is judged on makes it invalid.
// Positions are values, copied from the real shapes at each replay.
#include <cstdint>
#include <optional>
#include <vector>

#include "geometry/BasicPoint.h"
#include "geometry/BiBPoint.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"

class nBpoint;

class MacCoords {
public:
  std::vector<std::optional<BasicPoint>> Tab;

  MacCoords() = default;
  explicit MacCoords(const std::optional<BasicPoint>& p) { Tab.push_back(p); }
  explicit MacCoords(const nBpoint& skeleton);

  std::int64_t Taille() const { return static_cast<std::int64_t>(Tab.size()); }
  void Append(const std::optional<BasicPoint>& p) { Tab.push_back(p); }
  // Entry i; none outside the positions or where the entry is empty.
  std::optional<BasicPoint> At(std::int64_t i) const {
    if (i < 0 || i >= Taille()) return std::nullopt;
    return Tab[static_cast<std::size_t>(i)];
  }
  // Side i, from position i to position i + 1, the last back to 0; none
  // outside the positions or when an end is missing.
  std::optional<BiBPoint> GetBibSide(std::int64_t i) const {
    if (i < 0 || i >= Taille()) return std::nullopt;
    return Pair(i, (i + 1) % Taille());
  }
  std::optional<BiBPoint> Pair(std::int64_t i, std::int64_t j) const {
    const std::optional<BasicPoint> a = At(i), b = At(j);
    if (!a || !b) return std::nullopt;
    return BiBPoint(*a, *b);
  }
  // The mean of the positions; none when one is missing or there is none.
  std::optional<BasicPoint> Centre() const;

  // "Coords" with one "Coord" per position; an empty position is written
  // without "X" and "Y" and reads back empty.
  XmlElement XMLPutInContainer(const XmlDocument& doc) const;
  static MacCoords Read(const XmlElement& coords);
};
