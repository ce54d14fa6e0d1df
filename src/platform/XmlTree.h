#pragma once
// Internal: operations on the node tree shared by the XML classes, and the
// bridge to the parser and writer.
#include <memory>
#include <string>
#include <string_view>

#include "platform/XmlElement.h"
#include "platform/XmlNode.h"
#include "platform/XmlNodeData.h"
#include "platform/XmlResult.h"

struct XmlTree {
  using Ptr = std::shared_ptr<XmlNodeData>;

  static const Ptr& Data(const XmlNode& n) { return n.data_; }
  static XmlNode Wrap(Ptr p) { return XmlNode(std::move(p)); }
  static XmlElement WrapElement(Ptr p) { return XmlElement(std::move(p)); }

  // The XML 1.0 Name production, over UTF-8.
  static bool IsName(std::string_view s);
  static bool IsCommentText(std::string_view s);
  static bool IsInstructionText(std::string_view s);

  // A detached copy; children too when deep.
  static Ptr Copy(const XmlNodeData& from, bool deep);

  // Markup of a node; a document gets the XML declaration.
  static std::string Serialise(const XmlNodeData& node);
  // Parses text into a new document node, or says why it cannot.
  static XmlResult Parse(const std::string& text, bool fromFile, Ptr& document);
};
