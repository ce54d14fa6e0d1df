#include "platform/XmlElement.h"

#include <cmath>
#include <string>

#include "platform/NumberText.h"
#include "platform/XmlTree.h"

namespace {

const XmlAttr* At(const XmlNodeData* e, std::int64_t i) {
  if (!e || i < 0) return nullptr;
  const XmlAttr* a = e->attributes;
  for (; a && i > 0; --i) a = a->next;
  return a;
}

// Sets name to value on e; plain says whether the value needs a reference.
bool Set(XmlNodeData* e, std::string_view name, std::string_view value, bool plain) {
  if (!e) return false;
  XmlArena& arena = *e->arena;
  // The element's attribute names are its arena's: the one that followed
  // the last name set is tried before the table.
  const XmlName* stored = arena.NextName(e, XmlKeyOf(name), name);
  if (!stored) stored = arena.KnownName(name);
  if (!stored) {
    if (!XmlTree::IsName(name)) return false;
    stored = arena.StoreName(name);
  }
  arena.SetAttr(e, stored, value, plain);
  return true;
}

}  // namespace

bool XmlElement::SetAttribute(std::string_view name, std::string_view value) {
  return Set(data_, name, value, XmlPlain(value, XmlEscape::Attribute));
}

bool XmlElement::SetAttribute(std::string_view name, const char* value) {
  return SetAttribute(name, std::string_view(value ? value : ""));
}

// Number texts never need a reference.  A value that is no finite number
// reads back as no number: it is never written.
bool XmlElement::SetAttribute(std::string_view name, double value) {
  if (!std::isfinite(value)) throw NotANumberError("a value that is no finite number: " + std::string(name));
  return Set(data_, name, NumberChars(value).View(), true);
}

bool XmlElement::SetAttribute(std::string_view name, std::int64_t value) {
  return Set(data_, name, NumberChars(value).View(), true);
}

bool XmlElement::SetAttribute(std::string_view name, int value) {
  return Set(data_, name, NumberChars(std::int64_t{value}).View(), true);
}

namespace {

const XmlAttr* Find(const XmlNodeData* e, std::string_view name) {
  return e && e->type == XmlNodeType::Element ? XmlTree::FindAttr(*e, name) : nullptr;
}

}  // namespace

bool XmlElement::HasAttribute(std::string_view name) const { return Find(data_, name) != nullptr; }

std::optional<std::string_view> XmlElement::FindAttribute(std::string_view name) const {
  const XmlAttr* a = Find(data_, name);
  if (!a) return std::nullopt;
  return a->value();
}

bool XmlElement::RemoveAttribute(std::string_view name) {
  const XmlAttr* a = Find(data_, name);
  if (!a) return false;
  XmlAttr** link = &data_->attributes;
  while (*link != a) link = &(*link)->next;
  data_->arena->AttributesChanged(data_);
  *link = a->next;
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
