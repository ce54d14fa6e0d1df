#include "model/MacConstructionInfo.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_set>

#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "macros/InfoMac.h"
#include "macros/Macro.h"
#include "model/DocumentRead.h"
#include "model/DragReadings.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "platform/XmlNodeList.h"

MacConstructionInfo::~MacConstructionInfo() = default;

namespace {

[[noreturn]] void Refuse(const std::string& why) { throw DocumentReadError("a macro record: " + why); }

std::int64_t IndexOf(const std::vector<std::int64_t>& v, std::int64_t id) {
  const auto it = std::find(v.begin(), v.end(), id);
  return it == v.end() ? -1 : static_cast<std::int64_t>(it - v.begin());
}

// Whether the steps read so far stand for id.
bool Known(const MacConstructionInfo& info, std::int64_t id) {
  std::int64_t k = 0;
  return info.GetInfoMac(id, k) != nullptr;
}

}  // namespace

// --- Reading

MacConstructionInfo::MacConstructionInfo(std::shared_ptr<Macro> mac, const XmlElement& element)
    : Mac(std::move(mac)) {
  using docread::Int;
  if (!Mac) Refuse("its macro is not known");
  if (element.IsNull()) Refuse("no record element");
  WindContent* doc = Globals::CurrentContent;
  if (!doc) Refuse("no document");
  ObjectsList& objects = doc->TheObjects;

  const std::int64_t nrf = Int(element, "NRF"), nri = Int(element, "NRI");
  if (nri != static_cast<std::int64_t>(Mac->ObInit.size()) || nrf != static_cast<std::int64_t>(Mac->ObFinal.size()))
    Refuse("its counts do not match the macro's objects");
  // A final object deleted since the application leaves its identifier in
  // the records of the others, whose replay places it no more.
  std::unordered_set<std::int64_t> gone;
  auto ids = [&](const char* prefix, std::int64_t n, std::vector<std::int64_t>& into, bool final) {
    for (std::int64_t k = 0; k < n; ++k) {
      const std::string name = prefix + std::to_string(k);
      if (!element.HasAttribute(name)) Refuse("a missing " + name);
      const std::int64_t id = Int(element, name);
      if (!objects.GetShape(id)) {
        if (!final || id <= 0) Refuse(name + " names no shape");
        gone.insert(id);
      }
      into.push_back(id);
    }
  };
  ids("RI", nri, RealInit, false);
  ids("RF", nrf, RealFinal, true);

  XmlElement steps;
  for (std::int64_t i = 0; i < element.ChildCount() && steps.IsNull(); ++i)
    if (element.Child(i).Type() == XmlNodeType::Element) steps = element.Child(i).AsElement();
  if (steps.IsNull()) Refuse("no step list");

  // What the reading does to the real shapes waits until every check held.
  struct Played {
    Shape* R;
    std::shared_ptr<InfoMac> S;
  };
  std::vector<Played> played;

  auto realShape = [&](const InfoMac& S) -> Shape* {
    Shape* R = objects.GetShape(S.RealId);
    if (!R) Refuse("RId " + std::to_string(S.RealId) + " names no shape");
    if ((S.fa == 0) != (R->npts == 0)) Refuse("RId " + std::to_string(S.RealId) + " names another kind of shape");
    return R;
  };
  auto need = [&](std::int64_t id, const char* what) {
    if (!Known(*this, id)) Refuse(std::string(what) + " " + std::to_string(id) + " names no earlier step");
  };

  for (std::int64_t i = 0; i < steps.ChildCount(); ++i) {
    const XmlNode node = steps.Child(i);
    if (node.Type() != XmlNodeType::Element) continue;
    const XmlElement E = node.AsElement();
    const std::int64_t family = Int(E, XmlName("NrFam"));
    std::shared_ptr<InfoMac> S = family == 0 ? CreateInfoMacPoint(E) : CreateInfoMacShape(E);
    const bool repeated = std::find(IfMacs.begin(), IfMacs.end(), S) != IfMacs.end() ||
                          std::any_of(IfMacs.begin(), IfMacs.end(), [&S](const std::shared_ptr<InfoMac>& e) {
                            return std::find(e->childs.begin(), e->childs.end(), S) != e->childs.end();
                          });
    S->MacInfo = this;
    if (!repeated) {
      if (S->Npts < 0 || S->Ncpts < 0 || S->Ncpts > S->Npts || (S->fa == 0 && S->Npts != 0))
        Refuse("a step's point counts are out of range");
      if (S->fa != 0 && static_cast<std::int64_t>(S->childs.size()) < S->Npts)
        Refuse("a shape step has fewer children than vertices");
      switch (S->oper) {
      case 0:
        // A given point that is an initial object is read from its real
        // point.  Others, and a point's Forme1, which the recording leaves
        // at 0, get no position when they name no step.
        for (std::int64_t c = 0; S->fa != 0 && !S->init && c < S->Ncpts; ++c) {
          const InfoMac& child = *S->childs[static_cast<std::size_t>(c)];
          if (!child.init) continue;
          const Shape* p = objects.GetShape(child.RealId);
          if (!p || p->npts != 0) Refuse("a given point names no real point");
        }
        break;
      case 1:
        need(S->Forme0, "Forme0");
        if (S->childs.size() >= 2 && S->childs[1]->ptsur == 1) need(S->childs[1]->Forme0, "Forme0");
        break;
      case 14:
      case 28:
      case 37:
      case 17: need(S->Forme0, "Forme0"); break;
      case 19:
        if (S->ptsur == 1) {
          need(S->Forme0, "Forme0");
          need(S->Forme2, "Forme2");
        }
        break;
      case 24:
      case 45:
        need(S->Forme0, "Forme0");
        need(S->Forme1, "Forme1");
        break;
      case 26:
        need(S->Forme0, "Forme0");
        need(S->Forme1, "Forme1");
        need(S->Forme2, "Forme2");
        if (S->ndiv < 1) Refuse("Ndiv below 1");
        break;
      case 46: need(S->MacId, "MId"); break;
      default: break;
      }
      if (S->oper == 17) {
        const InfoMac* support = StepOf(S->Forme0);
        if (support && support->final && !objects.GetShape(S->RealId) && !gone.count(S->RealId))
          Refuse("a transformation's RId names no shape");
      } else if (!S->init && gone.count(S->RealId) && Mac->IsFinal(S->MacId)) {
        // The step of a final object deleted since: nothing to place.
      } else if (S->init || Mac->IsInit(S->MacId) || Mac->IsFinal(S->MacId)) {
        Shape* R = realShape(*S);
        if (S->init) {
          if (R->npts > 0 && (S->RealSide < 0 || S->RealSide >= R->npts)) Refuse("a Side out of range");
          played.push_back({R, S});
        }
      }
    }
    IfMacs.push_back(std::move(S));
  }

  for (const Played& p : played) {
    InfoMac& S = *p.S;
    p.R->ifmac = p.S;
    // An initial segment played by a side of a real polygon keeps the side
    // it was written with.
    if (S.Npts < p.R->npts) S.seg = true;
    for (std::int64_t i = 0; i < S.Npts; ++i) {
      const Point* v = p.R->Points[static_cast<std::size_t>((i + S.RealSide) % p.R->npts)];
      if (v) S.childs[static_cast<std::size_t>(i)]->RealId = v->id;
    }
    S.ori = p.R->Ori;
  }
}

