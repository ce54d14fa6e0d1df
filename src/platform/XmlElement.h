#pragma once
// An element node.  Attribute names must be XML names: SetAttribute refuses
// any other name (returns false and changes nothing), so a document always
// reads back.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/XmlNode.h"

// A number that is not finite given to SetAttribute: what writes it has no
// file to give.
class NotANumberError : public std::domain_error {
 public:
  using std::domain_error::domain_error;
};

class XmlElement : public XmlNode {
 public:
  XmlElement() = default;

  // Numbers are written locale-free (Str); a double that is not finite
  // throws NotANumberError.
  bool SetAttribute(std::string_view name, std::string_view value);
  bool SetAttribute(std::string_view name, const char* value);
  bool SetAttribute(std::string_view name, double value);
  bool SetAttribute(std::string_view name, std::int64_t value);
  bool SetAttribute(std::string_view name, int value);
  bool HasAttribute(std::string_view name) const;
  // The value, or none when the element has no such attribute: both in
  // one look-up.
  std::optional<std::string_view> FindAttribute(std::string_view name) const;
  bool RemoveAttribute(std::string_view name);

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
