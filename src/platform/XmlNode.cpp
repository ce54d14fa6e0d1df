#include "platform/XmlNode.h"

#include <utility>
#include <vector>

#include "platform/XmlTree.h"

namespace {

bool IsSelfOrAncestor(const XmlNodeData* node, const XmlNodeData* of) {
  for (; of; of = of->parent) {
    if (of == node) return true;
  }
  return false;
}

// Whether parent may take node as a child, ignoring where node is now.
bool CanHold(const XmlNodeData* parent, const XmlNodeData* node) {
  if (!parent || !node) return false;
  if (node->type == XmlNodeType::Document) return false;
  if (parent->type == XmlNodeType::Element) return !IsSelfOrAncestor(node, parent);
  if (parent->type != XmlNodeType::Document) return false;
  // A document holds one element, and no text, so it always writes as
  // well-formed XML.
  if (node->type == XmlNodeType::Text) return false;
  if (node->type == XmlNodeType::Element) {
    for (const XmlNodeData* c = parent->first; c; c = c->next) {
      if (c->type == XmlNodeType::Element && c != node) return false;
    }
  }
  return true;
}

// The parent as the caller may see it: none once no handle reaches it.
const XmlNodeData* LiveParent(const XmlNodeData* n) {
  return n && n->parent && XmlTree::Reachable(n->parent) ? n->parent : nullptr;
}

}  // namespace

bool XmlTree::Reachable(const XmlNodeData* n) {
  for (; n; n = n->parent) {
    if (n->handles > 0) return true;
  }
  return false;
}

void XmlTree::Detach(XmlNodeData* node) {
  XmlNodeData* p = node->parent;
  if (!p) return;
  (node->prev ? node->prev->next : p->first) = node->next;
  (node->next ? node->next->prev : p->last) = node->prev;
  --p->count;
  p->cursor = nullptr;
  node->parent = node->next = node->prev = nullptr;
}

XmlNode::XmlNode(XmlNodeData* data) : data_(data) { XmlArena::Retain(data_); }

XmlNode::XmlNode(const XmlNode& other) : data_(other.data_) { XmlArena::Retain(data_); }

XmlNode& XmlNode::operator=(const XmlNode& other) {
  if (data_ != other.data_) {
    XmlArena::Retain(other.data_);
    XmlArena::Release(std::exchange(data_, other.data_));
  }
  return *this;
}

XmlNode& XmlNode::operator=(XmlNode&& other) noexcept {
  if (this != &other) XmlArena::Release(std::exchange(data_, std::exchange(other.data_, nullptr)));
  return *this;
}

XmlNode::~XmlNode() { XmlArena::Release(data_); }

XmlNodeType XmlNode::Type() const { return data_ ? data_->type : XmlNodeType::Document; }

std::string XmlNode::Name() const {
  if (!data_) return "";
  switch (data_->type) {
    case XmlNodeType::Element:
    case XmlNodeType::ProcessingInstruction:
      return std::string(data_->Name());
    case XmlNodeType::Text:
      return "#text";
    case XmlNodeType::Comment:
      return "#comment";
    case XmlNodeType::Document:
      return "#document";
  }
  return "";
}

std::string XmlNode::Value() const { return data_ ? std::string(data_->Text()) : std::string(); }

bool XmlNode::SetValue(const std::string& value) {
  if (!data_) return false;
  XmlEscape esc = XmlEscape::None;
  switch (data_->type) {
    case XmlNodeType::Text:
      esc = XmlEscape::Text;
      break;
    case XmlNodeType::Comment:
      if (!XmlTree::IsCommentText(value)) return false;
      break;
    case XmlNodeType::ProcessingInstruction:
      if (!XmlTree::IsInstructionText(value)) return false;
      break;
    default:
      return false;
  }
  data_->arena->SetText(*data_, value, esc);
  return true;
}

XmlNode XmlNode::Parent() const {
  return XmlNode(const_cast<XmlNodeData*>(LiveParent(data_)));
}

std::int64_t XmlNode::ChildCount() const { return data_ ? data_->count : 0; }

XmlNode XmlNode::Child(std::int64_t i) const {
  if (!data_ || i < 0 || i >= data_->count) return XmlNode();
  XmlNodeData& p = *data_;
  // Start from whichever of the first child, the last one and the one last
  // reached is nearest.
  const std::int64_t count = p.count;
  XmlNodeData* n = p.first;
  std::int64_t at = 0;
  if (count - 1 - i < i) {
    n = p.last;
    at = count - 1;
  }
  if (p.cursor) {
    const std::int64_t cursorAt = p.cursorAt;
    const std::int64_t fromCursor = cursorAt > i ? cursorAt - i : i - cursorAt;
    const std::int64_t fromEnd = at > i ? at - i : i - at;
    if (fromCursor < fromEnd) {
      n = p.cursor;
      at = cursorAt;
    }
  }
  for (; at < i; ++at) n = n->next;
  for (; at > i; --at) n = n->prev;
  p.cursor = n;
  p.cursorAt = static_cast<std::uint32_t>(i);
  return XmlNode(n);
}

