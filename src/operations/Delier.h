#pragma once
// The unlink of a group: a click on any member takes every member out of
// its group, which disappears; the later groups move one number down.
// Its record ("Group"): "IdGroupe", the number of the group dissolved, and
// its members ("Forms").
#include <cstdint>
#include <string>

#include "operations/SelectOperation.h"

class Delier : public SelectOperation {
public:
  Delier() = default;

  std::int64_t numlist = 0;

  void Constructor() override;
  void DoOperation() override;
  std::string GetName() override;
  void MouseDown(const BasicPoint& p) override;
  void Paint(Graphics& g) override;
  void RedoOperation(const XmlElement& entry) override;
  XmlElement ToXML(XmlDocument& doc) override;
  void UndoOperation(const XmlElement& entry) override;
};
