#pragma once
// The language dictionary: texts by key, keys compared without regard to
// letter case.  value() gives the key back, exactly as spelled, when the
// dictionary has no entry for it.
//
// The lookup side is header-only so that every engine folder can use it
// (colours read their XML names through it); loading lives in
// Dictionnaire.cpp.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "app/CaseFold.h"
#include "platform/XmlElement.h"

class Dictionnaire {
public:
  Dictionnaire() { Changed(); }
  Dictionnaire(const Dictionnaire& other) : entries_(other.entries_) { Changed(); }
  Dictionnaire(Dictionnaire&& other) noexcept : entries_(std::move(other.entries_)) { Changed(); }
  Dictionnaire& operator=(const Dictionnaire& other) {
    entries_ = other.entries_;
    Changed();
    return *this;
  }
  Dictionnaire& operator=(Dictionnaire&& other) noexcept {
    entries_ = std::move(other.entries_);
    Changed();
    return *this;
  }
  ~Dictionnaire() { Changed(); }

  // Moves on whenever any dictionary is made, changed or dropped, so that
  // answers remembered from one (XmlName) know when to look again.
  static std::uint64_t Generation() { return generation_; }

  std::string value(std::string_view key) const {
    auto it = entries_.find(FoldCase(key));
    return it == entries_.end() ? std::string(key) : it->second;
  }
  bool HasKey(std::string_view key) const { return entries_.count(FoldCase(key)) != 0; }
  // Adds the entry, replacing the one whose key differs only in case.
  void Set(std::string_view key, std::string text) {
    entries_[FoldCase(key)] = std::move(text);
    Changed();
  }
  std::int64_t Count() const { return static_cast<std::int64_t>(entries_.size()); }

  // Adds the entries of the language's dictionary file, keeping earlier
  // entries: French from the resources ("Francais", any case), any other
  // language from "<name>.dct" in the application's dictionary folder.  A
  // missing file shows its message and adds nothing; so does one that is
  // not well-formed XML.  A node that is no element where a group or an
  // entry stands ends the loading with a TracedException; the entries read
  // before it stay.  Returns whether entries were read.
  bool load(const std::string& language);

  // The root element of the language's dictionary file, or a null element
  // (with the message shown) when there is none or it cannot be read.
  XmlElement getXML(const std::string& language) const;

private:
  static void Changed() { ++generation_; }
  static inline std::uint64_t generation_ = 0;

  std::unordered_map<std::string, std::string> entries_;  // folded key -> text
};
