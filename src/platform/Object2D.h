#pragma once
// Base of the retained vector objects: a drawing that keeps its geometry and
// display settings and is drawn, as often as needed, with
// Graphics::DrawObject(object, x, y).
//
// Placement: an object's own coordinates are scaled by Scale and turned by
// Rotation (radians, about the object's origin), then moved to (X, Y) and by
// the offset given to DrawObject.  A curve alone is the exception: its
// X, Y is its start point, so it is scaled and turned about the drawing
// origin.  Each object is placed by its own settings only: drawing an item
// of a group or a figure on its own does not apply the owner's position,
// scale or rotation; drawing the whole group applies the group's on top of
// each item's.  Border widths are pixels and do not grow with Scale.
//
// Opacities Border and Fill are percentages, 0 transparent to 100 opaque.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/Affine2D.h"
#include "platform/Color.h"

class Graphics;
class VectorPath;

class Object2D {
public:
  virtual ~Object2D();

  double X() const { return x_; }
  virtual void X(double v) { x_ = v; }
  double Y() const { return y_; }
  virtual void Y(double v) { y_ = v; }
  double Scale() const { return scale_; }
  void Scale(double v) { scale_ = v; }
  double Rotation() const { return rotation_; }
  void Rotation(double v) { rotation_ = v; }

  Color BorderColor() const { return borderColor_; }
  void BorderColor(Color c) { borderColor_ = c; }
  Color FillColor() const { return fillColor_; }
  void FillColor(Color c) { fillColor_ = c; }
  double BorderWidth() const { return borderWidth_; }
  void BorderWidth(double v) { borderWidth_ = v; }
  double Border() const { return border_; }
  void Border(double v) { border_ = v; }
  double Fill() const { return fill_; }
  void Fill(double v) { fill_ = v; }

  // Draws the object through the surface's path, text and picture calls;
  // `place` maps the drawing origin onto the surface.  Called by
  // Graphics::DrawObject.
  virtual void Render(Graphics& g, const Affine2D& place) const = 0;

  // The most values a RenderKey writes.
  static constexpr std::size_t kKeySize = 24;
  // Writes every value Render reads in key (room for kKeySize), so that
  // two objects of one class with equal keys, drawn at one offset, make
  // the same calls: a surface that checks a drawing against a kept one
  // need not render them again.  Returns how many, 0 (the base) where the
  // class cannot tell.  A class whose Render reads more than its base's
  // key gives its own.
  virtual std::size_t RenderKey(double* key) const;

  // Where Render draws one path and nothing else: that path under place,
  // put in path with every field set (its storage reused), and true; a
  // surface that keeps paths builds it in place of its own.  False (the
  // base), path untouched, where Render draws otherwise.
  virtual bool Outline(VectorPath& path, const Affine2D& place) const;

  // A readable kind name, used in drawing records ("OvalShape").
  virtual const char* KindName() const = 0;

  // place * translate(X, Y) * rotate(Rotation) * scale(Scale).
  Affine2D Placement(const Affine2D& place) const;

  // Opacity percent as 0..1 (clamped; NaN counts as 0), as the outlines
  // are drawn with.
  static double Opacity(double percent);

  // Sets the path's stroke and fill to this object's border and fill
  // settings, as its outline is drawn with; also any look with the same
  // five fields (a marker's, copied without its path).
  template <class Path>
  void Style(Path& path) const {
    path.strokeColor = BorderColor();
    path.strokeOpacity = Opacity(Border());
    path.strokeWidth = BorderWidth();
    path.fillColor = FillColor();
    path.fillOpacity = Opacity(Fill());
  }

protected:
  Object2D() = default;
  Object2D(const Object2D&) = default;
  Object2D& operator=(const Object2D&) = default;

  // The placement and the border and fill settings, for RenderKey: how
  // many it wrote.
  std::size_t PlacementKey(double* key) const;

  // Draws the outline with this object's border and fill settings.
  void DrawOutline(Graphics& g, VectorPath& path) const;

private:
  friend class RecordingSurface;
  // The number of the object's last drawing kept by a recording surface,
  // and its RenderKey and offset then; a copy is another object, not yet
  // drawn.  One block, made when a surface first keeps a drawing of the
  // object: an object never drawn (every drawing of a document just
  // opened) holds a pointer only.
  class Drawn {
  public:
    Drawn() = default;
    // (Copied without a throw, as the object's other fields: a vector of
    // calls holding texts moves them when it grows.)
    Drawn(const Drawn&) noexcept {}
    Drawn& operator=(const Drawn&) noexcept { return *this; }

    // 0 while none was kept.
    std::uint64_t Drawing() const { return block_ ? block_[0] : 0; }
    // Whether the kept key is the n values of key (equal bits).
    bool SameKey(const double* key, std::size_t n) const {
      return block_ && block_[1] == n && std::memcmp(block_.get() + 2, key, n * sizeof(double)) == 0;
    }
    // Keeps drawing with the n values of key; the block serves again for a
    // key of the same length.
    void Keep(std::uint64_t drawing, const double* key, std::size_t n) {
      if (!block_ || block_[1] != n) block_ = std::make_unique_for_overwrite<std::uint64_t[]>(n + 2);
      block_[0] = drawing;
      block_[1] = n;
      std::memcpy(block_.get() + 2, key, n * sizeof(double));
    }

  private:
    // The number, the key's length, then the key's bits.
    std::unique_ptr<std::uint64_t[]> block_;
  };
  mutable Drawn drawn_;

  double x_ = 0, y_ = 0;
  double scale_ = 1, rotation_ = 0;
  Color borderColor_;  // black
  Color fillColor_;    // black
  double borderWidth_ = 1;
  double border_ = 100, fill_ = 100;
};