std::shared_ptr<InfoMac> MacConstructionInfo::CreateInfoMacPoint(const XmlElement& element) {
  // A transformation step stands for no object: every one has the
  // identifier 0, and joining them would keep only the first.
  if (docread::Int(element, "Oper") == 17) return std::make_shared<InfoMac>(element);
  const std::int64_t id = docread::Int(element, "MId");
  std::int64_t k = 0;
  InfoMac* found = GetInfoMac(id, k);
  if (!found) return std::make_shared<InfoMac>(element);
  std::shared_ptr<InfoMac> step;
  if (found->MacId == id) {
    for (const auto& s : IfMacs)
      if (s.get() == found) step = s;
  } else {
    step = found->childs[static_cast<std::size_t>(k)];
  }
  // A point's element names a point step.
  if (!step || step->fa != 0) Refuse("MId " + std::to_string(id) + " names a shape's step");
  return step;
}

std::shared_ptr<InfoMac> MacConstructionInfo::CreateInfoMacShape(const XmlElement& element) {
  auto S = std::make_shared<InfoMac>(element);
  const XmlElement childs = element.FirstElement("Childs");
  if (childs.IsNull()) return S;
  for (std::int64_t i = 0; i < childs.ChildCount(); ++i) {
    const XmlNode c = childs.Child(i);
    if (c.Type() != XmlNodeType::Element) continue;
    if (docread::Int(c, XmlName("NrFam")) != 0) Refuse("a shape step among a shape's children");
    S->childs.push_back(CreateInfoMacPoint(c.AsElement()));
  }
  return S;
}

