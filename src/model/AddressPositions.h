#pragma once
// A map from object addresses to positions: the position index of every
// long list, and the document's lists hold tens of thousands of elements.
// A null address is a key like any other.
#include <cstddef>
#include <cstdint>

#include "model/KeyTable.h"

template <class T>
class AddressPositions {
public:
  std::size_t size() const { return table_.size(); }

  // The position stored for k, or null.
  std::size_t* find(const T* k) { return table_.find(Key(k)); }
  // Stores pos for k unless k has a position already.
  void try_emplace(const T* k, std::size_t pos) { table_.try_emplace(Key(k), pos); }
  // Stores pos for k, replacing any position it had.
  void assign(const T* k, std::size_t pos) { table_.assign(Key(k), pos); }
  void erase(const T* k) { table_.erase(Key(k)); }
  void reserve(std::size_t n) { table_.reserve(n); }
  // Every entry dropped, the room kept.
  void clear() { table_.clear(); }
  std::size_t capacity() const { return table_.capacity(); }

private:
  static std::uint64_t Key(const T* k) { return reinterpret_cast<std::uintptr_t>(k); }

  KeyTable<std::size_t> table_;
};
