#pragma once
// A map from object addresses to positions, held in one open-addressed
// array: no allocation per entry, and a lookup touches one or two cache
// lines.  The position index of every long list is one of these, and the
// document's lists hold tens of thousands of elements.  A null address is
// a key like any other.
#include <cstddef>
#include <cstdint>
#include <vector>

template <class T>
class AddressPositions {
public:
  std::size_t size() const { return size_; }

  // The position stored for k, or null.
  std::size_t* find(const T* k) {
    if (slots_.empty()) return nullptr;
    const std::uintptr_t key = Key(k);
    for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
      Slot& s = slots_[i];
      if (s.key == key) return &s.pos;
      if (s.key == kFree) return nullptr;
    }
  }
  // Stores pos for k unless k has a position already.
  void try_emplace(const T* k, std::size_t pos) { Put(k, pos, false); }
  // Stores pos for k, replacing any position it had.
  void assign(const T* k, std::size_t pos) { Put(k, pos, true); }
  void erase(const T* k) {
    if (slots_.empty()) return;
    const std::uintptr_t key = Key(k);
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
  void reserve(std::size_t n) {
    if (n * 2 > slots_.size()) Rehash(n * 2);
  }

private:
  struct Slot {
    std::uintptr_t key;
    std::size_t pos;
  };
  // No object lies at the last address.
  static constexpr std::uintptr_t kFree = ~std::uintptr_t{0};

  static std::uintptr_t Key(const T* k) { return reinterpret_cast<std::uintptr_t>(k); }
  std::size_t Home(std::uintptr_t key) const {
    return static_cast<std::size_t>((static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  void Put(const T* k, std::size_t pos, bool replace) {
    if ((size_ + 1) * 2 > slots_.size()) Rehash((size_ + 1) * 2);
    const std::uintptr_t key = Key(k);
    for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
      Slot& s = slots_[i];
      if (s.key == key) {
        if (replace) s.pos = pos;
        return;
      }
      if (s.key == kFree) {
        s = Slot{key, pos};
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
    std::vector<Slot> old(n, Slot{kFree, 0});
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
  std::size_t size_ = 0;
  std::size_t mask_ = 0;
  int shift_ = 64;
};
