#pragma once
// XML element and attribute names that go through the dictionary.  Writers
// and readers both take their names from here, so a file reads back under
// the dictionary that wrote it.
#include <string>
#include <string_view>

#include "app/Dictionnaires.h"

// Dictionnaires::Lookup(key), remembered until a dictionary changes: a
// reader asks for the same few names for every element of a file.  The
// reference stays valid for the whole run; like the dictionary, the names
// belong to the one thread that runs the engine.
const std::string& XmlName(std::string_view key);
