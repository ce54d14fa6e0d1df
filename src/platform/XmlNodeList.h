#pragma once
// The result of an XQL query: nodes in document order.
#include <cstdint>
#include <vector>

#include "platform/XmlNode.h"

class XmlNodeList {
 public:
  XmlNodeList() = default;
  explicit XmlNodeList(std::vector<XmlNode> nodes) : nodes_(std::move(nodes)) {}

  std::int64_t Length() const { return static_cast<std::int64_t>(nodes_.size()); }
  // A null node when i is outside 0 .. Length() - 1.
  XmlNode Item(std::int64_t i) const;

 private:
  std::vector<XmlNode> nodes_;
};
