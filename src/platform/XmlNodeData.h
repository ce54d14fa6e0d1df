#pragma once
// Internal: the shared storage behind XmlNode handles.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/XmlNode.h"

struct XmlNodeData {
  explicit XmlNodeData(XmlNodeType t) : type(t) {}
  XmlNodeData(const XmlNodeData&) = delete;
  XmlNodeData& operator=(const XmlNodeData&) = delete;
  // Tears the subtree down without recursion, so a deeply nested document
  // cannot overflow the stack.
  ~XmlNodeData();

  XmlNodeType type;
  std::string name;   // element tag, instruction target
  std::string value;  // text, comment, instruction content
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<std::shared_ptr<XmlNodeData>> children;
  std::weak_ptr<XmlNodeData> parent;
};
