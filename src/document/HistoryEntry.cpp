/*
 * Gathers what an operation says about its figures and turns it into the XML lists of its history
 * record. The naming calls (Created, Deleting, Moving, Modifying) work on Globals::CurrentContent
 * and, except Created, copy the present state at once, so they must run before the change they
 * describe. Seat notes values that can change outside the figures' own states, and Changed later
 * compares them with the live document. WriteInto reads the state after the work, appends the
 * lists to the record and clears the entry; CopyInto runs the same writer on a second entry.
 */
#include "document/HistoryEntry.h"

#include <algorithm>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/Figure.h"
#include "model/FigsList.h"
#include "model/DocumentRead.h"
#include "model/IdMap.h"
#include "model/MacConstructionInfo.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "platform/XmlDocument.h"
#include "render/Etiq.h"

// Every naming call passes here first. A null document is refused and leaves the entry as it was;
// a different document empties the entry, so one record never mixes figures of two documents.
bool HistoryEntry::Takes(WindContent* doc) {
  if (!doc) return false;
  if (doc_ && doc_ != doc) Clear();
  doc_ = doc;
  return true;
}

// The search compares addresses; an expired pointer gives null and so never matches the non-null
// f. Holding figures weakly lets one that dies before the record is made drop out in WriteInto.
void HistoryEntry::Created(Figure* f) {
  if (!f || !Takes(Globals::CurrentContent)) return;
  for (const std::weak_ptr<Figure>& w : created_)
    if (w.lock().get() == f) return;
  created_.push_back(f->weak_from_this());
  naming_.Set();
}

void HistoryEntry::Created(const FigsList& figs) {
  for (std::int64_t i = 0; i < figs.count(); ++i) Created(figs.item(i));
}

void HistoryEntry::Deleting(Figure* f) {
  if (!f) return;
  FigsList one;
  one.AddObject(f);
  Deleting(one);
}

// The shapes' elements are built during the call, while the shapes are still in the object list
// and still filed in their figures. FiguresElement finds them through both, so a figure named
// after its shapes are gone would give no elements.
void HistoryEntry::Deleting(const FigsList& figs) {
  WindContent* doc = Globals::CurrentContent;
  if (!Takes(doc)) return;
  std::vector<const Figure*> fresh;
  for (std::int64_t i = 0; i < figs.count(); ++i) {
    Figure* f = figs.item(i);
    // A failed insertion means the figure was named before, or was brought in by a point of
    // another one; its elements are already written or waiting in fresh.
    if (!f || !deletedFigs_.insert(f).second) continue;
    fresh.push_back(f);
    // A point built on the figure's shapes and filed in a figure of its own
    // (a centre, a division point, as a document reads them): the work
    // that files the figure again files it there too, and its own figure
    // is gone with the named one.
    for (std::int64_t k = 0; k < f->PtsConsted().count(); ++k)
      if (Point* c = dynamic_cast<Point*>(f->PtsConsted().item(k)); c && c->Fig && c->Fig != f &&
                                                                      deletedFigs_.insert(c->Fig).second) {
        fresh.push_back(c->Fig);
        // Remembered apart from the named figures, because WriteInto may also have to list this
        // one among the created figures.
        apartFigs_.insert(c->Fig);
      }
  }
  if (!deletedFigs_.empty()) naming_.Set();
  if (fresh.empty()) return;
  XmlDocument& history = doc->HistoryDocument();
  XmlElement objects = FiguresElement(*doc, history, fresh);
  if (deleted_.IsNull()) {
    deleted_ = objects;
    return;
  }
  // Appending moves a node out of objects, so the first child is asked for again each time, until
  // none is left. Stepping to the next sibling would lose the place after the first move.
  for (XmlNode c = objects.FirstChild(); !c.IsNull(); c = objects.FirstChild()) deleted_.AppendChild(c);
}

