#pragma once
// XML element and attribute names that go through the dictionary.  Writers
// and readers both take their names from here, so a file reads back under
// the dictionary that wrote it.
#include <string>
#include <string_view>

#include "app/Dictionnaires.h"

inline std::string XmlName(std::string_view key) { return Dictionnaires::Lookup(key); }
