// A figure's positions kept around a drag step and restored, and its undo
// state: the "Figure" element and its restore.
#include "model/Figure.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <variant>

#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "model/DragReadings.h"
#include "model/FigsList.h"
#include "model/Intersec.h"
#include "model/LabList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/TransfosList.h"
#include "model/WalkGuard.h"
#include "platform/NumberText.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "platform/XmlNodeList.h"
#include "render/Etiq.h"
#include "shapes/Secteur.h"
#include "shapes/Trap.h"
#include "transform/Transformation.h"

// Position snapshots of a figure around a drag step, their restore, and the
// transformation images brought back in line with a restored figure.
//
// A snapshot is matched with the figure's lists by position.  Nothing keeps
// the lists from changing between Save and Restore, so each entry is read
// only when the snapshot has it: a member without an entry is passed by.

namespace {

bool Listed(const std::vector<std::int64_t>& v, std::int64_t k) {
  return std::find(v.begin(), v.end(), k) != v.end();
}

// A list's members read straight from its storage: every list of every
// sub-figure is saved at each drag step.
struct Members {
  explicit Members(const ObjectsList& l) : d(l.Objects.data()), n(l.Objects.size()) {}
  Shape* const* d;
  std::size_t n;
};

// The vectors are made only for a list that has members, as their first
// write would make them.
[[gnu::always_inline]] inline void SavePoints(Members l, LazyVector<BasicPoint>& pos,
                                              LazyVector<std::int64_t>& invalid) {
  if (l.n == 0) return;
  std::vector<BasicPoint>& at = pos.vec();
  // Written into room made once: a large figure has thousands.
  const std::size_t from = at.size();
  at.resize(from + l.n);
  BasicPoint* out = at.data() + from;
  for (std::size_t k = 0; k < l.n; ++k) {
    Shape* s = l.d[k];
    Point* p = s ? s->ThisPoint() : nullptr;
    if (!p) continue;
    out[k] = p->Bpt;
    if (p->Invalid) invalid.push_back(static_cast<std::int64_t>(k));
  }
}

// Puts p back at b.  A point the step left exactly there (bit for bit)
// keeps the skeleton entries SetBpt gave it at b, and the shapes of the
// figure rebuild theirs after: only its label is placed again, as MoveTo
// would place it.
void PutBack(Point& p, const BasicPoint& b) {
  const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  if (bits(p.Bpt.x) != bits(b.x) || bits(p.Bpt.y) != bits(b.y)) {
    p.MoveTo(b);
    return;
  }
  p.PlaceLabel();
}

void SetValidity(Point* p, bool invalid) {
  if (invalid)
    p->Invalider();
  else
    p->Valider();
}

// The sides of a closed chain's skeleton, bounded by its arrays.
std::int64_t Sides(const Shape& s) {
  if (!s.coord) return 0;
  const std::int64_t n = std::min<std::int64_t>(s.npts, static_cast<std::int64_t>(s.coord->curved.size()));
  return std::max<std::int64_t>(n, 0);
}

void RestoreTransfos(Shape* s, bool shapesPass) {
  if (!s || !s->tsfi()) return;
  for (std::int64_t j = 0; j < s->tsfi()->count(); ++j) {
    Transformation* t = s->tsfi()->item(j);
    if (!t) continue;
    if (shapesPass && t->type <= 0) continue;
    t->restore();
  }
}

// The walks down the sub-figures: a figure tree read with a cycle in it is
// walked once through.
struct SaveWalk {};
struct RestoreWalk {};
struct CancelWalk {};

// Whether a crossing holds the cell its side numbers name in its pair's
// record.
bool Holds(const Point* p) {
  if (p->forme != 2 || p->Numside().size() < 2 || p->Numside()[0] < 0 || p->Numside()[1] < 0) return false;
  const std::shared_ptr<Intersec> rec = const_cast<Point*>(p)->GetInter();
  if (!rec) return false;
  const auto i = static_cast<std::size_t>(p->Numside()[0]);
  const auto j = static_cast<std::size_t>(p->Numside()[1]);
  return i < rec->ids.size() && j < rec->ids[i].size() && rec->ids[i][j] == p->id && i < rec->bezet.size() &&
         j < rec->bezet[i].size() && rec->bezet[i][j];
}

}  // namespace

