#pragma once
// A label of a shape: its side or vertex, its anchor and the user's offset
// in document coordinates, its drawn position, box and frame in canvas
// pixels, and its text settings.  This is the part the lists and the shape
// core use; placing the anchor by the shape's class and measuring the text
// belong to the labels' own code, which overrides SetPosition and pssize.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "geometry/BasicPoint.h"
#include "geometry/BiBPoint.h"
#include "platform/RectShape.h"
#include "platform/XmlElement.h"
#include "render/Couleur.h"

class Graphics;
class Shape;
class XmlDocument;

class Etiq {
public:
  Etiq() = default;
  // loc := side, then the attributes of a "Label" element.
  Etiq(std::int64_t side, const XmlElement& element);
  // A label of s with the default attributes, placed by SetPosition.
  explicit Etiq(Shape* s);
  // A copy of other's text, settings, anchor and offset, for the same shape
  // until its new owner takes it; boxes and frame are built anew.
  Etiq(const Etiq& other);
  Etiq& operator=(const Etiq&) = delete;
  virtual ~Etiq();

  // The side or vertex of the labelled shape; -1 none.
  std::int64_t loc = -1;
  Shape* chape = nullptr;
  // Anchor and user offset, document coordinates.
  BasicPoint Position;
  BasicPoint correction;
  // Drawn position, canvas pixels.
  BasicPoint truepos;
  // Box and frame, canvas pixels; none until the boxes are built.
  std::optional<BiBPoint> BB;
  std::unique_ptr<RectShape> Re;

  std::string Text;
  std::string Font;
  double Size = 0;
  bool Italic = false;
  bool Bold = false;
  double Scale = 1;
  bool Fixe = false;
  Couleur colour;
  // PostScript extent of the text at size 1: width, height, depth.
  double psw = 0, psh = 0, psp = 0;

  // Measures the text into psw, psh and psp; the base keeps them.
  virtual void pssize();
  // Places the anchor next to chape; the base keeps Position.
  virtual void SetPosition();
  // A new box of the label in canvas pixels; sets truepos, the font and the
  // size on the way.
  virtual BiBPoint ComputeBoundingBox();

  // Draws the label at its position; drawn by the labels' own code.
  virtual void Paint(Graphics& g);
  // The "Label" element of the label with the attributes its reader reads.
  virtual XmlElement ToXml(XmlDocument& doc);

  void SetSize(double s) { Size = s; }
  void Augmentefont() { Size += 2; }
  // 2 smaller while larger than 10.
  void DiminueFont() {
    if (static_cast<float>(Size) > 10) Size -= 2;
  }
  void SetText(const std::string& t) { Text = t; }
  void SetBold(bool b) { Bold = b; }
  void SetItalic(bool i) { Italic = i; }
  void SetFont(const std::string& f) { Font = f; }
  void SetColor(Color c) { colour = Couleur(c); }
  // The offset that puts the label at the document point p.
  void MouseCorrection(const BasicPoint& p) { correction = p - Position; }
  // The frame's border in the highlight colour and width 2.
  void Highlight();
  // The frame's border black and width 1.
  void Unhighlight();
  // The canvas image of Position + correction (the sum itself without a
  // canvas view).
  BasicPoint DrawnPosition() const;
};
