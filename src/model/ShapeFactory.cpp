// The shape factory by tool family and form.
#include "model/ShapeFactory.h"

#include <map>

#include "app/Dictionnaires.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "shapes/Arc.h"
#include "shapes/Bande.h"
#include "shapes/Bipoint.h"
#include "shapes/Cube.h"
#include "shapes/DSect.h"
#include "shapes/Droite.h"
#include "shapes/FreeCircle.h"
#include "shapes/HalfDsk.h"
#include "shapes/Lacet.h"
#include "shapes/Losange.h"
#include "shapes/Polreg.h"
#include "shapes/Polyqcq.h"
#include "shapes/Rect.h"
#include "shapes/Repere.h"
#include "shapes/Secteur.h"
#include "shapes/StandardPolygon.h"
#include "shapes/StdCircle.h"
#include "shapes/TrapIso.h"
#include "shapes/TrapRect.h"
#include "shapes/TriangIso.h"
#include "shapes/TriangRect.h"
#include "shapes/TriangRectIso.h"
#include "shapes/Supphom.h"
#include "shapes/Triangle.h"

namespace {

// The constrained polygons, each by its class name: the bare shape of a row
// and the shape read from its element.
template <class T>
void Constrained(std::map<std::string, ShapeFactory::Maker>* makers, std::map<std::string, ShapeFactory::Reader>* readers,
                 const std::string& name) {
  // Either table may be null: BuiltIn passes only makers and BuiltInReaders only readers, so one
  // call per class serves both. The lambdas capture nothing, because T is fixed when the template
  // is instantiated. The maker hands on the row's counts, so a TrapRect row gives
  // make<TrapRect>(3, 4).
  if (makers)
    (*makers)[name] = [](ObjectsList& list, const FactoryRow& row) -> Shape* { return list.make<T>(row.Given, row.Vertices); };
  if (readers) (*readers)[name] = [](ObjectsList& l, const XmlElement& e) -> Shape* { return l.makeFromElement<T>(e); };
}

// One list feeds both tables, so a class added here gets its maker and its reader together. The
// string has to match the spelling in Row and ReaderClass exactly: the lookup goes by text alone,
// and a name that differs finds nothing.
void AllConstrained(std::map<std::string, ShapeFactory::Maker>* makers, std::map<std::string, ShapeFactory::Reader>* readers) {
  Constrained<TriangIso>(makers, readers, "TriangIso");
  Constrained<TriangRect>(makers, readers, "TriangRect");
  Constrained<TriangRectIso>(makers, readers, "TriangRectIso");
  Constrained<Trap>(makers, readers, "Trap");
  Constrained<TrapIso>(makers, readers, "TrapIso");
  Constrained<TrapRect>(makers, readers, "TrapRect");
  Constrained<Parallelogram>(makers, readers, "Parallelogram");
  Constrained<Rect>(makers, readers, "Rect");
  Constrained<Losange>(makers, readers, "Losange");
}

// The start-up function: the makers of the classes built so far.
std::map<std::string, ShapeFactory::Maker> BuiltIn() {
  // Built afresh and returned by value at each call, which lets Reset drop whatever was registered
  // since.
  std::map<std::string, ShapeFactory::Maker> makers;
  makers["Point"] = [](ObjectsList& list, const FactoryRow&) -> Shape* { return list.make<Point>(); };
  // Only the kind is taken from the row, since it is what tells the Droite rows apart; both counts
  // are 2 in each of them.
  makers["Droite"] = [](ObjectsList& list, const FactoryRow& row) -> Shape* { return list.make<Droite>(row.Kind); };
  makers["Triangle"] = [](ObjectsList& list, const FactoryRow&) -> Shape* { return list.make<Triangle>(); };
  // The vertex count alone sizes the shape: family 6, form 2 has a row of 5 vertices and so makes
  // Polyqcq(5).
  makers["Polyqcq"] = [](ObjectsList& list, const FactoryRow& row) -> Shape* { return list.make<Polyqcq>(row.Vertices); };
  makers["Polreg"] = [](ObjectsList& list, const FactoryRow& row) -> Shape* { return list.make<Polreg>(row.Vertices); };
  makers["Bande"] = [](ObjectsList& list, const FactoryRow&) -> Shape* { return list.make<Bande>(); };
  makers["Secteur"] = [](ObjectsList& list, const FactoryRow&) -> Shape* { return list.make<Secteur>(); };
  makers["FreeCircle"] = [](ObjectsList& list, const FactoryRow&) -> Shape* { return list.make<FreeCircle>(); };
  // The row's counts are not used; the arc starts from the point (0, 0).
  makers["Arc"] = [](ObjectsList& list, const FactoryRow&) -> Shape* { return list.make<Arc>(BasicPoint(0, 0)); };
  AllConstrained(&makers, nullptr);
  return makers;
}

// The start-up function of the loader's table: the readers of the classes
// built so far.
std::map<std::string, ShapeFactory::Reader> BuiltInReaders() {
  // This table is wider than the makers': Repere, Supphom, Bipoint, Cube, StandardPolygon, Lacet,
  // DSect, HalfDsk and StdCircle can be read from an element, but Row names none of them.
  std::map<std::string, ShapeFactory::Reader> readers;
  readers["Point"] = [](ObjectsList& l, const XmlElement& e) -> Shape* { return l.makeFromElement<Point>(e); };
  readers["Repere"] = [](ObjectsList& l, const XmlElement& e) -> Shape* { return l.makeFromElement<Repere>(e); };
  readers["Supphom"] = [](ObjectsList& l, const XmlElement& e) -> Shape* { return l.makeFromElement<Supphom>(e); };
  readers["Bipoint"] = [](ObjectsList& l, const XmlElement& e) -> Shape* { return l.makeFromElement<Bipoint>(e); };
  readers["Droite"] = [](ObjectsList& l, const XmlElement& e) -> Shape* { return l.makeFromElement<Droite>(e); };
  readers["Polyqcq"] = [](ObjectsList& l, const XmlElement& e) -> Shape* { return l.makeFromElement<Polyqcq>(e); };
  readers["Triangle"] = [](ObjectsList& l, const XmlElement& e) -> Shape* { return l.makeFromElement<Triangle>(e); };
  readers["Polreg"] = [](ObjectsList& l, const XmlElement& e) -> Shape* { return l.makeFromElement<Polreg>(e); };
  readers["Bande"] = [](ObjectsList& l, const XmlElement& e) -> Shape* { return l.makeFromElement<Bande>(e); };
  readers["Cube"] = [](ObjectsList& l, const XmlElement& e) -> Shape* { return l.makeFromElement<Cube>(e); };
  readers["StandardPolygon"] = [](ObjectsList& l, const XmlElement& e) -> Shape* {
    return l.makeFromElement<StandardPolygon>(e);
  };
  readers["Lacet"] = [](ObjectsList& l, const XmlElement& e) -> Shape* { return l.makeFromElement<Lacet>(e); };
  readers["DSect"] = [](ObjectsList& l, const XmlElement& e) -> Shape* { return l.makeFromElement<DSect>(e); };
  readers["HalfDsk"] = [](ObjectsList& l, const XmlElement& e) -> Shape* { return l.makeFromElement<HalfDsk>(e); };
  readers["Secteur"] = [](ObjectsList& l, const XmlElement& e) -> Shape* { return l.makeFromElement<Secteur>(e); };
  readers["FreeCircle"] = [](ObjectsList& l, const XmlElement& e) -> Shape* { return l.makeFromElement<FreeCircle>(e); };
  readers["Arc"] = [](ObjectsList& l, const XmlElement& e) -> Shape* { return l.makeFromElement<Arc>(e); };
  // Standard circles are chosen by their type, not by their codes.
  readers["StdCircle"] = [](ObjectsList& l, const XmlElement& e) -> Shape* { return l.makeFromElement<StdCircle>(e); };
  AllConstrained(nullptr, &readers);
  return readers;
}

// Filled at the first call, so a registration made during static initialisation elsewhere still
// finds the built-in entries in place. The reference lets RegisterReader and Reset change the one
// shared table.
std::map<std::string, ShapeFactory::Reader>& Readers() {
  static std::map<std::string, ShapeFactory::Reader> readers = BuiltInReaders();
  return readers;
}

std::map<std::string, ShapeFactory::Maker>& Makers() {
  static std::map<std::string, ShapeFactory::Maker> makers = BuiltIn();
  return makers;
}

// Leaves the kind at -1 unless it is given, so only the Droite rows have to state it.
FactoryRow R(const char* name, std::int64_t given, std::int64_t vertices, std::int64_t kind = -1) {
  return FactoryRow{name, given, vertices, kind};
}

}  // namespace

