#pragma once
// The record of one application of a macro: the real shapes matched to the
// macro's initial objects and the real shapes that are its final objects,
// both in the macro's order, and the steps that replay the construction on
// them.  Each shape the application built holds its own record.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"

class InfoMac;
class Macro;

class MacConstructionInfo {
public:
  MacConstructionInfo() = default;
  explicit MacConstructionInfo(std::shared_ptr<Macro> mac) : Mac(std::move(mac)) {}
  // Reads a "MacConstructionInfo" element of the current document.  A
  // record that does not fit the macro or the document's shapes throws
  // DocumentReadError before anything of the document is changed.
  MacConstructionInfo(std::shared_ptr<Macro> mac, const XmlElement& element);
  MacConstructionInfo(const MacConstructionInfo&) = delete;
  MacConstructionInfo& operator=(const MacConstructionInfo&) = delete;
  virtual ~MacConstructionInfo();

  std::vector<std::shared_ptr<InfoMac>> IfMacs;
  // Shared with the macro lists that hold it.
  std::shared_ptr<Macro> Mac;
  std::vector<std::int64_t> RealFinal;
  std::vector<std::int64_t> RealInit;
  std::vector<std::int64_t> RealInitSide;

  virtual std::shared_ptr<InfoMac> CreateInfoMacPoint(const XmlElement& element);
  virtual std::shared_ptr<InfoMac> CreateInfoMacShape(const XmlElement& element);

  // The entry that stands for id, itself (k = 0) or through its child k;
  // none (k = -1, or k unchanged when there is no entry).
  virtual InfoMac* GetInfoMac(std::int64_t id, std::int64_t& k) const;
  // The step of id itself: the entry, or its child k.
  InfoMac* StepOf(std::int64_t id) const;
  virtual std::int64_t GetInfoMacIn(const InfoMac& S, std::int64_t id) const;
  virtual std::int64_t GetRealFinal(std::int64_t id) const;
  virtual std::int64_t GetRealId(std::int64_t id) const;
  virtual std::int64_t GetRealInit(std::int64_t id) const;
  // 0 when id is no initial object or the record holds no side for it.
  virtual std::int64_t GetRealSide(std::int64_t id) const;
  virtual InfoMac* GetSommet(std::int64_t n, std::int64_t id, std::int64_t& index) const;

  // Whether other is a copy of this record: the same macro, real shapes
  // (final ones among them) and steps, so that its replay gives the same
  // results.
  bool SameApplication(const MacConstructionInfo& other) const;
  // The positions and maps that other's replay left in its steps.
  void TakeResults(const MacConstructionInfo& other);

  virtual XmlElement ToMac(XmlDocument& doc) const;
  virtual XmlElement XMLPutInContainer(XmlDocument& doc) const;
};
