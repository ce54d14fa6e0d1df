#pragma once
// The record of one application of a macro: the real shapes matched to the
// macro's initial objects and the real shapes that are its final objects,
// both in the macro's order, and the steps that replay the construction on
// them.  Each shape the application built holds its own record.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "model/DragReadings.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"

class InfoMac;
class Macro;
class Shape;

// One update of the figures by a move.  A record replayed within it is not
// replayed again for the same final shape while every real shape it reads
// or writes stands as that replay left it: the replay and the updates after
// it would write the same values again.  Outside such a scope every call
// replays.
class ReplayStep {
public:
  ReplayStep();
  ~ReplayStep();
  ReplayStep(const ReplayStep&) = delete;
  ReplayStep& operator=(const ReplayStep&) = delete;
  // 0 outside a step.
  static std::uint64_t Current() { return current_; }

private:
  static inline std::uint64_t current_ = 0;
  static inline std::uint64_t count_ = 0;
  bool opened_;
};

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
  // GetInfoMac and StepOf for the replay: within a ReplayStep the steps
  // are found in an index of their identifiers, made at the first lookup
  // until the drag's readings are forgotten (meanwhile only replays write
  // the records, and none adds or removes a step).
  InfoMac* ReplayInfoMac(std::int64_t id, std::int64_t& k) const {
    if (ReplayStep::Current() == 0 || indexIn_ != drag::ReadingsGeneration() || indexOf_ != IfMacs.data() ||
        indexCount_ != IfMacs.size()) [[unlikely]]
      return IndexInfoMac(id, k);
    if (id >= 0 && static_cast<std::uint64_t>(id) < dense_.size()) {
      const std::int32_t at = dense_[static_cast<std::size_t>(id)];
      if (at >= 0) {
        k = index_[static_cast<std::size_t>(at)].k;
        return index_[static_cast<std::size_t>(at)].step;
      }
      if (indexMissSets_) k = -1;
      return nullptr;
    }
    return SortedInfoMac(id, k);
  }
  InfoMac* ReplayStepOf(std::int64_t id) const;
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
  // SameApplication, the fields a replay does not write compared once for
  // the pair until the drag's readings are forgotten (drag::ForgetReadings:
  // every edit): meanwhile only replays write the records.
  bool CopyOf(const std::shared_ptr<MacConstructionInfo>& other);
  // The positions and maps that other's replay left in its steps.
  void TakeResults(const MacConstructionInfo& other);
  // Whether the record names the real shape id: as an initial or a final
  // object, or as the real shape of a step.
  bool Names(std::int64_t id) const;
  // Every mention of the real shape from becomes one of to: a merge hands
  // the point over.
  void Rename(std::int64_t from, std::int64_t to);

  // Whether the replay of this record for its final shape R, done earlier
  // in the current ReplayStep, still stands (see ReplayStep).  now holds
  // the state of the shapes that known names when known is set, and is
  // read for this record's shapes otherwise (known then names it): a
  // caller that changed nothing since may pass it on to a copy.
  bool ReplayStands(const Shape& R, const MacConstructionInfo*& known, std::vector<double>& now) const;
  // Notes the state the replay for R left, once R has been updated; from
  // is the record this one took its results from, if any.
  void KeepReplayed(const Shape& R, const MacConstructionInfo* from = nullptr);

  // The real shapes of RealInit then RealFinal, as the current document's
  // list finds them by id, looked up once until the drag's readings are
  // forgotten (every edit); none when one is missing.
  const std::vector<Shape*>* RealShapes() const;

  virtual XmlElement ToMac(XmlDocument& doc) const;
  virtual XmlElement XMLPutInContainer(XmlDocument& doc) const;
  // Every step in the order the writer writes them, a step's children
  // after it (a shared step each time it is written).
  std::vector<InfoMac*> StepsInOrder() const;
  // What the last replay left in the steps, in that order, as a history
  // record holds it: a "Step" per step with its positions and its map;
  // and the same put back, when the list has one element per step.
  XmlElement ReplayedInContainer(XmlDocument& doc) const;
  void ReplayedFrom(const XmlElement& steps);

private:
  struct Entry {
    std::int64_t id;
    InfoMac* step;
    std::int64_t k;
  };
  // The first entry of each identifier, as GetInfoMac finds it, by id;
  // the place there of identifiers 0 .. n - 1 when they are few (-1: none).
  mutable std::vector<Entry> index_;
  mutable std::vector<std::int32_t> dense_;
  InfoMac* IndexInfoMac(std::int64_t id, std::int64_t& k) const;
  InfoMac* SortedInfoMac(std::int64_t id, std::int64_t& k) const;
  mutable std::uint64_t indexIn_ = 0;
  mutable const void* indexOf_ = nullptr;
  mutable std::size_t indexCount_ = 0;
  // What GetInfoMac leaves in k for an identifier it does not find.
  mutable bool indexMissSets_ = false;
  // The positions of the real initial and final shapes after the last
  // replay for replayedFor_, in step replayedIn_.
  bool ReplayState(std::vector<double>& into) const;
  mutable std::vector<Shape*> shapes_;
  mutable std::uint64_t shapesIn_ = 0;
  mutable const void* shapesOf_ = nullptr;
  mutable bool finalsAlone_ = false;
  // For each vertex of the shapes among shapes_, in turn, its place there;
  // -1 for others.
  mutable std::vector<std::int32_t> listed_;
  std::uint64_t replayedIn_ = 0;
  const Shape* replayedFor_ = nullptr;
  std::vector<double> replayedState_;
  // Records of one state id kept states equal bit for bit; 0: none kept.
  std::uint64_t stateId_ = 0;
  // Calls f(into, from) on each step of this record and other's in turn,
  // each step's children after it.
  template <class F>
  void EachTake(const MacConstructionInfo& other, F f);
  std::weak_ptr<MacConstructionInfo> copyOf_;
  const MacConstructionInfo* copyFrom_ = nullptr;
  std::uint64_t copyReadings_ = 0;
  // Whether this record is still known a copy of other, as CopyOf found
  // it in the current drag readings (other still alive).
  bool CopyStands(const MacConstructionInfo* other) const;
  // The steps the results of copyOf_ are written into, each once.
  std::vector<std::pair<InfoMac*, const InfoMac*>> takes_;
};
