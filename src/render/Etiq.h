#pragma once
// A label of a shape: a retained text naming the whole shape (loc -1) or one
// of its sides or vertices, with its anchor and the user's offset in
// document coordinates, its drawn position, box and frame in canvas pixels.
// The text "%" stands for the shape's identifier and "*" for a measure of
// it; both are replaced only while the label is drawn.
//
// Places are values: a label keeps a copy of its anchor, which every
// placement replaces (a point's move places its label again), and a copy
// of a label starts from the same values as its source.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "geometry/BasicPoint.h"
#include "geometry/BiBPoint.h"
#include "platform/RectShape.h"
#include "platform/StringShape.h"
#include "platform/XmlElement.h"

class Graphics;
class Shape;
class XmlDocument;

class Etiq : public StringShape {
public:
  // A label of nothing: the retained text's own defaults, loc 0, no place.
  Etiq() = default;
  // A label for side or vertex `side` with the next automatic letter, in
  // italic "Times Roman" at the module's label size.
  explicit Etiq(std::int64_t side);
  // The label of a "Label" element; loc := side.  Sets no shape or place.
  Etiq(std::int64_t side, const XmlElement& element);
  // A new label of s: advances the letter counter, places the label next to
  // s and gives it the default attributes, but neither text, font nor
  // italic.
  explicit Etiq(Shape* s);
  // A label with the placement of other only: its anchor, offset, loc and
  // text extent; no text, no settings, no shape, not fixed.
  Etiq(const Etiq& other);
  Etiq& operator=(const Etiq&) = delete;
  ~Etiq() override;

  // The labelled shape (it owns the label through its Labs).
  Shape* chape = nullptr;
  // The part of chape named: -1 the whole shape, else a side or vertex.
  std::int64_t loc = 0;
  // Anchor, document coordinates; none when the shape gives the label no
  // place (such a label is not drawn).
  std::optional<BasicPoint> Position;
  // The user's offset from the anchor, document units.
  BasicPoint correction;
  // Where the label was last drawn, canvas pixels.
  BasicPoint truepos;
  // A fixed label stays where it is when its shape moves.
  bool fixe = false;
  // Box and frame, canvas pixels; none until the document's label boxes are
  // built.
  std::optional<BiBPoint> BB;
  std::unique_ptr<RectShape> Re;
  // Width, height above the baseline and depth below it: in units of the
  // font size after pssize, in pixels after ComputeBoundingBox.
  double psw = 0, psh = 0, psp = 0;

  // The next automatic letter, advancing Globals::Etiquette.
  static std::string NextLetter();

  // A new label for the same loc with the next letter, given this label's
  // text, size, colour, italic, font and fixe, and its offset, shape and
  // anchor.
  std::shared_ptr<Etiq> Copy() const;

  void SetText(const std::string& t) { Text(t); }
  void SetFont(const std::string& f) { TextFont(f); }
  void SetSize(double s) { TextSize(s); }
  void SetBold(bool b) { Bold(b); }
  void SetItalic(bool i) { Italic(i); }
  // The text's colour and its border colour.
  void SetColor(Color c);
  // Places nothing: the next placement does.
  void SetFixe(bool f) { fixe = f; }
  void Augmentefont() { SetSize(TextSize() + 2); }
  // 2 smaller while larger than 10.
  void DiminueFont();
  // The label's name in EPS text: empty for " " and "*" (which also turns
  // the window's measure flag on), "n" and the text for a number other
  // than 0 and for "0", else the text and a blank.
  std::string Etiquet() const;

  // --- Placement.
  // The anchor next to the part of chape that loc names.
  void SetPosition();
  // The offset that puts the label at the document point p.
  void MouseCorrection(const BasicPoint& p);
  // The canvas image of the anchor plus the offset (the sum itself without a
  // canvas view).
  BasicPoint DrawnPosition() const;

  // --- Drawing.
  // Draws the label centred on its place, at size 20 in the font of its
  // shape's kind, the identifier or the measure in place of "%" or "*";
  // nothing for a label without place, nor for a measure while a flip
  // runs.
  void Paint(Graphics& g);
  // The frame's border in the highlight colour and width 2; black and
  // width 1.  Nothing without a frame.
  void Highlight();
  void Unhighlight();

  // --- Measures.
  // The measure of the part of chape named, as shown for "*"; "-10000"
  // when there is none.  A line's measure also sets the font "Symbol".
  std::string calculmesure();
  // x rounded to the document's decimals, with a decimal comma.
  std::string arrondi2(double x) const;

  // --- Text extent and box.
  // psw, psh and psp from the character metrics of the text.
  void pssize();
  // The box of the text at its drawn position, in canvas pixels; sets
  // truepos and the font and size of the box on the way.
  BiBPoint ComputeBoundingBox();

  // --- Document element.
  // The "Label" element (not appended).
  XmlElement ToXml(XmlDocument& doc) const;
};