// Takes must run before the insertion: it may clear movedFigs_, which would wipe out a figure just
// inserted.
void HistoryEntry::Moving(Figure* f) {
  WindContent* doc = Globals::CurrentContent;
  if (!f || !Takes(doc) || !movedFigs_.insert(f).second) return;
  movedOrder_.push_back(f->weak_from_this());
  naming_.Set();
  XmlDocument& history = doc->HistoryDocument();
  if (moved_.IsNull()) moved_ = history.CreateElement("Figures");
  f->createState(moved_);
  // The figure's state does not hold the maps, label offsets and macro results that hang on its
  // shapes, so each shape, vertex and listed point is seated as well.
  for (std::int64_t i = 0; i < f->Shapes.count(); ++i) Seat(f->Shapes.item(i));
  for (std::int64_t i = 0; i < f->Somm.count(); ++i) Seat(f->Somm.item(i));
  if (f->HasPointLists()) {
    for (std::int64_t i = 0; i < f->PtsConsted().count(); ++i) Seat(f->PtsConsted().item(i));
    for (std::int64_t i = 0; i < f->PtsSur().count(); ++i) Seat(f->PtsSur().item(i));
  }
}

// Notes the values before the work for s and for what is built from it. Besides seated_, each kind
// of value has its own set, because a shape can be reached first as a result of one shape and
// later be seated itself. Labels are read from s alone; those of a built shape are noted only if
// it is seated too.
void HistoryEntry::Seat(Shape* s) {
  if (!s || !seated_.insert(s).second) return;
  // A shape's maps once, whether it moves or is built from what moves.
  const auto maps = [this](Shape* c) {
    if (!c || !c->ConstructedBy || !mapped_.insert(c).second) return;
    // Data mixes several types, so the index is kept with each matrix. If entries 1 and 2 of three
    // are matrices, two seats result, with index 1 and 2.
    for (std::size_t k = 0; k < c->ConstructedBy->Data.size(); ++k)
      if (const auto* m = std::get_if<Matrix>(&c->ConstructedBy->Data[k])) maps_.push_back({c->id, k, *m});
  };
  maps(s);
  for (Shape* c : s->ConstructedShapes) maps(c);
  const auto macs = [this](Shape* c) {
    const MacConstructionInfo* info = c ? c->MacConstructedby.get() : nullptr;
    // The set holds the construction record, not the shape: several results sharing one record
    // give a single seat, under the identifier of the first one reached.
    if (!info || !doc_ || !macSeen_.insert(info).second) return;
    macs_.push_back({c->id, info, info->ReplayedInContainer(doc_->HistoryDocument())});
  };
  const auto point = [this](Shape* c) {
    if (Point* p = c ? c->ThisPoint() : nullptr; p && pointSeen_.insert(p).second) points_.push_back({p->id, p->Bpt});
  };
  const auto results = [&](Shape* c) {
    if (!c || !c->MacConstructedby) return;
    point(c);
    for (Point* v : c->Childs) point(v);
  };
  // A result that is a point gives its own place, and its vertices in Childs give theirs.
  results(s);
  for (Shape* c : s->MacConstructedShapes()) results(c);
  macs(s);
  for (Shape* c : s->MacConstructedShapes()) macs(c);
  if (const auto& labs = s->Labs())
    for (std::int64_t k = 0; k < labs->count(); ++k)
      if (const Etiq* e = labs->item(k)) labels_.push_back({s->id, k, e->correction});
}

