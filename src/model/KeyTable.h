#pragma once
// Values by a 64-bit key, held in one open-addressed array (linear probing,
// removal by shifting the run back): no allocation per entry, and a lookup
// touches one or two cache lines.  The position index of every long list
// and the identifier tables of document reading and writing are these.
// The table fills to three quarters before it doubles: an open keeps one
// for each long list, and at half full they held twice the room they use.
// Every key is allowed: the one that marks free slots is kept apart.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <class V>
class KeyTable {
public:
  std::size_t size() const { return size_ + (hasFreeKey_ ? 1 : 0); }

  // The value stored for key, or null.
  V* find(std::uint64_t key) {
    if (key == kFree) return hasFreeKey_ ? &freeKeyValue_ : nullptr;
    if (slots_.empty()) return nullptr;
    for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
      Slot& s = slots_[i];
      if (s.key == key) return &s.value;
      if (s.key == kFree) return nullptr;
    }
  }
  const V* find(std::uint64_t key) const { return const_cast<KeyTable*>(this)->find(key); }
  // Stores v for key unless key has a value already.
  void try_emplace(std::uint64_t key, V v) { Put(key, v, false); }
  // Stores v for key, replacing any value it had.
  void assign(std::uint64_t key, V v) { Put(key, v, true); }
  void erase(std::uint64_t key) {
    if (key == kFree) {
      hasFreeKey_ = false;
      return;
    }
    if (slots_.empty()) return;
    std::size_t i = Home(key);
    while (slots_[i].key != key) {
      if (slots_[i].key == kFree) return;
      i = (i + 1) & mask_;
    }
    // Later entries of the same run move back, so that no search stops
    // short at the hole.
    for (std::size_t j = (i + 1) & mask_; slots_[j].key != kFree; j = (j + 1) & mask_) {
      const std::size_t home = Home(slots_[j].key);
      // The entry at j may fill the hole at i unless its home lies
      // cyclically in (i, j].
      const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
      if (stays) continue;
      slots_[i] = slots_[j];
      i = j;
    }
    slots_[i].key = kFree;
    --size_;
  }
  // Every entry dropped, the slots kept.
  void clear() {
    for (Slot& s : slots_) s.key = kFree;
    size_ = 0;
    hasFreeKey_ = false;
  }
  std::size_t capacity() const { return slots_.size(); }
  void swap(KeyTable& o) noexcept {
    slots_.swap(o.slots_);
    std::swap(size_, o.size_);
    std::swap(mask_, o.mask_);
    std::swap(shift_, o.shift_);
    std::swap(hasFreeKey_, o.hasFreeKey_);
    std::swap(freeKeyValue_, o.freeKeyValue_);
  }
  void reserve(std::size_t n) {
    if (Full(n)) Rehash(Room(n));
  }

private:
  struct Slot {
    std::uint64_t key;
    V value;
  };
  static constexpr std::uint64_t kFree = ~std::uint64_t{0};

  // Whether n entries would fill more than three quarters of the slots;
  // the slots that hold n entries at that load.
  bool Full(std::size_t n) const { return n * 4 > slots_.size() * 3; }
  static std::size_t Room(std::size_t n) { return (n * 4 + 2) / 3; }
  std::size_t Home(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  void Put(std::uint64_t key, V v, bool replace) {
    if (key == kFree) {
      if (!hasFreeKey_ || replace) freeKeyValue_ = v;
      hasFreeKey_ = true;
      return;
    }
    if (Full(size_ + 1)) Rehash(Room(size_ + 1));
    for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
      Slot& s = slots_[i];
      if (s.key == key) {
        if (replace) s.value = v;
        return;
      }
      if (s.key == kFree) {
        s = Slot{key, v};
        ++size_;
        return;
      }
    }
  }
  // At least want slots, a power of two, the entries placed anew.
  void Rehash(std::size_t want) {
    std::size_t n = 16;
    int bits = 4;
    while (n < want) {
      n *= 2;
      ++bits;
    }
    if (n <= slots_.size()) return;
    std::vector<Slot> old(n, Slot{kFree, V{}});
    old.swap(slots_);
    mask_ = n - 1;
    shift_ = 64 - bits;
    for (const Slot& s : old) {
      if (s.key == kFree) continue;
      std::size_t i = Home(s.key);
      while (slots_[i].key != kFree) i = (i + 1) & mask_;
      slots_[i] = s;
    }
  }

  std::vector<Slot> slots_;
  std::size_t size_ = 0;  // in slots_
  std::size_t mask_ = 0;
  int shift_ = 64;
  bool hasFreeKey_ = false;
  V freeKeyValue_{};
};
