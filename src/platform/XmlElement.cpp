#include "platform/XmlElement.h"

#include "platform/NumberText.h"
#include "platform/XmlTree.h"

bool XmlElement::SetAttribute(const std::string& name, const std::string& value) {
  if (!data_ || !XmlTree::IsName(name)) return false;
  for (auto& [k, v] : data_->attributes) {
    if (k == name) {
      v = value;
      return true;
    }
  }
  data_->attributes.emplace_back(name, value);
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
  for (const auto& a : data_->attributes) {
    if (a.first == name) return true;
  }
  return false;
}

bool XmlElement::RemoveAttribute(const std::string& name) {
  if (!data_) return false;
  auto& attrs = data_->attributes;
  for (auto it = attrs.begin(); it != attrs.end(); ++it) {
    if (it->first == name) {
      attrs.erase(it);
      return true;
    }
  }
  return false;
}

std::int64_t XmlElement::AttributeCount() const {
  return data_ ? static_cast<std::int64_t>(data_->attributes.size()) : 0;
}

std::string XmlElement::AttributeName(std::int64_t i) const {
  if (i < 0 || i >= AttributeCount()) return "";
  return data_->attributes[static_cast<std::size_t>(i)].first;
}

std::string XmlElement::AttributeValue(std::int64_t i) const {
  if (i < 0 || i >= AttributeCount()) return "";
  return data_->attributes[static_cast<std::size_t>(i)].second;
}