namespace {

// An element name with the identifier of what it names and two places,
// before ("FromX", "FromY") and after ("ToX", "ToY").
XmlElement FromTo(XmlDocument& history, const char* name, std::int64_t id, const BasicPoint& from,
                  const BasicPoint& to) {
  XmlElement e = history.CreateElement(name);
  e.SetAttribute("Id", id);
  e.SetAttribute("FromX", from.x);
  e.SetAttribute("FromY", from.y);
  e.SetAttribute("ToX", to.x);
  e.SetAttribute("ToY", to.y);
  return e;
}

// An element name with the identifier of what it names, holding "Before"
// and "After".
XmlElement BeforeAfter(XmlDocument& history, const char* name, std::int64_t id, const XmlElement& before,
                       const XmlElement& after) {
  XmlElement e = history.CreateElement(name);
  e.SetAttribute("Id", id);
  e.AppendChild(before);
  e.AppendChild(after);
  return e;
}

}  // namespace

// Shapes are looked up again by identifier, since the work may have removed or replaced them; a
// seat whose shape is gone or whose value is unchanged writes nothing. Each list joins the answer
// only if it has a child, so an empty "Changed" element means nothing differed.
XmlElement HistoryEntry::Changed(WindContent& doc, XmlDocument& history) const {
  XmlElement maps = history.CreateElement("Maps");
  for (const MapSeat& m : maps_) {
    Shape* s = doc.TheObjects.GetShape(m.id);
    // The construction data may have been rebuilt since: the index is checked against the present
    // size, and below the entry must still hold a matrix.
    if (!s || !s->ConstructedBy || m.index >= s->ConstructedBy->Data.size()) continue;
    const auto* now = std::get_if<Matrix>(&s->ConstructedBy->Data[m.index]);
    if (!now || now->Equal(m.before)) continue;
    XmlElement before = history.CreateElement("Before");
    m.before.XMLPutAttribute(before);
    XmlElement after = history.CreateElement("After");
    now->XMLPutAttribute(after);
    XmlElement e = BeforeAfter(history, "Map", m.id, before, after);
    e.SetAttribute("Index", static_cast<std::int64_t>(m.index));
    maps.AppendChild(e);
  }
  XmlElement labels = history.CreateElement("Labels");
  for (const LabelSeat& l : labels_) {
    Shape* s = doc.TheObjects.GetShape(l.id);
    const Etiq* e = s && s->Labs() && l.rank < s->Labs()->count() ? s->Labs()->item(l.rank) : nullptr;
    if (!e || e->correction == l.before) continue;
    XmlElement x = FromTo(history, "Label", l.id, l.before, e->correction);
    x.SetAttribute("Rank", l.rank);
    labels.AppendChild(x);
  }
  XmlElement macs = history.CreateElement("Macs");
  for (const MacSeat& m : macs_) {
    Shape* s = doc.TheObjects.GetShape(m.id);
    // The noted record is used only if the shape still has that same one; a result rebuilt with
    // another record is passed over.
    if (!s || s->MacConstructedby.get() != m.info) continue;
    XmlElement now = m.info->ReplayedInContainer(history);
    // The replays are compared by their XML text.
    if (now.ToString() == m.before.ToString()) continue;
    XmlElement before = history.CreateElement("Before");
    before.AppendChild(m.before);
    XmlElement after = history.CreateElement("After");
    after.AppendChild(now);
    macs.AppendChild(BeforeAfter(history, "Mac", m.id, before, after));
  }
  XmlElement points = history.CreateElement("Points");
  for (const PointSeat& q : points_) {
    const Point* p = dynamic_cast<Point*>(doc.TheObjects.GetShape(q.id));
    if (!p || p->Bpt == q.before) continue;
    points.AppendChild(FromTo(history, "Point", q.id, q.before, p->Bpt));
  }
  XmlElement both = history.CreateElement("Changed");
  if (points.ChildCount() > 0) both.AppendChild(points);
  if (maps.ChildCount() > 0) both.AppendChild(maps);
  if (labels.ChildCount() > 0) both.AppendChild(labels);
  if (macs.ChildCount() > 0) both.AppendChild(macs);
  return both;
}

void HistoryEntry::Moving(const FigsList& figs) {
  for (std::int64_t i = 0; i < figs.count(); ++i) Moving(figs.item(i));
}

