#pragma once
// The plane of each shape by identifier, kept while a document is written,
// so that writing each shape's plane does not walk the document's planes.
#include <cstdint>
#include <optional>
#include "model/IdMap.h"

namespace planindex {

using Map = IdTable<std::int64_t>;

// Makes the map the one looked up for as long as the scope lives.
class Scope {
public:
  explicit Scope(const Map& map);
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

private:
  const Map* outer_;
};

// The current document's planes, looked up while this lives, unless a
// scope lives already (the writing of a whole document): a step that
// writes many shapes searches the planes once.
class DocumentScope {
public:
  DocumentScope();
  DocumentScope(const DocumentScope&) = delete;
  DocumentScope& operator=(const DocumentScope&) = delete;

private:
  Map position_;
  std::optional<Scope> scope_;
};

// The plane of the shape while a scope lives: -1 for a shape in no plane;
// none when no scope lives.
std::optional<std::int64_t> Find(std::int64_t id);

}  // namespace planindex
