#pragma once
// XML element and attribute names that go through the dictionary.  Writers
// and readers both take their names from here, so a file reads back under
// the dictionary that wrote it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "app/Dictionnaires.h"
#include "platform/XmlKey.h"

namespace xmlnames {

// The answers last given, by where the caller keeps its key: keys are
// mostly the program's own literals, asked for again and again.
struct Recent {
  const char* data = nullptr;
  std::size_t size = 0;
  std::uint64_t generation = 0;
  // The key's first and last eight bytes (its XmlKeyOf when shorter), which
  // tell a key of at most sixteen bytes without a call to compare.
  std::uint64_t head = 0;
  std::uint64_t tail = 0;
  const std::string* key = nullptr;  // the remembered copy of the key
  const std::string* text = nullptr;
};
inline Recent recent[256];

inline void KeyWords(std::string_view key, std::uint64_t& head, std::uint64_t& tail) {
  if (key.size() >= 8) {
    std::memcpy(&head, key.data(), 8);
    std::memcpy(&tail, key.data() + key.size() - 8, 8);
  } else {
    head = XmlKeyOf(key);
    tail = 0;
  }
}

// Whether key, of the remembered key's size, still holds its characters:
// a caller's buffer may hold another key at the same place.
inline bool SameKey(const Recent& r, std::string_view key) {
  std::uint64_t head, tail;
  KeyWords(key, head, tail);
  return head == r.head && tail == r.tail && (key.size() <= 16 || *r.key == key);
}

// XmlName past its recent answers; fills slot when the answer can be kept.
const std::string& Find(std::string_view key, Recent& slot);

}  // namespace xmlnames

// Dictionnaires::Lookup(key), remembered until a dictionary changes: a
// reader asks for the same few names for every element of a file.  The
// reference stays valid for the whole run (past 4,096 different keys, only
// until the 16th next new key: the program's keys are a few hundred
// literals); like the dictionary, the names belong to the one thread that
// runs the engine.
inline const std::string& XmlName(std::string_view key) {
  // Literals that end alike may share their characters ("Form" inside
  // "NrForm"): the place and the size both pick the slot.
  const std::uint64_t at = (reinterpret_cast<std::uintptr_t>(key.data()) ^ key.size() << 48) * 0x9E3779B97F4A7C15ull;
  xmlnames::Recent& r = xmlnames::recent[at >> 56];
  if (r.text && r.data == key.data() && r.size == key.size() && r.generation == Dictionnaire::Generation() &&
      xmlnames::SameKey(r, key))
    return *r.text;
  return xmlnames::Find(key, r);
}
