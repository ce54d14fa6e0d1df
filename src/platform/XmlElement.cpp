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

bool XmlElement::SetAttribute(std::string_view name, std::string_view value) {
  if (!data_) return false;
  XmlArena& arena = *data_->arena;
  XmlAttr** tail = &data_->attributes;
  // The element's attribute names are its arena's: a name the arena does
  // not hold is on none of them.
  const XmlName* stored = arena.KnownName(name);
  if (stored) {
    for (XmlAttr* a = *tail; a; a = a->next) {
      if (a->name == stored) {
        arena.AssignAttr(tail, value);
        return true;
      }
      tail = &a->next;
    }
  } else {
    if (!XmlTree::IsName(name)) return false;
    stored = arena.StoreName(name);
    while (*tail) tail = &(*tail)->next;
  }
  *tail = arena.NewAttr(stored, value);
  return true;
}

bool XmlElement::SetAttribute(std::string_view name, const char* value) {
  return SetAttribute(name, std::string_view(value ? value : ""));
}

bool XmlElement::SetAttribute(std::string_view name, double value) {
  return SetAttribute(name, NumberChars(value).View());
}

bool XmlElement::SetAttribute(std::string_view name, std::int64_t value) {
  return SetAttribute(name, NumberChars(value).View());
}

bool XmlElement::SetAttribute(std::string_view name, int value) {
  return SetAttribute(name, NumberChars(std::int64_t{value}).View());
}

namespace {

XmlAttr** Link(XmlNodeData* e, std::string_view name) {
  if (!e) return nullptr;
  const XmlName* key = e->arena->KnownName(name);
  if (!key) return nullptr;
  for (XmlAttr** link = &e->attributes; *link; link = &(*link)->next) {
    if ((*link)->name == key) return link;
  }
  return nullptr;
}

}  // namespace

bool XmlElement::HasAttribute(std::string_view name) const { return Link(data_, name) != nullptr; }

bool XmlElement::RemoveAttribute(std::string_view name) {
  XmlAttr** link = Link(data_, name);
  if (!link) return false;
  *link = (*link)->next;
  return true;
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