// Does not touch naming_, which counts created, deleted and moved figures only. The point is held
// by a plain pointer that WriteInto follows again, so it must still exist when the record is made.
void HistoryEntry::Modifying(Point* p) {
  WindContent* doc = Globals::CurrentContent;
  if (!p || !Takes(doc)) return;
  modified_ = p;
  modifiedBefore_ = PointLinks(*doc, doc->HistoryDocument(), p, "Before");
}

// The address sets must empty together with the lists: a later figure or shape at a reused address
// would otherwise pass for one already named. The XML handles are replaced by null ones, which
// leaves nodes already placed in a record where they are.
void HistoryEntry::Clear() {
  naming_.Reset();
  doc_ = nullptr;
  created_.clear();
  deletedFigs_.clear();
  apartFigs_.clear();
  deleted_ = XmlElement();
  movedFigs_.clear();
  movedOrder_.clear();
  maps_.clear();
  labels_.clear();
  seated_.clear();
  mapped_.clear();
  macs_.clear();
  macSeen_.clear();
  points_.clear();
  pointSeen_.clear();
  moved_ = XmlElement();
  modified_ = nullptr;
  modifiedBefore_ = XmlElement();
}

bool HistoryEntry::Empty() const {
  // Maps, labels, macros and points need no test, as they are filled only by Moving, which also
  // creates moved_.
  return created_.empty() && deleted_.IsNull() && moved_.IsNull() && !modified_;
}

XmlElement HistoryEntry::PointLinks(WindContent& doc, XmlDocument& history, Point* p, const char* name) {
  XmlElement e = history.CreateElement(name);
  e.SetAttribute("Id", p->id);
  e.AppendChild(doc.TheFigs.InsertPointSurInState(p, history));
  e.AppendChild(doc.TheFigs.InsertTrueParents(p, history));
  return e;
}

// Walks the whole object list once to collect the figures' members and their places. If the wanted
// figures own the objects at places 1 and 3, their elements get "Rang" 1 and 3, not 0 and 1.
XmlElement HistoryEntry::FiguresElement(WindContent& doc, XmlDocument& history,
                                        const std::vector<const Figure*>& figures) {
  const std::unordered_set<const Figure*> wanted(figures.begin(), figures.end());
  ObjectsList members(false);
  IdTable<std::int64_t> rank;
  for (std::int64_t i = 0; i < doc.TheObjects.count(); ++i) {
    Shape* s = doc.TheObjects.item(i);
    if (!s || !s->Fig || !wanted.count(s->Fig)) continue;
    members.AddObject(s);
    rank.emplace(s->id, i);
  }
  XmlElement objects = members.XMLPutInContainer(history);
  for (XmlNode c = objects.FirstChild(); !c.IsNull(); c = c.NextSibling()) {
    XmlElement e = c.AsElement();
    // Elements are matched to places by identifier rather than by their order in the container.
    const std::int64_t* at = rank.find(docread::IntOr0(e, "Id"));
    if (at) e.SetAttribute("Rang", *at);
  }
  return objects;
}

void HistoryEntry::CopyInto(WindContent& doc, XmlDocument& history, XmlElement& record) const {
  if (doc_ && doc_ != &doc) return;
  HistoryEntry copy;
  // deletedFigs_ is left out on purpose of the copy: with that set empty, WriteInto takes no
  // figure out of the document's list. The sets that only guard against naming twice are not
  // needed for writing.
  copy.doc_ = doc_;
  copy.created_ = created_;
  copy.apartFigs_ = apartFigs_;
  // Writing moves these elements into the record, so the copy needs nodes of its own, imported
  // with all their children.
  const auto clone = [&history](const XmlElement& e) {
    return e.IsNull() ? XmlElement() : history.ImportNode(e, true).AsElement();
  };
  copy.deleted_ = clone(deleted_);
  copy.moved_ = clone(moved_);
  copy.movedOrder_ = movedOrder_;
  copy.maps_ = maps_;
  copy.macs_ = macs_;
  copy.points_ = points_;
  copy.labels_ = labels_;
  copy.modified_ = modified_;
  copy.modifiedBefore_ = clone(modifiedBefore_);
  copy.WriteInto(doc, history, record);
}

