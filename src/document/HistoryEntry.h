#pragma once
// What an operation tells the document's history about its work: which
// figures it created, deleted, moved or modified.  The operation only names
// them; when the document records the operation (WindContent::
// RecordOperation, reached through Operation::AddToHistory) the entry adds
// to the operation's record the lists its undo and redo read back:
//
//   "Created_Figures"  Created(f): the figures the work made.  Written when
//                      the record is made, as they stand after the work.
//   "Deleted_Figures"  Deleting(f): the figures the work removes.  Written
//                      at the call, as they stand then: name every figure
//                      before removing anything.
//   "MovedFigures"     Moving(f): the figures the work moves or deforms,
//                      the images that follow them included (a list's
//                      figs0 after creerlistesfigures).  Their states are
//                      taken at the call, so name them before the change:
//                      a drag names them at the press.  Their states as
//                      the record is made follow, for the redo.
//   "ModifiedFigures"  Modifying(p): the point whose supports or vertex
//                      parents the work may change.  Its links are taken at
//                      the call and again when the record is made.
//
// A figure named twice in one list is written once, as first named.  Each
// list is written only when something was named for it.
//
// In an operation, which holds its entry in Operation::Entry:
//     void MyOperation::DoOperation() {
//         Entry.Deleting(victim->Fig);   // before anything is removed
//         Entry.Moving(moved->Fig);      // before anything moves
//         ... the work ...
//         Entry.Created(made->Fig);
//     }
// The click rules of the operation bases run DoOperation, AddToHistory,
// then EndOperation; a drag is recorded at the release, before its end,
// and the drag base names the figures it gathered at the press.  An undo
// and a redo are never recorded: what their work names is dropped.
//
// The forms, inside the record (an element whose first child is the
// operation's own ToXml element):
//     <Created_Figures><Objects> shape elements </Objects></Created_Figures>
//     <Deleted_Figures><Objects> shape elements </Objects></Deleted_Figures>
//         the document's own element of every object of the figures, in
//         the order of the object list, with "Rang", the object's place in
//         that list, besides the document's "FigId" and "Plan"
//     <MovedFigures><Figures> <Figure FigId=...> per figure </Figures>
//                   <After> <Figure FigId=...> per figure still there </After></MovedFigures>
//         each figure's state, Figure::createState; a record without
//         "After" is redone by its work alone; then, when the work changed
//         any, <Maps><Map Id=.. Index=..><Before Data00=../><After ../></Map></Maps>
//         and <Labels><Label Id=.. Rank=.. FromX FromY ToX ToY/></Labels>,
//         and <Macs><Mac Id=..><Before><Steps/></Before><After/></Mac></Macs>
//         and <Points><Point Id=.. FromX FromY ToX ToY/></Points>
//         (MacConstructionInfo::ReplayedInContainer of the macro result
//         Id), the maps of the copies, the label offsets and what the
//         macros' replays left and placed, before and after
//     <ModifiedFigures><Before Id=..><PtSur/><Parents/></Before>
//                      <After Id=..><PtSur/><Parents/></After></ModifiedFigures>
//         the point's supports and the shapes it is a vertex of,
//         FigsList::InsertPointSurInState and InsertTrueParents
// The undo and redo read them with Operation's ReDelete... and
// ReCreate... methods and SelectAndDragOperation::UndoOperation.  The
// ReDelete... methods only take the figures out of the figure list: the
// operation deletes their shapes itself, first.  ReCreate... reads the
// shapes back as a document is read, with every link, each at its "Rang"
// and "Plan"; a record that would not read back (tried on a copy of the
// document first) is refused with a message and changes nothing, and so
// is a moved figure's state that does not read.
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "geometry/BasicPoint.h"
#include "geometry/Matrix.h"
#include "platform/XmlElement.h"

class FigsList;
class MacConstructionInfo;
class Shape;
class Figure;
class Point;
class WindContent;
class XmlDocument;

