#include "platform/XmlNodeList.h"

XmlNode XmlNodeList::Item(std::int64_t i) const {
  if (i < 0 || i >= Length()) return XmlNode();
  return nodes_[static_cast<std::size_t>(i)];
}
