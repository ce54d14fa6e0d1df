#pragma once
// What reading a figure document shares: the failure that refuses a file
// and the checked readers of numbers and references.
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/NumberText.h"
#include "platform/XmlElement.h"

class ObjectsList;
class Shape;
class Transformation;
class XmlDocument;

// A document that cannot be read as a figure: the open refuses the file
// and keeps the document it had.  what() says what could not be read, for
// the log; Shown() is the message the reader gives the user, or empty for
// the open's own.
class DocumentReadError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
  DocumentReadError(const std::string& why, std::string shown)
      : std::runtime_error(why), shown_(std::move(shown)) {}
  const std::string& Shown() const { return shown_; }

private:
  std::string shown_;
};

namespace docread {

// Beyond these a value that sizes a loop or an array is no figure's.
inline constexpr std::int64_t kMaxGroups = 100000;
inline constexpr std::int64_t kMaxCount = 1000000;

// A whole number, cut toward zero; 0 when absent or not a number.  A value
// too large for an identifier refuses the file.
inline std::int64_t Int(const XmlNode& e, std::string_view name) {
  const double v = std::trunc(Val(e.AttributeView(name)));
  if (!std::isfinite(v) || std::fabs(v) > 9.0e15)
    throw DocumentReadError("a number out of range: " + std::string(name));
  return static_cast<std::int64_t>(v);
}

inline double Real(const XmlNode& e, std::string_view name) {
  const double v = Val(e.AttributeView(name));
  if (!std::isfinite(v)) throw DocumentReadError("a number out of range: " + std::string(name));
  return v;
}

// A value that places something: 0 when absent, and a text that is no
// finite number refuses the file rather than put it at the origin.
inline double Place(const XmlElement& e, std::string_view name) {
  const std::optional<std::string_view> text = e.FindAttribute(name);
  if (!text) return 0;
  const std::optional<double> v = Number(*text);
  if (!v) throw DocumentReadError("a position that is no number: " + std::string(name));
  return *v;
}

// The lenient forms, for values a file may leave out or spoil without
// being refused: 0 when absent, not a number or out of range.
inline std::int64_t IntOr0(const XmlNode& e, std::string_view name) {
  const double v = std::trunc(Val(e.AttributeView(name)));
  if (!std::isfinite(v) || std::fabs(v) > 9.0e15) return 0;
  return static_cast<std::int64_t>(v);
}

inline double RealOr0(const XmlNode& e, std::string_view name) {
  const double v = Val(e.AttributeView(name));
  return std::isfinite(v) ? v : 0;
}

// The first child element of that name; null when none.
inline XmlElement First(const XmlNode& e, std::string_view name) { return e.FirstElement(name); }

// The shape under that identifier; refuses the file when none is.
Shape* Need(ObjectsList* list, std::int64_t id, const char* what);

// The records a shape's element (or a point's) holds for the later passes
// of a reading, found as their readers find them; null when absent.
// The list of transformations a support carries.
XmlElement TsfRecord(const XmlNode& e);
// A support read again (a point is written at each of its places) is read
// over what the earlier reading gave it: TakeTsfi empties its list and
// gives what it held, Dropped takes those its new list does not name out
// of the current document's list, kept alive for the records that name
// them.
std::vector<std::shared_ptr<Transformation>> TakeTsfi(Shape& s);
void Dropped(const std::vector<std::shared_ptr<Transformation>>& gone);
// How the shape was made.
inline XmlElement ConstructionRecord(const XmlNode& e) { return First(e, "ConstructedBy"); }
// The macro the shape was made by.
inline XmlElement MacroRecord(const XmlNode& e) { return First(e, "MacConstructedBy"); }

// A document that records are written into only to check that they can
// be, one for a whole reading: made anew for every record, most of such a
// check is the making.  Scratch() is the one of the innermost reading, or
// null outside any.
class ScratchScope {
public:
  ScratchScope();
  ~ScratchScope();
  ScratchScope(const ScratchScope&) = delete;
  ScratchScope& operator=(const ScratchScope&) = delete;

private:
  std::unique_ptr<XmlDocument> doc_;
  XmlDocument* outer_;
};
XmlDocument* Scratch();

}  // namespace docread
