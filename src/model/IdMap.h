#pragma once
// Values by identifier, without an allocation per entry: reading a document
// indexes tens of thousands of identifiers and looks most of them up
// several times; writing one looks up every plane.
#include <cstddef>
#include <cstdint>

#include "model/KeyTable.h"

class Shape;

template <class V>
class IdTable {
public:
  std::size_t size() const { return table_.size(); }
  // The value stored for id, or null.
  const V* find(std::int64_t id) const { return table_.find(static_cast<std::uint64_t>(id)); }
  // Stores v for id unless id has a value already: the first one stays.
  void emplace(std::int64_t id, V v) { table_.try_emplace(static_cast<std::uint64_t>(id), v); }
  void reserve(std::size_t n) { table_.reserve(n); }
  // Every value dropped; the room stays for the next fill.
  void clear() { table_.clear(); }

private:
  KeyTable<V> table_;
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
