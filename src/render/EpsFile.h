#pragma once
// The EPS picture of a document's figure, and the PostScript names that
// label texts become in it.
//
// The file holds a header with its bounding box, a prologue defining every
// procedure the shapes' writers call, then the definitions of the points
// (each point's own line), the shapes' definitions bound to their names
// (lines, half-lines and segments to their two points), and each shape's
// drawing lines in drawing order.  Document coordinates are drawn at one
// centimetre a unit; the frame that lines are cut to is the figure's extent
// with a margin.
//
// Names come from label texts, which come from files: each becomes one
// PostScript name, whatever it holds, that cannot stand for a number nor
// for a procedure or operator the file calls.
#include <string>
#include <string_view>

class Shape;
class TextOutputStream;
class WindContent;

class EpsFile {
public:
  // text with ASCII letters and digits kept and every other character as
  // "_", its code in hexadecimal and "_".
  static std::string Escaped(std::string_view text);
  // Escaped(text), with its first character also by its code when the name
  // would read as a number, a name the file calls, or the name of a shape
  // or of an unlabelled point.
  static std::string Name(std::string_view text);
  // " " after a name that does not end with one, so that names written one
  // after another stay apart.
  static std::string Separated(std::string name);

  // Writes the EPS picture of doc's objects.
  static void Write(WindContent& doc, TextOutputStream& out);
  // While Write runs: whether p writes under its generated name, its
  // label's name being an earlier point's (two points labelled alike).
  static bool Renamed(const Shape* p);
};
