#pragma once
// A drawing context on a picture: pixels, y down, origin at the top left.
// It keeps the current pen (ForeColor, PenWidth) and font (TextFont,
// TextSize, Bold, Italic), which the primitive calls use; retained objects
// carry their own colours instead.
//
// Every picture's surface is a Graphics: the Qt one paints into a QImage,
// the headless one (Raster) into a plain array of pixels.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Affine2D.h"
#include "platform/Color.h"

class Object2D;
class Picture;
class StringShape;
class VectorPath;

class Graphics {
public:
  virtual ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // The surface.  Pixel reads 0 (black) outside it; its alpha byte is 0.
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual Color Pixel(int x, int y) const = 0;

  Color ForeColor() const { return foreColor_; }
  void ForeColor(Color c) { foreColor_ = c; }
  double PenWidth() const { return penWidth_; }
  void PenWidth(double w) { penWidth_ = w; }
  const std::string& TextFont() const { return textFont_; }
  void TextFont(const std::string& f) { textFont_ = f; }
  double TextSize() const { return textSize_; }
  void TextSize(double s) { textSize_ = s; }
  bool Bold() const { return bold_; }
  void Bold(bool b) { bold_ = b; }
  bool Italic() const { return italic_; }
  void Italic(bool b) { italic_ = b; }

  // Primitives in the fore colour.  Rectangles and ovals are given by their
  // top-left corner and size; a filled rectangle covers the pixels x to
  // x + w - 1 and y to y + h - 1.
  virtual void DrawLine(double x1, double y1, double x2, double y2) = 0;
  virtual void FillRect(double x, double y, double w, double h) = 0;
  virtual void DrawRect(double x, double y, double w, double h) = 0;
  virtual void FillOval(double x, double y, double w, double h) = 0;
  virtual void DrawOval(double x, double y, double w, double h) = 0;
  // Points as a flat list x0, y0, x1, y1, ... (a trailing odd value is
  // ignored); the polygon is closed.
  virtual void FillPolygon(const std::vector<double>& xy) = 0;
  virtual void DrawPolygon(const std::vector<double>& xy) = 0;

  // The text begins at x with its baseline at y, unwrapped, in the current
  // font, size and fore colour.
  virtual void DrawString(const std::string& text, double x, double y) = 0;
  virtual double StringWidth(const std::string& text) = 0;
  // The height of one line of text in the current font.
  virtual double StringHeight(const std::string& text) = 0;

  // The whole picture, unscaled, with its top-left corner at (x, y).
  void DrawPicture(const Picture& pic, double x, double y);
  // The source rectangle (sx, sy, sw, sh) of the picture scaled into the
  // rectangle (x, y, w, h).
  virtual void DrawPicture(const Picture& pic, double x, double y, double w, double h, double sx,
                           double sy, double sw, double sh) = 0;

  // A retained object shifted by (x, y): see Object2D for the placement.
  virtual void DrawObject(const Object2D& obj, double x, double y);

  // Later drawing calls change only the whole pixels x to x + w - 1 and
  // y to y + h - 1, until the clip is reset.
  virtual void SetClip(int x, int y, int w, int h);
  virtual void ResetClip();

  // Draws what draw(*this, 0, Height()) draws, `calls` drawing calls: a
  // surface may share a large frame between threads, calling draw at once
  // on surfaces over its own pixels, each given the rows top <= y < bottom
  // it changes (its clip, within any clip set here, which SetClip and
  // ResetClip keep it to) and this surface's pen and font to start with.
  // What draw reads must then stay unchanged while it runs.  `work`, asked
  // only then, tells where the work lies, so that the bands are cut where
  // they take even shares: of rows (Height() + 1 of them), each call adds
  // its work per row at the row it starts at and takes it off past its end.
  using Banded = std::function<void(Graphics& band, int top, int bottom)>;
  using RowWork = std::function<void(std::vector<double>& rows)>;
  virtual void DrawShared(std::size_t calls, const RowWork& work, const Banded& draw);

  // The resolved forms of retained objects, called by their Render.
  virtual void DrawVectorPath(const VectorPath& path) = 0;
  // An open straight side from (ax, ay) to (bx, by), stroked in `colour`
  // at `opacity` (0..1) and `width`: the path of its one segment, unless
  // the surface draws such a side by a shorter way.
  virtual void DrawSegment(double ax, double ay, double bx, double by, Color colour, double opacity, double width);
  // Text anchored at the origin of m (baseline y = 0), aligned as the
  // object says.
  virtual void DrawTextObject(const StringShape& text, const Affine2D& m) = 0;
  // The picture's pixel (u, v) lands on m(u, v).
  virtual void DrawPictureObject(const Picture& pic, const Affine2D& m) = 0;

protected:
  Graphics() = default;

  struct ClipArea {
    int x = 0, y = 0, w = 0, h = 0;
  };
  const std::optional<ClipArea>& Clip() const { return clip_; }
  // Pixel (x, y) may be changed under the clip.
  bool InClip(int x, int y) const {
    return !clip_ || (x >= clip_->x && y >= clip_->y && x < clip_->x + clip_->w && y < clip_->y + clip_->h);
  }

  // Where the text begins relative to its anchor, for its alignment.
  static double AlignedStart(int alignment, double width);

private:
  Color foreColor_;
  double penWidth_ = 1;
  std::string textFont_ = "Helvetica";
  double textSize_ = 12;
  bool bold_ = false, italic_ = false;
  std::optional<ClipArea> clip_;
};