// Consults the fixed table only, never the makers: a row tells what to build, and Find then tells
// whether it can be built.
std::optional<FactoryRow> ShapeFactory::Row(std::int64_t fam, std::int64_t forme) {
  switch (fam) {
    case 0:
      return R("Point", 0, 0);
    case 1:
      // Forms 0 to 2 give identical rows, as do 3 to 5. The row does not keep the form, so a
      // caller that must tell them apart has to hold on to it.
      if (forme >= 0 && forme <= 2) return R("Droite", 2, 2, 2);
      if (forme >= 3 && forme <= 5) return R("Droite", 2, 2, 0);
      if (forme == 6) return R("Droite", 2, 2, 1);
      if (forme == 7) return R("Bande", 0, 0);
      if (forme == 8) return R("Secteur", 0, 0);
      return std::nullopt;
    case 2:
      switch (forme) {
        case 0: return R("Triangle", 3, 3);
        case 1: return R("TriangIso", 3, 3);
        // A regular polygon needs two given points whatever its vertex count; form 7 of family 3
        // uses the same class with 4 vertices.
        case 2: return R("Polreg", 2, 3);
        case 3: return R("TriangRect", 3, 3);
        case 4: return R("TriangRectIso", 2, 3);
        default: return std::nullopt;
      }
    case 3:
      switch (forme) {
        case 0: return R("Polyqcq", 4, 4);
        case 1: return R("Trap", 4, 4);
        // Three points are given for four vertices, unlike the Trap row above, where all four are
        // given.
        case 2: return R("TrapRect", 3, 4);
        case 3: return R("TrapIso", 3, 4);
        case 4: return R("Parallelogram", 3, 4);
        case 5: return R("Rect", 3, 4);
        case 6: return R("Losange", 3, 4);
        case 7: return R("Polreg", 2, 4);
        default: return std::nullopt;
      }
    case 4:
      // Bounded so that the vertex count stays a sane size.
      if (forme >= 0 && forme <= ShapeFactory::kMaxForm) return R("Polreg", 2, forme + 3);
      return std::nullopt;
    case 5:
      if (forme == 0) return R("FreeCircle", 2, 2);
      if (forme == 1) return R("Arc", 3, 3);
      return std::nullopt;
    case 6:
      // Each vertex is a given point here, so both counts grow with the form: form 0 gives 3 and
      // 3, form 2 gives 5 and 5. The range is tested before the addition, which therefore cannot
      // overflow.
      if (forme >= 0 && forme <= ShapeFactory::kMaxForm) return R("Polyqcq", forme + 3, forme + 3);
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

// An empty maker is stored like any other, and Find then answers as if the class had none. The
// change lasts until Reset.
void ShapeFactory::Register(const std::string& className, Maker maker) { Makers()[className] = std::move(maker); }

const ShapeFactory::Maker* ShapeFactory::Find(const std::string& className) {
  auto& makers = Makers();
  auto it = makers.find(className);
  // An empty std::function counts as absent, because calling it would throw.
  if (it == makers.end() || !it->second) return nullptr;
  // The pointer leads into the map. Registering other names leaves it valid, but registering the
  // same name changes the function behind it, and Reset ends its life, so look it up just before
  // use.
  return &it->second;
}

void ShapeFactory::Reset() {
  // Both tables are replaced whole, so pointers obtained earlier from Find or FindReader must not
  // be used afterwards.
  Makers() = BuiltIn();
  Readers() = BuiltInReaders();
}

// These codes do not mirror Row: family -1, family 7 and the negative forms of family 1 exist only
// for reading.
std::optional<std::string> ShapeFactory::ReaderClass(std::int64_t fam, std::int64_t forme) {
  auto is = [](const char* name) { return std::optional<std::string>(name); };
  switch (fam) {
    case -1: return is("Repere");
    case 0: return is("Point");
    case 1:
      if (forme == -2) return is("Supphom");
      if (forme == -1) return is("Bipoint");
      // The seven forms share one class. The reader receives the element and not the form, so the
      // kind is not passed on from here.
      if (forme >= 0 && forme <= 6) return is("Droite");
      if (forme == 7) return is("Bande");
      if (forme == 8) return is("Secteur");
      return std::nullopt;
    case 2: {
      // Indexed by form, so the bound below must follow the array's length. Form 0 is read as
      // Polyqcq, whereas Row builds a Triangle for it.
      static const char* names[] = {"Polyqcq", "TriangIso", "Polreg", "TriangRect", "TriangRectIso"};
      if (forme >= 0 && forme <= 4) return is(names[forme]);
      return std::nullopt;
    }
    case 3: {
      static const char* names[] = {"Polyqcq", "Trap", "TrapRect", "TrapIso", "Parallelogram", "Rect", "Losange", "Polreg"};
      if (forme >= 0 && forme <= 7) return is(names[forme]);
      return std::nullopt;
    }
    // The form is not looked at, since no vertex count is derived from it here; kMaxForm limits
    // Row only.
    case 4: return is("Polreg");
    case 5: {
      static const char* names[] = {"FreeCircle", "Arc", "DSect", "HalfDsk"};
      if (forme >= 0 && forme <= 3) return is(names[forme]);
      return std::nullopt;
    }
    case 6: return is("Polyqcq");
    case 7: return is("Lacet");
    default: return std::nullopt;
  }
}

std::optional<std::string> ShapeFactory::StdReaderClass(const std::string& type) {
  // Tested first, so that an element without a type can never equal a dictionary text.
  if (type.empty()) return std::nullopt;
  // The dictionary's text serves only for the comparison; what is returned is the fixed key of the
  // readers' table.
  if (type == Dictionnaires::Lookup("PolygStd")) return std::string("StandardPolygon");
  if (type == Dictionnaires::Lookup("CercleStd")) return std::string("StdCircle");
  if (type == Dictionnaires::Lookup("Cube")) return std::string("Cube");
  return std::nullopt;
}

void ShapeFactory::RegisterReader(const std::string& className, Reader reader) {
  Readers()[className] = std::move(reader);
}

Shape* ShapeFactory::Read(ObjectsList& list, const XmlElement& element, const std::optional<std::string>& cls) {
  // Standard shapes are chosen by their type.
  const std::optional<std::string> byType = cls ? std::nullopt : StdReaderClass(element.GetAttribute("Type"));
  // Binds to one of the two without copying. When cls is given, the element's type is not
  // consulted, even if that class turns out to have no reader: the result is then null.
  const std::optional<std::string>& name = cls ? cls : byType;
  if (!name) return nullptr;
  const Reader* reader = FindReader(*name);
  return reader ? (*reader)(list, element) : nullptr;
}

const ShapeFactory::Reader* ShapeFactory::FindReader(const std::string& className) {
  auto& readers = Readers();
  auto it = readers.find(className);
  if (it == readers.end() || !it->second) return nullptr;
  return &it->second;
}