// --- Lookups

InfoMac* MacConstructionInfo::GetInfoMac(std::int64_t id, std::int64_t& k) const {
  for (const auto& S : IfMacs) {
    if (!S) continue;
    if (S->MacId == id) {
      k = 0;
      return S.get();
    }
    k = GetInfoMacIn(*S, id);
    if (k != -1) return S.get();
  }
  return nullptr;
}

InfoMac* MacConstructionInfo::StepOf(std::int64_t id) const {
  std::int64_t k = 0;
  InfoMac* S = GetInfoMac(id, k);
  if (!S || S->MacId == id) return S;
  return S->childs[static_cast<std::size_t>(k)].get();
}

InfoMac* MacConstructionInfo::IndexInfoMac(std::int64_t id, std::int64_t& k) const {
  if (ReplayStep::Current() == 0) return GetInfoMac(id, k);
  index_.clear();
  dense_.clear();
  indexMissSets_ = false;
  for (const auto& S : IfMacs) {
    if (!S) continue;
    indexMissSets_ = true;
    index_.push_back({S->MacId, S.get(), 0});
    for (std::size_t i = 0; i < S->childs.size(); ++i)
      if (const auto& c = S->childs[i]) index_.push_back({c->MacId, S.get(), static_cast<std::int64_t>(i)});
  }
  // The first of each identifier in the walk's order stands.
  std::stable_sort(index_.begin(), index_.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
  index_.erase(std::unique(index_.begin(), index_.end(), [](const Entry& a, const Entry& b) { return a.id == b.id; }),
               index_.end());
  // The macro's identifiers are small numbers from 0 on.
  if (!index_.empty() && index_.front().id >= 0 &&
      index_.back().id < 4 * static_cast<std::int64_t>(index_.size()) + 64) {
    dense_.assign(static_cast<std::size_t>(index_.back().id) + 1, -1);
    for (std::size_t i = 0; i < index_.size(); ++i) dense_[static_cast<std::size_t>(index_[i].id)] = static_cast<std::int32_t>(i);
  }
  indexIn_ = drag::ReadingsGeneration();
  indexOf_ = IfMacs.data();
  indexCount_ = IfMacs.size();
  return ReplayInfoMac(id, k);
}

InfoMac* MacConstructionInfo::SortedInfoMac(std::int64_t id, std::int64_t& k) const {
  const auto it =
      std::lower_bound(index_.begin(), index_.end(), id, [](const Entry& e, std::int64_t v) { return e.id < v; });
  if (it == index_.end() || it->id != id) {
    if (indexMissSets_) k = -1;
    return nullptr;
  }
  k = it->k;
  return it->step;
}

InfoMac* MacConstructionInfo::ReplayStepOf(std::int64_t id) const {
  std::int64_t k = 0;
  InfoMac* S = ReplayInfoMac(id, k);
  if (!S || S->MacId == id) return S;
  return S->childs[static_cast<std::size_t>(k)].get();
}

std::int64_t MacConstructionInfo::GetInfoMacIn(const InfoMac& S, std::int64_t id) const {
  for (std::size_t i = 0; i < S.childs.size(); ++i)
    if (S.childs[i] && S.childs[i]->MacId == id) return static_cast<std::int64_t>(i);
  return -1;
}

std::int64_t MacConstructionInfo::GetRealInit(std::int64_t id) const {
  if (!Mac) return -1;
  const std::int64_t p = IndexOf(Mac->ObInit, id);
  return (p < 0 || p >= static_cast<std::int64_t>(RealInit.size())) ? -1 : RealInit[static_cast<std::size_t>(p)];
}

std::int64_t MacConstructionInfo::GetRealFinal(std::int64_t id) const {
  if (!Mac) return -1;
  const std::int64_t p = IndexOf(Mac->ObFinal, id);
  return (p < 0 || p >= static_cast<std::int64_t>(RealFinal.size())) ? -1 : RealFinal[static_cast<std::size_t>(p)];
}

std::int64_t MacConstructionInfo::GetRealId(std::int64_t id) const {
  const std::int64_t r = GetRealInit(id);
  return r != -1 ? r : GetRealFinal(id);
}

std::int64_t MacConstructionInfo::GetRealSide(std::int64_t id) const {
  if (!Mac) return 0;
  const std::int64_t p = IndexOf(Mac->ObInit, id);
  return (p < 0 || p >= static_cast<std::int64_t>(RealInitSide.size())) ? 0 : RealInitSide[static_cast<std::size_t>(p)];
}

InfoMac* MacConstructionInfo::GetSommet(std::int64_t n, std::int64_t id, std::int64_t& index) const {
  if (!Mac || Mac->Histo.IsNull()) return nullptr;
  const std::string& operation = XmlName("Operation");
  const std::int64_t last = std::min({n, Mac->Histo.ChildCount() - 1, static_cast<std::int64_t>(IfMacs.size()) - 1});
  for (std::int64_t j = last; j >= 0; --j) {
    const XmlNode H = Mac->Histo.Child(j);
    if (H.Type() != XmlNodeType::Element || H.Name() != operation) continue;
    const XmlNode O = H.Child(0);
    if (O.Type() != XmlNodeType::Element) continue;
    if (O.GetAttribute("Type") == "Point" && docread::IntOr0(O, "Id") == id) {
      index = 0;
      return IfMacs[static_cast<std::size_t>(j)].get();
    }
    const XmlNode L = O.FirstChild();
    if (L.Type() != XmlNodeType::Element) continue;
    for (std::int64_t i = 0; i < L.ChildCount(); ++i) {
      if (docread::IntOr0(L.Child(i), "Id") == id) {
        index = i;
        return IfMacs[static_cast<std::size_t>(j)].get();
      }
    }
  }
  return nullptr;
}

// --- Copies of one application

namespace {

bool SameStep(const InfoMac& a, const InfoMac& b) {
  if (a.childs.size() != b.childs.size()) return false;
  for (std::size_t j = 0; j < a.childs.size(); ++j)
    if (a.childs[j]->MacId != b.childs[j]->MacId) return false;
  return std::tie(a.oper, a.MacId, a.fa, a.fo, a.Npts, a.Ncpts, a.Forme0, a.Forme1, a.Forme2, a.numside0,
                  a.numside1, a.num, a.type, a.RealId, a.RealSide, a.ptsur, a.ndiv, a.idiv, a.seg, a.ori) ==
             std::tie(b.oper, b.MacId, b.fa, b.fo, b.Npts, b.Ncpts, b.Forme0, b.Forme1, b.Forme2, b.numside0,
                      b.numside1, b.num, b.type, b.RealId, b.RealSide, b.ptsur, b.ndiv, b.idiv, b.seg, b.ori) &&
         a.location == b.location;
}

[[gnu::always_inline]] inline void TakeStep(InfoMac& into, const InfoMac& from) {
  // Each drag step writes them all: into the storage they already have.
  if (into.coord && from.coord && into.coord->Tab.size() == from.coord->Tab.size()) {
    // (A step holds a few positions: copied in place, not by a call.)
    const std::size_t n = from.coord->Tab.size();
    using Entry = std::optional<BasicPoint>;
    static_assert(std::is_trivially_copyable_v<Entry>);
    Entry* to = into.coord->Tab.data();
    const Entry* at = from.coord->Tab.data();
    switch (n) {
    case 1: std::memcpy(to, at, sizeof(Entry)); break;
    case 2: std::memcpy(to, at, 2 * sizeof(Entry)); break;
    case 3: std::memcpy(to, at, 3 * sizeof(Entry)); break;
    default: std::copy(at, at + n, to); break;
    }
  } else {
    into.coord = from.coord;
  }
  into.M = from.M;
  if (!into.Maps.empty() || !from.Maps.empty()) into.Maps = from.Maps;
  into.location = from.location;
  into.numside0 = from.numside0;
  into.RealSide = from.RealSide;
}

}  // namespace

// --- Replays that stand within one step

namespace {

// Writes the state into v's storage, kept from the last write: the same
// records hold states of the same size at every step.
class StateWriter {
public:
  explicit StateWriter(std::vector<double>& v) : v_(v), at_(v.data()), end_(v.data() + v.size()) {}
  ~StateWriter() { v_.resize(static_cast<std::size_t>(at_ - v_.data())); }
  StateWriter(const StateWriter&) = delete;
  StateWriter& operator=(const StateWriter&) = delete;
  // Room for n more Put.
  void Room(std::size_t n) {
    if (static_cast<std::size_t>(end_ - at_) >= n) [[likely]]
      return;
    const std::size_t used = static_cast<std::size_t>(at_ - v_.data());
    v_.resize(std::max<std::size_t>(64, 2 * (used + n)));
    at_ = v_.data() + used;
    end_ = v_.data() + v_.size();
  }
  void Put(double d) { *at_++ = d; }

private:
  std::vector<double>& v_;
  double* at_;
  double* end_;
};

[[gnu::always_inline]] inline void PushPoint(StateWriter& v, const Point& p) {
  const auto& r = p.Rare();
  // A step only ever marks, and neither the replay nor the update after it
  // reads the mark, but for a point on a shape: elsewhere a mark the
  // step's figures set since changes nothing of what a replay would give.
  const double mark = r.PointSur && r.PointSur->count() > 0 ? (p.Modified ? 1 : 0) : -1;
  v.Room(7 + r.location.size() + r.Numside.size());
  v.Put(p.Bpt.x);
  v.Put(p.Bpt.y);
  v.Put(p.Invalid ? 1.0 : 0.0);
  v.Put(mark);
  v.Put(static_cast<double>(p.forme));
  v.Put(static_cast<double>(r.location.size()));
  for (double l : r.location) v.Put(l);
  v.Put(static_cast<double>(r.Numside.size()));
  for (std::int64_t n : r.Numside) v.Put(static_cast<double>(n));
}

// Whether the update of s after a replay reads s alone, so that it writes
// the same again while s stands.
bool ReadsItselfAlone(const Shape& s) {
  if ((s.tsfi() && s.tsfi()->count() > 0) || !s.ConstructedShapes.empty() || s.ConstructedBy ||
      !s.MacConstructedShapes().empty())
    return false;
  if (const Point* p = s.ThisPoint()) return !(p->PointSur() && p->PointSur()->count() > 0);
  return s.Childs.size() <= static_cast<std::size_t>(std::max<std::int64_t>(s.npts, 0));
}

}  // namespace

ReplayStep::ReplayStep() : opened_(current_ == 0) {
  if (opened_) current_ = ++count_;
}

ReplayStep::~ReplayStep() {
  if (opened_) current_ = 0;
}

bool MacConstructionInfo::ReplayState(std::vector<double>& into) const {
  const std::vector<Shape*>* shapes = RealShapes();
  if (!shapes || !finalsAlone_) {
    into.clear();
    return false;
  }
  StateWriter w(into);
  const std::int32_t* listed = listed_.data();
  const std::int32_t* const listedEnd = listed + listed_.size();
  for (Shape* s : *shapes) {
    if (const Point* p = s->ThisPoint()) {
      PushPoint(w, *p);
      continue;
    }
    // (The shape's mark is its update's to set, which it reads not.)
    const nBpoint* sk = s->GetCoord();
    w.Room(3 + (sk ? 2 * sk->Tab.size() : 0));
    w.Put(s->Invalid ? 1 : 0);
    w.Put(static_cast<double>(s->npts));
    if (sk) {
      w.Put(static_cast<double>(sk->Tab.size()));
      for (const BasicPoint& b : sk->Tab) {
        w.Put(b.x);
        w.Put(b.y);
      }
    } else {
      w.Put(-1);
    }
    for (std::int64_t i = 0; i < s->npts && i < static_cast<std::int64_t>(s->Points.size()); ++i) {
      if (const std::int32_t at = listed != listedEnd ? *listed++ : -1; at >= 0) {
        w.Room(1);
        w.Put(-2 - at);
      } else if (const Point* v = s->Points[static_cast<std::size_t>(i)]) {
        PushPoint(w, *v);
      } else {
        w.Room(1);
        w.Put(-1);
      }
    }
  }
  return true;
}

const std::vector<Shape*>* MacConstructionInfo::RealShapes() const {
  const WindContent* doc = Globals::CurrentContent;
  if (!doc) return nullptr;
  // Until the drag's readings are forgotten no shape is added, removed or
  // tied to others.
  const std::uint64_t now = drag::ReadingsGeneration();
  if (shapesIn_ == now && shapesOf_ == &doc->TheObjects) return &shapes_;
  shapesIn_ = 0;
  shapes_.clear();
  for (const std::vector<std::int64_t>* ids : {&RealInit, &RealFinal})
    for (std::int64_t id : *ids) {
      Shape* s = ReplayLookups::RealShape(id);
      if (!s) return nullptr;
      shapes_.push_back(s);
    }
  // The state of a final shape tells whether its replay stands only when
  // its update, and that of its vertices but initial ones, reads it alone.
  const auto initial = [this](const Shape& s) {
    return std::find(RealInit.begin(), RealInit.end(), s.id) != RealInit.end();
  };
  finalsAlone_ = true;
  for (std::size_t i = RealInit.size(); i < shapes_.size() && finalsAlone_; ++i) {
    const Shape& s = *shapes_[i];
    finalsAlone_ = ReadsItselfAlone(s);
    if (s.ThisPoint()) continue;
    for (std::int64_t k = 0; finalsAlone_ && k < s.npts && k < static_cast<std::int64_t>(s.Points.size()); ++k)
      if (const Point* v = s.Points[static_cast<std::size_t>(k)]) finalsAlone_ = initial(*v) || ReadsItselfAlone(*v);
  }
  // A vertex that is one of the shapes is read once.
  listed_.clear();
  for (const Shape* s : shapes_) {
    if (s->ThisPoint()) continue;
    for (std::int64_t k = 0; k < s->npts && k < static_cast<std::int64_t>(s->Points.size()); ++k) {
      const auto at = std::find(shapes_.begin(), shapes_.end(), s->Points[static_cast<std::size_t>(k)]);
      listed_.push_back(at == shapes_.end() ? -1 : static_cast<std::int32_t>(at - shapes_.begin()));
    }
  }
  shapesIn_ = now;
  shapesOf_ = &doc->TheObjects;
  return &shapes_;
}

namespace {

// Bit for bit: -0 equals 0 in value, and the replay may not give the same
// results from both.
bool SameState(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

std::uint64_t gStates = 0;

}  // namespace

bool MacConstructionInfo::ReplayStands(const Shape& R, const MacConstructionInfo*& known,
                                       std::vector<double>& now) const {
  if (replayedIn_ == 0 || replayedIn_ != ReplayStep::Current() || replayedFor_ != &R) return false;
  // A copy names the shapes of the record it took its results from.
  const bool copied = known && CopyStands(known);
  if (!copied && (!known || known->RealInit != RealInit || known->RealFinal != RealFinal)) {
    known = nullptr;
    if (!ReplayState(now)) return false;
    known = this;
    return SameState(now, replayedState_);
  }
  // now is the state known's replay left: one this record kept too is
  // known equal.
  return (stateId_ != 0 && stateId_ == known->stateId_) || SameState(now, replayedState_);
}

void MacConstructionInfo::KeepReplayed(const Shape& R, const MacConstructionInfo* from) {
  replayedIn_ = 0;
  stateId_ = 0;
  if (ReplayStep::Current() == 0 || !ReplayState(replayedState_)) return;
  replayedIn_ = ReplayStep::Current();
  replayedFor_ = &R;
  // The updates after a copy's replay most often leave the state as they
  // left it after the replay of the record it took from.
  if (from && from != this && from->replayedIn_ == replayedIn_ && from->stateId_ != 0 &&
      SameState(from->replayedState_, replayedState_))
    stateId_ = from->stateId_;
  else
    stateId_ = ++gStates;
}

bool MacConstructionInfo::SameApplication(const MacConstructionInfo& other) const {
  if (&other == this) return true;
  // Copies name the final shapes that hold them.
  if (RealFinal.empty() || Mac != other.Mac || RealInit != other.RealInit || RealFinal != other.RealFinal ||
      IfMacs.size() != other.IfMacs.size())
    return false;
  for (std::size_t i = 0; i < IfMacs.size(); ++i)
    if (!SameStep(*IfMacs[i], *other.IfMacs[i])) return false;
  return true;
}

bool MacConstructionInfo::CopyStands(const MacConstructionInfo* other) const {
  return copyFrom_ == other && copyReadings_ == drag::ReadingsGeneration() && !copyOf_.expired();
}

bool MacConstructionInfo::CopyOf(const std::shared_ptr<MacConstructionInfo>& other) {
  if (!other) return false;
  const std::uint64_t now = drag::ReadingsGeneration();
  // (A live record at the address is the one held: no lock, no count
  // changed, for each copy at each step.)
  if (CopyStands(other.get())) {
    // What the replays write of the fields SameStep reads.
    for (std::size_t i = 0; i < IfMacs.size(); ++i) {
      const InfoMac& a = *IfMacs[i];
      const InfoMac& b = *other->IfMacs[i];
      if (a.location != b.location || a.numside0 != b.numside0 || a.RealSide != b.RealSide) return false;
    }
    return true;
  }
  copyReadings_ = 0;
  takes_.clear();
  if (!SameApplication(*other)) return false;
  copyOf_ = other;
  copyFrom_ = other.get();
  copyReadings_ = now;
  // The steps TakeResults writes, each once: a vertex's step is also the
  // record's own, and only its last write stands.
  std::vector<std::pair<InfoMac*, const InfoMac*>> all;
  EachTake(*other, [&all](InfoMac& into, const InfoMac& from) { all.emplace_back(&into, &from); });
  for (std::size_t k = 0; k < all.size(); ++k) {
    const auto later = [&](const auto& t) { return t.first == all[k].first; };
    const auto reads = [&](const auto& t) { return t.second == all[k].first; };
    // Steps shared between the records: the plain walk, in its order.
    if (std::any_of(all.begin(), all.end(), reads)) {
      takes_.clear();
      break;
    }
    if (std::none_of(all.begin() + static_cast<std::ptrdiff_t>(k) + 1, all.end(), later)) takes_.push_back(all[k]);
  }
  return true;
}

template <class F>
void MacConstructionInfo::EachTake(const MacConstructionInfo& other, F f) {
  for (std::size_t i = 0; i < IfMacs.size() && i < other.IfMacs.size(); ++i) {
    InfoMac& into = *IfMacs[i];
    const InfoMac& from = *other.IfMacs[i];
    f(into, from);
    for (std::size_t j = 0; j < into.childs.size() && j < from.childs.size(); ++j) f(*into.childs[j], *from.childs[j]);
  }
}

void MacConstructionInfo::TakeResults(const MacConstructionInfo& other) {
  if (&other == this) return;
  if (!takes_.empty() && CopyStands(&other)) {
    for (const auto& [into, from] : takes_) TakeStep(*into, *from);
    return;
  }
  EachTake(other, TakeStep);
}

namespace {

// Calls f on every step of the record and on their children.
template <class F>
void EachStep(const std::vector<std::shared_ptr<InfoMac>>& steps, F f) {
  for (const auto& S : steps) {
    if (!S) continue;
    f(*S);
    for (const auto& c : S->childs)
      if (c) f(*c);
  }
}

}  // namespace

bool MacConstructionInfo::Names(std::int64_t id) const {
  auto in = [id](const std::vector<std::int64_t>& l) { return std::find(l.begin(), l.end(), id) != l.end(); };
  if (in(RealInit) || in(RealFinal)) return true;
  bool named = false;
  EachStep(IfMacs, [&](const InfoMac& S) { named = named || S.RealId == id; });
  return named;
}

void MacConstructionInfo::Rename(std::int64_t from, std::int64_t to) {
  // The real shapes are looked up anew.
  shapesIn_ = 0;
  std::replace(RealInit.begin(), RealInit.end(), from, to);
  std::replace(RealFinal.begin(), RealFinal.end(), from, to);
  EachStep(IfMacs, [&](InfoMac& S) {
    if (S.RealId == from) S.RealId = to;
  });
}

// --- Writing

XmlElement MacConstructionInfo::XMLPutInContainer(XmlDocument& doc) const {
  XmlElement e = doc.CreateElement("MacConstructionInfo");
  e.SetAttribute("NRF", static_cast<std::int64_t>(RealFinal.size()));
  e.SetAttribute("NRI", static_cast<std::int64_t>(RealInit.size()));
  e.SetAttribute("NRS", static_cast<std::int64_t>(RealInitSide.size()));
  for (std::size_t k = 0; k < RealInit.size(); ++k) e.SetAttribute("RI" + std::to_string(k), RealInit[k]);
  for (std::size_t k = 0; k < RealFinal.size(); ++k) e.SetAttribute("RF" + std::to_string(k), RealFinal[k]);
  XmlElement steps = doc.CreateElement("IfMacs");
  for (const auto& S : IfMacs)
    if (S) steps.AppendChild(S->XMLPutInContainer(doc));
  e.AppendChild(steps);
  return e;
}

std::vector<InfoMac*> MacConstructionInfo::StepsInOrder() const {
  std::vector<InfoMac*> out;
  const auto visit = [&out](const auto& self, InfoMac* step) -> void {
    if (!step) return;
    out.push_back(step);
    for (const auto& c : step->childs) self(self, c.get());
  };
  for (const auto& S : IfMacs) visit(visit, S.get());
  return out;
}

XmlElement MacConstructionInfo::ReplayedInContainer(XmlDocument& doc) const {
  XmlElement steps = doc.CreateElement("Steps");
  for (const InfoMac* step : StepsInOrder()) {
    XmlElement e = doc.CreateElement("Step");
    if (step->M) {
      e.SetAttribute("Map", "1");
      if (!step->M->Null()) step->M->XMLPutAttribute(e);
    }
    if (step->coord) e.AppendChild(step->coord->XMLPutInContainer(doc));
    steps.AppendChild(e);
  }
  return steps;
}

void MacConstructionInfo::ReplayedFrom(const XmlElement& steps) {
  const std::vector<InfoMac*> mine = StepsInOrder();
  std::vector<XmlElement> written;
  for (XmlNode c = steps.IsNull() ? XmlNode() : steps.FirstChild(); !c.IsNull(); c = c.NextSibling())
    if (c.Type() == XmlNodeType::Element) written.push_back(c.AsElement());
  if (written.size() != mine.size()) return;
  for (std::size_t k = 0; k < mine.size(); ++k) {
    const XmlElement& e = written[k];
    if (e.GetAttribute("Map") != "1")
      mine[k]->M.reset();
    else
      mine[k]->M = e.HasAttribute("Data00") ? Matrix(e) : Matrix();
    const XmlElement coords = e.FirstElement("Coords");
    if (coords.IsNull())
      mine[k]->coord.reset();
    else
      mine[k]->coord = MacCoords::Read(coords);
  }
}

XmlElement MacConstructionInfo::ToMac(XmlDocument& doc) const {
  XmlElement e = doc.CreateElement("MacConstructionInfo");
  e.SetAttribute("Name", Mac ? Mac->Caption : std::string());
  XmlElement steps = doc.CreateElement("InfoMacs");
  for (const auto& S : IfMacs)
    if (S) steps.AppendChild(S->XMLPutInContainer(doc));
  e.AppendChild(steps);
  XmlElement inits = doc.CreateElement("InitialForms");
  for (std::size_t k = 0; k < RealInit.size(); ++k) {
    XmlElement i = doc.CreateElement("Init");
    i.SetAttribute("RealInit", RealInit[k]);
    // A record read from a document holds no sides: 0, as the side lookup.
    i.SetAttribute("RealInitSide", k < RealInitSide.size() ? RealInitSide[k] : 0);
    inits.AppendChild(i);
  }
  e.AppendChild(inits);
  XmlElement finals = doc.CreateElement("FinalForms");
  for (std::int64_t id : RealFinal) {
    XmlElement f = doc.CreateElement("Final");
    f.SetAttribute("RealFinal", id);
    finals.AppendChild(f);
  }
  e.AppendChild(finals);
  return e;
}
