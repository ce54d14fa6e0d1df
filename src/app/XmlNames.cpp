#include "app/XmlNames.h"

#include <cstdint>
#include <deque>
#include <vector>

#include "app/Dictionnaire.h"
#include "platform/XmlKey.h"

namespace {

struct Entry {
  std::string key;
  std::string text;
  std::uint64_t word;  // XmlKeyOf(key)
  std::uint64_t generation;
};

// Keys come from the program's own code, so there are few of them; past
// kMaxKeys (a caller passing texts of its own) answers go through a small
// ring instead of growing the table.
class Names {
 public:
  const std::string& Get(std::string_view key, xmlnames::Recent& slot) {
    slot.text = nullptr;
    const std::uint64_t word = XmlKeyOf(key);
    const std::uint32_t hash = XmlKeyHash(word, key.size());
    const std::uint64_t generation = Dictionnaire::Generation();
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    for (; slots_[i]; i = (i + 1) & mask) {
      Entry& e = *slots_[i];
      if (e.word != word || e.key.size() != key.size()) continue;
      if (key.size() > 8 && e.key.compare(4, key.size() - 8, key.substr(4, key.size() - 8)) != 0) continue;
      if (e.generation != generation) {
        e.text = Dictionnaires::Lookup(key);
        e.generation = generation;
      }
      Remember(slot, key, generation, e);
      return e.text;
    }
    if (entries_.size() >= kMaxKeys) {
      std::string& spare = ring_[next_++ % ring_.size()];
      spare = Dictionnaires::Lookup(key);
      return spare;
    }
    Entry& e = entries_.emplace_back(Entry{std::string(key), Dictionnaires::Lookup(key), word, generation});
    slots_[i] = &e;
    if (entries_.size() * 2 > slots_.size()) Grow();
    Remember(slot, key, generation, e);
    return e.text;
  }

 private:
  static void Remember(xmlnames::Recent& slot, std::string_view key, std::uint64_t generation, const Entry& e) {
    slot = {key.data(), key.size(), generation, 0, 0, &e.key, &e.text};
    xmlnames::KeyWords(key, slot.head, slot.tail);
  }

  static constexpr std::size_t kMaxKeys = 4096;

  void Grow() {
    std::vector<Entry*> slots(slots_.size() * 2, nullptr);
    const std::size_t mask = slots.size() - 1;
    for (Entry& e : entries_) {
      std::size_t i = XmlKeyHash(e.word, e.key.size()) & mask;
      while (slots[i]) i = (i + 1) & mask;
      slots[i] = &e;
    }
    slots_ = std::move(slots);
  }

  std::deque<Entry> entries_;  // never moves an entry: callers keep references
  std::vector<Entry*> slots_ = std::vector<Entry*>(256, nullptr);
  std::vector<std::string> ring_ = std::vector<std::string>(16);
  std::size_t next_ = 0;
};

}  // namespace

const std::string& xmlnames::Find(std::string_view key, Recent& slot) {
  // Never destroyed: references to its names may outlive static clean-up.
  static Names& names = *new Names;
  return names.Get(key, slot);
}