// --- The figure.

bool Figure::BeginSnapshot() {
  WorkState& w = work();
  w.invalidpts.clear();
  w.invalidptscsted.clear();
  w.invalidptssur.clear();
  if (!w.Oldbpts.empty()) return false;
  w.oldptscsted.clear();
  w.oldptssur.clear();
  w.oldseats.clear();
  w.oldcentres.clear();
  return true;
}

namespace {

bool pointPairsOn = true;

// The one sub-figure of a point's own figure (the point, its shape, one
// sub-figure of the same point and nothing else: a midpoint's, most of the
// figures a large drag gathers), both plain figures; null for any other
// figure.  Asked of every figure at every save and drop of a step: the
// storages are read straight, the cheap tests first.
Figure* OnePointSub(Figure& f) {
  if (f.Subs.Objects.size() != 1 || f.Somm.Objects.size() != 1 || f.Shapes.Objects.size() != 1) return nullptr;
  const Shape* s = f.Somm.Objects[0];
  Figure* g = f.Subs.Objects[0].get();
  if (!s || f.Shapes.Objects[0] != s || !g || g == &f || !g->Subs.Objects.empty()) return nullptr;
  if (g->Somm.Objects.size() != 1 || g->Shapes.Objects.size() != 1 || g->Somm.Objects[0] != s || g->Shapes.Objects[0] != s)
    return nullptr;
  if (!s->ThisPoint()) return nullptr;
  for (const Figure* h : {static_cast<const Figure*>(&f), static_cast<const Figure*>(g)})
    if (h->HasPointLists() && (!h->PtsConsted().Objects.empty() || !h->PtsSur().Objects.empty())) return nullptr;
  // A figure of its own kind may snapshot more.
  if (typeid(f) != typeid(Figure) || typeid(*g) != typeid(Figure)) return nullptr;
  return g;
}

}  // namespace

void drag::SetPointPairsKept(bool on) { pointPairsOn = on; }

Figure* Figure::PointPairSub() {
  const std::uint64_t now = drag::ReadingsGeneration();
  if (const WorkState* k = WorkIfAny(); k && k->pairReadings == now) {
    // Read at every save and drop of a step; the members of both figures
    // change only with edits, which forget the readings.
    Figure* g = k->pairSub;
    return g && Subs.Objects.size() == 1 && Subs.Objects[0].get() == g ? g : nullptr;
  }
  Figure* g = OnePointSub(*this);
  WorkState& k = work();
  k.pairReadings = now;
  k.pairSub = g;
  return g;
}

