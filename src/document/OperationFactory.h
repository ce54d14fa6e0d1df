#pragma once
// The factory of operations by history code: a fixed table naming the class
// of each code, and a registry of makers by class name.  Each operation class
// registers the maker that builds it idle, ready to undo or redo a record;
// the factory answers none for a code whose class nobody registered, and for
// a code outside the table.  The makers of the classes built so far are
// filled in by one start-up function (BuiltIn in OperationFactory.cpp).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class Operation;
class XmlElement;

class OperationFactory {
public:
  // Builds the operation of a record (the record gives what its construction
  // takes, as the unit type of a unit record).
  using Maker = std::function<std::unique_ptr<Operation>(const XmlElement& record)>;

  // The class a history code names; none outside the table (the macro step
  // included, which names no class).
  static std::optional<std::string> ClassOf(std::int64_t code);
  // Installs (or replaces) the maker of a class.
  static void Register(const std::string& className, Maker maker);
  // The maker of a class; nullptr when nobody registered one.
  static const Maker* Find(const std::string& className);
  // Back to the built-in makers only.
  static void Reset();
  // The operation of a history code built by its class's maker; none.
  static std::unique_ptr<Operation> Make(std::int64_t code, const XmlElement& record);
};
