#pragma once
// The document's units: type 0 takes a segment or a polygon's side (a
// cube's edge) under the mouse as the unit of length, type 1 a surface as
// the unit of area, types 2 and 3 put the unit of length or of area back
// to 1, at once, when they are made.  Lengths and areas of 0.01 or less
// are refused.
//
// Its record (named by "PrefsUL" or "PrefsUA"): "Type"; for type 0 "SHUL"
// and "IcotUL", the unit shape and its side; for type 1 "SHUA"; for types
// 2 and 3 "Default" = "1"; then the child "OldValue" with "OldSH", the
// former unit shape (-1 for none), and, for the length types, "OldIcot".
#include <cstdint>
#include <string>

#include "operations/SelectOperation.h"

class Unit : public SelectOperation {
public:
  Unit() = default;

  std::int64_t Type = 0;
  std::int64_t icot = -1;
  std::int64_t oldsh = -1;
  std::int64_t oldicot = -1;

  virtual void Constructor(std::int64_t type);
  void DoOperation() override;
  std::string GetName() override;
  // The candidates the type accepts: segments and polygons' sides under p
  // for type 0, surfaces of some area for type 1.
  Shape* GetShape(const BasicPoint& p) override;
  void MouseMove(const BasicPoint& p) override;
  void Paint(Graphics& g) override;
  void RedoOperation(const XmlElement& entry) override;
  XmlElement ToXml(XmlDocument& doc) override;
  void UndoOperation(const XmlElement& entry) override;
  using SelectOperation::Constructor;

private:
  bool LengthType() const { return Type == 0 || Type == 2; }
};
