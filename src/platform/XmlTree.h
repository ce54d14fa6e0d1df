#pragma once
// Internal: operations on the node tree shared by the XML classes, and the
// bridge to the parser and writer.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/XmlElement.h"
#include "platform/XmlNode.h"
#include "platform/XmlNodeData.h"
#include "platform/XmlResult.h"

namespace pugi {
class xml_document;
}

struct XmlTree {
  static XmlNodeData* Data(const XmlNode& n) { return n.data_; }
  static XmlNode Wrap(XmlNodeData* p) { return XmlNode(p); }
  static XmlElement WrapElement(XmlNodeData* p) { return XmlElement(p); }

  // The XML 1.0 Name production, over UTF-8.
  static bool IsName(std::string_view s);
  static bool IsCommentText(std::string_view s);
  static bool IsInstructionText(std::string_view s);

  // A text as read into the tree: with its references decoded when
  // references says so, and every character as a writer writes it back
  // (characters XML does not allow made U+FFFD), so that what is read is
  // what a save writes.
  static void View(std::string_view s, bool references, std::string& out);
  // Whether View leaves s as it is (no reference, nothing to replace).
  static bool InView(std::string_view s);

  // Element e's attribute of that name; null when none.  An element has a
  // handful of attributes, each name at most once: comparing names as it
  // goes costs less than looking the name up first.
  static const XmlAttr* FindAttr(const XmlNodeData& e, std::string_view name) {
    const std::uint64_t key = XmlKeyOf(name);
    for (const XmlAttr* a = e.attributes; a; a = a->next) {
      if (XmlNameIs(*a->name, key, name)) return a;
    }
    return nullptr;
  }

  // Whether a handle can still reach n (n or one of its ancestors is held).
  static bool Reachable(const XmlNodeData* n);

  // Unlinks node from its parent, if any.
  static void Detach(XmlNodeData* node);
  // Links node as a child of parent before ref (last when ref is null).
  // Inline: a read links every node of the tree, mostly last.
  static void Link(XmlNodeData* parent, XmlNodeData* node, XmlNodeData* ref) {
    node->parent = parent;
    node->next = ref;
    node->prev = ref ? ref->prev : parent->last;
    (node->prev ? node->prev->next : parent->first) = node;
    (ref ? ref->prev : parent->last) = node;
    ++parent->count;
    if (node->type == XmlNodeType::Element && node->name)
      parent->childTags |= XmlTagBit(node->name->key, node->name->size);
    // An append leaves the positions of the children before it as they were.
    if (ref) parent->cursor = nullptr;
  }

  // A detached copy in arena; children too when deep.
  static XmlNodeData* Copy(XmlArena& arena, const XmlNodeData& from, bool deep);

  // Markup of a node; a document gets the XML declaration.
  static std::string Serialise(const XmlNodeData& node);
  static void Serialise(const XmlNodeData& node, TextOutputStream& out);
  // Parses text into new nodes of the document's arena and, when the text
  // is well-formed, puts them in place of the document's children (left
  // as they were otherwise).
  static XmlResult Parse(const std::string& text, bool fromFile, XmlNodeData& document);
  // As Parse for the text read from path, which the parse uses up.
  static XmlResult ParseFile(std::string& text, const std::filesystem::path& path,
                             XmlNodeData& document);

 private:
  static XmlResult Adopt(const pugi::xml_document& doc, XmlNodeData& document);
  // Reads text straight into the document when it keeps to the plain form
  // the program writes (UTF-8, elements, attributes, text, the five named
  // references); false, with the document as it was, for anything else,
  // which the parser then reads.
  static bool ReadPlain(const std::string& text, XmlNodeData& document);
};
