#pragma once
// The factory of bare shapes by tool family and form: a fixed table naming,
// for each family and form, the class and its counts of given points and
// vertices, and a registry of makers by class name.  Each shape class
// registers the maker that builds it in a list the way its row says; the
// factory answers none for a row whose class nobody registered, and for a
// family or form outside the table.
//
// The document loader has a table of its own: the class that reads a shape
// element of each family and form, and a registry of readers by class name
// (each reads through ObjectsList::makeFromElement).
//
// The makers and readers of the classes built so far are filled in by one
// start-up function (BuiltIn in ShapeFactory.cpp).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class ObjectsList;
class Shape;
class XmlElement;

struct FactoryRow {
  // The class the row builds ("Droite", "Polreg", ...).
  std::string ClassName;
  // Given points (ncpts) and vertices (npts) of the new shape.
  std::int64_t Given = 0;
  std::int64_t Vertices = 0;
  // For a Droite, its kind nextre: 0 line, 1 half-line, 2 segment; else -1.
  std::int64_t Kind = -1;
};

class ShapeFactory {
public:
  // Builds the bare shape of a row in the list (through list.make<...>).
  using Maker = std::function<Shape*(ObjectsList& list, const FactoryRow& row)>;

  // The table's row for a family and form; none outside the table.
  static std::optional<FactoryRow> Row(std::int64_t fam, std::int64_t forme);
  // Installs (or replaces) the maker of a class.
  static void Register(const std::string& className, Maker maker);
  // The maker of a class; nullptr when nobody registered one.
  static const Maker* Find(const std::string& className);
  // Back to the built-in makers and readers only.
  static void Reset();

  // Reads a shape of the row's class from its element, through
  // list.makeFromElement<...>.
  using Reader = std::function<Shape*(ObjectsList& list, const XmlElement& element)>;
  // The class the loader reads for a family and form; none for codes that
  // name no class (standard forms, chosen by their type, are not read yet).
  static std::optional<std::string> ReaderClass(std::int64_t fam, std::int64_t forme);
  // The class the loader reads for a standard shape's literal "Type": the
  // dictionary's texts for "PolygStd", "CercleStd" and "Cube"; none for any
  // other type.
  static std::optional<std::string> StdReaderClass(const std::string& type);
  static void RegisterReader(const std::string& className, Reader reader);
  // The reader of a class; nullptr when nobody registered one.
  static const Reader* FindReader(const std::string& className);
  // The shape element reads as, through the reader of cls, the class its
  // codes name (ReaderClass), or when none that of its "Type"
  // (StdReaderClass); null when neither has a reader.
  static Shape* Read(ObjectsList& list, const XmlElement& element, const std::optional<std::string>& cls);

  // The largest form of the families of any polygon (4 and 6): a regular or
  // free polygon of at most 1003 vertices.
  static constexpr std::int64_t kMaxForm = 1000;
};
