#pragma once
// The macros known while the program runs, in the order they came: the
// application keeps one list, into which every opened document adds its
// macros.  The list owns them.
#include <cstdint>
#include <memory>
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
};
