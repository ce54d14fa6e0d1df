#pragma once
// A recorded construction: its history, with the lists of its initial,
// final and intermediate objects (identifier, tool family and form of
// each), and the replay of an application of it on real shapes whenever
// they move.  Macros are shared by the macro lists and the records of the
// shapes they built.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geometry/BasicPoint.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"

class IdMap;
class InfoMac;
class MacConstructionInfo;
class MacCoords;
class ObjectsList;
class Shape;

// While the outermost one lives, replays find the document's shapes in one
// index, built at their first lookup, instead of scanning the list at each
// of their lookups: an initial point shared by many applications replays
// them all in one walk.  A replay moves shapes and marks them; it adds and
// removes none, and a shape it would add is still found by the scan.
class ReplayLookups {
public:
  ReplayLookups();
  ~ReplayLookups();
  ReplayLookups(const ReplayLookups&) = delete;
  ReplayLookups& operator=(const ReplayLookups&) = delete;
  // The current document's shape id, as ObjectsList::GetShape finds it.
  static Shape* RealShape(std::int64_t id);

private:
  ReplayLookups* outer_;
  const ObjectsList* list_ = nullptr;
  std::unique_ptr<IdMap> index_;
};

class Macro : public std::enable_shared_from_this<Macro> {
public:
  Macro();
  // The macro a macro document holds.  A document without root element
  // throws std::invalid_argument.
  explicit Macro(const XmlDocument& doc);
  Macro(const Macro&) = delete;
  Macro& operator=(const Macro&) = delete;
  virtual ~Macro() = default;

  std::string Caption;
  std::vector<std::int64_t> codesoper;
  XmlElement Description;
  std::string Expli;
  std::vector<std::int64_t> FaFinal, FaInit, FaInterm;
  std::vector<std::int64_t> FoFinal, FoInit, FoInterm;
  XmlElement Histo;
  // The record being replayed, or replayed last.
  MacConstructionInfo* MacInf = nullptr;
  std::vector<std::int64_t> ObFinal, ObInit, ObInterm;

  virtual std::string GetName() const { return Caption; }
  // The list element of kind 0 (initial), 1 (final) or 2 (intermediate),
  // made in doc and not attached.
  virtual XmlElement ToMac(XmlDocument& doc, std::int64_t kind) const;
  virtual void ToXML(XmlDocument& doc, XmlElement& element) const;

  // Recording and saving.
  virtual void Elaguer();
  virtual void Trier();
  virtual XmlElement DescriptionToMac(XmlDocument& doc) const;
  // Both return whether a file was written; a failed write says so.
  virtual bool SaveFileMacro();
  virtual bool CopyMacroToFile();

  // The replay.
  virtual void MacExe(MacConstructionInfo& info);
  virtual void ExeOper(InfoMac& mac, MacCoords& coords);
  virtual bool Validation(const InfoMac& mac) const;
  virtual void ComputeObject(InfoMac& mac);
  virtual void Construction(InfoMac& mac, MacCoords& coords);
  virtual void dupliquerpoint(InfoMac& mac, MacCoords& coords);
  virtual void paraperp(InfoMac& mac, MacCoords& coords);
  virtual std::int64_t NextreDroite(std::int64_t fa, std::int64_t fo) const;
  virtual void divide(InfoMac& mac, MacCoords& coords);
  virtual void centre(InfoMac& mac, MacCoords& coords);
  virtual void extend(InfoMac& mac, MacCoords& coords);
  virtual void PointSur(InfoMac& mac, MacCoords& coords);
  virtual void Inter(InfoMac& mac, MacCoords& coords);
  virtual void ComputeMatrix(InfoMac& mac);
  virtual void Transformer(InfoMac& mac, MacCoords& coords);
  virtual void ComputeFix(InfoMac& mac, MacCoords& coords);

  // Whether id stands in the initial, intermediate or final list.
  bool IsInit(std::int64_t id) const;
  bool IsInterm(std::int64_t id) const;
  bool IsFinal(std::int64_t id) const;

private:
  // The step of id in the record under replay and where id's position is
  // in it; see Position.
  InfoMac* Find(std::int64_t id, std::int64_t& k) const;
  // The position of the object id: an entry's own position 0, a vertex
  // k's position in its shape, or a point attached beyond the vertices.
  std::optional<BasicPoint> ObjectPosition(std::int64_t id, bool pointStep) const;
  bool ChooseFile(std::string& chosen);

  // Keeps the document that Histo lives in.
  XmlDocument holder_;
};
