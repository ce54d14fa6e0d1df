/*
 * Turns a history code into an operation by two look-ups: a constant table gives the class name,
 * then a registry that can change at run time gives the maker for that name. Make chains both,
 * hands the record to the maker and stamps the code on the result. It returns null when either
 * look-up finds nothing.
 */
#include "document/OperationFactory.h"

#include <map>

#include "operations/ChangePosition.h"
#include "operations/Conditionner.h"
#include "operations/CreateGrid.h"
#include "operations/Duplicate.h"
#include "operations/GCConstruction.h"
#include "operations/Glisser.h"
#include "operations/Identifier.h"
#include "operations/Modifier.h"
#include "operations/OperationCodes.h"
#include "operations/Ouvrir.h"
#include "operations/Prolonger.h"
#include "operations/Redimensionner.h"
#include "operations/Retourner.h"
#include "operations/Selectionner.h"
#include "operations/Tourner.h"
#include "platform/XmlElement.h"

namespace {

// Built in two steps, as every operation is, with the constructor
// arguments of a replayed one.
template <class T, auto... Args>
OperationFactory::Maker Plain() {
  // Args are compile-time constants, so the lambda captures nothing; these makers ignore the
  // record and build a new operation at each call.
  return [](const XmlElement&) -> std::unique_ptr<Operation> { return Operation::Make<T>(Args...); };
}

// The operation classes built so far.
std::map<std::string, OperationFactory::Maker> BuiltIn() {
  // Keys must match the names in ClassOf letter for letter. "Lier", for one, is in that table but
  // not here, so its code yields null until a maker is registered.
  std::map<std::string, OperationFactory::Maker> makers;
  makers["Ouvrir"] = Plain<Ouvrir>();
  makers["Retourner"] = Plain<Retourner>();
  makers["Duplicate"] = Plain<Duplicate>();
  makers["Modifier"] = Plain<Modifier>();
  makers["Glisser"] = Plain<Glisser>();
  makers["Redimensionner"] = Plain<Redimensionner>();
  makers["Tourner"] = Plain<Tourner>();
  makers["Prolonger"] = Plain<Prolonger>();
  makers["Identifier"] = Plain<Identifier>();
  makers["Conditionner"] = Plain<Conditionner>();
  makers["GCConstruction"] = Plain<GCConstruction>();
  // A replayed selection leaves the current one alone until its record
  // says what to select.
  makers["Selectionner"] = Plain<Selectionner, false>();
  makers["ChangePosition"] = Plain<ChangePosition>();
  makers["CreateGrid"] = Plain<CreateGrid, true>();
  return makers;
}

std::map<std::string, OperationFactory::Maker>& Makers() {
  // Built at first use, so a Register call made during another file's static initialization
  // already finds the built-in makers in place.
  static std::map<std::string, OperationFactory::Maker> makers = BuiltIn();
  return makers;
}

}  // namespace

std::optional<std::string> OperationFactory::ClassOf(std::int64_t code) {
  namespace C = OperationCode;
  static const std::map<std::int64_t, const char*> table = {
      {C::Ouvrir, "Ouvrir"},
      {C::Lier, "Lier"},
      {C::Selectionner, "Selectionner"},
      {C::Copier, "Copier"},
      {C::Coller, "Coller"},
      {C::Delete, "Delete"},
      {C::Delier, "Delier"},
      {C::ChangePosition, "ChangePosition"},
      {C::ColorChange, "ColorChange"},
      {C::Epaisseur, "Epaisseur"},
      {C::GCConstruction, "GCConstruction"},
      {C::Hide, "Hide"},
      {C::Retourner, "Retourner"},
      {C::TransfoConstruction, "TransfoConstruction"},
      {C::TransparencyChange, "TransparencyChange"},
      {C::Duplicate, "Duplicate"},
      {C::Glisser, "Glisser"},
      {C::Modifier, "Modifier"},
      {C::Redimensionner, "Redimensionner"},
      {C::Tourner, "Tourner"},
      {C::AppliquerTsf, "AppliquerTsf"},
      {C::Decouper, "Decouper"},
      {C::Prolonger, "Prolonger"},
      {C::CreateGrid, "CreateGrid"},
      {C::Rigidifier, "Rigidifier"},
      {C::Identifier, "Identifier"},
      {C::Tracer, "Tracer"},
      {C::FixPConstruction, "FixPConstruction"},
      {C::Pointer, "Pointer"},
      {C::Flecher, "Flecher"},
      {C::Conditionner, "Conditionner"},
      {C::Unit, "Unit"},
      {C::HideTsf, "HideTsf"},
  };
  auto it = table.find(code);
  if (it == table.end()) return std::nullopt;
  // An owned string is returned, so callers hold nothing that points into the table.
  return std::string(it->second);
}

void OperationFactory::Register(const std::string& className, Maker maker) {
  // Adds or replaces alike. An empty maker is stored too, and Find then answers as if the class
  // had none, even a built-in one.
  Makers()[className] = std::move(maker);
}

const OperationFactory::Maker* OperationFactory::Find(const std::string& className) {
  auto& makers = Makers();
  auto it = makers.find(className);
  if (it == makers.end() || !it->second) return nullptr;
  // The pointer leads into the map itself: registering other classes leaves it valid, but Reset
  // does not, so use it at once rather than keep it.
  return &it->second;
}

// Assigning the whole map drops added makers and also restores built-in ones that Register
// replaced.
void OperationFactory::Reset() { Makers() = BuiltIn(); }

std::unique_ptr<Operation> OperationFactory::Make(std::int64_t code, const XmlElement& record) {
  const auto cls = ClassOf(code);
  if (!cls) return nullptr;
  const Maker* maker = Find(*cls);
  if (!maker) return nullptr;
  std::unique_ptr<Operation> op = (*maker)(record);
  // A maker may itself answer null. The code is set here because makers are given only the record
  // and cannot know it.
  if (op) op->OpId = code;
  return op;
}