void Figure::Save() {
  // A point's own figure: the snapshot of both figures is the point's
  // place, as the walk below would take it.
  // Such figures have no other lists whose snapshot BeginSnapshot empties.
  if (Figure* g = pointPairsOn ? PointPairSub() : nullptr) {
    const Point& p = *Somm.Objects[0]->ThisPoint();
    for (Figure* f : {this, g}) {
      WorkState& w = f->work();
      w.invalidpts.clear();
      if (!w.Oldbpts.empty()) return;
      w.Oldbpts.push_back(p.Bpt);
      if (p.Invalid) w.invalidpts.push_back(0);
    }
    return;
  }
  MarkedWalk<SaveWalk> walk(saveMark_);
  if (!walk.First()) return;
  // Every sub-figure of a dragged figure is saved at each step: its state
  // is reached once, and each list's storage read once.
  // A snapshot in hand stays as it is.
  if (!BeginSnapshot()) return;
  WorkState& w = work();
  SavePoints(Members(Somm), w.Oldbpts, w.invalidpts);
  // A figure without point lists reads two empty ones.
  if (HasPointLists()) {
    const Members consted(std::as_const(*this).PtsConsted());
    const Members sur(std::as_const(*this).PtsSur());
    SavePoints(consted, w.oldptscsted, w.invalidptscsted);
    SavePoints(sur, w.oldptssur, w.invalidptssur);
    for (std::size_t k = 0; k < sur.n; ++k) {
      const Point* p = sur.d[k] ? sur.d[k]->ThisPoint() : nullptr;
      w.oldseats.vec().push_back(p ? WorkState::Seat{p->location(), p->Numside(), Holds(p)} : WorkState::Seat{});
    }
  }
  const Members shapes(Shapes);
  for (std::size_t j = 0; j < shapes.n; ++j) {
    Shape* s = shapes.d[j];
    if (!s || !s->IsLacetKind()) continue;
    // A trapezoid's stability zone is part of what a refused step puts back.
    if (s->IsKindOf(ShapeKind::Trap)) static_cast<Trap*>(s)->SaveZone();
    const std::int64_t n = Sides(*s);
    for (std::int64_t k = 0; k < n; ++k) {
      const auto kk = static_cast<std::size_t>(k);
      if (s->coord->curved[kk] != 1) continue;
      const bool has = kk < s->coord->centres.size() && s->coord->centres[kk];
      w.oldcentres.push_back(has ? *s->coord->centres[kk] : BasicPoint());
    }
  }
  const std::int64_t nsubs = Subs.count();
  if (drag::SnapshotPlan* plan = nsubs >= drag::kPlannedSubs ? drag::PlannedSnapshots(*this) : nullptr) {
    drag::SaveSubs(*this, *plan);
    return;
  }
  for (std::int64_t i = 0; i < nsubs; ++i)
    if (Figure* f = Subs.item(i)) f->Save();
}

void Figure::Restore() {
  WalkGuard<RestoreWalk> walk(this);
  if (!walk.First()) return;
  if (Subs.count() >= drag::kPlannedSubs) drag::WriteSnapshotsPutOff(drag::PlannedSnapshots(*this));
  if (Oldbpts().empty()) return;
  Restorebpt();
  RestoreLab();
  Restoretsf();
  updatemacconstructedshapes();
  for (std::int64_t i = 0; i < Subs.count(); ++i)
    if (Figure* f = Subs.item(i)) f->Restore();
}

