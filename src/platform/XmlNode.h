#pragma once
// A handle to a node of an XML tree.  Handles share the node: copies refer to
// the same node, compare equal, and see each other's changes.  A default
// handle is null; every operation on a null handle is harmless (empty text,
// zero, null nodes, false).
//
// Only elements and documents have children.  A node has at most one parent:
// appending a node that already has one moves it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct XmlNodeData;
class TextOutputStream;
class XmlElement;
class XmlNodeList;

enum class XmlNodeType { Element, Text, Comment, ProcessingInstruction, Document };

class XmlNode {
 public:
  XmlNode() = default;
  XmlNode(const XmlNode& other);
  XmlNode(XmlNode&& other) noexcept : data_(other.data_) { other.data_ = nullptr; }
  XmlNode& operator=(const XmlNode& other);
  XmlNode& operator=(XmlNode&& other) noexcept;
  ~XmlNode();

  bool IsNull() const { return !data_; }
  XmlNodeType Type() const;  // Document for a null node
  // Element tag or instruction target; "#text", "#comment", "#document".
  std::string Name() const;
  // Text of a text node, comment or processing instruction; "" otherwise.
  std::string Value() const;
  // Refused (false) on elements and documents, and for a comment text that
  // would not read back ("--" inside, "-" at the end) or an instruction
  // text containing "?>".
  bool SetValue(const std::string& value);

  XmlNode Parent() const;
  // Children count elements, text, comments and processing instructions.
  std::int64_t ChildCount() const;
  XmlNode Child(std::int64_t i) const;  // null outside 0 .. ChildCount() - 1
  XmlNode FirstChild() const;
  XmlNode LastChild() const;
  XmlNode NextSibling() const;
  XmlNode PreviousSibling() const;

  // Appends (or moves) node as the last child.  Refused (false) for a null
  // node, a document node, this node or one of its ancestors, a parent that
  // cannot hold children, a second element or any text under a document.
  bool AppendChild(const XmlNode& node);
  // As AppendChild, placing node before ref; a null ref appends.  Refused
  // when ref is not a child of this node.
  bool InsertBefore(const XmlNode& node, const XmlNode& ref);
  // Detaches node when it is a child of this node; the handle stays valid.
  bool RemoveChild(const XmlNode& node);

  // The element children named name, in document order.
  XmlNodeList Xql(std::string_view name) const;
  // The first of them; null when none.
  XmlElement FirstElement(std::string_view name) const;
  // The first element named name below this node at any depth, in
  // document order; null when none.
  XmlElement FirstDescendant(std::string_view name) const;

  // The node as markup (a document also gets its XML declaration).
  std::string ToString() const;
  // Writes ToString() to out in pieces, so a large tree never needs its
  // whole text in memory at once.
  void WriteTo(TextOutputStream& out) const;

  // "" when absent, and for anything but an element.
  std::string GetAttribute(std::string_view name) const;
  // The same without a copy: the text stays valid while the node lives
  // and the attribute is not set again.
  std::string_view AttributeView(std::string_view name) const;

  // The same node as an element; a null element when it is not one.
  XmlElement AsElement() const;

  friend bool operator==(const XmlNode& a, const XmlNode& b) { return a.data_ == b.data_; }

 protected:
  // Takes a handle on data.
  explicit XmlNode(XmlNodeData* data);
  XmlNodeData* data_ = nullptr;

  friend class XmlDocument;
  friend struct XmlTree;
};

// Results of the queries above are complete types for every caller.
#include "platform/XmlElement.h"
#include "platform/XmlNodeList.h"
