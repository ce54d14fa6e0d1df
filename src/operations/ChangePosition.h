#pragma once
// The drawing-order operation: brings the picked shapes in front of all
// others, or sends them to the back just in front of the axes, and keeps
// their old places for the undo.
#include <cstdint>
#include <string>
#include <vector>

#include "operations/SelectOperation.h"

class ChangePosition : public SelectOperation {
public:
  ChangePosition() = default;
  // 0 sends to the back; any other value brings to the front.
  explicit ChangePosition(std::int64_t direction) : foreground(direction), directed_(true) {}

  std::int64_t foreground = 0;
  std::vector<std::int64_t> Pos;

  void Constructor() override;
  void DoOperation() override;
  void EndOperation() override;
  std::string GetName() override;
  void paint(Graphics& g) override;
  void RedoOperation(const XmlElement& record) override;
  XmlElement ToXML(XmlDocument& doc) override;
  void UndoOperation(const XmlElement& record) override;
  XmlElement ToMac(XmlDocument& doc) override;
  using SelectOperation::ToMac;

private:
  bool directed_ = false;
};
