#pragma once
// The shapes a history record names by its identity list ("Forms", found
// where SelectOperation::SelectIdForms finds it), checked before a replay
// changes anything: every identifier must name a shape of the document,
// and none the axes (identifier 0), which no editing step ever chooses.
#include <cstdint>
#include <unordered_set>
#include <vector>

class Figure;
class ObjectsList;
class SelectOperation;
class Shape;
class WindContent;
class XmlDocument;
class XmlElement;

namespace records {

// The shapes in the list's order; false, with out left empty, when one
// identifier names no shape.  A record without the list names none.
bool FormsShapes(const XmlElement& record, const ObjectsList& objects, std::vector<Shape*>& out);

// The identifiers of the shapes the record's list ("Created_Figures" or
// "Deleted_Figures") holds, at any depth.
void NamedIds(const XmlElement& record, const char* which, std::unordered_set<std::int64_t>& ids);

// The figures leave the document's figure list, which owns them; the
// shapes still filed in them, and the points of the document's shapes
// (cut points outside the list), are filed nowhere until a record files
// them again, so that none keeps a pointer to a figure that is gone.
void TakeOutFigures(WindContent& doc, const std::vector<Figure*>& gone);

// The shapes of objects with those identifiers deleted (never the axes),
// with the older vertices their deletions give back to the list; figures
// left empty leave the figure list.
void DeleteShapes(const std::unordered_set<std::int64_t>& ids, ObjectsList& objects);

// Deletes every shape of the document that the record's list ("Created_
// Figures" or "Deleted_Figures") holds, at any depth, with the older
// vertices their deletions give back to the document; figures left empty
// leave the figure list.
void DropShapesOf(const XmlElement& record, const char* which, ObjectsList& objects);

// The links to a set of shapes from the shapes outside it built on them
// (copies, images, division points, a macro's final objects): taken before the set is dropped and
// read back from a record, they are made again to the shapes read back
// under the same identifiers.  Without it those shapes would name shapes
// gone from the document, and the next save would write a source no
// shape of the file has.
class OutsideLinks {
public:
  OutsideLinks(const std::unordered_set<std::int64_t>& ids, const ObjectsList& objects);
  void Relink(const ObjectsList& objects) const;

private:
  struct Link {
    Shape* shape;
    std::int64_t id;
    // -1 for the record's source, else the index in its data.
    std::int64_t slot;
    std::int64_t source;
  };
  std::vector<Link> links_;
  std::vector<Link> macros_;
};

// The message a replay shows when its record does not fit the document.
void Refuse();
// How many replays refused their record so far: the history puts back no
// order or groups of its own after a refused one.
std::uint64_t Refusals();

// The shapes of the record a history entry holds (its first child),
// selected by op as SelectIdForms selects them.  False, with nothing
// selected or changed, when the entry holds no record or its record names
// no shape; the message is shown when it names one the document lacks.
bool SelectRecorded(SelectOperation& op, const XmlElement& entry, std::vector<Shape*>& chosen);

// A switch on shapes (hidden, vertex marks) sets their child points by
// their shape, over the marks a point had of its own: each point's flag
// before and after the step, which its undo and redo give back.
class PointMarks {
public:
  explicit PointMarks(bool Shape::*flag) : flag_(flag) {}
  // Taken before the step changes the shapes' points.
  void Before(const std::vector<Shape*>& shapes);
  void After();
  // A "Points" element appended to the step's record, if any point.
  void Write(XmlDocument& doc, XmlElement& record) const;
  // Each point the entry's record names takes its flag as the step found
  // it or left it.
  void Restore(const XmlElement& entry, const ObjectsList& objects, bool after) const;

private:
  struct Mark {
    Shape* point;
    std::int64_t id;
    bool before, after;
  };
  bool Shape::*flag_;
  std::vector<Mark> marks_;
};

}  // namespace records
