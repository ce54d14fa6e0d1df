#pragma once
// An ordered list of macros, at most one of a name (letter case ignored).
// The application keeps one, which every opened document's macros join;
// each document keeps its own, which it writes when saved.  Macros are
// shared between the lists and the records of the shapes they built.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "macros/Macro.h"
#include "platform/XmlElement.h"

class MacrosList {
public:
  std::vector<std::shared_ptr<Macro>> macs;

  std::int64_t count() const { return static_cast<std::int64_t>(macs.size()); }
  // Counted from 0; none outside the list.
  Macro* item(std::int64_t i) const {
    return (i < 0 || i >= count()) ? nullptr : macs[static_cast<std::size_t>(i)].get();
  }
  std::shared_ptr<Macro> Shared(std::int64_t i) const {
    return (i < 0 || i >= count()) ? nullptr : macs[static_cast<std::size_t>(i)];
  }
  // The first macro of that caption; none.
  std::shared_ptr<Macro> GetMacro(const std::string& name) const;
  // The index of that very macro object; -1.
  std::int64_t GetPosition(const Macro* m) const;
  // Appends m.  A listed macro of the same caption stays and m is not
  // added, unless a macro is being recorded in the current document: then
  // the older one goes and m is appended.
  void AddMac(std::shared_ptr<Macro> m);
  void RemoveMac(const Macro* m);
  // Reads the macros of a figure document's root ("Macros", under the
  // literal name first, then the dictionary's) and adds each.  A child that
  // makes no macro is passed over.
  void XMLLoadMacros(const XmlElement& root);

  static bool SameName(const std::string& a, const std::string& b);
};