void Figure::Restorebpt() {
  // 1. Vertices.
  for (std::int64_t j = 0; j < Somm.count(); ++j) {
    Point* p = Somm.item(j);
    if (!p || j >= static_cast<std::int64_t>(Oldbpts().size())) continue;
    PutBack(*p, Oldbpts()[static_cast<std::size_t>(j)]);
    SetValidity(p, Listed(invalidpts().vector(), j));
  }
  // 2. Centres of curved sides, in the walk order of Save.
  std::size_t n = 0;
  Shape* const* shapes = Shapes.Objects.data();
  const std::int64_t nshapes = Shapes.count();
  for (std::int64_t j = 0; j < nshapes; ++j) {
    Shape* s = shapes[static_cast<std::size_t>(j)];
    if (!s || !s->IsLacetKind()) continue;
    if (s->IsKindOf(ShapeKind::Trap)) static_cast<Trap*>(s)->RestoreZone();
    const std::int64_t sides = Sides(*s);
    if (s->coord && s->coord->centres.size() < static_cast<std::size_t>(sides))
      s->coord->centres.resize(static_cast<std::size_t>(sides));
    for (std::int64_t i = 0; i < sides; ++i) {
      const auto ii = static_cast<std::size_t>(i);
      if (s->coord->curved[ii] == 1) {
        if (n < oldcentres().size()) s->coord->centres[ii] = oldcentres()[n];
        ++n;
      } else {
        s->coord->centres[ii].reset();
      }
    }
    // A sector's drawing skeleton is rebuilt by the sectors' own code.
  }
  // 3. Constructed points; one that is also a vertex kept pass 1's place.
  for (std::int64_t l = 0; l < PtsConsted().count(); ++l) {
    Point* p = PtsConsted().item(l);
    if (!p) continue;
    if (Somm.GetPosition(p) == -1 && l < static_cast<std::int64_t>(oldptscsted().size()))
      PutBack(*p, oldptscsted()[static_cast<std::size_t>(l)]);
  }
  for (std::int64_t l = 0; l < PtsConsted().count(); ++l)
    if (Point* p = PtsConsted().item(l)) SetValidity(p, Listed(invalidptscsted().vector(), l));
  // 4. Points on shapes: put back on their one support.
  for (std::int64_t l = 0; l < PtsSur().count(); ++l) {
    Point* p = PtsSur().item(l);
    if (!p) continue;
    const auto ll = static_cast<std::size_t>(l);
    const bool kept = ll < oldptssur().size();
    if (kept) PutBack(*p, oldptssur()[ll]);
    Shape* support = p->forme == 1 && p->PointSur() ? p->PointSur()->item(0) : nullptr;
    if (support) {
      p->PutOn(support);
      // A support of this figure is back as it was at the snapshot, and the
      // point on it too: the re-seat's rounding steps and parameter are
      // undone, so that a step put back moves nothing at all.
      if (kept && ll < oldseats().size() && Shapes.GetPosition(support) != -1) {
        p->EditRare().location = oldseats()[ll].location;
        p->EditRare().Numside = oldseats()[ll].Numside;
        PutBack(*p, oldptssur()[ll]);
      }
    }
    if (kept && p->forme == 2 && ll < oldseats().size()) {
      const WorkState::Seat& seat = oldseats()[ll];
      // A crossing put back keeps the parameters it had there, not those
      // of the step undone: they are written with it.
      if (seat.location.size() == p->location().size()) p->EditRare().location = seat.location;
      // And its cell: a trial that let it go and seated it on the other
      // crossing would send the next step there.
      if (seat.Numside.size() == p->Numside().size())
        if (const std::shared_ptr<Intersec> rec = p->GetInter()) {
          p->EditRare().Numside = seat.Numside;
          rec->Reseat(p, seat.held);
        }
    }
    SetValidity(p, Listed(invalidptssur().vector(), l));
  }
  // 5. Skeletons from the restored positions.
  for (std::int64_t j = 0; j < Shapes.count(); ++j) {
    Shape* s = Shapes.item(j);
    if (!s) continue;
    s->updatecoord();
    if (s->IsArcKind()) s->computearcangle();
    if (s->Hybrid()) s->CreateCurveData();
    // The kind test first: a cast per shape costs more than the rest of the step.
    if (s->IsKindOf(ShapeKind::Secteur)) static_cast<Secteur*>(s)->Computeextre();
  }
}

void Figure::RestoreLab() {
  for (std::int64_t j = 0; j < Shapes.count(); ++j) {
    Shape* s = Shapes.item(j);
    if (!s || !s->Labs()) continue;
    for (std::int64_t k = 0; k < s->Labs()->count(); ++k) {
      Etiq* e = s->Labs()->item(k);
      if (e && e->fixe) e->SetPosition();
      s->enabletoupdatelabel();
      s->updatelabel(1);
    }
  }
}

void Figure::Restoretsf() {
  for (const PointsList* l : {&Somm, &PtsConsted(), &PtsSur()})
    for (std::int64_t i = 0; i < l->count(); ++i) RestoreTransfos(l->item(i), false);
  for (std::int64_t i = 0; i < Shapes.count(); ++i) RestoreTransfos(Shapes.item(i), true);
}

