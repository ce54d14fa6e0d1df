#include "platform/XmlElement.h"

#include "platform/NumberText.h"
#include "platform/XmlTree.h"

namespace {

const XmlAttr* At(const XmlNodeData* e, std::int64_t i) {
  if (!e || i < 0) return nullptr;
  const XmlAttr* a = e->attributes;
  for (; a && i > 0; --i) a = a->next;
  return a;
}

}  // namespace

bool XmlElement::SetAttribute(const std::string& name, const std::string& value) {
  if (!data_) return false;
  XmlArena& arena = *data_->arena;
  XmlAttr** tail = &data_->attributes;
  for (XmlAttr* a = *tail; a; a = a->next) {
    if (a->name->view() == name) {
      arena.AssignAttr(tail, value);
      return true;
    }
    tail = &a->next;
  }
  const XmlName* stored = arena.KnownName(name);
  if (!stored) {
    if (!XmlTree::IsName(name)) return false;
    stored = arena.StoreName(name);
  }
  *tail = arena.NewAttr(stored, value);
  return true;
}

bool XmlElement::SetAttribute(const std::string& name, const char* value) {
  return SetAttribute(name, std::string(value ? value : ""));
}

bool XmlElement::SetAttribute(const std::string& name, double value) {
  return SetAttribute(name, Str(value));
}

bool XmlElement::SetAttribute(const std::string& name, std::int64_t value) {
  return SetAttribute(name, Str(value));
}

bool XmlElement::SetAttribute(const std::string& name, int value) {
  return SetAttribute(name, Str(value));
}

bool XmlElement::HasAttribute(const std::string& name) const {
  if (!data_) return false;
  for (const XmlAttr* a = data_->attributes; a; a = a->next) {
    if (a->name->view() == name) return true;
  }
  return false;
}

bool XmlElement::RemoveAttribute(const std::string& name) {
  if (!data_) return false;
  for (XmlAttr** link = &data_->attributes; *link; link = &(*link)->next) {
    if ((*link)->name->view() == name) {
      *link = (*link)->next;
      return true;
    }
  }
  return false;
}

std::int64_t XmlElement::AttributeCount() const {
  std::int64_t n = 0;
  if (data_) {
    for (const XmlAttr* a = data_->attributes; a; a = a->next) ++n;
  }
  return n;
}

std::string XmlElement::AttributeName(std::int64_t i) const {
  const XmlAttr* a = At(data_, i);
  return a ? std::string(a->name->view()) : std::string();
}

std::string XmlElement::AttributeValue(std::int64_t i) const {
  const XmlAttr* a = At(data_, i);
  return a ? std::string(a->value()) : std::string();
}
