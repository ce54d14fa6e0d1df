#pragma once
// The result of an XQL query: nodes in document order.
#include <cstdint>
#include <vector>

#include "platform/XmlNode.h"

class XmlNodeList {
 public:
  XmlNodeList() = default;
  explicit XmlNodeList(std::vector<XmlNode> nodes);

  std::int64_t Length() const { return length_; }
  // A null node when i is outside 0 .. Length() - 1.
  XmlNode Item(std::int64_t i) const;

 private:
  // Most queries find one record or none: the first is held in place, so
  // those take no allocation.
  void Add(const XmlNode& node);

  XmlNode first_;
  std::vector<XmlNode> rest_;
  std::int64_t length_ = 0;

  friend class XmlNode;
};