class HistoryEntry {
public:
  void Created(Figure* f);
  void Created(const FigsList& figs);
  void Deleting(Figure* f);
  void Deleting(const FigsList& figs);
  void Moving(Figure* f);
  void Moving(const FigsList& figs);
  // One point per entry: a later call replaces an earlier one.
  void Modifying(Point* p);

  // Forgets everything named so far.
  void Clear();
  bool Empty() const;

  // How many entries name a figure now (created, deleted or moved): they
  // tell figures apart by address, so a merge grows a figure in place only
  // while none does (FigsList::Concat).
  static std::int64_t NamingFigures() { return Naming::count; }

  // The writer, run by the document: appends the lists to record, made in
  // the document's history document history, then forgets them.
  void WriteInto(WindContent& doc, XmlDocument& history, XmlElement& record);
  // The same lists, copied, the entry kept as it is.
  void CopyInto(WindContent& doc, XmlDocument& history, XmlElement& record) const;

  // The shape container of the listed figures: an "Objects" element made
  // in history with the element of every object of doc that belongs to
  // one of them, in list order, each with its "Rang".
  static XmlElement FiguresElement(WindContent& doc, XmlDocument& history,
                                   const std::vector<const Figure*>& figures);

private:
  // The document the states were taken in; an entry moved to another
  // document writes nothing.
  bool Takes(WindContent* doc);
  static XmlElement PointLinks(WindContent& doc, XmlDocument& history, Point* p, const char* name);

  // Whether this entry is one of those naming a figure: copied with the
  // entry, let go with it.
  class Naming {
  public:
    Naming() = default;
    Naming(const Naming& other) {
      if (other.on_) Set();
    }
    Naming& operator=(const Naming& other) {
      if (other.on_)
        Set();
      else
        Reset();
      return *this;
    }
    ~Naming() { Reset(); }
    void Set() {
      if (!on_) ++count;
      on_ = true;
    }
    void Reset() {
      if (on_) --count;
      on_ = false;
    }
    static inline std::int64_t count = 0;

  private:
    bool on_ = false;
  };
  Naming naming_;

  WindContent* doc_ = nullptr;
  std::vector<std::weak_ptr<Figure>> created_;
  std::unordered_set<const Figure*> deletedFigs_;
  // The own figures of built points named with their shapes' figure.
  std::unordered_set<const Figure*> apartFigs_;
  XmlElement deleted_;
  std::unordered_set<const Figure*> movedFigs_;
  // The same figures in the order named, for their states after the work.
  std::vector<std::weak_ptr<Figure>> movedOrder_;
  // What a motion changes besides the moved figures' states, as it stood
  // when they were named: the maps of the copies made of their shapes, or
  // from which they were made, and their labels' offsets.  Those the work
  // changed are written with their values before and after.
  struct MapSeat {
    std::int64_t id;
    std::size_t index;
    Matrix before;
  };
  struct LabelSeat {
    std::int64_t id;
    std::int64_t rank;
    BasicPoint before;
  };
  // The macro applications built on the moved shapes: what their last
  // replay left, written at the naming.
  struct MacSeat {
    std::int64_t id;
    const MacConstructionInfo* info;
    XmlElement before;
  };
  std::vector<MacSeat> macs_;
  // The points of those results, which their replay places again.
  struct PointSeat {
    std::int64_t id;
    BasicPoint before;
  };
  std::vector<PointSeat> points_;
  std::unordered_set<const Shape*> pointSeen_;
  std::unordered_set<const MacConstructionInfo*> macSeen_;
  std::vector<MapSeat> maps_;
  std::vector<LabelSeat> labels_;
  std::unordered_set<const Shape*> seated_, mapped_;
  void Seat(Shape* s);
  XmlElement Changed(WindContent& doc, XmlDocument& history) const;
  XmlElement moved_;
  Point* modified_ = nullptr;
  XmlElement modifiedBefore_;
};
