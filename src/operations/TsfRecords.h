#pragma once
// What the records of the operations on transformations share: a
// transformation named by its support and its place in the support's tsfi,
// and the shapes a record's figures name.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <unordered_set>
#include <vector>

class ObjectsList;
class Shape;
class Transformation;
class XmlElement;
class XmlNode;

namespace tsfrecords {

// The transformation at place n of s's tsfi; none for no s or a place
// outside the list.
std::shared_ptr<Transformation> TsfAt(Shape* s, std::int64_t n);

// Whether t is still held by its support and by the current document.
bool Held(const Transformation* t);

// The identifiers of the shape elements of a history record's figure list
// ("Created_Figures" or "Deleted_Figures"): the objects of its figures.
void FigureIds(const XmlElement& record, const char* which, std::unordered_set<std::int64_t>& ids);

// The objects a record's figure list names leave the figures they are in
// now, and the figures left empty leave the document: the record files
// them again.
void Unfile(const XmlElement& record, const char* which, ObjectsList& objects);

// Where the shapes that stay name a transformation of a shape a replay
// takes out and reads back: the shape read is a new object with new
// transformations, which those links must follow.
struct Link {
  std::int64_t shape = 0;
  std::size_t datum = 0;
  std::int64_t supp = 0;
  std::int64_t rank = 0;
};
std::vector<Link> LinksInto(const std::unordered_set<std::int64_t>& leaving, ObjectsList& objects);
// Into the shapes the record's figure lists of those names hold.
std::vector<Link> LinksInto(const XmlElement& record, std::initializer_list<const char*> which, ObjectsList& objects);

// The links taken before the replay, to the transformations of the shapes
// read back, and the figure links of their images made again.
void Relink(const std::vector<Link>& links, ObjectsList& objects);

}  // namespace tsfrecords
