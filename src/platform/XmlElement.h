#pragma once
// An element node.  Attribute names must be XML names: SetAttribute refuses
// any other name (returns false and changes nothing), so a document always
// reads back.
#include <cstdint>
#include <string>

#include "platform/XmlNode.h"

class XmlElement : public XmlNode {
 public:
  XmlElement() = default;

  // Numbers are written locale-free (Str).
  bool SetAttribute(const std::string& name, const std::string& value);
  bool SetAttribute(const std::string& name, const char* value);
  bool SetAttribute(const std::string& name, double value);
  bool SetAttribute(const std::string& name, std::int64_t value);
  bool SetAttribute(const std::string& name, int value);
  bool HasAttribute(const std::string& name) const;
  bool RemoveAttribute(const std::string& name);

  // Attributes in the order they were first set; "" outside the range.
  std::int64_t AttributeCount() const;
  std::string AttributeName(std::int64_t i) const;
  std::string AttributeValue(std::int64_t i) const;

 private:
  explicit XmlElement(XmlNodeData* data) : XmlNode(data) {}
  friend class XmlNode;
  friend class XmlDocument;
  friend struct XmlTree;
};
