#pragma once
// An XML document.  XmlDocument() makes a new empty document; copies of the
// handle share it.  Nodes it creates are not attached until appended.
//
// Element names must be XML names: CreateElement gives a null element for any
// other name, so nothing written can fail to read back.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/XmlElement.h"
#include "platform/XmlNode.h"
#include "platform/XmlResult.h"

class FolderItem;

class XmlDocument : public XmlNode {
 public:
  XmlDocument();

  // Replace the content with a parsed text or file.  On failure the
  // document keeps its content and the result says why: Malformed for bad
  // XML, Unreadable for a file that cannot be read.  Whitespace-only text
  // between elements is dropped; comments and processing instructions stay.
  XmlResult LoadXml(const std::string& text);
  XmlResult LoadFile(const std::filesystem::path& path);
  XmlResult LoadFile(const FolderItem& file);

  XmlElement DocumentElement() const;  // null when there is none

  XmlElement CreateElement(std::string_view name) const;
  XmlNode CreateTextNode(const std::string& text) const;
  // Null for a text that cannot be a comment ("--" inside, "-" at the end).
  XmlNode CreateComment(const std::string& text) const;
  // A detached copy of node (from any document): with its attributes, and
  // with all its descendants when deep.  Null for a null or document node.
  XmlNode ImportNode(const XmlNode& node, bool deep) const;

  // UTF-8 text with an XML declaration.
  std::string ToString() const;
  // Writes ToString() to the file; an existing file is replaced only once
  // the new content is fully written.
  XmlResult SaveXml(const std::filesystem::path& path) const;
  XmlResult SaveXml(const FolderItem& file) const;
};
