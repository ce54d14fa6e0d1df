#pragma once
// One step of an applied macro: an object of the macro (initial,
// intermediate or final) or a transformation it defined, with the code of
// the operation that made it, the macro identifiers of what it used and the
// positions the last replay computed.  A shape's step holds the steps of
// its vertices, then of the points lying on it; those are shared with the
// record's own steps.
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "geometry/Matrix.h"
#include "macros/MacCoords.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"

class Macro;
class MacConstructionInfo;
class Shape;

class InfoMac {
public:
  InfoMac() = default;
  InfoMac(std::int64_t family, std::int64_t form) : fa(family), fo(form) {}
  // A step from its "IfMac" element; its child steps are the record's to
  // read.
  explicit InfoMac(const XmlElement& element);
  // From a macro's recorded history: a transformation step from its record,
  // and the step of one object from its identity and data elements (data
  // may be null).  They link to the steps built before them in info.
  InfoMac(MacConstructionInfo& info, const XmlElement& record, std::int64_t code);
  InfoMac(MacConstructionInfo& info, const XmlElement& identity, const XmlElement& data, std::int64_t code);
  // The step of one object, shared: a point on one object also joins the
  // children of its support's step.
  static std::shared_ptr<InfoMac> FromHistory(MacConstructionInfo& info, const XmlElement& identity,
                                              const XmlElement& data, std::int64_t code);
  InfoMac(const InfoMac&) = delete;
  InfoMac& operator=(const InfoMac&) = delete;
  virtual ~InfoMac() = default;

  virtual void CopyParam(const XmlElement& identity, const XmlElement& data, std::int64_t code);
  virtual void CreateChildren(const XmlElement& vertices);
  virtual XmlElement XMLPutInContainer(XmlDocument& doc) const;

  std::int64_t oper = 0;
  std::int64_t MacId = 0;
  std::int64_t fa = 0;
  std::int64_t fo = 0;
  std::int64_t Npts = 0;
  std::int64_t Ncpts = 0;
  std::int64_t ori = 0;
  std::int64_t ptsur = 0;
  double location = 0;
  std::int64_t ndiv = 0;
  std::int64_t idiv = 0;
  std::int64_t Forme0 = 0;
  std::int64_t Forme1 = 0;
  std::int64_t Forme2 = 0;
  std::int64_t numside0 = 0;
  std::int64_t numside1 = 0;
  std::int64_t num = 0;
  std::int64_t type = 0;
  std::int64_t RealId = 0;
  std::int64_t RealSide = 0;
  bool init = false;
  bool final = false;
  bool interm = false;
  bool seg = false;
  std::vector<std::shared_ptr<InfoMac>> childs;
  std::optional<MacCoords> coord;
  // The map of the transformation last replayed on this support; written
  // with the step.
  std::optional<Matrix> M;
  // The map of each transformation replayed on this support, by its number
  // on the support: an image or a fixed point takes its own.
  std::vector<std::pair<std::int64_t, Matrix>> Maps;
  // The record that holds the step (not owned).
  MacConstructionInfo* MacInfo = nullptr;

  // What the replay looks up for the step, kept within a ReplayStep until
  // the drag's readings are forgotten, for the macro, document and fields
  // it was found for: which of the macro's lists name the step and whether
  // its code computes an object (facts), and its real shape (real).
  struct ReplayFacts {
    std::uint64_t readings = 0;
    const Macro* mac = nullptr;
    std::int64_t id = 0, oper = 0;
    bool init = false, interm = false, final = false, computed = false;
    // The place of the step's identifier in the macro's final list, -1
    // when it is not there; -2 when it is there more than once.
    std::int64_t finalAt = -1;
  };
  struct ReplayReal {
    std::uint64_t readings = 0;
    const void* list = nullptr;
    std::int64_t id = 0;
    Shape* shape = nullptr;
  };
  mutable ReplayFacts replayFacts;
  mutable ReplayReal replayReal;

  // The map of transformation n of this support: its own when it was
  // replayed, else the one read with the step; none before either.
  const Matrix* MapOf(std::int64_t n) const;
  void SetMap(std::int64_t n, const Matrix& m);
};
