#include "platform/XmlNode.h"

#include <algorithm>
#include <vector>

#include "platform/XmlTree.h"

namespace {

using Ptr = XmlTree::Ptr;

std::ptrdiff_t IndexIn(const XmlNodeData& parent, const XmlNodeData* child) {
  const auto& kids = parent.children;
  for (std::size_t i = 0; i < kids.size(); ++i) {
    if (kids[i].get() == child) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

void Detach(const Ptr& node) {
  if (auto old = node->parent.lock()) {
    auto i = IndexIn(*old, node.get());
    if (i >= 0) old->children.erase(old->children.begin() + i);
  }
  node->parent.reset();
}

bool IsSelfOrAncestor(const XmlNodeData* node, Ptr of) {
  for (; of; of = of->parent.lock()) {
    if (of.get() == node) return true;
  }
  return false;
}

// Whether parent may take node as a child, ignoring where node is now.
bool CanHold(const Ptr& parent, const Ptr& node) {
  if (!parent || !node) return false;
  if (node->type == XmlNodeType::Document) return false;
  if (parent->type == XmlNodeType::Element) return !IsSelfOrAncestor(node.get(), parent);
  if (parent->type != XmlNodeType::Document) return false;
  // A document holds one element, and no text, so it always writes as
  // well-formed XML.
  if (node->type == XmlNodeType::Text) return false;
  if (node->type == XmlNodeType::Element) {
    for (const auto& c : parent->children) {
      if (c->type == XmlNodeType::Element && c != node) return false;
    }
  }
  return true;
}

}  // namespace

XmlNodeType XmlNode::Type() const { return data_ ? data_->type : XmlNodeType::Document; }

std::string XmlNode::Name() const {
  if (!data_) return "";
  switch (data_->type) {
    case XmlNodeType::Element:
    case XmlNodeType::ProcessingInstruction:
      return data_->name;
    case XmlNodeType::Text:
      return "#text";
    case XmlNodeType::Comment:
      return "#comment";
    case XmlNodeType::Document:
      return "#document";
  }
  return "";
}

std::string XmlNode::Value() const { return data_ ? data_->value : ""; }

bool XmlNode::SetValue(const std::string& value) {
  if (!data_) return false;
  switch (data_->type) {
    case XmlNodeType::Text:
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
  data_->value = value;
  return true;
}

XmlNode XmlNode::Parent() const { return data_ ? XmlNode(data_->parent.lock()) : XmlNode(); }

std::int64_t XmlNode::ChildCount() const {
  return data_ ? static_cast<std::int64_t>(data_->children.size()) : 0;
}

XmlNode XmlNode::Child(std::int64_t i) const {
  if (i < 0 || i >= ChildCount()) return XmlNode();
  return XmlNode(data_->children[static_cast<std::size_t>(i)]);
}

XmlNode XmlNode::FirstChild() const { return Child(0); }

XmlNode XmlNode::LastChild() const { return Child(ChildCount() - 1); }

XmlNode XmlNode::NextSibling() const {
  XmlNode p = Parent();
  if (p.IsNull()) return XmlNode();
  return p.Child(IndexIn(*p.data_, data_.get()) + 1);
}

XmlNode XmlNode::PreviousSibling() const {
  XmlNode p = Parent();
  if (p.IsNull()) return XmlNode();
  auto i = IndexIn(*p.data_, data_.get());
  return i > 0 ? p.Child(i - 1) : XmlNode();
}

bool XmlNode::AppendChild(const XmlNode& node) { return InsertBefore(node, XmlNode()); }

bool XmlNode::InsertBefore(const XmlNode& node, const XmlNode& ref) {
  if (!CanHold(data_, node.data_)) return false;
  if (!ref.IsNull() && (ref.data_->parent.lock() != data_ || ref == node)) return false;
  Ptr keep = node.data_;
  Detach(keep);
  auto& kids = data_->children;
  auto at = ref.IsNull() ? kids.end() : kids.begin() + IndexIn(*data_, ref.data_.get());
  kids.insert(at, keep);
  keep->parent = data_;
  return true;
}

bool XmlNode::RemoveChild(const XmlNode& node) {
  if (!data_ || node.IsNull() || node.data_->parent.lock() != data_) return false;
  Detach(node.data_);
  return true;
}

XmlNodeList XmlNode::Xql(const std::string& name) const {
  // Readers look up the records of the element itself: its element children
  // of that name, in document order (not deeper descendants, which belong to
  // nested records of their own).
  std::vector<XmlNode> found;
  if (!data_) return XmlNodeList();
  for (const Ptr& child : data_->children) {
    if (child->type == XmlNodeType::Element && child->name == name) {
      found.push_back(XmlNode(child));
    }
  }
  return XmlNodeList(std::move(found));
}

std::string XmlNode::ToString() const { return data_ ? XmlTree::Serialise(*data_) : ""; }

std::string XmlNode::GetAttribute(const std::string& name) const {
  if (!data_ || data_->type != XmlNodeType::Element) return "";
  for (const auto& [k, v] : data_->attributes) {
    if (k == name) return v;
  }
  return "";
}

XmlElement XmlNode::AsElement() const {
  if (!data_ || data_->type != XmlNodeType::Element) return XmlElement();
  return XmlElement(data_);
}