// An entry taken in another document is cleared first, so the tests below find nothing to write.
// Leftover figures go before the lists are built, so the positions tested later reflect the final
// figure list.
void HistoryEntry::WriteInto(WindContent& doc, XmlDocument& history, XmlElement& record) {
  if (doc_ && doc_ != &doc) Clear();
  // A figure named as deleted that the work left in the list while none of
  // its shapes is filed in it any more (the own figure of a built point
  // the work filed elsewhere) goes, as the redo takes it out.
  for (std::int64_t k = doc.TheFigs.count() - 1; k >= 0; --k) {
    Figure* f = doc.TheFigs.item(k);
    if (!f || !deletedFigs_.count(f)) continue;
    bool filed = false;
    for (std::int64_t i = 0; !filed && i < f->Shapes.count(); ++i)
      if (Shape* s = f->Shapes.item(i)) filed = s->Fig == f;
    if (!filed) {
      // The shared pointer is handed over before the list lets go of the figure.
      doc.KeepFigure(f->Shared());
      doc.TheFigs.RemoveFigure(f);
    }
  }
  // Created figures that have died are dropped here. The apart figures are plain pointers, so they
  // are looked up in the figure list before being followed.
  std::vector<const Figure*> made;
  for (const std::weak_ptr<Figure>& w : created_)
    if (std::shared_ptr<Figure> f = w.lock()) made.push_back(f.get());
  // The own figure of a built point that stayed filed in it: the redo
  // takes it out with the named figures, and makes it again.
  for (const Figure* f : apartFigs_)
    if (doc.TheFigs.GetPosition(f) >= 0 && std::find(made.begin(), made.end(), f) == made.end())
      for (std::int64_t i = 0; i < f->Shapes.count(); ++i)
        if (Shape* s = f->Shapes.item(i); s && s->Fig == f) {
          made.push_back(f);
          // One shape still filed is enough; without the break the figure would be added once for
          // each such shape.
          break;
        }
  const auto set = [&](const char* name, const XmlElement& content) {
    XmlElement e = history.CreateElement(name);
    e.AppendChild(content);
    record.AppendChild(e);
  };
  if (!made.empty()) set("Created_Figures", FiguresElement(doc, history, made));
  if (!deleted_.IsNull()) set("Deleted_Figures", deleted_);
  if (!moved_.IsNull()) {
    XmlElement e = history.CreateElement("MovedFigures");
    e.AppendChild(moved_);
    XmlElement after = history.CreateElement("After");
    // Being alive is not enough: a figure may be kept elsewhere after leaving the list. With three
    // figures named and one removed by the work, "Figures" holds three states and "After" two.
    for (const std::weak_ptr<Figure>& w : movedOrder_)
      if (std::shared_ptr<Figure> f = w.lock(); f && doc.TheFigs.GetPosition(f.get()) >= 0) f->createState(after);
    e.AppendChild(after);
    XmlElement changed = Changed(doc, history);
    // The lists are moved directly under "MovedFigures", and the "Changed" element that carried
    // them is dropped.
    for (XmlNode c = changed.FirstChild(); !c.IsNull(); c = changed.FirstChild()) e.AppendChild(c);
    record.AppendChild(e);
  }
  if (modified_) {
    XmlElement e = history.CreateElement("ModifiedFigures");
    e.AppendChild(modifiedBefore_);
    e.AppendChild(PointLinks(doc, history, modified_, "After"));
    record.AppendChild(e);
  }
  // The next operation step starts from an empty entry, and the count of entries naming figures
  // goes down again.
  Clear();
}