void Figure::canceloldbpts() {
  // A point's own figure drops the one snapshot each of its figures took.
  if (Figure* g = pointPairsOn && WorkIfAny() ? PointPairSub() : nullptr) {
    for (Figure* f : {this, g})
      if (WorkState* w = f->WorkIfAny()) w->Oldbpts.clear();
    return;
  }
  MarkedWalk<CancelWalk> walk(cancelMark_);
  if (!walk.First()) return;
  // A figure never snapshotted has nothing to drop: its state is not made
  // for it.
  if (WorkState* w = WorkIfAny()) {
    w->Oldbpts.clear();
    w->oldptscsted.clear();
    w->oldptssur.clear();
    w->oldseats.clear();
    w->oldcentres.clear();
  }
  const std::int64_t nsubs = Subs.count();
  if (drag::SnapshotPlan* plan = nsubs >= drag::kPlannedSubs ? drag::PlannedSnapshots(*this) : nullptr) {
    drag::CancelSubs(*this, *plan);
    return;
  }
  for (std::int64_t i = 0; i < nsubs; ++i)
    if (Figure* f = Subs.item(i)) f->canceloldbpts();
}

void Figure::updatemacconstructedshapes() {
  for (std::int64_t i = 0; i < Shapes.count(); ++i)
    if (Shape* s = Shapes.item(i)) s->updateMacConstructedShapes();
  for (std::int64_t i = 0; i < Somm.count(); ++i)
    if (Point* p = Somm.item(i)) p->updateMacConstructedShapes();
}

void Figure::updateoldM() {
  for (const ObjectsList* l : {static_cast<const ObjectsList*>(&Shapes), static_cast<const ObjectsList*>(&Somm),
                               static_cast<const ObjectsList*>(&PtsConsted()), static_cast<const ObjectsList*>(&PtsSur())})
    for (std::int64_t i = 0; i < l->count(); ++i)
      if (Shape* s = l->item(i)) s->updateoldM();
}

void Figure::getoldnewpos(Point* p, BasicPoint& oldpos, BasicPoint& newpos) {
  if (!p) return;
  const auto from = [&](const PointsList& l, const std::vector<BasicPoint>& snap) {
    const std::int64_t k = l.GetPosition(p);
    if (k == -1) return false;
    // A member the snapshot lacks keeps the caller's value.
    if (k < static_cast<std::int64_t>(snap.size())) oldpos = snap[static_cast<std::size_t>(k)];
    return true;
  };
  if (!from(Somm, Oldbpts().vector()) && !from(PtsSur(), oldptssur().vector())) from(PtsConsted(), oldptscsted().vector());
  newpos = p->Bpt;
}

// The undo state of a figure: the "Figure" element and its restore.
//
// The restore matches the element's children with the figure's lists by
// position.  An element that does not match the figure (fewer children
// than members, or the reverse) is read only as far as both go: members
// without a child, and children without a member, are passed by.

