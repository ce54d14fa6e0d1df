// The shape factory by tool family and form.
#include "model/ShapeFactory.h"

#include <map>

#include "model/ObjectsList.h"
#include "model/Point.h"
#include "shapes/Droite.h"

namespace {

std::map<std::string, ShapeFactory::Maker> BuiltIn() {
  std::map<std::string, ShapeFactory::Maker> makers;
  makers["Point"] = [](ObjectsList& list, const FactoryRow&) -> Shape* { return list.make<Point>(); };
  makers["Droite"] = [](ObjectsList& list, const FactoryRow& row) -> Shape* { return list.make<Droite>(row.Kind); };
  return makers;
}

std::map<std::string, ShapeFactory::Maker>& Makers() {
  static std::map<std::string, ShapeFactory::Maker> makers = BuiltIn();
  return makers;
}

FactoryRow R(const char* name, std::int64_t given, std::int64_t vertices, std::int64_t kind = -1) {
  return FactoryRow{name, given, vertices, kind};
}

}  // namespace

std::optional<FactoryRow> ShapeFactory::Row(std::int64_t fam, std::int64_t forme) {
  switch (fam) {
    case 0:
      return R("Point", 0, 0);
    case 1:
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
        case 2: return R("Polreg", 2, 3);
        case 3: return R("TriangRect", 3, 3);
        case 4: return R("TriangRectIso", 2, 3);
        default: return std::nullopt;
      }
    case 3:
      switch (forme) {
        case 0: return R("Polyqcq", 4, 4);
        case 1: return R("Trap", 4, 4);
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
      if (forme >= 0 && forme <= ShapeFactory::kMaxForm) return R("Polyqcq", forme + 3, forme + 3);
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

void ShapeFactory::Register(const std::string& className, Maker maker) { Makers()[className] = std::move(maker); }

const ShapeFactory::Maker* ShapeFactory::Find(const std::string& className) {
  auto& makers = Makers();
  auto it = makers.find(className);
  if (it == makers.end() || !it->second) return nullptr;
  return &it->second;
}

void ShapeFactory::Reset() { Makers() = BuiltIn(); }
