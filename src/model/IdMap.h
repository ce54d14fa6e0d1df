#pragma once
// Values by identifier, in one open-addressed array: no allocation per
// entry.  Reading a document indexes tens of thousands of identifiers and
// looks most of them up several times; writing one looks up every plane.
#include <cstddef>
#include <cstdint>
#include <vector>

class Shape;

template <class V>
class IdTable {
public:
  std::size_t size() const { return size_; }

  // The value stored for id, or null.
  const V* find(std::int64_t id) const {
    if (slots_.empty()) return nullptr;
    for (std::size_t i = Home(id);; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (!s.used) return nullptr;
      if (s.id == id) return &s.value;
    }
  }
  // Stores v for id unless id has a value already: the first one stays.
  void emplace(std::int64_t id, V v) {
    if ((size_ + 1) * 2 > slots_.size()) Rehash(slots_.empty() ? 16 : slots_.size() * 2);
    for (std::size_t i = Home(id);; i = (i + 1) & mask_) {
      Slot& slot = slots_[i];
      if (!slot.used) {
        slot = {id, v, true};
        ++size_;
        return;
      }
      if (slot.id == id) return;
    }
  }
  void reserve(std::size_t n) {
    if (n * 2 > slots_.size()) Rehash(n * 2);
  }

private:
  struct Slot {
    std::int64_t id;
    V value;
    bool used;
  };

  std::size_t Home(std::int64_t id) const {
    return static_cast<std::size_t>((static_cast<std::uint64_t>(id) * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
  }
  void Rehash(std::size_t atLeast) {
    std::size_t n = 16;
    while (n < atLeast) n *= 2;
    std::vector<Slot> old(n, Slot{0, V{}, false});
    old.swap(slots_);
    mask_ = n - 1;
    size_ = 0;
    for (const Slot& s : old)
      if (s.used) emplace(s.id, s.value);
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t size_ = 0;
};

// Shapes by identifier; a null shape is not stored.
class IdMap : public IdTable<Shape*> {
public:
  Shape* find(std::int64_t id) const {
    const auto* s = IdTable::find(id);
    return s ? *s : nullptr;
  }
  void emplace(std::int64_t id, Shape* s) {
    if (s) IdTable::emplace(id, s);
  }
};