namespace {

const Matrix* FirstMap(const Shape& s) {
  if (!s.ConstructedBy || s.ConstructedBy->Data.empty()) return nullptr;
  return std::get_if<Matrix>(&s.ConstructedBy->Data[0]);
}

// The attribute naming a shape's vertex k, made once for the few most
// shapes have: a press writes it for every vertex of its thousand figures.
std::string_view VertexAttribute(std::int64_t k, std::string& other) {
  static const std::array<std::string, 8> names = [] {
    std::array<std::string, 8> n;
    for (std::size_t i = 0; i < n.size(); ++i) n[i] = "IdPt" + Str(static_cast<std::int64_t>(i));
    return n;
  }();
  if (k >= 0 && k < static_cast<std::int64_t>(names.size())) return names[static_cast<std::size_t>(k)];
  other = "IdPt" + Str(k);
  return other;
}

void WritePoints(const PointsList& l, const XmlDocument& doc, XmlElement& parent) {
  for (std::int64_t i = 0; i < l.count(); ++i)
    if (Point* p = l.item(i)) parent.AppendChild(p->PutInState(const_cast<XmlDocument&>(doc)));
}

// The first child of element named name; null when there is none.
XmlNode Query(const XmlElement& element, const std::string& name) {
  XmlNodeList found = element.Xql(name);
  return found.Length() > 0 ? found.Item(0) : XmlNode();
}

void ReadPoint(Point* p, const XmlNode& c) {
  p->MoveTo(BasicPoint(Val(c.GetAttribute("X")), Val(c.GetAttribute("Y"))));
  if (Val(c.GetAttribute("Invalid")) == 0)
    p->Valider();
  else
    p->Invalider();
}

// Steps 1 and 2: every member of l that has a child in list.
void ReadPoints(const PointsList& l, const XmlNode& list) {
  if (list.IsNull()) return;
  const std::int64_t n = std::min(l.count(), list.ChildCount());
  for (std::int64_t i = 0; i < n; ++i)
    if (Point* p = l.item(i)) ReadPoint(p, list.Child(i));
}

// The last step of a state written with its places: every member of l
// takes back the coordinates and the places on its shapes written for it,
// which the steps before may have worked out again.
void PlacesAsWritten(const PointsList& l, const XmlNode& list) {
  if (list.IsNull()) return;
  const std::int64_t n = std::min(l.count(), list.ChildCount());
  for (std::int64_t i = 0; i < n; ++i) {
    Point* p = l.item(i);
    const XmlNode c = list.Child(i);
    if (!p || c.Type() != XmlNodeType::Element) continue;
    p->MoveTo(BasicPoint(Val(c.GetAttribute("X")), Val(c.GetAttribute("Y"))));
    const std::int64_t on = p->PointSur() ? p->PointSur()->count() : 0;
    if (on == 0) continue;
    auto& rare = p->EditRare();
    for (std::int64_t k = 0; k < on && k < 2; ++k) {
      const auto at = static_cast<std::size_t>(k);
      const XmlElement e = c.AsElement();
      const char* loc = k == 0 ? "Loc0" : "Loc1";
      const char* side = k == 0 ? "Side0" : "Side1";
      if (at < rare.location.size() && e.HasAttribute(loc)) rare.location[at] = Val(e.GetAttribute(loc));
      if (at < rare.Numside.size() && e.HasAttribute(side)) rare.Numside[at] = static_cast<std::int64_t>(Val(e.GetAttribute(side)));
    }
  }
}

}  // namespace

void Figure::createState(XmlElement& container) {
  WindContent* cc = Globals::CurrentContent;
  // Without a history there is nowhere to write.
  if (!cc || !cc->Oplist || container.IsNull()) return;
  const XmlDocument& doc = *cc->Oplist;
  XmlElement fig = doc.CreateElement("Figure");
  fig.SetAttribute("FigId", idfig);
  XmlElement shapes = doc.CreateElement("Shapes");
  for (std::int64_t j = 0; j < Shapes.count(); ++j) {
    Shape* s = Shapes.item(j);
    if (!s) continue;
    XmlElement e = doc.CreateElement(XmlName("Form"));
    e.SetAttribute("Id", s->id);
    const auto n = static_cast<std::int64_t>(s->Childs.size());
    e.SetAttribute("Npts", n);
    std::string other;
    for (std::int64_t k = 0; k < n; ++k) {
      Point* c = s->Childs[static_cast<std::size_t>(k)];
      e.SetAttribute(VertexAttribute(k, other), c ? c->id : std::int64_t{-1});
    }
    if (s->duplicateorcut())
      if (const Matrix* m = FirstMap(*s)) m->XMLPutAttribute(e);
    if (s->IsKindOf(ShapeKind::Lacet)) {
      e.SetAttribute("coord.centres", "1");
      if (s->coord)
        for (const std::optional<BasicPoint>& centre : s->coord->centres)
          if (centre) e.AppendChild(centre->XMLPutInContainer(doc));
    }
    shapes.AppendChild(e);
  }
  fig.AppendChild(shapes);
  XmlElement somm = doc.CreateElement("Somm");
  WritePoints(Somm, doc, somm);
  fig.AppendChild(somm);
  if (HasPointLists() && PtsConsted().count() > 0) {
    XmlElement e = doc.CreateElement("PtsConsted");
    WritePoints(PtsConsted(), doc, e);
    fig.AppendChild(e);
  }
  if (HasPointLists() && PtsSur().count() > 0) {
    XmlElement e = doc.CreateElement("PtsSur");
    WritePoints(PtsSur(), doc, e);
    fig.AppendChild(e);
  }
  // Its points' places are written in full: the restore gives them back
  // as they were.
  fig.SetAttribute("Places", "1");
  container.AppendChild(fig);
}

