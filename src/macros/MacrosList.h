#pragma once
// The macros known while the program runs, in the order they came: the
// application keeps one list, into which every opened document adds its
// macros.  The list owns them.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "macros/Macro.h"

class MacrosList {
public:
  std::vector<std::unique_ptr<Macro>> macs;

  std::int64_t count() const { return static_cast<std::int64_t>(macs.size()); }
  // Counted from 0; none outside the list.
  Macro* item(std::int64_t i) const {
    return (i < 0 || i >= count()) ? nullptr : macs[static_cast<std::size_t>(i)].get();
  }
  // The first macro of that caption, letter case ignored; none.
  Macro* GetMacro(const std::string& name) const {
    for (const auto& m : macs)
      if (m && SameText(m->Caption, name)) return m.get();
    return nullptr;
  }
  // Appends m; a macro of the same caption stays and m is dropped, unless
  // replace (a macro being recorded), which puts m in its place at the end.
  void AddMac(std::unique_ptr<Macro> m, bool replace = false) {
    if (!m) return;
    for (auto it = macs.begin(); it != macs.end(); ++it) {
      if (*it && SameText((*it)->Caption, m->Caption)) {
        if (!replace) return;
        macs.erase(it);
        break;
      }
    }
    macs.push_back(std::move(m));
  }

private:
  static bool SameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
  }
};
