/*
 * Builds the list in the order given, splitting storage between first_ and rest_.
 */
#include "platform/XmlNodeList.h"

XmlNodeList::XmlNodeList(std::vector<XmlNode> nodes) {
  for (const XmlNode& n : nodes) Add(n);
}

void XmlNodeList::Add(const XmlNode& node) {
  if (length_ == 0) {
    first_ = node;
  } else {
    rest_.push_back(node);
  }
  ++length_;
}

XmlNode XmlNodeList::Item(std::int64_t i) const {
  if (i < 0 || i >= length_) return XmlNode();
  // rest_ starts at item 1, so item 3 is rest_[2].
  return i == 0 ? first_ : rest_[static_cast<std::size_t>(i - 1)];
}