namespace {

// A number written in full, nothing before or after it.
bool Number(std::string_view text) {
  double v = 0;
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, v);
  return ec == std::errc() && at == end;
}

// Whether every child the restore reads from list (as far as both go) is
// a point element with its coordinates.
bool PointsFit(const PointsList& l, const XmlNode& list) {
  if (list.IsNull()) return true;
  const std::int64_t n = std::min(l.count(), list.ChildCount());
  for (std::int64_t i = 0; i < n; ++i) {
    const XmlNode c = list.Child(i);
    if (c.Type() != XmlNodeType::Element || !Number(c.AttributeView("X")) || !Number(c.AttributeView("Y")))
      return false;
  }
  return true;
}

}  // namespace

bool Figure::StateFits(const XmlElement& element) const {
  if (element.IsNull() || !PointsFit(Somm, Query(element, "Somm"))) return false;
  return !HasPointLists() ||
         (PointsFit(PtsConsted(), Query(element, "PtsConsted")) && PointsFit(PtsSur(), Query(element, "PtsSur")));
}

void Figure::RestoreInit(const XmlElement& element) {
  if (element.IsNull()) return;
  // 1, 2. Vertices and constructed points.
  ReadPoints(Somm, Query(element, "Somm"));
  ReadPoints(PtsConsted(), Query(element, "PtsConsted"));
  // 3. Shapes, from the first child.
  const XmlNode S = element.FirstChild();
  for (std::int64_t j = 0; j < Shapes.count(); ++j) {
    Shape* H = Shapes.item(j);
    if (!H) continue;
    H->updatecoord();
    if (H->IsKindOf(ShapeKind::Circle) && H->coord) H->coord->CreateExtreAndCtrlPoints(H->Ori);
    H->updatelab();
    if (!H->duplicateorcut()) continue;
    const XmlNode E = S.IsNull() ? XmlNode() : S.Child(j);
    if (E.IsNull()) continue;
    const Matrix m(E.AsElement());
    if (!H->ConstructedBy->Data.empty()) H->ConstructedBy->Data[0] = m;
    if (H->IsKindOf(ShapeKind::Point)) continue;
    const std::size_t nv = std::min(static_cast<std::size_t>(std::max<std::int64_t>(H->npts, 0)), H->Childs.size());
    for (std::size_t k = 0; k < nv; ++k) {
      Point* v = H->Childs[k];
      if (v && v->ConstructedBy && !v->ConstructedBy->Data.empty()) v->ConstructedBy->Data[0] = m;
    }
  }
  // 4. Points on shapes, positions.
  const XmlNode L = Query(element, "PtsSur");
  ReadPoints(PtsSur(), L);
  // 5. Transformation images.
  Restoretsf();
  // 6. Points on shapes, supports.
  if (!L.IsNull()) {
    const std::int64_t n = std::min(PtsSur().count(), L.ChildCount());
    for (std::int64_t i = 0; i < n; ++i) {
      Point* P = PtsSur().item(i);
      if (!P || !P->PointSur()) continue;
      const std::int64_t supports = P->PointSur()->count();
      if (supports == 1) {
        if (Shape* s = P->PointSur()->item(0)) P->PutOn(s);
      } else if (supports == 2) {
        // A point on two shapes without their record keeps its place.
        if (std::shared_ptr<Intersec> rec = P->GetInter()) rec->update(P);
      }
    }
  }
  // 7. A state with its places: the points as written.
  if (element.GetAttribute("Places") != "1") return;
  PlacesAsWritten(Somm, Query(element, "Somm"));
  PlacesAsWritten(PtsConsted(), Query(element, "PtsConsted"));
  PlacesAsWritten(PtsSur(), L);
}