XmlNode XmlNode::FirstChild() const { return data_ ? XmlNode(data_->first) : XmlNode(); }

XmlNode XmlNode::LastChild() const { return data_ ? XmlNode(data_->last) : XmlNode(); }

XmlNode XmlNode::NextSibling() const {
  return LiveParent(data_) ? XmlNode(data_->next) : XmlNode();
}

XmlNode XmlNode::PreviousSibling() const {
  return LiveParent(data_) ? XmlNode(data_->prev) : XmlNode();
}

bool XmlNode::AppendChild(const XmlNode& node) { return InsertBefore(node, XmlNode()); }

bool XmlNode::InsertBefore(const XmlNode& node, const XmlNode& ref) {
  if (!CanHold(data_, node.data_)) return false;
  if (!ref.IsNull() && (ref.data_->parent != data_ || ref == node)) return false;
  XmlNodeData* n = node.data_;
  XmlTree::Detach(n);
  // A node of another document now lives as long as this tree does.
  if (n->arena != data_->arena) XmlArena::Join(n->arena, data_->arena);
  XmlTree::Link(data_, n, ref.data_);
  return true;
}

bool XmlNode::RemoveChild(const XmlNode& node) {
  if (!data_ || node.IsNull() || node.data_->parent != data_) return false;
  XmlTree::Detach(node.data_);
  return true;
}

namespace {

// Children are a handful and their names short: comparing each one's name
// costs less than looking the name up in the arena first.
class NameMatch {
 public:
  explicit NameMatch(std::string_view name) : name_(name), key_(XmlKeyOf(name)) {}
  // Whether parent may have such a child at all.
  bool Maybe(const XmlNodeData& parent) const { return (parent.childTags & XmlTagBit(key_, name_.size())) != 0; }
  bool operator()(const XmlNodeData* c) const {
    return c->type == XmlNodeType::Element && c->name && XmlNameIs(*c->name, key_, name_);
  }

 private:
  std::string_view name_;
  std::uint64_t key_;
};

}  // namespace

XmlNodeList XmlNode::Xql(std::string_view name) const {
  // Readers look up the records of the element itself: its element children
  // of that name, in document order (not deeper descendants, which belong to
  // nested records of their own).
  XmlNodeList found;
  if (!data_) return found;
  const NameMatch match(name);
  if (!match.Maybe(*data_)) return found;
  for (XmlNodeData* c = data_->first; c; c = c->next) {
    if (match(c)) found.Add(XmlNode(c));
  }
  return found;
}

XmlElement XmlNode::FirstDescendant(std::string_view name) const {
  if (!data_) return XmlElement();
  // No match at any depth when the arena lacks the name and holds every
  // node below.
  if (!data_->arena->KnownName(name) && data_->arena->Alone()) return XmlElement();
  const NameMatch match(name);
  // Document order without recursion: down to the first child, else on to
  // the next sibling of the nearest node that has one.
  XmlNodeData* c = data_->first;
  while (c) {
    if (match(c)) return XmlTree::WrapElement(c);
    if (c->first) {
      c = c->first;
      continue;
    }
    while (c && !c->next) {
      c = c->parent;
      if (c == data_) return XmlElement();
    }
    if (c) c = c->next;
  }
  return XmlElement();
}

XmlElement XmlNode::FirstElement(std::string_view name) const {
  if (!data_) return XmlElement();
  const NameMatch match(name);
  if (!match.Maybe(*data_)) return XmlElement();
  for (XmlNodeData* c = data_->first; c; c = c->next) {
    if (match(c)) return XmlTree::WrapElement(c);
  }
  return XmlElement();
}

std::string XmlNode::ToString() const { return data_ ? XmlTree::Serialise(*data_) : ""; }

void XmlNode::WriteTo(TextOutputStream& out) const {
  if (data_) XmlTree::Serialise(*data_, out);
}

std::string XmlNode::GetAttribute(std::string_view name) const { return std::string(AttributeView(name)); }

std::string_view XmlNode::AttributeView(std::string_view name) const {
  if (!data_ || data_->type != XmlNodeType::Element) return {};
  const XmlAttr* a = XmlTree::FindAttr(*data_, name);
  return a ? a->value() : std::string_view();
}

XmlElement XmlNode::AsElement() const {
  if (!data_ || data_->type != XmlNodeType::Element) return XmlElement();
  return XmlElement(data_);
}
